/*
 * Ties an SQL component to its database and transaction and makes both ready for use. The setters
 * detach from the old partner before attaching to the new one, and the destructor detaches from
 * both. Before work starts, prepareUse() checks the assignments, then connects and starts what is
 * needed.
 */
#include "platform/db/dbobject.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace mv::db {

DbObject::~DbObject()
{
    if (m_database)
        m_database->detachDataSet(this);
    if (m_transaction)
        m_transaction->detachDataSet(this);
}

void DbObject::setDatabase(Database* db)
{
    if (m_database == db)
        return;
    if (m_database)
        m_database->detachDataSet(this);
    m_database = db;
    if (m_database)
        m_database->attachDataSet(this);
}

void DbObject::setTransaction(Transaction* t)
{
    if (m_transaction == t)
        return;
    if (m_transaction)
        m_transaction->detachDataSet(this);
    m_transaction = t;
    if (m_transaction)
        m_transaction->attachDataSet(this);
}

Database* DbObject::effectiveDatabase() const
{
    if (m_database)
        return m_database;
    return m_transaction ? m_transaction->defaultDatabase() : nullptr;
}

void DbObject::prepareUse()
{
    if (!m_transaction)
        throw Error(QStringLiteral("%1: Keine Transaktion zugewiesen").arg(componentName()));
    Database* db = effectiveDatabase();
    if (!db)
        throw Error(QStringLiteral("%1: Keine Datenbank zugewiesen").arg(componentName()));
    // Makes the transaction's default database the component's own, which also attaches the
    // component to it.
    if (!m_database)
        setDatabase(db);
    if (!db->connected())
        db->open();
    // Comes after open(), since a transaction needs a live connection.
    m_transaction->ensureActive();
}

} // namespace mv::db
