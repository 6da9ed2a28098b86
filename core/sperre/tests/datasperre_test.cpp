// Record locks through DATENSATZ_SPERRE: check, set, release, release all,
// and database errors that must not read as "free".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/sperre/datasperre.h"
#include "core/sperre/handles.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/vcl/messages.h"
#include "schema/testing/testdatabase.h"

namespace {

// records every message box; answers OK
class Messages {
public:
    Messages()
    {
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& r) {
            shown << r;
            return int(mv::vcl::mrOk);
        });
    }
    ~Messages() { mv::vcl::setMessageAnswerer(nullptr); }
    QList<mv::vcl::MessageRecord> shown;
};

struct Lock {
    TErgebnis<> aufruf = TErgebnis<>::Fehler(QStringLiteral("not called"));
    bool gesperrt = true;
    QString bereich = QStringLiteral("x");
    int nummer = 0;
    QString anwender = QStringLiteral("x");
    QDateTime datum;
    int app = 0;
    int form = 0;
};

class SperreTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        sperre = std::make_unique<T_dataSperre>(m_db.get());
    }
    void TearDown() override
    {
        sperre.reset();
        DatabaseTest::TearDown();
    }

    Lock pruefen(const QString& bereich, int nr, const QString& user, int app = 100, int form = 1)
    {
        Lock l;
        l.aufruf = sperre->_Sperre_Pruefen(bereich, nr, user, app, form, l.gesperrt, l.bereich, l.nummer,
                                           l.anwender, l.datum, l.app, l.form);
        return l;
    }
    Lock setzen(const QString& bereich, int nr, const QString& user, int app = 100, int form = 1)
    {
        Lock l;
        l.aufruf = sperre->_Sperre_Setzen(bereich, nr, user, app, form, l.gesperrt, l.bereich, l.nummer,
                                          l.anwender, l.datum);
        return l;
    }
    bool loeschen(const QString& bereich, int nr, const QString& user, int app = 100, int form = 1)
    {
        bool released = false;
        EXPECT_TRUE(sperre->_Sperre_Loeschen(bereich, nr, user, app, form, released).ok());
        return released;
    }
    bool alleLoeschen(const QString& bereich, const QString& user, int app)
    {
        bool released = false;
        EXPECT_TRUE(sperre->_Alle_Sperren_Loeschen(bereich, user, app, released).ok());
        return released;
    }
    int locks(const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("select count(*) from SPERRE where ") + where).toInt();
    }

    std::unique_ptr<T_dataSperre> sperre;
    Messages messages;
};

TEST_F(SperreTest, CheckingAFreeRecordGivesTheEmptyResult)
{
    const Lock l = pruefen(QStringLiteral("Rechnung"), 4711, QStringLiteral("MEIER"), 100, 7);
    EXPECT_TRUE(l.aufruf.ok());
    EXPECT_FALSE(l.gesperrt);
    EXPECT_EQ(l.bereich, QString());
    EXPECT_EQ(l.anwender, QString());
    EXPECT_EQ(l.nummer, -1);
    EXPECT_EQ(l.datum, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(l.app, 0);  // handles are only written for a locked record
    EXPECT_EQ(l.form, 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SperreTest, SetOnAFreeRecordTakesItAndOthersSeeTheHolder)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const Lock mine = setzen(QStringLiteral("Rechnung"), 4711, QStringLiteral("MEIER"), 100, 7);
    EXPECT_TRUE(mine.aufruf.ok());
    EXPECT_TRUE(mine.gesperrt);
    EXPECT_EQ(mine.bereich, QStringLiteral("Rechnung"));
    EXPECT_EQ(mine.nummer, 4711);
    EXPECT_EQ(mine.anwender, QStringLiteral("MEIER"));
    EXPECT_GE(mine.datum, before);
    EXPECT_EQ(locks(), 1);

    // another user (another program, another window) asks for the same record
    const Lock other = setzen(QStringLiteral("Rechnung"), 4711, QStringLiteral("SCHULZ"), 200, 3);
    EXPECT_TRUE(other.gesperrt);
    EXPECT_EQ(other.anwender, QStringLiteral("MEIER"));
    EXPECT_EQ(other.datum, mine.datum);
    EXPECT_EQ(locks(), 1);

    const Lock seen = pruefen(QStringLiteral("Rechnung"), 4711, QStringLiteral("SCHULZ"), 200, 3);
    EXPECT_TRUE(seen.gesperrt);
    EXPECT_EQ(seen.anwender, QStringLiteral("MEIER"));
    EXPECT_EQ(seen.nummer, 4711);
    EXPECT_EQ(seen.app, 100);
    EXPECT_EQ(seen.form, 7);

    // the same user again: still the one lock
    EXPECT_TRUE(setzen(QStringLiteral("Rechnung"), 4711, QStringLiteral("MEIER"), 100, 8).gesperrt);
    EXPECT_EQ(locks(), 1);
    // other areas and numbers are separate
    EXPECT_FALSE(pruefen(QStringLiteral("Auftrag"), 4711, QStringLiteral("SCHULZ")).gesperrt);
    EXPECT_FALSE(pruefen(QStringLiteral("Rechnung"), 4712, QStringLiteral("SCHULZ")).gesperrt);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SperreTest, OnlyTheHolderReleasesALock)
{
    setzen(QStringLiteral("Rechnung"), 1, QStringLiteral("MEIER"), 100, 7);
    EXPECT_FALSE(loeschen(QStringLiteral("Rechnung"), 1, QStringLiteral("SCHULZ"), 200, 3));
    EXPECT_EQ(locks(), 1);
    // the holder's login name decides (any window of the user; case and
    // blanks of the name do not matter)
    EXPECT_TRUE(loeschen(QStringLiteral("Rechnung"), 1, QStringLiteral(" meier "), 100, 9));
    EXPECT_EQ(locks(), 0);
    // nothing left to release: the record is free of the user's lock
    EXPECT_TRUE(loeschen(QStringLiteral("Rechnung"), 1, QStringLiteral("MEIER")));
}

TEST_F(SperreTest, ReleasingAllLocks)
{
    // MEIER: two areas, this instance (100) and one left behind by an
    // earlier run (50); SCHULZ: one lock
    setzen(QStringLiteral("Rechnung"), 1, QStringLiteral("MEIER"), 100, 1);
    setzen(QStringLiteral("Rechnung"), 2, QStringLiteral("MEIER"), 50, 1);
    setzen(QStringLiteral("Auftrag"), 1, QStringLiteral("MEIER"), 100, 2);
    setzen(QStringLiteral("Rechnung"), 3, QStringLiteral("SCHULZ"), 200, 1);

    // one area and one user: only this program instance's locks of the area
    EXPECT_TRUE(alleLoeschen(QStringLiteral("Rechnung"), QStringLiteral("MEIER"), 100));
    EXPECT_EQ(locks(), 3);
    EXPECT_EQ(locks(QStringLiteral("SPERRE_SATZNUMMER = 2 and SPERRE_BEREICH = 'Rechnung'")), 1);

    // the procedure got area, user, -1, the handle, -1 and only the
    // release-all flag
    mv::db::StoredProcedure& sp = *sperre->sp_DS_Sperre();
    EXPECT_EQ(sp.paramByName("ICBEREICH").asString(), QStringLiteral("Rechnung"));
    EXPECT_EQ(sp.paramByName("IISATZNUMMER").asInteger(), -1);
    EXPECT_EQ(sp.paramByName("ICANWENDER").asString(), QStringLiteral("MEIER"));
    EXPECT_EQ(sp.paramByName("IIAPPLICATION_HANDLE").asInteger(), 100);
    EXPECT_EQ(sp.paramByName("IIFORM_HANDLE").asInteger(), -1);
    EXPECT_EQ(sp.paramByName("ICSATZSPERRE_SETZEN").asString(), QStringLiteral("N"));
    EXPECT_EQ(sp.paramByName("ICSATZSPERRE_LOESCHEN").asString(), QStringLiteral("N"));
    EXPECT_EQ(sp.paramByName("ICALLE_SATZSPERREN_LOESCHEN").asString(), QStringLiteral("J"));

    // program start / end: "Alle Bereiche" releases every lock of the user,
    // also those of an earlier run
    EXPECT_TRUE(alleLoeschen(T_dataSperre::Alle_Bereiche(), QStringLiteral("MEIER"), 100));
    EXPECT_EQ(locks(), 1);
    EXPECT_EQ(locks(QStringLiteral("SPERRE_ANWENDER = 'SCHULZ'")), 1);

    // lock administration: every lock of every user
    setzen(QStringLiteral("Auftrag"), 5, QStringLiteral("MEIER"), 100, 2);
    EXPECT_TRUE(alleLoeschen(T_dataSperre::Alle_Bereiche(), T_dataSperre::Alle_Anwender(), 200));
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SperreTest, AnErrorWhileCheckingIsNotFree)
{
    // a database that cannot be reached
    mv::db::Database broken;
    broken.setDatabaseName(mv::testing::testWorkDir() + QStringLiteral("/gibt-es-nicht.fdb"));
    T_dataSperre s(&broken);
    Lock l;
    l.aufruf = s._Sperre_Pruefen(QStringLiteral("Rechnung"), 1, QStringLiteral("MEIER"), 1, 1, l.gesperrt,
                                 l.bereich, l.nummer, l.anwender, l.datum, l.app, l.form);
    EXPECT_EQ(l.aufruf.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(l.gesperrt);
    EXPECT_EQ(l.nummer, -1);
    EXPECT_EQ(l.datum, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(l.aufruf.Meldung(), QStringLiteral("Beim Überprüfen der Datensatzsperre ist ein Fehler aufgetreten."));
    EXPECT_FALSE(l.aufruf.Detail().isEmpty());

    // each operation answers its own message with the database's text
    bool flag = true;
    const TErgebnis<> loeschen =
        s._Sperre_Loeschen(QStringLiteral("Rechnung"), 1, QStringLiteral("MEIER"), 1, 1, flag);
    EXPECT_EQ(loeschen.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(flag);
    EXPECT_EQ(loeschen.Meldung(), QStringLiteral("Beim Löschen der Datensatzsperre ist ein Fehler aufgetreten."));
    flag = true;
    const TErgebnis<> alle = s._Alle_Sperren_Loeschen(QStringLiteral("Rechnung"), QStringLiteral("MEIER"), 1, flag);
    EXPECT_EQ(alle.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(flag);
    EXPECT_EQ(alle.Meldung(),
              QStringLiteral("Beim Löschen aller Datensatzsperren für den Bereich Rechnung ist ein Fehler aufgetreten:"));
    EXPECT_FALSE(alle.Detail().isEmpty());
    // the lock module shows nothing itself
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SperreTest, ASetMeetingAConcurrentSetFailsAtOnce)
{
    // another workstation is setting the same lock and has not committed yet
    auto other = openSecondConnection();
    mv::db::Transaction tr;
    tr.setDefaultDatabase(other.get());
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.start();
    mv::db::StoredProcedure sp(other.get(), &tr, QStringLiteral("DATENSATZ_SPERRE"));
    sp.paramByName("ICBEREICH").setAsString(QStringLiteral("Rechnung"));
    sp.paramByName("IISATZNUMMER").setAsInteger(9);
    sp.paramByName("ICANWENDER").setAsString(QStringLiteral("SCHULZ"));
    sp.paramByName("ICSATZSPERRE_SETZEN").setAsString(QStringLiteral("J"));
    sp.paramByName("ICSATZSPERRE_LOESCHEN").setAsString(QStringLiteral("N"));
    sp.paramByName("ICALLE_SATZSPERREN_LOESCHEN").setAsString(QStringLiteral("N"));
    sp.paramByName("IIAPPLICATION_HANDLE").setAsInteger(200);
    sp.paramByName("IIFORM_HANDLE").setAsInteger(1);
    sp.execProc();
    ASSERT_EQ(sp.paramByName("OCSATZSPERRE_GESETZT").asString(), QStringLiteral("J"));

    // a waiting set would block for good here (the other connection is this
    // thread's): returning at all is "at once"
    const Lock l = setzen(QStringLiteral("Rechnung"), 9, QStringLiteral("MEIER"));
    // not "free": the call answers its failure
    EXPECT_EQ(l.aufruf.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(l.gesperrt);
    EXPECT_EQ(l.aufruf.Meldung(), QStringLiteral("Beim Setzen der Datensatzsperre ist ein Fehler aufgetreten."));
    EXPECT_TRUE(messages.shown.isEmpty());
    tr.commit();

    // committed: now the other holder is reported
    const Lock after = setzen(QStringLiteral("Rechnung"), 9, QStringLiteral("MEIER"));
    EXPECT_TRUE(after.aufruf.ok());
    EXPECT_TRUE(after.gesperrt);
    EXPECT_EQ(after.anwender, QStringLiteral("SCHULZ"));
}

TEST_F(SperreTest, TheProcedureRefusesContradictoryRequests)
{
    // two request flags, or a set without area or user
    const char* const calls[] = {
        "execute procedure DATENSATZ_SPERRE('Rechnung', 1, 'MEIER', 'J', 'J', 'N', 1, 1)",
        "execute procedure DATENSATZ_SPERRE('', 1, 'MEIER', 'J', 'N', 'N', 1, 1)",
        "execute procedure DATENSATZ_SPERRE('Alle Bereiche', 1, 'MEIER', 'J', 'N', 'N', 1, 1)",
        "execute procedure DATENSATZ_SPERRE('Rechnung', 1, '', 'J', 'N', 'N', 1, 1)",
        "execute procedure DATENSATZ_SPERRE('Rechnung', -1, '', 'N', 'N', 'J', 1, -1)",
    };
    for (const char* sql : calls)
        EXPECT_THROW(exec(QString::fromLatin1(sql)), mv::db::Error) << sql;
    EXPECT_EQ(locks(), 0);
}

TEST(SperreHandles, ProcessAndWindowNumbers)
{
    EXPECT_EQ(_Application_Handle(), int(QCoreApplication::applicationPid()));
    QObject a, b;
    const int ha = _Form_Handle(&a);
    EXPECT_GT(ha, 0);
    EXPECT_EQ(_Form_Handle(&a), ha);
    EXPECT_NE(_Form_Handle(&b), ha);
    EXPECT_EQ(_Form_Handle(nullptr), 0);
}

} // namespace
