// The batch search window (stock menu "Chargen-Verwaltung"), the batch
// window and the batch list, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "stock/chargen/fchargen.h"
#include "stock/chargen/fchargenverwaltung.h"

void Formulare_Chargen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFChargen>(QStringLiteral("TFChargen"));
    r.registrieren<TFChargenListe>(QStringLiteral("TFChargenListe"));
    r.registrieren<TFChargenVerwaltung>(QStringLiteral("TFChargenVerwaltung"));
}
