// The stock monitoring prints its result list (PDF through the print
// dialog) and stays open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "output/testing/druckumgebung.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/ueberwachung/flagerueberwachung.h"

namespace {

// Drives the real window against a few materials: SetUp writes and commits the rows and opens the
// window, the test presses its buttons, and drucken() hands back the text of the PDFs this
// produced. The print environment is set up before the window and the database before both, so
// TearDown takes them down in reverse order.
class UeberwachungDruck : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_UEBERWACHUNG_PROJECTS));
        // Material 10 is entered as watched before material 1, so a printout in insertion order
        // would fail the order check. The reservation falls on 20 March, so the chosen day decides
        // whether it counts.
        for (const char* s :
             {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (1, 'Zinkblech', 2, 5)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (10, 'Alu')",
              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '10', 'M')",
              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '1', 'M')",
              "insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN) values ('M', '1', 1.5, 'N', "
              "'2026-03-20')",
              "insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'Lagerueberwachung', "
              "'Lagerueberwachung.rav', 'Lagerueberwachung')",
              "insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) values (1, '<ALLE>', "
              "'Datei', 'J', 'Pdf')"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(4, 1, 0, QStringLiteral("1"), QStringLiteral("M")));
        if (m_tr->active())
            m_tr->commit();
        m_fenster = mv::vcl::createForm<TFLagerUeberwachung>(nullptr);
        m_fenster->show();
        // The test first needs a window without a loaded list, so nothing timed may run between
        // showing it and the test's own calls.
        m_fenster->tmr_Start.stop();
    }
    void TearDown() override
    {
        m_fenster->free();
        m_druck.reset();
        LagerTest::TearDown();
    }
    // prints through the dialog (every offered report ticked); the text of the new PDFs
    QString drucken() { return m_druck->drucken(m_fenster->btn_Drucken); }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    // Created without an owner, so TearDown has to free it.
    TFLagerUeberwachung* m_fenster = nullptr;
};

TEST_F(UeberwachungDruck, TheResultListAsTheWindowShowsIt)
{
    m_fenster->btn_Drucken->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    ASSERT_TRUE(m_fenster->btn_AktualisierenClick());
    QString text = drucken();
    EXPECT_TRUE(m_fenster->isVisible());
    EXPECT_TRUE(text.contains(QStringLiteral("Zinkblech"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2,50")));  // 4 less 1.5 reserved
    // indexOf gives -1 for a missing text: without "Alu" this fails as well, and a missing
    // "Zinkblech" is caught by the check above.
    EXPECT_LT(text.indexOf(QStringLiteral("Zinkblech")), text.indexOf(QStringLiteral("Alu")));  // 1 before 10
    // reservations up to a day before the reservation: all 4 available
    m_fenster->edReservierungenBis->setDate(QDate(2026, 3, 1));
    // Loads again before printing, so that the list and the printout both belong to the new day.
    ASSERT_TRUE(m_fenster->btn_AktualisierenClick());
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("4,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("2,50"))) << text.toStdString();
    // Two prints have run by now; neither may leave rows behind in TEMP_DRUCK.
    EXPECT_EQ(datenzugriff::wert(m_tr.get(), QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}

} // namespace
