// The purchase document form: a new purchase order with an article
// position from the article's purchase tab, positions added, done, deleted,
// an enquiry turned into an order; the head: typed in and saved, the kind
// chooser and the kinds' display, search and steps, deletion refused while
// positions exist, the supplier with its terms.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>

#include "admin/lookup/datalookup.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "components/calendar/terminaenderung.h"
#include "components/calendar/wowcalendar.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "core/services/exportdialoge.h"
#include "platform/db/query.h"
#include "core/launcher/formularregister.h"
#include "core/globals.h"
#include "partners/daten/datalieferant.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/databestell.h"

// These registration functions are declared by hand and defined elsewhere. C++ builds the
// parameter type into the linker name, so a changed parameter shows up here as an unresolved
// symbol when linking.
void Formulare_Bestellung_Registrieren(TFormularRegister& r);
void Formulare_Lieferantenbewertung_Registrieren(TFormularRegister& r);
void Schnittstellen_Partner_Registrieren(TFormularRegister& r);

namespace {

// Fixture with one supplier (10001), one article (SCHRAUBE) and one price, 12 per 100 pieces. The
// amounts expected in the tests go back to that price: one piece costs 0.12, 500 pieces cost
// 60.00. Changing the seed rows in SetUp therefore changes expected strings in many tests below.
class BestellFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The supplier goes in first because the article and the price row both name it by its
        // number 10001.
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, MEHNR, LIEFERANT) values "
                            "('SCHRAUBE', 'Schraube M8', 1, 1, 10001)"));
        // WERT 12 applies to PREISMENGE 100, and ABMENGE 0 makes it the price from the first piece
        // on. Tests that need a quantity scale add a second row with a higher ABMENGE.
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                            "values (1, 'A', 'SCHRAUBE', 10001, 'P', 12, 100, 0)"));
        // The article module lives for the whole test. TearDown releases it only after the window
        // is gone, so nothing in the window can outlive it.
        m_artikel = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        // A test that closes or frees its window itself has to set m_fenster to null, as two tests
        // below do. Otherwise this line would free the same window a second time.
        if (m_fenster)
            m_fenster->free();
        // Outside a running event loop processEvents does not carry out deferred deletes, so they
        // are sent explicitly. An object destroyed in one round may post further deletes or
        // events, hence several rounds before the data module goes.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        m_artikel.reset();
        StammdatenTest::TearDown();
    }
    // Opens the window without a document; the test then creates or loads one. The window is
    // really shown because later checks look at visibility and focus. m_fenster remembers only the
    // window opened last, so an earlier one must be gone before a second call.
    TFBestell* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFBestell>();
        m_fenster->show();
        return m_fenster;
    }
    // a new order with one screw position; its number, 0 when that failed
    int mitSchraube(TFBestell* f)
    {
        // The -1 creates the order without a supplier. Adding the article with supplier 10001
        // afterwards brings the supplier into the head as well.
        if (!f->_Bestellung_Neu(-1))
            return 0;
        f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
        // The number is returned only when the grid really holds the one position, so a caller's
        // single check for a number above 0 covers both the new document and its position.
        return f->brBestpos->Count() == 1 ? f->BestNr() : 0;
    }
    // A plain pointer, because the window is disposed of through free() and not through delete.
    // Null means that there is nothing left for TearDown to free.
    TFBestell* m_fenster = nullptr;
    std::unique_ptr<T_dataArtikel> m_artikel;
};

// The purchasing service books the document's positions while the user
// edits its head: the window reads the positions again and keeps the
// head's typing; a position being typed stays until it is posted.
TEST_F(BestellFenster, AReportedDocumentReadsItsPositionsWhileTheHeadHoldsChanges)
{
    TFBestell* f = oeffnen();
    const int nr = mitSchraube(f);
    ASSERT_GT(nr, 0);
    // The starting value is pinned down first, so that the delivered quantity seen later can only
    // come from the booking.
    EXPECT_DOUBLE_EQ(f->QBestpos->fieldByName(QStringLiteral("LMENGE")).asDouble(), 0);
    // The head goes into edit mode before the booking. That is the case under test: the notice
    // arrives while Geaendert() is true, so reading the whole document again would lose "Halle 3".
    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("KOMMISSION")).setAsString(QStringLiteral("Halle 3"));

    // wertOder(-1) turns a result without a value into -1, so a refusal or an error fails the
    // comparison with 1 just as a wrong count does.
    ASSERT_EQ(_dataBestell->_Positionen_Erledigt_Setzen(nr).wertOder(-1), 1);
    // The stored quantity is read straight from the table and then compared with the window's
    // dataset. The test calls no reload in between, so equal values mean that the window read its
    // positions again on its own.
    const double geliefert =
        scalar(QStringLiteral("select LMENGE from BESTPOS where BESTNR = %1").arg(nr)).toDouble();
    ASSERT_GT(geliefert, 0);
    EXPECT_DOUBLE_EQ(f->QBestpos->fieldByName(QStringLiteral("LMENGE")).asDouble(), geliefert);
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("KOMMISSION")).asString(), QStringLiteral("Halle 3"));

    // Now head and position are both being edited, and the notice is sent by hand. The row has to
    // stay in edit mode with its typed text, since reading the positions again would throw the
    // text away.
    f->QBestpos->edit();
    f->QBestpos->fieldByName(QStringLiteral("TEILEBEZ")).setAsString(QStringLiteral("Schraube M10"));
    aenderung::melden(aenderung::Bestellung{nr});
    ASSERT_TRUE(f->QBestpos->isEditing());
    EXPECT_EQ(f->QBestpos->fieldByName(QStringLiteral("TEILEBEZ")).asString(), QStringLiteral("Schraube M10"));
}

// A notice of the document while its head holds no changes reads the head
// again, but a position the user has not posted yet is unsaved work: it
// stays, and posting it stores it.
TEST_F(BestellFenster, AReportedDocumentKeepsAPositionBeingTyped)
{
    TFBestell* f = oeffnen();
    const int nr = mitSchraube(f);
    ASSERT_GT(nr, 0);
    // The opposite starting point to the test above: with an unchanged head the notice may read
    // the head again, and only the position needs protection.
    ASSERT_FALSE(f->Geaendert());

    f->QBestpos->edit();
    f->QBestpos->fieldByName(QStringLiteral("TEILEBEZ")).setAsString(QStringLiteral("Schraube M10"));
    // The row is changed behind the window's back. "Halle 5" can appear in the head's dataset only
    // if the notice made the window read the head again.
    exec(QStringLiteral("update BESTKOPF set KOMMISSION = 'Halle 5' where BESTNR = %1").arg(nr));
    aenderung::melden(aenderung::Bestellung{nr});
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("KOMMISSION")).asString(), QStringLiteral("Halle 5"));
    ASSERT_TRUE(f->QBestpos->isEditing());
    EXPECT_EQ(f->QBestpos->fieldByName(QStringLiteral("TEILEBEZ")).asString(), QStringLiteral("Schraube M10"));

    // Posting after the notice shows that the edit survived as a working edit and not just as text
    // on the screen: the typed value reaches the table.
    f->_Positionen_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select TEILEBEZ from BESTPOS where BESTNR = %1").arg(nr)).toString(),
              QStringLiteral("Schraube M10"));
    // without a position being typed a notice reads the positions again
    exec(QStringLiteral("update BESTPOS set TEILEBEZ = 'Schraube M12' where BESTNR = %1").arg(nr));
    // With the row posted, the same kind of notice now replaces "Schraube M10" by the "Schraube
    // M12" written directly to the table. Keeping the row is tied to the running edit, not to the
    // row having been edited once.
    aenderung::melden(aenderung::Bestellung{nr});
    EXPECT_EQ(f->QBestpos->fieldByName(QStringLiteral("TEILEBEZ")).asString(), QStringLiteral("Schraube M12"));
}

// Follows one order from creation to done: the first position fills in the supplier, a second one
// gets its quantity in the grid, both are booked as received, and the receipts then block
// deletion.
TEST_F(BestellFenster, NewOrderWithAnArticlePositionPricedAndSetDone)
{
    TFBestell* f = oeffnen();
    EXPECT_STREQ(f->metaObject()->className(), "TFBestell");
    ASSERT_TRUE(f->_Bestellung_Neu(-1));
    const int nr = f->BestNr();
    ASSERT_GT(nr, 0);
    // The part number is given in lower case on purpose. The stored TEILENR below is SCHRAUBE, so
    // the article is found regardless of case and saved in the master's spelling.
    f->_Artikel_Position_Anlegen(QStringLiteral("schraube"), 10001);
    // The head was created with -1 as supplier; 10001 can only have come from the position just
    // added.
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = %1").arg(nr)), 10001);
    // One row in one string: part, text, price 12, price unit 100 and total. One piece costs 12 /
    // 100 = 0.12, and the total times 100 gives 12. Multiplying before the integer cast keeps the
    // cents and avoids depending on how decimals are printed.
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR || ':' || TEILEBEZ || ':' || cast(EKPREIS as integer) || ':' || "
                                    "cast(PREISEINH as integer) || ':' || cast(GESAMT * 100 as integer) from BESTPOS "
                                    "where BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("SCHRAUBE:Schraube M8:12:100:12"));
    EXPECT_EQ(f->brBestpos->Count(), 1);
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Bestellung"));
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Netto: 0,12"))) << f->lbl_Summen->text().toStdString();

    // a further position of the same part, 500 pieces typed in
    const int zweite = f->_Position_Anlegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 0);
    ASSERT_GT(zweite, 0);
    // The row is looked up by its record number before editing, so the test does not rely on where
    // the cursor stands after an insert.
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), zweite));
    f->QBestpos->edit();
    f->QBestpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(500);
    f->_Positionen_Speichern();
    EXPECT_EQ(f->brBestpos->Count(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The position number is counted within the document: the second position becomes 2, while
    // NUMMER identifies the row across all documents.
    EXPECT_EQ(scalar(QStringLiteral("select max(BESTPOS) from BESTPOS where BESTNR = %1").arg(nr)).toInt(), 2);
    // 500 pieces at 12 per 100 are 60.00, which times 100 reads as 6000. The total therefore
    // follows the quantity typed into the grid.
    EXPECT_EQ(scalar(QStringLiteral("select cast(BMENGE as integer) || ':' || cast(GESAMT * 100 as integer) from BESTPOS "
                                    "where NUMMER = %1")
                         .arg(zweite))
                  .toString(),
              QStringLiteral("500:6000"));

    // all done: the open remainders are booked as received
    m_boxen->answer(mv::vcl::mrYes);
    // The answer above has to be queued before the click, because the question opens and is
    // answered while click() is still running.
    f->btn_Erledigt->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1 and LIEFERKZ = 'J'").arg(nr)), 2);
    // One receipt row per position. These rows are what blocks the deletion tried next.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where BESTNR = %1").arg(nr)), 2);

    // a position with receipts stays
    m_boxen->clear();
    // Yes is offered as the answer, so the positions stay because of their receipts and not
    // because the question was declined.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PositionLoeschen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Wareneingänge"))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->brBestpos->Count(), 2);
}

// One document is taken through several states: an enquiry becomes an order, the order becomes a
// blanket order, its position and then the order itself are deleted, and the enquiry is converted
// once more. Each step builds on the state left by the one before, so the blocks cannot be
// reordered.
TEST_F(BestellFenster, EnquiryBecomesAnOrderAndIsDeletedOnceItsPositionsAre)
{
    // The enquiry is written straight into the tables under the fixed number 50, which the later
    // checks refer to as the source of the new order.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (50, 10001, 'A', 'N', 'N')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE) values (1, 50, 1, 'A', "
                        "'SCHRAUBE', 10)"));
    // The generator is moved well past 50, so a number drawn for a new document cannot collide
    // with the row inserted by hand.
    exec(QStringLiteral("set generator GEN_BESTKOPF to 100"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Beleg_Laden(50));
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Anfrage"));
    // the chooser offers only the order kinds; a purchase order is picked
    const auto waehlen = [](int art) {
        // The driver acts on the dialog while the click that opened it is still waiting, so it has
        // to be installed before that click. An ASSERT inside it leaves only the lambda, not the
        // test. It stays installed until it is set back to nullptr.
        mv::vcl::Form::setModalDriver([art](mv::vcl::Form& d) {
            auto* wahl = qobject_cast<TFBestellNeu*>(&d);
            ASSERT_NE(wahl, nullptr);
            // Button ids in the group are the kind numbers. Number 1, the enquiry, is disabled
            // because an enquiry is not to be turned into another enquiry.
            EXPECT_FALSE(wahl->rgArt->button(1)->isEnabled());
            wahl->rgArt->button(art)->setChecked(true);
            wahl->btn_Uebernehmen->click();
        });
    };
    waehlen(2);
    f->btn_AnfrageBestellung->click();
    // Removed at once, so that a dialog opened later in the test is not answered by this chooser's
    // driver.
    mv::vcl::Form::setModalDriver(nullptr);
    const int neu = f->BestNr();
    ASSERT_GT(neu, 0);
    ASSERT_NE(neu, 50);
    // The new order remembers its enquiry in BESTNRANFRAGE. The double click below uses that link
    // to open document 50.
    EXPECT_EQ(anzahl(QStringLiteral("select BESTNRANFRAGE from BESTKOPF where BESTNR = %1").arg(neu)), 50);
    // The enquiry itself stays, but its position is marked done once it has been carried over.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(f->brBestpos->Count(), 1);

    // "Aus Anfrage" opens the enquiry in a further form
    TFBestell* anfrage = f->ed_BESTNRANFRAGEDblClick();
    ASSERT_NE(anfrage, nullptr);
    EXPECT_EQ(anfrage->BestNr(), 50);
    // The further form is not known to the fixture, whose m_fenster still points to the first
    // window, so the test frees it itself.
    anfrage->free();

    // kind change from the menu beside the banner: the own kind is no
    // entry; the order becomes a blanket order, head and positions
    emit f->ppm_BestellTyp->aboutToShow();
    // Menu entries are numbered differently from the chooser: pmi_BestellTyp3 leads to the blanket
    // order here, while the chooser uses 4 for it. Do not carry a number over from one to the
    // other.
    auto* rahmen = f->ppm_BestellTyp->findChild<QAction*>(QStringLiteral("pmi_BestellTyp3"));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_FALSE(f->ppm_BestellTyp->findChild<QAction*>(QStringLiteral("pmi_BestellTyp2"))->isEnabled());
    EXPECT_TRUE(rahmen->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    rahmen->trigger();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Soll die aktuelle Bestellung in eine Rahmenbestellung geändert werden?"));
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Rahmenbestellung"));
    // MKKZ is held in the head and in each position. The kind change has to write both, otherwise
    // the position would still count as one of an ordinary order.
    EXPECT_EQ(scalar(QStringLiteral("select MKKZ from BESTPOS where BESTNR = %1").arg(neu)).toString(), QStringLiteral("J"));

    // a document with positions stays; without them it goes after the
    // question, and the document before it is shown
    m_boxen->clear();
    // No answer is queued here: the refusal is expected as a plain message, and the list of texts
    // shows that the deletion question never came up.
    f->btn_BelegLoeschen->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte erst Bestellpositionen löschen.")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = %1").arg(neu)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(neu)), 1);
    // The position can be deleted here because nothing has been received for it, unlike the
    // positions in the test before.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PositionLoeschen->click();
    ASSERT_EQ(f->brBestpos->Count(), 0);
    m_boxen->clear();
    // First No, then Yes to the same question: the row count stays 1 after the first click and
    // drops to 0 after the second.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_BelegLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie Bestellung %1 wirklich löschen?").arg(neu));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = %1").arg(neu)), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_BelegLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = %1").arg(neu)), 0);
    EXPECT_EQ(f->BestNr(), 50) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                               << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The search field follows the document shown, so it has moved from the deleted number to 50
    // as well.
    EXPECT_EQ(f->edSuchen->text(), QStringLiteral("50"));

    // the enquiry becomes a blanket order as well
    waehlen(4);
    f->btn_AnfrageBestellung->click();
    mv::vcl::Form::setModalDriver(nullptr);
    // Document 50 has been converted before and its position is marked done, yet it can be
    // converted again. A number other than 50 shows that a further document was created.
    ASSERT_NE(f->BestNr(), 50);
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Rahmenbestellung"));
    // Two columns joined without a separator: MKKZ 'J' and the source enquiry 50 give "J50".
    EXPECT_EQ(scalar(QStringLiteral("select MKKZ || BESTNRANFRAGE from BESTKOPF where BESTNR = %1").arg(f->BestNr()))
                  .toString(),
              QStringLiteral("J50"));
}

// the window the menu opens holds a new purchase order: typed in with its
// supplier and saved, it takes its number from the numbering procedure;
// reopened by its number it shows what was saved
TEST_F(BestellFenster, OrderTypedIntoTheMenuWindowIsSavedWithItsNumberAndReopened)
{
    // The three terms get the different values 2, 3 and 4, so that a mix-up of the columns would
    // show in the saved head.
    exec(QStringLiteral("update LIEFERST set NAME = 'Weber GmbH', PLZ_ORT = '12345 Berg', LIEFERBEDNR = 2, ZAHLZIELNR = 3, "
                        "VERSANDARTNR = 4 where LIEFNR = 10001"));
    exec(QStringLiteral("insert into LIEFERBED (NUMMER, BEZEICHNUNG) values (2, 'frei Haus')"));
    // The salutation expected in the head is put together from BRIEFANREDE and NAME: "Sehr geehrte
    // Frau" and "Weber".
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME, BRIEFANREDE) values (1, 10001, "
                        "'Weber', 'Anna', 'Sehr geehrte Frau')"));
    // The generator stands at 700, so the next number drawn is 701. That makes the saved number
    // predictable for the checks below.
    exec(QStringLiteral("set generator GEN_BESTKOPF to 700"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->Neuer_Satz());
    // A typed document has no number until it is saved; -1 marks it as new. This differs from
    // _Bestellung_Neu, which returns with a number already assigned.
    EXPECT_EQ(f->BestNr(), -1);
    EXPECT_EQ(f->lbl_Belegart->text(), QStringLiteral("Bestellung"));

    // setText does not emit editingFinished, so the signal is emitted by hand to stand for leaving
    // the field. That signal is what makes the form look up the supplier and fill in its terms.
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10001"));
    emit f->ed_LIEFNR->editingFinished();
    EXPECT_TRUE(f->lbl_Lieferant->text().contains(QStringLiteral("Weber GmbH"))) << f->lbl_Lieferant->text().toStdString();
    EXPECT_EQ(f->cb_LIEFERBEDNR->currentText(), QStringLiteral("frei Haus"));
    // the contact brings the letter salutation
    ASSERT_EQ(f->cb_ANSPRECHPARTNER->count(), 1);
    // textActivated is sent only when a user picks an entry, so it is emitted here. The entry's
    // text is the name followed by the first name.
    emit f->cb_ANSPRECHPARTNER->textActivated(QStringLiteral("Weber Anna"));
    QTest::keyClicks(f->ed_KOMMISSION, QStringLiteral("Halle 3"));
    f->btn_Speichern->click();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    const int nr = f->BestNr();
    // 701 is the generator's 700 plus one, drawn during saving.
    EXPECT_EQ(nr, 701);
    EXPECT_EQ(f->edSuchen->text(), QStringLiteral("701"));
    // In SQL a null in a concatenation makes the whole string null, so this one comparison also
    // proves that all the columns named are filled. The date and the archive group vary from run
    // to run; iif turns them into fixed words.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || '/' || BELEGART || '/' || MKKZ || '/' || MKABRUF || '/' || "
                                    "KOMMISSION || '/' || LIEFERBEDNR || '/' || ZAHLZIELNR || '/' || VERSANDARTNR || '/' || "
                                    "BRIEF_ANREDE || '/' || BEST_USER || '/' || iif(DATUM = current_date, 'heute', '?') || "
                                    "'/' || iif(DMS_GRUPPE_NR > 0, 'Archiv', '?') from BESTKOPF where BESTNR = 701"))
                  .toString(),
              QStringLiteral("10001/B/N/N/Halle 3/2/3/4/Sehr geehrte Frau Weber/TESTER/heute/Archiv"));

    // positions can be added once it is saved; then it cannot be deleted
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
    EXPECT_EQ(f->brBestpos->Count(), 1);
    f->close();
    // close() alone may leave the window waiting for its deferred delete. The delete is carried
    // out here, and the pointer is then cleared so that TearDown does not touch a destroyed
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fenster = nullptr;

    // A fresh window holds nothing of what was typed, so the values checked below come from the
    // database.
    TFBestell* g = oeffnen();
    g->edSuchen->setText(QStringLiteral("701"));
    ASSERT_TRUE(g->BtSuchen->isEnabled());
    g->BtSuchen->click();
    ASSERT_EQ(g->BestNr(), 701);
    EXPECT_EQ(g->ed_KOMMISSION->text(), QStringLiteral("Halle 3"));
    EXPECT_EQ(g->brBestpos->Count(), 1);
    m_boxen->clear();
    g->btn_BelegLoeschen->click();
    // The refusal for existing positions also holds for a document that was reopened by its
    // number, not just for one created in the same window.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte erst Bestellpositionen löschen.")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 701")), 1);
}

// "Neu" asks the kind; each kind is created with its columns and shown with
// its banner, number caption and the controls of its kind
TEST_F(BestellFenster, NewDocumentOfEachKindIsShownAsItsKind)
{
    // One row per kind: the radio button to choose, the stored columns BELEGART/MKKZ/MKABRUF, the
    // banner, the number caption, and whether the fields for the term are shown.
    struct Fall {
        int Wahl;
        const char* Spalten;
        const char* Banner;
        const char* Nummer;
        bool Laufzeit;
    };
    TFBestell* f = oeffnen();
    // Blanket and call-off orders have no document letter of their own: both are 'B' and differ by
    // one flag, MKKZ for blanket and MKABRUF for call-off. Enquiries and requisitions have the
    // letters A and F with both flags 'N'.
    for (const Fall& k : {Fall{1, "A/N/N", "Anfrage", "Anfragenummer", false},
                          Fall{2, "B/N/N", "Bestellung", "Bestellnummer", false},
                          Fall{3, "B/N/J", "Abrufbestellung", "Bestellnummer", false},
                          Fall{4, "B/J/N", "Rahmenbestellung", "Bestellnummer", true},
                          Fall{5, "F/N/N", "Anforderung", "Anforderungs-\nnummer", false}}) {
        SCOPED_TRACE(k.Banner);
        // The driver captures the loop variable by reference, so it must be removed before the
        // round ends, which happens right after the document has been created.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            auto* wahl = qobject_cast<TFBestellNeu*>(&d);
            ASSERT_NE(wahl, nullptr) << d.className().toStdString();
            wahl->findChild<QRadioButton*>(QStringLiteral("rbArt%1").arg(k.Wahl))->setChecked(true);
            wahl->btn_Uebernehmen->click();
        });
        ASSERT_TRUE(f->_Beleg_Neu(10001));
        mv::vcl::Form::setModalDriver(nullptr);
        const int nr = f->BestNr();
        EXPECT_EQ(scalar(QStringLiteral("select BELEGART || '/' || MKKZ || '/' || MKABRUF from BESTKOPF where BESTNR = %1")
                             .arg(nr))
                      .toString(),
                  QLatin1String(k.Spalten));
        EXPECT_EQ(f->lbl_Belegart->text(), QLatin1String(k.Banner));
        EXPECT_EQ(f->lbl_Nummer->text(), QLatin1String(k.Nummer));
        // isVisibleTo asks whether the field would be visible if everything up to the form were
        // shown, so the answer does not depend on the page or window being on screen.
        EXPECT_EQ(f->ed_MKLAUFZEITVON->isVisibleTo(f), k.Laufzeit);
        // Turning a document into an order is offered for the enquiry and for no other kind.
        EXPECT_EQ(f->btn_AnfrageBestellung->isEnabled(), k.Wahl == 1);
        EXPECT_TRUE(f->pc_Details->isEnabled());
    }
    // cancelled: nothing is created
    const int vorher = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    // This driver closes the chooser without picking anything. _Beleg_Neu then returns false, and
    // the unchanged row count shows that no head was written before the question was answered.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    EXPECT_FALSE(f->_Beleg_Neu(-1));
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), vorher);

    // the banner's colours and caption by kind, a later match overriding an earlier one
    struct Farbe {
        // Input columns followed by the expected display. The function is static, so all kinds can
        // be checked without creating a document.
        const char* Art;
        const char* Kz;
        const char* Abruf;
        int Code;
        QColor Hintergrund;
        QColor Schrift;
        int Oben;
    };
    // The number caption of kind 5 starts at 15 and not at 22; its text in the table above has two
    // lines where the others have one. The codes agree with the chooser's numbers from 1 to 5.
    for (const Farbe& c : {Farbe{"B", "N", "N", 2, QColor(245, 249, 250), Qt::black, 22},
                           Farbe{"A", "N", "N", 1, Qt::cyan, Qt::black, 22},
                           Farbe{"B", "J", "N", 4, Qt::yellow, Qt::black, 22},
                           Farbe{"B", "N", "J", 3, Qt::green, Qt::white, 22},
                           Farbe{"F", "N", "N", 5, QColor(128, 128, 192), Qt::white, 15}}) {
        const TFBestell::TBelegartAnzeige a =
            TFBestell::_Belegart_Darstellung(QLatin1String(c.Art), QLatin1String(c.Kz), QLatin1String(c.Abruf));
        EXPECT_EQ(a.Code, c.Code);
        EXPECT_EQ(a.Hintergrund, c.Hintergrund) << c.Code;
        EXPECT_EQ(a.Schrift, c.Schrift) << c.Code;
        EXPECT_EQ(a.NummerOben, c.Oben) << c.Code;
    }
    // Empty columns match no kind, and the code stays 0. Zero is therefore not one of the
    // chooser's kinds.
    EXPECT_EQ(TFBestell::_Belegart_Darstellung(QString(), QString(), QString()).Code, 0);
}

// the search field and the steps through the documents; deleting the first
// document leaves no document and asks for a number
TEST_F(BestellFenster, SearchStepsAndDeletingTheFirstDocument)
{
    // The numbers are ten apart, so a step has to find the neighbouring document; adding or
    // subtracting one would end at a number that does not exist.
    for (int nr : {50, 60, 70})
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (%1, 10001, 'B', 'N', "
                            "'N')")
                 .arg(nr));
    TFBestell* f = oeffnen();
    // With an empty search field there is nothing to look for, so the button is off until text is
    // entered.
    EXPECT_FALSE(f->BtSuchen->isEnabled());
    f->edSuchen->setText(QStringLiteral("60"));
    emit f->edSuchen->returnPressed();
    ASSERT_EQ(f->BestNr(), 60);
    // The path is 60 to 70, then back over 60 to 50. The double step back shows that stepping
    // starts from the document shown and not from the number searched for.
    f->btn_Naechster->click();
    EXPECT_EQ(f->BestNr(), 70);
    f->btn_Vorheriger->click();
    f->btn_Vorheriger->click();
    EXPECT_EQ(f->BestNr(), 50);
    EXPECT_EQ(f->edSuchen->text(), QStringLiteral("50"));

    m_boxen->clear();
    f->edSuchen->setText(QStringLiteral("999"));
    f->BtSuchen->click();
    // A number without a document leads to this message alone. The test then loads 50 explicitly,
    // so the deletion below has a known target.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bestellung 999 ist nicht vorhanden.")});

    ASSERT_TRUE(f->_Beleg_Laden(50));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_BelegLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 50")), 0);
    // Documents 60 and 70 still exist, but after a deletion the form goes to the document before
    // the deleted one. There is none before 50, so it asks for a number and does not jump forward.
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Möchten Sie Bestellung 50 wirklich löschen?"),
                                             QStringLiteral("Bitte geben Sie eine Bestellnummer ein.")}));
    // Back in the state without a document: number -1, empty search field, and the pages locked so
    // that nothing can be entered for it.
    EXPECT_EQ(f->BestNr(), -1);
    EXPECT_TRUE(f->edSuchen->text().isEmpty());
    EXPECT_FALSE(f->pc_Details->isEnabled());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// F8 in the search field picks a document from the list of purchase
// documents and loads it; F8 in the supplier field opens the supplier list
TEST_F(BestellFenster, F8PicksADocumentFromTheListAndTheSupplierFromItsList)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, DATUM) values (81, 10001, 'A', 'N', "
                        "'N', current_date)"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, DATUM) values (82, 10001, 'B', 'N', "
                        "'N', current_date)"));
    // A plain form is registered under the supplier list's name. F8 in the supplier field can then
    // open something by that name, and the driver can tell that it is not the document list.
    Formularregister().registrieren(QStringLiteral("TFLiefLst"), [](QWidget* o) -> mv::vcl::Form* {
        return mv::vcl::createForm<mv::vcl::Form>(o);
    });
    TFBestell* f = oeffnen();
    QStringList gezeigt;
    {
        // One driver serves both dialogs and tells them apart by the cast. It is bound to the
        // block, so it is gone before the register is cleaned up.
        mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
            auto* liste = qobject_cast<TFBestLst*>(&d);
            gezeigt << (liste ? QStringLiteral("Belegliste") : QStringLiteral("Lieferantenliste"));
            if (liste) {
                // The row is found by its document number and not by a fixed index, so the list's
                // sort order does not matter.
                for (int i = 0; i < liste->grd_Liste->Count(); ++i)
                    if (liste->grd_Liste->GetAsStringByIndex(i, QStringLiteral("BESTNR")).toInt() == 82)
                        liste->grd_Liste->SetIndex(i);
                liste->btn_Uebernehmen->click();
                return;
            }
            // The supplier list is cancelled, which has to leave document 82 loaded as it was.
            d.setModalResult(mv::vcl::mrCancel);
        });
        f->edSuchen->setFocus();
        QTest::keyClick(f->edSuchen, Qt::Key_F8);
        ASSERT_EQ(f->BestNr(), 82) << gezeigt.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(f->edSuchen->text(), QStringLiteral("82"));
        f->ed_LIEFNR->setFocus();
        QTest::keyClick(f->ed_LIEFNR, Qt::Key_F8);
    }
    // The form register outlives this test, so the entry is taken out again; otherwise later tests
    // would open the plain form.
    Formularregister().entfernen(QStringLiteral("TFLiefLst"));
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Belegliste"), QStringLiteral("Lieferantenliste")}));
    EXPECT_EQ(f->BestNr(), 82);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a blocked supplier is refused and the head keeps the one it had
TEST_F(BestellFenster, BlockedSupplierLeavesTheHeadsSupplier)
{
    // GESPERRT 'J' is what blocks this supplier; its search name is only text.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, GESPERRT) values (10002, 'GESPERRT', 'J')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (80, 10001, 'B', 'N', 'N')"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Beleg_Laden(80));
    m_boxen->clear();
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10002"));
    emit f->ed_LIEFNR->editingFinished();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Lieferant ist gesperrt."))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The refused number does not stay in the field. The empty field must not reach the table
    // either, which is why the test saves next and finds 10001 still stored.
    EXPECT_TRUE(f->ed_LIEFNR->text().isEmpty());
    f->btn_Speichern->click();
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = 80")), 10001);
}

// a supplier whose block cannot be read is refused as a blocked one: the
// error is shown and the head keeps the supplier it had
TEST_F(BestellFenster, ASupplierWhoseBlockCannotBeReadLeavesTheHeadsSupplier)
{
    // GESPERRT is 'N', so this supplier would be accepted if it could be read. A refusal can
    // therefore only come from the failing query.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, GESPERRT) values (10002, 'FREI', 'N')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (80, 10001, 'B', 'N', 'N')"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Beleg_Laden(80));
    // The existing supplier module is used when there is one; otherwise a new one is created with
    // the form as its parent, which then destroys it along with the window.
    T_dataLieferant* lieferanten = _dataLieferant ? _dataLieferant : new T_dataLieferant(f);
    // This database object is never opened. Pointing the module's query at it makes the block
    // check fail while the rest of the form keeps its working connection.
    mv::db::Database ohneVerbindung;
    mv::db::Database* datenbank = datenzugriff::gebunden(lieferanten->ta_Exec)->defaultDatabase();
    lieferanten->ta_Exec->setDefaultDatabase(&ohneVerbindung);
    m_boxen->clear();
    f->ed_LIEFNR->setFocus();
    f->ed_LIEFNR->setText(QStringLiteral("10002"));
    emit f->ed_LIEFNR->editingFinished();
    // The real database goes back before the next ASSERT. An ASSERT leaves the test at once, and
    // the query would then keep a pointer to a local object that has been destroyed.
    lieferanten->ta_Exec->setDefaultDatabase(datenbank);
    // One report is expected: the failure is told once, with the routine that met it, and not
    // repeated by the callers above it.
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataLieferant._Lieferant_Gesperrt()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Ermitteln der Lieferantensperre.")))
        << berichte().first().fehler.toStdString();
    // The supplier is refused, but not with the message for a block, because whether it is blocked
    // is not known.
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Der Lieferant ist gesperrt.")));
    EXPECT_TRUE(f->ed_LIEFNR->text().isEmpty());
    f->btn_Speichern->click();
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = 80")), 10001);
}

// the supplier set in the head shows its automatic notices for the
// document's kind: those for orders on a purchase order, those for
// enquiries on an enquiry, none on a requisition document
TEST_F(BestellFenster, TheSuppliersNoticesOfTheDocumentsKindWhenTheSupplierIsSet)
{
    // Both notices belong to the same supplier and differ in the flag: LIEFBEST for orders,
    // LIEFANFRAGE for enquiries. Showing the wrong one would be visible in the recorded text.
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, LIEFNR, LIEFBEST) values (1, 'Zeugnis "
                        "beilegen', 'Zeugnis', 10001, 'J')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, LIEFNR, LIEFANFRAGE) values (2, 'Preise "
                        "nur netto', 'netto', 10001, 'J')"));
    TFBestell* f = oeffnen();
    // The way to create the document is held as a member function pointer, so one loop can run the
    // same steps for all three kinds.
    struct Fall {
        bool (TFBestell::*neu)(int);
        QStringList hinweise;
    };
    for (const Fall& c : {Fall{&TFBestell::_Bestellung_Neu, {QStringLiteral("Zeugnis beilegen")}},
                          Fall{&TFBestell::_Anfrage_Neu, {QStringLiteral("Preise nur netto")}},
                          Fall{&TFBestell::_Anforderung_Neu, {}}}) {
        // The document starts without a supplier, so entering 10001 below is a real change and
        // sets off the notices.
        ASSERT_TRUE((f->*c.neu)(-1));
        QStringList gezeigt;
        {
            mv::vcl::ModalTreiber t([&gezeigt](mv::vcl::Form& d) {
                // A dialog without that label is still closed with OK, so an unexpected one cannot
                // leave the test waiting.
                if (auto* l = d.findChild<QLabel*>(QStringLiteral("lblBezeichnung")))
                    gezeigt << l->text();
                d.setModalResult(mv::vcl::mrOk);
            });
            f->ed_LIEFNR->setFocus();
            f->ed_LIEFNR->setText(QStringLiteral("10001"));
            emit f->ed_LIEFNR->editingFinished();
        }
        // For the requisition the expected list is empty: the supplier is accepted without a
        // dialog, as the check of the field afterwards confirms.
        EXPECT_EQ(gezeigt, c.hinweise) << f->lbl_Belegart->text().toStdString();
        EXPECT_EQ(f->ed_LIEFNR->text(), QStringLiteral("10001"));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// another supplier in the head goes into the positions; a purchase order's
// position takes the part's price of that supplier, an enquiry's keeps its
// data
TEST_F(BestellFenster, ThePositionsFollowTheHeadsNewSupplier)
{
    // The second supplier sells the same article at 15 per 100 where the first asks 12, so the
    // price tells which supplier's row was used.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10003, 'MAYER')"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                        "values (3, 'A', 'SCHRAUBE', 10003, 'P', 15, 100, 0)"));
    TFBestell* f = oeffnen();
    // The expected strings are supplier and price of the position, before and after the change of
    // supplier.
    struct Fall {
        bool (TFBestell::*neu)(int);
        const char* vorher;
        const char* nachher;
    };
    // The enquiry's position has price 0 and keeps it although a price of supplier 10003 exists;
    // only its supplier changes. For the order both parts change, from 10001:12 to 10003:15.
    for (const Fall& c : {Fall{&TFBestell::_Bestellung_Neu, "10001:12", "10003:15"},
                          Fall{&TFBestell::_Anfrage_Neu, "10001:0", "10003:0"}}) {
        ASSERT_TRUE((f->*c.neu)(10001));
        f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
        ASSERT_EQ(f->brBestpos->Count(), 1);
        // The query is built once and run before and after the change. coalesce turns a missing
        // price into 0, as a null would make the whole string null.
        const QString position = QStringLiteral("select LIEFNR || ':' || cast(coalesce(EKPREIS, 0) as integer) from "
                                                "BESTPOS where BESTNR = %1")
                                     .arg(f->BestNr());
        EXPECT_EQ(scalar(position).toString(), QLatin1String(c.vorher)) << f->lbl_Belegart->text().toStdString();
        f->ed_LIEFNR->setFocus();
        f->ed_LIEFNR->setText(QStringLiteral("10003"));
        emit f->ed_LIEFNR->editingFinished();
        EXPECT_EQ(scalar(position).toString(), QLatin1String(c.nachher)) << f->lbl_Belegart->text().toStdString();
        EXPECT_EQ(f->brBestpos->Count(), 1);
    }
    // Taking over the new supplier's price asks nothing here, unlike a quantity typed into the
    // grid that reaches another price scale.
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a title click on "Termin" gives a range of positions one delivery date:
// the dialog offers the first and the last position, the positions picked
// take the date, the others keep theirs; cancelled, nothing changes
TEST_F(BestellFenster, ADeliveryDateForARangeOfPositionsFromTheDateTitle)
{
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    for (int i = 0; i < 3; ++i)
        f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
    ASSERT_EQ(f->brBestpos->Count(), 3);
    const int nr = f->BestNr();
    // All positions get the same date directly in the table, so the window has to read them again
    // before the dialog is opened.
    exec(QStringLiteral("update BESTPOS set TERMIN = '01.03.2030' where BESTNR = %1").arg(nr));
    f->_Positionen_Laden();
    // Gives position, day and month of each row as "1:1.3 2:1.3 3:1.3". The rows are sorted in the
    // inner select so that the joined text comes in position order.
    const auto termine = [&] {
        return scalar(QStringLiteral("select list(BESTPOS || ':' || extract(day from TERMIN) || '.' || extract(month from "
                                     "TERMIN), ' ') from (select * from BESTPOS where BESTNR = %1 order by BESTPOS)")
                          .arg(nr))
            .toString();
    };
    QList<int> angeboten;
    {
        mv::vcl::ModalTreiber t([&angeboten](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<mv::comp::TTerminAenderungF*>(&d);
            ASSERT_NE(dialog, nullptr) << d.className().toStdString();
            // The two limits are recorded before they are changed; they have to be the first and
            // the last position, 1 and 3.
            angeboten << dialog->edPositionVon->value() << dialog->edPositionBis->value();
            // Only the lower limit is moved, so the range is 2 to 3. Position 1 has to keep 1.3
            // while the other two become 14.6.
            dialog->edPositionVon->setValue(2);
            dialog->Calendar1->SetDate(QDate(2030, 6, 14));
            dialog->aTerminZuweisenExecute();
        });
        // The title click is a handler that the form attaches to the grid. The test calls it
        // directly with the column name, without having to hit the title with the mouse.
        ASSERT_NE(f->brBestpos->OnTitleClick, nullptr);
        f->brBestpos->OnTitleClick(*f->brBestpos, QStringLiteral("TERMIN"));
    }
    EXPECT_EQ(angeboten, (QList<int>{1, 3}));
    EXPECT_EQ(termine(), QStringLiteral("1:1.3 2:14.6 3:14.6"));
    {
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            if (auto* dialog = qobject_cast<mv::comp::TTerminAenderungF*>(&d))
                dialog->aTerminAbbrechenExecute();
        });
        // Cancelling is tried after a real change, so the unchanged text shows both that nothing
        // new was written and that the earlier dates were not reset.
        f->brBestpos->OnTitleClick(*f->brBestpos, QStringLiteral("TERMIN"));
    }
    EXPECT_EQ(termine(), QStringLiteral("1:1.3 2:14.6 3:14.6"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a production order's position scanned into the fields below the grid:
// F2 switches to the scanner, "A" and "P" lead the numbers into their
// fields, leaving the position field adds the position with the order's
// quantity and the article's notices for orders; an unknown position is
// told and adds nothing
TEST_F(BestellFenster, AProductionOrderPositionScannedBelowTheGrid)
{
    // Order 97001 has a position 2 with 40 pieces of SCHRAUBE. The quantity 40 does not occur
    // elsewhere in this test, so finding it in the purchase position shows where it came from.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG) values (97001, "
                        "97001, 2, 40, 1, 'SCHRAUBE', 'Schrauben für Halter')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, ARTIKELNR, ARTBEST) values (1, 'Nur verzinkt', "
                        "'verzinkt', 'SCHRAUBE', 'J')"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    EXPECT_EQ(f->lbl_Modus->text(), QStringLiteral("Tastatur"));
    f->ed_BarcodeAuftrag->setFocus();
    // Without scanner mode the letters would be ordinary typing. F2 has to come first so that "A"
    // and "P" act as markers for the numbers that follow them.
    QTest::keyClick(f->ed_BarcodeAuftrag, Qt::Key_F2);
    ASSERT_TRUE(f->Scannermodus());
    EXPECT_EQ(f->lbl_Modus->text(), QStringLiteral("Scanner"));

    QStringList hinweise;
    {
        mv::vcl::ModalTreiber t([&hinweise](mv::vcl::Form& d) {
            if (auto* l = d.findChild<QLabel*>(QStringLiteral("lblBezeichnung")))
                hinweise << l->text();
            d.setModalResult(mv::vcl::mrOk);
        });
        // what the scanner sends: "A", the order number, "P", the position
        QTest::keyClick(f->ed_BarcodeAuftrag, Qt::Key_A);
        QTest::keyClicks(f->ed_BarcodeAuftrag, QStringLiteral("97001"));
        QTest::keyClick(f->ed_BarcodeAuftrag, Qt::Key_P);
        // The field holds the digits alone: "A" and "P" are consumed as markers and do not end up
        // in the text. The digit sent next goes to the position field.
        EXPECT_EQ(f->ed_BarcodeAuftrag->text(), QStringLiteral("97001"));
        QTest::keyClicks(f->ed_BarcodePosition, QStringLiteral("2"));
        emit f->ed_BarcodePosition->editingFinished();
    }
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("Nur verzinkt")});
    ASSERT_EQ(f->brBestpos->Count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The position points back to its source: AUFART 'F', order 97001, position 2. Part and
    // quantity come from the order position, so 40 pieces of SCHRAUBE appear without being typed.
    EXPECT_EQ(scalar(QStringLiteral("select AUFART || '/' || AUFTRAGNR || '/' || AUFPOS || '/' || TEILENR || '/' || "
                                    "cast(BMENGE as integer) || '/' || KENNZEICHEN from BESTPOS where BESTNR = %1")
                         .arg(f->BestNr()))
                  .toString(),
              QStringLiteral("F/97001/2/SCHRAUBE/40/A"));
    // Both fields are emptied after a successful scan, so the next label starts clean.
    EXPECT_TRUE(f->ed_BarcodeAuftrag->text().isEmpty());
    EXPECT_TRUE(f->ed_BarcodePosition->text().isEmpty());

    m_boxen->clear();
    // Here the fields are filled directly, without the marker keys: leaving the position field
    // evaluates whatever stands in the two fields.
    f->ed_BarcodeAuftrag->setText(QStringLiteral("97001"));
    f->ed_BarcodePosition->setText(QStringLiteral("9"));
    emit f->ed_BarcodePosition->editingFinished();
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Die Position 9 des Fertigungsauftrags 97001 ist nicht vorhanden.")});
    EXPECT_EQ(f->brBestpos->Count(), 1);

    // Shift returns to the keyboard
    QTest::keyClick(f->ed_BarcodeAuftrag, Qt::Key_Shift);
    EXPECT_FALSE(f->Scannermodus());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Insert in the grid gives an empty position; a production order and its
// position typed into it fill it from that order position (the part's
// master text), while a row that already has its part keeps it
TEST_F(BestellFenster, AnOrderPositionTypedIntoTheNewEmptyRowFillsIt)
{
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG) values (97001, "
                        "97001, 2, 40, 1, 'SCHRAUBE', 'Schrauben für Halter')"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    const int nr = f->BestNr();
    // Types an order and its position into the current row and posts it. The caller has to put the
    // dataset on the right row first, because the lambda does not search for it.
    const auto tippen = [f](int auftrag, int position) {
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("AUFTRAGNR")).setAsInteger(auftrag);
        f->QBestpos->fieldByName(QStringLiteral("AUFPOS")).setAsInteger(position);
        f->_Positionen_Speichern();
    };
    f->brBestpos->setFocus();
    QTest::keyClick(f->brBestpos, Qt::Key_Insert);
    ASSERT_EQ(f->brBestpos->Count(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The record number of the empty row is kept, as the part number cannot be used to find it
    // again.
    const int leer = f->QBestpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    EXPECT_TRUE(f->QBestpos->fieldByName(QStringLiteral("TEILENR")).asString().trimmed().isEmpty());
    EXPECT_EQ(f->QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger(), 1);

    // an order position that does not exist is told and fills nothing
    tippen(97001, 9);
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Die Position 9 des Fertigungsauftrags 97001 ist nicht vorhanden.")});
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TEILENR, '') from BESTPOS where NUMMER = %1").arg(leer)).toString(),
              QString());

    // The row is looked up again before the second attempt, so the test does not depend on where
    // posting left the cursor.
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), leer));
    tippen(97001, 2);
    // The text is the article's "Schraube M8" and not the order position's "Schrauben für Halter".
    // Quantity 40 comes from the order, price 12 from the price row, and 40 x 0.12 = 4.80 reads as
    // 480.
    EXPECT_EQ(scalar(QStringLiteral("select AUFART || '/' || AUFTRAGNR || '/' || AUFPOS || '/' || TEILENR || '/' || "
                                    "TEILEBEZ || '/' || cast(BMENGE as integer) || '/' || KENNZEICHEN || '/' || MEHNR "
                                    "|| '/' || cast(EKPREIS as integer) || '/' || cast(GESAMT * 100 as integer) from "
                                    "BESTPOS where NUMMER = %1")
                         .arg(leer))
                  .toString(),
              QStringLiteral("F/97001/2/SCHRAUBE/Schraube M8/40/A/1/12/480"));

    // a further empty row is numbered after it; a part position keeps its part
    QTest::keyClick(f->brBestpos, Qt::Key_Insert);
    ASSERT_EQ(f->brBestpos->Count(), 2);
    EXPECT_EQ(f->QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger(), 2);
    // This row has a part and a quantity of its own from the start, so the order reference typed
    // next must not overwrite them.
    const int satz = f->_Position_Anlegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 5);
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
    m_boxen->clear();
    // Position 9 does not exist, yet no message appears this time. A row with a part takes the
    // reference as plain data without looking up the order, and keeps its 5 pieces.
    tippen(97001, 9);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR || '/' || AUFTRAGNR || '/' || AUFPOS || '/' || cast(BMENGE as "
                                    "integer) from BESTPOS where NUMMER = %1")
                         .arg(satz))
                  .toString(),
              QStringLiteral("SCHRAUBE/97001/9/5"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(nr)), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a part kind typed into the grid: stored upper-cased; a material needs
// its number in the material master, a material turning into an article
// needs it in the article master, else the old kind stays
TEST_F(BestellFenster, APartKindTypedIntoTheGridIsCheckedAgainstTheMasters)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR, FAKTOR_BESTME) values (77, 'Blech 2 mm', 1, 1)"));
    // The module is not used by name below; it only has to exist while the material check runs.
    T_dataMaterial materialdaten;
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    int artikel = f->_Position_Anlegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 5);
    int material = f->_Position_Anlegen(QStringLiteral("M"), QStringLiteral("77"), 5);
    ASSERT_GT(artikel, 0);
    ASSERT_GT(material, 0);
    // The first member points to the position to be edited, so the table can name a row whose
    // number is known only at run time.
    const struct {
        int* satz;
        const char* getippt;
        const char* gespeichert;
        const char* meldung;
    } faelle[] = {
        {&artikel, "m", "A", "Das Material mit der Materialnummer 0 konnte nicht ermittelt werden."},
        {&material, "a", "M", "Der Artikel mit der Artikelnummer 77 konnte nicht ermittelt werden."},
        {&artikel, "t", "T", ""},
        {&material, "m", "M", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        m_boxen->clear();
        // The cases run in this order on the same two rows. The first two are refused and leave A
        // and M, so the last two still start from the original kinds. "Material 0" in the first
        // message comes from SCHRAUBE not being a number; the kind "t" is taken without a message.
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), *fall.satz));
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("KENNZEICHEN")).setAsString(QLatin1String(fall.getippt));
        f->_Positionen_Speichern();
        // An empty expected text means that no box may have opened, so the accepted cases are
        // checked for silence as well.
        EXPECT_EQ(m_boxen->texts().join(QLatin1Char('|')), QLatin1String(fall.meldung));
        EXPECT_EQ(scalar(QStringLiteral("select KENNZEICHEN from BESTPOS where NUMMER = %1").arg(*fall.satz)).toString(),
                  QLatin1String(fall.gespeichert));
    }
}

// a part number typed into the grid takes the part's text, unit and
// price; an unknown one stays as typed after the message of its kind
TEST_F(BestellFenster, APartNumberTypedIntoTheGridTakesThePartsData)
{
    // MEHNR is 1, BESTELL_ME is 2 and FAKTOR_BESTME is 4. The expected row holds unit 2 and factor
    // 4, so the position takes the material's order unit and not its stock unit.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR, FAKTOR_BESTME, BESTELL_ME) values (77, "
                        "'Blech 2 mm', 1, 4, 2)"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    // The stored string lists part, text, unit, factor, price, price unit and total times 100. For
    // SCHRAUBE 20 pieces give 20 x 12 / 100 = 2.40, so 240. The material has no price and ends
    // with 0 per 1; for an unknown part text and unit stay empty as well.
    const struct {
        const char* kennzeichen;
        const char* teil;
        const char* gespeichert;
        const char* meldung;
    } faelle[] = {
        {"A", "schraube", "SCHRAUBE:Schraube M8:1:1:12:100:240", ""},
        {"M", "77", "77:Blech 2 mm:2:4:0:1:0", ""},
        {"A", "GIBTESNICHT", "GIBTESNICHT::-:1:0:1:0", "Die Teilenummer konnte im Artikelstamm nicht gefunden werden."},
        {"M", "x", "x::-:1:0:1:0", "Die Teilenummer konnte im Materialstamm nicht gefunden werden."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.teil);
        m_boxen->clear();
        // Each case starts from an empty position, so no text, unit or price of the case before
        // can remain in it.
        const int satz = f->_Leere_Position_Anlegen();
        ASSERT_GT(satz, 0);
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
        f->QBestpos->edit();
        // Quantity, kind and part are set in one edit and posted together. The total has to be
        // worked out from the typed quantity and the price found for the part.
        f->QBestpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(20);
        f->QBestpos->fieldByName(QStringLiteral("KENNZEICHEN")).setAsString(QLatin1String(fall.kennzeichen));
        f->QBestpos->fieldByName(QStringLiteral("TEILENR")).setAsString(QLatin1String(fall.teil));
        f->_Positionen_Speichern();
        EXPECT_EQ(m_boxen->texts().join(QLatin1Char('|')), QLatin1String(fall.meldung));
        EXPECT_EQ(scalar(QStringLiteral("select TEILENR || ':' || coalesce(TEILEBEZ, '') || ':' || coalesce(MEHNR, '-') "
                                        "|| ':' || cast(FAKTOR_BESTME as integer) || ':' || cast(EKPREIS as integer) || "
                                        "':' || cast(PREISEINH as integer) || ':' || cast(GESAMT * 100 as integer) from "
                                        "BESTPOS where NUMMER = %1")
                             .arg(satz))
                      .toString(),
                  QLatin1String(fall.gespeichert));
    }
}

// a typed account outside the purchase accounts is kept only when the
// user says so; otherwise the old account stays
TEST_F(BestellFenster, ATypedAccountOutsideThePurchaseAccountsIsKeptOnlyWhenConfirmed)
{
    exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 3400, 'EK-KOSTEN')"));
    T_dataLookUp lookup;
    _dataLookUp = &lookup;
    // The global pointer refers to a local object. The guard is declared after it and so runs
    // before it is destroyed, also when an ASSERT ends the test early.
    const auto ohneLookup = qScopeGuard([] { _dataLookUp = nullptr; });
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    const int satz = f->_Position_Anlegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 5);
    ASSERT_GT(satz, 0);
    // The first case stores 3400 without a question and so sets the old account that the second
    // case has to fall back to. The third types the same 9999 again and confirms it.
    const struct {
        int getippt;
        mv::vcl::ModalResult antwort;
        const char* gespeichert;
        int fragen;
    } faelle[] = {
        {3400, mv::vcl::mrNo, "3400", 0},
        {9999, mv::vcl::mrNo, "3400", 1},
        {9999, mv::vcl::mrYes, "9999", 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        m_boxen->clear();
        // An answer is queued only where a question is expected, so none is left over to be taken
        // by a later case.
        if (fall.fragen > 0)
            m_boxen->answer(fall.antwort);
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("KONTO")).setAsInteger(fall.getippt);
        f->_Positionen_Speichern();
        EXPECT_EQ(m_boxen->count(), fall.fragen) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(KONTO, '-') from BESTPOS where NUMMER = %1").arg(satz)).toString(),
                  QLatin1String(fall.gespeichert));
    }
    // The window is freed here and not in TearDown, because the lookup module is local to this
    // test and no longer exists by then.
    f->free();
    m_fenster = nullptr;
}

// a call-off order without supplier: F6 leads to the blanket orders'
// overview, the picked blanket position becomes a call-off position, the
// call-off takes the blanket order's supplier and, as the system is set,
// its terms; a call-off with a supplier sees only that supplier's blanket
// orders
TEST_F(BestellFenster, ACallOffPicksItsPositionsFromTheBlanketOrders)
{
    // The supplier's own terms are 7, 8 and 9, those of the blanket order below are 2, 3 and 4.
    // The saved call-off then shows which of the two were taken.
    exec(QStringLiteral("update LIEFERST set LIEFERBEDNR = 7, ZAHLZIELNR = 8, VERSANDARTNR = 9 where LIEFNR = 10001"));
    // The term runs from ten days ago to 300 days ahead, so the blanket order is current on
    // whatever day the test runs.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, LIEFERBEDNR, ZAHLZIELNR, "
                        "VERSANDARTNR, MKLAUFZEITVON, MKLAUFZEITBIS) values (600, 10001, 'B', 'J', 'N', 2, 3, 4, "
                        "current_date - 10, current_date + 300)"));
    // The blanket position costs 11, while the price list says 12. A price of 11 in the call-off
    // therefore comes from the blanket order.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, TEILEBEZ, BMENGE, "
                        "EKPREIS, PREISEINH, LIEFERKZ, BELEGART, MKKZ, MKABRUF) values (600, 600, 1, 10001, 'A', "
                        "'SCHRAUBE', 'Schraube M8', 1000, 11, 100, 'N', 'B', 'J', 'N')"));
    // This is the system setting that makes the call-off take the blanket order's terms, here 2, 3
    // and 4.
    m_dg->BEDINGUNGEN_RAHMENBESTELLUNG = QStringLiteral("J");
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Abrufbestellung_Neu(-1));
    QStringList lieferantenfilter;
    // The driver is not placed in an inner block, because the overview opens twice: once through
    // the article button and once through the handler called further down. It notes the supplier
    // filter both times.
    mv::vcl::ModalTreiber t([&lieferantenfilter](mv::vcl::Form& d) {
        auto* liste = qobject_cast<TFBestPosUebersicht*>(&d);
        ASSERT_NE(liste, nullptr) << d.className().toStdString();
        lieferantenfilter << liste->edLieferantenNr->text();
        ASSERT_GT(liste->grd_Liste->Count(), 0);
        liste->grd_Liste->SetIndex(0);
        liste->btn_Uebernehmen->click();
    });
    ASSERT_TRUE(f->btn_Rahmenbestellung->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_ArtikelHinzufuegen->click();
    EXPECT_EQ(lieferantenfilter.size(), 1);
    ASSERT_EQ(f->brBestpos->Count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Lieferant wurde aus der Rahmenbestellung übernommen")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The head is saved before the query, since supplier and terms taken from the blanket order
    // are read from the table.
    f->btn_Speichern->click();
    const int nr = f->BestNr();
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || '/' || LIEFERBEDNR || '/' || ZAHLZIELNR || '/' || VERSANDARTNR from "
                                    "BESTKOPF where BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("10001/2/3/4"));
    // MKBESTNR and MKBESTPOS tie the call-off position to position 1 of blanket order 600, and the
    // price 11 is carried over from there.
    EXPECT_EQ(scalar(QStringLiteral("select MKABRUF || '/' || MKBESTNR || '/' || MKBESTPOS || '/' || cast(EKPREIS as integer) "
                                    "from BESTPOS where BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("J/600/1/11"));
    // now with its supplier the overview is restricted to it; a second pick
    // adds a second call-off position
    EXPECT_FALSE(f->btn_Lieferantenliste->isEnabled());
    // The handler returns the number of positions taken over. The same blanket position can be
    // called off again and gives a second position.
    EXPECT_EQ(f->btn_RahmenbestellungClick(), 1);
    // At the first opening the call-off had no supplier and the filter was empty; at the second it
    // holds the supplier taken over in between.
    EXPECT_EQ(lieferantenfilter, (QStringList{QString(), QStringLiteral("10001")}));
    EXPECT_EQ(f->brBestpos->Count(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// the article list and the material list in pick mode: the test's choice
// is the picked number
class ArtikellisteWahl : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QString Artikeltyp MEMBER Artikeltyp)
public:
    using mv::vcl::Form::Form;
    // Declared as a property, so it can be set by name through the meta-object by code that knows
    // the list only as a form.
    QString Artikeltyp;
};

// Offers the material list's properties under their names: the first group can be set before the
// list opens, the ones starting with Gewaehlt_ hold the choice. The test writes
// Gewaehlt_MaterialNr and closes the form with OK.
class MateriallisteWahl : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(int MaterialNr MEMBER MaterialNr)
    Q_PROPERTY(QString TrumpfNr MEMBER TrumpfNr)
    Q_PROPERTY(double FormatZ MEMBER FormatZ)
    Q_PROPERTY(int FormatIndex MEMBER FormatIndex)
    Q_PROPERTY(bool MitBestand MEMBER MitBestand)
    Q_PROPERTY(bool FreierBestand MEMBER FreierBestand)
    Q_PROPERTY(int Gewaehlt_MaterialNr MEMBER Gewaehlt_MaterialNr)
    Q_PROPERTY(QString Gewaehlt_Name MEMBER Gewaehlt_Name)
    Q_PROPERTY(QString Gewaehlt_Werkstoff MEMBER Gewaehlt_Werkstoff)
    Q_PROPERTY(double Gewaehlt_X MEMBER Gewaehlt_X)
    Q_PROPERTY(double Gewaehlt_Y MEMBER Gewaehlt_Y)
    Q_PROPERTY(double Gewaehlt_Z MEMBER Gewaehlt_Z)
public:
    using mv::vcl::Form::Form;
    // Does nothing, but is invokable, so a call by this name on the form finds a method.
    Q_INVOKABLE void BtSQLstartenClick() {}
    // All values start at 0, so a choice consists of exactly what the test sets.
    int MaterialNr = 0, FormatIndex = 0, Gewaehlt_MaterialNr = 0;
    QString TrumpfNr, Gewaehlt_Name, Gewaehlt_Werkstoff;
    double FormatZ = 0, Gewaehlt_X = 0, Gewaehlt_Y = 0, Gewaehlt_Z = 0;
    bool MitBestand = false, FreierBestand = false;
};

// F6 and F7 add an article and a material from their lists; the quantity
// typed into the grid looks up the supplier's price of its scale (asked
// first), the values follow every price field, a cancelled position is
// worth nothing
TEST_F(BestellFenster, PositionsFromTheListsWithQuantityPriceAndStatusTypedIn)
{
    // Second scale of the same supplier: from 500 pieces on the price is 10 per 100, below that
    // the fixture's 12 applies.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                        "values (2, 'A', 'SCHRAUBE', 10001, 'P', 10, 100, 500)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MEHNR, FAKTOR_BESTME) values (77, 'Blech 2 mm', 1, 1)"));
    Formularregister().registrieren(QStringLiteral("TFArtListe"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<ArtikellisteWahl>(o); });
    Formularregister().registrieren(QStringLiteral("TFMatlist"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<MateriallisteWahl>(o); });
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    {
        // The two lists return their choice differently: the material through a property, the
        // article through _Auswahl_Geben with its number. The cast decides which way is used.
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            if (auto* m = qobject_cast<MateriallisteWahl*>(&d))
                m->Gewaehlt_MaterialNr = 77;
            else
                _Auswahl_Geben(&d, TAuswahl(QStringLiteral("SCHRAUBE")));
            d.setModalResult(mv::vcl::mrOk);
        });
        f->btn_ArtikelHinzufuegen->click();
        f->btn_MaterialHinzufuegen->click();
    }
    Formularregister().entfernen(QStringLiteral("TFArtListe"));
    Formularregister().entfernen(QStringLiteral("TFMatlist"));
    ASSERT_EQ(f->brBestpos->Count(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    const int nr = f->BestNr();
    // The article was added first and so gets position 1 with kind A; the material follows as
    // position 2 with kind M.
    EXPECT_EQ(scalar(QStringLiteral("select list(BESTPOS || KENNZEICHEN || ':' || TEILENR, ' ') from (select * from "
                                    "BESTPOS where BESTNR = %1 order by BESTPOS)")
                         .arg(nr))
                  .toString(),
              QStringLiteral("1A:SCHRAUBE 2M:77"));
    // anzahl serves here to read a single whole number, the record number of position 1, and not
    // to count rows.
    const int satz = anzahl(QStringLiteral("select NUMMER from BESTPOS where BESTNR = %1 and BESTPOS = 1").arg(nr));
    // Posts a quantity the way typing into the grid does, which sets off the price lookup. The row
    // is located each time because posting may move the cursor.
    const auto menge = [&](double m) {
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(m);
        f->_Positionen_Speichern();
    };
    // Quantity, price, total and sum in one string, both amounts times 100. If one of them were
    // not recalculated, the string would differ.
    const auto gespeichert = [&] {
        return scalar(QStringLiteral("select cast(BMENGE as integer) || ':' || cast(EKPREIS as integer) || ':' || "
                                     "cast(GESAMT * 100 as integer) || ':' || cast(SUMME * 100 as integer) from BESTPOS "
                                     "where NUMMER = %1")
                          .arg(satz))
            .toString();
    };
    // 100 pieces: the first scale's price, nothing to ask
    m_boxen->clear();
    // 100 x 12 / 100 = 12.00, so 1200 in both amounts. The price does not change, so no question
    // may come up.
    menge(100);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gespeichert(), QStringLiteral("100:12:1200:1200"));
    // 500 pieces reach the second scale: refused, the price stays
    m_boxen->answer(mv::vcl::mrNo);
    menge(500);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Änderung der Bestellmenge hat eine Preianpassung zur Folge.\r\n  Bisheriger "
                             "Einzelpreis: 12,00.\r\n  Neuer Einzelpreis       : 10,00.\r\n\r\nMöchten Sie diese "
                             "Preisanpassung zulassen?"));
    // With the new price refused, the quantity is still accepted: 500 x 12 / 100 = 60.00.
    EXPECT_EQ(gespeichert(), QStringLiteral("500:12:6000:6000"));
    m_boxen->answer(mv::vcl::mrYes);
    menge(600);
    // 600 x 10 / 100 is again 60.00, the same amount as before at the old price. The price field
    // in the string is what shows that the new scale was taken.
    EXPECT_EQ(gespeichert(), QStringLiteral("600:10:6000:6000"));

    // cancelled: worth nothing; a status after the cancellation asks to check the price
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
    f->QBestpos->edit();
    f->QBestpos->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("Storno"));
    f->_Positionen_Speichern();
    // Cancelling sets the price itself to 0 and leaves the quantity of 600 in place. Leaving the
    // cancelled status does not restore the old price on its own, hence the message checked next.
    EXPECT_EQ(gespeichert(), QStringLiteral("600:0:0:0"));
    m_boxen->clear();
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
    f->QBestpos->edit();
    f->QBestpos->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("Freigabe"));
    f->_Positionen_Speichern();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("beim Stornieren der Preis wertneutral gesetzt wurde")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();

    // a call-off takes positions of blanket orders only
    ASSERT_TRUE(f->_Abrufbestellung_Neu(10001));
    m_boxen->clear();
    // The article button leads to a question on a call-off order. With No nothing is opened and
    // nothing added, so the count stays 0.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_ArtikelHinzufuegen->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Zu einer Abrufbestellung können nur Artikel einer Rahmenbestellung hinzugefügt werden.")));
    EXPECT_EQ(f->brBestpos->Count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// the personal purchase limit (1000): a quantity typed into the grid or a
// position added that would make the user's open value reach it is refused
// with the limit's warning, and nothing of it is kept
TEST_F(BestellFenster, AdditionalPurchasePricesFollowTheirArticleForTheHeadsSupplier)
{
    // SCHRAUBE: set-up costs of the head's supplier with an order text and
    // of another supplier; MUTTER: a packing price without order text
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10002, 'ANDERER')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, MEHNR, LIEFERANT) values "
                        "('MUTTER', 'Mutter M8', 1, 1, 10001)"));
    // The extra costs are articles of their own. The price rows below name them in
    // ZUSATZARTIKELNR, while ARTIKELNR holds the article that causes them.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, ARTIKELBEZEICHNUNG) values "
                        "('Z-RUEST', 2, 'Rüstkosten', 'Rüstkosten')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, ARTIKELBEZEICHNUNG) values "
                        "('Z-PACK', 3, 'Verpackung', 'Verpackung')"));
    // BESTELLTEXT replaces the article's name in the position: this row yields "Rüsten einmalig",
    // while the packing price without such a text yields "Verpackung".
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE, "
                        "ZUSATZARTIKELNR, BESTELLTEXT) values (2, 'P', 'A', 'SCHRAUBE', 10001, 0, 40, 1, 'Z-RUEST', "
                        "'Rüsten einmalig')"));
    // Same article and same extra cost, but for supplier 10002. Its price of 99 must not turn up
    // in an order placed with 10001.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE, "
                        "ZUSATZARTIKELNR) values (3, 'P', 'A', 'SCHRAUBE', 10002, 0, 99, 1, 'Z-RUEST')"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE, "
                        "ZUSATZARTIKELNR) values (4, 'P', 'A', 'MUTTER', 10001, 0, 7, 1, 'Z-PACK')"));
    Formularregister().registrieren(QStringLiteral("TFArtListe"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<ArtikellisteWahl>(o); });
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    const int nr = f->BestNr();
    {
        // "+ Artikel (F6)"
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            _Auswahl_Geben(&d, TAuswahl(QStringLiteral("SCHRAUBE")));
            d.setModalResult(mv::vcl::mrOk);
        });
        f->btn_ArtikelHinzufuegen->click();
    }
    Formularregister().entfernen(QStringLiteral("TFArtListe"));
    // the article purchase tab's way in
    f->_Artikel_Position_Anlegen(QStringLiteral("MUTTER"), 10001);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

    // each price position shares its article's number and follows it in the grid
    QStringList reihe;
    // Walks the dataset from the first row in its own order, without sorting in the test, as the
    // order of the rows is part of what is checked.
    for (f->QBestpos->first(); !f->QBestpos->eof(); f->QBestpos->next())
        reihe << f->QBestpos->fieldByName(QStringLiteral("BESTPOS")).asString()
                     + f->QBestpos->fieldByName(QStringLiteral("KENNZEICHEN")).asString() + QLatin1Char(':')
                     + f->QBestpos->fieldByName(QStringLiteral("TEILENR")).asString().trimmed();
    EXPECT_EQ(reihe.join(QLatin1Char(' ')), QStringLiteral("1A:SCHRAUBE 1P:Z-RUEST 2A:MUTTER 2P:Z-PACK"));
    // Two articles with one extra cost each. The row for the other supplier would have made it
    // five.
    EXPECT_EQ(f->brBestpos->Count(), 4);
    // Extra costs are entered as one piece at a price unit of 1, so the totals equal the prices,
    // 40 and 7. LIEFERKZ is 'J' from the start: nothing is left to be delivered for them.
    EXPECT_EQ(scalar(QStringLiteral("select list(TEILEBEZ || ':' || cast(EKPREIS as integer) || ':' || "
                                    "cast(BMENGE as integer) || ':' || LIEFERKZ || ':' || LIEFNR || ':' || "
                                    "cast(GESAMT as integer), '|') from (select * from BESTPOS where BESTNR = %1 and "
                                    "KENNZEICHEN = 'P' order by BESTPOS)")
                         .arg(nr))
                  .toString(),
              QStringLiteral("Rüsten einmalig:40:1:J:10001:40|Verpackung:7:1:J:10001:7"));

    // position 0 is the current position: price positions under its number
    f->QBestpos->first();
    // The cursor stands on SCHRAUBE, position 1, but the article passed in is MUTTER. The number
    // comes from the current row and the prices from the argument, so one Z-PACK is added under
    // position 1.
    EXPECT_EQ(f->_Zusatzpreise_Einfuegen(QStringLiteral("MUTTER"), 0), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1 and BESTPOS = 1 and TEILENR = "
                                    "'Z-PACK'")
                         .arg(nr)),
              1);
    // an article without additional prices writes nothing
    EXPECT_EQ(f->_Zusatzpreise_Einfuegen(QStringLiteral("Z-PACK"), 1), 0);
}

// the system's price-change setting: "J" takes the new scale's price
// without asking, any other value keeps the position's price
TEST_F(BestellFenster, ThePriceChangeSettingTakesOrKeepsTheScalePriceWithoutAsking)
{
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                        "values (2, 'A', 'SCHRAUBE', 10001, 'P', 10, 100, 500)"));
    // The parameter is created once and changed before each case below. The form is opened before
    // those changes, so the setting has to be read when the quantity changes, not when the window
    // opens.
    exec(QStringLiteral("insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT) values (1, "
                        "'Bestellung_Preisaenderung_Meldung', 'M', 'M')"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    // "x" is neither of the two known answers and has to behave like "N": the old price stays.
    const struct {
        const char* einstellung;
        const char* erwartet;
    } faelle[] = {{"J", "500:10:5000"}, {"N", "500:12:6000"}, {"x", "500:12:6000"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.einstellung);
        exec(QStringLiteral("update SYSTEMPARAMETER set WERT = '%1' where NUMMER = 1").arg(QLatin1String(fall.einstellung)));
        // A fresh position with 100 pieces for each case starts at the price 12, so the result
        // does not depend on the case before.
        const int satz = f->_Position_Anlegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 100);
        ASSERT_GT(satz, 0);
        m_boxen->clear();
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(500);
        f->_Positionen_Speichern();
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        // 500 pieces cost 500 x 10 / 100 = 50.00 with the new price and 60.00 with the old one,
        // which appear as 5000 and 6000.
        EXPECT_EQ(scalar(QStringLiteral("select cast(BMENGE as integer) || ':' || cast(EKPREIS as integer) || ':' || "
                                        "cast(GESAMT * 100 as integer) from BESTPOS where NUMMER = %1")
                             .arg(satz))
                      .toString(),
                  QLatin1String(fall.erwartet));
    }
}

// With a limit of 1000 the limit is tested just below, above and from an accepted position. What
// counts is the value after the change, and reaching the limit is already too much.
TEST_F(BestellFenster, ThePurchaseLimitRefusesATypedQuantityAndAnAddedPosition)
{
    // The user may already have a row, so it is updated or inserted by user name. The limit then
    // applies to TESTER in both cases.
    exec(QStringLiteral("update or insert into USERDATEN (NUMMER, USERNAME, NAME, EKLIMIT) values (1, 'TESTER', 'Tester', "
                        "1000) matching (USERNAME)"));
    const QString warnung = QStringLiteral("Mit Eingabe/Änderung dieser Position \r\nwürde die Summe ihrer offenen "
                                           "Bestellungen Ihr\r\npersönliches Einkauflimit erreichen oder überschreiten.\r\n"
                                           "Die Eingabe/Änderung wird verworfen.");
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
    ASSERT_EQ(f->brBestpos->Count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const int nr = f->BestNr();
    const int satz = anzahl(QStringLiteral("select NUMMER from BESTPOS where BESTNR = %1").arg(nr));
    const auto menge = [&](double m) {
        ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), satz));
        f->QBestpos->edit();
        f->QBestpos->fieldByName(QStringLiteral("BMENGE")).setAsDouble(m);
        f->_Positionen_Speichern();
    };
    const auto gespeichert = [&] {
        return scalar(QStringLiteral("select cast(BMENGE as integer) || ':' || cast(GESAMT * 100 as integer) from "
                                     "BESTPOS where NUMMER = %1")
                          .arg(satz))
            .toString();
    };
    // 12.00 per 100 pieces: 8000 pieces (960.00) stand, 8400 (1008.00) are refused
    struct Fall {
        // The quantity typed, the state that has to be stored afterwards, and whether the warning
        // is expected. In a refused case the stored state is that of the case before.
        double menge;
        const char* steht;
        bool abgelehnt;
    };
    // 8000 x 0.12 = 960.00 is accepted. 8400 would be 1008.00 and is refused, so 8000 stays. 8333
    // gives 999.96 and is accepted: the old value of the same position is not counted on top of
    // the new one.
    for (const Fall& c : {Fall{8000, "8000:96000", false}, Fall{8400, "8000:96000", true}, Fall{8333, "8333:99996", false}}) {
        m_boxen->clear();
        menge(c.menge);
        EXPECT_EQ(gespeichert(), QLatin1String(c.steht)) << c.menge;
        EXPECT_EQ(m_boxen->texts(), c.abgelehnt ? QStringList{warnung} : QStringList{}) << c.menge;
    }
    // one more piece (0.12) reaches the limit: the added position is refused
    m_boxen->clear();
    // The open value stands at 999.96. One more piece at 0.12 makes 1000.08, so the new position
    // is refused.
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
    EXPECT_EQ(m_boxen->texts(), QStringList{warnung});
    EXPECT_EQ(f->brBestpos->Count(), 1);
    // The grid and the table are both checked, so a row that was written and merely not shown
    // would be noticed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(nr)), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// the head's own commands: a standard header and footer text picked from
// their lists replaces the document's text; the supplier evaluations of the
// document counted on their button and opened for supplier and document;
// the head's fields folded away and back; the positions exported
TEST_F(BestellFenster, TextsFromTheirListsEvaluationsFoldingHeadAndExport)
{
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT) values (3, 'Wir bestellen wie folgt:')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT) values (4, 'Mit freundlichen Grüßen')"));
    for (const char* liste : {"TFVorspannListe", "TFNachspannListe"})
        Formularregister().registrieren(QLatin1String(liste), [](QWidget* o) -> mv::vcl::Form* {
            return mv::vcl::createForm<ArtikellisteWahl>(o);
        });
    // The evaluation window is the real one and not a plain form like the two text lists, because
    // its fields and its query are checked further down.
    Formulare_Lieferantenbewertung_Registrieren(Formularregister());
    Schnittstellen_Partner_Registrieren(Formularregister());
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    const int nr = f->BestNr();

    // The two buttons work alike; they differ in the number picked from the list and in the head's
    // column that takes the text.
    struct Text {
        QPushButton* knopf;
        const char* nummer;
        const char* spalte;
        const char* erwartet;
    };
    for (const Text& t : {Text{f->btn_Vorspann, "3", "VORSPANN", "Wir bestellen wie folgt:"},
                          Text{f->btn_Nachspann, "4", "NACHSPANN", "Mit freundlichen Grüßen"}}) {
        {
            mv::vcl::ModalTreiber treiber([&t](mv::vcl::Form& d) {
                _Auswahl_Geben(&d, TAuswahl(QLatin1String(t.nummer)));
                d.setModalResult(mv::vcl::mrOk);
            });
            t.knopf->click();
        }
        // The check asks whether the column contains the text, so it leaves room for whatever the
        // column stores around it.
        EXPECT_TRUE(scalar(QStringLiteral("select %1 from BESTKOPF where BESTNR = %2").arg(QLatin1String(t.spalte)).arg(nr))
                        .toString()
                        .contains(QString::fromUtf8(t.erwartet)))
            << t.spalte;
    }
    // a list closed without a pick leaves the text
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
        // The text from the first pick is still stored, so cancelling has something that it could
        // wrongly clear.
        f->btn_Vorspann->click();
    }
    EXPECT_TRUE(scalar(QStringLiteral("select VORSPANN from BESTKOPF where BESTNR = %1").arg(nr))
                    .toString()
                    .contains(QStringLiteral("Wir bestellen wie folgt:")));
    EXPECT_EQ(f->mm_VORSPANN->toolTip(), QStringLiteral("bearbeiten mit F2"));

    // evaluations: none for the document, then two of its supplier for it
    EXPECT_EQ(f->btnLiefbewert->text(), QStringLiteral("Lieferantenbewertungen"));
    EXPECT_FALSE(f->btnLiefbewert->isEnabled());
    // Evaluations 1 and 2 belong to this document, the third to the next number but the same
    // supplier. The button must count 2, which shows that it counts per document.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, DATUM) values (%1, 10001, %2, current_date)")
                 .arg(i)
                 .arg(i < 3 ? nr : nr + 1));
    // The search field still holds the document's number, so the click loads it again and the
    // button's count is renewed after the direct inserts.
    f->BtSuchen->click();
    EXPECT_EQ(f->btnLiefbewert->text(), QStringLiteral("Lieferantenbewertungen (2)"));
    ASSERT_TRUE(f->btnLiefbewert->isEnabled());
    QWidget* bewertungen = f->btnLiefbewertClick();
    ASSERT_NE(bewertungen, nullptr);
    EXPECT_EQ(bewertungen->metaObject()->className(), QByteArray("TFLiefBewert"));
    EXPECT_TRUE(bewertungen->isVisible());
    // the supplier and this document as its range, their two evaluations listed
    EXPECT_EQ(bewertungen->findChild<QLineEdit*>(QStringLiteral("edt_LiefNr"))->text() + QLatin1Char('/')
                  + bewertungen->findChild<QLineEdit*>(QStringLiteral("edt_BestNr"))->text(),
              QStringLiteral("10001/") + QString::number(nr));
    // The opened window lists the same two evaluations, as it is limited to the document and not
    // just to the supplier.
    EXPECT_EQ(bewertungen->findChild<mv::db::Query*>(QStringLiteral("qry_LiefBewert"))->recordCount(), 2);
    bewertungen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The evaluation window is removed along with the two lists, as the register outlives this
    // test.
    for (const char* liste : {"TFVorspannListe", "TFNachspannListe", "TFLiefBewert"})
        Formularregister().entfernen(QLatin1String(liste));

    // the remark's page shows whether it holds text; the positions' page
    // stands out once the document has positions
    const int bemerkung = f->pc_Details->indexOf(f->mm_BEMERKUNGINTERN->parentWidget());
    // An icon's cache key changes when another icon is set, so it is enough to compare keys
    // without looking at pixels. After clearing, the key is compared with the one for text only,
    // because the empty icon may be a newly made one.
    const qint64 leer = f->pc_Details->tabIcon(bemerkung).cacheKey();
    f->mm_BEMERKUNGINTERN->setPlainText(QStringLiteral("Rückruf vereinbart"));
    const qint64 mitText = f->pc_Details->tabIcon(bemerkung).cacheKey();
    EXPECT_NE(leer, mitText);
    f->mm_BEMERKUNGINTERN->setPlainText(QString());
    EXPECT_NE(f->pc_Details->tabIcon(bemerkung).cacheKey(), mitText);
    const int positionen = f->pc_Details->indexOf(f->brBestpos->parentWidget());
    // The colour is taken before the first position exists. The test asks only that it changes,
    // not which colour is used.
    const QColor ohne = f->pc_Details->tabBar()->tabTextColor(positionen);
    f->_Artikel_Position_Anlegen(QStringLiteral("SCHRAUBE"), 10001);
    EXPECT_NE(f->pc_Details->tabBar()->tabTextColor(positionen), ohne);

    // the head folds away and comes back
    ASSERT_TRUE(f->pnl_Kopfdaten->isVisible());
    f->btn_KopfEinAus->click();
    EXPECT_FALSE(f->pnl_Kopfdaten->isVisible());
    EXPECT_EQ(f->btn_KopfEinAus->toolTip(), QStringLiteral("Kopfdaten einblenden"));
    // The search field stays usable with the head folded away, so another document can still be
    // opened.
    EXPECT_TRUE(f->edSuchen->isVisible());
    f->btn_KopfEinAus->click();
    EXPECT_TRUE(f->pnl_Kopfdaten->isVisible());
    EXPECT_EQ(f->btn_KopfEinAus->toolTip(), QStringLiteral("Kopfdaten ausblenden"));

    // "Nach Excel exportieren": the positions grid into the user's folder
    mv::comp::TwowCustomDBGrid* exportiert = nullptr;
    QString ordner;
    // The export function is replaced by one that notes its arguments and writes no file. It
    // refers to local variables, so it has to be reset before the test ends.
    Exportdialoge().Grid = [&](mv::comp::TwowCustomDBGrid* g, const QString& o) {
        exportiert = g;
        ordner = o;
        return true;
    };
    auto* export_ = f->pm_Positionen->findChild<QAction*>(QStringLiteral("DatennachExcelexportieren1"));
    ASSERT_NE(export_, nullptr);
    EXPECT_EQ(export_->text(), QStringLiteral("Nach Excel exportieren"));
    export_->trigger();
    Exportdialoge().Grid = nullptr;
    EXPECT_EQ(exportiert, f->brBestpos);
    EXPECT_EQ(ordner, Aktuelles_Benutzerverzeichnis);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// requisitions dragged from the demand list onto the positions become
// positions of this document with its supplier, one each, and are set
// done; dropped again they are refused as taken over; other data is not
// taken
TEST_F(BestellFenster, RequisitionsDroppedOnThePositionsAreTakenOver)
{
    // Number, quantity and the order position above it. Quantity and order number differ between
    // the two rows, so each resulting position can be matched to its requisition.
    struct Anforderung {
        int nummer, menge, auftrag, position;
    };
    for (const Anforderung& a : {Anforderung{1, 200, 26003, 1}, Anforderung{2, 100, 26004, 2}})
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, BENUTZER, "
                            "ERLEDIGT, OBERAUFART, OBERAUFNR, OBERAUFPOS, BESTELLNR, BESTPOS, UNTERAUFNR, UNTERAUFPOS) "
                            "values (%1, 'K', 'SCHRAUBE', %2, 1, current_date + 10, current_date, 'TESTER', 'N', 'K', %3, "
                            "%4, -1, -1, -1, -1)")
                 .arg(a.nummer)
                 .arg(a.menge)
                 .arg(a.auftrag)
                 .arg(a.position));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Bestellung_Neu(10001));
    const int nr = f->BestNr();
    // Sends the events in the order of a real drag. A drop follows only when the grid accepted the
    // entering data; false means that it was refused before any drop.
    const auto ziehen = [&](QMimeData* daten) {
        QDragEnterEvent hinein(QPoint(5, 5), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->brBestpos, &hinein);
        if (!hinein.isAccepted())
            return false;
        QDropEvent ablegen(QPointF(5, 5), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->brBestpos, &ablegen);
        return true;
    };
    // The pointer keeps the dragged data alive for both drops, as the events only refer to it and
    // do not take it over.
    std::unique_ptr<QMimeData> anforderungen(TBedarfsuebernahme::_Ziehdaten({1, 2}));
    ASSERT_TRUE(ziehen(anforderungen.get()));
    EXPECT_EQ(f->brBestpos->Count(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(BESTPOS || ':' || LIEFNR || ':' || TEILENR || ':' || cast(BMENGE as integer) "
                                    "|| ':' || AUFTRAGNR, ' ') from (select * from BESTPOS where BESTNR = %1 order by BESTPOS)")
                         .arg(nr))
                  .toString(),
              QStringLiteral("1:10001:SCHRAUBE:200:26003 2:10001:SCHRAUBE:100:26004"));
    // The requisitions are marked done and also store the number of the purchase document, which
    // shows where they went.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where ERLEDIGT = 'J' and BESTELLNR = %1").arg(nr)), 2);

    m_boxen->clear();
    // The grid still accepts the drag, since the data has the right form; the refusal comes after
    // the drop, when the requisitions turn out to be done.
    ASSERT_TRUE(ziehen(anforderungen.get()));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits weiterverarbeitete"))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->brBestpos->Count(), 2);

    // The same two numbers as plain text. The grid decides by the kind of data dragged and not by
    // what the text says.
    QMimeData text;
    text.setText(QStringLiteral("1,2"));
    EXPECT_FALSE(ziehen(&text));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// outside the purchase form (an order's or a disposition's purchase
// positions) the limit's warning is the insert's answer, which the caller
// passes on to its window; the service opens no box, registered or not
TEST_F(BestellFenster, TheLimitsWarningReachesCallersOutsideThePurchaseForm)
{
    exec(QStringLiteral("update or insert into USERDATEN (NUMMER, USERNAME, NAME, EKLIMIT) values (1, 'TESTER', 'Tester', "
                        "100) matching (USERNAME)"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, BEST_USER) values (90, 10001, 'B', "
                        "'N', 'N', 'TESTER')"));
    // The module is created on its own, without a purchase window, as a caller from another area
    // would use it.
    T_dataBestell bestell;
    TBestellposition p;
    p.BESTNR = 90;
    // 150 is above the limit of 100 in a single position, so no other open orders are needed to
    // reach it.
    p.GESAMT = p.SUMME = 150;
    // The purchase form is registered during the call, so the service could open one of its boxes.
    // The empty list of texts below shows that it does not.
    Formulare_Bestellung_Registrieren(Formularregister());
    const TErgebnis<int> r = bestell._BestPos_Einfuegen(p);
    Formularregister().entfernen(QStringLiteral("TFBestell"));
    // Abgelehnt separates a refusal by a rule from a technical error. The warning travels in the
    // result's message, which the caller has to show.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("persönliches Einkauflimit erreichen oder überschreiten.")));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 90")), 0);
}

// following a document up: the status panel counts article and material
// positions, the WPZ status of all positions, the expected order
// confirmation from the grace days in working days, a position set done
// books its open remainder
TEST_F(BestellFenster, StatusPanelWpzStatusOrderConfirmationAndDonePosition)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (77, 'Blech')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (90, 10001, 'B', 'N', 'N')"));
    // The article is fully delivered and done, the material has 4 of 10, and the third row is a
    // text position. Their last two columns are whether a confirmation is expected and whether it
    // has arrived.
    const char* zeilen[] = {
        "(1, 90, 1, 'A', 'SCHRAUBE', 10, 10, 'J', 100, 'J', 'J')",
        "(2, 90, 2, 'M', '77', 10, 4, 'N', 10, 'J', 'N')",
        "(3, 90, 3, 'T', 'TEXT', 0, 0, 'N', 10, 'J', 'J')",
    };
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE, LIEFERKZ, "
                            "WPZ_STATUS, AB_ERWARTET, AB_ERHALTEN) values ")
             + QLatin1String(z));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Beleg_Laden(90));
    // The text position is left out of all three counts, hence "von 2". With it the confirmations
    // would read 2 of 3, because its row holds 'J' in both columns.
    EXPECT_EQ(f->lbl_StatusErledigt->text(), QStringLiteral("Erledigt: 1 von 2"));
    EXPECT_EQ(f->lbl_StatusWPZ->text(), QStringLiteral("Erwartete WPZ: 1 von 2"));
    EXPECT_EQ(f->lbl_StatusAB->text(), QStringLiteral("Erhaltene ABs: 1 von 2 erwarteten ABs. "));

    // every position takes the WPZ status chosen
    f->pm_Positionen->findChild<QAction*>(QStringLiteral("pmi_WPZ50"))->trigger();
    // Unlike the counts in the panel, setting the status includes the text position, so three rows
    // change.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 90 and WPZ_STATUS = 50")), 3);
    EXPECT_EQ(f->lbl_StatusWPZ->text(), QStringLiteral("Erwartete WPZ: 0 von 2"));

    // the confirmation is expected the grace days later, counted in working days
    const auto werktage = [](int tage) {
        // Counts forward from today and skips days 6 and 7, Saturday and Sunday. From a Thursday
        // three days lead over Friday and Monday to Tuesday. Public holidays are not considered.
        QDate d = QDate::currentDate();
        while (tage > 0) {
            d = d.addDays(1);
            if (d.dayOfWeek() < 6)
                --tage;
        }
        return d;
    };
    ASSERT_TRUE(f->QBestpos->locate(QStringLiteral("NUMMER"), 2));
    f->QBestpos->edit();
    // The grace days are entered with a minus sign on purpose; the table holds 3 afterwards, and
    // the date is worked out with 3.
    f->QBestpos->fieldByName(QStringLiteral("KARENZTAGE_AB_ERWARTET_TERMIN")).setAsInteger(-3);
    // The row already has 'J', so it is set to 'N' first, which leaves the expected date empty.
    // Setting it back to 'J' is then a real change and calculates the date anew.
    f->QBestpos->fieldByName(QStringLiteral("AB_ERWARTET")).setAsString(QStringLiteral("N"));
    EXPECT_TRUE(f->QBestpos->fieldByName(QStringLiteral("AB_ERWARTET_AM")).isNull());
    f->QBestpos->fieldByName(QStringLiteral("AB_ERWARTET")).setAsString(QStringLiteral("J"));
    f->_Positionen_Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select cast(AB_ERWARTET_AM as date) from BESTPOS where NUMMER = 2")).toDate(),
              werktage(3));
    EXPECT_EQ(anzahl(QStringLiteral("select KARENZTAGE_AB_ERWARTET_TERMIN from BESTPOS where NUMMER = 2")), 3);

    // the current position done: its open remainder booked as received
    ASSERT_TRUE(f->brBestpos->Locate(QStringLiteral("NUMMER"), QStringLiteral("2")));
    // The question concerns the current row, so the grid is placed on position 2 before the answer
    // is queued and the menu entry is triggered.
    m_boxen->answer(mv::vcl::mrYes);
    f->pm_Positionen->findChild<QAction*>(QStringLiteral("pmi_ErledigtAktuell"))->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sollen die aktuelle Bestellposition auf erledigt gesetzt werden?"));
    // 10 ordered minus 4 already delivered leaves 6, and that remainder is booked. The full
    // quantity would count the earlier delivery twice.
    EXPECT_EQ(scalar(QStringLiteral("select cast(sum(LMENGE) as integer) from LIEFBEST where BESTNR = 90 and POS = 2"))
                  .toInt(),
              6);
    // The other positions get no receipts, which sets this entry apart from the button that sets
    // the whole document done.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where BESTNR = 90 and POS <> 2")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a new task takes the subject kind its document's tasks page lists:
// requisition documents ("F") list with the enquiries
TEST(BestellAufgaben, NewTasksTakeTheSubjectKindTheTasksPageLists)
{
    // Runs without the fixture, because both functions are static and need neither a window nor a
    // database row. The number for new tasks and the number the page filters by have to agree, or
    // a new task would not appear on its own document's page.
    for (const auto& [art, kz] : {std::pair{"B", 3}, std::pair{"A", 4}, std::pair{"F", 4}}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(TFBestell::_Aufgaben_Betreff(QString::fromLatin1(art)), kz);
        QVariantMap werte;
        // The query's parameters come back through the last argument, so the subject kind can be
        // checked there without running the query.
        TFBestell::_Aufgaben_Abfrage(QString::fromLatin1(art), 5010, false, QString(), 2, werte);
        EXPECT_EQ(werte.value(QStringLiteral("BETREFF_KZ")).toInt(), kz);
    }
}

} // namespace

#include "fbestell_test.moc"
