// The supplier invoice window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/eingangsrechnung/fbestrech.h"
#include "purchasing/eingangsrechnung/fbestrechlist.h"
#include "purchasing/eingangsrechnung/fbestrechpos.h"

void Formulare_Eingangsrechnung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFBestRech>(QStringLiteral("TFBestRech"));
    r.registrieren<TFBestRechList>(QStringLiteral("TFBestRechList"));
    r.registrieren<TFBestRechPos>(QStringLiteral("TFBestRechPos"));
}
