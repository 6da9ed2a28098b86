// The task list offscreen against a real database: the seen and the new
// tasks with the deputy's, the filters as bound values, the sort of the
// first and the next load, deleting only by the creator, done and seen
// moving tasks between the lists, the open-window counter.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "core/forms/auswahl.h"
#include "admin/login/dataadmin.h"

#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/aufgabeoeffnen.h"
#include "communication/tasks/fenster/betreffwahl.h"
#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "communication/tasks/fenster/faufgabenvertret.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/hauptfensteraufgaben.h"
#include "platform/db/field.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

using namespace mv::testing;

namespace {

// the main window as the task windows reach it: its timer started, its
// tasks counted
class TTestHauptfenster : public mv::vcl::Form, public IHauptfensterAufgaben {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    void _AufgabenTimer_Starten() override { ++gestartet; }
    void _Aufgaben_Pruefen() override { ++gezaehlt; }
    int gestartet = 0;
    int gezaehlt = 0;
};

// stand-ins of the lists of other areas a subject or customer is picked
// from: they hand the pick over as the real lists do
class TFRechList : public mv::vcl::Form {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
};

class TFKundlist : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // the row the user took over
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    QVariantMap zeile;
};

class Aufgabenfenster : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formularregister().modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
        Formularregister().registrieren<TFAufgabeDetail>(QStringLiteral("TFAufgabeDetail"));
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFRechList"));
        Formularregister().entfernen(QStringLiteral("TFKundlist"));
        Formularregister().entfernen(QStringLiteral("TFAufgabeDetail"));
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        StammdatenTest::TearDown();
    }
    void aufgabe(int nr, const char* empfaenger, const char* absender, const char* termin, const char* gesehen,
                 const char* erledigt = "N")
    {
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, ABSENDER, TERMIN, GESEHEN, ERLEDIGT, ERINNERN, "
                            "BETREFF_KZ, BETREFF_TEXT) values (%1, '%2', '%3', '%4', '%5', '%6', 'J', 1, 'A%1')")
                 .arg(nr)
                 .arg(QLatin1String(empfaenger), QLatin1String(absender), QLatin1String(termin),
                      QLatin1String(gesehen), QLatin1String(erledigt)));
    }
    T_dataAufg* modul() { return qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg"))); }
    // the editor of the next _Aufgabe_Oeffnen, driven by `schritte`
    void editor(std::function<void(TFAufgabeDetail&)> schritte)
    {
        mv::vcl::Form::setModalDriver([schritte](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFAufgabeDetail*>(&d);
            ASSERT_NE(e, nullptr);
            schritte(*e);
        });
    }
    static QStringList nummern(mv::comp::TwowDBGrid* g)
    {
        QStringList l;
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        return l;
    }
    static QStringList l(std::initializer_list<const char*> t)
    {
        QStringList r;
        for (const char* s : t)
            r << QLatin1String(s);
        return r;
    }
};

} // namespace

TEST_F(Aufgabenfenster, BothListsShowTheUsersAndTheDeputysTasksFilteredAndSorted)
{
    aufgabe(1, "TESTER", "TESTER", "2026-12-30 10:00", "J");
    aufgabe(2, "TESTER", "MEIER", "2026-12-31 23:59", "J");
    aufgabe(3, "TESTER", "MEIER", "2027-01-01 00:00", "J");
    aufgabe(4, "MEIER", "MEIER", "2026-12-29 08:00", "J");
    aufgabe(5, "TESTER", "MEIER", "2026-12-28 08:00", "N");
    aufgabe(6, "ANNA", "MEIER", "2026-12-27 08:00", "N");
    exec(QStringLiteral("update AUFGABEN set EMPFAENGERVERTRETER = 'TESTER' where NUMMER = 6"));
    auto* haupt = mv::vcl::createForm<TTestHauptfenster>(nullptr);
    mv::vcl::Screen::instance().setMainForm(haupt);
    const auto hauptWeg = qScopeGuard([haupt] {
        mv::vcl::Screen::instance().setMainForm(nullptr);
        haupt->free();
    });
    auto* f = mv::vcl::createForm<TFAufgaben>(nullptr);
    EXPECT_EQ(_dataGlobal->Aufgaben_Fenster_Anzahl, 1);
    EXPECT_EQ(f->cbFuer->currentText(), QStringLiteral("TESTER"));
    // the first load sorts by due time descending and ticks "Termin", the next ones ascending
    EXPECT_TRUE(f->Sql().endsWith(QStringLiteral("order by A.TERMIN desc"))) << f->Sql().toStdString();
    EXPECT_TRUE(f->cbSortTermin->isChecked());
    fensterbau::datumLeeren(f->edBis);
    f->BtFilternClick();
    EXPECT_EQ(nummern(f->grd_Liste), l({"1", "2", "3"}));
    // each filtering has the main window count the user's tasks again
    EXPECT_EQ(haupt->gezaehlt, 1);
    // the new list, loaded after it, ascending
    EXPECT_EQ(nummern(f->grdNeu), l({"6", "5"}));
    EXPECT_EQ(f->lblGesehen->text(), QStringLiteral("3 gesehene Aufgabe(n) / Termine(e)"));
    EXPECT_EQ(f->lblNeu->text(), QStringLiteral("2 neue Aufgabe(n) / Termin(e)"));

    // "Bis" 31.12. holds the whole day
    f->edBis->setDate(QDate(2026, 12, 31));
    f->BtFilternClick();
    EXPECT_EQ(nummern(f->grd_Liste), l({"1", "2"}));
    // names and texts are values: an apostrophe finds nothing and breaks nothing
    f->cbVon->setCurrentText(QStringLiteral("O'Neil"));
    f->BtFilternClick();
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    f->cbVon->setCurrentText(QStringLiteral("MEIER"));
    f->BtFilternClick();
    EXPECT_EQ(nummern(f->grd_Liste), l({"2"}));
    // a subject from another window
    f->_Betreff_Filtern(1, QStringLiteral("A3"));
    EXPECT_EQ(nummern(f->grd_Liste), l({"3"}));
    // periods of the "Auswahl" menu: weeks from Monday to Sunday, whole months
    const QDate heute = QDate::currentDate();
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    const struct {
        int code;
        QDate von, bis;
    } zeitraeume[] = {{1, heute, heute},
                      {6, montag, montag.addDays(6)},
                      {7, montag.addDays(-7), montag.addDays(-1)},
                      {12, QDate(heute.year(), heute.month(), 1).addMonths(-1), QDate(heute.year(), heute.month(), 1).addDays(-1)}};
    for (const auto& z : zeitraeume) {
        f->Zeitraum_Setzen(z.code);
        EXPECT_EQ(f->edVom->date(), z.von) << z.code;
        EXPECT_EQ(f->edBis->date(), z.bis) << z.code;
    }
    // the subject link: "A17" is no order number, no form opens
    const int fenster = int(QApplication::topLevelWidgets().size());
    f->Betreff_Anzeigen(1, QStringLiteral("A17"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Im Betreff-Text steht keine gültige Auftragsnummer, ")));
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), fenster);
    // resetting keeps the recipient
    f->cbFuer->setCurrentText(QStringLiteral("MEIER"));
    f->Filter_Zuruecksetzen();
    EXPECT_EQ(f->cbFuer->currentText(), QStringLiteral("MEIER"));
    EXPECT_EQ(nummern(f->grd_Liste), l({"4"}));
    f->free();
    EXPECT_EQ(_dataGlobal->Aufgaben_Fenster_Anzahl, 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Aufgabenfenster, OnlyTheCreatorDeletesAndDoneMovesANewTaskToTheSeenOnes)
{
    aufgabe(1, "TESTER", "MEIER", "2026-06-10 10:00", "J");
    aufgabe(2, "TESTER", "TESTER", "2026-06-11 10:00", "J");
    aufgabe(3, "TESTER", "MEIER", "2026-06-12 10:00", "N");
    auto* f = mv::vcl::createForm<TFAufgaben>(nullptr);
    fensterbau::datumLeeren(f->edBis);
    f->BtFilternClick();
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 1));
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Nur der Ersteller der Aufgabe oder des Termins kann löschen!"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 3);
    // one's own: asked, "Nein" keeps it, "Ja" deletes it
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Termin 11.06.2026 10:00:00 gelöscht werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 3);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN where NUMMER = 2")), 0);
    EXPECT_EQ(nummern(f->grd_Liste), l({"1"}));

    // "Erledigt" in the new list: seen, no reminder, in the seen list
    ASSERT_EQ(nummern(f->grdNeu), l({"3"}));
    m_boxen->answer(mv::vcl::mrYes);
    f->Markierte_Erledigen(true);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || GESEHEN || ERINNERN from AUFGABEN where NUMMER = 3")).toString(),
              QStringLiteral("JJN"));
    EXPECT_EQ(f->grdNeu->Count(), 0);
    f->cbStatus->setCurrentIndex(0);
    f->BtFilternClick();
    EXPECT_EQ(nummern(f->grd_Liste), l({"1", "3"}));
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Aufgabenfenster, ANewTaskIsPrefilledAndAMaterialSubjectBecomesARequisition)
{
    editor([](TFAufgabeDetail& e) {
        EXPECT_EQ(e.caption(), QStringLiteral("Aufgabe/Termin neu erstellen"));
        EXPECT_FALSE(e.btnAnforderung->isHidden());
        EXPECT_FALSE(e.btnLoeschen->isEnabled());
        e.btnAnforderung->click();
    });
    EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), -1, {{QStringLiteral("Caption"), QStringLiteral("Aufgabe/Termin neu erstellen")},
                                               {QStringLiteral("Art"), QStringLiteral("Besuch")},
                                               {QStringLiteral("Betreff_KZ"), 12},
                                               {QStringLiteral("Betreff_Text"), QStringLiteral("M-17")}}).wertOder(false));
    EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE as integer) || '|' || TEILEART || '|' || TEILENR || '|' || "
                                    "BEMERKUNG || '|' || BENUTZER from ANFORDERUNG"))
                  .toString(),
              QStringLiteral("1|M|M-17|Anforderung aus Aufgaben & Termine erstellt|TESTER"));
    // the task is stored done: seen, no reminder
    EXPECT_EQ(scalar(QStringLiteral("select ART || '|' || BETREFF_KZ || '|' || AUFGABE_KZ || '|' || ERLEDIGT || GESEHEN "
                                    "|| ERINNERN || '|' || ABSENDER || '|' || EMPFAENGER from AUFGABEN"))
                  .toString(),
              QStringLiteral("Besuch|12|4|JJN|TESTER|TESTER"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Aufgabenfenster, AFailedRequisitionLeavesTheTaskOpenAndDeletingAsksFirst)
{
    aufgabe(1, "TESTER", "TESTER", "2026-06-10 10:00", "J");
    exec(QStringLiteral("update AUFGABEN set BETREFF_KZ = 10 where NUMMER = 1"));
    exec(QStringLiteral("create trigger ANFORDERUNG_TEST_FEHLER for ANFORDERUNG before insert as begin "
                        "new.MENGE = 1 / 0; end"));
    editor([this](TFAufgabeDetail& e) {
        EXPECT_EQ(e.Schluessel(), QStringLiteral("1"));
        e.btnAnforderung->click();
        ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(berichtTexte().first().startsWith(QStringLiteral("BtAnfFertigungClick:")));
        EXPECT_TRUE(berichtTexte().first().contains(
            QStringLiteral("Fehler beim Erstellen einer Anforderung in die Bedarfsliste.")))
            << berichtTexte().first().toStdString();
        EXPECT_EQ(e.qry_Kopf->fieldByName(QStringLiteral("ERLEDIGT")).asString(), QStringLiteral("N"));
        EXPECT_TRUE(e.isVisible());
        // "Nein" keeps the task and the editor
        m_boxen->answer(mv::vcl::mrNo);
        e.BtLoeschenClick();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diese Aufgabe / diesen Termin wirklich löschen?"));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 1);
        EXPECT_TRUE(e.isVisible());
        m_boxen->answer(mv::vcl::mrYes);
        e.BtLoeschenClick();
    });
    EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), 1, {}).wertOder(false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 0);
    // a task that is gone opens nothing
    EXPECT_FALSE(_Aufgabe_Oeffnen(*modul(), 1, {}).wertOder(true));
}

// The editor loads the task it is opened on; the task is its own key, not a
// program-wide one: an editor opened right after without a task is new.
// A new task's editor left without saving stores nothing: cancelled or
// closed with "No" to the question whether to save, or closed after its
// changes were thrown away by "Abbrechen" (nothing left to ask about).
TEST_F(Aufgabenfenster, ACancelledNewTaskLeavesNoRow)
{
    struct Weg {
        std::function<void(TFAufgabeDetail&)> schritte;
        bool fragt;
    };
    const Weg wege[] = {
        {[](TFAufgabeDetail& e) { e.setModalResult(mv::vcl::mrCancel); }, true},
        {[](TFAufgabeDetail& e) {
             e.Action_Abbrechen->trigger();
             e.close();
         },
         false},
        {[](TFAufgabeDetail& e) { e.close(); }, true},
    };
    int i = 0;
    for (const Weg& weg : wege) {
        SCOPED_TRACE(++i);
        m_boxen->clear();
        if (weg.fragt)
            m_boxen->answer(mv::vcl::mrNo);
        editor([&weg](TFAufgabeDetail& e) {
            e.qry_Kopf->edit();
            e.qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).setValue(QStringLiteral("verworfen"));
            weg.schritte(e);
        });
        EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), -1, {{QStringLiteral("Art"), QStringLiteral("Besuch")}}).wertOder(false));
        mv::vcl::Form::setModalDriver(nullptr);
        EXPECT_EQ(m_boxen->contains(QStringLiteral("Möchten Sie die Änderungen speichern?")), weg.fragt);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUFGABEN")).toInt(), 0);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Aufgabenfenster, EachEditorShowsOnlyTheTaskItWasOpenedOn)
{
    aufgabe(1, "TESTER", "TESTER", "2026-06-10 10:00", "J");
    QStringList gesehen;
    editor([&gesehen](TFAufgabeDetail& e) {
        gesehen << e.Schluessel() + QLatin1Char('|') + Formular_Schluessel + QLatin1Char('|')
                       + e.qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).asString();
        e.setModalResult(mv::vcl::mrCancel);
    });
    EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), 1, {}).wertOder(false));
    EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), -1, {}).wertOder(false));
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gesehen, l({"1||A1", "||"}));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
}

TEST_F(Aufgabenfenster, DeputiesOfOthersNeedTheAdministratorModeAndChangedSettingsRestartTheTimer)
{
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME, AUFGABENTIMER, AUFGABENERINNERUNGSTON) values "
                        "(7, 'tester ', 60, 'J')"));
    exec(QStringLiteral("insert into USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, VERTRETERNAME) values "
                        "(1, 'MEIER', '2026-06-01 00:00', '2026-06-05 00:00', 'TESTER')"));
    exec(QStringLiteral("insert into USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, VERTRETERNAME) values "
                        "(2, 'TESTER', '2026-07-01 00:00', '2026-07-05 00:00', 'MEIER')"));
    T_dataAdmin admin;
    _dataAdmin = &admin;
    auto* haupt = mv::vcl::createForm<TTestHauptfenster>(nullptr);
    mv::vcl::Screen::instance().setMainForm(haupt);

    auto* f = mv::vcl::createForm<TFAufgabenVertret>(nullptr);
    EXPECT_EQ(f->seIntervall->value(), 60);
    EXPECT_TRUE(f->cbErinnerungston->isChecked());
    // his own absences first; "Alle Mitarbeiter" shows every one
    EXPECT_EQ(nummern(f->grd_Liste), l({"2"}));
    f->cbAlleMitarbeiter->setChecked(true);
    EXPECT_EQ(nummern(f->grd_Liste), l({"1", "2"}));

    // another user's absence is not his to change
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 1));
    f->cbVertreter->setCurrentText(QStringLiteral("ANNA"));
    EXPECT_FALSE(f->BtSpeichernClick());
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Vertretungen anderer Mitarbeiter können nur im Admin-Modus geändert werden."));
    admin.Admin_Modus = true;
    EXPECT_TRUE(f->BtSpeichernClick());
    EXPECT_EQ(scalar(QStringLiteral("select VERTRETERNAME from USERVERTRETUNG where NUMMER = 1")).toString(),
              QStringLiteral("ANNA"));
    admin.Admin_Modus = false;
    // a new one of his own, complete
    f->Neu();
    f->cbVertreter->setCurrentText(QString());
    EXPECT_FALSE(f->BtSpeichernClick());
    EXPECT_TRUE(m_boxen->last().text.endsWith(QStringLiteral("Signalisierung an")));
    f->cbVertreter->setCurrentText(QStringLiteral("MEIER"));
    f->edVon->setDateTime(QDateTime(QDate(2026, 8, 1), QTime(0, 0)));
    f->edBis->setDateTime(QDateTime(QDate(2026, 8, 2), QTime(0, 0)));
    EXPECT_TRUE(f->BtSpeichernClick());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERVERTRETUNG where USERNAME = 'TESTER'")), 2);

    // the interval 60 -> 30: written when the window goes, the timer restarted
    f->seIntervall->setValue(30);
    f->free();
    EXPECT_EQ(scalar(QStringLiteral("select AUFGABENTIMER from USERDATEN where NUMMER = 7")).toInt(), 30);
    EXPECT_EQ(haupt->gestartet, 1);
    // untouched settings write nothing
    exec(QStringLiteral("update USERDATEN set AUFGABENTIMER = 45"));
    mv::vcl::createForm<TFAufgabenVertret>(nullptr)->free();
    EXPECT_EQ(scalar(QStringLiteral("select AUFGABENTIMER from USERDATEN where NUMMER = 7")).toInt(), 45);
    EXPECT_EQ(haupt->gestartet, 1);
    mv::vcl::Screen::instance().setMainForm(nullptr);
    haupt->free();
    _dataAdmin = nullptr;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Aufgabenfenster, TheSubjectsObjectAndTheCustomerArePickedFromTheirLists)
{
    aufgabe(1, "TESTER", "TESTER", "2026-06-10 10:00", "J");
    exec(QStringLiteral("update AUFGABEN set BETREFF_KZ = 0, BETREFF_TEXT = null where NUMMER = 1"));
    Formularregister().registrieren<TFRechList>(QStringLiteral("TFRechList"));
    Formularregister().registrieren<TFKundlist>(QStringLiteral("TFKundlist"));
    QString gewaehlt; // what the next list hands over; empty: cancelled
    QString gewaehlterName;
    QStringList gezeigt;
    const auto liste = [&](mv::vcl::Form& d) {
        gezeigt << d.metaObject()->className();
        if (auto* k = qobject_cast<TFKundlist*>(&d)) {
            k->zeile = {{QStringLiteral("KUNDENNR"), gewaehlt}, {QStringLiteral("SUCHNAME"), gewaehlterName}};
            d.setModalResult(gewaehlt.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
            return;
        }
        if (!gewaehlt.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(gewaehlt, gewaehlterName));
    };
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* e = qobject_cast<TFAufgabeDetail*>(&d);
        if (!e) {
            liste(d);
            return;
        }
        // without a subject kind there is nothing to pick from
        EXPECT_FALSE(e->btnBetreffWahl->isEnabled());
        // the user chooses the kind
        const auto betreff = [&](int kz) {
            e->cbBetreff->setCurrentIndex(kz - 1);
            emit e->cbBetreff->activated(kz - 1);
        };
        // an invoice: its list, the number trimmed into the subject text
        betreff(5);
        EXPECT_TRUE(e->btnBetreffWahl->isEnabled());
        gewaehlt = QStringLiteral(" 4711 ");
        e->btnBetreffWahl->click();
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TFRechList")});
        EXPECT_EQ(e->qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).asString(), QStringLiteral("4711"));
        // cancelled: the text stays
        gewaehlt.clear();
        e->btnBetreffWahl->click();
        EXPECT_EQ(e->qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).asString(), QStringLiteral("4711"));
        // kinds without a list open nothing
        gezeigt.clear();
        for (int kz : {4, 7, 8, 9}) {
            betreff(kz);
            e->btnBetreffWahl->click();
        }
        EXPECT_TRUE(gezeigt.isEmpty());
        // a list no linked area offers says so and changes nothing
        betreff(6);
        e->btnBetreffWahl->click();
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFLieferscheinListe")));
        EXPECT_EQ(e->qry_Kopf->fieldByName(QStringLiteral("BETREFF_TEXT")).asString(), QStringLiteral("4711"));
        // the customer's name from the customer list
        gewaehlt = QStringLiteral("10010");
        gewaehlterName = QStringLiteral("Blechbau Roth GmbH ");
        e->btnKunde->click();
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TFKundlist")});
        EXPECT_EQ(e->qry_Kopf->fieldByName(QStringLiteral("KUNDENNAME")).asString(), QStringLiteral("Blechbau Roth GmbH"));
        EXPECT_TRUE(e->Speichern());
        // the pick strings are left empty for the next caller
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
        EXPECT_TRUE(Auswahl_Name.isEmpty());
    });
    EXPECT_TRUE(_Aufgabe_Oeffnen(*modul(), 1, {}).wertOder(false));
    EXPECT_EQ(scalar(QStringLiteral("select BETREFF_KZ || '|' || BETREFF_TEXT || '|' || KUNDENNAME from AUFGABEN"))
                  .toString(),
              QStringLiteral("6|4711|Blechbau Roth GmbH"));
    // a subject kind that is no number is an error, not a list
    EXPECT_TRUE(_Get_BetreffText(QStringLiteral("x")).isEmpty());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Fehler beim Ermitteln von Betreff!"));
    EXPECT_TRUE(_Get_BetreffText(QString()).isEmpty());

    // the task list's subject filter picks from the same lists
    mv::vcl::Form::setModalDriver(liste);
    auto* f = mv::vcl::createForm<TFAufgaben>(nullptr);
    f->cbArt->setCurrentIndex(0);
    f->btnBetreffListe->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte erst einen Betreff auswählen!"));
    f->cbArt->setCurrentIndex(f->cbArt->findData(5));
    gewaehlt = QStringLiteral("4712");
    f->btnBetreffListe->click();
    EXPECT_EQ(f->edBetreffText->text(), QStringLiteral("4712"));
    f->free();
}

#include "aufgabenfenster_test.moc"
