/*
 * Computes weekday keys, week numbers and period lengths from dates, times and typed texts. The
 * functions hold no state and raise no error for unusable input; they answer with an empty text, 0
 * or an invalid time. Hours and end date of a period follow the same midnight rule and must be
 * changed together.
 */
#include "partners/kalender/kalenderregeln.h"

#include <cmath>

namespace {

struct Tag {
    const char* schluessel;
    const char* name;
};

// Indexed by dayOfWeek() - 1, so Monday must stay first.
const Tag kTage[] = {{"1MO", "Montag"},     {"2DI", "Dienstag"}, {"3MI", "Mittwoch"}, {"4DO", "Donnerstag"},
                     {"5FR", "Freitag"},    {"6SA", "Samstag"},  {"7SO", "Sonntag"}};

} // namespace

QString _Wochtag_Schluessel(const QDate& Datum)
{
    if (!Datum.isValid())
        return QString();
    return QString::fromLatin1(kTage[Datum.dayOfWeek() - 1].schluessel);
}

QString _Wochtag_Name(const QString& Schluessel)
{
    for (const Tag& t : kTage)
        if (Schluessel.trimmed().compare(QLatin1String(t.schluessel), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.name);
    return QString();
}

QString _Wochtag_Aus_Name(const QString& Name)
{
    for (const Tag& t : kTage)
        if (Name.trimmed().compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.schluessel);
    return QString();
}

int _Kalenderwoche(const QDate& Datum)
{
    if (!Datum.isValid())
        return 0;
    const int w = Datum.dayOfWeek();
    const QDate donnerstag = Datum.addDays(4 - w);
    // 31 December 2024 is a Tuesday, its Thursday is 2 January 2025: (-1 + 8 - 2) / 7 = 0.71,
    // rounded to week 1.
    const QDate neujahr(donnerstag.year(), 1, 1);
    // (D + 8 - w - 1 January of the Thursday's year) / 7, rounded
    return int(std::lround(double(neujahr.daysTo(Datum) + 8 - w) / 7.0));
}

double _Periode_Stunden(const QTime& Von, const QTime& Bis)
{
    if (!Von.isValid() || !Bis.isValid())
        return 0;
    qint64 ms = Von.msecsTo(Bis);
    // 22:00 to 06:00 is -16 hours, plus 24 gives 8. Equal times stay at 0 hours, not 24.
    if (ms <= 0 && Von != Bis)
        ms += 24LL * 3600 * 1000;
    return double(ms) / 3600000.0;
}

QDateTime _Periode_Ende(const QDate& Tag, const QTime& Von, const QTime& Bis)
{
    const QDate ende = (Von.isValid() && Bis.isValid() && Bis < Von) ? Tag.addDays(1) : Tag;
    return QDateTime(ende, Bis.isValid() ? Bis : QTime(0, 0));
}

QTime _Uhrzeit_Aus_Text(const QString& Text)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return QTime();
    // The whole text must fit a format, so the ":" of an empty masked field gives an invalid time.
    for (const char* f : {"h:mm", "hh:mm", "h:mm:ss", "hh:mm:ss"}) {
        const QTime z = QTime::fromString(t, QLatin1String(f));
        if (z.isValid())
            return z;
    }
    return QTime();
}

int _Direkt_Stunden_Ganz(const QString& Von, const QString& Bis)
{
    const QTime v = _Uhrzeit_Aus_Text(Von);
    const QTime b = _Uhrzeit_Aus_Text(Bis);
    if (!v.isValid() || !b.isValid())
        return 0;
    // Halves round up: 07:00 to 15:30 is 8.5 and gives 9.
    return int(std::lround(_Periode_Stunden(v, b)));
}
