#pragma once
// The buffered query: a select statement with ":NAME" parameters, fetched on
// demand into the dataset's records, and optional statements that write
// changes back (insert, modify, delete; "OLD_<field>" parameters take the
// values before the change) and re-read a record (refresh). Without them the
// query is read-only. Running a statement that returns no rows: execSql().
#include <QStringList>
#include <functional>

#include "platform/db/dataset.h"
#include "platform/db/dbobject.h"
#include "platform/db/params.h"

namespace mv::db {

class Database;
class Transaction;
class SqlStatement;
class MasterLink;

class Query : public DataSet, public DbObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    Query(Database* db, Transaction* t, QObject* parent = nullptr);
    ~Query() override;

    QString sql() const { return m_sql; }
    void setSql(const QString& sql);
    // appends one line (the statement is built line by line)
    void addSql(const QString& line);
    void clearSql() { setSql(QString()); }

    QString insertSql() const { return m_insertSql; }
    void setInsertSql(const QString& s) { m_insertSql = s; }
    QString modifySql() const { return m_modifySql; }
    void setModifySql(const QString& s) { m_modifySql = s; }
    QString deleteSql() const { return m_deleteSql; }
    void setDeleteSql(const QString& s) { m_deleteSql = s; }
    QString refreshSql() const { return m_refreshSql; }
    void setRefreshSql(const QString& s) { m_refreshSql = s; }

    // Writing only what changed: a modified record is written by an update
    // of those listed columns whose values the edit changed (nothing when
    // none did), found by its key and by the values of those columns as they
    // were read (or that already hold the values written). When another
    // connection changed one of them since or deleted the record, nothing is
    // written and UpdateConflict is raised with the text of conflictText (a
    // plain one without it); a record being edited stays in edit with the
    // values typed, and cancelling that edit reads the record as it is
    // stored now. A record another connection is writing right now raises
    // the lock conflict at once (a "nowait" transaction waits for nobody).
    // Set, it takes the place of the modify statement. Blob columns are
    // written when changed but not compared.
    void setChangedColumnsWrite(const QString& table, const QString& keyField, const QStringList& columns);
    bool changedColumnsWrite() const { return !m_changedTable.isEmpty(); }
    enum class Conflict { Changed, Deleted };
    std::function<QString(Query&, Conflict, const QString& table, const QString& keyField, const QVariant& key)>
        conflictText;

    // false: ":" in the text is not a parameter (PSQL bodies)
    bool paramCheck() const { return m_paramCheck; }
    void setParamCheck(bool on) { m_paramCheck = on; }

    Params& params();
    Param& paramByName(const QString& name) { return params().byName(name); }

    void prepare();
    void unprepare();
    bool prepared() const;

    // runs a statement that returns no rows; its transaction is started when
    // not active and not committed
    void execSql();
    int rowsAffected() const;

    // detail query: parameters named like fields of the master take their
    // values, and the query reopens when the master moves
    DataSource* masterSource() const { return m_masterSource; }
    void setMasterSource(DataSource* master);

    bool canModify() const override;
    // re-reads the current record through the refresh statement
    void refreshRecord();

    // DbObject
    void transactionEnding() override;
    void databaseClosing() override;
    QString componentName() const override { return objectName(); }

    QByteArray readBlob(const Field& f, const RecordValues& r) const override;

protected:
    void internalOpen() override;
    void internalClose() override;
    bool internalFetch(RecordValues& r) override;
    void internalInsert(const RecordValues& values) override;
    void internalModify(const RecordValues& values, const RecordValues& old) override;
    void internalDelete(const RecordValues& old) override;
    bool internalRefreshRecord(RecordValues& values) override;
    bool internalCancel(RecordValues& current) override;
    void touched() override;

private:
    friend class MasterLink;
    void runUpdate(const QString& sql, const RecordValues& values, const RecordValues* old);
    void writeChangedColumns(const RecordValues& values, const RecordValues& old);
    [[noreturn]] void raiseConflict(Conflict kind, const QVariant& key);
    // the first row of a statement into the values, its columns by name;
    // false when it found none
    bool readRecord(const QString& sql, const std::function<QVariant(const QString&)>& value, RecordValues& values);
    void masterChanged();
    SqlStatement& select();
    // the statement to the connection for another query of the same text
    void releaseSelect();

    QString m_sql, m_insertSql, m_modifySql, m_deleteSql, m_refreshSql;
    QString m_changedTable, m_changedKey;
    QStringList m_changedColumns;
    // the key of the record whose edit met a conflict: read again on cancel
    QVariant m_rereadKey;
    bool m_paramCheck = true;
    Params m_params;
    std::unique_ptr<SqlStatement> m_select;
    bool m_ranSql = false;  // the select statement holds the count of execSql
    DataSource* m_masterSource = nullptr;
    std::unique_ptr<MasterLink> m_masterLink;
};

} // namespace mv::db
