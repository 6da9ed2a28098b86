// The customer form and the windows of sales agents and collective cost centres, made known to
// the main program's register (main menu "Kunden / Interessenten", "Vertreter", "Sammelkostenstellen").
#include "core/main/formularregister.h"
#include "partners/kunden/fkunden.h"
#include "partners/kunden/fsammelkostenst.h"
#include "partners/kunden/fvertreter.h"

void Formulare_Kunden_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKunden>(QStringLiteral("TFKunden"));
    r.registrieren<TFVertreter>(QStringLiteral("TFVertreter"));
    r.registrieren<TFVertreterBearbeiten>(QStringLiteral("TFVertreterBearbeiten"));
    r.registrieren<TFSammelKostenSt>(QStringLiteral("TFSammelKostenSt"));
}
