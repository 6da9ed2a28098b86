// The supplier catalogues of purchasing, made known to the main program's
// register.
#include "core/launcher/formularregister.h"
#include "purchasing/lieferantenpflege/fkatalog.h"
#include "purchasing/lieferantenpflege/fliefbewertauswert.h"

void Formulare_Lieferantenpflege_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLiefBewertKrit>(QStringLiteral("TFLiefBewertKrit"));
    r.registrieren<TFZertifizierungen>(QStringLiteral("TFZertifizierungen"));
    r.registrieren<TFLiefBewertAuswert>(QStringLiteral("TFLiefBewertAuswert"));
}
