// The sales disposition of a customer-order position: service and dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>

#include "core/data/dataglobal.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/dispoverkauf/fdispoverkauf.h"
#include "platform/vcl/scriptedmessages.h"

namespace mv::testing {

// Fixture for the service and the dialog. position() stores an order position and returns the
// matching value object; dialog() opens the form on it the way the order form would. Tests that
// need just the service build a TDispoVerkaufDienst and skip the form.
class DispoVerkaufTest : public DispoTest {
protected:
    // The returned fields must agree with the stored row, since the service writes reservations
    // and orders under this order number and position. Disponiert starts as "N", so a test can see
    // the dialog tick it.
    TVerkaufsposition position(int nr, int pos, const QString& artikel, double offen)
    {
        // The qualifier is needed: this method hides the base method of the same name, and an
        // unqualified call with five arguments would not compile.
        DispoTest::position(nr, pos, artikel, offen, QStringLiteral("Kundenauftrag"));
        TVerkaufsposition p;
        p.AuftragNr = nr;
        p.AufPos = pos;
        p.MehNr = 1;
        p.Termin = kTermin;
        p.OffeneMenge = offen;
        p.ArtikelNr = artikel;
        p.Disponiert = QStringLiteral("N");
        return p;
    }
    // Position and Titel have to be set before Anzeigen(), which reads them. Anzeigen() is called
    // directly, so no modal loop blocks the test. The form is created without an owner, so the
    // test deletes it, also after close().
    TFDispoVerkauf* dialog(const TVerkaufsposition& p)
    {
        auto* f = mv::vcl::createForm<TFDispoVerkauf>(nullptr);
        f->Position = p;
        f->Titel = QStringLiteral("Auftrag 1 Position 1, Artikel \"X\"");
        f->Anzeigen();
        return f;
    }
    // Counts by order number alone, whatever the position or article, so a test should use an
    // order number of its own.
    int reservierungen(int nr) { return anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = %1").arg(nr)); }
};

TEST_F(DispoVerkaufTest, TheFirstCallReservesTheOpenQuantityAndSuggestsWhatIsMissing)
{
    artikel(QStringLiteral("V1"), QStringLiteral("E"));
    bestand(QStringLiteral("V1"), 4);
    const TVerkaufsposition p = position(900, 1, QStringLiteral("V1"), 10);
    auto* f = dialog(p);
    // The caption is a fixed text with Titel in brackets; the quotes around the article must
    // survive unchanged.
    EXPECT_EQ(f->caption(), QStringLiteral("Disposition Verkauf (Auftrag 1 Position 1, Artikel \"X\")"));
    // The whole open quantity of 10 is reserved although 4 are in stock: a reservation records the
    // need and is not capped by the stock.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 900 and OBERAUFPOS = 1 and "
                                    "OBERAUFART = 'K' and RESERVIERUNGSMENGE = 10 and TEILENR = 'V1'")),
              1);
    // 10 open less 4 in stock leaves 6. The position's own reservation of 10 must not count
    // against it, or the suggestion would be too high. The text is compared, so decimal comma and
    // two places matter.
    EXPECT_EQ(f->edMenge->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(f->cbReserviert->isChecked());
    EXPECT_FALSE(f->cbDisponiert->isChecked());
    EXPECT_TRUE(f->BtAnforderung->isEnabled());
    // closing reserved but not disposed hands back "N" and "J"
    f->close();
    // The results are written on closing, so they are read after close(). Rueckgabe_1 needs both
    // boxes ticked; here the reservation alone gives "N".
    EXPECT_EQ(m_dg->Rueckgabe_1, QStringLiteral("N"));
    EXPECT_EQ(m_dg->Rueckgabe_2, QStringLiteral("J"));
    delete f;

    // a second call finds the reservation and reserves nothing
    f = dialog(p);
    // Still one row: opening the dialog again must not double the reservation. The button is off
    // because the position is already reserved.
    EXPECT_EQ(reservierungen(900), 1);
    EXPECT_EQ(f->edResMenge->text(), QStringLiteral("10,00"));
    EXPECT_FALSE(f->BtReservieren->isEnabled());
    delete f;
}

// Runs the suggestion through a table: what is missing after stock and, unless the article allows
// falling short of it, minimum stock; then raised to the lot size if that is larger.
TEST_F(DispoVerkaufTest, TheSuggestionFollowsLotSizeAndMinimumStock)
{
    struct Fall {
        const char* artikel;
        double los, min;
        const char* unterschreitung;
        double bestand, offen, vorschlag;
    };
    // Worked through: L4 has 4 - 3 = 1 usable, so 10 - 1 = 9 are missing; with "J" in L5 the full
    // 4 count and 6 are missing. L2 misses 6 and is raised to the lot of 20. L6 misses nothing,
    // and a lot size must not turn 0 into 20.
    const Fall faelle[] = {
        {"L1", 0, 0, "N", 4, 10, 6},    // plain
        {"L2", 20, 0, "N", 4, 10, 20},  // lot size larger than what is missing
        {"L3", 2, 0, "N", 4, 10, 6},    // lot size smaller
        {"L4", 0, 3, "N", 4, 10, 9},    // minimum stock kept back
        {"L5", 0, 3, "J", 4, 10, 6},    // minimum stock may be fallen short of: 0
        {"L6", 20, 0, "N", 40, 10, 0},  // enough in stock: nothing, no lot size
    };
    int nr = 910;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.artikel);
        const QString a = QLatin1String(c.artikel);
        artikel(a, QStringLiteral("E"));
        // The two numbers fill %1 and %2 first; the last call then fills %3 and %4 together in a
        // single pass.
        exec(QStringLiteral("update ARTIKEL set LOSGROESSE = %1, MINBESTAND = %2, MINBESTAND_UNTERSCHREITUNG = '%3' where "
                            "ARTIKELNR = '%4'")
                 .arg(c.los)
                 .arg(c.min)
                 .arg(QLatin1String(c.unterschreitung), a));
        bestand(a, c.bestand);
        TDispoVerkaufDienst d;
        // ++nr gives each row its own order, 911 to 916, so no row finds an earlier reservation.
        // The fallback -1 matches no expected value, so a failure cannot pass for the 0 of L6.
        EXPECT_DOUBLE_EQ(d.Reservieren(position(++nr, 1, a, c.offen), c.offen).wertOder(-1), c.vorschlag);
    }
}

// Two orders want the same article. Both requisitions are visible from either position, but
// deleting is bound to the order that made them.
TEST_F(DispoVerkaufTest, RequisitionsOfThePositionOnlyAreDeletedHere)
{
    artikel(QStringLiteral("V2"), QStringLiteral("E"));
    const TVerkaufsposition p = position(920, 1, QStringLiteral("V2"), 5);
    const TVerkaufsposition andere = position(921, 1, QStringLiteral("V2"), 5);
    TDispoVerkaufDienst d;
    ASSERT_TRUE(d.Anfordern(p, 5, kTermin));
    ASSERT_TRUE(d.Anfordern(andere, 3, kTermin));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 920 and OBERAUFART = 'K' and "
                                    "TEILEART = 'A' and MENGE = 5 and ERLEDIGT = 'N'")),
              1);
    // The numbers are read back from the table by order number, which works because each order has
    // exactly one requisition here.
    const int eigene = scalar(QStringLiteral("select NUMMER from ANFORDERUNG where OBERAUFNR = 920")).toInt();
    const int fremde = scalar(QStringLiteral("select NUMMER from ANFORDERUNG where OBERAUFNR = 921")).toInt();

    // the dialog lists both, the position's own first in yellow
    auto* f = dialog(p);
    // The list goes by article, hence two rows. The button is off now that the position has its
    // own requisition; in the first test, without one, it was on.
    EXPECT_EQ(f->grdAnforderungen->rowCount(), 2);
    EXPECT_FALSE(f->BtAnforderung->isEnabled());
    delete f;

    // Anforderung_Loeschen answers with the refusal text, and an empty string means deleted. Three
    // outcomes are tried in turn: another order's requisition, an own one already done, and an own
    // open one.
    EXPECT_EQ(d.Anforderung_Loeschen(p, fremde),
              QStringLiteral("Anforderungen können nur vom zugehörigen Auftrag gelöscht werden."));
    exec(QStringLiteral("update ANFORDERUNG set ERLEDIGT = 'J' where NUMMER = %1").arg(eigene));
    EXPECT_TRUE(d.Anforderung_Loeschen(p, eigene).startsWith(QStringLiteral("Die Anforderung wurde bereits")));
    exec(QStringLiteral("update ANFORDERUNG set ERLEDIGT = 'N' where NUMMER = %1").arg(eigene));
    EXPECT_EQ(d.Anforderung_Loeschen(p, eigene), QString());
    // The row left over is the other order's, so the refused call removed nothing and the
    // successful one removed just its own.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 1);
}

TEST_F(DispoVerkaufTest, AProductionOrderAndAPurchaseOrderForThePosition)
{
    // The system setting is switched on before the dialog opens, as the button for production
    // orders is expected to be enabled right after opening.
    exec(QStringLiteral("update SYSTEM set FERTAUF_ERZ_IN_DISPO = 'J'"));
    artikel(QStringLiteral("V3"), QStringLiteral("E"));
    exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle' where ARTIKELNR = 'V3'"));
    const TVerkaufsposition p = position(930, 2, QStringLiteral("V3"), 7);
    auto* f = dialog(p);
    EXPECT_TRUE(f->BtFertigungsauftrag->isEnabled());
    f->BtFertigungsauftrag->click();
    // The number is available straight after the click, before closing. toInt() yields 0 for an
    // empty or non-numeric text, so the assertion catches a missing order and prints the message
    // boxes shown.
    const int nr = m_dg->Rueckgabe_3.toInt();
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFSTM where AUFTRAGNR = %1").arg(nr)), 1);
    // No stock was booked, so the suggested and produced quantity is the full 7. The OBERAUFTRAG
    // columns tie the production order back to position 2 of customer order 930.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS where AUFTRAGNR = %1 and POS = 1 and MENGE = 7 and "
                                    "TEILENR = 'V3' and ERLKZ = 'N' and OBERAUFTRAGNR = 930 and OBERAUFTRAGPOS = 2 and "
                                    "OBERAUFTRAGART = 'K'")
                         .arg(nr)),
              1);
    // Creating the order ticks "Disponiert". With the reservation made on opening, both boxes are
    // ticked, so closing hands back "J", unlike in the first test.
    EXPECT_TRUE(f->cbDisponiert->isChecked());
    EXPECT_EQ(f->grdFertAuf->rowCount(), 1);
    f->close();
    EXPECT_EQ(m_dg->Rueckgabe_1, QStringLiteral("J"));
    delete f;

    // a purchase order divides by the order-unit factor; a factor of 0 counts as 1
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    artikel(QStringLiteral("V4"), QStringLiteral("K"));
    artikel(QStringLiteral("V5"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set FAKTOR_BESTME = 4, LIEFERANT = 10001 where ARTIKELNR = 'V4'"));
    exec(QStringLiteral("update ARTIKEL set FAKTOR_BESTME = 0, LIEFERANT = 10001 where ARTIKELNR = 'V5'"));
    TDispoVerkaufDienst d;
    const int b1 = d.Bestellung_Anlegen(position(931, 1, QStringLiteral("V4"), 8), 8, kTermin).wertOder(-1);
    const int b2 = d.Bestellung_Anlegen(position(932, 1, QStringLiteral("V5"), 8), 8, kTermin).wertOder(-1);
    ASSERT_GT(b1, 0);
    ASSERT_GT(b2, 0);
    // 8 pieces at 4 per order unit make 2 units. With factor 0 the quantity stays 8 instead of
    // being divided by zero.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from BESTPOS where BESTNR = %1").arg(b1)).toDouble(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BMENGE from BESTPOS where BESTNR = %1").arg(b2)).toDouble(), 8);
    // Joins document type, supplier, order type and order number into one text, so a single
    // comparison checks head and position together: "B", 10001, "K", 931.
    EXPECT_EQ(scalar(QStringLiteral("select k.BELEGART || k.LIEFNR || p.AUFART || p.AUFTRAGNR from BESTKOPF k join BESTPOS "
                                    "p on (p.BESTNR = k.BESTNR) where k.BESTNR = %1")
                         .arg(b1))
                  .toString(),
              QStringLiteral("B10001K931"));
    // Order 933 uses the same article as 931 but has no purchase order, so the count must go by
    // position and not by article.
    EXPECT_EQ(d.Anzahl_Bestellungen(position(933, 1, QStringLiteral("V4"), 1)), 0);
}

// a purchase head the database refuses: one report with purchasing's
// message, no order left behind
TEST_F(DispoVerkaufTest, APurchaseHeadThatCannotBeMadeIsReportedWithItsReason)
{
    artikel(QStringLiteral("V4"), QStringLiteral("K"));
    // The exception has to exist before the trigger that names it can be created. The trigger then
    // refuses any insert into BESTKOPF.
    exec(QStringLiteral("create exception E_BELEG_TEST 'Beleg gesperrt'"));
    exec(QStringLiteral("create trigger TEST_BESTKOPF_SPERRE for BESTKOPF before insert as begin "
                        "exception E_BELEG_TEST; end"));
    TDispoVerkaufDienst d;
    // The whole result is kept rather than just its value, because kind, message and database
    // reason are checked separately.
    const TErgebnis<int> r = d.Bestellung_Anlegen(position(931, 1, QStringLiteral("V4"), 8), 8, kTermin);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(
        QStringLiteral("Es konnte keine neue Bestellungerzeugt werden.\r\nBitte versuchen Sie es noch einmal.")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Beleg gesperrt")));
    // The service hands the failure back in its result and files no report itself; telling the
    // user is left to the caller.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 0);
}

TEST_F(DispoVerkaufTest, TheStructureTreeShowsThePartsAndTicksWhatTheStockCovers)
{
    // BG → 2 × E1 (material 4711, 4 per format), 1 × K1, 1 × K2
    material(4711);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 4);
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    artikel(QStringLiteral("K2"), QStringLiteral("K"));
    // The last argument is the quantity per assembly. Positions 10, 20 and 30 set the order in
    // which the child nodes are expected below.
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("BG"), 20, QStringLiteral("K1"), 1);
    stueckliste(QStringLiteral("BG"), 30, QStringLiteral("K2"), 1);
    bestand(QStringLiteral("K1"), 100);
    bestand(QStringLiteral("E1"), 6);  // exactly the 2 × 3 needed
    auto* f = dialog(position(910, 1, QStringLiteral("BG"), 3));
    ASSERT_EQ(f->tvStruktur->topLevelItemCount(), 1);
    QTreeWidgetItem* bg = f->tvStruktur->topLevelItem(0);
    ASSERT_EQ(bg->childCount(), 3);
    QTreeWidgetItem* e1 = bg->child(0);
    QTreeWidgetItem* k1 = bg->child(1);
    QTreeWidgetItem* k2 = bg->child(2);
    ASSERT_EQ(e1->childCount(), 1);  // its material
    EXPECT_EQ(f->tvStruktur->currentItem(), bg);
    EXPECT_EQ(f->AktuellesTeil(), QStringLiteral("BG"));
    // reserved at the first call: the check is off
    EXPECT_FALSE(f->BtVerfuegbarkeit->isEnabled());

    // The handler is called directly because click() on a disabled button does nothing.
    f->BtVerfuegbarkeitClick();
    // For 3 assemblies, K1 needs 3 of 100 and K2 needs 3 of 0. E1 is the boundary case: a need
    // equal to the stock counts as covered. Its material is ticked because a covered part needs no
    // material of its own.
    struct Fall {
        QTreeWidgetItem* knoten;
        Qt::CheckState erwartet;
    } faelle[] = {
        {bg, Qt::Unchecked},           // nothing in stock, 3 reserved by the position itself
        {e1, Qt::Checked},             // 6 needed, 6 in stock
        {e1->child(0), Qt::Checked},   // no material in stock, but its part is covered
        {k1, Qt::Checked},
        {k2, Qt::Unchecked},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(c.knoten->checkState(0), c.erwartet) << c.knoten->text(0).toStdString();

    // a node below the top: its figures, the reservation fields greyed
    f->tvStruktur->setCurrentItem(k1);
    EXPECT_EQ(f->AktuellesTeil(), QStringLiteral("K1"));
    EXPECT_EQ(f->AktuelleTeileArt(), QStringLiteral("A"));
    EXPECT_EQ(f->edLagerbestand->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(f->edResMenge->isEnabled());
    f->tvStruktur->setCurrentItem(e1->child(0));
    EXPECT_EQ(f->AktuellesTeil(), QStringLiteral("4711"));
    EXPECT_EQ(f->AktuelleTeileArt(), QStringLiteral("M"));
    // Changing the current node reloads the figures. The reservation belongs to the position's own
    // article, so its field is usable again once the top node is current.
    f->tvStruktur->setCurrentItem(bg);
    EXPECT_TRUE(f->edResMenge->isEnabled());
    EXPECT_EQ(f->edLagerbestand->text(), QStringLiteral("0,00"));
    delete f;
}

TEST_F(DispoVerkaufTest, AMissingArticleIsReported)
{
    // The position is filled by hand because position() would store a row for an article that does
    // not exist. The dialog must report this and go no further to a reservation.
    TVerkaufsposition p;
    p.AuftragNr = 940;
    p.AufPos = 1;
    p.ArtikelNr = QStringLiteral("GIBTSNICHT");
    auto* f = dialog(p);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Artikelnummer ist nicht vorhanden.")));
    EXPECT_EQ(reservierungen(940), 0);
    delete f;
}

// Figures that cannot be read are answered: no reservation is stored with
// figures of 0 and the dialog shows the reason instead of zeros.
TEST_F(DispoVerkaufTest, FiguresThatCannotBeReadStopTheReservationAndShowNoZeros)
{
    artikel(QStringLiteral("V9"), QStringLiteral("E"));
    bestand(QStringLiteral("V9"), 4);
    // Keeps the signature but makes the body raise an exception, so the requisition total fails
    // while the stock of 4 is still there. One unreadable figure must be enough to stop the whole
    // reading.
    exec(QStringLiteral("alter procedure ANFORD_SUMME_TERMIN (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ "
                        "VARCHAR(1), DTERMIN TIMESTAMP) returns (ANZAHL DOUBLE PRECISION) as begin exception "
                        "E_TEILEBAUM; end"));
    const QString meldung = QStringLiteral("Problem beim Ermitteln der Anforderungsmenge für Teil V9");

    TDispoVerkaufDienst d;
    const TErgebnis<TVerkaufZahlen> zahlen = d.Zahlen(QStringLiteral("V9"), QStringLiteral("A"), kTermin);
    EXPECT_EQ(zahlen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zahlen.Meldung(), meldung);
    // Reservieren depends on the same figures, so it passes on the same message and stops before
    // writing a row.
    const TErgebnis<double> reserviert = d.Reservieren(position(950, 1, QStringLiteral("V9"), 10), 10);
    EXPECT_EQ(reserviert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(reserviert.Meldung(), meldung);
    EXPECT_EQ(reservierungen(950), 0);
    // The node starts as not available, and a failed check must leave it so instead of ticking it
    // on figures that were never read.
    QList<TStrukturKnoten> knoten{TStrukturKnoten{QStringLiteral("V9"), QStringLiteral("A"), 1, -1, false}};
    const TErgebnis<> verfuegbar = d.Verfuegbarkeit_Pruefen(knoten, kTermin);
    EXPECT_EQ(verfuegbar.Meldung(), meldung);
    EXPECT_FALSE(knoten.first().Verfuegbar);
    EXPECT_TRUE(berichte().isEmpty());

    // the dialog tells it once and leaves the figures empty
    auto* f = dialog(position(951, 1, QStringLiteral("V9"), 10));
    // The service calls above filed no report, so the single one here comes from opening the
    // dialog, and no message box is added to it.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataDisposition._Teil_Bestaende_Lesen()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(meldung)) << berichte().first().fehler.toStdString();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(reservierungen(951), 0);
    // Empty text, not "0,00": a zero would look like a real stock figure.
    EXPECT_EQ(f->edLagerbestand->text(), QString());
    EXPECT_EQ(f->edVerfuegbar->text(), QString());
    delete f;
}

// The steps of the dialog answer a failure with their message and the
// database's reason; nothing is shown by the service.
TEST_F(DispoVerkaufTest, FailingStepsAreAnsweredWithTheirMessage)
{
    artikel(QStringLiteral("V8"), QStringLiteral("E"));
    const TVerkaufsposition p = position(960, 1, QStringLiteral("V8"), 5);
    TDispoVerkaufDienst d;
    // Reserved before the blocking triggers exist, so the delete step below has a real row to fail
    // on.
    ASSERT_TRUE(d.Reservieren(p, 5).ok());
    const int reservierung = d.Reservierung(p);
    ASSERT_GT(reservierung, 0);
    exec(QStringLiteral("create exception E_DISPO_TEST 'gesperrt'"));
    // The delete half of the trigger stops removing the reservation, the insert half stops the
    // requisition and the production order. arg() replaces both places of %1, trigger name and
    // table.
    for (const char* tabelle : {"LAGERRES", "ANFORDERUNG", "LAUFSTM"})
        exec(QStringLiteral("create trigger TEST_%1_SPERRE for %1 before insert or delete as begin exception "
                            "E_DISPO_TEST; end")
                 .arg(QLatin1String(tabelle)));
    // The steps are stored as functions so that they run inside the loop, under their own trace.
    // The production order's result is converted to the one without a value so that the three fit
    // one type.
    struct Fall {
        const char* meldung;
        std::function<TErgebnis<>()> schritt;
    } faelle[] = {
        {"Fehler beim Löschen der Reservierung.", [&] { return d.Reservierung_Loeschen(reservierung); }},
        {"Fehler beim Speichern der Anforderung.", [&] { return d.Anfordern(p, 2, kTermin); }},
        {"Fehler beim Anlegen des Fertigungsauftrags !",
         [&] { return TErgebnis<>(d.Fertigungsauftrag_Anlegen(p, 2, kTermin)); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The expected texts hold umlauts as UTF-8 bytes, so they need fromUtf8; reading them as
        // Latin-1 would garble them.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
    }
    // The failed delete left the reservation under its old number, and the failed inserts left no
    // requisition and no production order head behind.
    EXPECT_EQ(d.Reservierung(p), reservierung);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFSTM")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace mv::testing
