// The panels of a production order position: cost gauges, the demand tree
// and the planned operations.
#include <gtest/gtest.h>

#include "disposition/daten/tests/dispotest.h"
#include "disposition/lagerauf/positionspanels.h"

namespace {

// The percentage is the actual cost as a share of the target, and red only starts above the
// target: 101 of 100 gives 101 and red, while exactly 100 of 100 stays plain. A target of 0 yields
// 0 percent and no red even with 50 already spent, so nothing is divided by zero. 1 of 3 shows
// that fractions end up as a whole number, 33.
TEST(Kostenanzeige, GaugeFollowsActualAgainstTarget)
{
    struct Fall {
        double soll, ist;
        int prozent;
        bool rot;
    };
    for (const Fall& f : {Fall{100, 101, 101, true}, Fall{100, 100, 100, false}, Fall{0, 50, 0, false},
                          Fall{200, 50, 25, false}, Fall{3, 1, 33, false}}) {
        const TKostenAnzeige k = _Kosten_Bewerten(f.soll, f.ist);
        EXPECT_EQ(k.Prozent, f.prozent) << f.soll << "/" << f.ist;
        EXPECT_EQ(k.Rot, f.rot) << f.soll << "/" << f.ist;
    }
}

// Every test starts from the same small order: order 123, position 1, ten GEHAEUSE, each needing
// two SCHARNIER and material 4711, with one operation planned at cost centre 1. Changing these
// quantities shifts expected values further down.
class Positionspanels : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        material(4711);
        // Articles, bill of materials and cost centre have to exist before the tree and the
        // operations are generated at the end of this method, because both are derived from them.
        artikel(QStringLiteral("GEHAEUSE"), QStringLiteral("B"), QStringLiteral("J"), 4711, 4);
        artikel(QStringLiteral("SCHARNIER"), QStringLiteral("K"));
        exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Gehäuse groß' where ARTIKELNR = 'GEHAEUSE'"));
        // Two hinges per housing, times the ten ordered, gives the 20 that the tree test looks for
        // in the hinge's text.
        stueckliste(QStringLiteral("GEHAEUSE"), 10, QStringLiteral("SCHARNIER"), 2);
        kostenstelle(1, 0);
        exec(QStringLiteral("update KOSTENST set KSTDSATZ = 60, KGEMKOST = 0 where KOSTENSTNR = 1"));
        arbeitsgang(QStringLiteral("GEHAEUSE"), 10, 1);
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (123, '2027-01-04', 'TESTER')"));
        m_dispo->_Stueckfert_Erzeugen(123, 1, mv::testing::kTermin, QStringLiteral("Lagerauftrag"), 10,
                                      QStringLiteral("GEHAEUSE"));
        // The root's number is only known once the tree has been generated, and generating the
        // operations in turn needs it, so these three steps can't be reordered.
        m_wurzel = knoten(123, 1, QStringLiteral("GEHAEUSE"));
        m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GEHAEUSE"), m_wurzel, 10, mv::testing::kTermin);
    }
    // Database number of the housing's root node in position 1. The tests use it to read
    // operations and to link an order position to its tree.
    int m_wurzel = 0;
};

TEST_F(Positionspanels, TreeTicksCoveredPartsAndMaterialIsALeaf)
{
    const int scharnier = knoten(123, 1, QStringLiteral("SCHARNIER"));
    // Allocating the full requirement is what gets the hinge ticked. Only this one node is
    // changed, so the material stays as generated.
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = BEDARF where NUMMER = %1").arg(scharnier));
    // The third argument comes back as the root's requirement, 8, although the tree was generated
    // for 10. The hinge below still shows 20,00 and not 16, so the stored requirements of the
    // children aren't rescaled.
    const QList<TBedarfsknoten> baum = _Bedarfsbaum(123, 1, 8);
    ASSERT_EQ(baum.size(), 3);
    EXPECT_EQ(baum[0].Text, QStringLiteral("GEHAEUSE  Gehäuse groß"));
    EXPECT_DOUBLE_EQ(baum[0].Bedarf, 8);
    for (const TBedarfsknoten& k : baum.mid(1)) {
        // Eltern is the parent's index in the returned list, not its database number: the root
        // sits at index 0, while its own number can't be 0, since the operations test finds
        // operations under that number and none under 0.
        EXPECT_EQ(k.Eltern, 0);
        // The children are told apart by part number, so the test doesn't depend on the order in
        // which hinge and material arrive.
        if (k.TeileNr == QLatin1String("SCHARNIER")) {
            EXPECT_TRUE(k.Abgehakt);
            EXPECT_TRUE(k.Text.startsWith(QStringLiteral("20,00 SCHARNIER  "))) << k.Text.toStdString();
        } else {
            EXPECT_EQ(k.TeileArt, QStringLiteral("M"));
            EXPECT_FALSE(k.Abgehakt);
            EXPECT_TRUE(k.Text.contains(QStringLiteral("4711 Blech"))) << k.Text.toStdString();
        }
    }
    // no tree: nothing
    EXPECT_TRUE(_Bedarfsbaum(123, 2, 1).isEmpty());
}

TEST_F(Positionspanels, OperationsAreReadAndWritten)
{
    QList<TArbeitsgang> ag = _Arbeitsgaenge_Lesen(m_wurzel);
    ASSERT_EQ(ag.size(), 1);
    EXPECT_EQ(ag[0].KostSt, 1);
    ag[0].Erledigt = QStringLiteral("J");
    ag[0].RZeit = 12.5;
    // Saving is checked by reading the operation again from the database, not by looking at the
    // changed object.
    ASSERT_TRUE(_Arbeitsgang_Speichern(ag[0]));
    ag = _Arbeitsgaenge_Lesen(m_wurzel);
    EXPECT_EQ(ag[0].Erledigt, QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(ag[0].RZeit, 12.5);
    EXPECT_TRUE(_Arbeitsgaenge_Lesen(0).isEmpty());

    // what the database refuses is answered with the message; no box, nothing written
    exec(QStringLiteral("create trigger TEST_KOSTRES_SPERRE for KOSTRES before update as begin exception "
                        "E_TEILEBAUM; end"));
    // A copy takes the changes, so the refused values never mix with what was last stored.
    TArbeitsgang geaendert = ag[0];
    geaendert.RZeit = 99;
    geaendert.Arbgang = QStringLiteral("Schleifen");
    // Both write calls run while this array is being initialised, after the trigger is in place
    // and before the loop looks at their answers.
    const struct {
        const char* name;
        TErgebnis<> antwort;
        const char* meldung;
    } faelle[] = {
        {"operation", _Arbeitsgang_Speichern(geaendert), "Fehler beim Speichern der Arbeitsgangdaten."},
        {"text", _Arbeitsgangtext_Schreiben(geaendert), "Fehler beim Speichern der Arbeitsgangbezeichnung."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.antwort.Meldung(), QString::fromUtf8(f.meldung));
        // The message is the readable sentence, while the detail carries the database's own error,
        // recognisable here by the name of the exception the trigger raises.
        EXPECT_TRUE(f.antwort.Detail().contains(QStringLiteral("E_TEILEBAUM"))) << f.antwort.Detail().toStdString();
    }
    ag = _Arbeitsgaenge_Lesen(m_wurzel);
    EXPECT_DOUBLE_EQ(ag[0].RZeit, 12.5);
    EXPECT_NE(ag[0].Arbgang, QStringLiteral("Schleifen"));
    // A refused write reaches the caller through the return value alone and files no report,
    // unlike the failed cost read in the next test.
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Positionspanels, CostsOfAPositionAddUp)
{
    // The set-up creates the tree but no order position. This row supplies it and points to the
    // tree through TEILEID.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (1, 123, 1, "
                        "'GEHAEUSE', 10, %1)")
             .arg(m_wurzel));
    const TPositionskosten k = _Kosten_Lesen(123, 1, QStringLiteral("GEHAEUSE"));
    EXPECT_DOUBLE_EQ(k.Gesamt.Soll, k.Material.Soll + k.Teile.Soll + k.Fertigung.Soll);
    EXPECT_DOUBLE_EQ(k.Gesamt.Ist, k.Material.Ist + k.Teile.Ist + k.Fertigung.Ist);
    EXPECT_GT(k.Fertigung.Soll, 0);
    EXPECT_EQ(k.Fertigung.Prozent, 0);  // nothing done yet
    // the sheet of the housing's material (no price yet), booked out for the
    // position
    EXPECT_DOUBLE_EQ(k.Material.Soll, 0);
    // The movement belongs to the position through BELEGART 'F', BELEGNR 123 and BELEGPOS 1. WERT
    // counts as the value of the whole movement: the actual cost becomes 3, neither multiplied by
    // the quantity of 2 nor negated by its sign.
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILENR, TEILEART, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS) "
                        "values (gen_id(GEN_LAGERBEW, 1), '4711', 'M', -2, 3, 'F', 123, 1)"));
    EXPECT_DOUBLE_EQ(_Kosten_Lesen(123, 1, QStringLiteral("GEHAEUSE")).Material.Ist, 3.0);
    EXPECT_TRUE(berichte().isEmpty()) << berichte().value(0).fehler.toStdString();
    const TPositionskosten leer = _Kosten_Lesen(0, 1, QStringLiteral("GEHAEUSE"));
    EXPECT_DOUBLE_EQ(leer.Gesamt.Soll, 0);
    // a cost that cannot be read: reported under its routine, counted as 0
    exec(QStringLiteral("drop procedure FERT_GET_UTEILEKOSTEN_IST"));
    // The remaining costs are still read when one of them fails, so the call returns normally and
    // the failure shows only in the single report checked below.
    EXPECT_DOUBLE_EQ(_Kosten_Lesen(123, 1, QStringLiteral("GEHAEUSE")).Teile.Ist, 0);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataFertigung._Fert_Get_Uteile_Kosten_Ist()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Ermitteln der Ist-Unterteilekosten.")));
}

TEST_F(Positionspanels, RequisitionsAreThoseOfTheWholeProductionOrder)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (124, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, TEILENR, MENGE, UNTERAUFNR, UNTERAUFPOS) "
                        "values (1, 500, 2, 'GEHAEUSE', 4, 123, 1)"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, TEILENR, MENGE, UNTERAUFNR, UNTERAUFPOS) "
                        "values (2, 501, 1, 'SCHARNIER', 6, 123, 2)"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, TEILENR, MENGE, UNTERAUFNR, UNTERAUFPOS) "
                        "values (3, 502, 1, 'GEHAEUSE', 1, 124, 1)"));
    // Only the order number is passed, so requisitions for positions 1 and 2 of order 123 both
    // appear, while the one for order 124 stays out. The rows name the requesting order and
    // position, 500/2 and 501/1, not the supplying one.
    const QList<TSummAnforderung> a = _Summ_Anforderungen_Lesen(123);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].OberAufNr, 500);
    EXPECT_EQ(a[0].OberAufPos, 2);
    EXPECT_EQ(a[0].TeileNr, QStringLiteral("GEHAEUSE"));
    EXPECT_DOUBLE_EQ(a[0].Menge, 4);
    EXPECT_EQ(a[1].OberAufNr, 501);
    EXPECT_TRUE(_Summ_Anforderungen_Lesen(999).isEmpty());
}

TEST_F(Positionspanels, PurchaseOrdersOfAPositionAndOfOnePart)
{
    EXPECT_EQ(_Bestellungen_Zaehlen(123, 1), 0);
    EXPECT_EQ(_Erste_Bestellung(123, 1), 0);
    // two purchase orders for position 1 (one of them with two lines), an
    // inquiry and a customer order line with the same numbers that do not count
    const char* belege[][2] = {{"70", "B"}, {"71", "B"}, {"72", "A"}, {"73", "B"}};
    for (const auto& b : belege)
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (%1, '%2')").arg(b[0], b[1]));
    struct Zeile {
        int nummer, bestNr;
        const char* teil;
        const char* aufart;
    };
    // In the insert, %1 appears twice, so the running number fills both NUMMER and BESTPOS.
    for (const Zeile& z : {Zeile{1, 70, "SCHARNIER", "F"}, Zeile{2, 70, "GEHAEUSE", "F"}, Zeile{3, 71, "SCHARNIER", "F"},
                           Zeile{4, 72, "SCHARNIER", "F"}, Zeile{5, 73, "SCHARNIER", "K"}})
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR) values "
                            "(%1, %2, %1, 123, 1, '%3', '%4')")
                 .arg(z.nummer)
                 .arg(z.bestNr)
                 .arg(QString::fromLatin1(z.aufart), QString::fromLatin1(z.teil)));
    EXPECT_EQ(_Bestellungen_Zaehlen(123, 1), 2);
    EXPECT_EQ(_Bestellungen_Zaehlen(123, 1, QStringLiteral("SCHARNIER")), 2);
    EXPECT_EQ(_Bestellungen_Zaehlen(123, 1, QStringLiteral("GEHAEUSE")), 1);
    EXPECT_EQ(_Bestellungen_Zaehlen(123, 2, QStringLiteral("SCHARNIER")), 0);
    EXPECT_EQ(_Erste_Bestellung(123, 1), 70);
}

TEST_F(Positionspanels, DocumentsOfAPositionArePurchasesAndDeliveryNotesOfTheProductionOrder)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    // Both orders share type and supplier, so only the AUFART of their lines can decide which one
    // belongs to the production order.
    for (const char* b : {"70", "73"})
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, LIEFNR, DATUM) values (%1, 'B', 10001, "
                            "'2027-01-05')")
                 .arg(QLatin1String(b)));
    // a line for production order 123/1 and one for customer order 123/1
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR, BMENGE, "
                        "LMENGE) values (1, 70, 1, 123, 1, 'F', 'SCHARNIER', 20, 5)"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR, BMENGE) "
                        "values (2, 73, 1, 123, 1, 'K', 'SCHARNIER', 9)"));
    // a delivery note to a supplier for the position, one for another position
    exec(QStringLiteral("insert into LIEFKOPFLIEFERANT (LIEFSCHNR, LIEFERANT, DRUCKDATUM) values (900, 10001, "
                        "'2027-01-06')"));
    // For a delivery note the quantity sent, 10, is expected in BMenge and the quantity returned,
    // 4, in LMenge, the same two fields that hold ordered and delivered quantities for a purchase.
    exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LIEFERANT, AUFTRAGNR, POS, "
                        "LMENGE, MENGE_ZURUECK, AUFART, ERLEDIGT) values (1, 900, 1, 10001, 123, 1, 10, 4, 'F', 'N')"));
    exec(QStringLiteral("insert into LIEFPOSLIEFERANT (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LIEFERANT, AUFTRAGNR, POS, "
                        "LMENGE, AUFART) values (2, 900, 2, 10001, 123, 2, 1, 'F')"));
    const QList<TPositionsbeleg> belege = _Belege_Lesen(123, 1);
    ASSERT_EQ(belege.size(), 2);
    // BelegArt tells the two sources apart in the merged list: 1 marks a purchase order, 5 a
    // delivery note to a supplier.
    EXPECT_EQ(belege[0].BelegArt, 1);
    EXPECT_EQ(belege[0].BelegNr, 70);
    EXPECT_EQ(belege[0].Name, QStringLiteral("WEBER"));
    EXPECT_DOUBLE_EQ(belege[0].BMenge, 20);
    EXPECT_DOUBLE_EQ(belege[0].LMenge, 5);
    EXPECT_EQ(belege[1].BelegArt, 5);
    EXPECT_EQ(belege[1].BelegNr, 900);
    EXPECT_EQ(belege[1].Name, QStringLiteral("WEBER"));
    EXPECT_DOUBLE_EQ(belege[1].BMenge, 10);
    EXPECT_DOUBLE_EQ(belege[1].LMenge, 4);
    EXPECT_FALSE(belege[1].Erledigt);
    EXPECT_TRUE(_Belege_Lesen(123, 3).isEmpty());
}

TEST_F(Positionspanels, TreeRowKnowsItsPositionAndTextIsWrittenAlone)
{
    // a part of a second tree of the same order, and a root itself
    m_dispo->_Stueckfert_Erzeugen(123, 2, mv::testing::kTermin, QStringLiteral("Lagerauftrag"), 1,
                                  QStringLiteral("GEHAEUSE"));
    // The same part occurs in both trees of order 123, so the position has to come from the node
    // itself and can't be inferred from order and part number.
    EXPECT_EQ(_Knoten_Aufpos(knoten(123, 1, QStringLiteral("SCHARNIER"))), 1);
    EXPECT_EQ(_Knoten_Aufpos(knoten(123, 2, QStringLiteral("SCHARNIER"))), 2);
    EXPECT_EQ(_Knoten_Aufpos(m_wurzel), 1);
    // An unknown node answers with position 0 instead of failing.
    EXPECT_EQ(_Knoten_Aufpos(-5), 0);
    QList<TArbeitsgang> ag = _Arbeitsgaenge_Lesen(m_wurzel);
    ASSERT_EQ(ag.size(), 1);
    const double rzeit = ag[0].RZeit;
    ag[0].Arbgang = QStringLiteral("Fräsen");
    ag[0].RZeit = rzeit + 99;  // not written by the text
    // The object carries a changed time as well as a new text, which shows that this call stores
    // the text alone, whereas _Arbeitsgang_Speichern also writes the time.
    ASSERT_TRUE(_Arbeitsgangtext_Schreiben(ag[0]));
    ag = _Arbeitsgaenge_Lesen(m_wurzel);
    EXPECT_EQ(ag[0].Arbgang, QStringLiteral("Fräsen"));
    EXPECT_DOUBLE_EQ(ag[0].RZeit, rzeit);
}

} // namespace
