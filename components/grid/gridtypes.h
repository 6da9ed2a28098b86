#pragma once
// Types of the data grid: display and aggregate kinds, options, and the row
// and cell records of the row cache.
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "components/util/colors.h"
#include "platform/db/types.h"

class QObject;

namespace mv::comp {

enum class TwowDBGridDisplay {
    wowColumnText, wowColumnProgress, wowColumnTree, wowColumnImage, wowColumnCheckBox,
    wowColumnOwnerDraw, wowColumnLink, wowColumnNone
};

enum class TwowDBGridCalculate {
    wowCalculateNone, wowCalculateSum, wowCalculateMin, wowCalculateMax, wowCalculateAVG,
    wowCalculateVar, wowCalculateCnt, wowCalculateOwner, wowCalculateGroupID
};

enum class TwowSortDirection { wowSortNone, wowSortUp, wowSortDown };
enum class TwowSyncRoles { wowSyncMaster, wowSyncSlave };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TVAlignment { taTop, taMiddle, taBottom };
enum class TwowProgressDisplay { wowProgressValue, wowProgressProzent };
// new state asked of OnExpandButtonClick
enum class TExpand { Collapse = 0, Expand = 1 };

// TwowDBGridOptions, a set
enum TwowDBGridOption : quint32 {
    HorizontalLine = 1u << 0,
    VerticalLine = 1u << 1,
    RowSelect = 1u << 2,
    RowFixing = 1u << 3,
    OnlineUpdate = 1u << 4,
    RowShading = 1u << 5,
    ShowHScrollBar = 1u << 6,
    ShowVScrollBar = 1u << 7,
    FooterVisible = 1u << 8,
    UserSetFixedColumns = 1u << 9,
    AllwaysShowSelection = 1u << 10,
    NoUseOwnCursors = 1u << 11,
    JumpCursorOnlyOnSelectedRow = 1u << 12,
    SelectionFollowsCursor = 1u << 13,
};
using TwowDBGridOptions = quint32;
constexpr TwowDBGridOptions DefaultGridOptions =
    HorizontalLine | VerticalLine | RowSelect | ShowHScrollBar | ShowVScrollBar | AllwaysShowSelection;

// one cell of a cached row (members ordered by size: one is kept for every
// column of every row)
struct TwowDBGridNodeField {
    QString Value;
    // the typed value of a number, date or time column as the sort takes it
    // (dates and times as day numbers), kept when the cell is loaded from
    // its field; a cell whose text is set by code has none
    double Number = 0;
    QRect CheckRect;
    TColor Color = -1;
    TColor FontColor = clBlack;
    TColor SelColor = -1;
    TColor SelFontColor = clBlack;
    TFontStyles FontStyle = 0;
    TFontStyles SelFontStyle = 0;
    bool HasNumber = false;
    bool IsNull = false;
    bool NoField = false;
    bool ColorSet = false;
    bool SelColorSet = false;
};

struct TwowTreeLine {
    int First = -1;
    int Last = -1;
};

// hit rectangles of a row: the row, its expand button, its node check box
enum { HitRow = 0, HitExpand = 1, HitCheck = 2 };

// one row of the cache (members ordered by size: one is kept for every row)
struct TwowDBGridNode {
    QString ID;
    QString ParentID;
    std::vector<TwowDBGridNodeField> Fields;
    std::vector<TwowTreeLine> TreeLines;
    std::array<QRect, 3> HitRects{QRect(-1, -1, 0, 0), QRect(-1, -1, 0, 0), QRect(-1, -1, 0, 0)};
    // attached by a form; owned by the row (freed when the row goes); a copy
    // of the record only refers to it
    QObject* RowObject = nullptr;
    int RecNo = 0;
    int ParentRow = -1;
    int TreeIndex = -1;
    int Level = 1;
    int ChildCount = 0;
    int Shading = 1;
    TColor ShadingColor = -1;
    int TextWidth = 0;
    TColor Color = -1;
    TColor FontColor = clBlack;
    TColor SelColor = -1;
    TColor SelFontColor = clBlack;
    TFontStyles FontStyle = 0;
    TFontStyles SelFontStyle = 0;
    bool HasChildren = false;
    bool Expanded = false;
    bool Selected = false;
    bool Marked = false;
    bool ColorSet = false;
    bool SelColorSet = false;
};

using TwowDBGridNodeArray = std::vector<TwowDBGridNode>;
// display order: a row number, or -g for the header line of group g
using TwowDBGridSortArray = std::vector<int>;

struct TwowColumnNameEntry {
    QString Name;  // the column's Name as set
    QString Key;   // trimmed and upper-cased, for lookups
    mv::db::FieldType FieldType = mv::db::FieldType::Unknown;
};
using TwowColumnsArray = std::vector<TwowColumnNameEntry>;

struct TwowDBGridGroupValue {
    double Value = 0;
    QString Text;
};

struct TwowDBGridGroup {
    std::vector<TwowDBGridGroupValue> Values;  // one per column, collection order
    int First = 0;
    int Last = -1;
    QString Text;
    int HeaderIndex = -1;
};

// an entry of the multi-column sort list
struct TwowSortEntry {
    int Column = -1;     // collection index
    int Direction = 1;   // 1 ascending, 2 descending
    bool Fixed = false;  // group column (first) or key column (last)
};

} // namespace mv::comp
