// The tasks' interface IAufgaben as other areas reach it, against a real
// database: the task rows it writes and deletes, the editor it opens for a
// new or a stored task, the list it filters to a subject and the counts of
// the main window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "communication/tasks/schnittstellen/aufgaben.h"
#include "components/grid/dbgrid.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

// the tasks' registration of their interface, linked in
void Schnittstellen_Aufgaben_Registrieren(TFormularRegister& r);
// the task windows' registration, linked in
void Formulare_Aufgaben_Registrieren(TFormularRegister& r);

using namespace mv::testing;

namespace {

// Reaches the task interface through the registry, as a caller in another area does, and checks
// the outcome in the AUFGABEN table, in the editor's fields, in the list's grid or in the recorded
// reports. SetUp registers the data module, the two windows and the interface one by one, and
// TearDown takes them out again before the base fixture closes down. Rows that a test only reads
// or deletes are seeded by plain SQL, so those tests do not depend on Aufgabe_Anlegen. The editor
// is modal, so its steps must be installed with editor() before the call that opens it, and they
// stay in force until TearDown.
class AufgabenSchnittstelle : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formularregister().modulRegistrieren<T_dataAufg>(QStringLiteral("T_dataAufg"));
        Formularregister().registrieren<TFAufgabeDetail>(QStringLiteral("TFAufgabeDetail"));
        Formularregister().registrieren<TFAufgaben>(QStringLiteral("TFAufgaben"));
        // Formulare_Aufgaben_Registrieren is left out on purpose here: the test of the reporting
        // route needs a start in which nobody is told, and calls it halfway through.
        Schnittstellen_Aufgaben_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The driver is static, so one left behind would run on modal windows of later tests, with
        // references to locals that are gone.
        mv::vcl::Form::setModalDriver(nullptr);
        // The list window stays open after the call that showed it, so it is freed here while its
        // class is still registered. Tests that opened no list get a null pointer and skip this.
        if (mv::vcl::Form* f = Formularregister().letzteInstanz(QStringLiteral("TFAufgaben")))
            f->free();
        Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
        Formularregister().entfernen(QStringLiteral("TFAufgaben"));
        Formularregister().entfernen(QStringLiteral("TFAufgabeDetail"));
        Formularregister().modulEntfernen(QStringLiteral("T_dataAufg"));
        StammdatenTest::TearDown();
    }
    IAufgaben& aufgaben() { return Schnittstelle<IAufgaben>(); }
    // Sender TESTER and ERLEDIGT 'N' are fixed for each seeded row. The texts go into the
    // statement as they are, so an argument must not contain an apostrophe.
    void aufgabe(int nr, const char* empfaenger, const char* termin, const char* gesehen, const char* erinnern,
                 int betreffKz = 1, const char* betreff = "A1")
    {
        // Each arg() fills the lowest place markers still left: the number takes %1, the four
        // texts %2 to %5 in one pass, then the subject kind %6 and its text %7. The order of the
        // calls therefore has to follow the numbering.
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, ABSENDER, TERMIN, GESEHEN, ERLEDIGT, ERINNERN, "
                            "BETREFF_KZ, BETREFF_TEXT) values (%1, '%2', 'TESTER', '%3', '%4', 'N', '%5', %6, '%7')")
                 .arg(nr)
                 .arg(QLatin1String(empfaenger), QLatin1String(termin), QLatin1String(gesehen),
                      QLatin1String(erinnern))
                 .arg(betreffKz)
                 .arg(QLatin1String(betreff)));
    }
    // the editor of the next call, driven by `schritte`, then left without saving
    void editor(std::function<void(TFAufgabeDetail&)> schritte)
    {
        // The steps are captured by value because the driver runs later, when editor() has already
        // returned. What the steps themselves hold by reference must live until the last editor
        // was opened.
        mv::vcl::Form::setModalDriver([schritte](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFAufgabeDetail*>(&d);
            // A failed ASSERT_NE leaves this lambda and not the test; the cast gives null when
            // some other window opens modally.
            ASSERT_NE(e, nullptr);
            schritte(*e);
            // Cancel is triggered before the window closes, so the editor is left on its path
            // without saving; the editor test counts the rows afterwards to confirm it.
            e->Action_Abbrechen->trigger();
            e->close();
        });
    }
};

} // namespace

// The two variants are copies of the full task with one field emptied, so a differing result can
// only come from that field. Without a due time the task is due now; without a recipient the call
// returns 0 and writes no row.
TEST_F(AufgabenSchnittstelle, ATaskIsWrittenAsHandedOverAndNoneWithoutRecipient)
{
    const QDateTime termin(QDate(2026, 3, 4), QTime(9, 30));
    TAufgabenVorgabe voll;
    voll.Absender = QStringLiteral("TESTER");
    voll.Empfaenger = QStringLiteral("MEIER");
    voll.Art = QStringLiteral("Wiedervorlage");
    voll.BetreffKz = 2;
    voll.BetreffText = QStringLiteral("4711");
    voll.Termin = termin;
    voll.AufgabeKz = 2;
    voll.AufgabeText = QStringLiteral("Nachfassen");
    voll.Kundenname = QStringLiteral("Alpha GmbH");
    TAufgabenVorgabe ohneTermin = voll;
    ohneTermin.Termin = QDateTime();
    TAufgabenVorgabe ohneEmpfaenger = voll;
    ohneEmpfaenger.Empfaenger.clear();
    const struct {
        const char* fall;
        TAufgabenVorgabe vorgabe;
        const char* zeile; // nullptr: no task
    } faelle[] = {
        {"voll", voll,
         "Wiedervorlage|2|4711|TESTER|MEIER|2|Nachfassen|Alpha GmbH|NNJ|2026-03-04 09:30"},
        {"ohne Termin", ohneTermin, "Wiedervorlage|2|4711|TESTER|MEIER|2|Nachfassen|Alpha GmbH|NNJ|jetzt"},
        {"ohne Empfänger", ohneEmpfaenger, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Rows and recorded reports are cleared for each case, otherwise the row count of 0 and
        // the empty report list would be judged on what the case before left.
        exec(QStringLiteral("delete from AUFGABEN"));
        FehlerFensterAufzeichnung::berichte().clear();
        const int nr = aufgaben().Aufgabe_Anlegen(f.vorgabe);
        if (!f.zeile) {
            EXPECT_EQ(nr, 0);
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 0);
            continue;
        }
        ASSERT_GT(nr, 0);
        // The row is folded into one text. A null in a column would make the whole concatenation
        // null, so a match also proves that each of these columns is filled. NNJ reads as not
        // done, not seen, reminder on. A due time within 600 seconds of the database's clock is
        // shown as 'jetzt', any other by its first 16 characters, such as 2026-03-04 09:30.
        EXPECT_EQ(scalar(QStringLiteral("select ART || '|' || BETREFF_KZ || '|' || BETREFF_TEXT || '|' || ABSENDER || '|' "
                                        "|| EMPFAENGER || '|' || AUFGABE_KZ || '|' || AUFGABE_TEXT || '|' || KUNDENNAME "
                                        "|| '|' || ERLEDIGT || GESEHEN || ERINNERN || '|' || iif(abs(datediff(second "
                                        "from TERMIN to current_timestamp)) < 600, 'jetzt', substring(cast(TERMIN as "
                                        "varchar(30)) from 1 for 16)) from AUFGABEN where NUMMER = %1")
                             .arg(nr))
                      .toString(),
                  QLatin1String(f.zeile));
        EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(AufgabenSchnittstelle, TheEditorOpensPrefilledForANewTaskAndOnAStoredOneWhileItIsThere)
{
    // One entry is added per opened editor, so comparing the whole list at the end also counts the
    // openings: five calls, three editors.
    QStringList gesehen;
    editor([&gesehen](TFAufgabeDetail& e) {
        const auto f = [&e](const char* n) { return e.qry_Kopf->fieldByName(QLatin1String(n)).asString(); };
        gesehen << e.caption() + QLatin1Char('|') + f("ART") + QLatin1Char('|') + f("BETREFF_KZ") + QLatin1Char('|')
                       + f("BETREFF_TEXT") + QLatin1Char('|') + f("AUFGABE_KZ") + QLatin1Char('|') + f("KUNDENNAME");
    });
    // No recipient is set, which Aufgabe_Anlegen would refuse; the editor opens all the same.
    TAufgabenVorgabe v;
    v.Art = QStringLiteral("Besuch");
    v.BetreffKz = 3;
    v.BetreffText = QStringLiteral("5010");
    v.Kundenname = QStringLiteral("Beta KG");
    aufgaben().Aufgabe_Neu_Bearbeiten(v, QStringLiteral("Aufgabe/Termin neu erstellen"));
    // a task kind handed over replaces the editor's own (4)
    v.AufgabeKz = 1;
    aufgaben().Aufgabe_Neu_Bearbeiten(v, QStringLiteral("Neu"));
    aufgabe(7, "TESTER", "2026-06-10 10:00", "J", "J", 1, "A7");
    EXPECT_TRUE(aufgaben().Aufgabe_Bearbeiten(7, QStringLiteral("Aufgabe/Termin ändern")));
    // gone or no number: no editor
    EXPECT_FALSE(aufgaben().Aufgabe_Bearbeiten(8, QStringLiteral("weg")));
    EXPECT_FALSE(aufgaben().Aufgabe_Bearbeiten(0, QStringLiteral("keine")));
    // The stored task was seeded without ART, AUFGABE_KZ and KUNDENNAME, which is why those places
    // are empty in the third entry.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Aufgabe/Termin neu erstellen|Besuch|3|5010|4|Beta KG"),
                                    QStringLiteral("Neu|Besuch|3|5010|1|Beta KG"),
                                    QStringLiteral("Aufgabe/Termin ändern||1|A7||")}));
    // nothing saved
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 1);
}

TEST_F(AufgabenSchnittstelle, DeletingTakesTheOneTaskAndRefusesNumbersBelowOne)
{
    aufgabe(1, "TESTER", "2026-06-10 10:00", "J", "N");
    aufgabe(2, "TESTER", "2026-06-10 10:00", "J", "N");
    EXPECT_FALSE(aufgaben().Aufgabe_Loeschen(0));
    EXPECT_FALSE(aufgaben().Aufgabe_Loeschen(-1));
    EXPECT_TRUE(aufgaben().Aufgabe_Loeschen(2));
    // list() joins the numbers left, so "1" shows both that task 2 is gone and that task 1 was not
    // touched.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from AUFGABEN")).toString(), QStringLiteral("1"));
}

// What another area's call could not do is told under the tasks module's
// routine: to nobody without the task windows (a test without a screen), to
// the program's problem report once they are registered; no box either way.
TEST_F(AufgabenSchnittstelle, WhatACallCouldNotDoIsToldUnderTheModulesRoutine)
{
    TAufgabenVorgabe ohneEmpfaenger;
    ohneEmpfaenger.Art = QStringLiteral("Aufgabe");
    aufgabe(1, "TESTER", "2026-06-10 10:00", "J", "N");
    // the database refuses to delete a task
    exec(QStringLiteral("create exception E_AUFGABE_BLEIBT 'Die Aufgabe bleibt.'"));
    // The trigger makes a valid number fail inside the database, a different path from the refusal
    // of numbers below one.
    exec(QStringLiteral("create trigger AUFGABEN_BLEIBT for AUFGABEN before delete as begin exception "
                        "E_AUFGABE_BLEIBT; end"));
    // First round, without the reporting route: the caller learns of the failure from the return
    // values 0 and false alone.
    EXPECT_EQ(aufgaben().Aufgabe_Anlegen(ohneEmpfaenger), 0);
    EXPECT_FALSE(aufgaben().Aufgabe_Loeschen(1));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

    Formulare_Aufgaben_Registrieren(Formularregister());
    // A guard is used because the ASSERT below can leave the test early. The route is static and
    // would carry over into later tests, and TearDown does not remove TFAufgabenVertret.
    const auto hakenWeg = qScopeGuard([] {
        TAufgaben::_Meldeweg() = {};
        Formularregister().entfernen(QStringLiteral("TFAufgabenVertret"));
    });
    EXPECT_EQ(aufgaben().Aufgabe_Anlegen(ohneEmpfaenger), 0);
    EXPECT_FALSE(aufgaben().Aufgabe_Loeschen(1));
    // This has to be an ASSERT, since the lines below index both reports. Exactly two also shows
    // that the first round was not reported belatedly.
    ASSERT_EQ(berichte().size(), 2) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("T_dataAufg._Aufgabe_Neu()"));
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Die Aufgabe hat keinen Empfänger und wurde nicht erstellt.")))
        << berichte()[0].fehler.toStdString();
    EXPECT_EQ(berichte()[1].routine, QStringLiteral("T_dataAufg._Aufgabe_Delete()"));
    EXPECT_TRUE(berichte()[1].fehler.startsWith(QStringLiteral("Problem beim Löschen der Aufgabe.")))
        << berichte()[1].fehler.toStdString();
    // The database's own message is kept in fehlertext, apart from the module's sentence in
    // fehler.
    EXPECT_TRUE(berichte()[1].fehlertext.contains(QStringLiteral("Die Aufgabe bleibt.")))
        << berichte()[1].fehlertext.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Tasks 2 and 3 each share one half of the subject 9/"12" with task 1, so a filter on the kind
// alone or on the text alone would show two rows.
TEST_F(AufgabenSchnittstelle, TheListShowsTheSubjectsTasksInTheOneOpenList)
{
    aufgabe(1, "TESTER", "2026-06-10 10:00", "J", "N", 9, "12");
    aufgabe(2, "TESTER", "2026-06-10 11:00", "J", "N", 9, "13");
    aufgabe(3, "TESTER", "2026-06-10 12:00", "J", "N", 1, "12");
    // The window is looked up anew on each call, and without one the list stays empty, so a
    // missing window shows as a failed comparison and not as a crash.
    const auto nummern = [] {
        auto* f = qobject_cast<TFAufgaben*>(Formularregister().letzteInstanz(QStringLiteral("TFAufgaben")));
        QStringList l;
        for (int i = 0; f && i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        return l;
    };
    aufgaben().Aufgaben_Anzeigen(9, QStringLiteral("12"));
    mv::vcl::Form* liste = Formularregister().letzteInstanz(QStringLiteral("TFAufgaben"));
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(nummern(), QStringList{QStringLiteral("1")});
    // the open list is filtered again, no second one
    aufgaben().Aufgaben_Anzeigen(1, QStringLiteral("12"));
    // The register hands out the latest instance, so a second window would show up as a different
    // pointer.
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFAufgaben")), liste);
    EXPECT_EQ(nummern(), QStringList{QStringLiteral("3")});
}

// Traced for TESTER up to noon: three tasks in all, one unseen (1), two open and due by the end of
// the 10th (1 and 2, while 3 is due the next day), one reminder (1). With reminders up to 21:00
// task 2, due at 20:00, joins them. Done tasks are not covered here, as the seeding writes open
// ones.
TEST_F(AufgabenSchnittstelle, TheCountsAreTheUsersUpToTheTimesGiven)
{
    //  nr recipient due               seen remind
    aufgabe(1, "TESTER", "2026-06-10 08:00", "N", "J");
    aufgabe(2, "TESTER", "2026-06-10 20:00", "J", "J");
    aufgabe(3, "TESTER", "2026-06-11 08:00", "J", "N");
    aufgabe(4, "MEIER", "2026-06-10 08:00", "N", "J");
    const QDateTime tagesende(QDate(2026, 6, 10), QTime(23, 59, 59));
    const struct {
        const char* benutzer;
        QDateTime bisErinnern;
        int gesamt, neu, unerledigt, erinnern;
    } faelle[] = {
        {"TESTER", QDateTime(QDate(2026, 6, 10), QTime(12, 0)), 3, 1, 2, 1},
        {"TESTER", QDateTime(QDate(2026, 6, 10), QTime(21, 0)), 3, 1, 2, 2},
        {"MEIER", tagesende, 1, 1, 1, 1},
        {"NIEMAND", tagesende, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        const std::optional<TAufgabenZahlen> z = aufgaben().Aufgaben_Summen(QLatin1String(f.benutzer), tagesende, f.bisErinnern);
        // An empty optional would mean that no count could be made. A user without tasks is no
        // such case: NIEMAND gets four zeros.
        ASSERT_TRUE(z.has_value()) << f.benutzer;
        EXPECT_EQ(QStringLiteral("%1,%2,%3,%4").arg(z->Gesamt).arg(z->Neu).arg(z->Unerledigt).arg(z->Erinnern),
                  QStringLiteral("%1,%2,%3,%4").arg(f.gesamt).arg(f.neu).arg(f.unerledigt).arg(f.erinnern))
            << f.benutzer << ' ' << f.bisErinnern.toString().toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}
