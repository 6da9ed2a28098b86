// The node rules: reservations, allotment, weighing of the total demand,
// the demand list and the disposed flag.
#include <gtest/gtest.h>

#include "disposition/daten/intern.h"
#include "disposition/daten/tests/dispotest.h"

namespace {

using mv::testing::kTermin;

// Builds the part tree of an order position, runs single disposition rules on its nodes and reads
// the effect back from the node, its LAGERRES reservations and its ANFORDERUNG rows. Articles and
// parts lists have to exist before baum() is called, since the tree is made from them; stock can
// also be entered later. Before a sub-part's demand is reserved directly, the root is given its
// quantity through _Stueckfert_Daten_Aendern, because no rule has set it there. Failures are
// provoked inside the database by triggers or an altered procedure. The last test needs no fixture
// and checks the weighing arithmetic alone.
class Knotenregeln : public mv::testing::DispoTest {
protected:
    // a position of the article with a built tree; the root's part id
    int baum(int auftragNr, const QString& artikelNr, double menge, const QString& typ = QStringLiteral("Kundenauftrag"))
    {
        position(auftragNr, 1, artikelNr, menge, typ, kTermin);
        // 0 means the tree was built. This has to be an EXPECT: the ASSERT macros return without a
        // value and do not compile in a function that returns int.
        EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(auftragNr, 1, kTermin, typ, menge, artikelNr), 0);
        return knoten(auftragNr, 1, artikelNr);
    }
    int reservierungen(int teileID)
    {
        return anzahl(QStringLiteral("select count(*) from LAGERRES where TEILEID = %1").arg(teileID));
    }
    double reserviert(int teileID)
    {
        return scalar(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where TEILEID = %1").arg(teileID))
            .toDouble();
    }
    // Adds up all requisitions of the node, so a doubled one shows as a doubled quantity. As with
    // reserviert(), 0 also stands for no row at all.
    double angefordert(int teileID)
    {
        return scalar(QStringLiteral("select sum(MENGE) from ANFORDERUNG where TEILEID = %1").arg(teileID)).toDouble();
    }
};

TEST_F(Knotenregeln, StockIsAllottedAndOnlyTheRestIsOpen)
{
    artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
    bestand(QStringLiteral("WELLE"), 3);
    const int w = baum(1, QStringLiteral("WELLE"), 10);
    // The demand of 10 is reserved in full although only 3 are in stock. The allotment then says
    // how much of the reservation the stock covers, and the node keeps 10 - 3 = 7 to produce.
    EXPECT_TRUE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 10, QStringLiteral("WELLE"), QStringLiteral("E"),
                                                QStringLiteral("Kundenauftrag"), 1, 1));
    EXPECT_DOUBLE_EQ(reserviert(w), 10);
    // The fallback of -1 lies outside the expected quantities, so an allotment that could not be
    // read is not mistaken for an allotment of 0.
    EXPECT_DOUBLE_EQ(m_dispo->_Zuteilung(w).wertOder(-1), 3);
    EXPECT_DOUBLE_EQ(knotenWert(w, QStringLiteral("FERTIGUNGSMENGE")), 7);
    EXPECT_EQ(knotenText(w, QStringLiteral("DISPONIERT")), QStringLiteral("J"));
    // The expected text reads K, N, TESTER, A: the kind of order, not finished, the user and the
    // part type. The reservation carries A although the rule was called with article type E. In
    // SQL a single null column would make the whole text null and fail the check.
    EXPECT_EQ(scalar(QStringLiteral("select OBERAUFART || ERLEDIGT || BENUTZER || TEILEART from LAGERRES where TEILEID = %1")
                         .arg(w))
                  .toString(),
              QStringLiteral("KNTESTERA"));
    // a second position of the part finds the stock taken
    const int w2 = baum(2, QStringLiteral("WELLE"), 4);
    m_dispo->_Disponieren_Hauptteil(w2, kTermin, 4, QStringLiteral("WELLE"), QStringLiteral("E"),
                                    QStringLiteral("Kundenauftrag"), 2, 1);
    // Order 1 holds 10 against a stock of 3, so nothing is left for the 4 pieces of order 2.
    EXPECT_DOUBLE_EQ(m_dispo->_Zuteilung(w2).wertOder(-1), 0);
    // running the rule again replaces the reservation instead of adding one
    m_dispo->_Disponieren_Hauptteil(w, kTermin, 10, QStringLiteral("WELLE"), QStringLiteral("E"),
                                    QStringLiteral("Kundenauftrag"), 1, 1);
    EXPECT_EQ(reservierungen(w), 1);
    // The repeated run came after order 2 had made its reservation. Order 1 still gets the 3
    // pieces, so renewing a reservation does not cost the node its share of the stock.
    EXPECT_DOUBLE_EQ(m_dispo->_Zuteilung(w).wertOder(-1), 3);
}

// The operations of a node time its plan's minutes per piece (0.4 here) by
// the quantity left to produce after stock is allotted: 32 open pieces give
// 12.8 minutes, what stock covers adds nothing, and the set-up stays with
// the operation whatever is produced.
TEST_F(Knotenregeln, OperationsTimeTheMinutesPerPieceByTheQuantityLeftToProduce)
{
    kostenstelle(100, 0);
    // Open quantity and time follow from 32 pieces at 0.4 minutes: without stock 32 * 0.4 = 12.8,
    // with 20 in stock 12 * 0.4 = 4.8. A stock of 100 exceeds the demand, and the open quantity
    // stops at 0 instead of going negative.
    const struct {
        const char* artikel;
        double lager;
        double offen;
        double fzeit;
    } faelle[] = {
        {"WINKEL-A", 0, 32, 12.8},
        {"WINKEL-B", 20, 12, 4.8},
        {"WINKEL-C", 100, 0, 0},
    };
    // Each case gets its own order number and its own article, so neither stock nor reservations
    // of one case can reach the next.
    int auftrag = 10;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.artikel);
        const QString nr = QLatin1String(f.artikel);
        artikel(nr, QStringLiteral("E"));
        arbeitsgang(nr, 10, 100, 10, 0.4);
        if (f.lager > 0)
            bestand(nr, f.lager);
        const int w = baum(++auftrag, nr, 32);
        ASSERT_TRUE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 32, nr, QStringLiteral("E"),
                                                    QStringLiteral("Kundenauftrag"), auftrag, 1));
        EXPECT_DOUBLE_EQ(knotenWert(w, QStringLiteral("FERTIGUNGSMENGE")), f.offen);
        // One operation with a set-up of 10, also in the case where nothing is left to produce.
        // The cast to integer keeps decimals out of the compared text.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || cast(sum(RZEIT) as integer) from KOSTRES where "
                                        "TEILEID = %1")
                             .arg(w))
                      .toString(),
                  QStringLiteral("1/10"));
        // 0.4 has no exact binary form, so the product is compared with a tolerance.
        EXPECT_NEAR(scalar(QStringLiteral("select FZEIT from KOSTRES where TEILEID = %1").arg(w)).toDouble(), f.fzeit,
                    1e-9);
    }
}

TEST_F(Knotenregeln, NodeDemandIsRoundedToTwoDecimalsBeforeReserving)
{
    artikel(QStringLiteral("GRUPPE"), QStringLiteral("B"));
    artikel(QStringLiteral("SCHRAUBE"), QStringLiteral("K"));
    stueckliste(QStringLiteral("GRUPPE"), 10, QStringLiteral("SCHRAUBE"), 1.23456);
    const int w = baum(1, QStringLiteral("GRUPPE"), 1);
    // The demand of the sub-part is worked out from the quantity of its parent: 1 piece of GRUPPE
    // times 1.23456 gives 1.23 after rounding.
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 1, std::nullopt);
    const int s = knoten(1, 1, QStringLiteral("SCHRAUBE"));
    EXPECT_DOUBLE_EQ(m_dispo->_Teil_Bedarf(w, s), 1.23);
    // The rule is handed the unrounded quantity on purpose. The 1.23 in the reservation and in the
    // node's BEDARF shows that neither of them takes the argument as it comes.
    m_dispo->_Disponieren_Kaufteil(s, w, kTermin, 1.23456, QStringLiteral("SCHRAUBE"), QStringLiteral("Kundenauftrag"), 1, 1);
    EXPECT_DOUBLE_EQ(reserviert(s), 1.23);
    EXPECT_DOUBLE_EQ(knotenWert(s, QStringLiteral("BEDARF")), 1.23);
}

TEST_F(Knotenregeln, TotalDemandWeighsCoverageAcrossAllOrders)
{
    // The weighing is a switch of the settings object, read when a rule runs. The test turns it
    // off again further down to compare both results on the same node.
    m_dg->Dispo_Gesamtbedarf = QStringLiteral("J");
    artikel(QStringLiteral("MASCHINE"), QStringLiteral("B"));
    artikel(QStringLiteral("RAHMEN"), QStringLiteral("B"));
    artikel(QStringLiteral("MOTOR"), QStringLiteral("K"));
    stueckliste(QStringLiteral("MASCHINE"), 10, QStringLiteral("RAHMEN"), 8);
    stueckliste(QStringLiteral("MASCHINE"), 20, QStringLiteral("MOTOR"), 4);
    const int w = baum(1, QStringLiteral("MASCHINE"), 1);
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 1, std::nullopt);

    // the assembly: 13 in production against its own 8 reserved: 5 more
    // than reserved, so 8 open become 3
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, TERMIN, ERLKZ) values "
                        "(900, 1, 'RAHMEN', 13, 0, '2027-03-01', 'N')"));
    const int r = knoten(1, 1, QStringLiteral("RAHMEN"));
    // The 13 pieces in production less the 8 reserved leave 5 that nobody has claimed. They are
    // taken off the open quantity: 8 - 5 = 3.
    m_dispo->_Disponieren_Baugruppe(r, w, kTermin, 8, QStringLiteral("RAHMEN"), QStringLiteral("Kundenauftrag"), 1, 1);
    EXPECT_DOUBLE_EQ(knotenWert(r, QStringLiteral("FERTIGUNGSMENGE")), 3);

    // the purchased part: 8 more reserved elsewhere, 12 uncovered in all,
    // so 4 open become 12; without the demand list it stays undisposed
    exec(QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN, OBERAUFNR) values "
                        "('A', 'MOTOR', 8, 'N', '2027-02-01', 55)"));
    const int m = knoten(1, 1, QStringLiteral("MOTOR"));
    // No MOTOR is in stock, so the shortfall is this node's own 4 plus the 8 reserved for the
    // other order, 12 in all. With 12 open and no requisition to take them, the rule returns
    // false.
    EXPECT_FALSE(m_dispo->_Disponieren_Kaufteil(m, w, kTermin, 4, QStringLiteral("MOTOR"),
                                                QStringLiteral("Kundenauftrag"), 1, 1));
    EXPECT_DOUBLE_EQ(knotenWert(m, QStringLiteral("FERTIGUNGSMENGE")), 12);
    EXPECT_EQ(knotenText(m, QStringLiteral("DISPONIERT")), QStringLiteral("N"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 0);

    // with purchased parts on the demand list the 12 become a requisition
    m_dg->Auftrag_Teile_in_Bedarfsliste_Kaufteil = QStringLiteral("J");
    // This is the second run for the same node, and the shortfall is again 12. Had the reservation
    // of the first run been left standing beside the new one, it would have grown to 16.
    EXPECT_TRUE(m_dispo->_Disponieren_Kaufteil(m, w, kTermin, 4, QStringLiteral("MOTOR"),
                                               QStringLiteral("Kundenauftrag"), 1, 1));
    EXPECT_DOUBLE_EQ(angefordert(m), 12);
    // Reads K, K, N, 1 for part type, kind of order, finished flag and MEHNR. The requisition
    // names the purchased part K, unlike the reservations of articles, which carry A.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || OBERAUFART || ERLEDIGT || MEHNR from ANFORDERUNG where TEILEID = %1")
                         .arg(m))
                  .toString(),
              QStringLiteral("KKN1"));
    // The requisition has taken over the whole quantity, so nothing stays open on the node and it
    // can count as disposed.
    EXPECT_DOUBLE_EQ(knotenWert(m, QStringLiteral("FERTIGUNGSMENGE")), 0);

    // without the weighing the open quantity stays as reserved
    m_dg->Dispo_Gesamtbedarf = QStringLiteral("N");
    m_dispo->_Disponieren_Baugruppe(r, w, kTermin, 8, QStringLiteral("RAHMEN"), QStringLiteral("Kundenauftrag"), 1, 1);
    // The node stood at 3 from the weighed run. The rule starts again from the 8 it is given and
    // does not build on the stored value.
    EXPECT_DOUBLE_EQ(knotenWert(r, QStringLiteral("FERTIGUNGSMENGE")), 8);
}

TEST_F(Knotenregeln, AFailedReservationLeavesTheNodeUndisposedAndIsReported)
{
    artikel(QStringLiteral("KAPUTT"), QStringLiteral("E"));
    // The trigger lets each reservation of this part fail in the database, so the rule meets a
    // real SQL error. Other parts can still be reserved.
    exec(QStringLiteral("create trigger TEST_LAGERRES_FEHLER for LAGERRES before insert as begin "
                        "if (new.TEILENR = 'KAPUTT') then exception E_TEILEBAUM; end"));
    const int w = baum(1, QStringLiteral("KAPUTT"), 2);
    EXPECT_FALSE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 2, QStringLiteral("KAPUTT"), QStringLiteral("E"),
                                                 QStringLiteral("Kundenauftrag"), 1, 1));
    // The messages are fetched before the order run below, which could add messages of its own to
    // the one expected here.
    const QStringList gesagt = mitteilungen();
    EXPECT_EQ(knotenText(w, QStringLiteral("DISPONIERT")), QStringLiteral("N"));
    // told to the window, not reported by the module
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_TRUE(gesagt.first().contains(QStringLiteral("Die Reservierung für Teil KAPUTT")));
    EXPECT_TRUE(berichte().isEmpty());
    // The failure carries through to the order: the run returns 1 instead of 0 and the position
    // keeps its N, so it does not pass for disposed.
    EXPECT_EQ(m_dispo->_Auftrag_Disponieren(1, 1), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = 1")).toString(), QStringLiteral("N"));
}

// an old reservation that cannot be removed stops the rule: a new one
// beside it would hold the stock twice
TEST_F(Knotenregeln, AReservationThatCannotBeRemovedIsNotHeldTwice)
{
    artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
    const int w = baum(1, QStringLiteral("WELLE"), 10);
    m_dispo->_Disponieren_Hauptteil(w, kTermin, 10, QStringLiteral("WELLE"), QStringLiteral("E"),
                                    QStringLiteral("Kundenauftrag"), 1, 1);
    // The test only means something if there is a reservation to remove, so it ends here when the
    // first run has made none.
    ASSERT_EQ(reservierungen(w), 1);
    // Created only after the first run: that run had to make the reservation which now resists
    // deletion.
    exec(QStringLiteral("create trigger TEST_LAGERRES_FEST for LAGERRES before delete as begin "
                        "exception E_TEILEBAUM; end"));
    EXPECT_FALSE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 10, QStringLiteral("WELLE"), QStringLiteral("E"),
                                                 QStringLiteral("Kundenauftrag"), 1, 1));
    const QStringList gesagt = mitteilungen();
    EXPECT_EQ(reservierungen(w), 1);
    // The count and the sum are both checked. A second reservation beside the old one would show
    // as 2 rows and a quantity of 20.
    EXPECT_DOUBLE_EQ(reserviert(w), 10);
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_TRUE(gesagt.first().startsWith(QStringLiteral("Problem beim Löschen der Reservierung für TeileID '%1'.")
                                              .arg(w)))
        << gesagt.first().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// an allotment the database cannot give stops the rule: counted as 0 the
// whole demand would go on into production or onto the demand list
TEST_F(Knotenregeln, AnAllotmentThatCannotBeReadLeavesTheNodeUndisposed)
{
    artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
    bestand(QStringLiteral("WELLE"), 3);
    const int w = baum(1, QStringLiteral("WELLE"), 10);
    // The procedure keeps its parameter and its return column and only its body changes, so the
    // call still matches and the error arises when it runs.
    exec(QStringLiteral("alter procedure FERT_GET_STUECKFERT_ZUTEILUNG (INUMMER INTEGER) returns (DZUTEILUNGSMENGE "
                        "DOUBLE PRECISION) as begin exception E_TEILEBAUM; end"));
    EXPECT_FALSE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 10, QStringLiteral("WELLE"), QStringLiteral("E"),
                                                 QStringLiteral("Kundenauftrag"), 1, 1));
    const QStringList gesagt = mitteilungen();
    EXPECT_EQ(knotenText(w, QStringLiteral("DISPONIERT")), QStringLiteral("N"));
    // Neither 7, the rest after the stock of 3, nor the full 10 may be written to the node,
    // because the rule does not know which one is right.
    EXPECT_DOUBLE_EQ(knotenWert(w, QStringLiteral("FERTIGUNGSMENGE")), 0);
    EXPECT_EQ(gesagt, QStringList{QStringLiteral("Fehler beim Ermitteln der Zuteilungsmenge!")});
    // Asked directly, the allotment reports an error as its kind of result, which sets it apart
    // from a valid quantity of 0.
    EXPECT_EQ(m_dispo->_Zuteilung(w).art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Knotenregeln, StockOrderRootReservesNothingAndWaitsForItsSubParts)
{
    artikel(QStringLiteral("LAGERGRUPPE"), QStringLiteral("B"));
    artikel(QStringLiteral("TEIL"), QStringLiteral("K"));
    stueckliste(QStringLiteral("LAGERGRUPPE"), 10, QStringLiteral("TEIL"), 2);
    const int w = baum(1, QStringLiteral("LAGERGRUPPE"), 5, QStringLiteral("Lagerauftrag"));
    EXPECT_FALSE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 5, QStringLiteral("LAGERGRUPPE"), QStringLiteral("B"),
                                                 QStringLiteral("Lagerauftrag"), 1, 1));
    // There is a reservation row, but its quantity is 0: an order that produces for stock must not
    // claim the stock it is meant to fill. All 5 pieces stay to be produced.
    EXPECT_EQ(reservierungen(w), 1);
    EXPECT_DOUBLE_EQ(reserviert(w), 0);
    EXPECT_DOUBLE_EQ(knotenWert(w, QStringLiteral("FERTIGUNGSMENGE")), 5);
    // the whole run: the sub-part is covered by stock, then the root is disposed
    bestand(QStringLiteral("TEIL"), 100);
    // the root comes first and waits for its sub-part; the run goes over
    // the tree again until it is done
    EXPECT_EQ(m_dispo->_Auftrag_Disponieren(1, 0), 0);
    EXPECT_EQ(knotenText(knoten(1, 1, QStringLiteral("TEIL")), QStringLiteral("DISPONIERT")), QStringLiteral("J"));
    // 5 assemblies with 2 parts each need 10, which the stock of 100 covers.
    EXPECT_DOUBLE_EQ(reserviert(knoten(1, 1, QStringLiteral("TEIL"))), 10);
    EXPECT_EQ(knotenText(w, QStringLiteral("DISPONIERT")), QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = 1")).toString(), QStringLiteral("J"));
}

TEST_F(Knotenregeln, ServicesOfTankOrdersAlwaysGoOnTheDemandList)
{
    artikel(QStringLiteral("TANK"), QStringLiteral("B"));
    artikel(QStringLiteral("PRUEFUNG"), QStringLiteral("D"));
    stueckliste(QStringLiteral("TANK"), 10, QStringLiteral("PRUEFUNG"), 1);
    const int w = baum(1, QStringLiteral("TANK"), 3, QStringLiteral("Lagerauftrag Tank"));
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 3, std::nullopt);
    const int d = knoten(1, 1, QStringLiteral("PRUEFUNG"));
    // The test sets no demand list switch for services; the order type Lagerauftrag Tank is what
    // leads to the requisition of 3 * 1 = 3.
    EXPECT_TRUE(m_dispo->_Disponieren_Dienstleistung(d, w, kTermin, 3, QStringLiteral("PRUEFUNG"),
                                                     QStringLiteral("Lagerauftrag Tank"), 1, 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and MENGE = 3 and "
                                    "TEILEART = 'D'")
                         .arg(d)),
              1);
    // The demand has moved to the requisition, so the node itself no longer asks for it.
    EXPECT_DOUBLE_EQ(knotenWert(d, QStringLiteral("BEDARF")), 0);
    // one that already has its requisition gets no second one
    m_dispo->_Disponieren_Dienstleistung(d, w, kTermin, 3, QStringLiteral("PRUEFUNG"),
                                         QStringLiteral("Lagerauftrag Tank"), 1, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(d)), 1);
}

TEST_F(Knotenregeln, PurchasedRootOnTheDemandListIsRequisitionedInFull)
{
    m_dg->Auftrag_Teile_in_Bedarfsliste_Kaufteil = QStringLiteral("J");
    artikel(QStringLiteral("ZUKAUF"), QStringLiteral("K"));
    bestand(QStringLiteral("ZUKAUF"), 2);
    const int w = baum(1, QStringLiteral("ZUKAUF"), 5);
    EXPECT_TRUE(m_dispo->_Disponieren_Hauptteil(w, kTermin, 5, QStringLiteral("ZUKAUF"), QStringLiteral("K"),
                                                QStringLiteral("Kundenauftrag"), 1, 1));
    EXPECT_DOUBLE_EQ(m_dispo->_Zuteilung(w).wertOder(-1), 2);
    // The stock of 2 is allotted, yet the requisition covers the full 5 and not the remaining 3.
    // Keep this apart from the sub-part rule, which requisitions the quantity left open.
    EXPECT_DOUBLE_EQ(angefordert(w), 5);
}

TEST_F(Knotenregeln, SubPartIsNeededWhenTheParentsFirstOperationStarts)
{
    kostenstelle(1, 2);
    artikel(QStringLiteral("GEHAEUSE"), QStringLiteral("B"));
    artikel(QStringLiteral("DECKEL"), QStringLiteral("E"));
    stueckliste(QStringLiteral("GEHAEUSE"), 10, QStringLiteral("DECKEL"), 1);
    const int w = baum(1, QStringLiteral("GEHAEUSE"), 1);
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 1, std::nullopt);
    const int d = knoten(1, 1, QStringLiteral("DECKEL"));
    m_dispo->_Disponieren_Einzelteil(d, w, kTermin, 1, QStringLiteral("DECKEL"), QStringLiteral("Kundenauftrag"), 1, 1);
    // GEHAEUSE has no operations yet, so its part is needed on the due date of the order itself.
    EXPECT_EQ(knotenText(d, QStringLiteral("cast(TERMIN as date)")), QStringLiteral("2027-03-15"));

    arbeitsgang(QStringLiteral("GEHAEUSE"), 10, 1);
    // Returns the start of the first operation. 15 March 2027 is a Monday, and 11 March, the
    // Thursday before, lies two weekdays earlier. The operations must exist before the rule runs
    // again, or the part would keep the later date.
    EXPECT_EQ(m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GEHAEUSE"), w, 1, kTermin), QDate(2027, 3, 11));
    m_dispo->_Disponieren_Einzelteil(d, w, kTermin, 1, QStringLiteral("DECKEL"), QStringLiteral("Kundenauftrag"), 1, 1);
    EXPECT_EQ(knotenText(d, QStringLiteral("cast(TERMIN as date)")), QStringLiteral("2027-03-11"));
    // The reservation has to move with the node, otherwise the stock would be claimed for a day on
    // which the part is already needed.
    EXPECT_EQ(scalar(QStringLiteral("select cast(TERMIN as date) from LAGERRES where TEILEID = %1").arg(d)).toString(),
              QStringLiteral("2027-03-11"));
}

TEST_F(Knotenregeln, SwitchesAndMaterialsDisposedOutsideTheOrder)
{
    material(20, QStringLiteral("N"));
    artikel(QStringLiteral("TRAEGER"), QStringLiteral("E"), QStringLiteral("J"), 20, 2);
    const int w = baum(1, QStringLiteral("TRAEGER"), 4);
    // A material node carries the material number as its part number, here 20 as text.
    const int m = knoten(1, 1, QStringLiteral("20"));
    // a material not disposed within the order is marked disposed, nothing reserved
    EXPECT_TRUE(m_dispo->_Disponieren_Material(m, w, kTermin, 2, QStringLiteral("20"), QStringLiteral("Kundenauftrag"), 1, 1));
    EXPECT_EQ(reservierungen(m), 0);
    // the direct rule does reserve it, as material
    m_dispo->_Stueckfert_Daten_Aendern(w, QString(), -1, 4, std::nullopt);
    m_dispo->_Disponieren_Material_Direkt(m, w, kTermin, 2, QStringLiteral("20"), QStringLiteral("Kundenauftrag"), 1, 1);
    // M marks the reservation as material. The long row of zeros is how the database writes a
    // floating point value when it is joined to text.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || '|' || RESERVIERUNGSMENGE from LAGERRES where TEILEID = %1").arg(m))
                  .toString(),
              QStringLiteral("M|2.000000000000000"));

    // only "N" switches automatic reservation off
    for (const char* wert : {"", "J", "N"}) {
        m_dg->EINZELTEILE_AUTOM_RESERVIEREN = QLatin1String(wert);
        EXPECT_EQ(m_dispo->_Autom_Reservieren(QStringLiteral("E")), QLatin1String(wert) != QLatin1String("N")) << wert;
    }
    // The switch for single parts still stands at N from the last round of the loop, and a type it
    // does not concern is reserved automatically all the same.
    EXPECT_TRUE(m_dispo->_Autom_Reservieren(QStringLiteral("X")));
}

// the total-demand weighing of purchased parts and materials: the open
// quantity against the part's shortfall over all orders
TEST(FehlmengeAnrechnen, OpenQuantityAgainstShortfall)
{
    // danach is the open quantity after the call, and gedeckt the return value, true when nothing
    // of the node stays open.
    struct Fall {
        double fehlmenge, offen;
        bool gedeckt;
        double danach;
    };
    // A shortfall of 0 settles the node outright. A surplus is taken off, 4 - 1 = 3, but never
    // below 0, so a surplus of 6 also ends at 0. With a real shortfall the larger of the two
    // numbers counts: 2 against 4 stays 4, 7 against 4 becomes 7.
    for (const Fall& f : {Fall{0, 4, true, 0},      // nothing missing over all orders
                          Fall{-1, 4, false, 3},    // stock left over lowers the node
                          Fall{-4, 4, true, 0},     // ... and covers it when it is as large
                          Fall{-6, 4, true, 0},     // ... or larger
                          Fall{2, 4, false, 4},     // a smaller shortfall keeps the node
                          Fall{4, 4, false, 4},
                          Fall{7, 4, false, 7}}) {  // a larger shortfall raises it
        // A copy, because the function changes the quantity in place and the table entry is const.
        double offen = f.offen;
        EXPECT_EQ(dispo::fehlmengeAnrechnen(f.fehlmenge, offen), f.gedeckt) << f.fehlmenge;
        EXPECT_DOUBLE_EQ(offen, f.danach) << f.fehlmenge;
    }
}

} // namespace
