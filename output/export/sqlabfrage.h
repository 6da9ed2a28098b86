#pragma once
// The query of the free SQL window: runs a statement typed or loaded by a
// user in a read-only transaction of its own, so that no statement can
// change data whatever its keywords; the keyword check in front of it gives
// the user the clear message for the plain cases.
#include <QObject>
#include <QStringList>

namespace mv::db {
class Query;
class Transaction;
}

// false when the upper-cased text holds "INSERT ", "UPDATE ", "DELETE ",
// "CREATE ", "ALTER " or "DROP " anywhere (also inside texts and comments),
// or when its words, read as the database reads them, move a number sequence
// or run a PSQL block: "GEN_ID", "NEXT VALUE FOR", "SET GENERATOR",
// "ALTER SEQUENCE", "EXECUTE BLOCK" and the like. Number sequences stand
// outside transactions, so the read-only transaction alone would not keep a
// statement from moving them.
bool _SQL_Nur_Abfrage(const QString& sql);

// The names a statement uses, as the database reads them: string literals
// (also q'…' quoting), quoted names and comments are taken in the engine's
// order, from left to right, whichever starts first; plain words come
// upper-cased (a to z only), quoted names as written without their quotes.
// Texts, numbers, comments and punctuation give nothing.
QStringList _SQL_Namen(const QString& sql);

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
    // true when the statement names a view, procedure or function of the
    // database that takes values from a number sequence, directly or through
    // other views, procedures or functions (read from the database's
    // dependencies); such a statement would move the sequence even in the
    // read-only transaction
    bool Nutzt_Nummernkreis(const QString& sql);

    mv::db::Query* Query() const { return m_query; }
    mv::db::Transaction* Transaktion() const { return m_tr; }

private:
    mv::db::Transaction* m_tr;
    mv::db::Query* m_query;
};
