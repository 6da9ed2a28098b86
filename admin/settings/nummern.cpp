/*
 * Runs a numbering procedure and returns its output NEXT_ID or, if there is none, ID; a missing
 * transaction or a procedure with neither output raises an error instead of returning a number.
 */
#include "admin/settings/nummern.h"

#include "platform/db/error.h"
#include "platform/db/params.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

int _Neue_Nummer(mv::db::Transaction* t, const QString& Prozedur)
{
    if (!t)
        throw mv::db::Error(QStringLiteral("Keine Transaktion für ") + Prozedur);
    mv::db::StoredProcedure sp(t->defaultDatabase(), t, Prozedur);
    if (!t->active())
        t->start();
    sp.execProc();
    for (const QString& ausgabe : {QStringLiteral("NEXT_ID"), QStringLiteral("ID")}) {
        if (const mv::db::Param* p = sp.params().find(ausgabe))
            return p->asInteger();
    }
    throw mv::db::Error(Prozedur + QStringLiteral(": keine Nummer erhalten"));
}
