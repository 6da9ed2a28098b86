// Layout of the bands and scroll bars, and one paint pass of the grid.
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"

namespace mv::comp {

// A stored height of 40 does not mean 40 pixels: it selects a height of two text lines plus 10, so
// a font 16 pixels high gives 42. Other values are used as they are. Layout, painting and
// GetCellRect must all take the height from here, not from m_titleHeight, or rows and cell
// rectangles drift apart.
int TwowCustomDBGrid::TitleBandHeight() const
{
    if (m_titleHeight == 40)
        return 2 * QFontMetrics(m_font).height() + 10;
    return m_titleHeight;
}

int TwowCustomDBGrid::RowsThatFit() const
{
    // The footer takes space only while its option is on, whereas the horizontal bar's height is
    // taken off below even when the bar is hidden.
    const int F = HasOption(FooterVisible) ? FooterHeight : 0;
    const int avail = height() - TitleBandHeight() - (LineTop ? 1 : 0) - (LineBottom ? 1 : 0) - F
                      - m_hBar->sizeHint().height();
    // Only whole rows count. With a height of 600, a title of 42, both border lines, a footer of
    // 20, a bar of 17 and rows of 20 pixels, 519 pixels remain and the result is 25. A grid too
    // low for its bands gives 0, so callers that need at least one row apply their own minimum.
    return std::max(0, avail / m_rowHeight);
}

int TwowCustomDBGrid::HorzPosition() const
{
    // Positions are 1-based, with 1 meaning the first column after the fixed ones. A new
    // QScrollBar stands at 0 until UpdateScrollBars sets its range, and the minimum covers that
    // time.
    return std::max(1, m_hBar->value());
}

int TwowCustomDBGrid::FixedWidth() const
{
    int fw = 0;
    // Without fixed columns the result is 0 even if the indicator strip is shown, since there is
    // then no separate fixed part to clip or split off.
    if (m_fixedColumns <= 0)
        return 0;
    if (ColumnIndicator.Enabled())
        fw += ColumnIndicator.Width();
    if (ColumnSelector.Enabled() && !HasTree())
        fw += ColumnSelector.Width();
    int seen = 0;
    for (int idx : m_columns->DisplayOrder) {
        const TwowDBGridColumn* c = m_columns->Items(idx);
        if (!c || !c->Visible())
            continue;
        // Only visible columns use up a fixed place. With two fixed columns and the display order
        // 50, hidden, 80, 100, the widths 50 and 80 are added and the loop ends at 100.
        if (seen++ >= m_fixedColumns)
            break;
        fw += c->Width();
    }
    return fw;
}

void TwowCustomDBGrid::SetTopPosition(int top)
{
    // An empty grid gives 0, because the upper limit never falls below 0.
    m_top = std::clamp(top, 0, std::max(0, Count() - 1));
    // The bar's signals are held back while its value is set, so the repaint is asked for directly
    // below.
    const QSignalBlocker block(m_vBar);
    m_vBar->setValue(m_top);
    update();
}

void TwowCustomDBGrid::UpdateScrollBars()
{
    // Nothing is laid out during a bulk update, construction or destruction. PaintGrid also raises
    // m_updateCount, so a call made while painting returns here and cannot move the bars in the
    // middle of a pass.
    if (m_updateCount > 0 || m_creating || m_destroying)
        return;
    const int W = width(), Hgt = height();
    const int H = TitleBandHeight();
    const int VW = m_vBar->sizeHint().width();
    const int HB = m_hBar->sizeHint().height();
    const int F = HasOption(FooterVisible) ? FooterHeight : 0;
    const int lL = LineLeft ? 1 : 0, lR = LineRight ? 1 : 0, lT = LineTop ? 1 : 0, lB = LineBottom ? 1 : 0;
    const int FW = FixedWidth();
    const bool fixed = m_fixedColumns > 0;

    // setRange and setValue can both emit valueChanged. Blocking both bars for the whole method
    // keeps a layout change from being handled as scrolling by the user.
    const QSignalBlocker blockH(m_hBar);
    const QSignalBlocker blockV(m_vBar);
    const int hLeft = lL + (fixed ? FW + 2 : 0);
    const int hTop = Hgt + (1 - lB) - HB - 2 - F;
    const int hWidth = W - VW - hLeft - lL - lR - (fixed ? 2 : 0);
    m_hBar->setGeometry(hLeft, hTop, std::max(1, hWidth), HB);
    // A is the width left for scrolling columns. The loop takes the fixed columns off it and
    // collects the widths of the other visible ones in display order.
    int A = W - VW - 2;
    int seen = 0;
    std::vector<int> scrolling;
    for (int idx : m_columns->DisplayOrder) {
        const TwowDBGridColumn* c = m_columns->Items(idx);
        if (!c || !c->Visible())
            continue;
        if (seen++ < m_fixedColumns)
            A -= c->Width();
        else
            scrolling.push_back(c->Width());
    }
    int n = int(scrolling.size());
    // Walking back from the last column finds how many whole columns fit at the right end; n keeps
    // the number that do not. With A = 250 and four columns of 100, two fit and n is 2, so the
    // range becomes 1 to 3. Position 3 starts at the third column and shows the last two in full.
    // If everything fits, the range is 1 to 1.
    for (auto it = scrolling.rbegin(); it != scrolling.rend(); ++it) {
        A -= *it;
        if (A < 0)
            break;
        --n;
    }
    m_hBar->setRange(1, std::max(n + 1, 1));
    m_hBar->setPageStep(1);
    m_hBar->setVisible(m_hVisible);
    // A smaller range may have changed the bar's value without a signal. hScrolled compares with
    // m_lastHorz, so a stale number there could make it ignore a real move.
    if (m_hBar->value() != m_lastHorz)
        m_lastHorz = m_hBar->value();

    const int vLeft = W - VW + (1 - lR) - 2;
    const int vTop = lT + H + 1;
    const int vHeight = Hgt + (1 - lT) + (1 - lB) - HB - H - 4 - F;
    m_vBar->setGeometry(vLeft, vTop, VW, std::max(1, vHeight));
    // P decides whether a bar range is needed at all and gains the horizontal bar's height when
    // that bar is hidden. R is the stricter count of whole rows and sets the end of the range
    // below.
    const int P = std::max(1, (Hgt - H - (m_hVisible ? HB : 0) - F) / m_rowHeight);
    const int R = RowsThatFit();
    if (Count() < P) {
        m_vBar->setRange(0, 0);
        m_vBar->setPageStep(0);
        m_top = 0;
    } else {
        // The last top position leaves the final page filled: 100 rows with R = 25 give a maximum
        // of 75.
        m_vBar->setRange(0, std::max(0, Count() - std::max(R, 1)));
        m_vBar->setPageStep(std::max(1, P - 1));
        // The row count may have shrunk since the last layout, so the old top row is brought back
        // into the new range.
        m_top = std::clamp(m_top, 0, m_vBar->maximum());
    }
    m_vBar->setValue(m_top);
    m_vBar->setVisible(m_vVisible);
}

void TwowCustomDBGrid::hScrolled(int value)
{
    // A value already taken over, for instance by UpdateScrollBars, needs no repaint.
    if (value == m_lastHorz)
        return;
    m_lastHorz = value;
    update();
}

void TwowCustomDBGrid::vScrolled(int value)
{
    // The value is stored as it comes, since the bar's range already limits it. The other methods
    // here that move m_top do not call SyncFollower.
    m_top = value;
    update();
    SyncFollower();
}

void TwowCustomDBGrid::vAction(int action)
{
    Q_UNUSED(action);  // page steps of P - 1 and the limit to maximum - R come from the bar's range
}

void TwowCustomDBGrid::ScrollIntoView(int position)
{
    // The view moves by the least amount needed. With P = 10 and top row 0, position 12 gives top
    // row 3, which shows rows 3 to 12. No repaint of the grid is requested here.
    const int P = std::max(1, RowsThatFit());
    if (position < m_top)
        m_top = position;
    else if (position > m_top + P - 1)
        m_top = position - P + 1;
    m_top = std::max(0, m_top);
    // During an update or construction only m_top changes; UpdateScrollBars later passes it to the
    // bar.
    if (m_updateCount == 0 && !m_creating) {
        const QSignalBlocker block(m_vBar);
        m_vBar->setValue(m_top);
    }
}

void TwowCustomDBGrid::keepHighlightVisible()
{
    const int H = TitleBandHeight();
    // V is the offset of the last whole row from the top row, not a row count, so a negative value
    // means that no row fits.
    const int V = (height() - H - m_hBar->sizeHint().height()) / m_rowHeight - 1;
    if (V < 0)
        return;
    if (m_index < m_top || m_index > m_top + V) {
        // Unlike ScrollIntoView, this puts the row near the middle: with V = 10 and index 50 the
        // top row becomes 45. A highlight that is already in view leaves the position alone.
        m_top = std::max(0, m_index - V / 2);
        const QSignalBlocker block(m_vBar);
        m_vBar->setValue(m_top);
    }
}

void TwowCustomDBGrid::ApplyRowShading()
{
    // Starting at 2 gives the first row band 1.
    qint8 band = 2;
    for (int e : m_link->Order) {
        if (e < 0)
            continue;
        TwowDBGridNode& n = m_link->Nodes[size_t(e)];
        // A Shading above 1 keeps the band of the row before it, so such rows share one colour:
        // the values 1, 2, 1 give the bands 1, 1, 2. The result depends on the current Order and
        // has to be computed again after a sort.
        if (n.Shading <= 1)
            band = band == 1 ? 2 : 1;
        n.ShadingBand = band;
    }
}

bool TwowCustomDBGrid::Focused() const
{
    return hasFocus();
}

QRect TwowCustomDBGrid::dataRect() const
{
    const int H = TitleBandHeight();
    const int lL = LineLeft ? 1 : 0, lR = LineRight ? 1 : 0, lT = LineTop ? 1 : 0, lB = LineBottom ? 1 : 0;
    const int F = HasOption(FooterVisible) ? FooterHeight : 0;
    const int HB = m_hBar->sizeHint().height();
    const int top = H + 1 + lT;
    const int bottom = (m_hBar->isVisible() ? height() - HB - 2 - lB : height() + 1 - lB) - F;
    // QRect built from two points includes both corners, hence the -1 on the right and bottom. The
    // maximum keeps the area at least one pixel high in a very low grid.
    return QRect(QPoint(lL, top), QPoint(width() - lR - 1, std::max(top, bottom - 1)));
}

void TwowCustomDBGrid::resizeEvent(QResizeEvent* e)
{
    TwowDBControl::resizeEvent(e);
    UpdateScrollBars();
}

void TwowCustomDBGrid::selectionFollowsCursor()
{
    // This runs on each paint, so m_lastSelectionSync limits the work to a real change of the
    // index. A selection changed while the index stays the same survives repaints.
    if (Count() == 0 || !HasOption(SelectionFollowsCursor) || m_index == m_lastSelectionSync)
        return;
    m_lastSelectionSync = m_index;
    for (TwowDBGridNode& n : m_link->Nodes)
        n.Selected = false;
    const int row = m_link->RecNoOfIndex(m_index);
    if (row < 0)
        return;
    const TwowDBGridColumn* tc = m_columns->ColumnAtPosition(m_columns->TreeColumnPosition());
    // With EndNodeSelect a row that has children is not selected. The former selection is already
    // cleared by then, so moving onto such a row leaves nothing selected.
    if (tc && tc->TreeInfo.EndNodeSelect && m_link->Nodes[size_t(row)].HasChildren)
        return;
    SetSelectedByIndex(m_index, true, false);
}

void TwowCustomDBGrid::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    QPainter p(this);
    // Rows may be half changed during an update, so only the background is painted. The waiting
    // state is let through because PaintGrid then shows a notice instead of reading rows.
    if (m_destroying || m_creating || (m_updateCount > 0 && !m_waiting)) {
        p.fillRect(rect(), ToQColor(clWindow));
        return;
    }
    PaintGrid(p, true, true, m_waiting);
}

void TwowCustomDBGrid::PaintGrid(QPainter& p, bool titles, bool rows, bool wait)
{
    // The raised count holds back layout during the pass and is lowered again after the footer. A
    // return added in between would have to lower it too, or the grid would stay in its update
    // state.
    ++m_updateCount;
    const int W = width(), Hgt = height();
    const int H = TitleBandHeight();
    const int V = (Hgt - H - m_hBar->sizeHint().height()) / m_rowHeight - 1;
    if (V < 0)
        rows = false;
    if (!wait && rows) {
        selectionFollowsCursor();
        if (OnBeforePaint) {
            // The handler may move the current record to read other rows; both positions are put
            // back so that painting does not change the cursor.
            const int recNo = m_link->RecNo, display = m_link->DisplayIndex;
            OnBeforePaint(*this);
            m_link->RecNo = recNo;
            m_link->DisplayIndex = display;
        }
    }
    const QColor background = ToQColor(clWindow);
    const int VW = m_vBar->isVisible() ? m_vBar->sizeHint().width() : 0;
    const bool fixed = m_fixedColumns > 0;
    const int FW = FixedWidth();
    const int lL = LineLeft ? 1 : 0;
    if (titles && rows)
        p.fillRect(rect(), background);
    p.setFont(m_font);

    // titles
    if (titles) {
        const QRect band(0, 0, W, H + 1);
        if (m_titleGradient->Orientation() != TGradientOrientation::goNone)
            m_titleGradient->Draw(p, band);
        else
            p.fillRect(band, ToQColor(m_titleColor));
        if (m_columns->Count() > 0) {
            // A DrawLeft of 0 or more counts further down as "drawn in this pass". Without this
            // reset, columns that have scrolled out would still push the right edge of the drawn
            // area outwards.
            for (int i = 0; i < m_columns->Count(); ++i)
                m_columns->Items(i)->DrawLeft = -1;
            // This is a 0-based place among the visible columns: two fixed columns and bar
            // position 3 give 4, so places 2 and 3 are scrolled out.
            const int scrollFrom = m_fixedColumns + HorzPosition() - 1;
            if (fixed) {
                p.save();
                // Separate clips keep a partly visible scrolling column from painting over the
                // fixed part and the other way round.
                p.setClipRect(QRect(0, 0, std::min(FW, W), H + 1));
                m_columns->DrawTitles(p, QRect(lL, LineTop ? 1 : 0, FW, H), true, 0, m_fixedColumns - 1);
                p.restore();
                p.save();
                p.setClipRect(QRect(FW + 1, 0, std::max(1, W - FW - 1), H + 1));
                m_columns->DrawTitles(p, QRect(FW + 1, LineTop ? 1 : 0, W - FW - 1, H), false, scrollFrom, -1);
                p.restore();
                // The split line comes after both halves because its three pixels cover the start
                // of the scrolling part.
                p.fillRect(QRect(FW, 0, 3, H), ToQColor(SplitColor));
            } else {
                m_columns->DrawTitles(p, QRect(lL, LineTop ? 1 : 0, W, H), true, scrollFrom, -1);
            }
        }
        p.setPen(TitleLine);
        p.drawLine(0, H, W, H);
    }

    // rows
    const QRect area = dataRect();
    if (rows) {
        if (wait) {
            p.fillRect(area, QColor(128, 128, 128));
            QFont f = m_font;
            f.setPointSize(32);
            p.save();
            p.setFont(f);
            p.setPen(Qt::white);
            DrawMultiLineText(p, area, QStringLiteral("Bitte warten..."), 1, 2);
            p.restore();
        } else if (Count() == 0) {
            p.fillRect(area, background);
        } else {
            // hit rectangles of the rows painted last time and this time
            const int first = m_top;
            // The extra row covers one that is cut off at the lower edge.
            const int last = std::min(Count() - 1, m_top + area.height() / m_rowHeight + 1);
            auto resetHits = [this](int a, int b) {
                for (int pos = std::max(a, 0); pos <= b && pos < Count(); ++pos) {
                    const int row = m_link->RecNoOfIndex(pos);
                    if (row >= 0)
                        m_link->ForgetDrawn(row);
                }
            };
            // The old range has to be cleared as well, or rows scrolled out of view would keep
            // rectangles where other rows are now painted.
            resetHits(paintedFirst, paintedLast);
            resetHits(first, last);
            paintedFirst = first;
            paintedLast = last;
            p.fillRect(area, Qt::white);
            const int rightLimit = W - (VW > 0 ? VW + 4 : 0);
            const int scrollFrom = m_fixedColumns + HorzPosition() - 1;
            if (fixed) {
                p.save();
                p.setClipRect(QRect(area.left(), area.top(), std::min(FW, W) - area.left(), area.height()));
                m_columns->DrawRows(p, QRect(area.left(), area.top(), FW, area.height()), true, 0,
                                    m_fixedColumns - 1);
                p.restore();
                p.save();
                p.setClipRect(QRect(FW + 1, area.top(), std::max(1, rightLimit - FW - 1), area.height()));
                m_columns->DrawRows(p, QRect(FW + 1, area.top(), rightLimit - FW - 1, area.height()), false,
                                    scrollFrom, -1);
                p.restore();
            } else {
                p.save();
                p.setClipRect(QRect(area.left(), area.top(), std::max(1, rightLimit - area.left()), area.height()));
                m_columns->DrawRows(p, QRect(area.left(), area.top(), rightLimit - area.left(), area.height()), true,
                                    scrollFrom, -1);
                p.restore();
            }
            // the strip right of the last drawn column
            int right = area.left();
            for (int i = 0; i < m_columns->Count(); ++i) {
                const TwowDBGridColumn* c = m_columns->Items(i);
                if (c->DrawLeft >= 0)
                    right = std::max(right, c->DrawLeft + c->DrawWidth);
            }
            if (ColumnIndicator.Enabled() || (ColumnSelector.Enabled() && !HasTree()))
                right = std::max(right, area.left() + (ColumnIndicator.Enabled() ? ColumnIndicator.Width() : 0));
            // The area was filled white, so the part no column reaches is set back to the window
            // colour.
            if (right < rightLimit)
                p.fillRect(QRect(right, area.top(), rightLimit - right, area.height()), background);
        }
        if (fixed)
            p.fillRect(QRect(FW, H + 1, 3, area.bottom() - H), ToQColor(SplitColor));
        if (m_hBar->isVisible()) {
            p.setPen(Qt::black);
            p.drawLine(0, m_hBar->y() - 1, W, m_hBar->y() - 1);
        }
    }
    // The border lines follow the bands and rows, whose fills would otherwise cover them.
    p.setPen(Qt::black);
    if (LineLeft) p.drawLine(0, 0, 0, Hgt - 1);
    if (LineTop) p.drawLine(0, 0, W - 1, 0);
    if (LineRight) p.drawLine(W - 1, 0, W - 1, Hgt - 1);
    if (LineBottom) p.drawLine(0, Hgt - 1, W - 1, Hgt - 1);
    if (HasOption(FooterVisible)) {
        const int F = FooterHeight + (LineBottom ? 1 : 0);
        m_columns->DrawFooter(p, QRect(0, Hgt - F, W, F));
    }
    --m_updateCount;
    // The count is raised again around the handler, so layout calls from it are ignored, and the
    // record position is restored as for OnBeforePaint.
    if (!wait && rows && OnAfterPaint) {
        const int recNo = m_link->RecNo, display = m_link->DisplayIndex;
        ++m_updateCount;
        OnAfterPaint(*this);
        --m_updateCount;
        m_link->RecNo = recNo;
        m_link->DisplayIndex = display;
    }
}

QRect TwowCustomDBGrid::GetCellRect(int position, int columnPosition) const
{
    const TwowDBGridColumn* col = m_columns->ColumnAtPosition(columnPosition);
    if (!col)
        return QRect();
    // The rectangle is not limited to the visible area: a position above m_top gives a top above
    // the first row.
    const int top = (position - m_top) * m_rowHeight + TitleBandHeight() + 1 + (LineTop ? 1 : 0);
    int left = LineLeft ? 1 : 0;
    if (ColumnIndicator.Enabled())
        left += ColumnIndicator.Width();
    if (ColumnSelector.Enabled() && !HasTree())
        left += ColumnSelector.Width();
    const int visPos = m_columns->VisiblePositionOf(col);
    const int scrollFrom = m_fixedColumns + HorzPosition() - 1;
    int seen = 0;
    for (int idx : m_columns->DisplayOrder) {
        const TwowDBGridColumn* c = m_columns->Items(idx);
        if (c == col)
            break;
        if (!c->Visible())
            continue;
        const int v = seen++;
        // A scrolling column has the fixed columns and those from scrollFrom on to its left; a
        // fixed column has only earlier fixed ones. With one fixed column and scrollFrom 3, the
        // column at place 4 adds the widths of places 0 and 3.
        if (v < m_fixedColumns || (visPos >= m_fixedColumns && v >= scrollFrom))
            left += c->Width();
    }
    // Both corners are included, so the height is the row height plus 3 and reaches into the next
    // row.
    return QRect(QPoint(left, top), QPoint(left + col->Width() - 1, top + m_rowHeight + 2));
}

} // namespace mv::comp
