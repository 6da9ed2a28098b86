#pragma once
// A row of a table deleted by its key, as the list windows of the kit do
// it without a rules module of their own: in a short transaction under the
// guard, committed at once; a failure is rolled back and answered ("Der
// Datensatz konnte nicht gelöscht werden." with the database's text),
// nothing is shown here. Table and key column are the caller's own names;
// the key's value is bound.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

TErgebnis<> _Satz_Loeschen(mv::db::Transaction* t, const QString& Tabelle, const QString& Schluesselfeld,
                           const QString& Schluessel);
