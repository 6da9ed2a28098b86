// The planning board's data module: the operations in board order with
// plain operation texts, the booked sums whole on every call (a record
// committed late counts), the running time records, begun and in
// production, the plan written in one transaction and the removal
// protocol.
#include <gtest/gtest.h>

#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/tests/planungtest.h"
#include "platform/db/memorydataset.h"

namespace {

using mv::testing::PlanungTest;

// Runs the board's data module against four seeded production orders and checks what it reads and
// writes. Data travels in memory tables: a Felder_ function lays out the columns, a _Get_ call
// fills or completes the rows, and _Set_AGDaten or _Protokoll_AG_Geloescht stores them. SetUp
// creates operations 11 to 14 for orders 701 to 704 and gives this board the editing right,
// without which both writing calls are refused. The states need a table that already has rows, so
// operations are loaded or appended before they are asked for.
class DataPlantafel : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        // this board holds the editing right
        exec(QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'J', MITARBEITER = 'TESTER', IP_ADRESSE = "
                            "'10.0.0.1' where MODUL_NAME = 'PLANTAFEL'"));
        // Name and address must match the MODULE_RECHTE row written just above; a board that
        // differs from it has its saves refused.
        m_daten.Bearbeiter_Setzen(QStringLiteral("TESTER"), QStringLiteral("10.0.0.1"));
        kostenstelle(20, "Laser", 8, 1, 0);
        // production orders 700 (priorities 2, 4, 1, none) with one
        // operation each, due on the same day except the last
        const struct {
            // The priority is kept as text because it goes into the statement without quotes,
            // which lets "null" become an SQL null.
            int auftrag;
            const char* prioritaet;
            const char* termin;
        } laeufe[] = {{701, "2", "2027-03-10"}, {702, "4", "2027-03-10"}, {703, "1", "2027-03-10"},
                      {704, "null", "2027-03-09"}};
        // One counter links the rows: run 1 gets article T1, part 1 and operation 11, run 4 gets
        // T4, part 4 and operation 14.
        int nr = 1;
        for (const auto& l : laeufe) {
            artikel(QStringLiteral("T%1").arg(nr).toLatin1().constData());
            // The BEDARF of 10 is what the board later shows as SOLLMENGE.
            exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, BEDARF) "
                                "values (%1, %2, 1, 0, 'T%1', 10)")
                     .arg(nr)
                     .arg(l.auftrag));
            // The marker %1 stands in three places, and a single arg() call fills them all.
            exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID, PRIORITAET) values "
                                "(%1, %2, 1, 'T%1', %1, %3)")
                     .arg(nr)
                     .arg(l.auftrag)
                     .arg(QLatin1String(l.prioritaet)));
            // Operation 11 alone gets its text as RTF, so that the conversion to plain text can be
            // told from text that was plain already.
            exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT, TERMIN, "
                                "ARBGANG) values (%1, %2, 10, 20, 0, 120, 'N', '%3', '%4')")
                     .arg(10 + nr)
                     .arg(nr)
                     .arg(QLatin1String(l.termin))
                     .arg(nr == 1 ? QStringLiteral("{\\rtf1\\ansi Lasern\\par entgraten}") : QStringLiteral("Lasern")));
            ++nr;
        }
        // The columns must exist before a test loads into the table or appends to it.
        T_dataPlantafel_MV::Felder_Arbeitsgaenge(m_ag);
    }
    // Leaves the cursor behind the last row, so a test has to move it before it reads single
    // fields again.
    QList<int> spalte(mv::db::MemoryDataSet& t, const char* feld)
    {
        QList<int> l;
        for (t.first(); !t.eof(); t.next())
            l << t.fieldByName(QLatin1String(feld)).asInteger();
        return l;
    }
    T_dataPlantafel_MV m_daten;
    mv::db::MemoryDataSet m_ag;
};

// priorities 2, 4, 1 and none: 1 and 2 first, then 4 and none (999) by
// due date
TEST_F(DataPlantafel, OperationsInBoardOrder)
{
    ASSERT_TRUE(m_daten._Get_Arbeitsgaenge(QDateTime(QDate(2027, 3, 1), QTime()), false, m_ag));
    // Within the group sorted as 999, order 704 is due on the 9th and comes before 702, due on the
    // 10th, although 702 has a priority.
    EXPECT_EQ(spalte(m_ag, "AUFTRAGNR"), (QList<int>{703, 701, 704, 702}));
    EXPECT_EQ(spalte(m_ag, "SORTIERUNG"), (QList<int>{1, 2, 999, 999}));
    // The last row is operation 12 of order 702. It has no booking, and its actual time reads as
    // 0.
    m_ag.last();
    EXPECT_EQ(m_ag.fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble(), 0);
    EXPECT_EQ(m_ag.fieldByName(QStringLiteral("SOLLMENGE")).asDouble(), 10);
    m_ag.first();
    // The second row is order 701 with the RTF text: the control words are gone and \par has
    // become a line break of CR and LF.
    m_ag.next();
    EXPECT_EQ(m_ag.fieldByName(QStringLiteral("ARBGANG")).asString(), QStringLiteral("Lasern\r\nentgraten"));
    // only planned ones: none
    ASSERT_TRUE(m_daten._Get_Arbeitsgaenge(QDateTime(QDate(2027, 3, 1), QTime()), true, m_ag));
    // The table still held four rows from the first call, so 0 also shows that loading replaces
    // the old content.
    EXPECT_EQ(m_ag.recordCount(), 0);
}

// The sums are whole on each call: a record with a lower number committed
// after the first call counts on the next.
TEST_F(DataPlantafel, BookedSumsWholeOnEveryCall)
{
    mv::db::MemoryDataSet bde;
    T_dataPlantafel_MV::Felder_BDEZeiten(bde);
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (5, 11, 10, 30, 2)"));
    ASSERT_TRUE(m_daten._Get_BDEZeiten(11, bde));
    ASSERT_EQ(bde.recordCount(), 1);
    EXPECT_EQ(bde.fieldByName(QStringLiteral("SUMME_FERTIGZEIT")).asDouble(), 30);
    // Number 3 is below the 5 already read; a reader that continued after the highest known number
    // would miss it.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (3, 11, 0, 48, 3)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (6, 12, 0, 5, 1)"));
    ASSERT_TRUE(m_daten._Get_BDEZeiten(11, bde));
    // Operation 12 has a row too, although 11 was passed: the argument does not limit the result
    // to that operation.
    ASSERT_EQ(bde.recordCount(), 2);
    bde.first();
    EXPECT_EQ(bde.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 11);
    // 30 from the first booking and 48 from the later one; the quantities 2 and 3 add up to 5 in
    // the same way.
    EXPECT_EQ(bde.fieldByName(QStringLiteral("SUMME_FERTIGZEIT")).asDouble(), 78);
    EXPECT_EQ(bde.fieldByName(QStringLiteral("SUMME_FERTIGMENGE")).asDouble(), 5);
}

TEST_F(DataPlantafel, RunningBegunAndInProduction)
{
    // The record was started at work centre 21 while 20 was planned; different numbers show a
    // mix-up of the two fields.
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, KOSTRESNUMMER, STARTZEIT) values (1, 21, 20, "
                        "12, '2027-03-08 07:00')"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (1, 11, 10)"));
    mv::db::MemoryDataSet laufend;
    T_dataPlantafel_MV::Felder_AGBegonnen(laufend);
    ASSERT_TRUE(m_daten._Get_AGBegonnen(laufend));
    ASSERT_EQ(laufend.recordCount(), 1);
    EXPECT_EQ(laufend.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 12);
    EXPECT_EQ(laufend.fieldByName(QStringLiteral("ISTKOSTENSTNR")).asInteger(), 21);
    EXPECT_EQ(laufend.fieldByName(QStringLiteral("SOLLKOSTENSTNR")).asInteger(), 20);

    // The next call writes states into existing rows, so the operations have to be loaded first.
    ASSERT_TRUE(m_daten._Get_Arbeitsgaenge(QDateTime(QDate(2027, 3, 1), QTime()), false, m_ag));
    ASSERT_TRUE(m_daten._Get_Status_Begonnen_InFertigung_AG(m_ag));
    QStringList stati;
    // Each row becomes its number followed by begun, in production and done, in that order.
    for (m_ag.first(); !m_ag.eof(); m_ag.next())
        stati << QStringLiteral("%1:%2%3%4")
                     .arg(m_ag.fieldByName(QStringLiteral("KOSTRESNR")).asInteger())
                     .arg(m_ag.fieldByName(QStringLiteral("BEGONNEN")).asString(),
                          m_ag.fieldByName(QStringLiteral("IN_FERTIGUNG")).asString(),
                          m_ag.fieldByName(QStringLiteral("ERLEDIGT")).asString());
    // A booked time makes 11 begun, while the running record makes 12 in production but not begun.
    // The rows stay in board order.
    EXPECT_EQ(stati, (QStringList{QStringLiteral("13:NNN"), QStringLiteral("11:JNN"), QStringLiteral("14:NNN"),
                                  QStringLiteral("12:NJN")}));
}

// The states come for runs of numbers: a table in no order, with an
// operation twice and one that is not there (left as it was), gets the
// states of each of its rows.
TEST_F(DataPlantafel, StatesOfAScatteredTable)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (1, 13, 10)"));
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, KOSTRESNUMMER, STARTZEIT) values (1, 20, 11, "
                        "'2027-03-08 07:00')"));
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 14"));
    // 900000 has no operation behind it and lies far from the others, and 11 stands twice, so the
    // result must be matched to rows by number, not by position.
    for (int nr : {14, 900000, 11, 13, 11}) {
        m_ag.append();
        m_ag.fieldByName(QStringLiteral("KOSTRESNR")).setValue(nr);
        // The filler x differs from both J and N, which tells a row that was left alone from one
        // that was set to N.
        for (const char* f : {"BEGONNEN", "IN_FERTIGUNG", "ERLEDIGT"})
            m_ag.fieldByName(QLatin1String(f)).setValue(QStringLiteral("x"));
        m_ag.post();
    }
    ASSERT_TRUE(m_daten._Get_Status_Begonnen_InFertigung_AG(m_ag));
    QStringList stati;
    for (m_ag.first(); !m_ag.eof(); m_ag.next())
        stati << QStringLiteral("%1:%2%3%4")
                     .arg(m_ag.fieldByName(QStringLiteral("KOSTRESNR")).asInteger())
                     .arg(m_ag.fieldByName(QStringLiteral("BEGONNEN")).asString(),
                          m_ag.fieldByName(QStringLiteral("IN_FERTIGUNG")).asString(),
                          m_ag.fieldByName(QStringLiteral("ERLEDIGT")).asString());
    // Both rows of 11 get the same states, and the order of the table is unchanged.
    EXPECT_EQ(stati, (QStringList{QStringLiteral("14:NNJ"), QStringLiteral("900000:xxx"), QStringLiteral("11:NJN"),
                                  QStringLiteral("13:JNN"), QStringLiteral("11:NJN")}));
}

// Runs never span much more than the numbers they hold: dense numbers go
// in one, far ones each in their own.
TEST(PlantafelNummernbereiche, RunsOfNumbers)
{
    using Bereiche = std::vector<std::pair<int, int>>;
    std::vector<int> dicht(1000);
    for (int i = 0; i < 1000; ++i)
        dicht[size_t(i)] = 2 * i + 1;  // every second number
    // The input may be unsorted and hold duplicates: 7, 3, 5, 3 gives the run 3 to 7, and an empty
    // list gives no run. 1 and 67 share a run, but taking in 200 would stretch it to 200 numbers
    // for three held. In the last case the distance from -5 to the largest int does not fit into
    // an int, so it must not be computed in that type.
    const struct {
        std::vector<int> nummern;
        Bereiche erwartet;
    } faelle[] = {{{}, {}},
                  {{5}, {{5, 5}}},
                  {{7, 3, 5, 3}, {{3, 7}}},
                  {dicht, {{1, 1999}}},
                  {{1, 60, 1000000, 1000001}, {{1, 60}, {1000000, 1000001}}},
                  {{1, 67, 200}, {{1, 67}, {200, 200}}},
                  {{-5, 0, 2147483647}, {{-5, 0}, {2147483647, 2147483647}}}};
    for (const auto& f : faelle)
        EXPECT_EQ(Plantafel_Nummernbereiche(f.nummern), f.erwartet) << f.nummern.size();
}

// Three changed rows are written together; a failing second row writes
// none.
TEST_F(DataPlantafel, ThePlanIsWrittenWholeOrNot)
{
    mv::db::MemoryDataSet plan;
    T_dataPlantafel_MV::Felder_Arbeitsgaenge(plan);
    // Appends a planned row at work centre 20; post() completes it before the next one is
    // appended.
    const auto zeile = [&](int kr, const char* start) {
        plan.append();
        plan.fieldByName(QStringLiteral("KOSTRESNR")).setValue(kr);
        plan.fieldByName(QStringLiteral("STARTTERMIN")).setValue(QDateTime::fromString(QLatin1String(start), Qt::ISODate));
        plan.fieldByName(QStringLiteral("KOSTENSTNR")).setValue(20);
        plan.fieldByName(QStringLiteral("EINGEPLANT")).setValue(QStringLiteral("J"));
        plan.post();
    };
    zeile(11, "2027-03-08T08:29:00");
    // The seed has no operation 99. It stands between two good rows so that the failure comes
    // after a row that could be written.
    zeile(99, "2027-03-08T10:00:00");
    zeile(13, "2027-03-08T10:46:00");
    const TErgebnis<> fehler = m_daten._Set_AGDaten(plan);
    // A failed statement is reported as Fehler; a missing editing right gives Abgelehnt instead.
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(fehler.Meldung().startsWith(QStringLiteral("Fehler beim Aktualisieren der Arbeitsgänge.")));
    // Not even operation 11, which stands before the failing row, keeps its new state.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where EINGEPLANT = 'J'")), 0);

    // Turns the middle row into operation 12 and leaves the others as they were, so the same table
    // can be saved again after the failure.
    plan.first();
    plan.next();
    plan.edit();
    plan.fieldByName(QStringLiteral("KOSTRESNR")).setValue(12);
    plan.post();
    ASSERT_TRUE(m_daten._Set_AGDaten(plan));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where EINGEPLANT = 'J'")), 3);
    // The minutes have to survive the way through the database, not just the day.
    EXPECT_EQ(scalar(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = 11")).toDateTime(),
              QDateTime(QDate(2027, 3, 8), QTime(8, 29)));

    mv::db::MemoryDataSet protokoll;
    T_dataPlantafel_MV::Felder_Protokoll(protokoll);
    protokoll.append();
    protokoll.fieldByName(QStringLiteral("KOSTRESNR")).setValue(13);
    protokoll.fieldByName(QStringLiteral("TEILENUMMER")).setValue(QStringLiteral("T3"));
    protokoll.fieldByName(QStringLiteral("ANWENDER")).setValue(QStringLiteral("TESTER"));
    protokoll.post();
    ASSERT_TRUE(m_daten._Protokoll_AG_Geloescht(protokoll));
    // QUELLE was not set in the row above, so PLANTAFEL is filled in on writing. Joining the
    // fields checks them at once: in standard SQL a single null would make the whole text null.
    EXPECT_EQ(scalar(QStringLiteral("select KOSTRESNR || TEILENUMMER || ANWENDER || QUELLE from PLANTAFEL_PROTOKOLL"))
                  .toString(),
              QStringLiteral("13T3TESTERPLANTAFEL"));
}

// A board that no longer holds the editing right (another planner took it
// meanwhile) writes nothing, and is told who holds it; a board without a
// planner neither.
TEST_F(DataPlantafel, ABoardWithoutTheRightSavesNothing)
{
    mv::db::MemoryDataSet plan;
    T_dataPlantafel_MV::Felder_Arbeitsgaenge(plan);
    plan.append();
    plan.fieldByName(QStringLiteral("KOSTRESNR")).setValue(11);
    plan.fieldByName(QStringLiteral("STARTTERMIN")).setValue(QDateTime(QDate(2027, 3, 8), QTime(8, 0)));
    plan.fieldByName(QStringLiteral("KOSTENSTNR")).setValue(20);
    plan.fieldByName(QStringLiteral("EINGEPLANT")).setValue(QStringLiteral("J"));
    plan.post();
    mv::db::MemoryDataSet protokoll;
    T_dataPlantafel_MV::Felder_Protokoll(protokoll);
    protokoll.append();
    protokoll.fieldByName(QStringLiteral("KOSTRESNR")).setValue(13);
    protokoll.post();

    // The right changes in the database without a call to m_daten, so the board must look it up
    // when it saves and cannot rely on what it held before.
    exec(QStringLiteral("update MODULE_RECHTE set MITARBEITER = 'BERT', IP_ADRESSE = '10.0.0.2' where MODUL_NAME = "
                        "'PLANTAFEL'"));
    // This board gets no call to Bearbeiter_Setzen and so has no planner to compare with the
    // holder.
    T_dataPlantafel_MV ohnePlaner;
    for (T_dataPlantafel_MV* d : {&m_daten, &ohnePlaner}) {
        const TErgebnis<> r = d->_Set_AGDaten(plan);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        // The text is compared up to "seit", since a point in time follows that the test does not
        // fix.
        EXPECT_TRUE(r.Meldung().contains(QStringLiteral("Die Planungsberechtigung hält BERT (10.0.0.2) seit ")))
            << r.Meldung().toStdString();
        // The removal protocol is bound to the same right as the plan.
        EXPECT_EQ(d->_Protokoll_AG_Geloescht(protokoll).art(), TErgebnisBasis::Abgelehnt);
    }
    // Counted after both boards have tried, so neither the plan nor the protocol was stored by
    // either of them.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where EINGEPLANT = 'J'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PLANTAFEL_PROTOKOLL")), 0);

    // given back and taken again by this board: it saves
    exec(QStringLiteral("update MODULE_RECHTE set MITARBEITER = 'TESTER', IP_ADRESSE = '10.0.0.1' where MODUL_NAME = "
                        "'PLANTAFEL'"));
    // The same object saves the same plan again without a new Bearbeiter_Setzen: an earlier
    // refusal leaves no lasting mark on the board.
    ASSERT_TRUE(m_daten._Set_AGDaten(plan));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where EINGEPLANT = 'J'")), 1);
}

} // namespace
