#pragma once
// One value read on a connection in a read-committed transaction of its own,
// committed afterwards: what a second workstation sees at that moment.
#include <QString>
#include <QVariant>

#include "partners/daten/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace mv::testing {

inline QVariant einzelwert(mv::db::Database* db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(stammdaten::rcParameter());
    const QVariant v = stammdaten::wert(&t, sql);
    if (t.active())
        t.commit();
    return v;
}

} // namespace mv::testing
