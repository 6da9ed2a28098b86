// The state procedures the order and production windows read: production
// status and progress of positions, coverage, parts status and documents.
#include <gtest/gtest.h>

#include "disposition/daten/tests/dispotest.h"

namespace {

using mv::testing::kTermin;

// Checks the stored procedures that derive the state of order positions from the tables. The
// fixture lays down GRUPPE with two purchased parts; the tests build trees and operations through
// the module, then write allotments, finished flags and quantities straight into the tables and
// read the procedures again. Steps within a test build on one another, so moving one changes the
// results after it. The last two tests use articles of their own and share out stock and
// production among positions by date.
class Status : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        kostenstelle(1, 0);
        // Work done at cost centre 2 counts as outside work, which the status test needs for its
        // operation 20.
        kostenstelle(2, 0, QStringLiteral("J"));
        artikel(QStringLiteral("GRUPPE"), QStringLiteral("B"));
        artikel(QStringLiteral("BLECH"), QStringLiteral("K"));
        artikel(QStringLiteral("ROHR"), QStringLiteral("K"));
        // With 5 of each part per GRUPPE, the orders of 2 pieces used below need 10 BLECH and 10
        // ROHR. The allotments written by the tests are measured against these 10.
        stueckliste(QStringLiteral("GRUPPE"), 10, QStringLiteral("BLECH"), 5);
        stueckliste(QStringLiteral("GRUPPE"), 20, QStringLiteral("ROHR"), 5);
    }
    // a production order position of 2 GRUPPE with its tree; the root
    int fertigungsposition(int auftragNr = 500)
    {
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (%1, '2027-01-04', 'TESTER')")
                 .arg(auftragNr));
        EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(auftragNr, 1, kTermin, QStringLiteral("Lagerauftrag"), 2,
                                                QStringLiteral("GRUPPE")),
                  0);
        const int wurzel = knoten(auftragNr, 1, QStringLiteral("GRUPPE"));
        exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, TERMIN, TEILEID) values "
                            "(%1, 1, 'GRUPPE', 2, '2027-03-15', %2)")
                 .arg(auftragNr)
                 .arg(wurzel));
        return wurzel;
    }
    int status(int auftragNr = 500)
    {
        // One arg() call fills all three places of %1. Without a position the inner select gives
        // null for the tree, and the result read here is 0.
        return scalar(QStringLiteral("select STATUS from AUFTR_POS_FERTIG_STATUS(%1, 1, (select TEILEID from LAUFPOS "
                                     "where AUFTRAGNR = %1 and POS = 1))")
                          .arg(auftragNr))
            .toInt();
    }
};

TEST_F(Status, ProductionStatusFollowsThePositionThroughItsLife)
{
    EXPECT_EQ(status(), 0);  // no position at all
    const int w = fertigungsposition();
    const int blech = knoten(500, 1, QStringLiteral("BLECH"));
    const int rohr = knoten(500, 1, QStringLiteral("ROHR"));
    // A position with a tree but without operations still has status 0.
    EXPECT_EQ(status(), 0);
    // Operations 10 and 30 run at cost centre 1, operation 20 at the outside one. This order makes
    // the status change from own work to outside work and back.
    arbeitsgang(QStringLiteral("GRUPPE"), 10, 1, 10, 1);
    arbeitsgang(QStringLiteral("GRUPPE"), 20, 2, 10, 1);
    arbeitsgang(QStringLiteral("GRUPPE"), 30, 1, 10, 1);
    m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GRUPPE"), w, 2, kTermin);
    EXPECT_EQ(status(), 1);
    // Sets the flag on all nodes, as the tree of order 500 is the only one in this test. The
    // status codes do not rise with progress; the sequence here is 0, 1, 2, 6, 3, 7, 4, 5, 9.
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J'"));
    EXPECT_EQ(status(), 2);
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 4 where NUMMER in (%1, %2)").arg(blech).arg(rohr));
    EXPECT_EQ(status(), 6);
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 10 where NUMMER = %1").arg(blech));
    // BLECH now has its full 10, but ROHR still has 4 of 10. One part short is enough to hold the
    // position at 6; only when both are covered does it become 3.
    EXPECT_EQ(status(), 6);
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 10 where NUMMER = %1").arg(rohr));
    EXPECT_EQ(status(), 3);
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 10"));
    EXPECT_EQ(status(), 7);  // the next open operation is outside work
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 20"));
    // Operation 30 is next and is done in the house, so the status leaves 7.
    EXPECT_EQ(status(), 4);
    // A recorded time for the position is what separates 5 from 4. The order number is stored as
    // text in this table.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ERFASSDAT) values (1, '500', 1, '2027-03-01')"));
    EXPECT_EQ(status(), 5);
    exec(QStringLiteral("update LAUFPOS set ERLKZ = 'J'"));
    EXPECT_EQ(status(), 9);
    // Leads from a sub-part's node back to its order: 500, position 1, F for a production order.
    // It works for ROHR, not just for the root that LAUFPOS points to.
    EXPECT_EQ(scalar(QStringLiteral("select RAUFTRAGNR || '/' || RAUFTRAGPOS || '/' || RTYP from TEILEID_GET_AUFTRAG(%1)")
                         .arg(rohr))
                  .toString(),
              QStringLiteral("500/1/F"));
}

TEST_F(Status, ProgressAndCoverageOfACustomerOrderPosition)
{
    position(1, 1, QStringLiteral("GRUPPE"), 2, QStringLiteral("Kundenauftrag"), kTermin);
    m_dispo->_Stueckfert_Erzeugen(1, 1, kTermin, QStringLiteral("Kundenauftrag"), 2, QStringLiteral("GRUPPE"));
    const int w = knoten(1, 1, QStringLiteral("GRUPPE"));
    auto grad = [this] { return scalar(QStringLiteral("select RFERTIGUNGSGRAD from AUFPOS_GET_FERTSTATUS(1, 1)")).toDouble(); };
    auto fertigbar = [this] {
        return scalar(QStringLiteral("select RSTATUS_STUECKLISTE from AUFPOS_GET_FERTIGBAR(1, 1)")).toDouble();
    };
    EXPECT_DOUBLE_EQ(grad(), 0);
    arbeitsgang(QStringLiteral("GRUPPE"), 10, 1, 10, 5);
    arbeitsgang(QStringLiteral("GRUPPE"), 20, 1, 30, 5);
    m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GRUPPE"), w, 2, kTermin);  // 20 and 40 minutes
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 10"));
    // Progress is weighed by planned minutes. With 2 pieces the operations take 10 + 2 * 5 = 20
    // and 30 + 2 * 5 = 40 minutes, so finishing the first gives 20 of 60, about 33 percent, and
    // not half.
    EXPECT_DOUBLE_EQ(grad(), 100.0 * 20 / 60);

    EXPECT_DOUBLE_EQ(fertigbar(), 0);
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 10 where TEILENR = 'BLECH'"));
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 5 where TEILENR = 'ROHR'"));
    // BLECH has 10 of 10 and ROHR 5 of 10, together 15 of 20 or 75 percent.
    EXPECT_DOUBLE_EQ(fertigbar(), 75);
    // A position that does not exist reads as 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RSTATUS_STUECKLISTE from AUFPOS_GET_FERTIGBAR(9, 9)")).toDouble(), 0);

    // a position without tree: the finished share of its production orders
    artikel(QStringLiteral("LOS"), QStringLiteral("E"));
    position(1, 2, QStringLiteral("LOS"), 10, QStringLiteral("Kundenauftrag"), kTermin);
    // The OBERAUFTRAG columns tie production order 700 to position 2 of order 1. With 4 of 10
    // pieces finished, that position stands at 40 percent.
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, OBERAUFTRAGNR, OBERAUFTRAGPOS, "
                        "OBERAUFTRAGART, KUNDE) values (700, 1, 'LOS', 10, 4, 1, 2, 'K', 'Kunde')"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RFERTIGUNGSGRAD from AUFPOS_GET_FERTSTATUS(1, 2)")).toDouble(), 40);
    // The min() calls are there because count(*) makes this an aggregate query; with one document
    // they return its own values: type 7, number 700, 10 ordered and 4 finished.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '|' || min(BELEGART) || '|' || min(BELEGNR) || '|' || "
                                    "min(BELEG_BMENGE) || '|' || min(BELEG_LMENGE) from AUFPOS_GET_BELEGE(1, 2, 'X')"))
                  .toString(),
              QStringLiteral("1|7|700|10.00000000000000|4.000000000000000"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_BELEGE(1, 2, 'L')")), 0);
    // Production order 700 belongs to position 2, so position 1 must not list it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_BELEGE(1, 1, 'X')")), 0);
}

TEST_F(Status, PartsStatusListsTheTreeAndTheSubOrdersOfItsRequisitions)
{
    position(1, 1, QStringLiteral("GRUPPE"), 2, QStringLiteral("Kundenauftrag"), kTermin);
    m_dg->Auftrag_Teile_in_Bedarfsliste_Kaufteil = QStringLiteral("J");
    EXPECT_EQ(m_dispo->_Auftrag_Disponieren(1, 1), 0);
    // Entered only after the run, so the requisition of 10 BLECH already stands and the stock of 7
    // shows up beside it.
    bestand(QStringLiteral("BLECH"), 7);
    // a production order took over the requisition of ROHR
    fertigungsposition(800);
    exec(QStringLiteral("update ANFORDERUNG set UNTERAUFNR = 800, UNTERAUFPOS = 1 where TEILENR = 'ROHR'"));
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 1 where AUFTRAGNR = 800"));
    // The coalesce calls matter because a single null would turn the whole joined text into null.
    auto q = QStringLiteral("select OC_TEILENR || '|' || OI_AUFTRAGNR || '|' || cast(coalesce(OD_LAGERBESTAND, 0) as "
                            "integer) || '|' || cast(coalesce(OD_BEDARFSLISTE_MENGE, 0) as integer) || '|' || "
                            "OI_UNTERAUFTRAG_FERTIGUNGSGRAD from AUFPOS_GET_TEILE_STATUS2(1, 1)");
    // Three nodes of the order's own tree and three of production order 800, which is reached
    // through the requisition of ROHR.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_TEILE_STATUS2(1, 1)")), 6);
    EXPECT_EQ(scalar(q).toString(), QStringLiteral("GRUPPE|1|0|0|-1"));
    // ROHR also occurs in the tree of order 800, hence the filter on order 1. The 10 are
    // requisitioned, and order 800 has finished 1 of 2, which gives 50; a node without a sub-order
    // shows -1 there.
    EXPECT_EQ(scalar(q + QStringLiteral(" where OC_TEILENR = 'ROHR' and OI_AUFTRAGNR = 1")).toString(),
              QStringLiteral("ROHR|1|0|10|50"));
    EXPECT_EQ(scalar(q + QStringLiteral(" where OC_TEILENR = 'BLECH' and OI_AUFTRAGNR = 1")).toString(),
              QStringLiteral("BLECH|1|7|10|-1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_TEILE_STATUS2(1, 1) where OI_AUFTRAGNR = 800 and "
                                    "OC_AUFTRAGTYP = 'Fertigungsauftrag'")),
              3);
}

TEST_F(Status, CoverageGoesToTheEarliestPositionsFirst)
{
    artikel(QStringLiteral("PLATTE"), QStringLiteral("E"));
    bestand(QStringLiteral("PLATTE"), 5);
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, TERMIN, ERLKZ) values "
                        "(900, 1, 'PLATTE', 3, 2, '2027-01-01', 'N')"));  // 1 still to come
    position(10, 1, QStringLiteral("PLATTE"), 3, QStringLiteral("Lieferplanauftrag"), QDate(2027, 2, 1));
    position(11, 1, QStringLiteral("PLATTE"), 4, QStringLiteral("Lieferplanauftrag"), QDate(2027, 3, 1));
    position(12, 1, QStringLiteral("PLATTE"), 2, QStringLiteral("Kundenauftrag"), QDate(2027, 4, 1));
    // This stock order has the earliest date and a demand of 50. If it counted as demand, it would
    // use up everything and the other positions would get nothing.
    position(13, 1, QStringLiteral("PLATTE"), 50, QStringLiteral("Lagerauftrag"), QDate(2027, 1, 1));
    exec(QStringLiteral("update AUFPOS set LIEFMENGE = 2 where AUFTRAGNR = 12"));
    struct Fall {
        int auftrag;
        const char* erwartet;
    };
    // Stock 5 and 1 from production are shared out by date. Order 10 takes 3 from stock; order 11
    // needs 4, gets the remaining 2 and the 1 from production, and has status 10 for partly
    // covered. Nothing is left for order 12, yet it has status 20 because its 2 pieces are already
    // delivered.
    for (const Fall f : {Fall{10, "3|3|0|20"}, Fall{11, "3|2|1|10"}, Fall{12, "0|0|0|20"}}) {
        SCOPED_TRACE(f.auftrag);
        EXPECT_EQ(scalar(QStringLiteral("select cast(RDECKUNGSMENGE as integer) || '|' || cast(RDECKUNG_MIT_LAGER as "
                                        "integer) || '|' || cast(RDECKUNG_MIT_LAGERAUFTRAG as integer) || '|' || "
                                        "RDECKUNG_STATUS from LIEFERPLAN_DECKUNG(%1, 1)")
                             .arg(f.auftrag))
                      .toString(),
                  QLatin1String(f.erwartet));
    }
    // With the delivery taken back, order 12 has an open demand again and no cover, so its status
    // drops to 0.
    exec(QStringLiteral("update AUFPOS set LIEFMENGE = 0 where AUFTRAGNR = 12"));
    EXPECT_EQ(scalar(QStringLiteral("select RDECKUNG_STATUS from LIEFERPLAN_DECKUNG(12, 1)")).toInt(), 0);
}

// the earlier demand is only counted as far as it can use up stock and
// production: a position far behind many others, or of a part without stock
// and production, gets nothing, and one in front still gets its share
TEST_F(Status, CoverageBehindLargeDemandAndWithoutStock)
{
    artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
    bestand(QStringLiteral("WELLE"), 4);
    // Thirty positions of 2 pieces on consecutive days, orders 20 to 49, compete for a stock of 4.
    for (int i = 0; i < 30; ++i)
        position(20 + i, 1, QStringLiteral("WELLE"), 2, QStringLiteral("Lieferplanauftrag"), QDate(2027, 1, 1).addDays(i));
    artikel(QStringLiteral("NABE"), QStringLiteral("E"));
    position(60, 1, QStringLiteral("NABE"), 5, QStringLiteral("Lieferplanauftrag"), QDate(2027, 1, 1));
    struct Fall {
        int auftrag;
        const char* erwartet;
    };
    // Orders 20 and 21 use up the 4 pieces, so 22 is the first to get nothing. Order 49 has a
    // demand of 58 before it, and its coverage must stop at 0 rather than turn negative. Order 60
    // is first in line for its part but finds neither stock nor production.
    for (const Fall f : {Fall{20, "2|2|0|20"}, Fall{21, "2|2|0|20"}, Fall{22, "0|0|0|0"}, Fall{49, "0|0|0|0"},
                         Fall{60, "0|0|0|0"}}) {
        SCOPED_TRACE(f.auftrag);
        EXPECT_EQ(scalar(QStringLiteral("select cast(RDECKUNGSMENGE as integer) || '|' || cast(RDECKUNG_MIT_LAGER as "
                                        "integer) || '|' || cast(RDECKUNG_MIT_LAGERAUFTRAG as integer) || '|' || "
                                        "RDECKUNG_STATUS from LIEFERPLAN_DECKUNG(%1, 1)")
                             .arg(f.auftrag))
                      .toString(),
                  QLatin1String(f.erwartet));
    }
}

} // namespace
