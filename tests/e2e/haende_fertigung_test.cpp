// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QWheelEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QStyleOptionTitleBar>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>

#include "components/gantt/gantt.h"
#include "planning/board/fplantafel.h"
#include "planning/loading/fkoststbelegung.h"
#include "planning/board/plantafelknoten.h"
#include "planning/board/plantafelliste.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "disposition/fertuebersicht/ffertaufdru.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include "disposition/lagerauf/flagerauf.h"
#include "orders/auftragsform/fauftrag.h"
#include "output/print/tests/pdfinhalt.h"
#include "shopfloor/terminal/fkostenstellenzeit1.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/haende_werkstatt.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

using HaendeFertigung = mv::e2e::HaendeWerkstatt;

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
    // the laser's row too: operations of the list wait for it
    EXPECT_EQ(chart->Zeilen(), (QStringList{QStringLiteral("100 Laser 1"), QStringLiteral("200 Abkantpresse"),
                                            QStringLiteral("300 Schweißplatz")}));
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
    // its bar begins where it was dropped (in working time: a drop onto a
    // free day begins at the next working time)
    const QDateTime abgelegt = chart->Aktueller_Kalender()->Naechste_Arbeitszeit(chart->ZeitVon(ablage.x()));
    EXPECT_NEAR(chart->Balken(neu).left(), chart->XVon(abgelegt), 1.0);
    EXPECT_EQ(tafel->m_listeNV->ZeileVon(gezogen), -1);
}

// A worker with the printed papers of the demo production order at the
// standard terminal: the papers list the operating states with their codes;
// the worker types the code of "Produktion" from them and opens the run of
// the welding, then ends it with "Auftrag beendet", 20 good pieces and no
// scrap, each field confirmed with Enter as a scanner does. The run's time
// is booked with 20 pieces and 0 scrap. Closing the terminal from a field
// not filled in closes it.
TEST_F(HaendeFertigung, AmTerminalBuchtDerWerkerMitDenCodesSeinerPapiere)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    const int teileId = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(fa)).toInt();
    ASSERT_GT(teileId, 0);
    starten();

    // the papers, printed from the production order (position 2 is not
    // disposed yet: printed all the same)
    papiereDrucken(fa);
    ASSERT_EQ(pdfDateien().size(), 1) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    const QString papier = letzterDruck();
    ASSERT_TRUE(papier.contains(QStringLiteral("Betriebszustände für das Terminal"))) << papier.toStdString();
    // the code of "Produktion" and of "Auftrag beendet" as the paper shows them
    const QString produktion = zustandsCode(papier, QStringLiteral("Produktion"));
    const QString beendet = zustandsCode(papier, QStringLiteral("Auftrag beendet"));
    EXPECT_TRUE(pdfStrichcodes(pdfDateien().first()).contains(produktion));

    // the run opened at the terminal
    QStringList hinweise;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&d))
            hinweise << h->Memo1->toPlainText();
        d.close();
    };
    menue({QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")});
    auto* terminal = fenster<TfKostenstellenZeit1>();
    ASSERT_NE(terminal, nullptr);
    // the window system hands the activation back to the main window once
    // a notice or the print's dialogs are gone
    const auto zurueck = [&] {
        if (!QApplication::activeWindow()) {
            terminal->window()->activateWindow();
            QApplication::processEvents();
        }
    };
    const auto eingeben = [&](const QString& text) {
        zurueck();
        tippen(text);
        taste(Qt::Key_Return);
    };
    zurueck();
    klicken(terminal->edPersonalNr);
    eingeben(QStringLiteral("2"));
    eingeben(QStringLiteral("300"));
    eingeben(produktion);
    eingeben(QString::number(teileId));
    EXPECT_EQ(hinweise.value(hinweise.size() - 1), QStringLiteral("Ihre Eingabe wurde verbucht."))
        << hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select list(PERSONALNR || ':' || BELEGUNGSART || ':' || AUFTRAGID) from KOSTZEIT "
                                  "where KOSTNR = 300"))
                  .toString(),
              QStringLiteral("2:%1:%2").arg(produktion).arg(teileId));

    // its end with 20 good pieces and no scrap
    const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
    hinweise.clear();
    zurueck();
    klicken(terminal->edPersonalNr);
    eingeben(QStringLiteral("2"));
    eingeben(QStringLiteral("300"));
    eingeben(beendet);
    zurueck();
    EXPECT_EQ(QApplication::focusWidget(), terminal->edMenge) << hinweise.join(QLatin1Char('|')).toStdString();
    eingeben(QStringLiteral("20"));
    EXPECT_EQ(QApplication::focusWidget(), terminal->edAusschuss);
    eingeben(QStringLiteral("0"));
    EXPECT_EQ(terminal->edMenge->text(), QStringLiteral("20"));
    EXPECT_EQ(terminal->edAusschuss->text(), QStringLiteral("0"));
    klicken(terminal->btBuchen);
    EXPECT_EQ(wert(QStringLiteral("select list(cast(MENGE as integer) || '/' || cast(coalesce(AUSSCHUSS_MENGE, 0) as "
                                  "integer)) from ZEIT where ZEITNR > %1 and KOSTENST = '300'")
                       .arg(letzteZeit))
                  .toString(),
              QStringLiteral("20/0"))
        << hinweise.join(QLatin1Char('|')).toStdString();

    // the worker clicks into the empty quantity and then closes the
    // terminal: it closes at once, with no notice about the quantity
    zurueck();
    hinweise.clear();
    klicken(terminal->edMenge);
    schliessenKlicken(terminal);
    EXPECT_EQ(fenster<TfKostenstellenZeit1>(), nullptr) << hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(QLatin1Char('|')).toStdString();
    m_dialog = nullptr;
}

// The papers of a production order position that is not disposed yet
// would show no operation, no barcode and the order ID 0: the print says so
// and names "Disposition (1. Ebene)"; answered No, nothing is printed, and
// the disposed position alone prints without a question.
TEST_F(HaendeFertigung, PapiereEinerNichtDisponiertenPositionVerlangenErstDieDisposition)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    ASSERT_EQ(wert(QStringLiteral("select coalesce(TEILEID, 0) from LAUFPOS where AUFTRAGNR = %1 and POS = 2").arg(fa))
                  .toInt(),
              0);
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    auto* auftrag = fenster<TFLagerAuf>();
    ASSERT_NE(auftrag, nullptr);
    klicken(auftrag->ed_AuftragNr);
    tippen(QString::number(fa));
    klicken(auftrag->btnAktualisieren);
    bool zweiteWahl = false;
    m_dialog = [&](mv::vcl::Form& d) {
        auto* druck = qobject_cast<TFFertAufDru*>(&d);
        if (!druck)
            return;
        if (!zweiteWahl) {
            klicken(druck->BtAlle);
        } else {
            // only the first position
            klicken(druck->BtKeine);
            const QRect zeile = druck->grdLAufpos->visualItemRect(druck->grdLAufpos->item(0, 0));
            klicken(druck->grdLAufpos->viewport(), zeile.center());
        }
        klicken(druck->BtDrucken);
        klicken(druck->BtEnde);
    };
    m_boxen.answer(mv::vcl::mrNo);
    klicken(auftrag->btnDrucken);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_TRUE(m_boxen.last().text.contains(QStringLiteral("Position 2 ist noch nicht disponiert")))
        << m_boxen.last().text.toStdString();
    EXPECT_TRUE(m_boxen.last().text.contains(QStringLiteral("\"Disposition (1. Ebene)\"")));
    EXPECT_TRUE(pdfDateien().isEmpty());

    zweiteWahl = true;
    m_boxen.clear();
    klicken(auftrag->btnDrucken);
    m_dialog = nullptr;
    EXPECT_FALSE(m_boxen.contains(QStringLiteral("nicht disponiert"))) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfDateien().size(), 1);
}

// The production order overview as the user reads it: quantities as
// "#,###,##0.00", the print date as "dd.mm.yy", "Erledigt" as a check box;
// the responsible user is picked from the login names, and the list keeps
// the positions of that user's articles.
TEST_F(HaendeFertigung, DieFertigungsuebersichtZeigtIhreFormateUndWaehltDenBenutzer)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    ausfuehren(QStringLiteral("update LAUFPOS set DRUCKDATUM = '2026-03-05 10:00:00', MENGE = 1234.5 where AUFTRAGNR = %1 "
                              "and POS = 1")
                   .arg(fa));
    ausfuehren(QStringLiteral("update ARTIKEL set ZUST_BENUTZER = 'DEMO' where ARTIKELNR = 'HALTER-BG'"));
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsauftragsübersicht")});
    auto* f = fenster<TFLagerAufUebersicht>();
    ASSERT_NE(f, nullptr);
    mv::comp::TwowDBGrid* g = f->grd_Liste;
    const int zeile = zeileMit(g, QStringLiteral("TEILENR"), QStringLiteral("HALTER-BG"));
    ASSERT_GE(zeile, 0);
    const auto spalte = [&](const char* feld) -> mv::comp::TwowDBGridColumn* {
        for (int i = 0; i < g->Columns().Count(); ++i)
            if (g->Columns().ColumnAtPosition(i)->FieldName() == QLatin1String(feld))
                return g->Columns().ColumnAtPosition(i);
        return nullptr;
    };
    // what the cells show
    const auto gezeigt = [&](int z, const char* feld) {
        mv::comp::TwowDBGridColumn* c = spalte(feld);
        EXPECT_NE(c, nullptr) << feld;
        return c ? c->FormatValue(c->FormatString(), g->GetAsStringByIndex(z, QLatin1String(feld))) : QString();
    };
    EXPECT_EQ(gezeigt(zeile, "MENGE"), QStringLiteral("1.234,50"));
    EXPECT_EQ(gezeigt(zeile, "DRUCKDATUM"), QStringLiteral("05.03.26"));
    ASSERT_NE(spalte("ERLKZ"), nullptr);
    EXPECT_EQ(spalte("ERLKZ")->DisplayType(),
              mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    EXPECT_TRUE(zelle(g, zeile, QStringLiteral("ERLKZ")).isValid());

    // the responsible user from the drop-down of login names
    QComboBox* benutzer = f->cbZustBenutzer;
    const int demo = benutzer->findText(QStringLiteral("DEMO"));
    ASSERT_GT(demo, 0) << "keine Anmeldung DEMO zur Auswahl";
    klicken(benutzer);
    for (int i = 0; i < demo; ++i)
        taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_EQ(benutzer->currentText(), QStringLiteral("DEMO"));
    klicken(f->btn_Aktualisieren);
    ASSERT_GT(g->Count(), 0);
    for (int z = 0; z < g->Count(); ++z)
        EXPECT_EQ(g->GetAsStringByIndex(z, QStringLiteral("ZUST_BENUTZER")).trimmed(), QStringLiteral("DEMO"));
}

// "Drucken" in the work-centre loading prints the page the user is on: on
// the page "Auftragsposition" the positions chosen there, not the
// occupancy of the work centres.
TEST_F(HaendeFertigung, DieBelegungDrucktDieAuftragspositionenIhrerSeite)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belegung")});
    auto* f = fenster<TFKostStBelegung>();
    ASSERT_NE(f, nullptr);
    klicken(f->BtAktualisieren);
    QTabBar* reiter = f->pcBelegung->tabBar();
    klicken(reiter, reiter->tabRect(1).center());
    ASSERT_EQ(f->pcBelegung->currentIndex(), 1);
    klicken(f->BtAktualisieren);
    // the row of a customer order's position
    int z = 0;
    while (z < f->Auftraege().size() && f->Auftraege().at(z).Nummer <= 0)
        ++z;
    ASSERT_LT(z, f->grdAuftrag->rowCount());
    const QString position = f->grdAuftrag->item(z, 0)->text() + QLatin1Char('-') + f->grdAuftrag->item(z, 1)->text();
    klicken(f->grdAuftrag->viewport(), f->grdAuftrag->visualItemRect(f->grdAuftrag->item(z, 1)).center());
    klicken(f->btnDrucken);
    ASSERT_EQ(pdfDateien().size(), 1) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    const QString papier = letzterDruck();
    EXPECT_TRUE(papier.contains(QStringLiteral("Auftragspositionen der Kostenstellen-Belegung"))) << papier.toStdString();
    EXPECT_TRUE(papier.contains(position)) << position.toStdString() << "\n" << papier.toStdString();
}

// "Alle disponieren" on order 26003 whose strap LASCHE-60 has no stock
// left: the strap's 200 are reserved all the same (the reservation claims
// the demand), and the user is told that the free stock does not cover the
// reservations and how the rest is covered.
TEST_F(HaendeFertigung, AlleDisponierenNenntReservierungenOhneBestand)
{
    const double bestand =
        wert(QStringLiteral("select FBESTAND from LAGERBESTAND_DATUM('A', 'LASCHE-60', 'NOW')")).toDouble();
    ausfuehren(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, DATUM, LAGERORTNR) values "
                              "(gen_id(GEN_LAGERBEW, 1), 'A', 'LASCHE-60', %1, current_timestamp, "
                              "(select LAGERORTNR from ARTIKEL where ARTIKELNR = 'LASCHE-60'))")
                   .arg(-bestand));
    ASSERT_EQ(wert(QStringLiteral("select FBESTAND from LAGERBESTAND_DATUM('A', 'LASCHE-60', 'NOW')")).toDouble(), 0);
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    klicken(auftrag->edt_suchtxt);
    tippen(QStringLiteral("26003"));
    taste(Qt::Key_Return);
    ASSERT_EQ(auftrag->Auftragsnummer(), 26003);
    hinrollen(auftrag->btn_Dispo_Alle);
    klicken(auftrag->btn_Dispo_Alle);
    auto* gesamt = fenster<TFDisposition>();
    ASSERT_NE(gesamt, nullptr) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    m_boxen.clear();
    hinrollen(gesamt->btn_Disponieren_Alle);
    klicken(gesamt->btn_Disponieren_Alle);
    // the strap's reservation beyond its stock, with what covers the rest
    // (its open purchase order)
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Der freie Lagerbestand reicht nicht")))
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxen.contains(
        QStringLiteral("LASCHE-60: reserviert 200, Lagerbestand 0, frei -320 – durch Bestellungen oder Fertigung gedeckt")))
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
}

// --- the terminal: the good quantity and the ways a worker moves on from it ---------

// how the worker leaves the good quantity after typing it
enum class Weiter { Return, ZiffernblockEnter, Tab, ScannerZiffernblock, Mausklick, AnderesProgramm,
                    LeerBestaetigt };

struct MengenFall {
    const char* name;
    Weiter weiter;
};

// The worker ends a run at the terminal: typed or scanned, the good
// quantity 2000 stays in "Menge" however he moves on (Enter of the main
// keys or of the number block, Tab, a scanner that sends the number
// block's keys, a click into "Ausschuss", another program taking the
// activation while he types, a scanner's Enter on the still empty quantity
// first), the focus waits in "Ausschuss", and the booking holds 2000 good
// pieces and the 5 scrap typed there.
TEST_F(HaendeFertigung, DieMengeBleibtInMengeWieAuchDerWerkerWeitergeht)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    const int teileId = wert(QStringLiteral("select TEILEID from LAUFPOS where AUFTRAGNR = %1 and POS = 1").arg(fa)).toInt();
    ASSERT_GT(teileId, 0);
    // the codes of the states as the order's papers print them
    const QString produktion =
        wert(QStringLiteral("select NUMMER from BELEGUNGSART where BEZEICHNUNG = 'Produktion'")).toString();
    const QString beendet =
        wert(QStringLiteral("select NUMMER from BELEGUNGSART where BEZEICHNUNG = 'Auftrag beendet'")).toString();
    starten();
    QStringList hinweise;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&d))
            hinweise << h->Memo1->toPlainText();
        d.close();
    };
    menue({QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")});
    auto* terminal = fenster<TfKostenstellenZeit1>();
    ASSERT_NE(terminal, nullptr);
    // the window system hands the activation back to the terminal once a
    // notice is gone
    const auto zurueck = [&] {
        if (!QApplication::activeWindow()) {
            terminal->window()->activateWindow();
            QApplication::processEvents();
        }
    };
    const auto eingeben = [&](const QString& text) {
        zurueck();
        tippen(text);
        taste(Qt::Key_Return);
    };
    const auto zahlImZiffernblock = [](const QString& zahl) {
        for (const QChar c : zahl)
            taste(Qt::Key_0 + c.digitValue(), Qt::KeypadModifier);
    };

    const MengenFall faelle[] = {
        {"Return", Weiter::Return},
        {"Enter des Ziffernblocks", Weiter::ZiffernblockEnter},
        {"Tab", Weiter::Tab},
        {"Scanner mit Ziffernblock-Tasten", Weiter::ScannerZiffernblock},
        {"Klick in Ausschuss", Weiter::Mausklick},
        {"anderes Programm beim Tippen", Weiter::AnderesProgramm},
        {"erst Enter in der leeren Menge", Weiter::LeerBestaetigt},
    };
    for (const MengenFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // the run of the order's first position started ...
        hinweise.clear();
        zurueck();
        klicken(terminal->edPersonalNr);
        eingeben(QStringLiteral("2"));
        eingeben(QStringLiteral("300"));
        eingeben(produktion);
        if (QApplication::focusWidget() == terminal->edAuftragID)
            eingeben(QString::number(teileId));
        ASSERT_EQ(hinweise.value(hinweise.size() - 1), QStringLiteral("Ihre Eingabe wurde verbucht."))
            << hinweise.join(QLatin1Char('|')).toStdString();
        // ... and ended
        const int letzteZeit = wert(QStringLiteral("select coalesce(max(ZEITNR), 0) from ZEIT")).toInt();
        hinweise.clear();
        zurueck();
        klicken(terminal->edPersonalNr);
        eingeben(QStringLiteral("2"));
        eingeben(QStringLiteral("300"));
        eingeben(beendet);
        zurueck();
        ASSERT_EQ(QApplication::focusWidget(), terminal->edMenge) << hinweise.join(QLatin1Char('|')).toStdString();
        switch (fall.weiter) {
        case Weiter::Return:
            tippen(QStringLiteral("2000"));
            taste(Qt::Key_Return);
            break;
        case Weiter::ZiffernblockEnter:
            tippen(QStringLiteral("2000"));
            taste(Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Weiter::Tab:
            tippen(QStringLiteral("2000"));
            taste(Qt::Key_Tab);
            break;
        case Weiter::ScannerZiffernblock:
            zahlImZiffernblock(QStringLiteral("2000"));
            taste(Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Weiter::Mausklick:
            tippen(QStringLiteral("2000"));
            klicken(terminal->edAusschuss);
            break;
        case Weiter::AnderesProgramm: {
            tippen(QStringLiteral("20"));
            // another program's window takes the activation and gives it back
            QWidget anderes;
            anderes.resize(200, 100);
            anderes.show();
            anderes.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&anderes));
            anderes.hide();
            vorn(terminal);
            tippen(QStringLiteral("00"));
            taste(Qt::Key_Return);
            break;
        }
        case Weiter::LeerBestaetigt:
            // a second Enter of the scanner: the empty quantity is refused
            // with a notice, the focus stays
            taste(Qt::Key_Return);
            zurueck();
            EXPECT_EQ(hinweise.value(hinweise.size() - 1), QStringLiteral("Die Menge fehlt!"));
            EXPECT_EQ(QApplication::focusWidget(), terminal->edMenge);
            tippen(QStringLiteral("2000"));
            taste(Qt::Key_Return);
            break;
        }
        zurueck();
        EXPECT_EQ(terminal->edMenge->text(), QStringLiteral("2000"));
        EXPECT_EQ(terminal->edAusschuss->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), terminal->edAusschuss)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        eingeben(QStringLiteral("5"));
        EXPECT_EQ(terminal->edMenge->text(), QStringLiteral("2000"));
        EXPECT_EQ(terminal->edAusschuss->text(), QStringLiteral("5"));
        klicken(terminal->btBuchen);
        EXPECT_EQ(wert(QStringLiteral("select list(cast(MENGE as integer) || '/' || cast(coalesce(AUSSCHUSS_MENGE, 0) "
                                      "as integer)) from ZEIT where ZEITNR > %1 and KOSTENST = '300'")
                           .arg(letzteZeit))
                      .toString(),
                  QStringLiteral("2000/5"))
            << hinweise.join(QLatin1Char('|')).toStdString();
    }
    m_dialog = nullptr;
}

} // namespace
