// The four lists of the rights window (report project AppGuard.rav) printed
// to PDF over the demo database: each holds the demo group and its user.
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"

namespace {

// Runs the external pdftotext, whose final "-" sends the text to standard output instead of a
// file. A failure yields a marker text rather than an empty string, so the caller's searches miss
// and their message shows the cause.
QString pdfText(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    // False also when the program could not be started or needs more than 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext fehlgeschlagen>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BerichteTest : public mv::testing::DatabaseTest {
protected:
    BerichteTest() { withDemoData(); }
};

} // namespace

TEST_F(BerichteTest, TheFourListsHoldTheDemoGroupAndUser)
{
    const QString ordner = mv::testing::ownTestDir();
    struct Fall {
        const char* bericht;
        // Each fragment has to occur somewhere in the extracted text; order and number of
        // occurrences are not checked.
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {"Anwenderliste", {QStringLiteral("Lager Anwender"), QStringLiteral("LAGER"), QStringLiteral("Demo Anwender")}},
        {"Gruppenliste", {QStringLiteral("Lager"), QStringLiteral("Lager Anwender"), QStringLiteral("Verwaltung")}},
        {"Rechteliste1", {QStringLiteral("Gruppe: Lager"), QStringLiteral("BTN_ZUWEISEN"), QStringLiteral("Nicht sichtbar")}},
        {"Rechteliste2", {QStringLiteral("TFREPORTLISTE"), QStringLiteral("BTN_LOESCHEN"), QStringLiteral("Lager")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bericht);
        // Project and report system are built anew for each list, so no selection or output
        // setting carries over.
        mv::report::Project projekt;
        projekt.open(QStringLiteral(MV_RECHTE_PROJEKTE) + QStringLiteral("/AppGuard.rav"));
        projekt.setDatabase(m_db.get());
        // Without the report nothing below makes sense; the assertion ends the whole test,
        // including the lists still to come.
        ASSERT_TRUE(projekt.selectReport(QLatin1String(f.bericht)));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        // Named after the report, for example Anwenderliste.pdf, so the four outputs do not
        // overwrite each other.
        const QString pdf = ordner + QLatin1Char('/') + QLatin1String(f.bericht) + QStringLiteral(".pdf");
        system.setOutputFile(pdf);
        EXPECT_GE(system.execute(projekt), 1);
        const QString text = pdfText(pdf);
        for (const QString& e : f.erwartet)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n---\n" << text.toStdString();
    }
}
