#pragma once
// The order-text building blocks of a material (SYSTEM.BESTELLTEXT): which of
// the four names make up a material's order text, in which order. The
// settings show them as a list with ticks; ticked names are stored, one per
// line, in list order.
#include <QList>
#include <QString>
#include <QStringList>

namespace Bestelltext {

struct TEintrag {
    QString Name;
    bool Gewaehlt = false;
    bool operator==(const TEintrag&) const = default;
};

// "Beschreibung", "Materialwerkstoff", "Materialformat", "Materialbezeichnung"
const QStringList& Namen();

// The list for a stored text: each stored line (trimmed) that names one of
// the four (without regard to case) as a ticked item in stored order, each
// once; then the names not stored, unticked, in default order. Lines that
// name none are dropped.
QList<TEintrag> Liste(const QString& Gespeichert);

// The text to store: the names of the ticked items in list order, each
// line ended by CR LF; "" when none is ticked.
QString Text(const QList<TEintrag>& Liste);

} // namespace Bestelltext
