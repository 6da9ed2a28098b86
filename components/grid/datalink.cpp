/*
 * Keeps the rows of a grid in step with a dataset and gives them out by row and column. A row
 * number indexes both Nodes and the contents of each entry in Cells, while Order lists row numbers
 * by display position, so adding or deleting a row has to touch all three. Rows come from the
 * attached dataset through ActiveChanged(), or from a query handed to LoadFromQuery() or
 * MergeFromQuery(). The accessors without a row argument work on RecNo, which the navigation
 * methods move. With DataCache() on, values are read from Cells, otherwise from the dataset. While
 * the link itself moves the dataset it raises m_moving, which makes dataSetScrolled() ignore that
 * move.
 */
#include "components/grid/datalink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

#include "components/grid/dbgrid.h"
#include "components/util/errors.h"
#include "components/util/helpers.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {
// while a long load runs past the time-out: milliseconds between two repaints
constexpr qint64 kAnzeigeAbstandMs = 200;

// Column names pass through here both when they are stored and when they are looked up, so " Name
// " and "NAME" meet in the same key. A lookup that skips this would miss stored keys.
QString key(const QString& s)
{
    return s.trimmed().toUpper();
}

// The code tells which accessor asked for the column and is padded to three digits: code 4 from
// GetAsStringByRecNo() gives "wowDBGrid(004)". A new accessor should bring a number of its own, or
// the message no longer points to one place.
[[noreturn]] void missingColumn(int code, const QString& name)
{
    throw ComponentError(QStringLiteral("wowDBGrid(%1): Feldname/Spaltenname \"%2\" nicht vorhanden")
                             .arg(code, 3, 10, QLatin1Char('0'))
                             .arg(name));
}

// Cells written by the date setters hold this text, which GetAsDateTimeByRecNo() has to parse
// again, so milliseconds are lost on the way. An invalid date becomes an empty text.
QString dateTimeText(const QDateTime& v)
{
    return v.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// the colours of a row or a cell, as shown normally and when selected
template <class Item>
void setColors(Item& item, TColor color, TColor fontColor, TFontStyles fontStyle)
{
    // All three values are replaced together and ColorSet marks them as given. The selected
    // colours have a flag of their own, so setting one group leaves the other alone;
    // AppendColumnCells() reads both flags.
    item.Color = color;
    item.FontColor = fontColor;
    item.FontStyle = fontStyle;
    item.ColorSet = true;
}

template <class Item>
void setSelectedColors(Item& item, TColor color, TColor fontColor, TFontStyles fontStyle)
{
    item.SelColor = color;
    item.SelFontColor = fontColor;
    item.SelFontStyle = fontStyle;
    item.SelColorSet = true;
}
} // namespace

TwowDBGridDataLink::TwowDBGridDataLink(TwowCustomDBGrid* grid) : TwowDataLink(nullptr), Grid(grid) {}

TwowDBGridDataLink::~TwowDBGridDataLink()
{
    ClearCache();
}

// Null as long as no data source is attached or the source has no dataset; the constructor starts
// without a source, so callers must check the result.
mv::db::DataSet* TwowDBGridDataLink::DataSetOf() const
{
    return dataSource() ? dataSource()->dataSet() : nullptr;
}

// --- filling and refreshing ---------------------------------------------------------

void TwowDBGridDataLink::activeChanged()
{
    // a dataset opened anew (the next document of a window) brings its own
    // rows: the cached rows of its former opening go
    mv::db::DataSet* ds = DataSetOf();
    // ActiveChanged() fills the grid only when Nodes is empty, so without this Clear() the old
    // rows would stay and the new dataset would never be read.
    if (Grid && ds && ds->active() && !Nodes.empty() && !Grid->Busy())
        Grid->Clear();
    ActiveChanged();
}

// Replaces the whole node, so it is meant for a row just added: a row object still held by the old
// node would no longer be reachable for deletion. The fill from the attached dataset passes the
// record number counted from 1, the other callers pass the row number itself.
void TwowDBGridDataLink::initRow(int row, int recNo)
{
    TwowDBGridNode& node = Nodes[size_t(row)];
    node = TwowDBGridNode();
    node.RecNo = recNo;
    node.Shading = 1;
}

// Gives Nodes and the cells of each column the same number of rows. Columns are only added here,
// up to the number of names; surplus ones are cut by UpdateColumnNames(). Order is not touched, so
// callers size or extend it themselves.
void TwowDBGridDataLink::resizeRows(size_t rows)
{
    Nodes.resize(rows);
    if (Cells.size() < ColumnNames.size())
        Cells.resize(ColumnNames.size());
    for (TwowColumnCells& c : Cells)
        c.resize(rows);
}

// Returns the number of the new row. The row is not displayed until the caller has also pushed it
// onto Order, as Append() and MergeFromQuery() do.
int TwowDBGridDataLink::appendRow()
{
    resizeRows(Nodes.size() + 1);
    return RecordCount() - 1;
}

// Fills in only the types still unknown, so a type set before is kept. It has to run before
// UpdateColumnNames(), which copies FieldType into the name entries.
void TwowDBGridDataLink::takeFieldTypes(mv::db::DataSet& ds)
{
    TwowDBGridColumns& cols = Grid->Columns();
    for (int i = 0; i < cols.Count(); ++i) {
        TwowDBGridColumn* c = cols.Items(i);
        if (c->FieldType != mv::db::FieldType::Unknown || c->FieldName().isEmpty())
            continue;
        if (mv::db::Field* f = ds.findField(c->FieldName())) {
            c->FieldType = f->dataType();
            c->FieldSize = f->size();
        }
    }
}

// With an active dataset and no rows yet, this reads the rows and then builds the tree, the
// sorting or the groups. In the other cases it keeps the rows it has and only redoes sorting or
// grouping and the footer. A caller that wants the rows read again must clear them first, as
// dataSetChanged() does.
void TwowDBGridDataLink::ActiveChanged()
{
    mv::db::DataSet* ds = DataSetOf();
    if (!ds || !Grid)
        return;
    TwowDBGridUpdate aktualisierung(Grid, true);
    if (ds->active() && Nodes.empty()) {
        const int total = ds->recordCount();
        const int max = Grid->MaxRecords();
        // A limit of -1 means no limit, and other negative limits count as 0. With 200 records, a
        // limit of 50 gives 50 rows, 500 gives 200 and -5 gives none.
        const int count = max == -1 ? total : std::min(std::max(max, 0), total);
        // Space for all expected rows is made before the loop, so the loop can write by index; it
        // is cut back below if the dataset delivers fewer.
        resizeRows(size_t(count));
        Order.resize(size_t(count));
        takeFieldTypes(*ds);
        UpdateColumnNames();
        TreeColumn = Grid->Columns().TreeColumnPosition();
        QString idColumn, parentColumn;
        if (TreeColumn >= 0) {
            const TwowDBGridColumn* tc = Grid->Columns().ColumnAtPosition(TreeColumn);
            idColumn = tc->TreeInfo.FieldNameID;
            parentColumn = tc->TreeInfo.FieldNamePrevID;
        }
        // An index of -1 stands for a tree field that is not named or has no column; treeKey()
        // below turns it into an empty key.
        const int idIndex = idColumn.isEmpty() ? -1 : ColumnIndexOfName(idColumn);
        const int parentIndex = parentColumn.isEmpty() ? -1 : ColumnIndexOfName(parentColumn);
        std::vector<mv::db::Field*> fields(ColumnNames.size(), nullptr);
        std::vector<char> typed(ColumnNames.size(), 0);
        if (Grid->DataCache())
            for (size_t c = 0; c < fields.size(); ++c) {
                // Field and typed flag are looked up once per column and not once per cell. Entry
                // c belongs to column c because UpdateColumnNames() has just made one name per
                // column in the same order. A column without a field keeps a null pointer and gets
                // null cells.
                fields[c] = ds->findField(Grid->Columns().Items(int(c))->FieldName());
                typed[c] = keepsTypedValue(int(c), fields[c]);
            }
        QElapsedTimer started;
        started.start();
        bool timedOut = false;
        QElapsedTimer seitAnzeige;
        for (int n = 0; n < count; ++n) {
            const mv::db::RecordValues* values = ds->valuesAt(n);
            if (!values) {
                // The dataset has fewer records than it announced, so the rows not reached are cut
                // off. With 10 announced and nothing at index 3, rows 0 to 2 remain; without the
                // cut the rest would show as blank rows.
                resizeRows(size_t(n));
                Order.resize(size_t(n));
                break;
            }
            // The display order starts out equal to the record order; sorting, grouping and the
            // tree are applied once the loop is done.
            Order[size_t(n)] = n;
            initRow(n, n + 1);
            SelectRecord(n, false, false);
            if (Grid->DataCache()) {
                for (size_t c = 0; c < fields.size(); ++c) {
                    if (mv::db::Field* f = fields[c])
                        Cells[c].load(size_t(n), *f, *values, typed[c]);
                    else
                        Cells[c].setNull(size_t(n));
                }
            }
            // Reads a tree key from the cells just loaded for this row. The text "0" counts as no
            // key, so a record whose parent field holds 0 has an empty parent ID.
            auto treeKey = [&](int column) {
                if (column < 0 || column >= int(Cells.size()))
                    return QString();
                const QString v = Cells[size_t(column)].text(size_t(n));
                return v == QLatin1String("0") ? QString() : v;
            };
            if (!idColumn.isEmpty()) {
                TwowDBGridNode& node = Nodes[size_t(n)];
                node.SetID(treeKey(idIndex));
                node.SetParentID(treeKey(parentIndex));
                TreeDirty = true;
            }
            if (Grid->OnAddData) {
                // The handler gets only the grid, so RecNo must stand on the new row for the
                // accessors without a row argument to read and write that row.
                SetRecNo(n);
                Grid->OnAddData(*Grid);
            }
            // past the time-out the grid shows what it has and lets input
            // through, a few times a second: a repaint after every row would
            // cost more than reading the rows
            if (timedOut ? seitAnzeige.elapsed() >= kAnzeigeAbstandMs
                         : unsigned(started.elapsed()) > Grid->UpdateTimeout) {
                // From now on the condition looks at the time since the last repaint. With an
                // UpdateTimeout of 1000 the first repaint comes after more than 1000 ms, the later
                // ones at least 200 ms apart; the time spent in processEvents() does not count, as
                // the clock restarts after it.
                timedOut = true;
                Grid->m_waiting = true;
                Grid->repaint();
                // Event handlers run here in the middle of the fill, when the rows behind n are
                // counted in RecordCount() but not yet loaded.
                QCoreApplication::processEvents();
                seitAnzeige.start();
            }
        }
        Grid->m_waiting = false;
        if (!Nodes.empty()) {
            // Only one of the three applies: a tree with an ID field comes before sorting, and
            // sorting before grouping.
            if (!idColumn.isEmpty())
                BuildTree(true);
            else if (!Grid->SortList().empty())
                ApplySort(QStringLiteral("++"), true);
            else if (!Grid->GroupField().isEmpty())
                BuildGroups();
            // a visible footer is summed when the update ends
            if (!Grid->HasOption(FooterVisible))
                CalculateFooter();
            // The dataset goes back to its first record after the fill. With m_moving raised,
            // dataSetScrolled() does not take this for a move the grid must follow.
            m_moving = true;
            ds->first();
            m_moving = false;
        }
    } else {
        if (!Grid->SortList().empty())
            ApplySort(QStringLiteral("++"), true);
        else if (!Grid->GroupField().isEmpty())
            BuildGroups();
        if (!Grid->HasOption(FooterVisible))
            CalculateFooter();
    }
    // Without a cache the values live in the dataset, so once it is closed the rows have nothing
    // left to show. A caching grid keeps them.
    if (!ds->active() && !Grid->DataCache())
        ClearCache();
    Grid->UpdateScrollBars();
    // Ended by hand and not at the end of the scope, so that a visible footer is summed before the
    // view is refreshed.
    aktualisierung.Ende();
    Grid->m_lastSelectionSync = -1;
    Grid->RefreshView(true, true);
}

// Compares record counts only: a change that leaves the count of an active dataset equal to that
// of the rows does not reload anything.
void TwowDBGridDataLink::dataSetChanged()
{
    mv::db::DataSet* ds = DataSetOf();
    if (!Grid || Grid->Busy() || !ds)
        return;
    // a row appended or deleted (also in a grid that caches its rows; such
    // a grid keeps its rows when the dataset closes)
    if (ds->active() ? ds->recordCount() == RecordCount() : Grid->DataCache())
        return;
    // the rows are taken anew; the dataset stays on its record (a row just
    // appended stays the current one)
    const int satz = ds->active() ? ds->recNo() : 0;
    TwowDBGridUpdate aktualisierung(Grid, true);
    Grid->Clear();
    ActiveChanged();
    aktualisierung.Ende();
    // The fill has left the dataset on its first record. This move runs without m_moving, so a
    // scroll notice it causes can carry the grid to the same record.
    if (satz > 0 && ds->active() && ds->recNo() != satz)
        ds->setRecNo(satz);
}

// Takes the grid's position along when something else moves the dataset. Moves made by this link,
// and those during an update or while the grid is busy, are passed over.
void TwowDBGridDataLink::dataSetScrolled()
{
    mv::db::DataSet* ds = DataSetOf();
    if (m_moving || !Grid || !ds || Grid->Busy() || Grid->UpdateCount() > 0 || Nodes.empty())
        return;
    const int recNo = ds->recNo();
    // After a fill from the dataset, record n sits in row n - 1, so this is tried before the
    // search through all rows. The comparison of RecNo catches the rows for which that does not
    // hold.
    int row = recNo - 1;
    if (row < 0 || row >= RecordCount() || Nodes[size_t(row)].RecNo != recNo) {
        row = -1;
        for (int i = 0; i < RecordCount(); ++i)
            if (Nodes[size_t(i)].RecNo == recNo) {
                row = i;
                break;
            }
    }
    // The row is turned into a display position: with Order {2, 0, 1}, record 3 is row 2 and
    // stands at position 0. A row that was not found stays -1 and gives position -1, which leaves
    // the grid where it is.
    const int position = IndexOfRecNo(row);
    if (position >= 0 && position != Grid->m_index) {
        Grid->m_index = position;
        Grid->ScrollIntoView(position);
        Grid->update();
    }
}

// --- record pointer -------------------------------------------------------------------

void TwowDBGridDataLink::SetRecNo(int value)
{
    mv::db::DataSet* ds = DataSetOf();
    // Without a cache the dataset keeps the position: row 0 is record 1, and both end flags are
    // taken from the dataset. RecNo takes the value as given, with no check of its range.
    if (Grid && !Grid->DataCache()) {
        // a record already current is left alone (moving posts its changes)
        if (ds && ds->active()) {
            m_moving = true;
            if (ds->recNo() != value + 1)
                ds->setRecNo(value + 1);
            m_moving = false;
            EOF_ = ds->eof();
            BOF = ds->bof();
        }
        RecNo = value;
        return;
    }
    // Raises both flags and leaves RecNo alone. In a cached grid Prior() from row 0 ends here:
    // RecNo stays 0 and BOF tells the caller to stop.
    if (value == -1) {
        EOF_ = true;
        BOF = true;
        return;
    }
    const int last = RecordCount() - 1;
    // Past the end RecNo stays on the last row and EOF_ is raised: with 5 rows, SetRecNo(5) gives
    // RecNo 4. In an empty grid last is -1, so First() without a tree gives RecNo -1 with EOF_
    // set, and a loop that runs until EOF_ ends before its first pass.
    if (value > last) {
        RecNo = last;
        EOF_ = true;
    } else if (value < 0) {
        RecNo = 0;
        BOF = true;
    } else {
        RecNo = value;
        EOF_ = false;
        BOF = false;
    }
    // The attached dataset follows the cached row. The record number is checked first, since rows
    // that did not come from this dataset may carry a number it does not have, and a move to the
    // record already current is spared.
    if (ds && ds->active() && RecNo >= 0 && RecNo < RecordCount()) {
        const int rec = Nodes[size_t(RecNo)].RecNo;
        if (rec >= 1 && rec <= ds->recordCount() && ds->recNo() != rec) {
            m_moving = true;
            ds->setRecNo(rec);
            m_moving = false;
        }
    }
}

// In a tree the first row is the first in TreeOrder, which need not be row 0; an empty tree goes
// to -1, which a cached grid answers by raising both end flags.
void TwowDBGridDataLink::First()
{
    if (TreeColumn >= 0) {
        BuildTreeOrder();
        SetRecNo(TreeOrder.empty() ? -1 : TreeOrder.front());
    } else {
        SetRecNo(0);
    }
}

void TwowDBGridDataLink::Last()
{
    if (TreeColumn >= 0) {
        BuildTreeOrder();
        SetRecNo(TreeOrder.empty() ? -1 : TreeOrder.back());
    } else {
        SetRecNo(RecordCount() - 1);
    }
}

// Without a tree this steps by row number and not by display position, so a sorted Order has no
// influence. In a tree it steps along TreeOrder and stays put if RecNo is not in it.
void TwowDBGridDataLink::Next()
{
    if (TreeColumn < 0) {
        SetRecNo(RecNo + 1);
        return;
    }
    BuildTreeOrder();
    const auto it = std::find(TreeOrder.begin(), TreeOrder.end(), RecNo);
    if (it == TreeOrder.end())
        return;
    // RecordCount() lies one past the highest row number, so in a cached grid SetRecNo() raises
    // EOF_.
    if (it + 1 == TreeOrder.end())
        SetRecNo(RecordCount());
    else
        SetRecNo(*(it + 1));
}

void TwowDBGridDataLink::Prior()
{
    if (TreeColumn < 0) {
        SetRecNo(RecNo - 1);
        return;
    }
    BuildTreeOrder();
    const auto it = std::find(TreeOrder.begin(), TreeOrder.end(), RecNo);
    if (it == TreeOrder.end())
        return;
    if (it == TreeOrder.begin())
        SetRecNo(-1);
    else
        SetRecNo(*(it - 1));
}

// Turns a display position into a row number. Order may hold negative entries; these come back as
// -1 just like a position out of range, so callers need only one check before they index Nodes.
int TwowDBGridDataLink::RecNoOfIndex(int index) const
{
    if (index < 0 || index >= int(Order.size()))
        return -1;
    const int row = Order[size_t(index)];
    return row >= 0 ? row : -1;
}

// The reverse of RecNoOfIndex(), found by a search through Order, so its cost grows with the
// number of rows. The argument is a row number, not the record number of the dataset.
int TwowDBGridDataLink::IndexOfRecNo(int recNo) const
{
    if (recNo < 0)
        return -1;
    const auto it = std::find(Order.begin(), Order.end(), recNo);
    return it == Order.end() ? -1 : int(it - Order.begin());
}

void TwowDBGridDataLink::SyncRecNo()
{
    RecNo = RecNoOfIndex(DisplayIndex);
}

// Hands out a copy, so changing the result does not change the row. When it returns false, node is
// left as the caller passed it.
bool TwowDBGridDataLink::GetNodeByIndex(int index, TwowDBGridNode& node) const
{
    const int row = RecNoOfIndex(index);
    if (row < 0)
        return false;
    node = Nodes[size_t(row)];
    return true;
}

bool TwowDBGridDataLink::GetNodeByRecNo(int recNo, TwowDBGridNode& node) const
{
    if (recNo < 0 || recNo >= RecordCount())
        return false;
    node = Nodes[size_t(recNo)];
    return true;
}

// Sets RecNo directly and not through SetRecNo(), so the dataset does not move and the end flags
// stay as they were. A loop over the selected rows must go by the return value and not by EOF_.
bool TwowDBGridDataLink::findSelectedFrom(int row)
{
    for (int i = row; i < RecordCount(); ++i)
        if (Nodes[size_t(i)].Selected) {
            RecNo = i;
            return true;
        }
    return false;
}

bool TwowDBGridDataLink::FindFirstSelected()
{
    return findSelectedFrom(0);
}

bool TwowDBGridDataLink::FindNextSelected()
{
    // The lower limit of 0 keeps the search in range when RecNo lies below -1.
    return findSelectedFrom(std::max(RecNo + 1, 0));
}

// Resolves the names once and returns a test for single rows. It holds this link and the column
// numbers, so it must not outlive the link or a change of the columns. An unknown name matches no
// row, and a name without a value must be empty: names "A,B" with the single value "1" ask for A =
// "1" and B = "". Texts are compared exactly, including case.
std::function<bool(int row)> TwowDBGridDataLink::RowMatcher(const QString& names, const QVariant& values)
{
    QStringList texts;
    if (values.typeId() == QMetaType::QVariantList || values.typeId() == QMetaType::QStringList) {
        for (const QVariant& v : values.toList())
            texts << v.toString();
    } else {
        texts << values.toString();
    }
    std::vector<int> columns;
    for (const QString& n : SplitToArray(names, u','))
        columns.push_back(ColumnIndexOfName(n));
    return [this, columns, texts](int row) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const QString wanted = k < size_t(texts.size()) ? texts[qsizetype(k)] : QString();
            if (columns[k] < 0 || GetValueAsVariant(row, columns[k]) != QVariant(wanted))
                return false;
        }
        return true;
    };
}

// Goes through the rows in stored order, not display order, and stops at the first match. RecNo
// changes only when a row is found.
bool TwowDBGridDataLink::Locate(const QString& names, const QVariant& values)
{
    const auto matches = RowMatcher(names, values);
    for (int row = 0; row < RecordCount(); ++row) {
        if (matches(row)) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

// --- values ---------------------------------------------------------------------------

int TwowDBGridDataLink::ColumnIndexOfName(const QString& name) const
{
    // Searches the names taken over by UpdateColumnNames(), whereas ColumnIndexOfField() asks the
    // grid's columns for the field they are bound to. With two equal names the first column wins.
    const QString k = key(name);
    for (size_t i = 0; i < ColumnNames.size(); ++i)
        if (ColumnNames[i].Key == k)
            return int(i);
    return -1;
}

int TwowDBGridDataLink::ColumnIndexOfField(const QString& name) const
{
    if (!Grid)
        return -1;
    const QString k = key(name);
    const TwowDBGridColumns& cols = Grid->Columns();
    // Columns without a field name are skipped through the test of k, otherwise an empty name
    // would find the first unbound column.
    for (int i = 0; i < cols.Count(); ++i)
        if (cols.Items(i)->FieldName().toUpper() == k && !k.isEmpty())
            return i;
    return -1;
}

int TwowDBGridDataLink::columnOrThrow(const QString& name, int code) const
{
    const int c = ColumnIndexOfName(name);
    if (c < 0)
        missingColumn(code, name);
    return c;
}

// Adds columns of cells on demand, so a valid row and a column number from 0 up always give a
// pointer; the const form returns null instead. With 4 columns present, column 6 makes 7. The
// pointer leads into Cells and must not be kept past a call that can resize it.
TwowColumnCells* TwowDBGridDataLink::cells(int row, int column)
{
    if (row < 0 || row >= RecordCount() || column < 0)
        return nullptr;
    if (column >= int(Cells.size())) {
        Cells.resize(std::max(ColumnNames.size(), size_t(column) + 1));
        for (TwowColumnCells& c : Cells)
            c.resize(Nodes.size());
    }
    return &Cells[size_t(column)];
}

const TwowColumnCells* TwowDBGridDataLink::cells(int row, int column) const
{
    if (row < 0 || row >= RecordCount() || column < 0 || column >= int(Cells.size()))
        return nullptr;
    return &Cells[size_t(column)];
}

QString TwowDBGridDataLink::CellText(int row, int column) const
{
    const TwowColumnCells* c = cells(row, column);
    return c ? c->text(size_t(row)) : QString();
}

// The caller decides through missing what a cell without storage counts as, because no cell and an
// empty cell are not the same.
bool TwowDBGridDataLink::CellIsNull(int row, int column, bool missing) const
{
    const TwowColumnCells* c = cells(row, column);
    return c ? c->isNull(size_t(row)) : missing;
}

const TwowCellStyle* TwowDBGridDataLink::CellStyle(int row, int column) const
{
    const TwowColumnCells* c = cells(row, column);
    return c ? c->style(size_t(row)) : nullptr;
}

TwowCellStyle* TwowDBGridDataLink::CellStyleToChange(int row, int column)
{
    TwowColumnCells* c = cells(row, column);
    return c ? &c->styleToChange(size_t(row)) : nullptr;
}

mv::db::Field* TwowDBGridDataLink::fieldOfColumn(int column) const
{
    mv::db::DataSet* ds = DataSetOf();
    if (!ds || !ds->active() || !Grid)
        return nullptr;
    const TwowDBGridColumn* c = Grid->Columns().Items(column);
    return c ? ds->findField(c->FieldName()) : nullptr;
}

// Without a cache the value is read through valuesAt(), which leaves the current record where it
// is. valuesAt() counts from 0 and RecNo from 1, so a node with RecNo 5 reads index 4. A missing
// field, record or row gives an empty text.
QString TwowDBGridDataLink::GetValueByColumn(int row, int column) const
{
    if (row < 0 || row >= RecordCount())
        return QString();
    if (Grid && !Grid->DataCache()) {
        mv::db::Field* f = fieldOfColumn(column);
        mv::db::DataSet* ds = DataSetOf();
        if (!f || !ds)
            return QString();
        const mv::db::RecordValues* values = ds->valuesAt(Nodes[size_t(row)].RecNo - 1);
        return values ? f->stringIn(*values) : QString();
    }
    return CellText(row, column);
}

QVariant TwowDBGridDataLink::GetValueAsVariant(int row, int column)
{
    if (Grid && !Grid->DataCache()) {
        mv::db::Field* f = fieldOfColumn(column);
        mv::db::DataSet* ds = DataSetOf();
        if (!f || !ds || row < 0 || row >= RecordCount())
            return QString();
        // Unlike GetValueByColumn(), this makes the row the current record of the dataset and
        // leaves it there, because displayText() and value() are read from the current record.
        m_moving = true;
        ds->setRecNo(Nodes[size_t(row)].RecNo);
        m_moving = false;
        const QString text = f->displayText();
        // The display text of such a field is only this placeholder, so the real content is
        // fetched. An invalid value becomes an empty string, so that comparisons in RowMatcher()
        // still work on a text.
        if (text == QLatin1String("(MEMO)")) {
            const QVariant v = f->value();
            return v.isValid() ? v : QVariant(QString());
        }
        return text;
    }
    return GetValueByColumn(row, column);
}

QString TwowDBGridDataLink::GetAsStringByRecNo(int row, const QString& name) const
{
    return GetValueByColumn(row, columnOrThrow(name, 4));
}

QString TwowDBGridDataLink::GetAsString(const QString& name) const
{
    return GetAsStringByRecNo(RecNo, name);
}

// Text that is not an integer, including an empty cell, gives 0. Text that passes IsIntegerText()
// but does not fit an int raises ConvertError instead of returning a wrong number.
int TwowDBGridDataLink::GetAsIntegerByRecNo(int row, const QString& name) const
{
    const QString text = GetValueByColumn(row, columnOrThrow(name, 5));
    if (!IsIntegerText(text))
        return 0;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return v;
}

int TwowDBGridDataLink::GetAsInteger(const QString& name) const
{
    return GetAsIntegerByRecNo(RecNo, name);
}

// Tries a number first, then a date, which is returned as its day number; other text gives 0. An
// unknown column raises an error in each case.
double TwowDBGridDataLink::GetAsFloatByRecNo(int row, const QString& name) const
{
    const QString text = GetValueByColumn(row, columnOrThrow(name, 6));
    if (IsFloatText(text)) {
        double v = 0;
        if (!mv::text::tryStrToFloat(text, v))
            throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
        return v;
    }
    // Looks only at digits and dots in the first eight places, so "31.12.99" and "31.12.1999
    // 10:00" qualify, while "1.2.2024" does not and yields 0. The length is tested first because
    // the places up to 7 are read.
    const bool dateShaped = text.size() >= 8 && text[2] == u'.' && text[5] == u'.' && text[0].isDigit()
                            && text[1].isDigit() && text[3].isDigit() && text[4].isDigit() && text[6].isDigit()
                            && text[7].isDigit();
    if (dateShaped) {
        QDateTime dt;
        if (!mv::text::tryStrToDateTime(text, dt))
            throw ConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
        return mv::text::toDayNumber(dt);
    }
    return 0;
}

double TwowDBGridDataLink::GetAsFloat(const QString& name) const
{
    return GetAsFloatByRecNo(RecNo, name);
}

// Text that cannot be read as a date gives an invalid QDateTime and no exception, unlike the
// number accessors.
QDateTime TwowDBGridDataLink::GetAsDateTimeByRecNo(int row, const QString& name) const
{
    const QString text = GetValueByColumn(row, columnOrThrow(name, 7));
    QDateTime dt;
    if (!mv::text::tryStrToDateTime(text, dt))
        return QDateTime();
    return dt;
}

QDateTime TwowDBGridDataLink::GetAsDateTime(const QString& name) const
{
    return GetAsDateTimeByRecNo(RecNo, name);
}

bool TwowDBGridDataLink::IsNullByRecNo(int row, const QString& name) const
{
    const int c = columnOrThrow(name, 3);
    // A row out of range counts as null, while a valid row whose column has no cells counts as not
    // null, by the false passed on below.
    if (row < 0 || row >= RecordCount())
        return true;
    return CellIsNull(row, c, false);
}

bool TwowDBGridDataLink::IsNull(const QString& name) const
{
    return IsNullByRecNo(RecNo, name);
}

// The nodes hold their own copies of the ID and parent ID, so a write to one of these cells has to
// be repeated here or the tree would be built from old keys. TreeDirty records that the tree no
// longer fits. Names are compared exactly, without key().
void TwowDBGridDataLink::UpdateTreeKeys(int row, const QString& columnName, const QString& text)
{
    if (TreeColumn < 0 || !Grid || row < 0 || row >= RecordCount())
        return;
    const TwowDBGridColumn* tc = Grid->Columns().ColumnAtPosition(TreeColumn);
    if (!tc)
        return;
    if (columnName == tc->TreeInfo.FieldNameID) {
        Nodes[size_t(row)].SetID(text);
        TreeDirty = true;
    }
    if (columnName == tc->TreeInfo.FieldNamePrevID) {
        Nodes[size_t(row)].SetParentID(text);
        TreeDirty = true;
    }
}

// The setters write to Cells only and do not touch the dataset. An unknown column raises an error,
// but a row out of range is silently ignored, since cells() then returns null.
void TwowDBGridDataLink::SetAsStringByRecNo(int row, const QString& name, const QString& value)
{
    const int c = columnOrThrow(name, 9);
    if (TwowColumnCells* f = cells(row, c)) {
        const QString text = value;
        f->setText(size_t(row), text);
        UpdateTreeKeys(row, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsString(const QString& name, const QString& value)
{
    const int c = columnOrThrow(name, 8);
    if (TwowColumnCells* f = cells(RecNo, c)) {
        const QString text = value;
        f->setText(size_t(RecNo), text);
        UpdateTreeKeys(RecNo, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsInteger(const QString& name, int value)
{
    const int c = columnOrThrow(name, 10);
    if (TwowColumnCells* f = cells(RecNo, c)) {
        // Numbers and dates are stored as text, so the tree key copied from the cell has the same
        // form as the cell itself.
        const QString text = QString::number(value);
        f->setText(size_t(RecNo), text);
        UpdateTreeKeys(RecNo, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsFloatByRecNo(int row, const QString& name, double value)
{
    const int c = columnOrThrow(name, 13);
    if (TwowColumnCells* f = cells(row, c)) {
        const QString text = mv::text::floatToStr(value);
        f->setText(size_t(row), text);
        UpdateTreeKeys(row, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsFloat(const QString& name, double value)
{
    const int c = columnOrThrow(name, 12);
    if (TwowColumnCells* f = cells(RecNo, c)) {
        const QString text = mv::text::floatToStr(value);
        f->setText(size_t(RecNo), text);
        UpdateTreeKeys(RecNo, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsDateTimeByRecNo(int row, const QString& name, const QDateTime& value)
{
    const int c = columnOrThrow(name, 15);
    if (TwowColumnCells* f = cells(row, c)) {
        const QString text = dateTimeText(value);
        f->setText(size_t(row), text);
        UpdateTreeKeys(row, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetAsDateTime(const QString& name, const QDateTime& value)
{
    const int c = columnOrThrow(name, 14);
    if (TwowColumnCells* f = cells(RecNo, c)) {
        const QString text = dateTimeText(value);
        f->setText(size_t(RecNo), text);
        UpdateTreeKeys(RecNo, ColumnNames[size_t(c)].Name, text);
    }
}

void TwowDBGridDataLink::SetNull(const QString& name)
{
    const int c = columnOrThrow(name, 16);
    if (TwowColumnCells* f = cells(RecNo, c))
        f->setNull(size_t(RecNo));
}

// --- selection, marks, shading ------------------------------------------------------

void TwowDBGridDataLink::SelectRecord(int row, bool value, bool repaint)
{
    // A row already in the wanted state returns before the handlers run, so they hear of real
    // changes only. OnSelectChange can refuse the change; OnSelect runs after it is made.
    if (row < 0 || row >= RecordCount() || Nodes[size_t(row)].Selected == value)
        return;
    bool accept = true;
    if (Grid && Grid->OnSelectChange)
        Grid->OnSelectChange(*Grid, row, value, accept);
    if (!accept)
        return;
    Nodes[size_t(row)].Selected = value;
    if (Grid && Grid->OnSelect)
        Grid->OnSelect(*Grid, row, value);
    if (repaint && Grid)
        Grid->RefreshView(false, true);
}

void TwowDBGridDataLink::SetSelected(bool value) { SelectRecord(RecNo, value, true); }

bool TwowDBGridDataLink::GetSelected() const
{
    return RecNo >= 0 && RecNo < RecordCount() && Nodes[size_t(RecNo)].Selected;
}

// The rows are changed without repainting and the view is refreshed once at the end; a refresh per
// row would be slow in a large grid. The handlers still run for each changed row, so single rows
// can stay unselected.
void TwowDBGridDataLink::SelectAll()
{
    for (int i = 0; i < RecordCount(); ++i)
        SelectRecord(i, true, false);
    if (Grid)
        Grid->RefreshView(false, true);
}

void TwowDBGridDataLink::ClearSelection()
{
    for (int i = 0; i < RecordCount(); ++i)
        SelectRecord(i, false, false);
    if (Grid)
        Grid->RefreshView(false, true);
}

int TwowDBGridDataLink::SelectedCount() const
{
    return int(std::count_if(Nodes.begin(), Nodes.end(), [](const TwowDBGridNode& n) { return n.Selected; }));
}

int TwowDBGridDataLink::MarkedCount() const
{
    return int(std::count_if(Nodes.begin(), Nodes.end(), [](const TwowDBGridNode& n) { return n.Marked; }));
}

void TwowDBGridDataLink::MarkRecord(int row, bool value)
{
    if (row < 0 || row >= RecordCount())
        return;
    bool accept = true;
    if (Grid && Grid->OnMarkupChange) {
        // A handler may move about in the grid, so the position is saved and put back; otherwise a
        // caller in the middle of a loop over RecNo would lose its place.
        const int recNo = RecNo, display = DisplayIndex;
        Grid->OnMarkupChange(*Grid, RecNo, value, accept);
        RecNo = recNo;
        DisplayIndex = display;
    }
    if (!accept)
        return;
    Nodes[size_t(row)].Marked = value;
    if (Grid)
        Grid->RefreshView(false, true);
}

void TwowDBGridDataLink::SetShadingLevel(int level) { SetShadingLevelByRecNo(RecNo, level); }

void TwowDBGridDataLink::SetShadingLevelByRecNo(int row, int level)
{
    if (row >= 0 && row < RecordCount())
        Nodes[size_t(row)].Shading = level;
}

// The hit rectangles belong to the node and the check box rectangles to each column's cells, so
// both places must be reset together.
void TwowDBGridDataLink::ForgetDrawn(int row)
{
    if (row < 0 || row >= RecordCount())
        return;
    Nodes[size_t(row)].ResetHitRects();
    for (TwowColumnCells& c : Cells)
        c.forgetCheckRect(size_t(row));
}

// --- colours --------------------------------------------------------------------------

void TwowDBGridDataLink::SetRowColorsByRecNo(int row, TColor color, TColor fontColor, TFontStyles fontStyle)
{
    if (row < 0 || row >= RecordCount())
        return;
    // The colours go to the node and to each cell, replacing colours set on single cells before.
    // The copy on the node is what AppendColumnCells() uses to colour a column added later.
    setColors(Nodes[size_t(row)].StyleToChange(), color, fontColor, fontStyle);
    for (TwowColumnCells& c : Cells)
        setColors(c.styleToChange(size_t(row)), color, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetRowColors(TColor color, TColor fontColor, TFontStyles fontStyle)
{
    SetRowColorsByRecNo(RecNo, color, fontColor, fontStyle);
}

// The font cannot be set alone: -1 is stored as the colour and replaces a row colour set earlier,
// in the node and in each cell.
void TwowDBGridDataLink::SetRowFont(TColor fontColor, TFontStyles fontStyle)
{
    SetRowColorsByRecNo(RecNo, -1, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetRowSelectedColors(TColor color, TColor fontColor, TFontStyles fontStyle)
{
    if (RecNo < 0 || RecNo >= RecordCount())
        return;
    setSelectedColors(Nodes[size_t(RecNo)].StyleToChange(), color, fontColor, fontStyle);
    for (TwowColumnCells& c : Cells)
        setSelectedColors(c.styleToChange(size_t(RecNo)), color, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetCellColors(const QString& name, TColor color, TColor fontColor, TFontStyles fontStyle)
{
    const int c = columnOrThrow(name, 18);
    if (TwowCellStyle* f = CellStyleToChange(RecNo, c))
        setColors(*f, color, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetCellFont(const QString& name, TColor fontColor, TFontStyles fontStyle)
{
    SetCellColors(name, -1, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetCellSelectedColors(const QString& name, TColor color, TColor fontColor,
                                               TFontStyles fontStyle)
{
    const int c = columnOrThrow(name, 19);
    if (TwowCellStyle* f = CellStyleToChange(RecNo, c))
        setSelectedColors(*f, color, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetCellSelectedFont(const QString& name, TColor fontColor, TFontStyles fontStyle)
{
    SetCellSelectedColors(name, -1, fontColor, fontStyle);
}

void TwowDBGridDataLink::SetCellColorsByRecNo(int row, const QString& name, TColor color, TColor fontColor,
                                              TFontStyles fontStyle)
{
    const int c = columnOrThrow(name, 20);
    if (TwowCellStyle* f = CellStyleToChange(row, c))
        setColors(*f, color, fontColor, fontStyle);
}

// --- loading and editing rows -----------------------------------------------------------

void TwowDBGridDataLink::LoadFromQuery(mv::db::DataSet& query)
{
    TwowDBGridUpdate aktualisierung(Grid, false);
    // The former rows go before the query is opened, so if opening fails the grid is left empty
    // and not with its old content.
    ClearCache();
    const bool wasOpen = query.active();
    if (!wasOpen)
        query.open();
    // a query opened here is closed again when the fill fails
    const auto schliessen = qScopeGuard([&] {
        // When the fill succeeds, the query has already been closed at the end of the method and
        // this finds nothing to do.
        if (!wasOpen && query.active()) {
            try {
                // The guard may run while another exception is on its way; a second one leaving it
                // would end the program, so an error from closing is dropped here.
                query.close();
            } catch (const std::exception&) {
            }
        }
    });
    TreeColumn = Grid->Columns().TreeColumnPosition();
    const int count = query.recordCount();
    resizeRows(size_t(count));
    Order.resize(size_t(count));
    takeFieldTypes(query);
    UpdateColumnNames();
    const QList<mv::db::Field*> fields = query.fields();
    std::vector<int> target;
    std::vector<char> typed;
    for (mv::db::Field* f : fields) {
        // Fields are matched to columns by the field name of the column. A field without a column
        // gets -1 and is skipped in the loop.
        target.push_back(ColumnIndexOfField(f->fieldName()));
        typed.push_back(target.back() >= 0 && keepsTypedValue(target.back(), f));
    }
    for (int i = 0; i < count; ++i) {
        const mv::db::RecordValues* values = query.valuesAt(i);
        Order[size_t(i)] = i;
        initRow(i, i);
        for (TwowColumnCells& c : Cells)
            c.setNull(size_t(i));
        SelectRecord(i, false, false);
        MarkRecord(i, false);
        // The row is kept with null cells, so the row numbers still match the records of the
        // query.
        if (!values)
            continue;
        for (int k = 0; k < fields.size(); ++k) {
            const int c = target[size_t(k)];
            if (c < 0)
                continue;
            Cells[size_t(c)].load(size_t(i), *fields[k], *values, typed[size_t(k)]);
            // The tree keys are taken from the text of the cell just loaded; fields that are not
            // tree fields are sorted out by the name test in UpdateTreeKeys().
            if (TreeColumn >= 0)
                UpdateTreeKeys(i, fields[k]->fieldName(), Cells[size_t(c)].text(size_t(i)));
        }
    }
    // Closed here and not left to the guard, so that an error from closing reaches the caller.
    if (!wasOpen)
        query.close();
    aktualisierung.Ende();
}

// Updates rows whose key columns match a record and appends the other records. Rows of the grid
// that the query does not contain are kept. Each record is looked up by a search from row 0, so
// the effort grows with rows times records.
void TwowDBGridDataLink::MergeFromQuery(mv::db::DataSet& query, const QString& keyNames)
{
    TwowDBGridUpdate aktualisierung(Grid, false);
    const bool wasOpen = query.active();
    if (!wasOpen)
        query.open();
    // a query opened here is closed again when the fill fails
    const auto schliessen = qScopeGuard([&] {
        if (!wasOpen && query.active()) {
            try {
                query.close();
            } catch (const std::exception&) {
            }
        }
    });
    const QStringList keys = SplitToArray(keyNames, u',');
    const QList<mv::db::Field*> fields = query.fields();
    const int count = query.recordCount();
    for (int r = 0; r < count; ++r) {
        const mv::db::RecordValues* values = query.valuesAt(r);
        if (!values)
            break;
        // A key name the query does not know is compared as an empty text, and so matches only
        // rows whose key cell is empty.
        QVariantList keyValues;
        for (const QString& k : keys) {
            mv::db::Field* f = query.findField(k.trimmed());
            keyValues << (f ? QVariant(f->stringIn(*values)) : QVariant(QString()));
        }
        // Rows appended earlier in this loop are searched too. In a cached grid with an ID column
        // holding only 1, the query IDs 1, 2, 2 update row 1, append 2 and then update that new
        // row.
        const bool found = Locate(keyNames, keyValues.size() == 1 ? keyValues.front() : QVariant(keyValues));
        if (found) {
            for (mv::db::Field* f : fields) {
                const int c = ColumnIndexOfName(f->fieldName());
                // Locate() has left RecNo on the matching row. For a field without a column c is
                // -1, cells() returns null and the field is skipped.
                if (TwowColumnCells* cellRef = cells(RecNo, c)) {
                    cellRef->load(size_t(RecNo), *f, *values, keepsTypedValue(c, f));
                    UpdateTreeKeys(RecNo, f->fieldName(), cellRef->text(size_t(RecNo)));
                }
            }
        } else {
            const int row = appendRow();
            initRow(row, row);
            for (TwowColumnCells& c : Cells)
                c.setNull(size_t(row));
            Order.push_back(row);
            SelectRecord(row, false, false);
            MarkRecord(row, false);
            for (mv::db::Field* f : fields) {
                const int c = ColumnIndexOfField(f->fieldName());
                if (TwowColumnCells* cellRef = cells(row, c)) {
                    cellRef->load(size_t(row), *f, *values, keepsTypedValue(c, f));
                    UpdateTreeKeys(row, f->fieldName(), cellRef->text(size_t(row)));
                }
            }
        }
    }
    if (!wasOpen)
        query.close();
    aktualisierung.Ende();
}

// The new row is added at the end of both the rows and the display order, with null cells. RecNo
// is set directly, so the dataset does not move and the end flags keep their state.
int TwowDBGridDataLink::Append()
{
    const int row = appendRow();
    initRow(row, row);
    for (TwowColumnCells& c : Cells)
        c.setNull(size_t(row));
    Order.push_back(row);
    RecNo = row;
    return row;
}

// RecNo goes to the row before the deleted one. In a cached grid without a tree, deleting row 3
// leaves RecNo 2, and Next() then reaches the row that moved up into place 3.
void TwowDBGridDataLink::Delete()
{
    RecNo = DeleteRecord(RecNo);
    SetRecNo(RecNo);
}

// In a tree the rows below the given one are deleted with it, since they would otherwise name a
// parent that is gone. Returns the row before the deleted one, which is -1 for row 0 as well as
// for an invalid row.
int TwowDBGridDataLink::DeleteRecord(int row)
{
    if (row < 0 || row >= RecordCount())
        return -1;
    TwowDBGridUpdate aktualisierung(Grid, false);
    if (TreeColumn < 0) {
        DeleteRows(row, 1);
    } else {
        BuildTreeOrder();
        std::vector<int> rows{row};
        const auto it = std::find(TreeOrder.begin(), TreeOrder.end(), row);
        if (it != TreeOrder.end()) {
            const int level = Nodes[size_t(row)].Level;
            // Descendants follow their parent in TreeOrder with a deeper level, so the first row
            // at the same or a higher level ends the branch. For a row of level 1 followed by
            // levels 2, 3, 1, the first two go with it.
            for (auto j = it + 1; j != TreeOrder.end() && Nodes[size_t(*j)].Level > level; ++j)
                rows.push_back(*j);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // Read before the deletion, because afterwards another row may stand at this number.
        const QString parentId = Nodes[size_t(row)].ParentID();
        // Deleted from the highest number down: each deletion shifts the rows above it, so going
        // upwards would hit the wrong rows.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            DeleteRows(*r, 1);
        if (!parentId.isEmpty()) {
            for (TwowDBGridNode& n : Nodes)
                if (n.ID() == parentId) {
                    // The parent loses one child however many rows were deleted, as only the
                    // topmost of them was its direct child.
                    n.SetChildCount(n.ChildCount() - 1);
                    if (n.ChildCount() < 1) {
                        n.HasChildren = false;
                        n.Expanded = false;
                    }
                    break;
                }
        }
    }
    aktualisierung.Ende();
    return row - 1;
}

// Removes a run of neighbouring rows from Nodes, Cells and Order; a count reaching past the end is
// shortened. The display position and RecNo are left to the caller.
void TwowDBGridDataLink::DeleteRows(int start, int count)
{
    if (start < 0 || count <= 0 || start >= RecordCount())
        return;
    count = std::min(count, RecordCount() - start);
    const int end = start + count;
    for (int r = start; r < end; ++r) {
        // The row objects belong to the rows and are deleted here and in ClearCache(). The pointer
        // is cleared at once so that none is deleted twice.
        delete Nodes[size_t(r)].RowObject();
        Nodes[size_t(r)].SetRowObject(nullptr);
    }
    Order.erase(std::remove_if(Order.begin(), Order.end(), [&](int e) { return e >= start && e < end; }),
                Order.end());
    Nodes.erase(Nodes.begin() + start, Nodes.begin() + end);
    for (TwowColumnCells& c : Cells)
        c.erase(size_t(start), size_t(count));
    for (int r = start; r < RecordCount(); ++r)
        Nodes[size_t(r)].RecNo = r;
    // Entries behind the gap move down. Deleting rows 2 and 3 from Order {4, 2, 0, 3, 1} first
    // leaves {4, 0, 1} and then gives {2, 0, 1}. Negative entries are not changed by either step.
    for (int& e : Order)
        if (e > start)
            e -= count;
    // TreeOrder still holds the old row numbers, so it must be built again before it is used.
    TreeDirty = true;
}

// Drops the rows with their row objects, but keeps the column names and the columns of cells,
// which are only emptied. RecNo is not reset, so it can point past the rows until it is set again.
// The destructor relies on this to free the row objects.
void TwowDBGridDataLink::ClearCache()
{
    for (TwowDBGridNode& n : Nodes) {
        delete n.RowObject();
        n.SetRowObject(nullptr);
    }
    Nodes.clear();
    for (TwowColumnCells& c : Cells)
        c.clear();
    Order.clear();
    TreeOrder.clear();
    Groups.clear();
    TreeDirty = true;
    m_sortScratch = {};
    m_keyPool = {};
}

// Makes entry i of ColumnNames and of Cells belong to column i of the grid, which the index
// lookups rely on. Cells stay with their position and not with their name, so after a reordering
// of the columns the contents do not move along.
void TwowDBGridDataLink::UpdateColumnNames()
{
    ColumnNames.clear();
    if (!Grid)
        return;
    const TwowDBGridColumns& cols = Grid->Columns();
    for (int i = 0; i < cols.Count(); ++i) {
        TwowColumnNameEntry e;
        e.Name = cols.Items(i)->Name();
        e.Key = key(e.Name);
        e.FieldType = cols.Items(i)->FieldType;
        ColumnNames.push_back(e);
    }
    Cells.resize(ColumnNames.size());
    for (TwowColumnCells& c : Cells)
        c.resize(Nodes.size());
}

// Call this only after the new name has been added to ColumnNames: with 4 names, 3 columns of
// cells are kept and the new one becomes the fourth. Called before that, it would discard the
// cells of the last existing column.
void TwowDBGridDataLink::AppendColumnCells()
{
    // the new column is the last name; those before it keep their cells
    const size_t before = ColumnNames.empty() ? 0 : ColumnNames.size() - 1;
    Cells.resize(before);
    for (TwowColumnCells& c : Cells)
        c.resize(Nodes.size());
    TwowColumnCells cells;
    cells.resize(Nodes.size());
    for (size_t r = 0; r < Nodes.size(); ++r) {
        cells.setNull(r);
        // Colours set for the whole row carry over to the new cell, so the row does not get a gap
        // in its colouring. Normal and selected colours are copied separately, as a row may have
        // only one of them.
        const TwowCellStyle* row = Nodes[r].Style();
        if (row && row->ColorSet)
            setColors(cells.styleToChange(r), row->Color, row->FontColor, row->FontStyle);
        if (row && row->SelColorSet)
            setSelectedColors(cells.styleToChange(r), row->SelColor, row->SelFontColor, row->SelFontStyle);
    }
    Cells.push_back(std::move(cells));
}

} // namespace mv::comp
