// The editing right of the planning board: one site-wide row, taken only
// while free or by its own holder again at the same address, given back
// only by its holder or in administrator mode, the holder's name kept; a
// second workstation taking it at the same moment does not get it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/data/transaktionswaechter.h"
#include "planning/daten/planungsrecht.h"
#include "planning/daten/tests/planungtest.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::testing::PlanungTest;

// The tests take and give back the right through T_dataPlanungsrecht and check the outcome in the
// table itself, which zeile() reads by plain SQL. A TErgebnis<bool> answers two questions: whether
// the call went through, and, as its value, whether the caller got what was asked. Being turned
// down because another holds the right is thus a success with the value false. The last test adds
// a second connection and a thread to bring about a real lock on the row.
const QString kModul = QStringLiteral("PLANTAFEL");

class Planungsrecht : public PlanungTest {
protected:
    // Status, holder and address in one text. In SQL a null makes the whole concatenation null, so
    // empty columns are shown as "-": an untouched row reads "N - -".
    QString zeile()
    {
        return scalar(QStringLiteral("select STATUS_BEARBEITUNG || ' ' || coalesce(MITARBEITER, '-') || ' ' || "
                                     "coalesce(IP_ADRESSE, '-') from MODULE_RECHTE where MODUL_NAME = 'PLANTAFEL'"))
            .toString();
    }
    T_dataPlanungsrecht m_recht;
};

TEST_F(Planungsrecht, TakenWhileFreeGivenBackByItsHolder)
{
    // The steps build on one another: each starts from the row that the step before left, given in
    // danach, so they cannot be reordered or taken out singly.
    struct Schritt {
        const char* was;
        const char *wer, *ip, *status;
        bool admin;
        bool erteilt;
        const char* danach;
    } schritte[] = {
        {"free: taken", "ANNA", "10.0.0.1", "J", false, true, "J ANNA 10.0.0.1"},
        {"held: another does not get it", "BERT", "10.0.0.2", "J", false, false, "J ANNA 10.0.0.1"},
        {"another cannot give it back", "BERT", "10.0.0.2", "N", false, false, "J ANNA 10.0.0.1"},
        {"the holder's login elsewhere neither", "ANNA", "10.0.0.9", "N", false, false, "J ANNA 10.0.0.1"},
        {"left behind: the holder takes it back", "ANNA", "10.0.0.1", "J", false, true, "J ANNA 10.0.0.1"},
        {"the holder gives it back, her name stays", "ANNA", "10.0.0.1", "N", false, true, "N ANNA 10.0.0.1"},
        {"free: nothing to give back", "BERT", "10.0.0.2", "N", false, false, "N ANNA 10.0.0.1"},
        {"free: taken by another", "BERT", "10.0.0.2", "J", false, true, "J BERT 10.0.0.2"},
        {"the administrator gives it back", "CHEF", "10.0.0.3", "N", true, true, "N BERT 10.0.0.2"},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        // The module is passed in lower case while the row holds it in upper case; the look-up has
        // to find it all the same.
        const TErgebnis<bool> r = m_recht._PlanungBerechtigung_Zuweisen(
            QStringLiteral("plantafel"), QLatin1String(s.ip), QLatin1String(s.status), QLatin1String(s.wer), s.admin);
        ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
        EXPECT_EQ(*r, s.erteilt);
        EXPECT_EQ(zeile(), QLatin1String(s.danach));
    }

    // The last step left the row free, so ANNA can take it here. The ASSERT only covers the call;
    // that she holds the right is seen from the values read below.
    ASSERT_TRUE(m_recht._PlanungBerechtigung_Zuweisen(kModul, QStringLiteral("10.0.0.1"), QStringLiteral("J"),
                                                      QStringLiteral("ANNA")));
    const TErgebnis<TPlanungsrecht> stand = m_recht._PlanungBerechtigung_Ermitteln(QStringLiteral("plantafel"));
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->Status, QStringLiteral("J"));
    EXPECT_EQ(stand->Mitarbeiter, QStringLiteral("ANNA"));
    EXPECT_EQ(stand->IpAdresse, QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(stand->Datum.isValid());
}

TEST_F(Planungsrecht, UnknownModuleOrStatusIsRefused)
{
    // Reading an unknown module is refused, whereas taking its right goes through with the value
    // false, because there is no row to change.
    EXPECT_TRUE(m_recht._PlanungBerechtigung_Ermitteln(QStringLiteral("LEITSTAND")).art() == TErgebnisBasis::Abgelehnt);
    const TErgebnis<bool> ohneZeile = m_recht._PlanungBerechtigung_Zuweisen(
        QStringLiteral("LEITSTAND"), QStringLiteral("10.0.0.1"), QStringLiteral("J"), QStringLiteral("ANNA"));
    ASSERT_TRUE(ohneZeile);
    EXPECT_FALSE(*ohneZeile);
    // An empty status is neither J nor N and is refused; the row must stay as it was.
    EXPECT_TRUE(m_recht
                    ._PlanungBerechtigung_Zuweisen(kModul, QStringLiteral("10.0.0.1"), QStringLiteral(""),
                                                   QStringLiteral("ANNA"))
                    .art() == TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(zeile(), QStringLiteral("N - -"));
}

// Two workstations at the same moment: while the other's take is not
// committed this one waits for it, and is then told another holds the
// right (no failure); exactly one holds the right.
TEST_F(Planungsrecht, TwoWorkstationsAtOnceGetItOnce)
{
    auto zweite = openSecondConnection();
    mv::db::Transaction t;
    t.setDefaultDatabase(zweite.get());
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    t.start();
    mv::db::Statement s(zweite.get(), &t);
    s.setSql(QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'J', MITARBEITER = 'BERT', IP_ADRESSE = "
                            "'10.0.0.2' where MODUL_NAME = 'PLANTAFEL' and STATUS_BEARBEITUNG = 'N'"));
    // The update stays uncommitted and so keeps the row locked until the thread below commits.
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 1);

    // the other workstation commits a moment later
    std::thread andere([&] {
        // The delay lets the call below reach the locked row before the commit comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaktionFestschreiben(&t);
    });
    const TErgebnis<bool> waehrend = m_recht._PlanungBerechtigung_Zuweisen(kModul, QStringLiteral("10.0.0.1"),
                                                                          QStringLiteral("J"), QStringLiteral("ANNA"));
    // Joined before any ASSERT: a failing one returns from the test, and destroying a thread that
    // is still joinable ends the whole program. The thread also uses t, which must outlive it.
    andere.join();
    ASSERT_TRUE(waehrend) << waehrend.Meldung().toStdString() << waehrend.Detail().toStdString();
    // After the wait the row already belongs to BERT, so the answer is a plain false and not a
    // lock error.
    EXPECT_FALSE(*waehrend);
    EXPECT_EQ(zeile(), QStringLiteral("J BERT 10.0.0.2"));
    const TErgebnis<TPlanungsrecht> halter = m_recht._PlanungBerechtigung_Ermitteln(kModul);
    ASSERT_TRUE(halter);
    EXPECT_EQ(halter->Mitarbeiter, QStringLiteral("BERT"));
}

} // namespace
