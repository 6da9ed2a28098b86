/*
 * Keeps a data grid's columns in step across three places: the column objects in m_items, the
 * DisplayOrder list of collection indices, and the name and cell tables of the grid's data link.
 * Setters on columns, system columns and sort settings store a value, then reach the grid through
 * a back pointer that may be null and ask it for a new layout, a repaint or a sort. Add, Delete
 * and Clear bring the collection and the link's tables to the new state before the grid hears of
 * the change. Queries by position go through DisplayOrder, while names and cells use the
 * collection index.
 */
#include "components/grid/columns.h"

#include <QScrollBar>
#include <QWidget>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"
#include "platform/vcl/messages.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"

namespace mv::comp {

namespace {
// The result doubles as a marker: SetFieldName compares a column's name with it to decide whether
// the name may still follow the field.
QString defaultName(int index)
{
    return QStringLiteral("Column") + QString::number(index);
}
// Normal form for name comparison, so " Name " and "NAME" count as equal. The Key entries in the
// link's ColumnNames are built with it too, so both sides of a comparison must pass through here.
QString key(const QString& s)
{
    return s.trimmed().toUpper();
}
} // namespace

// --- settings objects ----------------------------------------------------------

void TwowDBGridTreeInfo::SetEnabled(bool v)
{
    m_enabled = v;
    TwowCustomDBGrid* grid = m_column ? m_column->Grid() : nullptr;
    if (v && grid) {
        TwowDBGridColumns& cols = grid->Columns();
        // Writes m_enabled directly instead of calling SetEnabled on the others, so the grid is
        // updated once at the end and not once per column.
        for (int i = 0; i < cols.Count(); ++i)
            if (cols.Items(i) != m_column)
                cols.Items(i)->TreeInfo.m_enabled = false;
        grid->m_maxRecords = -1;
    }
    if (grid)
        grid->update();
}

void TwowDBGridTreeInfo::Assign(const TwowDBGridTreeInfo& s)
{
    // Goes through SetEnabled so that copying an enabled tree also switches off the tree of
    // another column in the target grid.
    SetEnabled(s.m_enabled);
    FieldNameID = s.FieldNameID;
    FieldNamePrevID = s.FieldNamePrevID;
    ShowLines = s.ShowLines;
    NodeSelect = s.NodeSelect;
    EndNodeSelect = s.EndNodeSelect;
    HighlightTree = s.HighlightTree;
    AutoSelectParent = s.AutoSelectParent;
    AutoSize = s.AutoSize;
}

TwowDBGridProgress::TwowDBGridProgress() : Gradient(std::make_unique<TGradient>()) {}

void TwowDBGridProgress::Assign(const TwowDBGridProgress& s)
{
    Minimum = s.Minimum;
    Maximum = s.Maximum;
    Display = s.Display;
    Color1 = s.Color1; Color2 = s.Color2; Color3 = s.Color3; Color4 = s.Color4; Color5 = s.Color5;
    ColorX = s.ColorX;
    Value1 = s.Value1; Value2 = s.Value2; Value3 = s.Value3; Value4 = s.Value4; Value5 = s.Value5;
    // The gradient is owned through a unique_ptr, so its contents are copied and both objects keep
    // their own instance. Gradient must not be null on either side.
    Gradient->Assign(*s.Gradient);
}

void TwowDBGridGroupInfo::SetGroupable(bool v)
{
    m_groupable = v;
    TwowCustomDBGrid* grid = m_column ? m_column->Grid() : nullptr;
    // The group field is compared by key, so case and outer blanks do not matter. An empty group
    // field is tested first so that it can't match a column without a name.
    if (!v && grid && !grid->GroupField().isEmpty() && key(grid->GroupField()) == key(m_column->Name()))
        grid->SetGroupField(QString());
}

void TwowDBGridGroupInfo::Assign(const TwowDBGridGroupInfo& s)
{
    SetGroupable(s.m_groupable);
    Selectable = s.Selectable;
    Calculate = s.Calculate;
    ShowSymbol = s.ShowSymbol;
    FormatString = s.FormatString;
}

// --- column ------------------------------------------------------------------------

TwowDBGridColumn::TwowDBGridColumn(TwowDBGridColumns* collection) : m_collection(collection)
{
    // Add constructs the column before storing it, so Count() is the index it is about to get: the
    // third column becomes "Column2". Index() would still give -1 here.
    const int index = collection ? collection->Count() : 0;
    m_name = defaultName(index);
    ColumnIndex = index;
}

TwowDBGridColumn::~TwowDBGridColumn() = default;

TwowCustomDBGrid* TwowDBGridColumn::Grid() const
{
    return m_collection ? m_collection->Grid() : nullptr;
}

// Searches by address on each call, since no index is kept up to date in the column; ColumnIndex
// holds the value from construction and Delete does not renumber it. Gives -1 without a collection
// or before Add has stored the column.
int TwowDBGridColumn::Index() const
{
    if (!m_collection)
        return -1;
    for (int i = 0; i < m_collection->Count(); ++i)
        if (m_collection->Items(i) == this)
            return i;
    return -1;
}

void TwowDBGridColumn::relayout(bool titlesOnly)
{
    Q_UNUSED(titlesOnly);
    if (TwowCustomDBGrid* g = Grid())
        g->ColumnsChanged(true);
}

void TwowDBGridColumn::repaint()
{
    if (TwowCustomDBGrid* g = Grid())
        g->update();
}

void TwowDBGridColumn::SetName(const QString& v)
{
    TwowCustomDBGrid* grid = Grid();
    const int index = Index();
    // While the grid is being created, names are taken as they come, without the duplicate check,
    // the message or the default for an empty name.
    if (grid && grid->m_creating) {
        m_name = v;
    } else {
        if (v == m_name)
            return;
        if (m_collection) {
            for (int i = 0; i < m_collection->Count(); ++i) {
                const TwowDBGridColumn* c = m_collection->Items(i);
                if (c != this && !v.isEmpty() && c->m_name == v) {
                    mv::vcl::showMessage(QStringLiteral("Name ist bereits vorhanden - bitte anderen Namen wählen"));
                    // A rejected name leaves both m_name and the link's entry as they were; the
                    // caller gets no return value and has to read Name() to notice.
                    return;
                }
            }
        }
        m_name = v.isEmpty() ? defaultName(index) : v;
    }
    if (grid && index >= 0) {
        TwowColumnsArray& names = grid->DataLink().ColumnNames;
        // The link's table is indexed like the collection and may be shorter than it, so it is
        // grown before the entry is written.
        if (int(names.size()) <= index)
            names.resize(size_t(index) + 1);
        names[size_t(index)].Name = m_name;
        names[size_t(index)].Key = key(m_name);
        names[size_t(index)].FieldType = FieldType;
    }
}

void TwowDBGridColumn::SetFieldName(const QString& v)
{
    const int index = Index();
    // The name follows the field until someone picks a name of their own. At index 2, "Column2"
    // with field NAME becomes "NAME", and a later field DATUM makes it "DATUM"; a column named
    // "Kunde" keeps its name.
    if (m_name == defaultName(index) || (m_name == m_fieldName && !v.isEmpty())) {
        m_name = v;
        if (TwowCustomDBGrid* grid = Grid(); grid && index >= 0) {
            TwowColumnsArray& names = grid->DataLink().ColumnNames;
            if (int(names.size()) <= index)
                names.resize(size_t(index) + 1);
            names[size_t(index)].Name = m_name;
            names[size_t(index)].Key = key(m_name);
        }
    }
    // Tested only after the name step, so setting the same field again still replaces a default
    // name.
    if (v == m_fieldName)
        return;
    m_fieldName = v;
    TwowCustomDBGrid* grid = Grid();
    if (!grid)
        return;
    mv::db::DataSet* ds = grid->DataLink().DataSetOf();
    if (ds) {
        // A field the dataset does not know leaves the previous FieldType in place.
        if (mv::db::Field* f = ds->findField(v))
            FieldType = f->dataType();
    }
    if (index >= 0 && index < int(grid->DataLink().ColumnNames.size()))
        grid->DataLink().ColumnNames[size_t(index)].FieldType = FieldType;
    // a grid on a dataset reloads its rows; rows loaded by code keep theirs
    if (!grid->m_creating && ds) {
        // The old rows are dropped before ActiveChanged runs, and that call is made only for an
        // open dataset; with a closed one the grid stays cleared.
        grid->Clear();
        if (ds->active())
            grid->DataLink().ActiveChanged();
    }
}

void TwowDBGridColumn::SetTitle(const QString& v) { m_title = v; relayout(true); }
void TwowDBGridColumn::SetGroupTitle(const QString& v) { m_groupTitle = v; relayout(true); }

void TwowDBGridColumn::SetWidth(int v)
{
    // std::clamp is undefined when the lower bound exceeds the upper, hence the max() around the
    // upper one. With limits 20 and 200, a width of 500 becomes 200 and 5 becomes 20.
    m_width = std::clamp(v, m_minWidth, std::max(m_minWidth, m_maxWidth));
    relayout();
}

void TwowDBGridColumn::SetMinWidth(int v)
{
    if (v > m_maxWidth) {
        mv::vcl::showMessage(QStringLiteral("Mindestbreite der Spalte ist größer als Maximalbreite"));
        return;
    }
    // The limit is stored before SetWidth runs because SetWidth clamps against it. A width already
    // at or above the new minimum stays, and then no layout is requested.
    m_minWidth = v;
    if (m_width < v)
        SetWidth(v);
}

void TwowDBGridColumn::SetMaxWidth(int v)
{
    if (v < m_minWidth) {
        mv::vcl::showMessage(QStringLiteral("Mindestbreite der Spalte ist größer als Maximalbreite"));
        return;
    }
    m_maxWidth = v;
    if (m_width > v)
        SetWidth(v);
}

void TwowDBGridColumn::SetAutoSizeColumn(bool v)
{
    m_autoSize = v;
    // At most one column may take the free width: RangeWidth adds the whole of it for an auto-size
    // column, so two of them would count it twice. The other flags are cleared directly to keep it
    // to one layout request.
    if (v && m_collection)
        for (int i = 0; i < m_collection->Count(); ++i)
            if (m_collection->Items(i) != this)
                m_collection->Items(i)->m_autoSize = false;
    relayout();
}

void TwowDBGridColumn::SetVisible(bool v) { m_visible = v; relayout(); }
void TwowDBGridColumn::SetDisplayType(TwowDBGridDisplay v) { m_displayType = v; repaint(); }
void TwowDBGridColumn::SetFooterFormatString(const QString& v) { m_footerFormat = v; relayout(); }
void TwowDBGridColumn::SetFooterValue(const QString& v) { m_footerValue = v; repaint(); }
void TwowDBGridColumn::SetFormatString(const QString& v) { m_formatString = v; repaint(); }

void TwowDBGridColumn::Assign(const TwowDBGridColumn& s)
{
    SetName(s.m_name);
    SetFieldName(s.m_fieldName);
    FieldType = s.FieldType;
    FieldSize = s.FieldSize;
    SetTitle(s.m_title);
    SetGroupTitle(s.m_groupTitle);
    // The upper limit is opened first, otherwise the old one could reject the new minimum. For a
    // target limited to 0..50 and a source of 80..200 with width 120, SetMinWidth(80) would fail
    // against 50. The width comes last so that it is clamped to the copied limits.
    SetMaxWidth(9999);
    SetMinWidth(s.m_minWidth);
    SetMaxWidth(s.m_maxWidth);
    SetWidth(s.m_width);
    SetAutoSizeColumn(s.m_autoSize);
    TitleAlignment = s.TitleAlignment;
    Alignment = s.Alignment;
    VAlignment = s.VAlignment;
    SetVisible(s.m_visible);
    ReadOnly = s.ReadOnly;
    Editable = s.Editable;
    InlineEdit = s.InlineEdit;
    // A QPointer is copied, so source and target refer to the same editor widget and neither
    // column owns it.
    Component = s.Component;
    Calculated = s.Calculated;
    Enabled = s.Enabled;
    SetDisplayType(s.m_displayType);
    FooterData = s.FooterData;
    FooterAlignment = s.FooterAlignment;
    SetFooterFormatString(s.m_footerFormat);
    SetFormatString(s.m_formatString);
    GroupInfo.Assign(s.GroupInfo);
    TreeInfo.Assign(s.TreeInfo);
    ProgressInfo.Assign(s.ProgressInfo);
    CheckBoxInfo.Assign(s.CheckBoxInfo);
    ImageList = s.ImageList;
    ImageField = s.ImageField;
    TitleImageIndex = s.TitleImageIndex;
    TitlePopupMenu = s.TitlePopupMenu;
    PopupMenu = s.PopupMenu;
    MenuText = s.MenuText;
    DialogGroup = s.DialogGroup;
    DialogText = s.DialogText;
    SortID = s.SortID;
    Sortable = s.Sortable;
    Tag = s.Tag;
    TagString = s.TagString;
    ShowRTFAsPlain = s.ShowRTFAsPlain;
    ShowNullValues = s.ShowNullValues;
    ShowFirstRowOnly = s.ShowFirstRowOnly;
    HintPreview = s.HintPreview;
    Cursor = s.Cursor;
    TitleCursor = s.TitleCursor;
    Underline = s.Underline;
    TitleUnderline = s.TitleUnderline;
    // Handlers are copied as they are; the Do... helpers pass *this as sender, so a copied handler
    // is called with the target column.
    OnGetValue = s.OnGetValue;
    OnSetValue = s.OnSetValue;
    OnGetEdit = s.OnGetEdit;
    OnSetEdit = s.OnSetEdit;
    OnValidateEdit = s.OnValidateEdit;
    OnGetImageIndex = s.OnGetImageIndex;
    OnTitleClick = s.OnTitleClick;
    OnCellDblClick = s.OnCellDblClick;
}

QString TwowDBGridColumn::GetCellText(bool plainRTF) const
{
    TwowCustomDBGrid* grid = Grid();
    if (!grid)
        return QString();
    const TwowDBGridDataLink& link = grid->DataLink();
    // The display position is first mapped to a record number, and a negative one means there is
    // no row to read. The cell is then picked by collection index, not by the column's place on
    // screen.
    const int row = link.RecNoOfIndex(link.DisplayIndex);
    if (row < 0)
        return QString();
    QString text = link.GetValueByColumn(row, Index());
    if (plainRTF && IsRTFText(text))
        text = RTFToPlainText(text);
    return text;
}

// The column's own handler takes precedence and the grid's handler is used only when the column
// has none. Without either, value stays untouched.
void TwowDBGridColumn::DoGetValue(QString& value)
{
    TwowCustomDBGrid* grid = Grid();
    if (!grid || (!OnGetValue && !grid->OnGetValue))
        return;
    TwowDBGridDataLink& link = grid->DataLink();
    // A handler may move the link's record pointer or display index while it reads other cells.
    // Both are put back afterwards so that the caller goes on with the row it was working on.
    const int recNo = link.RecNo, display = link.DisplayIndex;
    // A counter rather than a flag, so a handler that triggers another of these helpers does not
    // end the busy state of the outer call.
    ++grid->m_busy;
    if (OnGetValue)
        OnGetValue(*this, m_name, value);
    else
        grid->OnGetValue(*grid, m_name, value);
    --grid->m_busy;
    link.RecNo = recNo;
    link.DisplayIndex = display;
}

void TwowDBGridColumn::DoGetImageIndex(QString& value)
{
    TwowCustomDBGrid* grid = Grid();
    if (!OnGetImageIndex || !grid)
        return;
    TwowDBGridDataLink& link = grid->DataLink();
    const int recNo = link.RecNo, display = link.DisplayIndex;
    ++grid->m_busy;
    OnGetImageIndex(*this, m_name, value);
    --grid->m_busy;
    link.RecNo = recNo;
    link.DisplayIndex = display;
}

void TwowDBGridColumn::DoTitleClick()
{
    TwowCustomDBGrid* grid = Grid();
    if (!OnTitleClick || !grid)
        return;
    // Only the record number is restored here; a change the handler makes to DisplayIndex remains.
    const int recNo = grid->DataLink().RecNo;
    OnTitleClick(*this, m_name);
    grid->DataLink().RecNo = recNo;
}

void TwowDBGridColumn::DoCellDblClick(int recNo)
{
    if (OnCellDblClick)
        OnCellDblClick(*this, m_name, recNo);
}

// --- collection ------------------------------------------------------------------------

TwowDBGridColumns::TwowDBGridColumns(TwowCustomDBGrid* grid) : QObject(nullptr), m_grid(grid) {}

TwowDBGridColumns::~TwowDBGridColumns() = default;

// An index out of range gives nullptr, which several loops here rely on when they walk
// DisplayOrder.
TwowDBGridColumn* TwowDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(index)].get();
}

// The list holds plain pointers; the collection keeps ownership, so they are valid only until
// Delete, Clear or its destruction.
QList<QObject*> TwowDBGridColumns::ItemObjects() const
{
    QList<QObject*> list;
    for (const auto& c : m_items)
        list << c.get();
    return list;
}

// Hidden columns take up a position as well. With DisplayOrder {2, 0, 1}, position 0 gives the
// column at collection index 2.
TwowDBGridColumn* TwowDBGridColumns::ColumnAtPosition(int position) const
{
    if (position < 0 || position >= int(DisplayOrder.size()))
        return nullptr;
    return Items(DisplayOrder[size_t(position)]);
}

TwowDBGridColumn* TwowDBGridColumns::Add()
{
    auto column = std::make_unique<TwowDBGridColumn>(this);
    // The raw pointer is taken before the unique_ptr is moved into m_items. It stays valid when
    // the vector grows, because only the owning pointers move, not the columns.
    TwowDBGridColumn* c = column.get();
    const int index = int(m_items.size());
    m_items.push_back(std::move(column));
    DisplayOrder.push_back(index);
    if (m_grid) {
        TwowDBGridDataLink& link = m_grid->DataLink();
        TwowColumnNameEntry e;
        e.Name = c->Name();
        e.Key = key(e.Name);
        if (int(link.ColumnNames.size()) <= index)
            link.ColumnNames.resize(size_t(index) + 1);
        link.ColumnNames[size_t(index)] = e;
        // With a data cache the link needs cells for the new column too, and they must be there
        // before ColumnsChanged makes the grid look at its columns again.
        if (m_grid->DataCache())
            link.AppendColumnCells();
        m_grid->ColumnsChanged(true);
    }
    return c;
}

void TwowDBGridColumns::Clear()
{
    // The order list goes first, so no position refers to a column that is already destroyed.
    DisplayOrder.clear();
    while (!m_items.empty())
        m_items.pop_back();
    if (m_grid) {
        m_grid->DataLink().UpdateColumnNames();
        m_grid->ColumnsChanged(true);
    }
}

void TwowDBGridColumns::Delete(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    m_items.erase(m_items.begin() + index);
    DisplayOrder.erase(std::remove(DisplayOrder.begin(), DisplayOrder.end(), index), DisplayOrder.end());
    // Indices above the removed one move down to match m_items. Deleting index 0 from DisplayOrder
    // {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
    for (int& d : DisplayOrder)
        if (d > index)
            --d;
    if (m_grid) {
        TwowDBGridDataLink& link = m_grid->DataLink();
        // The cell table is indexed by column as well; without this erase the columns after the
        // deleted one would show their neighbour's values. It may be shorter than the collection,
        // hence the check.
        if (index < int(link.Cells.size()))
            link.Cells.erase(link.Cells.begin() + index);
        link.UpdateColumnNames();
        m_grid->ColumnsChanged(true);
    }
}

void TwowDBGridColumns::Update()
{
    for (int i = 0; i < Count(); ++i) {
        TwowDBGridColumn* c = Items(i);
        if (c->Name().isEmpty())
            c->SetName(QString());
        // Missing columns go to the end in collection order: with three columns, DisplayOrder {1}
        // becomes {1, 0, 2}.
        if (std::find(DisplayOrder.begin(), DisplayOrder.end(), i) == DisplayOrder.end())
            DisplayOrder.push_back(i);
    }
    if (m_grid)
        m_grid->update();
}

// Compares by key and returns the first match in collection order, or nullptr.
TwowDBGridColumn* TwowDBGridColumns::ColumnByName(const QString& name) const
{
    const QString k = key(name);
    for (const auto& c : m_items)
        if (key(c->Name()) == k)
            return c.get();
    return nullptr;
}

int TwowDBGridColumns::IndexOfName(const QString& name) const
{
    const QString k = key(name);
    for (int i = 0; i < Count(); ++i)
        if (key(m_items[size_t(i)]->Name()) == k)
            return i;
    return -1;
}

int TwowDBGridColumns::VisiblePositionOf(const TwowDBGridColumn* column) const
{
    int visible = 0;
    for (int idx : DisplayOrder) {
        const TwowDBGridColumn* c = Items(idx);
        // The match is tested before visibility, so a hidden column gets the position it would
        // take if shown. In the order A, B (hidden), C, both B and C give 1. A column missing from
        // DisplayOrder gives -1.
        if (c == column)
            return visible;
        if (c && c->Visible())
            ++visible;
    }
    return -1;
}

TwowDBGridColumn* TwowDBGridColumns::ColumnAtX(int x) const
{
    TwowDBGridColumn* found = nullptr;
    // Uses the geometry of the last drawing and skips columns that were not drawn. Both edges
    // count as inside, and the search goes on after a hit: for spans 0..100 and 100..150, x = 100
    // gives the column with the higher collection index.
    for (const auto& c : m_items)
        if (c->DrawLeft != -1 && x >= c->DrawLeft && x <= c->DrawLeft + c->DrawWidth)
            found = c.get();
    return found;
}

// The result is a place in DisplayOrder with hidden columns counted, so it is not interchangeable
// with VisiblePositionOf.
int TwowDBGridColumns::TreeColumnPosition() const
{
    for (int p = 0; p < int(DisplayOrder.size()); ++p)
        if (const TwowDBGridColumn* c = Items(DisplayOrder[size_t(p)]); c && c->TreeInfo.Enabled())
            return p;
    return -1;
}

// A bubble sort over DisplayOrder alone; collection indices, cells and names stay put. The strict
// comparison keeps columns with equal SortID in their present order, and those left at the default
// -1 come before the ones numbered from 0. Each entry of DisplayOrder must be a valid index, and
// the caller has to request the repaint.
void TwowDBGridColumns::OrderBySortID()
{
    const int n = int(DisplayOrder.size());
    for (int pass = 0; pass < Count(); ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (Items(DisplayOrder[size_t(i + 1)])->SortID < Items(DisplayOrder[size_t(i)])->SortID)
                std::swap(DisplayOrder[size_t(i)], DisplayOrder[size_t(i + 1)]);
}

void TwowDBGridColumns::HideEditors()
{
    // Component is a QPointer and turns null when its widget is destroyed elsewhere, so the test
    // covers that case too.
    for (const auto& c : m_items)
        if (c->Component)
            c->Component->hide();
}

int TwowDBGridColumns::RangeWidth(int from, int to) const
{
    int width = 0;
    int visible = 0;
    // What remains of the grid after the scroll bar and the used columns. For a grid 800 wide, a
    // bar of 16 and a used width of 304, 480 is left, and an auto-size column of 100 counts as
    // 580. The bar's size hint is used, so its space is reserved even while it is hidden.
    const int freeWidth = m_grid ? m_grid->width() - m_grid->VerticalBar()->sizeHint().width() - UsedWidth() : 0;
    for (int idx : DisplayOrder) {
        const TwowDBGridColumn* c = Items(idx);
        if (!c || !c->Visible())
            continue;
        // Both limits count visible columns from 0 and are inclusive; a negative upper limit means
        // up to the last one.
        if (visible >= from && (to < 0 || visible <= to)) {
            width += c->Width();
            if (c->AutoSizeColumn() && freeWidth > 0)
                width += freeWidth;
        }
        ++visible;
    }
    // The system columns are added whatever range was asked for, so a caller that sums several
    // ranges would count them more than once.
    if (m_grid) {
        if (m_grid->ColumnSelector.Enabled() && !m_grid->HasTree())
            width += m_grid->ColumnSelector.Width();
        if (m_grid->ColumnIndicator.Enabled())
            width += m_grid->ColumnIndicator.Width();
    }
    return width;
}

int TwowDBGridColumns::UsedWidth() const
{
    int width = 4;
    if (!m_grid)
        return width;
    if (m_grid->ColumnIndicator.Enabled())
        width += m_grid->ColumnIndicator.Width();
    if (m_grid->ColumnSelector.Enabled())
        width += m_grid->ColumnSelector.Width();
    const int fixed = m_grid->FixedColumns();
    // Display positions between the fixed columns and this one are scrolled out and take no width.
    // With one fixed column and a horizontal position of 3 this is 3, so positions 1 and 2 are
    // left out; at horizontal position 1 nothing is.
    const int firstScrolled = fixed + m_grid->HorzPosition() - 1;
    for (int p = 0; p < int(DisplayOrder.size()); ++p) {
        const TwowDBGridColumn* c = Items(DisplayOrder[size_t(p)]);
        if (!c || !c->Visible())
            continue;
        if (p < fixed || p >= firstScrolled)
            width += c->Width();
    }
    return width;
}

// --- system columns and sort settings ------------------------------------------------------

void TwowDBGridSysColumn::SetEnabled(bool v) { m_enabled = v; if (m_grid) m_grid->ColumnsChanged(true); }
void TwowDBGridSysColumn::SetTitle(const QString& v) { m_title = v; if (m_grid) m_grid->ColumnsChanged(true); }
void TwowDBGridSysColumn::SetWidth(int v) { m_width = v; if (m_grid) m_grid->ColumnsChanged(true); }

void TwowDBGridSysColumn::Assign(const TwowDBGridSysColumn& s)
{
    // The members are written directly so that the grid gets one ColumnsChanged instead of one per
    // setter. m_grid is not copied, so the target stays with its own grid.
    m_enabled = s.m_enabled;
    m_title = s.m_title;
    TitleAlignment = s.TitleAlignment;
    Alignment = s.Alignment;
    m_width = s.m_width;
    Color = s.Color;
    Multiselect = s.Multiselect;
    UserSelectable = s.UserSelectable;
    if (m_grid)
        m_grid->ColumnsChanged(true);
}

QString TwowDBGridSort::Column() const
{
    // With a grid, the text comes from its current sort list and may differ from the m_column last
    // set; m_column is the answer only without a grid.
    return m_grid ? m_grid->SortListText() : m_column;
}

void TwowDBGridSort::SetColumn(const QString& v)
{
    // The same text is skipped only while the grid still has a sort list; if the list was emptied
    // meanwhile, it is built again. This call does not sort the rows; ApplySort runs from
    // SetEnabled and SetDirection.
    if (v == m_column && m_grid && !m_grid->SortList().empty())
        return;
    m_column = v;
    if (m_grid)
        m_grid->BuildSortList(v);
}

void TwowDBGridSort::SetEnabled(bool v)
{
    m_enabled = v;
    if (!m_grid)
        return;
    // The list has to be built from m_column before ApplySort. Without a column there is nothing
    // to sort by, so enabling then only refreshes the layout, just as disabling does.
    if (v && !m_column.isEmpty()) {
        m_grid->BuildSortList(m_column);
        m_grid->DataLink().ApplySort(QStringLiteral("++"), true);
    } else {
        m_grid->ColumnsChanged(true);
    }
}

void TwowDBGridSort::SetDirection(TwowSortDirection v)
{
    // Stored even while sorting is off or no column is set; in that case the rows stay as they
    // are.
    m_direction = v;
    if (m_enabled && m_grid && !m_column.isEmpty()) {
        m_grid->BuildSortList(m_column);
        m_grid->DataLink().ApplySort(QStringLiteral("++"), true);
    }
}

void TwowDBGridSort::Assign(const TwowDBGridSort& s)
{
    UserSortEnabled = s.UserSortEnabled;
    m_direction = s.m_direction;
    m_column = s.m_column;
    // Comes last because it builds the list and sorts at once, which needs the copied column and
    // direction in place.
    SetEnabled(s.m_enabled);
}

} // namespace mv::comp
