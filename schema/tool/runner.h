#pragma once
// One connection and one open transaction for schema statements. A failing
// statement rolls the transaction back and is reported with its file and
// line; so is a failure at commit (Firebird carries out much of the DDL
// then), at the statement that declares the object the error names.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/transactionscope.h"
#include "schema/tool/basics.h"
#include "schema/tool/script.h"

namespace mv::schema {

class Runner {
public:
    // forceWrite: -1 leaves the database's synchronous writes as they are,
    // 0/1 switches them off/on
    Runner(const QString& path, const BuildOptions& options, const QString& dir, int forceWrite = -1);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // runs `sql` (default: the statement's own text) in the open transaction;
    // `object` is the object it changes (default: the one the text names)
    // for reporting a failure at commit
    void run(const ScriptStatement& s, const QString& sql, const QString& object = QString());
    void run(const ScriptStatement& s) { run(s, s.sql); }
    // like run, with the statement's rows affected
    int runCounted(const ScriptStatement& s, const QString& sql, const QString& object = QString());
    // commits the step's statements; a step that is not committed is
    // rolled back (at the next failure, or when the runner goes)
    void commitStep();
    // true when statements ran since the last commit or rollback
    bool pending() const { return !m_done.empty(); }

    // the rows of a query in the open transaction
    std::vector<QVariantList> rows(const QString& sql);
    QVariant scalar(const QString& sql);

    mv::db::Database& db() { return m_db; }
    const QString& dir() const { return m_dir; }

private:
    [[noreturn]] void fail(const QString& where, const QString& message);
    // the running step's scope, begun with its first statement
    void begin();

    QString m_dir;
    mv::db::Database m_db;
    mv::db::Transaction m_tr;
    mv::db::Statement m_stmt;
    std::optional<mv::db::TransactionScope> m_step;
    struct Done {
        ScriptStatement statement;
        QString object;
    };
    std::vector<Done> m_done;
};

// the connection parameters of the tool's connections
QStringList connectionParams(const BuildOptions& options);

} // namespace mv::schema
