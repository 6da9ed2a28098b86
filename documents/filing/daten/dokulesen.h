#pragma once
// Reading rows for the filing module: a short step of its own in the
// module's transaction, committed afterwards.
#include <QList>
#include <QString>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

namespace dokulesen {
QList<QVariantMap> zeilen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// the first row; empty when there is none
QVariantMap zeile(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
} // namespace dokulesen
