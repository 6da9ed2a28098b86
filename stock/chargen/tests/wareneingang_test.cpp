// The batch window opened from goods receipt, the purchase-order list of the
// batch window, the list buttons of the batch search, its export and its SQL
// display.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/dataset.h"
#include "stock/chargen/fchargen.h"
#include "stock/chargen/fchargenverwaltung.h"

// the purchase lists (purchasing), known by name only
void Formulare_Bestelluebersicht_Registrieren(TFormularRegister& r);

namespace {

// Fixture for the batch windows: every test starts with the article WELLE-1, orders 501 and 502 of
// the suppliers 70001 and 70002, and a reset batch-number generator. Batches themselves are added
// only by a test that calls chargen().
class Wareneingang : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The generator is reset so that the tests can name the numbers they expect: the first
        // window to draw one gets 20001, the second 20002.
        for (const char* s : {
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WELLE-1', 'Welle')",
                 "insert into LIEFERST (NUMMER, LIEFNR, SUCHNAME) values (1, 70001, 'STAHLHANDEL')",
                 "insert into LIEFERST (NUMMER, LIEFNR, SUCHNAME) values (2, 70002, 'SCHRAUBEN')",
                 "insert into BESTKOPF (BESTNR, LIEFNR, BELEGART) values (501, 70001, 'B')",
                 "insert into BESTKOPF (BESTNR, LIEFNR, BELEGART) values (502, 70002, 'B')",
                 "alter sequence GEN_ALLGEMEIN_CHARGENNUMMER restart with 20000",
             })
            exec(QString::fromLatin1(s));
        // The forms read through transactions of their own (T_dataChargen has ta_Lokal), and those
        // see the rows only once they are committed.
        if (m_tr->active())
            m_tr->commit();
    }
    // Undoes what a test left in program-wide state, before the base class takes down its own
    // part.
    void TearDown() override
    {
        // The drivers capture local variables of the test body by reference; these are gone by
        // now, so the driver must not be called again.
        mv::vcl::Form::setModalDriver(nullptr);
        // ThePurchaseOrderListHandsBackOrderAndSupplier first expects TFBestLst to be unknown, so
        // a registration must not outlive its test.
        for (const char* k : {"TFOffBest", "TFBestLst", "TFBestPosUebersicht"})
            Formularregister().entfernen(QLatin1String(k));
        // The export hook also holds references to locals of its test; a default-constructed
        // service drops it.
        Listendienste() = TListendienste();
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        // Objects released with deleteLater go only when their DeferredDelete event is delivered.
        // Several rounds are run because a destructor or handler may post further events.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    // Adds three batches, two of WELLE-1 and one of material 7, so an unfiltered list counts 3 and
    // one filtered by WELLE-1 counts 2. GELOESCHT is left out, yet the search for 'N' must find
    // all three, so the database has to fill it.
    void chargen()
    {
        for (const char* s : {
                 "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (1, 10001, 'WELLE-1', 'A')",
                 "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (2, 10002, 'WELLE-1', 'A')",
                 "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART) values (3, 10003, '7', 'M')",
             })
            exec(QString::fromLatin1(s));
        if (m_tr->active())
            m_tr->commit();
    }
};

// Follows the values of a receipt from the call through the fields into the stored row, once with
// everything given and once with order, position and supplier missing.
TEST_F(Wareneingang, TheReceiptPrefillsTheWindowAndTheSavedBatchKeepsIt)
{
    TFChargen* f = TFChargen::Create_Wareneingang(nullptr, true, QStringLiteral("S-77"), QStringLiteral("LS-9"), 70001, 2,
                                                  501, QStringLiteral("A"), QStringLiteral("WELLE-1"), -1, 0, nullptr);
    // modal from goods receipt: a window of its own, not an MDI child
    EXPECT_EQ(f->formStyle(), mv::vcl::FormStyle::Normal);
    f->show();
    // The number is already there before anything is saved: it is drawn when the window opens, not
    // by the save.
    EXPECT_EQ(f->Chargennummer(), 20001);
    EXPECT_EQ(f->edChargennummerLieferant->text(), QStringLiteral("S-77"));
    EXPECT_EQ(f->edLieferscheinnummer->text(), QStringLiteral("LS-9"));
    EXPECT_EQ(f->edLieferantennummer->text(), QStringLiteral("70001"));
    EXPECT_EQ(f->edBestellposition->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edBestellnummer->text(), QStringLiteral("501"));
    // Compares the data behind the entry, the code stored in TEILEART, and not the text shown to
    // the user.
    EXPECT_EQ(f->cbTeileart->currentData().toString(), QStringLiteral("A"));
    EXPECT_EQ(f->edTeilenummer->text(), QStringLiteral("WELLE-1"));
    // Saving reports refusals in message boxes, so their texts are printed when it fails.
    ASSERT_TRUE(f->_Eingaben_Speichern()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Ergebnis_Chargennummer(), 20001);
    // Counts with all values in the condition: a single column stored differently turns the 1 into
    // 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN where CHARGENNUMMER = 20001 and BESTELLNR = 501 and "
                                    "BESTELLPOS = 2 and LIEFERANTNR = 70001 and LIEFERSCHEINNR_LIEFERANT = 'LS-9' and "
                                    "CHARGENNUMMER_LIEFERANT = 'S-77' and TEILEART = 'A' and TEILENUMMER = 'WELLE-1'")),
              1);
    f->free();

    // a receipt without order, position and supplier (-1) leaves them empty
    // and stores -1
    TFChargen* g = TFChargen::Create_Wareneingang(nullptr, false, QString(), QString(), -1, -1, -1, QStringLiteral("M"),
                                                  QString(), -1, 0, nullptr);
    g->show();
    EXPECT_TRUE(g->edLieferantennummer->text().isEmpty());
    EXPECT_TRUE(g->edBestellposition->text().isEmpty());
    EXPECT_TRUE(g->edBestellnummer->text().isEmpty());
    EXPECT_EQ(g->cbTeileart->currentData().toString(), QStringLiteral("M"));
    // Saving must succeed although the part number is blank too; the reference checks let blank
    // values pass.
    ASSERT_TRUE(g->_Eingaben_Speichern());
    // 20002 is the second number after the reset, so each of the two windows has drawn exactly
    // one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN where CHARGENNUMMER = 20002 and BESTELLNR = -1 and "
                                    "BESTELLPOS = -1 and LIEFERANTNR = -1")),
              1);
    g->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Takes the order button through three cases: the list is not registered, an order is picked, the
// list is cancelled.
TEST_F(Wareneingang, ThePurchaseOrderListHandsBackOrderAndSupplier)
{
    TFChargen* f = TFChargen::Create_Teil(nullptr, false, QString(), QStringLiteral("A"), QStringLiteral("WELLE-1"), -1, 0,
                                          nullptr);
    f->show();
    // the purchase-order list is not part of the program: said so, nothing set
    m_boxen->clear();
    f->btnBestellung->click();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFBestLst"))));
    EXPECT_TRUE(f->edBestellnummer->text().isEmpty());

    // From here on the same button finds TFBestLst in the register.
    Formulare_Bestelluebersicht_Registrieren(Formularregister());
    int gezeigt = 0;
    // Steers the driver below: the order number to pick, or empty to cancel. The driver holds it
    // by reference, so changing it later changes the next showing.
    QString waehlen = QStringLiteral("502");
    // Plays the user whenever a form is shown modally. A failing ASSERT in here leaves only the
    // lambda, not the test; the checks after the click still run.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        ASSERT_EQ(d.className(), QStringLiteral("TFBestLst"));
        ++gezeigt;
        // Called by name, as the test knows no header of this form. It has to come before Locate,
        // which needs the rows in the grid.
        ASSERT_TRUE(QMetaObject::invokeMethod(&d, "_Einkaufsbelege_Ermitteln"));
        if (waehlen.isEmpty()) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        auto* liste = d.findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Liste"));
        auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
        ASSERT_TRUE(liste && uebernehmen);
        ASSERT_TRUE(liste->Locate(QStringLiteral("BESTNR"), waehlen.toInt()));
        uebernehmen->click();
    });
    f->btnBestellung->click();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(f->edBestellnummer->text(), QStringLiteral("502"));
    // Only the order was picked; the supplier comes with it, since BESTKOPF holds 70002 for order
    // 502.
    EXPECT_EQ(f->edLieferantennummer->text(), QStringLiteral("70002"));
    // the hand-over strings are not left behind for the next window
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());

    // cancelled: the fields stay
    waehlen.clear();
    // Called directly instead of through the button, to see the false that stands for a cancelled
    // list. The count of 2 below proves that the list was really shown again.
    EXPECT_FALSE(f->Bestellliste_Auswahl());
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(f->edBestellnummer->text(), QStringLiteral("502"));
    ASSERT_TRUE(f->_Eingaben_Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN where BESTELLNR = 502 and LIEFERANTNR = 70002")), 1);
    f->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Runs the search window through picking, exporting and the SQL display, then exports from the
// batch list. The steps build on each other: the filter picked first decides the row counts that
// follow.
TEST_F(Wareneingang, TheSearchTakesAPickedBatchExportsItsRowsAndShowsItsStatement)
{
    chargen();
    auto* f = mv::vcl::createForm<TFChargenVerwaltung>(nullptr);

    // the batch list button: the picked batch becomes the filter
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* l = qobject_cast<TFChargenListe*>(&d);
        ASSERT_NE(l, nullptr) << d.className().toStdString();
        l->show();
        ASSERT_EQ(l->grd_Chargen->Count(), 3);
        // Index 1 is the middle one of three rows, so it is 10002 whether the list runs up or
        // down.
        l->grd_Chargen->SetIndex(1);
        l->Uebernehmen();
    });
    f->btnChargenliste->click();
    EXPECT_EQ(f->edChargennummer->text(), QStringLiteral("10002"));
    // cancelled: the filter stays
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    f->btnChargenliste->click();
    EXPECT_EQ(f->edChargennummer->text(), QStringLiteral("10002"));
    mv::vcl::Form::setModalDriver(nullptr);

    // Picking only filled the field; the rows follow with this call, and 10002 leaves one of
    // three.
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Chargen->Count(), 1);

    // the export gets the listed rows, still open
    int zeilen = -1;
    QString betreff;
    // Takes the place of the real export and walks the data set it is given. zeilen starts at -1,
    // so a hook that was never called differs from one that got no rows.
    Listendienste().Exportieren = [&](mv::db::DataSet* d, const QString& b) {
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->active());
        zeilen = 0;
        for (d->first(); !d->eof(); d->next())
            ++zeilen;
        betreff = b;
    };
    const QList<QAction*> aktionen = f->grd_Chargen->actions();
    ASSERT_EQ(aktionen.size(), 1);
    EXPECT_EQ(aktionen.first()->text(), QStringLiteral("Daten exportieren"));
    aktionen.first()->trigger();
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(betreff, QStringLiteral("Chargen-Verwaltung"));

    // the SQL display shows the statement with its bound filter; cancelled,
    // the list stays as it was
    f->SetzQuorSQLAnzeige(true);
    QString gezeigt;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* v = qobject_cast<TFSQL_Text_Viewer*>(&d);
        ASSERT_NE(v, nullptr) << d.className().toStdString();
        gezeigt = v->mo_SQL->toPlainText();
        d.setModalResult(mv::vcl::mrCancel);
    });
    // Without the filter a query that ran would list 3 rows; the 1 still counted after the cancel
    // shows that it did not run.
    f->Filter_Loeschen();
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 1);
    EXPECT_EQ(gezeigt, f->Sql());
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("chn.GELOESCHT = 'N'"))) << gezeigt.toStdString();
    // The same refresh confirmed with OK does run, and all three batches appear.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); });
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Chargen->Count(), 3);
    f->free();

    // the batch list exports as well
    auto* l = mv::vcl::createForm<TFChargenListe>(nullptr);
    mv::vcl::Form::setModalDriver(nullptr);
    // Set before show, so that the list opens with the two batches of WELLE-1 only; the export
    // hook from above then counts 2.
    l->_Setze_Filter_TeileNr(QStringLiteral("WELLE-1"));
    l->show();
    l->grd_Chargen->actions().first()->trigger();
    EXPECT_EQ(zeilen, 2);
    EXPECT_EQ(betreff, QStringLiteral("Chargen"));
    l->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
