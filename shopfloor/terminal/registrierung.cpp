// The windows of the barcode terminal and the operating states, made known
// to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/terminal/fkostbetriebsart.h"
#include "shopfloor/terminal/barcodeterminalfenster.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/fkostenstellenzeit2.h"
#include "shopfloor/terminal/fkostzeit4tarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistmattarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistteiletarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistzeittarv.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/terminal/fzeiteingabe.h"
#include "shopfloor/terminal/fzeiteingabe5.h"
#include "shopfloor/terminal/fzeiteingabeta.h"
#include "shopfloor/terminal/fzeiteingabe4tarv.h"
#include "shopfloor/terminal/fzeitverbrauch4tarv.h"
#include "shopfloor/terminal/fzeitkostauswahl.h"
#include "shopfloor/terminal/fzeitkostresags.h"
#include "shopfloor/terminal/fzeitstarten.h"
#include "shopfloor/terminal/fzeitverbrauch.h"
#include "shopfloor/terminal/fzeitverbrauch2.h"
#include "shopfloor/terminal/fzeitverbrauch4kal.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

// Enters each window class in the caller's register under its name as text. The compiler checks
// the type but not the string, so a typing error there goes unnoticed when building; a renamed
// class needs both changed. The spelling varies in upper and lower case between the classes and
// has to be copied exactly.
void Formulare_Zeitterminal_Registrieren(TFormularRegister& r)
{
    r.registrieren<TfKostenstellenZeit1>(QStringLiteral("TfKostenstellenZeit1"));
    r.registrieren<TfHinweisZeiterfassung>(QStringLiteral("TfHinweisZeiterfassung"));
    r.registrieren<TFZeitKostResAGs>(QStringLiteral("TFZeitKostResAGs"));
    r.registrieren<TFKostBetriebsart>(QStringLiteral("TFKostBetriebsart"));
    r.registrieren<TfKostZeit4Tarv>(QStringLiteral("TfKostZeit4Tarv"));
    r.registrieren<TfZeiteingabe4Tarv>(QStringLiteral("TfZeiteingabe4Tarv"));
    // For the windows built in this directory's dialogs, such as this one, the string equals the
    // name the constructor gives to setClassName(); keep the two the same.
    r.registrieren<TfZeitVerbrauch4Tarv>(QStringLiteral("TfZeitVerbrauch4Tarv"));
    r.registrieren<TfZeiteingabe>(QStringLiteral("TfZeiteingabe"));
    // Begins with TF where TfZeiteingabe above has Tf, so the two differ in more than the digit.
    r.registrieren<TFZeiteingabe5>(QStringLiteral("TFZeiteingabe5"));
    r.registrieren<TfZeit_starten>(QStringLiteral("TfZeit_starten"));
    r.registrieren<TfZeitVerbrauch>(QStringLiteral("TfZeitVerbrauch"));
    r.registrieren<TfZeitVerbrauch4>(QStringLiteral("TfZeitVerbrauch4"));
    r.registrieren<TfZeit_Kostauswahl>(QStringLiteral("TfZeit_Kostauswahl"));
    r.registrieren<TfZeitVerbrauch4Kal>(QStringLiteral("TfZeitVerbrauch4Kal"));
    // This dialog and the next come from the same header, so a class need not have a header of its
    // own name. Their common base TZeitVerbrauchMenge is not entered, as it only supplies the
    // shared fields and checks.
    r.registrieren<TfZeitVerbrauch2>(QStringLiteral("TfZeitVerbrauch2"));
    // Written with a small v in "verbrauch", unlike TfZeitVerbrauch2, and the text has to follow
    // that.
    r.registrieren<TfZeitverbrauch3>(QStringLiteral("TfZeitverbrauch3"));
    r.registrieren<TfKostenstellenZeit>(QStringLiteral("TfKostenstellenZeit"));
    r.registrieren<TfKostzeit5>(QStringLiteral("TfKostzeit5"));
    r.registrieren<TfKostenstellenZeit2>(QStringLiteral("TfKostenstellenZeit2"));
    r.registrieren<TFKostZeitDatenErfTarv>(QStringLiteral("TFKostZeitDatenErfTarv"));
    r.registrieren<TFKostZeitDatenAssistZeitTarv>(QStringLiteral("TFKostZeitDatenAssistZeitTarv"));
    r.registrieren<TFKostZeitDatenAssistMatTarv>(QStringLiteral("TFKostZeitDatenAssistMatTarv"));
    r.registrieren<TFKostZeitDatenAssistTeileTarv>(QStringLiteral("TFKostZeitDatenAssistTeileTarv"));
    r.registrieren<TfZeiteingabe_TA>(QStringLiteral("TfZeiteingabe_TA"));
}
