// The planning board's start dialog, made known to the main program's
// register (the main menu opens it).
#include "core/launcher/formularregister.h"
#include "planning/board/fplantafelstart.h"

void Formulare_Plantafel_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPlantafelStart_MV>(QStringLiteral("TFPlantafelStart_MV"));
}
