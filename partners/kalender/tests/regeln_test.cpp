/*
 * Pins the holiday list and the weekday, week and period rules to hand-picked dates and times.
 * Each test runs a small table of inputs and expected results and streams the input into most
 * failure messages, so a broken row can be told from its neighbours. The tests share no state and
 * can run in any order. The holiday tests build a fresh list for a year, and the date checks look
 * entries up by name rather than by position.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "partners/kalender/feiertagsliste.h"
#include "partners/kalender/kalenderregeln.h"

namespace {

// The first entry with the name wins. A missing name yields a null QDate, which equals no valid
// expected date, so a renamed holiday fails the comparison. The names are UTF-8 literals, hence
// fromUtf8 for "Buß- und Bettag".
QDate datumVon(const QList<TFeiertagEintrag>& liste, const char* name)
{
    for (const TFeiertagEintrag& e : liste)
        if (e.Name == QString::fromUtf8(name))
            return e.Datum;
    return QDate();
}

TEST(Feiertagsliste, EasterSundayByGauss)
{
    // For 1981 the plain Gauss sum gives 22 + 29 + 6 = 57, that is 26 April, and for 1954 it gives
    // 56, that is 25 April. Both must move back a week.
    const struct {
        int jahr;
        QDate ostern;
    } faelle[] = {{2008, {2008, 3, 23}}, {2019, {2019, 4, 21}}, {2024, {2024, 3, 31}}, {2025, {2025, 4, 20}},
                  // the two exceptions of the April rule
                  {1981, {1981, 4, 19}}, {1954, {1954, 4, 18}}};
    for (const auto& f : faelle)
        EXPECT_EQ(datumVon(_Feiertage_Erzeugen(f.jahr), "Ostersonntag"), f.ostern) << f.jahr;
}

TEST(Feiertagsliste, DaysThatMoveWithEasterAndAdvent)
{
    // Easter 2024 is 31 March, so Rosenmontag lies 48 days before it, Christi Himmelfahrt 39 after
    // and Fronleichnam 60 after. In 2023, 24 December is itself a Sunday and must count as the 4th
    // Advent; Buß- und Bettag is 11 days before the 1st Advent.
    const struct {
        int jahr;
        const char* name;
        QDate datum;
    } faelle[] = {
        {2023, "4. Advent", {2023, 12, 24}},       {2023, "1. Advent", {2023, 12, 3}},
        {2023, "Buß- und Bettag", {2023, 11, 22}}, {2024, "Rosenmontag", {2024, 2, 12}},
        {2024, "Fronleichnam", {2024, 5, 30}},     {2024, "4. Advent", {2024, 12, 22}},
        {2024, "Buß- und Bettag", {2024, 11, 20}}, {2024, "Christi Himmelfahrt", {2024, 5, 9}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datumVon(_Feiertage_Erzeugen(f.jahr), f.name), f.datum) << f.jahr << ' ' << f.name;
}

TEST(Feiertagsliste, TwentySevenEntriesAndTheNationwideOnes)
{
    const QList<TFeiertagEintrag> liste = _Feiertage_Erzeugen(2024);
    // ASSERT rather than EXPECT, because first(), last() and index 13 below need a filled list.
    ASSERT_EQ(liste.size(), 27);
    EXPECT_EQ(liste.first().Anzeige, QStringLiteral("Neujahr"));
    EXPECT_EQ(liste.last().Name, QStringLiteral("Silvester"));
    // Fixes the order as well as the text: Anzeige carries the regional suffix, while Name stays
    // plain.
    EXPECT_EQ(liste[13].Anzeige,
              QStringLiteral("Fronleichnam (nur in BW, BY, HE, NW, RP, SL und in Teilen SN und TH)"));
    QSet<QString> bundesweit;
    for (const TFeiertagEintrag& e : liste) {
        EXPECT_EQ(e.Datum.year(), 2024) << e.Name.toStdString();
        if (e.Bundesweit)
            bundesweit.insert(e.Name);
    }
    // Comparing sets ignores order but catches both a missing and an extra name. The outer
    // parentheses keep the macro from splitting the initializer at its commas.
    EXPECT_EQ(bundesweit,
              (QSet<QString>{QStringLiteral("Neujahr"), QStringLiteral("Karfreitag"), QStringLiteral("Karsamstag"),
                             QStringLiteral("Ostersonntag"), QStringLiteral("Ostermontag"),
                             QStringLiteral("Maifeiertag"), QStringLiteral("Christi Himmelfahrt"),
                             QStringLiteral("Pfingstsonntag"), QStringLiteral("Pfingstmontag"),
                             QStringLiteral("Tag der deutschen Einheit"), QStringLiteral("Heilig Abend"),
                             QStringLiteral("1. Weihnachtsfeiertag"), QStringLiteral("2. Weihnachtsfeiertag")}));
}

TEST(Feiertagsliste, AHolidayInAnotherYear)
{
    // A day moves by rule only if name and date both match the source year's holiday.
    // "Ostersonntag" on 2 April 2024 is not Easter, so it stays 2 April in 2025.
    const struct {
        const char* name;
        QDate datum;
        int ziel;
        QDate erwartet;
    } faelle[] = {
        {"Ostersonntag", {2024, 3, 31}, 2025, {2025, 4, 20}},
        {"Karfreitag", {2024, 3, 29}, 2025, {2025, 4, 18}},
        {"4. Advent", {2023, 12, 24}, 2024, {2024, 12, 22}},
        {"Buß- und Bettag", {2023, 11, 22}, 2024, {2024, 11, 20}},
        {"Neujahr", {2024, 1, 1}, 2025, {2025, 1, 1}},
        // a day of the firm's own and a moving name on another date keep
        // day and month
        {"Betriebsausflug", {2024, 6, 14}, 2025, {2025, 6, 14}},
        {"Ostersonntag", {2024, 4, 2}, 2025, {2025, 4, 2}},
        // a day the target year lacks
        {"Schalttag", {2024, 2, 29}, 2025, QDate()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(_Feiertag_Im_Jahr(QString::fromUtf8(f.name), f.datum, f.ziel), f.erwartet) << f.name;
}

TEST(Kalenderregeln, IsoWeeksAndWeekdayKeys)
{
    // An ISO week belongs to the year of its Thursday: 31 December 2024 is a Tuesday before
    // Thursday 2 January 2025, hence week 1. The key's digit runs from 1 for Monday to 7 for
    // Sunday.
    const struct {
        QDate datum;
        int kw;
        const char* schluessel;
    } faelle[] = {{{2024, 12, 31}, 1, "2DI"},  {{2021, 1, 1}, 53, "5FR"},  {{2024, 7, 1}, 27, "1MO"},
                  {{2023, 1, 1}, 52, "7SO"},   {{2026, 1, 1}, 1, "4DO"},   {{2020, 12, 31}, 53, "4DO"},
                  {{2024, 7, 6}, 27, "6SA"},   {{2024, 7, 3}, 27, "3MI"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(_Kalenderwoche(f.datum), f.kw) << f.datum.toString().toStdString();
        EXPECT_EQ(_Wochtag_Schluessel(f.datum), QLatin1String(f.schluessel));
    }
    EXPECT_EQ(_Wochtag_Name(QStringLiteral("5FR")), QStringLiteral("Freitag"));
    EXPECT_EQ(_Wochtag_Aus_Name(QStringLiteral("Sonntag")), QStringLiteral("7SO"));
    EXPECT_EQ(_Wochtag_Aus_Name(QStringLiteral("Feiertag")), QString());
}

TEST(Kalenderregeln, HoursOfAPeriod)
{
    // An end before the start means the next day, so 22:00 to 06:00 is 8 hours. Equal times give
    // 0, not 24, and so does an invalid start.
    const struct {
        QTime von, bis;
        double stunden;
    } faelle[] = {{{7, 0}, {15, 30}, 8.5}, {{22, 0}, {6, 0}, 8.0}, {{6, 0}, {14, 0}, 8.0},
                  {{8, 0}, {8, 0}, 0.0},   {{}, {8, 0}, 0.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(_Periode_Stunden(f.von, f.bis), f.stunden) << f.von.toString().toStdString();
    EXPECT_EQ(_Periode_Ende(QDate(2024, 7, 1), QTime(22, 0), QTime(6, 0)), QDateTime(QDate(2024, 7, 2), QTime(6, 0)));
    EXPECT_EQ(_Periode_Ende(QDate(2024, 7, 1), QTime(6, 0), QTime(14, 0)), QDateTime(QDate(2024, 7, 1), QTime(14, 0)));
}

TEST(Kalenderregeln, DirectEntryOfTheFirmInWholeHours)
{
    // Rounds to the nearest hour: 8.75 becomes 9 and 8.25 becomes 8. Empty or unreadable text
    // counts as 0.
    const struct {
        const char* von;
        const char* bis;
        int stunden;
    } faelle[] = {{"07:00", "15:45", 9}, {"07:00", "15:15", 8}, {"07:00", "", 0}, {"xx", "15:00", 0},
                  {"22:00", "06:00", 8}};
    for (const auto& f : faelle)
        EXPECT_EQ(_Direkt_Stunden_Ganz(QLatin1String(f.von), QLatin1String(f.bis)), f.stunden) << f.von << f.bis;
}

} // namespace
