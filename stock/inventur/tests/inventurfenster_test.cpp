// The stocktaking windows offscreen: the wizard builds a list over a hall,
// counts are typed into the form, the closing booking books them, the
// count list prints to PDF; the barcode field, resets, the batch window
// and leaving the wizard without saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QDate>
#include <QPlainTextEdit>
#include <QGroupBox>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "articles/daten/datamaterial.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/text/format.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "core/services/exportdialoge.h"
#include "stock/inventur/finventur.h"
#include "stock/inventur/finventurdatenerfassung.h"
#include "stock/inventur/finventurliste.h"
#include "stock/inventur/finventurverbuchen.h"
#include "stock/inventur/finventurzaehlliste.h"
#include "stock/inventur/tests/inventurtest.h"

using mv::testing::wertErledigt;

void Formulare_Inventur_Registrieren(TFormularRegister& r);

namespace {

// Fixture over one hall, location 1, holding seven A-1 and four A-2, plus an empty shelf below it.
// A test that needs the stocktaking window creates it into m_fenster, and TearDown frees it.
// Wizard, batch window and selection are created and freed inside the tests that use them.
class Inventurfenster : public mv::testing::InventurTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first: exec, bestand, fest and m_tag used below come
        // from it.
        InventurTest::SetUp();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_Inventur_Registrieren(Formularregister());
        // Must match the PERSNR of the PERSONAL row inserted below, so that the current user is a
        // person the staff boxes can offer.
        Aktuelle_Benutzernummer = 7;
        // The trailing slash matters, because the PDF test forms its path by plain concatenation
        // of this directory and the file name.
        Aktuelles_Benutzerverzeichnis = QDir(mv::testing::ownTestDir()).absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_INVENTUR_PROJECTS)).absolutePath() + QLatin1Char('/');
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Berg', 'Anna')"));
        // OBERNUMMER 1 hangs the shelf below the hall. It gets no stock, so a list over the hall
        // shows it as a header line without parts.
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (3, 'Regal A', 1)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-2', 'Bolzen', 'J')"));
        // Booked five days before m_tag, so that the stock is there before the counts. The closing
        // booking test relies on these amounts: a count of 10 against 7 gives 3, a count of 0
        // against 4 gives -4.
        bestand(7, m_tag.addDays(-5), 1);
        bestand(4, m_tag.addDays(-5), 1, QStringLiteral("A-2"));
        fest();
        // Held by raw pointer and released with free() in TearDown. The forms the tests create
        // take it as their parent, so it has to outlive them.
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
    }
    // Takes down in reverse: window, main window, pending deletes, then the globals that SetUp
    // filled, and the base fixture last.
    void TearDown() override
    {
        // A test may leave its driver installed, as the PDF test does. It is removed before
        // anything else, so that no form closing below can run into it.
        mv::vcl::Form::setModalDriver(nullptr);
        // Stays null in tests that work with the wizard, the batch window or the selection alone.
        if (m_fenster)
            m_fenster->free();
        // The global Screen gives up its pointer before the window behind it is freed; otherwise
        // it would hold a dangling main form into the next test.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // Without a running event loop processEvents does not deliver deferred deletes, so they
        // are sent explicitly. Several rounds are made because destroying one object can post
        // further events or deletes.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // The registry is global and was filled in SetUp. It is put back to its default state
        // before the report module goes, so that the next test starts without these entries.
        Listendienste() = TListendienste();
        m_report.reset();
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        InventurTest::TearDown();
    }
    // the wizard, driven modally: a new list over the hall
    int listeUeberHalle()
    {
        // Remains -1 if the driver does not run or meets another form. Callers check for a number
        // above 0 for that reason.
        int nummer = -1;
        // The driver stands in for the user while the wizard is modal. It has to be installed
        // before the click on btn_NeueListe, which returns when the wizard is done and nummer is
        // filled.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
            auto* w = qobject_cast<TFInventur_Zaehlliste*>(&f);
            // A failed ASSERT leaves just this lambda, not the test. The caller notices it by the
            // returned -1.
            ASSERT_NE(w, nullptr);
            w->edt_Titel->setText(QStringLiteral("Halle 1 Jahresinventur"));
            // Choosing the hall is enough to bring in the shelf below it; the finished list has a
            // header line for both.
            w->Lagerort_Waehlen(1);
            nummer = w->Listennummer;
            // btn_Weiter is disabled on the last page, which ends the loop. The walk is needed
            // because saving on an earlier page stores the head without building lines.
            while (w->btn_Weiter->isEnabled())
                w->btn_Weiter->click();
            w->btn_Speichern->click();
        });
        m_fenster->btn_NeueListe->click();
        // The lambda holds nummer by reference, so it must not stay installed after this function
        // returns.
        mv::vcl::Form::setModalDriver(nullptr);
        return nummer;
    }
    // Gives the first row with this part number, or -1. Row numbers are good just until the grid
    // is filled again, so tests look the row up anew after each action that may reload it.
    int zeileVon(const QString& teil)
    {
        for (int r = 0; r < m_fenster->wowgrd_InventurListe->rowCount(); ++r)
            if (m_fenster->wowgrd_InventurListe->item(r, TFInventur::spTeileNr)->text() == teil)
                return r;
        return -1;
    }
    // Writes the count into the grid cell as if typed, which makes the form store it. A missing
    // part ends this helper but not the calling test.
    void zaehlen(const QString& teil, const QString& menge)
    {
        const int r = zeileVon(teil);
        ASSERT_GE(r, 0) << teil.toStdString();
        m_fenster->wowgrd_InventurListe->item(r, TFInventur::spMenge)->setText(menge);
    }

    // Created in SetUp before any window and released in TearDown after the windows have been
    // destroyed.
    std::unique_ptr<T_dataReport> m_report;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    // Set by the test itself. listeUeberHalle, zeileVon and zaehlen use it unchecked, so it must
    // be created before they are called.
    TFInventur* m_fenster = nullptr;
};

// Follows one list through its whole life: built by the wizard, counted, found by barcode, booked,
// printed and reset. Each stage works on the state the one before left, so the order of the blocks
// cannot be changed.
TEST_F(Inventurfenster, WizardCountsClosingBookingAndTheCountListAsPdf)
{
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    EXPECT_EQ(m_fenster->Kopfnummer(), liste);
    EXPECT_EQ(m_fenster->lbl_Titel->text(), QStringLiteral("Inventurzählliste nach Lagerplätze: Halle 1 Jahresinventur"));
    // hall header, two parts, the shelf below with its empty header
    ASSERT_EQ(m_fenster->wowgrd_InventurListe->rowCount(), 4);
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->item(3, TFInventur::spLagerort)->text(), QStringLiteral("Halle 1 / Regal A"));

    // Chosen before the counts are typed, because the person is stored with each count: the 7 at
    // the end of both expected entries is Berg's PERSNR.
    m_fenster->cb_Mitarbeiter_Erfassung->setCurrentIndex(m_fenster->cb_Mitarbeiter_Erfassung->findText(QStringLiteral("Berg, Anna")));
    zaehlen(QStringLiteral("A-1"), QStringLiteral("10"));
    zaehlen(QStringLiteral("A-2"), QStringLiteral("-2"));  // saved as 0
    fest();
    // The sorted inner select fixes the order of the joined text. In SQL a null operand makes the
    // whole concatenation null and list() skips it, so a line without count or person would be
    // missing from the result.
    EXPECT_EQ(spalte(QStringLiteral("select list(TEILENR || ':' || cast(INV_ERFASST_MENGE as integer) || ':' || "
                                    "INV_ERFASST_PERSNR, ' ') from (select * from INVENTUR_LISTE where TEILENR is not "
                                    "null order by TEILENR)")),
              QStringLiteral("A-1:10:7 A-2:0:7"));

    // the barcode field finds the line
    const int nrA2 = m_fenster->Zeilennummer(zeileVon(QStringLiteral("A-2")));
    // The scanned text is five letters followed by the number that Zeilennummer gives for the row,
    // not the grid row itself. Evaluating it must lead back to the same row.
    m_fenster->edt_Barcode->setText(QStringLiteral("ABCDE%1").arg(nrA2));
    m_fenster->_Barcode_Auswerten();
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->currentRow(), zeileVon(QStringLiteral("A-2")));
    EXPECT_TRUE(m_fenster->edt_Barcode->text().isEmpty());

    // the closing booking
    m_fenster->wwDBLookupCB_Mitarbeiter_IAB->setCurrentIndex(1);
    // The reply is queued before the click, because the closing booking asks its question while
    // the click is still being handled.
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btn_Abschlussbuchung->click();
    fest();
    // The movements hold differences, not counts: 10 - 7 = 3 for A-1, and 0 - 4 = -4 for A-2,
    // whose typed -2 was stored as 0.
    EXPECT_EQ(spalte(QStringLiteral("select list(TEILENR || ':' || cast(MENGE as integer), ' ') from (select * from LAGERBEW "
                                    "where BUCHUNGSGRUND = 2 order by TEILENR)")),
              QStringLiteral("A-1:3 A-2:-4"));
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->item(zeileVon(QStringLiteral("A-1")), TFInventur::spGebucht)->text(),
              QStringLiteral("J"));
    // the stock is the counted one
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 10);

    // the count list as PDF with part numbers and counts
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (3, "
                        "'InventurZaehlliste', 'Inventur.rav', 'InventurZaehlliste')"));
    // REPORTOBJEKTNR 3 ties this entry to the report object inserted above, which in turn names
    // the report file. Both rows must be in the database before the print button is clicked.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (3, "
                        "'<ALLE>', 'Drucker', 'J')"));
    fest();
    // Cancels any modal form other than the print dialog, so an unexpected one cannot hold up the
    // test. It captures nothing and may therefore stay installed until TearDown.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // The output goes to a document instead of a printer, which gives the test a file it can
        // read.
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    m_fenster->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("InventurZaehlliste.pdf");
    // On failure the message lists the boxes and error reports seen so far, since a print that
    // stopped early leaves its reason there. ASSERT is used because the text below is read from
    // this file.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    // One sample for each kind of content: part number, part name, count with two decimals, and
    // the full path of the shelf, which has no parts.
    for (const char* s : {"A-1", "Bolzen", "10,00", "Halle 1 / Regal A"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << text.toStdString();

    // resetting the booking data leaves movement number 0
    m_fenster->wowgrd_InventurListe->selectRow(zeileVon(QStringLiteral("A-1")));
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btn_BuchungsdatenZuruecksetzen->click();
    fest();
    // Joining both columns also proves that neither is null, because a null movement number would
    // turn the whole result into null instead of N0.
    EXPECT_EQ(spalte(QStringLiteral("select INV_GEBUCHT_ERLEDIGT || LAGERBEW_NUMMER from INVENTUR_LISTE where TEILENR = 'A-1'")),
              QStringLiteral("N0"));
}

TEST_F(Inventurfenster, F8PicksAListAndTheLegendNamesTheCellColours)
{
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    // Written past the window on purpose. The list is already on show with its old text, so the
    // new text can appear just if F8 really loads the list again.
    exec(QStringLiteral("update INVENTUR_KOPF set FILTER_BESCHREIBUNG = 'Halle 1 mit Unterlagerorten' where NUMMER = %1")
             .arg(liste));
    // Gives A-2 a booking error while A-1 stays without one, so the colour check below has a line
    // for either case.
    exec(QStringLiteral("update INVENTUR_LISTE set INV_BUCHUNG_FEHLER_NR = 3 where TEILENR = 'A-2'"));
    fest();
    // F8 opens the selection; the chosen list is loaded
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFInventurListe*>(&f);
        ASSERT_NE(d, nullptr);
        // Sets what the selection would hand back and closes it with OK, so no row needs to be
        // picked in its grid.
        d->Gewaehlte_Nummer = liste;
        d->setModalResult(mv::vcl::mrOk);
    });
    // Sent straight to the form, which does not depend on keyboard focus in an offscreen run.
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(m_fenster, &f8);
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(m_fenster->mem_FilterBeschreibung->toPlainText(), QStringLiteral("Halle 1 mit Unterlagerorten"));
    EXPECT_TRUE(m_fenster->mem_FilterBeschreibung->isReadOnly());

    // the legend shows the colours the cells carry
    const QColor eingabe = m_fenster->lbl_Legende_EingabeFrei->palette().color(QPalette::Window);
    const QColor fehler = m_fenster->lbl_Legende_Buchungsfehler->palette().color(QPalette::Window);
    EXPECT_EQ(m_fenster->lbl_Legende_EingabeFrei->text(), QStringLiteral("Eingabe frei"));
    EXPECT_EQ(m_fenster->lbl_Legende_Buchungsfehler->text(), QStringLiteral("Buchungsfehler"));
    auto* grid = m_fenster->wowgrd_InventurListe;
    const int a1 = zeileVon(QStringLiteral("A-1"));
    const int a2 = zeileVon(QStringLiteral("A-2"));
    ASSERT_GE(a1, 0);
    ASSERT_GE(a2, 0);
    // Compared with the colour read from the legend, not with a fixed value: the rule is that
    // legend and cells agree, whatever the colour is.
    EXPECT_EQ(grid->item(a1, TFInventur::spMenge)->background().color(), eingabe);
    EXPECT_TRUE(grid->item(a1, TFInventur::spMenge)->font().bold());
    EXPECT_EQ(grid->item(a2, TFInventur::spFehler)->background().color(), fehler);
    EXPECT_NE(grid->item(a1, TFInventur::spFehler)->background().color(), fehler);
    // the header line stays grey
    EXPECT_EQ(grid->item(0, TFInventur::spMenge)->background().color(), QColor(221, 230, 236));

    // a click on the title folds the panel
    m_fenster->grp_Info->setChecked(false);
    // isHidden reads the widget's own hidden state, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(m_fenster->mem_FilterBeschreibung->isHidden());
    m_fenster->grp_Info->setChecked(true);
    EXPECT_FALSE(m_fenster->mem_FilterBeschreibung->isHidden());
}

// Runs three wizards in turn on the same staff data: a new list, the editing of that list, and a
// copy of it. Each stage checks what the previous one stored.
TEST_F(Inventurfenster, TheWizardWalksItsPagesAndKeepsTheCountingStaff)
{
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (2, 8, 'Adler', 'Ben')"));
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (3, 9, 'Cramer', 'Eva')"));
    fest();
    auto* w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    // Modus 1 starts a new list, 2 edits an existing one. It has to be set before show(), because
    // the number of the new head is read right after it.
    w->Modus = 1;
    w->show();
    const int liste = w->Listennummer;
    ASSERT_GT(liste, 0);
    // Collects the page it starts on and then each page reached with btn_Weiter up to the last. It
    // does not go back to the start, so callers first return to seListentyp to see the full path.
    auto seiten = [&] {
        QList<int> besucht{w->pc_Seiten->currentIndex()};
        while (w->btn_Weiter->isEnabled()) {
            w->btn_Weiter->click();
            besucht << w->pc_Seiten->currentIndex();
        }
        return besucht;
    };
    using Z = TFInventur_Zaehlliste;
    EXPECT_FALSE(w->btn_Zurueck->isEnabled());
    EXPECT_EQ(w->btn_Speichern->text(), QStringLiteral("Speichern"));
    // by locations: no evaluation page
    EXPECT_EQ(seiten(), (QList<int>{Z::seListentyp, Z::seStammdaten, Z::seLagerplaetze, Z::seMitarbeiter, Z::seFertig}));
    // The caption follows the page: plain saving at the start, creating and saving on the last
    // page. The doubled ampersand is how Qt shows a single one.
    EXPECT_EQ(w->btn_Speichern->text(), QStringLiteral("Erzeugen && Speichern"));
    w->btn_Zurueck->click();
    EXPECT_EQ(w->pc_Seiten->currentIndex(), int(Z::seMitarbeiter));
    // evaluation list: with the evaluation page; handheld list: without locations
    w->Seite_Zeigen(Z::seListentyp);
    w->rg_Listenart->setCurrentIndex(1);
    EXPECT_EQ(seiten(), (QList<int>{Z::seListentyp, Z::seStammdaten, Z::seLagerplaetze, Z::seMitarbeiter,
                                    Z::seAuswertung, Z::seFertig}));
    w->Seite_Zeigen(Z::seListentyp);
    w->rg_Listenart->setCurrentIndex(2);
    EXPECT_EQ(seiten(), (QList<int>{Z::seListentyp, Z::seStammdaten, Z::seMitarbeiter, Z::seFertig}));
    w->Seite_Zeigen(Z::seListentyp);
    // Back to the type by locations, with which the rest of the test goes on.
    w->rg_Listenart->setCurrentIndex(0);

    // the quick search finds by last name, Enter marks
    w->Seite_Zeigen(Z::seMitarbeiter);
    // Lower case letters from the start of the last name are enough; the label shows the hit that
    // Enter would take.
    w->edt_Suche_Personal->setText(QStringLiteral("cra"));
    EXPECT_EQ(w->lbl_Suche_Personal->text(), QStringLiteral("Cramer, Eva (mit ENTER übernehmen)"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w->edt_Suche_Personal, &enter);
    EXPECT_TRUE(w->edt_Suche_Personal->text().isEmpty());
    w->Personal_Waehlen(7);
    // 9 was marked through the search and 7 directly, so both ways add to the same selection. As a
    // QSet the comparison ignores the order.
    EXPECT_EQ(w->Gewaehltes_Personal(), (QSet<int>{7, 9}));
    // saving on a page before the last stores head and staff and builds nothing
    w->edt_Titel->setText(QStringLiteral("Mit Zählern"));
    w->btn_Speichern->click();
    w->free();
    // Destroys the freed wizard now, since no event loop runs between the steps of a test that
    // would do it before the next wizard opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fest();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE")), 0);
    EXPECT_EQ(spalte(QStringLiteral("select list(PERSNR, ',') from (select PERSNR from INVENTUR_PERSONAL where "
                                    "NUMMER_INVENTUR_KOPF = %1 order by PERSNR)")
                         .arg(liste)),
              QStringLiteral("7,9"));
    // The description ends with the marked staff, one per line and with CRLF between them.
    // Checking just the end leaves the text before it open.
    EXPECT_TRUE(spalte(QStringLiteral("select FILTER_BESCHREIBUNG from INVENTUR_KOPF where NUMMER = %1").arg(liste))
                    .endsWith(QStringLiteral("Mitarbeiter:\r\n   + Berg, Anna\r\n   + Cramer, Eva")));

    // editing shows the staff marked; a removed one goes, an added one comes
    w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    w->Modus = 2;
    // In edit mode the number must be set before show(), which loads the head and its staff from
    // it.
    w->Listennummer = liste;
    w->show();
    EXPECT_EQ(w->Gewaehltes_Personal(), (QSet<int>{7, 9}));
    w->Personal_Waehlen(9, false);
    w->Personal_Waehlen(8);
    w->btn_Speichern->click();
    w->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fest();
    // 9 was unmarked and 8 added, while 7 must neither be lost nor stored twice.
    EXPECT_EQ(spalte(QStringLiteral("select list(PERSNR, ',') from (select PERSNR from INVENTUR_PERSONAL where "
                                    "NUMMER_INVENTUR_KOPF = %1 order by PERSNR)")
                         .arg(liste)),
              QStringLiteral("7,8"));

    // a copy starts with the source's head data and staff, in this year
    exec(QStringLiteral("update INVENTUR_KOPF set JAHR = 2020, TAFELFORMAT = 'R' where NUMMER = %1").arg(liste));
    fest();
    w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    w->Modus = 1;
    // Set before show(), so that the new head is filled from the source when the wizard opens. The
    // source keeps its own number and the copy gets a higher one.
    w->Kopie_Von_Nr = liste;
    w->show();
    const int kopie = w->Listennummer;
    ASSERT_GT(kopie, liste);
    EXPECT_EQ(w->edt_Titel->text(), QStringLiteral("Mit Zählern"));
    EXPECT_EQ(w->cb_Tafelformat->currentData().toString(), QStringLiteral("R"));
    EXPECT_EQ(w->Gewaehltes_Personal(), (QSet<int>{7, 8}));
    w->btn_Speichern->click();
    w->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fest();
    // A single arg() fills both %1 markers. The result is year, format and staff count in one
    // text, so a copy made in 2031 would read 2031R2.
    EXPECT_EQ(spalte(QStringLiteral("select JAHR || TAFELFORMAT || (select count(*) from INVENTUR_PERSONAL where "
                                    "NUMMER_INVENTUR_KOPF = %1) from INVENTUR_KOPF where NUMMER = %1")
                         .arg(kopie)),
              QString::number(QDate::currentDate().year()) + QStringLiteral("R2"));
}

TEST_F(Inventurfenster, RebuildingAListAsksOnlyWhenItHasCounts)
{
    // builds the list over the hall from the last page; `titel` is stored with the head
    auto bauen = [&](int liste, const QString& titel) {
        // A number above 0 opens that list for editing, while -1 makes a new one. Callers queue
        // the answer to the rebuild question beforehand, as it is asked during the click on
        // btn_Speichern.
        auto* w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
        w->Modus = liste > 0 ? 2 : 1;
        w->Listennummer = liste;
        w->show();
        // Read after show(), because a new list has its number just from then on.
        const int nr = w->Listennummer;
        w->edt_Titel->setText(titel);
        w->Lagerort_Waehlen(1);
        while (w->btn_Weiter->isEnabled())
            w->btn_Weiter->click();
        w->btn_Speichern->click();
        w->free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fest();
        return nr;
    };
    // State of a list as lines:counted lines:title. For example 4:1:Dritt means four lines, one of
    // them with a count, and the title Dritt stored in the head.
    auto stand = [&](int liste) {
        return spalte(QStringLiteral("select (select count(*) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = %1) || ':' "
                                     "|| (select count(*) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = %1 and "
                                     "INV_ERFASST_MENGE is not null) || ':' || TITEL from INVENTUR_KOPF where NUMMER = %1")
                          .arg(liste));
    };
    const int liste = bauen(-1, QStringLiteral("Erst"));
    ASSERT_GT(liste, 0);
    EXPECT_EQ(stand(liste), QStringLiteral("4:0:Erst"));
    // lines without counts are built again without a question, and the
    // user is told so
    m_boxen->clear();
    bauen(liste, QStringLiteral("Zweit"));
    // Comparing the complete list of texts proves two things at once: the notice came, and no
    // question came before it.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die Inventurzählliste %1 wurde mit 4 Zeilen erstellt.")
                                                .arg(liste)});
    EXPECT_EQ(stand(liste), QStringLiteral("4:0:Zweit"));
    // Counts one of the two parts, which makes the question speak of 1 part and the state below
    // read 4:1.
    exec(QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = 3 where NUMMER_INVENTUR_KOPF = %1 and TEILENR = "
                        "'A-2'")
             .arg(liste));
    fest();
    // No keeps the counted lines and still stores the head
    m_boxen->answer(mv::vcl::mrNo);
    bauen(liste, QStringLiteral("Dritt"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("In der Inventur-Zählliste wurden bereits für 1 Teile Zählmengen "
                                                 "erfasst. Möchten Sie die Inventur-Zählliste neu erstellen?")));
    // The title has changed although the lines have not, so No refuses the rebuild and not the
    // saving.
    EXPECT_EQ(stand(liste), QStringLiteral("4:1:Dritt"));
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Inventurzählliste %1 wurde gespeichert; ihre Zeilen bleiben unverändert.").arg(liste));
    // Yes throws the counts away and builds the lines again
    m_boxen->answer(mv::vcl::mrYes);
    bauen(liste, QStringLiteral("Viert"));
    // The second figure falls back to 0: the rebuilt lines are new ones and the count of 3 for A-2
    // is gone.
    EXPECT_EQ(stand(liste), QStringLiteral("4:0:Viert"));
}

// "Erzeugen & Speichern" of a count list by locations without a location
// does not close on an empty list: it goes back to the locations; a list
// saved is named with its lines
TEST_F(Inventurfenster, TheWizardNeedsALocationAndSaysWhatItMade)
{
    auto* w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    w->Modus = 1;
    w->show();
    const int liste = w->Listennummer;
    ASSERT_GT(liste, 0);
    while (w->btn_Weiter->isEnabled())
        w->btn_Weiter->click();
    m_boxen->clear();
    // Called directly rather than through the button, to see its result: false means nothing was
    // built and the wizard is still open.
    EXPECT_FALSE(w->_Speichern());
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Bitte wählen Sie mindestens einen Lagerplatz für die Zählliste aus.")});
    EXPECT_EQ(w->pc_Seiten->currentIndex(), int(TFInventur_Zaehlliste::seLagerplaetze));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = %1").arg(liste)), 0);
    w->Lagerort_Waehlen(1);
    // The refused save went back to the locations page, so the way to the last page has to be
    // walked again before lines can be built.
    while (w->btn_Weiter->isEnabled())
        w->btn_Weiter->click();
    m_boxen->clear();
    EXPECT_TRUE(w->_Speichern());
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Die Inventurzählliste %1 wurde mit 4 Zeilen erstellt.").arg(liste)});
    w->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Checks that the window keeps its number, key and grid in step when an unknown number is typed,
// when the list changes elsewhere and when it is deleted.
TEST_F(Inventurfenster, TheShownListFollowsItsNumberNoticesAndDeletion)
{
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    EXPECT_EQ(m_fenster->Schluessel(), QString::number(liste));
    EXPECT_EQ(m_fenster->btn_Drucken->objectName(), QStringLiteral("btn_Drucken"));
    EXPECT_EQ(m_fenster->btn_Drucken->text(), QStringLiteral("Drucken"));

    // a number that names no list keeps the shown one
    m_boxen->clear();
    m_fenster->edt_InventurNr->setText(QStringLiteral("999999"));
    // setText does not emit editingFinished, so the signal is raised by hand to stand for leaving
    // the field.
    emit m_fenster->edt_InventurNr->editingFinished();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Inventurzählliste 999999 kann nicht geöffnet werden."));
    EXPECT_EQ(m_fenster->Kopfnummer(), liste);
    EXPECT_EQ(m_fenster->Schluessel(), QString::number(liste));
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->rowCount(), 4);

    // another workstation renames the list and closes it: its notice shows both
    exec(QStringLiteral("update INVENTUR_KOPF set TITEL = 'Halle 1 Nachzählung', ERLEDIGT = 'J' where NUMMER = %1").arg(liste));
    fest();
    // The update went straight to the database and the window cannot know of it. The notice comes
    // after the change has been written, so that the reload it causes finds the new title and
    // state.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("INVENTUR_KOPF"), QString::number(liste), TAenderung::Geaendert,
                                         nullptr);
    EXPECT_EQ(m_fenster->lbl_Titel->text(), QStringLiteral("Inventurzählliste nach Lagerplätze: Halle 1 Nachzählung"));
    EXPECT_EQ(m_fenster->lbl_Status->text(), QStringLiteral("Status: Erledigt / Geschlossen"));
    const int a1 = zeileVon(QStringLiteral("A-1"));
    ASSERT_GE(a1, 0);
    // A closed list takes no more counts: the count cell of a part line, otherwise open for input,
    // has lost its editable flag.
    EXPECT_FALSE(m_fenster->wowgrd_InventurListe->item(a1, TFInventur::spMenge)->flags() & Qt::ItemIsEditable);

    // the deleted list leaves the window empty
    m_boxen->clear();
    // Confirms the question asked before a list is deleted; it has to be queued before the click.
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btn_Loeschen->click();
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_KOPF where NUMMER = %1").arg(liste)).toInt(), 0);
    EXPECT_EQ(m_fenster->Kopfnummer(), 0);
    EXPECT_TRUE(m_fenster->Schluessel().isEmpty());
    EXPECT_TRUE(m_fenster->edt_InventurNr->text().isEmpty());
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->rowCount(), 0);
}

TEST_F(Inventurfenster, TheLinesGoToTheCsvExportAndPartTitlesOpenTheirForm)
{
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    QString betreff;
    int zeilen = 0;
    // Takes the place of the export dialog and receives the same data set and subject. It walks
    // the set from the first record to count what would be exported.
    Exportdialoge().Daten = [&](mv::db::DataSet* d, const QString& b) {
        betreff = b;
        for (d->first(); !d->eof(); d->next())
            ++zeilen;
    };
    m_fenster->wowgrd_InventurListe->findChild<QAction*>(QStringLiteral("pmi_CSVExport"))->trigger();
    // The handler refers to local variables of this test, so the global entry is reset as soon as
    // the export is done.
    Exportdialoge() = TExportDialoge();
    EXPECT_TRUE(betreff.startsWith(QStringLiteral("Inventur_Zaehlliste_"))) << betreff.toStdString();
    // The time in the name changes with each run, so beyond the prefix just the length is checked:
    // 20 characters plus 13 for date and time.
    EXPECT_EQ(betreff.size(), QStringLiteral("Inventur_Zaehlliste_ddMMyy_hhmmss").size());
    // The export carries the header lines too, not just the lines with parts.
    EXPECT_EQ(zeilen, m_fenster->wowgrd_InventurListe->rowCount());
    // an article line opens the article form (not linked here); a header line nothing
    const int r = zeileVon(QStringLiteral("A-2"));
    ASSERT_GE(r, 0);
    for (int spalte : {int(TFInventur::spTeileart), int(TFInventur::spTeileNr)}) {
        m_boxen->clear();
        m_fenster->wowgrd_InventurListe->setCurrentCell(r, 0);
        // The title click acts on the part in the current row, which is why setCurrentCell comes
        // first. The signal is emitted directly in place of a mouse click on the header.
        emit m_fenster->wowgrd_InventurListe->horizontalHeader()->sectionClicked(spalte);
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtikel")));
    }
    m_boxen->clear();
    m_fenster->wowgrd_InventurListe->setCurrentCell(0, 0);  // the hall's header line
    emit m_fenster->wowgrd_InventurListe->horizontalHeader()->sectionClicked(TFInventur::spTeileNr);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Inventurfenster, TheEntryDialogAddsOnlyAPartThatExists)
{
    // The master location 1 is the hall, which the list covers, so the dialog has a place to put
    // this part. No stock is booked for it.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('A-3', 'Mutter', 'J', 1)"));
    fest();
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    // Puts the current row on a line in the hall before the dialog opens; its label is expected to
    // name that location.
    m_fenster->wowgrd_InventurListe->setCurrentCell(zeileVon(QStringLiteral("A-2")), 0);
    QString bestandA2;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFInventur_DatenErfassung*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->grp_Daten->title(), QStringLiteral("Inventurliste %1 [Halle 1 Jahresinventur]").arg(liste));
        EXPECT_EQ(d->lbl_Lagerort->text(), QStringLiteral("(für Lagerort 'Halle 1')"));
        d->edt_TeileNr->setText(QStringLiteral("A-2"));
        EXPECT_TRUE(d->_Teil_Lesen());
        // Kept in a variable outside the driver and compared after the dialog has closed. It holds
        // the stock of four pieces and the text shown for a part without format data.
        bestandA2 = d->lbl_Bestand->text() + QLatin1Char('|') + d->lbl_Masse->text();
        // a number typed after the last read is read again and refused when unknown
        d->edt_TeileNr->setText(QStringLiteral("X-9"));
        d->btn_Uebernehmen->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Artikel X-9 ist nicht vorhanden."));
        // The refused part leaves the dialog open and still marked as cancelled, so the same
        // dialog can go on with A-3.
        EXPECT_TRUE(d->Abgebrochen);
        d->edt_TeileNr->setText(QStringLiteral("A-3"));
        d->btn_Uebernehmen->click();
    });
    m_fenster->btn_TeilErfassen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(bestandA2, QStringLiteral("4,00|<Keine Formatangabe>"));
    fest();
    // at its master location, which the list holds
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || ':' || TEILE_BEZEICHNUNG || ':' || coalesce(cast(INV_ERFASST_MENGE as integer), "
                                    "-1) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = %1 and TEILENR = 'A-3'")
                         .arg(liste)),
              QStringLiteral("1:Mutter:-1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where TEILENR = 'X-9'")), 0);
    EXPECT_GE(zeileVon(QStringLiteral("A-3")), 0);  // the list is shown again with it
}

TEST_F(Inventurfenster, LeavingTheWizardWithoutSavingLeavesNoHead)
{
    auto* w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    w->Modus = 1;
    w->show();
    fest();
    ASSERT_GT(w->Listennummer, 0);
    // The head is already stored while the wizard is merely open, which gives it its number.
    // Leaving without saving therefore has to delete it again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_KOPF")), 1);
    w->btn_Abbrechen->click();
    w->close();
    w->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fest();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_KOPF")), 0);
}

TEST_F(Inventurfenster, TheBatchWindowBooksTheLoadedLists)
{
    kopf(1);
    kopf(2);
    // Both lists count the same part at the same location: list 1 finds 2, list 2 finds 9 one
    // minute later. The order in which they are booked therefore shows in the movements.
    zeile(1, 1, QStringLiteral("A-1"), 1, 2, m_tag);
    zeile(2, 2, QStringLiteral("A-1"), 1, 9, m_tag.addSecs(60));
    fest();
    auto* w = mv::vcl::createForm<TFInventur_Verbuchen>(m_haupt);
    w->show();
    m_boxen->answer(mv::vcl::mrOk);
    // Without a loaded list the booking stops at its first check; the missing staff member is
    // reported just after lists have been loaded.
    w->AdvGlowBtn_Buchung->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie Zähllisten zur Verbuchung aus."));
    w->_Zaehllisten_Laden(QStringLiteral("1,2"));
    // The numbers were passed as 1,2 but are held with list 2 first. This is the order in which
    // the movements below are booked.
    EXPECT_EQ(w->Geladene_Listen(), (QList<int>{2, 1}));
    w->AdvGlowBtn_Buchung->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie den Mitarbeiter an, der die Abschlussbuchung durchführt."));
    w->wwDBLookupCB_Mitarbeiter_IAB->setCurrentIndex(1);
    w->AdvGlowBtn_Buchung->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Abschlussbuchungsvorgang ist abgeschlossen."));
    fest();
    // list 2 first: 9 - 7 at its later date; list 1: 2 - 7 at its earlier
    // date, which the journal puts before list 2's count: that count keeps
    // its 9 and its booked 2, and a correction row just before it balances
    // the -5
    EXPECT_EQ(spalte(QStringLiteral("select list(cast(MENGE as integer), ' ') from (select * from LAGERBEW where "
                                    "BUCHUNGSGRUND = 2 order by NUMMER)")),
              QStringLiteral("2 -5 5"));
    // 7 + 2 - 5 + 5 = 9: the later count decides the stock, even though the earlier list was
    // booked after it.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 9);
    w->free();
}

TEST_F(Inventurfenster, TheSelectionHandsBackMarkedListsSortedAsText)
{
    // Numbers with one and two digits, so that sorting as text and sorting by value give different
    // results.
    for (int nr : {9, 10, 12})
        kopf(nr);
    fest();
    auto* d = mv::vcl::createForm<TFInventurListe>(m_haupt);
    // Set before show(), so that the window opens ready for marking several lists.
    d->Mehrfachauswahl = true;
    d->show();
    ASSERT_EQ(d->grd_InventurListe->Count(), 3);
    d->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte treffen Sie eine Auswahl."));
    for (int r = 0; r < 3; ++r)
        d->grd_InventurListe->SetSelectedByIndex(r, true);
    d->btn_Uebernehmen->click();
    // As text 10 and 12 come before 9, because the characters are compared from the left. Code
    // that reads this string must not expect numeric order.
    EXPECT_EQ(d->Gewaehlte_Nummern, QStringLiteral("10,12,9"));
    // a year that is no number leaves the list empty
    d->edt_Jahr->setText(QStringLiteral("20x4"));
    d->_Aktualisieren();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Angabe Jahr ist ungültig."));
    EXPECT_EQ(d->grd_InventurListe->Count(), 0);
    // With an empty list the message differs from the one for a list in which nothing is marked.
    d->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es sind keine Inventurlisten ermittelt worden."));
    d->free();
}

// Covers the three ways a format value gets into a line or its total: typed by hand, taken from
// the material master, and totals worked out again after a count has changed.
TEST_F(Inventurfenster, FormatValuesFromTheGridMenuAndTheirSum)
{
    T_dataMaterial stamm;
    m_fenster = mv::vcl::createForm<TFInventur>(m_haupt);
    m_fenster->show();
    const int liste = listeUeberHalle();
    ASSERT_GT(liste, 0);
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH) "
                        "values (5, 'Blech', 1000, 2000, 2, 8, 1.5, 1)"));
    // The line number is the highest existing one plus 1, so this works just after the wizard has
    // built lines; max over an empty table would be null. The count of 3 is the factor in the
    // totals below.
    exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                        "LAGERORT_BAUM_INDEX, TEILEART, TEILENR, TEILE_BEZEICHNUNG, INV_ERFASST_MENGE) select max(NUMMER) "
                        "+ 1, %1, 1, 'Halle 1', 1, 'M', '5', 'Blech', 3 from INVENTUR_LISTE")
             .arg(liste));
    fest();
    // The line was added past the window, so the grid has to be loaded again before the line can
    // be found.
    m_fenster->_Aktualisieren();
    const int material = zeileVon(QStringLiteral("5"));
    ASSERT_GE(material, 0);
    // only a material line takes a value of its own
    m_fenster->wowgrd_InventurListe->setCurrentCell(zeileVon(QStringLiteral("A-1")), TFInventur::spTeileNr);
    EXPECT_FALSE(m_fenster->pmi_FormatwertAendern->isEnabled());
    m_fenster->wowgrd_InventurListe->setCurrentCell(material, TFInventur::spTeileNr);
    // The menu entry follows the current cell: disabled on the article line, enabled on the line
    // with TEILEART M.
    EXPECT_TRUE(m_fenster->pmi_FormatwertAendern->isEnabled());

    // a text that is no number is refused, a number stored with the total
    m_boxen->answerInput(QStringLiteral("zwei"));
    m_fenster->pmi_FormatwertAendern->trigger();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der angegebene Formatwert ist ungültig.\r\nBitte gegebenenfalls erneut versuchen."));
    // Entered with a decimal comma. The stored total is value times count: 2,50 × 3 = 7,50.
    m_boxen->answerInput(QStringLiteral("2,50"));
    m_fenster->pmi_FormatwertAendern->trigger();
    // Looked up again because the change may have refilled the grid; the current row must still be
    // the material line afterwards.
    const int zeile = zeileVon(QStringLiteral("5"));
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->currentRow(), zeile);
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->item(zeile, TFInventur::spFormatwert)->text(), QStringLiteral("2,50"));
    EXPECT_EQ(m_fenster->wowgrd_InventurListe->item(zeile, TFInventur::spFormatwertGesamt)->text(), QStringLiteral("7,50"));

    // the master's value for every material line (1 × 2 m × 2 × 8 × 1,50 = 48,00), then "Berechnen"
    const double master = 48;
    // Replaces the 2,50 typed by hand with the master's value. With a count of 3 the sum becomes
    // 48 × 3 = 144,00.
    m_fenster->pmi_FormatwerteErmitteln->trigger();
    // The sum label is filled by this button, so it is clicked after each change before the label
    // is read.
    m_fenster->btn_Berechnen->click();
    EXPECT_EQ(m_fenster->lbl_SummeFormatwert->text(), mv::text::formatFloat(QStringLiteral("###,##0.00"), master * 3));
    // a count changed behind the form: "Formatwerte gesamt eintragen" follows it
    exec(QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = 4 where TEILENR = '5'"));
    fest();
    // Works the total out from the count in the database, though the grid was not reloaded: 48 × 4
    // = 192,00.
    m_fenster->pmi_FormatwerteGesamt->trigger();
    m_fenster->btn_Berechnen->click();
    EXPECT_EQ(m_fenster->lbl_SummeFormatwert->text(), mv::text::formatFloat(QStringLiteral("###,##0.00"), master * 4));
}

// A new list's head that cannot be dropped when the wizard is left stays in
// the list of count lists: the user is told so.
TEST_F(Inventurfenster, LeavingTheWizardTellsAHeadThatCannotBeDropped)
{
    // Created before the trigger that refers to it. Its text is looked for below, to show that the
    // database's own message reaches the report.
    exec(QStringLiteral("create exception E_INVENTUR_KOPF_TEST 'gesperrt'"));
    // Makes each delete of a list head fail, which is the step the wizard takes when it is left
    // without saving.
    exec(QStringLiteral("create trigger INVENTUR_KOPF_TEST for INVENTUR_KOPF before delete as begin exception "
                        "E_INVENTUR_KOPF_TEST; end"));
    auto* w = mv::vcl::createForm<TFInventur_Zaehlliste>(m_haupt);
    w->Modus = 1;
    w->show();
    fest();
    ASSERT_GT(w->Listennummer, 0);
    QTest::mouseClick(w->btn_Abbrechen, Qt::LeftButton);
    w->close();
    w->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fest();
    // Exactly one report is expected, and ASSERT guards the first() calls that follow against an
    // empty list.
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFInventur_Zaehlliste.FormClose"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Verwerfen der Inventurliste.")))
        << berichtTexte().first().toStdString();
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("gesperrt")))
        << berichte().first().fehlertext.toStdString();
    // The head is still there after the failed delete, which is the state the user has to be told
    // about.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_KOPF")), 1);
}

} // namespace
