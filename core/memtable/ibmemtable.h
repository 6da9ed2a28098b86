#pragma once
// A memory table bound to a query of the database: filled from the query in
// a short transaction of its own, edited in memory (grids), and written back
// in one step through the query's insert, modify and delete statements.
//
// Writing (ApplyUpdates) runs every change of the log in ONE private
// transaction: all or nothing. Statement parameters take the values of the
// table's fields of the same name; "OLD_<field>" parameters take the field's
// value at the last check point (the row as it was loaded), so a changed key
// still finds its row. A query set to write only changed columns
// (mv::db::Query::setChangedColumnsWrite) writes a changed row that way:
// only the columns whose values changed, refused (mv::db::UpdateConflict,
// with the query's conflict text) when another workstation changed one of
// them since the row was loaded. When a statement fails, the transaction is rolled
// back, the change log stays as it was (the changes can be applied again or
// cancelled), an error box shows the message and ApplyUpdates returns -1.
//
// With CachedUpdates off (write-through), each post and each delete is
// written at once in a private transaction of its own; a failure raises the
// error to the caller and leaves the row being edited.
#include <QPointer>
#include <memory>

#include "core/memtable/memtable.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

namespace mv::db {
class Transaction;
}

class TqvIBMemTable : public TqvMemTable {
    Q_OBJECT
public:
    explicit TqvIBMemTable(QObject* parent = nullptr);
    ~TqvIBMemTable() override;

    // the query the table is filled from and whose statements write the
    // changes back; forgotten when the query is destroyed
    mv::db::Query* IBDataset() const { return m_ibDataset.data(); }
    void setIBDataset(mv::db::Query* q) { m_ibDataset = q; }

    // values for the query's parameters, matched by name when loading
    mv::db::Params& Params() { return m_params; }

    // true (default): changes are written by ApplyUpdates; false: every post
    // and delete writes at once (see above)
    bool CachedUpdates() const { return cachedUpdates(); }
    void setCachedUpdates(bool on) { mv::db::DataSet::setCachedUpdates(on); }

    // Fills the table from the query (nothing without one): the query runs
    // with the values of Params in a private read-committed transaction and
    // is closed again; the AfterOpen event fires once at the end. Errors
    // reach the caller; the query keeps its own transaction in any case.
    void LoadFromIBDataset();

    // posts the current record; then ApplyUpdates when `force` is true or
    // CachedUpdates is off. Returns the result of ApplyUpdates (0 without).
    int PostAndApply(bool force);

    // Set-up actions (what the form designer's check boxes did):
    // UpdateFields adds the query's fields the table lacks (name, type,
    // size, required) and removes the table's fields the query no longer
    // has (message "Feld "X" wird entfernt" for each), then "Feldliste wurde
    // aktualisiert"; the table must be closed.
    bool UpdateFields() const { return false; }
    void setUpdateFields(bool on);
    // UpdateParams: Params gets one entry per parameter of the query, then
    // "Parameter wurden aktualisiert".
    bool UpdateParams() const { return false; }
    void setUpdateParams(bool on);

protected:
    // writes the change log (see above): 0 done, -1 failed (reported);
    // without a query raises "Objekt hat kein IBDataset.\r(InternalApplyUpdates)"
    int InternalApplyUpdates() override;

    void internalInsert(const mv::db::RecordValues& values) override;
    void internalModify(const mv::db::RecordValues& values, const mv::db::RecordValues& old) override;
    void internalDelete(const mv::db::RecordValues& old) override;

private:
    class DeltaHandler;
    friend class DeltaHandler;
    // the private transaction on the query's database (loading, writing)
    std::unique_ptr<mv::db::Transaction> privateTransaction() const;
    // writes one change through a delta handler of its own (write-through)
    void writeAtOnce(int kind, const mv::db::RecordValues& values, const mv::db::RecordValues* old);

    QPointer<mv::db::Query> m_ibDataset;
    mv::db::Params m_params;
    DeltaHandler* m_delta = nullptr;  // while an apply runs
};
