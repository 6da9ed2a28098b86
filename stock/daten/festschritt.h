#pragma once
// One statement of the stock data module as a step of its own: run and
// committed (datenzugriff::festSchreiben), or the error as an answer.
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// done, or the error with `Meldung` and the database's text (the step rolled back)
TErgebnis<> _Schritt_Festschreiben(mv::db::Transaction* t, const QString& Meldung, const QString& Sql,
                                   const QVariantMap& Werte);
