/*
 * Prepares a transaction in place: first its database, the caller's or the main one, then the
 * shared parameters.
 */
#include "invoicing/fibu/fibutransaktion.h"

#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

namespace fibu {

void laufTransaktion(mv::db::Transaction& t, mv::db::Database* db)
{
    if (db)
        t.setDefaultDatabase(db);
    else
        datenzugriff::gebunden(&t);
    t.setParams(datenzugriff::rcParameter());
}

} // namespace fibu
