#pragma once
// Payment terms (ZAHLUNGSZIELE): the rule codes of the three parts (Skonto
// 1, Skonto 2, Netto), the check before a row is posted, and the columns of
// the calculation, which stay locked while an invoice uses the term (its
// designations stay editable).
#include <QString>
#include <QStringList>

namespace mv::db {
class DataSet;
}

namespace Zahlungsbedingung {

// 1 "Tage", 2 "x Monatsenden ab 16. x+1", 3 ". Tag Nachmonat"; "" otherwise
QString ZielDef_Text(int Code);
// the pick list of the rule codes: "text\tcode"
QStringList ZielDef_Liste();

// The warning that stops the post, "" when the row may be saved: a part
// whose rule is 3 (". Tag Nachmonat") with more than 28 days (parts tested
// in the order Skonto 1, Skonto 2, Netto).
QString Pruefen(const mv::db::DataSet& Zeile);

// the calculation columns: days, rule and percent of both discounts, the
// net days and rule
const QStringList& Rechenspalten();

// locks (read-only) or unlocks the calculation columns of the dataset
void Rechenspalten_Sperren(mv::db::DataSet& Daten, bool Gesperrt);

} // namespace Zahlungsbedingung
