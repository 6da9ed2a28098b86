#pragma once
// A memory table with a change log and a transaction of its own: the rows as
// they were when the table was opened or loaded stay known, so that the
// changes since then can be cancelled (CancelUpdates) or, in a table bound
// to the database (TqvIBMemTable), written in one step (ApplyUpdates).
//
// The change log is the dataset's cached updates, always on here: posts and
// deletes only change the table; the log holds each changed row with its
// values at the last check point (open, load, successful apply).
#include "platform/db/memorydataset.h"

class TqvMemTable : public mv::db::MemoryDataSet {
    Q_OBJECT
public:
    explicit TqvMemTable(QObject* parent = nullptr);

    // true while the table is filled by its load operation (handlers that
    // should not react to loaded rows test it)
    bool Loading() const { return m_loading; }

    // Empties the table and copies every row of `source`; the loaded rows
    // are the unchanged base (empty change log), no insert or post event
    // fires for them, controls are updated once at the end. The table's
    // transaction starts.
    void LoadFromDataSet(mv::db::DataSet& source);

    // Finishes a pending edit, then writes the change log
    // (InternalApplyUpdates) and returns its result: 0 when done. When it is
    // done the table's transaction ends, so CancelUpdates changes nothing
    // until the next open or load.
    int ApplyUpdates();
    // Returns the rows to their state when the table's transaction started
    // (open, load or the last cancel); nothing when no transaction runs.
    void CancelUpdates();
    // true from open / load until an apply
    bool TransactionActive() const { return m_transactionActive; }

protected:
    // writes the change log; the plain memory table has nowhere to write
    virtual int InternalApplyUpdates() { return 0; }

    void internalOpen() override;
    void internalClose() override;
    // the table's transaction starts (open, load)
    void startTransaction() { m_transactionActive = true; }
    void setLoading(bool on) { m_loading = on; }

private:
    bool m_loading = false;
    bool m_transactionActive = false;
};
