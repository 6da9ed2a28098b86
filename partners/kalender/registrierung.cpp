// The calendar service and the calendar windows, made known to the main
// program's register (main menu "Planung": "Feiertage", "Zeitmodelle",
// "Betriebskalender", "Kostenstellenkalender"; "Nicht-Arbeitstage").
#include "core/launcher/formularregister.h"
#include "partners/kalender/dataleitstand.h"
#include "partners/kalender/fbetriebkalender.h"
#include "partners/kalender/ffeiertage.h"
#include "partners/kalender/fkostkalender.h"
#include "partners/kalender/fkostkalender1.h"
#include "partners/kalender/fnichtarbeitstage.h"
#include "partners/kalender/fzeitmodelle.h"

void Formulare_Kalender_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataLeitstand>(QStringLiteral("T_dataLeitstand"));
    r.registrieren<TFZeitmodelle>(QStringLiteral("TFZeitmodelle"));
    r.registrieren<TFFeiertage>(QStringLiteral("TFFeiertage"));
    r.registrieren<TFNichtArbeitstage>(QStringLiteral("TFNichtArbeitstage"));
    r.registrieren<TFKostkalender1>(QStringLiteral("TFKostkalender1"));
    r.registrieren<TFBetriebKalender>(QStringLiteral("TFBetriebKalender"));
    r.registrieren<TFKostKalender>(QStringLiteral("TFKostKalender"));
}
