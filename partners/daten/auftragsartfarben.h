#pragma once
// The colours a customer order is shown in by its kind (AUFTRAGTYP) in the
// partner windows' order lists. The kinds and their colours belong to the
// orders area, which installs them at registration; without it a row keeps
// the grid's own colours.
#include <QColor>
#include <QString>
#include <functional>

namespace stammdaten {

// background and font of an order kind
using TAuftragsartFarben = std::function<void(const QString& Art, QColor& Hintergrund, QColor& Schrift)>;

// installed by the orders area; nullptr takes it away
void auftragsartFarbenSetzen(TAuftragsartFarben Farben);
// the colours of a kind; false (and the colours untouched) while no orders
// area has installed them
bool auftragsartFarben(const QString& Art, QColor& Hintergrund, QColor& Schrift);

} // namespace stammdaten
