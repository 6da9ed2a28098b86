/*
 * Tracks when changes can still be cancelled: opening and loading start the table's transaction,
 * closing and a successful apply end it, and CancelUpdates acts only in between.
 */
#include "core/memtable/memtable.h"

TqvMemTable::TqvMemTable(QObject* parent) : mv::db::MemoryDataSet(parent)
{
    setCachedUpdates(true);
}

void TqvMemTable::internalOpen()
{
    mv::db::MemoryDataSet::internalOpen();
    startTransaction();
}

void TqvMemTable::internalClose()
{
    m_transactionActive = false;
    mv::db::MemoryDataSet::internalClose();
}

void TqvMemTable::LoadFromDataSet(mv::db::DataSet& source)
{
    m_loading = true;
    disableControls();
    try {
        loadFromDataSet(source);
        commitUpdates();  // check point: the loaded rows are the base
    } catch (...) {
        enableControls();
        m_loading = false;
        throw;
    }
    enableControls();
    m_loading = false;
    startTransaction();
}

int TqvMemTable::ApplyUpdates()
{
    checkBrowseMode();
    const int result = InternalApplyUpdates();
    // Any other result leaves the flag set, so the changes of a failed apply can still be
    // cancelled.
    if (result == 0)
        m_transactionActive = false;
    return result;
}

void TqvMemTable::CancelUpdates()
{
    if (!active() || !m_transactionActive)
        return;
    cancelUpdates();
}
