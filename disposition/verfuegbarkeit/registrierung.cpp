// The availability window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "disposition/verfuegbarkeit/fverfuegbarkeit.h"

void Formulare_Verfuegbarkeit_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVerfuegbarkeit>(QStringLiteral("TFVerfuegbarkeit"));
}
