// The stocktaking windows, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "stock/inventur/finventur.h"
#include "stock/inventur/finventurdatenerfassung.h"
#include "stock/inventur/finventurliste.h"
#include "stock/inventur/finventurverbuchen.h"
#include "stock/inventur/finventurzaehlliste.h"

// Enters five window classes in the register passed in by the caller, each under a text equal to
// its class name. The text is a plain literal, so renaming a class leaves it unchanged and the
// compiler notices no difference.
void Formulare_Inventur_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFInventur>(QStringLiteral("TFInventur"));
    r.registrieren<TFInventur_DatenErfassung>(QStringLiteral("TFInventur_DatenErfassung"));
    r.registrieren<TFInventurListe>(QStringLiteral("TFInventurListe"));
    r.registrieren<TFInventur_Verbuchen>(QStringLiteral("TFInventur_Verbuchen"));
    r.registrieren<TFInventur_Zaehlliste>(QStringLiteral("TFInventur_Zaehlliste"));
}
