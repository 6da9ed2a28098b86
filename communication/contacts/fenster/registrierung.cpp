// The contacts windows, made known to the main program's register (main
// menu "Geschäftsbriefe", "Briefanredeformen", "Aktionsübersicht"; the
// partner forms' action editor and contact person dialog; the import).
#include "communication/contacts/fenster/faktion_bearbeiten.h"
#include "communication/contacts/fenster/faktionen_uebersicht.h"
#include "communication/contacts/fenster/fansprechpartnerbearbeiten.h"
#include "communication/contacts/fenster/fbriefanredeformen.h"
#include "communication/contacts/fenster/fgeschaeftsbriefe.h"
#include "communication/contacts/fenster/fkontakteimport.h"
#include "communication/contacts/fenster/kontaktebefehle.h"
#include "core/launcher/formularregister.h"

void Formulare_Kontakte_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAktion_Bearbeiten>(QStringLiteral("TFAktion_Bearbeiten"));
    r.registrieren<TFAktionen_Uebersicht>(QStringLiteral("TFAktionen_Uebersicht"));
    r.registrieren<TAnsprechpartnerBearbeitenF>(QStringLiteral("TAnsprechpartnerBearbeitenF"));
    r.registrieren<TFBriefanredeFormen>(QStringLiteral("TFBriefanredeFormen"));
    r.registrieren<TFGeschaeftsbriefe>(QStringLiteral("TFGeschaeftsbriefe"));
    r.registrieren<TFKontakteImport>(QStringLiteral("TFKontakteImport"));
    T_dataKontakte::_Befehle_Setzen(_Kontakte_Befehle());
}
