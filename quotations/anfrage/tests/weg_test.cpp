// The road of one enquiry without windows: enquiry with two positions, the
// costed article found in the pre-calculation, the quotation from the
// picked positions, the printed quotation, the customer order of both.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "quotations/angebot/dataangebot.h"

namespace {

// Nothing is added to the base: the test follows one enquiry from start to end, and each step
// works on what the step before stored.
class AnfrageWeg : public mv::testing::StammdatenTest {};

TEST_F(AnfrageWeg, EnquiryQuotationPrintAndOrder)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20001', 'MUSTER', 'Muster GmbH', "
                        "'Kunde')"));
    // One article stands in the master data and the other in the pre-calculation, so that the
    // enquiry ends up with one position of each kind.
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'WINKEL-40', 'Winkel', 'E')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-1001', 'Halter', 'B')"));
    // Both services are local objects, so the route needs neither a window nor the program-wide
    // instances.
    TKundenanfrageDM anfragen;
    T_dataAngebot angebote;
    const int anfrage = anfragen._Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_GT(anfrage, 0);
    exec(QStringLiteral("update KUNDANFRAGEKOPF set KUNDENNR = '20001', NAME = 'Muster GmbH', KUNDANFRAGENR = 'AB-12' "
                        "where NUMMER = %1")
             .arg(anfrage));
    const int p1 = anfragen._Neue_Position(anfrage, QDate::currentDate()).wertOder(-1);
    const int p2 = anfragen._Neue_Position(anfrage, QDate::currentDate()).wertOder(-1);
    // Typed in lower case on purpose; the article is stored as VK-1001. A failure counts as "not
    // found" here and fails the check.
    EXPECT_TRUE(anfragen._ArtikelNr_Setzen(p1, QStringLiteral("vk-1001")).wertOder(false));
    EXPECT_TRUE(anfragen._ArtikelNr_Setzen(p2, QStringLiteral("WINKEL-40")).wertOder(false));
    // Read by ANFRAGEPOS: the first position is calculated (J), the second a master article (N).
    EXPECT_EQ(scalar(QStringLiteral("select list(KALKULIERT) from (select KALKULIERT from KUNDANFRAGEPOS order by "
                                    "ANFRAGEPOS)"))
                  .toString(),
              QStringLiteral("J,N"));

    // Picked in reverse, so WINKEL-40 becomes position 1 of the quotation. The customer order at
    // the end has to show the same order.
    const int angebot = anfragen._Angebot_Erzeugen(anfrage, {p2, p1}).wertOder(-1);
    ASSERT_GT(angebot, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The check above may have left the fixture's transaction running. It is ended before the
    // report and the quotation service go on with the same rows; commit is called just when there
    // is one to end.
    if (m_tr->active())
        m_tr->commit();

    // MV_ANGEBOT_PROJECTS has to be a string literal supplied by the build, since QStringLiteral
    // takes nothing else.
    mv::report::Project projekt(QStringLiteral(MV_ANGEBOT_PROJECTS) + QStringLiteral("/Angebot.rav"));
    projekt.open();
    projekt.setDatabase(m_db.get());
    ASSERT_TRUE(projekt.selectReport(QStringLiteral("Angebot")));
    // The parameter picks the quotation to print and is set after the report was selected and
    // before it is executed.
    projekt.setParameter(QStringLiteral("AngebotNr"), angebot);
    const QString pdf = mv::testing::ownTestDir() + QStringLiteral("/Angebot.pdf");
    mv::report::ReportSystem system;
    // The output goes to a PDF file, so no printer is needed and the printed text can be read
    // back.
    system.setDestination(mv::report::ReportSystem::Destination::File);
    system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
    system.setOutputFile(pdf);
    system.execute(projekt);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = pdfText(pdf);
    // One value from each stage: the new quotation number, the customer's name from the head, and
    // the article of both positions.
    for (const QString& teil : {QString::number(angebot), QStringLiteral("Muster GmbH"), QStringLiteral("VK-1001"),
                                QStringLiteral("WINKEL-40")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString();
    ASSERT_TRUE(angebote._Nach_Druck(angebot, 1));

    // The order is made from record numbers of ANGEBOTPOS, not from position numbers; they are
    // collected in position order.
    QList<int> zeilen;
    for (const QString& n : scalar(QStringLiteral("select list(NUMMER) from (select NUMMER from ANGEBOTPOS where "
                                                  "ANGEBOTNR = %1 order by POS, NUMMER)")
                                       .arg(angebot))
                                .toString()
                                .split(QLatin1Char(',')))
        zeilen << n.toInt();
    // The fallback 0 fails the ASSERT below, so a failure and an answer without an order both stop
    // the test.
    const int auftrag = angebote._Auftrag_Erzeugen(angebot, zeilen, QStringLiteral("Auftrag"), nullptr).wertOder(0);
    ASSERT_GT(auftrag, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || ':' || ARTIKELNR, ' ') from (select * from AUFPOS where "
                                    "AUFTRAGNR = %1 order by NUMMER)")
                         .arg(auftrag))
                  .toString(),
              QStringLiteral("1:WINKEL-40 2:VK-1001"));
    // Both quotation rows went into the order, so both have to be marked; had one been missed, the
    // count would be 1.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and AUFTRAGERHALTEN = 'J'")
                         .arg(angebot))
                  .toInt(),
              2);
}

} // namespace
