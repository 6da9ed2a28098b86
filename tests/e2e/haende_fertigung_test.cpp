// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

#include "components/gantt/gantt.h"
#include "planning/board/fplantafel.h"
#include "planning/board/fplantafelstart.h"
#include "planning/board/plantafelknoten.h"
#include "planning/board/plantafelliste.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeFertigung : public mv::e2e::Installation {
protected:
    // the planning board's settings and mapping beside Haupt.ini, as
    // scripts/run.sh puts them there
    void plantafelEinrichten()
    {
        const QDir daten = QFileInfo(m_ini).dir();
        const QString quelle = QStringLiteral(MV_QUELLE "/planning/board/demo/");
        QFile::remove(daten.filePath(QStringLiteral("Plantafel_Mapping.ini")));
        ASSERT_TRUE(QFile::copy(quelle + QStringLiteral("Plantafel_Mapping.ini"),
                                daten.filePath(QStringLiteral("Plantafel_Mapping.ini"))));
        QFile in(quelle + QStringLiteral("Plantafel.ini.in"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile aus(daten.filePath(QStringLiteral("Plantafel.ini")));
        ASSERT_TRUE(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aus.write(in.readAll().replace("@DATEN@", daten.absolutePath().toUtf8()));
    }
    // the board in edit mode, opened through the menu and its start dialog
    TFPlantafel* tafelOeffnen()
    {
        plantafelEinrichten();
        starten();
        menue({QStringLiteral("Fertigung"), QStringLiteral("Plantafel (manuelle Planung)")});
        auto* start = fenster<TFPlantafelStart_MV>();
        if (!start) {
            ADD_FAILURE() << "kein Plantafel-Start";
            return nullptr;
        }
        klicken(start->btn_StartPlantafelBearbeitung);
        return fenster<TFPlantafel>();
    }
};

// the point of a list row (by its operation) in the list's viewport
QPoint zeilenpunkt(TFPlantafel* t, int KostResNr)
{
    const int z = t->m_listeNV->ZeileVon(KostResNr);
    EXPECT_GE(z, 0) << "keine Zeile des Arbeitsganges " << KostResNr;
    return t->dbg_ArbeitsgaengeNV->visualRect(t->m_listeNV->index(std::max(z, 0), 0)).center();
}

TGanttKnoten* balken(TFPlantafel* t, const QString& Arbeitsgang)
{
    for (TGanttKnoten* k : t->vcg_Plantafel->Knoten())
        if (k->Feld(PlantafelFeld::Arbgang) == Arbeitsgang)
            return k;
    return nullptr;
}

// The planner at the board on a notebook's screen: every work centre's row
// and the planned bars lie in view; a click on the welding's bar and
// "Start" plan the laser cut with the welding's start; an operation dragged
// from the list onto the chart is planned where it is dropped.
TEST_F(HaendeFertigung, DiePlantafelZeigtIhreBalkenUndPlantPerKlickUndZiehen)
{
    TFPlantafel* tafel = tafelOeffnen();
    ASSERT_NE(tafel, nullptr);
    TVcGantt* chart = tafel->vcg_Plantafel;
    EXPECT_EQ(chart->Zeilen(), (QStringList{QStringLiteral("200 Abkantpresse"), QStringLiteral("300 Schweißplatz")}));
    ASSERT_EQ(chart->Anzahl(), 2);
    for (TGanttKnoten* k : chart->Knoten())
        EXPECT_TRUE(erreichbar(chart, chart->Balken(k).center().toPoint())) << k->Feld(PlantafelFeld::Arbgang).toStdString();

    // the laser cut after a click on the welding's bar: the same start
    const int laser = wert(QStringLiteral("select NUMMER from KOSTRES where ARBGANG = 'Zuschnitt lasern'")).toInt();
    TGanttKnoten* schweissen = balken(tafel, QStringLiteral("Heften und schweißen"));
    ASSERT_NE(schweissen, nullptr);
    klicken(chart, chart->Balken(schweissen).center().toPoint());
    klicken(tafel->dbg_ArbeitsgaengeNV->viewport(), zeilenpunkt(tafel, laser));
    m_boxen.clear();
    klicken(tafel->btn_AGGleicherStartMarkierterAG);
    EXPECT_EQ(m_boxen.count(), 0) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    TGanttKnoten* gelasert = tafel->Knoten_Von(laser);
    ASSERT_NE(gelasert, nullptr);
    EXPECT_EQ(gelasert->Feld(PlantafelFeld::Start), schweissen->Feld(PlantafelFeld::Start));
    // now three work centres, each row in view
    ASSERT_EQ(chart->Zeilen().size(), 3);
    for (int z = 0; z < 3; ++z)
        EXPECT_TRUE(erreichbar(chart, QPoint(20, TVcGantt::Kopfhoehe + z * TVcGantt::Zeilenhoehe + TVcGantt::Zeilenhoehe / 2)))
            << chart->Zeilen().at(z).toStdString();

    // the other operation of the list dragged onto the chart, beside the
    // welding: planned at the time under the drop
    ASSERT_GE(tafel->m_listeNV->rowCount(), 1);
    const int gezogen = tafel->m_listeNV->Nummer(0);
    const QRectF ziel = chart->Balken(schweissen);
    const QPoint ablage(int(ziel.right()) + 60, int(ziel.center().y()));
    ziehen(tafel->dbg_ArbeitsgaengeNV->viewport(), zeilenpunkt(tafel, gezogen), chart, ablage);
    TGanttKnoten* neu = tafel->Knoten_Von(gezogen);
    ASSERT_NE(neu, nullptr) << "the drop planned nothing";
    EXPECT_LE(std::abs(chart->Start(neu).secsTo(chart->ZeitVon(ablage.x()))), 60);
    EXPECT_EQ(tafel->m_listeNV->ZeileVon(gezogen), -1);
}

} // namespace
