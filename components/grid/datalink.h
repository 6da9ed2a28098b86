#pragma once
// The data link of the data grid and its row cache: one row record per
// record of the dataset (or per row loaded or appended by code), the cells
// kept by column (typed values packed, texts in a list per column); a
// display order of its own; typed access by column name; selection, marks and colours; and the
// tree, grouping, sorting and aggregates computed on the cache.
#include <QVariant>
#include <functional>

#include "components/grid/dbcontrol.h"
#include "components/grid/gridcells.h"
#include "components/grid/gridtypes.h"

namespace mv::db { class DataSet; class Field; struct RecordValues; }

namespace mv::comp {

class TwowCustomDBGrid;
class TwowDBGridColumn;

// one entry of a sort in progress: a key as a number of the same order,
// and its row (12 bytes: a sort of many rows moves them in few passes, and
// its working memory is what the time goes with)
#pragma pack(push, 4)
struct TwowSortEntryKey {
    quint64 key = 0;
    quint32 row = 0;
};
#pragma pack(pop)
static_assert(sizeof(TwowSortEntryKey) == 12);

class TwowDBGridDataLink : public TwowDataLink {
public:
    explicit TwowDBGridDataLink(TwowCustomDBGrid* grid);
    ~TwowDBGridDataLink() override;

    TwowCustomDBGrid* Grid;
    bool EOF_ = false;  // EOF is a macro of the C library
    bool BOF = false;
    int RecNo = -1;
    int DisplayIndex = 0;
    bool TreeDirty = false;
    TwowDBGridNodeArray Nodes;
    // the cells, one list per column (in collection order), each as long as Nodes
    std::vector<TwowColumnCells> Cells;
    TwowDBGridSortArray Order;
    std::vector<int> TreeOrder;
    std::vector<TwowDBGridGroup> Groups;
    TwowColumnsArray ColumnNames;
    int TreeColumn = -1;

    // --- data link ---------------------------------------------------------
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled() override;
    void recordChanged(mv::db::Field* field) override {}
    void layoutChanged() override {}
    void updateData() override {}
    // fills the cache from the dataset (or re-applies the arrangement)
    void ActiveChanged();

    // --- record pointer and navigation -----------------------------------------
    void SetRecNo(int value);
    int GetRecNo() const { return RecNo; }
    void First();
    void Last();
    void Next();
    void Prior();
    int RecordCount() const { return int(Nodes.size()); }
    int DisplayCount() const { return int(Order.size()); }
    int RecNoOfIndex(int index) const;
    int IndexOfRecNo(int recNo) const;
    void SyncRecNo();
    bool GetNodeByIndex(int index, TwowDBGridNode& node) const;
    bool GetNodeByRecNo(int recNo, TwowDBGridNode& node) const;
    bool FindFirstSelected();
    bool FindNextSelected();
    bool Locate(const QString& names, const QVariant& values);
    // tells whether a row holds `values` (one value or a list) in the columns
    // `names` (comma separated)
    std::function<bool(int row)> RowMatcher(const QString& names, const QVariant& values);

    // --- values --------------------------------------------------------------
    // index of a column by name; a missing one is an error with `code`
    int columnOrThrow(const QString& name, int code) const;
    QString GetValueByColumn(int row, int column) const;
    // a cell as the cache holds it (also in a grid without the cache: a
    // value written by the in-place editor): its text (empty when null or
    // missing), its null flag (a missing cell: `missing`), its colours
    // (nullptr: none set)
    QString CellText(int row, int column) const;
    bool CellIsNull(int row, int column, bool missing = true) const;
    const TwowCellStyle* CellStyle(int row, int column) const;
    // the cell's background colour (-1: none set)
    TColor CellColor(int row, int column) const
    {
        const TwowCellStyle* s = CellStyle(row, column);
        return s ? s->Color : -1;
    }
    // the colours of a cell to set (nullptr: no such row or column)
    TwowCellStyle* CellStyleToChange(int row, int column);
    QVariant GetValueAsVariant(int row, int column);
    QString GetAsString(const QString& name) const;
    QString GetAsStringByRecNo(int row, const QString& name) const;
    int GetAsInteger(const QString& name) const;
    int GetAsIntegerByRecNo(int row, const QString& name) const;
    double GetAsFloat(const QString& name) const;
    double GetAsFloatByRecNo(int row, const QString& name) const;
    QDateTime GetAsDateTime(const QString& name) const;
    QDateTime GetAsDateTimeByRecNo(int row, const QString& name) const;
    bool IsNull(const QString& name) const;
    bool IsNullByRecNo(int row, const QString& name) const;
    void SetAsString(const QString& name, const QString& value);
    void SetAsStringByRecNo(int row, const QString& name, const QString& value);
    void SetAsInteger(const QString& name, int value);
    void SetAsFloat(const QString& name, double value);
    void SetAsFloatByRecNo(int row, const QString& name, double value);
    void SetAsDateTime(const QString& name, const QDateTime& value);
    void SetAsDateTimeByRecNo(int row, const QString& name, const QDateTime& value);
    void SetNull(const QString& name);
    void UpdateTreeKeys(int row, const QString& columnName, const QString& text);

    // --- selection, marks, shading ---------------------------------------------
    void SelectRecord(int row, bool value, bool repaint);
    void SetSelected(bool value);
    bool GetSelected() const;
    void SelectAll();
    void ClearSelection();
    int SelectedCount() const;
    int MarkedCount() const;
    void MarkRecord(int row, bool value);
    void SetShadingLevel(int level);
    void SetShadingLevelByRecNo(int row, int level);
    // a row no longer drawn: its hit rectangles and check boxes are reset
    // (what was kept only for them goes)
    void ForgetDrawn(int row);

    // --- colours ---------------------------------------------------------------
    void SetRowColors(TColor color, TColor fontColor, TFontStyles fontStyle);
    void SetRowColorsByRecNo(int row, TColor color, TColor fontColor, TFontStyles fontStyle);
    void SetRowFont(TColor fontColor, TFontStyles fontStyle);
    void SetRowSelectedColors(TColor color, TColor fontColor, TFontStyles fontStyle);
    void SetCellColors(const QString& name, TColor color, TColor fontColor, TFontStyles fontStyle);
    void SetCellFont(const QString& name, TColor fontColor, TFontStyles fontStyle);
    void SetCellSelectedColors(const QString& name, TColor color, TColor fontColor, TFontStyles fontStyle);
    void SetCellSelectedFont(const QString& name, TColor fontColor, TFontStyles fontStyle);
    void SetCellColorsByRecNo(int row, const QString& name, TColor color, TColor fontColor, TFontStyles fontStyle);

    // --- loading and editing rows -------------------------------------------------
    void LoadFromQuery(mv::db::DataSet& query);
    void MergeFromQuery(mv::db::DataSet& query, const QString& keyNames);
    int Append();
    void Delete();
    int DeleteRecord(int row);
    void DeleteRows(int start, int count);
    void ClearCache();
    void UpdateColumnNames();
    void AppendColumnCells();
    int ColumnIndexOfName(const QString& name) const;
    int ColumnIndexOfField(const QString& name) const;

    // --- tree (datalink_tree.cpp) --------------------------------------------------
    void BuildTree(bool expandAll);
    void BuildTreeOrder();
    int ParentOf(int row);
    int FirstChildOf(int row);
    int NextSiblingOf(int row);
    int LevelOf(int row) const;
    int GetLevel() const { return LevelOf(RecNo); }
    void GotoParent();
    void SelectChildren(int row);
    void SyncParentSelection(int row);
    void ExpandPathTo(int row);
    void ExpandSelectedPaths();
    void ExpandSelectedOnly();
    void CollapseRow(int row);
    void Collapse() { CollapseRow(RecNo); }
    void FullCollapse();
    void CreateTreeIDs(const QString& idColumn, const QString& parentColumn, const QString& keyColumn,
                       const QString& refColumn);
    // asks OnExpandButtonClick when the state really changes
    bool AskExpand(int row, bool expand);

    // --- grouping, sorting, aggregates (datalink_group.cpp) ---------------------------
    void BuildGroups();
    void ApplySort(const QString& sortText, bool apply);
    int CompareSortRows(int a, int b);
    void CalculateAggregate(TwowDBGridCalculate kind, int group, QString& text, double& value, int column);
    void CalculateFooter();
    QString GetNodeText(int row, int column) const;
    // the display order as the filter leaves it
    void FilterPass();

    // the dataset behind the grid's data source (nullptr when none)
    mv::db::DataSet* DataSetOf() const;

private:
    // the first selected row from `row` on becomes the current one
    bool findSelectedFrom(int row);
    // the cells of a column when the row exists (a column past the last
    // one is added)
    TwowColumnCells* cells(int row, int column);
    const TwowColumnCells* cells(int row, int column) const;
    // rows added or cut at the end, with their cells (added cells null)
    void resizeRows(size_t rows);
    int appendRow();
    mv::db::Field* fieldOfColumn(int column) const;
    void fillRow(int n, mv::db::DataSet* ds, int recordIndex, const QString& idColumn, const QString& parentColumn);
    void initRow(int row, int recNo);
    void prepareSortKeys();
    // the keys of the sort forgotten, their memory kept for the next sort
    void releaseSortKeys();
    void takeFieldTypes(mv::db::DataSet& ds);
    // the field's typed values are kept in the column's cells for the sort:
    // a number, date or time column whose field is one as well
    bool keepsTypedValue(int column, const mv::db::Field* field) const;

    // precomputed keys of the sort in progress, per sort entry and row
    struct SortKeys {
        std::vector<int> kind;  // 0 integer, 1 number (texts by their rank)
        std::vector<std::vector<double>> numbers;
        std::vector<int> direction;
    } m_keys;
    // The sort's working memory, kept from one sort to the next while the
    // cache holds rows: a sort of a million rows would otherwise ask the
    // system for tens of megabytes of new pages every time.
    std::vector<TwowSortEntryKey> m_sortScratch, m_sortScratch2;
    std::vector<std::vector<double>> m_keyPool;
    bool m_moving = false;  // the link itself moves the dataset
};

} // namespace mv::comp
