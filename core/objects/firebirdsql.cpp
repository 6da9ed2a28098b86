/*
 * Gives one SQL statement a private connection and transaction, both created as its children. The
 * constructors only configure them; Oeffnen connects when needed, Ausfuehren runs the statement,
 * and _FireBirdSQL_Beenden ends the transaction and disconnects.
 */
#include "core/objects/firebirdsql.h"

#include "core/data/transaktionswaechter.h"
#include "core/objects/objekte.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

TFireBirdSQL::TFireBirdSQL(const QString& datenbank, QObject* parent) : mv::db::Statement(parent)
{
    erzeugen(datenbank, ObjekteDM().Administrator_Passwort);
}

TFireBirdSQL::TFireBirdSQL(const QString& datenbank, const QString& passwort, QObject* parent)
    : mv::db::Statement(parent)
{
    erzeugen(datenbank, passwort);
}

void TFireBirdSQL::erzeugen(const QString& datenbank, const QString& passwort)
{
    m_db = new mv::db::Database(this);
    m_db->setObjectName(QStringLiteral("IBDatabase"));
    m_db->setDatabaseName(datenbank);
    m_db->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + passwort});
    m_tr = new mv::db::Transaction(this);
    m_tr->setObjectName(QStringLiteral("IBTransaction"));
    m_tr->setDefaultDatabase(m_db);
    setDatabase(m_db);
    setTransaction(m_tr);
}

TFireBirdSQL::~TFireBirdSQL()
{
    close();
    // the transaction and the connection are children: the transaction ends
    // with its default action, then the connection closes
    setTransaction(nullptr);
    setDatabase(nullptr);
}

void TFireBirdSQL::Oeffnen()
{
    // The two states are checked separately, so a second call keeps a running transaction, and one
    // that has ended is started again on the open connection.
    if (!m_db->connected())
        m_db->open();
    if (!m_tr->active())
        m_tr->start();
}

void TFireBirdSQL::Ausfuehren()
{
    Oeffnen();
    execQuery();
}

void _FireBirdSQL_Beenden(TFireBirdSQL* sql, bool commit)
{
    // The order matters: the statement is closed first, then its transaction is ended, and the
    // connection is closed last, when nothing uses it any more.
    sql->close();
    mv::db::Transaction* tr = sql->Transaktion();
    if (commit)
        transaktionFestschreiben(tr);
    else
        transaktionZuruecknehmen(tr);
    sql->Verbindung()->close();
}
