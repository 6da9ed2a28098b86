// The database's part of time recording: numbering and the twin order
// number of time records, the done quantity of an operation, and the
// parts-tree routines the stock bookings after an operation ask.
#include <gtest/gtest.h>

#include <QString>

#include "schema/testing/testdatabase.h"

namespace {

// Writes rows with plain SQL and checks what the database makes of them: the values it fills in
// itself, the results of its stored procedures and the rows these leave behind. The fixture's
// helpers insert parts-tree nodes, operations and reservations, and turn the one value a query
// yields into a number. Each test first builds its rows, then calls a routine and compares. Where
// several cases share a test, a table of cases drives a loop, and cases that change rows put them
// back to a known state first. The link between the tables is the node number: operations and
// reservations carry it as TEILEID.
class ZeitProzeduren : public mv::testing::DatabaseTest {
protected:
    // An empty QVariant converts to 0, so a result of 0 does not tell a stored 0 from NULL.
    int zahl(const QString& sql) { return scalar(sql).toInt(); }
    // the number an executed numbering procedure hands out
    int naechste(const char* prozedur)
    {
        // The block turns the procedure's output value into a result row: returning_values puts it
        // into N and suspend sends the row that scalar reads. The procedure name is part of the
        // SQL text because a statement parameter can stand only for a value.
        return zahl(QStringLiteral("execute block returns (N integer) as begin execute procedure %1 returning_values "
                                   "N; suspend; end")
                        .arg(QLatin1String(prozedur)));
    }
    double menge(const QString& sql) { return scalar(sql).toDouble(); }
    // a node of a parts tree with its demand and production quantity
    void knoten(int nr, int ober, const char* teil, const char* art, double menge, double bedarf, double fertigung)
    {
        // %1 occurs twice, and arg replaces both, so the node number also becomes STPOS and nodes
        // with rising numbers stand in that order in the tree. Order 900, position 1 is fixed;
        // time records meant for these nodes have to name the same pair.
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (%1, 900, 1, %2, '%3', '%4', %5, %6, %7, %1)")
                 .arg(nr)
                 .arg(ober)
                 .arg(QLatin1String(teil))
                 .arg(QLatin1String(art))
                 .arg(menge)
                 .arg(bedarf)
                 .arg(fertigung));
    }
    void arbeitsgang(int nr, int teileId, int agpos, int kostst)
    {
        // NUMMER identifies the operation, while AGPOS gives its place in the sequence of the
        // node; the two need not rise together.
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (%1, %2, %3, %4)")
                 .arg(nr)
                 .arg(teileId)
                 .arg(agpos)
                 .arg(kostst));
    }
    void reservierung(int teileId, const char* teil, double menge, const char* erledigt = "N")
    {
        // NUMMER is left to the database. TEILEART is 'A' whatever the node's own kind is, so a
        // routine that reports 'M' or 'K' has it from the node.
        exec(QStringLiteral("insert into LAGERRES (TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT) values "
                            "(%1, '%2', 'A', %3, '%4')")
                 .arg(teileId)
                 .arg(QLatin1String(teil))
                 .arg(menge)
                 .arg(QLatin1String(erledigt)));
    }
};

// Rows written without a number get the next free one; the number routine
// passes over numbers written with their own key.
TEST_F(ZeitProzeduren, TimeRecordsAndOccupationsAreNumbered)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR) values (1)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR) values (2)"));
    // Without ZEITNR the row depends on the database for its key: 1 and 2 are taken, so it becomes
    // 3.
    exec(QStringLiteral("insert into ZEIT (KOSTENST) values ('7')"));
    EXPECT_EQ(zahl(QStringLiteral("select ZEITNR from ZEIT where KOSTENST = '7'")), 3);
    // The procedure goes on from the same numbers as the insert: 3 is now in use, so it answers 4.
    EXPECT_EQ(naechste("ZEIT_NEXTNUMMER"), 4);
    exec(QStringLiteral("insert into KOSTZEIT (NUMMER) values (1)"));
    // Numbers count per table: ZEIT has reached 3 by now, yet this row gets 2, after the 1 written
    // above.
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR) values (12)"));
    EXPECT_EQ(zahl(QStringLiteral("select NUMMER from KOSTZEIT where KOSTNR = 12")), 2);
    // The insert named only KOSTNR, so this value comes from the database.
    EXPECT_EQ(scalar(QStringLiteral("select MEHRFACHBELEGUNG from KOSTZEIT where KOSTNR = 12")).toString(),
              QStringLiteral("N"));
    exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG) values (1, 'Produktion')"));
    EXPECT_EQ(naechste("BELEGUNGSART_NEXTNUMMER"), 2);
    // a new record is no deviation and not handed to the planning system
    EXPECT_EQ(zahl(QStringLiteral("select ANZABWGRUENDE from ZEIT where ZEITNR = 3")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from ZEIT where ZEITNR = 3")).toString(), QStringLiteral("N"));
}

// The order number as text and as number: the one a statement writes gives
// the other.
TEST_F(ZeitProzeduren, TheOrderNumberIsKeptAsTextAndAsNumber)
{
    // An empty QVariant in text or nummer expects NULL in that column, which differs from an
    // expected 0.
    struct Fall {
        const char* name;
        const char* einfuegen;
        const char* aendern;  // nullptr: none
        QVariant text;
        QVariant nummer;
    };
    // On insert a given text decides, even against a number: '7' with 8 ends as 7 in both columns.
    // On update the column that was changed decides: 777 written over '500' makes the text '777'.
    // Number 0 goes with a NULL text, and a text such as 'A-17' with a NULL number. Blanks stay in
    // the text but do not hinder the conversion.
    const Fall faelle[] = {
        {"text given", "(ZEITNR, AUFTRNR) values (1, '500')", nullptr, QStringLiteral("500"), 500},
        {"number given", "(ZEITNR, AUFTRAGSNUMMER) values (1, 612)", nullptr, QStringLiteral("612"), 612},
        {"text with blanks", "(ZEITNR, AUFTRNR) values (1, ' 42 ')", nullptr, QStringLiteral(" 42 "), 42},
        {"text that is no number", "(ZEITNR, AUFTRNR) values (1, 'A-17')", nullptr, QStringLiteral("A-17"), QVariant()},
        {"number 0", "(ZEITNR, AUFTRAGSNUMMER) values (1, 0)", nullptr, QVariant(), 0},
        {"text wins over a number", "(ZEITNR, AUFTRNR, AUFTRAGSNUMMER) values (1, '7', 8)", nullptr,
         QStringLiteral("7"), 7},
        {"text changed", "(ZEITNR, AUFTRNR) values (1, '500')", "AUFTRNR = '501'", QStringLiteral("501"), 501},
        {"number changed", "(ZEITNR, AUFTRNR) values (1, '500')", "AUFTRAGSNUMMER = 777", QStringLiteral("777"), 777},
        {"number cleared", "(ZEITNR, AUFTRNR) values (1, '500')", "AUFTRAGSNUMMER = 0", QVariant(), 0},
        {"other column changed", "(ZEITNR, AUFTRNR) values (1, '500')", "MENGE = 3", QStringLiteral("500"), 500},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case inserts ZEITNR 1 again, and the selects below have no where clause, so the
        // table may hold only the row of the current case.
        exec(QStringLiteral("delete from ZEIT"));
        exec(QStringLiteral("insert into ZEIT ") + QLatin1String(f.einfuegen));
        if (f.aendern)
            exec(QStringLiteral("update ZEIT set ") + QLatin1String(f.aendern) + QStringLiteral(" where ZEITNR = 1"));
        const QVariant text = scalar(QStringLiteral("select AUFTRNR from ZEIT"));
        const QVariant nummer = scalar(QStringLiteral("select AUFTRAGSNUMMER from ZEIT"));
        // NULL is compared before the value, since toString and toInt would turn it into an empty
        // text and 0 and so hide the difference between "number 0" and no number.
        EXPECT_EQ(text.isValid(), f.text.isValid());
        if (f.text.isValid()) {
            EXPECT_EQ(text.toString(), f.text.toString());
        }
        EXPECT_EQ(nummer.isValid(), f.nummer.isValid());
        if (f.nummer.isValid()) {
            EXPECT_EQ(nummer.toInt(), f.nummer.toInt());
        }
    }
}

// Done and target quantity of an operation: by its number, by the node and
// planned work centre, or by order position and article; the target is the
// node's production quantity (its demand when none), else the
// production-order position's quantity.
TEST_F(ZeitProzeduren, TheDoneQuantityOfAnOperation)
{
    knoten(10, 0, "HALTER", "B", 1, 20, 12);
    // The production quantity 0 makes the demand of 40 the target, whereas node 10 has 12 and
    // keeps it despite its demand of 20.
    knoten(11, 10, "WINKEL", "E", 2, 40, 0);
    arbeitsgang(100, 10, 10, 300);
    arbeitsgang(101, 11, 10, 200);
    // Order 77 has no node in the tree, so its target can come only from this position.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE) values (1, 77, 1, 30)"));
    // Records 1 and 2 add up to 8 for operation 100. Records 4 and 5 differ only in the work
    // centre and the quantity, so asking for 400 must give 9 and not 10.
    const char* zeiten[] = {
        "(1, '900', 1, 'HALTER', 300, 10, 100, 5)",  "(2, '900', 1, 'HALTER', 300, 10, 100, 3)",
        "(3, '900', 1, 'WINKEL', 200, 11, 101, 7)",  "(4, '77', 1, 'LASCHE', 400, 0, 0, 9)",
        "(5, '77', 1, 'LASCHE', 500, 0, 0, 1)",
    };
    for (const char* z : zeiten)
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ARTIKELNR, SOLLKOSTNR, TEILEID, KOSTRESNR, "
                            "MENGE) values ")
             + QLatin1String(z));
    struct Fall {
        const char* name;
        const char* aufruf;
        double ist;
        double soll;
    };
    // The arguments are order, position, article, planned work centre, node and operation; 0 or an
    // empty text leaves one out. Node 11 on work centre 300 finds no bookings but keeps its target
    // of 40, because the target does not depend on the work centre.
    const Fall faelle[] = {
        {"by operation, node's production quantity", "(900, 1, 'HALTER', 300, 10, 100)", 8, 12},
        {"by operation alone: its node", "(0, 0, '', 0, 0, 100)", 8, 12},
        {"by node and work centre, demand as target", "(900, 1, 'WINKEL', 200, 11, 0)", 7, 40},
        {"node on another work centre", "(900, 1, 'WINKEL', 300, 11, 0)", 0, 40},
        {"by order position and article", "(77, 1, 'LASCHE', 400, 0, 0)", 9, 30},
        {"nothing booked, no target", "(55, 1, 'X', 1, 0, 0)", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString aufruf = QStringLiteral("ZEIT_MENGE_ERLEDIGT") + QLatin1String(f.aufruf);
        EXPECT_DOUBLE_EQ(menge(QStringLiteral("select RISTMENGE from ") + aufruf), f.ist);
        EXPECT_DOUBLE_EQ(menge(QStringLiteral("select RSOLLMENGE from ") + aufruf), f.soll);
    }
}

// A nesting job: the quantities booked to the job on the planned work
// centre against the sum of its positions' part quantities.
TEST_F(ZeitProzeduren, TheDoneQuantityOfANestingJob)
{
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TEILEMENGE) values (1, 88, 20)"));
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TEILEMENGE) values (2, 88, 15)"));
    // Belongs to job 89; counted by mistake, it would raise the target of job 88 from 20 + 15 = 35
    // to 134.
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TEILEMENGE) values (3, 89, 99)"));
    // Only records 1 and 2 count for job 88 on work centre 300: 10 + 12 = 22. Record 3 is on
    // another work centre, record 4 has the kind 'A' and record 5 belongs to another job; each
    // would change the sum.
    const char* zeiten[] = {
        "(1, '88', 'T', 300, 10)", "(2, '88', 'T', 300, 12)", "(3, '88', 'T', 400, 5)",
        "(4, '88', 'A', 300, 7)",  "(5, '89', 'T', 300, 1)",
    };
    for (const char* z : zeiten)
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRAG_ART, SOLLKOSTNR, MENGE) values ")
             + QLatin1String(z));
    struct Fall {
        const char* name;
        const char* aufruf;
        double ist;
        double soll;
    };
    // The target is that of the whole job, so it stays 35 on every work centre asked, even on 500
    // where nothing is booked.
    const Fall faelle[] = {
        {"the job on its work centre, order bookings left out", "(88, 300)", 22, 35},
        {"another work centre", "(88, 400)", 5, 35},
        {"nothing booked yet", "(88, 500)", 0, 35},
        {"no such job", "(90, 300)", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString aufruf = QStringLiteral("ZEIT_TA_MENGE_ERLEDIGT") + QLatin1String(f.aufruf);
        EXPECT_DOUBLE_EQ(menge(QStringLiteral("select RISTMENGE from ") + aufruf), f.ist);
        EXPECT_DOUBLE_EQ(menge(QStringLiteral("select RSOLLMENGE from ") + aufruf), f.soll);
    }
}

// First and last operation, parent, reserved sub-parts of a node.
TEST_F(ZeitProzeduren, TheNodeRoutinesOfTheStockBookings)
{
    // Node 10 is the top, the other three hang directly below it. Their demand is their quantity
    // times its 20: 2 gives 40, 0.5 gives 10 and 4 gives 80.
    knoten(10, 0, "HALTER", "B", 1, 20, 20);
    knoten(11, 10, "WINKEL", "E", 2, 40, 40);
    knoten(12, 10, "BLECH", "M", 0.5, 10, 0);
    knoten(13, 10, "SCHRAUBE", "K", 4, 80, 0);
    // The operations are written out of sequence on purpose of the check: AGPOS 10 belongs to
    // number 101 and AGPOS 30 to 102, so a routine going by the lowest number would name 100 as
    // the first.
    arbeitsgang(100, 11, 20, 200);
    arbeitsgang(101, 11, 10, 100);
    arbeitsgang(102, 11, 30, 300);
    reservierung(12, "BLECH", 10);
    reservierung(13, "SCHRAUBE", 50);
    reservierung(13, "SCHRAUBE", 30);
    // Already done, so it must stay out of the sum: 50 + 30 = 80, not 179.
    reservierung(13, "SCHRAUBE", 99, "J");

    // Joining with || gives NULL as soon as one part is NULL, so the comparisons with "0/0" below
    // also prove that a node without operations yields real zeros.
    EXPECT_EQ(scalar(QStringLiteral("select FIRST_KOSTST || '/' || R_FIRST_KOSTRESNUMMER || '/' || LAST_KOSTST || '/' "
                                    "|| R_LAST_KOSTRESNUMMER from TEILEID_GET_FIRST_LAST_AG(11)"))
                  .toString(),
              QStringLiteral("100/101/300/102"));
    EXPECT_EQ(scalar(QStringLiteral("select LAST_KOSTST || '/' || R_KOSTRESNUMMER from TEILEID_GET_LAST_AG(11)"))
                  .toString(),
              QStringLiteral("300/102"));
    // a node without operations
    EXPECT_EQ(scalar(QStringLiteral("select FIRST_KOSTST || '/' || LAST_KOSTST from TEILEID_GET_FIRST_LAST_AG(10)"))
                  .toString(),
              QStringLiteral("0/0"));
    EXPECT_EQ(scalar(QStringLiteral("select LAST_KOSTST || '/' || R_KOSTRESNUMMER from TEILEID_GET_LAST_AG(10)"))
                  .toString(),
              QStringLiteral("0/0"));

    // The demand is the parent's 20, not the 40 of node 11 itself. The cast drops decimals that
    // would otherwise stand in the text.
    EXPECT_EQ(scalar(QStringLiteral("select ROBERTEILEID || '/' || ROBERTEILENR || '/' || cast(ROBERTEILBEDARF as integer) from "
                                    "TEILEID_GET_OBERTEIL(11)"))
                  .toString(),
              QStringLiteral("10/HALTER/20"));
    // The top node has 0 as its parent; the unknown node 999 on the next line reads as 0 too.
    EXPECT_EQ(zahl(QStringLiteral("select ROBERTEILEID from TEILEID_GET_OBERTEIL(10)")), 0);
    EXPECT_EQ(zahl(QStringLiteral("select ROBERTEILEID from TEILEID_GET_OBERTEIL(999)")), 0);

    // open reservations summed per sub-node, in tree order
    EXPECT_EQ(scalar(QStringLiteral("select list(RTEILEID || ':' || RTEILEART || ':' || cast(DRESMENGE as integer), "
                                    "' ') from TEILEID_GET_UTEILE_RES(10)"))
                  .toString(),
              QStringLiteral("11:E:0 12:M:10 13:K:80"));
}

// Setting a node's reserved quantity: the first open reservation takes it,
// further ones 0; a reservation that falls to 0 is done.
TEST_F(ZeitProzeduren, TheReservedQuantityOfANodeIsSet)
{
    knoten(13, 0, "SCHRAUBE", "K", 1, 80, 0);
    reservierung(13, "SCHRAUBE", 50);
    reservierung(13, "SCHRAUBE", 30);
    struct Fall {
        double neu;
        double ergebnis;
        const char* zeilen;  // quantity:done per reservation
    };
    // With 35, the first reservation goes from 50 to 35 and stays open, the second from 30 to 0
    // and is done. With 0 both are done. A negative quantity counts as 0, in the rows as in the
    // returned value.
    const Fall faelle[] = {{35, 35, "35:N 0:J"}, {0, 0, "0:J 0:J"}, {-4, 0, "0:J 0:J"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu);
        // Restores 50 and 30 and reopens both, since the case before leaves at least one
        // reservation done and the routine sets open ones only.
        exec(QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = case when NUMMER = (select min(NUMMER) from "
                            "LAGERRES) then 50 else 30 end, ERLEDIGT = 'N'"));
        // This select also changes the reservations, so it has to run before their rows are read
        // below.
        EXPECT_DOUBLE_EQ(menge(QStringLiteral("select RRESMENGE from TEIL_SET_RESMENGE(13, %1)").arg(f.neu)), f.ergebnis);
        // The inner select sorts by NUMMER because list has no order of its own, and the expected
        // text depends on which reservation comes first.
        EXPECT_EQ(scalar(QStringLiteral("select list(cast(RESERVIERUNGSMENGE as integer) || ':' || ERLEDIGT, ' ') from "
                                        "(select RESERVIERUNGSMENGE, ERLEDIGT from LAGERRES order by NUMMER)"))
                      .toString(),
                  QLatin1String(f.zeilen));
    }
}

// The work centres chosen for a saved setting of the control station go
// with the setting.
TEST_F(ZeitProzeduren, ChosenWorkCentresGoWithTheirSetting)
{
    exec(QStringLiteral("insert into TMPLEITSTANDFILTER (USERNR, FILTERBEZ) values (1, 'Laser')"));
    // The insert gave only user and name; these four values are filled in by the database.
    EXPECT_EQ(scalar(QStringLiteral("select SORTIERUNG || '/' || DATENANZEIGE || '/' || NURAKTIVEKST || '/' || "
                                    "STANDARDFILTER from TMPLEITSTANDFILTER"))
                  .toString(),
              QStringLiteral("KstNr/Geladene/J/N"));
    // The setting's number was assigned by the database, so it is read from the table; with a
    // single setting there, each insert adds exactly one row.
    exec(QStringLiteral("insert into TMPLEITSTANDKST (FILTERNR, KOSTENSTNR) select NUMMER, 100 from TMPLEITSTANDFILTER"));
    exec(QStringLiteral("insert into TMPLEITSTANDKST (FILTERNR, KOSTENSTNR) select NUMMER, 200 from TMPLEITSTANDFILTER"));
    // Shows that AUSWAHL starts as 'N', and that two rows exist, without which the count of 0 at
    // the end would prove nothing.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TMPLEITSTANDKST where AUSWAHL = 'N'")), 2);
    // Only the setting is deleted here; its work centres have to vanish through the database
    // itself.
    exec(QStringLiteral("delete from TMPLEITSTANDFILTER"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from TMPLEITSTANDKST")), 0);
}

} // namespace
