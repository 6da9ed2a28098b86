// The start dialog of the planning board: one planner edits; a permission
// held elsewhere offers the view mode; the edit board's closing gives the
// permission back, a dialog that never held it leaves it; no dialog closes
// while a board is open; the main menu's entry opens a new dialog each
// time. Then the road of a planner: plan an operation, save, and a view
// board shows it. And the settings dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "components/gantt/gantt.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "planning/board/fsystemeinstellung.h"
#include "planning/board/tests/plantafeltest.h"
#include "planning/daten/planungsrecht.h"

void Formulare_Plantafel_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlantafelTest;

class PlantafelStart : public PlantafelTest {
protected:
    void SetUp() override
    {
        PlantafelTest::SetUp();
        m_anmeldename = Anmeldename;
        Anmeldename = QStringLiteral("PLANER1");
    }
    void TearDown() override
    {
        PlantafelTest::TearDown();
        Anmeldename = m_anmeldename;
    }
    QString zeile()
    {
        return scalar(QStringLiteral("select STATUS_BEARBEITUNG || ' ' || coalesce(MITARBEITER, '-') from MODULE_RECHTE "
                                     "where MODUL_NAME = 'PLANTAFEL'"))
            .toString();
    }
    TFPlantafelStart_MV* dialog()
    {
        TFPlantafelStart_MV* d = startdialog();
        d->IP_Adresse = QStringLiteral("10.0.0.1");
        return d;
    }
    QList<TFPlantafel*> tafeln()
    {
        QList<TFPlantafel*> l;
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (auto* t = qobject_cast<TFPlantafel*>(f); t && !t->isReleased())
                l << t;
        return l;
    }
    QString m_anmeldename;
    T_dataPlanungsrecht m_anderer;  // the other workstation
};

TEST_F(PlantafelStart, OnePlannerEditsAndOnlyTheHolderGivesThePermissionBack)
{
    // another workstation holds it: the dialog offers the view mode
    ASSERT_TRUE(*m_anderer._PlanungBerechtigung_Zuweisen(QStringLiteral("PLANTAFEL"), QStringLiteral("10.0.0.2"),
                                                         QStringLiteral("J"), QStringLiteral("PLANER2")));
    TFPlantafelStart_MV* a = dialog();
    m_boxen->answer(mv::vcl::mrNo);
    a->Bearbeitung_Klick();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die Planungsberechtigung wurde bereits vergeben.\r\nDatum:\t\t")));
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("\r\nMitarbeiter:\tPLANER2\r\nIP-Adresse:\t10.0.0.1\r\n\r\n")));
    EXPECT_EQ(a->Statustext(), QStringLiteral("Vorgang abgebrochen."));
    EXPECT_TRUE(tafeln().isEmpty());
    // closing a dialog that never held it leaves the other's permission
    ASSERT_TRUE(a->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(zeile(), QStringLiteral("J PLANER2"));
    EXPECT_FALSE(IPlantafel_MV);

    // the other gives it back: now one edit board, and only one
    ASSERT_TRUE(*m_anderer._PlanungBerechtigung_Zuweisen(QStringLiteral("PLANTAFEL"), QStringLiteral("10.0.0.2"),
                                                         QStringLiteral("N"), QStringLiteral("PLANER2")));
    TFPlantafelStart_MV* c = dialog();
    c->Bearbeitung_Klick();
    ASSERT_EQ(tafeln().size(), 1);
    TFPlantafel* bearbeiten = tafeln().first();
    EXPECT_TRUE(bearbeiten->Bearbeitungsmodus());
    EXPECT_EQ(zeile(), QStringLiteral("J PLANER1"));
    EXPECT_EQ(c->Statustext(), QStringLiteral("Fertig."));
    EXPECT_FALSE(c->cpg_ProgressDisplay->isEnabled());
    c->Bearbeitung_Klick();
    EXPECT_EQ(c->Statustext(), QStringLiteral("Plantafel bereits im Bearbeitungsmodus geöffnet."));
    EXPECT_EQ(tafeln().size(), 1);
    EXPECT_FALSE(*m_anderer._PlanungBerechtigung_Zuweisen(QStringLiteral("PLANTAFEL"), QStringLiteral("10.0.0.2"),
                                                          QStringLiteral("J"), QStringLiteral("PLANER2")));
    // a view board beside it; the dialog stays while boards are open
    c->Ansicht_Klick();
    ASSERT_EQ(tafeln().size(), 2);
    TFPlantafel* ansicht = c->Letzte_Plantafel();
    EXPECT_FALSE(ansicht->Bearbeitungsmodus());
    EXPECT_FALSE(c->close());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es ist noch mindestens eine Plantafel geöffnet.\r\nBitte beenden Sie alle "
                                                  "Plantafeln, bevor Sie\r\ndieses Fenster schließen."));
    // the view board gives nothing back, the edit board does
    ansicht->btn_PlantafelBeenden->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(zeile(), QStringLiteral("J PLANER1"));
    bearbeiten->btn_PlantafelBeenden->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(zeile(), QStringLiteral("N PLANER1"));
    EXPECT_EQ(Plantafel_Einstellungen_Nutzer(), 0);
    EXPECT_TRUE(c->close());
}

// the menu's entry: a new start dialog each time, no report of a missing window
TEST_F(PlantafelStart, TheMenuEntryOpensANewStartDialogEachTime)
{
    Formulare_Plantafel_Registrieren(Formularregister());
    auto* eins = qobject_cast<TFPlantafelStart_MV*>(_Formular_Oeffnen(QStringLiteral("TFPlantafelStart_MV")));
    auto* zwei = qobject_cast<TFPlantafelStart_MV*>(_Formular_Oeffnen(QStringLiteral("TFPlantafelStart_MV")));
    ASSERT_NE(eins, nullptr);
    ASSERT_NE(zwei, nullptr);
    EXPECT_NE(eins, zwei);
    EXPECT_EQ(eins->windowTitle(), QStringLiteral("Plantafel-Start"));
    EXPECT_FALSE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFPlantafelStart_MV"))));
}

// start in edit mode, plan an operation, save; a view board shows the bar
TEST_F(PlantafelStart, APlannedAndSavedOperationShowsOnAViewBoard)
{
    TFPlantafelStart_MV* d = dialog();
    d->Bearbeitung_Klick();
    TFPlantafel* f = d->Letzte_Plantafel();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    f->chbx_AGEingeplantSetzen->setChecked(true);
    int rs = 0;
    f->vcg_Plantafel->OnNodeLClick(f->Knoten_Von(11), 0, 0, rs);
    f->btn_AGUebernehmenNachMarkiertenAG->click();
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PlandatenSichern->click();
    EXPECT_FALSE(f->AenderungenOffen);
    f->btn_PlantafelBeenden->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d->Ansicht_Klick();
    TFPlantafel* ansicht = d->Letzte_Plantafel();
    ASSERT_NE(ansicht, nullptr);
    TGanttKnoten* k = ansicht->Knoten_Von(12);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 11:46:00"));
    EXPECT_EQ(k->Feld(PlantafelFeld::Kostenstelle), QStringLiteral("30 Biegen"));
    EXPECT_EQ(k->Interaktion(), 0);
}

// every control sets the changed flag; "Speichern" writes; a folder that
// cannot be written tells so
TEST_F(PlantafelStart, TheSettingsDialogMarksEveryChangeAndSaves)
{
    bool neu = false;
    T_dataPlantafel& e = Plantafel_Einstellungen_Nutzen(neu);
    auto* d = mv::vcl::createForm<TFPlantafel_SystemEinstellung>(nullptr, e, false);
    d->show();
    EXPECT_FALSE(d->Geaendert());
    static_cast<QCheckBox*>(d->Feld(QStringLiteral("chbx_SaArbeitsfrei")))->setChecked(false);
    EXPECT_TRUE(d->Geaendert());
    EXPECT_TRUE(d->Feld(QStringLiteral("dtp_ArbeitStartSa"))->isEnabled());
    static_cast<QCheckBox*>(d->Feld(QStringLiteral("chbx_SaArbeitsfrei")))->setChecked(true);
    EXPECT_FALSE(d->Feld(QStringLiteral("dtp_ArbeitStartSa"))->isEnabled());
    EXPECT_FALSE(d->pnl_ArbeitsfreiBeruecksichtigen->isVisibleTo(d));
    EXPECT_FALSE(d->m_farbPanels.first()->isEnabled());
    auto* stufe = static_cast<QLineEdit*>(d->Feld(QStringLiteral("spe_VerzugStufe1")));
    EXPECT_EQ(stufe->text(), QStringLiteral("10"));
    stufe->setText(QStringLiteral("12"));
    d->btn_Speichern->click();
    EXPECT_FALSE(d->Geaendert());
    QFile ini(Plantafel_Einstellungsdatei);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray inhalt = ini.readAll();
    EXPECT_TRUE(inhalt.contains("Verzug_Stufe1=12") || inhalt.contains("Verzug_Stufe1=12,")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("XGantt_ConfigDatei=intern"));
    ini.close();

    // a settings file that cannot be written (a folder in its place)
    QFile::remove(Plantafel_Einstellungsdatei);
    QDir().mkpath(Plantafel_Einstellungsdatei);
    stufe->setText(QStringLiteral("13"));
    d->btn_Speichern->click();
    EXPECT_TRUE(d->Geaendert());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Fehler beim Speichern der Systemeinstellungen."));
    d->free();
    Plantafel_Einstellungen_Freigeben();
}

// The demo firm (moltrevo-db demo) with the demo installation's Plantafel.ini
// and mapping: a planner takes a demo operation onto the board after the
// welding, saves, and a view board shows the bar.
class PlantafelDemo : public mv::testing::PlanungTest {
protected:
    PlantafelDemo() { withDemoData(); }
    void TearDown() override
    {
        for (int runde = 0; runde < 2; ++runde)
            for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
                if ((runde == 0) == bool(qobject_cast<TFPlantafel*>(f)) && !f->isReleased()) {
                    m_boxen->answer(mv::vcl::mrNo);
                    f->close();
                }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IPlantafel_MV.reset();
        dataPlantafel_MV.reset();
        Plantafel_Einstellungsdatei.clear();
        PlanungTest::TearDown();
    }
};

TEST_F(PlantafelDemo, ADemoOperationPlannedAndSavedShowsOnAViewBoard)
{
    const QString demo = QStringLiteral(MV_SCHEMA_QUELLE "/../planning/board/demo");
    const QString ordner = mv::testing::ownTestDir();
    QDir().mkpath(ordner);
    QFile::remove(ordner + QStringLiteral("/Plantafel_Mapping.ini"));
    ASSERT_TRUE(QFile::copy(demo + QStringLiteral("/Plantafel_Mapping.ini"), ordner + QStringLiteral("/Plantafel_Mapping.ini")));
    QFile vorlage(demo + QStringLiteral("/Plantafel.ini.in"));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    QFile ini(ordner + QStringLiteral("/Plantafel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QString::fromUtf8(vorlage.readAll()).replace(QStringLiteral("@DATEN@"), ordner).toUtf8());
    ini.close();
    Plantafel_Einstellungsdatei = ini.fileName();

    auto* d = mv::vcl::createForm<TFPlantafelStart_MV>(nullptr);
    d->show();
    d->Bearbeitung_Klick();
    TFPlantafel* f = d->Letzte_Plantafel();
    ASSERT_NE(f, nullptr);
    // the settings are complete: no message at the start
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // the welding and the bending are planned bars on their work centres,
    // the laser cuts wait in the list, their row ready
    EXPECT_EQ(f->vcg_Plantafel->Zeilen(), (QStringList{QStringLiteral("100 Laser 1"), QStringLiteral("200 Abkantpresse"),
                                                       QStringLiteral("300 Schweißplatz")}));
    ASSERT_GE(f->MemTbl_Plandaten.recordCount(), 2);
    TGanttKnoten* schweissen = nullptr;
    for (TGanttKnoten* k : f->vcg_Plantafel->Knoten())
        if (k->Feld(PlantafelFeld::Kostenstelle).startsWith(QLatin1String("300 ")))
            schweissen = k;
    ASSERT_NE(schweissen, nullptr);
    int rs = 0;
    f->vcg_Plantafel->OnNodeLClick(schweissen, 0, 0, rs);
    f->MemTbl_Plandaten.first();
    const int nr = f->MemTbl_Plandaten.fieldByName(QStringLiteral("KOSTRESNR")).asInteger();
    ASSERT_TRUE(f->Ungeplant_Waehlen(nr));
    f->chbx_AGEingeplantSetzen->setChecked(true);
    f->btn_AGUebernehmenNachMarkiertenAG->click();
    ASSERT_NE(f->Knoten_Von(nr), nullptr);
    const QString start = f->Knoten_Von(nr)->Feld(PlantafelFeld::Start);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PlandatenSichern->click();
    EXPECT_EQ(scalar(QStringLiteral("select EINGEPLANT from KOSTRES where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("J"));
    f->btn_PlantafelBeenden->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d->Ansicht_Klick();
    TFPlantafel* ansicht = d->Letzte_Plantafel();
    ASSERT_NE(ansicht, nullptr);
    ASSERT_NE(ansicht->Knoten_Von(nr), nullptr);
    EXPECT_EQ(ansicht->Knoten_Von(nr)->Feld(PlantafelFeld::Start), start);
    EXPECT_EQ(ansicht->Knoten_Von(nr)->Feld(PlantafelFeld::Eingeplant), QStringLiteral("J"));
}

} // namespace
