#pragma once
// An unbuffered statement: runs SQL with ":NAME" parameters; a select is read
// one row at a time (execQuery reads the first row, next() the following,
// eof() at the end). Its fields are read-only.
#include <QObject>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/dbobject.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/fieldowner.h"
#include "platform/db/params.h"
#include "platform/db/record.h"

namespace mv::db {

class SqlStatement;

class Statement : public QObject, public DbObject, public FieldOwner {
    Q_OBJECT
public:
    explicit Statement(QObject* parent = nullptr);
    Statement(Database* db, Transaction* t, QObject* parent = nullptr);
    ~Statement() override;

    QString sql() const { return m_sql; }
    void setSql(const QString& sql);
    void addSql(const QString& line);
    void clearSql() { setSql(QString()); }
    bool paramCheck() const { return m_paramCheck; }
    void setParamCheck(bool on) { m_paramCheck = on; }

    Params& params() { return m_params; }
    Param& paramByName(const QString& name) { return m_params.byName(name); }

    void prepare();
    void execQuery();
    bool eof() const { return m_eof; }
    bool open() const { return m_open; }
    void next();
    void close();
    int rowsAffected() const;

    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int i) const { return *m_fields[size_t(i)]; }
    // bytes of one result row (after prepare)
    unsigned recordSize() const;
    Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;

    // DbObject
    void transactionEnding() override;
    void databaseClosing() override;
    QString componentName() const override { return objectName(); }

    // FieldOwner
    const RecordValues* activeValues() const override;
    RecordValues* editValues() override { return nullptr; }
    void fieldChanged(Field&) override {}
    QByteArray readBlob(const Field& f, const RecordValues& r) const override;
    QString ownerName() const override { return objectName(); }

private:
    // prepares when needed; the fields follow each new preparation, and
    // the row starts NULL when it is fresh or they are new
    void prepareStatement(bool freshRow);
    void buildFields();

    QString m_sql;
    bool m_paramCheck = true;
    Params m_params;
    std::unique_ptr<SqlStatement> m_stmt;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::unique_ptr<RecordValues> m_row;
    quint64 m_fieldsPreparation = 0;  // the preparation the fields were built for
    bool m_open = false;
    bool m_eof = true;
    bool m_hasRow = false;
    bool m_countInStatement = false;  // the statement holds the count of the last execute
};

// A stored procedure called with EXECUTE PROCEDURE: its input and output
// parameters are read from the database; outputs are read after execProc().
// Selectable procedures are read through a Query.
class StoredProcedure : public QObject, public DbObject {
    Q_OBJECT
public:
    explicit StoredProcedure(QObject* parent = nullptr);
    StoredProcedure(Database* db, Transaction* t, const QString& name, QObject* parent = nullptr);
    ~StoredProcedure() override;

    QString storedProcName() const { return m_name; }
    void setStoredProcName(const QString& name);

    // input and output parameters (outputs have isOutput())
    Params& params();
    Param& paramByName(const QString& name) { return params().byName(name); }

    void prepare();
    void execProc();
    void close() {}
    void unprepare();

    void transactionEnding() override {}
    void databaseClosing() override;
    QString componentName() const override { return objectName(); }

private:
    // the call's statement back to the connection for the next call
    void releaseStatement();
    // the parameter names from the catalogue
    Database::ProcedureSignature readSignature();
    // the call's statement for these parameters; with nurGehalten only one
    // the connection kept (false: none kept)
    bool prepareCall(const Database::ProcedureSignature& signatur, bool nurGehalten = false);

    QString m_name;
    Params m_params;
    QStringList m_inputs, m_outputs;
    bool m_described = false;
    std::unique_ptr<SqlStatement> m_stmt;
};

} // namespace mv::db
