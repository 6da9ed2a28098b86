/*
 * Tests T_dataPersonal directly against a test database, without windows. Names, number proposal,
 * list filters, saving, user lists and cost-centre assignments are each checked by the returned
 * TErgebnis and then by counting rows, so a wrong answer and a wrong write are both noticed. Two
 * tests take the database away from the reading or the writing transaction to reach the error
 * answers. Throughout, the module is expected to return its messages and to open no box, since
 * showing them is left to the windows.
 */
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include "admin/login/dataadmin.h"
#include "admin/rights/kennwort.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/personal/datapersonal.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Gives each test a fresh T_dataPersonal and offers short ways to insert an employee and to run
// the list query.
class Personal : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_pers = std::make_unique<T_dataPersonal>();
    }
    // m_pers is released while the database of the base fixture still exists. _dataAdmin is a
    // global pointer that some tests aim at a local object, so it is reset for the next test.
    void TearDown() override
    {
        m_pers.reset();
        _dataAdmin = nullptr;
        StammdatenTest::TearDown();
    }
    // The two dates are put into the SQL without quotes, so callers pass either the word null or a
    // date with its own quotes, such as "'1980-01-15'".
    void mitarbeiter(int nr, int persnr, const char* nach, const char* vor, const char* geburt, const char* eintritt,
                     const char* aktiv = "J")
    {
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, GEBURTSDATUM, EINTRITTSDATUM, AKTIV) "
                            "values (%1, %2, '%3', '%4', %5, %6, '%7')")
                 .arg(nr)
                 .arg(persnr)
                 .arg(QLatin1String(nach), QLatin1String(vor), QLatin1String(geburt), QLatin1String(eintritt),
                      QLatin1String(aktiv)));
    }
    // Runs the list query for a filter and returns the personnel numbers found, joined as "1,2,3";
    // no match gives an empty string. The day is passed in, so the results do not depend on when
    // the test runs.
    QString liste(const TPersonalFilter& f, const QDate& heute)
    {
        QVariantMap werte;
        mv::db::Query q(m_db.get(), m_tr.get());
        // _Liste_Sql() returns the statement and fills werte with the values for its parameters.
        // The order is added here, because the expected strings need a fixed sequence.
        q.setSql(T_dataPersonal::_Liste_Sql(f, heute, werte) + QStringLiteral(" order by P.PERSNR"));
        // Binds exactly the parameters the filter produced, as their number changes with the
        // filter.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_tr->start();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("PERSNR")).asString();
        q.close();
        m_tr->commit();
        return n.join(QLatin1Char(','));
    }
    std::unique_ptr<T_dataPersonal> m_pers;
};

// These functions are static and need no database, so a plain TEST without the fixture is enough.
TEST(PersonalNamen, ShortNameLoginNameActiveState)
{
    // The short name is the surname, cut to 20 characters, then a comma and the initial.
    // "Sonnenschein-Berger" has 19 and stays whole; the longer name below is cut after "Bergerh".
    EXPECT_EQ(T_dataPersonal::_Kurzname(QStringLiteral("Sonnenschein-Berger"), QStringLiteral("Paula")),
              QStringLiteral("Sonnenschein-Berger, P"));
    EXPECT_EQ(T_dataPersonal::_Kurzname(QStringLiteral("Sonnenschein-Bergerhausen"), QStringLiteral("Paula")),
              QStringLiteral("Sonnenschein-Bergerh, P"));
    // The login name joins surname and initial without a separator and is not cut at 20.
    EXPECT_EQ(T_dataPersonal::_Anmeldename(QStringLiteral("Sonnenschein-Berger"), QStringLiteral("Paula")),
              QStringLiteral("Sonnenschein-BergerP"));
    // 70 letters plus the initial are reduced to 60, the upper limit of the login name.
    EXPECT_EQ(T_dataPersonal::_Anmeldename(QString(70, QLatin1Char('x')), QStringLiteral("Paula")).size(), 60);
    struct Fall {
        QDate eintritt, austritt;
        bool aktiv;
    };
    // Somebody is active who has an entry date and either no leaving date or one that lies before
    // the entry. In the first case he left on 31 December 2009 and came back on 1 March 2010.
    // Without any entry date he is inactive.
    const Fall faelle[] = {
        {QDate(2010, 3, 1), QDate(2009, 12, 31), true},   // re-entry after leaving
        {QDate(2010, 3, 1), QDate(2020, 12, 31), false},
        {QDate(2010, 3, 1), QDate(), true},
        {QDate(), QDate(), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(T_dataPersonal::_Aktiv_Ermitteln(f.eintritt, f.austritt), f.aktiv);
}

TEST_F(Personal, NumberProposalAndCheck)
{
    // An empty table gives 0. The fallback -1 is a value the function does not return here, so a
    // failed read cannot pass as success.
    EXPECT_EQ(m_pers->_Get_MaxPersNr().wertOder(-1), 0);
    mitarbeiter(1, 17, "Berg", "Anna", "null", "null");
    mitarbeiter(2, 4, "Tal", "Ben", "null", "null");
    // One more than the highest number, 17, although the employee with 4 was inserted last.
    EXPECT_EQ(m_pers->_Get_MaxPersNr().wertOder(-1), 18);
    // The fallback is the opposite of the expected answer here and in the next line, so an error
    // makes the check fail.
    EXPECT_TRUE(m_pers->_PersonalNr_Ist_Vorhanden(4).wertOder(false));
    EXPECT_FALSE(m_pers->_PersonalNr_Ist_Vorhanden(5).wertOder(true));
    exec(QStringLiteral("insert into ABTEIL (ABTNR, ABTEILUNG, NUMMER) values ('V', 'Versand', 1)"));
    exec(QStringLiteral("insert into ABTEIL (ABTNR, ABTEILUNG, NUMMER) values ('E', 'Einkauf', 2)"));
    // Sorted by name, not by NUMMER or order of insertion: Versand was entered first. Each line
    // has the form "name TAB number" that the dialog's drop-downs take apart.
    EXPECT_EQ(m_pers->_Get_Abteilungen().wertOder({}),
              QStringList({QStringLiteral("Einkauf\tE"), QStringLiteral("Versand\tV")}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database every read of the employees' module is the error
// with the text the user has always read, and nothing is shown.
TEST_F(Personal, FailingReadsAreTheErrorWithTheirText)
{
    // Pairs each read with its expected message. The lambdas are called later, in the loop, when
    // the connection has been taken away. Converting to TErgebnis<> drops the differing value
    // types, so one loop can check them all.
    const struct {
        const char* meldung;
        std::function<TErgebnis<>()> lesen;
    } faelle[] = {
        {"Fehler beim Ermitteln der Abteilungen.", [&] { return TErgebnis<>(m_pers->_Get_Abteilungen()); }},
        {"Fehler beim Ermitteln der Funktionen.", [&] { return TErgebnis<>(m_pers->_Get_Funktionen()); }},
        {"Fehler beim Ermitteln der höchsten Personalnummer.", [&] { return TErgebnis<>(m_pers->_Get_MaxPersNr()); }},
        {"Fehler beim Prüfen auf vorhandene Personalnummer.",
         [&] { return TErgebnis<>(m_pers->_PersonalNr_Ist_Vorhanden(4)); }},
        {"Fehler beim Ermitteln des Anwenders zum Mitarbeiter.", [&] { return TErgebnis<>(m_pers->_Anwender_Nummer(4)); }},
        // a new employee whose number could not be checked is not stored
        {"Fehler beim Prüfen auf vorhandene Personalnummer.",
         [&] {
             TPersonalDaten d;
             d.Nachname = QStringLiteral("Neu");
             // 77 is free, so the save could only be stopped by the failing check, not by a
             // refusal for a number in use.
             d.PersNr = QStringLiteral("77");
             return TErgebnis<>(m_pers->_Personal_Speichern(d, true));
         }},
        // nor is a user row made for one whose user could not be looked up
        {"Fehler beim Ermitteln des Anwenders zum Mitarbeiter.",
         [&] { return m_pers->_Anwenderliste_Aufnehmen(42, QStringLiteral("start1")); }},
    };
    // The employee exists, so adding him to the user list fails at the lookup of his user and not
    // for want of an employee.
    mitarbeiter(5, 42, "Sonnenschein-Berger", "Paula", "null", "null");
    T_dataAdmin admin;
    _dataAdmin = &admin;
    // Without administrator mode the user-list case would be refused before it reads anything.
    admin.Admin_Modus = true;
    // admin is a local object; the guard is declared after it and therefore clears the global
    // pointer before admin is destroyed.
    const auto adminWeg = qScopeGuard([] { _dataAdmin = nullptr; });
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        mv::db::Database ohneVerbindung;
        mv::db::Database* datenbank = datenzugriff::gebunden(m_pers->ta_Lesen)->defaultDatabase();
        // The transaction is pointed at a database object that was never connected, which makes
        // the read fail without harming the real connection.
        m_pers->ta_Lesen->setDefaultDatabase(&ohneVerbindung);
        const TErgebnis<> r = f.lesen();
        // Put back before the first ASSERT, since leaving the test early would otherwise keep the
        // transaction pointing at a local object that no longer exists.
        m_pers->ta_Lesen->setDefaultDatabase(datenbank);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The message is the fixed text for the user; the cause from the database is kept
        // separately in Detail().
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    // Reading failed but writing would still have worked, so these counts show that the module
    // itself stopped before the insert.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where PERSNR = 77")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where PERSONAL_PERSNR = 42")), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Four employees are chosen so that each period picks out different ones. Day and month count for
// birthdays, the year for entries, leavings and anniversaries.
TEST_F(Personal, ListFiltersAndPeriods)
{
    mitarbeiter(1, 1, "Berg", "Anna", "'1980-01-15'", "'2013-05-01'");
    mitarbeiter(2, 2, "Tal", "Ben", "'1985-12-03'", "'1998-02-01'");
    mitarbeiter(3, 3, "Neu", "Carla", "null", "'2023-04-01'");
    mitarbeiter(4, 4, "Alt", "Dora", "'1970-01-20'", "'1990-01-01'", "N");
    // Number 4 is inactive and left in 2023, so he appears just where inactive employees are
    // included.
    exec(QStringLiteral("update PERSONAL set AUSTRITTSDATUM = '2023-06-30' where NR = 4"));
    struct Fall {
        const char* name;
        TPersonalZeitraum zeitraum;
        bool nurAktive;
        const char* nachname;
        QDate heute;
        const char* erwartet;
    };
    // A day in December, so that "next month" has to cross the end of the year.
    const QDate dezember(2023, 12, 10);
    // Worked out for 10 December 2023: Tal was born on 3 December, Berg and Alt in January, Neu
    // entered in April 2023. Entry in 2013 gives ten years, in 1998 twenty-five. "ta" finds Tal in
    // any case, and "O'" finds nobody but must not break the statement.
    const Fall faelle[] = {
        {"all active", TPersonalZeitraum::Keine, true, "", dezember, "1,2,3"},
        {"all", TPersonalZeitraum::Keine, false, "", dezember, "1,2,3,4"},
        {"birthdays this month", TPersonalZeitraum::GeburtstageMonat, true, "", dezember, "2"},
        {"in December next month's birthdays are January's", TPersonalZeitraum::GeburtstageNaechsterMonat, false, "",
         dezember, "1,4"},
        {"new this year, without a birthday", TPersonalZeitraum::NeueMitarbeiter, true, "", dezember, "3"},
        {"left this year", TPersonalZeitraum::Ausgeschiedene, false, "", dezember, "4"},
        {"10 years", TPersonalZeitraum::Jubilaeum10, true, "", dezember, "1"},
        {"25 years", TPersonalZeitraum::Jubilaeum25, true, "", dezember, "2"},
        {"surname, any case", TPersonalZeitraum::Keine, true, "ta", dezember, "2"},
        {"an apostrophe is a value", TPersonalZeitraum::Keine, true, "O'", dezember, ""},
    };
    for (const Fall& f : faelle) {
        // Names the case in a failure message, as all cases share the same EXPECT line.
        SCOPED_TRACE(f.name);
        TPersonalFilter filter;
        filter.Zeitraum = f.zeitraum;
        filter.NurAktive = f.nurAktive;
        filter.Nachname = QString::fromUtf8(f.nachname);
        EXPECT_EQ(liste(filter, f.heute), QLatin1String(f.erwartet));
    }
}

TEST_F(Personal, SavingAnEmployee)
{
    mitarbeiter(1, 17, "Berg", "Anna", "null", "null");
    // Number 1 is used by the row above, so the next NR has to be 2 or higher.
    exec(QStringLiteral("set generator GEN_PERSONAL to 1"));
    struct Fall {
        const char* name;
        const char* nachname;
        const char* persnr;
        const char* meldung;
    };
    // Each case breaks one rule and keeps the others. A surname of one blank counts as empty, "5a"
    // is not a number, and " 17 " matches the existing 17, so the blanks around it are removed
    // before the comparison.
    const Fall abgelehnt[] = {
        {"no surname", " ", "5", "Bitte geben Sie mindestens den Nachnamen der Person an."},
        {"a number that is no number", "Tal", "5a",
         "Die angegebene Personalnummer ist ungültig.\r\nFür die Eingabe der Personalnummer sind nur Zahlen zulässig."},
        {"a number in use", "Tal", " 17 ",
         "Die angegebene Personalnummer ist bereits vergeben.\r\nBitte geben Sie eine andere/neue Personalnummer an."},
    };
    for (const Fall& f : abgelehnt) {
        SCOPED_TRACE(f.name);
        TPersonalDaten d;
        d.Nachname = QString::fromUtf8(f.nachname);
        d.PersNr = QString::fromUtf8(f.persnr);
        // the refusal is answered, not shown: no box without a window
        const TErgebnis<int> r = m_pers->_Personal_Speichern(d, true);
        // Abgelehnt is a refusal the user can correct; Fehler would mean that the database failed.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    }
    // Just the employee inserted at the start: none of the refused ones was written.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL")), 1);

    // "Aktiv" cleared: the new employee stays inactive
    TPersonalDaten d;
    d.Nachname = QStringLiteral(" Tal ");
    d.Vorname = QStringLiteral("Ben");
    d.PersNr = QStringLiteral("18");
    d.Aktiv = false;
    d.Eintrittsdatum = QDate(2024, 1, 2);
    // d is passed on to be filled as well: the NR of the new row is stored in it, and the second
    // save below depends on that.
    const int nr = m_pers->_Personal_Speichern(d, true).wertOder(-1);
    ASSERT_GT(nr, 0);
    // The surname is stored without its blanks, the wage left empty becomes 0, and a birthday that
    // was not set becomes NULL.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where NR = %1 and PERSNR = 18 and NACHNAME = 'Tal' "
                                    "and AKTIV = 'N' and LOHNGEH = 0 and EINTRITTSDATUM = '2024-01-02' and "
                                    "GEBURTSDATUM is null")
                      .arg(nr)),
              1);
    // changed: the number stays, the box decides again
    d.Aktiv = true;
    // A different number is given on purpose. It is ignored on a change, as the query below still
    // finds 18.
    d.PersNr = QStringLiteral("99");
    d.Lohn = QStringLiteral("2500,50");
    // The same d without a new NR being set: the row is found by the NR from the first save, and
    // the same value is returned.
    EXPECT_EQ(m_pers->_Personal_Speichern(d, false).wertOder(-1), nr);
    // "2500,50" with a decimal comma is stored as 2500.5.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where NR = %1 and PERSNR = 18 and AKTIV = 'J' and "
                                    "LOHNGEH = 2500.5")
                      .arg(nr)),
              1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Personal, UserListsAndDelete)
{
    mitarbeiter(5, 42, "Sonnenschein-Berger", "Paula", "null", "null");
    // without the administrator right nothing is written; the refusal is
    // answered, no box opens
    const QString nurAdmin = QStringLiteral("Mitarbeiter in die Anwenderlisten aufnehmen oder daraus entfernen darf "
                                            "nur der Administrator.");
    // _dataAdmin is still null here, which counts as not being the administrator.
    TErgebnis<> r = m_pers->_Anwenderliste_Aufnehmen(42, QStringLiteral("start1"));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Meldung(), nurAdmin);
    r = m_pers->_Anwenderliste_Entfernen(42);
    // Removing is bound to the same right as adding, and the answer is a refusal, not an error.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), nurAdmin);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where PERSONAL_PERSNR = 42")), 0);

    T_dataAdmin admin;
    _dataAdmin = &admin;
    admin.Admin_Modus = true;
    // no initial password: refused
    r = m_pers->_Anwenderliste_Aufnehmen(42, QStringLiteral("  "));
    // A password made of blanks counts as none.
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Bitte geben Sie ein Anfangskennwort für den Anwender an."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where PERSONAL_PERSNR = 42")), 0);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(m_pers->_Anwenderliste_Aufnehmen(42, QStringLiteral("start1")));
    // The user has a number of his own, different in kind from the personnel number 42 he is
    // looked up by.
    const int nr = m_pers->_Anwender_Nummer(42).wertOder(0);
    ASSERT_GT(nr, 0);
    const QString kennwort =
        scalar(QStringLiteral("select KENNWORT from APPGUARD_USER where NUMMER = %1").arg(nr)).toString();
    // The password is stored as a hash and not as typed, so it can be tested only with
    // _Kennwort_Pruefen().
    EXPECT_TRUE(_Ist_Kennwort_Hash(kennwort));
    EXPECT_TRUE(_Kennwort_Pruefen(kennwort, QStringLiteral("start1")));
    // The short name becomes the form of address and the joined name the login. Both rights to
    // change the user administration start as 'N'.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where NUMMER = %1 and NAME_ANREDE = "
                                    "'Sonnenschein-Berger, P' and NAME_ANMELDUNG = 'Sonnenschein-BergerP' and "
                                    "AG_PROGRAM_AENDERN = 'N' and AG_USER_AENDERN = 'N'")
                      .arg(nr)),
              1);
    // Adding writes a second row in USERDATEN, linked by the user's number; its USERNAME has a
    // full stop after the initial.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERDATEN where APPGUARDNUMMER = %1 and NAME = "
                                    "'Sonnenschein-Berger, P' and USERNAME = 'Sonnenschein-Berger, P.'")
                      .arg(nr)),
              1);

    // delete: the assignments and the user-list entry go with the employee
    exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (gen_id(GEN_PERSONAL_KOSTENST_ID, 1), 42, 100)"));
    // Employee 43 serves as a control: his assignment to the same cost centre must survive the
    // deletion of 42.
    exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (gen_id(GEN_PERSONAL_KOSTENST_ID, 1), 43, 100)"));
    // Deletion takes the NR 5, whereas the user list and the assignments are found by the
    // personnel number 42.
    ASSERT_TRUE(m_pers->_Personal_Loeschen(5));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where PERSONAL_PERSNR = 42")), 0);
    // The one left is that of employee 43.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database every write of the employees' module is the error
// with the text the user has always read, and nothing is shown.
TEST_F(Personal, FailingWritesAreTheErrorWithTheirText)
{
    mitarbeiter(5, 42, "Sonnenschein-Berger", "Paula", "null", "null");
    T_dataAdmin admin;
    _dataAdmin = &admin;
    admin.Admin_Modus = true;
    const auto adminWeg = qScopeGuard([] { _dataAdmin = nullptr; });
    const struct {
        const char* meldung;
        std::function<TErgebnis<>()> schreiben;
    } faelle[] = {
        {"Fehler beim Speichern der Personaldaten.\r\n",
         [&] {
             TPersonalDaten d;
             // The NR of the existing employee, since this is a change and not an insert.
             d.Nr = 5;
             d.Nachname = QStringLiteral("Anders");
             return TErgebnis<>(m_pers->_Personal_Speichern(d, false));
         }},
        {"Fehler beim Löschen des Mitarbeiters.", [&] { return m_pers->_Personal_Loeschen(5); }},
        {"Fehler beim Aufnehmen des Mitarbeiters in die Anwenderlisten.",
         [&] { return m_pers->_Anwenderliste_Aufnehmen(42, QStringLiteral("start1")); }},
        {"Fehler beim Entfernen des Mitarbeiters aus den Anwenderlisten.",
         [&] { return m_pers->_Anwenderliste_Entfernen(42); }},
    };
    mv::db::Database ohneVerbindung;
    mv::db::Database* datenbank = datenzugriff::gebunden(m_pers->ta_Schreiben)->defaultDatabase();
    m_pers->ta_Schreiben->setDefaultDatabase(&ohneVerbindung);
    // Declared after ohneVerbindung, so the real database is put back before that object is
    // destroyed, including when an ASSERT ends the test. One guard serves the loop and the
    // assignments after it.
    const auto verbindungZurueck = qScopeGuard([&] { m_pers->ta_Schreiben->setDefaultDatabase(datenbank); });
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schreiben();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        // Compared in full, including the line break at the end of the saving message.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    // the assignments: each failing row kept with its answer, the visit goes on
    const QList<TZuordnung> zeilen{{100, false, true}, {200, true, false}, {300, true, true}};
    // A row holds the number, the stored state and the wanted state. 100 is to be added, 200 to be
    // removed, and 300 is unchanged, so two writes are tried and 300 cannot fail.
    const T_dataPersonal::TZuordnungenGespeichert g = m_pers->_Zuordnungen_Speichern(true, 42, zeilen);
    EXPECT_EQ(g.Geschrieben, 0);
    // Both failures are listed, so the first one did not stop the rows after it.
    ASSERT_EQ(g.Fehlgeschlagen.size(), 2);
    EXPECT_EQ(g.Fehlgeschlagen[0].Zeile.Nummer, 100);
    EXPECT_EQ(g.Fehlgeschlagen[0].Ergebnis.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(g.Fehlgeschlagen[0].Ergebnis.Meldung(), QStringLiteral("Problem beim Speichern der Zuteilung.\r\n"));
    EXPECT_EQ(g.Fehlgeschlagen[1].Zeile.Nummer, 200);
    // Each failure keeps its own text: adding and removing are told apart.
    EXPECT_EQ(g.Fehlgeschlagen[1].Ergebnis.Meldung(), QStringLiteral("Problem beim Entfernen der Zuteilung.\r\n"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Starts with employee 42 assigned to cost centres 100 and 200 and compares the number of writes
// with the rows really in the table.
TEST_F(Personal, CostCentreAssignmentWritesOnlyDifferences)
{
    exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (gen_id(GEN_PERSONAL_KOSTENST_ID, 1), 42, 100)"));
    exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (gen_id(GEN_PERSONAL_KOSTENST_ID, 1), 42, 200)"));
    const QString alle = QStringLiteral("select count(*) from PERSONAL_KOSTENST");
    // unchanged: nothing written
    QList<TZuordnung> zeilen{{100, true, true}, {200, true, true}, {300, false, false}};
    // 300 is neither assigned nor wanted, which is as unchanged as assigned and still wanted.
    EXPECT_FALSE(T_dataPersonal::_Zuordnung_Geaendert(zeilen));
    EXPECT_EQ(m_pers->_Zuordnungen_Speichern(true, 42, zeilen).Geschrieben, 0);
    EXPECT_EQ(anzahl(alle), 2);
    // one more cost centre: one insert
    zeilen[2].Gewaehlt = true;
    EXPECT_TRUE(T_dataPersonal::_Zuordnung_Geaendert(zeilen));
    // Just 300 differs between stored and wanted state, so one row is written for three rows
    // passed.
    EXPECT_EQ(m_pers->_Zuordnungen_Speichern(true, 42, zeilen).Geschrieben, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST where PERSONALNR = 42 and KOSTENSTNR = 300")),
              1);
    EXPECT_EQ(anzahl(alle), 3);
    // the cost-centre view: employee 42 cleared from cost centre 100, 7 added
    QList<TZuordnung> personal{{42, true, false}, {7, false, true}};
    // With false the roles are exchanged: 100 is the cost centre and the rows carry personnel
    // numbers. One removal and one insert are counted together as 2.
    EXPECT_EQ(m_pers->_Zuordnungen_Speichern(false, 100, personal).Geschrieben, 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST where KOSTENSTNR = 100 and PERSONALNR = 42")),
              0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST where KOSTENSTNR = 100 and PERSONALNR = 7")),
              1);
    // Three before, one removed and one added: the total is unchanged, so nothing else was
    // touched.
    EXPECT_EQ(anzahl(alle), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
