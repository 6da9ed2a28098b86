// The load matrix window, offscreen: the page "Summen Soll/Ist" and the
// CSV export of the grid in front (the planner's road from the scheduling
// dialog into the matrix is driven from the disposition in the planning
// tests).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/scheduling/fterminierungmatrix.h"
#include "planning/scheduling/sollistseite.h"
#include "platform/text/win1252.h"
#include "schema/testing/testdatabase.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

using mv::testing::PlanungTest;

class MatrixFenster : public PlanungTest {
protected:
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver({});
        _Datei_Dialog_Treiber_Setzen(nullptr);
        PlanungTest::TearDown();
    }
};

// The page "Summen Soll/Ist": the group's target of the loaded work centre
// against its planned hours, coloured; the CSV export writes the grid in
// front with its visible columns only, ";"-separated, texts quoted.
TEST_F(MatrixFenster, TheTargetActualPageAndTheCsvExportOfTheGridInFront)
{
    const QDate heute = QDate::currentDate();
    kostenstelle(300, "Biegen", 8, 1, 0);
    kostenstelle(400, "Laser", 8, 1.5, 0);
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Umformen')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (1, 1, 300)"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (2, 1, 400)"));
    arbeitsgang(1, 0, 10, 300, 300, QDateTime(heute.addDays(2), QTime(8, 0)));

    auto* m = mv::vcl::createForm<TFrm_Terminierung_Matrix>(nullptr);
    m->show();
    m->Timer_StartTimer();
    TSollIstSeite* seite = m->ts_SollIst;
    ASSERT_EQ(seite->Gruppenliste()->count(), 1);
    EXPECT_EQ(seite->Gruppenliste()->item(0)->checkState(), Qt::Checked);
    m->pgc_Matrix->setCurrentWidget(seite);
    seite->AdvGlowBtn_SollIst_Aktualisieren->click();
    QTableWidget* g = seite->Gitter();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Umformen"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Ist"));
    // today, tomorrow, the day with load
    ASSERT_EQ(g->columnCount(), 6);
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("8,0"));
    EXPECT_EQ(g->item(1, 5)->text(), QStringLiteral("5,0"));
    EXPECT_EQ(g->item(1, 5)->background().color(), QColor(128, 255, 128));
    seite->rb_SollIst_Alle->setChecked(true);
    seite->AdvGlowBtn_SollIst_Aktualisieren->click();
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("20,0"));

    // no group ticked
    seite->Gruppenliste()->item(0)->setCheckState(Qt::Unchecked);
    seite->AdvGlowBtn_SollIst_Aktualisieren->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurde keine Kostenstellengruppe gewählt.")));
    EXPECT_EQ(g->rowCount(), 2);

    const QString datei = mv::testing::ownTestDir() + QStringLiteral("/Kostenstellenbelegung.csv");
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(datei);
        return true;
    });
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrCancel);
    m->btn_CSVExport->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Daten wurden in folgende Datei exportiert:")));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = mv::text::fromWin1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen.at(0).startsWith(QStringLiteral("\"Kostenstellengruppe\";\"Soll/Ist Stunden\";\"")))
        << zeilen.at(0).toStdString();
    EXPECT_EQ(zeilen.at(0).count(QLatin1Char(';')), 4);
    EXPECT_EQ(zeilen.at(2), QStringLiteral("\"     Belegung\";\"Ist\";\"\";\"\";\"5,0\""));
    f.close();

    // the first page's overview
    m->pgc_Matrix->setCurrentIndex(0);
    m->AdvGlowBtn_AktualisierenClick();
    m_boxen->answer(mv::vcl::mrCancel);
    m->btn_CSVExport->click();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString uebersicht = mv::text::fromWin1252(f.readAll());
    f.close();
    EXPECT_TRUE(uebersicht.startsWith(QStringLiteral("\"Kostenstelle\";\"Sollkapazität (Stunden)\";")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("\"300 - Biegen\";\"8.0\";")));
    m->close();
}

// A page the user turns to while the window's deferred start is still due
// stays in front once the start has filled the lists.
TEST_F(MatrixFenster, ThePageTurnedToBeforeTheStartStaysInFront)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Umformen')"));
    auto* m = mv::vcl::createForm<TFrm_Terminierung_Matrix>(nullptr);
    m->show();
    ASSERT_TRUE(m->Timer_Start->isActive());
    QTabBar* reiter = m->pgc_Matrix->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(m->pgc_Matrix->indexOf(m->ts_SollIst)).center());
    ASSERT_EQ(m->pgc_Matrix->currentWidget(), m->ts_SollIst);
    ASSERT_TRUE(QTest::qWaitFor([m] { return !m->Timer_Start->isActive(); }, 30000));
    EXPECT_EQ(m->ts_SollIst->Gruppenliste()->count(), 1);
    EXPECT_EQ(m->pgc_Matrix->currentWidget(), m->ts_SollIst);
    m->close();
}

// Ticking "Verzug berechnen" checks the index the calculation needs: a
// missing index is told and the tick taken back; a check that fails is
// shown as the error it is, never as a missing index.
class VerzugsIndex : public MatrixFenster {
protected:
    void SetUp() override
    {
        MatrixFenster::SetUp();
        m_fenster = mv::vcl::createForm<TFrm_Terminierung_Matrix>(nullptr);
        m_fenster->show();
        m_seite = m_fenster->ts_SollIst;
        m_fenster->pgc_Matrix->setCurrentWidget(m_seite);
    }
    void TearDown() override
    {
        FehlerFensterAufzeichnung::berichte().clear();
        m_fenster->close();
        MatrixFenster::TearDown();
    }
    // the box ticked by the user; whether it stays ticked
    bool anhaken()
    {
        m_boxen->clear();
        FehlerFensterAufzeichnung::berichte().clear();
        m_seite->cb_SollIst_VerzugBerechnen->setChecked(false);
        QTest::mouseClick(m_seite->cb_SollIst_VerzugBerechnen, Qt::LeftButton, {},
                          m_seite->cb_SollIst_VerzugBerechnen->rect().center());
        return m_seite->cb_SollIst_VerzugBerechnen->isChecked();
    }
    const QString m_fehlt = QStringLiteral("Es fehlt der Datenbank-Index ZEIT_KOSTENST_TEILEID.");
    TFrm_Terminierung_Matrix* m_fenster = nullptr;
    TSollIstSeite* m_seite = nullptr;
};

TEST_F(VerzugsIndex, PresentItStaysTickedMissingItIsToldAndTakenBack)
{
    EXPECT_TRUE(anhaken());
    EXPECT_FALSE(m_boxen->contains(m_fehlt));
    exec(QStringLiteral("drop index ZEIT_KOSTENST_TEILEID"));
    EXPECT_FALSE(anhaken());
    EXPECT_TRUE(m_boxen->contains(m_fehlt));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VerzugsIndex, ACheckThatFailsIsShownAsTheErrorNotAsAMissingIndex)
{
    exec(QStringLiteral("alter procedure CHECK_INDEX_VORHANDEN (I_CINDEX_NAME VARCHAR(63)) returns "
                        "(O_CINDEX_VORHANDEN CHAR(1)) as begin exception E_TEILEBAUM; end"));
    EXPECT_FALSE(anhaken());
    EXPECT_FALSE(m_boxen->contains(m_fehlt));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFrm_Terminierung_Matrix.cb_SollIst_VerzugBerechnenClick"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Problem beim Prüfen des Indexes 'ZEIT_KOSTENST_TEILEID' auf Vorhandensein.")))
        << berichte().first().fehler.toStdString();
}

} // namespace
