#pragma once
// The transaction guard: starts a transaction (or joins one that is already
// running), commits when asked and rolls back when it leaves its scope
// without a commit, so that an exception never leaves half a change behind.
//
//     TransaktionsWaechter ta(ta_Temp);
//     qry->execSql();                 // an exception here rolls back
//     ta.festschreiben();             // or ta.festschreibenBehalten()
//
// With the error report of the data modules in one step (the routine label
// and message as _Fehlermeldung takes them; false after a reported error):
//
//     return _In_Transaktion(ta_Temp, "T_dataX._Y()", "Fehler beim Speichern.",
//                            [&] { qry->execSql(); });
//
// A guard that joined a running transaction leaves committing and rolling
// back to the one that started it: it neither commits nor rolls back.
//
// The data modules' own short transactions (scratch statements, counters,
// lookups) always end with a commit of their own work, also when something
// left them running: such a guard begins with TransaktionsBeginn::Neu, which
// commits what the transaction holds and starts it afresh.
//
//     TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
#include <QString>
#include <functional>

namespace mv::db {
class Transaction;
}

// How a guard begins.
enum class TransaktionsBeginn {
    // starts the transaction, or joins it when it is already running
    StartenOderBeitreten,
    // commits what a running transaction holds, then starts it: the guard's
    // work is always its own
    Neu
};

class TransaktionsWaechter {
public:
    // starts (or joins, or restarts, as `beginn` says) the transaction;
    // nullptr guards nothing
    explicit TransaktionsWaechter(mv::db::Transaction* t,
                                  TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);
    // rolls back what was not committed (a failing rollback is passed over:
    // the transaction ends either way)
    ~TransaktionsWaechter();

    TransaktionsWaechter(const TransaktionsWaechter&) = delete;
    TransaktionsWaechter& operator=(const TransaktionsWaechter&) = delete;

    // commit: the transaction ends and closes its datasets
    void festschreiben();
    // commit retaining: the work is kept, the transaction and its datasets
    // stay open, also after the guard; later work the guard leaves without
    // a commit is rolled back retaining (the datasets stay open)
    void festschreibenBehalten();
    // rollback now (the guard is done)
    void zuruecknehmen();

    // true when this guard started the transaction (false: joined or none)
    bool eigene() const { return m_eigene; }
    mv::db::Transaction* transaktion() const { return m_t; }

private:
    mv::db::Transaction* m_t = nullptr;
    bool m_eigene = false;
    bool m_offen = false;
    bool m_behalten = false;
};

// How _In_Transaktion ends the work when it succeeded.
enum class TransaktionsEnde { Festschreiben, FestschreibenBehalten };

// Runs `arbeit` under a guard on `t` (begun as `beginn` says), commits it as
// `ende` says, and on an exception rolls back and reports it through
// _dataGlobal->_Fehlermeldung with the routine label, the message and the
// error text as detail (an mv::db::Abort is silent). True when the work was
// done and committed.
bool _In_Transaktion(mv::db::Transaction* t, const QString& routine, const QString& meldung,
                     const std::function<void()>& arbeit,
                     TransaktionsEnde ende = TransaktionsEnde::Festschreiben,
                     TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);
