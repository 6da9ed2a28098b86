#pragma once
// A transaction with a parameter list in lines ("read_committed",
// "rec_version", "nowait", "concurrency", "read", "write", "wait",
// "lock_timeout=N" ...), an optional idle timer and a default action.
// Committing or rolling back (not retaining) closes the datasets that use it.
// Each end is told with the signal ended (the change notices of the core
// wait for a commit that way).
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
    QByteArray buildTpb() const;

    Database* m_database = nullptr;
    QStringList m_params;
    Action m_defaultAction = Action::Commit;
    int m_idleMs = 0;
    QTimer* m_idle = nullptr;
    Firebird::ITransaction* m_handle = nullptr;
    QList<DbObject*> m_dataSets;
};

} // namespace mv::db
