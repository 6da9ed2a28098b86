// The purchase position overview, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/bestelluebersicht/foffbest.h"

void Formulare_Bestelluebersicht_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFOffBest>(QStringLiteral("TFOffBest"));
    r.registrieren<TFBestLst>(QStringLiteral("TFBestLst"));
    r.registrieren<TFBestPosUebersicht>(QStringLiteral("TFBestPosUebersicht"));
}
