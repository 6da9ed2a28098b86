// The overview against a database: what it lists, its figures, the grouped
// print rows and the actions that need rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "components/diagramme/saeulendiagramm.h"
#include "components/grid/dbgrid.h"
#include "components/grid/gridconfig.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/globals.h"
#include "core/services/shellstart.h"
#include "orders/daten/dataauftrag.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "orders/uebersicht/foffkundauf_auswertung.h"
#include "core/launcher/formularregister.h"
#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <QTreeWidget>
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include <QListWidget>
#include "core/data/testing/stammdatentest.h"
#include "schema/testing/testdatabase.h"

namespace {

// Runs the overview window against a small set of rows written afresh for each test: two orders
// with four positions, of which two belong in the list. The tests call the window's methods
// directly and read the outcome from its grids and labels, from message boxes, from files or from
// the tables. Windows come from one helper that remembers them, and TearDown frees them before the
// report module they may use. User number, report module and file dialog driver are global state,
// set for a test and put back afterwards.
class Auftragsuebersicht_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_report = std::make_unique<T_dataReport>();
        _dataReport = m_report.get();
        // The print rows are stored under this number, and the saved grid layout depends on it
        // too.
        Aktuelle_Benutzernummer = 7;
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, PLZ_ORT) values ('10001', 'ALPHA', '12345 Adorf')"));
        // The list's condition leaves out customer number '0', so the order of this customer must
        // not appear.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('0', 'INTERN')"));
        // 260 characters, longer than the 200 the print table is expected to hold, so that the cut
        // can be tested.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('W-40', 1, 'E', '%1')")
                 .arg(QString(260, QLatin1Char('w'))));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('TEXT', 2, 'E', 'Text')"));
        kopf(1, QStringLiteral("10001"));
        kopf(2, QStringLiteral("0"));
        // an open position, one of quantity 0 and value 0, a text line, and
        // one of the internal customer
        position(11, 1, 1, QStringLiteral("W-40"), 10, 4, 200, QStringLiteral("A"));
        // Quantity and value of 0 would be the divisors of the percentages, which must come out as
        // 0 here.
        position(12, 1, 2, QStringLiteral("W-40"), 0, 0, 0, QStringLiteral("A"));
        position(13, 1, 3, QStringLiteral("TEXT"), 1, 0, 0, QStringLiteral("T"));
        position(14, 2, 1, QStringLiteral("W-40"), 5, 0, 50, QStringLiteral("A"));
    }
    void TearDown() override
    {
        // The windows go first, while the report module is still there; only then is the global
        // pointer cleared and the module destroyed.
        for (mv::vcl::Form* f : m_formulare)
            f->free();
        _dataReport = nullptr;
        m_report.reset();
        Aktuelle_Benutzernummer = 0;
        // The driver set by the export test refers to local variables of that test, so it must not
        // outlive it.
        _Datei_Dialog_Treiber_Setzen(nullptr);
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    void kopf(int nr, const QString& kunde)
    {
        // With dots Firebird reads the date as day, month, year: 1 March 2026, a Sunday and so the
        // last day of ISO week 9. The chart test relies on this.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM) values (%1, '%2', "
                            "'Auftrag', '01.03.2026')")
                 .arg(nr)
                 .arg(kunde));
    }
    void position(int nummer, int auftrag, int pos, const QString& artikel, double menge, double geliefert, double wert,
                  const QString& preisart)
    {
        // The customer follows from the order: order 2 belongs to customer '0', others to '10001'.
        // The value is written to both BESTELLWERT and SUMME. The unit price is fixed at 20, so
        // positions of one article form a single group in the grouped list. LIEFERKZ 'N' is what
        // the filter for open orders looks for.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                            "BESTELLWERT, SUMME, EINZELPREIS, PREISART, LIEFERKZ, TERMIN) values (%1, %2, %3, "
                            "iif(%2 = 2, '0', '10001'), '%4', %5, %6, %7, %7, 20, '%8', 'N', '15.03.2026')")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(artikel)
                 .arg(menge)
                 .arg(geliefert)
                 .arg(wert)
                 .arg(preisart));
    }
    TFOffKundAuf2* fenster()
    {
        auto* f = mv::vcl::createForm<TFOffKundAuf2>(nullptr);
        // Remembered for TearDown, so a test need not free its windows, even when an assertion
        // ends it early.
        m_formulare << f;
        f->show();
        return f;
    }
    std::unique_ptr<T_dataReport> m_report;
    QList<mv::vcl::Form*> m_formulare;
};

TEST_F(Auftragsuebersicht_DB, ListsArticlePositionsOfRealCustomersWithTheirFigures)
{
    // Both kinds of evaluation must give the same rows and figures. Each pass opens its own
    // window, so the second does not inherit anything from the first.
    for (const bool schnell : {false, true}) {
        TFOffKundAuf2* f = fenster();
        f->_Schnellauswertung_Setzen(schnell);
        f->BtStartenClick();
        auto* g = f->wowGridAuftrag;
        // Of four positions, the one with price kind 'T' and the one of customer '0' drop out.
        ASSERT_EQ(g->Count(), 2) << "text lines and the internal customer are never listed";
        g->First();
        EXPECT_EQ(g->GetAsInteger(QStringLiteral("AUFPOS")), 1);
        // 4 delivered of 10 ordered is 40 percent.
        EXPECT_DOUBLE_EQ(g->GetAsFloat(QStringLiteral("ERFUELLUNGSGRAD")), 40.0);
        g->Next();
        EXPECT_EQ(g->GetAsInteger(QStringLiteral("AUFPOS")), 2);
        EXPECT_DOUBLE_EQ(g->GetAsFloat(QStringLiteral("ERFUELLUNGSGRAD")), 0.0) << "quantity 0";
        EXPECT_DOUBLE_EQ(g->GetAsFloat(QStringLiteral("BERGESAMTKOSTPROZ")), 0.0) << "value 0";
        EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("2"));
        // The sum over both rows, 10 + 0, with a decimal comma and two decimals; the order value
        // is 200 + 0 in the same way.
        EXPECT_EQ(f->lbl_Bestellmenge->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f->lbl_Bestellwert->text(), QStringLiteral("200,00"));
    }
}

TEST_F(Auftragsuebersicht_DB, StartedByTheMainWindowItEvaluatesQuicklyWithFiltersHidden)
{
    TFOffKundAuf2* f = fenster();
    // This call ticks the box, hides the filters and leaves the evaluation to a timer, unlike
    // _Schnellauswertung_Setzen followed by a start, as used in the test above.
    f->_Schnellauswertung(true);
    EXPECT_TRUE(f->chbx_Schnellauswertung->isChecked());
    EXPECT_FALSE(f->ip_FilterContainer->isVisible());
    EXPECT_FALSE(f->Startmodus);
    EXPECT_EQ(f->wowGridAuftrag->Count(), 0) << "the list follows half a second later";
    QElapsedTimer uhr;
    uhr.start();
    // The timer can fire only while events are processed, so they are pumped in slices of up to 50
    // ms. After 30 seconds the loop gives up, so a list that stays empty ends in a failed check
    // and not in a hang.
    while (f->wowGridAuftrag->Count() == 0 && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(f->wowGridAuftrag->Count(), 2);
    // a later tick by hand does not collapse or start anything
    f->_Schnellauswertung_Setzen(false);
    EXPECT_FALSE(f->tmr_Schnellauswertung->isActive());
}

TEST_F(Auftragsuebersicht_DB, CustomerPresetAndFiltersNarrowTheList)
{
    TFOffKundAuf2* f = fenster();
    // An unknown customer number is refused with false.
    EXPECT_FALSE(f->_Kunde_Vorbelegen(QStringLiteral("99999")));
    ASSERT_TRUE(f->_Kunde_Vorbelegen(QStringLiteral("10001")));
    // The label shows the number with postcode and town, while the filter description below uses
    // the search name.
    EXPECT_EQ(f->LKundennr->text(), QStringLiteral("10001 (12345 Adorf)"));
    f->edBestellNr->setText(QStringLiteral("gibt es nicht"));
    f->BtStartenClick();
    EXPECT_EQ(f->wowGridAuftrag->Count(), 0);
    // Without rows the count shows dashes and not a zero.
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("---"));
    EXPECT_TRUE(f->Filterbeschreibung().contains(QStringLiteral("Kunde = 10001 (ALPHA)")));
    f->Filter_Loeschen();
    f->BtStartenClick();
    // Both rows belong to customer 10001, so having them back shows that the order number filter
    // is gone.
    EXPECT_EQ(f->wowGridAuftrag->Count(), 2);
}

TEST_F(Auftragsuebersicht_DB, GroupedListAndItsPrintRows)
{
    TFOffKundAuf2* f = fenster();
    f->BtStartenClick();
    // Index 1 is the page with the grouped list. Switching to it is enough to fill it from the
    // search already made.
    f->aopgr_Auftraege->setCurrentIndex(1);
    auto* g = f->wowgrd_AufPos_ArtikelGruppiert;
    ASSERT_EQ(g->Count(), 1) << "one article, one unit price";
    // Positions 11 and 12 share article and unit price, so they become one row with count 2 and
    // value 200 + 0.
    EXPECT_DOUBLE_EQ(g->GetAsFloat(QStringLiteral("ANZAHL_AUFPOS")), 2);
    EXPECT_DOUBLE_EQ(g->GetAsFloat(QStringLiteral("SUMME_BESTELLWERT")), 200);
    // an earlier run's rows of the user go; the text is cut to 200
    exec(QStringLiteral("insert into DRUCK_OFFKUNDAUF_ART_GRUPPIERT (NUMMER, USERNR, DRUCKID) values (-5, 7, 1)"));
    const int druckId = f->_Auftraege_ArtikelGruppiert_Drucken();
    // Success returns a positive print id; -1 stands for failure, as the end of this test shows.
    ASSERT_GT(druckId, 0);
    // The row planted beforehand is gone and the one group has been written, which leaves exactly
    // one row for user 7.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DRUCK_OFFKUNDAUF_ART_GRUPPIERT where USERNR = 7")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select char_length(ARTIKELBEZ) from DRUCK_OFFKUNDAUF_ART_GRUPPIERT where DRUCKID = %1")
                         .arg(druckId))
                  .toInt(),
              200);

    // the print table refusing the row: reported under the window's routine, no print id
    exec(QStringLiteral("create exception TEST_NEIN_GRUPPIERT 'nein'"));
    // The trigger raises its exception before each insert, so the routine meets a real database
    // error.
    exec(QStringLiteral("create trigger TEST_GRUPPIERT for DRUCK_OFFKUNDAUF_ART_GRUPPIERT before insert as begin "
                        "exception TEST_NEIN_GRUPPIERT; end"));
    EXPECT_EQ(f->_Auftraege_ArtikelGruppiert_Drucken(), -1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFOffKundAuf2._Auftraege_ArtikelGruppiert_Drucken()"));
    // Only the beginning of the message is compared.
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Erzeugen der Druckdaten für Anwender.")));
}

TEST_F(Auftragsuebersicht_DB, ActionsWithoutRowsSaySo)
{
    // No search is started, so the list is still empty when both actions are called.
    TFOffKundAuf2* f = fenster();
    f->Statistik();
    f->Drucken();
    // The whole list of boxes is compared, in the order of the two calls, so an extra message
    // would fail the test as well.
    EXPECT_EQ(m_boxen->texts(),
              (QStringList{QStringLiteral("Es sind keine Daten zur Anzeige der Statistik vorhanden."),
                           QStringLiteral("Keine Daten zum Drucken vorhanden.")}));
}

TEST_F(Auftragsuebersicht_DB, CsvExportOfTheVisibleColumns)
{
    TFOffKundAuf2* f = fenster();
    f->BtStartenClick();
    const QString ordner = mv::testing::ownTestDir();
    QString vorschlag;
    // The driver stands in for the user: it first notes the suggested file name, then selects a
    // file in the test's own folder and accepts with true.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        vorschlag = d.selectedFiles().value(0);
        d.selectFile(ordner + QStringLiteral("/liste.csv"));
        return true;
    });
    // Set before the export starts, so that a question raised during it finds its answer.
    m_boxen->answer(mv::vcl::mrNo);
    f->CSV_Export();
    // The two groups of six digits vary, so the suggestion is matched by pattern; the anchors
    // forbid anything before or after the name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Uebersicht_Kundenauftraege_\\d{6}_\\d{6}\\.csv$"))
                    .match(QFileInfo(vorschlag).fileName())
                    .hasMatch())
        << vorschlag.toStdString();
    QFile csv(ordner + QStringLiteral("/liste.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\"W-40\""))) << text.toStdString();
    // The field name of a column that is not shown may not occur anywhere in the file.
    EXPECT_FALSE(text.contains(QStringLiteral("RDECKUNG_STATUS")));
}

TEST_F(Auftragsuebersicht_DB, PrintsBothListsWithTheirFilter)
{
    // Both reports share the file and the group and differ in their subgroup, which is what ties
    // each one to its page of the window.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                        "REPORTUNTERGRUPPE) values (1, 'Auftragsuebersicht', 'Auftragsuebersicht.rav', "
                        "'Auftragspositionen', 'RGKundenauftragsübersicht2', 'Auftragspositionen')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                        "REPORTUNTERGRUPPE) values (2, 'AuftragsuebersichtArtikel', 'Auftragsuebersicht.rav', "
                        "'Artikelweise', 'RGKundenauftragsübersicht2', 'Auftragspositionen gruppiert nach Artikel')"));
    for (int nr : {1, 2})
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                 .arg(nr));
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_UEBERSICHT_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Ticks every report the dialog offers. The test can therefore tell from the printed text
    // whether the window offered only the report of the current page.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    TFOffKundAuf2* f = fenster();
    // Both listed rows have this article, so the filter removes nothing but gives the printout a
    // filter text to show.
    f->edArtikelNr->setText(QStringLiteral("W-40"));
    f->BtStartenClick();
    // Reads the PDFs and deletes them, so the second call sees only what the second print
    // produced.
    auto pdfs = [&] {
        QString text;
        for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")})) {
            text += pdfText(ordner + p);
            QFile::remove(ordner + p);
        }
        return text;
    };
    f->Drucken();
    QString text = pdfs();
    EXPECT_TRUE(text.contains(QStringLiteral("Übersicht Kundenaufträge"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel-Nr. = W-40"))) << "the filter text";
    EXPECT_TRUE(text.contains(QStringLiteral("Auftragspositionen: 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("nach Artikel gruppiert"))) << "only the page's own report";
    // The same action now has to print the other report, because the grouped page is in front.
    f->aopgr_Auftraege->setCurrentIndex(1);
    f->Drucken();
    text = pdfs();
    EXPECT_TRUE(text.contains(QStringLiteral("nach Artikel gruppiert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("200,00")));
    mv::vcl::Form::setModalDriver(nullptr);
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
}

TEST_F(Auftragsuebersicht_DB, StatisticsChartsTheListedPositionsPerRunAndPrintsThem)
{
    Formularregister().registrieren<TFOffKundAuf_Auswertung>(QStringLiteral("TFOffKundAuf_Auswertung"));
    T_dataAuftrag auftrag;
    TFOffKundAuf2* f = fenster();
    f->BtStartenClick();
    ASSERT_EQ(f->wowGridAuftrag->Count(), 2);
    // topLevelWidgets promises no order, and none is needed: both charts are built from the same
    // list and must show the same figures.
    auto offen = [] {
        QList<TFOffKundAuf_Auswertung*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TFOffKundAuf_Auswertung*>(w); c && c->isVisible())
                l << c;
        return l;
    };
    // Each call writes the two listed positions again as a run of its own, so the temporary table
    // holds four rows while each chart may count only two.
    f->Statistik();
    f->Statistik();
    const QList<TFOffKundAuf_Auswertung*> charts = offen();
    // If a chart is missing, the texts of the message boxes are printed, since they may tell why.
    ASSERT_EQ(charts.size(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    for (TFOffKundAuf_Auswertung* c : charts) {
        EXPECT_EQ(c->Gesamtanzahl(), 2) << "\"Statistik\" twice never doubles a chart's rows";
        // the counts shown, the values kept in the second series
        EXPECT_EQ(c->chrt_Auswertung->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("03/26")});
        // Both positions were ordered on 1 March 2026, so the month has one point with count 2 and
        // value 200. The series not chosen reports no shown values.
        EXPECT_EQ(c->chrt_Auswertung->Gezeigte_Werte(QStringLiteral("Series1")), QList<double>{2});
        EXPECT_TRUE(c->chrt_Auswertung->Gezeigte_Werte(QStringLiteral("Series2")).isEmpty());
        EXPECT_EQ(c->chrt_Auswertung->Titel().value(1), QStringLiteral("Aufträge gesamt: 2"));
        EXPECT_EQ(c->chrt_Auswertung->Titel().value(2), QStringLiteral("Bestellwert gesamt: 200,00 €"));
    }
    TFOffKundAuf_Auswertung* c = charts.last();
    // Checking the button regroups at once, without a new search. The single order date falls into
    // ISO week 9, hence one line "09/26" under the heading "KW".
    c->rb_woechentlich->setChecked(true);
    EXPECT_EQ(c->lvw_Auswertung->topLevelItemCount(), 1);
    EXPECT_EQ(c->lvw_Auswertung->topLevelItem(0)->text(0), QStringLiteral("09/26"));
    EXPECT_EQ(c->lvw_Auswertung->headerItem()->text(0), QStringLiteral("KW"));
    c->rb_Bestellwert->setChecked(true);
    EXPECT_EQ(c->chrt_Auswertung->Gezeigte_Werte(QStringLiteral("Series2")), QList<double>{200})
        << "switching shows the values of the points kept";
    EXPECT_TRUE(c->chrt_Auswertung->Gezeigte_Werte(QStringLiteral("Series1")).isEmpty());
    // No order date filter was set, so the title ends after the time range.
    EXPECT_EQ(c->chrt_Auswertung->Titel().value(0), QStringLiteral("Bestellwert der Aufträge (wöchentlich)"));
    // Showing values, the total has no euro sign; showing counts, it had one.
    EXPECT_EQ(c->chrt_Auswertung->Titel().value(2), QStringLiteral("Bestellwert gesamt: 200,00"));

    const QString pdf = mv::testing::ownTestDir() + QStringLiteral("/diagramm.pdf");
    {
        // The printer must be gone before the PDF is read, hence the inner block.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        c->Grafik_Drucken(&drucker);
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Aufträge gesamt: 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("09/26"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bestellwert der Aufträge (wöchentlich)"))) << "the title as switched, not as built";

    charts.first()->close();
    // Closing alone does not complete the removal here: pending deletions run only when these
    // events are sent, as the test has no event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Four rows before, less the two of the closed chart.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMP_AUFTRAGUEBERSICHT")), 2)
        << "closing one chart leaves the other's rows";
    // Evaluating again after the other chart is gone shows that this one's rows are still there to
    // be read.
    c->_Auswertung();
    EXPECT_EQ(c->Gesamtanzahl(), 2);
    c->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last chart takes its rows along, so no run leaves anything in the table.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMP_AUFTRAGUEBERSICHT")), 0);
}

} // namespace

TEST_F(Auftragsuebersicht_DB, EachUserGetsTheGridLayoutHeSaved)
{
    // Reads the width of the first column, which stands for the whole layout here.
    auto breite = [](TFOffKundAuf2* f) { return f->wowGridAuftrag->Columns().Items(0)->Width(); };
    TFOffKundAuf2* a = fenster();
    // Taken before anything is saved, so it is the width a user without a layout of his own gets.
    const int vorgabe = breite(a);
    a->wowGridAuftrag->Columns().Items(0)->SetWidth(vorgabe + 37);
    a->wowGridAuftrag->Configuration().SaveConfig(0, QStringLiteral("Standard"));
    // A newly opened window of the same user must come up with the saved width.
    EXPECT_EQ(breite(fenster()), vorgabe + 37);
    // User 8 has saved nothing, so his window must show the default and not user 7's width.
    // TearDown sets the number back to 0.
    Aktuelle_Benutzernummer = 8;
    EXPECT_EQ(breite(fenster()), vorgabe);
}
