// The disposition of a production-order position: service and dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <QCheckBox>
#include <QMenu>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QHeaderView>
#include <functional>

#include "core/data/testing/werterledigt.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/dispofertigung/fdispofertigung.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"

// the production orders' overview, linked in
void Formulare_Fertigungsuebersicht_Registrieren(TFormularRegister& r);

namespace mv::testing {

// Adds the disposition service to the database helpers of DispoTest. A test enters articles, bill
// lines and stock, creates an order position with fertigungsposition() and has its tree built,
// either by the service through m_dienst or by the dialog's Anzeigen(). It then acts on a node and
// reads the tables back with anzahl(), scalar() and knotenWert(), so what counts is the stored row
// as well as the returned result. Service tests look nodes up by part number with knotenVon();
// dialog tests select the tree item and press buttons.
class DispoFertigungTest : public DispoTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the service is created when the base's preparations
        // are complete; TearDown() undoes the two in reverse order.
        DispoTest::SetUp();
        m_dienst = std::make_unique<TDispoFertigungDienst>();
    }
    void TearDown() override
    {
        // The service goes before the base fixture is torn down, so it does not outlive what the
        // base provides to the tests.
        m_dienst.reset();
        DispoTest::TearDown();
    }
    // Writes an order header and one position, then returns the same key data as the struct the
    // service takes. Each call inserts the header again, so a test uses one call per order number;
    // a second order gets its own number, as 500 and 501 do. TEILEID 0 means that no production
    // tree is linked to the position yet. The row's date is a literal while the struct takes
    // kTermin, so changing one does not move the other.
    TFertDispoPosition fertigungsposition(int nr, int pos, const QString& teil, double menge)
    {
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM) values (%1, current_timestamp)").arg(nr));
        // The row number is order number times ten plus position: order 500, position 1 gives
        // 5001. That stays unique while positions are below 10; order 50 with position 11 and
        // order 51 with position 1 would both give 511.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, TEILENR, TERMIN, ERLKZ, TEILEID) values "
                            "(%1, %2, %3, %4, '%5', '2027-03-15', 'N', 0)")
                 .arg(nr * 10 + pos)
                 .arg(nr)
                 .arg(pos)
                 .arg(menge)
                 .arg(teil));
        TFertDispoPosition p;
        p.AuftragNr = nr;
        p.AufPos = pos;
        p.TeileNr = teil;
        p.Bedarf = menge;
        p.Termin = kTermin;
        return p;
    }
    // Reads the tree from the service again on every call, so the node returned is a snapshot:
    // after a step that changes it, the node has to be fetched anew. With a part that occurs at
    // several places in the tree, the first one in reading order is taken.
    TDispoKnoten knotenVon(const TFertDispoPosition& p, const QString& teil)
    {
        for (const auto& k : m_dienst->Baum_Lesen(p))
            if (k.TeileNr == teil)
                return k;
        // A missing part is recorded as a failure without ending the test; the caller goes on with
        // an empty node, and the checks that follow it will usually fail too.
        ADD_FAILURE() << teil.toStdString();
        return {};
    }
    // Exists from SetUp() to TearDown(); each test gets a new service.
    std::unique_ptr<TDispoFertigungDienst> m_dienst;
};

TEST_F(DispoFertigungTest, TheFirstLevelIsBuiltOnceAndLinkedToThePosition)
{
    // The tree is built twice for one position and once for another that comes from the
    // cost-centre loading. The first position must get the first level only and keep its tree on
    // the second call.
    material(4711);
    // The last two arguments tie the article to material 4711 with 4 parts out of one unit, which
    // is where the 0.25 per part checked below comes from.
    artikel(QStringLiteral("FG"), QStringLiteral("B"), QStringLiteral("J"), 4711, 4);
    artikel(QStringLiteral("UB"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    // Two UB per FG with a lead time of 3 days; the lead time must arrive in VORLAUFTAGE of the
    // node.
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("UB"), 2, 3);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("E1"), 5);
    stueckliste(QStringLiteral("UB"), 10, QStringLiteral("E1"), 1);
    const TFertDispoPosition p = fertigungsposition(500, 1, QStringLiteral("FG"), 3);
    bool neu = false;
    // A failed build yields -1 here, and the assertion after it ends the test before that number
    // is used as a node key.
    const int wurzel = m_dienst->Stueckliste_Anlegen(p, &neu).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    EXPECT_TRUE(neu);
    // The position holds the number of its root node. This link is what a later step can start
    // from to find the tree of the position.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = 500 and POS = 1")).toInt(), wurzel);
    // root, material (1/4 per part), one row per line of the first level only
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 4);
    // One unit of material gives 4 parts, so a part needs 1 / 4 = 0.25 of it.
    EXPECT_DOUBLE_EQ(knotenWert(knotenVon(p, QStringLiteral("4711")).Nummer, QStringLiteral("MENGE")), 0.25);
    EXPECT_EQ(knotenWert(knotenVon(p, QStringLiteral("UB")).Nummer, QStringLiteral("VORLAUFTAGE")), 3);
    EXPECT_DOUBLE_EQ(knotenWert(wurzel, QStringLiteral("BEDARF")), 3);
    // Demand is the quantity per part times the quantity of the position: 2 × 3 = 6 for UB, and
    // 0.25 × 3 = 0.75 for the material.
    EXPECT_DOUBLE_EQ(m_dienst->Bedarf(knotenVon(p, QStringLiteral("UB")).Nummer), 6);
    EXPECT_DOUBLE_EQ(m_dienst->Bedarf(knotenVon(p, QStringLiteral("4711")).Nummer), 0.75);
    // A second call for the same position returns the existing root and sets the flag to false.
    // The row count of 4 shows that nothing was added beside it.
    EXPECT_EQ(m_dienst->Stueckliste_Anlegen(p, &neu).wertOder(-1), wurzel);
    EXPECT_FALSE(neu);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 4);

    // from the cost-centre loading every level is built
    TFertDispoPosition alle = fertigungsposition(501, 1, QStringLiteral("FG"), 1);
    alle.Aufruf_Aus_Belegung = true;
    ASSERT_GT(m_dienst->Stueckliste_Anlegen(alle).wertOder(-1), 0);
    // The five nodes are FG, the material, UB, E1 below FG and E1 once more below UB. The first
    // position stopped at four because it left out the level below UB.
    EXPECT_EQ(m_dienst->Baum_Lesen(alle).size(), 5);
}

TEST_F(DispoFertigungTest, ABillOfMaterialsHoldingItsOwnArticleBuildsNothing)
{
    // The smallest possible cycle: Z lists itself as its own part. Building all levels of such a
    // bill would not come to an end, so the build has to notice it and answer with an error.
    artikel(QStringLiteral("Z"), QStringLiteral("B"));
    stueckliste(QStringLiteral("Z"), 10, QStringLiteral("Z"), 1);
    const TFertDispoPosition p = fertigungsposition(510, 1, QStringLiteral("Z"), 1);
    const TErgebnis<int> r = m_dienst->Stueckliste_Anlegen(p);
    // Fehler is the kind for a step that failed, in contrast to Abgelehnt, which other tests
    // expect for input the service turns down. The message names the article at both ends of the
    // cycle, here Z twice.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die Stückliste von Artikel Z enthält den Artikel Z in sich selbst. Die "
                                          "Fertigungsstückliste wurde nicht erzeugt."));
    EXPECT_TRUE(berichte().isEmpty());
    // No half-built tree may stay behind: not even the root row exists, and the position still has
    // TEILEID 0, so it can be built once the bill has been corrected.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = 510")).toInt(), 0);
}

TEST_F(DispoFertigungTest, WhatIsStillToProcure)
{
    // One row per combination of figures. The quantity to procure is reserved − stock + minimum −
    // ordered − in production − requested, and a negative result becomes 0. The last row uses
    // nearly every term: 30 − 10 + 0 − 5 − 4 − 6 = 5. The lot size is covered just for a need
    // below one lot, where 3 becomes 10; a need above one lot has no row here.
    struct Fall {
        double reserviert, bestand, min, bestellt, fertigung, angefordert, los;
        bool material;
        double erwartet;
    };
    const Fall faelle[] = {
        {5, 10, 2, 1, 0, 0, 0, false, 0},   // 5 − 10 + 2 − 1 = −4: nothing
        {3, 0, 0, 0, 0, 0, 10, false, 10},  // 3 with lot size 10
        {3, 0, 0, 0, 0, 0, 0, false, 3},    // no lot size
        {3, 0, 0, 0, 0, 0, 10, true, 3},    // materials ignore the lot size
        {3, -2, 0, 0, 0, 0, 0, false, 5},   // a negative stock counts with its sign
        {30, 10, 0, 5, 4, 6, 0, false, 5},
    };
    for (const Fall& f : faelle) {
        // The figures are filled by hand and Bestellmenge() is called on the class, so this test
        // needs neither articles nor a tree. Vorhanden is set because the case is about figures
        // that were found.
        TFertZahlen z;
        z.Vorhanden = true;
        z.Reserviert = f.reserviert;
        z.Lagerbestand = f.bestand;
        z.Mindestbestand = f.min;
        z.Bestellt = f.bestellt;
        z.InFertigung = f.fertigung;
        z.Angefordert = f.angefordert;
        z.Losgroesse = f.los;
        EXPECT_DOUBLE_EQ(TDispoFertigungDienst::Bestellmenge(z, f.material), f.erwartet);
    }
}

TEST_F(DispoFertigungTest, ReservationsForTheProductionOrderAndTheirRemoval)
{
    // Follows one node through its life: reserved, refused a second time, given operations and
    // freed again. Demand for E1 is 2 per part × 3 parts = 6, well within the stock of 100.
    kostenstelle(100, 0);
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    // The cost price of 2.5 gives the reservation its value: 6 × 2.5 = 15 in WERT_GESAMT. The
    // article's name is copied into the row as well.
    exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle', KALKEKPREIS = 2.5 where ARTIKELNR = 'E1'"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    bestand(QStringLiteral("E1"), 100);
    const TFertDispoPosition p = fertigungsposition(520, 1, QStringLiteral("FG"), 3);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    // A quantity of 0 is turned down before anything is stored, which is why the same node can
    // still be reserved right after it.
    const TErgebnis<> ohneMenge = m_dienst->Reservierung_Anlegen(p, e1, 0);
    EXPECT_EQ(ohneMenge.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneMenge.Meldung(), QStringLiteral("bitte Reservierungsmenge eintragen"));
    EXPECT_TRUE(m_dienst->Reservierung_Anlegen(p, e1, 6));
    // The reservation is tied to the node by TEILEID and to the order position by OBERAUFART 'F',
    // OBERAUFNR and OBERAUFPOS. Later lookups in these tests go by one or the other, so both have
    // to be written.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where TEILEID = %1 and OBERAUFART = 'F' and OBERAUFNR = "
                                    "520 and OBERAUFPOS = 1 and RESERVIERUNGSMENGE = 6 and BEZEICHNUNG = 'Welle' and "
                                    "WERT_GESAMT = 15 and TEILEART = 'A'")
                         .arg(e1.Nummer)),
              1);
    // Reserving also records the quantity as the demand of the node itself, not just in the
    // reservation row.
    EXPECT_DOUBLE_EQ(knotenWert(e1.Nummer, QStringLiteral("BEDARF")), 6);
    // A node carries at most one reservation made this way. The second attempt is refused and not
    // added up, otherwise pressing the button twice would hold 12 pieces.
    const TErgebnis<> doppelt = m_dienst->Reservierung_Anlegen(p, e1, 6);
    EXPECT_EQ(doppelt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(doppelt.Meldung(), QStringLiteral("es besteht bereits eine Reservierung !"));

    // removing it keeps the planned operation, drops the others and the allotment
    arbeitsgang(QStringLiteral("E1"), 10, 100);
    arbeitsgang(QStringLiteral("E1"), 20, 100);
    // Copies the article's work plan to the node and returns the number of operations copied. The
    // production time is worked out for the quantity passed: 12 for 6 pieces, so 2 per piece.
    EXPECT_EQ(m_dienst->Arbeitsgaenge_Aus_Stamm(e1.Nummer, QStringLiteral("E1"), 6, kTermin), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FZEIT from KOSTRES where TEILEID = %1 and AGPOS = 10").arg(e1.Nummer))
                         .toDouble(),
                     12);
    // One of the two operations is marked as planned by hand, so that the removal below has one to
    // keep and one to drop.
    exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J' where TEILEID = %1 and AGPOS = 10").arg(e1.Nummer));
    EXPECT_TRUE(m_dienst->Reservierung_Loeschen(e1.Nummer));
    EXPECT_FALSE(m_dienst->Reservierung_Vorhanden(e1.Nummer));
    // Of the operations 10 and 20 just the planned one is left. A planned operation is already
    // placed on a cost centre and must survive the removal of the reservation.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(e1.Nummer)), 1);
    EXPECT_DOUBLE_EQ(knotenWert(e1.Nummer, QStringLiteral("ZUTEILUNGSMENGE")), 0);
}

TEST_F(DispoFertigungTest, ReservingAllFirstLevelNodesDisposesWhatTheStockCovers)
{
    // FG → 2 × E1 (100 in stock), K1 (none), K3 (5 in stock, all promised to another order), K2 (disposed), E2
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    for (const char* a : {"E1", "E2"})
        artikel(QLatin1String(a), QStringLiteral("E"));
    for (const char* a : {"K1", "K2", "K3"})
        artikel(QLatin1String(a), QStringLiteral("K"));
    // The order of the bill lines is the order in which the run visits the nodes: E1, K1, K3, K2,
    // E2. The expected stop at the third node depends on it.
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("K1"), 1);
    stueckliste(QStringLiteral("FG"), 30, QStringLiteral("K3"), 1);
    stueckliste(QStringLiteral("FG"), 40, QStringLiteral("K2"), 1);
    stueckliste(QStringLiteral("FG"), 50, QStringLiteral("E2"), 1);
    bestand(QStringLiteral("E1"), 100);
    bestand(QStringLiteral("K3"), 5);
    // Order 999 holds all 5 pieces of K3. The stock would cover the 3 needed, but nothing of it is
    // free, and this is the situation in which the run has to ask.
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS, "
                        "OBERAUFART, ERLEDIGT) values (90001, 'A', 'K3', 5, 999, 1, 'K', 'N')"));
    const TFertDispoPosition p = fertigungsposition(530, 1, QStringLiteral("FG"), 3);
    const int wurzel = m_dienst->Stueckliste_Anlegen(p).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    // K2 counts as dealt with before the run starts. It must neither be reserved nor raise the
    // number returned.
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J' where TEILENR = 'K2'"));

    // the allotment of K3 takes the other order's stock: "Abbrechen" stops after K3
    QStringList gefragt;
    QList<QPair<int, int>> schritte;
    // Keeps each progress call as a pair of nodes done and nodes in total, so that the sequence
    // can be compared and not just the final state.
    const auto mitschreiben = [&](int n, int gesamt) { schritte << qMakePair(n, gesamt); };
    // The question is put for K3 alone. E1 has enough free stock and K1 has none at all, so
    // neither of them would take pieces that are promised elsewhere. The arguments are the 3
    // pieces to allot and the 0 that are available.
    EXPECT_EQ(m_dienst->Alle_Disponieren(
                  p, wurzel,
                  [&](const TDispoKnoten& k, double zuteilung, double verfuegbar) {
                      gefragt << k.TeileNr;
                      EXPECT_DOUBLE_EQ(zuteilung, 3);
                      EXPECT_DOUBLE_EQ(verfuegbar, 0);
                      return false;
                  },
                  mitschreiben)
                  .wertOder(-1),
              3);
    // The answer false ends the run, but K3 itself has been reserved by then. That gives the
    // result 3: E1, K1 and K3.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("K3")});
    // the bar stops at the node that stopped the run (E1, K1 done; K3 third)
    EXPECT_EQ(schritte, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
    struct Fall {
        const char* teil;
        double reserviert;
        const char* disponiert;
    } faelle[] = {
        {"E1", 6, "J"},  // 2 × 3 from a stock of 100
        {"K1", 3, "N"},  // nothing in stock: still to procure
        {"K3", 3, "N"},
        {"K2", 0, "J"},  // disposed before: passed over
        {"E2", 0, "N"},  // after the stop
    };
    // Each node is read again after the run. The sum needs the coalesce because a node without a
    // reservation yields null and not 0. The filter on TEILEID keeps the reservation of order 999
    // out of the figure for K3.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teil);
        const TDispoKnoten k = knotenVon(p, QLatin1String(f.teil));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select coalesce(sum(RESERVIERUNGSMENGE), 0) from LAGERRES where TEILEID "
                                               "= %1 and OBERAUFART = 'F'")
                                    .arg(k.Nummer))
                             .toDouble(),
                         f.reserviert);
        EXPECT_EQ(k.Disponiert, QLatin1String(f.disponiert));
    }
    // a second run reserves only what is left and keeps the reservations;
    // the bar runs over every first-level node to the end
    schritte.clear();
    // Without a question function the run goes through to the end. E1, K1 and K3 have their
    // reservations and K2 is disposed, so E2 is the one node left, and the result is 1.
    EXPECT_EQ(m_dienst->Alle_Disponieren(p, wurzel, {}, mitschreiben).wertOder(-1), 1);
    EXPECT_EQ(schritte, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // Four reservations for five nodes: K2 was disposed beforehand and never gets one. A run that
    // reserved again what it had already reserved would show here as a higher count.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 530")), 4);
}

// Figures that cannot be read are answered: no node is reserved or
// disposed on figures of 0.
TEST_F(DispoFertigungTest, FiguresThatCannotBeReadReserveNothing)
{
    // The stock of 100 would easily cover the 6 pieces needed. If the step went on in spite of the
    // failed reading, the reservation would show up in the checks at the end.
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    bestand(QStringLiteral("E1"), 100);
    const TFertDispoPosition p = fertigungsposition(540, 1, QStringLiteral("FG"), 3);
    const int wurzel = m_dienst->Stueckliste_Anlegen(p).wertOder(-1);
    ASSERT_GT(wurzel, 0);
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    // Replaces the procedure that sums the requisitions by one that raises an exception, with the
    // same parameters and result, so callers reach the body and fail there. It is done after the
    // tree is built and the node is read, so these two steps are not affected.
    exec(QStringLiteral("alter procedure ANFORD_SUMME_TERMIN (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ "
                        "VARCHAR(1), DTERMIN TIMESTAMP) returns (ANZAHL DOUBLE PRECISION) as begin exception "
                        "E_TEILEBAUM; end"));
    const QString meldung = QStringLiteral("Problem beim Ermitteln der Anforderungsmenge für Teil E1");

    // The same reason has to come out of the plain reading and of the reservation that relies on
    // it. A reservation made without the figures could promise stock that is not there.
    const TErgebnis<TFertZahlen> z = m_dienst->Zahlen(QStringLiteral("A"), QStringLiteral("E1"), kTermin);
    EXPECT_EQ(z.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(z.Meldung(), meldung);
    const TErgebnis<> reserviert = m_dienst->Reservierung_Anlegen(p, e1, 6);
    EXPECT_EQ(reserviert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(reserviert.Meldung(), meldung);

    // the run over all nodes stops, answered with the reason
    const TErgebnis<int> alle = m_dienst->Alle_Disponieren(p, wurzel);
    // The run over all nodes answers with its own general message and carries the cause in the
    // detail text. A caller that shows the message alone does not tell the user which part it was.
    EXPECT_EQ(alle.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(alle.Meldung(), QStringLiteral("Fehler beim Disponieren."));
    EXPECT_TRUE(alle.Detail().contains(meldung)) << alle.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    // Neither a reservation nor the disposed flag may be left behind, so the run can be repeated
    // when the figures can be read again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 540")), 0);
    EXPECT_EQ(knotenVon(p, QStringLiteral("E1")).Disponiert, QStringLiteral("N"));
}

TEST_F(DispoFertigungTest, APlannedOperationCanBeNeitherDeletedNorMoved)
{
    kostenstelle(100, 0);
    artikel(QStringLiteral("FG"), QStringLiteral("E"));
    arbeitsgang(QStringLiteral("FG"), 10, 100);
    arbeitsgang(QStringLiteral("FG"), 20, 100);
    // The operations hang on a node number alone. 77 belongs to no node in this test; the service
    // copies the work plan to it all the same, so no tree has to be built.
    ASSERT_EQ(m_dienst->Arbeitsgaenge_Aus_Stamm(77, QStringLiteral("FG"), 1, kTermin), 2);
    const int geplant = scalar(QStringLiteral("select NUMMER from KOSTRES where TEILEID = 77 and AGPOS = 10")).toInt();
    const int frei = scalar(QStringLiteral("select NUMMER from KOSTRES where TEILEID = 77 and AGPOS = 20")).toInt();
    exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J', KOSTST = 100 where NUMMER = %1").arg(geplant));
    EXPECT_TRUE(m_dienst->Arbeitsgang_Eingeplant(geplant));
    // These calls answer with a text: an empty one means done, and any other is the reason for the
    // refusal.
    EXPECT_EQ(m_dienst->Arbeitsgang_Loeschen(geplant),
              QStringLiteral("Löschen des Arbeitsgangs nicht möglich:\r\nDer Arbeitsgang wurde bereits verplant."));
    // The attempted move is to cost centre 200 and must leave the row at 100, which the next line
    // reads back. A refusal that had already written the change would be caught there.
    EXPECT_FALSE(m_dienst->Arbeitsgang_Aendern(geplant, QDateTime(kTermin, QTime(8, 0)), 200).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select KOSTST from KOSTRES where NUMMER = %1").arg(geplant)).toInt(), 100);
    // The operation that is not planned goes through the same two calls without objection, so the
    // refusals above come from the planned flag and not from the values passed.
    EXPECT_EQ(m_dienst->Arbeitsgang_Aendern(frei, QDateTime(kTermin, QTime(8, 0)), 100), QString());
    EXPECT_EQ(m_dienst->Arbeitsgang_Loeschen(frei), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = 77")), 1);
    // replacing the operations from the work plan keeps the planned one
    EXPECT_EQ(m_dienst->Arbeitsgaenge_Aus_Stamm(77, QStringLiteral("FG"), 1, kTermin), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = 77 and EINGEPLANT = 'J'")), 1);
}

TEST_F(DispoFertigungTest, RequisitionsAndDirectOrdersOfANode)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    // A factor of 2 between the unit the order works in and the unit the supplier is asked for: 10
    // pieces needed become 10 / 2 = 5 in BMENGE. The supplier comes from the article as well,
    // since Bestellen() is not given one.
    exec(QStringLiteral("update ARTIKEL set FAKTOR_BESTME = 2, LIEFERANT = 10001 where ARTIKELNR = 'K1'"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    const TFertDispoPosition p = fertigungsposition(530, 2, QStringLiteral("FG"), 10);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    ASSERT_TRUE(m_dienst->Anfordern(p, k1, 4, kTermin, QStringLiteral("eilig")));
    // The requisition carries the node and the order position, like a reservation does. The part
    // kind stored for a bought part is 'K', and the note is kept word for word.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and OBERAUFART = 'F' and "
                                    "OBERAUFNR = 530 and OBERAUFPOS = 2 and TEILEART = 'K' and MENGE = 4 and ERLEDIGT = "
                                    "'N' and BEMERKUNG = 'eilig'")
                         .arg(k1.Nummer)),
              1);
    QString meldung;
    // The quantity is passed as the text from the input field, so checking it is up to the
    // service. Text that is not a number counts as no quantity: the result is -1 and the reason is
    // put into the last argument.
    EXPECT_EQ(m_dienst->Bestellen(p, k1, QStringLiteral("12a"), kTermin, QString(), &meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Sie haben keine Menge eingetragen !"));
    const int nr = m_dienst->Bestellen(p, k1, QStringLiteral("10"), kTermin, QString(), &meldung);
    ASSERT_GT(nr, 0) << meldung.toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from BESTPOS where BESTNR = %1").arg(nr)).toDouble(), 5);
    // The purchase order position refers back to the production order as kind, number and
    // position, here F, 530 and 2.
    EXPECT_EQ(scalar(QStringLiteral("select AUFART || AUFTRAGNR || '/' || AUFPOS from BESTPOS where BESTNR = %1").arg(nr))
                  .toString(),
              QStringLiteral("F530/2"));
    // A direct order also writes a requisition, already done and bearing the number of the
    // purchase order. Lists that go by requisitions therefore show directly ordered parts too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1 and BESTELLNR = %2 and ERLEDIGT = "
                                    "'J' and OBERAUFART = 'F'")
                         .arg(k1.Nummer)
                         .arg(nr)),
              1);
}

TEST_F(DispoFertigungTest, TheDialogBuildsShowsAndReservesANode)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    // The returned struct is not needed: the dialog is to receive its data through its properties.
    // Just the rows in the database matter here.
    fertigungsposition(540, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    // as the production order form hands the position over: by name
    const std::pair<const char*, QVariant> uebergabe[] = {{"AuftragNr", 540},
                                                          {"AufPos", 1},
                                                          {"TeileNr", QStringLiteral("FG")},
                                                          {"TeileID", 0},
                                                          {"Bedarf", 3.0},
                                                          {"Termin", QDateTime(kTermin, QTime(0, 0))},
                                                          {"Aufruf_Aus_Belegung", false}};
    // Qt's setProperty() returns true only when the class declares the property and the value can
    // be converted. For an unknown name it creates a dynamic property and returns false, so a
    // property that was renamed in the dialog fails here and is not silently ignored.
    for (const auto& [name, wert] : uebergabe)
        EXPECT_TRUE(f->setProperty(name, wert)) << name;
    EXPECT_EQ(f->AuftragNr, 540);
    EXPECT_EQ(f->TeileNr, QStringLiteral("FG"));
    EXPECT_EQ(f->Termin.date(), kTermin);
    // Builds the tree if there is none and shows it. The position data has to be set before this
    // call, because the dialog works from its own fields.
    f->Anzeigen();
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* e1 = f->Baum->topLevelItem(0)->child(0);
    ASSERT_NE(e1, nullptr);
    // Selecting the item makes its node the current one for Knoten() and fills the input fields.
    // The buttons act on this selection.
    f->Baum->setCurrentItem(e1);
    EXPECT_EQ(f->Knoten().TeileNr, QStringLiteral("E1"));
    // 2 per part for 3 parts
    EXPECT_EQ(f->edResMenge->text(), QStringLiteral("6,00"));
    f->BtReservieren->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFART = 'F' and TEILENR = 'E1'")), 1);
    EXPECT_TRUE(f->cbReserviert->isChecked());
    // the reserved quantity shows; nothing was in stock to allot
    EXPECT_EQ(f->edResMenge->text(), QStringLiteral("6,00"));
    // the figures at the time of the reservation
    EXPECT_EQ(f->edVorLagerbestand->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->edVorVerfuegbar->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->edZuteilung->text(), QStringLiteral("0,00"));
    // nothing in stock: 6 to procure is proposed, for a part made in house
    // as the production quantity
    EXPECT_EQ(f->edFertMenge->text(), QStringLiteral("6,00"));
    EXPECT_EQ(f->edMenge->text(), QString());
    f->close();
    // The form was created without an owner, so the test has to delete it itself; close() does not
    // stand in for that here.
    delete f;
}

// what the database refuses is answered with the step's message and
// the database's text; no box, nothing written
TEST_F(DispoFertigungTest, AStepTheDatabaseRefusesIsAnsweredWithItsMessage)
{
    // Four steps of the service are each met by a failure in the database. The kind, the message
    // and the detail text of the answer are compared, and at the end the tables must show no trace
    // of the attempts.
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    bestand(QStringLiteral("E1"), 100);
    TFertDispoPosition p = fertigungsposition(555, 1, QStringLiteral("FG"), 3);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    const int reserviert = knotenVon(p, QStringLiteral("FG")).Nummer;  // the root keeps a reservation
    // Entered directly so that the deletion has something to delete. The trigger that is to stop
    // it fires per row, so without a reservation at this node the step would run through without
    // an error.
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS, "
                        "OBERAUFART, ERLEDIGT, TEILEID) values (90002, 'A', 'FG', 1, 555, 1, 'F', 'N', %1)")
             .arg(reserviert));
    // Builds a trigger that raises an exception before the given action on the given table. Table
    // and action are part of the trigger's name, so several can exist side by side.
    const auto sperre = [](const char* tabelle, const char* wann) {
        return QStringLiteral("create trigger TEST_%1_%2 for %1 before %2 as begin exception E_TEILEBAUM; end")
            .arg(QLatin1String(tabelle), QLatin1String(wann));
    };
    struct Fall {
        const char* name;
        QString stoerung;
        // The step is stored as a function and runs after its failure has been installed. Called
        // while the list is being filled, it would meet a database that still works.
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    const QList<Fall> faelle = {
        {"reserving", sperre("LAGERRES", "insert"), [&] { return m_dienst->Reservierung_Anlegen(p, e1, 6); },
         "Fehler beim Speichern der Reservierung."},
        {"requisition", sperre("ANFORDERUNG", "insert"),
         [&] { return m_dienst->Anfordern(p, e1, 2, kTermin, QString()); }, "Fehler beim Speichern der Anforderung."},
        {"deleting the reservation", sperre("LAGERRES", "delete"),
         [&] { return m_dienst->Reservierung_Loeschen(reserviert); }, "Fehler beim Löschen der Reservierung."},
        {"storage place",
         QStringLiteral("alter procedure LAG_LAGERORT (KZ CHAR(1), ARTIKELNR VARCHAR(40)) returns (BEZ VARCHAR(50)) "
                        "as begin exception E_TEILEBAUM; end"),
         [&] { return TErgebnis<>(m_dienst->Lagerort(QStringLiteral("A"), QStringLiteral("E1"))); },
         "Problem beim Ermitteln von Lagerort für Artikel/Teil: E1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The failures are not taken back, so from case to case there are more of them. This works
        // because no step needs an earlier one to succeed: the deletion uses the reservation
        // entered at the start, not one made in the first case.
        exec(f.stoerung);
        const TErgebnis<> r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The name of the exception must appear in the detail. It shows that the database's own
        // text was passed on, and that the step failed for the reason that was set up.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_TEILEBAUM"))) << r.Detail().toStdString();
    }
    // The one reservation left is the one entered for the root: the failed insert added none and
    // the failed deletion removed none.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 555")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 555")), 0);

    // the sub-position's message carries the database's text
    exec(sperre("LAUFPOS", "insert"));
    QString meldung;
    // This step answers with a number and a text instead of a result object. The database's text
    // therefore has no field of its own and follows the message after a line break.
    EXPECT_EQ(m_dienst->Fertigungsposition_Anlegen(p, e1, 6, QDate(2027, 3, 1), &meldung), -1);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Anlegen der Fertigungsposition.\r\n")));
    EXPECT_TRUE(meldung.contains(QStringLiteral("E_TEILEBAUM"))) << meldung.toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(DispoFertigungTest, AProductionSubPositionForANode)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    // The name and the change index of the article must be copied into the new position, as the
    // long comparison below checks.
    exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle', AENDINDEX = 'B' where ARTIKELNR = 'E1'"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    TFertDispoPosition p = fertigungsposition(550, 1, QStringLiteral("FG"), 3);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    const QDate termin(2027, 3, 1);
    QString meldung;
    struct Fall {
        double menge;
        QDate termin;
        const char* meldung;
    } fehler[] = {
        {0, termin, "Sie haben keine Menge eingetragen !"},
        {-1, termin, "Sie haben keine Menge eingetragen !"},
        {6, QDate(), "Bitte Termin eintragen !"},
    };
    for (const Fall& f : fehler) {
        EXPECT_EQ(m_dienst->Fertigungsposition_Anlegen(p, e1, f.menge, f.termin, &meldung), -1);
        EXPECT_EQ(meldung, QLatin1String(f.meldung));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = 550")), 1);

    // The result is the number of the new position within the same order: position 1 exists, so it
    // is 2. It refers to position 1 as its parent and to the node by TEILEID, and starts open with
    // nothing finished.
    EXPECT_EQ(m_dienst->Fertigungsposition_Anlegen(p, e1, 6, termin, &meldung), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = 550 and POS = 2 and MENGE = 6 and "
                                    "TEILENR = 'E1' and TEILEID = %1 and OBERAUFTRAGNR = 550 and OBERAUFTRAGPOS = 1 and "
                                    "OBERAUFTRAGART = 'F' and ERLKZ = 'N' and FERTIGMENGE = 0 and AENDERUNGSINDEX = 'B' "
                                    "and BEZEICHNUNG = 'Welle' and TERMIN = '2027-03-01'")
                         .arg(e1.Nummer)),
              1);
    // the node stays in the position's tree
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(AUFTRAGNR, 0) from STUECKFERT where NUMMER = %1").arg(e1.Nummer))
                  .toInt(),
              0);

    // from the cost-centre loading the node becomes the new position's root
    p.Aufruf_Aus_Belegung = true;
    EXPECT_EQ(m_dienst->Fertigungsposition_Anlegen(p, e1, 2, termin, &meldung), 3);
    EXPECT_EQ(scalar(QStringLiteral("select AUFTRAGNR || '/' || AUFPOS from STUECKFERT where NUMMER = %1").arg(e1.Nummer))
                  .toString(),
              QStringLiteral("550/3"));
}

TEST_F(DispoFertigungTest, OperationsTypedIntoTheGridAreCheckedAndStored)
{
    kostenstelle(100, 0);
    exec(QStringLiteral("update KOSTENST set ARBGANGTEXT = 'Drehen', RUESTZEIT_VORGABE = 15 where KOSTENSTNR = 100"));
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    const TFertDispoPosition p = fertigungsposition(560, 1, QStringLiteral("FG"), 3);
    const int wurzel = m_dienst->Stueckliste_Anlegen(p).wertOder(-1);
    // Creates an empty open operation at the node and returns its number. Every field below is
    // then set one at a time through that number.
    const int nr = m_dienst->Arbeitsgang_Neu(wurzel);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where NUMMER = %1 and TEILEID = %2 and ERLEDIGT = 'N'")
                         .arg(nr)
                         .arg(wurzel)),
              1);
    // The name is placed into the statement as it is, so an expression works as well as a column
    // name; the last use passes a coalesce.
    const auto feld = [&](const char* f) {
        return scalar(QStringLiteral("select %1 from KOSTRES where NUMMER = %2").arg(QLatin1String(f)).arg(nr));
    };
    // The rows are applied one after another to the same operation, so their order matters. A
    // rejected value comes after an accepted one for most fields, and the accepted value must
    // still be there at the end. The text Fräsen is set before cost centre 100 so that the centre
    // can replace it.
    struct Fall {
        const char* feld;
        QVariant wert;
        const char* meldung;
    } faelle[] = {
        {"AGPOS", QStringLiteral("20"), ""},
        {"AGPOS", QStringLiteral("2x"), "2x ist keine gültige Nummer!"},
        {"FZEIT", QStringLiteral("7,5"), ""},
        {"FZEIT", QStringLiteral("viel"), "viel ist keine gültige Zahl!"},
        {"TERMIN", QDate(2027, 3, 5), ""},
        {"ARBGANG", QStringLiteral("Fräsen"), ""},
        {"KOSTST", QStringLiteral("999"), "Kostenstelle nicht vorhanden !"},
        {"KOSTST", QStringLiteral("100"), ""},
        {"ERLEDIGT", QStringLiteral("x"), "x ist kein gültiger Wert (J/N)!"},
        {"ERLEDIGT", QStringLiteral("j"), ""},
        {"STARTTERMIN", QStringLiteral("01.03.2027 07:30"), ""},
        {"STARTTERMIN", QStringLiteral("morgen"), "morgen ist kein gültiges Datum!"},
        {"PROGWERKZEUG", QStringLiteral("P-17"), ""},
        // the planned flag is the planning board's
        {"EINGEPLANT", QStringLiteral("J"), "Das Feld EINGEPLANT kann hier nicht geändert werden."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(m_dienst->Arbeitsgang_Feld(nr, QLatin1String(f.feld), f.wert), QString::fromUtf8(f.meldung)) << f.feld;
    // 20 was accepted and 2x refused afterwards, so 20 has to remain. The same holds for the
    // production time, where 7,5 with a decimal comma is stored as 7.5.
    EXPECT_EQ(feld("AGPOS").toInt(), 20);
    EXPECT_DOUBLE_EQ(feld("FZEIT").toDouble(), 7.5);
    EXPECT_EQ(feld("TERMIN").toDateTime().date(), QDate(2027, 3, 5));
    // the cost centre brings its text and set-up time
    EXPECT_EQ(feld("KOSTST").toInt(), 100);
    // Choosing the cost centre overwrote the text Fräsen that had been typed before it. A text of
    // one's own has to be entered after the cost centre.
    EXPECT_EQ(feld("ARBGANG").toString(), QStringLiteral("Drehen"));
    EXPECT_DOUBLE_EQ(feld("RZEIT").toDouble(), 15);
    EXPECT_EQ(feld("ERLEDIGT").toString().trimmed(), QStringLiteral("J"));
    EXPECT_EQ(feld("STARTTERMIN").toDateTime(), QDateTime(QDate(2027, 3, 1), QTime(7, 30)));
    EXPECT_EQ(feld("PROGWERKZEUG").toString(), QStringLiteral("P-17"));
    EXPECT_EQ(feld("coalesce(EINGEPLANT, 'N')").toString().trimmed(), QStringLiteral("N"));

    // a planned operation keeps its cost centre and start date, not its text
    kostenstelle(200, 0);
    exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J' where NUMMER = %1").arg(nr));
    EXPECT_FALSE(m_dienst->Arbeitsgang_Feld(nr, QStringLiteral("KOSTST"), QStringLiteral("200")).isEmpty());
    EXPECT_FALSE(m_dienst->Arbeitsgang_Feld(nr, QStringLiteral("STARTTERMIN"), QStringLiteral("02.03.2027 08:00")).isEmpty());
    // Text may still be changed on a planned operation, so the lock goes by field and not by row.
    EXPECT_EQ(m_dienst->Arbeitsgang_Feld(nr, QStringLiteral("ARBGANG"), QStringLiteral("Drehen, entgraten")), QString());
    EXPECT_EQ(feld("KOSTST").toInt(), 100);
    EXPECT_EQ(feld("STARTTERMIN").toDateTime(), QDateTime(QDate(2027, 3, 1), QTime(7, 30)));
    EXPECT_EQ(feld("ARBGANG").toString(), QStringLiteral("Drehen, entgraten"));
}

TEST_F(DispoFertigungTest, TheOperationsGridShowsEditsAndGuardsEveryColumn)
{
    kostenstelle(100, 0);
    exec(QStringLiteral("update KOSTENST set ARBGANGTEXT = 'Drehen', RUESTZEIT_VORGABE = 15 where KOSTENSTNR = 100"));
    kostenstelle(200, 0);
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    fertigungsposition(570, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 570;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    // The checks below address the columns by number: 0 the operation number, 1 the cost centre, 2
    // the text, 3 the set-up time, 6 the tool, 7 the done flag, 8 the start date, 9 the planned
    // flag. Inserting a column shifts them all.
    ASSERT_EQ(f->grdArbeit->columnCount(), 10);
    EXPECT_EQ(f->grdArbeit->horizontalHeaderItem(2)->text(), QStringLiteral("Arbeitsgang  F2"));
    EXPECT_EQ(f->grdArbeit->horizontalHeaderItem(3)->text(), QStringLiteral("Rüstzeit"));
    // an operation added by hand has no cost centre yet and still shows
    f->BtKostResNeu->click();
    ASSERT_EQ(f->grdArbeit->rowCount(), 1);
    // The first cell of a row carries the number of the operation as user data. That is the link
    // from a grid row to its database row.
    const int nr = f->grdArbeit->item(0, 0)->data(Qt::UserRole).toInt();
    const auto feld = [&](const char* name) {
        return scalar(QStringLiteral("select %1 from KOSTRES where NUMMER = %2").arg(QLatin1String(name)).arg(nr));
    };
    // Kostenstelle_Uebernehmen() is given the cost centre only and takes the operation from the
    // current row, so a cell has to be selected first.
    f->grdArbeit->setCurrentCell(0, 1);
    // the cost centre picked from the list (F8) brings its text and set-up time
    EXPECT_TRUE(f->Kostenstelle_Uebernehmen(100));
    EXPECT_EQ(feld("KOSTST").toInt(), 100);
    EXPECT_EQ(f->grdArbeit->item(0, 2)->text(), QStringLiteral("Drehen"));
    EXPECT_EQ(f->grdArbeit->item(0, 3)->text(), QStringLiteral("15"));
    {
        // Receives the message boxes while it exists, so that no box waits for a click. The block
        // keeps this to the one refused call.
        mv::vcl::ScriptedMessages antworten;
        EXPECT_FALSE(f->Kostenstelle_Uebernehmen(999));
        EXPECT_TRUE(antworten.contains(QStringLiteral("Kostenstelle nicht vorhanden !")));
    }
    {
        // F8 in the cost-centre column asks the cost-centre list (not linked here)
        mv::vcl::ScriptedMessages antworten;
        f->grdArbeit->setCurrentCell(0, 1);
        QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        // sendEvent() delivers the key at once, so the message is already there when the next line
        // counts it.
        QCoreApplication::sendEvent(f->grdArbeit, &f8);
        ASSERT_EQ(antworten.count(), 1);
        EXPECT_EQ(antworten.last().text, _Nicht_Enthalten_Text(QStringLiteral("TFKostlist")));
    }
    // the rich-text editor's text is stored as RTF, the grid shows it plain
    ASSERT_TRUE(f->Arbeitsgangtext_Speichern(0, QStringLiteral("{\\rtf1\\ansi Drehen und {\\b entgraten}\\par}")));
    EXPECT_TRUE(feld("ARBGANG").toString().startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(f->grdArbeit->item(0, 2)->text(), QStringLiteral("Drehen und entgraten"));
    // tool and done flag typed into the grid
    f->grdArbeit->item(0, 6)->setText(QStringLiteral("NC-4711"));
    f->grdArbeit->item(0, 7)->setCheckState(Qt::Checked);
    // Lets queued events run before the columns are read, so that a change the dialog stores a
    // little later is in the table as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(feld("PROGWERKZEUG").toString(), QStringLiteral("NC-4711"));
    EXPECT_EQ(feld("ERLEDIGT").toString().trimmed(), QStringLiteral("J"));
    // a planned operation: cost centre and start date cannot be edited
    exec(QStringLiteral("update KOSTRES set EINGEPLANT = 'J' where NUMMER = %1").arg(nr));
    // The planned flag was set past the dialog, directly in the table. The grid has to read the
    // operations again before it can know of it.
    f->KostRes_Lesen();
    EXPECT_EQ(f->grdArbeit->item(0, 9)->checkState(), Qt::Checked);
    for (int spalte : {1, 8, 9})
        EXPECT_FALSE(f->grdArbeit->item(0, spalte)->flags() & Qt::ItemIsEditable) << spalte;
    // Column 4 stays open, which shows that a planned operation is locked in certain columns and
    // not as a whole row.
    EXPECT_TRUE(f->grdArbeit->item(0, 4)->flags() & Qt::ItemIsEditable);
    f->close();
    delete f;
}

TEST_F(DispoFertigungTest, TheTreeShowsPartKindsAndWhatTheStockDidNotCover)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("K1"), 1);
    const TFertDispoPosition p = fertigungsposition(575, 1, QStringLiteral("FG"), 3);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten e1 = knotenVon(p, QStringLiteral("E1"));
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    // E1 disposed with 2 of 6 allotted; K1 disposed and fully allotted
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J', BEDARF = 6, ZUTEILUNGSMENGE = 2 where NUMMER = %1")
             .arg(e1.Nummer));
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J', BEDARF = 3, ZUTEILUNGSMENGE = 3 where NUMMER = %1")
             .arg(k1.Nummer));
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 575;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* wurzel = f->Baum->topLevelItem(0);
    ASSERT_EQ(wurzel->childCount(), 2);
    for (QTreeWidgetItem* i : {wurzel, wurzel->child(0), wurzel->child(1)})
        EXPECT_FALSE(i->icon(0).isNull());
    EXPECT_EQ(wurzel->child(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(wurzel->child(1)->foreground(0).color(), QColor(Qt::red));
    // the highlighted red node turns yellow
    f->Baum->setCurrentItem(wurzel->child(0));
    EXPECT_EQ(wurzel->child(0)->foreground(0).color(), QColor(Qt::yellow));
    EXPECT_EQ(f->edMaximalbestand->text(), QStringLiteral("0,00"));
    // a part whose article has gone says so
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'K1'"));
    // The node outlives its article and keeps the part number, so the tree can still name it. The
    // item is fetched anew from the tree afterwards, because loading replaces the items held from
    // before.
    f->Baum_Laden();
    EXPECT_EQ(f->Baum->topLevelItem(0)->child(1)->text(0), QStringLiteral("K1  Teil ist nicht vorhanden !!! "));
    f->close();
    delete f;
}

TEST_F(DispoFertigungTest, ANodeGoesOnTheProductionDemandList)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    fertigungsposition(580, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 580;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    QTreeWidgetItem* e1 = f->Baum->topLevelItem(0)->child(0);
    ASSERT_NE(e1, nullptr);
    f->Baum->setCurrentItem(e1);
    // Nothing has been reserved yet, so there is no open quantity to put on the list. The button
    // is opened by the reservation that follows.
    EXPECT_FALSE(f->BtAnforderung_EB->isEnabled());
    f->BtReservieren->click();
    // nothing in stock: a part made in house is proposed for production
    EXPECT_TRUE(f->BtAnforderung_EB->isEnabled());
    EXPECT_EQ(f->edFertMenge->text(), QStringLiteral("6,00"));
    EXPECT_EQ(f->edFertTermin->date(), kTermin);
    {
        mv::vcl::ScriptedMessages antworten;
        // The two wrong entries end at different checks: 12a cannot be read as a number, while 0
        // can be read but is no quantity. The messages are compared in the order of the entries.
        for (const char* falsch : {"12a", "0"}) {
            f->edFertMenge->setText(QLatin1String(falsch));
            f->BtAnforderung_EB->click();
        }
        EXPECT_EQ(antworten.texts(), (QStringList{QStringLiteral("Menge ist fehlerhaft !"),
                                                  QStringLiteral("Sie haben keine Menge eingetragen !")}));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 580")), 0);
    // The quantity typed replaces the proposed 6. The comma is read as the decimal sign, and 6.5
    // is stored.
    f->edFertMenge->setText(QStringLiteral("6,5"));
    f->BtAnforderung_EB->click();
    // A part made in house is put on the list with the part kind 'A', whereas the requisition of a
    // bought part has 'K'.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 580 and OBERAUFPOS = 1 and "
                                    "OBERAUFART = 'F' and TEILENR = 'E1' and TEILEART = 'A' and MENGE = 6.5 and "
                                    "ERLEDIGT = 'N' and TEILEID = %1")
                         .arg(f->Knoten().Nummer)),
              1);
    f->close();
    delete f;
}

TEST_F(DispoFertigungTest, TheDialogReservesAndDisposesAllFirstLevelNodes)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("K1"), 1);
    bestand(QStringLiteral("E1"), 100);
    fertigungsposition(545, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 545;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    EXPECT_EQ(f->BtAlledisponieren->text(), QStringLiteral("Alle reservieren / disponieren"));
    QList<int> balken;
    // Packs value and maximum into one number, ten times the value plus the maximum: 1 of 2 gives
    // 12, and 2 of 2 gives 22. The value 0 is left out, since the bar also reports being reset to
    // the start.
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, [&](int w) {
        if (w > 0)
            balken << w * 10 + f->ProgressBar1->maximum();
    });
    f->BtAlledisponieren->click();
    // 1 and 2 of 2 first-level nodes, then back to the start
    EXPECT_EQ(balken, (QList<int>{12, 22}));
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    // The items are looked up after the run and not before it, so the check does not depend on
    // items that a reload of the tree would have replaced. The root is selected again at the end.
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* wurzel = f->Baum->topLevelItem(0);
    EXPECT_EQ(f->Baum->currentItem(), wurzel);
    ASSERT_EQ(wurzel->childCount(), 2);
    EXPECT_EQ(wurzel->child(0)->checkState(0), Qt::Checked);    // E1 from stock
    EXPECT_EQ(wurzel->child(1)->checkState(0), Qt::Unchecked);  // K1 still to buy
    // Both nodes are reserved, although only E1 is disposed. For K1 the reservation records the
    // need while the parts still have to be bought.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 545 and OBERAUFART = 'F'")), 2);
    // E1 came from stock: its allotment shows
    f->Baum->setCurrentItem(wurzel->child(0));
    EXPECT_EQ(f->edZuteilung->text(), QStringLiteral("6,00"));
    // These fields show the state before the reservation: the full 100 are in stock, free and
    // available, without the 6 that have been allotted since.
    EXPECT_EQ(f->edVorLagerbestand->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->edVorFreibestand->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->edVorVerfuegbar->text(), QStringLiteral("100,00"));
    f->close();
    delete f;
}

TEST_F(DispoFertigungTest, TheNodesRequisitionsProductionAndPurchaseOrdersAreListedAndColoured)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set LIEFERANT = 10001, LOSGROESSE = 25, LIEFERZEIT = 7 where ARTIKELNR = 'K1'"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    const TFertDispoPosition p = fertigungsposition(590, 1, QStringLiteral("FG"), 10);
    // A second order for the same article, so that the lists of the node also have entries of
    // someone else to show and to colour.
    const TFertDispoPosition andere = fertigungsposition(591, 1, QStringLiteral("FG"), 4);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(andere)));
    const TDispoKnoten a = knotenVon(p, QStringLiteral("K1"));
    TDispoKnoten b;
    for (const auto& k : m_dienst->Baum_Lesen(andere))
        if (k.TeileNr == QLatin1String("K1"))
            b = k;
    ASSERT_GT(b.Nummer, 0);
    // another order's blanket purchase order, then ours; an open requisition each
    const int fremd = m_dienst->Bestellen(andere, b, QStringLiteral("4"), kTermin, QString());
    ASSERT_GT(fremd, 0);
    // Marks the other order's purchase position as a blanket order. It is what gives that row its
    // own colour, cyan, in the list below.
    exec(QStringLiteral("update BESTPOS set MKKZ = 'J' where BESTNR = %1").arg(fremd));
    // The direct order brings its done requisition along. Together with the open one requested
    // next, this node has two requisitions.
    ASSERT_GT(m_dienst->Bestellen(p, a, QStringLiteral("10"), kTermin, QString()), 0);
    ASSERT_TRUE(m_dienst->Anfordern(p, a, 3, kTermin, QString()));
    ASSERT_TRUE(m_dienst->Anfordern(andere, b, 2, kTermin, QString()));

    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 590;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 10;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    ASSERT_EQ(f->Knoten().Nummer, a.Nummer);
    EXPECT_EQ(f->edLieferant->text(), QStringLiteral("WEBER"));
    EXPECT_EQ(f->edLosgroesse->text(), QStringLiteral("25,00"));
    EXPECT_EQ(f->edLieferzeit->text(), QStringLiteral("7,00"));
    // ours (the done one with its order, the open one), the other order's open one
    ASSERT_EQ(f->grdAnforderung->rowCount(), 3);
    // Entries of the own position are yellow and come first. The other order also has a done
    // requisition from its purchase order, but this one is not listed, which gives three rows and
    // not four.
    const QColor gelb(Qt::yellow);
    EXPECT_EQ(f->grdAnforderung->item(0, 0)->background().color(), gelb);
    EXPECT_EQ(f->grdAnforderung->item(1, 0)->background().color(), gelb);
    EXPECT_NE(f->grdAnforderung->item(2, 0)->background().color(), gelb);
    EXPECT_EQ(f->grdAnforderung->item(2, 2)->text(), QStringLiteral("591"));
    ASSERT_EQ(f->grdBestellung->rowCount(), 2);
    EXPECT_EQ(f->grdBestellung->item(0, 0)->background().color(), gelb);
    EXPECT_EQ(f->grdBestellung->item(1, 0)->background().color(), QColor(Qt::cyan));
    EXPECT_EQ(f->grdBestellung->item(1, 0)->text(), QString::number(fremd));
    EXPECT_EQ(f->grdFertigung->rowCount(), 0);
    // reserved but ordered already: nothing is ordered from here again
    f->BtReservieren->click();
    EXPECT_FALSE(f->BtAnforderung_KMD->isEnabled());
    // 10 pieces are needed and the own purchase order is already for 10. Both purchasing buttons
    // stay closed so that the same need is not ordered twice.
    EXPECT_FALSE(f->BtBestellung->isEnabled());

    mv::vcl::ScriptedMessages antworten;
    // a requisition with a running purchase order stays
    f->grdAnforderung->setCurrentCell(0, 0);
    f->AnforderungloeschenClick();
    // Row 0 is the requisition of the direct order. It is refused with a message and without a
    // question, so no answer has to be prepared for it.
    EXPECT_EQ(antworten.last().text, QStringLiteral("Anforderung kann nicht gelöscht werden,\n\rweil bereits eine "
                                                    "Bestellung läuft !"));
    // The answer must be ready before the click, because the question is asked and answered inside
    // the call.
    antworten.answer(mv::vcl::mrYes);
    f->grdAnforderung->setCurrentCell(1, 0);
    f->AnforderungloeschenClick();
    EXPECT_EQ(antworten.last().text, QStringLiteral("soll die gewählte Anforderung gelöscht werden ?"));
    // One requisition of this node is gone from the table and one row from the grid. The other
    // order's requisition is still listed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(a.Nummer)), 1);
    EXPECT_EQ(f->grdAnforderung->rowCount(), 2);
    // the service refuses it too
    const int mitBestellung =
        scalar(QStringLiteral("select NUMMER from ANFORDERUNG where TEILEID = %1").arg(a.Nummer)).toInt();
    // The dialog is not the only guard: a caller that goes straight to the service gets the reason
    // as text as well.
    EXPECT_FALSE(m_dienst->Anforderung_Loeschen(mitBestellung).isEmpty());
    f->close();
    delete f;
}

// The purchase order of the title click and the bill of materials of an
// assembly are opened with their own keys; what an earlier caller left in
// the program does not reach them.
TEST_F(DispoFertigungTest, TheWindowsItOpensGetTheirKeysOnly)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    const TFertDispoPosition p = fertigungsposition(592, 1, QStringLiteral("FG"), 10);
    ASSERT_TRUE(mv::testing::erledigt(m_dienst->Stueckliste_Anlegen(p)));
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    const int bestellung = m_dienst->Bestellen(p, k1, QStringLiteral("10"), kTermin, QString());
    ASSERT_GT(bestellung, 0);

    QStringList gemacht;
    // Registers two window names with a function that notes the keys it finds at the moment of
    // creation and then returns an empty form. This way the test sees what would reach the windows
    // without needing them.
    for (const QString& k : {QStringLiteral("TFBestell"), QStringLiteral("TFArtikelStueckliTeil")})
        Formularregister().registrieren(k, [&gemacht, k](QWidget* owner) -> mv::vcl::Form* {
            // The keys have to be read while the window is being created, because the caller hands
            // them over for this moment only.
            const TFormularSchluessel s = _Formularschluessel_Beim_Erzeugen();
            gemacht << k + QLatin1Char(':')
                           + QStringList{s.Schluessel, s.Schluessel_2, s.Schluessel_3, s.Schluessel_4}.join(QLatin1Char('/'));
            return mv::vcl::createForm<mv::vcl::Form>(owner);
        });
    // left over by a caller that hands over the old way
    Formular_Schluessel_3 = QStringLiteral("P");
    Formular_Schluessel_4 = QStringLiteral("7");

    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 592;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 10;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    {
        // Answers the modal windows opened in this block with Cancel; without it, the calls below
        // would wait for a user.
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
        f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
        ASSERT_EQ(f->grdBestellung->rowCount(), 1);
        f->grdBestellung->setCurrentCell(0, 0);
        // Sends the signal of a click on the first column title. The dialog then opens the
        // purchase order of the current row, so a row has to be selected before.
        emit f->grdBestellung->horizontalHeader()->sectionClicked(0);
        f->Baum->setCurrentItem(f->Baum->topLevelItem(0));
        f->StcklistederBaugruppeanzeigen1Click();
    }
    // Order number and 1, or article number and 1; the last two keys stay empty in both cases.
    EXPECT_EQ(gemacht, (QStringList{QStringLiteral("TFBestell:%1/1//").arg(bestellung),
                                    QStringLiteral("TFArtikelStueckliTeil:FG/1//")}));
    EXPECT_TRUE(Formular_Schluessel.isEmpty() && Formular_Schluessel_2.isEmpty());
    // The keys belong to the whole program, so they are emptied for the tests that follow.
    Formular_Schluessel_3.clear();
    Formular_Schluessel_4.clear();
    // The registered functions hold a reference to the local list, so they must be gone from the
    // register before the test ends.
    for (const char* k : {"TFBestell", "TFArtikelStueckliTeil"})
        Formularregister().entfernen(QLatin1String(k));
    f->close();
    delete f;
}

TEST_F(DispoFertigungTest, EditingTheProductionTree)
{
    material(4711);
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("B1"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("K1"), 1);
    stueckliste(QStringLiteral("B1"), 10, QStringLiteral("K1"), 3);
    const TFertDispoPosition p = fertigungsposition(595, 1, QStringLiteral("FG"), 2);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 595;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 2;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    // The menu entries are looked up by object name, so renaming one in the dialog fails here with
    // the name in the output.
    for (const char* name : {"TeilMaterialaufrufen1", "insLager1", "Artikelhinzu1", "Materialhinzu1",
                             "TeilMateriallschen1", "FertStueckl_Apl_loeschen", "StcklistederBaugruppeanzeigen1"})
        EXPECT_NE(f->PopupMenu1->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
    QAction* neu = f->PopupMenu1->findChild<QAction*>(QStringLiteral("FertStueckNeuErzeugen"));
    ASSERT_NE(neu, nullptr);
    // The position has its tree already, so creating a new one is not offered.
    EXPECT_FALSE(neu->isEnabled());

    // an assembly below E1 with its bill of materials, and a material
    QTreeWidgetItem* e1 = f->Baum->topLevelItem(0)->child(0);
    f->Baum->setCurrentItem(e1);
    ASSERT_EQ(f->Knoten().TeileNr, QStringLiteral("E1"));
    // The part goes below the node that is currently selected. B1 brings its own bill along, K1
    // with 3 pieces, while an unknown article is refused and adds nothing.
    EXPECT_TRUE(f->Teil_Hinzufuegen(QStringLiteral("B1"), QStringLiteral("A")));
    EXPECT_FALSE(f->Teil_Hinzufuegen(QStringLiteral("GIBTSNICHT"), QStringLiteral("A")));
    EXPECT_TRUE(f->Teil_Hinzufuegen(QStringLiteral("4711"), QStringLiteral("M")));
    // The selection is still on E1 after the additions, but the item is taken from the tree again
    // because the earlier pointer may belong to a tree that has been reloaded.
    e1 = f->Baum->currentItem();
    ASSERT_EQ(e1->childCount(), 2);
    const int e1Nr = f->Knoten().Nummer;
    const TDispoKnoten b1 = knotenVon(p, QStringLiteral("B1"));
    EXPECT_EQ(b1.OberteileID, e1Nr);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where OBERTEILEID = %1 and TEILENR = 'K1' and MENGE = 3")
                         .arg(b1.Nummer)),
              1);

    // reservations, then requisitions below the node keep it
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEID, TEILENR, TEILEART, RESERVIERUNGSMENGE) values (9001, %1, "
                        "'B1', 'A', 1)")
             .arg(b1.Nummer));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEID, TEILENR, TEILEART, MENGE, ERLEDIGT) values (9002, %1, "
                        "'B1', 'A', 1, 'N')")
             .arg(b1.Nummer));
    // Reservations are looked at first: with both rows present, the answer names them, and the
    // requisition is named once the reservation has been taken away.
    EXPECT_TRUE(m_dienst->Knoten_Loeschen(e1Nr).contains(QStringLiteral("Reservierungen")));
    exec(QStringLiteral("delete from LAGERRES where NUMMER = 9001"));
    EXPECT_TRUE(m_dienst->Knoten_Loeschen(e1Nr).contains(QStringLiteral("angefordert")));
    exec(QStringLiteral("delete from ANFORDERUNG where NUMMER = 9002"));
    // the root is not removed this way
    EXPECT_FALSE(m_dienst->Knoten_Loeschen(f->Wurzel()).isEmpty());
    // Deletes the branch of the selected node E1. Its children B1 and the material go with it, and
    // below the root just K1 is left.
    f->TeilMateriallschen1Click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1 or OBERTEILEID = %1 or NUMMER = %2")
                         .arg(e1Nr)
                         .arg(b1.Nummer)),
              0);
    EXPECT_EQ(f->Baum->topLevelItem(0)->childCount(), 1);

    // the whole tree with its rows; the position is free for a new one
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    // An open requisition that would protect a single branch does not stop the removal of the
    // whole tree: it is deleted together with its node.
    ASSERT_TRUE(m_dienst->Anfordern(p, k1, 1, kTermin, QString()));
    const int wurzel = f->Wurzel();
    ASSERT_GT(wurzel, 0);
    const int knotenVorher =
        anzahl(QStringLiteral("select count(*) from AUFTR_POS_STUECKLI_TEILEMENGEN(595, 1, 1) where NUMMER > 0"));
    ASSERT_GT(knotenVorher, 1);
    // Starts at -1, a value the bar does not report at its end, so a bar that never reached its
    // maximum would fail the comparison. The last full value is kept, even if the bar is reset
    // afterwards.
    int balkenEnde = -1;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, [&](int w) {
        if (w == f->ProgressBar1->maximum())
            balkenEnde = w;
    });
    {
        mv::vcl::ScriptedMessages antworten;
        antworten.answer(mv::vcl::mrYes);
        f->FertStueckl_Apl_loeschenClick();
    }
    // the bar ran over every node of the tree
    EXPECT_EQ(balkenEnde, knotenVorher);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER in (%1, %2)").arg(wurzel).arg(k1.Nummer)),
              0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(k1.Nummer)), 0);
    // Back to 0, as for a position that never had a tree, so the next build starts from the
    // beginning.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = 595 and POS = 1")).toInt(), 0);
    delete f;
}

TEST_F(DispoFertigungTest, APartNotKeptInStockIsDisposedWithItsDemand)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    // The 'N' marks an article that is not kept in stock. Nothing can be reserved for it, so its
    // demand of 2 × 3 = 6 counts as allotted as soon as the node is shown.
    artikel(QStringLiteral("K2"), QStringLiteral("K"), QStringLiteral("N"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K2"), 2);
    const TFertDispoPosition p = fertigungsposition(597, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 597;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    QTreeWidgetItem* k2 = f->Baum->topLevelItem(0)->child(0);
    // The selection alone sets the flag and both quantities in the database. Looking at such a
    // node is thus a step that writes.
    f->Baum->setCurrentItem(k2);
    EXPECT_TRUE(f->cbDisponiert->isChecked());
    EXPECT_EQ(k2->checkState(0), Qt::Checked);
    EXPECT_FALSE(f->lbKeinLagerteil->isHidden());
    EXPECT_FALSE(f->BtReservieren->isEnabled());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1 and DISPONIERT = 'J' and BEDARF = 6 "
                                    "and ZUTEILUNGSMENGE = 6")
                         .arg(knotenVon(p, QStringLiteral("K2")).Nummer)),
              1);
    // nothing in stock to look at; the production orders' window is not linked here
    mv::vcl::ScriptedMessages antworten;
    f->BtLagerbestand->click();
    f->BtInFertigung->click();
    // Two buttons, two messages in that order: the first refuses because of the part, the second
    // because the window is not in the register.
    EXPECT_EQ(antworten.texts(), (QStringList{QStringLiteral("Der markierte Artikel ist kein Lagerteil.\r\nDer "
                                                             "Lagerbestand kann nicht abgerufen werden."),
                                              _Nicht_Enthalten_Text(QStringLiteral("TFLagerAufUebersicht"))}));
    // with it: opened on the node's part
    Formulare_Fertigungsuebersicht_Registrieren(Formularregister());
    f->BtInFertigung->click();
    auto* liste = qobject_cast<TFLagerAufUebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFLagerAufUebersicht")));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->ArtikelNr(), QStringLiteral("K2"));
    EXPECT_TRUE(liste->isVisible());
    liste->free();
    // The window is taken out of the register again, because the first half of this test, and
    // others like it, rely on it not being there.
    Formularregister().entfernen(QStringLiteral("TFLagerAufUebersicht"));
    delete f;
}

TEST_F(DispoFertigungTest, TheRootTakesItsArticlesWorkPlanWhenFirstShown)
{
    kostenstelle(100, 0);
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    // Two operations with 2.5 and 4 per piece. For 3 pieces that makes 7.5 + 12 = 19.5 of
    // production time; the 15 of the first operation does not depend on the quantity and is not
    // part of this sum.
    arbeitsgang(QStringLiteral("FG"), 10, 100, 15, 2.5);
    arbeitsgang(QStringLiteral("FG"), 20, 100, 0, 4);
    fertigungsposition(598, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 598;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    // Nobody asked for the operations: Anzeigen() selects the root, and a root without operations
    // gets those of its article.
    ASSERT_EQ(f->grdArbeit->rowCount(), 2);
    // production time = time per piece × quantity
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(FZEIT) from KOSTRES where TEILEID = %1").arg(f->Wurzel())).toDouble(),
                     3 * 2.5 + 3 * 4);
    EXPECT_EQ(f->grdArbeit->item(0, 2)->text(), QStringLiteral("AG 10"));
    EXPECT_EQ(f->grdArbeit->item(0, 6)->text(), QStringLiteral("P10"));
    // shown again, nothing is copied twice
    f->BaumChange();
    // Showing the node again finds operations there and leaves them alone. Copying each time would
    // double the work with every click in the tree.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(f->Wurzel())), 2);
    delete f;
}

TEST_F(DispoFertigungTest, ATypedOrderQuantityOpensThePurchasingButtonsOfBoughtParts)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("E1"), 1);
    stueckliste(QStringLiteral("FG"), 20, QStringLiteral("K1"), 1);
    fertigungsposition(599, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 599;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    QTreeWidgetItem* wurzel = f->Baum->topLevelItem(0);
    // Child 0 is E1, made in house, and child 1 is K1, which is bought. A part made in house opens
    // neither button, even where orders are allowed. For a bought part the requisition is always
    // open, and the setting decides about the direct order.
    struct Fall {
        int kind;
        bool erlaubt;  // purchase orders from the disposition allowed in the settings
        bool anfordern, bestellen;
    } faelle[] = {{0, true, false, false}, {1, false, true, false}, {1, true, true, true}};
    for (const Fall& fall : faelle) {
        exec(QStringLiteral("update SYSTEM set FERTAUF_ERZ_IN_DISPO = '%1'").arg(fall.erlaubt ? 'J' : 'N'));
        f->Baum->setCurrentItem(wurzel->child(fall.kind));
        EXPECT_FALSE(f->BtAnforderung_KMD->isEnabled());
        f->edMenge->setText(QStringLiteral("5"));
        // Setting the text from code does not move the focus, so the step that follows leaving the
        // field has to be called by hand.
        f->edMengeExit();
        EXPECT_EQ(f->BtAnforderung_KMD->isEnabled(), fall.anfordern) << fall.kind << fall.erlaubt;
        EXPECT_EQ(f->BtBestellung->isEnabled(), fall.bestellen) << fall.kind << fall.erlaubt;
        // Goes back to the root because the second and third case use the same child. Selecting an
        // item that is already current is no change for Qt, and the node would not be shown afresh
        // with the new setting.
        f->Baum->setCurrentItem(wurzel);
    }
    delete f;
}

TEST_F(DispoFertigungTest, ThePurchasingRequisitionsDateBecomesTheDispositionDate)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    fertigungsposition(596, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 596;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    f->BtReservieren->click();
    // nothing in stock: the rest to procure is proposed for the node's date
    EXPECT_EQ(fensterbau::datum(f->edBereitstellungsTermin), kTermin);
    // Five days before the proposed date, so the date stored and the date in the dialog can be
    // told from the one the test started with.
    const QDate bereit = kTermin.addDays(-5);
    f->edMenge->setText(QStringLiteral("3"));
    f->edBereitstellungsTermin->setDate(bereit);
    f->BtAnforderung_KMD->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 596 and MENGE = 3 and "
                                    "TERMIN = '%1'")
                         .arg(bereit.toString(Qt::ISODate))),
              1);
    // The dialog takes over the date of the requisition, so later steps in the same window work
    // with the earlier date.
    EXPECT_EQ(f->Termin.date(), bereit);
    delete f;
}

TEST_F(DispoFertigungTest, ANodeTheStockCoversHasNoMadeUpProvisionDate)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    // 50 in stock against a demand of 3, so the reservation leaves nothing to procure and the date
    // field stays empty.
    bestand(QStringLiteral("K1"), 50);
    fertigungsposition(597, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 597;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    f->BtReservieren->click();
    // the stock covers the node: no date is proposed, and none is made up
    EXPECT_FALSE(fensterbau::datum(f->edBereitstellungsTermin).isValid());
    f->edMenge->setText(QStringLiteral("10"));
    // Opens the purchasing buttons for the quantity that was typed, although the disposition did
    // not propose any.
    f->edMengeExit();
    mv::vcl::ScriptedMessages boxen;
    // the requisition asks for the date
    f->BtAnforderung_KMDClick();
    // A requisition without a date is refused and writes nothing. The order after it is accepted
    // and stores null, not a substitute date.
    EXPECT_EQ(boxen.texts(), QStringList{QStringLiteral("Bitte Termin eintragen !")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 597")), 0);
    // the direct order goes out without one (purchasing adds it)
    f->BtBestellungClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where AUFTRAGNR = 597 and TERMIN is null")), 1)
        << boxen.texts().join(QLatin1Char('|')).toStdString();
    delete f;
}

namespace {

// Answers the next text editor of the window: `Titel` and `Alt` get what it
// showed; `Neu` is typed and OK (or Cancel) pressed.
void texteditorBeantworten(QString& Titel, QString& Alt, const QString& Neu, bool Ok)
{
    // Has to be called before the key is sent. The editor is modal, so the sending line does not
    // return until it is closed; the queued function runs inside the editor's own event loop.
    // Title and old text are held by reference and must live until then, while the new text and
    // the choice are copied.
    QTimer::singleShot(0, [&Titel, &Alt, Neu, Ok] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("dlgTexteditor"));
        Titel = d->windowTitle();
        auto* edit = d->findChild<QTextEdit*>();
        if (edit) {
            // The old text is read before the new one replaces it.
            Alt = edit->toPlainText();
            edit->setPlainText(Neu);
        }
        // One of the two has to be called in either case, or the editor stays open and the test
        // does not go on.
        if (Ok)
            d->accept();
        else
            d->reject();
    });
}

} // namespace

TEST_F(DispoFertigungTest, F2OpensTheTextEditorForOperationTextsAndTheNoteForPurchasing)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    fertigungsposition(597, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 597;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QString titel;
    QString alt;

    // the operation text: Cancel keeps it, OK stores it
    f->BtKostResNeu->click();
    ASSERT_EQ(f->grdArbeit->rowCount(), 1);
    const int agNr = f->grdArbeit->item(0, 0)->data(Qt::UserRole).toInt();
    f->grdArbeit->setCurrentCell(0, 2);
    texteditorBeantworten(titel, alt, QStringLiteral("verworfen"), false);
    QCoreApplication::sendEvent(f->grdArbeit, &f2);
    EXPECT_EQ(titel, QStringLiteral("Arbeitsgang bearbeiten"));
    // The operation is new and has no text, so an empty cell means that the cancelled text was not
    // taken over.
    EXPECT_TRUE(f->grdArbeit->item(0, 2)->text().isEmpty());
    texteditorBeantworten(titel, alt, QStringLiteral("Drehen auf Maß"), true);
    QCoreApplication::sendEvent(f->grdArbeit, &f2);
    EXPECT_EQ(f->grdArbeit->item(0, 2)->text(), QStringLiteral("Drehen auf Maß"));
    // The comparison stops before the ß, so it does not depend on how formatted text writes this
    // character.
    EXPECT_TRUE(scalar(QStringLiteral("select ARBGANG from KOSTRES where NUMMER = %1").arg(agNr))
                    .toString()
                    .contains(QStringLiteral("Drehen auf Ma")));

    // the note for purchasing: several lines, shown again in the editor,
    // stored with the requisition and cleared after it
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    f->BtReservieren->click();
    f->edInfoEK->setPlainText(QStringLiteral("eilig"));
    texteditorBeantworten(titel, alt, QStringLiteral("eilig\nbitte Zeugnis 3.1"), true);
    QCoreApplication::sendEvent(f->edInfoEK, &f2);
    EXPECT_EQ(titel, QStringLiteral("Info für EK"));
    // The editor opened with what the field held, so a longer note can be continued and is not
    // started afresh.
    EXPECT_EQ(alt, QStringLiteral("eilig"));
    EXPECT_EQ(f->edInfoEK->toPlainText(), QStringLiteral("eilig\nbitte Zeugnis 3.1"));
    texteditorBeantworten(titel, alt, QStringLiteral("verworfen"), false);
    QCoreApplication::sendEvent(f->edInfoEK, &f2);
    EXPECT_EQ(alt, QStringLiteral("eilig\nbitte Zeugnis 3.1"));
    // Cancel leaves both lines of the note as they were, including the line break.
    EXPECT_EQ(f->edInfoEK->toPlainText(), QStringLiteral("eilig\nbitte Zeugnis 3.1"));
    f->edMenge->setText(QStringLiteral("3"));
    f->edBereitstellungsTermin->setDate(kTermin);
    f->BtAnforderung_KMD->click();
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNG from ANFORDERUNG where OBERAUFNR = 597")).toString(),
              QStringLiteral("eilig\nbitte Zeugnis 3.1"));
    // The note belongs to the one requisition and is emptied after it, so it does not end up on
    // the next part by mistake.
    EXPECT_TRUE(f->edInfoEK->toPlainText().isEmpty());
    delete f;
}

TEST_F(DispoFertigungTest, OperationsGridHintsShowTheFullTextInTheSmallHintWindow)
{
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    fertigungsposition(598, 1, QStringLiteral("FG"), 3);
    auto* f = mv::vcl::createForm<TFDispoFertigung>(nullptr);
    f->AuftragNr = 598;
    f->AufPos = 1;
    f->TeileNr = QStringLiteral("FG");
    f->Bedarf = 3;
    f->Termin = QDateTime(kTermin, QTime(0, 0));
    f->Anzeigen();
    f->BtKostResNeu->click();
    ASSERT_EQ(f->grdArbeit->rowCount(), 1);
    QString lang;
    // 80 lines are far more than fit into 400 pixels of height, so the limit on the window is
    // really reached.
    for (int i = 0; i < 80; ++i)
        lang += QStringLiteral("Zeile %1 des Arbeitsgangs mit einem langen Text zum Umbrechen\n").arg(i);
    ASSERT_TRUE(f->Arbeitsgangtext_Speichern(0, lang));
    // the operation text in full, but never larger than 400 by 400
    QWidget* w = f->Hinweis_Zeigen(0, 2, QPoint(10, 10));
    ASSERT_NE(w, nullptr);
    // The hint window is a label that is used again for the next cell. The checks below keep
    // reading this pointer after further calls.
    auto* hinweis = qobject_cast<QLabel*>(w);
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().startsWith(QStringLiteral("Zeile 0 des Arbeitsgangs")));
    // The last line is still in the label's text. The limit applies to the window, not to the
    // text.
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("Zeile 79 des Arbeitsgangs")));
    EXPECT_LE(hinweis->width(), 400);
    EXPECT_LE(hinweis->height(), 400);
    // any other cell shows as it stands; an empty one has no hint
    w = f->Hinweis_Zeigen(0, 0, QPoint(10, 10));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(hinweis->text(), f->grdArbeit->item(0, 0)->text());
    // An empty cell gives no window and also hides the one still showing, so an old text does not
    // stay beside the wrong cell.
    EXPECT_EQ(f->Hinweis_Zeigen(0, 6, QPoint(10, 10)), nullptr);
    EXPECT_FALSE(hinweis->isVisible());
    // Row 5 does not exist in a grid of one row; the call must answer with null and not reach for
    // a missing cell.
    EXPECT_EQ(f->Hinweis_Zeigen(5, 0, QPoint(10, 10)), nullptr);
    // the grid's own hint request over the position cell
    f->show();
    const QPoint ort = f->grdArbeit->visualRect(f->grdArbeit->model()->index(0, 0)).center();
    QHelpEvent frage(QEvent::ToolTip, ort, f->grdArbeit->viewport()->mapToGlobal(ort));
    // The request goes to the viewport, as item views receive tooltip events there. The label was
    // hidden by the calls before, so being visible again proves that this event showed it.
    QCoreApplication::sendEvent(f->grdArbeit->viewport(), &frage);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text(), f->grdArbeit->item(0, 0)->text());
    f->close();
    delete f;
}

// The done requisition of a direct order cannot be written: the order goes
// again; when it cannot go either, the message says so after the failure.
TEST_F(DispoFertigungTest, ADirectOrderWhoseRequisitionFailsIsRemovedOrToldToStay)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    artikel(QStringLiteral("FG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set FAKTOR_BESTME = 2, LIEFERANT = 10001 where ARTIKELNR = 'K1'"));
    stueckliste(QStringLiteral("FG"), 10, QStringLiteral("K1"), 1);
    const TFertDispoPosition p = fertigungsposition(530, 2, QStringLiteral("FG"), 10);
    const TErgebnis<int> baum = m_dienst->Stueckliste_Anlegen(p);
    ASSERT_TRUE(baum) << baum.Meldung().toStdString();
    const TDispoKnoten k1 = knotenVon(p, QStringLiteral("K1"));
    // An exception with a text of its own, so that the messages below can be told apart by which
    // database step refused.
    exec(QStringLiteral("create exception E_ANFORDERUNG_TEST 'Anforderung gesperrt'"));
    exec(QStringLiteral("create trigger ANFORDERUNG_TEST for ANFORDERUNG before insert as begin exception "
                        "E_ANFORDERUNG_TEST; end"));
    // First the order can be deleted again and no header is left; then deletion is blocked as well
    // and one header stays.
    struct Fall {
        const char* name;
        bool kopfGesperrt;
        int koepfe;
    };
    // The order of the cases matters: the block on deleting is added in the second and stays. The
    // first must leave no header, or the second would count two.
    for (const Fall& f : {Fall{"removed", false, 0}, Fall{"stays", true, 1}}) {
        SCOPED_TRACE(f.name);
        if (f.kopfGesperrt) {
            exec(QStringLiteral("create exception E_BESTKOPF_TEST 'Kopf gesperrt'"));
            exec(QStringLiteral("create trigger BESTKOPF_TEST for BESTKOPF before delete as begin exception "
                                "E_BESTKOPF_TEST; end"));
        }
        QString meldung;
        // The result is -1 both times, also when the order is still there. Just the text tells the
        // user that a document was left behind.
        EXPECT_EQ(m_dienst->Bestellen(p, k1, QStringLiteral("10"), kTermin, QString(), &meldung), -1);
        const QString fehler = QStringLiteral("Fehler beim Anlegen der Bestellung !");
        if (f.kopfGesperrt) {
            // The failure comes first, then the failed deletion, then the database's text for that
            // deletion, each on a line of its own.
            EXPECT_TRUE(meldung.startsWith(fehler + QStringLiteral("\r\nFehler beim Löschen des Belegs.\r\n")))
                << meldung.toStdString();
            EXPECT_TRUE(meldung.contains(QStringLiteral("Kopf gesperrt"))) << meldung.toStdString();
        } else {
            // When the order could be removed, the plain message is enough. The equality also
            // shows that the text of the blocked requisition is not added.
            EXPECT_EQ(meldung, fehler);
        }
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), f.koepfe);
    }
}

} // namespace mv::testing
