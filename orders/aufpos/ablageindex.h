#pragma once
// The archive index of a filed production-papers document: the order's
// index lists (orders/daten/belege, built without output format) completed by the
// output format and by one AUFTRAG_POSITION entry per marked position. The
// order's lists already end with an empty AUSGABE_FORMAT entry, so the name
// occurs twice; the archive keeps only pairs with a name and a value.
#include <QList>
#include <QString>

#include "orders/daten/belege/auftragsbeleg.h"

namespace auftragaufpos {

auftragbelege::TDMSIndex _Ablageindex_Fertigungsbelege(const auftragbelege::TDMSIndex& Auftrag,
                                                       const QString& Ausgabeformat, const QList<int>& Positionen);

} // namespace auftragaufpos
