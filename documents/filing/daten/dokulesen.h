#pragma once
// Reading rows for the filing module: a short step of its own in the
// module's transaction, committed afterwards.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <exception>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace dokulesen {
QList<QVariantMap> zeilen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});
// the first row; empty when there is none
QVariantMap zeile(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {});

// What `lesen` gives as the answer; a failed read answers Fehler with the
// message and the error's text as its detail.
template <class T, class Lesen>
TErgebnis<T> ergebnis(const QString& Meldung, Lesen&& lesen)
{
    try {
        return TErgebnis<T>(lesen());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(Meldung, e);
    }
}
} // namespace dokulesen
