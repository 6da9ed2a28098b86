// Every planning report printed through the print dialog, offscreen, from
// the window or print button that prints it, and read back from the written
// PDF: the load details, the four work-centre loading reports, the four
// production overviews and the overall work plans of an article and of a
// disposition (their running numbers 1 to 3 in plan order). The print rows
// of a run are gone after it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/druckknopf.h"
#include "output/testing/druckumgebung.h"
#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/loading/fkoststbelastung.h"
#include "planning/loading/fkoststbelegung.h"
#include "planning/overview/ffertigungsuebersicht2.h"
#include "planning/workplan/fgesamtarbeitsplan.h"
#include "platform/report/project.h"

void Formulare_Gesamtarbeitsplan_Registrieren(TFormularRegister& r);
void Formulare_Produktionsuebersicht_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

// Monday 8 March 2027 to Sunday 14 March
const QDate kMontag(2027, 3, 8);

// All cases of the test share the data written here. The window whose button prints is held in
// m_fenster, so it stays alive during the print and is destroyed before the next case.
class PlanungsBerichte : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        Formulare_Gesamtarbeitsplan_Registrieren(Formularregister());
        Formulare_Produktionsuebersicht_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'Kunde A', 'Kunde A GmbH')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        // position 1: cutting on Monday at the press brake, welding on
        // Tuesday with 90 minutes booked; its material 4711
        kostenstelle(200, "Abkantpresse", 8, 1, 0);
        kostenstelle(300, "Schweissen", 8, 1, 0);
        position(1, kMontag.addDays(10), 1, "WINKEL");
        exec(QStringLiteral("update AUFPOS set KUNDENNR = '10001' where AUFPOS = 1"));
        // OBERTEILEID 1 hangs the material under the part of position 1; the loading reports must
        // print it as "Material: 4711".
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE, STPOS) values (5, 1, "
                            "'4711', 'M', 1, 1)"));
        arbeitsgang(1, 1, 10, 200, 240, QDateTime(kMontag, QTime(8, 0)));
        arbeitsgang(2, 1, 20, 300, 60, QDateTime(kMontag.addDays(1), QTime(8, 0)));
        // Adds 0.2 days, that is 4 hours 48 minutes: a start at 08:00 gives 12:48. It has to run
        // here, while only operations 1 and 2 are stored; 31 to 33 follow without a start.
        exec(QStringLiteral("update KOSTRES set TERMIN = STARTTERMIN + 0.2"));
        // 90 minutes booked on operation 2 against 60 planned.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGVON, FERTIGZEIT, MENGE) values (1, 2, "
                            "'300', '2027-03-09 08:00', 90, 3)"));
        // the article HAUPT with its sub-part UNTER, and position 2 with the
        // same tree: UNTER at 10 and 20, HAUPT at 10
        kostenstelle(10, "Laser", 8, 1, 0);
        // A second "Abkantpresse" beside number 200; the expected texts therefore carry the number
        // with the name.
        kostenstelle(20, "Abkantpresse", 8, 1, 0);
        position(2, kMontag.addDays(10), 20, "HAUPT");
        knoten(21, 20, "UNTER", 2);
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'HAUPT', 10, "
                            "'UNTER', 2)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 10)"));
        // Stored with 20 ahead of 10, so the plan order expected later cannot come from the order
        // of insertion: UNTER at 10, HAUPT at 10, then UNTER at 20.
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (2, 'UNTER', 20, 20)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (3, 'UNTER', 10, 10)"));
        arbeitsgang(31, 20, 10, 10, 30);
        arbeitsgang(32, 21, 20, 20, 30);
        arbeitsgang(33, 21, 10, 10, 30);
        int nr = 901;
        // Eleven reports, numbered 901 to 911, as many as the cases below print together (1 + 4 +
        // 4 + 1 + 1). QString::arg fills the lowest marker first, so the number goes to %1 and the
        // name to all three %2.
        for (const char* r : {"KostBelegung_FA", "KostenStBelegung", "KostenStBelegung_Arbgang",
                              "KostenStBelegung_Arbgang_Mat", "KostenStBelegung_Arbgang_Stueckli",
                              "Fertigungsuebersicht_A4", "Fertigungsuebersicht_A3", "Fertigungsuebersicht_A4_Quer",
                              "Fertigungsuebersicht_A3_Quer", "Gesamtarbeitsplan_Stammartikel",
                              "Gesamtarbeitsplan_Disposition"})
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                                "'%2.rav', '%2')")
                     .arg(nr++)
                     .arg(QLatin1String(r)));
        // Gives each report object an entry that prints to a PDF file, which is what the test
        // reads back.
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) select NUMMER, '<ALLE>', 'J', 'Datei', 'J', 'Pdf' from REPORTOBJEKTE"));
    }
    // Creates a window without a parent, hands it to m_fenster and shows it. A window still held
    // from before is deleted by the reset, so pointers to it end here.
    template <class T>
    T* neu()
    {
        auto* f = mv::vcl::createForm<T>(nullptr);
        m_fenster.reset(f);
        f->show();
        return f;
    }
    // Comes from the register by class name and is returned unshown, because the callers still
    // have to hand over the article or the properties before show().
    TFGesamtarbeitsplan* gesamtplan()
    {
        auto* f = qobject_cast<TFGesamtarbeitsplan*>(Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"),
                                                                                 nullptr));
        m_fenster.reset(f);
        return f;
    }
    std::unique_ptr<QWidget> m_fenster;
};

TEST_F(PlanungsBerichte, EveryReportPrintsFromItsWindow)
{
    // One printing run: oeffnen prepares the window, the button is printed, the counts and texts
    // are compared, then danach runs while the window still exists.
    struct Fall {
        const char* name;
        const char* projekte;
        // opens the window and gives the button that prints
        std::function<QAbstractButton*()> oeffnen;
        // Also the number of times the title must occur in the PDF text.
        int berichte;         // reports offered and printed
        const char* titel;    // once in each report
        QStringList texte;    // in the printed text
        // An empty name skips this check.
        const char* tabelle;  // the run's print rows, empty after it
        std::function<void()> danach = [] {};
    } faelle[] = {
        {"Belastung", MV_LOADING_PROJECTS,
         [&]() -> QAbstractButton* {
             auto* f = neu<TFKoststBelastung>();
             f->pcBelastung->setCurrentIndex(1);
             f->TerminVon->setDate(kMontag);
             f->TerminBis->setDate(kMontag.addDays(6));
             f->BtAktualisieren->click();
             return f->BtDrucken;
         },
         1, "Kostenstellen-Belastung", {QStringLiteral("200 Abkantpresse"), QStringLiteral("900/1")},
         "DRUCK_KOSTST_BELAST"},
        {"Belegung", MV_LOADING_PROJECTS,
         [&]() -> QAbstractButton* {
             auto* f = neu<TFKostStBelegung>();
             // Sunday to Thursday, which takes in the Monday and the Tuesday operation.
             f->BelegzeitVon->setDate(kMontag.addDays(-1));
             f->BelegzeitBis->setDate(kMontag.addDays(3));
             f->BtAktualisieren->click();
             return f->btnDrucken;
         },
         4, "Kostenstellen-Belegung", {QStringLiteral("200 Abkantpresse"), QStringLiteral("Material: 4711")},
         "TEMP_DRUCK"},
        {"Fertigungsuebersicht", MV_OVERVIEW_PROJECTS,
         [&]() -> QAbstractButton* {
             _Fertigungsuebersicht_Oeffnen(900);
             // The launcher call's result is not used, so the window is fetched as the last
             // instance of its class; m_fenster then owns it.
             auto* f = qobject_cast<TFFertigungsuebersicht2*>(
                 Formularregister().letzteInstanz(QStringLiteral("TFFertigungsuebersicht2")));
             m_fenster.reset(f);
             f->rbn_MitKostenstellen->setChecked(true);
             f->btn_AktualisierenClick();
             return f->btn_Drucken;
         },
         4, "Fertigungsübersicht", {QStringLiteral("900/1"), QStringLiteral("200 Abkantpresse")}, ""},
        {"Gesamtarbeitsplan Stammartikel", MV_WORKPLAN_PROJECTS,
         [&]() -> QAbstractButton* {
             // the article form hands its article over at creation
             Formular_Schluessel = QStringLiteral("HAUPT");
             TFGesamtarbeitsplan* f = gesamtplan();
             // The key is a global: left set, it would still be there when the next case creates
             // the same form.
             Formular_Schluessel.clear();
             f->show();
             return f->btn_GesamtArbPlanAusgabe;
         },
         1, "Gesamtarbeitsplan Stammartikel",
         {QStringLiteral("20 Abkantpresse"), QStringLiteral("1 10 Laser UNTER"), QStringLiteral("2 10 Laser HAUPT"),
          QStringLiteral("3 20 Abkantpresse UNTER")},
         "",
         [&] {
             // "Ausgabe" saved the plan; the print rows carry the run's id
             EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_GESAMT")), 3);
             // Exactly one distinct id also means that rows are still there after the print,
             // unlike the tables named in the loading cases.
             EXPECT_EQ(anzahl(QStringLiteral("select count(distinct DRUCKID) from DRUCK_ARBEIT_GESAMT where USERNR = 7")), 1);
         }},
        {"Gesamtarbeitsplan Disposition", MV_WORKPLAN_PROJECTS,
         [&]() -> QAbstractButton* {
             // the plan saved in the editor as the dispositions open it, its
             // print rows written as the order position's print writes them
             TFGesamtarbeitsplan* plan = gesamtplan();
             // Handed over as Qt properties by name, between creation and show().
             plan->setProperty("AufposNummer", 90002);
             plan->setProperty("AufPos", 2);
             plan->setProperty("AuftragNr", 900);
             plan->setProperty("TeileID", -1);
             plan->setProperty("Modus", 2);
             plan->show();
             plan->btn_Schliessen->click();
             // The editor is gone before the print rows are built; they are made from the stored
             // data, not from the window.
             m_fenster.reset();
             T_dataGesamtArbPlan daten;
             const int druckId = _dataReport->_Get_DruckID();
             // 20 is the part id that SetUp gave HAUPT in position 2; 90002 below repeats the
             // AufposNummer set on the editor.
             const TErgebnis<QList<TGAPlanZeile>> zeilen = daten._Get_Arbeitsplan_Struktur_Dispo(20);
             // The first test guards the dereference of the result. A null button then stops the
             // test at the ASSERT in the loop.
             if (!zeilen || !daten._GA_Druckdaten_Erzeugen_Dispo(Aktuelle_Benutzernummer, druckId, *zeilen, 90002))
                 return nullptr;
             // The order position's form is not opened: a bare widget with a button and a
             // TDruckknopf carries the print, under the form name TFAufpos.
             auto* fenster = new QWidget;
             m_fenster.reset(fenster);
             auto* knopf = new QPushButton(fenster);
             auto* druck = new TDruckknopf(fenster, knopf);
             druck->Lauf = [](TDruckLauf& l) {
                 l.Berichte = {QStringLiteral("Gesamtarbeitsplan_Disposition;1")};
                 l.Formular = QStringLiteral("TFAufpos");
                 l.SatzID = QStringLiteral("900");
                 return true;
             };
             // The id is captured by value, because the lambda is called by the print, after this
             // function and its locals are gone. It limits the report to the rows written above.
             druck->Vorbereiten = [druckId](mv::report::Project& p, TRaveReportSettingsObject*) {
                 p.setParameter(QStringLiteral("DRUCKID"), druckId);
             };
             return knopf;
         },
         1, "Gesamtarbeitsplan Disposition",
         {QStringLiteral("1 10 Laser UNTER"), QStringLiteral("2 10 Laser HAUPT"),
          QStringLiteral("3 20 Abkantpresse UNTER")},
         ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Built anew for each case with the projects of its area, before the window opens, and
        // alive until the window has been destroyed.
        mv::testing::Druckumgebung druck(QString::fromUtf8(fall.projekte));
        QAbstractButton* knopf = fall.oeffnen();
        // An ASSERT leaves the whole test, so the cases after a missing button do not run; a
        // failed EXPECT lets them go on.
        ASSERT_TRUE(knopf);
        int angeboten = 0;
        // simplified() turns every run of blanks and line breaks into one space, so cells printed
        // side by side can be matched as "1 10 Laser UNTER".
        const QString pdf = druck.drucken(knopf, &angeboten).simplified();
        EXPECT_EQ(angeboten, fall.berichte);
        // The title stands once in each report, so the four loading reports must give it four
        // times.
        EXPECT_EQ(pdf.count(QString::fromUtf8(fall.titel)), fall.berichte) << pdf.toStdString();
        for (const QString& text : fall.texte)
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
        if (*fall.tabelle)
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1").arg(QLatin1String(fall.tabelle))), 0);
        fall.danach();
        m_fenster.reset();
    }
}

} // namespace
