// The semi-finished stocktaking window offscreen: a new list of the begun
// positions, its valuation and the list as PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/forms/listendienste.h"
#include "platform/db/datasource.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "core/services/exportdialoge.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "stock/inventur_he/finventurhe.h"
#include "stock/inventur_he/finventurhekopf.h"
#include "stock/inventur_he/finventurhelisteappend.h"
#include "stock/inventur_he/finventurheuebernahme.h"
#include "stock/inventur_he/finventurlistehe.h"

namespace {

// Drives the stocktaking window for half-finished order positions against a test database, with no
// user at hand. The fixture builds one order with a begun and an unbegun position, a report entry
// and the global settings, and resets those settings afterwards. Modal dialogs are answered by a
// driver function installed before the click that opens them, message boxes by answers given to
// m_boxen in advance, and export dialogs by functions put into Exportdialoge(). The tests then
// compare the cells of the window, the texts shown to the user and the rows in the database.
class InventurHEFenster : public mv::testing::StammdatenTest {
protected:
    // The order matters: the base class goes first because the statements below need its
    // transaction m_tr, the rows are committed before a window opens, and the main window comes
    // last, once report data and globals are in place.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Holds the degree of completion a test wants a position to have. It is committed on its
        // own, because Firebird carries out table changes at the commit and the procedure created
        // next selects from this table.
        exec(QStringLiteral("create table TEST_GRAD (AUFTRAGNR integer, AUFPOS integer, GRAD double precision)"));
        transaktionFestschreiben(m_tr.get());
        // Here the procedure is a plain table lookup. The result is set to 0 before the select,
        // and a select that finds no row leaves it alone, so a position without a TEST_GRAD row
        // counts as 0 and not as null. The suspend hands back one row, which lets the procedure be
        // used in a select.
        exec(QStringLiteral("create or alter procedure AUFPOS_GET_FERTSTATUS (AUFTRAGNR integer, AUFPOS integer) returns "
                            "(RFERTIGUNGSGRAD double precision) as begin RFERTIGUNGSGRAD = 0; select GRAD from TEST_GRAD "
                            "where AUFTRAGNR = :AUFTRAGNR and AUFPOS = :AUFPOS into :RFERTIGUNGSGRAD; suspend; end"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (4711, 'Auftrag')"));
        // Two positions of 10 pieces at a price of 20 per 1. Apart from their numbers they differ
        // only in the degree: position 1 gets 50, position 2 gets 0. One arg(pos) fills every %1
        // in the text, so position 1 has NUMMER 1, AUFPOS 1 and part W-1.
        for (int pos : {1, 2}) {
            exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, ARTIKELBEZ, BMENGE, LIEFMENGE, "
                                "EINZELPREIS, PREISMENGE, PREISART, LIEFERKZ) values (%1, 4711, %1, 'W-%1', 'Welle %1', "
                                "10, 0, 20, 1, 'A', 'N')")
                     .arg(pos));
            exec(QStringLiteral("insert into TEST_GRAD values (4711, %1, %2)").arg(pos).arg(pos == 1 ? 50 : 0));
        }
        // The report object and the list row below belong together through the number 3, so both
        // statements have to be changed together.
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (3, "
                            "'Inventurliste_HE', 'Inventur_HE.rav', 'Inventurliste_HE')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (3, "
                            "'<ALLE>', 'Drucker', 'J')"));
        transaktionFestschreiben(m_tr.get());
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        // The trailing slash is part of the value: ANewListIsValuedAndPrinted puts the file name
        // straight behind it to get the path of the PDF.
        Aktuelles_Benutzerverzeichnis = QDir(mv::testing::ownTestDir()).absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_INVENTUR_HE_PROJECTS)).absolutePath() + QLatin1Char('/');
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
    }
    // Takes things down from the outside in: first the windows, then the report data and the
    // globals, and last the base class. A window that lived longer would work on data that is
    // already gone.
    void TearDown() override
    {
        // Some tests install drivers that refer to their local variables. Those variables no
        // longer exist here, so the driver must not stay behind for the next test.
        mv::vcl::Form::setModalDriver(nullptr);
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // In Qt, processEvents does not deliver the deletions requested with deleteLater, so they
        // are sent explicitly. Deleting one object can post new events or request further
        // deletions, which is why the pair is repeated.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Listendienste() = TListendienste();
        m_report.reset();
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // answers the head dialog: the title, the degree option, then Speichern
    // (or Abbrechen when `abbrechen`)
    static void kopfDialog(const QString& titel, bool mitFertigen = false, bool abbrechen = false)
    {
        // This only installs the driver; the dialog is answered later, when a click opens it. The
        // capture is by value because the title and the flags must outlive this call. The driver
        // stays in place for further modal forms until another one is set, so a test calls this
        // again before a head dialog that needs another title.
        mv::vcl::Form::setModalDriver([=](mv::vcl::Form& d) {
            auto* k = qobject_cast<TFInventur_HE_Kopf*>(&d);
            // Any other modal form is cancelled at once. Nobody could close it here, and the test
            // would wait in it.
            if (!k) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            k->edt_Titel->setText(titel);
            if (mitFertigen)
                k->rb_BegonnenUndFertig->setChecked(true);
            (abbrechen ? k->btn_Abbrechen : k->btn_Speichern)->click();
        });
    }
    // Released in TearDown only after the windows have been deleted.
    std::unique_ptr<T_dataReport> m_report;
    // A plain pointer, given back with free() in TearDown. Screen refers to it as the main form,
    // so that reference is cleared before.
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
};

// Follows one list from its creation over the typed counts and the valuation to the print. Each
// step lives on what the step before left: the valuation needs the degree 50 and the count 4, and
// the PDF has to show the 4,00.
TEST_F(InventurHEFenster, ANewListIsValuedAndPrinted)
{
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->show();
    kopfDialog(QStringLiteral("Halbfertig Dezember"));
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    ASSERT_GT(w->Kopfnummer(), 0);
    EXPECT_EQ(w->lbl_Titel->text(), QStringLiteral("%1  (Halbfertig Dezember)").arg(w->Kopfnummer()));
    // ASSERT and not EXPECT, because without a row item(0, ...) would give a null pointer to the
    // lines below.
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);  // 0 % is not begun
    // the counts typed into the list are stored at once; a degree above 100 is refused
    w->grd_Inventurliste->item(0, TFInventur_HE::spGrad)->setText(QStringLiteral("150"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie einen Fertigungsgrad von 0 bis 100 %")));
    // The degree found by counting starts at 0 in a new line, although the procedure returns 50
    // for this position. The refused 150 therefore falls back to 0.
    EXPECT_EQ(w->grd_Inventurliste->item(0, TFInventur_HE::spGrad)->text(), QStringLiteral("0"));
    w->grd_Inventurliste->item(0, TFInventur_HE::spGrad)->setText(QStringLiteral("50"));
    w->grd_Inventurliste->item(0, TFInventur_HE::spZaehlmenge)->setText(QStringLiteral("4"));
    EXPECT_EQ(w->grd_Inventurliste->item(0, TFInventur_HE::spZaehlmenge)->text(), QStringLiteral("4,00"));
    // No where clause is needed, as there is one list with one line. The cast turns the counted
    // quantity into a bare 4, so the expected text has no decimals.
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGUNGSGRAD || ':' || cast(ZAEHL_MENGE as integer) from "
                                    "INVENTUR_HE_LISTE")).toString(),
              QStringLiteral("50:4"));
    m_boxen->answer(mv::vcl::mrYes);
    w->btn_Bewertung->click();
    // The price of 20 per 1 times 4 counted pieces times 50 % gives 40,00. With the 10 ordered
    // pieces it would be 100,00, so the check also tells the counted quantity from the ordered
    // one.
    EXPECT_EQ(w->grd_Inventurliste->item(0, TFInventur_HE::spBewertung)->text(), QStringLiteral("40,00"));

    // The driver of the head dialog would cancel the print dialog, so it is replaced before the
    // click. The document page is chosen because the test looks for a file afterwards.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    w->AdvGlowBtn_Print->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Inventurliste_HE.pdf");
    // Without a PDF the failure also prints the message boxes and the report texts, since the
    // cause is most likely named there.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* s : {"A4711P1", "W-1", "Welle 1", "4,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << text.toStdString();
    w->free();
}

// Fills the cells of one line in both ways the grid offers, as text and through the drop-downs of
// the column delegates, and compares the stored row after that.
TEST_F(InventurHEFenster, DateEmployeesAndDeviceAreTypedIntoTheListAndStored)
{
    // The data tells the cases apart: Berg is inserted first but has to be listed second, and
    // PERSNR 7 differs from NR 1, so the stored 7 shows which of the two numbers is used.
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Berg', 'Anna')"));
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (2, 8, 'Adler', 'Ben')"));
    transaktionFestschreiben(m_tr.get());
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->PDA_Geraete = {QStringLiteral("MC-1"), QStringLiteral("MC-2")};
    w->show();
    kopfDialog(QStringLiteral("Zaehlung"));
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);
    auto* g = w->grd_Inventurliste;
    // Ends the test's transaction first, so that the select runs in a new one and sees what the
    // window has stored since the last read. Each column has a coalesce of its own because in SQL
    // a single null would make the whole concatenation null; a null column shows as '-'.
    auto gespeichert = [&] {
        transaktionFestschreiben(m_tr.get());
        return scalar(QStringLiteral("select coalesce(cast(INV_ERFASST_DATUM as varchar(24)), '-') || '|' || "
                                     "coalesce(PERSONAL_NR_1, '-') || '|' || coalesce(PERSONAL_NR_2, '-') || '|' || "
                                     "coalesce(PDA_GERAETE_ID, '-') from INVENTUR_HE_LISTE"))
            .toString();
    };
    // A day with one digit is accepted and shown again with two.
    g->item(0, TFInventur_HE::spDatum)->setText(QStringLiteral("3.12.2026"));
    EXPECT_EQ(g->item(0, TFInventur_HE::spDatum)->text(), QStringLiteral("03.12.2026"));
    // the employee drop-down offers "Nachname, Vorname" and stores the number
    QStyleOptionViewItem option;
    const QModelIndex zelle = g->model()->index(0, TFInventur_HE::spPersonal2);
    // The delegate is asked for its editor directly, since no cell is open for editing. The test
    // then does the view's work: it lets setModelData write the choice into the cell and deletes
    // the box itself.
    auto* box = qobject_cast<QComboBox*>(g->itemDelegateForColumn(TFInventur_HE::spPersonal2)->createEditor(g, option, zelle));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(1), QStringLiteral("Adler, Ben"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("Berg, Anna"));
    // The names begin at index 1, so index 2 is the second name, Berg.
    box->setCurrentIndex(2);
    g->itemDelegateForColumn(TFInventur_HE::spPersonal2)->setModelData(box, g->model(), zelle);
    delete box;
    EXPECT_EQ(g->item(0, TFInventur_HE::spPersonal2)->text(), QStringLiteral("Berg, Anna"));
    const QModelIndex geraet = g->model()->index(0, TFInventur_HE::spGeraet);
    box = qobject_cast<QComboBox*>(g->itemDelegateForColumn(TFInventur_HE::spGeraet)->createEditor(g, option, geraet));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);  // none, MC-1, MC-2
    box->setCurrentIndex(2);
    g->itemDelegateForColumn(TFInventur_HE::spGeraet)->setModelData(box, g->model(), geraet);
    delete box;
    // The date is stored with midnight as its time, the first employee was not touched and is
    // null, the second is stored as 7 and the device as its text.
    EXPECT_EQ(gespeichert(), QStringLiteral("2026-12-03 00:00:00.0000|-|7|MC-2"));
    // a wrong date is refused and the cell shows the stored one again
    m_boxen->clear();
    g->item(0, TFInventur_HE::spDatum)->setText(QStringLiteral("31.02.2026"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie das Datum als TT.MM.JJJJ an.")));
    EXPECT_EQ(g->item(0, TFInventur_HE::spDatum)->text(), QStringLiteral("03.12.2026"));
    // the stored data shows again when the list is reopened
    w->btn_Aktualisieren->click();
    EXPECT_EQ(g->item(0, TFInventur_HE::spPersonal2)->text(), QStringLiteral("Berg, Anna"));
    EXPECT_EQ(g->item(0, TFInventur_HE::spGeraet)->text(), QStringLiteral("MC-2"));
    // An emptied date is not an error like 31.02.2026 but is stored as null. The '-' moves to the
    // front while employee and device stay as they were.
    g->item(0, TFInventur_HE::spDatum)->setText(QString());
    EXPECT_EQ(gespeichert(), QStringLiteral("-|-|7|MC-2"));
    w->free();
}

// Lets the take-over be refused twice before it succeeds. The line gets the degree 100 and the
// count 4 first, and that quantity has to arrive in the target list. Number 20 is the one list
// that exists; 21 names none.
TEST_F(InventurHEFenster, TheTakeOverDialogMovesFinishedLinesIntoTheChosenCountList)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (5, 'Halle 2', 0)"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL) values (20, 2026, 'Stamm')"));
    transaktionFestschreiben(m_tr.get());
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->show();
    kopfDialog(QStringLiteral("Uebernahme"));
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);
    w->grd_Inventurliste->item(0, TFInventur_HE::spGrad)->setText(QStringLiteral("100"));
    w->grd_Inventurliste->item(0, TFInventur_HE::spZaehlmenge)->setText(QStringLiteral("4"));
    // an unknown target list keeps the dialog open; then list 20 on the chosen location
    QStringList gezeigt;
    // Starts at -1, so a dialog that never opened can be told from a take-over of 0 lines.
    int ergebnis = -1;
    // Capturing by reference works here because the driver runs inside the click below, while
    // these local variables still exist.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* u = qobject_cast<TFInventur_HE_Uebernahme_Stamm*>(&d);
        if (!u) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        gezeigt << u->lbl_ListenNr->text();
        u->edt_ZielListe->setText(QStringLiteral("21"));
        // Called directly to get at the return value; the successful attempt further down goes
        // through the button.
        EXPECT_FALSE(u->_Uebernehmen());
        u->edt_ZielListe->setText(QStringLiteral("20"));
        u->rb_Gewaehlt->setChecked(true);
        EXPECT_FALSE(u->_Uebernehmen());  // no location chosen yet
        u->cb_ZielLagerort->setCurrentIndex(u->cb_ZielLagerort->findText(QStringLiteral("Halle 2")));
        u->btn_Uebernehmen->click();
        // Read while the dialog is certain to exist. After the click on AdvGlowBtn_Uebernahme has
        // returned, the form may be gone.
        ergebnis = u->Uebernommen;
    });
    w->AdvGlowBtn_Uebernahme->click();
    // One entry means that the dialog was opened once, and for the list shown in the window.
    EXPECT_EQ(gezeigt, QStringList{QString::number(w->Kopfnummer())});
    EXPECT_EQ(ergebnis, 1);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte wählen Sie eine gültige Inventur-Zählliste (Stamm) aus.")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte wählen Sie einen gültigen Ziellagerort aus.")));
    transaktionFestschreiben(m_tr.get());
    // The target list 20, the location by its NUMMER 5 and not by its name, the part W-1 and the 4
    // counted pieces.
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER_INVENTUR_KOPF || ':' || LAGERORT_NR || ':' || TEILENR || ':' || "
                                    "cast(INV_ERFASST_MENGE as integer) from INVENTUR_LISTE"))
                  .toString(),
              QStringLiteral("20:5:W-1:4"));
    // the window shows the list again with the line marked
    EXPECT_FALSE(w->grd_Inventurliste->item(0, TFInventur_HE::spSatzNr)->text().isEmpty());
    w->free();
}

// The export dialogs are replaced by functions that write down what they are given, so the test
// can compare the data without a file. The last part checks the title clicks by the messages they
// lead to.
TEST_F(InventurHEFenster, TheLinesGoToTheCsvExportAndTitlesOpenTheirForms)
{
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->show();
    kopfDialog(QStringLiteral("Export"));
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);
    QString betreff;
    QStringList teile;
    // The values are copied out during the call and the data set pointer is not kept, since the
    // data set is the caller's.
    Exportdialoge().Daten = [&](mv::db::DataSet* d, const QString& b) {
        betreff = b;
        for (d->first(); !d->eof(); d->next())
            teile << d->fieldByName(QStringLiteral("TEILENR")).asString();
    };
    w->grd_Inventurliste->findChild<QAction*>(QStringLiteral("pmi_CSVExport"))->trigger();
    // Back to the defaults at once, because the function just used refers to local variables of
    // this test.
    Exportdialoge() = TExportDialoge();
    EXPECT_EQ(betreff, QStringLiteral("Inventurliste_HE_%1").arg(w->Kopfnummer()));
    EXPECT_EQ(teile, QStringList{QStringLiteral("W-1")});
    // the Excel export: the grid export gets a data grid of the shown lines with group and title
    const QString ordnerVorher = Aktuelles_Benutzerverzeichnis;
    Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir();
    QStringList titel, zeile;
    Exportdialoge().Grid = [&](mv::comp::TwowCustomDBGrid* g, const QString&) {
        for (int i = 0; i < g->Columns().Count(); ++i)
            titel << g->Columns().Items(i)->Title();
        // The first record is enough, as the list has one line. The fields are expected in the
        // order of the columns, so that zeile can be indexed with the column constants of the
        // window.
        mv::db::DataSet* d = g->DataSource()->dataSet();
        d->first();
        for (int i = 0; i < d->fieldCount(); ++i)
            zeile << d->field(i).asString();
        return true;
    };
    w->grd_Inventurliste->findChild<QAction*>(QStringLiteral("pmi_ExcelExport"))->trigger();
    Exportdialoge() = TExportDialoge();
    Aktuelles_Benutzerverzeichnis = ordnerVorher;
    // spAnzahl is the number of columns. The two ASSERTs protect the index accesses below, which
    // would run past the end of a shorter list.
    ASSERT_EQ(titel.size(), int(TFInventur_HE::spAnzahl));
    ASSERT_EQ(zeile.size(), int(TFInventur_HE::spAnzahl));
    // Group and title are joined with a blank, here "Auftrag" and "Preismenge".
    EXPECT_EQ(titel[TFInventur_HE::spPreismenge], QStringLiteral("Auftrag Preismenge"));
    EXPECT_EQ(titel[TFInventur_HE::spStammListeNr], QStringLiteral("Übernahme in Stamm-Inventur-Liste Stamm-Liste-Nr."));
    EXPECT_EQ(titel[TFInventur_HE::spKundenNr], QStringLiteral("Kunden-Nr."));
    EXPECT_EQ(zeile[TFInventur_HE::spArtikel], QStringLiteral("W-1"));
    EXPECT_EQ(zeile[TFInventur_HE::spKundenNr],
              scalar(QStringLiteral("select trim(KUNDENNR) from INVENTUR_HE_LISTE where TEILENR = 'W-1'")).toString());
    EXPECT_FALSE(zeile[TFInventur_HE::spBestellmenge].isEmpty());
    EXPECT_FALSE(zeile[TFInventur_HE::spPreismenge].isEmpty());
    // The export has to carry the texts as the window shows them, so field by field is compared
    // with the cell of the same column.
    for (int c = 0; c < TFInventur_HE::spAnzahl; ++c)
        EXPECT_EQ(zeile[c], w->grd_Inventurliste->item(0, c)->text()) << c;
    // the title clicks go to the article and the order form (not linked into this program)
    struct Fall {
        int spalte;
        const char* klasse;
    };
    for (const Fall& f : {Fall{TFInventur_HE::spArtikel, "TFArtikel"}, Fall{TFInventur_HE::spBezeichnung, "TFArtikel"},
                          Fall{TFInventur_HE::spAuftrag, "TFAuftrag"}, Fall{TFInventur_HE::spPosition, "TFAuftrag"}}) {
        m_boxen->clear();
        // A title click works on the current row, so one is chosen first.
        w->grd_Inventurliste->setCurrentCell(0, 0);
        emit w->grd_Inventurliste->horizontalHeader()->sectionClicked(f.spalte);
        // The boxes were cleared before the click, so exactly one belongs to this title. ASSERT,
        // because last() needs a box to return.
        ASSERT_EQ(m_boxen->count(), 1) << f.klasse;
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QLatin1String(f.klasse)));
    }
    m_boxen->clear();
    // The customer title opens no form, so there must be no message either.
    emit w->grd_Inventurliste->horizontalHeader()->sectionClicked(TFInventur_HE::spKunde);
    EXPECT_EQ(m_boxen->count(), 0);
    w->free();
}

// Works with the head dialog alone, without the window. Two heads are written first: one is
// edited, the other is loaded into the same open dialog at the end.
TEST_F(InventurHEFenster, TheHeadDialogsRecordButtonsReadDropAndWriteTheHead)
{
    int a = 0;
    int b = 0;
    {
        // The block ends the writing object before the dialog is created. The commit inside it
        // makes both heads visible outside m_tr.
        TInventurHE he(m_tr.get());
        // The pointer carries the new number back into a or b. The first pair is written with its
        // type because the braced list takes its element type from it; bare braces alone would not
        // compile.
        for (const auto& [nr, titel] : {std::pair<int*, QString>{&a, QStringLiteral("Alt")}, {&b, QStringLiteral("Andere")}}) {
            THEKopf k;
            k.Nummer = *nr = he._Neue_Kopfnummer();
            k.Jahr = 2026;
            k.ErstelltAm = QDateTime::currentDateTime();
            k.Titel = titel;
            he._Kopf_Schreiben(k, true);
        }
        transaktionFestschreiben(m_tr.get());
    }
    auto* k = mv::vcl::createForm<TFInventur_HE_Kopf>(m_haupt);
    // Mode and number are set before show(), as they tell the dialog what to display. With Modus 1
    // it comes up with the stored head, which the next checks confirm.
    k->Modus = 1;
    k->ListenNr = a;
    k->show();
    EXPECT_EQ(k->Schluessel(), QString::number(a));
    EXPECT_EQ(k->edt_Titel->text(), QStringLiteral("Alt"));
    EXPECT_FALSE(k->Geaendert());

    // "Abbrechen" of the record shows the stored head again
    k->edt_Titel->setText(QStringLiteral("Neu"));
    EXPECT_TRUE(k->Geaendert());
    k->Abbrechen();
    EXPECT_EQ(k->edt_Titel->text(), QStringLiteral("Alt"));

    // "Speichern" writes the head through the count list module, no new lines
    k->edt_Titel->setText(QStringLiteral("Umbenannt"));
    ASSERT_TRUE(k->Speichern());
    EXPECT_FALSE(k->Geaendert());
    EXPECT_EQ(scalar(QStringLiteral("select TITEL from INVENTUR_HE_KOPF where NUMMER = %1").arg(a)).toString(),
              QStringLiteral("Umbenannt"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from INVENTUR_HE_LISTE")).toInt(), 0);

    // another head loaded into the open dialog
    ASSERT_TRUE(k->Laden(QString::number(b)));
    // ListenNr has to follow the loaded head, because it names the one the dialog works on.
    EXPECT_EQ(k->ListenNr, b);
    EXPECT_EQ(k->edt_Nummer->text(), QString::number(b));
    EXPECT_EQ(k->edt_Titel->text(), QStringLiteral("Andere"));
    k->free();
}

// One long run over two lists in which later steps rest on earlier ones. The first list is found
// through the selection, filtered, extended and finally deleted; the second one has to be shown
// after that.
TEST_F(InventurHEFenster, HeadDialogSelectionFilterAndSearch)
{
    auto* w = mv::vcl::createForm<TFInventur_HE>(m_haupt);
    w->show();
    EXPECT_FALSE(w->AdvGlowBtn_Delete->isEnabled());
    // a cancelled head leaves nothing behind
    kopfDialog(QStringLiteral("Verworfen"), false, true);
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    // -1 stands for no list shown.
    EXPECT_EQ(w->Kopfnummer(), -1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from INVENTUR_HE_KOPF")).toInt(), 0);

    kopfDialog(QStringLiteral("Erste"), true);
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    const int erste = w->Kopfnummer();
    ASSERT_GT(erste, 0);
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), 1);  // 0 % stays out with every option
    EXPECT_TRUE(w->AdvGlowBtn_Delete->isEnabled());
    kopfDialog(QStringLiteral("Zweite"));
    m_boxen->answer(mv::vcl::mrYes);
    w->AdvGlowBtn_Neu->click();
    const int zweite = w->Kopfnummer();
    // Numbers rise with each new head. The selection below relies on that when it expects zweite
    // in the first row.
    ASSERT_GT(zweite, erste);

    // editing the head renames the list and makes no new lines
    kopfDialog(QStringLiteral("Zweite geändert"));
    w->AdvGlowBtn_Edit->click();
    EXPECT_EQ(w->lbl_Titel->text(), QStringLiteral("%1  (Zweite geändert)").arg(zweite));
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from INVENTUR_HE_KOPF")).toInt(), 2);

    // the selection lists the year's heads, newest first, and hands back the chosen one
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        // The driver plays the whole selection in one go. An ASSERT in here leaves only this
        // function, not the test, so the checks after the key event still run.
        auto* l = qobject_cast<TFInventurListe_HE*>(&d);
        if (!l) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_EQ(l->grd_InventurListe->Count(), 0);  // empty until refreshed
        l->btn_Oeffnen->click();
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es sind keine Inventurlisten ermittelt worden.")));
        l->btn_Aktualisieren->click();
        ASSERT_EQ(l->grd_InventurListe->Count(), 2);
        EXPECT_EQ(l->grd_InventurListe->GetAsStringByIndex(0, QStringLiteral("NUMMER")), QString::number(zweite));
        EXPECT_EQ(l->grd_InventurListe->GetAsStringByIndex(0, QStringLiteral("TITEL")), QStringLiteral("Zweite geändert"));
        // Typed in capitals to show that the title search ignores case: ERSTE finds Erste. It also
        // leaves one row, so that btn_Oeffnen can only hand back that list.
        l->edt_Titel->setText(QStringLiteral("ERSTE"));
        l->btn_Aktualisieren->click();
        ASSERT_EQ(l->grd_InventurListe->Count(), 1);
        // its context menu: the grid's Excel export of the listed heads
        const QString ordnerVorher = Aktuelles_Benutzerverzeichnis;
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir();
        QStringList exportiert;
        Exportdialoge().Grid = [&](mv::comp::TwowCustomDBGrid* g, const QString&) {
            mv::db::DataSet* d = g->DataSource()->dataSet();
            for (d->first(); !d->eof(); d->next())
                exportiert << d->fieldByName(QStringLiteral("NUMMER")).asString() + QLatin1Char('/')
                                  + d->fieldByName(QStringLiteral("TITEL")).asString();
            return true;
        };
        l->pmi_Export->trigger();
        Exportdialoge() = TExportDialoge();
        Aktuelles_Benutzerverzeichnis = ordnerVorher;
        EXPECT_EQ(exportiert, QStringList{QStringLiteral("%1/Erste").arg(erste)});
        l->btn_Oeffnen->click();
    });
    // sendEvent returns after the modal dialog has been dealt with, so the chosen list can be
    // checked right away.
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &f8);
    EXPECT_EQ(w->Kopfnummer(), erste);
    EXPECT_EQ(w->edt_InventurListeNr->text(), QString::number(erste));

    // the filter of the degree found and the search by order
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100 where NUMMER_INVENTUR_HE_KOPF = %1").arg(erste));
    transaktionFestschreiben(m_tr.get());
    // The line was just raised to 100 in the table, so a filter for less than 100 has to hide the
    // only row.
    w->cb_Filter->setCurrentIndex(1);  // below 100 % found
    w->btn_Filter_Aktualisieren->click();
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), 0);
    w->btn_Alles_Zuruecksetzen->click();
    EXPECT_EQ(w->cb_Filter->currentIndex(), 0);
    w->btn_Filter_Aktualisieren->click();
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 1);
    w->edt_Suche_Auftrag->setText(QStringLiteral("4711"));
    EXPECT_TRUE(w->_Suchen());
    w->edt_Suche_Auftrag->setText(QStringLiteral("4712"));
    EXPECT_FALSE(w->_Suchen());

    // an order position added by hand goes in once
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* a = qobject_cast<TFInventur_HE_Liste_Append*>(&d);
        if (!a) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        a->btn_Uebernehmen->click();  // empty: refused, stays open
        // The blanks around the number must not matter. Position 2 is used because its degree of 0
        // kept it out when the list was made, so it can still be added.
        a->edt_Auftragsnummer->setText(QStringLiteral(" 4711 "));
        a->edt_Auftragsposition->setText(QStringLiteral("2"));
        a->btn_Uebernehmen->click();
    });
    w->_Hinzufuegen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Geben Sie bitte eine gültige Auftragsnummer ein.")));
    ASSERT_EQ(w->grd_Inventurliste->rowCount(), 2);
    // The same driver types 4711/2 a second time, which is now a duplicate and must not add a row.
    w->_Hinzufuegen();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Auftragsnummer \"4711/2\" ist bereits in der Inventurzählliste vorhanden."));
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), 2);
    // _Entfernen works on the current row, so one is chosen before the call.
    w->grd_Inventurliste->setCurrentCell(1, 0);
    m_boxen->answer(mv::vcl::mrYes);
    w->_Entfernen();
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), 1);

    // a typed number that is none
    w->edt_InventurListeNr->setText(QStringLiteral("x1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w->edt_InventurListeNr, &enter);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die von Ihnen eingegebene Inventurlistennummer ist ungültig / fehlerhaft.")));

    // deleting names the list shown next
    m_boxen->answer(mv::vcl::mrYes);
    // The click goes through both boxes, the question and the result, before it returns. Both
    // answers are therefore given beforehand.
    m_boxen->answer(mv::vcl::mrOk);
    w->AdvGlowBtn_Delete->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Inventurliste \"%1 wurde erfolgreich gelöscht.\r\nDie "
                                                   "Inventurliste mit der Nummer \"%2\" wird jetzt geladen.")
                                        .arg(erste)
                                        .arg(zweite));
    EXPECT_EQ(w->Kopfnummer(), zweite);
    EXPECT_EQ(w->Schluessel(), QString::number(zweite));

    // a number that names no list keeps the shown one with its lines
    const int zeilen = w->grd_Inventurliste->rowCount();
    // The row count was taken before this attempt, since a failed load must leave the shown lines
    // as they are.
    w->edt_InventurListeNr->setText(QStringLiteral("999999"));
    QCoreApplication::sendEvent(w->edt_InventurListeNr, &enter);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Inventurzählliste \"999999\" konnte nicht geöffnet werden."));
    EXPECT_EQ(w->Kopfnummer(), zweite);
    EXPECT_EQ(w->Schluessel(), QString::number(zweite));
    EXPECT_EQ(w->grd_Inventurliste->rowCount(), zeilen);
    EXPECT_TRUE(w->AdvGlowBtn_Delete->isEnabled());
    w->free();
}

} // namespace
