// Drawing of the title band, the rows and the footer band, column by column.
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"
#include "components/util/imagelist.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {

// Gives the horizontal code that DrawMultiLineText takes as its last argument: 0 left, 1 right, 2
// centre. The vertical code of vAlign comes before it and counts differently, so a literal "1, 0"
// in a call means middle and left.
int hAlign(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify: return 1;
    case TAlignment::taCenter: return 2;
    default: return 0;
    }
}

// Vertical code for DrawMultiLineText: 0 top, 1 middle, 2 bottom. Values other than top and bottom
// fall to the middle.
int vAlign(TVAlignment a)
{
    switch (a) {
    case TVAlignment::taTop: return 0;
    case TVAlignment::taBottom: return 2;
    default: return 1;
    }
}

// printf-style formats of the class library's Format (%d, %f, %n, %m …)
// with the program's separators; integer conversions take the rounded value
QString printfFormat(const QString& format, double value)
{
    // Recognises an integer conversion with optional minus, width and precision, such as %d, %-5d
    // or %.3x. Static, so that the pattern is built once and not for each painted cell.
    static const QRegularExpression integerSpec(QStringLiteral("%-?\\d*(\\.\\d+)?[dDuUxX]"));
    try {
        // The integer conversions need an integer argument. llround rounds halves away from zero:
        // 2.5 shows as 3, -2.5 as -3.
        if (integerSpec.match(format).hasMatch())
            return mv::text::formatText(format, qint64(std::llround(value)));
        return mv::text::formatText(format, value);
    } catch (const std::exception&) {
        // A format that formatText rejects with an exception shows the plain number instead, so a
        // bad format string does not break off the painting.
        return mv::text::floatToStr(value);
    }
}

} // namespace

// --- formats -----------------------------------------------------------------------------

QString TwowDBGridColumn::FormatValue(const QString& format, const QString& text) const
{
    // The kind of text decides first, then the first character of the format. Numbers are tested
    // before dates, and whatever fits no case comes back unchanged, so a format unsuited to the
    // value leaves the cell readable.
    if (format.isEmpty() || text.isEmpty())
        return text;
    if (IsFloatText(text)) {
        double v = 0;
        if (!mv::text::tryStrToFloat(text, v))
            return text;
        // For a number, '%' selects the printf style and '0' or '#' a digit mask. With another
        // first character, as in a date format, the number stays as it is.
        if (format.startsWith(u'%'))
            return printfFormat(format, v);
        if (format.startsWith(u'0') || format.startsWith(u'#'))
            return mv::text::formatFloat(format, v);
        return text;
    }
    if (IsDateFormatText(text)) {
        QDateTime dt;
        if (mv::text::tryStrToDateTime(text, dt))
            return mv::text::formatDateTime(format, dt);
    }
    return text;
}

// Works on a number and not on a text, so there is no type to test: a format that starts with
// neither '%', '0' nor '#' is taken as a date format and the value as a day number. DrawGroupCell
// uses it for group values.
QString TwowDBGridColumn::FormatFooterValue(const QString& format, double value)
{
    if (format.isEmpty())
        return mv::text::floatToStr(value);
    if (format.startsWith(u'%'))
        return printfFormat(format, value);
    if (format.startsWith(u'0') || format.startsWith(u'#'))
        return mv::text::formatFloat(format, value);
    return mv::text::formatDateTime(format, mv::text::fromDayNumber(value));
}

// --- titles -------------------------------------------------------------------------------

int TwowDBGridColumns::FreeWidth() const
{
    if (!m_grid)
        return 0;
    // The scroll bar's preferred width is subtracted whether or not the bar is showing, so the
    // result does not jump when it appears. It turns negative when the columns are wider than the
    // grid; drawColumns then adds nothing.
    return m_grid->width() - m_grid->VerticalBar()->sizeHint().width() - UsedWidth();
}

// Paints the titles of the selector and indicator columns and moves the caller's x past them, so
// that the first data column starts behind. DrawRows uses the same order and the same conditions;
// a change here has to be made there too, or titles and cells no longer line up.
void TwowDBGridColumns::drawSystemTitles(QPainter& canvas, int& x, const QRect& band)
{
    auto draw = [&](TwowDBGridSysColumn& sys) {
        const QRect r(x, band.top(), sys.Width(), band.height());
        canvas.setPen(m_grid->TitleLine);
        canvas.drawLine(r.right(), r.top(), r.right(), r.bottom());
        canvas.setPen(Qt::black);
        DrawMultiLineText(canvas, r, sys.Title(), 1, hAlign(sys.TitleAlignment));
        x += sys.Width();
    };
    if (m_grid->ColumnSelector.Enabled() && !m_grid->HasTree())
        draw(m_grid->ColumnSelector);
    if (m_grid->ColumnIndicator.Enabled())
        draw(m_grid->ColumnIndicator);
}

void TwowDBGridColumns::DrawTitles(QPainter& canvas, const QRect& band, bool withSystemColumns, int firstPos,
                                   int lastPos)
{
    canvas.setFont(m_grid->TitleFont());
    int x = band.left();
    // With fixed columns the caller decides through withSystemColumns which call paints the system
    // columns; without fixed columns they are part of every call.
    if (withSystemColumns || m_grid->FixedColumns() == 0)
        drawSystemTitles(canvas, x, band);
    const int freeWidth = FreeWidth();
    QString pendingTitle;
    int pendingX = x, pendingWidth = 0;
    TAlignment pendingAlign = TAlignment::taCenter;
    // Paints the group title over the upper half of the band. It can run only after the last
    // column of a group, because the width is the sum of the columns' widths. An empty title
    // paints nothing.
    auto flushGroup = [&]() {
        if (!pendingTitle.isEmpty() && pendingWidth > 0) {
            const QRect r(pendingX, band.top(), pendingWidth, band.height() / 2);
            canvas.setPen(m_grid->TitleLine);
            canvas.drawLine(r.right(), r.top(), r.right(), r.bottom());
            canvas.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            canvas.setPen(Qt::black);
            canvas.setFont(m_grid->Font());
            DrawMultiLineText(canvas, r, pendingTitle, 1, hAlign(pendingAlign));
        }
    };
    drawColumns(firstPos, lastPos, x, band.right(), freeWidth, [&](TwowDBGridColumn& c, int, int left, int w) {
        c.DrawWidth = w;
        // Neighbouring columns with the same group title share one heading; a different title ends
        // the run. Widths 60 and 80 under "A" followed by a column under "B" give one heading of
        // 140 for "A". flushGroup must come before the pending values are overwritten.
        if (c.GroupTitle() != pendingTitle) {
            flushGroup();
            pendingTitle = c.GroupTitle();
            pendingX = left;
            pendingWidth = 0;
            pendingAlign = c.TitleAlignment;
        }
        pendingWidth += w;
        // A column inside a group leaves the upper half to the group title: in a band 40 high its
        // own title starts 20 below the top.
        QRect r(left, band.top(), w, band.height());
        if (!c.GroupTitle().isEmpty())
            r.setTop(band.top() + band.height() / 2);
        // DrawLeft and DrawWidth are kept for DrawFooter, which places its cells by them. The
        // titles therefore have to be drawn first for the footer to follow a changed layout.
        c.DrawLeft = left;
        c.DrawTitle(canvas, r);
    });
    // No further column follows to end the last group, so it is painted here.
    flushGroup();
}

// Walks the visible columns in display order and calls draw for those with a position from
// firstPos to lastPos; a negative lastPos means no upper limit. Returns the item index (not the
// position) of the column that crossed the right edge, or -1 if none did. Titles, rows and group
// rows all go through here and so get equal widths.
int TwowDBGridColumns::drawColumns(int firstPos, int lastPos, int x, int right, int freeWidth,
                                   const std::function<void(TwowDBGridColumn& c, int pos, int x, int w)>& draw)
{
    int visible = 0;
    for (int idx : DisplayOrder) {
        TwowDBGridColumn* c = Items(idx);
        if (!c || !c->Visible())
            continue;
        // The position counts visible columns, including those before firstPos, so it is raised
        // before the range is tested. With DisplayOrder 3, 0, 2 and item 0 hidden, item 3 has
        // position 0 and item 2 position 1.
        const int pos = visible++;
        if (pos < firstPos || (lastPos >= 0 && pos > lastPos))
            continue;
        // An auto-size column gets the free width on top of its own. A free width of zero or less
        // is ignored, so a column is not drawn narrower than Width().
        const int w = c->Width() + (c->AutoSizeColumn() && freeWidth > 0 ? freeWidth : 0);
        draw(*c, pos, x, w);
        x += w;
        // right is the last pixel inside the area, so right + 1 is where a column ending flush
        // with the edge leaves x. With right = 199, x = 200 goes on and x = 201 stops.
        if (x > right + 1)
            return idx;
    }
    return -1;
}

void TwowDBGridColumn::DrawTitle(QPainter& canvas, const QRect& rect)
{
    TwowCustomDBGrid* grid = Grid();
    canvas.setPen(grid->TitleLine);
    canvas.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    // Without a title of its own the column shows the field's display label. datasetField returns
    // null when the grid uses its data cache; the title is then empty.
    QString caption = m_title;
    if (caption.isEmpty())
        if (mv::db::Field* f = datasetField())
            caption = f->displayLabel();
    // The underline is set on a copy, so the grid's font stays unchanged for the other columns.
    QFont font = grid->Font();
    font.setUnderline(TitleUnderline);
    canvas.setFont(font);
    // An image index of -1 stands for no image. drawListImage returns the space left beside the
    // image, which keeps the text from running over it.
    const QRect textRect = TitleImageIndex != -1 && ImageList ? drawListImage(canvas, rect, TitleImageIndex) : rect;
    canvas.setPen(Qt::black);
    DrawMultiLineText(canvas, textRect, caption, 1, hAlign(TitleAlignment));
    if (!grid->HasTree()) {
        // The sort mark goes on a column that has an entry in the sort list not flagged Fixed; the
        // first such entry decides the direction.
        for (const TwowSortEntry& e : grid->SortList()) {
            if (e.Fixed || e.Column != Index())
                continue;
            // QRect::right() and bottom() name the last pixel inside, so one is added to measure
            // from the real edge.
            const int r = rect.right() + 1, b = rect.bottom() + 1;
            canvas.save();
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(Qt::black);
            // Direction 1 gives a triangle with its tip up (tip at b - 12, base at b - 5); other
            // directions turn it over.
            if (e.Direction == 1) {
                const QPoint pts[3] = {{r - 5, b - 5}, {r - 14, b - 5}, {r - 10, b - 12}};
                canvas.drawPolygon(pts, 3);
            } else {
                const QPoint pts[3] = {{r - 5, b - 12}, {r - 14, b - 12}, {r - 10, b - 5}};
                canvas.drawPolygon(pts, 3);
            }
            canvas.restore();
            break;
        }
    }
}

// --- rows -----------------------------------------------------------------------------------

void TwowDBGridColumns::DrawRows(QPainter& canvas, const QRect& area, bool withSystemColumns, int firstPos,
                                 int lastPos)
{
    TwowDBGridDataLink& link = m_grid->DataLink();
    if (link.Order.empty())
        return;
    // The loop uses the link's RecNo and DisplayIndex as its cursor, and DrawCell and drawTree
    // read DisplayIndex from there. The old values are put back at the end, so painting does not
    // move the current record.
    const int recNo = link.RecNo, display = link.DisplayIndex;
    const int rowHeight = m_grid->RowHeight();
    const int freeWidth = FreeWidth();
    // Same rule as in DrawTitles, so the cells start at the same x as their titles.
    const bool sys = withSystemColumns || m_grid->FixedColumns() == 0;
    const bool selector = sys && m_grid->ColumnSelector.Enabled() && !m_grid->HasTree();
    const bool indicator = sys && m_grid->ColumnIndicator.Enabled();
    int y = area.top();
    // Testing the row's top against the bottom of the area lets a row that is cut off below still
    // be painted.
    for (link.DisplayIndex = m_grid->TopPosition(); link.DisplayIndex < link.DisplayCount() && y <= area.bottom();
         ++link.DisplayIndex, y += rowHeight) {
        // A negative entry is a group row and its absolute value the group number: -3 is group 3.
        // Zero and above are record numbers, so a group 0 cannot occur here.
        const int entry = link.Order[size_t(link.DisplayIndex)];
        int x = area.left();
        if (entry < 0) {
            const int group = -entry;
            if (selector) {
                // On group rows the system columns are just blank grey: no check box, no marker
                // and no hit area.
                canvas.fillRect(QRect(x, y, m_grid->ColumnSelector.Width(), rowHeight), QColor(240, 240, 240));
                x += m_grid->ColumnSelector.Width();
            }
            if (indicator) {
                canvas.fillRect(QRect(x, y, m_grid->ColumnIndicator.Width(), rowHeight), QColor(240, 240, 240));
                x += m_grid->ColumnIndicator.Width();
            }
            drawColumns(firstPos, lastPos, x, area.right(), freeWidth, [&](TwowDBGridColumn& c, int, int left, int w) {
                canvas.setPen(Qt::black);
                c.DrawGroupCell(canvas, group, QRect(left, y, w, rowHeight));
            });
            continue;
        }
        link.RecNo = entry;
        TwowDBGridNode& node = link.Nodes[size_t(entry)];
        if (selector) {
            const QRect r(x, y, m_grid->ColumnSelector.Width(), rowHeight);
            canvas.fillRect(r, QColor(240, 240, 240));
            const QPixmap& pm = m_grid->BitmapCache().GetResourceBitmap(
                node.Selected ? QStringLiteral("CHECKBOXON") : QStringLiteral("CHECKBOXOFF"));
            canvas.drawPixmap(r.left() + (r.width() - pm.width()) / 2, r.top() + (r.height() - pm.height()) / 2, pm);
            // The place of the check box is noted on the node while painting, so the area is only
            // as current as the last paint of this row.
            node.SetHitRect(HitCheck, r);
            x += r.width();
        }
        if (indicator) {
            const QRect r(x, y, m_grid->ColumnIndicator.Width(), rowHeight);
            canvas.fillRect(r, ToQColor(m_grid->ColumnIndicator.Color));
            if (link.DisplayIndex == m_grid->Index()) {
                canvas.setPen(Qt::black);
                canvas.drawText(r, Qt::AlignCenter, QStringLiteral(">"));
            }
            x += r.width();
        }
        const int last = drawColumns(firstPos, lastPos, x, area.right(), freeWidth,
                                     [&](TwowDBGridColumn& c, int pos, int left, int w) {
                                         c.DrawCell(canvas, c.Name(), pos, entry, QRect(left, y, w, rowHeight));
                                     });
        // -1 means that no column crossed the right edge; LastVisibleColumn then keeps its earlier
        // value.
        if (last >= 0)
            m_grid->LastVisibleColumn = last;
        // The hit area of the row spans the whole grid from x = 0, not just the columns drawn in
        // this call, so a separate pass for fixed columns stores the same area.
        node.SetHitRect(HitRow, QRect(0, y + 1, m_grid->width(), rowHeight));
    }
    link.RecNo = recNo;
    link.DisplayIndex = display;
}

// Chooses the colours in layers, each able to override the one before: highlight, mark or shading,
// tree column, cell style, the OnCalcCellColors handler and finally the adjustments for row
// selection and contrast. Then it fills the cell, paints the content by display type and puts grid
// lines and cursor frame on top. Relies on link.DisplayIndex being the row being painted, which
// DrawRows sets.
void TwowDBGridColumn::DrawCell(QPainter& canvas, const QString& columnName, int visiblePosition, int row,
                                const QRect& rectIn)
{
    Q_UNUSED(visiblePosition);
    TwowCustomDBGrid* grid = Grid();
    TwowDBGridDataLink& link = grid->DataLink();
    TwowDBGridNode& node = link.Nodes[size_t(row)];
    const int col = Index();
    // rect may grow or be narrowed for the content, while rectIn keeps the true cell for the lines
    // and the cursor frame.
    QRect rect = rectIn;
    QString text = GetCellText(ShowRTFAsPlain);
    QFont font = grid->Font();
    font.setUnderline(Underline);

    // Without the focus the selection stays visible only if AllwaysShowSelection is set.
    const bool active = grid->Focused() || grid->HasOption(AllwaysShowSelection);
    const bool highlighted = link.DisplayIndex == grid->Index();
    const bool treeColumn = TreeInfo.Enabled();
    const TwowDBGridColumn* cursorColumn = grid->Columns().ColumnAtPosition(grid->CellCursorColumn());
    const bool cursorCell = cursorColumn == this;
    QColor brush, fontColor;
    bool useHighlight = false;
    // With RowSelect the whole current row is highlighted, except a tree column whose
    // HighlightTree is off; otherwise just the cell under the cursor.
    if (grid->HasOption(RowSelect))
        useHighlight = active && highlighted && !(treeColumn && !TreeInfo.HighlightTree);
    else
        useHighlight = active && highlighted && cursorCell;
    if (useHighlight) {
        brush = ToQColor(clHighlight);
        fontColor = ToQColor(clHighlightText);
    } else {
        if (node.Marked) {
            brush = QColor(255, 255, 192);
        } else if (grid->HasOption(RowShading)) {
            // Band 0 means the row has not been given a band yet, so the shading is worked out at
            // the first paint that needs it.
            if (node.ShadingBand == 0)
                grid->ApplyRowShading();
            brush = ToQColor(node.ShadingBand == 1 ? grid->BackColor1 : grid->BackColor2);
        } else {
            brush = ToQColor(clWindow);
        }
        fontColor = ToQColor(grid->FontColor);
    }
    // Such a tree column ignores shading and highlight and is white, or yellow when marked. The
    // rect gets one pixel more at the bottom, so the background and the vertical tree lines reach
    // into the next row without a gap.
    if (treeColumn && !TreeInfo.HighlightTree) {
        brush = node.Marked ? QColor(255, 255, 192) : QColor(Qt::white);
        if (node.Marked)
            fontColor = Qt::black;
        rect.setBottom(rect.bottom() + 1);
    }
    if (const TwowCellStyle* cellStyle = link.CellStyle(row, col)) {
        const TwowCellStyle& f = *cellStyle;
        // This asks for the current row and not for useHighlight, so without RowSelect the Sel
        // colours also reach the cells beside the cursor. A colour of -1 leaves the background
        // chosen so far.
        if (highlighted && active) {
            if (f.SelColorSet) {
                fontColor = ToQColor(f.SelFontColor);
                ApplyFontStyles(font, f.SelFontStyle);
                // The column's own Underline is added again after the cell's font style, so a
                // style without underline does not remove it.
                font.setUnderline(font.underline() || Underline);
                if (f.SelColor != -1)
                    brush = ToQColor(f.SelColor);
            }
        } else if (f.ColorSet) {
            fontColor = ToQColor(f.FontColor);
            ApplyFontStyles(font, f.FontStyle);
            font.setUnderline(font.underline() || Underline);
            if (f.Color != -1)
                brush = ToQColor(f.Color);
        }
    }
    if (grid->OnCalcCellColors) {
        QBrush b(brush);
        QPen pen(fontColor);
        bool autoContrast = false;
        // m_busy is raised for as long as the handler runs. Brush, pen and font go in with the
        // colours found so far and are read back afterwards, so a handler that changes nothing
        // leaves the cell as it was.
        ++grid->m_busy;
        grid->OnCalcCellColors(*grid, *this, b, pen, font, autoContrast);
        --grid->m_busy;
        brush = b.color();
        fontColor = pen.color();
        // With autoContrast the handler's font colour is dropped: white on a background of
        // luminance 150 or less, black above.
        if (autoContrast)
            fontColor = ColorLuminance(FromQColor(brush)) <= 150 ? QColor(Qt::white) : QColor(Qt::black);
    }
    // In a selected row the other cells are shifted by -20 in brightness, which makes the cursor
    // cell stand out. They then differ from clHighlight and go through the contrast test below;
    // white text on a dark brush lies on the other side of 150 and is kept.
    if (grid->HasOption(RowSelect) && useHighlight && !cursorCell)
        brush = ToQColor(AdjustColorBrightness(FromQColor(brush), -20));
    // a window that paints the highlighted row on a background of its own
    // without choosing a font colour keeps a readable text: the highlight
    // text colour (white) on a light background becomes black
    if (useHighlight && brush != ToQColor(clHighlight) && fontColor == ToQColor(clHighlightText)
        && (ColorLuminance(FromQColor(brush)) <= 150) == (ColorLuminance(FromQColor(fontColor)) <= 150))
        fontColor = ColorLuminance(FromQColor(brush)) <= 150 ? QColor(Qt::white) : QColor(Qt::black);
    // The background is filled before the null test, so a null cell still shows its row colour.
    canvas.fillRect(rect, brush);
    canvas.setFont(font);
    canvas.setPen(fontColor);

    // Null is looked up only with the data cache; without it the cell counts as not null and its
    // text is drawn.
    bool isNull = false;
    if (grid->DataCache())
        isNull = link.CellIsNull(row, col, false);
    // A tree cell is drawn even when its value is null, because its lines, expand box and check
    // box are needed all the same.
    if (!isNull || treeColumn || ShowNullValues) {
        TwowDBGridDisplay type = m_displayType;
        if (grid->OnGetDisplayType) {
            ++grid->m_busy;
            grid->OnGetDisplayType(*grid, *this, text, type);
            --grid->m_busy;
        }
        switch (type) {
        case TwowDBGridDisplay::wowColumnText: drawText(canvas, text, rect, row); break;
        case TwowDBGridDisplay::wowColumnProgress: drawProgress(canvas, text, rect); break;
        case TwowDBGridDisplay::wowColumnTree: drawTree(canvas, text, rect, row, brush); break;
        case TwowDBGridDisplay::wowColumnImage: drawImage(canvas, text, rect); break;
        case TwowDBGridDisplay::wowColumnCheckBox: drawCheckBox(canvas, text, rect, row); break;
        case TwowDBGridDisplay::wowColumnOwnerDraw:
            if (grid->OnDrawCell) {
                // The handler may move the link's cursor. It is put back because the remaining
                // cells of this row and the loop in DrawRows go on from these values.
                const int recNo = link.RecNo, display = link.DisplayIndex;
                ++grid->m_busy;
                grid->OnDrawCell(*this, canvas, columnName, rect, text);
                --grid->m_busy;
                link.RecNo = recNo;
                link.DisplayIndex = display;
            }
            break;
        default: break;
        }
    }
    // Lines come after the content, which could otherwise paint over them. A tree column has no
    // horizontal line, as it would cut through the tree.
    canvas.setPen(QColor(192, 192, 192));
    if (grid->HasOption(HorizontalLine) && !treeColumn)
        canvas.drawLine(rectIn.left(), rectIn.bottom(), rectIn.right(), rectIn.bottom());
    if (grid->HasOption(VerticalLine))
        canvas.drawLine(rectIn.right(), rectIn.top(), rectIn.right(), rectIn.bottom());
    if (highlighted && cursorCell && grid->Focused()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        canvas.setPen(dotted);
        canvas.setBrush(Qt::NoBrush);
        // drawRect with a pen one pixel wide covers one pixel more than the rect's width and
        // height; the -1 keeps the frame inside the cell.
        canvas.drawRect(rectIn.adjusted(0, 0, -1, -1));
    }
}

// Paints an optional image and then the text beside it. The order matters: the format sees the raw
// value, line breaks are treated after it, and DoGetValue comes last and receives the text ready
// for display.
void TwowDBGridColumn::drawText(QPainter& canvas, QString text, const QRect& rectIn, int row)
{
    TwowCustomDBGrid* grid = Grid();
    QRect rect = rectIn;
    if (ImageList) {
        QString index;
        if (!ImageField.isEmpty()) {
            const int c = grid->DataLink().ColumnIndexOfName(ImageField);
            index = c >= 0 ? grid->DataLink().GetValueByColumn(row, c) : QString();
        }
        // Called even without an ImageField, so an index can come from here alone. If the result
        // is not an integer there is no image and the text keeps the full width.
        DoGetImageIndex(index);
        if (IsIntegerText(index))
            rect = drawListImage(canvas, rect, index.toInt());
    }
    // RTF goes its own way: format string, alignment and line break handling do not apply to it.
    if (IsRTFText(text)) {
        DoGetValue(text);
        DrawRTFText(grid, canvas, rect, text);
        return;
    }
    if (!m_formatString.isEmpty())
        text = FormatValue(m_formatString, text);
    TAlignment align = Alignment;
    // With a dataset field the data type decides the alignment, numbers right and the rest left;
    // the column's Alignment counts when there is no field, as with the data cache.
    if (mv::db::Field* f = datasetField())
        align = mv::db::isNumericType(f->dataType()) ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
    // Either the text is cut at the first CR, or each CR becomes '~' and the LFs go: "A\r\nB"
    // turns into "A" or "A~B". A text with LFs but no CR is left alone.
    const qsizetype cr = text.indexOf(u'\r');
    if (cr >= 0) {
        if (ShowFirstRowOnly) {
            text = text.left(cr);
        } else {
            text.remove(u'\n');
            text.replace(u'\r', u'~');
        }
    }
    DoGetValue(text);
    DrawMultiLineText(canvas, rect, text, vAlign(VAlignment), hAlign(align));
}

// Null with the data cache, without a dataset or for an unknown field name, so callers have to
// test the result.
mv::db::Field* TwowDBGridColumn::datasetField() const
{
    TwowCustomDBGrid* grid = Grid();
    if (grid->DataCache())
        return nullptr;
    mv::db::DataSet* ds = grid->DataLink().DataSetOf();
    return ds ? ds->findField(m_fieldName) : nullptr;
}

// Paints the image at the right edge if the column is right-aligned, else at the left, and returns
// the rest of the rect for the text. There are 5 pixels on either side of the image: with left =
// 100 and a width of 16 it sits at 105 and the text starts at 126.
QRect TwowDBGridColumn::drawListImage(QPainter& canvas, const QRect& rect, int index)
{
    const QPixmap& pm = Grid()->BitmapCache().GetListBitmap(ImageList, index);
    int y = rect.top() + (rect.height() - pm.height()) / 2;
    if (VAlignment == TVAlignment::taTop)
        y = rect.top() + 2;
    else if (VAlignment == TVAlignment::taBottom)
        y = rect.bottom() - pm.height() - 2;
    QRect rest = rect;
    if (Alignment == TAlignment::taRightJustify) {
        canvas.drawPixmap(rect.right() - 5 - pm.width(), y, pm);
        rest.setRight(rect.right() - 10 - pm.width());
    } else {
        canvas.drawPixmap(rect.left() + 5, y, pm);
        rest.setLeft(rect.left() + 10 + pm.width());
    }
    return rest;
}

void TwowDBGridColumn::drawProgress(QPainter& canvas, const QString& textIn, const QRect& rect)
{
    if (!IsFloatText(textIn))
        return;
    TwowCustomDBGrid* grid = Grid();
    const QRect bar = rect.adjusted(4, 4, -4, -4);
    QString intPart = textIn;
    // The bar works with the integer part, cut off at the first comma or point and not rounded:
    // "12,7" becomes 12.
    const qsizetype sep = intPart.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    if (sep >= 0)
        intPart = intPart.left(sep);
    int value = intPart.toInt();
    canvas.save();
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::white);
    canvas.drawRect(bar.adjusted(-1, -1, 0, 0));
    const TwowDBGridProgress& pi = ProgressInfo;
    int minimum = pi.Minimum, maximum = pi.Maximum;
    // With an empty or reversed range just the white frame is drawn.
    if (minimum < maximum) {
        // The first limit that is not below the value wins, so Value1 to Value5 must ascend for
        // each colour to be reachable. With limits 25 and 50 a value of 30 gets Color2; above all
        // five it is ColorX.
        TColor color = pi.ColorX;
        if (value <= pi.Value1) color = pi.Color1;
        else if (value <= pi.Value2) color = pi.Color2;
        else if (value <= pi.Value3) color = pi.Color3;
        else if (value <= pi.Value4) color = pi.Color4;
        else if (value <= pi.Value5) color = pi.Color5;
        // In value display the label comes from the whole cell text, decimals included, and not
        // from the cut integer.
        QString label = pi.Display == TwowProgressDisplay::wowProgressValue
                            ? (m_formatString.isEmpty() ? textIn : FormatValue(m_formatString, textIn))
                            : QString::number(std::lround(double(value) / double(maximum - minimum) * 100.0))
                                  + u'%';
        if (grid->OnProgress) {
            // The handler may change value, range, label and colour, so the bar is worked out
            // after it. The link's cursor is put back for the cells that follow.
            const int recNo = grid->DataLink().RecNo, display = grid->DataLink().DisplayIndex;
            ++grid->m_updateCount;
            grid->OnProgress(*grid, m_name, value, minimum, maximum, label, color);
            --grid->m_updateCount;
            grid->DataLink().RecNo = recNo;
            grid->DataLink().DisplayIndex = display;
        }
        value = std::clamp(value, minimum, maximum);
        canvas.setPen(ToQColor(grid->Font().bold() ? clBlack : clBlack));
        DrawMultiLineText(canvas, rect, label, 1, 2);
        const int len = maximum > minimum
                            ? int(std::lround(double(bar.width()) / double(maximum - minimum) * double(value)))
                            : 0;
        const QRect filled(bar.left(), bar.top(), std::min(len, bar.width()), bar.height());
        canvas.fillRect(filled, ToQColor(color));
        // The label is painted twice: first over the whole cell, then, after the fill has covered
        // part of it, again clipped to the fill in a colour that contrasts with it. A digit on the
        // edge of the bar thus changes colour midway. The restore below lifts the clip.
        canvas.setClipRect(filled, Qt::IntersectClip);
        canvas.setPen(ColorLuminance(ColorToRGB(color)) <= 150 ? Qt::white : Qt::black);
        DrawMultiLineText(canvas, rect, label, 1, 2);
    }
    canvas.restore();
}

void TwowDBGridColumn::drawImage(QPainter& canvas, const QString& textIn, const QRect& rect)
{
    TwowCustomDBGrid* grid = Grid();
    // A text that is not an integer shows image 0. The column's own image list goes before the
    // grid's.
    const QString text = IsIntegerText(textIn) ? textIn : QStringLiteral("0");
    TImageList* list = ImageList ? ImageList.data() : grid->ImageList.data();
    if (!list)
        return;
    const QPixmap& pm = grid->BitmapCache().GetListBitmap(list, text.toInt());
    int x = rect.left() + (rect.width() - pm.width()) / 2;
    if (Alignment == TAlignment::taRightJustify)
        x = rect.right() - 5 - pm.width();
    else if (Alignment == TAlignment::taLeftJustify)
        x = rect.left() + 5;
    int y = rect.top() + (rect.height() - pm.height()) / 2;
    if (VAlignment == TVAlignment::taTop)
        y = rect.top() + 1;
    else if (VAlignment == TVAlignment::taBottom)
        y = rect.bottom() - pm.height() - 1;
    canvas.drawPixmap(x, y, pm);
}

void TwowDBGridColumn::drawCheckBox(QPainter& canvas, const QString& text, const QRect& rect, int row)
{
    TwowCustomDBGrid* grid = Grid();
    int x = rect.left() + 8;
    // The + 1 turns the last pixel inside into the real edge, and the 18 is also the extent used
    // for CheckRect below.
    if (Alignment == TAlignment::taRightJustify)
        x = rect.right() + 1 - 18;
    else if (Alignment == TAlignment::taCenter)
        x = rect.left() + rect.width() / 2 - 6;
    int y = rect.top() + rect.height() / 2 - 6;
    if (VAlignment == TVAlignment::taTop)
        y = rect.top() + 1;
    else if (VAlignment == TVAlignment::taBottom)
        y = rect.bottom() + 1 - 14;
    // Only a text exactly equal to ValueChecked shows as checked; any other, an empty one
    // included, shows as unchecked.
    const QPixmap& pm = grid->BitmapCache().GetResourceBitmap(text == CheckBoxInfo.ValueChecked
                                                                  ? QStringLiteral("CHECKBOXON")
                                                                  : QStringLiteral("CHECKBOXOFF"));
    canvas.drawPixmap(x, y, pm);
    const int col = Index();
    // Keeps the place of the box with the cell's style, if there is one to change. A QRect made
    // from two points includes both, so the area is 19 by 19 pixels.
    if (TwowCellStyle* cellStyle = grid->DataLink().CellStyleToChange(row, col))
        cellStyle->CheckRect = QRect(QPoint(x, y), QPoint(x + 18, y + 18));
}

// Builds the cell from left to right, with textLeft moving on past each part: tree lines, expand
// box, check box, image, text. The hit areas for expanding and checking are stored on the node
// along the way. The format string is not applied here.
void TwowDBGridColumn::drawTree(QPainter& canvas, const QString& textIn, const QRect& rect, int row,
                                const QColor& entryBrush)
{
    TwowCustomDBGrid* grid = Grid();
    TwowDBGridDataLink& link = grid->DataLink();
    TwowDBGridNode& node = link.Nodes[size_t(row)];
    QString text = textIn;
    canvas.save();
    // DrawCell hands the font colour over in the pen; it has to be read before the pen turns grey
    // for the lines, and comes back for the text.
    const QColor fontColor = canvas.pen().color();
    canvas.setPen(QColor(192, 192, 192));
    // With HighlightTree, DrawCell has filled the whole cell with the entry's colour. The tree
    // part is covered with the plain background here, and the text part gets entryBrush again
    // further down, so the highlight starts at the text.
    if (TreeInfo.HighlightTree)
        canvas.fillRect(rect, node.Marked ? QColor(255, 255, 192) : ToQColor(grid->BackColor1));
    const int rowHeight = grid->RowHeight();
    const int mid = rect.top() + rowHeight / 2;
    int textLeft = rect.left();
    if (TreeInfo.ShowLines) {
        for (int level = 0; level < int(node.TreeLines().size()); ++level) {
            const TwowTreeLine& l = node.TreeLines()[size_t(level)];
            // -1 marks a level that has no line in this row.
            if (l.First == -1)
                continue;
            const int lx = rect.left() + level * 20 + 20;
            // Middle of the row where this line ends, counted from the current row. With rows 20
            // high at DisplayIndex 5, Last = 5 ends the line at top + 10, in the middle of the
            // cell; Last = 7 gives top + 50, which is cut to the cell's bottom.
            const int lastMid = rect.top() + (l.Last - link.DisplayIndex) * rowHeight + rowHeight / 2;
            canvas.drawLine(lx, rect.top(), lx, std::min(rect.bottom(), lastMid));
        }
        textLeft = rect.left() + node.Level * 20 + 20;
        canvas.drawLine(rect.left() + node.Level * 20, mid, textLeft - 6, mid);
    } else {
        textLeft = rect.left() + node.Level * 20 + 20;
    }
    if (node.HasChildren) {
        const QPixmap& pm = grid->BitmapCache().GetResourceBitmap(node.Expanded ? QStringLiteral("MINUS2")
                                                                                : QStringLiteral("PLUS2"));
        const int bx = textLeft - 25;
        // White goes under the box first, so the tree lines do not show through it. On level 1
        // textLeft is left + 40 and the box starts at left + 15.
        canvas.fillRect(QRect(bx, mid - pm.height() / 2, pm.width(), pm.height()), Qt::white);
        canvas.drawPixmap(bx, mid - pm.height() / 2, pm);
        node.SetHitRect(HitExpand, QRect(QPoint(textLeft - 26, mid - 11), QPoint(textLeft - 10, mid + 11)));
    }
    // The space reserved for the lines is more than they need, so what follows moves 10 pixels
    // back. The expand box above is placed from the value before this step.
    textLeft -= 10;
    // With EndNodeSelect only nodes without children get a check box.
    if (TreeInfo.NodeSelect && (!TreeInfo.EndNodeSelect || !node.HasChildren)) {
        const QPixmap& pm = grid->BitmapCache().GetResourceBitmap(node.Selected ? QStringLiteral("CHECKBOXON")
                                                                                : QStringLiteral("CHECKBOXOFF"));
        canvas.drawPixmap(textLeft + 4, mid - pm.height() / 2, pm);
        node.SetHitRect(HitCheck, QRect(QPoint(textLeft, mid - 11), QPoint(textLeft + 30, mid + 11)));
        textLeft += 20;
    }
    // Unlike drawText, an image here needs an ImageField as well as an ImageList.
    if (!ImageField.isEmpty() && ImageList) {
        const int c = link.ColumnIndexOfName(ImageField);
        QString index = c >= 0 ? link.GetValueByColumn(row, c) : QString();
        DoGetImageIndex(index);
        if (IsIntegerText(index)) {
            const QPixmap& pm = grid->BitmapCache().GetListBitmap(ImageList, index.toInt());
            canvas.drawPixmap(textLeft + 5, mid - pm.height() / 2, pm);
            textLeft += pm.width() + 5;
        }
    }
    const QRect textRect(QPoint(textLeft, rect.top()), rect.bottomRight());
    if (TreeInfo.HighlightTree)
        canvas.fillRect(textRect, entryBrush);
    DoGetValue(text);
    canvas.setPen(fontColor);
    DrawMultiLineText(canvas, textRect, text, 1, 0);
    canvas.restore();
}

// Paints one column's cell of a group row: grey background, then the symbol of the calculation at
// the left and the group's result. Columns without a calculation stay grey, so the group row runs
// through without gaps.
void TwowDBGridColumn::DrawGroupCell(QPainter& canvas, int group, const QRect& rect)
{
    TwowCustomDBGrid* grid = Grid();
    if (grid->HasTree())
        return;
    canvas.fillRect(rect, QColor(224, 224, 224));
    if (GroupInfo.Calculate == TwowDBGridCalculate::wowCalculateNone)
        return;
    canvas.save();
    canvas.setPen(Qt::black);
    QRect textRect = rect;
    if (GroupInfo.ShowSymbol) {
        QString symbol;
        switch (GroupInfo.Calculate) {
        case TwowDBGridCalculate::wowCalculateSum: symbol = QStringLiteral("\u03A3"); break;
        case TwowDBGridCalculate::wowCalculateMin: symbol = QStringLiteral("\u2193"); break;
        case TwowDBGridCalculate::wowCalculateMax: symbol = QStringLiteral("\u2191"); break;
        case TwowDBGridCalculate::wowCalculateAVG: symbol = QStringLiteral("\u00D8"); break;
        case TwowDBGridCalculate::wowCalculateVar: symbol = QStringLiteral(" "); break;
        case TwowDBGridCalculate::wowCalculateCnt: symbol = QStringLiteral("#"); break;
        default: break;
        }
        if (!symbol.isEmpty())
            DrawMultiLineText(canvas, textRect, symbol, 1, 0);
    }
    const auto& groups = grid->DataLink().Groups;
    const int col = Index();
    // Group numbers start at 1, as DrawRows gets them from negative entries. Values is indexed by
    // the column's Index(); a column or group without a value shows just its symbol.
    if (group > 0 && group < int(groups.size()) && col >= 0 && col < int(groups[size_t(group)].Values.size())) {
        const TwowDBGridGroupValue& v = groups[size_t(group)].Values[size_t(col)];
        canvas.setFont(grid->Font());
        // A ready text goes before the number. It is left-aligned and moves 12 pixels to clear the
        // symbol, while the number is right-aligned and needs no shift.
        if (!v.Text.isEmpty()) {
            DrawMultiLineText(canvas, textRect.adjusted(GroupInfo.ShowSymbol ? 12 : 0, 0, 0, 0), v.Text, 1, 0);
        } else {
            // Trimmed, because blanks produced by the format would push the right-aligned number
            // away from the edge.
            const QString t = (GroupInfo.FormatString.isEmpty() ? mv::text::floatToStr(v.Value)
                                                                : FormatFooterValue(GroupInfo.FormatString, v.Value))
                                  .trimmed();
            DrawMultiLineText(canvas, textRect, t, 1, 1);
        }
    }
    canvas.restore();
}

// Paints the footer cells under their titles, using the DrawLeft and DrawWidth that DrawTitles
// stored, and so must run after it.
void TwowDBGridColumns::DrawFooter(QPainter& canvas, const QRect& band)
{
    canvas.save();
    canvas.setBrush(QColor(224, 224, 224));
    m_grid->TitleGradient().Draw(canvas, band);
    canvas.setFont(m_grid->Font());
    int x = band.left();
    auto separator = [&](int at) {
        canvas.setPen(m_grid->TitleLine);
        canvas.drawLine(at, band.top(), at, band.bottom());
    };
    if (m_grid->ColumnIndicator.Enabled()) {
        x += m_grid->ColumnIndicator.Width();
        separator(x - 1);
    }
    if (m_grid->ColumnSelector.Enabled() && !m_grid->HasTree()) {
        x += m_grid->ColumnSelector.Width();
        separator(x - 1);
    }
    canvas.setPen(m_grid->TitleLine);
    canvas.drawLine(band.left(), band.top(), band.right(), band.top());
    for (int idx : DisplayOrder) {
        TwowDBGridColumn* c = Items(idx);
        // A negative DrawLeft means there is no title position to place the cell under, so the
        // column is left out.
        if (!c || !c->Visible() || c->DrawLeft < 0)
            continue;
        const QRect r(c->DrawLeft, band.top(), c->DrawWidth, band.height());
        if (!c->FooterValue().isEmpty()) {
            canvas.setFont(m_grid->Font());
            canvas.setPen(Qt::black);
            // The footer value is a text and therefore goes through FormatValue, which tests
            // whether it holds a number or a date.
            DrawMultiLineText(canvas, r, c->FormatValue(c->FooterFormatString(), c->FooterValue()),
                              vAlign(c->VAlignment), hAlign(c->FooterAlignment));
        }
        separator(r.right());
    }
    canvas.restore();
}

} // namespace mv::comp
