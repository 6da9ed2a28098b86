// The stock form offscreen: a part handed over by the launcher's keys is
// loaded, a manual booking changes its figures, movements and turnover.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "components/diagramme/saeulendiagramm.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include <QKeyEvent>
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/chargen/fchargen.h"
#include "stock/lagerform/flager.h"
#include "stock/lagerform/flagerauswertung.h"
#include "stock/lagerform/flagerumbuchung.h"
#include "platform/vcl/modaltreiber.h"
#include <QGroupBox>

namespace {

// Drives the stock form and its dialogs through their widgets inside a main window, on the
// database that LagerTest sets up, and checks labels, grids, message boxes, reports and booked
// rows. SetUp inserts locations and a material and commits them before a window exists; oeffnen()
// then creates the form, binds its key and shows it. Modal dialogs are answered by a driver that
// must be in place before the click that opens them. TearDown frees only m_fenster and the main
// window, so tests free the other top forms they open.
class LagerFenster : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Halle 2', 0)"));
        // Location 2 and the minimum of 3 come back in the tests as the preset "Halle 2" and the
        // label "3,00".
        exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 2, MINBESTAND = 3 where ARTIKELNR = 'A-1'"));
        // 4711 is inserted as a material only, so opening it as an article has to end at the
        // material.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (4711, 'Blech')"));
        // Committed before a window opens, so that a read outside this transaction finds the rows
        // as well.
        transaktionFestschreiben(m_tr.get());
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
    }
    void TearDown() override
    {
        // Stays null in tests that do not call oeffnen(). The form goes before m_haupt, which was
        // given to it as owner.
        if (m_fenster)
            m_fenster->free();
        // Screen must let go of the main window before it is freed, or it would keep a dangling
        // pointer.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // Outside a running event loop Qt does not carry out deferred deletions by itself, so they
        // are sent explicitly. Several rounds are run because deleting one object can post the
        // deletion of another. The windows are thus gone before LagerTest takes down the database.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        LagerTest::TearDown();
    }
    // Binds the key before show(), so the form already has it when it first appears; two empty
    // strings open it without a part. The pointer is kept in m_fenster for TearDown, so a test
    // must not free it, and a second call in one test would lose the first window.
    TFLager* oeffnen(const QString& nr, const QString& art)
    {
        m_fenster = mv::vcl::createForm<TFLager>(m_haupt);
        _Formularschluessel_Binden(m_fenster, TFormularSchluessel(nr, art));
        m_fenster->show();
        return m_fenster;
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TFLager* m_fenster = nullptr;
};

TEST_F(LagerFenster, ManualBookingChangesTheFigures)
{
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    // The key belongs to the window; nothing may be left in the program-wide string for the next
    // form to pick up.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    ASSERT_TRUE(f->Geladen());
    EXPECT_EQ(f->lblTeilebezeichnung->text(), QStringLiteral("Welle"));
    EXPECT_EQ(f->lblMindestbestand->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f->lblLagerbestand->text(), QStringLiteral("0,00"));
    // the master location is preset
    EXPECT_EQ(f->fcTreeCombo_Lagerorte->currentText(), QStringLiteral("Halle 2"));
    f->tMenge->setText(QStringLiteral("5"));
    f->edAuftragNr->setText(QStringLiteral("100"));
    f->edAufpos->setText(QStringLiteral("2"));
    ASSERT_TRUE(f->btnBuchen->isEnabled());
    f->btnBuchen->click();
    EXPECT_EQ(m_boxen->count(), 0);
    // Location 2 was never chosen by the test: it comes from the preset. Kind 'F' follows from the
    // order number and position typed without a reason.
    EXPECT_EQ(zeilen(QStringLiteral("TEILENR = 'A-1' and MENGE = 5 and LAGERORTNR = 2 and BELEGART = 'F'")), 1);
    EXPECT_EQ(f->lblLagerbestand->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f->lblVerfuegbar->text(), QStringLiteral("5,00"));
    // With the quantity emptied, a second click has nothing to book.
    EXPECT_TRUE(f->tMenge->text().isEmpty());
    ASSERT_EQ(f->brLagerBew->rowCount(), 1);
    EXPECT_EQ(f->brLagerBew->item(0, 3)->text(), QStringLiteral("Halle 2"));
    ASSERT_EQ(f->grdBestandLagerort->rowCount(), 1);
    EXPECT_EQ(f->sgLagerumschlag->rowCount(), 2);  // the month and its year
    // The month's row stands before its year's sum, so row 0 is the month; column 1 holds the
    // receipts.
    EXPECT_EQ(f->sgLagerumschlag->item(0, 1)->text(), QStringLiteral("5,00"));
}

// Geladen() speaks of the part and not of its figures: the part is found and shown although one
// figure fails. That one failure empties all the figures read with it, and it also blocks booking,
// since the value of a booking is worked out from the unit value.
TEST_F(LagerFenster, FiguresThatCannotBeReadAreReportedAndNoBookingGoesOnWithZero)
{
    // the stock value's procedure gone: the figures are not read
    dropDependents(QStringLiteral("LAG_LAGERW"));
    // Possible only after the objects that use the procedure are gone, because the database
    // refuses to drop one that others depend on.
    exec(QStringLiteral("drop procedure LAG_LAGERW"));
    transaktionFestschreiben(m_tr.get());
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    ASSERT_TRUE(f->Geladen());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFLager.kennzahlenAnzeigen"));
    // The two texts are joined so that the check holds whichever of them carries the message.
    const QString text = berichte().first().fehler + QLatin1Char('\n') + berichte().first().fehlertext;
    EXPECT_TRUE(text.contains(QStringLiteral("Problem beim Ermitteln von Lagerwert für Artikel/Teil: A-1")))
        << text.toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    // empty, not a stock of 0; the part's own settings still show
    for (QLabel* l : {f->lblLagerbestand, f->lblVerfuegbar, f->lblLagerwertProTeil, f->lblEkWert})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString() << ": " << l->text().toStdString();
    EXPECT_EQ(f->lblMindestbestand->text(), QStringLiteral("3,00"));
    // a booking needs the unit value: it is read again, reported again, and nothing is booked
    f->tMenge->setText(QStringLiteral("5"));
    f->edAuftragNr->setText(QStringLiteral("100"));
    f->edAufpos->setText(QStringLiteral("2"));
    f->btnBuchen->click();
    // The second report proves that the click read the figures again instead of going on with what
    // the failed load had left.
    ASSERT_EQ(berichte().size(), 2);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("TFLager.kennzahlenAnzeigen"));
    EXPECT_EQ(zeilen(QStringLiteral("TEILENR = 'A-1'")), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

// The bookings here go through the fixture's buchen() and not through the form's button, and
// btnAktualisieren is not clicked. The form therefore has to learn of them by itself and tell its
// own part from others.
TEST_F(LagerFenster, ABookingOfTheShownPartElsewhereShowsWithoutRefresh)
{
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    ASSERT_TRUE(f->Geladen());
    ASSERT_EQ(f->lblLagerbestand->text(), QStringLiteral("0,00"));
    // another part booked elsewhere leaves the window as it is
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-2', 'Nabe', 'J')"));
    // The arguments are quantity, location, batch and part; without a part the movement is for
    // A-1, the part shown here.
    ASSERT_GT(buchen(bewegung(4, 1, 0, QStringLiteral("A-2"))), 0);
    EXPECT_EQ(f->brLagerBew->rowCount(), 0);
    // the shown part booked by another window's service
    ASSERT_GT(buchen(bewegung(7, 1)), 0);
    // Checked straight after the booking, so the window must be up to date by the time buchen()
    // returns.
    EXPECT_EQ(f->lblLagerbestand->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->brLagerBew->rowCount(), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(LagerFenster, RefusalsAndTheMaterialOfANumber)
{
    // Asked for as an article, yet the material is loaded: there is no article 4711, so the radio
    // button and the button text have to follow the kind that was found.
    TFLager* f = oeffnen(QStringLiteral("4711"), QStringLiteral("A"));
    EXPECT_TRUE(f->rbMaterial->isChecked());
    EXPECT_TRUE(f->Geladen());
    EXPECT_EQ(f->btnTeilAufrufen->text(), QStringLiteral("Material aufrufen"));
    // no location chosen: refused, nothing booked
    f->fcTreeCombo_Lagerorte->setCurrentIndex(0);
    // Quantity, order and position are filled in so that the location is the only thing missing;
    // otherwise an earlier check would answer first.
    f->tMenge->setText(QStringLiteral("2"));
    f->edAuftragNr->setText(QStringLiteral("7"));
    f->edAufpos->setText(QStringLiteral("1"));
    f->btnBuchen->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie einen Lagerort an."));
    EXPECT_EQ(zeilen(), 0);
    // an unknown part leaves the booking panel off
    f->tTeileNr->setText(QStringLiteral("X-9"));
    // Material is still selected here, yet the message speaks of an article: X-9 is no whole
    // number and so cannot be a material.
    f->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der angegebene Artikel ist nicht vorhanden."));
    EXPECT_FALSE(f->Geladen());
    EXPECT_FALSE(f->pnlManuelleBuchung->isEnabled());
}

// Opened by its class with the part as key: the part is loaded, the key is
// the window's own (no program-wide string carries it), a window opened
// right after without a key stays empty, and showing the window again does
// not bring back the part handed over.
TEST_F(LagerFenster, OpenedWithAPartAsKeyLoadsItOnce)
{
    // _Formular_Oeffnen finds the form by this name. The register outlives the test, so the entry
    // is taken out again at the end.
    Formularregister().registrieren<TFLager>(QStringLiteral("TFLager"));
    auto* mitTeil = qobject_cast<TFLager*>(
        _Formular_Oeffnen(QStringLiteral("TFLager"), false, m_haupt, TFormularSchluessel(QStringLiteral("4711"), QStringLiteral("M"))));
    ASSERT_NE(mitTeil, nullptr);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    EXPECT_TRUE(mitTeil->Geladen());
    EXPECT_TRUE(mitTeil->rbMaterial->isChecked());
    EXPECT_EQ(mitTeil->Teil().TeileNr, QStringLiteral("4711"));
    EXPECT_TRUE(mitTeil->lblTeilebezeichnung->text().startsWith(QStringLiteral("Blech")));

    // Opened while the first window still holds its key, so a key passed on through shared state
    // would show up here as a loaded part.
    auto* ohne = qobject_cast<TFLager*>(_Formular_Oeffnen(QStringLiteral("TFLager"), false, m_haupt));
    ASSERT_NE(ohne, nullptr);
    EXPECT_FALSE(ohne->Geladen());
    EXPECT_TRUE(ohne->tTeileNr->text().isEmpty());

    // The window was opened with 4711 and now shows A-1. Applying the opening key on every show
    // would bring 4711 back.
    mitTeil->hide();
    mitTeil->tTeileNr->setText(QStringLiteral("A-1"));
    mitTeil->btnAktualisieren->click();
    mitTeil->show();
    EXPECT_EQ(mitTeil->Schluessel(), QStringLiteral("A-1"));
    EXPECT_EQ(mitTeil->tTeileNr->text(), QStringLiteral("A-1"));
    // Neither window is in m_fenster, so TearDown would not free them.
    ohne->free();
    mitTeil->free();
    Formularregister().entfernen(QStringLiteral("TFLager"));
}

// Follows one window from empty to loaded and back to empty. Geladen(), Schluessel() and the state
// of btnInventur have to change together, since callers take the key as the record on show.
TEST_F(LagerFenster, TheShownPartIsTheWindowsRecord)
{
    // opened without a part: nothing to book or count
    TFLager* f = oeffnen(QString(), QString());
    EXPECT_FALSE(f->Geladen());
    EXPECT_TRUE(f->Schluessel().isEmpty());
    EXPECT_FALSE(f->btnInventur->isEnabled());
    // a caller loads a part into the open window
    ASSERT_TRUE(f->Laden(QStringLiteral("A-1")));
    // Loading from outside must also fill the number field, as if the user had typed the part
    // there.
    EXPECT_TRUE(f->Geladen());
    EXPECT_EQ(f->Schluessel(), QStringLiteral("A-1"));
    EXPECT_EQ(f->tTeileNr->text(), QStringLiteral("A-1"));
    EXPECT_EQ(f->lblTeilebezeichnung->text(), QStringLiteral("Welle"));
    EXPECT_TRUE(f->btnInventur->isEnabled());
    EXPECT_TRUE(f->btnAktualisieren->isEnabled());
    // a number that is no part empties the window and its key
    f->tTeileNr->setText(QStringLiteral("X-9"));
    f->btnAktualisieren->click();
    EXPECT_FALSE(f->Geladen());
    // The key is empty although X-9 was typed: it follows the loaded part and not the text of the
    // field.
    EXPECT_TRUE(f->Schluessel().isEmpty());
    EXPECT_FALSE(f->btnInventur->isEnabled());
    EXPECT_TRUE(f->lblTeilebezeichnung->text().isEmpty());
}

TEST_F(LagerFenster, TurnoverEvaluationTableAndBars)
{
    // Booked oldest first, while the table is expected newest first, so the order has to come from
    // the form. The stock runs 10, 6, 4 and never falls below zero, which keeps the negative stock
    // question out of this test.
    for (const auto& [datum, menge] : {std::pair{QDateTime(QDate(2023, 3, 2), QTime(8, 0)), 10.0},
                                       std::pair{QDateTime(QDate(2023, 3, 15), QTime(8, 0)), -4.0},
                                       std::pair{QDateTime(QDate(2024, 1, 20), QTime(8, 0)), -2.0}}) {
        TLagerbewegung b = bewegung(menge);
        b.Datum = datum;
        ASSERT_GT(buchen(b), 0);
    }
    // oeffnen() creates only TFLager, so this form is made here and freed at the end of the test.
    auto* f = mv::vcl::createForm<TFLagerAuswertung>(m_haupt);
    f->Teil_Setzen(QStringLiteral("A-1"), QStringLiteral("A"));
    f->show();
    EXPECT_EQ(f->caption(), QStringLiteral("Grafische Auswertung des Lagerumschlags für Artikel 'A-1'"));
    // Hides the fixture's zeilen(), which counts booked rows; here it collects "month
    // receipts/issues" from the first three columns.
    QStringList zeilen;
    for (int r = 0; r < f->sgLagerumschlag->rowCount(); ++r)
        zeilen << f->sgLagerumschlag->item(r, 0)->text() + QLatin1Char(' ') + f->sgLagerumschlag->item(r, 1)->text()
                      + QLatin1Char('/') + f->sgLagerumschlag->item(r, 2)->text();
    // January has only the issue of 2, hence 0/2. In March the receipt of 10 and the issue of 4
    // stay apart instead of being netted to 6. Each year's sum follows its last month.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Jan 2024 0,00/2,00"), QStringLiteral("Ges. 2024 0,00/2,00"),
                                   QString::fromUtf8("Mär 2023 10,00/4,00"), QStringLiteral("Ges. 2023 10,00/4,00")}));
    // the bars as the chart shows them, newest month first
    EXPECT_EQ(f->chtLagerumschlag->Gezeigte_Beschriftungen(),
              (QStringList{QStringLiteral("Zug. Jan 24"), QStringLiteral("Abg. Jan 24"), QString::fromUtf8("Zug. Mär 23"),
                           QString::fromUtf8("Abg. Mär 23")}));
    // Two values per month, receipts then issues: 0 and 2 for January, 10 and 4 for March. The
    // year sums get no bars.
    EXPECT_EQ(f->chtLagerumschlag->Gezeigte_Werte(QStringLiteral("Lagerumschlag")), (QList<double>{0, 2, 10, 4}));
    f->free();
}

TEST_F(LagerFenster, ListF8LoadsTheChosenPart)
{
    TFLager* f = oeffnen(QString(), QString());
    // no material list in this program: the user is told
    f->rbMaterial->setChecked(true);
    f->btnListe->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFMatlist")));
    // An empty form is enough as the list, because the choice is handed over by the driver below.
    Formularregister().registrieren(QStringLiteral("TFMatlist"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<mv::vcl::Form>(o); });
    int gezeigt = 0;
    // Called for each modal form in place of a user. The first time it hands over 4711 before
    // closing, the second time it closes with mrOk alone, which must not count as a choice.
    mv::vcl::Form::setModalDriver([&gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        if (gezeigt == 1)
            _Auswahl_Geben(&d, TAuswahl(QStringLiteral("4711")));
        d.setModalResult(mv::vcl::mrOk);
    });
    f->btnListe->click();
    EXPECT_TRUE(f->Geladen());
    EXPECT_EQ(f->Teil().TeileNr, QStringLiteral("4711"));
    EXPECT_EQ(f->tTeileNr->text(), QStringLiteral("4711"));
    // the list is kept; nothing chosen keeps the part
    mv::vcl::Form* liste = Formularregister().letzteInstanz(QStringLiteral("TFMatlist"));
    f->btnListe->click();
    EXPECT_EQ(gezeigt, 2);
    // The same pointer shows that the second click used the existing list and did not create
    // another.
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFMatlist")), liste);
    EXPECT_EQ(f->tTeileNr->text(), QStringLiteral("4711"));
    // The driver refers to the local variable gezeigt, so it must be gone before this test
    // returns.
    mv::vcl::Form::setModalDriver(nullptr);
    liste->free();
    Formularregister().entfernen(QStringLiteral("TFMatlist"));
}

TEST_F(LagerFenster, ScannerModeSwallowsTheCodeLetters)
{
    // 0 switches the scanner mode on. The value lies outside the form, so the test sets it to 1 at
    // the end.
    m_dg->LAGER_MODUS = 0;
    TFLager* f = oeffnen(QString(), QString());
    EXPECT_TRUE(TFLager::Scannermodus());
    EXPECT_EQ(f->lblModus->text(), QStringLiteral("Scanner"));
    // Sends the key press directly to the widget and returns once it is handled, event filters
    // included. A line edit inserts the text of the event unless something takes the key first.
    auto tippen = [](QWidget* w, int taste, const QString& text) {
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &druck);
    };
    f->tTeileNr->setFocus();
    f->tTeileNr->setText(QStringLiteral("alt"));
    struct Fall {
        QString zeichen;
        QLineEdit* feld;
        bool material;
    };
    f->edAuftragNr->setText(QStringLiteral("7"));
    f->edAufpos->setText(QStringLiteral("2"));
    // Each letter is typed into the part number field and names the field the scanned number is
    // meant for: M and X the part number, as material or article, F and A the order number, P the
    // position.
    for (const Fall& c : {Fall{QStringLiteral("M"), f->tTeileNr, true}, Fall{QStringLiteral("X"), f->tTeileNr, false},
                          Fall{QStringLiteral("F"), f->edAuftragNr, false}, Fall{QStringLiteral("A"), f->edAuftragNr, false},
                          Fall{QStringLiteral("P"), f->edAufpos, false}}) {
        SCOPED_TRACE(c.zeichen.toStdString());
        c.feld->setText(QStringLiteral("alt"));
        // For capital letters the Qt key code equals the character code, so 'M' can serve as both
        // key and text.
        tippen(f->tTeileNr, c.zeichen[0].unicode(), c.zeichen);
        EXPECT_EQ(c.feld->text(), QString());  // emptied, the letter swallowed
        // Only M and X choose the kind of part; the other letters say nothing about it.
        if (c.feld == f->tTeileNr)
            EXPECT_EQ(f->rbMaterial->isChecked(), c.material);
        // No part is loaded in this test. A disabled field takes no keys, so the digit can be
        // checked only where the field is enabled.
        if (c.feld->isEnabled()) {  // the booking panel waits for a loaded part
            tippen(c.feld, Qt::Key_4, QStringLiteral("4"));
            EXPECT_EQ(c.feld->text(), QStringLiteral("4"));
        }
    }
    // F2: text mode, the letters are typed
    tippen(f->tTeileNr, Qt::Key_F2, QString());
    EXPECT_FALSE(TFLager::Scannermodus());
    EXPECT_EQ(f->lblModus->text(), QStringLiteral("Text"));
    // The loop leaves a digit in the field, which would stand beside the X typed next.
    f->tTeileNr->clear();
    // The same letter that was swallowed in the loop is now ordinary text.
    tippen(f->tTeileNr, Qt::Key_X, QStringLiteral("X"));
    EXPECT_EQ(f->tTeileNr->text(), QStringLiteral("X"));
    m_dg->LAGER_MODUS = 1;
}

TEST_F(LagerFenster, BatchesOfTheBookingPanel)
{
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, CHARGENNUMMER_LIEFERANT, TEILENUMMER, TEILEART) values "
                        "(1, 5, 'L-5', 'A-1', 'A')"));
    exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, CHARGENNUMMER_LIEFERANT, TEILENUMMER, TEILEART) values "
                        "(2, 7, 'L-7', 'A-1', 'A')"));
    transaktionFestschreiben(m_tr.get());
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    ASSERT_TRUE(f->Geladen());
    f->Chargenliste_Fuellen();
    // The batch numbers start at index 3: 7 stands there and 5 at index 4. Charge_Gewaehlt() takes
    // these indexes, so a further fixed entry would shift the ones used below.
    ASSERT_EQ(f->dbc_ChargenNr->count(), 5);
    EXPECT_EQ(f->dbc_ChargenNr->itemText(0), QStringLiteral("Neue Charge anlegen"));
    EXPECT_EQ(f->dbc_ChargenNr->itemText(1), QStringLiteral("Charge auswählen"));
    EXPECT_EQ(f->dbc_ChargenNr->itemText(3), QStringLiteral("7"));  // highest first
    // a listed number: its supplier batch number comes along
    f->Charge_Gewaehlt(4);
    EXPECT_EQ(f->dbc_ChargenNr->currentText(), QStringLiteral("5"));
    EXPECT_EQ(f->tCharge->text(), QStringLiteral("L-5"));
    // "Charge auswählen": the batch list picks 7; cancelled it clears the number
    bool waehlen = true;
    // Fills in a batch only for the batch list and only while waehlen is true; other dialogs are
    // just closed. With waehlen false the list also ends with mrOk, so the form has to go by
    // Abgebrochen and not by the modal result.
    mv::vcl::Form::setModalDriver([&waehlen](mv::vcl::Form& d) {
        if (auto* l = qobject_cast<TFChargenListe*>(&d); l && waehlen) {
            l->ChargenNr = 7;
            l->Abgebrochen = false;
        }
        d.setModalResult(mv::vcl::mrOk);
    });
    f->Charge_Gewaehlt(1);
    EXPECT_EQ(f->dbc_ChargenNr->currentText(), QStringLiteral("7"));
    EXPECT_EQ(f->tCharge->text(), QStringLiteral("L-7"));
    waehlen = false;
    // 7 was selected before this call, so the empty text shows that a cancelled choice does not
    // keep the old number.
    f->Charge_Gewaehlt(1);
    EXPECT_EQ(f->dbc_ChargenNr->currentText(), QString());
    // "Neue Charge anlegen" left without saving: no number
    f->Charge_Gewaehlt(0);
    EXPECT_EQ(f->dbc_ChargenNr->currentText(), QString());
    // Removed before waehlen goes out of scope, since the driver holds a reference to it.
    mv::vcl::Form::setModalDriver(nullptr);
    // the batch window of a number; nothing for 0
    f->Charge_Oeffnen(0);
    EXPECT_TRUE(f->findChildren<TFChargen*>().isEmpty());
    f->Charge_Oeffnen(7);
    // The batch window is a child of the stock form, so it is deleted along with it and needs no
    // free() here.
    const QList<TFChargen*> fenster = f->findChildren<TFChargen*>();
    ASSERT_EQ(fenster.size(), 1);
    EXPECT_EQ(fenster[0]->Chargennummer(), 7);
    EXPECT_EQ(fenster[0]->edChargennummerLieferant->text(), QStringLiteral("L-7"));
}

// the purchasing overview in pick of the test: what it was opened with
class OffBestStandIn : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(QString TeileNr MEMBER TeileNr)
public:
    using mv::vcl::Form::Form;
    // The stock form cannot know this class, so it can reach the method and the property TeileNr
    // only by name through the meta-object. Renaming either would break the link without a compile
    // error.
    Q_INVOKABLE void BtStartenClick() { ++Gestartet; }
    QString TeileNr;
    // A counter rather than a flag, so that starting the search twice would be noticed too.
    int Gestartet = 0;
};

// "..." beside the ordered quantity opens the open purchase positions of the part
TEST_F(LagerFenster, OrderedQuantityOpensThePurchasePositionsOfThePart)
{
    Formularregister().registrieren(QStringLiteral("TFOffBest"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<OffBestStandIn>(o); });
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    f->btnBestellungen->click();
    auto* uebersicht = qobject_cast<OffBestStandIn*>(Formularregister().letzteInstanz(QStringLiteral("TFOffBest")));
    // Taken out before the ASSERT below, which leaves the test when it fails and would otherwise
    // leave the entry in the register. The instance was fetched first, as it is looked up by the
    // same name.
    Formularregister().entfernen(QStringLiteral("TFOffBest"));
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_EQ(uebersicht->TeileNr, QStringLiteral("A-1"));
    EXPECT_EQ(uebersicht->Gestartet, 1);
    uebersicht->free();
}

// "Manuelle Umbuchung" on the stock per location: the dialog lists the
// part's stocked locations with the row's location chosen; 5 pieces (typed
// "-5") move from Halle 1 to Halle 2, an issue and a receipt with reason 99
TEST_F(LagerFenster, ManualRelocationMovesFivePiecesBetweenTwoLocations)
{
    // 7 pieces at location 1 in batch 3; the batch has to travel with the pieces.
    ASSERT_GT(buchen(bewegung(7, 1, 3)), 0);
    TFLager* f = oeffnen(QStringLiteral("A-1"), QStringLiteral("A"));
    ASSERT_TRUE(f->Geladen());
    ASSERT_EQ(f->grdBestandLagerort->rowCount(), 1);
    // The relocation starts from the current row, so one must be selected before the menu entry is
    // triggered.
    f->grdBestandLagerort->setCurrentCell(0, 0);
    ASSERT_TRUE(f->mi_UmbuchungBestand->isEnabled());
    QStringList meldungen;
    // Has to exist before trigger(), which runs the dialog. An ASSERT that fails in here leaves
    // only the lambda; the checks after trigger() still run.
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        auto* u = qobject_cast<TFLager_UmbuchungLagerort*>(&d);
        ASSERT_NE(u, nullptr) << d.className().toStdString();
        ASSERT_EQ(u->grd_Bestaende->rowCount(), 1);
        EXPECT_EQ(u->grd_Bestaende->item(0, 0)->text(), QStringLiteral("Halle 1"));
        EXPECT_FALSE(u->grd_Bestaende->selectedItems().isEmpty());
        EXPECT_EQ(u->gb_Dateneingabe->title(), QStringLiteral("Dateneingabe für Umbuchung von Lagerort 'Halle 1'"));
        // no quantity, no target: refused with their messages
        u->btn_Umbuchen->click();
        // The minus sign is dropped: the result is still an issue of 5 at the source and a receipt
        // of 5 at the target. Only the target is missing now, which brings up the second message.
        u->ed_Menge->setText(QStringLiteral("-5"));
        u->btn_Umbuchen->click();
        // Copied before the click that succeeds, so the list holds just the two refusals.
        meldungen = m_boxen->texts();
        u->cb_Ziellagerort->setCurrentIndex(u->cb_Ziellagerort->findText(QStringLiteral("Halle 2")));
        u->btn_Umbuchen->click();
    });
    f->mi_UmbuchungBestand->trigger();
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Umbuchungen mit Menge 0 sind nicht möglich.\r\nBitte korrigieren "
                                                     "Sie Ihre Eingabe."),
                                      QStringLiteral("Bitte wählen Sie einen Ziellagerort.")}));
    // Ordered by NUMMER, so the issue must be booked before the receipt: -5 at location 1, then 5
    // at location 2, both in batch 3. Of the 7 pieces, 2 stay at the source.
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(MENGE as integer) || '@' || LAGERORTNR || '/' || CHARGENNUMMER, ' ') "
                                    "from (select * from LAGERBEW where BUCHUNGSGRUND = 99 order by NUMMER)"))
                  .toString(),
              QStringLiteral("-5@1/3 5@2/3"));
    // both journals: the current rows of the two locations
    EXPECT_EQ(scalar(QStringLiteral("select list(LAGERORTNR || '=' || cast(BESTAND_LAGERORT as integer), ' ') from "
                                    "(select * from LAGERBEW where TEILENR = 'A-1' and LETZTER_BUCHUNGSSATZ = 'J' order by "
                                    "LAGERORTNR)"))
                  .toString(),
              QStringLiteral("1=2 2=5"));
    // the form reads the part again
    EXPECT_EQ(f->grdBestandLagerort->rowCount(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "flager_test.moc"
