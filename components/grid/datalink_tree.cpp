// The tree on the row cache: keys, tree order, levels, expansion, tree lines.
#include <QFontMetrics>
#include <QHash>
#include <QSet>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/errors.h"
#include "components/util/imagelist.h"

namespace mv::comp {

namespace {
// A row whose non-empty parent key equals its own ID counts as a root without children. Filed
// under its own key instead, it could never be reached from a root and would drop out of the tree.
bool isOwnParent(const TwowDBGridNode& n)
{
    return !n.ParentID().isEmpty() && n.ParentID() == n.ID();
}
} // namespace

// Decides only whether a row may change to the wanted state; callers set Expanded themselves. A
// row already in that state gives true without the handler being called, and a grid without a
// handler allows every change.
bool TwowDBGridDataLink::AskExpand(int row, bool expand)
{
    if (row < 0 || row >= RecordCount())
        return false;
    if (Nodes[size_t(row)].Expanded == expand)
        return true;
    bool allow = true;
    if (Grid && Grid->OnExpandButtonClick)
        Grid->OnExpandButtonClick(*Grid, row, expand ? TExpand::Expand : TExpand::Collapse, allow);
    return allow;
}

// Rebuilds Order, the rows to show, from the keys in Nodes: it maps parents to children, marks
// HasChildren, descends from each root, computes the tree line spans and finally fits the tree
// column's width. Rows under a collapsed parent still get level, parent row and child count, but
// no place in Order.
void TwowDBGridDataLink::BuildTree(bool expandAll)
{
    if (!Grid)
        return;
    TreeColumn = Grid->Columns().TreeColumnPosition();
    if (TreeColumn < 0)
        return;
    const int n = RecordCount();
    QHash<QString, std::vector<int>> children;  // parent key -> rows in row order
    QHash<QString, int> firstWithId;
    // The derived state of every row is reset first, because HasChildren and the lines of an
    // earlier build may no longer fit the present keys.
    for (int r = 0; r < n; ++r) {
        TwowDBGridNode& node = Nodes[size_t(r)];
        if (!node.TreeLines().empty())
            node.TreeLinesToChange().clear();
        node.ResetHitRects();
        node.HasChildren = false;
        if (!node.ID().isEmpty() && !firstWithId.contains(node.ID()))
            firstWithId.insert(node.ID(), r);
        if (!node.ParentID().isEmpty() && !isOwnParent(node))
            children[node.ParentID()].push_back(r);
    }
    // every row that some other row names as its parent has children
    for (int r = 0; r < n; ++r) {
        TwowDBGridNode& h = Nodes[size_t(r)];
        if (h.ID().isEmpty() || isOwnParent(h) || !children.contains(h.ID()))
            continue;
        h.HasChildren = true;
        // The handler may refuse a row, which then keeps the state it had.
        if (expandAll && AskExpand(r, true))
            h.Expanded = true;
    }
    Order.clear();
    Order.reserve(size_t(n));
    // Counts hidden levels too, as it is raised before visibility is looked at; it sets the number
    // of line slots per row below.
    int deepest = 1;
    QSet<int> placed;
    // Places the children of one row depth first. The visible flag is handed down, so a row enters
    // Order only when every ancestor on its path is expanded, while hidden rows are still numbered
    // and counted.
    std::function<void(int, int, bool)> place = [&](int parent, int depth, bool visible) {
        int count = 0;
        const auto it = children.constFind(Nodes[size_t(parent)].ID());
        if (it != children.constEnd()) {
            for (int r : *it) {
                if (placed.contains(r))
                    continue;  // a key cycle: each row once
                placed.insert(r);
                TwowDBGridNode& c = Nodes[size_t(r)];
                c.Level = depth;
                c.SetParentRow(parent);
                deepest = std::max(deepest, depth);
                if (visible)
                    Order.push_back(r);
                ++count;
                if (c.HasChildren)
                    place(r, depth + 1, visible && c.Expanded);
            }
        }
        // Direct children only, hidden ones included. SyncParentSelection compares this number
        // with the selected children.
        Nodes[size_t(parent)].SetChildCount(count);
    };
    for (int r = 0; r < n; ++r) {
        TwowDBGridNode& node = Nodes[size_t(r)];
        // Such a row is shown at level 1 but never descended into, since its key has no entry for
        // itself as a child.
        if (isOwnParent(node)) {
            node.Level = 1;
            node.SetParentRow(-1);
            node.SetChildCount(0);
            Order.push_back(r);
            placed.insert(r);
        } else if (node.ParentID().isEmpty()) {
            node.Level = 1;
            node.SetParentRow(-1);
            node.SetChildCount(0);
            Order.push_back(r);
            placed.insert(r);
            if (node.HasChildren)
                place(r, 2, node.Expanded);
        }
    }
    // tree lines
    const int shown = int(Order.size());
    // One slot for each level from 0 to the deepest, so a depth of 3 gives 4 slots. Slot L later
    // holds the first and last position in Order of the line drawn for the ancestor at level L.
    for (int i = 0; i < shown; ++i)
        Nodes[size_t(Order[size_t(i)])].TreeLinesToChange().assign(size_t(deepest) + 1, TwowTreeLine());
    // For a shown parent at level L, p becomes the position of its last direct child; the search
    // ends at the next row of level L or higher up. Shown levels 1, 2, 3, 2, 1 give {1, 3} in slot
    // 1 of positions 1 to 3, and {2, 2} in slot 2 of position 2. A collapsed parent leaves p at
    // -1, so nothing is written.
    for (int i = 0; i < shown; ++i) {
        const TwowDBGridNode& node = Nodes[size_t(Order[size_t(i)])];
        if (!node.HasChildren)
            continue;
        const int L = node.Level;
        int p = -1;
        for (int j = i + 1; j < shown; ++j) {
            const int lj = Nodes[size_t(Order[size_t(j)])].Level;
            if (lj <= L)
                break;
            if (lj == L + 1)
                p = j;
        }
        for (int j = i + 1; j <= p; ++j) {
            auto& lines = Nodes[size_t(Order[size_t(j)])].TreeLinesToChange();
            if (L < int(lines.size()))
                lines[size_t(L)] = {i + 1, p};
        }
    }
    // Slot 0 joins the roots, from the first position to the last root. Descendants of that last
    // root keep the default entry, so the line ends at the root itself.
    int lastRoot = -1;
    for (int i = 0; i < shown; ++i)
        if (Nodes[size_t(Order[size_t(i)])].Level == 1)
            lastRoot = i;
    for (int i = 0; i <= lastRoot; ++i)
        Nodes[size_t(Order[size_t(i)])].TreeLinesToChange()[0] = {0, lastRoot};

    TwowDBGridColumn* tc = Grid->Columns().ColumnAtPosition(TreeColumn);
    if (tc && tc->TreeInfo.AutoSize) {
        const int column = tc->Index();
        QFont font = Grid->Font();
        int widest = 0;
        for (int i = 0; i < shown; ++i) {
            const int row = Order[size_t(i)];
            const QString text = CellText(row, column);
            QFont f = font;
            int w = QFontMetrics(f).horizontalAdvance(text);
            // The text is also measured in the styles a cell uses when coloured or selected, so
            // the column is wide enough for whichever needs the most room.
            if (const TwowCellStyle* cellRef = CellStyle(row, column)) {
                if (cellRef->ColorSet) {
                    ApplyFontStyles(f, cellRef->FontStyle);
                    w = std::max(w, QFontMetrics(f).horizontalAdvance(text));
                }
                if (cellRef->SelColorSet) {
                    ApplyFontStyles(f, cellRef->SelFontStyle);
                    w = std::max(w, QFontMetrics(f).horizontalAdvance(text));
                }
            }
            // Each level adds 20 pixels and every row 40 more: a text of 100 pixels at level 3
            // needs 200.
            widest = std::max(widest, w + Nodes[size_t(row)].Level * 20 + 40);
        }
        if (tc->TreeInfo.NodeSelect)
            widest += 16;
        if (!tc->ImageField.isEmpty() && tc->ImageList)
            widest += tc->ImageList->Width();
        // Without shown rows the width stays as it was. The upper bound is raised to the minimum
        // width where needed, because std::clamp requires that it is not below the lower one.
        if (shown > 0)
            tc->m_width = std::clamp(widest, tc->MinWidth(), std::max(tc->MinWidth(), tc->MaxWidth()));
    }
    // BuildTreeOrder returns at once unless this is set, and TreeOrder would then keep the order
    // of the old keys.
    TreeDirty = true;
    BuildTreeOrder();
    Grid->SyncFollower();
}

// Fills TreeOrder with the rows depth first whether expanded or not, unlike Order, which holds the
// shown rows. The result is kept until TreeDirty is set again; without a tree column the list is
// empty and the flag stays set.
void TwowDBGridDataLink::BuildTreeOrder()
{
    if (!TreeDirty)
        return;
    TreeOrder.clear();
    if (TreeColumn < 0 && Grid)
        TreeColumn = Grid->Columns().TreeColumnPosition();
    if (TreeColumn < 0)
        return;
    QHash<QString, std::vector<int>> children;
    for (int r = 0; r < RecordCount(); ++r) {
        const TwowDBGridNode& node = Nodes[size_t(r)];
        if (!node.ParentID().isEmpty() && !isOwnParent(node))
            children[node.ParentID()].push_back(r);
    }
    // Each row is listed once, which also ends the recursion when keys form a cycle.
    QSet<int> done;
    std::function<void(int)> descend = [&](int row) {
        const auto it = children.constFind(Nodes[size_t(row)].ID());
        if (it == children.constEnd() || Nodes[size_t(row)].ID().isEmpty())
            return;
        for (int c : *it) {
            if (done.contains(c))
                continue;
            done.insert(c);
            TreeOrder.push_back(c);
            descend(c);
        }
    };
    for (int r = 0; r < RecordCount(); ++r) {
        const TwowDBGridNode& node = Nodes[size_t(r)];
        if (isOwnParent(node)) {
            TreeOrder.push_back(r);
            done.insert(r);
        } else if (node.ParentID().isEmpty()) {
            TreeOrder.push_back(r);
            done.insert(r);
            descend(r);
        }
    }
    TreeDirty = false;
}

// Finds the parent by key in tree order, so the first match wins if an ID occurs twice. Roots,
// rows that are their own parent and unknown keys give -1.
int TwowDBGridDataLink::ParentOf(int row)
{
    if (row < 0 || row >= RecordCount())
        return -1;
    const TwowDBGridNode& node = Nodes[size_t(row)];
    if (node.ParentID().isEmpty() || isOwnParent(node))
        return -1;
    BuildTreeOrder();
    for (int r : TreeOrder)
        if (Nodes[size_t(r)].ID() == node.ParentID())
            return r;
    return -1;
}

int TwowDBGridDataLink::FirstChildOf(int row)
{
    if (row < 0 || row >= RecordCount() || Nodes[size_t(row)].ID().isEmpty())
        return -1;
    BuildTreeOrder();
    // The row itself is skipped, or a row that is its own parent would be returned as its own
    // child.
    for (int r : TreeOrder)
        if (r != row && Nodes[size_t(r)].ParentID() == Nodes[size_t(row)].ID())
            return r;
    return -1;
}

int TwowDBGridDataLink::NextSiblingOf(int row)
{
    if (row < 0 || row >= RecordCount())
        return -1;
    BuildTreeOrder();
    const auto it = std::find(TreeOrder.begin(), TreeOrder.end(), row);
    if (it == TreeOrder.end())
        return -1;
    // Siblings share the parent key, so roots with an empty key are siblings of one another.
    // Deeper rows in between are passed over.
    for (auto j = it + 1; j != TreeOrder.end(); ++j)
        if (Nodes[size_t(*j)].ParentID() == Nodes[size_t(row)].ParentID())
            return *j;
    return -1;
}

int TwowDBGridDataLink::LevelOf(int row) const
{
    if (row < 0 || row >= RecordCount())
        return -1;
    return Nodes[size_t(row)].Level;
}

void TwowDBGridDataLink::GotoParent()
{
    const int p = ParentOf(RecNo);
    if (p != -1)
        RecNo = p;
}

// Gives all descendants the selection state of the row, collapsed ones included, because it walks
// TreeOrder and not Order. The levels must come from an earlier BuildTree.
void TwowDBGridDataLink::SelectChildren(int row)
{
    if (TreeColumn < 0 || row < 0 || row >= RecordCount() || !Nodes[size_t(row)].HasChildren)
        return;
    BuildTreeOrder();
    const auto it = std::find(TreeOrder.begin(), TreeOrder.end(), row);
    if (it != TreeOrder.end()) {
        const bool sel = Nodes[size_t(row)].Selected;
        const int level = Nodes[size_t(row)].Level;
        // Descendants follow their ancestor directly, so the first row that is not deeper ends the
        // subtree.
        for (auto j = it + 1; j != TreeOrder.end() && Nodes[size_t(*j)].Level > level; ++j)
            if (Nodes[size_t(*j)].Selected != sel)
                SelectRecord(*j, sel, false);
    }
    if (Grid)
        Grid->RefreshView(false, true);
}

// Climbs from the row and selects a parent exactly when all its direct children are selected. With
// 3 children, 3 selected ones select it, and 2 clear it again. The climb stops at a parent already
// in the right state, as nothing above it changes then.
void TwowDBGridDataLink::SyncParentSelection(int row)
{
    if (TreeColumn < 0)
        return;
    int current = row;
    // No path is longer than the number of rows, so this bound ends the climb even on circular
    // keys.
    for (int guard = 0; guard < RecordCount(); ++guard) {
        const int p = ParentOf(current);
        if (p < 0)
            break;
        int selected = 0;
        for (const TwowDBGridNode& n : Nodes)
            if (n.ParentRow() == p && n.Selected)
                ++selected;
        const bool all = selected == Nodes[size_t(p)].ChildCount();
        if (all == Nodes[size_t(p)].Selected)
            break;
        SelectRecord(p, all, false);
        current = p;
    }
    if (Grid)
        Grid->RefreshView(false, true);
}

// Follows the parent keys upwards and sets Expanded on each ancestor. A refusal by the handler
// ends the climb; ancestors opened before it stay open.
void TwowDBGridDataLink::ExpandPathTo(int row)
{
    if (row < 0 || row >= RecordCount() || !Grid)
        return;
    TwowDBGridUpdate aktualisierung(Grid, false);
    QString id = Nodes[size_t(row)].ParentID();
    // Remembers the keys already visited, so a cycle ends the loop.
    QSet<QString> seen;
    while (!id.isEmpty() && !seen.contains(id)) {
        seen.insert(id);
        int h = -1;
        for (int r = 0; r < RecordCount(); ++r)
            if (Nodes[size_t(r)].ID() == id) {
                h = r;
                break;
            }
        if (h < 0 || !AskExpand(h, true))
            break;
        Nodes[size_t(h)].Expanded = true;
        id = Nodes[size_t(h)].ParentID();
        if (id == Nodes[size_t(h)].ID())
            break;
    }
    aktualisierung.Ende();
}

void TwowDBGridDataLink::ExpandSelectedPaths()
{
    if (!Grid)
        return;
    TwowDBGridUpdate aktualisierung(Grid, false);
    for (int r = 0; r < RecordCount(); ++r)
        if (Nodes[size_t(r)].Selected)
            ExpandPathTo(r);
    aktualisierung.Ende();
}

// The order of steps matters: BuildTree refreshes HasChildren, then all parents are closed, and
// only then are the paths to selected rows opened. Closing last would undo those paths.
void TwowDBGridDataLink::ExpandSelectedOnly()
{
    if (!Grid)
        return;
    TwowDBGridUpdate aktualisierung(Grid, false);
    BuildTree(true);
    for (int r = 0; r < RecordCount(); ++r)
        if (Nodes[size_t(r)].HasChildren && AskExpand(r, false))
            Nodes[size_t(r)].Expanded = false;
    ExpandSelectedPaths();
    aktualisierung.Ende();
}

void TwowDBGridDataLink::CollapseRow(int row)
{
    if (row < 0 || row >= RecordCount())
        return;
    TwowDBGridNode& node = Nodes[size_t(row)];
    if (!node.HasChildren || !node.Expanded || !AskExpand(row, false))
        return;
    node.Expanded = false;
    // Order still lists the descendants at this point and has to be rebuilt before the repaint.
    BuildTree(false);
    if (Grid)
        Grid->RefreshView(false, true);
}

void TwowDBGridDataLink::FullCollapse()
{
    if (!Grid || Grid->Columns().TreeColumnPosition() < 0)
        return;
    // All flags are changed first, so a single rebuild is enough.
    for (int r = 0; r < RecordCount(); ++r)
        if (Nodes[size_t(r)].HasChildren && AskExpand(r, false))
            Nodes[size_t(r)].Expanded = false;
    BuildTree(false);
    Grid->UpdateScrollBars();
    Grid->RefreshView(true, true);
}

// Numbers the rows as IDs and derives the parents from a key and a reference column. Keys A, B, C
// with references A and B in rows 1 and 2 give the parents 0 and 1. Row 0 is a root whose
// reference is not read.
void TwowDBGridDataLink::CreateTreeIDs(const QString& idColumn, const QString& parentColumn,
                                       const QString& keyColumn, const QString& refColumn)
{
    const int idC = ColumnIndexOfName(idColumn);
    const int parentC = ColumnIndexOfName(parentColumn);
    const int keyC = ColumnIndexOfName(keyColumn);
    const int refC = ColumnIndexOfName(refColumn);
    for (int n = 0; n < RecordCount(); ++n) {
        TwowDBGridNode& node = Nodes[size_t(n)];
        node.SetID(QString::number(n));
        node.SetParentID(QString());
        if (TwowColumnCells* f = cells(n, idC))
            f->setText(size_t(n), node.ID());
        if (TwowColumnCells* f = cells(n, parentC))
            f->setNull(size_t(n));
    }
    // a row's parent is the nearest row before it whose key is the row's
    // reference: the last row of each key seen so far, one pass
    QHash<QString, int> lastOfKey;
    if (RecordCount() > 0)
        lastOfKey.insert(GetValueByColumn(0, keyC), 0);
    for (int n = 1; n < RecordCount(); ++n) {
        const QString wanted = GetValueByColumn(n, refC);
        const auto found = lastOfKey.constFind(wanted);
        const int k = found == lastOfKey.cend() ? -1 : *found;
        // Inserted only after the lookup, so a row cannot become its own parent, and after k was
        // copied, since inserting may invalidate the iterator. A repeated key replaces the earlier
        // row, which makes the nearest one win.
        lastOfKey.insert(GetValueByColumn(n, keyC), n);
        // A reference without an earlier matching key raises an error; rows handled before it keep
        // their new parents.
        if (k < 0)
            throw ComponentError(QStringLiteral("wowDBGrid - CreateTreeIDs: Fehler in Datenstruktur (") + wanted
                                 + QStringLiteral(")"));
        Nodes[size_t(n)].SetParentID(QString::number(k));
        if (TwowColumnCells* f = cells(n, parentC))
            f->setText(size_t(n), QString::number(k));
    }
}

} // namespace mv::comp
