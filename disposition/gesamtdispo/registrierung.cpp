// The overall disposition window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "disposition/gesamtdispo/fdisposition.h"

void Formulare_GesamtDispo_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDisposition>(QStringLiteral("TFDisposition"));
    // opened by name from the disposition windows; the planning board comes
    // later
    r.nochNichtGebaut(QStringLiteral("TFGesamtarbeitsplan"));
}
