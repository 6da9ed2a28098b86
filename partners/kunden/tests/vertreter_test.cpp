/*
 * Checks the service that loads, saves and deletes sales agents in the table VERTRETER. Each test
 * calls it through a transaction on the test database and then reads the table directly, so that a
 * result and its effect are compared separately. Saving takes a TVertreter and writes the new key
 * back into it; that key decides whether the next save adds or changes a row. Refusals, questions
 * and errors come back as a TErgebnis with their text, and no message box may appear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kunden/vertreter.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {

// Owns the transaction and the service for one test. The table starts without agents, so the tests
// can count rows and select without a condition.
class Vertreter : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // Has to come first, because it provides the m_db used below.
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams(datenzugriff::rcParameter());
        m_dienst = std::make_unique<TVertreterDienst>(m_ta.get());
    }
    void TearDown() override
    {
        // The service before its transaction, and both before the base class, because each was
        // given a pointer to the next.
        m_dienst.reset();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
    std::unique_ptr<TVertreterDienst> m_dienst;
};

TEST_F(Vertreter, SavingKeepsPostcodeTownAndCountryItDoesNotShow)
{
    TVertreter v;
    v.Nachname = QStringLiteral("Huber");
    v.Plz = QStringLiteral("89077");
    v.Ort = QStringLiteral("Ulm");
    ASSERT_TRUE(m_dienst->_Vertreter_Speichern(v).ok());
    // The key was 0 before saving; the service has put the new one into v.
    ASSERT_GT(v.Nummer, 0);
    // The coalesce tells null from an empty text: a first name that was not given must be stored
    // as empty.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(VORNAME, '<null>') from VERTRETER")).toString(), QString());
    // The comma appears only when there is a first name.
    EXPECT_EQ(TVertreterDienst::_Anzeigename(v.Nachname, v.Vorname), QStringLiteral("Huber"));
    EXPECT_EQ(TVertreterDienst::_Anzeigename(QStringLiteral("Huber"), QStringLiteral("Stefan")),
              QStringLiteral("Huber, Stefan"));

    // Written past the service, to give the row values that the later save must not overwrite.
    exec(QStringLiteral("update VERTRETER set PLZ_ORT = '89077 Ulm', LAND = 'D' where NUMMER = %1").arg(v.Nummer));
    TVertreter g;
    // Success alone does not mean that the agent was found; that is the bool inside.
    // wertOder(false) makes an error and a missing row fail alike.
    ASSERT_TRUE(m_dienst->_Vertreter_Laden(v.Nummer, g).wertOder(false));
    g.Vorname = QStringLiteral("Stefan");
    g.Telefon = QStringLiteral("0731 1");
    ASSERT_TRUE(m_dienst->_Vertreter_Speichern(g).ok());
    EXPECT_EQ(g.Nummer, v.Nummer);
    // First name and telephone are new, while PLZ_ORT, LAND and PLZ are as before. A null in any
    // of them would make the whole string null, so a cleared column is noticed.
    EXPECT_EQ(scalar(QStringLiteral("select VORNAME || '|' || TELEFON || '|' || PLZ_ORT || '|' || LAND || '|' || PLZ "
                                    "from VERTRETER"))
                  .toString(),
              QStringLiteral("Stefan|0731 1|89077 Ulm|D|89077"));
    // The loaded key makes the second save an update, not another row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 1);
}

TEST_F(Vertreter, EmptySurnameAndDatabaseErrorsSaveNothing)
{
    // A first name alone is not enough; the surname is required.
    TVertreter v;
    v.Vorname = QStringLiteral("Stefan");
    TErgebnis<> r = m_dienst->_Vertreter_Speichern(v);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Bitte geben Sie einen Nachnamen an."));
    // a surname longer than the column: the error with its text, not a silent failure
    v.Nachname = QString(60, QLatin1Char('X'));
    r = m_dienst->_Vertreter_Speichern(v);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Speichern des Außendienstmitarbeiters."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The key must stay 0 after a failed save. Otherwise the next attempt would try to update a
    // row that was never written.
    EXPECT_EQ(v.Nummer, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 0);
    // The failed save must also end its transaction, so that nothing stays open for the next call.
    EXPECT_FALSE(m_ta->active());
}

TEST_F(Vertreter, AnAgentWithCustomersOrOrdersIsNotDeleted)
{
    // One agent for each case: 1 is used by a customer, 2 by an order, and 3 by neither.
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (1, 'Huber')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (2, 'Maier')"));
    exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (3, 'Frei')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, VERTRETERNR) values ('20001', 'A', 1)"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, VERTRETERNR) values (1, '20001', 2)"));
    for (int nr : {1, 2}) {
        // Even with the user's agreement the assignment wins. The "X" shows that the message uses
        // the name passed in, not the stored "Huber" or "Maier".
        const TErgebnis<> r = m_dienst->_Vertreter_Loeschen(nr, QStringLiteral("X"), true);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << nr;
        EXPECT_EQ(r.Meldung(), QStringLiteral("Dem Außendienstmitarbeiter \"X\" sind ein oder mehrere Kunden "
                                              "bzw. Aufträge zugeordnet. \rLöschen des Mitarbeiters ist nicht "
                                              "möglich."));
    }
    // Without agreement the free agent yields only the question; the count of 3 below shows that
    // nothing was deleted yet.
    const TErgebnis<> frage = m_dienst->_Vertreter_Loeschen(3, QStringLiteral("Frei"), false);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Möchten Sie den ausgewählten Außendienstmitarbeiter \"Frei\" "
                                              "wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 3);
    EXPECT_TRUE(m_dienst->_Vertreter_Loeschen(3, QStringLiteral("Frei"), true).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERTRETER")), 2);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Without its database each step is the error with the text the user has
// always read, and nothing is shown; an agent whose assignments could not be
// checked is neither refused as assigned nor deleted.
TEST_F(Vertreter, FailingStepsAreTheErrorWithTheirText)
{
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    TVertreterDienst dienst(&t);
    // Declared outside the table because the steps capture it by reference, one to save it and one
    // as the target for loading.
    TVertreter v;
    v.Nachname = QStringLiteral("Huber");
    const struct {
        const char* meldung;
        // The common return type drops the different values and keeps kind, message and detail,
        // which are what the loop compares.
        std::function<TErgebnis<>()> schritt;
    } faelle[] = {
        {"Fehler beim Speichern des Außendienstmitarbeiters.", [&] { return dienst._Vertreter_Speichern(v); }},
        {"Fehler beim Ermitteln des Außendienstmitarbeiters.", [&] { return TErgebnis<>(dienst._Vertreter_Laden(1, v)); }},
        {"Fehler beim Prüfen der Zuordnungen des Außendienstmitarbeiters.",
         [&] { return TErgebnis<>(dienst._Vertreter_Zuordnungen(1)); }},
        {"Fehler beim Prüfen der Zuordnungen des Außendienstmitarbeiters.",
         [&] { return dienst._Vertreter_Loeschen(1, QStringLiteral("Huber"), true); }},
    };
    // Deleting is called with agreement and must still stop with the text of the assignment check:
    // an unknown answer must not count as "no assignments".
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schritt();
        // Ends the test at the first wrong kind; the trace above names the step by its expected
        // text.
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace
