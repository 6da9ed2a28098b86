// The invoice service, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "invoicing/daten/datarechnung.h"

void Formulare_Rechnungsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataRechnung>(QStringLiteral("T_dataRechnung"));
}
