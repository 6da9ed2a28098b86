#pragma once
// Types of the data grid: display and aggregate kinds, options, the row
// records of the row cache and the colours of rows and cells.
#include <QRect>
#include <QString>
#include <array>
#include <memory>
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

// the colours of a cell or a whole row, as shown normally and when
// selected, and where a cell's check box was last drawn; only the few cells
// and rows given one have it
struct TwowCellStyle {
    QRect CheckRect;
    TColor Color = -1;
    TColor FontColor = clBlack;
    TColor SelColor = -1;
    TColor SelFontColor = clBlack;
    TFontStyles FontStyle = 0;
    TFontStyles SelFontStyle = 0;
    bool ColorSet = false;
    bool SelColorSet = false;
};

struct TwowTreeLine {
    int First = -1;
    int Last = -1;
};

// hit rectangles of a row: the row, its expand button, its node check box
enum { HitRow = 0, HitExpand = 1, HitCheck = 2 };

// what only some rows have: tree keys, links and lines, the rectangles of a
// drawn row, an attached object, the row's colours
struct TwowDBGridRowExtra {
    QString ID;
    QString ParentID;
    int ParentRow = -1;
    int ChildCount = 0;
    std::vector<TwowTreeLine> TreeLines;
    std::array<QRect, 3> HitRects{QRect(-1, -1, 0, 0), QRect(-1, -1, 0, 0), QRect(-1, -1, 0, 0)};
    // attached by a form; owned by the row (freed when the row goes); a copy
    // of the record only refers to it
    QObject* RowObject = nullptr;
    TwowCellStyle Style;
};

// one row of the cache (one is kept for every row: what most rows never
// need is kept aside; the cells are kept by column in the data link)
struct TwowDBGridNode {
    int RecNo = 0;
    qint16 Level = 1;
    qint16 Shading = 1;
    bool HasChildren = false;
    bool Expanded = false;
    bool Selected = false;
    bool Marked = false;
    // the band of the row's shading: 1 BackColor1, 2 BackColor2, 0 none yet
    qint8 ShadingBand = 0;

    TwowDBGridNode() = default;
    TwowDBGridNode(const TwowDBGridNode& o) { *this = o; }
    TwowDBGridNode(TwowDBGridNode&&) noexcept = default;
    TwowDBGridNode& operator=(TwowDBGridNode&&) noexcept = default;
    TwowDBGridNode& operator=(const TwowDBGridNode& o)
    {
        if (this == &o)
            return *this;
        RecNo = o.RecNo;
        Level = o.Level;
        Shading = o.Shading;
        HasChildren = o.HasChildren;
        Expanded = o.Expanded;
        Selected = o.Selected;
        Marked = o.Marked;
        ShadingBand = o.ShadingBand;
        m_extra = o.m_extra ? std::make_unique<TwowDBGridRowExtra>(*o.m_extra) : nullptr;
        return *this;
    }

    const QString& ID() const { return m_extra ? m_extra->ID : empty(); }
    void SetID(const QString& id)
    {
        if (m_extra || !id.isEmpty())
            extra().ID = id;
    }
    const QString& ParentID() const { return m_extra ? m_extra->ParentID : empty(); }
    void SetParentID(const QString& id)
    {
        if (m_extra || !id.isEmpty())
            extra().ParentID = id;
    }
    int ParentRow() const { return m_extra ? m_extra->ParentRow : -1; }
    void SetParentRow(int row)
    {
        if (m_extra || row != -1)
            extra().ParentRow = row;
    }
    int ChildCount() const { return m_extra ? m_extra->ChildCount : 0; }
    void SetChildCount(int count)
    {
        if (m_extra || count != 0)
            extra().ChildCount = count;
    }
    const std::vector<TwowTreeLine>& TreeLines() const
    {
        static const std::vector<TwowTreeLine> none;
        return m_extra ? m_extra->TreeLines : none;
    }
    std::vector<TwowTreeLine>& TreeLinesToChange() { return extra().TreeLines; }
    QRect HitRect(int which) const { return m_extra ? m_extra->HitRects[size_t(which)] : QRect(-1, -1, 0, 0); }
    void SetHitRect(int which, const QRect& r) { extra().HitRects[size_t(which)] = r; }
    // the hit rectangles reset; what was kept only for them goes
    void ResetHitRects()
    {
        if (!m_extra)
            return;
        const TwowDBGridRowExtra& x = *m_extra;
        if (x.ID.isEmpty() && x.ParentID.isEmpty() && x.ParentRow == -1 && x.ChildCount == 0 && x.TreeLines.empty()
            && !x.RowObject && !x.Style.ColorSet && !x.Style.SelColorSet)
            m_extra.reset();
        else
            m_extra->HitRects = TwowDBGridRowExtra().HitRects;
    }
    QObject* RowObject() const { return m_extra ? m_extra->RowObject : nullptr; }
    void SetRowObject(QObject* o)
    {
        if (m_extra || o)
            extra().RowObject = o;
    }
    // the row's colours (nullptr: none set)
    const TwowCellStyle* Style() const { return m_extra ? &m_extra->Style : nullptr; }
    TwowCellStyle& StyleToChange() { return extra().Style; }

private:
    static const QString& empty()
    {
        static const QString none;
        return none;
    }
    TwowDBGridRowExtra& extra()
    {
        if (!m_extra)
            m_extra = std::make_unique<TwowDBGridRowExtra>();
        return *m_extra;
    }
    std::unique_ptr<TwowDBGridRowExtra> m_extra;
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
