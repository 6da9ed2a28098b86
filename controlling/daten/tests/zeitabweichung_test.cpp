// The time-deviation evaluation: which time records its filter items let
// through, the values it computes per record, the refusals, and the sums of
// its charts.
#include <gtest/gtest.h>

#include <algorithm>

#include "controlling/daten/zeitabweichung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"

namespace {

// Fixture with six time records, of which three pass the basic conditions and three each break
// exactly one. The filter tests compare record numbers, the value tests trace the figures of
// records 1 to 3.
class Zeitabweichung : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (1, 'Mechanik')"));
        // Cost centre 300 belongs to a group and 400 to none, so record 3 must still appear
        // although no group can be joined to it.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (300, 'Laser', 1)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (400, 'Biegen')"));
        // Part 50 needs 10 pieces and part 51 needs 0. The zero tests the division that yields the
        // target time per piece.
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, BEDARF) values (50, 10)"));
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, BEDARF) values (51, 0)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, FZEIT) values (1, 50, 300, 100)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, FZEIT) values (2, 51, 300, 40)"));
        exec(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, ART) values (1, 'Maschine', 'Intern')"));
        // Records 1 to 3 are the expected set of March. Record 6 lies on midnight of 1 April, the
        // first moment after the period, and checks that its end is not taken too far.
        const struct {
            int nr;
            const char* kostenst;
            int teil, kostres;
            double zeit, kost, menge;
            const char* datum;
        } zeiten[] = {
            {1, "300", 50, 1, 120, 60, 8, "2024-03-10 08:05:00"},   // 30 minutes over
            {2, "300", 51, 2, 50, 0, 5, "2024-03-11 09:00:00"},     // 10 minutes under, no costs
            {3, "400", 50, 1, 40, 20, 4, "2024-03-12 10:00:00"},    // no deviation row
            {4, "0", 50, 1, 40, 20, 4, "2024-03-12 10:00:00"},      // cost centre 0
            {5, "300", 50, 1, 0, 20, 4, "2024-03-12 10:00:00"},     // no time
            {6, "300", 50, 1, 40, 20, 4, "2024-04-01 00:00:00"},    // after the period
        };
        for (const auto& z : zeiten)
            exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTENST, TEILEID, KOSTRESNR, FERTIGZEIT, FERTIGKOST, MENGE, "
                                "ERFASSDAT) values (%1, '%2', %3, %4, %5, %6, %7, '%8')")
                     .arg(z.nr)
                     .arg(QLatin1String(z.kostenst))
                     .arg(z.teil)
                     .arg(z.kostres)
                     .arg(z.zeit)
                     .arg(z.kost)
                     .arg(z.menge)
                     .arg(QLatin1String(z.datum)));
        // The sign tells the direction: positive minutes are an overrun, negative ones an
        // underrun. This row has a reason and the next has none, while record 3 gets no row at
        // all.
        exec(QStringLiteral("insert into ZEITABWEICHUNGEN (NUMMER, ZEITNR, GRUNDNR, ABW_ANTEIL_MINUTEN, "
                            "ABW_ANTEIL_PROZENT) values (1, 1, 1, 30, 25)"));
        exec(QStringLiteral("insert into ZEITABWEICHUNGEN (NUMMER, ZEITNR, ABW_ANTEIL_MINUTEN, ABW_ANTEIL_PROZENT) "
                            "values (2, 2, -10, -20)"));
    }

    // the items of March 2024 with the given codes (shown text = code)
    static TPeriodenItems maerz(std::initializer_list<std::pair<const char*, const char*>> l)
    {
        // Builds a complete, valid set of items, so that each test names only what it changes.
        // Code and shown text are the same here, which is why headings show the code.
        TPeriodenItems m;
        const auto setzen = [&m](const char* k, const char* v) {
            m.insert(QLatin1String(k), TPeriodenItem{QString::fromUtf8(v), QString::fromUtf8(v)});
        };
        setzen("ABWEICHUNG", "ZABW_ANS_ALLES");
        setzen("ZR_TYPEN", "ZRT_DATUM");
        setzen("ZR_DAT_VON", "01.03.2024");
        setzen("ZR_DAT_BIS", "31.03.2024");
        // The caller's pairs go in last and replace the defaults of the same key; the refusal
        // cases depend on this to empty the dates.
        for (const auto& [k, v] : l)
            setzen(k, v);
        return m;
    }

    // Builds the query from the items, runs it and returns the record numbers found. Any failure
    // is reported and gives an empty list.
    QList<int> zeitnummern(const TPeriodenItems& items)
    {
        const auto a = _Zeitabweichung_Abfrage(items);
        EXPECT_TRUE(a.ok()) << a.Meldung().toStdString();
        // EXPECT does not end the function, so a refused query has to be caught here before it is
        // dereferenced.
        if (!a)
            return {};
        const auto z = _Controlling_Lesen(*a);
        EXPECT_TRUE(z.ok()) << z.Detail().toStdString();
        QList<int> nr;
        if (z)
            for (qsizetype i = 0; i < z->size(); ++i)
                nr << z->Zeile(i).value(QStringLiteral("ZEITNR")).toInt();
        // Sorted, so the comparison does not depend on the order in which the statement returns
        // the rows.
        std::sort(nr.begin(), nr.end());
        return nr;
    }
};

TEST_F(Zeitabweichung, FilterItemsChooseTheRecords)
{
    // Each case changes one aspect of the March items. A picked cost centre wins over a typed
    // number, and the pick -1 means no choice, so the typed 400 then counts and finds record 3.
    const struct {
        const char* name;
        TPeriodenItems items;
        QList<int> zeiten;
    } faelle[] = {
        {"all", maerz({}), {1, 2, 3}},
        {"deviations only", maerz({{"ABWEICHUNG", "ZABW_ANS_ABW"}}), {1, 2}},
        {"overruns", maerz({{"ABWEICHUNG", "ZABW_ANS_UEBER"}}), {1}},
        {"underruns", maerz({{"ABWEICHUNG", "ZABW_ANS_UNTER"}}), {2}},
        {"picked cost centre before the typed number", maerz({{"KOSTST", "300"}, {"KOSTSTNR", "400"}}), {1, 2}},
        {"typed cost centre", maerz({{"KOSTST", "-1"}, {"KOSTSTNR", "400"}}), {3}},
        {"cost-centre group", maerz({{"KOSTSTGRP", "1"}}), {1, 2}},
        {"reason", maerz({{"GRUENDE", "1"}}), {1}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Records 4, 5 and 6 appear in no case: cost centre 0, a time of 0 and a date outside the
        // period exclude them under every filter.
        EXPECT_EQ(zeitnummern(f.items), f.zeiten);
    }
}

TEST_F(Zeitabweichung, ValuesPerRecordAndHeading)
{
    const auto a = _Zeitabweichung_Abfrage(maerz({{"ABWEICHUNG", "ZABW_ANS_ABW"}, {"GRUENDE", "1"}}));
    ASSERT_TRUE(a.ok());
    // The heading names the view, the period with two-digit years and each restriction, closing
    // with a blank after the last one.
    EXPECT_EQ(a->Ueberschrift, QStringLiteral("Gesamtauswertung (nur Abweichungen) der Zeitabweichungen von 01.03.24 "
                                              "bis 31.03.24 - Einschränkung auf Abweichungsgrund: 1 "));
    const auto alle = _Controlling_Lesen(*_Zeitabweichung_Abfrage(maerz({})));
    ASSERT_TRUE(alle.ok());
    // The checks by row index below rely on the rows coming back as records 1, 2 and 3.
    ASSERT_EQ(alle->size(), 3);
    // cost 60 for 120 minutes, 30 of them over: worth 15.00
    const QVariantMap ueber = alle->Zeile(0);
    EXPECT_DOUBLE_EQ(ueber.value(QStringLiteral("ABWEICHUNGSWERT")).toDouble(), 15.0);
    // The target per piece is the planned time over the required quantity: 100 / 10 = 10.
    EXPECT_DOUBLE_EQ(ueber.value(QStringLiteral("SOLLZEITPROSTUECK")).toDouble(), 10.0);
    // The target is then scaled to the quantity actually made: 10 * 8 pieces = 80 minutes.
    EXPECT_DOUBLE_EQ(ueber.value(QStringLiteral("SOLLZEITISTMENGE")).toDouble(), 80.0);
    // The time stamp comes as finished text, without seconds and with two blanks between date and
    // time.
    EXPECT_EQ(ueber.value(QStringLiteral("ERFASSDAT")).toString(), QStringLiteral("10.03.2024  08:05"));
    EXPECT_EQ(ueber.value(QStringLiteral("GRUND")).toString(), QStringLiteral("Maschine"));
    EXPECT_EQ(ueber.value(QStringLiteral("KOSTENSTELLENGRUPPE")).toString(), QStringLiteral("Mechanik"));
    // a part needing nothing and a record without costs give 0
    const QVariantMap unter = alle->Zeile(1);
    // Part 51 needs 0 pieces; the result is 0 instead of a division by zero, and the target for
    // the 5 pieces made follows it.
    EXPECT_DOUBLE_EQ(unter.value(QStringLiteral("SOLLZEITPROSTUECK")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(unter.value(QStringLiteral("SOLLZEITISTMENGE")).toDouble(), 0.0);
    // With costs of 0 over 50 minutes, the 10 minutes saved are worth nothing.
    EXPECT_DOUBLE_EQ(unter.value(QStringLiteral("ABWEICHUNGSWERT")).toDouble(), 0.0);
    // no deviation row: empty deviation fields
    EXPECT_TRUE(alle->Zeile(2).value(QStringLiteral("ABW_ANTEIL_MINUTEN")).isNull());
    // the rows as the charts read them
    const QList<TZeitabweichungZeile> diagramm = _Zeitabweichung_Zeilen(*alle);
    ASSERT_EQ(diagramm.size(), 3);
    EXPECT_DOUBLE_EQ(diagramm.at(0).Abweichungswert, 15.0);
    // Underruns keep their negative sign on the way to the charts.
    EXPECT_DOUBLE_EQ(diagramm.at(1).Minuten, -10.0);
    EXPECT_EQ(diagramm.at(0).Gruppe, QStringLiteral("Mechanik"));
    EXPECT_EQ(diagramm.at(0).Grund, QStringLiteral("Maschine"));
    // the pass over the open result sums the same
    mv::db::Transaction t;
    // The connection parameters have to be set before the transaction starts.
    t.setParams(datenzugriff::rcParameter());
    datenzugriff::gebunden(&t)->start();
    auto q = datenzugriff::abfrage(&t, _Zeitabweichung_Abfrage(maerz({}))->Sql);
    q->open();
    // This overload walks through the open query, so it must run before close. The other one takes
    // the finished list, and both have to agree.
    const TZeitabweichungSummen ausQuery = _Zeitabweichung_Summen(*q);
    const TZeitabweichungSummen ausZeilen = _Zeitabweichung_Summen(diagramm);
    q->close();
    transaktionFestschreiben(&t);
    // 120 + 50 + 40 minutes: record 3 counts towards the actual time although it has no deviation.
    EXPECT_DOUBLE_EQ(ausQuery.Ist, 210.0);
    EXPECT_DOUBLE_EQ(ausQuery.Ist, ausZeilen.Ist);
    EXPECT_DOUBLE_EQ(ausQuery.UeberWert, 15.0);
    EXPECT_DOUBLE_EQ(ausQuery.Unter, -10.0);
    EXPECT_DOUBLE_EQ(ausQuery.Istkosten, ausZeilen.Istkosten);
    // One entry for Maschine and one for record 2, which deviates without a reason. Record 3 has
    // no deviation and creates none.
    ASSERT_EQ(ausQuery.Gruende.size(), 2);
    EXPECT_EQ(ausQuery.Gruende.at(0).Name, QStringLiteral("Maschine"));
}

// Codes may come from a saved filter: what is no code of its list is
// refused before any statement runs.
TEST_F(Zeitabweichung, RefusedItems)
{
    // Each case replaces one valid item. A text that merely starts with a number, such as 300
    // followed by a condition, is refused as well, because the whole value must be a number.
    const struct {
        const char* name;
        TPeriodenItems items;
        const char* meldung;
    } faelle[] = {
        {"fresh view", maerz({{"ZR_DAT_VON", ""}, {"ZR_DAT_BIS", ""}}), "Die Datumwerte sind ungültig."},
        {"no view choice", maerz({{"ABWEICHUNG", "-"}}),
         "Geben Sie einen Wert für  \"Zeitabweichung\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"cost centre no number", maerz({{"KOSTST", "300 or 1=1"}}),
         "Geben Sie einen Wert für  \"Kostenstelle\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"typed number no number", maerz({{"KOSTSTNR", "1) or (1=1"}}),
         "Geben Sie einen Wert für  \"Kostenstelle\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"employee no number", maerz({{"MITARB", "x"}}),
         "Geben Sie einen Wert für  \"Mitarbeiter\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"reason no number", maerz({{"GRUENDE", "1'"}}),
         "Geben Sie einen Wert für  \"Abweichungsgrund\"  an oder wählen Sie einen Wert aus der Liste aus."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = _Zeitabweichung_Abfrage(f.items);
        // The refusal is its own kind of result, distinct from a database error, and its message
        // names the field concerned.
        EXPECT_EQ(a.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(a.Meldung(), QString::fromUtf8(f.meldung));
    }
    // a department key is text: it is bound, never pasted into the statement
    const auto abt = _Zeitabweichung_Abfrage(maerz({{"ABT", "X'--"}}));
    ASSERT_TRUE(abt.ok());
    // The department key is missing from the statement text, because it travels beside it as a
    // bound value.
    EXPECT_FALSE(abt->Sql.contains(QStringLiteral("X'")));
    const auto z = _Controlling_Lesen(*abt);
    ASSERT_TRUE(z.ok());
    // The statement still runs with the quote in the value; it just finds no department of that
    // name.
    EXPECT_EQ(z->size(), 0);
}

// Needs no fixture, since the sums are computed from rows in memory without a database.
TEST(ZeitabweichungSummen, ChartSums)
{
    // The rows cover both directions, a row without minutes, a reason that occurs twice, values
    // that need rounding and rows without a group.
    const QList<TZeitabweichungZeile> zeilen = {
        {80, 120, 60, 30, 15.004, QStringLiteral("Maschine"), QStringLiteral("Mechanik")},
        {0, 50, 0, -10, -2.5, QStringLiteral("Material"), QStringLiteral("Mechanik")},
        {20, 40, 20, 0, 0, QStringLiteral("Nie"), QStringLiteral("Montage")},
        {10, 12, 6, 2, 1, QStringLiteral("Material"), QString()},
        {10, 10, 5, -0.04, -0.005, QStringLiteral("Klein"), QString()},
    };
    const TZeitabweichungSummen s = _Zeitabweichung_Summen(zeilen);
    EXPECT_DOUBLE_EQ(s.SollIst, 120);
    EXPECT_DOUBLE_EQ(s.Ist, 232);
    // Overruns and underruns are summed apart and not set off against each other: 30 + 2 here, -10
    // - 0.04 below.
    EXPECT_DOUBLE_EQ(s.Ueber, 32);
    EXPECT_DOUBLE_EQ(s.Unter, -10.04);
    // Values come out with two decimals: 15.004 + 1 gives 16.00.
    EXPECT_DOUBLE_EQ(s.UeberWert, 16.0);
    // -2.5 and -0.005 give -2.51, so the half is rounded away from zero.
    EXPECT_DOUBLE_EQ(s.UnterWert, -2.51);
    // The costs of the rows add up to 91; 75 is what remains once the 16.00 of the overruns is
    // taken out.
    EXPECT_DOUBLE_EQ(s.Istkosten, 75.0);
    // rows without minutes add nothing; order of first occurrence
    QStringList gruende;
    for (const TAbweichungsAnteil& a : s.Gruende)
        gruende << QStringLiteral("%1 %2 %3").arg(a.Name).arg(a.Ueber).arg(a.Unter);
    // Material joins its two rows but keeps 2 over and 10 under side by side. Nie is missing
    // because its only row has 0 minutes.
    EXPECT_EQ(gruende, (QStringList{QStringLiteral("Maschine 30 0"), QStringLiteral("Material 2 -10"),
                                    QStringLiteral("Klein 0 -0.04")}));
    // Mechanik and the group with an empty name, which collects the last two rows. Montage has no
    // minutes and is left out.
    ASSERT_EQ(s.Gruppen.size(), 2);
    EXPECT_EQ(s.Gruppen.at(0).Name, QStringLiteral("Mechanik"));
    EXPECT_DOUBLE_EQ(s.Gruppen.at(0).Unter, -10);
}

} // namespace
