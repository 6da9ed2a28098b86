// The side windows of an order position, made known to the main program's
// register (the order form, the order overview, the disposition and the
// article form open them by class name).
#include "core/launcher/formularregister.h"
#include "orders/seitenfenster/fauftragbelege.h"
#include "orders/seitenfenster/faufliefuebersicht.h"
#include "orders/seitenfenster/faufrechuebersicht.h"
#include "orders/seitenfenster/fauftragteilestatus.h"
#include "orders/seitenfenster/fkundaufinfertigung.h"

void Formulare_Auftragsseiten_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKundAuf_in_Fertigung>(QStringLiteral("TFKundAuf_in_Fertigung"));
    r.registrieren<TFAuftrag_Teilestatus>(QStringLiteral("TFAuftrag_Teilestatus"));
    r.registrieren<TFAuftragBelege>(QStringLiteral("TFAuftragBelege"));
    r.registrieren<TFAufLiefUebersicht>(QStringLiteral("TFAufLiefUebersicht"));
    r.registrieren<TFAufRechUebersicht>(QStringLiteral("TFAufRechUebersicht"));
}
