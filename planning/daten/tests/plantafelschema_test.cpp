// The planning board's tables and procedures: the operations of the board
// with their order, position, priority and target quantity by the three
// selections; the booked sums of a range of time records; begun, in
// production and done; the write of a plan and its failure for a vanished
// operation; the removal protocol; the editing right's row, also brought by
// the upgrade.
#include <gtest/gtest.h>

#include <vector>

#include "core/data/transaktionswaechter.h"
#include "planning/daten/tests/planungtest.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"

namespace {

using mv::testing::PlanungTest;

// The tests call the procedures by SQL on a database filled in SetUp and compare the rows as text,
// one string for each row. SetUp provides four operations, 11 and 12 of order 900 and 21 and 22 of
// order 700, and each test adds the time records it needs. exec() changes data, scalar() reads one
// value and zeilen() reads whole result sets and commits afterwards. The two upgrade tests first
// take parts out of the schema, close the database, let the upgrade work on the file and open it
// again to look at the result.
class PlantafelSchema : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(20, "Laser", 8, 1, 0);
        kostenstelle(30, "Saege", 8, 1, 0);
        // Takes work centre 30 out of the relevant ones, so operation 12 on it shows up only when
        // the selection asks for every work centre.
        exec(QStringLiteral("update KOSTENST set FERTPLANRELEVANT = 'N' where KOSTENSTNR = 30"));
        // customer order position 1 and production order 700/1 with priority 2
        position(1, QDate(2027, 3, 12), 1, "HAUPT");
        // The line break is put together in SQL from characters 13 and 10, so that a description
        // of two lines is stored.
        exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Halter' || ascii_char(13) || ascii_char(10) || 'verzinkt' "
                            "where ARTIKELNR = 'HAUPT'"));
        // The target quantity of an operation comes from its part's row here: 10 for operations 11
        // and 12, and 4 from the row of LAUF below for 21 and 22.
        exec(QStringLiteral("update STUECKFERT set BEDARF = 10 where NUMMER = 1"));
        artikel("LAUF");
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, BEDARF) values "
                            "(2, 700, 1, 0, 'LAUF', 4)"));
        // The priority exists only on this production order position. Operations 21 and 22
        // therefore show 2, while 11 and 12 have none and show the 0 that arbeitsgaenge() puts in
        // its place.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, TEILEID, PRIORITAET) values "
                            "(1, 700, 1, 'LAUF', 2, 2)"));
        arbeitsgang(11, 1, 10, 20, 30, QDateTime(QDate(2027, 3, 8), QTime(8, 0)));
        arbeitsgang(12, 1, 20, 30, 30);
        arbeitsgang(21, 2, 10, 20, 45);
        arbeitsgang(22, 2, 20, 20, 45);
        // Operation 11 is the only planned one and 22 the only one done. Its time, 1 March 10:00,
        // lies between the two limits the selection test uses, midnight of the 1st and of the 2nd.
        exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J' where NUMMER = 11"));
        exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 22"));
        exec(QStringLiteral("update KOSTRES set ERLEDIGT_DATUM = '2027-03-01 10:00' where NUMMER = 22"));
    }
    // the rows of a statement, their columns joined by blanks
    QStringList zeilen(const QString& sql)
    {
        QStringList l;
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        // The previous call ended its transaction with the commit below, so a new one may have to
        // be started before the query opens.
        m_tr->ensureActive();
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.field(i).asString();
            l << f.join(QLatin1Char(' '));
        }
        q.close();
        transaktionFestschreiben(m_tr.get());
        return l;
    }
    // The three flags go into the procedure call as quoted literals. The order by makes the
    // expected lists independent of the order in which the procedure delivers its rows.
    QStringList arbeitsgaenge(const char* relevant, const char* geplant, const char* erledigtSeit)
    {
        return zeilen(QStringLiteral("select OIKOSTRESNR, OIAUFTRAGNR, OIAUFTRAGPOS, coalesce(OIPRIORITAET, 0), "
                                     "ODSOLLMENGE, OCKOSTBEZ, OCTEILENUMMER, OCEINGEPLANT, OCERLEDIGT, "
                                     "OCFERTPLANRELEVANT from PLANTAFEL_GET_ARBEITSGAENGE('%1', '%2', '%3') "
                                     "order by OIKOSTRESNR")
                          .arg(QLatin1String(relevant), QLatin1String(geplant), QLatin1String(erledigtSeit)));
    }
};

TEST_F(PlantafelSchema, OperationsOfTheBoardBySelection)
{
    // A row reads operation, order, position, priority, quantity, work centre, part, and then the
    // flags planned, done and relevant. "22 700 1 2 4 Laser LAUF N J J" is thus not planned, done,
    // and on a relevant work centre.
    struct Fall {
        const char *relevant, *geplant, *seit;
        QStringList zeilen;
    } faelle[] = {
        // relevant work centres, open or done since the 1st
        {"J", "N", "2027-03-01 00:00",
         {QStringLiteral("11 900 1 0 10 Laser HAUPT J N J"), QStringLiteral("21 700 1 2 4 Laser LAUF N N J"),
          QStringLiteral("22 700 1 2 4 Laser LAUF N J J")}},
        // done before the limit: gone
        {"J", "N", "2027-03-02 00:00",
         {QStringLiteral("11 900 1 0 10 Laser HAUPT J N J"), QStringLiteral("21 700 1 2 4 Laser LAUF N N J")}},
        // planned ones only
        {"J", "J", "2027-03-02 00:00", {QStringLiteral("11 900 1 0 10 Laser HAUPT J N J")}},
        // every work centre
        {"N", "N", "2027-03-02 00:00",
         {QStringLiteral("11 900 1 0 10 Laser HAUPT J N J"), QStringLiteral("12 900 1 0 10 Saege HAUPT N N N"),
          QStringLiteral("21 700 1 2 4 Laser LAUF N N J")}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(arbeitsgaenge(f.relevant, f.geplant, f.seit), f.zeilen) << f.relevant << f.geplant << f.seit;
    // the article's description comes whole, the board keeps its first line
    EXPECT_EQ(scalar(QStringLiteral("select OCTEILEBEZEICHNUNG from PLANTAFEL_GET_ARBEITSGAENGE('J', 'J', null)")).toString(),
              QStringLiteral("Halter\r\nverzinkt"));
}

TEST_F(PlantafelSchema, BookedSumsOfARangeOfTimeRecords)
{
    // The values are record number, operation, setup time, production time and quantity. Operation
    // 11 has two records, so its sums over the whole range are 10+0, 30+15 and 2+1, giving
    // 10/45/3.
    for (const char* z : {"(1, 11, 10, 30, 2)", "(2, 11, 0, 15, 1)", "(3, 21, 5, 60, 4)", "(4, 12, 0, 20, 1)"})
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values %1")
                 .arg(QLatin1String(z)));
    // von and bis bound the record numbers, abKostRes the operation numbers. The casts to integer
    // keep decimal places out of the compared text.
    const auto summen = [this](int von, int bis, int abKostRes) {
        return zeilen(QStringLiteral("select OIKOSTRESNR || ':' || cast(ODSUMME_RUESTZEIT as integer) || '/' || "
                                     "cast(ODSUMME_FERTIGZEIT as integer) || '/' || cast(ODSUMME_FERTIGMENGE as integer) "
                                     "from PLANTAFEL_GET_SUMMEN_AG(%1, %2, %3) order by OIKOSTRESNR")
                          .arg(von)
                          .arg(bis)
                          .arg(abKostRes));
    };
    // bounds included; -1 from the first record; operations below the
    // smallest one of the board left out
    EXPECT_EQ(summen(-1, 4, 11), (QStringList{QStringLiteral("11:10/45/3"), QStringLiteral("12:0/20/1"),
                                              QStringLiteral("21:5/60/4")}));
    // Record 1 lies outside the range, so operation 11 keeps only the values of record 2, and
    // operation 12 drops out because its only record is number 4.
    EXPECT_EQ(summen(2, 3, 11), (QStringList{QStringLiteral("11:0/15/1"), QStringLiteral("21:5/60/4")}));
    // With 20 as the smallest operation, 11 and 12 are left out although their records lie within
    // the range.
    EXPECT_EQ(summen(-1, 4, 20), (QStringList{QStringLiteral("21:5/60/4")}));
}

TEST_F(PlantafelSchema, BegunInProductionAndDone)
{
    // A record in ZEIT makes an operation begun, a row in KOSTZEIT puts it in production. Each
    // operation gets just one of the two, so the test sees that neither state brings the other
    // with it.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (1, 11, 10)"));
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, KOSTRESNUMMER, STARTZEIT) values (1, 20, 21, "
                        "'2027-03-08 07:00')"));
    // The letters stand for begun, in production and done, in that order. For 99, which does not
    // exist, the look-up yields an empty text rather than "NNN".
    struct Fall {
        int nr;
        const char* erwartet;
    } faelle[] = {{11, "JNN"}, {21, "NJN"}, {22, "NNJ"}, {99, ""}};
    for (const Fall& f : faelle)
        EXPECT_EQ(scalar(QStringLiteral("select OCBEGONNEN || OCIN_FERTIGUNG || OCERLEDIGT from "
                                        "PLANTAFEL_GET_BEG_INFERT(%1)")
                             .arg(f.nr))
                      .toString(),
                  QLatin1String(f.erwartet))
            << f.nr;
}

// a run of numbers gives one row for every operation in it, bounds
// included, with the same states as the single look-up
TEST_F(PlantafelSchema, BegunInProductionAndDoneOfARun)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (1, 11, 10)"));
    // The second record on operation 11 must not give it a second row in the run.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (2, 11, 5)"));
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, KOSTRESNUMMER, STARTZEIT) values (1, 20, 21, "
                        "'2027-03-08 07:00')"));
    // There is no order by here, so the lists below also expect the procedure itself to deliver
    // the operations in ascending order.
    const auto lauf = [this](int von, int bis) {
        return zeilen(QStringLiteral("select OIKOSTRESNR || ':' || OCBEGONNEN || OCIN_FERTIGUNG || OCERLEDIGT from "
                                     "PLANTAFEL_GET_BEG_INFERT_VONBIS(%1, %2)")
                          .arg(von)
                          .arg(bis));
    };
    EXPECT_EQ(lauf(11, 22), (QStringList{QStringLiteral("11:JNN"), QStringLiteral("12:NNN"), QStringLiteral("21:NJN"),
                                         QStringLiteral("22:NNJ")}));
    EXPECT_EQ(lauf(12, 21), (QStringList{QStringLiteral("12:NNN"), QStringLiteral("21:NJN")}));
    EXPECT_EQ(lauf(22, 22), QStringList{QStringLiteral("22:NNJ")});
    // No operation has a number from 13 to 20, so the run is empty; numbers without an operation
    // get no row of their own.
    EXPECT_TRUE(lauf(13, 20).isEmpty());
    // Bounds the wrong way round give no rows and no error.
    EXPECT_TRUE(lauf(22, 11).isEmpty());
}

// The run walks the operations and their time records side by side: time
// records before the run, between its operations, several on one operation
// or after the last one do not shift an operation's state; running time
// records count only on their own operation.
TEST_F(PlantafelSchema, BegunInARunWithTimeRecordsAroundItsOperations)
{
    // Gives the run an open operation after the finished 22, so that a time record on the very
    // last operation can be tested.
    arbeitsgang(25, 2, 30, 20, 45);
    // In "before, between, after" the records 5, 15 and 30 belong to no operation of the run and
    // only 11 turns to J. In "several on one and on the last" the three records on 21 must be
    // passed over before 25 is reached, or 25 would stay N.
    struct Fall {
        const char* name;
        std::vector<int> zeiten;  // KOSTRESNR of each time record
        std::vector<int> laufend; // KOSTRESNUMMER of each running record
        int von, bis;
        QStringList erwartet;
    } faelle[] = {
        {"none", {}, {}, 11, 25, {"11:NNN", "12:NNN", "21:NNN", "22:NNJ", "25:NNN"}},
        {"before, between, after", {5, 11, 15, 30}, {}, 11, 25, {"11:JNN", "12:NNN", "21:NNN", "22:NNJ", "25:NNN"}},
        {"several on one and on the last", {21, 21, 21, 25}, {12}, 11, 25,
         {"11:NNN", "12:NJN", "21:JNN", "22:NNJ", "25:JNN"}},
        {"only records below the run", {11, 12}, {11}, 21, 25, {"21:NNN", "22:NNJ", "25:NNN"}},
        {"running between operations", {}, {13, 26}, 11, 25, {"11:NNN", "12:NNN", "21:NNN", "22:NNJ", "25:NNN"}},
    };
    // The counters run on through all cases, so every inserted record gets a new, higher number
    // although the tables are emptied in between.
    int zeitNr = 0, laufNr = 0;
    for (const Fall& f : faelle) {
        // Both tables are emptied before each case, or the records of the case before would still
        // count.
        exec(QStringLiteral("delete from ZEIT"));
        exec(QStringLiteral("delete from KOSTZEIT"));
        for (int kr : f.zeiten)
            exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, FERTIGZEIT) values (%1, %2, 5)").arg(++zeitNr).arg(kr));
        for (int kr : f.laufend)
            exec(QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, KOSTRESNUMMER, STARTZEIT) values (%1, 20, %2, "
                                "'2027-03-08 07:00')")
                     .arg(++laufNr)
                     .arg(kr));
        EXPECT_EQ(zeilen(QStringLiteral("select OIKOSTRESNR || ':' || OCBEGONNEN || OCIN_FERTIGUNG || OCERLEDIGT from "
                                        "PLANTAFEL_GET_BEG_INFERT_VONBIS(%1, %2)")
                             .arg(f.von)
                             .arg(f.bis)),
                  f.erwartet)
            << f.name;
    }
}

TEST_F(PlantafelSchema, ThePlanIsWrittenAndARemovalProtocolled)
{
    exec(QStringLiteral("execute procedure PLANTAFEL_SET_ARBEITSGAENGE('2027-03-09 10:46', 99, 99, 30, 'J', 12)"));
    // The two 99 passed in the call do not appear in the operation's times: RZEIT and FZEIT read 0
    // and 30. The start, the work centre and the planned flag are checked along with them.
    EXPECT_EQ(scalar(QStringLiteral("select STARTTERMIN || ' ' || KOSTST || ' ' || EINGEPLANT || ' ' || "
                                    "cast(RZEIT as integer) || ' ' || cast(FZEIT as integer) from KOSTRES where NUMMER = 12"))
                  .toString(),
              QStringLiteral("2027-03-09 10:46:00.0000 30 J 0 30"));
    // No operation 999 exists. A plain update would change no row and report nothing, so the
    // procedure has to raise an error for the caller to notice the loss.
    EXPECT_THROW(exec(QStringLiteral("execute procedure PLANTAFEL_SET_ARBEITSGAENGE('2027-03-09 10:46', 0, 0, 30, 'J', "
                                     "999)")),
                 std::exception);

    exec(QStringLiteral("execute procedure PLANTAFEL_PRT_AGGEL_SCHREIBEN('HAUPT', 1, 12, 'Saegen', 900, 1, 30, "
                        "'2027-03-12', '2027-03-09 10:46', 'N', 'TESTER', 'PLANTAFEL')"));
    // The where clause also asks for a filled DATUM; if the procedure left it null, no row would
    // be found and the comparison would fail.
    EXPECT_EQ(scalar(QStringLiteral("select TEILENUMMER || '/' || KOSTRESNR || '/' || ARBGANG || '/' || AUFTRAGNR || '/' "
                                    "|| KOSTENSTELLE || '/' || ANWENDER || '/' || QUELLE from PLANTAFEL_PROTOKOLL where DATUM is not null"))
                  .toString(),
              QStringLiteral("HAUPT/12/Saegen/900/30/TESTER/PLANTAFEL"));
}

// The board's right is one free row for the whole site; a database
// without the table gets table and row from the upgrade.
TEST_F(PlantafelSchema, TheEditingRightsRowAlsoByTheUpgrade)
{
    // The module name and its status N are joined without a blank, hence "PLANTAFELN": the right
    // is free in a new database.
    EXPECT_EQ(scalar(QStringLiteral("select MODUL_NAME || STATUS_BEARBEITUNG from MODULE_RECHTE")).toString(),
              QStringLiteral("PLANTAFELN"));
    // The number 2 is new but the module name is not, so a second row for the same module must be
    // refused.
    EXPECT_THROW(exec(QStringLiteral("insert into MODULE_RECHTE (NUMMER, MODUL_NAME) values (2, 'PLANTAFEL')")),
                 std::exception);
    dropTableWithDependents(QStringLiteral("MODULE_RECHTE"));
    transaktionFestschreiben(m_tr.get());
    // The upgrade gets the path and not this connection, so the changes are committed and the
    // database closed before it starts.
    m_db->close();

    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    m_db->open();
    EXPECT_EQ(scalar(QStringLiteral("select MODUL_NAME || STATUS_BEARBEITUNG from MODULE_RECHTE")).toString(),
              QStringLiteral("PLANTAFELN"));
}

// A database from before the runs (the single look-up with a body of its
// own, no run procedure, no indices for it) gets them all from the upgrade.
TEST_F(PlantafelSchema, TheRunOfStatesAlsoByTheUpgrade)
{
    exec(QStringLiteral("drop index IDX_KOSTZEIT_KOSTRESNUMMER"));
    exec(QStringLiteral("drop index IDX_ZEIT_ZEITNR_ABSTEIGEND"));
    exec(QStringLiteral("create or alter procedure PLANTAFEL_GET_BEG_INFERT (IKOSTRESNR INTEGER) returns (OIKOSTRESNR "
                        "INTEGER, OCBEGONNEN CHAR(1), OCIN_FERTIGUNG CHAR(1), OCERLEDIGT CHAR(1)) as begin "
                        "OIKOSTRESNR = :IKOSTRESNR; OCBEGONNEN = 'X'; OCIN_FERTIGUNG = 'X'; OCERLEDIGT = 'X'; suspend; end"));
    // Follows the replacement of the single look-up, because Firebird refuses to drop a procedure
    // that another one still uses.
    exec(QStringLiteral("drop procedure PLANTAFEL_GET_BEG_INFERT_VONBIS"));
    transaktionFestschreiben(m_tr.get());
    m_db->close();

    const QString referenz = mv::testing::copyOfTemplate();
    const mv::schema::UpgradeResult r = mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, referenz);
    mv::testing::removeDatabaseFile(referenz);
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    // The indices cannot be seen in any query result, so the list of changes the upgrade reports
    // has to name them.
    for (const char* index : {"IDX_KOSTZEIT_KOSTRESNUMMER", "IDX_ZEIT_ZEITNR_ABSTEIGEND"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("Index %1 angelegt").arg(QLatin1String(index))))
            << index << qPrintable(r.changes.join(QLatin1Char('\n')));
    m_db->open();
    // This test books no time, so nothing is begun or in production and only the done flag of 22
    // is set. Operation 11 lies below the lower bound.
    EXPECT_EQ(zeilen(QStringLiteral("select OIKOSTRESNR || ':' || OCBEGONNEN || OCIN_FERTIGUNG || OCERLEDIGT from "
                                    "PLANTAFEL_GET_BEG_INFERT_VONBIS(12, 22)")),
              (QStringList{QStringLiteral("12:NNN"), QStringLiteral("21:NNN"), QStringLiteral("22:NNJ")}));
    EXPECT_EQ(scalar(QStringLiteral("select OCBEGONNEN || OCIN_FERTIGUNG || OCERLEDIGT from PLANTAFEL_GET_BEG_INFERT(22)"))
                  .toString(),
              QStringLiteral("NNJ"));
}

} // namespace
