// The printed purchase position overview: the listed positions in the
// overview and goods-receipt reports, the part report while the list is
// sorted by part numbers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/listendienste.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "purchasing/bestelluebersicht/foffbest.h"

namespace {

// Each test starts from two suppliers, two documents and three positions, opens the list window,
// prints into PDF files and looks for expected words in their text. The tests keep their window in
// m_liste, which TearDown frees, so an assertion that ends a test early still leaves nothing open.
class OffBestDruck : public mv::testing::DruckFensterTest {
protected:
    OffBestDruck() : DruckFensterTest(QStringLiteral(MV_OFFBEST_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (10001, 'WEBER', 'Weber GmbH')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (10002, 'KRAUSE', 'Krause KG')"));
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (4711, 10001, 'B', 'N', 'N')"));
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (4712, 10002, 'B', 'J', 'N')"));
        const struct {
            int nummer, bestnr, pos;
            const char* teil;
            double menge, geliefert, wert;
        } positionen[] = {{1, 4711, 1, "BL-100", 10, 4, 250}, {2, 4711, 2, "BL-200", 3, 0, 90}, {3, 4712, 1, "PR-300", 100, 0, 1200}};
        // All three positions carry supplier 10001 themselves, also the one of document 4712,
        // whose head names 10002. A supplier filter on 10001 that lists only two rows therefore
        // goes by the head. The value fills both GESAMT and SUMME.
        for (const auto& p : positionen)
            exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, TEILEBEZ, BMENGE, "
                                "GESAMT, SUMME, LIEFERKZ, BERECHNET, LIEFNR, TERMIN) values (%1, %2, %3, 'A', '%4', 'Teil %4', "
                                "%5, %6, %6, 'N', 'N', 10001, '2024-03-01')")
                     .arg(p.nummer)
                     .arg(p.bestnr)
                     .arg(p.pos)
                     .arg(QLatin1String(p.teil))
                     .arg(p.menge)
                     .arg(p.wert));
        // a goods receipt of 4 on the first position (the database keeps LMENGE)
        exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, BUCHUNGTYP) values (1, 4711, 1, 4, 'LWE')"));
    }
    void TearDown() override
    {
        if (m_liste)
            m_liste->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    TFOffBest* m_liste = nullptr;
};

TEST_F(OffBestDruck, TheListedPositionsPrintInTheOverviewAndTheGoodsReceiptList)
{
    // All three reports are on offer, so the part report stays out later because of the sort order
    // and not because it could not be found.
    berichtAnbieten(951, QStringLiteral("BestellUebersicht"), QStringLiteral("BestellUebersicht"));
    berichtAnbieten(952, QStringLiteral("Wareneingangsliste"), QStringLiteral("Wareneingangsliste"));
    berichtAnbieten(953, QStringLiteral("LiefTeilUebersicht"), QStringLiteral("LiefTeilUebersicht"));
    m_liste = mv::vcl::createForm<TFOffBest>();
    m_liste->show();
    // Without a supplier number the search covers both suppliers and finds all three positions.
    m_liste->tLiefNr->clear();
    m_liste->BtStartenClick();
    ASSERT_EQ(m_liste->grd_Liste->Count(), 3);
    // only the listed positions: the supplier filter leaves out 4712
    m_liste->_Set_Lieferant(10001);
    m_liste->BtStartenClick();
    ASSERT_EQ(m_liste->grd_Liste->Count(), 2);
    druckenNachPdf();
    m_liste->btn_AusgabeClick();
    QStringList pdfs = pdfDateien();
    // Stops before the files are read; the texts of the message boxes tell why a print did not
    // come about.
    ASSERT_EQ(pdfs.size(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The texts of both reports are joined, so the checks below prove that a word was printed, but
    // not in which of the two.
    QString alle;
    for (const QString& pdf : pdfs)
        alle += pdfText(pdf) + QLatin1Char('\n');
    // 6,00 is what is still open on BL-100: 10 ordered less the 4 of the goods receipt. 250,00 is
    // the value of that position.
    for (const char* teil : {"Bestellübersicht", "Wareneingangsliste", "4711", "BL-100", "BL-200", "WEBER", "250,00", "6,00",
                             "2 Positionen"})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(teil))) << teil << "\n" << alle.toStdString();
    // PR-300 stands only on document 4712, which the supplier filter left out.
    EXPECT_FALSE(alle.contains(QStringLiteral("PR-300"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("Bestellungen nach Lieferant und Teil")));
}

TEST_F(OffBestDruck, ThePartReportComesWithTheSortByPartNumbers)
{
    // The part number counts wherever it stands in the clause: in the third case it is only the
    // second sort key, behind the supplier, and the part report still comes.
    const struct {
        const char* reihenfolge;
        bool teile;
    } faelle[] = {{"order by P.TERMIN asc, P.BESTNR, P.BESTPOS", false},
                  {"order by P.TEILENR, P.BESTNR, P.BESTPOS", true},
                  {"order by K.LIEFNR, P.TEILENR, P.BESTNR", true},
                  {"order by L.SUCHNAME, P.BESTNR, P.BESTPOS", false}};
    for (const auto& fall : faelle) {
        const QStringList b = TFOffBest::Ausgabe_Berichte(QLatin1String(fall.reihenfolge));
        EXPECT_TRUE(b.contains(QStringLiteral("BestellUebersicht;1")) && b.contains(QStringLiteral("Wareneingangsliste;1")));
        EXPECT_EQ(b.contains(QStringLiteral("LiefTeilUebersicht;1")), fall.teile) << fall.reihenfolge;
    }
    // printed: grouped by supplier and part with the part's sums
    berichtAnbieten(953, QStringLiteral("LiefTeilUebersicht"), QStringLiteral("LiefTeilUebersicht"));
    // The window is only needed from here on; the choice of reports above is a static method that
    // works on the clause alone.
    m_liste = mv::vcl::createForm<TFOffBest>();
    m_liste->show();
    m_liste->BtStartenClick();
    ASSERT_EQ(m_liste->grd_Liste->Count(), 3);
    druckenNachPdf();
    // The sort clause is handed over directly, so the window itself need not be sorted. The three
    // strings are the NUMMER values of the positions. Only the part report was offered in this
    // test, hence one PDF although the clause also names the other two reports.
    Listendienste().Drucken(m_liste, TFOffBest::Ausgabe_Berichte(QStringLiteral("order by P.TEILENR")), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    // KRAUSE can only come from the head of document 4712, since its position carries 10001. The
    // sums are those of BL-100: 10 ordered, 4 received, 6 open. 1.200,00 is the value of PR-300.
    for (const char* teil : {"Bestellungen nach Lieferant und Teil", "Teil BL-100", "Teil PR-300", "KRAUSE",
                             "bestellt 10,00, geliefert 4,00, offen 6,00", "1.200,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

} // namespace
