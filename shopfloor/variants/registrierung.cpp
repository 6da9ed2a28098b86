// The Tarv time booking service, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/variants/datazeittarv.h"

void Formulare_Zeitvarianten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataZeitTarv>(QStringLiteral("T_dataZeitTarv"));
}
