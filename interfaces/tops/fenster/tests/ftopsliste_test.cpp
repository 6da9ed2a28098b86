// The job pick list, the HTML report viewer and the export list offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/fenster/fhtmlviewer.h"
#include "interfaces/tops/fenster/ftopsexport.h"
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "interfaces/tops/fenster/ftopsliste.h"
#include "output/testing/druckfenstertest.h"

// Drives three windows offscreen against a test database: the job pick list, the HTML report
// viewer and the export list. The fixture registers the windows and the job data module, so that
// tests can create windows by name, fill the tables with SQL, click buttons and compare grid,
// message boxes and tables afterwards. Answers to message boxes are queued before the click that
// raises them, since the click runs to its end before the test goes on. Results come back through
// the window's pick string or straight from the tables.
void Formulare_Tops_Fenster_Registrieren(TFormularRegister& r);

namespace {

// Searches the application's top-level windows, because the job window opens the viewer itself and
// hands the test no pointer. Hidden viewers are passed over, and the result is null when none is
// visible, so a caller has to check it before use.
TfHTML_Viewer* offenerViewer()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TfHTML_Viewer*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

class TopsListeTest : public mv::testing::DruckFensterTest {
protected:
    TopsListeTest() : DruckFensterTest(QString()) {}
    void SetUp() override
    {
        // The base set-up comes first, then the registrations, because liste() and the export
        // tests create their windows by class name.
        DruckFensterTest::SetUp();
        Formulare_Tops_Fenster_Registrieren(Formularregister());
        Formularregister().modulRegistrieren<T_dataTopsAuftrag>(QStringLiteral("T_dataTopsAuftrag"));
    }
    void TearDown() override
    {
        Formularregister().modulEntfernen(QStringLiteral("T_dataTopsAuftrag"));
        DruckFensterTest::TearDown();
    }
    TFTopsAuftrag_Liste* liste()
    {
        auto* p = qobject_cast<TFTopsAuftrag_Liste*>(
            Formularregister().erzeugen(QStringLiteral("TFTopsAuftrag_Liste"), nullptr));
        EXPECT_NE(p, nullptr);
        return p;
    }
};

TEST_F(TopsListeTest, TheLastHundredJobsHighestFirstAndAllOnRequest)
{
    // Job numbers run from 1001 to 1150, so the hundred highest are 1150 down to 1051, as the
    // first and last rows confirm below. NUMMER runs from 1 to 150 instead, so the pick of 1007
    // also shows which of the two columns is returned.
    for (int i = 1; i <= 150; ++i)
        exec(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, BENUTZER, PROGRAMMIERT) values (%1, %2, 'MEIER', "
                            "'N')")
                 .arg(i)
                 .arg(1000 + i));
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, GRUPPENBEZEICHNUNG) values (1, 1150, "
                        "1, 'Stahl')"));
    TFTopsAuftrag_Liste* p = liste();
    p->show();
    EXPECT_EQ(p->grd_Liste->Count(), 100);
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(0, QStringLiteral("AUFTRAGNR")), QStringLiteral("1150"));
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(0, QStringLiteral("GRUPPENBEZEICHNUNG")), QStringLiteral("Stahl"));
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(1, QStringLiteral("GRUPPENBEZEICHNUNG")), QString()) << "no positions";
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(99, QStringLiteral("AUFTRAGNR")), QStringLiteral("1051"));
    p->btn_AlleAuflisten->click();
    EXPECT_EQ(p->grd_Liste->Count(), 150);
    // the highlighted job goes back in the pick string
    p->grd_Liste->Locate(QStringLiteral("AUFTRAGNR"), QStringLiteral("1007"));
    p->btn_Uebernehmen->click();
    EXPECT_EQ(_Auswahl_Von(p).Nummer, QStringLiteral("1007"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    p->free();
    abarbeiten();
}

// "Liste F8" of the job window: the pick list, the picked job loaded
TEST_F(TopsListeTest, TheJobWindowLoadsTheJobPickedInItsList)
{
    for (int nr : {4711, 4712})
        exec(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, PROGRAMMIERT) values (%1, %1, 'N')").arg(nr));
    T_dataSperre sperre(m_db.get());
    auto* job = new TFTopsAuftrag;
    job->SetSperre(&sperre);
    job->afterConstruction();
    QStringList gezeigt;
    // The driver is called with the form that btn_Liste opens modally and plays the user there. An
    // ASSERT inside the lambda leaves only the lambda, so the checks after the click still run.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& fm) {
        auto* p = qobject_cast<TFTopsAuftrag_Liste*>(&fm);
        ASSERT_NE(p, nullptr);
        gezeigt << p->grd_Liste->GetAsStringByIndex(0, QStringLiteral("AUFTRAGNR"));
        // The list opens with 4712 on top, so picking 4711 proves that the located row is taken
        // and not simply the first one.
        p->grd_Liste->Locate(QStringLiteral("AUFTRAGNR"), QStringLiteral("4711"));
        p->btn_Uebernehmen->click();
    });
    job->btn_Liste->click();
    // The lambda holds a reference to the local gezeigt, so the driver has to be removed before
    // this test ends.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("4712")}) << "highest first";
    EXPECT_EQ(job->TopsAuftragNr(), 4711);
    job->free();
    abarbeiten();
}

// a head from before the job tables (its mark empty) is listed as not programmed
TEST_F(TopsListeTest, AnOldHeadWithoutMarkIsListedAsNotProgrammed)
{
    exec(QStringLiteral("insert into TOPSAUFKOPF (AUFTRAGNR, PROGRAMMIERT) values (88, null)"));
    TFTopsAuftrag_Liste* p = liste();
    p->show();
    ASSERT_EQ(p->grd_Liste->Count(), 1);
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(0, QStringLiteral("PROGRAMMIERT")), QStringLiteral("N"));
    p->free();
    abarbeiten();
}

TEST_F(TopsListeTest, AnEmptyListStaysOpenOnEitherButton)
{
    TFTopsAuftrag_Liste* p = liste();
    p->show();
    for (QPushButton* b : {p->btn_Abbrechen, p->btn_Uebernehmen}) {
        // One answer is queued for each click; both clicks raise the same notice, hence the two
        // equal texts expected below.
        m_boxen->answer(mv::vcl::mrOk);
        b->click();
        EXPECT_TRUE(p->isVisible()) << b->objectName().toStdString();
    }
    EXPECT_EQ(m_boxen->texts(),
              QStringList(2, QStringLiteral("Es wurden keine Tops-Aufträge ermittelt.\nBitte starten Sie gegebenenfalls "
                                            "die Aktualisierung.")));
    p->free();
    abarbeiten();
}

TEST_F(TopsListeTest, TheReportOfTheJobOpensAndEachAddressIsListedOnce)
{
    QTemporaryDir dir;
    exec(QStringLiteral("update SYSTEM set TRUMPF_LST_VERZEICHNIS = '%1'").arg(dir.path()));
    exec(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR) values (1, 4711)"));
    QFile f(dir.filePath(QStringLiteral("P4711.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>Auftrag 4711</p><a href=\"p4711.html\">neu</a></body></html>");
    // Closing writes the buffered bytes out, so the copy gets the whole page. Where the file
    // system ignores case, the target already exists and QFile::copy leaves it alone; both names
    // then reach the same file.
    f.close();
    // the same report as the CAM system's other spelling of the name
    QFile::copy(dir.filePath(QStringLiteral("P4711.html")), dir.filePath(QStringLiteral("p4711.HTML")));

    T_dataSperre sperre(m_db.get());
    // The global key is set only while the window is built and cleared straight after, so windows
    // created later do not find 4711 in it.
    Formular_Schluessel = QStringLiteral("4711");
    auto* job = new TFTopsAuftrag;
    job->SetSperre(&sperre);
    job->afterConstruction();
    Formular_Schluessel.clear();
    job->btn_HtmlClick();
    auto* v = offenerViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->WebBrowser1->toPlainText().contains(QStringLiteral("Auftrag 4711")));
    EXPECT_EQ(v->cbAdresse->count(), 1);
    // the same file once more, in other letters: still one entry
    v->Navigieren(dir.filePath(QStringLiteral("p4711.HTML")));
    // Three openings in two spellings leave one entry, and the box shows the name in the spelling
    // of the last call.
    v->Navigieren(dir.filePath(QStringLiteral("P4711.html")));
    EXPECT_EQ(v->cbAdresse->count(), 1);
    EXPECT_EQ(v->cbAdresse->currentText(), dir.filePath(QStringLiteral("P4711.html")));
    v->btnBeenden->click();
    job->free();
    abarbeiten();
}

TEST_F(TopsListeTest, TheSelectedPartsOfTheExportListBecomeAJob)
{
    for (int k : {1, 2, 3}) {
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, TOPSAUFTRAG) values (%1, 7, 200, 'N', "
                            "0)")
                 .arg(k));
        exec(QStringLiteral("insert into TOPS_EXPORT (NUMMER, BENUTZER, PROGRAMM, MENGE, AUFTRAGNR, POS, KOSTRES_NUMMER) "
                            "values (%1, 'MEIER', 'T%1.GEO', 2, 4711, %1, %1)")
                 .arg(k));
    }
    auto* p = qobject_cast<TFTops_Export*>(Formularregister().erzeugen(QStringLiteral("TFTops_Export"), nullptr));
    ASSERT_NE(p, nullptr);
    p->show();
    p->Aktualisieren();
    ASSERT_EQ(p->grd_Liste->Count(), 3);
    // nothing selected: told, nothing made
    m_boxen->answer(mv::vcl::mrOk);
    p->btn_Export->click();
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Es wurden keine Positionen ausgewählt!"));
    p->btn_AllesAuswaehlen->click();
    // Rows 0 and 2 stay selected, which are the parts 1 and 3 checked in KOSTRES below.
    p->grd_Liste->SetSelectedByIndex(1, false);
    p->cb_DatErzeugen->setChecked(false);
    m_boxen->answer(mv::vcl::mrYes); // take them over?
    m_boxen->answer(mv::vcl::mrOk);  // the new job
    Auswahl_Nummer.clear();
    p->btn_Export->click();
    EXPECT_EQ(_Auswahl_Von(p).Nummer, QStringLiteral("exportiert"));
    // The test inserts no job head itself, so the highest number is the new job. Had none been
    // made, job would be 0 and the KOSTRES query would give 1,2,3, as the rows start with
    // TOPSAUFTRAG 0.
    const int job = scalar(QStringLiteral("select max(AUFTRAGNR) from TOPSAUFKOPF")).toInt();
    EXPECT_TRUE(m_boxen->texts().last().endsWith(QStringLiteral("Topsauftrag-Nr.:  %1").arg(job)))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from (select NUMMER from KOSTRES where TOPSAUFTRAG = %1 order "
                                    "by NUMMER)")
                         .arg(job))
                  .toString(),
              QStringLiteral("1,3"));
    // All three export rows go, also that of the part left out of the job.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPS_EXPORT")).toInt(), 0);
    EXPECT_FALSE(p->isVisible());
    abarbeiten();
}

TEST_F(TopsListeTest, TheExportListIsEmptiedOnRequestOnly)
{
    exec(QStringLiteral("insert into TOPS_EXPORT (NUMMER, BENUTZER, PROGRAMM) values (1, 'MEIER', 'T1.GEO')"));
    // Keeping comes first: both passes share the one row inserted above, and deleting it first
    // would leave nothing to keep in the second pass.
    for (bool loeschen : {false, true}) {
        auto* p = qobject_cast<TFTops_Export*>(Formularregister().erzeugen(QStringLiteral("TFTops_Export"), nullptr));
        ASSERT_NE(p, nullptr);
        p->show();
        (loeschen ? p->btn_ListeLoeschen : p->btn_ListeErhalten)->click();
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPS_EXPORT")).toInt(), loeschen ? 0 : 1);
        abarbeiten();
    }
}

} // namespace
