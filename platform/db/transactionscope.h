#pragma once
// A piece of work in a transaction: the scope starts the transaction (or
// joins one that is already running), commits when told, and rolls back
// when it is left without a commit (an exception, an early return). It
// never does both and never neither: a commit that fails leaves the scope
// open, so that leaving it rolls back.
//
//     TransactionScope scope(&tr);
//     stmt.execQuery();      // an exception here rolls back
//     scope.commit();
//
// A scope that joined a running transaction leaves committing and rolling
// back to the one that started it. The framework's guard with its change
// notices is built on this one; code below the framework uses it directly,
// or runInTransaction for a piece of work in one call.
#include <type_traits>
#include <utility>

namespace mv::db {

class Transaction;

class TransactionScope {
public:
    enum class Begin {
        // starts the transaction, or joins it when it is already running
        StartOrJoin,
        // commits what a running transaction holds, then starts it: the
        // scope's work is always its own
        Fresh,
        // takes a running transaction over and ends it retaining (its
        // datasets stay open): commitRetaining keeps the work, leaving
        // without a commit rolls back retaining; one that is not running is
        // started
        Continue,
        // the caller has just started the transaction for this work: the
        // scope owns it as if it had started it (nothing to own when it is
        // not running)
        Adopt
    };

    // nullptr guards nothing
    explicit TransactionScope(Transaction* t, Begin begin = Begin::StartOrJoin);
    // rolls back what was not committed; a failing rollback is passed over
    // (nothing is committed either way)
    ~TransactionScope();

    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // commit: the transaction ends and closes its datasets; the scope is done
    void commit();
    // commit retaining: the work is kept, the transaction and its datasets
    // stay open; later work the scope is left without a commit is rolled
    // back retaining
    void commitRetaining();
    // rollback now: the transaction ends and closes its datasets; the scope
    // is done
    void rollback();

    // true when this scope started or took over the transaction (false:
    // joined, or none)
    bool owns() const { return m_owns; }
    // true while the scope still ends the transaction
    bool open() const { return m_open; }
    Transaction* transaction() const { return m_t; }

private:
    Transaction* m_t = nullptr;
    bool m_owns = false;
    bool m_open = false;
    bool m_retaining = false;
};

// Runs `work` in a scope on `t` (begun as `begin` says) and commits when it
// returns normally; rolls back when it throws (the exception goes on) or,
// for work that answers bool, when it answers false. Returns what the work
// returns.
template <class Work>
auto runInTransaction(Transaction* t, Work&& work, TransactionScope::Begin begin = TransactionScope::Begin::StartOrJoin)
    -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    TransactionScope scope(t, begin);
    if constexpr (std::is_void_v<Result>) {
        work();
        scope.commit();
    } else if constexpr (std::is_same_v<Result, bool>) {
        const bool done = work();
        if (done)
            scope.commit();
        else
            scope.rollback();
        return done;
    } else {
        Result result = work();
        scope.commit();
        return result;
    }
}

} // namespace mv::db
