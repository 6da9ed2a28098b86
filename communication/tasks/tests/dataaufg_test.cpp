// The tasks module against a real database: tasks made from the values
// other areas pass, copies for further recipients, the duplicate check of
// event reactions, deleting, the status-bar counts with deputies, and the
// deputy column the database keeps.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/schnittstellen/aufgaben.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"

using namespace mv::testing;

// the task windows' registration, linked in
void Formulare_Aufgaben_Registrieren(TFormularRegister& r);

namespace {

// Calls the tasks module directly and reads back what it left in the AUFGABEN table. Each test
// gets its own module, made after the base fixture is set up and destroyed before it closes down.
// Most calls answer with a result object that holds a value, a refusal, a question or an error
// with its texts, so the tests check its kind and message and expect no box and no report from the
// module itself. Seeding goes past the module by plain SQL, which still sets off the database's
// own upkeep of the deputy column.
class Aufgaben : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_aufg = std::make_unique<T_dataAufg>();
    }
    void TearDown() override
    {
        m_aufg.reset();
        StammdatenTest::TearDown();
    }
    // The column is put into the statement as it stands, so an expression such as "ERLEDIGT ||
    // GESEHEN || ERINNERN" works too. A null comes back as an empty text, which is why istNull
    // asks the database separately.
    QString feld(int nr, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from AUFGABEN where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
            .toString();
    }
    bool istNull(int nr, const char* spalte)
    {
        // Place markers are filled by number, not by position: the column goes to %1 and the task
        // number to %2, although %2 comes first. A missing row counts 0 and so is not taken for a
        // null.
        return anzahl(QStringLiteral("select count(*) from AUFGABEN where NUMMER = %2 and %1 is null")
                          .arg(QLatin1String(spalte))
                          .arg(nr))
               == 1;
    }
    // a task row with the given columns (the rest as the table's defaults)
    void aufgabe(int nr, const QString& empfaenger, const QString& termin, const char* erledigt = "N",
                 const char* gesehen = "N", const char* erinnern = "N")
    {
        // No sender and no deputy are written. Tests that need them set them with an update or
        // through a period in USERVERTRETUNG.
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, TERMIN, ERLEDIGT, GESEHEN, ERINNERN) values "
                            "(%1, '%2', '%3', '%4', '%5', '%6')")
                 .arg(nr)
                 .arg(empfaenger, termin, QLatin1String(erledigt), QLatin1String(gesehen), QLatin1String(erinnern)));
    }
    std::unique_ptr<T_dataAufg> m_aufg;
};

} // namespace

TEST_F(Aufgaben, ATaskFromTheValuesByNameIsNewWithReminderAndNoLinks)
{
    int gemeldet = 0;
    // The subscription counts the change notices for AUFGABEN; creating one task has to send
    // exactly one.
    TAenderungsdienst::Instanz().Abonnieren(m_aufg.get(), QStringLiteral("AUFGABEN"),
                                            [&](const TAenderung&) { ++gemeldet; });
    const QDateTime termin(QDate(2026, 3, 4), QTime(9, 30));
    // The values are found by name, so their order in the map is free. Notiz and Kennzeichen are
    // extras that must not make the call fail. wertOder(0) turns a refusal or an error into 0,
    // which the ASSERT below catches.
    const int nr = m_aufg->_Aufgabe_Neu(QVariantMap{{QStringLiteral("Absender"), QStringLiteral("TESTER")},
                                                    {QStringLiteral("Empfaenger"), QStringLiteral("TESTER")},
                                                    {QStringLiteral("Kundenname"), QStringLiteral("Alpha GmbH")},
                                                    {QStringLiteral("Notiz"), QStringLiteral("nicht gespeichert")},
                                                    {QStringLiteral("Kennzeichen"), false},
                                                    {QStringLiteral("Aufgabe_Text"), QStringLiteral("Nachfassen")},
                                                    {QStringLiteral("Aufgabe_KZ"), 2},
                                                    {QStringLiteral("Termin"), termin},
                                                    {QStringLiteral("Betreff_Text"), QStringLiteral("4711")},
                                                    {QStringLiteral("Betreff_KZ"), 2},
                                                    {QStringLiteral("Art"), QStringLiteral("Wiedervorlage")}})
                       .wertOder(0);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(gemeldet, 1);
    // made by hand: no event link, no action; new even for oneself, reminder on
    for (const char* spalte : {"VONEREIGNISNR", "VONREAKTIONNR", "VONREAKTIONPARAMID", "AKTION_ID"})
        EXPECT_TRUE(istNull(nr, spalte)) << spalte;
    EXPECT_EQ(feld(nr, "ERINNERN"), QStringLiteral("J"));
    EXPECT_EQ(feld(nr, "GESEHEN"), QStringLiteral("N"));
    EXPECT_EQ(feld(nr, "ERLEDIGT"), QStringLiteral("N"));
    EXPECT_EQ(feld(nr, "EMPFAENGERLIST_OK"), QStringLiteral("N"));
    EXPECT_EQ(feld(nr, "ART") + '|' + feld(nr, "BETREFF_KZ") + '|' + feld(nr, "BETREFF_TEXT") + '|'
                  + feld(nr, "AUFGABE_KZ") + '|' + feld(nr, "AUFGABE_TEXT") + '|' + feld(nr, "KUNDENNAME"),
              QStringLiteral("Wiedervorlage|2|4711|2|Nachfassen|Alpha GmbH"));
    // Compared as a point in time and not as text, so the way the database formats a timestamp
    // plays no part.
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from AUFGABEN where NUMMER = %1").arg(nr)).toDateTime(), termin);
}

// Two ways of calling end in the same columns: one passes the fields by position, the other by
// name in a map.
TEST_F(Aufgaben, TheMonitorAndThePartnerActionsNameTheirUsersTheirOwnWay)
{
    // the user monitor: recipient, sender, time, subject text and kind, kind
    const int info = m_aufg->_Aufgabe_Neu(QStringLiteral("MEIER"), QStringLiteral("TESTER"),
                                          QDateTime::currentDateTime(), QStringLiteral("Benutzer-Info"), 7,
                                          QStringLiteral("Aufgabe"))
                         .wertOder(0);
    ASSERT_GT(info, 0);
    EXPECT_EQ(feld(info, "EMPFAENGER") + '|' + feld(info, "ABSENDER") + '|' + feld(info, "BETREFF_TEXT") + '|'
                  + feld(info, "BETREFF_KZ"),
              QStringLiteral("MEIER|TESTER|Benutzer-Info|7"));

    // a partner action passes the user's number (USERDATEN.NUMMER)
    exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (101, 'TESTER')"));
    // A number under Absender or Empfaenger is looked up in USERDATEN and stored as the user's
    // name: 101 becomes TESTER through the row inserted above. A text such as MEIER is taken as
    // the name itself.
    const int aktion = m_aufg->_Aufgabe_Neu(QVariantMap{{QStringLiteral("Absender"), 101},
                                                        {QStringLiteral("Empfaenger"), 101},
                                                        {QStringLiteral("Betreff_KZ"), 7},
                                                        {QStringLiteral("Art"), QStringLiteral("Aufgabe")}})
                           .wertOder(0);
    ASSERT_GT(aktion, 0);
    EXPECT_EQ(feld(aktion, "EMPFAENGER"), QStringLiteral("TESTER"));
    EXPECT_EQ(feld(aktion, "ABSENDER"), QStringLiteral("TESTER"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Aufgaben, ATaskWithoutRecipientIsNotMadeAndOneWithoutDueTimeIsDueNow)
{
    // an unknown user number leaves no recipient either; each is refused
    // with its message, the module opens no box itself
    for (const QVariant& empfaenger : {QVariant(QString()), QVariant(QStringLiteral("  ")), QVariant(999)}) {
        // Empty, blanks only and the unknown number 999 all end as a refusal (Abgelehnt) and not
        // as an error, so a caller can tell missing input from a failing database.
        const TErgebnis<int> r = m_aufg->_Aufgabe_Neu(QVariantMap{{QStringLiteral("Empfaenger"), empfaenger}});
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Die Aufgabe hat keinen Empfänger und wurde nicht erstellt."));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);

    // The due time must lie between the moments before and after the call. The second of slack on
    // either side allows for a stored time with coarser fractions than the clock read here.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    const int nr = m_aufg->_Aufgabe_Neu(QVariantMap{{QStringLiteral("Empfaenger"), QStringLiteral("MEIER")}}).wertOder(0);
    ASSERT_GT(nr, 0);
    const QDateTime termin = scalar(QStringLiteral("select TERMIN from AUFGABEN where NUMMER = %1").arg(nr)).toDateTime();
    EXPECT_GE(termin, vorher);
    EXPECT_LE(termin, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(Aufgaben, CopiesGoToEveryFurtherRecipientWithTheEventLink)
{
    // The source task carries the link 5, 2 and "A#LASCHE-60" to its event, its reaction and the
    // record, so that the copies have something to take over.
    const int quelle = mv::testing::wertErledigt(m_aufg->_Aufgabe_Neu_Detail_Auto(
        QStringLiteral("SYSTEM"), QStringLiteral("MEIER"), QStringLiteral("Aufgabe"), 10, QStringLiteral("LASCHE-60"),
        QDateTime(QDate(2026, 5, 1), QTime(8, 0)), 3, QStringLiteral("Bestand prüfen"), 5, 2,
        QStringLiteral("A#LASCHE-60"), true, QStringLiteral("Hinweis"), QStringLiteral("Lager")));
    ASSERT_GT(quelle, 0);
    EXPECT_EQ(feld(quelle, "VONEREIGNISNR") + '|' + feld(quelle, "VONREAKTIONNR") + '|'
                  + feld(quelle, "VONREAKTIONPARAMID"),
              QStringLiteral("5|2|A#LASCHE-60"));
    // The further recipients stand one per line, ended by carriage return and line feed. The last
    // name has such an end too, and that must not yield a fourth, empty recipient.
    exec(QStringLiteral("update AUFGABEN set EMPFAENGERLIST = 'ANNA' || ascii_char(13) || ascii_char(10) || 'BERND' || "
                        "ascii_char(13) || ascii_char(10) || 'CARL' || ascii_char(13) || ascii_char(10) where NUMMER = %1")
             .arg(quelle));
    const TErgebnis<int> r = m_aufg->_Aufgabe_Neu_Kopien(quelle);
    ASSERT_TRUE(r.ok()) << r.Detail().toStdString();
    EXPECT_EQ(*r, 3);
    // Compared with the source, recipient and sender change: the copies come from TESTER, not
    // SYSTEM. The event number and subject text are taken over, and '-' stands for a null customer
    // name. The inner query sorts by number, so the joined text follows the order in which the
    // copies were made, which is that of the names in the list.
    EXPECT_EQ(scalar(QStringLiteral("select list(EMPFAENGER || ':' || ABSENDER || ':' || coalesce(KUNDENNAME, '-') || "
                                    "':' || VONEREIGNISNR || ':' || BETREFF_TEXT, ' ') from (select * from AUFGABEN "
                                    "where NUMMER <> %1 order by NUMMER)")
                         .arg(quelle))
                  .toString(),
              QStringLiteral("ANNA:TESTER:-:5:LASCHE-60 BERND:TESTER:-:5:LASCHE-60 CARL:TESTER:-:5:LASCHE-60"));
    // copies are the caller's to mark
    EXPECT_EQ(feld(quelle, "EMPFAENGERLIST_OK"), QStringLiteral("N"));
    // A source that does not exist is no failure: the result holds a value, and that value is 0
    // copies.
    EXPECT_EQ(*m_aufg->_Aufgabe_Neu_Kopien(98765), 0);
}

// One open task is the reference: event 5, reaction 2, record "A#A17", recipient DEMO. Each
// negative case changes one of these four, so each of them must take part in the comparison.
TEST_F(Aufgaben, TheDuplicateCheckSeesOnlyOpenTasksOfTheSameReactionAndRecord)
{
    ASSERT_TRUE(mv::testing::erledigt(m_aufg->_Aufgabe_Neu_Detail_Auto(
        QString(), QStringLiteral("DEMO"), QStringLiteral("Aufgabe"), 10, QStringLiteral("A17"),
        QDateTime::currentDateTime(), 4, QString(), 5, 2, QStringLiteral("A#A17"), false, QString(), QString())));
    const struct {
        int ereignis, reaktion;
        const char *param, *empfaenger;
        bool vorhanden;
    } faelle[] = {
        {5, 2, "A#A17", "DEMO", true},
        {5, 2, "", "DEMO", false},  // no record: never a duplicate
        {5, 2, "A#A18", "DEMO", false},
        {5, 3, "A#A17", "DEMO", false},
        {6, 2, "A#A17", "DEMO", false},
        {5, 2, "A#A17", "MEIER", false},
        {5, 2, "A#A17'", "DEMO", false},  // a quote is a value, not SQL
    };
    // The fallback is the opposite of what is expected, so a check that ends in an error cannot
    // pass for a right answer. This matters for the case with the quote, where a broken statement
    // would otherwise look like "not there".
    for (const auto& f : faelle)
        EXPECT_EQ(m_aufg->_Aufgabe_Vorhanden(f.ereignis, f.reaktion, QLatin1String(f.param), QLatin1String(f.empfaenger))
                      .wertOder(!f.vorhanden),
                  f.vorhanden)
            << f.ereignis << ' ' << f.reaktion << ' ' << f.param << ' ' << f.empfaenger;
    // a task that was done no longer blocks a new one
    exec(QStringLiteral("update AUFGABEN set ERLEDIGT = 'J'"));
    // Only ERLEDIGT changed since the first case, which found the duplicate, so the different
    // answer comes from that column. The fallback true again keeps an error from passing.
    EXPECT_FALSE(m_aufg->_Aufgabe_Vorhanden(5, 2, QStringLiteral("A#A17"), QStringLiteral("DEMO")).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Aufgaben, DeletingTakesOneTaskAndRefusesNumbersBelowOne)
{
    aufgabe(1, QStringLiteral("DEMO"), QStringLiteral("2026-01-01"));
    aufgabe(2, QStringLiteral("DEMO"), QStringLiteral("2026-01-01"));
    EXPECT_FALSE(m_aufg->_Aufgabe_Loeschen(0));
    EXPECT_FALSE(m_aufg->_Aufgabe_Loeschen(-1));
    // Counted before the valid deletion, to show that 0 and -1 were refused without touching a
    // row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 2);
    EXPECT_TRUE(m_aufg->_Aufgabe_Loeschen(2));
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from AUFGABEN")).toString(), QStringLiteral("1"));
    // a task deleted in the meantime opens nothing and says nothing; a new
    // task and a stored one may be opened
    EXPECT_FALSE(m_aufg->_Aufgabe_Vorhanden(2).wertOder(true));
    EXPECT_TRUE(m_aufg->_Aufgabe_Vorhanden(1).wertOder(false));
    // -1 stands for a new task that has no row yet, so it may be opened although the table holds
    // no such number.
    EXPECT_TRUE(m_aufg->_Aufgabe_Vorhanden(-1).wertOder(false));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Aufgaben, NewNumbersPassOverNumbersInUse)
{
    // gen_id with a step of 0 reads the generator without moving it on. The rows inserted below do
    // not move it either, so the next two numbers are taken without the generator knowing; from a
    // state of 10 the module has to pass over 11 and 12 and return 13.
    const int stand = scalar(QStringLiteral("select gen_id(GEN_AUFGABEN, 0) from RDB$DATABASE")).toInt();
    aufgabe(stand + 1, QStringLiteral("DEMO"), QStringLiteral("2026-01-01"));
    aufgabe(stand + 2, QStringLiteral("DEMO"), QStringLiteral("2026-01-01"));
    EXPECT_EQ(*m_aufg->_Get_Aufgabe_NextNummer(), stand + 3);
}

// The counts of the status bar: the user's own tasks and those of a user he
// stands in for while the task is due in the period.
TEST_F(Aufgaben, TheCountsTakeTheDeputysTasksAndTellWhenTheyChanged)
{
    //            nr  recipient  due                    done seen remind
    aufgabe(1, QStringLiteral("TESTER"), QStringLiteral("2026-06-10 08:00"), "N", "N", "J");
    aufgabe(2, QStringLiteral("TESTER"), QStringLiteral("2026-06-10 20:00"), "N", "J", "J");
    aufgabe(3, QStringLiteral("TESTER"), QStringLiteral("2026-06-11 08:00"), "N", "J", "N");
    aufgabe(4, QStringLiteral("TESTER"), QStringLiteral("2026-06-09 08:00"), "J", "J", "J");
    // Inserted before the period exists: this task gets its deputy when the period is added, while
    // 6 and 7 are checked against it as they are inserted.
    aufgabe(5, QStringLiteral("ANNA"), QStringLiteral("2026-06-10 09:00"), "N", "N", "J");
    // MEIER stands in for ANNA from the 9th to the 10th
    exec(QStringLiteral("insert into USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, VERTRETERNAME) values "
                        "(1, 'ANNA', '2026-06-09 00:00', '2026-06-10 23:59:59', 'MEIER')"));
    aufgabe(6, QStringLiteral("ANNA"), QStringLiteral("2026-06-10 10:00"), "N", "J", "N");
    aufgabe(7, QStringLiteral("ANNA"), QStringLiteral("2026-06-12 10:00"), "N", "N", "N");  // after the period

    // The sums are total, unseen, open up to the first time, and reminders up to the second.
    // TESTER has tasks 1 to 4: 1 is unseen, 1 and 2 are open by the end of the 10th, and 4 is
    // done, so its reminder no longer counts. MEIER gets 5 and 6 as deputy, but not 7, which is
    // due after the period. ANNA keeps all three of hers, deputy or not. An empty time gives 0 for
    // the count it limits and leaves total and unseen as they are.
    const struct {
        const char* user;
        const char* bisUnerledigt;
        const char* bisErinnern;
        TAufgabenSummen summen;
    } faelle[] = {
        {"TESTER", "10.06.2026 23:59:59", "10.06.2026 12:00:00", {4, 1, 2, 1}},
        {"TESTER", "10.06.2026 23:59:59", "10.06.2026 21:00:00", {4, 1, 2, 2}},
        {"TESTER", "", "", {4, 1, 0, 0}},
        {"MEIER", "10.06.2026 23:59:59", "10.06.2026 23:59:59", {2, 1, 2, 1}},
        {"ANNA", "12.06.2026 23:59:59", "12.06.2026 23:59:59", {3, 2, 3, 1}},
        {"NIEMAND", "10.06.2026 23:59:59", "10.06.2026 23:59:59", {0, 0, 0, 0}},
    };
    for (const auto& f : faelle) {
        const TErgebnis<TAufgabenSummen> s =
            m_aufg->_Summen(QLatin1String(f.user), QLatin1String(f.bisUnerledigt), QLatin1String(f.bisErinnern));
        ASSERT_TRUE(s.ok()) << s.Detail().toStdString();
        EXPECT_EQ(*s, f.summen) << f.user << ' ' << f.bisErinnern << ": " << s->Gesamt << ',' << s->Neu << ','
                                << s->Unerledigt << ',' << s->Erinnern;
    }
    // a time that is no time: the error with its text, no counts; the
    // module opens no box itself (even with the task windows registered)
    Formulare_Aufgaben_Registrieren(Formularregister());
    // The registration sets a static reporting route; the guard clears it even when an ASSERT
    // below ends the test early.
    const auto hakenWeg = qScopeGuard([] { TAufgaben::_Meldeweg() = {}; });
    const TErgebnis<TAufgabenSummen> fehler =
        m_aufg->_Summen(QStringLiteral("TESTER"), QStringLiteral("kein Datum"), QString());
    ASSERT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Problem beim Ermitteln der Aufgaben für Benutzer."));
    // Meldung is the fixed sentence for the user, Detail the cause. Although the reporting route
    // is now set, the module only returns both; passing them on is left to its caller.
    EXPECT_FALSE(fehler.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    // the next count after the failure sees what changed since
    exec(QStringLiteral("update AUFGABEN set GESEHEN = 'J' where NUMMER = 1"));
    // Task 1 was TESTER's one unseen task, so compared with the first case only the second sum
    // changes, from 1 to 0.
    const TErgebnis<TAufgabenSummen> s = m_aufg->_Summen(QStringLiteral("TESTER"), QStringLiteral("10.06.2026 23:59:59"),
                                                          QStringLiteral("10.06.2026 12:00:00"));
    ASSERT_TRUE(s.ok()) << s.Detail().toStdString();
    EXPECT_EQ(*s, (TAufgabenSummen{4, 0, 2, 1}));
}

// The deputy column follows the periods: set on a new task, on a new or
// changed period and on a changed due time; cleared when the period goes. A
// deputy given with a task stays while no period names one.
TEST_F(Aufgaben, TheDatabaseKeepsTheDeputyOfEveryTask)
{
    // '-' stands for no deputy, so the results of several tasks can be joined into one text and
    // compared in a single line.
    auto vertreter = [&](int nr) { return feld(nr, "coalesce(EMPFAENGERVERTRETER, '-')"); };
    aufgabe(1, QStringLiteral("ANNA"), QStringLiteral("2026-06-10 08:00"));
    aufgabe(2, QStringLiteral("ANNA"), QStringLiteral("2026-07-10 08:00"));
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, EMPFAENGER, EMPFAENGERVERTRETER, TERMIN) values (3, 'BERND', "
                        "'CARL', '2026-06-10 08:00')"));
    // Tasks 1 and 2 have no deputy yet, and task 3 keeps the CARL it was inserted with, as BERND
    // has no period.
    EXPECT_EQ(vertreter(1) + vertreter(2) + vertreter(3), QStringLiteral("--CARL"));

    // The period covers June for ANNA: task 1, due on 10 June, gets MEIER, task 2, due on 10 July,
    // stays without, and BERND's task 3 is not concerned.
    exec(QStringLiteral("insert into USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, VERTRETERNAME) values "
                        "(1, 'ANNA', '2026-06-01', '2026-06-30 23:59:59', 'MEIER')"));
    EXPECT_EQ(vertreter(1) + vertreter(2) + vertreter(3), QStringLiteral("MEIER-CARL"));
    aufgabe(4, QStringLiteral("ANNA"), QStringLiteral("2026-06-20 08:00"));
    EXPECT_EQ(vertreter(4), QStringLiteral("MEIER"));

    // The two due times cross the end of the period in opposite directions: task 4 moves out to 1
    // July and loses MEIER, task 2 moves in to 15 June and gets him.
    exec(QStringLiteral("update AUFGABEN set TERMIN = '2026-07-01 08:00' where NUMMER = 4"));
    exec(QStringLiteral("update AUFGABEN set TERMIN = '2026-06-15 08:00' where NUMMER = 2"));
    EXPECT_EQ(vertreter(2) + vertreter(4), QStringLiteral("MEIER-"));

    // A new deputy name has to reach the rows already filled, here tasks 1 and 2, both due in
    // June.
    exec(QStringLiteral("update USERVERTRETUNG set VERTRETERNAME = 'OTTO' where NUMMER = 1"));
    EXPECT_EQ(vertreter(1) + vertreter(2), QStringLiteral("OTTOOTTO"));
    // Handing the period to another user works on both sides: ANNA's tasks are cleared, and
    // BERND's task 3, due on 10 June, gets OTTO in place of the CARL given by hand.
    exec(QStringLiteral("update USERVERTRETUNG set USERNAME = 'BERND' where NUMMER = 1"));
    EXPECT_EQ(vertreter(1) + vertreter(2) + vertreter(3), QStringLiteral("--OTTO"));
    // Task 3 ends without a deputy. The CARL it was inserted with does not come back once a period
    // has replaced him.
    exec(QStringLiteral("delete from USERVERTRETUNG"));
    EXPECT_EQ(vertreter(1) + vertreter(3), QStringLiteral("--"));
}

// The four rows separate the roles: TESTER is recipient and sender of 1 (open) and 3 (done), has
// no part in 2, which is MEIER's on both sides, and is only the deputy on 4, which has no sender.
// The steps build on each other, so their order matters for the numbers expected.
TEST_F(Aufgaben, TheListsActionsTouchOnlyWhatTheLoginUserMay)
{
    aufgabe(1, QStringLiteral("TESTER"), QStringLiteral("2026-06-10 08:00"), "N", "N", "J");
    aufgabe(2, QStringLiteral("MEIER"), QStringLiteral("2026-06-10 08:00"), "N", "N", "J");
    aufgabe(3, QStringLiteral("TESTER"), QStringLiteral("2026-06-10 08:00"), "J", "J", "N");
    aufgabe(4, QStringLiteral("ANNA"), QStringLiteral("2026-06-10 08:00"), "N", "N", "J");
    exec(QStringLiteral("update AUFGABEN set ABSENDER = 'MEIER' where NUMMER = 2"));
    exec(QStringLiteral("update AUFGABEN set ABSENDER = 'TESTER' where NUMMER in (1, 3)"));
    // The deputy is written directly, without a period; the database leaves such an entry alone
    // while no period names one.
    exec(QStringLiteral("update AUFGABEN set EMPFAENGERVERTRETER = 'TESTER' where NUMMER = 4"));
    int gemeldet = 0;
    // Declared after the counter, so the subscriber is destroyed first and the counter outlives
    // it.
    QObject empfaenger;
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("AUFGABEN"),
                                             [&](const TAenderung&) { ++gemeldet; });

    // done on two recipients' rows: only the login user's; seen, no reminder
    TErgebnis<int> r = m_aufg->_Aufgaben_Erledigen({1, 2}, QStringLiteral("TESTER"));
    ASSERT_TRUE(r.ok()) << r.Detail().toStdString();
    // The value is the number of rows changed, not of those asked for: task 2 is left out without
    // the call being refused.
    EXPECT_EQ(*r, 1);
    EXPECT_EQ(feld(1, "ERLEDIGT || GESEHEN || ERINNERN"), QStringLiteral("JJN"));
    EXPECT_EQ(feld(2, "ERLEDIGT || GESEHEN || ERINNERN"), QStringLiteral("NNJ"));
    EXPECT_EQ(gemeldet, 1);

    // seen: the recipient's and the deputy's rows
    r = m_aufg->_Aufgaben_Gesehen({2, 4}, QStringLiteral("TESTER"));
    // The one row is task 4, through the deputy column. The fallback -1 keeps an error apart from
    // a call that changed no row.
    EXPECT_EQ(r.wertOder(-1), 1);
    EXPECT_EQ(feld(4, "GESEHEN"), QStringLiteral("J"));

    // another creator's task stops the deletion of all marked ones
    r = m_aufg->_Aufgaben_Loeschen({1, 2}, QStringLiteral("TESTER"), false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Nur der Ersteller der Aufgabe oder des Termins kann löschen!"));
    // All or nothing: TESTER's own task 1 is still there as well, because task 2 in the same
    // selection was not his to delete.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 4);
    // The last argument says that the user has already agreed. An empty selection is refused even
    // then, so that check does not depend on the answer.
    EXPECT_EQ(m_aufg->_Aufgaben_Loeschen({}, QStringLiteral("TESTER"), true).Meldung(),
              QStringLiteral("Sie haben keine Aufgabe / Termin ausgewählt."));
    // a task without sender may go by anyone, after the question
    r = m_aufg->_Aufgaben_Loeschen({4}, QStringLiteral("TESTER"), false);
    // A Rueckfrage has deleted nothing yet: the caller puts the question and calls again with
    // true. A single task is named by its due time, several get the general wording.
    EXPECT_EQ(r.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Soll der Termin 10.06.2026 08:00:00 gelöscht werden?"));
    EXPECT_EQ(m_aufg->_Aufgaben_Loeschen({1, 4}, QStringLiteral("TESTER"), false).Meldung(),
              QStringLiteral("Sollen alle markierten Aufgaben/Termine gelöscht werden?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 4);
    // The same selection as before, now with consent: the value 2 is the number of tasks deleted,
    // leaving 2 and 3.
    EXPECT_EQ(m_aufg->_Aufgaben_Loeschen({1, 4}, QStringLiteral("TESTER"), true).wertOder(-1), 2);

    // the done ones of the user, then the marked ones whose recipient he is
    aufgabe(5, QStringLiteral("MEIER"), QStringLiteral("2026-06-10 08:00"), "J", "J", "N");
    // Task 3 is TESTER's last done task, since 1 went in the step before. Task 5 is done too but
    // belongs to MEIER and has to stay.
    EXPECT_EQ(m_aufg->_Erledigte_Loeschen(QStringLiteral("TESTER")).wertOder(-1), 1);
    // Here the recipient decides, not the sender or the state: 2 is open, 5 is done and has no
    // sender, and both go.
    EXPECT_EQ(m_aufg->_Eigene_Aufgaben_Loeschen({2, 5}, QStringLiteral("MEIER")).wertOder(-1), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFGABEN")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// A plain TEST without the fixture, as the check is a static function that works on its two
// arguments alone.
TEST(AufgabenBetreff, AKindThatNamesItsObjectByNumberRefusesOtherTexts)
{
    // Three outcomes are told apart. Kinds 1 and 12 want a number, so "A17" and "M-17" are refused
    // with a message, while 10 and 11 accept such texts. Kinds 7 and 0 end as Abgebrochen even
    // with "1001", and so does kind 1 with a blank text; these have no message, so nothing is
    // there to show the user.
    const struct {
        int kz;
        const char* text;
        TErgebnisBasis::Art art;
        const char* meldung;  // its start
    } faelle[] = {
        {1, "A17", TErgebnisBasis::Abgelehnt, "Im Betreff-Text steht keine gültige Auftragsnummer, \r\n"},
        {1, "1001", TErgebnisBasis::Erledigt, ""},
        {12, "M-17", TErgebnisBasis::Abgelehnt, "Im Betreff-Text steht keine gültige Materialnummer"},
        {10, "LASCHE-60", TErgebnisBasis::Erledigt, ""},
        {11, "A17", TErgebnisBasis::Erledigt, ""},
        {7, "1001", TErgebnisBasis::Abgebrochen, ""},
        {0, "1001", TErgebnisBasis::Abgebrochen, ""},
        {1, " ", TErgebnisBasis::Abgebrochen, ""},
    };
    for (const auto& f : faelle) {
        // The texts are read as UTF-8 because the expected messages contain umlauts, which a
        // Latin-1 reading of this source would turn into other characters.
        const TErgebnis<> r = T_dataAufg::_Betreff_Pruefen(f.kz, QString::fromUtf8(f.text));
        EXPECT_EQ(r.art(), f.art) << f.kz << ' ' << f.text;
        const QString meldung = QString::fromUtf8(f.meldung);
        // An empty expectation means no message at all. It needs its own branch, because
        // startsWith with an empty text is true for any message.
        EXPECT_TRUE(meldung.isEmpty() ? r.Meldung().isEmpty() : r.Meldung().startsWith(meldung)) << f.kz << ' ' << f.text;
    }
}
