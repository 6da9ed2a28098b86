/*
 * Converts numbers, texts, work places and dates between the program's values and the form the
 * interface tables use. The functions share no state and can be called in any order; input that
 * gives no cost centre yields 0, and an empty date an invalid QDateTime.
 */
#include "interfaces/zorirevu/daten/zorirevuwerte.h"

#include "core/services/rtfhilfen.h"

namespace zorirevu {

QString _Zahl_Text(double Wert, int Nachkomma)
{
    // QString::number ignores the locale: the separator is always a point
    return QString::number(Wert, 'f', Nachkomma);
}

QString _Text_Bereinigen(const QString& Text, int Laenge)
{
    QString t = _RTF_Klartext(Text).trimmed();
    // Quotes go before the cut, so they take up none of the Laenge characters.
    t.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    return t.left(Laenge);
}

QString Textende(const QString& Text, int Laenge)
{
    const QString t = _RTF_Klartext(Text).trimmed();
    return t.size() > Laenge ? t.right(Laenge) : t;
}

int KostenstelleAusArbeitsplatz(const QString& Arbeitsplatz)
{
    const QString t = Arbeitsplatz.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (t.isEmpty() || blank < 0)
        return 0;
    bool ok = false;
    const int nr = t.left(blank).toInt(&ok);
    return ok ? nr : 0;
}

QDateTime Planzeitpunkt(const QVariant& Datum, const QVariant& Sekunden)
{
    if (Datum.isNull() || !Datum.isValid())
        return {};
    QDateTime d;
    bool zahl = false;
    const double tage = Datum.toDouble(&zahl);
    // A string like "46083" also converts to double, so strings are kept out of the day count and
    // parsed as dates.
    if (zahl && Datum.typeId() != QMetaType::QString) {
        if (tage <= 0)
            return {};
        // The fraction is the time of day: 0.5 adds 43200000 ms, noon.
        d = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(tage * 86400000.0 + 0.5));
    } else {
        d = Datum.toDateTime();
        if (!d.isValid() || d.date() <= QDate(1899, 12, 30))
            return {};
    }
    return d.addMSecs(qint64(Sekunden.toDouble() * 1000.0 + 0.5));
}

} // namespace zorirevu
