// The trace hook of the SQL monitor: each of the nine kinds reaches a
// monitor only when both the connection's flags and the monitor ask for it;
// texts name the dataset and never a password.
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/trace.h"
#include "schema/testing/testdatabase.h"

using namespace mv::db;

namespace {

// Fixture whose single monitor collects every reported line in m_zeilen, while arbeiten() does a
// fixed round of database work under the trace flags it is given. Tests vary the monitor's kinds
// and those flags and then look at the collected lines.
class TraceTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The column names matter: a statement parameter called KENNWORT must be masked in the
        // trace, while MEMO, a blob, gives the Blob kind something to read and write.
        exec(QStringLiteral("create table T (ID integer not null primary key, KENNWORT varchar(40), MEMO blob sub_type text)"));
        exec(QStringLiteral("create generator G_T"));
        // The four characters of this memo are what the expected "Blob gelesen: 4 Bytes" counts.
        exec(QStringLiteral("insert into T values (1, 'x', 'kurz')"));
        exec(QStringLiteral("insert into T values (2, 'y', null)"));
        // Each line is stored as kind name, bar, text, so a test can tell the kind by its prefix.
        // The monitor has no kinds yet, so nothing arrives until a test calls setKinds().
        m_monitor.onTrace = [this](TraceKind k, const QString& text) { m_zeilen << traceKindName(k) + QStringLiteral("|") + text; };
    }

    // one piece of every kind of work, on a connection of its own
    void arbeiten(TraceKinds flags)
    {
        Database db;
        db.setDatabaseName(m_db->databaseName());
        db.setParams(m_db->params());
        // Set before open(), otherwise the connect line could not be reported.
        db.setTraceFlags(flags);
        db.open();
        Transaction t;
        // The object names given here and below are the prefixes the expected texts start with,
        // such as "ta_Test: Commit".
        t.setObjectName(QStringLiteral("ta_Test"));
        t.setDefaultDatabase(&db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t.start();
        Query q(&db, &t);
        q.setObjectName(QStringLiteral("qry_Test"));
        q.setSql(QStringLiteral("select ID, MEMO from T where ID >= :VON order by ID"));
        q.paramByName(QStringLiteral("VON")).setAsInteger(1);
        q.open();
        // Read while the query stands on row 1, because row 2 starts out with a null memo.
        q.fieldByName(QStringLiteral("MEMO")).asString();
        // With VON = 1 both rows match, so going to the last one yields the fetch lines for row 1
        // and row 2.
        q.last();
        q.close();
        Statement s(&db, &t);
        s.setObjectName(QStringLiteral("sql_Kennwort"));
        s.setSql(QStringLiteral("update T set KENNWORT = :KENNWORT, MEMO = :MEMO where ID = 2"));
        s.paramByName(QStringLiteral("KENNWORT")).setAsString(QStringLiteral("geheim123"));
        s.paramByName(QStringLiteral("MEMO")).setAsString(QStringLiteral("lang"));
        s.execQuery();
        // The unknown column makes the server refuse the statement, which feeds the Error kind;
        // the exception is caught here so the rest of the round still runs.
        Statement falsch(&db, &t);
        falsch.setObjectName(QStringLiteral("sql_Falsch"));
        falsch.setSql(QStringLiteral("select NICHTDA from T"));
        EXPECT_THROW(falsch.execQuery(), Error);
        db.generatorValue(QStringLiteral("G_T"));
        t.commit();
        db.close();
    }
    // One entry may itself span lines, as Execute puts its parameters on a second one, so searches
    // run over the joined text.
    QString alles() const { return m_zeilen.join(QLatin1Char('\n')); }

    TraceMonitor m_monitor;
    QStringList m_zeilen;
};

} // namespace

TEST_F(TraceTest, EachKindReportsOnlyItsCalls)
{
    struct Fall {
        TraceKind kind;
        // Pieces that must occur somewhere in the output, not whole lines: the Error entry stops
        // after "Prepare: " because the server's own message follows.
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {TraceKind::Prepare, {QStringLiteral("Prepare|qry_Test: select ID, MEMO from T where ID >= :VON order by ID")}},
        {TraceKind::Execute, {QStringLiteral("Execute|qry_Test: select ID, MEMO from T where ID >= :VON order by ID\n  :VON = 1")}},
        {TraceKind::Fetch, {QStringLiteral("Fetch|qry_Test: Zeile 1"), QStringLiteral("Fetch|qry_Test: Zeile 2")}},
        {TraceKind::Error, {QStringLiteral("Fehler|sql_Falsch: Prepare: ")}},
        {TraceKind::Connect, {QStringLiteral("Verbindung|Verbunden: ") + m_db->databaseName(),
                              QStringLiteral("Verbindung|Trennen: ") + m_db->databaseName()}},
        {TraceKind::Transaction, {QStringLiteral("Transaktion|ta_Test: Start (read_committed,rec_version,nowait)"),
                                  QStringLiteral("Transaktion|ta_Test: Commit")}},
        {TraceKind::Blob, {QStringLiteral("Blob|Blob gelesen: 4 Bytes"), QStringLiteral("Blob|Blob geschrieben: 4 Bytes")}},
        {TraceKind::Misc, {QStringLiteral("Sonstiges|Generator G_T (Schritt 1)")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(traceKindName(f.kind).toStdString());
        m_zeilen.clear();
        // The monitor takes every kind, so only the connection's flags can do the filtering here.
        m_monitor.setKinds(AllTraceKinds);
        arbeiten(f.kind);
        // Without this the prefix loop below would pass on an empty list.
        ASSERT_FALSE(m_zeilen.isEmpty());
        for (const QString& z : m_zeilen)
            EXPECT_TRUE(z.startsWith(traceKindName(f.kind) + QLatin1Char('|'))) << z.toStdString();
        for (const QString& e : f.erwartet)
            EXPECT_TRUE(alles().contains(e)) << e.toStdString() << "\n---\n" << alles().toStdString();
    }
}

TEST_F(TraceTest, NothingWithoutBothFlagsAndMonitor)
{
    // The monitor wants Prepare and the connection offers Execute: each side is set, but they
    // share no kind.
    m_monitor.setKinds(TraceKind::Prepare);
    arbeiten(TraceKind::Execute);
    EXPECT_TRUE(m_zeilen.isEmpty()) << alles().toStdString();
    m_monitor.setKinds(AllTraceKinds);
    m_monitor.setEnabled(false);
    arbeiten(AllTraceKinds);
    EXPECT_TRUE(m_zeilen.isEmpty()) << alles().toStdString();
    m_monitor.setEnabled(true);
    // The reverse of the first case: the monitor is enabled and takes every kind, but the
    // connection has no flags.
    arbeiten({});
    EXPECT_TRUE(m_zeilen.isEmpty()) << alles().toStdString();
}

TEST_F(TraceTest, PasswordsNeverAppear)
{
    m_monitor.setKinds(AllTraceKinds);
    arbeiten(AllTraceKinds);
    const QString text = alles();
    EXPECT_TRUE(text.contains(QStringLiteral(":KENNWORT = *****"))) << text.toStdString();
    // An ordinary parameter keeps its value, which shows that masking goes by name and does not
    // blank everything.
    EXPECT_TRUE(text.contains(QStringLiteral(":MEMO = lang")));
    EXPECT_FALSE(text.contains(QStringLiteral("geheim123")));
    const QString passwort = m_db->param(QStringLiteral("password"));
    // A very short password could turn up in the text by chance, so it is searched for only from
    // three characters on.
    if (passwort.size() >= 3) {
        EXPECT_FALSE(text.contains(passwort)) << text.toStdString();
    }
    EXPECT_TRUE(trace::isSecretName(QStringLiteral("db_Passwort")));
    EXPECT_TRUE(trace::isSecretName(QStringLiteral("PWD")));
    // Starting with PWD is not enough: the name must equal PWD, end in _PWD or contain one of the
    // longer word stems.
    EXPECT_FALSE(trace::isSecretName(QStringLiteral("PWDATUM")));
}
