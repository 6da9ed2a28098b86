// The disposition window of an order position, made known to the main
// program's register; the disposition module tells what its node rules
// could not do in the program's boxes.
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/dispoauftrag/fdispoauftrag.h"

void Formulare_DispoAuftrag_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDispoAuftrag>(QStringLiteral("TFDispoAuftrag"));
    T_dataDisposition::_Ansprache_Setzen(_Ansprache_Im_Programm(QStringLiteral("T_dataDisposition")));
}
