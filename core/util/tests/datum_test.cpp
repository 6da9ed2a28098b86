/*
 * Checks the calendar helpers against fixed dates, many of them around Easter 2024 (31 March) and
 * the week from Monday, 3 June 2024. Helpers that answer through a reference parameter are called
 * with an old value in it, so that a result left unwritten shows up. One test also records message
 * boxes, because a rejected span is reported to the user as well as by the return value.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include "core/util/datum.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

TEST(Datum, EasterSundayByTheGaussRule)
{
    // The table holds the ends of the possible range, 22 March (1818) and 25 April (1943, 2038).
    // In 1954 the 25th is moved back a week but in 1943 it stays, so the correction must not apply
    // to that day in general.
    const struct {
        int jahr;
        QDate ostern;
    } faelle[] = {
        {2024, QDate(2024, 3, 31)}, {2025, QDate(2025, 4, 20)}, {2008, QDate(2008, 3, 23)},
        {1981, QDate(1981, 4, 19)},  // 26 April becomes 19 April
        {1954, QDate(1954, 4, 18)},  // 25 April becomes 18 April
        {2100, QDate(2100, 3, 28)},  {1818, QDate(1818, 3, 22)}, {2038, QDate(2038, 4, 25)},
        {1943, QDate(1943, 4, 25)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(_Ostersonntag(f.jahr), f.ostern) << f.jahr;
}

TEST(Datum, HolidayListFirstMatchGivesTheName)
{
    // The movable days follow from Easter: in 2024 Whit Monday is 31 March + 50 days = 20 May and
    // Corpus Christi + 60 days = 30 May. In 2008 Easter fell on 23 March, and 39 days later is 1
    // May, which gives the double holiday of the first row.
    const struct {
        QDate datum;
        const char* name;  // nullptr: no holiday
    } faelle[] = {
        {QDate(2008, 5, 1), "Christi Himmelfahrt"},  // also May Day, the earlier entry wins
        {QDate(2024, 3, 30), "Karsamstag"},
        {QDate(2024, 3, 29), "Karfreitag"},
        {QDate(2024, 10, 31), "Reformationstag"},
        {QDate(2024, 5, 30), "Fronleichnam"},
        {QDate(2024, 12, 25), "1. Weihnachten"},
        {QDate(2024, 1, 6), "Heilige Drei Könige"},
        {QDate(2024, 8, 15), "Maria Himmelfahrt"},
        {QDate(2024, 5, 1), "1. Mai"},
        {QDate(2024, 5, 20), "Pfingstmontag"},
        {QDate(2024, 3, 28), nullptr},
        {QDate(2024, 12, 24), nullptr},
    };
    for (const auto& f : faelle) {
        // The old text must be gone after the call, also when the day is no holiday: the name is
        // then empty.
        QString name = QStringLiteral("alt");
        EXPECT_EQ(_Ist_Feiertag(name, f.datum), f.name != nullptr) << f.datum.toString().toStdString();
        EXPECT_EQ(name, f.name ? QString::fromUtf8(f.name) : QString());
    }
    QString name;
    EXPECT_TRUE(_Ist_Feiertag(name, QDateTime(QDate(2024, 12, 26), QTime(15, 30))));  // time ignored
    EXPECT_EQ(name, QStringLiteral("2. Weihnachten"));
}

TEST(Datum, CompareHoliday)
{
    // Both outputs start with the opposite of what the first call has to leave, so the mismatch
    // must reset the flag and the name.
    QString name = QStringLiteral("x");
    bool gefunden = true;
    EXPECT_FALSE(_Feiertag_Vergleichen(QStringLiteral("Neujahr"), name, gefunden, QDate(2024, 1, 1), QDate(2024, 1, 2)));
    EXPECT_FALSE(gefunden);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(_Feiertag_Vergleichen(QStringLiteral("Neujahr"), name, gefunden, QDate(2024, 1, 1), QDate(2024, 1, 1)));
    EXPECT_EQ(name, QStringLiteral("Neujahr"));
}

TEST(Datum, AddingWorkingDaysSkipsWeekendsAndHolidays)
{
    // Between Thursday, 28 March and Tuesday, 2 April lie Good Friday, the weekend and Easter
    // Monday, so one working day spans five calendar days in both directions.
    const QDate gruendonnerstag(2024, 3, 28);
    const QDate dienstag(2024, 4, 2);
    EXPECT_EQ(_Arbeitstage_Addieren(1, gruendonnerstag), dienstag);
    EXPECT_EQ(_Arbeitstage_Addieren(-1, dienstag), gruendonnerstag);
    EXPECT_EQ(_Arbeitstage_Addieren(0, QDate(2024, 3, 31)), QDate(2024, 3, 31));  // a Sunday stays
    // Monday plus five working days crosses one weekend and ends on the next Monday.
    EXPECT_EQ(_Arbeitstage_Addieren(5, QDate(2024, 6, 3)), QDate(2024, 6, 10));
    // the time of day is kept
    const QDateTime mitZeit(gruendonnerstag, QTime(8, 15));
    EXPECT_EQ(_Arbeitstage_Addieren(1, mitZeit), QDateTime(dienstag, QTime(8, 15)));
}

TEST(Datum, WorkdaysBetween)
{
    mv::vcl::ScriptedMessages boxen;
    const QDateTime montag(QDate(2024, 6, 3), QTime(0, 0));
    // Monday to Sunday gives 5, so the start day itself is counted; a second week makes it 10.
    EXPECT_EQ(_Werktage_Zwischen(montag, montag.addDays(6)), 5);
    EXPECT_EQ(_Werktage_Zwischen(montag, montag.addDays(13)), 10);
    EXPECT_EQ(boxen.count(), 0);
    // Equal dates are refused: the answer is -1 and exactly one box appears, where the valid spans
    // before raised none.
    EXPECT_EQ(_Werktage_Zwischen(montag, montag), -1);
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.last().text, QStringLiteral("Das Startdatum muss kleiner als das Enddatum sein!"));
}

TEST(Datum, MinutesBetweenRoundCommercially)
{
    const QDateTime a(QDate(2024, 6, 3), QTime(10, 0, 0));
    // Halves round away from zero: 150 s are 2.5 minutes and give 3, -150 s give -3. With 29999 ms
    // the 29 whole seconds count, which is below half a minute; rounding to 30 s first would give
    // 1.
    const struct {
        int sekunden;
        int minuten;
    } faelle[] = {{150, 3}, {-150, -3}, {29, 0}, {30, 1}, {-30, -1}, {89, 1}, {90, 2}, {86400, 1440}};
    for (const auto& f : faelle)
        EXPECT_EQ(_Minuten_Zwischen(a, a.addSecs(f.sekunden)), f.minuten) << f.sekunden;
    // whole seconds only: milliseconds are dropped
    EXPECT_EQ(_Minuten_Zwischen(a, a.addMSecs(29999)), 0);
    EXPECT_EQ(_Minuten_Addieren(90, a), a.addSecs(5400));
}

TEST(Datum, SmallDateTexts)
{
    QString text;
    _Monat_Kurzname(3, text);
    EXPECT_EQ(text, QStringLiteral("Mär"));
    // A month outside the year empties the text instead of leaving "Mär" from the call before.
    _Monat_Kurzname(13, text);
    EXPECT_TRUE(text.isEmpty());
    _Datum_Formatieren(QStringLiteral("dd.mm.yyyy"), QStringLiteral("-"), text, QDateTime(QDate(2024, 2, 1), QTime()));
    EXPECT_EQ(text, QStringLiteral("01.02.2024"));
    // 31.12.1899 counts as "no date" for the formatter, which then writes the substitute text.
    // _Nulldatum_Leeren draws the line elsewhere: below it clears 30.12.1899 but keeps 31.12.1899
    // and text that is no date.
    _Datum_Formatieren(QStringLiteral("dd.mm.yyyy"), QStringLiteral("-"), text,
                       QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_EQ(text, QStringLiteral("-"));
    text = QStringLiteral("30.12.1899");
    _Nulldatum_Leeren(text);
    EXPECT_TRUE(text.isEmpty());
    text = QStringLiteral("31.12.1899");
    _Nulldatum_Leeren(text);
    EXPECT_EQ(text, QStringLiteral("31.12.1899"));
    text = QStringLiteral("kein Datum");
    _Nulldatum_Leeren(text);
    EXPECT_EQ(text, QStringLiteral("kein Datum"));
    EXPECT_EQ(_Jahr_Von_Datum(QDateTime(QDate(2031, 5, 5), QTime())), 2031);
    EXPECT_EQ(_Jahr_Von_Datum(QDateTime()), 0);
    EXPECT_TRUE(_Ist_Wochenende(QDate(2024, 6, 8)));
    EXPECT_FALSE(_Ist_Wochenende(QDate(2024, 6, 7)));
}

} // namespace
