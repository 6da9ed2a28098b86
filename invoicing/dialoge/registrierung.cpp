// The invoice window's dialogs, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "invoicing/dialoge/rechnungsdialoge.h"

void Formulare_Rechnungsdialoge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFRechTyp>(QStringLiteral("TFRechTyp"));
    r.registrieren<TFRechnung_StornoDialog>(QStringLiteral("TFRechnung_StornoDialog"));
    r.registrieren<TFLSKunde_Rechnung_PreisAufPos>(QStringLiteral("TFLSKunde_Rechnung_PreisAufPos"));
    r.registrieren<TFRechnung_AbfrSortPosNr>(QStringLiteral("TFRechnung_AbfrSortPosNr"));
}
