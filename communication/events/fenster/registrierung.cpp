// The event windows, made known to the main program's register (main menu
// "Ereignis-Protokoll", the settings page "Ereignisse"), the boxes in which
// the event engine asks and tells the user (the program's), and the windows
// its e-mails are sent from.
#include "communication/events/fenster/feinstellungereignisse.h"
#include "communication/events/fenster/fereigemail.h"
#include "communication/events/fenster/fereignisdef.h"
#include "communication/events/fenster/fereigprotokoll.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"

void Formulare_Ereignisse_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEreigProtokoll>(QStringLiteral("TFEreigProtokoll"));
    r.registrieren<TFEreigEMail>(QStringLiteral("TFEreigEMail"));
    r.registrieren<TFEreignisDef>(QStringLiteral("TFEreignisDef"));
    r.registrieren<TFSystemEinstellungEreignisse>(QStringLiteral("TFSystemEinstellungEreignisse"));
    T_dataEreig::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataEreig")));
    T_dataEreig::_EMail_Fenster_Setzen(&_Ereignis_EMail_Zeigen);
}
