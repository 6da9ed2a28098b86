/*
 * Tests doubles against a limit and turns them into ints without overflow. The list check passes
 * each pair to the single check and returns the first message.
 */
#include "core/util/zahlpruefung.h"

#include <QLocale>
#include <climits>
#include <cmath>

QString _Zahl_Pruefen(const QString& Bezeichnung, double Wert, double Grenze)
{
    // This comes first because NaN > Grenze is false and NaN would pass the limit test.
    if (!std::isfinite(Wert))
        return Bezeichnung + QStringLiteral(" ist keine gültige Zahl.");
    if (std::fabs(Wert) > Grenze) {
        const QLocale de(QLocale::German);
        return Bezeichnung + QLatin1Char(' ') + QString::number(Wert, 'g', 6)
               + QStringLiteral(" liegt außerhalb des erlaubten Bereichs (±") + de.toString(Grenze, 'f', 0)
               + QStringLiteral(").");
    }
    return QString();
}

QString _Zahlen_Pruefen(std::initializer_list<std::pair<QString, double>> Werte, double Grenze)
{
    for (const auto& [name, wert] : Werte) {
        const QString f = _Zahl_Pruefen(name, wert, Grenze);
        if (!f.isEmpty())
            return f;
    }
    return QString();
}

int _Ganzzahl_Begrenzt(double Wert)
{
    if (std::isnan(Wert))
        return 0;
    const double t = std::trunc(Wert);
    // The limits are handled before the cast, since converting an out-of-range double to int is
    // undefined.
    if (t >= double(INT_MAX))
        return INT_MAX;
    if (t <= double(INT_MIN))
        return INT_MIN;
    return int(t);
}
