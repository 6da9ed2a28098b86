#pragma once
// The follow-up documents the order form makes from marked positions: the
// purchase positions of a new purchase order. The purchase document itself
// and its rules (numbers, purchase limit) are the purchasing service's.
#include <QList>

#include "core/data/ergebnis.h"

namespace auftragaktionen {

// A new purchase order head for the supplier (-1: none yet); its number.
TErgebnis<int> _Bestellung_Anlegen(int LiefNr);

// One purchase position for each order position (record numbers in
// marking order; unknown ones are passed over), numbered 1, 2, 3 … in that
// order: customer order and position, order kind "K", part kind "A", the
// article's description from the article master (else the position's; the
// supplier's order text of the purchase price replaces it when there is one),
// the supplier, the ordered quantity, the input tax of the article and
// supplier today, the purchase price with percent and price unit, and the
// line values; each followed by the article's additional purchase prices
// under the same number (the purchasing service's rule). The number of
// article positions written; when one fails the failure (Abgebrochen when
// the purchasing service refused and told it itself); those before it stay.
TErgebnis<int> _Bestellpositionen_Anlegen(int BestNr, int LiefNr, const QList<int>& Nummern);

} // namespace auftragaktionen
