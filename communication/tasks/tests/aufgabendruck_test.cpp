// The task lists printed offscreen: "Drucken" of the seen list and of the new
// list each write their report of the tasks they hand over.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularregister.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/screen.h"

using namespace mv::testing;

namespace {

// Fixture with the tasks module and one report per list registered, so that a click on a print
// button ends in a PDF whose text can be searched.
class AufgabenDruck : public DruckFensterTest {
protected:
    AufgabenDruck() : DruckFensterTest(QStringLiteral(MV_AUFGABEN_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formularregister().modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
        // The number links the two tables: 2 is the NUMMER of AufgabenNeu1 here and the
        // REPORTOBJEKTNR of its REPORTLISTE row below. The report name fills both REPORT and
        // REPORTNAME.
        for (auto [nr, report] : {std::pair{1, "Aufgaben1"}, std::pair{2, "AufgabenNeu1"}}) {
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, BEREICH, "
                                "REPORTGRUPPE) values (%1, '%2', 'Aufgaben.rav', '%2', 'Aufgaben', 'RGAufgaben')")
                     .arg(nr)
                     .arg(QLatin1String(report)));
            exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                                "EXPORTFORMAT) values (%1, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')")
                         .arg(nr));
        }
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the module leaves the register while the base fixture
        // still stands.
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        DruckFensterTest::TearDown();
    }
    // the text of the PDF files written by the click, removed afterwards
    QString gedruckt(const std::function<void()>& klick)
    {
        // Has to come before the click, which does the printing.
        druckenNachPdf();
        klick();
        QString text;
        // Texts of several files are joined; with no file the result is empty and the caller's
        // checks for expected words fail.
        for (const QString& p : pdfDateien()) {
            text += pdfText(p);
            // A file left behind would be read again by the next call and mix the first list's
            // text into the second's.
            QFile::remove(p);
        }
        return text;
    }
};

} // namespace

TEST_F(AufgabenDruck, EachListPrintsItsTasks)
{
    // GESEHEN decides the list: 'J' puts task 1 among the seen ones, 'N' puts task 2 among the new
    // ones. Their different subjects show in the printed text which task was handed over.
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, ABSENDER, TERMIN, GESEHEN, ERLEDIGT, ERINNERN, "
                        "BETREFF_KZ, BETREFF_TEXT, AUFGABE_TEXT) values (1, 'TESTER', 'MEIER', '2026-06-01 10:00', 'J', "
                        "'N', 'J', 10, 'LASCHE-60', 'nachbestellen')"));
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, ABSENDER, TERMIN, GESEHEN, ERLEDIGT, ERINNERN, "
                        "BETREFF_KZ, BETREFF_TEXT, AUFGABE_TEXT) values (2, 'TESTER', 'MEIER', '2026-06-02 10:00', 'N', "
                        "'N', 'J', 10, 'WINKEL-40', 'prüfen')"));
    // The pointer frees the window at the end of the test body, before TearDown removes the
    // module.
    std::unique_ptr<TFAufgaben> f(mv::vcl::createForm<TFAufgaben>(nullptr));
    // Needed for the button checks below, as isVisible() is true only inside a shown window.
    f->show();
    // Without an upper date the fixed due dates in June 2026 stay in the list whatever day the
    // test runs.
    fensterbau::datumLeeren(f->edBis);
    f->BtFilternClick();
    // Stops here unless each list holds exactly its one task, since the text checks would
    // otherwise prove nothing.
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    ASSERT_EQ(f->grdNeu->Count(), 1);
    EXPECT_TRUE(f->btn_Drucken->isVisible());
    EXPECT_TRUE(f->btnNeuDrucken->isVisible());

    QString text = gedruckt([&] { f->btn_Drucken->click(); });
    // This title is also part of "Neue Aufgaben / Termine", so it alone does not tell the two
    // reports apart; the missing WINKEL-40 does.
    EXPECT_TRUE(text.contains(QStringLiteral("Aufgaben / Termine"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LASCHE-60"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nachbestellen"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("WINKEL-40"))) << "only the seen list";

    text = gedruckt([&] { f->btnNeuDrucken->click(); });
    EXPECT_TRUE(text.contains(QStringLiteral("Neue Aufgaben / Termine"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("LASCHE-60"))) << "only the new list";
    // Checked after both prints: neither may leave rows in TEMP_DRUCK.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
