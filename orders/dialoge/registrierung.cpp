// The order-kind dialog, the small order dialogs, the quantity-contract
// picker and the call-off list, made known to the main program's register
// (the order form, the order services and the quotation and invoice forms
// open them by class name).
#include "core/launcher/formularregister.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/dialoge/kleinedialoge.h"
#include "orders/dialoge/mengenkontrakt.h"

void Formulare_Auftragsdialoge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAuftragNeu>(QStringLiteral("TFAuftragNeu"));
    r.registrieren<TFAufBeleg_Neu>(QStringLiteral("TFAufBeleg_Neu"));
    r.registrieren<TFAufBestPos>(QStringLiteral("TFAufBestPos"));
    r.registrieren<TFZusatzkosten>(QStringLiteral("TFZusatzkosten"));
    r.registrieren<TFMengenkontraktAuswahl>(QStringLiteral("TFMengenkontraktAuswahl"));
    r.registrieren<TFAbrufPos>(QStringLiteral("TFAbrufPos"));
}
