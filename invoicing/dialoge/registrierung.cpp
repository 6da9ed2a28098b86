// The invoice window's dialogs, made known to the main program's register.
#include "core/main/formularregister.h"
#include "invoicing/dialoge/rechnungsdialoge.h"

void Formulare_Rechnungsdialoge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechTyp>(QStringLiteral("TFRechTyp"));
    r.registrieren<TFRechnung_StornoDialog>(QStringLiteral("TFRechnung_StornoDialog"));
}
