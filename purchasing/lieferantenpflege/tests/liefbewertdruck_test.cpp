// Printing the supplier evaluation analysis: the evaluations of all
// suppliers or of one, and the two ABC lists, each written as a PDF file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QTableWidget>

#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "purchasing/lieferantenpflege/fliefbewertauswert.h"

namespace {

// Fixture that prints from the analysis window into PDF files and checks the text read back from
// them. SetUp offers the three reports and creates two suppliers with one order and one evaluation
// each; the test then chooses page and supplier in the window and calls drucken() for each
// printout. What is printed follows the visible page and the last run, so the order of these steps
// matters.
class LiefBewertDruck : public mv::testing::DruckFensterTest {
protected:
    LiefBewertDruck() : DruckFensterTest(QStringLiteral(MV_LIEFERANTENPFLEGE_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // The report names must match the ones the window asks for on its pages, the part before
        // the semicolon in its report line.
        berichtAnbieten(911, QStringLiteral("LiefBewertungen"), QStringLiteral("Lieferantenbewertungen"));
        berichtAnbieten(912, QStringLiteral("ABCBestellungen"), QStringLiteral("ABC-Analyse Bestellungen"));
        berichtAnbieten(913, QStringLiteral("ABCVorgaenge"), QStringLiteral("ABC-Analyse Vorgänge"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ABC, GESPERRT) values (20001, 'WEBER', 'A', 'N')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ABC, GESPERRT) values (20002, 'ALPHA', 'C', 'J')"));
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (901, 'Zu spät')"));
        // One order with one position per supplier, 7001 for 20001 and 7003 for 20002. The
        // position takes the order number as its own key, which is unique because there is just
        // one.
        for (int best : {7001, 7003}) {
            exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (%1, %2, "
                                "'2024-03-05', 'B', 'N', 'N')")
                     .arg(best)
                     .arg(best == 7001 ? 20001 : 20002));
            exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, BMENGE, "
                                "BELEGART, MKKZ, MKABRUF) values (%1, %1, 1, %2, 'A', 'X', 5, 'B', 'N', 'N')")
                     .arg(best)
                     .arg(best == 7001 ? 20001 : 20002));
        }
        // The two evaluation texts differ, so the printed text shows whose evaluations are in the
        // report.
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KRITERIUMNR, DATUM, SCHLAGWORTTEXT) values "
                            "(1, 20001, 7001, 901, '2024-03-11', 'Zwei Tage zu spät')"));
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KRITERIUMNR, DATUM, SCHLAGWORTTEXT) values "
                            "(2, 20002, 7003, 901, '2024-03-12', 'Eine Woche zu spät')"));
    }
    void TearDown() override
    {
        // The window is freed before the base class clears up, and only if the test got as far as
        // creating it.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // prints and gives the text of the one new PDF file
    QString drucken()
    {
        // Files from an earlier printout are removed first, so the single file found afterwards
        // belongs to this call. The test prints four times.
        for (const QString& p : pdfDateien())
            QFile::remove(p);
        druckenNachPdf();
        // click() does nothing on a disabled button, so a page without a report ends in the "0
        // files" failure below. Calling AdvGlowBtn_PrintClick() directly would bypass that state.
        m_fenster->AdvGlowBtn_Print->click();
        // The driver for modal dialogs is taken out again after the printout, so it cannot act on
        // a dialog opened later.
        mv::vcl::Form::setModalDriver(nullptr);
        const QStringList pdfs = pdfDateien();
        if (pdfs.size() != 1) {
            // The messages shown so far are added because they usually tell why no file was
            // written. ADD_FAILURE does not end the test; the caller goes on with an empty text.
            ADD_FAILURE() << pdfs.size() << " files; " << m_boxen->texts().join(QLatin1Char('|')).toStdString();
            return QString();
        }
        return pdfText(pdfs.first());
    }
    TFLiefBewertAuswert* m_fenster = nullptr;
};

TEST_F(LiefBewertDruck, EvaluationsAndBothAbcListsPrintWithTheirPeriodAndCounts)
{
    m_fenster = mv::vcl::createForm<TFLiefBewertAuswert>();
    m_fenster->show();
    m_fenster->CBvonMonat->setCurrentIndex(2);
    m_fenster->tvonJahr->setText(QStringLiteral("2024"));
    m_fenster->CBbisMonat->setCurrentIndex(2);
    m_fenster->tbisJahr->setText(QStringLiteral("2024"));
    m_fenster->AGBtnAktualisierenClick();
    // the chart pages have no report
    EXPECT_FALSE(m_fenster->AdvGlowBtn_Print->isEnabled());
    // Page 3 holds the list of evaluations. Changing the page alone enables the button, with no
    // new run.
    m_fenster->AOPrLieferanten->setCurrentIndex(3);
    ASSERT_TRUE(m_fenster->AdvGlowBtn_Print->isEnabled());
    QString text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Lieferantenbewertungen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ALLE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Von 01.03.2024 bis 31.03.2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zwei Tage zu spät"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Eine Woche zu spät"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl: 2"))) << text.toStdString();

    // one supplier: only its evaluations
    m_fenster->edLiefNr->setText(QStringLiteral("20002"));
    // The evaluations page stays in front, so the next printout uses the same report, now limited
    // to ALPHA.
    m_fenster->AGBtnAktualisierenClick();
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Lieferant: ALPHA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Eine Woche zu spät"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Zwei Tage zu spät"))) << text.toStdString();

    m_fenster->AOPrMain->setCurrentIndex(1);
    // The ABC page needs its own run, as the earlier ones only served the supplier pages. Supplier
    // 20002 is still entered, yet WEBER must appear in the list.
    m_fenster->AGBtnAktualisierenClick();
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Bestellungen mit Mängeln"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WEBER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ALPHA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Lieferanten: 2"))) << text.toStdString();
    // Only the page changes here, with no further run: the one above already covers both ABC
    // lists, and the visible page decides which report is printed.
    m_fenster->AOPrABCAnalyse->setCurrentIndex(1);
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Vorgänge / Mängel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WEBER"))) << text.toStdString();
}

} // namespace
