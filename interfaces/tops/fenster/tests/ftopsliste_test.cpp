// The job pick list and the HTML report viewer offscreen, and the sheet
// material steps of the job window.
#include <gtest/gtest.h>

#include <QApplication>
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
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "interfaces/tops/fenster/ftopsliste.h"
#include "output/testing/druckfenstertest.h"

void Formulare_Tops_Fenster_Registrieren(TFormularRegister& r);

namespace {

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
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("1007"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    p->free();
    abarbeiten();
}

TEST_F(TopsListeTest, AnEmptyListStaysOpenOnEitherButton)
{
    TFTopsAuftrag_Liste* p = liste();
    p->show();
    for (QPushButton* b : {p->btn_Abbrechen, p->btn_Uebernehmen}) {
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
    f.close();
    // the same report as the CAM system's other spelling of the name
    QFile::copy(dir.filePath(QStringLiteral("P4711.html")), dir.filePath(QStringLiteral("p4711.HTML")));

    T_dataSperre sperre(m_db.get());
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
    v->Navigieren(dir.filePath(QStringLiteral("P4711.html")));
    EXPECT_EQ(v->cbAdresse->count(), 1);
    EXPECT_EQ(v->cbAdresse->currentText(), dir.filePath(QStringLiteral("P4711.html")));
    v->btnBeenden->click();
    job->free();
    abarbeiten();
}

} // namespace
