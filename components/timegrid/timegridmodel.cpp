/*
 * Holds the rows of the grid and reports their changes to it. A row is created with one item line,
 * whose cells the grid sets up; time entries hang on the item by calendar day, while a cell gets
 * its day from its position. Changes to an entry mark the grid's layout as outdated and repaint
 * one cell, whereas row and frame changes invalidate the whole grid. Before entries or rows are
 * freed the grid is told, so the grid must outlive everything here.
 */
#include "components/timegrid/timegridmodel.h"

#include "components/timegrid/disptimegrid.h"
#include "platform/text/format.h"

#include <QFontMetrics>

// ---------------------------------------------------------------- cell

TSTimeGridCell::TSTimeGridCell(TSTimeGridItem* item, TDispTimeGrid* grid)
    : m_item(item)
    , m_grid(grid)
    , m_color(grid->Color())
{
}

void TSTimeGridCell::SetText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_grid->RepaintCell(m_item->Row(), m_item, GetDate());
}

int TSTimeGridCell::Index() const
{
    // The cell does not store its position, so this searches the line. Adding or deleting cells
    // therefore needs no renumbering.
    const auto& cells = m_item->m_cells;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == this)
            return int(i);
    return -1;
}

QDate TSTimeGridCell::GetDate() const
{
    return m_grid->Date().addDays(Index());
}

int TSTimeGridCell::RowIndex() const
{
    return m_item->Row()->Index();
}

bool TSTimeGridCell::GetSelected() const
{
    // The grid's selection is the one record of selected cells; the cell keeps no flag of its own
    // that could disagree with it.
    return m_grid->Selection().IndexOfCell(this) >= 0;
}

void TSTimeGridCell::SetSelected(bool selected)
{
    if (selected)
        m_grid->Selection().AddCell(this);
    else
        m_grid->Selection().RemoveCell(this);
}

// ---------------------------------------------------------------- time entry

TSTimeGridTime::TSTimeGridTime(TsTimeGridTimes* owner, const QDateTime& start, const QDateTime& end,
                               const QColor& color)
    : m_owner(owner)
    , m_start(start)
    , m_end(end)
    , m_color(color)
{
}

void TSTimeGridTime::SetBound(int kind, const QDateTime& value)
{
    // Only the bound changes: the entry stays in the list of its day even when the new start falls
    // on another date.
    if (kind == 1)
        m_start = value;
    else if (kind == 2)
        m_end = value;
    else
        return;
    repaint();
}

void TSTimeGridTime::SetColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    repaint();
}

void TSTimeGridTime::SetSelected(bool selected)
{
    m_owner->Grid()->setSelectedTime(this, selected);
}

TSTimeGridCell* TSTimeGridTime::GetCell() const
{
    return m_owner->Item()->CellOfDate(m_owner->Date());
}

namespace {

// From the left edge of the first day's cell to the right edge of the last
// day's cell, clipped to the shown days; none when nothing of it is shown.
TimeGridRect spanOfDays(const TSTimeGridItem* item, const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || item->CellCount() == 0)
        return TimeGridRect::none();
    // Example: with seven cells from the 10th, a period from the 8th to the 12th is cut to the
    // 10th to 12th and runs from the left of cell 0 to the right of cell 2. A period ending on the
    // 9th leaves from after to and gives none.
    const QDate gridDate = item->Grid()->Date();
    const QDate shownLast = gridDate.addDays(item->CellCount() - 1);
    const QDate from = std::max(first, gridDate);
    const QDate to = std::min(last, shownLast);
    if (from > to)
        return TimeGridRect::none();
    const TSTimeGridCell* a = item->CellOfDate(from);
    const TSTimeGridCell* b = item->CellOfDate(to);
    // Cells without a recorded area would put -1 into the result as if it were a real edge.
    if (!a || !b || a->Area().isNone() || b->Area().isNone())
        return TimeGridRect::none();
    // The days give only the horizontal extent; top and bottom come from the item line, so the
    // span is as high as the line.
    return TimeGridRect{a->Area().left, item->Area().top, b->Area().right, item->Area().bottom};
}

} // namespace

TimeGridRect TSTimeGridTime::SpanRect() const
{
    return spanOfDays(m_owner->Item(), m_start.date(), m_end.date());
}

void TSTimeGridTime::repaint()
{
    TSTimeGridItem* item = m_owner->Item();
    // The bar's recorded area may no longer match its times, so the layout is marked outdated
    // before the repaint is requested. The repaint covers the cell of the list's day, not the
    // whole span.
    m_owner->Grid()->m_layoutValid = false;
    m_owner->Grid()->RepaintCell(item->Row(), item, m_owner->Date());
}

// ---------------------------------------------------------------- entry list

TsTimeGridTimes::TsTimeGridTimes(TSTimeGridItem* item, const QDate& day)
    : m_item(item)
    , m_day(day)
{
}

TsTimeGridTimes::~TsTimeGridTimes()
{
    // The entries still exist while the grid is told; they are destroyed only after this body.
    // Grid() goes through the item, which must still be there too.
    for (auto& time : m_times)
        Grid()->timeFreed(time.get());
}

TDispTimeGrid* TsTimeGridTimes::Grid() const
{
    return m_item->Grid();
}

TSTimeGridTime* TsTimeGridTimes::Add(const QDateTime& start, const QDateTime& end)
{
    // The list holds pointers to entries, so a returned entry keeps its address when later ones
    // are added. It is valid until Clear or the end of the list.
    m_times.push_back(std::make_unique<TSTimeGridTime>(this, start, end, Grid()->TimeColor()));
    TSTimeGridTime* time = m_times.back().get();
    time->repaint();
    return time;
}

TSTimeGridTime* TsTimeGridTimes::GetTime(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_times[size_t(index)].get();
}

void TsTimeGridTimes::Clear()
{
    if (m_times.empty())
        return;
    // The grid has to hear of each entry before clear() destroys it, since the pointer passed is
    // dead afterwards.
    for (auto& time : m_times)
        Grid()->timeFreed(time.get());
    m_times.clear();
    Grid()->m_layoutValid = false;
    Grid()->RepaintCell(m_item->Row(), m_item, m_day);
}

// ---------------------------------------------------------------- time frames

TSTimeGridTimeFrame::TSTimeGridTimeFrame(TSTimeGridTimeFrames* owner, const QDateTime& start,
                                         const QDateTime& end, const QColor& color)
    : m_owner(owner)
    , m_start(start)
    , m_end(end)
    , m_color(color)
{
}

TimeGridRect TSTimeGridTimeFrame::SpanRect() const
{
    return spanOfDays(m_owner->Item(), m_start.date(), m_end.date());
}

TSTimeGridTimeFrames::TSTimeGridTimeFrames(TSTimeGridItem* item)
    : m_item(item)
{
}

TSTimeGridTimeFrames::~TSTimeGridTimeFrames() = default;

TDispTimeGrid* TSTimeGridTimeFrames::Grid() const
{
    return m_item->Grid();
}

TSTimeGridTimeFrame* TSTimeGridTimeFrames::Add(const QDateTime& start, const QDateTime& end, const QColor& color)
{
    m_frames.push_back(std::make_unique<TSTimeGridTimeFrame>(this, start, end, color));
    Grid()->Invalidate();
    return m_frames.back().get();
}

TSTimeGridTimeFrame* TSTimeGridTimeFrames::GetFrame(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_frames[size_t(index)].get();
}

void TSTimeGridTimeFrames::Clear()
{
    if (m_frames.empty())
        return;
    m_frames.clear();
    Grid()->Invalidate();
}

TSTimeGridTimeFrame* TSTimeGridTimeFrames::FrameAt(const QDateTime& date) const
{
    // Both ends of a frame count, so where two frames meet or overlap the one added first wins.
    for (const auto& frame : m_frames)
        if (frame->Covers(date))
            return frame.get();
    return nullptr;
}

// ---------------------------------------------------------------- item line

TSTimeGridItem::TSTimeGridItem(TSTimeGridRow* row, TDispTimeGrid* grid)
    : m_row(row)
    , m_grid(grid)
    , m_frames(this)
{
}

TSTimeGridItem::~TSTimeGridItem() = default;

TsTimeGridTimes* TSTimeGridItem::TimesOfDate(const QDate& day)
{
    // Lists are keyed by date, not by cell, so a day outside the shown range can have one too. Map
    // entries do not move, so the returned list keeps its address.
    auto it = m_times.find(day);
    if (it == m_times.end())
        it = m_times.emplace(day, std::make_unique<TsTimeGridTimes>(this, day)).first;
    return it->second.get();
}

TsTimeGridTimes* TSTimeGridItem::FindTimes(const QDate& day) const
{
    const auto it = m_times.find(day);
    return it == m_times.end() ? nullptr : it->second.get();
}

TSTimeGridCell* TSTimeGridItem::CellOfDate(const QDate& date) const
{
    if (!date.isValid() || !m_grid->Date().isValid())
        return nullptr;
    // The offset from the grid's first day is the cell index: with Date on the 10th, the 12th is
    // cell 2. The range check is done on the 64-bit value, before it is narrowed.
    const qint64 index = m_grid->Date().daysTo(date);
    if (index < 0 || index >= qint64(m_cells.size()))
        return nullptr;
    return m_cells[size_t(index)].get();
}

TSTimeGridCell* TSTimeGridItem::GetCell(int index) const
{
    if (index < 0 || index >= CellCount())
        return nullptr;
    return m_cells[size_t(index)].get();
}

TSTimeGridCell* TSTimeGridItem::AddCell()
{
    // The new cell stands for the day after the last one so far. Only the layout is marked
    // outdated; no repaint is requested here.
    m_cells.push_back(std::make_unique<TSTimeGridCell>(this, m_grid));
    m_grid->m_layoutValid = false;
    return m_cells.back().get();
}

void TSTimeGridItem::DeleteCell(int index)
{
    if (index < 0 || index >= CellCount())
        return;
    // The cells behind it move one day earlier, because position decides the day. Entry lists keep
    // their dates.
    m_cells.erase(m_cells.begin() + index);
    m_grid->m_layoutValid = false;
}

void TSTimeGridItem::ClearTimes()
{
    // Pointers to the lists stay valid, pointers to their entries do not.
    for (auto& [day, times] : m_times)
        times->Clear();
}

int TSTimeGridItem::Index() const
{
    const auto& items = m_row->m_items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return int(i);
    return -1;
}

QString TSTimeGridItem::TimesKey(const QDate& day)
{
    // Counts days from zeroDay(), so an earlier day gives a negative number.
    return QString::number(mv::text::zeroDay().daysTo(day));
}

// ---------------------------------------------------------------- row

TSTimeGridRow::TSTimeGridRow(TSTimeGridRows* owner, TSTimeGridRow* parent)
    : m_owner(owner)
    , m_grid(owner->Grid())
    , m_color(m_grid->Color())
    , m_height(m_grid->RowHeight())
    , m_parent(parent)
{
    // A row has at least this one line, and its initial height covers it. The row is not in the
    // row list yet at this point, so Index() would give -1 during the cell setup.
    m_items.push_back(std::make_unique<TSTimeGridItem>(this, m_grid));
    m_grid->initItemCells(m_items.back().get());
}

TSTimeGridRow::~TSTimeGridRow() = default;

TSTimeGridItem* TSTimeGridRow::AddItem()
{
    m_items.push_back(std::make_unique<TSTimeGridItem>(this, m_grid));
    TSTimeGridItem* item = m_items.back().get();
    m_grid->initItemCells(item);
    // Adds to the current height, even one set by SetHeight: a row set to 50 with RowHeight 20
    // becomes 70.
    m_height += m_grid->RowHeight();
    repaint();
    return item;
}

TSTimeGridItem* TSTimeGridRow::GetItem(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return m_items[size_t(index)].get();
}

void TSTimeGridRow::SetColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    repaint();
}

void TSTimeGridRow::SetFont(const QFont& font)
{
    m_font = font;
    repaint();
}

void TSTimeGridRow::SetFontColor(const QColor& color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    repaint();
}

void TSTimeGridRow::SetHeight(int height)
{
    if (m_height == height)
        return;
    m_height = height;
    repaint();
}

void TSTimeGridRow::SetState(quint8 state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaint();
}

void TSTimeGridRow::SetVisible(bool visible)
{
    // Stores the row's own wish; whether it shows also depends on its parent. A row shown under a
    // collapsed parent stays hidden until the parent is expanded.
    m_shown = visible;
    applyVisibility(true);
}

void TSTimeGridRow::applyVisibility(bool paint)
{
    const bool effective = m_shown && (!m_parent || (m_parent->m_visible && m_parent->m_expanded));
    // Nothing changed for this row, so nothing changes below it and the recursion ends here.
    if (effective == m_visible)
        return;
    // Must be set before the children are visited, as they read it through m_parent. They are
    // called without painting, so the outermost call repaints once for the whole subtree.
    m_visible = effective;
    // the children follow: a hidden row hides its whole subtree
    if (m_childCount > 0)
        for (int i = 0; i < m_owner->Count(); ++i)
            if (TSTimeGridRow* row = m_owner->GetRow(i); row->m_parent == this)
                row->applyVisibility(false);
    if (paint)
        repaint();
}

void TSTimeGridRow::SetExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    // Set before the loop, because each child checks its parent's m_expanded when it works out its
    // visibility.
    m_expanded = expanded;
    // SetVisible also overwrites the own flag of each direct child, so expanding shows a child
    // that was hidden individually before. Deeper rows keep their flag and are only re-evaluated.
    for (int i = 0; i < m_owner->Count(); ++i)
        if (TSTimeGridRow* row = m_owner->GetRow(i); row->m_parent == this)
            row->SetVisible(expanded);
    repaint();
}

QString TSTimeGridRow::Caption() const
{
    // Captions are kept in the row list at the same index as the row.
    return m_owner->Strings(Index());
}

int TSTimeGridRow::Index() const
{
    return m_owner->IndexOf(this);
}

void TSTimeGridRow::repaint()
{
    m_grid->Invalidate();
}

// ---------------------------------------------------------------- row list

TSTimeGridRows::TSTimeGridRows(TDispTimeGrid* grid)
    : m_grid(grid)
{
}

TSTimeGridRows::~TSTimeGridRows() = default;

TSTimeGridRow* TSTimeGridRows::Add(TSTimeGridRow* parent, const QString& caption)
{
    auto row = std::make_unique<TSTimeGridRow>(this, parent);
    QString text = caption;
    // "\r\n" has to go first: "A\r\nB" then counts as two lines, while replacing '\r' first would
    // make it three. Only this copy is changed; the caption is stored as given.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // Measured with the grid's font when the row is added; a later SetFont on the row does not
    // change it.
    row->m_captionHeight = QFontMetrics(m_grid->font()).height() * lines;
    if (parent)
        ++parent->m_childCount;
    TSTimeGridRow* result = row.get();
    // Captions and rows are appended together, so that one index fits both lists. The new row goes
    // to the end, whatever its parent.
    m_captions.append(caption);
    m_rows.push_back(std::move(row));
    // a child of a collapsed or hidden row starts hidden
    result->m_visible = !parent || (parent->m_visible && parent->m_expanded);
    m_grid->updateScrollBar();
    m_grid->Invalidate();
    return result;
}

void TSTimeGridRows::Clear()
{
    // Comes first, while the rows still exist. Destroying them below then reports each remaining
    // time entry through timeFreed as well.
    m_grid->rowsFreed();
    m_rows.clear();
    m_captions.clear();
    m_grid->Invalidate();
}

TSTimeGridRow* TSTimeGridRows::GetRow(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_rows[size_t(index)].get();
}

int TSTimeGridRows::IndexOf(const TSTimeGridRow* row) const
{
    // Compares addresses only and does not touch the row; null gives -1.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}
