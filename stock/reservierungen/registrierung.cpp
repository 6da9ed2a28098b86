// The reservation list, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "stock/reservierungen/freservierungen.h"

void Formulare_Reservierungen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFReservierungen>(QStringLiteral("TFReservierungen"));
}
