#pragma once
// Small helpers the disposition and production modules share: bound date
// values, settings with their defaults, and short committed steps.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

namespace dispo {

// the date as a bound value: the empty date (null) when invalid
QVariant datumWert(const QDate& d);
// a timestamp or date column as a date (invalid when empty)
QDate alsDatum(const QVariant& v);
// a named setting, its default when it is not set
QString einstellung(const QString& wert, const char* standard);
// the login name written into BENUTZER
QString benutzer();

// One statement in its own transaction, committed at once; the rows it
// changed. Errors reach the caller (the transaction is rolled back).
int schreiben(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// The first column of the first row, read in its own transaction.
QVariant lesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// One output of an executed procedure, in its own transaction.
QVariant prozedurAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                         const QString& ausgabe);

// The part's shortfall over all orders at the date (negative: stock left
// over) weighed against a node's open quantity `Offen` (> 0): no shortfall
// covers the node, stock left over lowers it (a node it fully covers goes to
// 0), a larger shortfall raises it to the shortfall. True when the weighing
// covered the node (`Offen` is 0 then).
bool fehlmengeAnrechnen(double Fehlmenge, double& Offen);

} // namespace dispo
