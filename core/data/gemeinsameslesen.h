#pragma once
// Short reads sharing one transaction. While a TGemeinsamesLesen lives, the
// guards begun with TransaktionsBeginn::Lesen run their transaction inside
// one read-only read-committed transaction of its database instead of
// starting and committing one of their own: a burst of small lookups (the
// program's start) costs one transaction per database instead of one each.
// What each reads is the same: every statement of a read-committed
// transaction sees what was committed when it runs.
//
//     TGemeinsamesLesen lesen;            // the start's reads from here on
//     ...
//     lesen.beenden();                    // or at the end of its scope
//
// One lives at a time; a second one while the first lives shares nothing.
#include <QList>
#include <memory>

namespace mv::db {
class Database;
class Transaction;
}

class TGemeinsamesLesen {
public:
    TGemeinsamesLesen();
    // commits its transactions (ending the reads still inside them)
    ~TGemeinsamesLesen();
    TGemeinsamesLesen(const TGemeinsamesLesen&) = delete;
    TGemeinsamesLesen& operator=(const TGemeinsamesLesen&) = delete;

    // commits its transactions now; later reads start their own again
    void beenden();
    bool aktiv() const { return m_aktiv; }

    // the shared read transaction of `db`, started, while one lives (and
    // is not ended); nullptr otherwise
    static mv::db::Transaction* fuer(mv::db::Database* db);
    // true while one lives and is not ended
    static bool geteilt();

private:
    mv::db::Transaction* transaktion(mv::db::Database* db);

    bool m_aktiv = false;
    QList<std::shared_ptr<mv::db::Transaction>> m_transaktionen;
};
