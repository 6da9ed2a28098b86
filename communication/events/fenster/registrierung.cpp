// The event windows, made known to the main program's register (main menu
// "Ereignis-Protokoll"), and the boxes in which the event engine asks and
// tells the user.
#include "communication/events/fenster/ansprache.h"
#include "communication/events/fenster/fereigprotokoll.h"
#include "core/launcher/formularregister.h"

void Formulare_Ereignisse_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEreigProtokoll>(QStringLiteral("TFEreigProtokoll"));
    T_dataEreig::_Ansprache_Setzen(&_Ereignis_Ansprechen);
}
