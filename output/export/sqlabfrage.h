#pragma once
// The query of the free SQL window: runs a statement typed or loaded by a
// user in a read-only transaction of its own, so that no statement can
// change data whatever its keywords; the keyword check in front of it gives
// the user the clear message for the plain cases.
#include <QObject>

namespace mv::db {
class Query;
class Transaction;
}

// false when the upper-cased text holds "INSERT ", "UPDATE ", "DELETE ",
// "CREATE ", "ALTER " or "DROP " anywhere, or (comments removed, blanks
// collapsed) moves a number sequence or runs a PSQL block: "GEN_ID",
// "NEXT VALUE FOR", "SET GENERATOR", "ALTER SEQUENCE", "EXECUTE BLOCK". Number sequences stand
// outside transactions, so the read-only transaction alone would not keep
// a statement from moving them.
bool _SQL_Nur_Abfrage(const QString& sql);

class TSQLAbfrage : public QObject {
    Q_OBJECT
public:
    // the transaction is bound to the main database and started
    explicit TSQLAbfrage(QObject* owner = nullptr);
    ~TSQLAbfrage() override;

    // closes the query, sets the text and opens it; the opening time in whole
    // seconds (rounded) and the number of rows; errors are raised
    void Ausfuehren(const QString& sql, int& Sekunden, int& Anzahl);
    // closes the query and commits the transaction
    void Beenden();

    mv::db::Query* Query() const { return m_query; }
    mv::db::Transaction* Transaktion() const { return m_tr; }

private:
    mv::db::Transaction* m_tr;
    mv::db::Query* m_query;
};
