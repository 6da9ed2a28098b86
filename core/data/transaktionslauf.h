#pragma once
// A run of many steps in one transaction: the guard starts it, every
// statement is prepared on its first use and kept for the run, and
// savepoints take back one step without the steps before it.
//
//     TransaktionsLauf lauf(ta_Exec);          // commits what ta_Exec held, starts it
//     for (...) {
//         Sicherungspunkt sp(lauf);
//         lauf.ausfuehren(...);
//         if (abgelehnt)
//             break;                           // leaving without behalten() takes the step back
//         sp.behalten();
//     }
//     lauf.festschreiben();                    // leaving without it rolls back the whole run
//
// A transaction without a database is given the main one (as the data
// modules' own transactions are).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "core/data/transaktionswaechter.h"

namespace mv::db {
class Statement;
class Transaction;
}

class TransaktionsLauf {
public:
    explicit TransaktionsLauf(mv::db::Transaction* t, TransaktionsBeginn beginn = TransaktionsBeginn::Neu);
    // the statements go before the guard ends the transaction
    ~TransaktionsLauf();
    TransaktionsLauf(const TransaktionsLauf&) = delete;
    TransaktionsLauf& operator=(const TransaktionsLauf&) = delete;

    // the rows of a select in the run's transaction (it sees the run's own
    // rows and what their triggers changed); field names as the database
    // gives them
    QList<QVariantMap> zeilen(const QString& sql, const QVariantMap& werte = {});
    // the first row; empty when there is none
    QVariantMap zeile(const QString& sql, const QVariantMap& werte = {});
    // the first column of the first row; invalid when there is none
    QVariant wert(const QString& sql, const QVariantMap& werte = {});
    // a statement without result rows; the number of rows it changed
    int ausfuehren(const QString& sql, const QVariantMap& werte = {});

    // commits the run. A run whose step could not be taken back has been
    // rolled back as a whole: its commit and every later statement raise
    // mv::db::Error instead.
    void festschreiben();

    mv::db::Transaction* transaktion() const { return m_t; }

private:
    friend class Sicherungspunkt;
    mv::db::Statement& anweisung(const QString& sql, const QVariantMap& werte);
    // a step could not be taken back: nothing of the run may be committed
    void verwerfen();

    mv::db::Transaction* m_t;
    TransaktionsWaechter m_waechter;
    QHash<QString, std::shared_ptr<mv::db::Statement>> m_anweisungen;
    int m_sicherungspunkte = 0;  // open savepoints (their depth names them)
    bool m_verworfen = false;
};

// A savepoint of a run: set when made, taken back to when left without
// behalten() (the work of the run before it stays). Savepoints of one run
// nest: an inner one ends before the outer one.
class Sicherungspunkt {
public:
    explicit Sicherungspunkt(TransaktionsLauf& lauf);
    // takes the work back to the savepoint unless it was kept; when that
    // fails the whole run is rolled back (its commit then raises)
    ~Sicherungspunkt();
    Sicherungspunkt(const Sicherungspunkt&) = delete;
    Sicherungspunkt& operator=(const Sicherungspunkt&) = delete;

    // the work since the savepoint stays in the run; the savepoint is done
    void behalten();
    // the work since the savepoint stays, also when the savepoint is later
    // taken back: it starts afresh from here
    void weiter();
    // takes the work since the savepoint back now; the savepoint is done
    void zuruecknehmen();

private:
    QString sql(const char* befehl) const;

    TransaktionsLauf& m_lauf;
    int m_tiefe;
    bool m_offen = true;
};
