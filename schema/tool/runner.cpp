/*
 * Runs schema SQL over one connection, one statement object and a transaction scope that starts
 * with the first statement. runCounted notes each success in m_done, and commitStep uses these
 * notes to trace a deferred error back to its statement. Both hand errors to fail, which ends the
 * step before it throws SchemaError. rows and scalar use the same statement and transaction.
 */
#include "schema/tool/runner.h"

#include "platform/db/error.h"
#include "schema/tool/schemafiles.h"

namespace mv::schema {

QStringList connectionParams(const BuildOptions& options)
{
    return {QStringLiteral("user_name=") + options.user, QStringLiteral("password=") + options.password,
            QStringLiteral("lc_ctype=WIN1252")};
}

Runner::Runner(const QString& path, const BuildOptions& options, const QString& dir, int forceWrite) : m_dir(dir)
{
    QStringList params = connectionParams(options);
    if (forceWrite >= 0)
        params << QStringLiteral("force_write=%1").arg(forceWrite);
    m_db.setDatabaseName(path);
    m_db.setParams(params);
    try {
        m_db.open();
    } catch (const mv::db::Error& e) {
        throw SchemaError(path, e.message());
    }
    m_tr.setDefaultDatabase(&m_db);
    m_tr.setDefaultAction(mv::db::Transaction::Action::Rollback);
    m_tr.setParams({QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("write")});
    m_stmt.setDatabase(&m_db);
    m_stmt.setTransaction(&m_tr);
    m_stmt.setParamCheck(false);
}

Runner::~Runner()
{
    // The scope must end before the connection closes, as its transaction runs on that connection.
    m_step.reset();
    try {
        m_db.close();
    } catch (...) {
    }
}

void Runner::begin()
{
    // A scope whose transaction is no longer active is replaced, otherwise the running step goes
    // on.
    if (!m_step || !m_tr.active())
        m_step.emplace(&m_tr);
}

void Runner::fail(const QString& where, const QString& message)
{
    // The notes go with the step, so pending() is false after a failure.
    m_done.clear();
    m_step.reset();
    throw SchemaError(where, message);
}

void Runner::run(const ScriptStatement& s, const QString& sql, const QString& object)
{
    runCounted(s, sql, object);
}

int Runner::runCounted(const ScriptStatement& s, const QString& sql, const QString& object)
{
    try {
        m_stmt.setSql(sql);
        begin();
        m_stmt.execQuery();
        const int affected = m_stmt.rowsAffected();
        m_stmt.close();
        // Noted only after success, and named from the SQL that ran, which may differ from the
        // statement's own text.
        m_done.push_back({s, object.isEmpty() ? headOf(sql).name : object});
        return affected;
    } catch (const mv::db::Error& e) {
        fail(placeOf(m_dir, s), e.message());
    }
}

void Runner::commitStep()
{
    if (!m_step || !m_tr.active())
        return;
    try {
        m_step->commit();
        m_step.reset();
        m_done.clear();
    } catch (const mv::db::Error& e) {
        // the deferred work failed: the message names the object concerned
        // first ("constraint X on table T", "field F of table T")
        QString where = QStringLiteral("schema");
        const QStringList named = namesIn(e.message());
        // Names are tried in the message's order: for "constraint X on table T" a statement noted
        // for X wins over one for T. With no match the place stays "schema".
        for (auto n = named.begin(); n != named.end() && where == QLatin1String("schema"); ++n) {
            for (const Done& d : m_done) {
                if (d.object == *n) {
                    where = placeOf(m_dir, d.statement);
                    break;
                }
            }
        }
        fail(where, e.message());
    }
}

std::vector<QVariantList> Runner::rows(const QString& sql)
{
    std::vector<QVariantList> out;
    m_stmt.setSql(sql);
    begin();
    m_stmt.execQuery();
    while (!m_stmt.eof()) {
        QVariantList row;
        for (int i = 0; i < m_stmt.fieldCount(); ++i)
            row << m_stmt.field(i).value();
        out.push_back(std::move(row));
        m_stmt.next();
    }
    m_stmt.close();
    return out;
}

QVariant Runner::scalar(const QString& sql)
{
    const auto r = rows(sql);
    // No row gives an invalid QVariant, which toInt() turns into 0.
    return r.empty() || r.front().isEmpty() ? QVariant() : r.front().front();
}

} // namespace mv::schema
