// The supplier catalogues of purchasing, made known to the main program's
// register.
#include "core/main/formularregister.h"
#include "purchasing/lieferantenpflege/fkatalog.h"

void Formulare_Lieferantenpflege_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLiefBewertKrit>(QStringLiteral("TFLiefBewertKrit"));
    r.registrieren<TFZertifizierungen>(QStringLiteral("TFZertifizierungen"));
}
