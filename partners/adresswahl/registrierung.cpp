// The customer and address pickers, made known to the main program's
// register (the form launcher and the order and customer forms open them by
// class name).
#include "core/launcher/formularregister.h"
#include "partners/adresswahl/adresslisten.h"
#include "partners/adresswahl/fkundlist.h"

void Formulare_Adresswahl_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundlist>(QStringLiteral("TFKundlist"));
    r.registrieren<TFKdLadLst>(QStringLiteral("TFKdLadLst"));
    r.registrieren<TFRechAdLst>(QStringLiteral("TFRechAdLst"));
    r.registrieren<TFGlobaleLieferAdressenListe>(QStringLiteral("TFGlobaleLieferAdressenListe"));
}
