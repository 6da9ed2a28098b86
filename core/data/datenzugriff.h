#pragma once
// The database steps the services of every business area are built from:
// their own transactions bound to the main connection, queries, procedures
// and statements with bound values. Errors are raised to the routine, which
// reports them under its own label.
//
//     using namespace datenzugriff;
//     TransaktionsWaechter ta(gebunden(ta_Exec));
//     ausfuehren(ta_Exec, "update AUFSTAMM set ERLEDIGT = 'J' where AUFTRAGNR = :NR", {{"NR", nr}});
//     ta.festschreiben();
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <map>
#include <memory>

#include "core/data/transaktionswaechter.h"

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}
class QObject;

namespace datenzugriff {

// "read_committed", "rec_version", "nowait"
QStringList rcParameter();
// a transaction of the module with the default parameters
mv::db::Transaction* neueTransaktion(QObject* modul, const QString& name);
// the transaction, given the main database when it has none
mv::db::Transaction* gebunden(mv::db::Transaction* t);

// A query in the transaction with its values bound (not opened).
std::unique_ptr<mv::db::Query> abfrage(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// A stored procedure in the transaction with its inputs set (not run).
std::unique_ptr<mv::db::StoredProcedure> prozedur(mv::db::Transaction* t, const QString& name,
                                                  const QVariantMap& werte = {});
// Runs a statement without result rows; the number of rows it changed.
int ausfuehren(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// The first column of the first row of a select (invalid when none).
QVariant wert(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// The rows of a select, each as its values by field name (upper case; NULL
// an invalid value), read
// through the transaction guard: in a running transaction as part of its
// work, else in a short step of its own that is committed; `beginn` Neu
// always takes a step of its own. Errors reach the caller, the step of its
// own rolled back.
QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {},
                               TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);

// Queries of a module prepared once and kept while the module lives, by
// their text: a routine that runs the same statements again and again (a
// pass over many rows, a pass repeated on every click) prepares them once.
// Each call closes the kept query and binds the values anew; it stays
// prepared when its transaction ends.
class TGemerkteAbfragen {
public:
    explicit TGemerkteAbfragen(mv::db::Transaction* t);
    ~TGemerkteAbfragen();
    TGemerkteAbfragen(const TGemerkteAbfragen&) = delete;
    TGemerkteAbfragen& operator=(const TGemerkteAbfragen&) = delete;
    mv::db::Query& abfrage(const QString& sql, const QVariantMap& werte = {});

private:
    mv::db::Transaction* m_t;
    std::map<QString, std::unique_ptr<mv::db::Query>> m_abfragen;
};

// the message of a caught exception
QString fehlerText(const std::exception& e);

// --- values --------------------------------------------------------------------
// the date as a bound value: the empty date (null) when invalid
QVariant datumWert(const QDate& d);
// a timestamp or date column as a date (invalid when empty)
QDate alsDatum(const QVariant& v);
// a setting's text, its default when it is empty
QString einstellung(const QString& wert, const char* standard);

// --- short steps of their own ------------------------------------------------------
// Each commits what the transaction held, runs its one step and commits it
// (TransaktionsBeginn::Neu); an error rolls the step back and reaches the
// caller.
// One statement; the rows it changed.
int festSchreiben(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// The first column of the first row of a select (invalid when none).
QVariant festLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// One output of an executed procedure.
QVariant festProzedurAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                             const QString& ausgabe);

// --- numbering ------------------------------------------------------------------------
// The number of a new row from its numbering procedure (<TABLE>_NEXTNUMMER
// with the output NEXT_ID, SP_GEN_<TABLE>_ID with the output ID, else the
// procedure's only output), run through the transaction
// guard: in a running transaction as part of its work, else in a short step
// of its own that is committed; `beginn` Neu always takes a step of its own.
// Errors reach the caller (a procedure without an output is an error).
int naechsteNummer(mv::db::Transaction* t, const QString& prozedur,
                   TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);

} // namespace datenzugriff
