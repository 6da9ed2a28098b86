// The main window's writes against the test database: each committed at
// once; a write the database refuses answers the message the user has
// always read, keeps the data as it was and shows nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/dataglobaltest.h"
#include "core/main/hauptschreiben.h"
#include "platform/db/transaction.h"

namespace {

// Checks three writes of the main window: deleting an event message, logging a double login and
// saving the login check. SetUp brings the tables into a known state, and stand() condenses them
// into one string, so a single comparison shows what changed and what did not. One test lets the
// writes succeed; the other blocks the same tables with triggers and expects the error result and
// an unchanged string.
class HauptSchreibenTest : public mv::testing::DataGlobalFixture {
protected:
    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        exec(QStringLiteral("insert into EVENT_NACHRICHTEN (NUMMER, USERNAME, EVENT) values (1, 'MEIER', 'Aufgabe')"));
        exec(QStringLiteral("insert into EVENT_NACHRICHTEN (NUMMER, USERNAME, EVENT) values (2, '', 'Termin')"));
        // The update below needs a row to hit; without one PDA would have no baseline.
        if (scalar(QStringLiteral("select count(*) from SYSTEM")).toInt() == 0)
            exec(QStringLiteral("insert into SYSTEM (PDA) values ('')"));
        exec(QStringLiteral("update SYSTEM set PDA = ''"));
        m_ta.setDefaultDatabase(m_db.get());
    }
    QString stand()
    {
        // Gives "remaining message numbers|log rows|PDA". In SQL one null part makes the whole
        // concatenation null, hence the coalesce around PDA.
        return scalar(QStringLiteral("select (select list(NUMMER, ',') from EVENT_NACHRICHTEN) || '|' || "
                                     "(select count(*) from FEHLERPROTOKOLL) || '|' || (select max(coalesce(PDA, '')) "
                                     "from SYSTEM) from RDB$DATABASE"))
            .toString();
    }
    mv::db::Transaction m_ta;
};

TEST_F(HauptSchreibenTest, EachWriteIsCommittedAtOnce)
{
    ASSERT_TRUE(_Ereignisnachricht_Loeschen(&m_ta, 1).ok());
    // The caller does not commit: the write has ended its transaction itself.
    EXPECT_FALSE(m_ta.active());
    TDoppelteAnmeldung a;
    a.Benutzer = QStringLiteral("MEIER");
    a.FormularKlasse = QStringLiteral("TFKunden");
    a.Text = QStringLiteral("neu: PC2 / bisher: PC1");
    ASSERT_TRUE(_Doppelte_Anmeldung_Protokollieren(m_db.get(), a).ok());
    ASSERT_TRUE(_Anmeldepruefung_Speichern(QStringLiteral("HP")).ok());
    // Message 1 is gone and 2 is left, one log row was added, and PDA holds HP.
    EXPECT_EQ(stand(), QStringLiteral("2|1|HP"));
    EXPECT_EQ(scalar(QStringLiteral("select DROUTINE || '|' || DCURRENTUSER || '|' || DFORMCLASSNAME || '|' || "
                                    "DFEHLERTEXT from FEHLERPROTOKOLL"))
                  .toString(),
              QStringLiteral("Doppelte Anmeldung|MEIER|TFKunden|neu: PC2 / bisher: PC1"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(HauptSchreibenTest, ARefusedWriteAnswersItsMessageAndChangesNothing)
{
    exec(QStringLiteral("create exception E_HAUPT_TEST 'gesperrt'"));
    // The triggers come after SetUp has filled the tables, since they would refuse those inserts
    // too.
    for (const char* tabelle : {"EVENT_NACHRICHTEN", "FEHLERPROTOKOLL", "SYSTEM"})
        exec(QStringLiteral("create trigger %1_TEST for %1 before insert or update or delete as "
                            "begin exception E_HAUPT_TEST; end")
                 .arg(QLatin1String(tabelle)));
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> schreiben;
        const char* meldung;
    };
    // The lambdas run later, in the loop. An empty login record is enough for the second, as the
    // trigger refuses any row.
    const Fall faelle[] = {
        {"event message", [&] { return _Ereignisnachricht_Loeschen(&m_ta, 1); }, "Problem beim Öffnen "},
        {"double login", [&] { return _Doppelte_Anmeldung_Protokollieren(m_db.get(), {}); },
         "Probleme beim Prüfen auf doppelte Anmeldung"},
        {"login check", [&] { return _Anmeldepruefung_Speichern(QStringLiteral("P")); },
         "Problem beim Speichern von Feld \"PDA\""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.schreiben();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
    }
    EXPECT_FALSE(m_ta.active());
    // Both messages are still there, the log is empty and so is PDA: the state SetUp left.
    EXPECT_EQ(stand(), QStringLiteral("1,2|0|"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
