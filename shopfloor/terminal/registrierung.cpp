// The windows of the barcode terminal and the operating states, made known
// to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/terminal/fkostbetriebsart.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/fkostzeit4tarv.h"
#include "shopfloor/terminal/fzeiteingabe4tarv.h"
#include "shopfloor/terminal/fzeitverbrauch4tarv.h"
#include "shopfloor/terminal/fzeitkostresags.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

void Formulare_Zeitterminal_Registrieren(TFormularRegister& r)
{
    r.registrieren<TfKostenstellenZeit1>(QStringLiteral("TfKostenstellenZeit1"));
    r.registrieren<TfHinweisZeiterfassung>(QStringLiteral("TfHinweisZeiterfassung"));
    r.registrieren<TFZeitKostResAGs>(QStringLiteral("TFZeitKostResAGs"));
    r.registrieren<TFKostBetriebsart>(QStringLiteral("TFKostBetriebsart"));
    r.registrieren<TfKostZeit4Tarv>(QStringLiteral("TfKostZeit4Tarv"));
    r.registrieren<TfZeiteingabe4Tarv>(QStringLiteral("TfZeiteingabe4Tarv"));
    r.registrieren<TfZeitVerbrauch4Tarv>(QStringLiteral("TfZeitVerbrauch4Tarv"));
    // the terminals of the other kinds of time recording come later
    for (const char* klasse : {"TfKostzeit5", "TfKostenstellenZeit2", "TfKostenstellenZeit"})
        r.nochNichtGebaut(QLatin1String(klasse));
}
