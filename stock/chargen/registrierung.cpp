// The batch window and the batch list, made known to the main program's
// register; the batch search window lands later.
#include "core/main/formularregister.h"
#include "stock/chargen/fchargen.h"

void Formulare_Chargen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFChargen>(QStringLiteral("TFChargen"));
    r.registrieren<TFChargenListe>(QStringLiteral("TFChargenListe"));
    r.nochNichtGebaut(QStringLiteral("TFChargenVerwaltung"));
}
