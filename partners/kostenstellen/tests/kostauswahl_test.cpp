// The cost-centre print selection: which cost centres a selection stands
// for, and both reports of the project "Kostenstellen" printed to PDF.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kostenstellen/fkostauswahl.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

// Base data for both tests: group 2 'Laser' hangs below group 1 'Trennen' through OBERNUMMER,
// group 3 stands alone. So 110 and 120 both lie under 'Trennen', 300 does not. SetUp also fills
// process-wide globals, which TearDown has to put back.
class KostAuswahl : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        // A directory named after the running test, emptied first. The print test takes an
        // existing PDF as proof of printing, so one left by an earlier run would hide a failure.
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/kostauswahl_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        // The closing slash is part of the value: the test appends a file name directly, as in
        // directory + 'Kostenstellenliste.pdf'.
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_KOSTENSTELLEN_PROJECTS)).absolutePath() + QLatin1Char('/');
        for (const char* s : {
                 "insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Trennen', 0)",
                 "insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Laser', 1)",
                 "insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Biegen', 0)",
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, KSTDSATZ) values (110, "
                 "'Saege', 'Saegen', 1, 40)",
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, KSTDSATZ) values (120, "
                 "'Laser 1', 'Lasern', 2, 95)",
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE, KSTDSATZ) values (300, "
                 "'Abkantpresse', 'Abkanten', 3, 70)",
                 "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, KOSTENSTGRUPPE) values (900, 'Ohne', 'x', 99)",
             })
            exec(QString::fromLatin1(s));
    }
    void TearDown() override
    {
        // A modal driver stays set after the test body ends, also when an ASSERT leaves it early,
        // so it is taken away here.
        mv::vcl::Form::setModalDriver(nullptr);
        // An empty TListendienste replaces the registered services before m_report goes, the
        // reverse of the order in SetUp.
        Listendienste() = TListendienste();
        m_report.reset();
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // the tree node of a text
    static QTreeWidgetItem* knoten(QTreeWidget* t, const QString& text)
    {
        // Exact match at each depth of the tree: 'Laser' finds the group and not '120 Laser 1'.
        // The calls that select a node use the result directly, so their text must be the full
        // node text, for a cost centre its number and name.
        const auto l = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? nullptr : l.first();
    }
    std::unique_ptr<T_dataReport> m_report;
};

TEST_F(KostAuswahl, ASelectionStandsForItsBranches)
{
    std::unique_ptr<TFKostAuswahl> f(mv::vcl::createForm<TFKostAuswahl>(nullptr));
    f->show();
    // without a known group a cost centre is not offered
    EXPECT_EQ(knoten(f->tv_Kostenstellen, QStringLiteral("900 Ohne")), nullptr);
    // With nothing selected the answer is each offered cost centre, not an empty list. 900 is
    // absent because its group 99 has no row in KOSTENSTGRUPPE.
    EXPECT_EQ(f->Gewaehlte_Kostenstellen().join(QLatin1Char(',')), QStringLiteral("110,120,300"));
    knoten(f->tv_Kostenstellen, QStringLiteral("Trennen"))->setSelected(true);
    // The group brings 110 directly and 120 through its subgroup 2.
    EXPECT_EQ(f->Gewaehlte_Kostenstellen().join(QLatin1Char(',')), QStringLiteral("110,120"));
    f->tv_Kostenstellen->clearSelection();
    knoten(f->tv_Kostenstellen, QStringLiteral("300 Abkantpresse"))->setSelected(true);
    EXPECT_EQ(f->Gewaehlte_Kostenstellen().join(QLatin1Char(',')), QStringLiteral("300"));
}

TEST_F(KostAuswahl, BothReportsPrintTheChosenCostCentres)
{
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, "
                        "'KostenstellenListe', 'Kostenstellen.rav', 'Kostenstellenliste')"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (2, "
                        "'Kostenstellengruppen', 'Kostenstellen.rav', 'Kostenstellengruppen')"));
    // AUTOAUSWAHL 'J' on the row for report 1 makes the dialog offer the list first; the group
    // report is reached later by replacing this row.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (1, "
                        "'<ALLE>', 'Drucker', 'J')"));
    std::unique_ptr<TFKostAuswahl> f(mv::vcl::createForm<TFKostAuswahl>(nullptr));
    f->show();
    knoten(f->tv_Kostenstellen, QStringLiteral("Trennen"))->setSelected(true);
    // Plays the user in each modal window that Drucken opens. Anything but the print settings form
    // is cancelled, so that an unexpected window ends instead of holding up the run.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // one report after the other: the dialog puts the one it offers into a file
    f->Drucken();
    // The old row goes before the new one comes, otherwise both reports would be marked for
    // automatic selection.
    exec(QStringLiteral("delete from REPORTLISTE"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (2, "
                        "'<ALLE>', 'Drucker', 'J')"));
    f->Drucken();
    const QString liste = Aktuelles_Benutzerverzeichnis + QStringLiteral("Kostenstellenliste.pdf");
    const QString gruppen = Aktuelles_Benutzerverzeichnis + QStringLiteral("Kostenstellengruppen.pdf");
    ASSERT_TRUE(QFileInfo::exists(liste)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(liste);
    EXPECT_TRUE(text.contains(QStringLiteral("110")) && text.contains(QStringLiteral("120"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lasern"))) << text.toStdString();
    // 300 belongs to group 3, outside the selected 'Trennen', so its name must not reach the
    // paper.
    EXPECT_FALSE(text.contains(QStringLiteral("Abkantpresse"))) << text.toStdString();
    ASSERT_TRUE(QFileInfo::exists(gruppen)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString g = pdfText(gruppen);
    EXPECT_TRUE(g.contains(QStringLiteral("Trennen")) && g.contains(QStringLiteral("Laser"))) << g.toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("120"))) << g.toStdString();
    // Both runs must leave TEMP_DRUCK empty.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
