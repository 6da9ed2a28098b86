/*
 * Implements the grid control on top of its data link, which holds the rows (Nodes) and the shown
 * sequence (Order). Public methods take display positions, which RecNoOfIndex translates into
 * rows; a negative result means that no row stands there. Changes are bracketed by BeginUpdate and
 * EndUpdate, and the outermost end rebuilds tree or groups before anything is drawn. RefreshView
 * is the common exit: it corrects the highlight, requests the repaint, moves the dataset and
 * reports the change. It does nothing while the grid is being created, destroyed or updated.
 */
#include "components/grid/dbgrid.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

#include "components/json/wowjson.h"
#include "components/util/errors.h"
#include "components/util/helpers.h"
#include "platform/vcl/messages.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/text/format.h"

namespace mv::comp {

TwowCustomDBGrid::TwowCustomDBGrid(QWidget* owner) : TwowDBControl(owner)
{
    // While this is set, ColumnsChanged and RefreshView return early, so parts created here may
    // notify the grid before the link and scroll bars exist.
    m_creating = true;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
    m_font = QApplication::font();
    m_font.setPointSize(9);
    m_titleFont = m_font;
    TitleLine = QPen(Qt::black, 1);
    m_bitmaps = std::make_unique<TwowBitmapCache>(this);
    m_columns = std::make_unique<TwowDBGridColumns>(this);
    m_titleGradient = new TGradient(this, this);
    m_titleGradient->SetColor1(14602693);
    m_titleGradient->SetColor2(13809307);
    m_titleGradient->SetOrientation(TGradientOrientation::goVertical);
    m_config = std::make_unique<TwowDBGridConfig>(this);
    m_link = std::make_unique<TwowDBGridDataLink>(this);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    // A click on a scroll bar must not take the keyboard focus away from the grid.
    m_hBar->setFocusPolicy(Qt::NoFocus);
    m_vBar->setFocusPolicy(Qt::NoFocus);
    // The ranges are set before the signals are connected; the step of the horizontal value from 0
    // to 1 would otherwise already call hScrolled.
    m_hBar->setRange(1, 1);
    m_vBar->setRange(0, 0);
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) { hScrolled(v); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) { vScrolled(v); });
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this](int a) { vAction(a); });
    m_menu = new QMenu(this);
    // Installed on the application, the filter also sees events meant for other widgets. The
    // destructor has to remove it again.
    if (qApp)
        qApp->installEventFilter(this);
    m_creating = false;
}

TwowCustomDBGrid::~TwowCustomDBGrid()
{
    // The flag and the high counter keep late notifications from refreshing a half destroyed grid:
    // RefreshView returns, and an EndUpdate does not count as the outermost one.
    m_destroying = true;
    m_updateCount = 99999;
    if (qApp)
        qApp->removeEventFilter(this);
    // Detached while the link object and the rest of the grid still exist.
    m_link->setDataSource(nullptr);
    m_link.reset();
}

// One handler shared by all grids. It is returned by reference so that it can be assigned through
// this call, and it is empty until then. The two functions below work the same way.
std::function<void(TwowCustomDBGrid&, TwowDBGridColumn*)>& TwowCustomDBGrid::EditDialogHandler()
{
    static std::function<void(TwowCustomDBGrid&, TwowDBGridColumn*)> handler;
    return handler;
}

std::function<bool(TwowCustomDBGrid&, TwowDBGridColumn&, QChar)>& TwowCustomDBGrid::InlineEditHandler()
{
    static std::function<bool(TwowCustomDBGrid&, TwowDBGridColumn&, QChar)> handler;
    return handler;
}

std::function<void(TwowCustomDBGrid&)>& TwowCustomDBGrid::LayoutDialogHandler()
{
    static std::function<void(TwowCustomDBGrid&)> handler;
    return handler;
}

// --- properties ----------------------------------------------------------------------

void TwowCustomDBGrid::SetDataCache(bool v)
{
    if (v == m_dataCache)
        return;
    m_dataCache = v;
    // The rows are fetched anew, because the setting decides whether the grid keeps rows of its
    // own.
    Reload();
}

mv::db::DataSource* TwowCustomDBGrid::DataSource() const
{
    return m_link->dataSource();
}

void TwowCustomDBGrid::SetDataSource(mv::db::DataSource* source)
{
    m_link->setDataSource(source);
}

void TwowCustomDBGrid::SetFixedColumns(int v)
{
    m_fixedColumns = std::max(0, v);
    ColumnsChanged(true);
}

void TwowCustomDBGrid::SetFont(const QFont& f)
{
    m_font = f;
    update();
}

void TwowCustomDBGrid::SetTitleFont(const QFont& f)
{
    m_titleFont = f;
    update();
}

void TwowCustomDBGrid::SetGroupField(const QString& v)
{
    // Tree and groups both determine Order, so a grid with a tree refuses a group field and keeps
    // the old one.
    if (HasTree()) {
        mv::vcl::showMessage(QStringLiteral("In Baumdarstellung ist keine Blockbildung möglich"));
        return;
    }
    m_groupField = v;
    if (v.isEmpty()) {
        // the fixed group entry leaves the sort list; the user's entries stay
        if (!m_sortList.empty() && m_sortList.front().Fixed
            && (m_sortList.size() == 1 || m_sortList.front().Column != m_columns->IndexOfName(KeyField)))
            m_sortList.erase(m_sortList.begin());
        // Order goes back to one entry per row in row order, dropping group entries, before the
        // remaining sort list is applied to it.
        m_link->Order.resize(m_link->Nodes.size());
        for (int r = 0; r < m_link->RecordCount(); ++r)
            m_link->Order[size_t(r)] = r;
        m_link->Groups.clear();
        if (!m_sortList.empty())
            m_link->ApplySort(QStringLiteral("++"), true);
    } else {
        m_link->BuildGroups();
    }
    if (HasOption(FooterVisible))
        m_link->CalculateFooter();
    if (HasOption(RowShading))
        ApplyRowShading();
    UpdateScrollBars();
    RefreshView(true, true);
}

void TwowCustomDBGrid::SetMaxRecords(int v)
{
    // With a tree only -1 is accepted, since a limited set of rows could lack the parents of
    // others.
    if (HasTree() && v != -1) {
        mv::vcl::showMessage(QStringLiteral("Bei aktiver Baumdarstellung darf Datensatzmenge nicht begrenzt werden"));
        return;
    }
    if (v == m_maxRecords)
        return;
    m_maxRecords = v;
    Reload();
}

void TwowCustomDBGrid::SetOptions(TwowDBGridOptions v)
{
    m_options = v;
    UpdateScrollBars();
    update();
}

void TwowCustomDBGrid::SetRowHeight(int v)
{
    m_rowHeight = std::max(1, v);
    UpdateScrollBars();
    update();
}

// A grid cannot follow itself: the attempt shows a message and also ends a link to another grid. A
// null pointer simply ends following.
void TwowCustomDBGrid::SetSynchronize(TwowCustomDBGrid* grid)
{
    if (grid == this) {
        mv::vcl::showMessage(QStringLiteral("wowDBGrid darf nicht mit sich selbst synchronisiert werden"));
        m_synchronize = nullptr;
        return;
    }
    m_synchronize = grid;
}

void TwowCustomDBGrid::SetTitleColor(TColor c)
{
    m_titleColor = c;
    update();
}

void TwowCustomDBGrid::SetTitleHeight(int v)
{
    m_titleHeight = v;
    UpdateScrollBars();
    update();
}

void TwowCustomDBGrid::SetIndex(int v)
{
    const int count = Count();
    // With 10 rows, 12 becomes 9 and -3 becomes 0. An empty grid is handled apart, because
    // std::clamp must not get an upper bound of -1 below its lower bound of 0.
    m_index = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    ScrollIntoView(m_index);
    RefreshView(false, true);
}

void TwowCustomDBGrid::SetVScrollBarVisible(bool v)
{
    m_vVisible = v;
    UpdateScrollBars();
}

void TwowCustomDBGrid::SetHScrollBarVisible(bool v)
{
    m_hVisible = v;
    UpdateScrollBars();
}

void TwowCustomDBGrid::ColumnsChanged(bool relayout)
{
    if (m_creating || m_destroying)
        return;
    if (relayout)
        UpdateScrollBars();
    update();
}

bool TwowCustomDBGrid::HasTree() const
{
    return m_columns->TreeColumnPosition() >= 0;
}

// Copies settings by writing the fields directly, since setters such as SetMaxRecords would reload
// for each value. The update bracket holds back the repaint, and EndUpdate then builds tree,
// groups or sorting once from the finished state.
void TwowCustomDBGrid::Assign(const TwowCustomDBGrid& s)
{
    BeginUpdate(false);
    BackColor1 = s.BackColor1;
    BackColor2 = s.BackColor2;
    m_groupField = s.m_groupField;
    m_columns->Clear();
    for (int i = 0; i < s.m_columns->Count(); ++i)
        m_columns->Add()->Assign(*s.m_columns->Items(i));
    // Copied after the columns have been added, as it refers to them.
    m_columns->DisplayOrder = s.m_columns->DisplayOrder;
    ColumnIndicator.Assign(s.ColumnIndicator);
    ColumnSelector.Assign(s.ColumnSelector);
    m_config->Enabled = s.m_config->Enabled;
    m_config->SetDatabase(s.m_config->Database());
    m_dataCache = s.m_dataCache;
    m_fixedColumns = s.m_fixedColumns;
    m_font = s.m_font;
    m_titleFont = s.m_titleFont;
    FontColor = s.FontColor;
    FooterHeight = s.FooterHeight;
    ImageList = s.ImageList;
    KeyField = s.KeyField;
    LineLeft = s.LineLeft;
    LineRight = s.LineRight;
    LineTop = s.LineTop;
    LineBottom = s.LineBottom;
    m_maxRecords = s.m_maxRecords;
    m_options = s.m_options;
    PopupMenu = s.PopupMenu;
    m_rowHeight = s.m_rowHeight;
    ReadOnly = s.ReadOnly;
    SecondDataSource = s.SecondDataSource;
    Sort.Assign(s.Sort);
    m_synchronize = s.m_synchronize;
    m_titleColor = s.m_titleColor;
    m_titleGradient->Assign(*s.m_titleGradient);
    m_titleHeight = s.m_titleHeight;
    TitleLine = s.TitleLine;
    UpdateTimeout = s.UpdateTimeout;
    MultiSelect = s.MultiSelect;
    Markable = s.Markable;
    SplitColor = s.SplitColor;
    OnTitleDblClick = s.OnTitleDblClick;
    OnTitleClick = s.OnTitleClick;
    OnSaveConfig = s.OnSaveConfig;
    OnLoadConfig = s.OnLoadConfig;
    OnProgress = s.OnProgress;
    OnDrawCell = s.OnDrawCell;
    OnCalcCellColors = s.OnCalcCellColors;
    OnBeforePaint = s.OnBeforePaint;
    OnAfterPaint = s.OnAfterPaint;
    OnSelectChange = s.OnSelectChange;
    OnSelect = s.OnSelect;
    OnMarkupChange = s.OnMarkupChange;
    OnChange = s.OnChange;
    OnResizeColumn = s.OnResizeColumn;
    OnFontChanged = s.OnFontChanged;
    OnAddData = s.OnAddData;
    OnCompare = s.OnCompare;
    OnDataDblClick = s.OnDataDblClick;
    m_hVisible = s.m_hVisible;
    m_vVisible = s.m_vVisible;
    // The names must match the new columns before the data source is attached.
    m_link->UpdateColumnNames();
    SetDataSource(s.DataSource());
    EndUpdate();
}

// --- update cycle ----------------------------------------------------------------------

void TwowCustomDBGrid::BeginUpdate(bool takeOver)
{
    // Only the outermost call hands the current position to the link; nested calls would overwrite
    // it in the middle of a change.
    if (m_updateCount == 0 && takeOver) {
        m_link->TreeColumn = m_columns->TreeColumnPosition();
        m_link->DisplayIndex = m_index;
        m_link->SyncRecNo();
    }
    ++m_updateCount;
}

// Leaves one update level without rebuilding anything. Being noexcept, it can be used while an
// exception is unwinding.
void TwowCustomDBGrid::AbortUpdate() noexcept
{
    if (m_updateCount > 0)
        --m_updateCount;
    if (m_updateCount == 0)
        update();
}

void TwowCustomDBGrid::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    const bool outermost = m_updateCount == 0;
    // The first matching case wins: tree, then groups, then sort list, then the Sort settings or
    // the filter. Tree and groups wait for the outermost end, whereas the sort list is applied at
    // each level.
    if (HasTree()) {
        if (outermost)
            m_link->BuildTree(false);
    } else if (!m_groupField.isEmpty()) {
        if (outermost)
            m_link->BuildGroups();
    } else if (!m_sortList.empty()) {
        m_link->ApplySort(QStringLiteral("++"), true);
    } else if (Sort.Enabled()) {
        if (outermost)
            m_link->FilterPass();
    } else if (Filtered) {
        m_link->FilterPass();
    }
    if (HasOption(RowShading))
        ApplyRowShading();
    if (HasOption(FooterVisible)) {
        // The raised counter makes RefreshView return at once should the footer calculation
        // trigger it. It is lowered before the test below, which needs the true level.
        ++m_updateCount;
        m_link->CalculateFooter();
        --m_updateCount;
    }
    if (m_updateCount == 0) {
        // without rows of its own the grid takes the highlight from the
        // record the dataset moved to during the update
        if (!m_dataCache)
            m_link->dataSetScrolled();
        UpdateScrollBars();
        RefreshView(true, true);
        // Comes last, so the following grid takes over the final order and highlight.
        SyncFollower();
    }
}

// Does nothing during an update, because the outermost EndUpdate calls it again. With 6 rows left,
// a highlight at position 9 moves to 5. The first two arguments have no influence on what is
// redrawn.
void TwowCustomDBGrid::RefreshView(bool titles, bool data, bool wait)
{
    Q_UNUSED(titles);
    Q_UNUSED(data);
    if (m_creating || m_destroying || m_updateCount > 0)
        return;
    m_waiting = wait;
    // rows that went away take no highlight with them: it stays on a row
    // that is there (the last one when the highlighted row was past it)
    if (Count() > 0 && m_index >= Count())
        m_index = Count() - 1;
    UpdateScrollBars();
    keepHighlightVisible();
    update();
    refreshCore();
}

void TwowCustomDBGrid::refreshCore()
{
    // the open dataset follows the highlighted row, also in a grid that
    // shows the dataset's records without rows of its own (a record being
    // inserted stays where it is)
    const int row = m_link->RecNoOfIndex(m_index);
    mv::db::DataSet* ds = m_link->DataSetOf();
    if (row >= 0 && ds && ds->active() && (m_dataCache || ds->state() != mv::db::DataSetState::Insert))
        m_link->SetRecNo(row);
    // Reported after the dataset has moved, so an OnChange handler finds it on the highlighted
    // record.
    reportChange();
}

// Calls OnChange only when the position differs from the one last reported. An empty grid counts
// as -1: becoming empty is remembered silently, and the first row afterwards is reported even at
// position 0.
void TwowCustomDBGrid::reportChange()
{
    const int now = Count() == 0 ? -1 : m_index;
    if (now == m_lastReported)
        return;
    // Stored before the handler runs, so a refresh inside the handler does not report the same
    // position again.
    m_lastReported = now;
    if (now >= 0 && OnChange)
        OnChange(*this);
}

void TwowCustomDBGrid::Clear()
{
    m_link->ClearCache();
    m_link->UpdateColumnNames();
    RefreshView(true, true);
}

void TwowCustomDBGrid::Reload()
{
    if (m_creating)
        return;
    m_link->ClearCache();
    mv::db::DataSet* ds = m_link->DataSetOf();
    // A closed dataset is not read.
    if (ds && ds->active())
        m_link->ActiveChanged();
    m_top = 0;
    UpdateScrollBars();
    RefreshView(true, true);
}

void TwowCustomDBGrid::Loaded()
{
    m_cellColumn = 0;
    m_index = 0;
    m_columns->HideEditors();
    m_link->UpdateColumnNames();
    // The handler supplies the layouts for slots 1 to 9, then LoadConfig is called with 0. The
    // column names are updated beforehand.
    if (OnLoadConfig) {
        for (int n = 1; n <= 9; ++n) {
            QString name, config;
            OnLoadConfig(*this, n, name, config);
            m_config->Layouts[size_t(n)] = {name, config};
        }
        m_config->LoadConfig(0);
    }
    // Set to 0 outright instead of counted down, so refreshes work from here on whatever updates
    // were still open.
    m_updateCount = 0;
    m_creating = false;
    update();
}

// --- navigation ----------------------------------------------------------------------

void TwowCustomDBGrid::First()
{
    // An empty grid is at its beginning and its end at once, so a loop that tests either flag
    // stops immediately.
    if (Count() == 0) {
        m_eof = m_bof = true;
        return;
    }
    m_index = 0;
    // A position without a row gives a negative number, which is raised to 0 to keep the record
    // number in range. The flags are read afterwards, as they belong to the new record.
    m_link->SetRecNo(std::max(m_link->RecNoOfIndex(0), 0));
    m_eof = m_link->EOF_;
    m_bof = m_link->BOF;
    ScrollIntoView(0);
    RefreshView(false, true);
}

void TwowCustomDBGrid::Last()
{
    if (Count() == 0)
        return;
    m_index = Count() - 1;
    m_link->SetRecNo(std::max(m_link->RecNoOfIndex(m_index), 0));
    m_eof = m_link->EOF_;
    m_bof = m_link->BOF;
    ScrollIntoView(m_index);
    RefreshView(false, true);
}

void TwowCustomDBGrid::Next()
{
    // The end flag is set by the step beyond the last row, not on reaching it: with 10 rows, Next
    // at position 9 leaves the highlight there and sets m_eof. A loop over the rows therefore
    // still handles the last one.
    if (m_index >= Count() - 1) {
        m_eof = true;
        return;
    }
    ++m_index;
    m_eof = m_bof = false;
    ScrollIntoView(m_index);
    RefreshView(false, true);
}

void TwowCustomDBGrid::Prior()
{
    // The mirror image of Next: position 0 is kept and m_bof is set by the step before it.
    if (m_index <= 0) {
        m_bof = true;
        return;
    }
    --m_index;
    m_eof = m_bof = false;
    ScrollIntoView(m_index);
    RefreshView(false, true);
}

// --- typed access ----------------------------------------------------------------------

double TwowCustomDBGrid::readFloat(const QString& text) const
{
    // Points become commas before the check, so "3.5" and "3,5" are read alike. Text that is not a
    // number gives 0; text that passes the check but cannot be converted raises an error quoting
    // the original.
    const QString t = ReplaceAll(text, QStringLiteral("."), QStringLiteral(","));
    if (!IsFloatText(t))
        return 0;
    double v = 0;
    if (!mv::text::tryStrToFloat(t, v))
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    return v;
}

// The column is checked before the row, so an unknown name raises an error even in an empty grid,
// while a position without a row just gives an empty string. The other readers follow the same
// order and return 0, an invalid date or null.
QString TwowCustomDBGrid::GetAsStringByIndex(int position, const QString& column) const
{
    const int c = m_link->columnOrThrow(column, 4);
    const int row = m_link->RecNoOfIndex(position);
    return row < 0 ? QString() : m_link->GetValueByColumn(row, c);
}

int TwowCustomDBGrid::GetAsIntegerByIndex(int position, const QString& column) const
{
    m_link->columnOrThrow(column, 5);
    const int row = m_link->RecNoOfIndex(position);
    return row < 0 ? 0 : m_link->GetAsIntegerByRecNo(row, column);
}

double TwowCustomDBGrid::GetAsFloatByIndex(int position, const QString& column) const
{
    const int c = m_link->columnOrThrow(column, 6);
    const int row = m_link->RecNoOfIndex(position);
    return row < 0 ? 0 : readFloat(m_link->GetValueByColumn(row, c));
}

QDateTime TwowCustomDBGrid::GetAsDateTimeByIndex(int position, const QString& column) const
{
    m_link->columnOrThrow(column, 7);
    const int row = m_link->RecNoOfIndex(position);
    return row < 0 ? QDateTime() : m_link->GetAsDateTimeByRecNo(row, column);
}

// The short forms read at the highlighted position.
QString TwowCustomDBGrid::GetAsString(const QString& column) const { return GetAsStringByIndex(m_index, column); }
int TwowCustomDBGrid::GetAsInteger(const QString& column) const { return GetAsIntegerByIndex(m_index, column); }
double TwowCustomDBGrid::GetAsFloat(const QString& column) const { return GetAsFloatByIndex(m_index, column); }
QDateTime TwowCustomDBGrid::GetAsDateTime(const QString& column) const
{
    return GetAsDateTimeByIndex(m_index, column);
}

// With a cache the stored cell answers. Without one the dataset is moved to the record and stays
// there; a closed dataset or a missing field counts as null.
bool TwowCustomDBGrid::IsNullByIndex(int position, const QString& column) const
{
    const int c = m_link->columnOrThrow(column, 3);
    const int row = m_link->RecNoOfIndex(position);
    if (row < 0)
        return true;
    if (m_dataCache) {
        return m_link->CellIsNull(row, c);
    }
    mv::db::DataSet* ds = m_link->DataSetOf();
    if (!ds || !ds->active())
        return true;
    mv::db::Field* f = ds->findField(m_columns->Items(c)->FieldName());
    if (!f)
        return true;
    // The field reads the current record, so the move has to come first.
    ds->setRecNo(m_link->Nodes[size_t(row)].RecNo);
    return f->isNull();
}

bool TwowCustomDBGrid::IsNull(const QString& column) const { return IsNullByIndex(m_index, column); }

void TwowCustomDBGrid::SetAsString(const QString& column, const QString& value)
{
    m_link->columnOrThrow(column, 8);
    // Without a row at the highlight the value is dropped silently, though the column name has
    // been checked already.
    const int row = m_link->RecNoOfIndex(m_index);
    if (row >= 0)
        m_link->SetAsStringByRecNo(row, column, value);
}

void TwowCustomDBGrid::SetAsStringByIndex(int position, const QString& column, const QString& value)
{
    m_link->columnOrThrow(column, 9);
    const int row = m_link->RecNoOfIndex(position);
    if (row >= 0)
        m_link->SetAsStringByRecNo(row, column, value);
}

void TwowCustomDBGrid::SetAsIntegerByIndex(int position, const QString& column, int value)
{
    m_link->columnOrThrow(column, 10);
    const int row = m_link->RecNoOfIndex(position);
    // Stored as text, through the same path as strings.
    if (row >= 0)
        m_link->SetAsStringByRecNo(row, column, QString::number(value));
}

// --- selection ----------------------------------------------------------------------------

void TwowCustomDBGrid::SetSelectedByIndex(int position, bool value, bool repaint)
{
    const int row = m_link->RecNoOfIndex(position);
    if (row < 0)
        return;
    // The row itself goes first, because SelectChildren copies the state it finds there to the
    // descendants.
    m_link->SelectRecord(row, value, repaint);
    if (HasTree())
        m_link->SelectChildren(row);
}

void TwowCustomDBGrid::SetSelected(bool value, bool repaint) { SetSelectedByIndex(m_index, value, repaint); }

bool TwowCustomDBGrid::GetSelected() const
{
    const int row = m_link->RecNoOfIndex(m_index);
    return row >= 0 && m_link->Nodes[size_t(row)].Selected;
}

void TwowCustomDBGrid::SetMarked(bool value)
{
    const int row = m_link->RecNoOfIndex(m_index);
    if (row >= 0)
        m_link->MarkRecord(row, value);
}

void TwowCustomDBGrid::SelectAll()
{
    // Works on Order, so rows hidden under a collapsed parent are not touched. Negative entries
    // are not rows and are skipped. Each call suppresses its own repaint in favour of the single
    // one at the end.
    for (int e : m_link->Order)
        if (e >= 0)
            m_link->SelectRecord(e, true, false);
    RefreshView(false, true);
}

void TwowCustomDBGrid::SelectNone()
{
    for (int e : m_link->Order)
        if (e >= 0)
            m_link->SelectRecord(e, false, false);
    RefreshView(false, true);
}

// Looks for a selected row from the given display position onwards and moves highlight and record
// there. If none is found, both stay where they are.
bool TwowCustomDBGrid::selectedFrom(int position)
{
    for (int p = position; p < Count(); ++p) {
        const int row = m_link->RecNoOfIndex(p);
        if (row >= 0 && m_link->Nodes[size_t(row)].Selected) {
            m_index = p;
            m_link->SetRecNo(row);
            ScrollIntoView(p);
            RefreshView(false, true);
            return true;
        }
    }
    return false;
}

bool TwowCustomDBGrid::FindFirstSelected()
{
    return selectedFrom(0);
}

bool TwowCustomDBGrid::FindNextSelected()
{
    // Starts behind the highlight, so repeated calls step through the selection until false is
    // returned.
    return selectedFrom(m_index + 1);
}

bool TwowCustomDBGrid::Locate(const QString& names, const QVariant& values)
{
    const auto matches = m_link->RowMatcher(names, values);
    for (int p = 0; p < Count(); ++p) {
        const int row = m_link->RecNoOfIndex(p);
        if (row >= 0 && matches(row)) {
            // Forgetting the last report makes SetIndex call OnChange even when the highlight is
            // already on the row found.
            m_lastReported = -1;
            SetIndex(p);
            return true;
        }
    }
    return false;
}

// --- tree ------------------------------------------------------------------------------------

void TwowCustomDBGrid::FullExpand()
{
    // Runs over all rows, hidden ones too, so that every level opens in one pass.
    for (int r = 0; r < m_link->RecordCount(); ++r)
        if (m_link->Nodes[size_t(r)].HasChildren && m_link->AskExpand(r, true))
            m_link->Nodes[size_t(r)].Expanded = true;
    // Called with false because the handler has just been asked; true would ask again for each row
    // it refused.
    m_link->BuildTree(false);
    UpdateScrollBars();
    RefreshView(true, true);
}

void TwowCustomDBGrid::FullCollapse()
{
    m_link->FullCollapse();
}

void TwowCustomDBGrid::Collapse()
{
    const int row = m_link->RecNoOfIndex(m_index);
    if (row < 0)
        return;
    // Changes only the flag of the highlighted row. Order follows with the next BuildTree, for
    // instance at the end of an update.
    TwowDBGridNode& n = m_link->Nodes[size_t(row)];
    if (n.HasChildren && n.Expanded && m_link->AskExpand(row, false))
        n.Expanded = false;
}

int TwowCustomDBGrid::GetLevelByIndex(int position) const
{
    if (!HasTree())
        return -1;
    return m_link->LevelOf(m_link->RecNoOfIndex(position));
}

int TwowCustomDBGrid::GetLevel() const { return GetLevelByIndex(m_index); }

// --- synchronised grids ----------------------------------------------------------------------

void TwowCustomDBGrid::SyncFollower()
{
    // Skipped while m_sizing is set, so the follower is not adjusted during that time.
    if (m_synchronize && !m_creating && !m_sizing && m_synchronize != this)
        m_synchronize->TakeOverFrom(*this, true);
}

void TwowCustomDBGrid::TakeOverFrom(TwowCustomDBGrid& leader, bool force)
{
    // A slave also takes over the leader's Order, whose entries are row numbers, so both grids
    // must hold the same rows in the same sequence.
    if (SynchronizeRole == TwowSyncRoles::wowSyncSlave)
        m_link->Order = leader.m_link->Order;
    // Without force the position is taken only if it differs and both grids show equally many
    // rows. It is written straight to the fields, as SetIndex would also move this grid's dataset
    // and report a change.
    if (force || ((m_top != leader.m_top || m_index != leader.m_index) && Count() == leader.Count())) {
        m_top = leader.m_top;
        m_index = leader.m_index;
        UpdateScrollBars();
        update();
    }
}

// --- JSON ------------------------------------------------------------------------------------

namespace {
// Only numbers held as double go through floatToStr; others keep their plain text form. Kinds not
// listed give an empty string.
QString storedValueText(const TJSONEntry& e)
{
    switch (e.Kind) {
    case jkText: return e.Value.toString();
    case jkNumber:
        return e.Value.typeId() == QMetaType::Double ? mv::text::floatToStr(e.Value.toDouble())
                                                     : e.Value.toString();
    case jkBoolean: return e.Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case jkDateTime: return mv::text::dateTimeToStr(e.Value.toDateTime());
    default: return QString();
    }
}
} // namespace

void TwowCustomDBGrid::ShowJSON(TwowJSON& json, bool rootRow)
{
    // Replaces source, columns and rows by a tree of the JSON document. The cache flag is set
    // directly, because the rows are now filled in by hand and there is nothing to reload.
    BeginUpdate(false);
    SetDataSource(nullptr);
    m_dataCache = true;
    m_columns->Clear();
    auto add = [this](const char* name, bool visible) {
        TwowDBGridColumn* c = m_columns->Add();
        c->SetName(QString::fromLatin1(name));
        c->SetVisible(visible);
        return c;
    };
    add("ID", false);
    add("PREVID", false);
    add("PATH", false);
    TwowDBGridColumn* tree = add("BAUM", true);
    // ID and PREVID are hidden helper columns that carry the tree's keys.
    tree->TreeInfo.FieldNameID = QStringLiteral("ID");
    tree->TreeInfo.FieldNamePrevID = QStringLiteral("PREVID");
    tree->TreeInfo.SetEnabled(true);
    tree->TreeInfo.AutoSize = false;
    tree->SetWidth(350);
    tree->SetDisplayType(TwowDBGridDisplay::wowColumnTree);
    tree->SetTitle(QStringLiteral("JSON-Items"));
    TwowDBGridColumn* value = add("VALUE", true);
    value->SetTitle(QStringLiteral("Value"));
    value->SetWidth(350);
    EndUpdate();
    // Clears the old rows and updates the column names after the new columns exist, since the rows
    // below are written by column name.
    Clear();
    m_link->TreeColumn = m_columns->TreeColumnPosition();
    auto addRow = [this](const QString& id, const QString& prev, const QString& name, const QString& path,
                         const QString& val, bool withValue) {
        const int row = m_link->Append();
        m_link->SetAsStringByRecNo(row, QStringLiteral("ID"), id);
        m_link->SetAsStringByRecNo(row, QStringLiteral("PREVID"), prev);
        m_link->SetAsStringByRecNo(row, QStringLiteral("BAUM"), name);
        m_link->SetAsStringByRecNo(row, QStringLiteral("PATH"), path);
        // Objects have no value of their own, so their VALUE cell is left unwritten.
        if (withValue)
            m_link->SetAsStringByRecNo(row, QStringLiteral("VALUE"), val);
    };
    QString prefix;
    if (rootRow) {
        addRow(QStringLiteral("/"), QString(), QStringLiteral("/"), QStringLiteral("/"), QString(), false);
        // The prefix equals the ID of the root row, so top entries become its children. Without a
        // root row it stays empty and they are roots themselves.
        prefix = QStringLiteral("/");
    }
    // IDs are paths with a closing slash. Without a root row, an object a holding b = 5 gives ID
    // "a/" with an empty PREVID, then ID "a/b/" with PREVID "a/", PATH "a/b" and VALUE 5.
    std::function<void(const TJSONObject&, const QString&)> walk = [&](const TJSONObject& obj, const QString& pre) {
        for (const TJSONEntry& e : obj.Entries) {
            if (e.Kind == jkObject) {
                addRow(pre + e.Name + u'/', pre, e.Name, pre + e.Name, QString(), false);
                if (e.Object)
                    walk(*e.Object, pre + e.Name + u'/');
            } else {
                addRow(pre + e.Name + u'/', pre, e.Name, pre + e.Name, storedValueText(e), true);
            }
        }
    };
    walk(json.Root(), prefix);
    // Needed once after all rows are in; true opens every parent the handler does not refuse.
    m_link->BuildTree(true);
    UpdateScrollBars();
    RefreshView(true, true);
}

void TwowCustomDBGrid::SaveStateToJSON(TwowJSON& json, const QString& path, const QString& name)
{
    m_config->WriteLayout();
    // The release hands the layout object over to the JSON document. The configuration gets a
    // fresh empty object at once, so its Document is never left null.
    json.PutObject(path, name, m_config->Document.release());
    m_config->Document = std::make_unique<TJSONObject>();
}

void TwowCustomDBGrid::LoadStateFromJSON(TwowJSON& json, const QString& path, const QString& name)
{
    // If nothing is stored under the path, the present layout is kept.
    if (!json.ValueExists(path, name))
        return;
    TJSONObject* obj = json.GetObject(path + u'/' + name);
    if (!obj)
        return;
    m_config->ApplyLayout(obj->WriteToString(QString(), 0));
}

bool TwowCustomDBGrid::event(QEvent* e)
{
    // A JSON document can also arrive as an event; a WParam of 0 asks for the root row. Returning
    // true ends the handling, even if the event carries no document.
    if (e->type() == TJSONToGridEvent::EventType) {
        auto* je = static_cast<TJSONToGridEvent*>(e);
        if (je->Json)
            ShowJSON(*je->Json, je->WParam == 0);
        return true;
    }
    return TwowDBControl::event(e);
}

} // namespace mv::comp
