#pragma once
// The selected day cells of a time grid, in the order they were selected, and
// the anchor from which Shift-clicks and arrow keys start.
#include <QDate>
#include <vector>

class TDispTimeGrid;
class TSTimeGridRow;
class TSTimeGridItem;
class TSTimeGridCell;

// One selected cell: a day of an item line of a row.
struct TimeGridSelectionEntry {
    QDate Date;
    TSTimeGridRow* Row = nullptr;
    TSTimeGridItem* Item = nullptr;
};

class TDispTimeGridSelection {
public:
    explicit TDispTimeGridSelection(TDispTimeGrid* grid);

    // Index of the entry: an existing one without events; otherwise the
    // grid's before-select check is asked (-1 on refusal), the entry appended,
    // the select-cell event raised and the selected cells repainted.
    int Add(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date);
    int AddCell(TSTimeGridCell* cell);
    // Removes the entry and repaints its cell.
    void Delete(int index);
    void RemoveCell(TSTimeGridCell* cell);
    void Clear();
    int IndexOf(const TSTimeGridRow* row, const TSTimeGridItem* item, const QDate& date) const;
    int IndexOfCell(const TSTimeGridCell* cell) const;
    TimeGridSelectionEntry GetItem(int index) const;
    int Count() const { return int(m_entries.size()); }

    // Repaint lock; at 0 all selected cells are repainted.
    void BeginUpdate();
    void EndUpdate();

    // Start of Shift selection and of the arrow keys; no date = no anchor.
    TimeGridSelectionEntry Anchor() const { return m_anchor; }
    bool HasAnchor() const { return m_anchor.Date.isValid() && m_anchor.Row && m_anchor.Item; }
    void SetAnchor(const TimeGridSelectionEntry& anchor) { m_anchor = anchor; }
    void ClearAnchor() { m_anchor = {}; }

    TDispTimeGrid* Grid() const { return m_grid; }

private:
    friend class TDispTimeGrid;
    void repaintSelected() const;
    // Drops every entry (and the anchor) that refers to the row; no events.
    void forgetRow(const TSTimeGridRow* row);

    TDispTimeGrid* m_grid;
    std::vector<TimeGridSelectionEntry> m_entries;
    int m_lock = 0;
    TimeGridSelectionEntry m_anchor;
};
