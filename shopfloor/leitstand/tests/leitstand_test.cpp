// The control station offscreen: the work centres with their bars and the
// details of a clicked bar, the booked times changed in place under the
// right, the statistics with their prints, the saved settings through the
// dialog and the refresh timer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "components/diagramme/kreisdiagramm.h"
#include "components/timegrid/disptimegrid.h"
#include "components/timegrid/framecustomgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "platform/vcl/modaltreiber.h"
#include "shopfloor/leitstand/fleitstand.h"
#include "shopfloor/leitstand/fleitstandfilterspeichern.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

namespace {

class Leitstandfenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_LEITSTAND_PROJECTS));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (100, 'Laser', 60, 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (200, 'Presse', 30, 0)"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (2, 2, 'Schulz', 'Eva')"));
        for (const char* a : {"1, 'Produktion', 'Produktion', 65280", "3, 'Warten', 'Standzeit', 255",
                              "7, 'Bereit', 'Standzeit', 16711680"})
            exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART, PLANFARBE) values (")
                 + QString::fromUtf8(a) + QLatin1Char(')'));
        // Monday 22:00 to Wednesday 02:00 on the laser, 5 pieces of order 55/1
        zeit(1, 100, 1, "2027-03-08 22:00", "2027-03-10 02:00", 1680, 5, "55", 1);
        // the press stands ready since an hour, opened without a person
        exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values "
                            "(200, 0, '2027-03-10 11:00', 7, 'A')"));
    }
    void TearDown() override
    {
        for (const QString& k : std::as_const(m_registriert)) {
            for (mv::vcl::Form* g : Formularregister().instanzen(k))
                delete g;
            Formularregister().entfernen(k);
        }
        delete m_fenster;
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    void zeit(int nr, int kst, int art, const char* von, const char* bis, double minuten, double menge = 0,
              const char* auftrag = nullptr, int pos = 0, double ruesten = 0)
    {
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, ZEITART, ERFASSDAT, FERTIGVON, FERTIGBIS, "
                            "RUESTZEIT, FERTIGZEIT, MENGE, AUFTRNR, AUFTRPOS) values (%1, 2, '%2', %3, '%5', '%4', '%5', "
                            "%10, %6, %7, %8, %9)")
                 .arg(nr)
                 .arg(kst)
                 .arg(art)
                 .arg(QLatin1String(von))
                 .arg(QLatin1String(bis))
                 .arg(minuten)
                 .arg(menge)
                 .arg(auftrag ? QStringLiteral("'") + QLatin1String(auftrag) + QLatin1Char('\'') : QStringLiteral("null"))
                 .arg(pos)
                 .arg(ruesten));
    }
    // the window at Wednesday noon over Monday to Wednesday, all work
    // centres, refreshed
    TFLeitstand* oeffnen(bool aktualisieren = true)
    {
        delete m_fenster;
        m_fenster = mv::vcl::createForm<TFLeitstand>(nullptr);
        m_fenster->Dienst()->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(12, 0)); };
        m_fenster->resize(1400, 900);
        m_fenster->show();
        m_fenster->dbDateTimeTerminVon->setDate(QDate(2027, 3, 8));
        m_fenster->dbDateTimeTerminBis->setDate(QDate(2027, 3, 10));
        m_fenster->cbNurAktiveKst->setChecked(false);
        m_fenster->LeitstandKalender->TimeGrid->SetDate(QDate(2027, 3, 7));
        if (aktualisieren)
            m_fenster->btAktualisierenClick();
        return m_fenster;
    }
    static QString spalte(QTableWidget* g, int s)
    {
        QStringList l;
        for (int i = 0; i < g->rowCount(); ++i)
            l << (g->item(i, s) ? g->item(i, s)->text() : QString());
        return l.join(QLatin1Char(' '));
    }
    // the bars of a grid row as "day from-to"
    QString balken(int zeile)
    {
        QStringList l;
        TSTimeGridItem* linie = m_fenster->LeitstandKalender->TimeGrid->Rows().GetRow(zeile)->GetItem(0);
        for (int tag = 7; tag <= 11; ++tag)
            if (TsTimeGridTimes* t = linie->FindTimes(QDate(2027, 3, tag)))
                for (int i = 0; i < t->Count(); ++i)
                    l << QString::number(tag) + QLatin1Char(' ') + t->GetTime(i)->Start().toString(QStringLiteral("hh:mm"))
                             + QLatin1Char('-') + t->GetTime(i)->End().toString(QStringLiteral("hh:mm"));
        return l.join(QStringLiteral(", "));
    }
    TSTimeGridTime* bar(int zeile, int tag)
    {
        TSTimeGridItem* linie = m_fenster->LeitstandKalender->TimeGrid->Rows().GetRow(zeile)->GetItem(0);
        TsTimeGridTimes* t = linie->FindTimes(QDate(2027, 3, tag));
        return t && t->Count() > 0 ? t->GetTime(0) : nullptr;
    }
    void klicken(const TimeGridRect& a)
    {
        TDispTimeGrid* g = m_fenster->LeitstandKalender->TimeGrid;
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier,
                          QPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2) + g->contentsRect().topLeft());
    }
    int anzahl(const QString& sql) { return scalar(sql).toInt(); }
    // a plain window in place of another area's window the buttons open by its class
    void registrieren(const QString& klasse)
    {
        Formularregister().registrieren(klasse, [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<mv::vcl::Form>(o); });
        m_registriert << klasse;
    }

    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    QPointer<TFLeitstand> m_fenster;
    QStringList m_registriert;
};

// The work centres with their occupation; one grid row each with the
// booking drawn once per day (a first piece ten minutes late) and the
// occupation up to now; a click on a bar shows its details, a click beside
// it clears them; the list's row shows the current occupation.
TEST_F(Leitstandfenster, TheWorkCentresTheirBarsAndTheDetailsOfABar)
{
    TFLeitstand* f = oeffnen();
    EXPECT_EQ(spalte(f->dbCtrlGridKst, 2), QStringLiteral("100 200"));
    EXPECT_EQ(spalte(f->dbCtrlGridKst, 3), QStringLiteral(" Bereit"));
    TDispTimeGrid* g = f->LeitstandKalender->TimeGrid;
    ASSERT_EQ(g->Rows().Count(), 2);
    EXPECT_EQ(g->Rows().GetRow(0)->Caption(), QStringLiteral("100 Laser"));
    EXPECT_EQ(balken(0), QStringLiteral("8 22:10-23:59, 9 00:01-23:59, 10 00:01-02:00"));
    EXPECT_EQ(balken(1), QStringLiteral("10 11:10-12:00"));
    EXPECT_EQ(bar(0, 9)->Color(), QColor(0, 255, 0));

    g->UpdateLayout();
    ASSERT_NE(bar(0, 9), nullptr);
    klicken(bar(0, 9)->Area());
    ASSERT_GE(f->Gewaehlter_Eintrag(), 0);
    EXPECT_EQ(f->lInfoTyp->text(), QStringLiteral("gebucht"));
    EXPECT_EQ(f->lInfoKstNr->text(), QStringLiteral("100/Laser"));
    EXPECT_EQ(f->lInfoAuftragNr->text(), QStringLiteral("55/1"));
    EXPECT_EQ(f->lInfoBelegArtBez->text(), QStringLiteral("Produktion"));
    EXPECT_EQ(f->lbInfoIstZeit->text(), QStringLiteral("1680"));
    EXPECT_EQ(f->lInfoBuchungsmenge->text(), QStringLiteral("5"));
    EXPECT_TRUE(f->btnInfoAuftrag->isEnabled());
    EXPECT_TRUE(f->btnInfoPersonal->isEnabled());
    EXPECT_TRUE(f->Eintrag_Hinweis(f->Gewaehlter_Eintrag()).startsWith(QStringLiteral("Produktion:\rAuftrag : 55 Pos.: 1")));
    // the bar's time entry is opened without a key, whatever a program-wide
    // string still holds, filtered on the bar's order, position and work centre
    Formularregister().registrieren<TFZeitErf>(QStringLiteral("TFZeitErf"));
    m_registriert << QStringLiteral("TFZeitErf");
    Formular_Schluessel = QStringLiteral("99");
    f->btnInfoZeitverbrauch->click();
    Formular_Schluessel.clear();
    auto* zeiten = qobject_cast<TFZeitErf*>(Formularregister().letzteInstanz(QStringLiteral("TFZeitErf")));
    ASSERT_NE(zeiten, nullptr);
    EXPECT_TRUE(_Formularschluessel(zeiten).leer());
    EXPECT_TRUE(zeiten->isVisible());
    EXPECT_EQ(zeiten->tAuftrNr->text() + QLatin1Char('/') + zeiten->tAuftrPos->text() + QLatin1Char('/')
                  + zeiten->tKostenSt->text(),
              QStringLiteral("55/1/100"));

    // beside the bars: no details
    TSTimeGridCell* leer = g->Rows().GetRow(0)->GetItem(0)->CellOfDate(QDate(2027, 3, 7));
    ASSERT_NE(leer, nullptr);
    klicken(leer->Area());
    EXPECT_EQ(f->Gewaehlter_Eintrag(), -1);
    EXPECT_TRUE(f->lInfoTyp->text().isEmpty());
    EXPECT_FALSE(f->btnInfoAuftrag->isEnabled());

    // the press's occupation: current, without a person
    f->Kostenstelle_Waehlen(1);
    EXPECT_EQ(f->lInfoTyp->text(), QStringLiteral("AKTUELL"));
    EXPECT_EQ(f->lInfoBelegArtBez->text(), QStringLiteral("Bereit"));
    EXPECT_EQ(f->lInfoZeitVonBis->text(), QStringLiteral("10.03. 11:00  -  10.03. 12:00"));
    EXPECT_FALSE(f->btnInfoPersonal->isEnabled());
    EXPECT_TRUE(f->btnInfoBetriebszustand->isEnabled());
    // its state's window gets the state as its own key
    registrieren(QStringLiteral("TFKostBetriebsart"));
    f->btnInfoBetriebszustand->click();
    ASSERT_NE(Formularregister().letzteInstanz(QStringLiteral("TFKostBetriebsart")), nullptr);
    EXPECT_EQ(_Formularschluessel(Formularregister().letzteInstanz(QStringLiteral("TFKostBetriebsart"))).Schluessel,
              QStringLiteral("7"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // the selected work centre's grid row is marked
    EXPECT_EQ(g->Rows().GetRow(1)->Color(), f->palette().highlight().color());

    // "ausgewählte Kostenstellen": the booked times of the press only
    EXPECT_EQ(f->grdZeit->rowCount(), 1);
    f->rbDatenAnzeigeAuswahl->setChecked(true);
    f->btAktualisierenClick();
    EXPECT_EQ(f->grdZeit->rowCount(), 0);
    // F5 refreshes: a new occupation of the laser shows
    exec(QStringLiteral("insert into KOSTZEIT (KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, ERSTELLUNGART) values "
                        "(100, 2, '2027-03-10 10:00', 1, 'M')"));
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(spalte(f->dbCtrlGridKst, 3), QStringLiteral("Produktion Bereit"));
    // each refresh draws the bars anew: their entries do not pile up
    const qsizetype eintraege = f->Zeittafel().Eintraege.size();
    ASSERT_GT(eintraege, 0);
    QTest::keyClick(f, Qt::Key_F5);
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(f->Zeittafel().Eintraege.size(), eintraege);
}

// A booked time's minutes and quantity are changed in the list only with
// the right of "Zeiten ändern": the new minutes are priced anew; without
// the right the notice comes and the record stays.
TEST_F(Leitstandfenster, BookedTimesAreChangedOnlyWithTheRight)
{
    struct Fall {
        const char* name;
        bool recht;
        double minuten;
        double kosten;
        const char* zelle;
    };
    const Fall faelle[] = {
        {"with the right", true, 90, 90, "90"},
        {"without the right", false, 1680, 0, "1680"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        exec(QStringLiteral("update ZEIT set FERTIGZEIT = 1680, FERTIGKOST = 0 where ZEITNR = 1"));
        if (!fall.recht)
            MDIProcessControl_MV->OnAppGuardSetObjects = [](QObject*, QWidget* form) {
                if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btnZeitAendern")))
                    b->setEnabled(false);
            };
        TFLeitstand* f = oeffnen();
        MDIProcessControl_MV->OnAppGuardSetObjects = nullptr;
        ASSERT_EQ(f->grdZeit->rowCount(), 1);
        m_boxen->clear();
        f->btnZeitAendern->click();
        EXPECT_EQ(f->grdZeit->editTriggers() != QAbstractItemView::NoEditTriggers, fall.recht);
        f->grdZeit->item(0, 5)->setText(QStringLiteral("90"));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FERTIGZEIT from ZEIT where ZEITNR = 1")).toDouble(), fall.minuten);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FERTIGKOST from ZEIT where ZEITNR = 1")).toDouble(), fall.kosten);
        EXPECT_EQ(f->grdZeit->item(0, 5)->text(), QLatin1String(fall.zelle));
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")), !fall.recht);
    }
}

// The statistics page: hours per state and per run-time kind with their
// sums and charts, the state table narrowed to a kind; both lists print.
TEST_F(Leitstandfenster, TheStatisticsAndTheirPrints)
{
    zeit(2, 100, 3, "2027-03-09 08:00", "2027-03-09 09:00", 30);
    exec(QStringLiteral("update ZEIT set FERTIGZEIT = 120, RUESTZEIT = 30 where ZEITNR = 1"));
    for (const char* r : {"901, 'StatistikBZ', 'StatistikBZ.rav', 'StatistikBZ'",
                          "902, 'StatistikLA', 'StatistikLA.rav', 'StatistikLA'"})
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (")
             + QLatin1String(r) + QLatin1Char(')'));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "select NUMMER, '<ALLE>', 'J', 'Datei', 'J', 'Pdf' from REPORTOBJEKTE"));
    TFLeitstand* f = oeffnen(false);
    f->aopgr_Zeiten->setCurrentIndex(2);
    f->btAktualisierenClick();
    EXPECT_EQ(spalte(f->grdStatBetriebszustand, 0), QStringLiteral("Produktion Warten"));
    EXPECT_EQ(spalte(f->grdStatBetriebszustand, 3), QStringLiteral("2,50 0,50"));
    EXPECT_EQ(spalte(f->grdStatLaufzeitart, 0), QStringLiteral("Produktion Standzeit"));
    EXPECT_EQ(f->lBzGeszeitStd->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f->lLaRuestzeit->text(), QStringLiteral("0,50"));
    const QList<QPieSlice*> zustaende = f->chartBetriebszustand->Reihe()->slices();
    ASSERT_EQ(zustaende.size(), 2);
    EXPECT_EQ(zustaende.first()->label(), QStringLiteral("Produktion"));
    EXPECT_EQ(zustaende.first()->color(), QColor(0, 255, 0));
    EXPECT_DOUBLE_EQ(zustaende.first()->value(), 2.5);
    // the kinds are offered for the share of the states
    f->lcFilterLaufzeitart->setCurrentIndex(f->lcFilterLaufzeitart->findText(QStringLiteral("Standzeit")));
    f->_Stat_Betriebszustand_Holen();
    EXPECT_EQ(spalte(f->grdStatBetriebszustand, 0), QStringLiteral("Warten"));
    f->lcFilterLaufzeitart->setCurrentIndex(0);
    f->_Stat_Betriebszustand_Holen();

    const QString bz = m_druck->drucken(f->btnDruckBzDetails);
    EXPECT_TRUE(bz.contains(QStringLiteral("Statistik Betriebszustände"))) << bz.toStdString();
    EXPECT_TRUE(bz.contains(QStringLiteral("Produktion"))) << bz.toStdString();
    EXPECT_TRUE(bz.contains(QStringLiteral("Warten"))) << bz.toStdString();
    EXPECT_TRUE(bz.contains(QStringLiteral("08.03.2027 - 10.03.2027"))) << bz.toStdString();
    const QString la = m_druck->drucken(f->btnDruckLaDetails);
    EXPECT_TRUE(la.contains(QStringLiteral("Standzeit"))) << la.toStdString();
    EXPECT_FALSE(la.contains(QStringLiteral("Warten"))) << la.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_LEITSTAND_STATISTIK where USERNR = 7")), 4);
}

// Settings saved through the dialog under a name; the standard one is what
// a new window starts with; chosen work centres are kept with the name;
// cancelling saves nothing; deleting asks.
TEST_F(Leitstandfenster, SettingsAreSavedThroughTheDialog)
{
    const auto speichern = [](TFLeitstand* f, const char* name, bool standard, bool abbrechen = false) {
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            auto* s = qobject_cast<TFLeitstandFilterSpeichern*>(&d);
            ASSERT_NE(s, nullptr);
            s->edFilterBez->clear();
            EXPECT_FALSE(s->btnSpeichern->isEnabled());
            s->edFilterBez->setText(QString::fromUtf8(name));
            s->cbStandardfilter->setChecked(standard);
            (abbrechen ? s->btnAbbruch : s->btnSpeichern)->click();
        });
        f->btnFilterSpeichern->click();
    };
    TFLeitstand* f = oeffnen(false);
    f->cbBelegungsart->setCurrentIndex(f->cbBelegungsart->findText(QStringLiteral("Bereit")));
    f->rbSortKstBez->setChecked(true);
    f->spineditTageVor->setValue(3);
    speichern(f, "Früh", true);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDFILTER where USERNR = 7")), 1);
    speichern(f, "Spät", false, true);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDFILTER where USERNR = 7")), 1);
    // closed by its window button the dialog hands back no name: the changed days are not
    // saved (the new window below starts with 3)
    f->spineditTageVor->setValue(5);
    {
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) { d.close(); });
        f->btnFilterSpeichern->click();
    }

    // a new window starts with the standard setting
    f = oeffnen(false);
    EXPECT_EQ(f->lcUserFilter->currentText(), QStringLiteral("Früh  (Standard)"));
    EXPECT_EQ(f->cbBelegungsart->currentText(), QStringLiteral("Bereit"));
    EXPECT_TRUE(f->rbSortKstBez->isChecked());
    EXPECT_EQ(f->spineditTageVor->value(), 3);
    EXPECT_TRUE(f->cbStandardfilter->isChecked());

    // only chosen work centres: the laser, kept under the same name
    f->rbFilterNurBestimmteKst->setChecked(true);
    EXPECT_FALSE(f->pnlKriterien->isVisibleTo(f));
    f->Kostenstelle_Hinzufuegen(100);
    EXPECT_EQ(spalte(f->dbGridBestimmteKst, 1), QStringLiteral("Laser"));
    speichern(f, "Früh", true);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDKST where KOSTENSTNR = 100")), 1);
    f = oeffnen(false);
    EXPECT_TRUE(f->rbFilterNurBestimmteKst->isChecked());
    EXPECT_EQ(spalte(f->dbGridBestimmteKst, 0), QStringLiteral("100"));
    f->btAktualisierenClick();
    EXPECT_EQ(spalte(f->dbCtrlGridKst, 2), QStringLiteral("100"));
    f->dbGridBestimmteKst->setCurrentCell(0, 0);
    f->Kostenstelle_Entfernen();
    EXPECT_EQ(f->dbGridBestimmteKst->rowCount(), 0);

    // deleting: "Nein" keeps it, "Ja" deletes it with its work centres
    m_boxen->answer(mv::vcl::mrNo);
    f->btnFilterLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Einstellung wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDFILTER")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnFilterLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDFILTER")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPLEITSTANDKST")), 0);
    EXPECT_EQ(f->lcUserFilter->count(), 0);
    EXPECT_FALSE(f->btnFilterLoeschen->isEnabled());
}

// The refresh timer follows the check box and the minutes; a text that is
// no number is refused and the last interval stays.
TEST_F(Leitstandfenster, TheRefreshTimer)
{
    TFLeitstand* f = oeffnen(false);
    struct Fall {
        bool an;
        const char* minuten;
        bool laeuft;
        int intervall;
        bool meldung;
    };
    const Fall faelle[] = {
        {true, "2", true, 120000, false},
        {false, "2", false, 120000, false},
        {true, "0", false, 0, false},
        {true, "5", true, 300000, false},
        {true, "x", true, 300000, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.minuten);
        m_boxen->clear();
        f->edAktualiesierungsIntervall->setText(QLatin1String(fall.minuten));
        f->cbFilterAbfrageIntervallAbfrage->setChecked(fall.an);
        f->Timer_Setzen();
        EXPECT_EQ(f->AnzeigeTimer->isActive(), fall.laeuft);
        EXPECT_EQ(f->AnzeigeTimer->interval(), fall.intervall);
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Im Abfrageintervall steht keine gültige Zahl!")), fall.meldung);
    }
    // closing stops it
    f->close();
    EXPECT_FALSE(f->AnzeigeTimer->isActive());
}

} // namespace
