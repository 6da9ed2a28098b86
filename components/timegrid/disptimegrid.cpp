/*
 * Shows rows of items over consecutive days: captions on the left, then one cell per day from
 * m_date on, with bars for the times of a day. Changes to the model or the look go through
 * Invalidate, which marks the layout as stale; painting and hit-testing have UpdateLayout work out
 * the areas again before they read them. These areas count from the inner corner of the frame, so
 * mouse and drag handlers convert positions with toClient first. Clicks, hints and drags find
 * their target through the same chain of lookups, from row to bar. Optional On... callbacks let
 * the application veto, supply texts or react.
 */
#include "components/timegrid/disptimegrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// CreateDragObject puts the grid's object name under this format unless a handler has already
// filled it.
const char* const kDragFormat = "application/x-moltrevo-timegrid";

// A rectangle as the grid draws one: filled, with the pen's outline inside
// the area (the right and bottom edges exclusive).
void drawRectangle(QPainter& p, const TimeGridRect& area, const QColor& fill, const QPen& pen)
{
    if (area.isNone() || area.width() <= 0 || area.height() <= 0)
        return;
    p.fillRect(area.toQRect(), fill);
    if (pen.style() == Qt::NoPen)
        return;
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect with a one pixel pen covers one pixel more than the width it is given. For an area
    // from 100 to 220 it gets 119, so the lines fall on 100 and 219 and the neighbour that begins
    // at 220 stays untouched.
    p.drawRect(QRect(area.left, area.top, area.width() - 1, area.height() - 1));
    p.restore();
}

} // namespace

TDispTimeGrid::TDispTimeGrid(QWidget* parent)
    : QFrame(parent)
    , m_rows(this)
    , m_selection(this)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    const QPalette pal = QApplication::palette();
    m_selectionColor = pal.color(QPalette::Active, QPalette::Highlight);
    m_selectionTextColor = pal.color(QPalette::Active, QPalette::HighlightedText);
    // Taken over once; a later SetSelectionColor changes the cells and captions but not the
    // selected bars.
    m_timeSelectColor = m_selectionColor;
    m_timeFont = font();
    m_timeScaleFont = font();
    m_timeScaleFont.setPixelSize(10);
    m_date = QDate::currentDate();
    // The ticks depend on the cell width alone, so they are worked out here and in SetCellWidth
    // instead of at each paint.
    m_ticks = timeGridTicks(m_cellWidth);
    m_gridLineStyle.OnChange = [this] { Invalidate(); };

    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setRange(0, 0);
    // Without focus of its own the scroll bar leaves the arrow keys to the grid.
    m_vScroll->setFocusPolicy(Qt::NoFocus);
    m_vScroll->hide();
    // actionTriggered tells a line step from a page step, which valueChanged does not; Scroll
    // needs this because a page depends on the row heights.
    connect(m_vScroll, &QScrollBar::actionTriggered, this, &TDispTimeGrid::onScrollAction);

    m_hintTimer.setInterval(std::max(100, style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay)));
    connect(&m_hintTimer, &QTimer::timeout, this, &TDispTimeGrid::onHintTimer);

    setFocusPolicy(Qt::StrongFocus);
    // Hints need move events while no button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole clip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 200);
}

TDispTimeGrid::~TDispTimeGrid()
{
    // Set before the rows go, so that canDraw refuses any repaint asked for while they are being
    // cleared.
    m_destroying = true;
    m_hintTimer.stop();
    m_rows.Clear();
    m_selectedTime = nullptr;
}

// ---------------------------------------------------------------- properties

void TDispTimeGrid::SetSelectionColor(const QColor& color)
{
    if (m_selectionColor == color)
        return;
    m_selectionColor = color;
    Invalidate();
}

void TDispTimeGrid::SetSelectionTextColor(const QColor& color)
{
    if (m_selectionTextColor == color)
        return;
    m_selectionTextColor = color;
    Invalidate();
}

void TDispTimeGrid::SetCellWidth(int width)
{
    if (m_cellWidth == width)
        return;
    m_cellWidth = width;
    m_ticks = timeGridTicks(width);
    AdjustCellCount();
    Invalidate();
}

void TDispTimeGrid::SetRowHeight(quint16 height)
{
    if (m_rowHeight == height)
        return;
    m_rowHeight = height;
    Invalidate();
}

void TDispTimeGrid::SetTextWidth(int width)
{
    if (m_textWidth == width)
        return;
    m_textWidth = width;
    // A wider caption column leaves less room for days, so the number of cells has to follow
    // before the next paint.
    AdjustCellCount();
    Invalidate();
    DoTextWidthChanged();
}

void TDispTimeGrid::SetTimeFont(const QFont& font)
{
    m_timeFont = font;
    Invalidate();
}

void TDispTimeGrid::SetTimeFontColor(const QColor& color)
{
    m_timeFontColor = color;
    Invalidate();
}

void TDispTimeGrid::SetTimeScaleFont(const QFont& font)
{
    m_timeScaleFont = font;
    Invalidate();
}

void TDispTimeGrid::SetTimeScaleFontColor(const QColor& color)
{
    m_timeScaleFontColor = color;
    Invalidate();
}

void TDispTimeGrid::SetTimeColor(const QColor& color)
{
    if (m_timeColor == color)
        return;
    m_timeColor = color;
    Invalidate();
}

void TDispTimeGrid::SetTimeTextVisible(bool visible)
{
    if (m_timeTextVisible == visible)
        return;
    m_timeTextVisible = visible;
    Invalidate();
}

void TDispTimeGrid::SetTimeScaleVisible(bool visible)
{
    if (m_timeScaleVisible == visible)
        return;
    m_timeScaleVisible = visible;
    Invalidate();
}

void TDispTimeGrid::SetColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Invalidate();
}

// Moves the first shown day. OnBeforeDateChange still finds the old date in the grid, OnDateChange
// the new one; an invalid or unchanged date calls neither.
void TDispTimeGrid::SetDate(const QDate& value)
{
    if (!value.isValid() || value == m_date)
        return;
    if (OnBeforeDateChange)
        OnBeforeDateChange(this);
    m_date = value;
    // the cells keep their places: only the cells areas of the shown rows change
    const bool layoutWasValid = m_layoutValid;
    // The bars belong to dates, so their areas must be worked out anew although rows and cells
    // stay where they are.
    m_layoutValid = false;
    if (canDraw()) {
        // The row areas can only serve as update regions if they came from a valid layout;
        // otherwise the whole widget is repainted.
        if (!layoutWasValid) {
            update();
        } else {
            const int height = ClientHeight();
            for (int i = m_topRow; i < m_rows.Count(); ++i) {
                TSTimeGridRow* row = m_rows.GetRow(i);
                if (!row->Visible() || row->CellsArea().isNone())
                    continue;
                updateClientRect(row->CellsArea());
                // This row reaches past the lower edge, so the rows after it are out of sight.
                if (row->CellsArea().bottom > height)
                    break;
            }
        }
    }
    if (OnDateChange)
        OnDateChange(this);
}

// ---------------------------------------------------------------- model

void TDispTimeGrid::BeginUpdate()
{
    ++m_paintLock;
}

void TDispTimeGrid::EndUpdate()
{
    // Calls nest: after two BeginUpdate the first EndUpdate leaves the lock at 1, and the second
    // brings the one repaint. A surplus EndUpdate is set back to 0, so that the next BeginUpdate
    // locks again.
    --m_paintLock;
    if (m_paintLock <= 0) {
        m_paintLock = 0;
        Invalidate();
    }
}

bool TDispTimeGrid::canDraw() const
{
    return m_paintLock <= 0 && !m_destroying && isVisible();
}

void TDispTimeGrid::Invalidate()
{
    // Dropped even while painting is locked or the grid is hidden, so that a hit test in the
    // meantime does not use old areas.
    m_layoutValid = false;
    if (!canDraw())
        return;
    update();
}

void TDispTimeGrid::ClearTimes()
{
    BeginUpdate();
    // Cleared before the times are, since it would otherwise point to a bar that is gone.
    m_selectedTime = nullptr;
    for (int i = 0; i < m_rows.Count(); ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        for (int j = 0; j < row->ItemCount(); ++j)
            row->GetItem(j)->ClearTimes();
    }
    EndUpdate();
}

int TDispTimeGrid::ClientWidth() const
{
    // The width comes from sizeHint, as in updateScrollBar; the two must agree or the cells would
    // run under the scroll bar or stop short of it.
    const int scroll = m_vScroll->isHidden() ? 0 : m_vScroll->sizeHint().width();
    return std::max(0, contentsRect().width() - scroll);
}

int TDispTimeGrid::ClientHeight() const
{
    return std::max(0, contentsRect().height());
}

// Counts the days that fit as a whole: 400 pixels beside the captions and cells of 120 give 3. The
// result can be negative when the caption column is much wider than the grid, which
// AdjustCellCount catches.
int TDispTimeGrid::VisibleDayCount() const
{
    if (m_cellWidth <= 0)
        return 0;
    return (ClientWidth() - m_textWidth) / m_cellWidth;
}

// Adds cells until the item fills the width. The division is done in double, so a partly visible
// day counts too: 400 pixels and cells of 120 give 3.33 and therefore 4 cells. Existing cells are
// not removed here.
void TDispTimeGrid::initItemCells(TSTimeGridItem* item)
{
    if (m_cellWidth <= 0)
        return;
    const double days = double(ClientWidth() - m_textWidth) / m_cellWidth;
    while (days > item->CellCount())
        item->AddCell();
}

// Brings each item to the same number of cells, one more than fit as a whole, so that the partly
// visible day at the right edge has a cell too. To be called whenever the client width, the
// caption width or the cell width changes.
void TDispTimeGrid::AdjustCellCount()
{
    if (m_cellWidth <= 0)
        return;
    const int wanted = std::max(0, VisibleDayCount() + 1);
    for (int i = 0; i < m_rows.Count(); ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        for (int j = 0; j < row->ItemCount(); ++j) {
            TSTimeGridItem* item = row->GetItem(j);
            while (item->CellCount() > wanted)
                item->DeleteCell(0);
            while (item->CellCount() < wanted)
                item->AddCell();
        }
    }
    m_layoutValid = false;
}

void TDispTimeGrid::SetTopRow(int index)
{
    if (m_topRow == index)
        return;
    m_topRow = index;
    // setValue does not emit actionTriggered, so this does not lead back into Scroll.
    m_vScroll->setValue(index);
    Invalidate();
}

// Works out the new top row from the scroll action. The scroll bar counts rows, not pixels, so
// page steps add up row heights, with hidden rows counting 0.
void TDispTimeGrid::Scroll(TimeGridScrollCode code, int position)
{
    const int count = m_rows.Count();
    const int height = ClientHeight();
    int top = m_topRow;
    auto visibleHeight = [this](int index) {
        const TSTimeGridRow* row = m_rows.GetRow(index);
        return row && row->Visible() ? row->Height() : 0;
    };
    switch (code) {
    case TimeGridScrollCode::LineUp:
        if (top > 0)
            --top;
        break;
    case TimeGridScrollCode::LineDown:
        if (top < count - 1)
            ++top;
        break;
    // Adds up heights from the top row upwards until the client height is exceeded. With rows of
    // 30 in a height of 100 and row 10 on top, row 7 brings the sum to 120 and becomes the new
    // top; running out of rows gives 0.
    case TimeGridScrollCode::PageUp: {
        int i = top;
        int sum = 0;
        for (; i >= 0; --i) {
            sum += visibleHeight(i);
            if (sum > height)
                break;
        }
        top = std::max(i, 0);
        break;
    }
    // The first row that no longer fits as a whole becomes the new top: with rows of 30 in a
    // height of 100 that is the fourth one, three further down. At the end it stays on the last
    // row.
    case TimeGridScrollCode::PageDown: {
        int i = top;
        int sum = 0;
        for (; i < count; ++i) {
            sum += visibleHeight(i);
            if (sum > height)
                break;
        }
        top = std::max(0, std::min(i, count - 1));
        break;
    }
    case TimeGridScrollCode::ThumbPosition:
    case TimeGridScrollCode::ThumbTrack:
        top = std::clamp(position, 0, std::max(0, count - 1));
        break;
    case TimeGridScrollCode::Other:
        break;
    }
    SetTopRow(top);
    // Qt has already moved the slider by its own step when actionTriggered arrives. Setting the
    // position back to m_topRow makes the row chosen here count, even where SetTopRow returned
    // early.
    m_vScroll->setSliderPosition(m_topRow);
}

void TDispTimeGrid::onScrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        Scroll(TimeGridScrollCode::LineDown);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        Scroll(TimeGridScrollCode::LineUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        Scroll(TimeGridScrollCode::PageDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        Scroll(TimeGridScrollCode::PageUp);
        break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        // During the action value() still holds the old row; the new one is in sliderPosition.
        Scroll(TimeGridScrollCode::ThumbTrack, m_vScroll->sliderPosition());
        break;
    default:
        Scroll(TimeGridScrollCode::Other);
        break;
    }
}

// Fits the scroll bar to the number of rows and the size of the grid. It appears from two rows on,
// whether or not they would all fit.
void TDispTimeGrid::updateScrollBar()
{
    const int maximum = std::max(0, m_rows.Count() - 1);
    m_vScroll->setRange(0, maximum);
    m_vScroll->setPageStep(1);
    const bool show = maximum > 0;
    // True when the wanted state differs from the present one. Showing or hiding the bar changes
    // ClientWidth, so the cells are counted again. isHidden is asked because isVisible would also
    // be false as long as the grid itself is not shown.
    if (show == m_vScroll->isHidden()) {
        m_vScroll->setVisible(show);
        AdjustCellCount();
    }
    const QRect cr = contentsRect();
    const int w = m_vScroll->sizeHint().width();
    m_vScroll->setGeometry(cr.right() - w + 1, cr.top(), w, cr.height());
    // Only the display is brought in line with m_topRow here, so listeners to the scroll bar are
    // not told.
    const QSignalBlocker block(m_vScroll);
    m_vScroll->setValue(m_topRow);
}

// Lets go of what the grid remembers about its rows: the selected bar, the hint area and the
// layout, besides the entries in the selection.
void TDispTimeGrid::rowsFreed()
{
    m_selection.forgetRow(nullptr);
    m_selectedTime = nullptr;
    m_hintArea = TimeGridRect::none();
    m_layoutValid = false;
}

void TDispTimeGrid::timeFreed(TSTimeGridTime* time)
{
    if (m_selectedTime == time)
        m_selectedTime = nullptr;
}

// Keeps at most one bar selected. When B is selected while A was, m_selectedTime moves to B first,
// then A loses its mark and both are repainted. The mark of A is cleared directly, so this method
// is not entered a second time.
void TDispTimeGrid::setSelectedTime(TSTimeGridTime* time, bool selected)
{
    if (time->m_selected == selected)
        return;
    time->m_selected = selected;
    if (selected) {
        TSTimeGridTime* previous = m_selectedTime;
        m_selectedTime = time;
        if (previous && previous != time) {
            previous->m_selected = false;
            previous->repaint();
        }
    } else if (m_selectedTime == time) {
        m_selectedTime = nullptr;
    }
    time->repaint();
}

// ---------------------------------------------------------------- layout and hit-testing

QPoint TDispTimeGrid::clientOrigin() const
{
    return contentsRect().topLeft();
}

QPoint TDispTimeGrid::toClient(const QPoint& widgetPos) const
{
    // With the one pixel frame, the widget position (11, 21) becomes (10, 20).
    return widgetPos - clientOrigin();
}

void TDispTimeGrid::updateClientRect(const TimeGridRect& area)
{
    if (!canDraw() || area.isNone())
        return;
    update(area.toQRect().translated(clientOrigin()));
}

void TDispTimeGrid::RepaintCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date)
{
    if (!canDraw() || !row || !item)
        return;
    // The cell areas are read below, so a stale layout has to be renewed first.
    if (!m_layoutValid)
        UpdateLayout();
    if (const TSTimeGridCell* cell = item->CellOfDate(date))
        updateClientRect(cell->Area());
}

namespace {

// The bar of a time within its cell, one pixel clear of the upper and lower edge. With the time
// scale shown it keeps to the upper half: a cell from 0 to 40 gives 1 to 19 instead of 1 to 39,
// which leaves room for ticks and labels.
TimeGridRect barArea(const TSTimeGridTime* time, const TimeGridRect& cell, int cellWidth, bool scale)
{
    // Only the time of day counts; the day is given by the cell the bar stands in.
    const TimeGridBarEdges edges = timeGridBarEdges(time->Start().time(), time->End().time(), cell.left, cellWidth);
    const int top = cell.top + 1;
    const int bottom = scale ? cell.top + cell.height() / 2 - 1 : cell.bottom - 1;
    return TimeGridRect{edges.left, top, edges.right, bottom};
}

} // namespace

// Places a cell and the bars of its day. TimeAt needs the bar areas before a paint may have taken
// place, so they are set here as well as in paintTime.
void TDispTimeGrid::layoutCell(TSTimeGridCell* cell, const TimeGridRect& area)
{
    cell->m_area = area;
    const TsTimeGridTimes* times = cell->m_item->FindTimes(m_date.addDays(cell->Index()));
    if (!times)
        return;
    for (int i = 0; i < times->Count(); ++i) {
        TSTimeGridTime* time = times->GetTime(i);
        time->m_area = barArea(time, area, m_cellWidth, m_timeScaleVisible);
    }
}

// Gives the rows from m_topRow on their areas, down to the first one that passes the lower edge.
// The areas of all rows are cleared first; otherwise a row scrolled out of view would keep its old
// place and still be hit by RowAt.
void TDispTimeGrid::UpdateLayout()
{
    const int count = m_rows.Count();
    for (int i = 0; i < count; ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        row->m_captionArea = TimeGridRect::none();
        row->m_cellsArea = TimeGridRect::none();
        for (auto& item : row->m_items) {
            item->m_area = TimeGridRect::none();
            for (auto& cell : item->m_cells)
                cell->m_area = TimeGridRect::none();
        }
    }
    m_layoutValid = true;
    if (count > 0 && m_rows.GetRow(0)->ItemCount() > 0 && m_rows.GetRow(0)->GetItem(0)->CellCount() == 0)
        AdjustCellCount();
    // Set again because AdjustCellCount marks the layout as stale when it ends.
    m_layoutValid = true;
    if (m_topRow < 0 || m_topRow >= count)
        return;
    const int width = ClientWidth();
    const int height = ClientHeight();
    int y = 0;
    for (int i = m_topRow; i < count; ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        if (!row->Visible())
            continue;
        const int h = row->Height();
        row->m_captionArea = TimeGridRect{0, y, m_textWidth, y + h};
        row->m_cellsArea = TimeGridRect{m_textWidth, y, width, y + h};
        const int itemCount = row->ItemCount();
        if (itemCount > 0) {
            // Whole pixels: a row of 50 with three items gives 16 each, and the 2 pixels left at
            // the bottom belong to no item.
            const int itemHeight = h / itemCount;
            int itemTop = y;
            for (auto& item : row->m_items) {
                item->m_area = TimeGridRect{m_textWidth, itemTop, width, itemTop + itemHeight};
                int x = m_textWidth;
                for (auto& cell : item->m_cells) {
                    layoutCell(cell.get(), TimeGridRect{x, itemTop, x + m_cellWidth, itemTop + itemHeight});
                    x += m_cellWidth;
                }
                itemTop += itemHeight;
            }
        }
        y += h;
        if (y > height)
            break;
    }
}

TSTimeGridRow* TDispTimeGrid::RowAt(int x, int y)
{
    // The other lookups come through here, so this one check keeps ItemAt, CellAt, TimeAt and
    // ElementAt up to date.
    if (!m_layoutValid)
        UpdateLayout();
    for (int i = std::max(0, m_topRow); i < m_rows.Count(); ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        if (row->CaptionArea().contains(x, y) || row->CellsArea().contains(x, y))
            return row;
    }
    return nullptr;
}

TSTimeGridItem* TDispTimeGrid::ItemAt(int x, int y)
{
    TSTimeGridRow* row = RowAt(x, y);
    if (!row)
        return nullptr;
    for (auto& item : row->m_items)
        if (item->Area().contains(x, y))
            return item.get();
    return nullptr;
}

TSTimeGridCell* TDispTimeGrid::CellAt(int x, int y)
{
    if (m_cellWidth <= 0)
        return nullptr;
    TSTimeGridItem* item = ItemAt(x, y);
    if (!item)
        return nullptr;
    // The item's area begins at m_textWidth, so the difference is not negative. With captions of
    // 100 and cells of 120, x = 350 gives 250 / 120, cell 2.
    return item->GetCell((x - m_textWidth) / m_cellWidth);
}

TSTimeGridTime* TDispTimeGrid::TimeAt(int x, int y)
{
    TSTimeGridCell* cell = CellAt(x, y);
    if (!cell)
        return nullptr;
    const TsTimeGridTimes* times = cell->Item()->FindTimes(cell->GetDate());
    if (!times)
        return nullptr;
    // Searched backwards: PaintCell draws the bars in ascending order, so the last one lies on top
    // where bars overlap.
    for (int i = times->Count() - 1; i >= 0; --i) {
        TSTimeGridTime* time = times->GetTime(i);
        TimeGridRect area = time->Area();
        if (area.isNone())
            continue;
        // Two pixels more on either side make the bar of a short time easier to hit.
        area.left -= 2;
        area.right += 2;
        if (area.contains(x, y))
            return time;
    }
    return nullptr;
}

TSTimeGridTimeFrame* TDispTimeGrid::TimeFrameAt(int x, int y)
{
    TSTimeGridCell* cell = CellAt(x, y);
    if (!cell)
        return nullptr;
    return cell->Item()->TimeFrames().FrameAt(QDateTime(cell->GetDate(), QTime(0, 0)));
}

// The bar comes before the time frame and the frame before the cell, so at most one of the three
// is set. Over a caption or empty space none is.
TimeGridElement TDispTimeGrid::ElementAt(int x, int y)
{
    TimeGridElement element;
    if ((element.Time = TimeAt(x, y)))
        return element;
    if ((element.Frame = TimeFrameAt(x, y)))
        return element;
    element.Cell = CellAt(x, y);
    return element;
}

// ---------------------------------------------------------------- painting

void TDispTimeGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    drawFrame(&p);
    const QPoint origin = clientOrigin();
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    // The region to paint, moved into client coordinates. It is empty when just the frame or the
    // scroll bar's strip was exposed.
    const QRect clip = event->rect().translated(-origin) & client;
    if (clip.isEmpty())
        return;
    p.translate(origin);
    p.setClipRect(clip);
    p.fillRect(clip, m_color);
    // Done at each paint, whether or not the layout is still valid.
    UpdateLayout();
    for (int i = std::max(0, m_topRow); i < m_rows.Count(); ++i) {
        TSTimeGridRow* row = m_rows.GetRow(i);
        if (row->CaptionArea().isNone())
            continue;
        const QRect rowRect(0, row->CaptionArea().top, client.width(), row->Height());
        if (rowRect.intersects(clip))
            paintRow(p, row, clip);
    }
}

void TDispTimeGrid::paintRow(QPainter& p, TSTimeGridRow* row, const QRect& clip)
{
    const bool marked = row->State() == 1;
    const QColor brush = marked ? m_selectionColor : row->Color();
    const QColor textColor = marked ? m_selectionTextColor : row->FontColor();
    const QPen pen = m_gridLineStyle.Pen();
    const QString caption = row->Caption();
    const TimeGridRect captionArea = row->CaptionArea();
    if (!caption.isEmpty() && captionArea.toQRect().intersects(clip)) {
        drawRectangle(p, captionArea, brush, pen);
        QRect textRect(captionArea.left + 5, captionArea.top + 5, captionArea.width() - 10,
                       captionArea.height() - 10);
        if (row->Parent())
            textRect.setLeft(20);
        // Centres the caption: a text space of 40 and a caption of 15 give 20 - 7.5, cut to 12
        // pixels down. A caption of 60 gives -10 and starts higher, so that it sticks out equally
        // at top and bottom.
        const int shift = int(std::trunc(textRect.height() / 2 - row->CaptionHeight() / 2.0));
        textRect.setTop(textRect.top() + shift);
        QString text = caption;
        // The pair is replaced first, otherwise "\r\n" would become two line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (row->HasChildren())
            text.prepend(row->Expanded() ? QStringLiteral("(-) ") : QStringLiteral("(+) "));
        p.save();
        // setClipRect replaces the clip set in paintEvent, so the region to paint has to be joined
        // in again. The one pixel inset keeps long captions off the outline.
        p.setClipRect(captionArea.toQRect().adjusted(1, 1, -1, -1) & clip);
        p.setFont(row->Font());
        p.setPen(textColor);
        // Makes the rectangle at least as high as the caption, so that no line is lost at its
        // lower edge; what shows is decided by the clip.
        p.drawText(textRect.adjusted(0, 0, 0, std::max(0, row->CaptionHeight() - textRect.height())),
                   Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
    }
    drawRectangle(p, row->CellsArea(), brush, pen);
    for (auto& item : row->m_items) {
        if (!item->Area().toQRect().intersects(clip))
            continue;
        for (auto& cell : item->m_cells)
            if (cell->Area().toQRect().intersects(clip))
                PaintCell(p, cell.get());
    }
}

// Paints in layers: background and outline, bars, the cell's own text, and the time scale last so
// that bars do not cover it. For the background the selection goes before the colour of a time
// frame, and that before the grid's colour.
void TDispTimeGrid::PaintCell(QPainter& p, TSTimeGridCell* cell)
{
    const TimeGridRect area = cell->Area();
    if (area.isNone())
        return;
    TSTimeGridItem* item = cell->Item();
    const QDate date = m_date.addDays(cell->Index());
    const bool selected = m_selection.IndexOf(item->Row(), item, date) >= 0;
    QColor brush = m_color;
    QColor textColor = Qt::black;
    if (selected) {
        brush = m_selectionColor;
        textColor = m_selectionTextColor;
    } else if (const TSTimeGridTimeFrame* frame = item->TimeFrames().FrameAt(QDateTime(date, QTime(0, 0)))) {
        brush = frame->Color();
    }
    drawRectangle(p, area, brush, m_gridLineStyle.Pen());
    if (const TsTimeGridTimes* times = item->FindTimes(date))
        for (int i = 0; i < times->Count(); ++i)
            paintTime(p, times->GetTime(i), area, selected);
    if (!cell->Text().isEmpty()) {
        p.setFont(font());
        p.setPen(textColor);
        p.drawText(area.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, cell->Text());
    }
    if (m_timeScaleVisible)
        paintTimeScale(p, area, selected);
}

void TDispTimeGrid::paintTime(QPainter& p, TSTimeGridTime* time, const TimeGridRect& cellArea, bool)
{
    const TimeGridRect bar = barArea(time, cellArea, m_cellWidth, m_timeScaleVisible);
    time->m_area = bar;
    if (bar.width() <= 0 || bar.height() <= 0)
        return;
    const bool selected = time->Selected();
    p.fillRect(bar.toQRect(), selected ? m_timeSelectColor : time->Color());
    if (!m_timeTextVisible)
        return;
    p.save();
    // Intersected with the present clip, so that the text stays inside both the bar and the region
    // being painted.
    p.setClipRect(bar.toQRect(), Qt::IntersectClip);
    p.setFont(m_timeFont);
    p.setPen(selected ? m_selectionTextColor : m_timeFontColor);
    p.drawText(bar.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, timeGridDurationText(time->Start(), time->End()));
    p.restore();
}

void TDispTimeGrid::paintTimeScale(QPainter& p, const TimeGridRect& area, bool selected)
{
    if (m_ticks.empty())
        return;
    p.save();
    p.setPen(QPen(Qt::black, 1));
    for (const TimeGridTick& tick : m_ticks) {
        const int x = area.left + tick.x;
        // Every third hour gets a longer tick of 7 pixels, the others 5. The area's bottom is
        // exclusive, so the line ends one pixel above it.
        const int top = area.bottom - (tick.hour % 3 == 0 ? 7 : 5);
        p.drawLine(x, top, x, area.bottom - 1);
    }
    p.setFont(m_timeScaleFont);
    p.setPen(selected ? m_selectionTextColor : m_timeScaleFontColor);
    const QFontMetrics fm(m_timeScaleFont);
    for (const TimeGridTick& tick : m_ticks) {
        if (tick.label.isEmpty())
            continue;
        const int w = fm.horizontalAdvance(tick.label);
        // Centred on the tick by half the text width; TextDontClip keeps the label whole where the
        // font is larger than the space.
        p.drawText(QRect(area.left + tick.x - w / 2, area.bottom - 17, w + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tick.label);
    }
    p.restore();
}

void TDispTimeGrid::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // First, because it decides whether the scroll bar takes part of the width for which the cells
    // are then counted.
    updateScrollBar();
    AdjustCellCount();
}

// ---------------------------------------------------------------- selection by mouse and keys

bool TDispTimeGrid::DoBeforeSelectCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date)
{
    // Without a handler any cell may be selected; a handler refuses by setting can to false.
    bool can = true;
    if (OnBeforeSelectCell)
        OnBeforeSelectCell(this, date, row, item, can);
    return can;
}

void TDispTimeGrid::DoSelectCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date)
{
    if (OnSelectCell)
        OnSelectCell(this, date, row, item);
}

void TDispTimeGrid::DoRowDblClick(TSTimeGridRow* row)
{
    if (OnRowDblClick)
        OnRowDblClick(this, row);
}

void TDispTimeGrid::ToggleRowExpanded(TSTimeGridRow* row)
{
    if (row && row->HasChildren())
        row->SetExpanded(!row->Expanded());
}

void TDispTimeGrid::DoTextWidthChanged()
{
    if (OnTextWidthChanged)
        OnTextWidthChanged(this);
}

// Shift selects the block between the anchor and the clicked cell, Ctrl adds the cell, and a plain
// click starts over with it. Shift or Ctrl without an anchor works like a plain click. The
// selection is changed between BeginUpdate and EndUpdate, as one step.
void TDispTimeGrid::ClickCell(TSTimeGridCell* cell, Qt::KeyboardModifiers modifiers)
{
    if (!cell)
        return;
    TSTimeGridItem* item = cell->Item();
    TSTimeGridRow* row = item->Row();
    const QDate date = cell->GetDate();
    const TimeGridSelectionEntry clicked{date, row, item};
    m_selection.BeginUpdate();
    if ((modifiers & Qt::ShiftModifier) && m_selection.HasAnchor()) {
        // A copy, taken before Clear, because the whole range is worked out from it.
        const TimeGridSelectionEntry anchor = m_selection.Anchor();
        m_selection.Clear();
        // The days form the same span in each row. An anchor in row 2, item 1, on 5 May and a
        // click in row 4, item 0, on 3 May select 3 to 5 May for row 2 from item 1 on, for all of
        // row 3, and for item 0 of row 4.
        const QDate firstDay = std::min(anchor.Date, date);
        const QDate lastDay = std::max(anchor.Date, date);
        const int anchorRow = anchor.Row->Index();
        const int clickedRow = row->Index();
        const bool anchorUpper = anchorRow <= clickedRow;
        const TimeGridSelectionEntry& upper = anchorUpper ? anchor : clicked;
        const TimeGridSelectionEntry& lower = anchorUpper ? clicked : anchor;
        const int upperRow = std::min(anchorRow, clickedRow);
        const int lowerRow = std::max(anchorRow, clickedRow);
        for (int r = upperRow; r <= lowerRow; ++r) {
            TSTimeGridRow* current = m_rows.GetRow(r);
            int firstItem = 0;
            int lastItem = current->ItemCount() - 1;
            // Within one row both ends bound the items, and the click may lie above the anchor,
            // hence min and max.
            if (upperRow == lowerRow) {
                firstItem = std::min(upper.Item->Index(), lower.Item->Index());
                lastItem = std::max(upper.Item->Index(), lower.Item->Index());
            } else if (r == upperRow) {
                firstItem = upper.Item->Index();
            } else if (r == lowerRow) {
                lastItem = lower.Item->Index();
            }
            for (int i = firstItem; i <= lastItem; ++i)
                for (QDate day = firstDay; day <= lastDay; day = day.addDays(1))
                    m_selection.Add(current, current->GetItem(i), day);
        }
    } else if ((modifiers & Qt::ControlModifier) && m_selection.HasAnchor()) {
        m_selection.AddCell(cell);
        m_selection.SetAnchor(clicked);
    } else {
        m_selection.Clear();
        m_selection.AddCell(cell);
        m_selection.SetAnchor(clicked);
    }
    m_selection.EndUpdate();
}

void TDispTimeGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = toClient(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // Kept in client coordinates; mouseMoveEvent measures the drag distance from here, and
        // startDrag looks up what was pressed.
        m_pressPos = pos;
        m_pressed = true;
        // Any left press takes the mark off the selected bar first, so a click beside the bars
        // deselects it.
        if (m_selectedTime)
            m_selectedTime->SetSelected(false);
        bool timeSelected = false;
        if (TSTimeGridTime* time = TimeAt(pos.x(), pos.y())) {
            bool can = true;
            if (OnBeforeSelectTime)
                OnBeforeSelectTime(this, time, can);
            if (can) {
                time->SetSelected(true);
                timeSelected = true;
                if (OnSelectTime)
                    OnSelectTime(this, time);
            }
        }
        // Also reached when OnBeforeSelectTime refused the bar: the press then counts for the cell
        // beneath it.
        if (!timeSelected)
            if (TSTimeGridCell* cell = CellAt(pos.x(), pos.y()))
                ClickCell(cell, event->modifiers());
    }
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TDispTimeGrid::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    const QPoint pos = toClient(event->position().toPoint());
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TDispTimeGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Qt's default handler passes the double click on to mousePressEvent, so OnMouseDown hears
        // of it for the other buttons too.
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint pos = toClient(event->position().toPoint());
    if (TSTimeGridTime* time = TimeAt(pos.x(), pos.y())) {
        if (OnTimeDblClick)
            OnTimeDblClick(this, time);
        // A bar uses up the double click even without a handler, so OnRowDblClick does not follow.
        return;
    }
    if (TSTimeGridRow* row = RowAt(pos.x(), pos.y())) {
        if (row->CaptionArea().contains(pos.x(), pos.y()))
            ToggleRowExpanded(row);
        else if (row->CellsArea().contains(pos.x(), pos.y()))
            DoRowDblClick(row);
    }
}

// Moves the anchor by a day with Left and Right and selects just that cell. Any other key that
// gets past the checks leaves the anchor where it is but reduces a larger selection to it.
void TDispTimeGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the keys of the surrounding dialog
        QFrame::keyPressEvent(event);
        return;
    default:
        break;
    }
    event->accept();
    // The keypad modifier is not in the mask, so arrow keys that carry it still work.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held || !m_selection.HasAnchor())
        return;
    TimeGridSelectionEntry anchor = m_selection.Anchor();
    m_selection.Clear();
    QDate day = anchor.Date;
    if (event->key() == Qt::Key_Left) {
        day = day.addDays(-1);
        if (day < m_date)
            SetDate(day);
    } else if (event->key() == Qt::Key_Right) {
        day = day.addDays(1);
        // One day past the last wholly visible one shifts the view by a day. From 1 May with 3
        // whole days, 4 May is too far, so the view begins on 2 May and ends with the 4th.
        if (day > m_date.addDays(VisibleDayCount() - 1))
            SetDate(m_date.addDays(1));
    }
    m_selection.Add(anchor.Row, anchor.Item, day);
    anchor.Date = day;
    m_selection.SetAnchor(anchor);
}

void TDispTimeGrid::wheelEvent(QWheelEvent* event)
{
    if (m_vScroll->isHidden()) {
        // Nothing to scroll here, so the parent may have the wheel.
        event->ignore();
        return;
    }
    // The scroll bar turns the wheel into a slider action, which comes back through
    // onScrollAction.
    QCoreApplication::sendEvent(m_vScroll, event);
}

// ---------------------------------------------------------------- hints

void TDispTimeGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Stopped here and started again at the end, so that a hint appears only after the pointer has
    // rested for the interval.
    m_hintTimer.stop();
    const QPoint pos = toClient(event->position().toPoint());
    if (m_hintArea.left > 0 && !m_hintArea.contains(pos.x(), pos.y())) {
        QToolTip::hideText();
        m_hintArea = TimeGridRect::none();
    }
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
    // The distance is the sum of both directions: with a start distance of 10, 6 to the right and
    // 4 down are enough.
    if (m_dragAutomatic && m_pressed && (event->buttons() & Qt::LeftButton)
        && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag, which runs its own event loop and takes the button release for
        // itself; otherwise later moves could start a second drag.
        m_pressed = false;
        startDrag();
        return;
    }
    m_hintTimer.start();
}

void TDispTimeGrid::leaveEvent(QEvent* event)
{
    m_hintTimer.stop();
    QFrame::leaveEvent(event);
}

void TDispTimeGrid::onHintTimer()
{
    m_hintTimer.stop();
    m_hint.clear();
    // A timer has no position, so the cursor is asked. Over the scroll bar or outside the grid no
    // hint is looked up.
    const QPoint pos = toClient(mapFromGlobal(QCursor::pos()));
    if (QRect(0, 0, ClientWidth(), ClientHeight()).contains(pos))
        ShowHintAt(pos.x(), pos.y());
    // Runs on while the pointer rests, so the handlers are asked again after each interval;
    // leaveEvent ends this.
    m_hintTimer.start();
}

// Asks the handler for the element under the point for a text and shows it. Without a handler, or
// with an empty text, no tooltip is opened. The area is kept so that mouseMoveEvent can tell when
// the pointer has left it.
void TDispTimeGrid::ShowHintAt(int x, int y)
{
    m_hint.clear();
    const TimeGridElement element = ElementAt(x, y);
    QString text;
    TimeGridRect area;
    if (element.Time) {
        area = element.Time->Area();
        if (OnHintTime)
            OnHintTime(this, element.Time, text);
    } else if (element.Frame) {
        area = element.Frame->SpanRect();
        if (OnHintTimeFrame)
            OnHintTimeFrame(this, element.Frame, text);
    } else if (element.Cell) {
        area = element.Cell->Area();
        if (OnHintCell)
            OnHintCell(this, element.Cell, text);
    }
    m_hintArea = area;
    if (text.isEmpty())
        return;
    m_hint = text;
    const QPoint origin = clientOrigin();
    // showText wants a global position but a rectangle in widget coordinates, hence the two
    // conversions. Qt hides the tooltip once the pointer leaves the rectangle.
    QToolTip::showText(mapToGlobal(QPoint(x, y) + origin), text, this, area.toQRect().translated(origin));
}

bool TDispTimeGrid::event(QEvent* event)
{
    // hints come from the hint timer and the hint events only
    if (event->type() == QEvent::ToolTip)
        return true;
    return QFrame::event(event);
}

void TDispTimeGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The handler can claim the event by setting this; otherwise the popup menu opens if one is
    // set. The handler gets client coordinates, the menu global ones.
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, toClient(event->pos()), handled);
    if (!handled && m_popupMenu)
        m_popupMenu->popup(event->globalPos());
}

// ---------------------------------------------------------------- drag and drop

QMimeData* TDispTimeGrid::CreateDragObject(int x, int y)
{
    // An element whose own handler is not set falls through to OnStartDrag. A handler may leave
    // the object null, in which case an empty one is made, so the result is never null. It belongs
    // to the caller.
    const TimeGridElement element = ElementAt(x, y);
    QMimeData* object = nullptr;
    if (element.Time && OnStartDragTime)
        OnStartDragTime(this, element.Time, object);
    else if (element.Frame && OnStartDragTimeFrame)
        OnStartDragTimeFrame(this, element.Frame, object);
    else if (element.Cell && OnStartDragCell)
        OnStartDragCell(this, element.Cell, object);
    else if (OnStartDrag)
        OnStartDrag(this, object);
    if (!object)
        object = new QMimeData;
    if (!object->hasFormat(QLatin1String(kDragFormat)))
        object->setData(QLatin1String(kDragFormat), objectName().toUtf8());
    return object;
}

void TDispTimeGrid::startDrag()
{
    // Starts from the pressed point, as the pointer has by now moved on and may be over another
    // element.
    QMimeData* object = CreateDragObject(m_pressPos.x(), m_pressPos.y());
    auto* drag = new QDrag(this);
    // From here on the drag owns the data. Since the grid was given as its source, drop handlers
    // get the grid from event->source().
    drag->setMimeData(object);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

// Asks the handler of the element under the pointer whether it takes the drag. A bar, frame or
// cell accepts unless its handler objects.
bool TDispTimeGrid::handleDragOver(const QPoint& pos, QObject* source, TimeGridDragState state)
{
    const TimeGridElement element = ElementAt(pos.x(), pos.y());
    bool accept = true;
    if (element.Time) {
        if (OnDragOverTime)
            OnDragOverTime(this, source, element.Time, pos.x(), pos.y(), state, accept);
    } else if (element.Frame) {
        if (OnDragOverTimeFrame)
            OnDragOverTimeFrame(this, source, element.Frame, pos.x(), pos.y(), state, accept);
    } else if (element.Cell) {
        if (OnDragOverCell)
            OnDragOverCell(this, source, element.Cell, pos.x(), pos.y(), state, accept);
    } else {
        // Away from the elements it is the reverse: refused, unless OnDragOver is set and leaves
        // accept at true.
        accept = false;
        if (OnDragOver) {
            accept = true;
            OnDragOver(this, source, pos.x(), pos.y(), state, accept);
        }
    }
    return accept;
}

void TDispTimeGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // always taken in, so that the moves that follow decide
    handleDragOver(toClient(event->position().toPoint()), event->source(), TimeGridDragState::Enter);
    event->acceptProposedAction();
}

void TDispTimeGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (handleDragOver(toClient(event->position().toPoint()), event->source(), TimeGridDragState::Move))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDispTimeGrid::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A leave event has neither position nor source, so the cursor stands in and the handlers get
    // a null source; their answer is not used.
    handleDragOver(toClient(mapFromGlobal(QCursor::pos())), nullptr, TimeGridDragState::Leave);
    event->accept();
}

void TDispTimeGrid::dropEvent(QDropEvent* event)
{
    const QPoint pos = toClient(event->position().toPoint());
    QObject* source = event->source();
    // Looked up in the same order as in handleDragOver, so the drop goes to the kind of element
    // that was asked during the move. OnDragDrop is called only where there is no element.
    const TimeGridElement element = ElementAt(pos.x(), pos.y());
    if (element.Time) {
        if (OnDragDropTime)
            OnDragDropTime(this, source, element.Time, pos.x(), pos.y());
    } else if (element.Frame) {
        if (OnDragDropTimeFrame)
            OnDragDropTimeFrame(this, source, element.Frame, pos.x(), pos.y());
    } else if (element.Cell) {
        if (OnDragDropCell)
            OnDragDropCell(this, source, element.Cell, pos.x(), pos.y());
    } else if (OnDragDrop) {
        OnDragDrop(this, source, pos.x(), pos.y());
    }
    event->acceptProposedAction();
}
