// The quality windows, made known to the main program's register (main menu
// "Reklamationsgründe").
#include "core/launcher/formularregister.h"
#include "quality/fenster/freklgrund.h"

void Formulare_Qualitaet_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFReklGrund>(QStringLiteral("TFReklGrund"));
}
