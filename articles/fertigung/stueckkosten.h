#pragma once
// The cost per piece of a part for a lot size, as the cost calculation page
// shows it: the set-up costs R once per lot on top of the total G of one
// piece, R / lot + G. Values come and go as the page shows them (2
// decimals, thousands separators of the locale).
#include <QString>

namespace stueckkosten {

// a shown number back to its value (thousands separators removed); ok false
// for a text that is no number
double zahl(const QString& text, bool* ok = nullptr);
// 2 decimals with thousands separators
QString text(double wert);

struct Ergebnis {
    QString Losgroesse;      // the lot size as it stands now
    QString KostenProStueck;
};

// R / lot + G for the lot size typed; a lot size that is no number, or is 0
// or less, is set back to the field's preset (1, 10 or 100) and that one is
// used.
Ergebnis kostenProStueck(const QString& Ruestkosten, const QString& Gesamtkosten, const QString& Losgroesse,
                         int Vorgabe);

} // namespace stueckkosten
