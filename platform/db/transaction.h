#pragma once
// A transaction with a parameter list in lines ("read_committed",
// "rec_version", "nowait", "concurrency", "read", "write", "wait",
// "lock_timeout=N" ...), an optional idle timer and a default action.
// Committing or rolling back (not retaining) closes the datasets that use it.
// Each end is told with the signal ended (the change notices of the core
// wait for a commit that way).
//
// A transaction may run inside another one of the same database instead of
// starting its own (join): its statements use the host's transaction, its
// end closes its datasets and leaves the host running, and the host's end
// ends it first. Only for reading: its work is the host's.
#include <QObject>
#include <QStringList>
#include <functional>

namespace Firebird { class ITransaction; }
class QTimer;

namespace mv::db {

class Database;
class DbObject;

class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Action { Rollback, Commit, RollbackRetaining, CommitRetaining };

    explicit Transaction(QObject* parent = nullptr);
    // ends an active transaction with its default action
    ~Transaction() override;

    Database* defaultDatabase() const { return m_database; }
    void setDefaultDatabase(Database* db);

    QStringList params() const { return m_params; }
    void setParams(const QStringList& params);

    Action defaultAction() const { return m_defaultAction; }
    void setDefaultAction(Action a) { m_defaultAction = a; }

    // milliseconds without activity after which the default action runs; 0 = off
    int idleTimer() const { return m_idleMs; }
    void setIdleTimer(int ms);

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool active() const { return m_handle != nullptr; }
    bool inTransaction() const { return active(); }

    // starts the transaction when it is not active
    void ensureActive();

    // runs inside `host` (active, of the same database) until it ends; it
    // must not be active
    void join(Transaction& host);
    // true while it runs inside another transaction
    bool joined() const { return m_host != nullptr; }
    // called by statements and datasets on each use (idle timer)
    void touch();

    Firebird::ITransaction* handle() const { return m_handle; }

    void attachDataSet(DbObject* d);
    void detachDataSet(DbObject* d);
    QList<DbObject*> dataSets() const { return m_dataSets; }

    // the database is closing: end with the default action, forget it
    void databaseClosing();

    std::function<void(Transaction&)> onIdleTimer;

signals:
    // the transaction ended as `action` says (after the database did it;
    // also at the transaction's own end with its default action)
    void ended(mv::db::Transaction::Action action);

private:
    friend class Database;
    void endWith(Action a);
    void closeDataSets();
    // the end of a joined transaction: nothing of the host's ends
    void leaveHost(Action a);
    QByteArray buildTpb() const;

    Database* m_database = nullptr;
    QStringList m_params;
    Action m_defaultAction = Action::Commit;
    int m_idleMs = 0;
    QTimer* m_idle = nullptr;
    Firebird::ITransaction* m_handle = nullptr;
    QList<DbObject*> m_dataSets;
    Transaction* m_host = nullptr;       // the one it joined
    QList<Transaction*> m_guests;        // those that joined it
};

} // namespace mv::db
