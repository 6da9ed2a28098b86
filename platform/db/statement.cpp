/*
 * Runs SQL through SqlStatement in two forms: a statement whose result rows are read one at a
 * time, and a stored procedure call whose parameter names come from the catalogue. Statement keeps
 * a single row buffer; a cursor fetch and an execute that returns a row both write into it, and
 * the fields read from it. Layout and buffer size are known after preparing, so execQuery and
 * execProc prepare by themselves first. StoredProcedure takes its prepared call from the Database
 * where one is kept, and gives it back on a name change or its own destruction.
 */
#include "platform/db/statement.h"

#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sqlstatement.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"

namespace mv::db {

Statement::Statement(QObject* parent) : QObject(parent) {}

Statement::Statement(Database* db, Transaction* t, QObject* parent) : QObject(parent)
{
    setDatabase(db);
    setTransaction(t);
}

Statement::~Statement()
{
    close();
}

void Statement::setSql(const QString& sql)
{
    // The open cursor belongs to the old text. m_stmt itself gets the new text at the next
    // prepareStatement; m_paramCheck is read here, so set it before the text if it is to decide
    // the parameter names.
    close();
    m_sql = sql;
    m_params.setNames(m_paramCheck ? parseSqlParams(sql).names : QStringList());
}

void Statement::addSql(const QString& line)
{
    // Goes through setSql, so each added line closes the cursor and takes the parameter names from
    // the whole text so far.
    setSql(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line);
}

void Statement::prepare()
{
    // An explicit prepare sets the row to NULL even if nothing had to be prepared anew; execQuery
    // passes false and keeps the row buffer.
    prepareStatement(true);
}

void Statement::prepareStatement(bool freshRow)
{
    prepareUse();
    if (!m_stmt)
        m_stmt = std::make_unique<SqlStatement>();
    m_stmt->setSql(m_sql, m_paramCheck);
    m_stmt->setTraceName(objectName());
    m_stmt->prepare(effectiveDatabase(), transaction());
    // A changed preparation count means the columns and their offsets may differ, so the old
    // fields and buffer no longer fit.
    if (freshRow || !m_row || m_fieldsPreparation != m_stmt->preparation())
        buildFields();
}

void Statement::buildFields()
{
    const auto& layout = m_stmt->outputLayout();
    const QStringList& names = m_stmt->outputNames();
    bool same = m_fields.size() == layout.size();
    for (size_t i = 0; same && i < layout.size(); ++i)
        same = m_fields[i]->fieldName() == names[qsizetype(i)].toUpper();
    if (!same) {
        // Destroys the Field objects: pointers and references given out by field(), findField() or
        // fieldByName() end here.
        m_fields.clear();
        int blobs = 0;
        for (size_t i = 0; i < layout.size(); ++i) {
            FieldLayout l = layout[i];
            // Numbers the blob columns on their own, as indexes into m_row->blobs: for ID, blob,
            // NAME, blob the indexes are -1, 0, -1, 1.
            l.blobIndex = l.sqlType == kSqlBlob ? blobs++ : -1;
            m_fields.push_back(std::make_unique<Field>(this, int(i), names[qsizetype(i)].toUpper(), fieldTypeOf(l), l));
        }
    }
    // Counted again from the fields, because the loop above is skipped when they are kept.
    int blobs = 0;
    for (const auto& f : m_fields)
        if (f->layout().blobIndex >= 0)
            ++blobs;
    m_row = std::make_unique<RecordValues>(m_stmt->outputSize(), blobs, 0);
    for (const auto& f : m_fields)
        values::setNull(f->layout(), m_row->buf.get(), true);
    m_fieldsPreparation = m_stmt->preparation();
}

void Statement::execQuery()
{
    // Closing first means that a prepare or execute that throws leaves eof() true and no current
    // row.
    close();
    prepareStatement(false);
    m_hasRow = false;
    if (m_stmt->hasCursor()) {
        m_stmt->open(transaction(), m_params);
        m_open = true;
        m_eof = false;
        // Reads the first row at once. With an empty result eof() is already true afterwards,
        // while open() stays true until close().
        next();
        m_countInStatement = false;  // a select changes nothing
    } else {
        // the row of the run before is no longer the statement's
        if (!m_fields.empty()) {
            for (auto& b : m_row->blobs)
                b.reset();
            for (const auto& f : m_fields)
                values::setNull(f->layout(), m_row->buf.get(), true);
        }
        m_stmt->execute(transaction(), m_params, m_row->buf.get());
        m_countInStatement = true;
        // Result columns without a cursor are taken as one returned row, as with insert ...
        // returning. There is no cursor to read on, so the following next() just sets eof().
        m_hasRow = !m_fields.empty();
        m_open = m_hasRow;
        m_eof = !m_hasRow;
    }
}

int Statement::rowsAffected() const
{
    return m_countInStatement && m_stmt ? m_stmt->rowsAffected() : 0;
}

void Statement::next()
{
    if (!m_open || !m_stmt || !m_stmt->cursorOpen()) {
        m_eof = true;
        m_hasRow = false;
        return;
    }
    // The blob entries belong to the row whose buffer the fetch is about to overwrite.
    for (auto& b : m_row->blobs)
        b.reset();
    if (m_stmt->fetch(m_row->buf.get())) {
        m_hasRow = true;
    } else {
        m_eof = true;
        m_hasRow = false;
        // The cursor is released as soon as the last row has been passed, without waiting for
        // close(); a further next() then stops at the check above.
        m_stmt->closeCursor();
    }
}

// Ends the cursor but keeps the prepared statement for the next execQuery. m_countInStatement is
// left alone, so rowsAffected() still answers after a close.
void Statement::close()
{
    if (m_stmt)
        m_stmt->closeCursor();
    m_open = false;
    m_eof = true;
    m_hasRow = false;
}

void Statement::transactionEnding()
{
    close();
    // The count is otherwise asked from the server on first use, which would be too late once the
    // transaction has ended.
    if (m_countInStatement && m_stmt)
        m_stmt->keepRowsAffected();
}

void Statement::databaseClosing()
{
    close();
    // Frees the server's statement but keeps the SqlStatement object, which the next
    // prepareStatement prepares again.
    if (m_stmt)
        m_stmt->free();
}

Field* Statement::findField(const QString& name) const
{
    // Field names are stored in upper case, so " id " finds ID. Of several columns with the same
    // name the first is returned.
    const QString key = name.trimmed().toUpper();
    for (const auto& f : m_fields)
        if (f->fieldName() == key)
            return f.get();
    return nullptr;
}

Field& Statement::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw Error(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(objectName(), name));
    return *f;
}

unsigned Statement::recordSize() const
{
    return m_stmt ? m_stmt->outputSize() : 0;
}

const RecordValues* Statement::activeValues() const
{
    // The buffer outlives the row, so the flag and not the pointer tells whether there are values
    // to read.
    return m_hasRow ? m_row.get() : nullptr;
}

QByteArray Statement::readBlob(const Field& f, const RecordValues& r) const
{
    // The row buffer holds the blob's id at the field's offset; the contents are read with it in
    // the current transaction.
    return SqlStatement::readBlob(effectiveDatabase(), transaction(), r.buf.get() + f.layout().offset);
}

// --- stored procedure --------------------------------------------------------

StoredProcedure::StoredProcedure(QObject* parent) : QObject(parent) {}

StoredProcedure::StoredProcedure(Database* db, Transaction* t, const QString& name, QObject* parent)
    : QObject(parent)
{
    setDatabase(db);
    setTransaction(t);
    setStoredProcName(name);
}

StoredProcedure::~StoredProcedure()
{
    releaseStatement();
}

void StoredProcedure::releaseStatement()
{
    if (!m_stmt)
        return;
    Database* db = effectiveDatabase();
    // A statement is worth keeping if it is prepared on the current connection; reset() below
    // destroys one that was not handed over.
    if (db && m_stmt->preparedOn(db))
        db->keepStatement(std::move(m_stmt));
    m_stmt.reset();
}

void StoredProcedure::setStoredProcName(const QString& name)
{
    // The name goes unquoted into the call text, so it must be a plain identifier: P_1 passes, "P
    // 1" throws. An empty name is accepted and leaves the object without a procedure.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!name.isEmpty() && !ident.match(name.trimmed()).hasMatch())
        throw Error(QStringLiteral("Ungültiger Prozedurname '%1'").arg(name));
    // Names are compared in upper case, so setting the same name again keeps the parameters and
    // their values. A different name drops both.
    if (name.trimmed().toUpper() == m_name)
        return;
    m_name = name.trimmed().toUpper();
    m_described = false;
    releaseStatement();
    m_params.removeAll();
}

Params& StoredProcedure::params()
{
    // Describes the procedure on first access. After a failure m_described is still false, so each
    // later call tries again.
    if (!m_described && !m_name.isEmpty() && effectiveDatabase() && transaction()) {
        try {
            prepare();
        } catch (const Error&) {
            // parameters stay empty; execProc reports the error
        }
    }
    return m_params;
}

void StoredProcedure::prepare()
{
    if (m_described && m_stmt && m_stmt->prepared())
        return;
    if (m_name.isEmpty())
        throw Error(QStringLiteral("%1: Kein Prozedurname angegeben").arg(componentName()));
    prepareUse();
    Database* db = effectiveDatabase();
    // The parameter names: kept by the connection together with the call's
    // prepared statement, whose text names them. A statement prepared anew
    // reads them from the catalogue again: the schema tool may have altered
    // the procedure from its own connection since they were kept, and
    // values given by name must not go to the parameters that stood at
    // their places before.
    const Database::ProcedureSignature* bekannt = db->procedureSignature(m_name);
    // The kept names are used if a kept statement comes with them, which saves the catalogue
    // query. Otherwise the names are read, remembered, and the call is prepared with them.
    if (!bekannt || !prepareCall(*bekannt, true)) {
        const Database::ProcedureSignature signatur = readSignature();
        db->rememberProcedure(m_name, signatur);
        prepareCall(signatur);
    }
    m_described = true;
}

Database::ProcedureSignature StoredProcedure::readSignature()
{
    SqlStatement meta;
    // Ordering by type and number gives the inputs in their declared order, which the call depends
    // on because its arguments go by position.
    meta.setSql(QStringLiteral("select trim(rdb$parameter_name), rdb$parameter_type from rdb$procedure_parameters "
                               "where rdb$procedure_name = :NAME order by rdb$parameter_type, rdb$parameter_number"),
                true);
    meta.prepare(effectiveDatabase(), transaction());
    meta.open(transaction(), [this](const QString&) { return QVariant(m_name); });
    std::vector<char> buf(meta.outputSize());
    QStringList inputs, outputs;
    const auto& l = meta.outputLayout();
    while (meta.fetch(buf.data())) {
        const QString pname = values::decode(l[0], buf.data(), nullptr).toString().trimmed().toUpper();
        const int kind = values::decode(l[1], buf.data(), nullptr).toInt();
        (kind == 0 ? inputs : outputs) << pname;
    }
    meta.closeCursor();
    if (inputs.isEmpty() && outputs.isEmpty()) {
        // a procedure without parameters, or none at all: check it exists
        SqlStatement exists;
        exists.setSql(QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = :NAME"), true);
        exists.prepare(effectiveDatabase(), transaction());
        exists.open(transaction(), [this](const QString&) { return QVariant(m_name); });
        std::vector<char> b(exists.outputSize());
        exists.fetch(b.data());
        const qint64 n = values::rawInteger(exists.outputLayout()[0], b.data());
        exists.closeCursor();
        if (n == 0)
            throw Error(QStringLiteral("Prozedur %1 nicht vorhanden").arg(m_name));
    }
    return {inputs, outputs};
}

bool StoredProcedure::prepareCall(const Database::ProcedureSignature& signatur, bool nurGehalten)
{
    releaseStatement();
    QStringList marks;
    for (const QString& in : std::as_const(signatur.inputs))
        marks << QStringLiteral(":\"%1\"").arg(in);
    // For inputs A and B of procedure P the text is: execute procedure P (:"A", :"B"). Without
    // inputs the brackets are left out. The same text is what a kept statement is looked up by.
    QString sql = QStringLiteral("execute procedure ") + m_name;
    if (!marks.isEmpty())
        sql += QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    Database* db = effectiveDatabase();
    // a statement of the same call prepared before on this connection
    std::unique_ptr<SqlStatement> stmt = db->takeStatement(sql, true);
    // Returns before the parameter list is touched, so prepare() can read the signature and call
    // again.
    if (!stmt && nurGehalten)
        return false;
    m_inputs = signatur.inputs;
    m_outputs = signatur.outputs;
    m_params.setNames(m_inputs + m_outputs);
    for (const QString& o : std::as_const(m_outputs))
        m_params.byName(o).setOutput(true);
    m_stmt = std::move(stmt);
    if (!m_stmt) {
        m_stmt = std::make_unique<SqlStatement>();
        m_stmt->setSql(sql, true);
    }
    m_stmt->setTraceName(objectName().isEmpty() ? m_name : objectName());
    m_stmt->prepare(db, transaction());
    return true;
}

void StoredProcedure::execProc()
{
    prepare();
    prepareUse();
    // Clears the results of the call before, so they cannot be taken for new ones if the execute
    // throws.
    for (const QString& o : m_outputs)
        m_params.byName(o).clear();
    std::vector<char> out(m_stmt->outputSize());
    m_stmt->execute(transaction(), m_params, out.data());
    const auto& layout = m_stmt->outputLayout();
    const QStringList& names = m_stmt->outputNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Result columns are matched to parameters by name; a column without a parameter is passed
        // over.
        Param* p = m_params.find(names[i]);
        if (!p)
            continue;
        const FieldLayout& l = layout[size_t(i)];
        if (l.sqlType == kSqlBlob) {
            if (values::isNull(l, out.data())) {
                p->clear();
            } else {
                // The output row holds just the blob's id, so the contents must be fetched before
                // decode can build the value.
                const QByteArray bytes = SqlStatement::readBlob(effectiveDatabase(), transaction(), out.data() + l.offset);
                p->setValue(values::decode(l, out.data(), &bytes));
            }
        } else {
            p->setValue(values::decode(l, out.data(), nullptr));
        }
    }
}

void StoredProcedure::unprepare()
{
    // Drops the statement instead of giving it back to the connection as releaseStatement does;
    // the next use describes the procedure again.
    m_stmt.reset();
    m_described = false;
}

void StoredProcedure::databaseClosing()
{
    if (m_stmt)
        m_stmt->free();
    m_described = false;
}

} // namespace mv::db
