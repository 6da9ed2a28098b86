#pragma once
// What every SQL component (query, statement, stored procedure) shares: the
// database it runs on and the transaction it runs in.
#include <QPointer>

namespace mv::db {

class Database;
class Transaction;

class DbObject {
public:
    DbObject() = default;
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;
    virtual ~DbObject();

    Database* database() const { return m_database; }
    void setDatabase(Database* db);
    Transaction* transaction() const { return m_transaction; }
    void setTransaction(Transaction* t);

    // the database the component actually uses: its own, else its
    // transaction's default database
    Database* effectiveDatabase() const;

    // the transaction ended (commit / rollback, not retaining)
    virtual void transactionEnding() = 0;
    // the connection is closing
    virtual void databaseClosing() = 0;
    // a name for error texts
    virtual QString componentName() const = 0;

protected:
    // checks database and transaction, connects/starts as needed
    void prepareUse();

private:
    friend class Database;
    friend class Transaction;
    Database* m_database = nullptr;
    Transaction* m_transaction = nullptr;
};

} // namespace mv::db
