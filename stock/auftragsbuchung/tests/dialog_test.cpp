// The booking dialogs offscreen: the road from the production order window
// through the three steps, the closing question, the customer order's
// refusals, and the material withdrawal's report of failed rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "stock/auftragsbuchung/tests/teilebaumtest.h"
#include "platform/text/format.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scriptedmessages.h"
#include "stock/auftragsbuchung/flauflagerbuchen.h"
#include "stock/auftragsbuchung/fmatabbuchen.h"

using mv::testing::wertErledigt;

// The article and material lists as the dialogs' F8 and F9 reach them:
// they hand back a pick and note the type filter they were given.
class Artikellistenersatz : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz cblArtikeltyp")
    Q_PROPERTY(QString Artikeltyp MEMBER Artikeltyp)
public:
    // The object names matter because child widgets are looked up by them. The box starts checked,
    // so a test that later reads it unchecked knows the caller cleared it.
    explicit Artikellistenersatz(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        typen = new QLineEdit(this);
        typen->setObjectName(QStringLiteral("cblArtikeltyp"));
        speichern = new QCheckBox(this);
        speichern->setObjectName(QStringLiteral("cbListe_Speichern"));
        speichern->setChecked(true);
    }
    QLineEdit* typen;
    QCheckBox* speichern;
    QString Artikeltyp;
};

class Materiallistenersatz : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(int MaterialNr MEMBER materialNr)
    Q_PROPERTY(QString TrumpfNr MEMBER trumpfNr)
    Q_PROPERTY(QString FormatZ MEMBER formatZ)
    Q_PROPERTY(int FormatIndex MEMBER formatIndex)
    Q_PROPERTY(bool MitBestand MEMBER mitBestand)
    Q_PROPERTY(bool FreierBestand MEMBER freierBestand)
    Q_PROPERTY(int Gewaehlt_MaterialNr MEMBER gewaehlt)
    Q_PROPERTY(QString Gewaehlt_Name MEMBER name)
    Q_PROPERTY(QString Gewaehlt_Werkstoff MEMBER name)
    Q_PROPERTY(double Gewaehlt_X MEMBER x)
    Q_PROPERTY(double Gewaehlt_Y MEMBER x)
    Q_PROPERTY(double Gewaehlt_Z MEMBER x)
public:
    using mv::vcl::Form::Form;
    // Q_INVOKABLE makes the slot callable by name through the meta-object; with the empty body
    // such a call succeeds and runs no query.
    Q_INVOKABLE void BtSQLstartenClick() {}
    // gewaehlt stays 0 until a test's modal driver sets the pick, which the caller then reads as
    // the property Gewaehlt_MaterialNr.
    int materialNr = 0, formatIndex = 0, gewaehlt = 0;
    // name backs both Gewaehlt_Name and Gewaehlt_Werkstoff, so writing one property changes the
    // other.
    QString trumpfNr, formatZ, name;
    bool mitBestand = false, freierBestand = false;
    // One value backs Gewaehlt_X, Gewaehlt_Y and Gewaehlt_Z; the three cannot differ here.
    double x = 0;
};

// the production order window's registration (disposition), linked in
void Formulare_Lagerauftrag_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::kTermin;

// Fixture with one production order: order 123, position 1, for 10 GEHAEUSE, each needing 2
// SCHARNIER. The hinges are reserved at 10 * 2 = 20 and stocked at 30, and the quantities expected
// in the tests follow from these figures.
class BuchungsDialog : public mv::testing::TeilebaumTest {
protected:
    // The base SetUp has to come first, since m_lager and the database helpers are used right
    // after it. The order tree must also exist before the position and the reservation, because
    // both store node numbers taken from it.
    void SetUp() override
    {
        TeilebaumTest::SetUp();
        // The global only borrows the pointer; m_lager stays the owner, and TearDown resets the
        // global.
        _dataLager = m_lager.get();
        artikel(QStringLiteral("GEHAEUSE"), QStringLiteral("B"));
        artikel(QStringLiteral("SCHARNIER"), QStringLiteral("K"));
        exec(QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Gehäuse' where ARTIKELNR = 'GEHAEUSE'"));
        stueckliste(QStringLiteral("GEHAEUSE"), 10, QStringLiteral("SCHARNIER"), 2);
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (123, '2027-01-04', 'TESTER')"));
        stueckfertErzeugen(123, 1, kTermin, QStringLiteral("Lagerauftrag"), 10, QStringLiteral("GEHAEUSE"));
        // Node of the hinge in the tree of order 123, position 1; the reservation below is tied to
        // it through TEILEID.
        m_scharnier = knoten(123, 1, QStringLiteral("SCHARNIER"));
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ, TEILEID) "
                            "values (1, 123, 1, 'GEHAEUSE', 10, 0, 'N', %1)")
                 .arg(knoten(123, 1, QStringLiteral("GEHAEUSE"))));
        // Clears the table so that reservation 1 is the only row. The tests address it by NUMMER =
        // 1 and expect exactly one line in the dialog.
        exec(QStringLiteral("delete from LAGERRES"));
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, MENGE, OBERAUFNR, "
                            "OBERAUFPOS, OBERAUFART, TEILEID, ERLEDIGT) values (1, 'A', 'SCHARNIER', 20, 0, 123, 1, 'F', "
                            "%1, 'N')")
                 .arg(m_scharnier));
        // Ten more than the reservation, so even the full order of 10 housings leaves 30 - 20 = 10
        // hinges.
        bestand(QStringLiteral("SCHARNIER"), 30);
        Formularregister().registrieren<TFLAufLagerbuchen>(QStringLiteral("TFLAufLagerbuchen"));
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
    }
    // Takes things down in reverse dependency order: driver, window under test, main window,
    // pending deletions, registry, and last the base fixture.
    void TearDown() override
    {
        // The drivers are lambdas that capture locals of the test by reference. Those locals are
        // gone by now, so no form may reach the driver any more.
        mv::vcl::Form::setModalDriver(nullptr);
        // Freed before its owner, the main window. A test that has closed its window itself must
        // have set m_fenster to nullptr, or it would be freed twice.
        if (m_fenster)
            m_fenster->free();
        // Screen must let go of the main form before the object goes away, otherwise it would keep
        // a dangling pointer.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // processEvents alone does not carry out deleteLater requests posted outside an event
        // loop, so they are sent explicitly. Several rounds are run because destroying one object
        // can post further events or deletions.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // The registry outlives the single test; emptying it keeps the list factories of one test
        // from showing up in the next.
        Formularregister().leeren();
        _dataLager = nullptr;
        TeilebaumTest::TearDown();
    }
    double wert(const QString& sql) { return scalar(sql).toDouble(); }
    // the production order window (disposition) of order Formular_Schluessel, by name
    mv::vcl::Form* lagerauftrag()
    {
        // Formular_Schluessel must already hold the order number when this is called. The window
        // is stored in m_fenster, which hands the clean-up to TearDown.
        Formulare_Lagerauftrag_Registrieren(Formularregister());
        m_fenster = Formularregister().erzeugen(QStringLiteral("TFLagerAuf"), m_haupt);
        // An EXPECT and not an ASSERT: gtest's fatal assertions return without a value and so do
        // not compile in a function that returns a pointer.
        EXPECT_NE(m_fenster, nullptr);
        m_fenster->show();
        return m_fenster;
    }
    // findChild searches all descendants by object name and gives nullptr when none matches, so a
    // renamed button shows up at the caller.
    static QPushButton* knopf(mv::vcl::Form* f, const char* name)
    {
        return f->findChild<QPushButton*>(QLatin1String(name));
    }
    // the first position's cell in the column of that title, as the window shows it
    static QString positionsZelle(mv::vcl::Form* f, const QString& titel)
    {
        // The column is found by its title, so moving columns does not break the tests. A missing
        // table, an empty one or an unknown title all end in the failure below; a found column
        // without an item gives an empty string and no failure.
        auto* t = f->findChild<QTableWidget*>(QStringLiteral("brAufpos"));
        for (int c = 0; t && t->rowCount() > 0 && c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c) && t->horizontalHeaderItem(c)->text() == titel)
                return t->item(0, c) ? t->item(0, c)->text() : QString();
        ADD_FAILURE() << "no column " << titel.toStdString();
        return QString();
    }
    // Reads numbers the way the window shows them, through the program's own text conversion. The
    // start value -1 matches none of the quantities expected here, and a text that cannot be read
    // is reported with its content.
    static double zahl(const QString& text)
    {
        double v = -1;
        EXPECT_TRUE(mv::text::tryStrToFloat(text, v)) << text.toStdString();
        return v;
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    // Window that TearDown frees; nullptr when the test has no window open or has disposed of it
    // itself.
    mv::vcl::Form* m_fenster = nullptr;
    int m_scharnier = 0;
};

// Books 5 of 10 housings. The check proposes 5 * 2 = 10 hinges, so the hinge stock goes from 30 to
// 20 and the reservation from 20 to 10, while 5 housings arrive in stock.
TEST_F(BuchungsDialog, ProductionOrderToFinishedPartsInStock)
{
    Formular_Schluessel = QStringLiteral("123");
    auto* f = lagerauftrag();
    ASSERT_EQ(f->findChild<QTableWidget*>(QStringLiteral("brAufpos"))->rowCount(), 1);
    // The checks on the dialog sit inside the driver and would be skipped silently if no dialog
    // opened; this flag proves that the driver ran.
    bool gesehen = false;
    // The driver is called while the button's click is still running and takes the place of the
    // user. An ASSERT in it leaves only the lambda, not the test.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFLAufLagerbuchen*>(&form);
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->AuftragNr, 123);
        EXPECT_EQ(d->ed_Menge->text(), QStringLiteral("10"));
        EXPECT_TRUE(d->btn_MengePruefen->isEnabled());
        EXPECT_FALSE(d->btn_LagerZubuchen->isEnabled());
        d->ed_Menge->setText(QStringLiteral("5"));
        d->btn_MengePruefen->click();
        ASSERT_TRUE(d->btn_LagerZubuchen->isEnabled());
        ASSERT_EQ(d->Zeilen().size(), 1);
        EXPECT_DOUBLE_EQ(d->Zeilen()[0].Menge, 10);  // two hinges per housing
        d->btn_LagerZubuchen->click();
        EXPECT_FALSE(d->btn_LagerZubuchen->isEnabled());
        EXPECT_TRUE(d->btn_VerbrauchBuchen->isEnabled());
        EXPECT_TRUE(d->btn_Erledigt->isEnabled());  // 5 of 10 made
        // The single row is the receipt of the housings; booking the consumption adds the hinges
        // as a second row.
        EXPECT_EQ(d->grdVerbrauch->rowCount(), 1);
        // closing before the consumption asks; Abbrechen keeps the dialog
        m_boxen->answer(mv::vcl::mrAbort);
        // The answer has to be queued before close(), because the question is asked and answered
        // inside that call. A false result means the close was refused.
        EXPECT_FALSE(d->close());
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keinen Verbrauch gebucht!"));
        d->btn_VerbrauchBuchen->click();
        ASSERT_EQ(d->grdVerbrauch->rowCount(), 2);
        // newest first, with the part's description
        EXPECT_EQ(d->grdVerbrauch->item(0, 4)->text(), QStringLiteral("SCHARNIER"));
        EXPECT_EQ(d->grdVerbrauch->item(1, 5)->text(), QStringLiteral("Gehäuse"));
        // Drops the recorded question from the first attempt, so that the count of 0 below speaks
        // for the second close alone.
        m_boxen->clear();
        d->close();
        EXPECT_EQ(m_boxen->count(), 0) << "no question after the consumption";
    });
    knopf(f, "btnLagerbuchung")->click();
    EXPECT_TRUE(gesehen);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("GEHAEUSE"), QStringLiteral("A"))), 5);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("SCHARNIER"), QStringLiteral("A"))), 20);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 10);
    // the window read the position again
    EXPECT_DOUBLE_EQ(zahl(positionsZelle(f, "fertige Menge")), 5);
}

// A housing made to order, not kept in stock: its finished quantity is
// reported without a stock movement and the hinges it used are booked out of
// their master location.
TEST_F(BuchungsDialog, AProductionOrderOfAPartNotKeptInStock)
{
    // Changed before the window and dialog are opened, so that they read the article as one not
    // kept in stock.
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'N' where ARTIKELNR = 'GEHAEUSE'"));
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 3 where ARTIKELNR = 'SCHARNIER'"));
    Formular_Schluessel = QStringLiteral("123");
    auto* f = lagerauftrag();
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFLAufLagerbuchen*>(&form);
        ASSERT_NE(d, nullptr);
        // isVisibleTo(d) asks whether the label would show once the dialog does, so the result
        // does not hang on the dialog's own visibility.
        EXPECT_TRUE(d->lbl_KeinLagerteil->isVisibleTo(d));
        EXPECT_TRUE(d->ed_Menge->isEnabled());
        ASSERT_TRUE(d->btn_MengePruefen->isEnabled());
        d->ed_Menge->setText(QStringLiteral("10"));
        d->btn_MengePruefen->click();
        ASSERT_TRUE(d->btn_LagerZubuchen->isEnabled());
        d->btn_LagerZubuchen->click();
        ASSERT_TRUE(d->btn_VerbrauchBuchen->isEnabled());
        d->btn_VerbrauchBuchen->click();
        d->close();
    });
    knopf(f, "btnLagerbuchung")->click();
    // All 10 of 10 are reported, so the position is done without a click on btn_Erledigt.
    EXPECT_DOUBLE_EQ(zahl(positionsZelle(f, "fertige Menge")), 10);
    EXPECT_EQ(positionsZelle(f, "Erledigt"), QStringLiteral("J"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'GEHAEUSE'")), 0);
    // 10 housings use 20 hinges, which leaves 30 - 20 = 10. The query below picks the withdrawal
    // by its negative quantity and checks that it names location 3.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("SCHARNIER"), QStringLiteral("A"))), 10);
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from LAGERBEW where TEILENR = 'SCHARNIER' and MENGE < 0")).toInt(),
              3);
}

// Makes 4 of 10 and declares the position done. The ordered quantity drops to 4, and the
// reservation ends at 0 although the 4 housings use only 8 of the 20 reserved hinges.
TEST_F(BuchungsDialog, CompletionOfAPositionMadeShort)
{
    // An open operation on the housing's node; it shows that completing the position reaches the
    // operations too.
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, ERLEDIGT) values (1, %1, 10, 'N')")
             .arg(knoten(123, 1, QStringLiteral("GEHAEUSE"))));
    Formular_Schluessel = QStringLiteral("123");
    auto* f = lagerauftrag();
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFLAufLagerbuchen*>(&form);
        ASSERT_NE(d, nullptr);
        d->ed_Menge->setText(QStringLiteral("4"));
        d->btn_MengePruefen->click();
        d->btn_LagerZubuchen->click();
        d->btn_VerbrauchBuchen->click();
        // Answers the confirmation that the completion button asks for, so it must be queued
        // before the click.
        m_boxen->answer(mv::vcl::mrYes);
        d->btn_Erledigt->click();
    });
    knopf(f, "btnLagerbuchung")->click();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select MENGE from LAUFPOS where NUMMER = 1")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 0);
    // the window marks the operations of the done position done
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_FALSE(knopf(f, "btnDisposition")->isEnabled());
}

TEST_F(BuchungsDialog, CustomerOrderRefusesQuantityZero)
{
    position(500, 1, QStringLiteral("GEHAEUSE"), 3, QStringLiteral("A"));
    // Opened directly, without an order window. The order, part and quantity fields have to be
    // filled before show(); after it Menge_Gebucht already holds the open quantity, 3.
    auto* d = mv::vcl::createForm<TFKAufLagerbuchen>(m_haupt);
    d->AuftragNr = 500;
    d->AuftragPos = 1;
    d->TeileNr = QStringLiteral("GEHAEUSE");
    d->Menge_Offen = 3;
    d->Menge_Auftrag = 3;
    d->show();
    EXPECT_DOUBLE_EQ(d->Menge_Gebucht, 3);
    d->ed_Menge->setText(QStringLiteral("0"));
    d->btn_MengePruefen->click();
    // The check lets 0 through and enables the booking; the refusal comes only from the booking
    // button, which is why the test clicks on.
    ASSERT_TRUE(d->btn_LagerZubuchen->isEnabled());
    d->btn_LagerZubuchen->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Wert 0 für fertige Menge ist nicht zulässig.\r\nBitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'GEHAEUSE'")), 0);
    // a negative quantity is a correction only when confirmed
    d->ed_Menge->setText(QStringLiteral("-1"));
    // With No as the answer the correction is dropped, and the movement count stays at 0.
    m_boxen->answer(mv::vcl::mrNo);
    d->btn_LagerZubuchen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'GEHAEUSE'")), 0);
    // The booking button is still enabled after the two refusals, so the new quantity is booked
    // without another check.
    d->ed_Menge->setText(QStringLiteral("2"));
    d->btn_LagerZubuchen->click();
    // Document kind and remark joined by a blank: kind "K", remark "K 500-1" made of order 500 and
    // position 1.
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || ' ' || BEMERKUNG from LAGERBEW where TEILENR = 'GEHAEUSE'"))
                  .toString(),
              QStringLiteral("K K 500-1"));
    // 2 of 3 are booked, so the position is still short and can be declared done by hand.
    EXPECT_DOUBLE_EQ(d->Menge_Gebucht, 2);
    EXPECT_TRUE(d->btn_Erledigt->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    d->btn_Erledigt->click();
    EXPECT_TRUE(d->Erledigt);
    EXPECT_TRUE(d->isVisible()) << "the customer order dialog stays open";
    // This dialog was not stored in m_fenster, so the test frees it itself.
    d->free();
}

TEST_F(BuchungsDialog, WithdrawalReportsRefusedRowsInsteadOfConfirming)
{
    // Forbids negative stock, which is the rule the first booking below must run into.
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    material(4711);
    artikel(QStringLiteral("KASTEN"), QStringLiteral("B"), QStringLiteral("J"), 4711, 4);
    position(500, 1, QStringLiteral("KASTEN"), 8, QStringLiteral("A"));
    stueckfertErzeugen(500, 1, kTermin, QStringLiteral("Lagerauftrag"), 8, QStringLiteral("KASTEN"));
    const int blech = knoten(500, 1, QStringLiteral("4711"));
    // A missing material node would make the reservation below point nowhere, so the test stops
    // here in that case.
    ASSERT_GT(blech, 0);
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS, "
                        "OBERAUFART, TEILEID) values (7, 'M', '4711', 2, 500, 1, 'K', %1)")
             .arg(blech));
    bestand(QStringLiteral("4711"), 1, QStringLiteral("M"));
    auto* w = TFMatAbbuchen::Create_Auftrag(m_haupt, 500, 1);
    m_fenster = w;
    w->show();
    ASSERT_EQ(w->Zeilen().size(), 1);
    EXPECT_DOUBLE_EQ(w->Zeilen()[0].Menge, 2);
    // two sheets on a stock of one: refused by the negative-stock rule
    m_boxen->clear();
    // Taking 2 from a stock of 1 would leave -1. The row is refused and reported, the success text
    // is withheld and the reservation stays at 2.
    w->btnVerbuchen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Folgende Verbrauchsbuchungen wurden nicht durchgeführt:")));
    EXPECT_NE(w->lblHinweis->text(), QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 7")), 2);
    // one sheet passes
    w->Aktualisieren();
    w->Verbrauch_Setzen(0, 1);
    w->btnVerbuchen->click();
    EXPECT_EQ(w->lblHinweis->text(), QStringLiteral("Ihre Eingabe wurde verbucht."));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 7")), 1);
    // Only the successful withdrawal is listed; the refused one left no row.
    EXPECT_EQ(w->grdVerbrauch->rowCount(), 1);
}

// Befehl gets the letter and the widget that has the focus, and returns whether it took the letter
// as a command. The tests pass both upper and lower case.
TEST_F(BuchungsDialog, WithdrawalLettersActOnlyOutsideEditFields)
{
    auto* w = mv::vcl::createForm<TFMatAbbuchen>(m_haupt);
    m_fenster = w;
    w->show();
    // typed into an order field a letter is text, never a command
    w->edAuftragPos->setText(QStringLiteral("3"));
    EXPECT_FALSE(w->Befehl(QLatin1Char('T'), w->edAuftragNr));
    EXPECT_FALSE(w->Befehl(QLatin1Char('p'), w->edAuftragPos));
    EXPECT_EQ(w->AuftragsArt, QStringLiteral("K"));
    EXPECT_EQ(w->edAuftragPos->text(), QStringLiteral("3"));
    // on the grid they are commands
    EXPECT_TRUE(w->Befehl(QLatin1Char('p'), w->grdLagerRes));
    EXPECT_EQ(w->edAuftragPos->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Befehl(QLatin1Char('T'), w->grdLagerRes));
    EXPECT_EQ(w->AuftragsArt, QStringLiteral("T"));
    // On the grid K sets the part kind filter, whereas T above changed the order kind.
    EXPECT_TRUE(w->Befehl(QLatin1Char('k'), w->grdLagerRes));
    EXPECT_EQ(w->TeileArtFilter, QStringLiteral("K"));
    // A letter without a command is not consumed, even on the grid.
    EXPECT_FALSE(w->Befehl(QLatin1Char('x'), w->grdLagerRes));
}

TEST_F(BuchungsDialog, ListsOnTheReservationsPutThePickIntoTheRow)
{
    // Registers the list doubles under the names of the real lists, so that the dialogs get them
    // when they ask the registry. Each form is also given that name as its class name.
    auto listen = [] {
        Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> mv::vcl::Form* {
            auto* f = new Artikellistenersatz(o);
            f->setClassName(QStringLiteral("TFArtListe"));
            return f;
        });
        Formularregister().registrieren(QStringLiteral("TFMatlist"), [](QWidget* o) -> mv::vcl::Form* {
            auto* f = new Materiallistenersatz(o);
            f->setClassName(QStringLiteral("TFMatlist"));
            return f;
        });
    };
    listen();
    artikel(QStringLiteral("SCHARNIER2"), QStringLiteral("K"));
    material(4712);
    QString typfilter;
    bool gespeichert = true;
    bool artikelAbbrechen = false;
    // QPointer turns null when its form is destroyed, which lets the test tell a kept list from a
    // freed one.
    QList<QPointer<mv::vcl::Form>> gezeigteListen;
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        if (auto* a = qobject_cast<Artikellistenersatz*>(&d)) {
            gezeigteListen << QPointer<mv::vcl::Form>(&d);
            // Both values are read while the list is being shown, so they are what the caller set
            // for this very call.
            typfilter = a->typen->text();
            gespeichert = a->speichern->isChecked();
            // A cancelled list gives no pick but still ends with mrOk. The caller therefore has to
            // notice the missing pick and must not fall back on the one from the earlier call.
            if (!artikelAbbrechen)
                _Auswahl_Geben(&d, TAuswahl(QStringLiteral("SCHARNIER2")));
            d.setModalResult(mv::vcl::mrOk);
        } else if (auto* m = qobject_cast<Materiallistenersatz*>(&d)) {
            m->gewaehlt = 4712;
            d.setModalResult(mv::vcl::mrOk);
        }
    });
    // Reads kind and number of a reservation from the database as one text, for example
    // "A:SCHARNIER2", so the checks cover what was stored and not just the grid.
    const QString teil = QStringLiteral("select TEILEART || ':' || TEILENR from LAGERRES where NUMMER = %1");

    // the production order dialog: the article list for an article row, the material list for a material row
    auto* d = mv::vcl::createForm<TFLAufLagerbuchen>(m_haupt);
    m_fenster = d;
    d->AuftragNr = 123;
    d->AuftragPos = 1;
    d->TeileNr = QStringLiteral("GEHAEUSE");
    d->Menge_Offen = 10;
    d->Menge_Auftrag = 10;
    d->show();
    ASSERT_EQ(d->Zeilen().size(), 1);
    // The pick goes into the current row, so a cell of row 0 must be selected before the list is
    // called.
    d->grdLagerRes->setCurrentCell(0, 6);
    d->Teil_Auswaehlen();
    EXPECT_EQ(scalar(teil.arg(1)).toString(), QStringLiteral("A:SCHARNIER2"));
    ASSERT_EQ(d->Zeilen().size(), 1);
    EXPECT_EQ(d->Zeilen()[0].TeileNr, QStringLiteral("SCHARNIER2"));
    exec(QStringLiteral("update LAGERRES set TEILEART = 'M', TEILENR = '4711' where NUMMER = 1"));
    // The row was changed behind the dialog's back; without reading again it would still treat it
    // as an article and open the wrong list.
    d->Reservierungen_anzeigen();
    d->grdLagerRes->setCurrentCell(0, 6);
    d->Teil_Auswaehlen();
    EXPECT_EQ(scalar(teil.arg(1)).toString(), QStringLiteral("M:4712"));
    d->close();
    // The dialog has been closed here, so TearDown must not free it as well.
    m_fenster = nullptr;

    // the withdrawal: F8 the material list (kind "M"), F9 purchased articles only (kind "K")
    material(4711);
    artikel(QStringLiteral("KASTEN"), QStringLiteral("B"), QStringLiteral("J"), 4711, 4);
    position(500, 1, QStringLiteral("KASTEN"), 8, QStringLiteral("A"));
    stueckfertErzeugen(500, 1, kTermin, QStringLiteral("Lagerauftrag"), 8, QStringLiteral("KASTEN"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, OBERAUFNR, OBERAUFPOS, "
                        "OBERAUFART, TEILEID) values (7, 'M', '4711', 2, 500, 1, 'K', %1)")
             .arg(knoten(500, 1, QStringLiteral("4711"))));
    auto* w = TFMatAbbuchen::Create_Auftrag(m_haupt, 500, 1);
    m_fenster = w;
    w->show();
    ASSERT_EQ(w->Zeilen().size(), 1);
    // In this grid column 9 holds the part number and column 8 the part kind, as the checks below
    // read them.
    w->grdLagerRes->setCurrentCell(0, 9);
    w->Kaufteil_Auswaehlen();
    EXPECT_EQ(typfilter, QStringLiteral("'Kaufteil'"));
    EXPECT_FALSE(gespeichert);
    // The window shows kind "K" for a purchased part, while the reservation stores it as an
    // article, kind "A".
    EXPECT_EQ(w->Zeilen()[0].TeileArt, QStringLiteral("K"));
    EXPECT_EQ(w->grdLagerRes->item(0, 8)->text(), QStringLiteral("K"));
    EXPECT_EQ(scalar(teil.arg(7)).toString(), QStringLiteral("A:SCHARNIER2"));
    w->Material_Auswaehlen();
    EXPECT_EQ(w->Zeilen()[0].TeileArt, QStringLiteral("M"));
    EXPECT_EQ(w->grdLagerRes->item(0, 9)->text(), QStringLiteral("4712"));
    EXPECT_EQ(scalar(teil.arg(7)).toString(), QStringLiteral("M:4712"));

    // the article list is made once and kept: a later F9 shows the same list again,
    // with the purchased-parts filter set anew even when it was changed meanwhile
    ASSERT_FALSE(gezeigteListen.isEmpty());
    QPointer<mv::vcl::Form> erste = gezeigteListen.last();
    ASSERT_FALSE(erste.isNull());
    // Alters the kept list as a user might between two calls; the next F9 has to set both the
    // filter and the box anew.
    qobject_cast<Artikellistenersatz*>(erste.data())->typen->setText(QStringLiteral("'Baugruppe'"));
    qobject_cast<Artikellistenersatz*>(erste.data())->speichern->setChecked(true);
    // Emptied so that the size of 1 below counts only the next call.
    gezeigteListen.clear();
    w->Kaufteil_Auswaehlen();
    ASSERT_EQ(gezeigteListen.size(), 1);
    EXPECT_EQ(gezeigteListen[0].data(), erste.data());
    EXPECT_EQ(typfilter, QStringLiteral("'Kaufteil'"));
    EXPECT_FALSE(gespeichert);
    // A second instance would mean that the list was made anew instead of being reused.
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFArtListe")).size(), 1);
    EXPECT_EQ(scalar(teil.arg(7)).toString(), QStringLiteral("A:SCHARNIER2"));
    // the kept list cancelled after an earlier pick: the row keeps its part
    w->Material_Auswaehlen();
    artikelAbbrechen = true;
    w->Kaufteil_Auswaehlen();
    EXPECT_EQ(w->Zeilen()[0].TeileArt, QStringLiteral("M"));
    EXPECT_EQ(scalar(teil.arg(7)).toString(), QStringLiteral("M:4712"));
    // closing the withdrawal window leaves the kept list alive
    w->close();
    m_fenster = nullptr;
    // Carries out pending deletions first; otherwise a list doomed by the close would still look
    // alive in the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(erste.isNull());
}

} // namespace

#include "dialog_test.moc"
