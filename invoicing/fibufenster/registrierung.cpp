// The windows of the accounting export, made known to the main program's
// register.
#include "core/launcher/formularregister.h"
#include "invoicing/fibufenster/fbestrechuebersicht.h"
#include "invoicing/fibufenster/fdatevprotokoll.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "invoicing/fibufenster/fgdifibu.h"
#include "invoicing/fibufenster/frechuebersicht.h"

// Each window is entered by its type and by a text equal to its class name. The text is not
// derived from the type, so renaming a class leaves its key as it was unless both are changed
// together.
void Formulare_Fibufenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechUebersicht>(QStringLiteral("TFRechUebersicht"));
    r.registrieren<TFBestRechUebersicht>(QStringLiteral("TFBestRechUebersicht"));
    r.registrieren<TFDatevProtokoll_Uebersicht>(QStringLiteral("TFDatevProtokoll_Uebersicht"));
    r.registrieren<TFGDIFibu>(QStringLiteral("TFGDIFibu"));
    r.registrieren<TFRechnungFibuFehler>(QStringLiteral("TFRechnungFibuFehler"));
}
