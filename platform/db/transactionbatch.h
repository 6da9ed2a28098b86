#pragma once
// One database transaction for a run of short ones. Every transaction costs
// the engine two synchronous page writes (the header page when it starts,
// the transaction inventory when it ends); twenty lookups in a row cost
// forty. While a batch lives, a transaction that starts on the batch's
// thread, with the batch's parameters, without an idle timer and not marked
// as one of its own (Transaction::setBatchable), starts no database
// transaction of its own: it rides on the batch's shared
// transaction of its connection (started when the first one rides), framed
// by a savepoint. Its commit releases the savepoint, its rollback rolls back
// to it, so each keeps its own outcome; closing its datasets, retaining,
// the trace and the errors behave as ever. The batch commits the shared
// transactions when it finishes.
//
//   mv::db::TransactionBatch batch(mv::db::readCommittedParams());
//   ... lookups and small writes of several modules ...
//   batch.finish();   // the destructor finishes too (errors passed over)
//
// What the riders write becomes visible to other connections, and the rows
// they changed are unlocked, when the batch commits.
//
// One transaction rides at a time: one that starts while another rides
// starts a database transaction of its own. A connection that closes
// commits its shared transaction after its transactions ended. A
// transaction that still rides when the batch finishes goes on alone: the
// shared transaction is committed retaining (the work so far is kept, its
// datasets stay open) and belongs to that transaction from then on.
//
// Batches nest (the innermost one takes the riders); each thread has its own.
#include <QStringList>
#include <vector>

#include "platform/db/transaction.h"

namespace Firebird { class ITransaction; }

namespace mv::db {

class Database;

class TransactionBatch {
public:
    explicit TransactionBatch(const QStringList& params);
    ~TransactionBatch();
    TransactionBatch(const TransactionBatch&) = delete;
    TransactionBatch& operator=(const TransactionBatch&) = delete;

    // Commits the shared transactions; later transactions start their own.
    // Throws the first error after trying every connection.
    void finish();
    bool finished() const { return m_finished; }

    // how many transactions rode, and how many database transactions the
    // batch started
    int riders() const { return m_riders; }
    int sharedTransactions() const { return m_started; }

    // the innermost batch of this thread (nullptr: none)
    static TransactionBatch* current();

private:
    friend class Transaction;
    friend class Database;

    struct Shared {
        Database* database = nullptr;
        Firebird::ITransaction* handle = nullptr;
        Transaction* rider = nullptr;
    };

    // true when `t` rides from now on (its handle is the shared one)
    bool join(Transaction& t);
    // ends the ride (or, retaining, its part since the last retaining)
    void leave(Transaction& t, Transaction::Action action);
    // forgets a rider whose end failed (its connection is going)
    void drop(Transaction& t);
    // the connection closes: its riders have ended, its shared transaction
    // is committed (errors passed over: the connection goes either way)
    static void databaseClosing(Database* db);

    Shared* sharedOf(const Database* db);
    void execute(Shared& s, const char* sql);
    void endShared(Shared& s);

    QStringList m_params;
    std::vector<Shared> m_shared;
    TransactionBatch* m_outer = nullptr;
    bool m_finished = false;
    int m_riders = 0;
    int m_started = 0;
};

// the parameters of the program's short transactions, the ones a batch of
// the start takes: read committed, the newest committed versions, no
// waiting on locks
QStringList readCommittedParams();

} // namespace mv::db
