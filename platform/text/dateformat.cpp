/*
 * Turns a date-time into text by walking a pattern from left to right. The public function turns
 * away invalid values and supplies a default pattern; formatInto then appends piece after piece to
 * one output string. Composite letters make formatInto call itself with patterns from
 * formatSettings(), so a change to those settings shows in these texts too, and a depth counter
 * ends the nesting. Month and day names are fixed German words, not taken from the system locale.
 */
#include "platform/text/format.h"

namespace mv::text {

namespace {

const char* const kLongMonths[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                   "August", "September", "Oktober", "November", "Dezember"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
// Sunday comes first, to match the index formatInto computes from the day of the week.
const char* const kLongDays[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                 "Donnerstag", "Freitag", "Samstag"};
const char* const kShortDays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

// c must be in lower case, since the pattern's characters are lowered before comparing. Callers
// pass the lowered character at i, so the run is at least 1 and their index moves on.
int countRun(const QString& p, qsizetype i, QChar c)
{
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == c)
        ++n;
    return n;
}

// A number longer than width stays whole: 7 at width 2 gives "07", 2024 at width 2 would stay
// "2024".
QString pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

void formatInto(QString& out, const QString& p, const QDateTime& dt, int depth);

void formatInto(QString& out, const QString& p, const QDateTime& dt, int depth)
{
    const FormatSettings& fs = formatSettings();
    const QDate d = dt.date();
    const QTime t = dt.time();
    bool lastWasHour = false;
    // Looked up ahead of the loop because the hour usually stands before the marker that switches
    // it to the 12-hour clock.
    const bool hasAmPm = p.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
        || p.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // The literal ends at the next quote of the same kind, so "'" may stand inside double
            // quotes. Without a closing quote the rest of the pattern is literal.
            const qsizetype end = p.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? p.size() : end;
            out += p.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            const int n = countRun(p, i, lc);
            // Qt counts Monday as 1 to Sunday as 7; the remainder moves Sunday to 0 and leaves the
            // others as they are.
            const int dow = d.dayOfWeek() % 7;  // 0 = Sunday
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += pad(d.day(), 2);
            else if (n == 3) out += QString::fromUtf8(kShortDays[dow]);
            else if (n == 4) out += QString::fromUtf8(kLongDays[dow]);
            else if (depth < 2) formatInto(out, fs.shortDateFormat, dt, depth + 1);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('m')) {
            const int n = countRun(p, i, lc);
            // Separators leave lastWasHour set, so in "hh:mm dd.mm" the first "mm" gives minutes;
            // that branch clears the flag and the second one gives the month. Three or more
            // letters are a month name even after an hour.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += pad(d.month(), 2);
            else if (n == 3) out += QString::fromUtf8(kShortMonths[d.month() - 1]);
            else out += QString::fromUtf8(kLongMonths[d.month() - 1]);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int n = countRun(p, i, lc);
            out += n <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('h')) {
            const int n = countRun(p, i, lc);
            int h = t.hour();
            // On the 12-hour clock 0 and 12 both show as 12: 00:05 becomes "12:05 am", 13:05
            // becomes "1:05 pm" with "h:nn am/pm".
            if (hasAmPm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : pad(h, 2);
            i += n;
            lastWasHour = true;
            continue;
        }
        if (lc == QLatin1Char('n')) {
            const int n = countRun(p, i, lc);
            out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('s')) {
            const int n = countRun(p, i, lc);
            out += n == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            i += n;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('z')) {
            const int n = countRun(p, i, lc);
            // 7 ms gives "7" for one or two letters and "007" from three on.
            out += n >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            i += n;
            continue;
        }
        // An "a" that starts neither marker falls through to the end of the loop and is copied as
        // text.
        if (lc == QLatin1Char('a')) {
            if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                i += 5;
                continue;
            }
            if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                i += 3;
                continue;
            }
        }
        // With the default settings 5 March 2024, 14:07 gives "05.03.2024 14:07:00", and at exact
        // midnight just the date. The depth limit stops a setting that itself contains "c" from
        // recursing without end; at depth 2 the letter is copied as text.
        if (lc == QLatin1Char('c') && depth < 2) {
            formatInto(out, fs.shortDateFormat, dt, depth + 1);
            if (t.msecsSinceStartOfDay() != 0) {
                out += QLatin1Char(' ');
                formatInto(out, fs.longTimeFormat, dt, depth + 1);
            }
            ++i;
            continue;
        }
        if (lc == QLatin1Char('t') && depth < 2) {
            const int n = countRun(p, i, lc);
            formatInto(out, n >= 2 ? fs.longTimeFormat : QStringLiteral("hh:nn"), dt, depth + 1);
            i += n;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += fs.dateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += fs.timeSeparator;
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    QString out;
    // The empty pattern means "c", date and time by the current settings.
    formatInto(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, value, 0);
    return out;
}

} // namespace mv::text
