// The archive index of a production-papers document.
#include "orders/aufpos/ablageindex.h"

namespace auftragaufpos {

auftragbelege::TDMSIndex _Ablageindex_Fertigungsbelege(const auftragbelege::TDMSIndex& Auftrag,
                                                       const QString& Ausgabeformat, const QList<int>& Positionen)
{
    auftragbelege::TDMSIndex i = Auftrag;
    i.Feldnamen += QStringLiteral(";AUSGABE_FORMAT");
    i.Werte += QLatin1Char(';') + Ausgabeformat;
    for (const int pos : Positionen) {
        i.Feldnamen += QStringLiteral(";AUFTRAG_POSITION");
        i.Werte += QLatin1Char(';') + QString::number(pos);
    }
    return i;
}

} // namespace auftragaufpos
