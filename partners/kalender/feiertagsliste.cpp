/*
 * Derives holiday dates from a constant table of rules, each giving either a fixed day or a
 * distance in days from Easter Sunday or the fourth Sunday of Advent. datumIm turns a rule and a
 * year into a date. _Feiertage_Erzeugen applies it to the whole table, while _Feiertag_Im_Jahr
 * uses it twice: to recognise a moving holiday in its own year and to place it in the target year.
 */
#include "partners/kalender/feiertagsliste.h"

#include "core/util/datum.h"

namespace {

enum class Basis { Fest, Ostern, Advent };

// name is compared with stored holiday names in _Feiertag_Im_Jahr, so rewording it stops older
// rows from being recognised; anzeige can be changed freely.
struct Regel {
    const char* anzeige;
    const char* name;
    bool bundesweit;
    Basis basis;
    int monat;   // fixed days
    int tag;     // fixed days: the day; moving days: the distance in days
};

// The order here is the order of the generated list. Easter Sunday 2024 is 31 March, so -2 gives
// Karfreitag on 29 March; the fourth Sunday of Advent is 22 December, so -32 gives 20 November.
const Regel kRegeln[] = {
    {"Neujahr", "Neujahr", true, Basis::Fest, 1, 1},
    {"Heilige Drei Könige (nur in BW, BY und ST)", "Heilige Drei Könige", false, Basis::Fest, 1, 6},
    {"Rosenmontag (kein Feiertag)", "Rosenmontag", false, Basis::Ostern, 0, -48},
    {"Faschingsdienstag (kein Feiertag)", "Faschingsdienstag", false, Basis::Ostern, 0, -47},
    {"Aschermittwoch (Kein Feiertag)", "Aschermittwoch", false, Basis::Ostern, 0, -46},
    {"Karfreitag", "Karfreitag", true, Basis::Ostern, 0, -2},
    {"Karsamstag", "Karsamstag", true, Basis::Ostern, 0, -1},
    {"Ostersonntag", "Ostersonntag", true, Basis::Ostern, 0, 0},
    {"Ostermontag", "Ostermontag", true, Basis::Ostern, 0, 1},
    {"Maifeiertag", "Maifeiertag", true, Basis::Fest, 5, 1},
    {"Christi Himmelfahrt", "Christi Himmelfahrt", true, Basis::Ostern, 0, 39},
    {"Pfingstsonntag", "Pfingstsonntag", true, Basis::Ostern, 0, 49},
    {"Pfingstmontag", "Pfingstmontag", true, Basis::Ostern, 0, 50},
    {"Fronleichnam (nur in BW, BY, HE, NW, RP, SL und in Teilen SN und TH)", "Fronleichnam", false, Basis::Ostern, 0,
     60},
    {"Maria Himmelfahrt (nur SL und in Teilen BY)", "Maria Himmelfahrt", false, Basis::Fest, 8, 15},
    {"Tag der deutschen Einheit", "Tag der deutschen Einheit", true, Basis::Fest, 10, 3},
    {"Reformationstag (nur in BB, MV, SN, ST und TH)", "Reformationstag", false, Basis::Fest, 10, 31},
    {"Allerheiligen (nur in BW, BY, NW, RP und SL)", "Allerheiligen", false, Basis::Fest, 11, 1},
    {"Buß- und Bettag (nur in SN)", "Buß- und Bettag", false, Basis::Advent, 0, -32},
    {"Heilig Abend (kein Feiertag)", "Heilig Abend", true, Basis::Fest, 12, 24},
    {"1. Weihnachtsfeiertag", "1. Weihnachtsfeiertag", true, Basis::Fest, 12, 25},
    {"2. Weihnachtsfeiertag", "2. Weihnachtsfeiertag", true, Basis::Fest, 12, 26},
    {"1. Advent (kein Feiertag)", "1. Advent", false, Basis::Advent, 0, -21},
    {"2. Advent (kein Feiertag)", "2. Advent", false, Basis::Advent, 0, -14},
    {"3. Advent (kein Feiertag)", "3. Advent", false, Basis::Advent, 0, -7},
    {"4. Advent (kein Feiertag)", "4. Advent", false, Basis::Advent, 0, 0},
    {"Silvester (kein Feiertag)", "Silvester", false, Basis::Fest, 12, 31},
};

// monat counts for fixed days only; the moving rules hold 0 there and return from the switch
// before it is used.
QDate datumIm(const Regel& r, int jahr)
{
    switch (r.basis) {
    case Basis::Ostern: return _Ostersonntag(jahr).addDays(r.tag);
    case Basis::Advent: return _Vierter_Advent(jahr).addDays(r.tag);
    case Basis::Fest: break;
    }
    return QDate(jahr, r.monat, r.tag);
}

} // namespace

QDate _Vierter_Advent(int Jahr)
{
    QDate d(Jahr, 12, 24);
    // Takes at most six steps: 24.12.2024 is a Tuesday and leads to the 22nd, while 24.12.2023 is
    // a Sunday and stays.
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(-1);
    return d;
}

QList<TFeiertagEintrag> _Feiertage_Erzeugen(int Jahr)
{
    QList<TFeiertagEintrag> liste;
    for (const Regel& r : kRegeln)
        liste.append({QString::fromUtf8(r.anzeige), QString::fromUtf8(r.name), r.bundesweit, datumIm(r, Jahr)});
    return liste;
}

QDate _Feiertag_Im_Jahr(const QString& Name, const QDate& Datum, int ZielJahr)
{
    for (const Regel& r : kRegeln) {
        // Fixed rules can be skipped, since the last line gives them the right date anyway.
        if (r.basis == Basis::Fest || Name.trimmed().compare(QString::fromUtf8(r.name), Qt::CaseInsensitive) != 0)
            continue;
        // Name and date must both fit. Ostermontag on 01.04.2024 becomes 21.04.2025, but a row of
        // that name on 02.04.2024 becomes 02.04.2025.
        if (datumIm(r, Datum.year()) == Datum)
            return datumIm(r, ZielJahr);
    }
    return QDate(ZielJahr, Datum.month(), Datum.day());
}
