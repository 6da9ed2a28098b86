/*
 * Keeps the list of selected cells, each a row, an item and a date, with no cell in it twice. The
 * grid can refuse an addition and is told of each accepted one. An addition repaints the whole
 * selection, a removal just its own cell. A counter holds back the repaint after additions until
 * the outermost EndUpdate.
 */
#include "components/timegrid/timegridselection.h"

#include "components/timegrid/disptimegrid.h"

TDispTimeGridSelection::TDispTimeGridSelection(TDispTimeGrid* grid)
    : m_grid(grid)
{
}

int TDispTimeGridSelection::Add(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date)
{
    if (!row || !item || !date.isValid())
        return -1;
    const int existing = IndexOf(row, item, date);
    if (existing >= 0)
        return existing;
    if (!m_grid->DoBeforeSelectCell(row, item, date))
        return -1;
    m_entries.push_back(TimeGridSelectionEntry{date, row, item});
    const int index = Count() - 1;
    m_grid->DoSelectCell(row, item, date);
    // Without the lock, adding four cells to an empty selection repaints 1 + 2 + 3 + 4 = 10 cells;
    // inside a lock the repaint waits for EndUpdate.
    if (m_lock == 0)
        repaintSelected();
    return index;
}

int TDispTimeGridSelection::AddCell(TSTimeGridCell* cell)
{
    if (!cell)
        return -1;
    return Add(cell->Item()->Row(), cell->Item(), cell->GetDate());
}

void TDispTimeGridSelection::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // A copy is needed because erase destroys the element, and the repaint has to run when the
    // cell is no longer in the list.
    const TimeGridSelectionEntry entry = m_entries[size_t(index)];
    m_entries.erase(m_entries.begin() + index);
    m_grid->RepaintCell(entry.Row, entry.Item, entry.Date);
}

void TDispTimeGridSelection::RemoveCell(TSTimeGridCell* cell)
{
    Delete(IndexOfCell(cell));
}

void TDispTimeGridSelection::Clear()
{
    while (!m_entries.empty())
        Delete(0);
}

int TDispTimeGridSelection::IndexOf(const TSTimeGridRow* row, const TSTimeGridItem* item, const QDate& date) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const TimeGridSelectionEntry& e = m_entries[i];
        if (e.Date == date && e.Row == row && e.Item == item)
            return int(i);
    }
    return -1;
}

int TDispTimeGridSelection::IndexOfCell(const TSTimeGridCell* cell) const
{
    if (!cell)
        return -1;
    return IndexOf(cell->Item()->Row(), cell->Item(), cell->GetDate());
}

TimeGridSelectionEntry TDispTimeGridSelection::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_entries[size_t(index)];
}

void TDispTimeGridSelection::BeginUpdate()
{
    ++m_lock;
}

void TDispTimeGridSelection::EndUpdate()
{
    --m_lock;
    // Nested pairs count 2, 1, 0 and repaint at 0. A surplus call is set back to 0, as a negative
    // count would stop Add from repainting.
    if (m_lock <= 0) {
        m_lock = 0;
        repaintSelected();
    }
}

void TDispTimeGridSelection::repaintSelected() const
{
    for (const TimeGridSelectionEntry& e : m_entries)
        m_grid->RepaintCell(e.Row, e.Item, e.Date);
}

// A null row matches every entry, so it empties the list and the anchor.
void TDispTimeGridSelection::forgetRow(const TSTimeGridRow* row)
{
    std::erase_if(m_entries, [row](const TimeGridSelectionEntry& e) { return !row || e.Row == row; });
    if (!row || m_anchor.Row == row)
        m_anchor = {};
}
