// The stocktaking evaluation prints the listed stock with the values the
// window shows (PDF through the print dialog).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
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
#include "stock/inventurauswertung/finventurauswertung.h"
#include "stock/inventurauswertung/tests/aktualisieren.h"

namespace {

// Books one stocktaking movement, drives the evaluation window as a user would and checks the text
// of the printed list. The fixture adds a print environment and the two report rows for
// "Inventurliste" to the stock test database. The test first presses print without a page and
// without an evaluated list, then evaluates the article page and prints. Movement, evaluation and
// print have to come in this order.
class InventurlisteDruck : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_INVENTURAUSWERTUNG_PROJECTS));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'Inventurliste', "
                            "'Inventurliste.rav', 'Inventurliste')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (1, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    }
    void TearDown() override
    {
        // Null when a test stops before it creates the window. The window goes first, while the
        // print environment and the database still exist.
        if (m_fenster)
            m_fenster->free();
        m_druck.reset();
        LagerTest::TearDown();
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    TFInventurAuswertung* m_fenster = nullptr;
};

TEST_F(InventurlisteDruck, TheListWithTheWindowsValues)
{
    // 10 pieces at the calculated purchase price 3 with degree 50: 15,00; a
    // later movement of another part outside the print
    exec(QStringLiteral("update ARTIKEL set KALKEKPREIS = 3, INVENTURPREIS = 4 where ARTIKELNR = 'A-1'"));
    TLagerbewegung b = bewegung(10);
    b.Buchungsgrund = 2;
    b.Bewertung_Grad = 50;
    // Yesterday lies within the period, as the page's key day is today by default.
    b.Datum = QDateTime::currentDateTime().addDays(-1);
    buchen(b);
    // Committed before the window opens, as an open transaction's rows stay hidden from other
    // transactions.
    if (m_tr->active())
        m_tr->commit();
    m_fenster = mv::vcl::createForm<TFInventurAuswertung>(nullptr);
    m_fenster->show();
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."));
    m_fenster->Seite_Aktivieren(11);
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    TInventurAuswertungSeite* s = m_fenster->Artikel;
    s->chbx_MitLagerwert->setChecked(true);
    // Kind 3 takes KALKEKPREIS: 10 x 3 x 50 / 100 = 15. The stocktaking price 4 would give 20, so
    // the printed sum shows which kind was used.
    s->cbLagerwert->setCurrentIndex(3);
    aktualisieren(s);
    ASSERT_EQ(s->grdInvAuswert->rowCount(), 1);

    const QString text = m_druck->drucken(m_fenster->btn_Drucken);
    EXPECT_TRUE(text.contains(QStringLiteral("Inventurliste Artikel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A-1")));
    // the description and the price of the valuation kind the list chose
    EXPECT_TRUE(text.contains(QStringLiteral("Welle"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("10,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Inventurwert: 15,00"))) << text.toStdString();
    EXPECT_EQ(datenzugriff::wert(m_tr.get(), QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

} // namespace
