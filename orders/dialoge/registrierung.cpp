// The order-kind dialog, the small order dialogs, the quantity-contract
// picker and the call-off list, made known to the main program's register
// (the order form, the order services and the quotation and invoice forms
// open them by class name), and the notes of the EDI take-over shown as
// information boxes, its errors in the problem report.
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/ediuebernahme.h"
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
    auftragaktionen::_EDI_Ansprache_Setzen({{}, [](const TErgebnisBasis& meldung) {
                                                _Hinweis_Zeigen(meldung,
                                                                QStringLiteral("TFAuftrag._EDI_Position_Uebernehmen"));
                                            }});
}
