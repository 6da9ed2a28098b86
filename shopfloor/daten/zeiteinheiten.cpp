/*
 * Measures the span between two wall-clock times in days, hours and minutes and cuts it at
 * midnight; the totals add up whole spans, while each piece is measured on its own.
 */
#include "shopfloor/daten/zeiteinheiten.h"

double TZeitEinheiten::tageZwischen(const QDateTime& a, const QDateTime& b)
{
    // The time-of-day part may be negative: Monday 22:00 to Tuesday 06:00 gives 1 - 16/24 = 0.333
    // days.
    const double tage = double(a.date().daysTo(b.date()));
    return tage + double(b.time().msecsSinceStartOfDay() - a.time().msecsSinceStartOfDay()) / 86400000.0;
}

void TZeitEinheiten::_Leeren()
{
    m_stuecke.clear();
    m_tage = m_stunden = m_minuten = 0;
}

int TZeitEinheiten::_Zerlegen(bool leeren, const QDateTime& Start, const QDateTime& Ende)
{
    if (leeren)
        _Leeren();
    if (!Start.isValid() || !Ende.isValid() || Ende <= Start)
        return 254;
    const double tage = tageZwischen(Start, Ende);
    m_tage += tage;
    m_stunden += tage * 24;
    m_minuten += tage * 1440;
    QDateTime von = Start;
    while (von < Ende) {
        const QDateTime tagesende(von.date(), QTime(23, 59, 59, 999));
        const QDateTime bis = Ende < tagesende ? Ende : tagesende;
        const double d = tageZwischen(von, bis);
        m_stuecke.append({von, bis, d * 24, d * 1440});
        von = QDateTime(von.date().addDays(1), QTime(0, 0));
    }
    return 0;
}
