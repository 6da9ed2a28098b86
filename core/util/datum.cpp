/*
 * Computes the holidays of a year and builds the working-day arithmetic on them, beside minute
 * differences and small date texts. The movable feasts are day offsets from _Ostersonntag, the
 * others fixed dates; kFeiertage pairs a name with each of these functions. _Ist_Feiertag walks
 * that table for the year of the given date, and _Arbeitstage_Addieren skips the days it finds as
 * well as weekends. _Werktage_Zwischen looks at weekends only. No state is kept between calls.
 */
#include "core/util/datum.h"

#include <cmath>

#include "core/util/runden.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace {

// The two constants of the Easter rule that depend on the century: m enters the term d, n the term
// e.
struct OsterKonstanten {
    int m;
    int n;
};

OsterKonstanten konstanten(int jahr)
{
    if (jahr >= 1700 && jahr <= 1799)
        return {23, 3};
    if (jahr >= 1800 && jahr <= 1899)
        return {23, 4};
    if (jahr >= 1900 && jahr <= 2099)
        return {24, 5};
    if (jahr >= 2100 && jahr <= 2199)
        return {24, 6};
    // Years outside the table raise no error; the calculation simply runs on with zeros.
    return {0, 0};
}

// Remainder from 0 to b - 1 for a positive b, also when a is negative: mod(-3, 7) gives 4, where %
// gives -3.
int mod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

using Feiertagsroutine = QDate (*)(int);

struct Feiertag {
    const char* name;
    Feiertagsroutine datum;
};

// the countrywide list, in the order in which a date is checked
const Feiertag kFeiertage[] = {
    {"Karfreitag", _Karfreitag},
    {"Karsamstag", _Karsamstag},
    {"Ostersonntag", _Ostersonntag},
    {"Ostermontag", _Ostermontag},
    {"Christi Himmelfahrt", _Christi_Himmelfahrt},
    {"Pfingstsonntag", _Pfingstsonntag},
    {"Pfingstmontag", _Pfingstmontag},
    {"1. Weihnachten", _Erster_Weihnachtstag},
    {"2. Weihnachten", _Zweiter_Weihnachtstag},
    {"Neujahr", _Neujahr},
    {"Allerheiligen", _Allerheiligen},
    {"Tag der deutschen Einheit", _Tag_Der_Deutschen_Einheit},
    {"Maria Himmelfahrt", _Maria_Himmelfahrt},
    {"1. Mai", _Erster_Mai},
    {"Heilige Drei Könige", _Heilige_Drei_Koenige},
    {"Reformationstag", _Reformationstag},
    {"Fronleichnam", _Fronleichnam},
};

bool istArbeitsfrei(const QDate& d)
{
    QString name;
    // The weekend test comes first and spares the walk through the holiday table.
    return _Ist_Wochenende(d) || _Ist_Feiertag(name, d);
}

} // namespace

// g counts days from 1 March, so values above 31 fall in April. For 2025: a = 11, b = 1, c = 2, d
// = 23, e = 6, g = 51, which gives 20 April.
QDate _Ostersonntag(int jahr)
{
    const OsterKonstanten k = konstanten(jahr);
    const int a = mod(jahr, 19);
    const int b = mod(jahr, 4);
    const int c = mod(jahr, 7);
    const int d = mod(19 * a + k.m, 30);
    const int e = mod(2 * b + 4 * c + 6 * d + k.n, 7);
    const int g = 22 + d + e;
    if (g <= 31)
        return QDate(jahr, 3, g);
    int tag = g - 31;
    // The two exceptions of the rule move Easter a week earlier. 1981 yields 26 April and becomes
    // the 19th; 1954 yields the 25th with d = 28 and a = 16 and becomes the 18th.
    if (tag == 26)
        tag = 19;
    else if (tag == 25 && d == 28 && a > 10)
        tag = 18;
    return QDate(jahr, 4, tag);
}

QDate _Karfreitag(int jahr) { return _Ostersonntag(jahr).addDays(-2); }
QDate _Karsamstag(int jahr) { return _Ostersonntag(jahr).addDays(-1); }
QDate _Ostermontag(int jahr) { return _Ostersonntag(jahr).addDays(1); }
// Counted from a Sunday, 39 days lead to a Thursday, as do the 60 of _Fronleichnam.
QDate _Christi_Himmelfahrt(int jahr) { return _Ostersonntag(jahr).addDays(39); }
QDate _Pfingstsonntag(int jahr) { return _Ostersonntag(jahr).addDays(49); }
QDate _Pfingstmontag(int jahr) { return _Ostersonntag(jahr).addDays(50); }
QDate _Erster_Weihnachtstag(int jahr) { return QDate(jahr, 12, 25); }
QDate _Zweiter_Weihnachtstag(int jahr) { return QDate(jahr, 12, 26); }
QDate _Neujahr(int jahr) { return QDate(jahr, 1, 1); }
QDate _Allerheiligen(int jahr) { return QDate(jahr, 11, 1); }
QDate _Tag_Der_Deutschen_Einheit(int jahr) { return QDate(jahr, 10, 3); }
QDate _Maria_Himmelfahrt(int jahr) { return QDate(jahr, 8, 15); }
QDate _Erster_Mai(int jahr) { return QDate(jahr, 5, 1); }
QDate _Heilige_Drei_Koenige(int jahr) { return QDate(jahr, 1, 6); }
QDate _Reformationstag(int jahr) { return QDate(jahr, 10, 31); }
QDate _Fronleichnam(int jahr) { return _Ostersonntag(jahr).addDays(60); }

bool _Feiertag_Vergleichen(const QString& feiertagName, QString& name, bool& gefunden,
                           const QDate& feiertagDatum, const QDate& datum)
{
    // An invalid date on either side never matches, not even another invalid one.
    gefunden = feiertagDatum.isValid() && datum.isValid()
               && mv::text::dateToStr(feiertagDatum) == mv::text::dateToStr(datum);
    name = gefunden ? feiertagName : QString();
    return gefunden;
}

bool _Ist_Feiertag(QString& name, const QDate& datum)
{
    name.clear();
    if (!datum.isValid())
        return false;
    const int jahr = datum.year();
    bool gefunden = false;
    for (const Feiertag& f : kFeiertage) {
        // The first match wins, so table order decides when two holidays coincide: 1 May 2008 is
        // reported as "Christi Himmelfahrt", not "1. Mai". Each miss empties the name.
        if (_Feiertag_Vergleichen(QString::fromUtf8(f.name), name, gefunden, f.datum(jahr), datum))
            return true;
    }
    return false;
}

bool _Ist_Wochenende(const QDate& datum)
{
    // Qt counts Monday as 1 and Sunday as 7; an invalid date gives 0 and is no weekend.
    const int t = datum.dayOfWeek();
    return t == 6 || t == 7;
}

QDate _Arbeitstage_Addieren(int anzahl, const QDate& datum)
{
    if (!datum.isValid())
        return datum;
    const int schritt = anzahl < 0 ? -1 : 1;
    QDate d = datum;
    // Each counted step ends on a working day. One day added to Thursday, 17 April 2025 passes
    // Good Friday, the weekend and Easter Monday and gives Tuesday the 22nd. With 0 the loop does
    // not run, so even a Sunday comes back unchanged.
    for (int gezaehlt = 0; gezaehlt != anzahl; gezaehlt += schritt) {
        d = d.addDays(schritt);
        while (istArbeitsfrei(d))
            d = d.addDays(schritt);
    }
    return d;
}

QDateTime _Arbeitstage_Addieren(int anzahl, const QDateTime& datum)
{
    return QDateTime(_Arbeitstage_Addieren(anzahl, datum.date()), datum.time());
}

int _Werktage_Zwischen(const QDateTime& start, const QDateTime& ende)
{
    if (!(start < ende)) {
        mv::vcl::messageDlg(QStringLiteral("Das Startdatum muss kleiner als das Enddatum sein!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return -1;
    }
    int tage = 0;
    // Times of day matter only for the check above. Friday 10:00 to Monday 09:00 gives 2, and
    // holidays are counted like other weekdays.
    for (QDate d = start.date(); d <= ende.date(); d = d.addDays(1)) {
        if (!_Ist_Wochenende(d))
            ++tage;
    }
    return tage;
}

QDateTime _Minuten_Addieren(qint64 minuten, const QDateTime& datum)
{
    return datum.addSecs(minuten * 60);
}

namespace {

// whole seconds since day 0, as the integer part of the day number times 86400
qint64 ganzeSekunden(const QDateTime& t)
{
    // Works on calendar day and clock time, so a day has 86400 seconds even when the clocks
    // change. Milliseconds are cut off before any difference is taken.
    const qint64 tage = mv::text::zeroDay().daysTo(t.date());
    return tage * 86400 + t.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

int _Minuten_Zwischen(const QDateTime& erstes, const QDateTime& zweites)
{
    // The difference must fit in 32 bits, about 68 years either way. From 10:00:00 to 10:01:30 it
    // is 90 seconds, 1.5 minutes, rounded to 2.
    const auto differenz = static_cast<qint32>(ganzeSekunden(zweites) - ganzeSekunden(erstes));
    return static_cast<int>(_Runden_Kaufmaennisch(0, double(differenz) / 60.0));
}

void _Datum_Formatieren(const QString& format, const QString& ersatz, QString& text, const QDateTime& datum)
{
    // The zero date has day number 0, so it takes the replacement text just like an invalid date.
    if (datum.isValid() && mv::text::toDayNumber(datum) > 1)
        text = mv::text::formatDateTime(format, datum);
    else
        text = ersatz;
}

void _Nulldatum_Leeren(QString& text)
{
    QDateTime wert;
    // A zero day with a time other than midnight stays, as does text that does not read as a date.
    if (mv::text::tryStrToDateTime(text, wert) && wert.date() == mv::text::zeroDay() && wert.time() == QTime(0, 0))
        text.clear();
}

int _Jahr_Von_Datum(const QDateTime& datum)
{
    return datum.isValid() ? datum.date().year() : 0;
}

void _Monat_Kurzname(int monat, QString& text)
{
    static const char* const kNamen[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    text = (monat >= 1 && monat <= 12) ? QString::fromUtf8(kNamen[monat - 1]) : QString();
}
