// The planning board against the test database, offscreen: loading the
// planned operations as bars and the others into the list, the planning
// actions, saving all changed rows in one transaction or none, the
// refresh picking up booked times, and the display controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "components/gantt/gantt.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "planning/board/plandialoge.h"
#include "planning/board/plantafelliste.h"
#include "planning/board/tests/plantafeltest.h"
#include "platform/vcl/modaltreiber.h"

// the time booking service, reached by name as other areas do
void Formulare_Zeitdaten_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlantafelTest;

// Two views of the same work: `start` asks the database and so sees only what was saved, while
// `liste` asks the list's model and sees the board's unsaved state.
class Plantafel : public PlantafelTest {
protected:
    QDateTime start(int kr) { return datum(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = %1").arg(kr)); }
    QList<int> liste(TFPlantafel* f)
    {
        QList<int> l;
        // The operation number comes through Qt::UserRole of the first column; sorting the result
        // makes the comparisons independent of the list's current order.
        for (int z = 0; z < f->m_listeNV->rowCount(); ++z)
            l << f->m_listeNV->index(z, 0).data(Qt::UserRole).toInt();
        std::sort(l.begin(), l.end());
        return l;
    }
};

// One board carried through the whole chain of planning actions; each step builds on the bars and
// rows the previous one left, so the steps cannot be reordered.
TEST_F(Plantafel, LoadTakeOverDragShiftReleaseAndRemove)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->className(), QStringLiteral("TFPlantafel"));
    EXPECT_TRUE(f->Bearbeitungsmodus());
    EXPECT_EQ(f->sbr_Panels[0]->text(), QStringLiteral("Bearbeitungsmodus"));
    // The bars are operations 11 and 14; 12 and 13 wait in the list.
    EXPECT_EQ(f->vcg_Plantafel->Anzahl(), 2);
    // the bars' rows and the rows the list's operations wait for
    EXPECT_EQ(f->vcg_Plantafel->Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("30 Biegen")}));
    EXPECT_EQ(liste(f), (QList<int>{12, 13}));
    EXPECT_FALSE(f->AenderungenOffen);
    EXPECT_FALSE(f->btn_FreigabePlanungAufheben->isEnabled());
    TGanttKnoten* k11 = knoten(f, 11);
    ASSERT_NE(k11, nullptr);
    EXPECT_EQ(k11->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 10:00:00"));
    EXPECT_EQ(k11->Feld(PlantafelFeld::Dauer), QStringLiteral("105.00"));  // 60 minimum set-up + 45
    EXPECT_EQ(k11->Feld(PlantafelFeld::Farbe), QStringLiteral("10"));

    // without a bar chosen the relative take-over asks for one
    f->_Relativ_Einplanen(PlantafelBezug::Vor);
    // Bar 11 exists but has not been clicked, so there is nothing yet to be relative to.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie zuerst einen Arbeitsgang in der Plantafel."));
    int rs = 0;
    // The chart's event is called directly, as a click on the bar would do; this makes 11 the
    // reference of the take-overs below.
    f->vcg_Plantafel->OnNodeLClick(k11, 0, 0, rs);
    EXPECT_EQ(f->AktuellerKnoten, k11);

    // before the bar: 30 + 59.5 minutes taken to 90, plus one → 08:29; the
    // period widens to the start
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    f->_Relativ_Einplanen(PlantafelBezug::Vor);
    TGanttKnoten* k12 = knoten(f, 12);
    ASSERT_NE(k12, nullptr);
    EXPECT_EQ(k12->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 08:29:00"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Der für den soeben eingeplanten Arbeitsgang")));
    // The end of the period moves along with its start: 8 March 08:29 plus three days.
    EXPECT_EQ(f->Projektende, QDateTime(QDate(2027, 3, 11), QTime(8, 29)));
    // Two bars were loaded, so the one taken over gets node number 3.
    EXPECT_EQ(k12->Feld(PlantafelFeld::ID), QStringLiteral("3"));
    EXPECT_TRUE(f->AenderungenOffen);
    // after the bar of 105 minutes: 11:46
    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    // Set only now, so 13 is taken over as planned while 12 stayed unplanned; the shifting and
    // removing below rely on that difference.
    f->chbx_AGEingeplantSetzen->setChecked(true);
    f->_Relativ_Einplanen(PlantafelBezug::Nach);
    TGanttKnoten* k13 = knoten(f, 13);
    ASSERT_NE(k13, nullptr);
    // 10:00 plus 105 minutes plus one minute of distance gives 11:46.
    EXPECT_EQ(k13->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 11:46:00"));
    EXPECT_EQ(k13->Feld(PlantafelFeld::Eingeplant), QStringLiteral("J"));
    EXPECT_TRUE(liste(f).isEmpty());

    // the bending bar dropped into the laser's row
    EXPECT_EQ(f->vcg_Plantafel->Zeilen(), (QStringList{QStringLiteral("20 Laser"), QStringLiteral("30 Biegen")}));
    // The last argument is the row's index on the chart; 0 is "20 Laser", so the drop changes the
    // work centre as well as the start.
    f->vcg_Plantafel->Verschieben(k12, QDateTime(QDate(2027, 3, 8), QTime(7, 0)), 0);
    // Zeile_Von puts the table on the bar's row; the field reads below depend on it.
    ASSERT_TRUE(f->Zeile_Von(k12));
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("KOSTENSTNR")).asInteger(), 20);
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("KOSTBEZ")).asString(), QStringLiteral("Laser"));
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("STARTTERMIN")).asDateTime(),
              QDateTime(QDate(2027, 3, 8), QTime(7, 0)));
    // The mark on the row is what lets saving find the dragged operation.
    EXPECT_TRUE(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("GEAENDERT")).asBoolean());

    // a planned bar is neither shifted nor removed; an unplanned one moves by
    // the buffer and goes back into the list
    TGanttKnoten* k14 = knoten(f, 14);
    f->vcg_Plantafel->Markieren(k14, true);
    f->vcg_Plantafel->Markieren(k12, true);
    // Marking alone does not tell the board; the event that ends the marking fills
    // MarkierteKnoten, which the buttons then work on.
    f->vcg_Plantafel->OnNodesMarkComplete();
    ASSERT_EQ(f->MarkierteKnoten.size(), 2);
    f->btn_AGStartPufferFrueher->click();
    EXPECT_EQ(k14->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 13:00:00"));
    // The buffer is ten minutes: 07:00 becomes 06:50, while the planned bar 14 stays at 13:00.
    EXPECT_EQ(k12->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 06:50:00"));
    f->btn_AlleMarkiertenAGEntfernen->click();
    // The same pointer is expected, so bar 14 was left alone and not removed and made anew.
    EXPECT_EQ(knoten(f, 14), k14);
    EXPECT_EQ(knoten(f, 12), nullptr);
    EXPECT_EQ(liste(f), QList<int>{12});
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    // Back in the list, the operation still counts as changed, since its start and work centre
    // were altered on the chart.
    EXPECT_TRUE(f->MemTbl_Plandaten.fieldByName(QStringLiteral("GEAENDERT")).asBoolean());
    // Operation 12 took work centre 20 with it into the list, so nothing is left that needs the
    // row "30 Biegen".
    EXPECT_EQ(f->vcg_Plantafel->Zeilen(), QStringList{QStringLiteral("20 Laser")});

    // release: every bar unplanned, the button waits for its counterpart
    m_boxen->answer(mv::vcl::mrOk);
    // The answer was queued beforehand because the box opens within the click and would otherwise
    // find none.
    f->btn_FreigabePlanung->click();
    for (TGanttKnoten* k : f->vcg_Plantafel->Knoten())
        EXPECT_EQ(k->Feld(PlantafelFeld::Eingeplant), QStringLiteral("N"));
    EXPECT_FALSE(f->btn_FreigabePlanung->isEnabled());
    EXPECT_TRUE(f->btn_FreigabePlanungAufheben->isEnabled());
    // Taking the release back sets all bars to planned, and the two buttons change roles again.
    f->btn_FreigabePlanungAufheben->click();
    for (TGanttKnoten* k : f->vcg_Plantafel->Knoten())
        EXPECT_EQ(k->Feld(PlantafelFeld::Eingeplant), QStringLiteral("J"));
    EXPECT_TRUE(f->btn_FreigabePlanung->isEnabled());
    EXPECT_FALSE(f->btn_FreigabePlanungAufheben->isEnabled());
}

// all changed rows in one transaction: a failing row writes none and
// warns; the unsaved work stays marked
TEST_F(Plantafel, SavingWritesTheChangedRowsTogetherOrNone)
{
    // Three changes are prepared: 12 after bar 11, 13 at the same start as 11, and bar 11 itself
    // moved.
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    int rs = 0;
    f->vcg_Plantafel->OnNodeLClick(knoten(f, 11), 0, 0, rs);
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    f->_Relativ_Einplanen(PlantafelBezug::Nach);
    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    f->_Relativ_Einplanen(PlantafelBezug::GleicherStart);
    // Bar 11 is moved last; 12 and 13 keep the starts worked out from its old one, as the times
    // after the second save show.
    f->vcg_Plantafel->Verschieben(knoten(f, 11), QDateTime(QDate(2027, 3, 8), QTime(9, 0)), 0);

    // operation 13 was deleted meanwhile
    exec(QStringLiteral("delete from KOSTRES where NUMMER = 13"));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    // Saving opens its boxes within this call, so both answers are queued before it.
    f->Sichern_Klick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Fehler beim Aktualisieren der Arbeitsgänge.")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Fehler beim Sichern des Plantafel-Inhalts."));
    // The rows of 11 and 12 could have been written by themselves; that they still hold their old
    // starts shows that the failure of 13 undid the whole transaction.
    EXPECT_EQ(start(11), QDateTime(QDate(2027, 3, 8), QTime(10, 0)));
    EXPECT_EQ(start(12), QDateTime(QDate(2027, 3, 9), QTime(8, 0)));
    // The open changes must survive the failure, or the second attempt would have nothing to
    // write.
    EXPECT_TRUE(f->AenderungenOffen);

    // back again: three rows written
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT) "
                        "values (13, 3, 10, 20, 10, 20, 'N')"));
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    // The board was not loaded again in between: the second attempt works from the changed rows
    // still held in its tables.
    f->Sichern_Klick();
    EXPECT_FALSE(f->AenderungenOffen);
    EXPECT_EQ(start(11), QDateTime(QDate(2027, 3, 8), QTime(9, 0)));
    // 11:46 is the old 10:00 of bar 11 plus 105 minutes plus one, not reckoned from its new start
    // at 09:00.
    EXPECT_EQ(start(12), QDateTime(QDate(2027, 3, 8), QTime(11, 46)));
    EXPECT_EQ(start(13), QDateTime(QDate(2027, 3, 8), QTime(10, 0)));
    // Only the start of 12 was changed: it stayed in its row, so the work centre is still 30, and
    // it was taken over without the planned flag.
    EXPECT_EQ(scalar(QStringLiteral("select KOSTST from KOSTRES where NUMMER = 12")).toInt(), 30);
    EXPECT_EQ(scalar(QStringLiteral("select EINGEPLANT from KOSTRES where NUMMER = 12")).toString(), QStringLiteral("N"));
}

// time booked after the load shows after a refresh, whole each time (a
// record committed late with a lower number counts as well)
TEST_F(Plantafel, RefreshingPicksUpBookedTimesWhole)
{
    // Opened for viewing: there is no editing mode, and the timer that fetches new data runs.
    TFPlantafel* f = tafel(false);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Bearbeitungsmodus());
    EXPECT_TRUE(f->tmr_GetDaten->isActive());
    // The higher number 5 is booked first, so that the record numbered 3 arrives below a number
    // already read.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (5, 11, 10, 30, 2)"));
    f->_Plantafel_Aktualisieren();
    ASSERT_TRUE(f->Zeile_Von(knoten(f, 11)));
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble(), 30);
    // A refresh that read only numbers above the last one seen would pass over this record and
    // leave the sum at 30.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT, MENGE) values (3, 11, 0, 48, 3)"));
    // Refreshed twice on purpose: the sums must replace the earlier ones. Adding them up would go
    // beyond 30 + 48 = 78.
    f->_Plantafel_Aktualisieren();
    f->_Plantafel_Aktualisieren();
    // The row is sought again, because the reads below take whatever row the table stands on after
    // the refreshes.
    ASSERT_TRUE(f->Zeile_Von(knoten(f, 11)));
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble(), 78);
    // The second booking has no set-up time, so 10 + 0 stays 10; the quantities give 2 + 3 = 5.
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTRUESTZEIT")).asDouble(), 10);
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTMENGE")).asDouble(), 5);
    // 4.5 minutes a piece planned against 15.6: level 3; begun
    TGanttKnoten* k = knoten(f, 11);
    // The actual time a piece is 78 / 5 = 15.6 minutes; the planned one is 45 / 10 = 4.5.
    EXPECT_EQ(k->Feld(PlantafelFeld::VerzugsStufe), QStringLiteral("3"));
    EXPECT_EQ(k->Feld(PlantafelFeld::Begonnen), QStringLiteral("J"));
    // Delay level 3 takes the colour code 32, which goes before the 20 of an operation merely
    // begun.
    EXPECT_EQ(k->Feld(PlantafelFeld::Farbe), QStringLiteral("32"));
    // 5 of 10 pieces are done, hence 50.00.
    EXPECT_EQ(k->Feld(PlantafelFeld::FertGrad), QStringLiteral("50.00"));
    EXPECT_TRUE(f->tmr_GetDaten->isActive());
}

// The display controls on one board: each refused input is followed by a valid one, so that both
// the message and the effect are seen.
TEST_F(Plantafel, DisplayZoomDateLineSearchAndTheOrder)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    TGanttKnoten* k = knoten(f, 11);
    // The tooltip is asked for by position, so the centre of the bar's rectangle stands for the
    // mouse.
    EXPECT_TRUE(f->vcg_Plantafel->Tooltip_Text(f->vcg_Plantafel->Balken(k).center())
                    .endsWith(QStringLiteral("Verzugsstufe: Kein Verzug")));
    f->Zoom_Setzen(5);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Zoomfaktor außerhalb gültiger Grenzen (10% - 700%)."));
    f->Zoom_Setzen(200);
    EXPECT_EQ(f->vcg_Plantafel->ZoomFactor(), 200);
    f->Zeitlinie_Intervall(QStringLiteral("0"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Das Aktualisierungintervall für die Zeitlinie")));
    // The refused "0" leaves the interval at one minute, 60000 milliseconds.
    EXPECT_EQ(f->tmr_Set_StichtagLinie->interval(), 60000);
    f->Zeitlinie_Intervall(QStringLiteral("5"));
    // The input is in minutes and the timer runs in milliseconds: 5 x 60000 = 300000.
    EXPECT_EQ(f->tmr_Set_StichtagLinie->interval(), 300000);
    // The keys are the colour codes a node record can carry; a code without its key here would
    // have no colour in the map.
    EXPECT_EQ(f->vcg_Plantafel->Farbtabelle_Schluessel(QStringLiteral("FarbeNV")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"),
                           QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("40")}));
    // 8 March 2027 is a Monday and 13 March a Saturday: the same hour is working time on the one
    // and not on the other.
    EXPECT_TRUE(f->vcg_Plantafel->Aktueller_Kalender()->Arbeitszeit(QDateTime(QDate(2027, 3, 8), QTime(9, 0))));
    EXPECT_FALSE(f->vcg_Plantafel->Aktueller_Kalender()->Arbeitszeit(QDateTime(QDate(2027, 3, 13), QTime(9, 0))));

    // searching an order in the list and on the chart
    f->chbx_SucheNVAG->setChecked(true);
    f->chbx_SucheAGPlantafel->setChecked(true);
    // Order 703 belongs to operation 13, which is in the list but has no bar. One search therefore
    // shows both outcomes: the list's table moves to 13, and the chart reports nothing found.
    f->edt_SucheAuftragNr->setText(QStringLiteral("703"));
    f->btn_SucheAuftragNr->click();
    EXPECT_EQ(f->MemTbl_Plandaten.fieldByName(QStringLiteral("KOSTRESNR")).asInteger(), 13);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Zum angegebenen Auftrag konnte in der Plantafel\r\nkein Arbeitsgang gefunden werden."));
    f->edt_SucheAuftragNr->setText(QStringLiteral("x"));
    f->btn_SucheAuftragNr->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer ein."));
    // the filter takes numbers only
    f->edt_FilterAuftragNr->setText(QStringLiteral("702"));
    f->btn_FilterAuftragAktualisieren->click();
    // Order 702 has operation 12 only; 13 is filtered out.
    EXPECT_EQ(liste(f), QList<int>{12});

    // "Fertigungsauftrag … aufrufen" opens the production order
    QStringList geoeffnet;
    // A plain form is registered under the order form's name, and its factory notes the key. The
    // key is read while the form is being made, which is when the opening code provides it.
    Formularregister().registrieren(QStringLiteral("TFLagerAuf"), [&geoeffnet](QWidget* owner) -> mv::vcl::Form* {
        geoeffnet << _Formularschluessel_Beim_Erzeugen().Schluessel;
        return mv::vcl::createForm<mv::vcl::Form>(owner);
    });
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    f->Fertigungsauftrag_Aufrufen();
    // Operation 12 leads to its order 702; a single entry also shows that the form was opened
    // once.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("702")});
}

// Takes each dialog through cancel or accept and compares the board afterwards: cancelling must
// leave no trace, accepting must reach the bar and its row.
TEST_F(Plantafel, TheDialogsOfTheBoard)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    // the options dialog of an operation without planned start: "Jetzt",
    // the planned start not to be chosen; "Abbrechen" takes nothing over
    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    bool jetzt = false, planEin = true;
    {
        // The driver must exist before the click, because the click returns only once the dialog
        // is closed; the lambda runs while it is open.
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFAGEinplanen*>(&d);
            ASSERT_NE(e, nullptr);
            // The states are copied out here and checked later, since the dialog is gone after the
            // click.
            jetzt = e->rbn_Jetzt->isChecked();
            planEin = e->rbn_Plantermin->isEnabled();
            e->btn_Abbrechen->click();
        });
        f->btn_AGEinplanOptionen->click();
    }
    EXPECT_TRUE(jetzt);
    EXPECT_FALSE(planEin);
    // No bar for 13: the cancelled dialog planned nothing.
    EXPECT_EQ(knoten(f, 13), nullptr);
    // with its planned start: taken over there
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFAGEinplanen*>(&d);
            // With a planned start the dialog proposes that one, where operation 13 had "Jetzt"
            // chosen.
            EXPECT_TRUE(e->rbn_Plantermin->isChecked());
            e->btn_Uebernehmen->click();
        });
        f->btn_AGEinplanOptionen->click();
    }
    ASSERT_NE(knoten(f, 12), nullptr);
    // The start is the one stored with the operation, 9 March 08:00, so accepting the proposal
    // does not move it.
    EXPECT_EQ(knoten(f, 12)->Feld(PlantafelFeld::Start), QStringLiteral("09.03.2027 08:00:00"));

    // the date dialog's "Abbrechen" changes nothing
    f->vcg_Plantafel->Markieren(knoten(f, 12), true);
    // The date dialog works on the marked bars, which the board takes over only with this event.
    f->vcg_Plantafel->OnNodesMarkComplete();
    QStringList zeilen;
    {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            auto* t = qobject_cast<TFTerminWahlAG*>(&d);
            zeilen << t->lvw_TermineAG->topLevelItem(0)->text(0);
            t->btn_Abbrechen->click();
        });
        f->btn_SetTerminAGs->click();
    }
    // One entry means that the dialog opened once; its line shows the bar's start without the
    // seconds.
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("09.03.2027 08:00")});
    EXPECT_EQ(knoten(f, 12)->Feld(PlantafelFeld::Start), QStringLiteral("09.03.2027 08:00:00"));

    // the detail dialog: 0.5 target pieces give 0.00 a piece; OK takes the
    // planned flag
    exec(QStringLiteral("update STUECKFERT set BEDARF = 0.5 where NUMMER = 1"));
    // Operation 12 was taken over and not saved, so the full load asks first; "Nein" drops that
    // work and lets the load go on.
    m_boxen->answer(mv::vcl::mrNo);
    // The full load is needed to bring the new target quantity from the database to the bars.
    f->btn_AllesAktualisieren->click();
    QString stueck;
    {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            auto* k = qobject_cast<TFKnotenDialog*>(&d);
            // The label is read while the dialog is open and compared after it has closed.
            stueck = k->Wert(QStringLiteral("lbl_FertStueckSoll"));
            EXPECT_TRUE(k->btn_Uebernehmen->isEnabled());
            k->chbx_AGVerplantSetzen->setChecked(false);
            k->btn_Uebernehmen->click();
        });
        int rs = 0;
        // The bar is looked up afresh, since the full load made new ones and older pointers no
        // longer hold.
        f->vcg_Plantafel->OnNodeRClick(knoten(f, 11), 0, 0, rs);
        EXPECT_EQ(rs, 4);
    }
    EXPECT_EQ(stueck, QStringLiteral("0.00"));
    // The flag has to arrive in two places: in the bar's record, which is drawn, and in the
    // table's row, which is saved.
    EXPECT_EQ(knoten(f, 11)->Feld(PlantafelFeld::Eingeplant), QStringLiteral("N"));
    ASSERT_TRUE(f->Zeile_Von(knoten(f, 11)));
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("EINGEPLANT")).asString(), QStringLiteral("N"));
}

// a bar whose row is gone is put back with a warning (the row is what gets
// saved); a cancelled full load keeps the unsaved work
TEST_F(Plantafel, ABarWithoutItsRowStaysAndACancelledLoadKeepsTheWork)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    TGanttKnoten* k = knoten(f, 11);
    int rs = 0;
    f->vcg_Plantafel->OnNodeLClick(k, 0, 0, rs);
    ASSERT_TRUE(f->Zeile_Von(k));
    // Deletes the row the table was just put on, so that bar 11 stays on the chart with nothing
    // behind it.
    f->MemTbl_AGGeplant.deleteRecord();
    f->vcg_Plantafel->Verschieben(k, QDateTime(QDate(2027, 3, 9), QTime(7, 0)), 0);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Fehler beim Ändern des Arbeitsganges in der Plantafel:\r\nArbeitsgang nicht gefunden."));
    // Both ends are put back, not just the start: 10:00 plus 105 minutes is 11:45.
    EXPECT_EQ(k->Feld(PlantafelFeld::Start), QStringLiteral("08.03.2027 10:00:00"));
    EXPECT_EQ(k->Feld(PlantafelFeld::Ende), QStringLiteral("08.03.2027 11:45:00"));
    // The refused drag must not count as a change, as there is no row to save it from.
    EXPECT_FALSE(f->AenderungenOffen);

    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    // Taking 13 over gives the board unsaved work, without which the full load would have nothing
    // to ask about.
    f->_Einplanen(false, false, QDateTime(QDate(2027, 3, 10), QTime(9, 0)));
    ASSERT_TRUE(f->AenderungenOffen);
    m_boxen->answer(mv::vcl::mrCancel);
    f->btn_AllesAktualisieren->click();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Komplettaktualisierung Plantafel:")));
    // Cancelling stops the load before anything is discarded: the change is still open and the bar
    // of 13 still stands.
    EXPECT_TRUE(f->AenderungenOffen);
    EXPECT_NE(knoten(f, 13), nullptr);
    // the question answered "Nein": loaded anew, the work is gone
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AllesAktualisieren->click();
    EXPECT_FALSE(f->AenderungenOffen);
    EXPECT_EQ(knoten(f, 13), nullptr);
    // the bars are new: no old one is still the current one
    EXPECT_EQ(f->AktuellerKnoten, nullptr);
    EXPECT_TRUE(f->MarkierteKnoten.isEmpty());
    // Operation 13 is back in the list because its take-over was never saved.
    EXPECT_EQ(liste(f), (QList<int>{12, 13}));
}

// the list of operations not planned: the rows of the chosen order on their
// colour, a title click sorts ("Sortierung:") or opens the order
// ("Verzweigung", on the order's title)
TEST_F(Plantafel, TheListHighlightsTheOrderSortsAndOpensItFromTheTitle)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    TPlantafelListe* l = f->m_listeNV;
    const int spalteAuftrag = 0;
    EXPECT_EQ(l->headerData(spalteAuftrag, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("AUFTRAGNR *"));
    ASSERT_TRUE(f->Ungeplant_Waehlen(12));
    // Choosing an operation highlights its order: 12 belongs to 702.
    EXPECT_EQ(f->AuftragHervorheben, 702);
    // The rows are sought by operation number, so the checks do not depend on how the list is
    // sorted.
    const int z12 = l->ZeileVon(12), z13 = l->ZeileVon(13);
    EXPECT_EQ(l->index(z12, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // An invalid value leaves the view's own background; 13 belongs to order 703.
    EXPECT_FALSE(l->index(z13, 1).data(Qt::BackgroundRole).isValid());
    // the flags as check boxes
    const int spalteEingeplant = int(QStringList({QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"),
                                                  QStringLiteral("KOSTRESNR"), QStringLiteral("ARBGANG"),
                                                  QStringLiteral("KOSTENSTNR"), QStringLiteral("KOSTBEZ"),
                                                  QStringLiteral("STARTTERMIN"), QStringLiteral("TERMIN"),
                                                  QStringLiteral("TEILENUMMER"), QStringLiteral("TEILEBEZEICHNUNG"),
                                                  QStringLiteral("PRIORITAET")})
                                         .size());
    // The column index is the count of the eleven fields before the flag, so a field added ahead
    // of it in the mapping shifts this check.
    EXPECT_EQ(l->index(z12, spalteEingeplant).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    f->rbn_HeaderClick_Sortierung->setChecked(true);
    f->rbn_SortDescending->setChecked(true);
    // The header's signal is emitted directly in place of a mouse click. Descending puts order 703
    // first, and with it operation 13.
    emit f->dbg_ArbeitsgaengeNV->horizontalHeader()->sectionClicked(spalteAuftrag);
    EXPECT_EQ(l->Nummer(0), 13);
    f->rbn_SortAscending->setChecked(true);
    emit f->dbg_ArbeitsgaengeNV->horizontalHeader()->sectionClicked(spalteAuftrag);
    EXPECT_EQ(l->Nummer(0), 12);

    QStringList geoeffnet;
    Formularregister().registrieren(QStringLiteral("TFLagerAuf"), [&geoeffnet](QWidget* owner) -> mv::vcl::Form* {
        geoeffnet << _Formularschluessel_Beim_Erzeugen().Schluessel;
        return mv::vcl::createForm<mv::vcl::Form>(owner);
    });
    f->rbn_HeaderClick_Sprung->setChecked(true);
    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    // A click on another title must open nothing; had it done so, the list of keys would hold two
    // entries.
    emit f->dbg_ArbeitsgaengeNV->horizontalHeader()->sectionClicked(1);
    emit f->dbg_ArbeitsgaengeNV->horizontalHeader()->sectionClicked(spalteAuftrag);
    // The key comes from the chosen row: operation 13, order 703.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("703")});
}

// "Optionen" and the relative take-over plan the operation of the row marked
// in the list: after the list was sorted, and after the table moved on by
// itself, the marked row and the planned operation are the same
TEST_F(Plantafel, OptionsPlanTheOperationOfTheMarkedRow)
{
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    // Reads the operation from the view's current index, that is, what the user sees marked,
    // independent of where the table's cursor stands.
    const auto markiert = [f] { return f->dbg_ArbeitsgaengeNV->currentIndex().data(Qt::UserRole).toInt(); };
    // Opens the options and returns the dialog's title, which names the operation. Cancelling
    // leaves the list as it was, so each case starts with both operations in it.
    const auto optionen = [f] {
        QString titel;
        mv::vcl::ModalTreiber treiber([&titel](mv::vcl::Form& d) {
            titel = d.caption();
            qobject_cast<TFAGEinplanen*>(&d)->btn_Abbrechen->click();
        });
        f->btn_AGEinplanOptionen->click();
        return titel;
    };
    // `waehlen` is the operation marked; the two flags say whether the list is then sorted or the
    // table's cursor moved away from it.
    struct Fall {
        const char* name;
        int waehlen;
        bool sortieren;
        bool tabelleWeiter;
    };
    const Fall faelle[] = {
        {"marked, then sorted by order", 12, true, false},
        {"marked, the table on another row", 12, false, true},
        {"the other marked, sorted back", 13, true, false},
    };
    f->rbn_HeaderClick_Sortierung->setChecked(true);
    // Kept outside the loop so that the direction alternates: the first sorting case runs
    // descending, the next ascending, which moves the marked row again.
    bool absteigend = true;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f->Ungeplant_Waehlen(c.waehlen));
        if (c.sortieren) {
            (absteigend ? f->rbn_SortDescending : f->rbn_SortAscending)->setChecked(true);
            absteigend = !absteigend;
            emit f->dbg_ArbeitsgaengeNV->horizontalHeader()->sectionClicked(0);
        }
        // Moves the cursor to the other operation behind the view's back; code that read the
        // table's current row would then plan the wrong one.
        if (c.tabelleWeiter)
            f->MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), c.waehlen == 12 ? 13 : 12);
        EXPECT_EQ(markiert(), c.waehlen);
        // The title is compared with the marked operation, which the line before has tied to the
        // chosen one.
        EXPECT_TRUE(optionen().startsWith(QStringLiteral("Einplanungoptionen für Arbeitsgang %1 ").arg(markiert())));
    }
    // the relative take-over too
    TGanttKnoten* k11 = knoten(f, 11);
    ASSERT_NE(k11, nullptr);
    int rs = 0;
    f->vcg_Plantafel->OnNodeLClick(k11, 0, 0, rs);
    ASSERT_TRUE(f->Ungeplant_Waehlen(13));
    // The row of 13 is marked while the table stands on 12, so the bar that appears tells which of
    // the two was followed.
    f->MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), 12);
    f->_Relativ_Einplanen(PlantafelBezug::Nach);
    EXPECT_NE(knoten(f, 13), nullptr);
    // A bar for 12 would mean that the cursor had decided instead of the marked row.
    EXPECT_EQ(knoten(f, 12), nullptr);
}

// The demo's mapping file gives the list its titles as they are written:
// "Priorität", "Rüstzeit", never the bytes of another character set.
TEST_F(Plantafel, TheDemoMappingTitlesReadAsWritten)
{
    // The path is joined from a macro set at build time, so the demo's own file is tested and not
    // a copy of its text.
    const QString demo = QStringLiteral(MV_SCHEMA_QUELLE "/../planning/board/demo/Plantafel_Mapping.ini");
    // QFile::copy does not overwrite, so the fixture's mapping has to go first.
    QFile::remove(m_ordner + QStringLiteral("/mapping.ini"));
    ASSERT_TRUE(QFile::copy(demo, m_ordner + QStringLiteral("/mapping.ini")));
    // Opened only after the copy, so that the board reads its titles from the demo's mapping.
    TFPlantafel* f = tafel(true);
    ASSERT_NE(f, nullptr);
    QStringList titel;
    for (int s = 0; s < f->m_listeNV->columnCount(); ++s)
        titel << f->m_listeNV->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(titel.contains(QStringLiteral("Priorität"))) << titel.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titel.contains(QStringLiteral("Rüstzeit"))) << titel.join(QLatin1Char('|')).toStdString();
    // UTF-8 writes "ü" as the bytes C3 BC; read as Latin-1 they become "Ã¼". A title holding "Ã"
    // or "Â" therefore shows that the wrong character set was used.
    EXPECT_TRUE(titel.filter(QRegularExpression(QStringLiteral("Ã|Â"))).isEmpty()) << titel.join(QLatin1Char('|')).toStdString();
}

// time booked through the time booking service shows on a view board after
// its refreshes, the actual production time whole
TEST_F(Plantafel, TimeBookedThroughTheTimeServiceShowsAfterTwoRefreshes)
{
    // The register serves the whole program, and another test may already have entered the
    // service; it is registered only when absent.
    if (!Formularregister().modulVorhanden(QStringLiteral("T_data_Zeit")))
        Formulare_Zeitdaten_Registrieren(Formularregister());
    // Made without a parent, so the unique_ptr alone owns the service and frees it at the end of
    // the test.
    std::unique_ptr<QObject> zeit(Formularregister().modulErzeugen(QStringLiteral("T_data_Zeit"), nullptr));
    ASSERT_NE(zeit, nullptr);
    TFPlantafel* f = tafel(false);
    ASSERT_NE(f, nullptr);
    // Books production time and quantity on operation 11 of order 701, without set-up time. A
    // failed ASSERT leaves only this lambda; the test itself goes on.
    const auto buchen = [&](double minuten, double menge) {
        const QVariantMap werte{{QStringLiteral("Auftragsart"), QStringLiteral("F")},
                                {QStringLiteral("ArtikelNr"), QStringLiteral("T1")},
                                {QStringLiteral("AuftragNr"), 701},
                                {QStringLiteral("AufPos"), 1},
                                {QStringLiteral("Kostenstelle"), 20},
                                {QStringLiteral("Kostenstelle_Plan"), 20},
                                {QStringLiteral("Zeitart"), 1},
                                {QStringLiteral("PersNr"), 0},
                                {QStringLiteral("TeileID"), 1},
                                {QStringLiteral("KostresNr"), 11},
                                {QStringLiteral("Startzeit"), QDateTime::currentDateTime().addSecs(-3600)},
                                {QStringLiteral("Fertigungszeit"), minuten},
                                {QStringLiteral("Ruestzeit"), 0.0},
                                {QStringLiteral("Menge"), menge}};
        QVariantMap antwort;
        // The service is called by method name, with its answer returned as a map; the call
        // succeeding and the booking succeeding are checked apart.
        ASSERT_TRUE(_Modul_Aufrufen(zeit.get(), "_Zeit_Verbuchen", Q_RETURN_ARG(QVariantMap, antwort),
                                    Q_ARG(QVariantMap, werte)));
        ASSERT_EQ(antwort.value(QStringLiteral("Fehler")).toString(), QString());
    };
    // EXPECT and not ASSERT, because the lambda returns a value and ASSERT needs a void function.
    const auto istzeit = [&] {
        EXPECT_TRUE(f->Zeile_Von(knoten(f, 11)));
        return f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble();
    };
    buchen(30, 2);
    f->_Plantafel_Aktualisieren();
    f->_Plantafel_Aktualisieren();
    // Two refreshes still give 30: the booking is counted once, not once per refresh.
    EXPECT_EQ(istzeit(), 30);
    buchen(48, 3);
    f->_Plantafel_Aktualisieren();
    f->_Plantafel_Aktualisieren();
    // 30 + 48 = 78, both bookings whole.
    EXPECT_EQ(istzeit(), 78);
    // Relies on `istzeit` having just put the table on the row of 11; the quantity is 2 + 3.
    EXPECT_EQ(f->MemTbl_AGGeplant.fieldByName(QStringLiteral("ISTMENGE")).asDouble(), 5);
    // The bar's record must follow the table; the finished quantity is written there without
    // decimals.
    EXPECT_EQ(knoten(f, 11)->Feld(PlantafelFeld::FertigMenge), QStringLiteral("5"));
}

} // namespace
