/*
 * Forwards calls on the quotation interface to the application's quotation service and registers
 * the object that does so.
 */
#include "quotations/vkartikel/schnittstellen/angebote.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quotations/angebot/dataangebot.h"

TErgebnis<> TAngebote::Position_Auftrag_Erhalten(int AngebotNr, int AngebotPos, bool AlleMarkieren)
{
    return _Dienst_Der_Anwendung(_dataAngebot)._AngebotPos_AuftragErhalten(AngebotNr, AngebotPos, 1, AlleMarkieren);
}

void Schnittstellen_Angebote_Registrieren(TFormularRegister&)
{
    // Static, so the registered object outlives this function.
    static TAngebote angebote;
    Schnittstellen().setzen<IAngebote>(angebote);
}
