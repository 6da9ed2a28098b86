/*
 * Finds a key, then hands the window class and that key to the launcher through zeigen. With
 * orders 41 and 42 for customer 90001, TFAuftrag opens with key 42; a refused lookup goes back
 * unchanged and opens nothing.
 */
#include "communication/telephony/fenster/anruferbelege.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"

namespace {

void zeigen(const QString& Klasse, const QString& Schluessel)
{
    _Bereichsfenster_Zeigen(Klasse, TFormularSchluessel(Schluessel));
}

} // namespace

TErgebnis<> _Beleg_Oeffnen(TDM_TAPI& Tapi, TBelegArt Art, const QString& PartnerNr)
{
    const TErgebnis<QString> nr = Tapi._Letzter_Beleg(Art, PartnerNr);
    if (!nr)
        return nr;
    zeigen(TDM_TAPI::_Beleg_Klasse(Art), *nr);
    return {};
}

bool _Kundenstamm_Oeffnen(const QString& KundenNr)
{
    // Blanks alone count as no number; otherwise the key is passed on without its outer blanks.
    if (KundenNr.trimmed().isEmpty())
        return false;
    zeigen(QStringLiteral("TFKunden"), KundenNr.trimmed());
    return true;
}

bool _Lieferantenstamm_Oeffnen(const QString& LiefNr)
{
    if (LiefNr.trimmed().isEmpty())
        return false;
    zeigen(QStringLiteral("TFLieferst"), LiefNr.trimmed());
    return true;
}
