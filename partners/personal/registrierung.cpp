// The personnel windows, made known to the main program's register (main
// menu "Personal", the launcher's _Personal_Oeffnen and personnel picks).
#include "core/launcher/formularregister.h"
#include "partners/personal/fpersonal.h"
#include "partners/personal/fpersonal_kostenstellen.h"
#include "partners/personal/fpersonalbearbeiten.h"
#include "partners/personal/fperslist.h"

void Formulare_Personal_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPersonal>(QStringLiteral("TFPersonal"));
    r.registrieren<TFPersList>(QStringLiteral("TFPersList"));
    r.registrieren<TFPersonalBearbeiten>(QStringLiteral("TFPersonalBearbeiten"));
    r.registrieren<TFPersonal_Kostenstellen>(QStringLiteral("TFPersonal_Kostenstellen"));
}
