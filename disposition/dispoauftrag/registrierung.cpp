// The disposition window of an order position, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "disposition/dispoauftrag/fdispoauftrag.h"

void Formulare_DispoAuftrag_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDispoAuftrag>(QStringLiteral("TFDispoAuftrag"));
}
