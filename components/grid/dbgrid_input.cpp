// Mouse, keyboard, wheel, focus and the built-in menus of the grid.
#include <QContextMenuEvent>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {
// the last right click showed one of the grid's menus
const char* const kRechtsMenue = "mv_rechtsMenueGezeigt";
} // namespace

namespace {
// Uses the modifiers stored in the event, which belong to the moment of the click; without an
// event it falls back to the state Qt last recorded for the application.
Qt::KeyboardModifiers keyboardModifiers(const QInputEvent* e)
{
    return e ? e->modifiers() : QGuiApplication::keyboardModifiers();
}
} // namespace

// the visible column whose drawn span holds x (L - 1 <= x <= L + W - 2)
int TwowCustomDBGrid::columnUnderX(int x) const
{
    // Returns a column index, not a display position. A negative DrawLeft marks a column that is
    // not drawn at present. With DrawLeft 100 and DrawWidth 50 the hit range is 99 to 148, so a
    // neighbour starting at 150 takes over at 149 without a gap.
    for (int i = 0; i < m_columns->Count(); ++i) {
        const TwowDBGridColumn* c = m_columns->Items(i);
        if (c->Visible() && c->DrawLeft >= 0 && x >= c->DrawLeft - 1 && x <= c->DrawLeft + c->DrawWidth - 2)
            return i;
    }
    return -1;
}

// Only x counts, so the same lookup serves titles and data rows. When nothing is hit, -1 goes on
// to Items, and the callers test the result for null.
TwowDBGridColumn* TwowCustomDBGrid::columnAt(const QPoint& pos) const
{
    return m_columns->Items(columnUnderX(pos.x()));
}

// the display position of the data row under the point, -1 when none;
// hit tells which of its rectangles was hit
int TwowCustomDBGrid::rowAtPoint(const QPoint& pos, int* hit) const
{
    // Points in the title band belong to no row; callers handle titles separately before or after
    // asking.
    if (pos.y() <= TitleBandHeight())
        return -1;
    // Limits the search to rows that can be on screen. With m_top 10, a height of 200 and a row
    // height of 20 it ends at 10 + 10 + 1 = 21, or at the last row if that comes first. An empty
    // grid gives -1 and the loop does not run.
    const int last = std::min(Count() - 1, m_top + height() / std::max(1, m_rowHeight) + 1);
    for (int p = m_top; p <= last; ++p) {
        // Positions without a record, such as group rows, are passed over, so a returned position
        // has a valid record number. RightMouseDown has to work out group rows by itself.
        const int row = m_link->RecNoOfIndex(p);
        if (row < 0)
            continue;
        const TwowDBGridNode& node = m_link->Nodes[size_t(row)];
        // The expand and check boxes are tried before the row as a whole, otherwise a click on
        // them could be reported as a plain row hit. A rectangle with a negative left edge counts
        // as not drawn. hit stays untouched when nothing matches.
        for (int k : {HitExpand, HitCheck, HitRow}) {
            if (node.HitRect(k).left() >= 0 && node.HitRect(k).contains(pos)) {
                if (hit)
                    *hit = k;
                return p;
            }
        }
    }
    return -1;
}

// Works from the current pointer position and live modifier state instead of an event, so mouse,
// key and filter code can all call it. A column edge or a running resize outranks the other
// cursors.
void TwowCustomDBGrid::UpdateCursor()
{
    if (!underMouse()) {
        unsetCursor();
        return;
    }
    const QPoint pos = mapFromGlobal(QCursor::pos());
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    TwowDBGridColumn* c = columnAt(pos);
    if (m_armedColumn >= 0 || m_sizing) {
        setCursor(Qt::SplitHCursor);
        return;
    }
    if (!c) {
        unsetCursor();
        return;
    }
    // Numbers from 100 up select one of the grid's own cursors; a smaller value ends in
    // unsetCursor.
    int number = 0;
    if (pos.y() > TitleBandHeight()) {
        number = c->Cursor;
        // The same Shift or Ctrl test guards DoCellDblClick in DblClickAt, so the cursor shows 101
        // only while a double click would reach that handler. Keep both conditions in step.
        if (c->OnCellDblClick && (mods & (Qt::ShiftModifier | Qt::ControlModifier))
            && !HasOption(NoUseOwnCursors)) {
            const int row = rowAtPoint(pos, nullptr);
            if (!HasOption(JumpCursorOnlyOnSelectedRow) || row == m_index)
                number = 101;
        }
    } else {
        // Later tests override earlier ones. A sortable title starts at 104, a click handler on
        // the column itself turns that into 101, and held Ctrl replaces it with 100. Ctrl+Shift
        // gives 103 if the column already takes part in the sort, else 102.
        number = c->TitleCursor;
        if (c->Sortable && Sort.UserSortEnabled)
            number = 104;
        if (c->OnTitleClick || OnTitleClick)
            number = c->OnTitleClick ? 101 : number;
        if (Sort.UserSortEnabled && (mods & Qt::ControlModifier) && c->Sortable) {
            number = 100;
            if (mods & Qt::ShiftModifier)
                number = SortDirectionOf(c->Name()) != 0 ? 103 : 102;
        }
    }
    if (number >= 100)
        setCursor(GridCursor(number));
    else
        unsetCursor();
}

void TwowCustomDBGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(*this, *e);
    const QPoint pos = e->position().toPoint();
    m_lastMouse = pos;
    // During a drag the method returns before m_armedColumn is reset, so the column being resized
    // stays the same however far the pointer moves.
    if (m_sizing) {
        TwowDBGridColumn* c = m_columns->Items(m_armedColumn);
        // The width follows the pointer only beyond 20 pixels from the left edge. With DrawLeft
        // 100, x = 121 sets a width of 21, while x = 120 is ignored and the last width stays.
        if (c && pos.x() > c->DrawLeft + 20) {
            c->SetWidth(pos.x() - c->DrawLeft);
            m_widthChanged = true;
            update();
        }
        return;
    }
    // Found anew on each move outside a drag; -1 means no edge is near. LeftMouseDown relies on
    // this value to decide whether a press starts a resize.
    m_armedColumn = -1;
    if (pos.y() <= TitleBandHeight()) {
        for (int idx : m_columns->DisplayOrder) {
            const TwowDBGridColumn* c = m_columns->Items(idx);
            if (!c || !c->Visible() || c->DrawLeft < 0)
                continue;
            const int edge = c->DrawLeft + c->DrawWidth;
            // The grip is three pixels wide: a column from 100 with width 50 has its edge at 150
            // and reacts to 149, 150 and 151. The first match in display order wins.
            if (pos.x() > edge - 2 && pos.x() < edge + 2) {
                m_armedColumn = idx;
                break;
            }
        }
    }
    UpdateCursor();
}

// Does nothing unless a resize is running, which lets ClickAt call it without checking.
void TwowCustomDBGrid::endSizing()
{
    if (!m_sizing)
        return;
    m_sizing = false;
    // The handler receives the column index, so it must run before m_armedColumn is cleared below.
    if (m_widthChanged && OnResizeColumn)
        OnResizeColumn(*this, m_armedColumn);
    m_armedColumn = -1;
    UpdateScrollBars();
    update();
}

void TwowCustomDBGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    m_lastMouse = pos;
    // Set on press and used up on release, where it leads to ClickAt. A double click clears it in
    // between, so the release that follows does not count as another click.
    m_clickPending = true;
    if (e->button() == Qt::LeftButton) {
        LeftMouseDown(*e);
    } else if (e->button() == Qt::RightButton) {
        // Cleared before RightMouseDown, because showMenu sets it again when a menu really
        // appears. eventFilter reads it when the context menu request arrives after the press.
        setProperty(kRechtsMenue, false);
        // A true result means the grid dealt with the right click itself; OnMouseDown is called
        // only for the rest.
        if (!RightMouseDown(*e) && OnMouseDown)
            OnMouseDown(*this, *e);
    }
}


// The tests run in a fixed order: Ctrl+click on a title sorts, then an armed column edge starts a
// resize, and only then is a row looked up. The first two return early and never touch the row
// state.
void TwowCustomDBGrid::LeftMouseDown(QMouseEvent& e)
{
    const QPoint pos = e.position().toPoint();
    const Qt::KeyboardModifiers mods = keyboardModifiers(&e);
    const int H = TitleBandHeight();
    if (pos.y() <= H && Sort.UserSortEnabled && (mods & Qt::ControlModifier)) {
        TwowDBGridColumn* c = columnAt(pos);
        // The click must be more than two pixels from both edges: with DrawLeft 100 and DrawWidth
        // 50 that is 103 to 147. Columns without menu text and grids with a tree are not sorted
        // this way.
        if (c && pos.x() - c->DrawLeft > 2 && c->DrawLeft + c->DrawWidth - pos.x() > 2 && c->Sortable
            && !c->MenuText.isEmpty() && !HasTree()) {
            BeginUpdate(false);
            TitleSortClick(c->Name(), mods & Qt::ShiftModifier);
            EndUpdate();
        }
        if (OnMouseDown)
            OnMouseDown(*this, e);
        // With user sorting enabled, a Ctrl+click in the title band ends here even if no column
        // was sorted, so it cannot start a resize.
        return;
    }
    // m_armedColumn comes from the last mouse move. The changed flag is reset here so that
    // OnResizeColumn fires only if this drag alters a width.
    if (m_armedColumn >= 0) {
        m_sizing = true;
        m_widthChanged = false;
        return;
    }
    bool handled = false;
    // rowAtPoint writes hit only on success, so it needs a starting value.
    int hit = HitRow;
    const int position = rowAtPoint(pos, &hit);
    if (position >= 0) {
        const int row = m_link->RecNoOfIndex(position);
        // The row becomes current before toggleNode runs, so anything called from there already
        // finds the new position. Setting handled keeps OnMouseDown from being called for the
        // expand box.
        if (hit == HitExpand) {
            m_index = position;
            m_link->SetRecNo(row);
            toggleNode(row, true);
            handled = true;
        } else {
            if (hit == HitCheck) {
                // ToggleRowSelection works on m_index, so it has to be moved first.
                m_index = position;
                ToggleRowSelection();
            }
            m_link->DisplayIndex = position;
            // Ctrl flips the mark of the clicked row alone and leaves the other marks as they are.
            if ((mods & Qt::ControlModifier) && Markable) {
                m_link->MarkRecord(row, !m_link->Nodes[size_t(row)].Marked);
            } else if ((mods & Qt::ShiftModifier) && Markable) {
                // The clicked row sets the value for the whole range. With m_index 3 and a
                // Shift+click on unmarked row 7, positions 3 to 7 become marked; if row 7 was
                // marked, all five are cleared. Group rows in between have no record and are
                // skipped.
                const bool value = !m_link->Nodes[size_t(row)].Marked;
                const int a = std::min(m_index, position), b = std::max(m_index, position);
                for (int p = a; p <= b; ++p)
                    if (const int r = m_link->RecNoOfIndex(p); r >= 0)
                        m_link->MarkRecord(r, value);
            } else if (((mods & Qt::AltModifier) && Markable) || MultiMarkable) {
                // A plain click in MultiMarkable mode, or Alt+click when Markable, leaves exactly
                // one mark: the old ones go first, then the clicked row is marked.
                for (int r = 0; r < m_link->RecordCount(); ++r)
                    if (m_link->Nodes[size_t(r)].Marked)
                        m_link->MarkRecord(r, false);
                m_link->MarkRecord(row, true);
            }
            // Must stay after the Shift branch, which uses the previous m_index as the other end
            // of its range.
            m_index = position;
            // m_cellColumn is a position in DisplayOrder, not a column index. With the order {2,
            // 0, 1} a click on column 0 gives position 1.
            if (TwowDBGridColumn* c = columnAt(pos))
                m_cellColumn = std::max(0, int(std::find(m_columns->DisplayOrder.begin(),
                                                         m_columns->DisplayOrder.end(), c->Index())
                                               - m_columns->DisplayOrder.begin()));
        }
        RefreshView(false, true);
    }
    if (!handled && OnMouseDown)
        OnMouseDown(*this, e);
}

// row is a record number, not a display position. A negative row or a node without children is
// ignored, so callers need not check. With ask set, AskExpand can refuse the change; the tree menu
// passes false and skips that question.
void TwowCustomDBGrid::toggleNode(int row, bool ask)
{
    if (row < 0 || !m_link->Nodes[size_t(row)].HasChildren)
        return;
    const bool expand = !m_link->Nodes[size_t(row)].Expanded;
    if (ask && !m_link->AskExpand(row, expand))
        return;
    m_link->Nodes[size_t(row)].Expanded = expand;
    // BuildTree has to see the new flag, and the scroll bars follow after it because opening or
    // closing a node can change how many rows are displayed.
    m_link->BuildTree(false);
    UpdateScrollBars();
    RefreshView(false, true);
}

void TwowCustomDBGrid::ToggleRowSelection()
{
    if (!ColumnSelector.UserSelectable)
        return;
    const int row = m_link->RecNoOfIndex(m_index);
    if (row < 0)
        return;
    // Without MultiSelect the other records are deselected first, so at most the current one stays
    // selected before any tree rules apply.
    if (!MultiSelect)
        for (int r = 0; r < m_link->RecordCount(); ++r)
            if (r != row)
                m_link->SelectRecord(r, false, false);
    m_link->SelectRecord(row, !m_link->Nodes[size_t(row)].Selected, false);
    // In a grid with a tree column the children are handled after their node, and the parent is
    // brought in line only when the tree column asks for it.
    const TwowDBGridColumn* tc = m_columns->ColumnAtPosition(m_columns->TreeColumnPosition());
    if (tc) {
        m_link->SelectChildren(row);
        if (tc->TreeInfo.AutoSelectParent)
            m_link->SyncParentSelection(row);
    }
    // Called after children and parents have been adjusted, so the handler sees the finished
    // selection.
    if (OnSelect)
        OnSelect(*this, row, m_link->Nodes[size_t(row)].Selected);
    RefreshView(false, true);
}

void TwowCustomDBGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(*this, *e);
    const QPoint pos = e->position().toPoint();
    // OnMouseUp has been told about any button by now; the steps below are for the left one.
    if (e->button() != Qt::LeftButton)
        return;
    // The release that ends a resize counts neither as a title click nor as a click on a cell.
    if (m_sizing) {
        endSizing();
        return;
    }
    if (pos.y() <= TitleBandHeight()) {
        UpdateCursor();
        TwowDBGridColumn* c = columnAt(pos);
        if (c && !m_widthChanged && cursor().shape() != GridCursor(100).shape()) {
            // The record number is kept across OnTitleClick and put back, so a handler that moves
            // to another record does not change the one DoTitleClick starts from.
            const int recNo = m_link->RecNo;
            if (OnTitleClick)
                OnTitleClick(*this, c->Name());
            m_link->RecNo = recNo;
            c->DoTitleClick();
        }
        m_widthChanged = false;
        return;
    }
    if (m_clickPending) {
        m_clickPending = false;
        ClickAt(pos);
    }
}

// Shared by the left release and the right press. It leaves m_index alone: for a left click
// LeftMouseDown has moved it already, while RightMouseDown moves it after this call. Title clicks
// and an empty grid get the focus but no OnClick.
void TwowCustomDBGrid::ClickAt(const QPoint& pos)
{
    setFocus();
    endSizing();
    if (pos.y() <= TitleBandHeight() || Count() == 0)
        return;
    if (TwowDBGridColumn* c = columnAt(pos)) {
        const auto it = std::find(m_columns->DisplayOrder.begin(), m_columns->DisplayOrder.end(), c->Index());
        m_cellColumn = int(it - m_columns->DisplayOrder.begin());
        if (c->DisplayType() == TwowDBGridDisplay::wowColumnCheckBox) {
            // The value toggles only when the point lies in the box drawn for the current row; a
            // click beside the box just moves the cell cursor.
            const int row = m_link->RecNoOfIndex(m_index);
            const TwowCellStyle* cellStyle = row >= 0 ? m_link->CellStyle(row, c->Index()) : nullptr;
            if (cellStyle && cellStyle->CheckRect.contains(pos))
                ToggleCheckBox(*c);
        }
        RefreshView(false, true);
    }
    if (OnClick)
        OnClick(*this);
}

// Returns true only if a value was written. The grid and the column must both be writable, and the
// column needs Editable as well as InlineEdit.
bool TwowCustomDBGrid::ToggleCheckBox(TwowDBGridColumn& column)
{
    if (ReadOnly || column.ReadOnly || !column.Editable || !column.InlineEdit)
        return false;
    const int row = m_link->RecNoOfIndex(m_index);
    if (row < 0)
        return false;
    const QString text = m_link->GetValueByColumn(row, column.Index());
    // Any text other than ValueChecked counts as not checked. With "1" for checked and "0" for
    // unchecked, "1" becomes "0", while "0", an empty text or "x" becomes "1".
    m_link->SetAsStringByRecNo(row, column.Name(),
                               text != column.CheckBoxInfo.ValueChecked ? column.CheckBoxInfo.ValueChecked
                                                                        : column.CheckBoxInfo.ValueUnchecked);
    if (OnWriteData)
        OnWriteData(*this, column);
    RefreshView(false, true);
    return true;
}

void TwowCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    m_clickPending = false;
    DblClickAt(e->position().toPoint());
}

// Also called for the Enter key with the pointer position, so the point may lie outside the rows
// or columns.
void TwowCustomDBGrid::DblClickAt(const QPoint& pos)
{
    TwowDBGridColumn* c = columnAt(pos);
    if (pos.y() <= TitleBandHeight()) {
        // Setting the flag first gets endSizing past its own guard, so the armed column is dropped
        // and the scroll bars are updated even when no drag was running.
        m_sizing = true;
        endSizing();
        if (c && OnTitleDblClick) {
            const int recNo = m_link->RecNo;
            OnTitleDblClick(*this, c->Name());
            m_link->RecNo = recNo;
        }
        return;
    }
    if (OnDblClick)
        OnDblClick(*this);
    const int position = rowAtPoint(pos, nullptr);
    if (position < 0 || !c)
        return;
    const int row = m_link->RecNoOfIndex(position);
    // Opening or closing the node does not end the double click. row is a record number and stays
    // usable below, although display positions may have shifted.
    if (c->TreeInfo.Enabled() && m_link->Nodes[size_t(row)].HasChildren) {
        m_index = position;
        toggleNode(row, true);
    }
    m_link->SetRecNo(row);
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    // The column handler replaces editing: neither an editor nor OnDataDblClick follows.
    if (c->OnCellDblClick && (mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
        c->DoCellDblClick(row);
        return;
    }
    if (c->InlineEdit) {
        StartInlineEdit(*c);
    } else {
        const auto it = std::find(m_columns->DisplayOrder.begin(), m_columns->DisplayOrder.end(), c->Index());
        m_cellColumn = int(it - m_columns->DisplayOrder.begin());
        ShowEditDialog(c);
    }
    if (OnDataDblClick)
        OnDataDblClick(*this, c->Name());
}

void TwowCustomDBGrid::ShowEditDialog(TwowDBGridColumn* clicked)
{
    // A current position without a record, such as a group row, has nothing to edit.
    if (ReadOnly || m_link->RecNoOfIndex(m_index) < 0)
        return;
    const QString key = KeyField.isEmpty() ? QString() : GetAsString(KeyField);
    // A handler on the grid takes precedence over the shared EditDialogHandler. With neither set,
    // nothing opens.
    if (OnEditDialog) {
        OnEditDialog(*this, key);
        return;
    }
    if (EditDialogHandler())
        EditDialogHandler()(*this, clicked);
}

// Checkbox columns are left out because ToggleCheckBox changes them directly. typed carries the
// character that opened the editor from keyPressEvent, and the editor itself comes from
// InlineEditHandler; without one the call has no effect.
void TwowCustomDBGrid::StartInlineEdit(TwowDBGridColumn& column, QChar typed)
{
    if (column.DisplayType() == TwowDBGridDisplay::wowColumnCheckBox || !column.Editable || column.ReadOnly
        || !column.InlineEdit || ReadOnly)
        return;
    if (InlineEditHandler())
        InlineEditHandler()(*this, column, typed);
}

// --- menus --------------------------------------------------------------------------------------

void TwowCustomDBGrid::showMenu(QMenu* menu, const QPoint& pos)
{
    // An empty or null menu is not shown and does not set the flag, so the context menu request
    // can still reach the surrounding widget.
    if (menu && !menu->isEmpty()) {
        // The menu opens 20 pixels left of and 10 above the click, which puts the pointer inside
        // it. popup returns at once, without waiting for a choice.
        menu->popup(mapToGlobal(pos - QPoint(20, 10)));
        setProperty(kRechtsMenue, true);
    }
}

// Returns whether the click was dealt with here; on false mousePressEvent calls OnMouseDown. The
// name of the clicked column is kept in m_rightClickColumn, empty when there was none.
bool TwowCustomDBGrid::RightMouseDown(QMouseEvent& e)
{
    const QPoint pos = e.position().toPoint();
    TwowDBGridColumn* c = columnAt(pos);
    m_rightClickColumn = c ? c->Name() : QString();
    if (pos.y() > TitleBandHeight()) {
        if (Count() == 0) {
            if (PopupMenu)
                showMenu(PopupMenu, pos);
            return false;
        }
        // Gives the grid the focus and fires OnClick before a menu opens.
        ClickAt(pos);
        const int position = rowAtPoint(pos, nullptr);
        int groupPosition = -1;
        if (position >= 0) {
            m_index = position;
            RefreshView(false, true);
        } else {
            // rowAtPoint does not report group rows, so the position is worked out from y. With
            // m_top 5, data starting at 40, row height 20 and y = 85 it is 5 + 45 / 20 = 7. The
            // range check covers clicks below the last row, and a negative Order entry marks a row
            // without a record.
            const int p = m_top + (pos.y() - dataRect().top()) / std::max(1, m_rowHeight);
            if (p >= 0 && p < Count() && m_link->Order[size_t(p)] < 0)
                groupPosition = p;
        }
        // The selector column starts after the optional left line of one pixel: with LineLeft and
        // a width of 20, x up to 20 belongs to it.
        const bool inSelector = ColumnSelector.Enabled() && !HasTree() && ColumnSelector.UserSelectable
                                && pos.x() < (LineLeft ? 1 : 0) + ColumnSelector.Width();
        // The first match wins: selection menu, group menu, the column's own menu, the grid's own
        // menu. The built-in tree menu comes last, so assigning a PopupMenu to the grid or the
        // column replaces it.
        if (inSelector && position >= 0) {
            buildSelectionMenu(m_link->RecNoOfIndex(position));
            showMenu(m_menu, pos);
        } else if (groupPosition >= 0 && c) {
            buildGroupMenu(c);
            showMenu(m_menu, pos);
        } else if (c && c->PopupMenu) {
            showMenu(c->PopupMenu, pos);
        } else if (PopupMenu) {
            showMenu(PopupMenu, pos);
        } else if (c && c->TreeInfo.Enabled()) {
            buildTreeMenu();
            showMenu(m_menu, pos);
        }
        return true;
    }
    if (!c)
        return false;
    // A title menu assigned to the column replaces the built-in one completely.
    if (c->TitlePopupMenu) {
        showMenu(c->TitlePopupMenu, pos);
    } else {
        buildTitleMenu(c);
        showMenu(m_menu, pos);
    }
    return true;
}

// m_menu is shared by the built-in menus, so each builder empties it first. Entries depend on the
// current columns and options, which is why the menu is built anew for each right click.
void TwowCustomDBGrid::buildTitleMenu(TwowDBGridColumn* clicked)
{
    m_menu->clear();
    bool anyMenuText = false, anyGroupable = false, anySortable = false;
    for (int i = 0; i < m_columns->Count(); ++i) {
        const TwowDBGridColumn* c = m_columns->Items(i);
        anyMenuText = anyMenuText || !c->MenuText.isEmpty();
        anyGroupable = anyGroupable || c->GroupInfo.Groupable();
        anySortable = anySortable || c->Sortable;
    }
    if (m_config->Enabled && anyMenuText) {
        m_menu->addSeparator();
        QAction* dialog = m_menu->addAction(QStringLiteral("Dialog aufrufen"));
        dialog->setEnabled(bool(LayoutDialogHandler()));
        // The handler is checked again on triggering, since the entry was enabled by its state
        // when the menu was built.
        connect(dialog, &QAction::triggered, this, [this] {
            if (LayoutDialogHandler())
                LayoutDialogHandler()(*this);
        });
        QMenu* load = m_menu->addMenu(QStringLiteral("Abrufen"));
        QAction* def = load->addAction(QStringLiteral("Voreinstellung"));
        def->setCheckable(true);
        def->setChecked(m_config->LayoutNumber == 0);
        connect(def, &QAction::triggered, this, [this] { LoadConfig(0); });
        load->addSeparator();
        // Number 0 is the default layout above; 1 to 9 are the user's places, and one without a
        // name is listed as free. The current number carries the check mark.
        for (int n = 1; n <= 9; ++n) {
            const QString name = m_config->Layouts[size_t(n)].Name;
            QAction* a = load->addAction(QString::number(n) + QStringLiteral(": ")
                                         + (name.isEmpty() ? QStringLiteral("[frei]") : name));
            a->setCheckable(true);
            a->setChecked(m_config->LayoutNumber == n);
            connect(a, &QAction::triggered, this, [this, n] { LoadConfig(n); });
        }
        m_menu->addSeparator();
    }
    if (anyGroupable) {
        QMenu* group = m_menu->addMenu(QStringLiteral("Gruppierung"));
        // An empty field name removes the grouping.
        connect(group->addAction(QStringLiteral("Gruppierung aufheben")), &QAction::triggered, this,
                [this] { SetGroupField(QString()); });
        group->addSeparator();
        for (int i = 0; i < m_columns->Count(); ++i) {
            const TwowDBGridColumn* c = m_columns->Items(i);
            if (!c->GroupInfo.Groupable() || c->MenuText.isEmpty())
                continue;
            QAction* a = group->addAction(c->MenuText);
            a->setCheckable(true);
            a->setChecked(c->Name().trimmed().toUpper() == m_groupField.trimmed().toUpper());
            // The action keeps a copy of the name instead of the column pointer, so it does not
            // depend on the column object still existing when it is triggered. The sort entries
            // below do the same.
            const QString name = c->Name();
            connect(a, &QAction::triggered, this, [this, name] { SetGroupField(name); });
        }
    }
    if (Sort.UserSortEnabled && anySortable && !HasTree()) {
        QMenu* sort = m_menu->addMenu(QStringLiteral("Sortierung"));
        connect(sort->addAction(QStringLiteral("Gesamte Sortierung aufheben")), &QAction::triggered, this, [this] {
            m_sortList.clear();
            // BuildSortList may put entries back, hence the second test for an empty list. If
            // nothing is left to sort by, Order is reset to record order, for example 0, 1, 2, 3
            // for four records.
            BuildSortList(QStringLiteral("++"));
            if (m_sortList.empty()) {
                m_link->Order.resize(m_link->Nodes.size());
                for (int r = 0; r < m_link->RecordCount(); ++r)
                    m_link->Order[size_t(r)] = r;
            }
            SortBy(QStringLiteral("++"));
            RefreshView(true, true);
        });
        sort->addSeparator();
        for (int i = 0; i < m_columns->Count(); ++i) {
            const TwowDBGridColumn* c = m_columns->Items(i);
            // The key column gets no sort entry; its name is compared without regard to case.
            if (!c->Sortable || c->MenuText.isEmpty()
                || (!KeyField.isEmpty() && c->Name().toUpper() == KeyField.trimmed().toUpper()))
                continue;
            const QString name = c->Name();
            QMenu* sub = sort->addMenu(c->MenuText);
            // 1 is ascending and 2 descending, the same values SetSortColumn gets below. Other
            // values leave the entry without an icon.
            const int d = SortDirectionOf(name);
            if (d == 1)
                sub->setIcon(QIcon(m_bitmaps->GetResourceBitmap(QStringLiteral("SORTUP"))));
            else if (d == 2)
                sub->setIcon(QIcon(m_bitmaps->GetResourceBitmap(QStringLiteral("SORTDOWN"))));
            connect(sub->addAction(QStringLiteral("Aufsteigend")), &QAction::triggered, this, [this, name] {
                SetSortColumn(name, 1);
                SortBy(QStringLiteral("++"));
            });
            connect(sub->addAction(QStringLiteral("Absteigend")), &QAction::triggered, this, [this, name] {
                SetSortColumn(name, 2);
                SortBy(QStringLiteral("++"));
            });
            connect(sub->addAction(QStringLiteral("aufheben")), &QAction::triggered, this, [this, name] {
                RemoveSortColumn(name);
                SortBy(QStringLiteral("++"));
            });
        }
    }
    connect(m_menu->addAction(QStringLiteral("Schrift")), &QAction::triggered, this, [this] { fontDialog(); });
    QMenu* exp = m_menu->addMenu(QStringLiteral("Daten exportieren"));
    connect(exp->addAction(QStringLiteral("... als CSV-Datei")), &QAction::triggered, this,
            [this] { exportCsvDialog(); });
    connect(exp->addAction(QStringLiteral("... in Zwischenablage")), &QAction::triggered, this,
            [this] { ExportToClipboard(u';', u'"', true, true); });
    if (HasOption(UserSetFixedColumns)) {
        if (m_fixedColumns > 0) {
            connect(m_menu->addAction(QStringLiteral("Spalten fixierung aufheben")), &QAction::triggered, this,
                    [this] { SetFixedColumns(0); });
        } else {
            // SetFixedColumns takes a count, so the clicked column is included: visible position 2
            // fixes three columns. The count is taken when the menu is built.
            const int upTo = m_columns->VisiblePositionOf(clicked) + 1;
            connect(m_menu->addAction(QStringLiteral("Spalten Fixieren")), &QAction::triggered, this,
                    [this, upTo] { SetFixedColumns(upTo); });
        }
    }
}

// Works on the row at m_index. The toggle action keeps its record number, so it still means the
// same record if display positions change before it is triggered.
void TwowCustomDBGrid::buildTreeMenu()
{
    m_menu->clear();
    const int row = m_link->RecNoOfIndex(m_index);
    QAction* toggle = m_menu->addAction(QStringLiteral("auf/zuklappen"));
    m_menu->setDefaultAction(toggle);
    toggle->setEnabled(row >= 0 && m_link->Nodes[size_t(row)].HasChildren);
    connect(toggle, &QAction::triggered, this, [this, row] { toggleNode(row, false); });
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("alle aufklappen")), &QAction::triggered, this, [this] { FullExpand(); });
    connect(m_menu->addAction(QStringLiteral("alle zuklappen")), &QAction::triggered, this,
            [this] { FullCollapse(); });
    const TwowDBGridColumn* tc = m_columns->ColumnAtPosition(m_columns->TreeColumnPosition());
    if (tc && tc->TreeInfo.NodeSelect) {
        m_menu->addSeparator();
        connect(m_menu->addAction(QStringLiteral("alle auswählen")), &QAction::triggered, this, [this] {
            // The whole selection change runs between BeginUpdate and EndUpdate; each begin needs
            // its matching end.
            BeginUpdate(false);
            SelectAll();
            EndUpdate();
        });
        connect(m_menu->addAction(QStringLiteral("keine auswählen")), &QAction::triggered, this, [this] {
            BeginUpdate(false);
            SelectNone();
            EndUpdate();
        });
    }
}

void TwowCustomDBGrid::buildGroupMenu(TwowDBGridColumn* column)
{
    m_menu->clear();
    const int index = column->Index();
    // Keeps the column index and looks the column up again on triggering, because a pointer could
    // be out of date by then. The new setting is stored before RecalcGroupColumn runs, and the
    // view is refreshed last.
    auto item = [this, index](const QString& text, TwowDBGridCalculate calc) {
        connect(m_menu->addAction(text), &QAction::triggered, this, [this, index, calc] {
            if (TwowDBGridColumn* c = m_columns->Items(index)) {
                c->GroupInfo.Calculate = calc;
                RecalcGroupColumn(calc, index);
                RefreshView(false, true);
            }
        });
    };
    item(QStringLiteral("Keine Anzeige"), TwowDBGridCalculate::wowCalculateNone);
    m_menu->addSeparator();
    item(QStringLiteral("Gruppen-Wert"), TwowDBGridCalculate::wowCalculateGroupID);
    m_menu->addSeparator();
    item(QStringLiteral("Anzahl"), TwowDBGridCalculate::wowCalculateCnt);
    using mv::db::FieldType;
    const FieldType t = column->FieldType;
    const bool numeric = t == FieldType::Integer || t == FieldType::Float || t == FieldType::Smallint
                         || t == FieldType::Word || t == FieldType::Currency || t == FieldType::BCD
                         || t == FieldType::FMTBcd || t == FieldType::Largeint;
    // Sum, average, minimum and maximum are offered for number fields only; count and group value
    // work for any type.
    if (numeric) {
        item(QStringLiteral("Summe"), TwowDBGridCalculate::wowCalculateSum);
        item(QStringLiteral("Durchschnitt"), TwowDBGridCalculate::wowCalculateAVG);
        item(QStringLiteral("Minimalwert"), TwowDBGridCalculate::wowCalculateMin);
        item(QStringLiteral("Maximalwert"), TwowDBGridCalculate::wowCalculateMax);
    }
}

void TwowCustomDBGrid::buildSelectionMenu(int row)
{
    m_menu->clear();
    connect(m_menu->addAction(QStringLiteral("Selektion umschalten")), &QAction::triggered, this, [this, row] {
        // The row was taken when the menu was built. Records may have gone or selection may have
        // been switched off since, so both are checked again before Nodes is accessed.
        if (ColumnSelector.UserSelectable && row >= 0 && row < m_link->RecordCount())
            m_link->SelectRecord(row, !m_link->Nodes[size_t(row)].Selected, true);
    });
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Alle selektieren")), &QAction::triggered, this, [this] {
        if (!ColumnSelector.UserSelectable)
            return;
        BeginUpdate(false);
        SelectAll();
        EndUpdate();
    });
    connect(m_menu->addAction(QStringLiteral("Selektion aufheben")), &QAction::triggered, this, [this] {
        if (!ColumnSelector.UserSelectable)
            return;
        BeginUpdate(false);
        SelectNone();
        EndUpdate();
    });
}

void TwowCustomDBGrid::fontDialog()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_font, this);
    // Cancelling leaves the font as it was and does not call OnFontChanged.
    if (!ok)
        return;
    SetFont(f);
    if (OnFontChanged)
        OnFontChanged(*this);
    update();
}

void TwowCustomDBGrid::exportCsvDialog()
{
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export als CSV-Datei"), QString(),
                                                QStringLiteral("CSV-Datei (*.csv);;alle Dateien (*.*)"));
    if (file.isEmpty())
        return;
    // A name without a dot gets the extension: "liste" becomes "liste.csv", while "liste.txt"
    // stays as typed.
    if (!file.contains(u'.'))
        file += QStringLiteral(".csv");
    ExportToCSV(file, u';', true, true, u'"');
}

// --- keys ------------------------------------------------------------------------------------------

void TwowCustomDBGrid::moveHighlight(int position, bool scroll)
{
    // Has to come before the clamp, whose upper limit would be -1 in an empty grid, below the
    // lower one.
    if (Count() == 0)
        return;
    m_index = std::clamp(position, 0, Count() - 1);
    if (scroll)
        ScrollIntoView(m_index);
    RefreshView(false, true);
}

void TwowCustomDBGrid::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown)
        OnKeyDown(*this, *e);
    UpdateCursor();
    const int P = std::max(1, RowsThatFit());
    // Looked up after OnKeyDown, so changes made by that handler are taken into account. Both
    // column pointers can be null and row can be negative.
    TwowDBGridColumn* cursorColumn = m_columns->ColumnAtPosition(m_cellColumn);
    const TwowDBGridColumn* tc = m_columns->ColumnAtPosition(m_columns->TreeColumnPosition());
    const int row = m_link->RecNoOfIndex(m_index);
    // In MultiMarkable mode the mark travels with the highlight: the old row loses it, then the
    // new one gets it. m_index is read again after the move because moveHighlight may have clamped
    // the target.
    auto markMove = [this](int target) {
        if (MultiMarkable) {
            if (const int r = m_link->RecNoOfIndex(m_index); r >= 0)
                m_link->MarkRecord(r, false);
        }
        moveHighlight(target, true);
        if (MultiMarkable)
            if (const int r = m_link->RecNoOfIndex(m_index); r >= 0)
                m_link->MarkRecord(r, true);
    };
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cursorColumn && cursorColumn->InlineEdit)
            StartInlineEdit(*cursorColumn);
        else
            DblClickAt(mapFromGlobal(QCursor::pos()));
        break;
    case Qt::Key_Space:
        if (tc && (cursorColumn == tc || HasOption(RowSelect)))
            toggleNode(row, true);
        if (cursorColumn && cursorColumn->DisplayType() == TwowDBGridDisplay::wowColumnCheckBox)
            ToggleCheckBox(*cursorColumn);
        break;
    // A page is one row less than fits, so one row stays in common. With ten rows fitting, page up
    // goes from position 25 to 16.
    case Qt::Key_PageUp: markMove(std::max(0, m_index - (P - 1))); break;
    case Qt::Key_PageDown: markMove(std::min(Count() - 1, m_index + (P - 1))); break;
    case Qt::Key_End: moveHighlight(Count() - 1, true); break;
    case Qt::Key_Home: moveHighlight(0, true); break;
    case Qt::Key_Left:
        // In the tree column, Left first closes an open node; on a closed node or a leaf it moves
        // the cell cursor. Right mirrors this by opening a closed node first.
        if (tc && cursorColumn == tc && row >= 0 && m_link->Nodes[size_t(row)].HasChildren
            && m_link->Nodes[size_t(row)].Expanded) {
            toggleNode(row, true);
        } else if (m_cellColumn > 0) {
            --m_cellColumn;
            if (m_hBar->value() > m_hBar->minimum())
                m_hBar->setValue(m_hBar->value() - 1);
            update();
        }
        break;
    case Qt::Key_Right:
        if (tc && cursorColumn == tc && row >= 0 && m_link->Nodes[size_t(row)].HasChildren
            && !m_link->Nodes[size_t(row)].Expanded) {
            toggleNode(row, true);
        } else if (m_cellColumn < m_columns->DisplayCount() - 1) {
            ++m_cellColumn;
            while (m_cellColumn > 0 && !m_columns->ColumnAtPosition(m_cellColumn)->Visible())
                --m_cellColumn;
            if (m_hBar->value() < m_hBar->maximum())
                m_hBar->setValue(m_hBar->value() + 1);
            update();
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // With Shift held the old row keeps its mark, so moving up or down extends the marked
        // rows. Without it the mark only moves along.
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        if (MultiMarkable && !shift)
            if (row >= 0)
                m_link->MarkRecord(row, false);
        if (e->key() == Qt::Key_Up)
            Prior();
        else
            Next();
        if (MultiMarkable)
            if (const int r = m_link->RecNoOfIndex(m_index); r >= 0)
                m_link->MarkRecord(r, true);
        break;
    }
    case Qt::Key_F2:
        if (cursorColumn && cursorColumn->InlineEdit)
            StartInlineEdit(*cursorColumn);
        else
            ShowEditDialog(cursorColumn);
        break;
    default: {
        const QString t = e->text();
        // A single digit or plain ASCII letter opens the editor with that character already passed
        // in; "a" does so, "ä" does not. StartInlineEdit still refuses columns that cannot be
        // edited.
        if (t.size() == 1 && (t[0].isDigit() || (t[0].unicode() < 128 && t[0].isLetter())) && cursorColumn)
            StartInlineEdit(*cursorColumn, t[0]);
        break;
    }
    }
}

void TwowCustomDBGrid::keyReleaseEvent(QKeyEvent* e)
{
    // Releasing Ctrl or Shift can change which cursor applies, even though the mouse has not
    // moved.
    UpdateCursor();
    if (OnKeyUp)
        OnKeyUp(*this, *e);
}

void TwowCustomDBGrid::wheelEvent(QWheelEvent* e)
{
    // A grid without the focus does not scroll under the wheel.
    if (!hasFocus())
        return;
    const int R = RowsThatFit();
    // Adding R here and taking it off below leaves the scroll bar maximum as the limit for m_top.
    // One event moves two rows whatever the size of its delta: with a maximum of 30, m_top goes
    // from 27 to 29 and then to 30.
    const int max = m_vBar->maximum() + R;
    if (e->angleDelta().y() > 0)
        m_top = std::max(0, m_top - 2);
    else if (m_top >= max - R)
        m_top = std::max(0, max - R);
    else
        m_top = std::min(m_top + 2, std::max(0, max - R));
    {
        // m_top is already set, so the bar is moved with its signals blocked and slots connected
        // to its value do not run for this change.
        const QSignalBlocker block(m_vBar);
        m_vBar->setValue(m_top);
    }
    update();
    e->accept();
}

void TwowCustomDBGrid::focusInEvent(QFocusEvent* e)
{
    TwowDBControl::focusInEvent(e);
    if (OnEnter)
        OnEnter(*this);
    update();
}

void TwowCustomDBGrid::focusOutEvent(QFocusEvent* e)
{
    TwowDBControl::focusOutEvent(e);
    update();
    if (OnExit)
        OnExit(*this);
}

void TwowCustomDBGrid::leaveEvent(QEvent* e)
{
    TwowDBControl::leaveEvent(e);
    // A drag may leave the widget and go on, so the armed column and the cursor are kept then.
    // Otherwise both are dropped, so that no edge stays armed.
    if (!m_sizing) {
        m_armedColumn = -1;
        unsetCursor();
    }
}

bool TwowCustomDBGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == this && e->type() == QEvent::ContextMenu) {
        // the menu of a right click is the grid's: the request that follows
        // the click goes no further (a page or window around keeps its own
        // menu for the clicks that showed none)
        const bool gezeigt = property(kRechtsMenue).toBool();
        // Cleared as soon as it is read, so one right click suppresses one request at most.
        setProperty(kRechtsMenue, false);
        // Only requests caused by the mouse are stopped; one from the menu key goes on to the base
        // class.
        if (gezeigt && static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse) {
            e->accept();
            return true;
        }
    }
    if (watched == this && e->type() == QEvent::Polish) {
        // a layout keeps room for the titles, the footer and three rows
        const int hoehe = TitleBandHeight() + (LineTop ? 1 : 0) + (LineBottom ? 1 : 0)
                          + (HasOption(FooterVisible) ? FooterHeight : 0) + HorizontalBar()->sizeHint().height()
                          + 3 * std::max(1, RowHeight());
        // With titles 24, two lines, footer 20, scroll bar 15 and rows of 20 the sum is 24 + 2 +
        // 20 + 15 + 60 = 121. The minimum is only ever raised here, and not when the maximum
        // height set for the grid is smaller.
        if (minimumHeight() < hoehe && maximumHeight() >= hoehe)
            setMinimumHeight(hoehe);
    }
    // Ctrl and Shift affect the cursor even while another widget has the focus, so keys sent
    // elsewhere update it as long as the pointer is over the grid. The event itself is passed on.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && watched != this && underMouse())
        UpdateCursor();
    return TwowDBControl::eventFilter(watched, e);
}

} // namespace mv::comp
