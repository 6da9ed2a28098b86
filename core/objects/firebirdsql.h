#pragma once
// An SQL statement with a connection and a transaction of its own, logged in
// as the database administrator: for objects that read the database beside
// the main connection (the supplier list). Nothing is opened until
// Oeffnen/Ausfuehren; errors go to the caller.
#include <QString>

#include "platform/db/statement.h"

namespace mv::db {
class Database;
class Transaction;
}

class TFireBirdSQL : public mv::db::Statement {
    Q_OBJECT
public:
    // `passwort`: the administrator's password (the objects module's
    // setting when not given)
    explicit TFireBirdSQL(const QString& datenbank, QObject* parent = nullptr);
    TFireBirdSQL(const QString& datenbank, const QString& passwort, QObject* parent = nullptr);
    ~TFireBirdSQL() override;

    // connects the private connection when it is not connected and starts
    // its transaction when it is not active
    void Oeffnen();
    // Oeffnen, then runs the statement (a select stands on its first row)
    void Ausfuehren();

    mv::db::Database* Verbindung() const { return m_db; }
    mv::db::Transaction* Transaktion() const { return m_tr; }

private:
    void erzeugen(const QString& datenbank, const QString& passwort);

    mv::db::Database* m_db = nullptr;
    mv::db::Transaction* m_tr = nullptr;
};

// commits (flag true) or rolls back the statement's transaction, then closes
// its private connection
void _FireBirdSQL_Beenden(TFireBirdSQL* sql, bool commit);
