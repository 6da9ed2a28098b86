// The program-wide pre-calculation service, made known to the main
// program's register; what it tells on its way is shown in the program's
// boxes.
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "quotations/vorkalk/datavorkalk.h"

void Formulare_Vorkalkdaten_Registrieren(TFormularRegister& r)
{
    T_dataVorkalk::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataVorkalk")));
    r.modulRegistrieren<T_dataVorkalk>(QStringLiteral("T_dataVorkalk"));
}
