#pragma once
// One value read on a connection in a read-committed transaction of its own,
// committed afterwards: what a second workstation sees at that moment.
#include <QString>
#include <QVariant>

#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace mv::testing {

inline QVariant einzelwert(mv::db::Database* db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    const QVariant v = datenzugriff::wert(&t, sql);
    if (t.active())
        t.commit();
    return v;
}

} // namespace mv::testing
