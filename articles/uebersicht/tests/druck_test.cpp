// The article overview prints the listed articles as "ArtikelListe" and
// with their prices as "ArtikelPreise" (PDF through the print dialog).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "articles/daten/dataartikel.h"
#include "articles/uebersicht/fartikeluebersicht.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckumgebung.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"

namespace {

// Gives each print test a database with master data, a print environment and the article data
// module. The tests insert articles, prices and report entries, press the overview's own print
// button and judge the result by the text of the PDFs it produced.
class UebersichtDruck : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_UEBERSICHT_PROJECTS));
        m_artikel = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        // Both are released by hand because the fixture's members would otherwise outlive
        // StammdatenTest::TearDown and be destroyed only after the base had cleaned up.
        m_druck.reset();
        m_artikel.reset();
        StammdatenTest::TearDown();
    }
    // Sets up the article list alone, without the price report, for tests that care about which
    // articles are printed. The REPORTLISTE row refers to its report through REPORTOBJEKTNR 1, so
    // the two numbers must agree.
    void berichteAnlegen()
    {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, "
                            "'ArtikelListe', 'Artikeluebersicht.rav', 'Artikelliste')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (1, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    }
    // prints through the dialog (every report ticked) and gives the text of
    // the new PDFs
    QString drucken(TFArtikelUebersicht* u) { return m_druck->drucken(u->btn_Drucken); }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    std::unique_ptr<T_dataArtikel> m_artikel;
};

// One article has two prices and the other has none. The search leaves only WINKEL-40, both
// reports are printed in a single run, and the text of all PDFs is checked together.
TEST_F(UebersichtDruck, ListAndPricesOfTheListedArticles)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('WINKEL-40', 1, 'E', "
                        "'Blechwinkel 40x40')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('LASCHE-60', 2, 'E', 'Lasche')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ABMENGE, WERT, GUELTIGVON) values (1, 'P', "
                        "'WINKEL-40', 1, 4.25, '01.01.2024')"));
    // This price belongs to a customer and starts at quantity 100. No customer is chosen in the
    // test, so it has to appear in print beside the general price.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, ABMENGE, WERT, GUELTIGVON) values (2, "
                        "'P', 'WINKEL-40', '10001', 100, 3.75, '01.01.2024')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'ArtikelListe', "
                        "'Artikeluebersicht.rav', 'Artikelliste')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (2, 'ArtikelPreise', "
                        "'Artikeluebersicht.rav', 'Artikelpreise')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (1, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (2, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    auto* u = mv::vcl::createForm<TFArtikelUebersicht>(nullptr);
    u->show();
    // The percent sign makes this a pattern. It keeps LASCHE-60 out of the list, which the later
    // check for its absence depends on.
    u->edt_ArtikelNrVon->setText(QStringLiteral("WINKEL%"));
    u->_Aktualisieren();
    ASSERT_TRUE(u->btn_Drucken->isEnabled());
    // The click below does not return until the print dialog is closed, so the steps to take
    // inside the dialog have to be in place beforehand.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        // Any other modal form is cancelled, so that an unexpected one ends and the test goes on
        // to fail at its checks instead of waiting for input.
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // both reports
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    u->btn_Drucken->click();
    const QStringList pdfs = QDir(Aktuelles_Benutzerverzeichnis).entryList({QStringLiteral("*.pdf")});
    ASSERT_FALSE(pdfs.isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    QString text;
    // entryList gives bare file names, and the directory is put in front without a separator, so
    // Aktuelles_Benutzerverzeichnis has to end with one.
    for (const QString& p : pdfs)
        text += pdfText(Aktuelles_Benutzerverzeichnis + p);
    EXPECT_TRUE(text.contains(QStringLiteral("Artikelliste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("LASCHE-60"))) << "only the listed articles";
    EXPECT_TRUE(text.contains(QStringLiteral("Artikelpreise")))
        << pdfs.join(QLatin1Char(',')).toStdString() << m_boxen->texts().join(QLatin1Char('|')).toStdString()
        << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The prices go in as 4.25 and 3.75 and are expected with a decimal comma, so this covers the
    // number format of the report too.
    EXPECT_TRUE(text.contains(QStringLiteral("4,25"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,75"))) << text.toStdString();
    // The print run has to leave no rows behind in TEMP_DRUCK.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    u->free();
}

// Takes one search result through three states of marking: all rows, a single row, none. It checks
// what Markierte_Nummern reports and what reaches the paper.
TEST_F(UebersichtDruck, MarkedRowsAndTheChosenCustomerArePrinted)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    const QString artikel = QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ");
    exec(artikel + QStringLiteral("('WINKEL-40', 1, 'E', 'Winkel')"));
    exec(artikel + QStringLiteral("('LASCHE-60', 2, 'E', 'Lasche')"));
    // two price rows of one article: marking both prints it once
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, ABMENGE, WERT, GUELTIGVON) values (1, 'P', "
                        "'WINKEL-40', '10001', 1, 4.25, '01.01.2024')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, ABMENGE, WERT, GUELTIGVON) values (2, 'P', "
                        "'WINKEL-40', '10001', 100, 3.75, '01.01.2024')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, ABMENGE, WERT, GUELTIGVON) values (3, 'P', "
                        "'LASCHE-60', '10001', 1, 1.10, '01.01.2024')"));
    berichteAnlegen();
    auto* u = mv::vcl::createForm<TFArtikelUebersicht>(nullptr);
    u->show();
    // Choosing the customer already runs the search, so no separate refresh is needed before the
    // rows are counted.
    u->_Kunde_Setzen(QStringLiteral("10001"));
    ASSERT_TRUE(u->QArtikel->active());
    // The list has one row per price, not per article: two for WINKEL-40 and one for LASCHE-60.
    ASSERT_EQ(u->QArtikel->recordCount(), 3);
    EXPECT_TRUE(u->btn_AllesAuswaehlen->isEnabled());

    u->Alles_Auswaehlen();
    QStringList alle = u->Markierte_Nummern();
    // Sorted because the test is about each article appearing once, not about the order of the
    // numbers.
    alle.sort();
    EXPECT_EQ(alle, (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << "each article once";
    u->Auswahl_Aufheben();
    EXPECT_TRUE(u->Markierte_Nummern().isEmpty());

    // one marked row: only that article
    ASSERT_TRUE(u->grdArtikel->Locate(QStringLiteral("ARTIKELNR"), QStringLiteral("LASCHE-60")));
    // Marks the current row, which is the one Locate has just moved to; without the Locate it
    // could be a different article.
    u->grdArtikel->SetSelected(true);
    EXPECT_EQ(u->Markierte_Nummern(), QStringList{QStringLiteral("2")});
    QString text = drucken(u);
    EXPECT_TRUE(text.contains(QStringLiteral("LASCHE-60"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("WINKEL-40"))) << "only the marked article";
    // The customer was set by number, but the report has to show the SUCHNAME that belongs to it.
    EXPECT_TRUE(text.contains(QStringLiteral("Kunde= ALPHA"))) << text.toStdString();

    // no mark: every listed article, and a new search clears the marks
    u->Auswahl_Aufheben();
    // drucken gives the text of new PDFs only, so WINKEL-40 found here cannot stem from an earlier
    // run.
    text = drucken(u);
    EXPECT_TRUE(text.contains(QStringLiteral("LASCHE-60"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40"))) << text.toStdString();
    // Printing without a mark has marked all three rows, and these marks remain afterwards. Three
    // rows give two article numbers.
    EXPECT_EQ(u->Markierte_Nummern().size(), 2);
    u->_Aktualisieren();
    EXPECT_TRUE(u->Markierte_Nummern().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    u->free();
}

} // namespace
