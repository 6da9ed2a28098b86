// The program-wide services of customers, suppliers and cost centres, made
// known to the main program's register (the program block creates them by
// name).
#include "core/launcher/formularregister.h"
#include "partners/daten/datakostenst.h"
#include "partners/daten/datakunde.h"
#include "partners/daten/datalieferant.h"

void Formulare_Partner_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataKunde>(QStringLiteral("T_dataKunde"));
    r.modulRegistrieren<T_dataLieferant>(QStringLiteral("T_dataLieferant"));
    r.modulRegistrieren<T_dataKostenSt>(QStringLiteral("T_dataKostenSt"));
}
