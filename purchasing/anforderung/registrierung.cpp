// The demand list, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/anforderung/fanforderung.h"

void Formulare_Anforderung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAnforderung>(QStringLiteral("TFAnforderung"));
}
