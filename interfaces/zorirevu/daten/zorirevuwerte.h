#pragma once
// Values as ZorIrevu's interface tables take them: numbers in fixed point
// with a point, texts as plain text without quotes cut to the column, and
// the work place a planned operation names.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zorirevu {

// fixed point with the decimals and "." as separator, whatever its size
QString _Zahl_Text(double Wert, int Nachkomma);
// rich text as plain text, trimmed, single and double quotes removed, cut to Laenge
QString _Text_Bereinigen(const QString& Text, int Laenge);
// the last Laenge characters of the plain text
QString Textende(const QString& Text, int Laenge);
// The cost centre of a work place "120 Laser": the number before the first
// blank; 0 when there is no blank or no whole number before it.
int KostenstelleAusArbeitsplatz(const QString& Arbeitsplatz);
// A date ZorIrevu returns (a date value or days since 30.12.1899) plus the
// seconds of the day; invalid for an empty date (not above 0).
QDateTime Planzeitpunkt(const QVariant& Datum, const QVariant& Sekunden);

} // namespace zorirevu
