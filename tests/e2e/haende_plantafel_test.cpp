// The planning board in the user's hands: the rows a planner drops onto,
// the bars' labels, the days of the time axis, a drop onto free time and
// "Plantafel beenden".
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "components/gantt/gantt.h"
#include "planning/board/fplantafel.h"
#include "planning/board/plantafelknoten.h"
#include "planning/board/plantafelliste.h"
#include "platform/vcl/messages.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/haende_werkstatt.h"

namespace {

using namespace mv::e2e::haende;

using HaendePlantafel = mv::e2e::HaendeWerkstatt;

// The planner opens the board in edit mode: the laser's row stands on the
// chart though nothing is planned on it yet, each bar carries its
// operation's text, the days read "Mo 14.12." and so on. He drags the
// holder's laser cut from the list into the laser's row at a time the
// working calendar has free (a free Saturday, else a night): the bar
// begins at the next working time. "Plantafel beenden" asks whether to
// save, the saving asks about the operations not marked as planned, each
// once, and the board is gone.
TEST_F(HaendePlantafel, ZeilenBeschriftungTageFreieZeitUndBeenden)
{
    TFPlantafel* tafel = tafelOeffnen();
    ASSERT_NE(tafel, nullptr);
    TVcGantt* chart = tafel->vcg_Plantafel;
    const int laser = wert(QStringLiteral("select kr.NUMMER from KOSTRES kr join LAUFPOS lp on (lp.TEILEID = kr.TEILEID) "
                                          "join LAUFSTM ls on (ls.AUFTRAGNR = lp.AUFTRAGNR) where ls.BENUTZER = 'Demo' and "
                                          "kr.KOSTST = 100"))
                          .toInt();
    ASSERT_GT(laser, 0);
    ASSERT_EQ(tafel->Knoten_Von(laser), nullptr);
    const QString laserZeile = QStringLiteral("100 ") + wert(QStringLiteral("select KOSTBEZ from KOSTENST where "
                                                                            "KOSTENSTNR = 100"))
                                                             .toString()
                                                             .trimmed();

    // the rows: the laser's too, before anything is dropped onto it
    EXPECT_TRUE(chart->Zeilen().contains(laserZeile)) << chart->Zeilen().join(QLatin1Char('|')).toStdString();
    // the bars' label: the operation's text
    ASSERT_GT(chart->Anzahl(), 0);
    EXPECT_TRUE(chart->Ebene_Sichtbar(QStringLiteral("LayerText")));
    for (TGanttKnoten* k : chart->Knoten()) {
        EXPECT_FALSE(k->Feld(PlantafelFeld::NodeText).trimmed().isEmpty()) << k->Feld(PlantafelFeld::Arbgang).toStdString();
        EXPECT_EQ(k->Feld(PlantafelFeld::NodeText), k->Feld(PlantafelFeld::Arbgang));
    }
    // the days in German
    const QStringList tage = chart->Zeitachse();
    ASSERT_FALSE(tage.isEmpty());
    const QRegularExpression deutsch(QStringLiteral("^(Mo|Di|Mi|Do|Fr|Sa|So) \\d\\d\\.\\d\\d\\.$"));
    for (const QString& t : tage)
        EXPECT_TRUE(deutsch.match(t).hasMatch()) << t.toStdString();

    // free time in view: the middle of a free Saturday, else of a night
    const TGanttKalender* kalender = chart->Aktueller_Kalender();
    ASSERT_NE(kalender, nullptr);
    QDateTime frei;
    for (QDateTime t = chart->ZeitVon(TVcGantt::Beschriftungsbreite + 20); chart->XVon(t) < chart->width() - 20;
         t = t.addSecs(3600)) {
        const bool samstag = t.date().dayOfWeek() == 6 && t.time().hour() == 12;
        if (!kalender->Arbeitszeit(t) && !kalender->Arbeitszeit(t.addSecs(-3600)) && !kalender->Arbeitszeit(t.addSecs(3600))
            && (samstag || !frei.isValid()))
            frei = t;
    }
    ASSERT_TRUE(frei.isValid()) << "keine freie Zeit im Bild";
    const int zeile = chart->Zeilen().indexOf(laserZeile);
    ASSERT_GE(zeile, 0);
    const QPoint ablage(int(chart->XVon(frei)),
                        TVcGantt::Kopfhoehe + zeile * TVcGantt::Zeilenhoehe + TVcGantt::Zeilenhoehe / 2);
    const int listenzeile = tafel->m_listeNV->ZeileVon(laser);
    ASSERT_GE(listenzeile, 0);
    ziehen(tafel->dbg_ArbeitsgaengeNV->viewport(),
           tafel->dbg_ArbeitsgaengeNV->visualRect(tafel->m_listeNV->index(listenzeile, 0)).center(), chart, ablage);
    TGanttKnoten* gezogen = tafel->Knoten_Von(laser);
    ASSERT_NE(gezogen, nullptr) << "das Ablegen plante nichts";
    const QDateTime start = Plantafel_Datum_Lesen(gezogen->Feld(PlantafelFeld::Start));
    EXPECT_TRUE(kalender->Arbeitszeit(start)) << frei.toString().toStdString() << " -> " << start.toString().toStdString();
    EXPECT_GT(start, frei);
    EXPECT_EQ(gezogen->Feld(PlantafelFeld::Kostenstelle), laserZeile);

    // "Plantafel beenden": each question once, then the board closes and
    // the plan is saved
    QPointer<TFPlantafel> offen(tafel);
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    m_boxen.answer(mv::vcl::mrNo);
    klicken(tafel->btn_PlantafelBeenden);
    EXPECT_EQ(m_boxen.texts(),
              (QStringList{QStringLiteral("Möchten Sie Änderungen an der Plantafel speichern,\r\nbevor Sie den "
                                          "Bearbeitungsmodus verlassen?"),
                           QStringLiteral("Arbeitsgänge, die noch nicht verplant sind,\r\nals \"eingeplant\" "
                                          "kennzeichnen?")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offen; })) << "die Plantafel ist noch offen";
    EXPECT_EQ(wert(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = %1").arg(laser)).toDateTime(), start);
}

} // namespace
