// The goods-receipt window: the positions of a document, a receipt booked
// from its fields, the booked list, and the filters that keep enquiries,
// blanket orders and done positions out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/bestellung/fbestell.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "purchasing/wareneingang/fliefbest.h"
#include "purchasing/wareneingang/flieferscheinek.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"
#include "purchasing/wareneingang/tests/wareneingangtest.h"
#include "stock/daten/chargenauswahl.h"

using mv::testing::wertErledigt;

// Declared by hand instead of through a header, so the signature has to match the definition or
// the test program does not link.
void Formulare_Chargen_Registrieren(TFormularRegister& r);

namespace {

// Fixture for the receipt windows. The base data holds order 100 with one position, NUMMER 1001
// for part A-1, which shows in the lists as 100/1. A window kept in m_fenster is freed by
// TearDown; other windows a test creates it has to free itself.
class WareneingangFenster : public mv::testing::WareneingangTest {
protected:
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        // Qt does not deliver deferred deletes through a plain processEvents call here, so they
        // are sent explicitly. Deleting one object can post further events, hence several rounds,
        // all before the base class takes its environment down.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        WareneingangTest::TearDown();
    }
    // Keeps the window in m_fenster for TearDown. Call it once per test, since a second call would
    // overwrite the pointer to the first window.
    TFWareneingangbuchung* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFWareneingangbuchung>();
        m_fenster->show();
        return m_fenster;
    }
    // Returns the listed positions as "order/position" in the order of the query. It moves the
    // window's own cursor to the end, so a test with several positions has to locate the row it
    // wants afterwards.
    static QStringList positionen(TFWareneingangbuchung* f)
    {
        QStringList l;
        mv::db::Query* q = f->qry_Liste;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("BESTNR")).asString() + QLatin1Char('/')
                     + q->fieldByName(QStringLiteral("BESTPOS")).asString();
        return l;
    }
    TFWareneingangbuchung* m_fenster = nullptr;
};

TEST_F(WareneingangFenster, APositionIsReceivedFromTheWindowAndLeavesTheOpenList)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    TFWareneingangbuchung* f = oeffnen();
    EXPECT_EQ(f->className(), QStringLiteral("TFWareneingangbuchung"));
    // the receipt's date with its four-digit year
    EXPECT_EQ(f->edDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    f->_Bestellung_Anzeigen(100);
    ASSERT_EQ(positionen(f), QStringList{QStringLiteral("100/1")});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Wareneingang ins Lager buchen - Bestellnummer: 100"));
    // the position's unit is the order unit: 4 Pak are 10 Stk
    f->edLiefermenge->setText(QStringLiteral("4"));
    // The conversion is called directly after the quantity is set. 4 order units give 10 stock
    // units, a factor of 2.5, and the weight follows in the same step.
    f->_Lagermenge_Berechnen();
    EXPECT_EQ(f->edLagermenge->text(), QStringLiteral("10"));
    EXPECT_EQ(f->edGewicht->text(), QStringLiteral("5"));
    f->fcTreeCombo_Lagerorte->setCurrentIndex(f->fcTreeCombo_Lagerorte->findText(QStringLiteral("Halle 2")));
    f->edLieferscheinNr->setText(QStringLiteral("LS-9"));
    f->edBemerkung->setText(QStringLiteral("ok"));
    f->btn_BuchenClick();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // No where clause is needed, since this is the only receipt in the table. The location picked
    // by its name "Halle 2" is stored as number 2.
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNUMMER || '|' || LIEFERSCHEINNR || '|' || BEMERKUNG from LIEFBEST"))
                  .toString(),
              QStringLiteral("2|LS-9|ok"));
    // The stock movement counts in the stock unit, so it holds 10 and not the 4 that were
    // delivered.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(MENGE) from LAGERBEW where LAGERORTNR = 2")), 10);
    // the remark is cleared, the delivery note number stays, the booked
    // list shows the receipt
    EXPECT_TRUE(f->edBemerkung->text().isEmpty());
    EXPECT_EQ(f->edLieferscheinNr->text(), QStringLiteral("LS-9"));
    EXPECT_EQ(f->edLiefermenge->text(), QStringLiteral("0"));
    EXPECT_EQ(f->qry_Buchungen->recordCount(), 1);

    // open positions only: the received one is gone
    f->cbx_Status->setCurrentIndex(1);
    f->_Aktivieren();
    EXPECT_TRUE(positionen(f).isEmpty());
    // Booking kept the delivery note number; it is the list without a current position that
    // empties the field.
    EXPECT_TRUE(f->edLieferscheinNr->text().isEmpty());
}

// the order a position was ordered for; field and column stay empty for
// none (-1)
TEST_F(WareneingangFenster, TheOrderOfAPositionOrNone)
{
    position(1002, 100, 2, QStringLiteral("A-1"), 1);
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = -1, AUFPOS = -1 where NUMMER = 1001"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 26004, AUFPOS = 3 where NUMMER = 1002"));
    TFWareneingangbuchung* f = oeffnen();
    f->_Bestellung_Anzeigen(100);
    ASSERT_EQ(positionen(f), (QStringList{QStringLiteral("100/1"), QStringLiteral("100/2")}));
    // The grid column formats its value apart from the edit field, so both are checked for each
    // row.
    mv::comp::TwowDBGridColumn* spalte = f->grd_Liste->Columns().ColumnByName(QStringLiteral("AUFTRAGNR"));
    ASSERT_NE(spalte, nullptr);
    ASSERT_TRUE(spalte->OnGetValue);
    // zeile counts from 0 while BESTPOS counts from 1, so row 0 is the position without an order
    // and row 1 the one for 26004 / 3. feld is the text expected in the edit field, spalte the
    // text expected in the column.
    const struct {
        int zeile;
        const char* feld;
        const char* spalte;
    } faelle[] = {{0, "", ""}, {1, "26004 / 3", "26004"}};
    for (const auto& fall : faelle) {
        // Moving the query's cursor is enough to update edAuftrag; no other call is made in
        // between.
        ASSERT_TRUE(f->qry_Liste->locate(QStringLiteral("BESTPOS"), fall.zeile + 1));
        EXPECT_EQ(f->edAuftrag->text(), QLatin1String(fall.feld)) << fall.zeile;
        QString wert = f->qry_Liste->fieldByName(QStringLiteral("AUFTRAGNR")).asString();
        // The handler changes wert in place: "-1" becomes empty, while "26004" stays as it is. The
        // field shows the order's position as well, the column just the order.
        spalte->OnGetValue(*spalte, QStringLiteral("AUFTRAGNR"), wert);
        EXPECT_EQ(wert, QLatin1String(fall.spalte)) << fall.zeile;
    }
}

TEST_F(WareneingangFenster, EnquiriesBlanketOrdersAndTextPositionsAreNotListed)
{
    kopf(200, QStringLiteral("A"));                                      // enquiry
    kopf(201, QStringLiteral("B"), QStringLiteral("J"));                 // blanket order
    kopf(202, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"));  // call-off
    kopf(203, QStringLiteral("F"));                                      // requisition document
    position(2001, 200, 1, QStringLiteral("A-1"), 1);
    position(2011, 201, 1, QStringLiteral("A-1"), 1);
    position(2021, 202, 1, QStringLiteral("A-1"), 1);
    position(2031, 203, 1, QStringLiteral("A-1"), 1);
    // Three more positions in the listed order 100, none of which may show at first: a text
    // position, one with 0 as its fifth argument, and one that is cancelled by the update below.
    position(1002, 100, 2, QStringLiteral("TXT"), 1, QStringLiteral("null"), QStringLiteral("T"));
    position(1003, 100, 3, QStringLiteral("A-1"), 0);
    position(1004, 100, 4, QStringLiteral("A-1"), 2);
    exec(QStringLiteral("update BESTPOS set TYP = 'Storno' where NUMMER = 1004"));
    TFWareneingangbuchung* f = oeffnen();
    struct Fall {
        int belegart;
        QStringList erwartet;
    };
    // Index 0 lists all three kinds of document together, 1 to 3 each list one of them. The
    // enquiry 200 and the blanket order 201 appear under no index, and neither do positions 2 to 4
    // of order 100.
    for (const Fall& fall : {Fall{0, {"100/1", "202/1", "203/1"}}, Fall{1, {"100/1"}}, Fall{2, {"202/1"}},
                             Fall{3, {"203/1"}}}) {
        SCOPED_TRACE(fall.belegart);
        f->dbc_BelegArt->setCurrentIndex(fall.belegart);
        f->_Aktivieren();
        EXPECT_EQ(positionen(f), fall.erwartet);
    }
    f->dbc_BelegArt->setCurrentIndex(0);
    // With the box checked the cancelled position 4 joins the list, while the text position 2 and
    // position 3 still stay out. The order number matches by its beginning or a part of it: "10"
    // finds 100 but not 202 or 203.
    f->chbx_Storno->setChecked(true);
    f->edBestellNr->setText(QStringLiteral("10"));
    f->_Aktivieren();
    EXPECT_EQ(positionen(f), (QStringList{QStringLiteral("100/1"), QStringLiteral("100/4")}));
}

TEST_F(WareneingangFenster, TheDeliveriesDialogEditsManualRowsOnly)
{
    // Written straight into the table as a receipt booked through the window (LWE), which the
    // dialog shows but does not let the user change or delete.
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BUCHUNGTYP) values (9001, 100, 1, 2, "
                        "current_date, 'LWE')"));
    auto* d = mv::vcl::createForm<TFLiefBest>();
    // Order and position are set before show, so that the dialog opens with the deliveries of this
    // position.
    d->BestellNr = 100;
    d->Position = 1;
    d->show();
    EXPECT_EQ(d->className(), QStringLiteral("TFLiefBest"));
    EXPECT_EQ(d->ibLiefbest->recordCount(), 1);
    EXPECT_EQ(d->ibLiefbest->fieldByName(QStringLiteral("BUCHUNGTYP_ANZEIGE")).asString(),
              QStringLiteral("Lieferung über Wareneingangsbuchung"));
    EXPECT_FALSE(d->btn_Loeschen->isEnabled());
    EXPECT_FALSE(d->edMenge->isEnabled());

    // A row entered by hand is stored with type LMB and is the current row after saving, so
    // deleting becomes possible again. The quantity is typed with a decimal comma.
    d->btn_NeuClick();
    d->edMenge->setText(QStringLiteral("1,5"));
    d->edBemerkung->setText(QStringLiteral("Nachlieferung"));
    ASSERT_TRUE(d->btn_SpeichernClick());
    EXPECT_EQ(d->ibLiefbest->recordCount(), 2);
    EXPECT_EQ(d->ibLiefbest->fieldByName(QStringLiteral("BUCHUNGTYP")).asString(), QStringLiteral("LMB"));
    EXPECT_TRUE(d->btn_Loeschen->isEnabled());
    // The position's delivered quantity covers both rows: 2 from the booked receipt plus 1.5
    // entered by hand. Deleting the manual row further down brings it back to 2.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 3.5);
    // the window asks the service's question: declined, the row stays
    m_boxen->answer(mv::vcl::mrNo);
    d->btn_LoeschenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Lieferung gelöscht werden ?"));
    EXPECT_EQ(d->ibLiefbest->recordCount(), 2);
    m_boxen->answer(mv::vcl::mrYes);
    d->btn_LoeschenClick();
    EXPECT_EQ(d->ibLiefbest->recordCount(), 1);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 2);
    // a delivery the service keeps elsewhere shows without "Aktualisieren"
    T_dataWareneingang dienst;
    // The service object is separate from the dialog, and no reload is called before the list is
    // checked. wertOder(-1) turns a failed call into -1, so the next line stops the test before it
    // looks for a row that does not exist.
    const int fremd = dienst._Lieferung_Neu(100, 1, 3, QDate(2024, 3, 7), QStringLiteral("Telefonisch")).wertOder(-1);
    ASSERT_GT(fremd, 0);
    EXPECT_EQ(d->ibLiefbest->recordCount(), 2);
    EXPECT_TRUE(d->grd_Liefbest->Locate(QStringLiteral("NUMMER"), fremd));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    d->free();
}

TEST_F(WareneingangFenster, ThePurchaseOrderLeadsToItsReceiptAndStockRises)
{
    auto* b = mv::vcl::createForm<TFBestell>();
    b->show();
    ASSERT_TRUE(b->_Beleg_Laden(100));
    // The order window creates the receipt window and returns it. Kept in m_fenster it is freed by
    // TearDown, while the order window is freed at the end of the test.
    m_fenster = b->BtLieferungClick();
    ASSERT_NE(m_fenster, nullptr);
    EXPECT_EQ(positionen(m_fenster), QStringList{QStringLiteral("100/1")});
    // The list is limited to the order the user came from, and the status filter stands on its
    // first entry, not on the second one for open positions.
    EXPECT_TRUE(m_fenster->chbx_Filter_Bestellung->isChecked());
    EXPECT_EQ(m_fenster->cbx_Status->currentIndex(), 0);
    m_fenster->edLiefermenge->setText(QStringLiteral("3"));
    m_fenster->_Lagermenge_Berechnen();
    m_fenster->fcTreeCombo_Lagerorte->setCurrentIndex(m_fenster->fcTreeCombo_Lagerorte->findText(QStringLiteral("Halle 1")));
    m_fenster->edLieferscheinNr->setText(QStringLiteral("LS-1"));
    m_fenster->btn_BuchenClick();
    // 3 order units at 2.5 stock units each make 7.5. The part had no stock before.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 7.5);
    // The text joins the delivered quantity with the done flag, so "3N" reads as 3 received and
    // the position not yet done.
    EXPECT_EQ(scalar(QStringLiteral("select cast(LMENGE as integer) || LIEFERKZ from BESTPOS where NUMMER = 1001")).toString(),
              QStringLiteral("3N"));
    // the rest, and the position is done
    m_fenster->edLiefermenge->setText(QStringLiteral("1"));
    m_fenster->_Lagermenge_Berechnen();
    m_fenster->btn_BuchenClick();
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 10);
    EXPECT_EQ(scalar(QStringLiteral("select cast(LMENGE as integer) || LIEFERKZ from BESTPOS where NUMMER = 1001")).toString(),
              QStringLiteral("4J"));
    EXPECT_EQ(m_fenster->qry_Buchungen->recordCount(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    b->free();
}

TEST_F(WareneingangFenster, TheReceiptListFiltersByBoundValues)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    // The rows that must fall within the last 30 days take today's date, so the test does not
    // depend on the day it runs.
    const QString jetzt = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Each of the four rows differs in what a filter looks at. Row 1 is recent and not invoiced,
    // row 2 old and invoiced, row 3 has an empty part number, and row 4 belongs to another order,
    // has no supplier and has a quote in its part number.
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, TEILENR, KENNZEICHEN, LDATUM, BERECHNET, "
                        "LIEFERANTENNR, BUCHUNGTYP) values (1, 100, 1, 2, 'A-1', 'A', '%1', 'N', 10001, 'LWE')")
             .arg(jetzt));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, TEILENR, KENNZEICHEN, LDATUM, BERECHNET, "
                        "LIEFERANTENNR, BUCHUNGTYP) values (2, 100, 1, 1, 'A-1', 'A', '2020-01-01', 'J', 10001, 'LWE')"));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, TEILENR, LDATUM, BUCHUNGTYP) values (3, 100, "
                        "1, 1, '', '%1', 'LMB')")
             .arg(jetzt));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, TEILENR, KENNZEICHEN, LDATUM, BERECHNET, "
                        "BUCHUNGTYP) values (4, 101, 1, 1, 'B''X', 'A', '%1', 'N', 'LWE')")
             .arg(jetzt));
    // from the menu: the last 30 days, rows without part number never
    auto* l = mv::vcl::createForm<TFLieferscheinEK>();
    l->show();
    // Runs through the window's query and sorts the numbers as text, so the comparisons do not
    // depend on the list's own order.
    auto nummern = [l] {
        QStringList n;
        for (l->qry_Liste->first(); !l->qry_Liste->eof(); l->qry_Liste->next())
            n << l->qry_Liste->fieldByName(QStringLiteral("NUMMER")).asString();
        n.sort();
        return n;
    };
    // Row 2 is missing because of its date in 2020, row 3 because of its empty part number.
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Wareneingang"));
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        QStringList erwartet;
    };
    // Each case sets its filter on top of the default one. A quote in the part number is matched
    // as plain text. A supplier that is not a number does not filter at all, so the result is the
    // default list of 1 and 4.
    const QList<Fall> faelle{
        {"Teil mit Hochkomma", [l] { l->edArtikelNr->setText(QStringLiteral("B'X")); }, {"4"}},
        {"Lieferant", [l] { l->edLieferantNr->setText(QStringLiteral("10001")); }, {"1"}},
        {"kein Lieferant als Zahl", [l] { l->edLieferantNr->setText(QStringLiteral("1 or 1=1")); }, {"1", "4"}},
        {"Bestellung", [l] { l->edBestellNr->setText(QStringLiteral("101")); }, {"4"}},
        {"ohne Datum, berechnet",
         [l] {
             // Row 2 dates from 2020, so without clearing the start date the choice of invoiced
             // receipts would find nothing.
             fensterbau::datumLeeren(l->edDatumVon);
             l->cbx_Berechnet->setCurrentIndex(2);
         },
         {"2"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The reset keeps the filter of one case from narrowing the next. The new values take
        // effect with BtStartenClick.
        l->_Filter_Zuruecksetzen();
        f.setzen();
        l->BtStartenClick();
        EXPECT_EQ(nummern(), f.erwartet);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    l->free();

    // opened for a part: every receipt of it, whatever the date
    Formular_Schluessel = QStringLiteral("A-1");
    auto* a = mv::vcl::createForm<TFLieferscheinEK>();
    Formular_Schluessel.clear();
    a->show();
    QStringList n;
    for (a->qry_Liste->first(); !a->qry_Liste->eof(); a->qry_Liste->next())
        n << a->qry_Liste->fieldByName(QStringLiteral("NUMMER")).asString();
    n.sort();
    // Row 2 is listed despite its old date. Row 3 has no part number and row 4 belongs to another
    // part.
    EXPECT_EQ(n, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // the link titles open the purchase document and the part by name; the
    // windows are not part of this program, so each link says so
    mv::vcl::ScriptedMessages boxen;
    for (const char* spalte : {"BESTNR", "TEILENR"}) {
        // Cleared for each column, so a message from the first link cannot satisfy the check of
        // the second. The title handler is called directly with the column name, as a click on the
        // header would do.
        boxen.clear();
        a->grd_Liste->OnTitleClick(*a->grd_Liste, QLatin1String(spalte));
        EXPECT_TRUE(boxen.contains(QStringLiteral("ist in diesem Programm nicht enthalten."))) << spalte;
    }
    a->free();
}

TEST_F(WareneingangFenster, TheBatchDropDownCreatesPicksAndNamesBatches)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    // One batch belongs to the part of the receipt, the other to part B-9, which must not turn up
    // in the drop-down or in the batch list.
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, CHARGENNUMMER_LIEFERANT, TEILENUMMER, TEILEART) "
                        "values (9001, 10001, 'S-1', 'A-1', 'A')"));
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, CHARGENNUMMER_LIEFERANT, TEILENUMMER, TEILEART) "
                        "values (9002, 10002, 'S-2', 'B-9', 'A')"));
    mv::vcl::ScriptedMessages boxen;
    TFWareneingangbuchung* f = oeffnen();
    f->_Bestellung_Anzeigen(100);
    ASSERT_EQ(positionen(f), QStringList{QStringLiteral("100/1")});
    f->_Chargen_Liste_Fuellen();
    ASSERT_EQ(f->dbc_ChargenNr->count(), 4);  // three commands and the part's one batch
    // The commands take the indexes 0 to 2, so batches start at 3. The calls of _Charge_Gewaehlt
    // below use these indexes: 0 creates a batch, 1 opens the list, 3 is the first batch.
    EXPECT_EQ(f->dbc_ChargenNr->itemText(0), QStringLiteral("Neue Charge anlegen"));
    EXPECT_EQ(f->dbc_ChargenNr->itemText(3), QStringLiteral("10001"));

    // an existing batch brings its supplier batch number
    f->_Charge_Gewaehlt(3);
    EXPECT_EQ(f->edCharge->text(), QStringLiteral("S-1"));

    // "Charge auswählen": the list is limited to the part; a cancelled list empties the choice
    Formulare_Chargen_Registrieren(Formularregister());
    QStringList gezeigt;
    // The modal driver reads this by reference, so changing it later turns the next opening of the
    // list into a cancelled one.
    bool waehlen = true;
    // the stock area's batch list and batch window, opened by name: the list
    // gets the part and hands back the pick, the batch window gets the
    // receipt's values and hands back the saved number
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        gezeigt << d.className();
        // Reads an edit field by its object name. A missing field gives a text that names it, so
        // the comparison fails with a clear message instead of reading through a null pointer.
        const auto text = [&d](const char* feld) {
            auto* e = d.findChild<QLineEdit*>(QLatin1String(feld));
            return e ? e->text() : QStringLiteral("<%1 fehlt>").arg(QLatin1String(feld));
        };
        if (d.className() == QLatin1String("TFChargenListe")) {
            // The windows are reached through properties, object names and invokable methods, so
            // this test needs no header of theirs. Renaming one of these compiles without
            // complaint and shows up only when the test runs.
            EXPECT_EQ(d.property("Filter_TeileNr").toString(), QStringLiteral("A-1"));
            auto* grd = d.findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Chargen"));
            ASSERT_NE(grd, nullptr);
            EXPECT_EQ(grd->Count(), 1);
            // Without a pick the driver just returns, and the receipt window takes that as a
            // cancelled list.
            if (waehlen) {
                grd->SetIndex(0);
                QMetaObject::invokeMethod(&d, "Uebernehmen");
            }
        } else if (d.className() == QLatin1String("TFChargen")) {
            // a new batch prefilled from the receipt
            const auto v = d.property("Vorbelegung").value<TChargeVorbelegung>();
            EXPECT_EQ(v.BestellNr, 100);
            EXPECT_EQ(v.TeileNr, QStringLiteral("A-1"));
            EXPECT_EQ(text("edBestellnummer"), QStringLiteral("100"));
            EXPECT_EQ(text("edBestellposition"), QStringLiteral("1"));
            EXPECT_EQ(text("edLieferantennummer"), QStringLiteral("10001"));
            EXPECT_EQ(text("edLieferscheinnummer"), QStringLiteral("LS-7"));
            EXPECT_EQ(text("edTeilenummer"), QStringLiteral("A-1"));
            EXPECT_EQ(text("edChargennummerLieferant"), QStringLiteral("S-NEU"));
            // Starts as false, so a call that does not reach the method fails the check just like
            // a save that was refused.
            bool gespeichert = false;
            QMetaObject::invokeMethod(&d, "_Eingaben_Speichern", Q_RETURN_ARG(bool, gespeichert));
            EXPECT_TRUE(gespeichert) << berichtTexte().join(QLatin1Char('\n')).toStdString()
                                     << boxen.texts().join(QLatin1Char('|')).toStdString();
            d.close();
        }
    });
    // The field still holds "S-1" from the choice above. Emptied first, it proves that the pick
    // from the list fills it.
    f->edCharge->clear();
    f->_Charge_Gewaehlt(1);
    EXPECT_EQ(f->dbc_ChargenNr->currentText(), QStringLiteral("10001"));
    EXPECT_EQ(f->edCharge->text(), QStringLiteral("S-1"));
    waehlen = false;
    f->_Charge_Gewaehlt(1);
    EXPECT_TRUE(f->dbc_ChargenNr->currentText().isEmpty());

    // Supplier batch and delivery note are entered before the command, because the batch window is
    // prefilled from the receipt's current fields.
    f->edCharge->setText(QStringLiteral("S-NEU"));
    f->edLieferscheinNr->setText(QStringLiteral("LS-7"));
    f->_Charge_Gewaehlt(0);
    // Two openings of the list, one with a pick and one cancelled, and then the batch window.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFChargenListe"), QStringLiteral("TFChargenListe"),
                                    QStringLiteral("TFChargen")}));
    const QString neu = f->dbc_ChargenNr->currentText();
    // The new row is found by its supplier batch, order and position, which also shows that the
    // prefilled values were saved. Its number must be the one selected in the drop-down.
    EXPECT_EQ(neu, scalar(QStringLiteral("select CHARGENNUMMER from CHARGEN where CHARGENNUMMER_LIEFERANT = 'S-NEU' "
                                         "and BESTELLNR = 100 and BESTELLPOS = 1"))
                       .toString());
    // Three commands plus now two batches of part A-1.
    EXPECT_EQ(f->dbc_ChargenNr->count(), 5);  // the list refilled with the new batch
    mv::vcl::Form::setModalDriver(nullptr);

    // the receipt is booked into the new batch
    f->edLiefermenge->setText(QStringLiteral("1"));
    f->_Lagermenge_Berechnen();
    f->fcTreeCombo_Lagerorte->setCurrentIndex(f->fcTreeCombo_Lagerorte->findText(QStringLiteral("Halle 1")));
    f->btn_BuchenClick();
    // This booking makes the only stock movement of the test, so max simply reads its batch
    // number.
    EXPECT_EQ(scalar(QStringLiteral("select max(CHARGENNUMMER) from LAGERBEW")).toString(), neu);
}

} // namespace
