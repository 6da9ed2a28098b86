// The demo forwarding order printed through its report project: the print
// rows of one run become a PDF with agent, consignee, pickup date and the
// packing list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"

class Speditionsbericht : public mv::testing::StammdatenTest {
protected:
    Speditionsbericht() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
    }
};

TEST_F(Speditionsbericht, DemoOrderPrintsToPdf)
{
    T_dataSpeditionsauftrag sa;
    EXPECT_TRUE(sa._SpedAuf_fuer_Versandauftrag_Vorhanden(1).wertOder(false));
    // Rows of user 1 are cleared first, so what gets printed can come just from the run written
    // next: user 1, print id 77, pickup on 15 December 2026 at 7:00, order 1.
    sa._Druckdaten_Loeschen(1);
    ASSERT_TRUE(sa._Druckdaten_SpeditionsAuft_Erzeugen(1, 77, QDateTime(QDate(2026, 12, 15), QTime(7, 0)), 1));

    mv::report::Project projekt;
    projekt.open(QStringLiteral(MV_SPEDAUF_PROJECTS) + QStringLiteral("/Speditionsauftrag.rav"));
    projekt.setDatabase(m_db.get());
    // The two parameters pick the run out of the print tables. They must repeat the 77 and the 1
    // given to _Druckdaten_SpeditionsAuft_Erzeugen above, or the report has no rows of this run to
    // print.
    projekt.setParameter(QStringLiteral("iDRUCKID"), 77);
    projekt.setParameter(QStringLiteral("iUSERNR"), 1);
    ASSERT_TRUE(projekt.selectReport(QStringLiteral("Speditionsauftrag")));
    mv::report::ReportSystem system;
    system.setDestination(mv::report::ReportSystem::Destination::File);
    system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
    const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("spedauf.pdf"));
    // A PDF left by an earlier run would still hold the expected texts and hide a print that wrote
    // nothing.
    QFile::remove(pdf);
    system.setOutputFile(pdf);
    ASSERT_GT(system.execute(projekt), 0);
    const QString text = pdfText(pdf);
    // Each text stands for one part of the sheet, so a missing one shows which part failed; the
    // whole PDF text is printed along with it.
    for (const QString& teil :
         {QStringLiteral("Speditionsauftrag 1"), QStringLiteral("Schnell Logistik GmbH"), QStringLiteral("Muster Blechbearbeitung GmbH"),
          QStringLiteral("Alpha Maschinenbau GmbH"), QStringLiteral("15.12.2026"), QStringLiteral("PACKSTÜCK Nr.: 2"),
          QStringLiteral("WINKEL-40"), QStringLiteral("208,50")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}
