// The stock overview prints the listed movements and stock levels through
// the print dialog (PDF); the total-stock pages and an empty page print nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include "stock/uebersicht/seitenhilfen.h"
#include "stock/uebersicht/uebersichtsraster.h"
#include <QLineEdit>
#include <QStackedWidget>
#include <QLabel>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "output/testing/druckumgebung.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/flageruebersicht.h"

namespace {

// Prints pages of the overview into PDF files and checks the text found in them. SetUp books
// stock, registers the reports and opens the form; a test then activates a page, loads it with
// aktualisieren and prints it with drucken, which also notes how many reports were offered. A page
// has to be loaded before it can be printed. The database transaction and the recorded message
// boxes come from the base class.
class UebersichtDruck : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_UEBERSICHT_PROJECTS));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        // The price of 10 is what makes the stock of 5.5 pieces worth 55,00 in the printed value.
        exec(QStringLiteral("update ARTIKEL set KALKEKPREIS = 10 where ARTIKELNR = 'A-1'"));
        int nr = 1;
        for (const char* bericht : {"Lagerbewegungen", "Lagerbewegungen2", "LagerUebersicht1", "LagerUebersicht2", "LagerUebersicht3",
                                    "LagerUebersichtArtVK"}) {
            // arg replaces every occurrence of a marker, so the one name fills both REPORT and
            // REPORTNAME.
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                                "'Lageruebersicht.rav', '%2')")
                     .arg(nr)
                     .arg(QLatin1String(bericht)));
            // The number is raised only here, after both inserts have used it, so each list row
            // points at the report row written just before.
            exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                                "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                     .arg(nr++));
        }
        // The two bookings leave 7.5 - 2 = 5.5 pieces in stock, the sum looked for in both prints.
        buchen(bewegung(7.5));
        buchen(bewegung(-2));
        // Committed before the form exists, so that it finds the rows whichever transaction it
        // reads with.
        if (m_tr->active())
            m_tr->commit();
        m_fenster = mv::vcl::createForm<TFLagerUebersicht>(nullptr);
        m_fenster->show();
        // the lists load from the wait panel's timer; here without its pause
        for (auto* t : m_fenster->findChildren<QTimer*>(QStringLiteral("tmr_ListeLaden")))
            t->setInterval(0);
    }
    // "Aktualisieren" and the wait panel's timer
    template <class Seite>
    void aktualisieren(Seite* s)
    {
        // The click only starts the timer, so events are processed until the list has been loaded.
        // After 30 seconds the loop gives up and leaves the failure to the checks that follow; the
        // last round handles events posted by the loading itself.
        s->btn_Aktualisieren->click();
        QElapsedTimer uhr;
        uhr.start();
        while (s->Laden->Wartet() && uhr.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes first, while the print environment and the database it works with still
        // exist.
        m_fenster->free();
        m_druck.reset();
        LagerTest::TearDown();
    }
    // prints through the dialog (every offered report ticked); the text of the new PDFs
    QString drucken() { return m_druck->drucken(m_fenster->btn_Drucken, &m_angeboten); }
    int druckzeilen() { return datenzugriff::wert(m_tr.get(), QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(); }

    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    TFLagerUebersicht* m_fenster = nullptr;
    // Set by each call of drucken to the number of reports the dialog offered, so it has to be
    // read before the next print.
    int m_angeboten = 0;
};

TEST_F(UebersichtDruck, MovementsAndStockLevelsToPdf)
{
    m_fenster->Seite_Aktivieren(21);
    aktualisieren(m_fenster->LagerBew_Artikel);
    ASSERT_EQ(m_fenster->LagerBew_Artikel->grdLagerbewegung->rowCount(), 2);
    QString text = drucken();
    // Of the six registered reports only the two for movements are offered on this page.
    EXPECT_EQ(m_angeboten, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerbewegungen Artikel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("7,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-2,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("5,50")));  // the part's sum
    EXPECT_EQ(druckzeilen(), 0);                          // the print rows are gone afterwards

    // sold once at 4,00: the average sales price of the stock at the sales price
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM) values (1, 'Auftrag', '2024-06-01')"));
    // One piece sold at 4 gives an average sales price of 4, hence 5.5 x 4 = 22,00 as the sales
    // value below.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE) "
                        "values (1, 1, 1, 'A-1', 1, 4, 0)"));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(11);
    TLagerUeb_LagerBestand* s = m_fenster->LagerBestand_Artikel;
    // Showing the values also counts as a reason to load: without it or a filter the article page
    // would only show a message.
    s->chbx_MitLagerwert->setChecked(true);
    aktualisieren(s);
    // Both bookings share part, location and batch, so they fold into one stock level.
    ASSERT_EQ(s->grdLagerBestand->rowCount(), 1);
    // Only the PDFs of this print are read, so texts from the movement print cannot satisfy the
    // checks below.
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerbestände Artikel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5,500")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerwert: 55,00"))) << text.toStdString();
    EXPECT_EQ(druckzeilen(), 0);
    // the variants: per article with its sum, and at the average sales price
    EXPECT_EQ(m_angeboten, 4);
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerbestände Artikel je Artikel")));
    EXPECT_TRUE(text.contains(QStringLiteral("Summe Artikel:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerbestände Artikel zum Verkaufspreis")));
    EXPECT_TRUE(text.contains(QStringLiteral("VK-Wert: 22,00"))) << text.toStdString();
}

// the shelf labels of the stock levels: one label per listed part, location and batch
TEST_F(UebersichtDruck, StockLevelLabelsToPdf)
{
    // Starts above the numbers 1 to 6 that SetUp has used for its reports.
    int nr = 20;
    for (const char* bericht : {"Artikeletiketten", "Artikeletiketten_1330x750", "Artikeletiketten_1030x600",
                                "Artikeletiketten_510x287", "Materialetiketten"}) {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                            "'Lageretiketten.rav', '%2')")
                 .arg(nr)
                 .arg(QLatin1String(bericht)));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                 .arg(nr++));
    }
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (501, 'Blech')"));
    // Batch 4 gives A-1 a second stock level beside the 5.5 pieces without a batch, hence two
    // labels in each size.
    buchen(bewegung(3, 1, 4, QStringLiteral("A-1")));
    buchen(bewegung(2, 1, 0, QStringLiteral("501"), QStringLiteral("M")));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(11);
    TLagerUeb_LagerBestand* s = m_fenster->LagerBestand_Artikel;
    s->edTeileNr->setText(QStringLiteral("A-1"));
    aktualisieren(s);
    ASSERT_EQ(s->grdLagerBestand->rowCount(), 2);  // without batch and batch 4
    QString text = drucken();
    EXPECT_EQ(m_angeboten, 8);  // four lists, four label sizes
    // two labels in each size
    EXPECT_EQ(text.count(QStringLiteral("Lagerort: Halle 1 Charge:")), 8) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lagerort: Halle 1 Charge: 4"))) << text.toStdString();
    EXPECT_EQ(druckzeilen(), 0);
    // the material labels
    m_fenster->Seite_Aktivieren(12);
    // No filter is set here: unlike the article page, the material page loads without one.
    aktualisieren(m_fenster->LagerBestand_Material);
    ASSERT_EQ(m_fenster->LagerBestand_Material->grdLagerBestand->rowCount(), 1);
    text = drucken();
    // Of all the registered reports, the material page offers just the material label.
    EXPECT_EQ(m_angeboten, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("501")));
    EXPECT_TRUE(text.contains(QStringLiteral("Blech"))) << text.toStdString();
}

TEST_F(UebersichtDruck, PagesThatPrintNothingSayWhy)
{
    struct Fall {
        int knoten;  // 0: no page chosen
        const char* meldung;
    };
    // Node 0 has to come first, because it relies on no page having been activated yet. The last
    // two pages give their own message although they are not loaded either.
    for (const Fall& f : {Fall{0, "Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."},
                          Fall{21, "Bitte starten Sie zuerst die Auswertung."},
                          Fall{12, "Bitte starten Sie zuerst die Auswertung."},
                          Fall{31, "Diese Funktionalität steht derzeit nicht zur Verfügung."},
                          Fall{32, "Diese Funktionalität steht derzeit nicht zur Verfügung."}}) {
        SCOPED_TRACE(f.knoten);
        // Emptied for each case, so that the count of one below belongs to this click.
        m_boxen->clear();
        if (f.knoten)
            m_fenster->Seite_Aktivieren(f.knoten);
        // Clicked directly and not through drucken, since a message is expected here instead of a
        // print dialog.
        m_fenster->btn_Drucken->click();
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(f.meldung));
    }
}

} // namespace
