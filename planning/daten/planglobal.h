#pragma once
// The small functions the planning board and its dialogs share.
#include <QDateTime>
#include <QString>

class QFontMetrics;

// "J" for true, "N" for false
QString _Plan_JN_Aus_Bool(bool Wert);
// true when the text, upper-cased and trimmed, is "J"
bool _Plan_Bool_Aus_JN(const QString& Text);
// the value to N decimals, a tie to the even one on the scaled value
double _Plan_Runden(int Stellen, double Wert);
// the whole minutes from `Frueher` to `Spaeter`, rounded half up
int _Plan_Minuten_Zwischen(const QDateTime& Spaeter, const QDateTime& Frueher);
QDateTime _Plan_Stunden_Addieren(int Stunden, const QDateTime& Zeitpunkt);
QDateTime _Plan_Minuten_Addieren(int Minuten, const QDateTime& Zeitpunkt);
// "1", "2" or "3"; empty for any other priority
QString _Plan_Prioritaet_Text(int Prioritaet);
// the text when it fits the width; else the longest beginning followed by
// "..." that fits; the whole text when not even one character with "..."
// fits
QString _Plan_Text_Kuerzen(const QFontMetrics& Schrift, int Breite, const QString& Text);
