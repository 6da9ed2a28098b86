#pragma once
// The transaction guard: starts a transaction (or joins one that is already
// running), commits when asked and rolls back when it leaves its scope
// without a commit, so that an exception never leaves half a change behind.
//
//     TransaktionsWaechter ta(ta_Temp);
//     qry->execSql();                 // an exception here rolls back
//     ta.melden(aenderung::Auftrag{nr});  // told to the windows after the commit
//     ta.festschreiben();             // or ta.festschreibenBehalten()
//
// A guarded run in one step that answers (ergebnis.h); a window shows the
// answer (or uses _In_Transaktion of core/forms/fehlermeldung.h):
//
//     return _Transaktion_Ausfuehren(ta_Temp, "Fehler beim Speichern.", [&] { qry->execSql(); });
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
//
// A short lookup that only reads begins with TransaktionsBeginn::Lesen: the
// same as Neu, except that while the reads are shared (gemeinsameslesen.h)
// it runs inside the shared read-only transaction of its database.
//
// A window's reading transaction keeps its datasets open while the user
// edits in them: a posted row is kept with a commit retaining of the running
// transaction, taken over by a guard begun with TransaktionsBeginn::Fortsetzen
// (an error rolls back retaining; the datasets stay open either way).
//
//     TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Fortsetzen);
//     qry->post();
//     ta.festschreibenBehalten();
//
// The window's own transactions are ended and begun afresh only through the
// routines below (transaktionErneuern, transaktionFestschreiben …), so that
// the change notices waiting for a commit go out with it.
#include <QString>
#include <functional>

#include "core/data/aenderungen.h"
#include "core/data/ergebnis.h"
#include "platform/db/transactionscope.h"

// How a guard begins.
enum class TransaktionsBeginn {
    // starts the transaction, or joins it when it is already running
    StartenOderBeitreten,
    // commits what a running transaction holds, then starts it: the guard's
    // work is always its own
    Neu,
    // takes a running transaction over as its own and ends it retaining (its
    // datasets stay open): festschreibenBehalten keeps what it holds, leaving
    // the guard without a commit rolls back retaining; a transaction that is
    // not running is started
    Fortsetzen,
    // as Neu, for work that only reads: inside the shared read transaction
    // of its database while there is one (gemeinsameslesen.h)
    Lesen
};

class TransaktionsWaechter {
public:
    // starts (or joins, or restarts, or takes over, as `beginn` says) the
    // transaction; nullptr guards nothing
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

    // A change notice of the guarded work: told once the transaction commits
    // (also when a joined guard's outer one commits), dropped on a rollback.
    void melden(const TAenderung& Aenderung);
    template <class T>
    void melden(const T& Schluessel, TAenderung::Art Art = TAenderung::Geaendert, const QObject* Absender = nullptr)
    {
        melden(aenderung::notiz(Schluessel, Art, Absender));
    }

    // true when this guard started the transaction (false: joined or none)
    bool eigene() const { return m_scope.owns(); }
    mv::db::Transaction* transaktion() const { return m_scope.transaction(); }

private:
    // the database layer's scope does the starting and ending; the guard
    // adds the shared reads and the change notices
    static mv::db::Transaction* vorbereiten(mv::db::Transaction* t, TransaktionsBeginn beginn);
    static mv::db::TransactionScope::Begin scopeBeginn(TransaktionsBeginn beginn);

    mv::db::TransactionScope m_scope;
};

// How a guarded run ends the work when it succeeded.
enum class TransaktionsEnde { Festschreiben, FestschreibenBehalten };

// A guarded run that answers instead of reporting (the window kit's
// _In_Transaktion, core/forms/fehlermeldung.h, reports). Done when the work
// was committed; on an exception rolled back and Fehler with the message
// and the error's text (Abgebrochen for an mv::db::Abort; the TErgebnis a
// TErgebnisAbbruch carries, as it stands).
TErgebnis<> _Transaktion_Ausfuehren(mv::db::Transaction* t, const QString& meldung,
                                    const std::function<void()>& arbeit,
                                    TransaktionsEnde ende = TransaktionsEnde::Festschreiben,
                                    TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);

namespace transaktion_intern {
// the work of the guarded runs: under a guard on t (begun as `beginn`
// says), ended as `ende` says; an exception leaves it rolled back and goes
// on to the caller
void ausfuehren(mv::db::Transaction* t, const std::function<void()>& arbeit, TransaktionsEnde ende,
                TransaktionsBeginn beginn);
}

// Thrown inside the work of _Transaktion_Ausfuehren when a rule refuses in
// the middle of it: the work is rolled back and the answer is this one.
struct TErgebnisAbbruch {
    TErgebnis<> Ergebnis;
};

// Inside guarded work: the answer of a read that is not done ends the work
// as an error, with the answer's text and its error's text on two lines (the
// guard rolls back and reports it under its own message).
void _Erledigt_Oder_Werfen(const TErgebnisBasis& r);

// --- a transaction's end outside a guarded piece of work -------------------------------------
// Each ends only a running transaction (nothing to do otherwise); an error
// of the database reaches the caller, except where said.

// commits what it holds (its datasets close)
void transaktionFestschreiben(mv::db::Transaction* t);
// starts a transaction that is not running for a short read whose datasets
// outlive the guard's scope (ended by the reader with a commit): inside the
// shared read transaction of its database while the reads are shared
// (gemeinsameslesen.h); a running one is left as it is
void transaktionZumLesen(mv::db::Transaction* t);
// commits retaining what it holds (its datasets stay open)
void transaktionBehalten(mv::db::Transaction* t);
// rolls back (retaining: its datasets stay open); a failing rollback is
// passed over (nothing is committed either way)
void transaktionZuruecknehmen(mv::db::Transaction* t, bool behalten = false);
// a window's reading transaction read afresh: what it holds is committed
// (its datasets close) and it is started again, so that the next read sees
// what others committed meanwhile
void transaktionErneuern(mv::db::Transaction* t);
