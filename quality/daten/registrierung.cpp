// The quality services, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/daten/dataqs.h"
#include "quality/daten/datareklamation.h"

void Formulare_Qualitaetsdaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataQS>(QStringLiteral("T_dataQS"));
    r.modulRegistrieren<T_dataErstmusterpruefbericht>(QStringLiteral("T_dataErstmusterpruefbericht"));
    r.modulRegistrieren<T_dataReklamation>(QStringLiteral("T_dataReklamation"));
}
