#pragma once
// The contact check of customers and suppliers: contacts without a name and
// contacts entered twice, and the warning that names what was found.
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace stammdaten {

// The check of one partner in a committed read of its own: `LeerSql` counts
// the contacts without a name, `DoppeltSql` gives one row per name entered
// more than once (column NAME), both bound to `Werte`. The warning for the
// partner kind ("Kunden/Interessenten", "Lieferanten"), empty when all is
// well; the error with the database's text when the read failed.
TErgebnis<QString> ansprechPruefen(mv::db::Transaction* t, const QString& Partner, const QString& LeerSql,
                                   const QString& DoppeltSql, const QVariantMap& Werte);

// The warning of the check for the partner kind with the lines found; empty
// when both are empty.
QString ansprechProblemText(const QString& partner, const QString& leer, const QString& doppelt);

} // namespace stammdaten
