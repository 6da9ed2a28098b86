// The order intake chart's grouping and title, and the rows of one run.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "orders/uebersicht/auftragseingang.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"

namespace {

using auftragseingang::Punkt;
using auftragseingang::Tag;
using auftragseingang::Zeitbereich;

// Two plain tests hand day rows and title arguments to the functions and compare whole lists, so
// order, labels and sums all count. A fixture class adds a database transaction and writes
// numbered rows between two readings of a counter. The run this gives, a user and the bounds Von
// and Bis, is what reading and deleting are then given. The database test writes its runs one
// after another before it reads any, so their number ranges follow each other without overlap.
QDate d(int j, int m, int t)
{
    return QDate(j, m, t);
}

// Holds day rows in ascending date order and the points expected from them in chart order. The
// name is printed on a mismatch, because one test loops over the cases.
struct Gruppenfall {
    const char* name;
    Zeitbereich bereich;
    QList<Tag> tage;
    QList<Punkt> punkte;
};

TEST(Auftragseingang, GroupsDaysIntoPointsOfTheTimeRange)
{
    // Points add up both count and value: 1 and 30 September 2025 give 1+2 = 3 and 1+2 = 3 under
    // "09/25", and 1 October opens the next point. Weeks are ISO weeks starting on Monday, so 30
    // March and 2 April 2026 share week 14 and Monday 6 April opens week 15. The year in a week's
    // label is the calendar year of its last row: week 1 reads "01/26" with a row on 2 January,
    // but "01/25" with only 30 December.
    const QList<Gruppenfall> faelle{
        {"no rows", Zeitbereich::Woechentlich, {}, {}},
        {"daily: a point a day", Zeitbereich::Taeglich,
         {{d(2026, 3, 2), 2, 10.5}, {d(2026, 3, 9), 1, 4}},
         {{"02.03.2026", 2, 10.5}, {"09.03.2026", 1, 4}}},
        {"monthly: two digits and the short year", Zeitbereich::Monatlich,
         {{d(2025, 9, 1), 1, 1}, {d(2025, 9, 30), 2, 2}, {d(2025, 10, 1), 1, 5}},
         {{"09/25", 3, 3}, {"10/25", 1, 5}}},
        {"monthly: one month of two years stays apart", Zeitbereich::Monatlich,
         {{d(2025, 3, 1), 1, 1}, {d(2026, 3, 1), 1, 2}},
         {{"03/25", 1, 1}, {"03/26", 1, 2}}},
        {"weekly: a week over a month end is one point", Zeitbereich::Woechentlich,
         {{d(2026, 3, 30), 1, 1}, {d(2026, 4, 2), 2, 2}, {d(2026, 4, 6), 1, 4}},
         {{"14/26", 3, 3}, {"15/26", 1, 4}}},
        {"weekly: over New Year labelled with its last row's year", Zeitbereich::Woechentlich,
         {{d(2025, 12, 29), 1, 1}, {d(2026, 1, 2), 1, 1}},
         {{"01/26", 2, 2}}},
        {"weekly: a New Year week with a row in December only", Zeitbereich::Woechentlich,
         {{d(2025, 12, 30), 1, 1}, {d(2026, 1, 5), 1, 1}},
         {{"01/25", 1, 1}, {"02/26", 1, 1}}},
        {"weekly: week 53 over New Year", Zeitbereich::Woechentlich,
         {{d(2020, 12, 31), 1, 1}, {d(2021, 1, 3), 1, 1}},
         {{"53/21", 2, 2}}},
        {"weekly: the same week number a year later is another week", Zeitbereich::Woechentlich,
         {{d(2025, 3, 3), 1, 1}, {d(2026, 3, 2), 1, 1}},
         {{"10/25", 1, 1}, {"10/26", 1, 1}}},
    };
    // EXPECT does not end the test, so the cases after a wrong one still run.
    for (const Gruppenfall& f : faelle)
        EXPECT_EQ(auftragseingang::Punkte(f.tage, f.bereich), f.punkte) << f.name;
}

TEST(Auftragseingang, TitleNamesRangeDatesAndTotals)
{
    // A null date means that end of the range is open, wert picks the heading for values or for
    // counts, and waehrung puts the euro sign behind the total.
    struct Fall {
        bool wert;
        Zeitbereich bereich;
        QDate von, bis;
        bool waehrung;
        QStringList titel;
    };
    // The wording depends on which dates are set: none adds nothing, both give "bestellt von ...
    // bis", a start alone gives "bestellt seit", and an end alone gives just "bis".
    const QList<Fall> faelle{
        {false, Zeitbereich::Monatlich, {}, {}, true,
         {"Anzahl der Aufträge (monatlich)", "Aufträge gesamt: 0", "Bestellwert gesamt: 0,00 €"}},
        {true, Zeitbereich::Taeglich, d(2026, 1, 1), d(2026, 2, 1), false,
         {"Bestellwert der Aufträge (täglich) bestellt von 01.01.2026 bis 01.02.2026", "Aufträge gesamt: 0",
          "Bestellwert gesamt: 0,00"}},
        {false, Zeitbereich::Woechentlich, d(2026, 1, 1), {}, true,
         {"Anzahl der Aufträge (wöchentlich) bestellt seit 01.01.2026", "Aufträge gesamt: 0",
          "Bestellwert gesamt: 0,00 €"}},
        {false, Zeitbereich::Woechentlich, {}, d(2026, 2, 1), true,
         {"Anzahl der Aufträge (wöchentlich) bis 01.02.2026", "Aufträge gesamt: 0", "Bestellwert gesamt: 0,00 €"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(auftragseingang::Titel(f.wert, f.bereich, f.von, f.bis, 0, 0, f.waehrung), f.titel);
    // Dropping the heading with mid(1) leaves the two totals, where 1234567.5 must come out with
    // dots between thousands, a decimal comma and two decimals.
    EXPECT_EQ(auftragseingang::Titel(false, Zeitbereich::Monatlich, {}, {}, 12, 1234567.5, true).mid(1),
              (QStringList{"Aufträge gesamt: 12", "Bestellwert gesamt: 1.234.567,50 €"}));
}

class Auftragseingang_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Test"));
    }
    // Passed as the owner when the transaction is made. As a fixture member it is destroyed only
    // after TearDown has run.
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;

    // `n` rows of one user through the counter, as the overview writes them
    auftragseingang::Lauf schreiben(const QString& benutzer, const QList<QPair<QString, double>>& zeilen)
    {
        // The counter is read before the first row and after the last. gen_id raises it by 1 and
        // returns the new value, so from 10 three rows get 11, 12 and 13: a run's numbers lie
        // above Von and reach up to Bis.
        auftragseingang::Lauf l;
        l.Benutzer = benutzer;
        l.Von = auftragseingang::Zaehlerstand(m_ta);
        // An empty date string is written as SQL null, while other dates are put in quotes.
        for (const auto& z : zeilen)
            exec(QStringLiteral("insert into TMP_AUFTRAGUEBERSICHT (NUMMER, BENUTZER, BESTDATUM, BESTELLWERT) values "
                                "(gen_id(GEN_TMP_AUFTRAGUEBERSICHT, 1), '%1', %2, %3)")
                     .arg(benutzer, z.first.isEmpty() ? QStringLiteral("null") : "'" + z.first + "'")
                     .arg(z.second));
        l.Bis = auftragseingang::Zaehlerstand(m_ta);
        return l;
    }
};

TEST_F(Auftragseingang_DB, EachRunReadsAndRemovesOnlyItsOwnRows)
{
    // Two times on one day, a second day and an undated row: four rows, of which reading may turn
    // only three into days.
    const auto erster = schreiben(QStringLiteral("TESTER"), {{"2026-03-02 10:00:00", 10}, {"2026-03-02 15:30:00", 5},
                                                             {"2026-03-05", 1}, {QString(), 99}});
    const auto fremd = schreiben(QStringLiteral("ANDERER"), {{"2026-03-02", 7}});
    // Same user and same day as the first run, so only the number range can tell the two apart.
    const auto zweiter = schreiben(QStringLiteral("TESTER"), {{"2026-03-02", 100}});
    auto* ta = m_ta;
    const QList<Tag> tage = auftragseingang::Tage_Lesen(ta, erster);
    ASSERT_EQ(tage.size(), 2) << "two times of one day are one day; a row without date is left out";
    EXPECT_EQ(tage.at(0).Datum, d(2026, 3, 2));
    EXPECT_EQ(tage.at(0).Anzahl, 2);
    // 10 + 5 = 15; the 99 of the undated row must not show up.
    EXPECT_DOUBLE_EQ(tage.at(0).Wert, 15);
    EXPECT_EQ(auftragseingang::Tage_Lesen(ta, zweiter).size(), 1) << "the second chart counts its own rows only";
    auftragseingang::Lauf gelesen = erster;
    // The bounds stay those of the first run, whose rows belong to TESTER, so an empty result
    // shows that the user is compared as well as the range.
    gelesen.Benutzer = QStringLiteral("ANDERER");
    EXPECT_TRUE(auftragseingang::Tage_Lesen(ta, gelesen).isEmpty()) << "another user's range";
    auftragseingang::Lauf_Loeschen(ta, erster);
    // The count below is not given this transaction, and a separate one would see the deletion
    // only after the commit.
    ta->commit();
    // Six rows were written and the first run's four are gone, among them the undated one that
    // reading leaves out. One row each of the other user and of the second run remains.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TMP_AUFTRAGUEBERSICHT")).toInt(), 2);
    EXPECT_EQ(auftragseingang::Tage_Lesen(ta, zweiter).size(), 1) << "closing one chart keeps the other's rows";
    // Equal bounds enclose no number, so such a run has no days.
    EXPECT_TRUE(auftragseingang::Tage_Lesen(ta, auftragseingang::Lauf{QStringLiteral("TESTER"), 5, 5}).isEmpty());
    (void)fremd;
}

} // namespace
