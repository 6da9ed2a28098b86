#pragma once
// The buffered query: a select statement with ":NAME" parameters, fetched on
// demand into the dataset's records, and optional statements that write
// changes back (insert, modify, delete; "OLD_<field>" parameters take the
// values before the change) and re-read a record (refresh). Without them the
// query is read-only. Running a statement that returns no rows: execSql().
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/dataset.h"
#include "platform/db/dbobject.h"
#include "platform/db/error.h"
#include "platform/db/params.h"

namespace mv::db {

class Database;
class Transaction;
class SqlStatement;
class MasterLink;

enum class WriteConflict { Changed, Deleted };

// The write of a changed record by the columns the change touched, for any
// dataset whose fields carry the table's columns (a query's own records, a
// memory table's rows): an update of those columns whose value differs
// from the one read, where the key matches and each of them still holds
// the value read (or already the value written); text blobs compared by
// their whole content. With keyWritten a key column the change touched is
// written too (the record found by its key as read); otherwise a key is
// never updated.
struct ChangedColumns {
    // keyField: the key column, or the columns of a compound key separated
    // by ";" ("FORMULARNR;RUBRIKNR")
    QString table, keyField;
    QStringList columns;  // the key left out
    bool keyWritten = false;

    QStringList keyFields() const;
    // the record's key: its key column's value; of a compound key the
    // values as text joined by "|" (as the table SATZAENDERUNG keeps it)
    QVariant keyOf(const DataSet& fields, const RecordValues& r) const;

    // a record's columns as stored at one moment, by column name
    struct Stored {
        QVariant key;
        QHash<QString, QVariant> values;
        bool isFor(const QVariant& k) const;
    };

    // Writes the record in `t` (nothing when no column changed). A column
    // that `kept` holds (for the record's key) is compared with that value
    // instead of the one read. Without a conflict: nothing returned. When
    // another connection changed one of the columns or deleted the record:
    // nothing is written, the kind is returned and `now` receives the
    // record's columns as stored now (the values stay empty when deleted).
    std::optional<WriteConflict> write(Database* db, Transaction* t, const DataSet& fields, const RecordValues& values,
                                       const RecordValues& old, const QString& traceName, const Stored* kept = nullptr,
                                       Stored* now = nullptr) const;
};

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
    // were read (or that already hold the values written); text blobs are
    // compared by their whole content. When another connection changed one
    // of them since or deleted the record, nothing is written and
    // UpdateConflict is raised with the text of conflictText (a plain one
    // without it); a record being edited stays in edit with the values
    // typed, and cancelling that edit reads the record as it is stored now.
    // A record another connection is writing right now raises the lock
    // conflict at once (a "nowait" transaction waits for nobody). Set, it
    // takes the place of the modify statement. keyField: one column or the
    // columns of a compound key separated by ";"; writeKey: a changed key is
    // written too (else a key is never updated).
    void setChangedColumnsWrite(const QString& table, const QString& keyField, const QStringList& columns,
                                bool writeKey = false);
    bool changedColumnsWrite() const { return !m_changed.table.isEmpty(); }
    const ChangedColumns& changedColumns() const { return m_changed; }
    using Conflict = WriteConflict;
    // the text of a refusal; `t` is the transaction the write ran in
    std::function<QString(Transaction* t, Conflict, const QString& table, const QString& keyField, const QVariant& key)>
        conflictText;
    // the refusal of a changed-columns write of the record of that key, its
    // text from conflictText
    UpdateConflict conflict(Transaction* t, Conflict kind, const QVariant& key) const;
    // After a refused save the user keeps his typed values (he was told of
    // the other workstation's change): the record's next save writes them
    // over the values stored at the refusal, and is refused again only when
    // the record changed again since. False when no save was refused (or
    // the record was deleted); the knowledge goes with a cancelled edit, a
    // successful save of the record and the query's closing.
    bool keepTypedValues();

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
    // the first row of a statement into the values, its columns by name;
    // false when it found none
    bool readRecord(const QString& sql, const std::function<QVariant(const QString&)>& value, RecordValues& values);
    void masterChanged();
    SqlStatement& select();
    // the statement to the connection for another query of the same text
    void releaseSelect();

    QString m_sql, m_insertSql, m_modifySql, m_deleteSql, m_refreshSql;
    ChangedColumns m_changed;
    // the key of the record whose edit met a conflict: read again on cancel
    QVariant m_rereadKey;
    // the record's columns as stored when its save was last refused, and
    // those the user keeps his values over (keepTypedValues)
    ChangedColumns::Stored m_refused, m_kept;
    bool m_paramCheck = true;
    Params m_params;
    std::unique_ptr<SqlStatement> m_select;
    bool m_ranSql = false;  // the select statement holds the count of execSql
    DataSource* m_masterSource = nullptr;
    std::unique_ptr<MasterLink> m_masterLink;
};

} // namespace mv::db
