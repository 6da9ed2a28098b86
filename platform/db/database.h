#pragma once
// One connection to a Firebird database. A plain path opens the database
// embedded in the process (through the project's Firebird root, shared by
// several processes of the machine); "host:path" or "host/port:path"
// reaches a Firebird server.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/trace.h"
#include "platform/db/types.h"

namespace Firebird { class IAttachment; }

namespace mv::db {

class Transaction;
class DbObject;
class SqlStatement;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // path or server connection string
    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString& name);

    // connection parameters as "name=value" lines: user_name, password,
    // lc_ctype (default WIN1252), sql_role_name; force_write=0|1 switches the
    // database's synchronous writes, page_buffers=N sets the page cache each
    // connection to it gets (0: the engine's DefaultDbCachePages); both are
    // kept in the database and need its owner or administrator
    QStringList params() const { return m_params; }
    void setParams(const QStringList& params);
    QString param(const QString& name) const;
    void setParam(const QString& name, const QString& value);

    int sqlDialect() const { return 3; }

    void open();
    void close();
    // Switches the connection to other parameters (a login) and, when
    // given, another database name: the new attachment is made while the
    // old one is still open, then the old one ends as close() ends it
    // (datasets closed, transactions ended, the events). An embedded
    // database is thus never shut down and started again in between. When
    // the new attachment fails, the old one is closed as well and the error
    // reaches the caller.
    void reconnect(const QStringList& params, const QString& name = QString());
    // The same, but with Keep the engine's detach of the old attachment
    // waits for detachReplaced() (or close(), or the end of this object):
    // the old attachment's datasets and transactions end at once as above
    // and nothing can run on it any more. A start that switches logins thus
    // leaves the release of the old login's page cache for after its
    // window is shown.
    enum class OldAttachment { Detach, Keep };
    void reconnect(const QStringList& params, const QString& name, OldAttachment old);
    // detaches the attachment a reconnect kept; nothing when there is none
    void detachReplaced();
    bool hasReplaced() const { return m_replaced != nullptr; }
    bool connected() const { return m_attachment != nullptr; }
    void setConnected(bool on) { on ? open() : close(); }

    // true when the name reaches a server rather than a file
    static bool isRemoteName(const QString& name);

    // Creates a new database file (default character set and page size as
    // given) and leaves it closed.
    static void createDatabase(const QString& name, const QString& user, const QString& password,
                               int pageSize = 16384, const QString& charset = QStringLiteral("WIN1252"));
    // Drops the connected database (closes the connection).
    void dropDatabase();

    // The next value of a generator (step 1) or its current value (step 0),
    // in a short transaction of its own.
    qint64 generatorValue(const QString& generator, int step = 1);

    // the kinds of calls this connection reports to the trace monitors
    // (trace.h); none by default
    TraceKinds traceFlags() const { return m_traceFlags; }
    void setTraceFlags(TraceKinds flags) { m_traceFlags = flags; }

    // the transactions and datasets bound to this connection
    QList<Transaction*> transactions() const;

    // events
    std::function<void(Database&)> afterConnect;
    std::function<void(Database&)> beforeDisconnect;
    std::function<void(Database&)> afterDisconnect;

    // bumped on every connect, so prepared statements know they are stale
    quint64 connectionId() const { return m_connectionId; }

    Firebird::IAttachment* attachment() const { return m_attachment; }

    // The parameter names of a stored procedure as last read from the
    // catalogue on this connection, kept with the prepared call whose text
    // names them (nullptr: not read yet on this connection). A call prepared
    // anew reads them again.
    struct ProcedureSignature {
        QStringList inputs, outputs;
    };
    const ProcedureSignature* procedureSignature(const QString& name) const;
    void rememberProcedure(const QString& name, const ProcedureSignature& signature);
    // Prepared statements kept for another use of the same text on this
    // connection (queries and stored procedure calls made anew for each
    // call): taken out while in use, given back when their user ends;
    // freed when the connection closes and after a change of the schema
    // through it.
    std::unique_ptr<SqlStatement> takeStatement(const QString& sql, bool paramCheck);
    void keepStatement(std::unique_ptr<SqlStatement> statement);
    // forgets the kept statements and procedure parameters (the schema
    // changed)
    void forgetPrepared() { forgetKept(); }

    // internal registry, used by transactions and datasets
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);
    void attachDataSet(DbObject* d);
    void detachDataSet(DbObject* d);

private:
    Firebird::IAttachment* attach(const QString& name, const QStringList& params);
    // ends the datasets and transactions and detaches (events around it)
    void detachCurrent();
    // the first half of that: the events before, the datasets and transactions
    void leaveCurrent();
    static void detachAttachment(Firebird::IAttachment*& attachment);

    QString m_name;
    QStringList m_params;
    Firebird::IAttachment* m_attachment = nullptr;
    // the attachment a reconnect with OldAttachment::Keep replaced
    Firebird::IAttachment* m_replaced = nullptr;
    quint64 m_connectionId = 0;
    QList<Transaction*> m_transactions;
    QList<DbObject*> m_dataSets;
    // what the connection keeps for stored procedure calls
    std::unordered_map<QString, ProcedureSignature> m_procedures;
    std::unordered_map<QString, std::vector<std::unique_ptr<SqlStatement>>> m_keptStatements;
    // forgets both (before the attachment ends, or for a new one)
    void forgetKept();
    TraceKinds m_traceFlags;
};

} // namespace mv::db
