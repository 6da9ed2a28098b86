/*
 * Stateless helpers for J/N flags, decimal rounding, time arithmetic, priority labels and texts
 * cut to a pixel width; none of them touches the database or keeps anything between calls.
 */
#include "planning/daten/planglobal.h"

#include <QFontMetrics>
#include <cmath>

QString _Plan_JN_Aus_Bool(bool Wert)
{
    return Wert ? QStringLiteral("J") : QStringLiteral("N");
}

bool _Plan_Bool_Aus_JN(const QString& Text)
{
    return Text.trimmed().toUpper() == QLatin1String("J");
}

double _Plan_Runden(int Stellen, double Wert)
{
    const double faktor = std::pow(10.0, Stellen);
    // Extreme digit counts overflow the power to infinity or shrink it to 0; both would end in NaN
    // or a division by zero, so the answer is 0.
    if (faktor == 0 || !std::isfinite(faktor))
        return 0;
    // nearbyint rounds a tie to the even integer in the default rounding mode
    const double r = std::nearbyint(Wert * faktor) / faktor;
    return std::isfinite(r) ? r : 0;
}

int _Plan_Minuten_Zwischen(const QDateTime& Spaeter, const QDateTime& Frueher)
{
    const double minuten = Frueher.msecsTo(Spaeter) / 60000.0;
    return static_cast<int>(std::trunc(minuten + 0.5));
}

QDateTime _Plan_Stunden_Addieren(int Stunden, const QDateTime& Zeitpunkt)
{
    // The widening comes before the multiplication: as an int the product would overflow beyond
    // 596,523 hours.
    return Zeitpunkt.addSecs(qint64(Stunden) * 3600);
}

QDateTime _Plan_Minuten_Addieren(int Minuten, const QDateTime& Zeitpunkt)
{
    return Zeitpunkt.addSecs(qint64(Minuten) * 60);
}

QString _Plan_Prioritaet_Text(int Prioritaet)
{
    return Prioritaet >= 1 && Prioritaet <= 3 ? QString::number(Prioritaet) : QString();
}

QString _Plan_Text_Kuerzen(const QFontMetrics& Schrift, int Breite, const QString& Text)
{
    if (Schrift.horizontalAdvance(Text) <= Breite)
        return Text;
    const QString punkte = QStringLiteral("...");
    // Searching downwards makes the first hit the longest one; the full length has already failed
    // above.
    for (qsizetype n = Text.size() - 1; n >= 1; --n) {
        const QString kurz = Text.left(n) + punkte;
        if (Schrift.horizontalAdvance(kurz) <= Breite)
            return kurz;
    }
    return Text;
}
