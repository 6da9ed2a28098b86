// The event windows, made known to the main program's register (main menu
// "Ereignis-Protokoll", the settings page "Ereignisse") and the window the
// e-mails of the event engine are sent from.
#include "communication/events/fenster/feinstellungereignisse.h"
#include "communication/events/fenster/fereigemail.h"
#include "communication/events/fenster/fereignisdef.h"
#include "communication/events/fenster/fereigprotokoll.h"
#include "core/launcher/formularregister.h"

void Formulare_Ereignisse_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEreigProtokoll>(QStringLiteral("TFEreigProtokoll"));
    r.registrieren<TFEreigEMail>(QStringLiteral("TFEreigEMail"));
    r.registrieren<TFEreignisDef>(QStringLiteral("TFEreignisDef"));
    r.registrieren<TFSystemEinstellungEreignisse>(QStringLiteral("TFSystemEinstellungEreignisse"));
}
