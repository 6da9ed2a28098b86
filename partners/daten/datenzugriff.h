#pragma once
// The database steps the master-data services (customers, suppliers, cost
// centres; articles, materials and prices use them too) are built from:
// their own transactions bound to the main connection, queries, procedures
// and statements with bound values. Errors are raised to the routine, which
// reports them under its own label.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <memory>

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}
class QObject;

namespace stammdaten {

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

// the message of a caught exception
QString fehlerText(const std::exception& e);

} // namespace stammdaten
