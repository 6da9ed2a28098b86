// The goods-receipt window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/wareneingang/fliefbest.h"
#include "purchasing/wareneingang/flieferscheinek.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"

void Formulare_Wareneingang_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFWareneingangbuchung>(QStringLiteral("TFWareneingangbuchung"));
    r.registrieren<TFLiefBest>(QStringLiteral("TFLiefBest"));
    r.registrieren<TFLieferscheinEK>(QStringLiteral("TFLieferscheinEK"));
}
