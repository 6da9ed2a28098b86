// The time recording modules, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/daten/autobetriebszustand.h"
#include "shopfloor/daten/datazeit.h"

void Formulare_Zeitdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_data_Zeit>(QStringLiteral("T_data_Zeit"));
    r.modulRegistrieren<T_dataAutoBetriebszustand>(QStringLiteral("T_dataAutoBetriebszustand"));
}
