// The windows of the barcode terminal and the operating states, made known
// to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/terminal/fkostbetriebsart.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/fzeitkostresags.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

void Formulare_Zeitterminal_Registrieren(TFormularRegister& r)
{
    r.registrieren<TfKostenstellenZeit1>(QStringLiteral("TfKostenstellenZeit1"));
    r.registrieren<TfHinweisZeiterfassung>(QStringLiteral("TfHinweisZeiterfassung"));
    r.registrieren<TFZeitKostResAGs>(QStringLiteral("TFZeitKostResAGs"));
    r.registrieren<TFKostBetriebsart>(QStringLiteral("TFKostBetriebsart"));
    // the terminals of the other kinds of time recording come later
    for (const char* klasse : {"TfKostZeit4Tarv", "TfKostzeit5", "TfKostenstellenZeit2", "TfKostenstellenZeit"})
        r.nochNichtGebaut(QLatin1String(klasse));
}
