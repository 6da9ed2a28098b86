/*
 * Wraps one parameterised delete in _Transaktion_Ausfuehren, which gets the transaction, the
 * failure message and the work as a lambda, and whose result goes back to the caller unchanged.
 */
#include "admin/tools/statementabbruch.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"

TErgebnis<> _Statement_Beenden(mv::db::Database* Db, int StatementId)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(Db);
    t.setParams(datenzugriff::rcParameter());
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Beenden des Statements."), [&] {
        datenzugriff::ausfuehren(&t, QStringLiteral("delete from MON$STATEMENTS where MON$STATEMENT_ID = :ID"),
                                 {{QStringLiteral("ID"), StatementId}});
    });
}
