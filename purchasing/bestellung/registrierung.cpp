// The purchase document form, made known to the main program's register,
// and the box in which the purchasing service tells what it refuses for
// callers that show nothing themselves.
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/daten/databestell.h"

void Formulare_Bestellung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFBestell>(QStringLiteral("TFBestell"));
    T_dataBestell::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataBestell")));
}
