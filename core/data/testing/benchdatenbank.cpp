/*
 * Opens a private copy of the template database and runs SQL on it through one shared transaction.
 * ausfuehren leaves that transaction open, while festschreiben and wert commit it, together with
 * whatever earlier calls left pending in it.
 */
#include "core/data/testing/benchdatenbank.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

BenchDatenbank::BenchDatenbank()
{
    path = copyOfTemplate();
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    ta.setDefaultDatabase(&db);
    ta.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

BenchDatenbank::~BenchDatenbank()
{
    // dg is destroyed only after this body, so the global pointer is cleared first.
    if (dg)
        _dataGlobal = nullptr;
    // Open work has to end before the connection closes, and the connection before its file is
    // removed.
    if (ta.active())
        ta.commit();
    db.close();
    removeDatabaseFile(path);
}

void BenchDatenbank::ausfuehren(const QString& sql)
{
    mv::db::Statement s(&db, &ta);
    s.setParamCheck(false);
    s.setSql(sql);
    ta.ensureActive();
    s.execQuery();
}

void BenchDatenbank::festschreiben(const QString& sql)
{
    ausfuehren(sql);
    ta.commit();
}

QVariant BenchDatenbank::wert(const QString& sql)
{
    mv::db::Query q;
    q.setDatabase(&db);
    q.setTransaction(&ta);
    q.setSql(sql);
    ta.ensureActive();
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    ta.commit();
    return v;
}

T_dataGlobal& BenchDatenbank::dataGlobalAnbinden()
{
    dg = std::make_unique<T_dataGlobal>();
    dg->setHauptDatenbank(&db, &ta);
    _dataGlobal = dg.get();
    return *dg;
}

} // namespace mv::testing
