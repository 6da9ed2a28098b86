/*
 * Feeds synthetic key and mouse events to a grid over eight rows and checks what they do to the
 * highlight, the marks, sorting, column widths, menus and the dataset's current record. The events
 * go out through sendEvent, so each one is handled before the next line runs. Positions are
 * computed from DrawLeft, TitleBandHeight and RowHeight; the column positions come from a layout,
 * which is why the tests grab the grid before they aim at it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "gridfixture.h"

using namespace mv::comp;
using gridtest::GridOnData;
using gridtest::Row;

namespace {

// Names count down while dates, amounts and quantities count up: row 0 is N7 with amount 0, row 7
// is N0 with amount 7. Sorting by name therefore reverses the rows, and the amounts add up to 28.
std::vector<Row> rows()
{
    std::vector<Row> r;
    for (int i = 0; i < 8; ++i)
        r.push_back({QStringLiteral("N%1").arg(7 - i), QDate(2024, 1, 1 + i), double(i), i, QStringLiteral("G")});
    return r;
}

void key(QWidget& w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(&w, &release);
}

// A press or move passes the same button as the acting one and as the held state; a release passes
// no held button, because the button has just gone up. A move with NoButton is plain hovering.
void mouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  mods);
    QApplication::sendEvent(&w, &e);
}

// Separators become "-", so comparing the lists checks their places too.
QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

TEST(GridInput, KeysMoveTheHighlightAndMarksFollow)
{
    GridOnData g(rows(), 500, 300);
    g.bind();
    TwowDBGrid& grid = *g.grid;
    grid.MultiMarkable = true;
    grid.grab();
    key(grid, Qt::Key_Down);
    EXPECT_EQ(grid.Index(), 1);
    // A plain Down leaves only the highlighted row marked; Shift+Down then keeps that mark and
    // adds row 2.
    EXPECT_EQ(grid.DataLink().MarkedCount(), 1);
    key(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Index(), 2);
    EXPECT_EQ(grid.DataLink().MarkedCount(), 2);
    key(grid, Qt::Key_End);
    EXPECT_EQ(grid.Index(), 7);
    key(grid, Qt::Key_Home);
    EXPECT_EQ(grid.Index(), 0);
    key(grid, Qt::Key_PageDown);
    // From row 0 a page ends on the last row that fits, capped at 7, the last index of the eight
    // rows.
    EXPECT_EQ(grid.Index(), std::min(7, grid.RowsThatFit() - 1));
    // the dataset follows the highlighted row
    EXPECT_EQ(g.data->recNo(), grid.Index() + 1);
}

TEST(GridInput, CtrlClickOnATitleSortsAndRowClicksHighlight)
{
    GridOnData g(rows(), 600, 300);
    g.bind();
    TwowDBGrid& grid = *g.grid;
    grid.Sort.UserSortEnabled = true;
    g.column("NAME")->MenuText = QStringLiteral("Name");
    grid.grab();  // lays the columns out
    TwowDBGridColumn* name = g.column("NAME");
    const int y = grid.TitleBandHeight() / 2;
    // 2 pixels inside the edge: no sort; 3 pixels inside: sort
    mouse(grid, QEvent::MouseButtonPress, {name->DrawLeft + 2, y}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(grid.SortList().empty());
    mouse(grid, QEvent::MouseButtonPress, {name->DrawLeft + 3, y}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+NAME"));
    EXPECT_EQ(g.names().first(), QStringLiteral("N0"));

    // a plain click on a row highlights it and fires OnClick after the grid's own work
    int clicks = 0;
    grid.OnClick = [&](TwowCustomDBGrid&) { ++clicks; };
    grid.grab();
    // Aims a few pixels inside the row at index 3. Sorted by name that row is N3; in the dataset's
    // own order it would be N4, so the check below also proves the sort.
    const int rowY = grid.TitleBandHeight() + 1 + grid.RowHeight() * 3 + 5;
    mouse(grid, QEvent::MouseButtonPress, {name->DrawLeft + 10, rowY});
    mouse(grid, QEvent::MouseButtonRelease, {name->DrawLeft + 10, rowY});
    EXPECT_EQ(grid.Index(), 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.GetAsString(QStringLiteral("NAME")), QStringLiteral("N3"));
}

// A grid that shows the dataset's records without rows of its own: the
// record the user clicks or moves to is the dataset's current one (what a
// form's command then acts on), and a record the form moved to during an
// update is where the highlight stays.
TEST(GridInput, WithoutItsOwnRowsTheDatasetFollowsTheRowTheUserPicks)
{
    GridOnData g(rows(), 600, 300);
    g.grid->SetDataCache(false);
    g.bind();
    TwowDBGrid& grid = *g.grid;
    // Starting on the last record makes the first click a real move for the dataset.
    g.data->last();
    grid.grab();
    const auto name = [&] { return g.data->fieldByName(QStringLiteral("NAME")).asString(); };
    ASSERT_EQ(name(), QStringLiteral("N0"));
    const int x = g.column("MENGE")->DrawLeft + 10;
    for (const int zeile : {2, 5, 0}) {
        const int y = grid.TitleBandHeight() + 1 + grid.RowHeight() * zeile + 5;
        mouse(grid, QEvent::MouseButtonPress, {x, y});
        mouse(grid, QEvent::MouseButtonRelease, {x, y});
        EXPECT_EQ(grid.Index(), zeile);
        EXPECT_EQ(name(), QStringLiteral("N%1").arg(7 - zeile));
    }
    key(grid, Qt::Key_Down);
    EXPECT_EQ(name(), QStringLiteral("N6"));
    // a record being edited is posted only when the user leaves it
    g.data->edit();
    g.data->fieldByName(QStringLiteral("MENGE")).setAsInteger(42);
    grid.RefreshView(false, true);
    EXPECT_TRUE(g.data->isEditing());
    key(grid, Qt::Key_Down);
    EXPECT_FALSE(g.data->isEditing());
    EXPECT_EQ(name(), QStringLiteral("N5"));

    grid.BeginUpdate(false);
    // Record numbers count from 1 and Index from 0, so record 7 is index 6, and its name is N1
    // because 7 - 6 = 1.
    g.data->setRecNo(7);
    grid.EndUpdate();
    EXPECT_EQ(grid.Index(), 6);
    EXPECT_EQ(name(), QStringLiteral("N1"));
}

TEST(GridInput, DraggingAColumnEdgeResizes)
{
    GridOnData g(rows(), 600, 300);
    g.bind();
    TwowDBGrid& grid = *g.grid;
    grid.grab();
    TwowDBGridColumn* name = g.column("NAME");
    const int y = grid.TitleBandHeight() / 2;
    const int edge = name->DrawLeft + name->DrawWidth;
    int resized = -1;
    grid.OnResizeColumn = [&](TwowCustomDBGrid&, int c) { resized = c; };
    mouse(grid, QEvent::MouseMove, {edge, y}, Qt::NoButton);
    mouse(grid, QEvent::MouseButtonPress, {edge, y});
    mouse(grid, QEvent::MouseMove, {name->DrawLeft + 15, y});  // too narrow: unchanged
    // The test sets no width, so 100 is what the column started with; the pull to 15 pixels is
    // ignored, not clamped to some minimum.
    EXPECT_EQ(name->Width(), 100);
    mouse(grid, QEvent::MouseMove, {name->DrawLeft + 160, y});
    mouse(grid, QEvent::MouseButtonRelease, {name->DrawLeft + 160, y});
    EXPECT_EQ(name->Width(), 160);
    EXPECT_EQ(resized, name->Index());
}

TEST(GridInput, BuiltInMenus)
{
    GridOnData g(rows(), 600, 300);
    g.bind();
    TwowDBGrid& grid = *g.grid;
    grid.Sort.UserSortEnabled = true;
    grid.SetOptions(grid.Options() | UserSetFixedColumns);
    g.column("NAME")->MenuText = QStringLiteral("Name");
    g.column("GRUPPE")->MenuText = QStringLiteral("Gruppe");
    g.column("GRUPPE")->GroupInfo.SetGroupable(true);
    grid.grab();
    TwowDBGridColumn* name = g.column("NAME");
    mouse(grid, QEvent::MouseButtonPress, {name->DrawLeft + 10, 5}, Qt::RightButton);
    // The pointer is fetched once and read again after the second right click, so the grid has to
    // refill the same menu object.
    QMenu* menu = grid.BuiltInMenu();
    EXPECT_EQ(actionTexts(menu), (QStringList{"Gruppierung", "Sortierung", "Schrift", "Daten exportieren",
                                              "Spalten Fixieren"}));
    menu->hide();

    // the group header menu, with sums for number columns
    grid.SetGroupField(QStringLiteral("GRUPPE"));
    grid.grab();
    // All eight rows belong to group G and its header line stands below them, hence the line at
    // index 8.
    const int headerY = grid.TitleBandHeight() + 1 + grid.RowHeight() * 8 + 5;
    TwowDBGridColumn* betrag = g.column("BETRAG");
    mouse(grid, QEvent::MouseButtonPress, {betrag->DrawLeft + 10, headerY}, Qt::RightButton);
    EXPECT_EQ(actionTexts(menu), (QStringList{"Keine Anzeige", "-", "Gruppen-Wert", "-", "Anzahl", "Summe",
                                              "Durchschnitt", "Minimalwert", "Maximalwert"}));
    // Separators count as actions: "Keine Anzeige" is 0, "Gruppen-Wert" is 2, "Anzahl" is 4, so
    // index 5 is "Summe".
    menu->actions()[5]->trigger();
    EXPECT_EQ(betrag->GroupInfo.Calculate, TwowDBGridCalculate::wowCalculateSum);
    // The only group has number 1, and its values are indexed by column: 0 + 1 + ... + 7 = 28.
    EXPECT_DOUBLE_EQ(grid.DataLink().Groups[1].Values[size_t(betrag->Index())].Value, 28);
    menu->hide();
}

// A right click on the rows shows the grid's menu only: the request for a
// context menu that follows goes no further, so a page around the grid with
// a menu of its own does not open a second one. Where the grid shows no menu
// the page's menu comes.
TEST(GridInput, ARightClickOpensOneMenu)
{
    // seitenMenues is the number of menu requests expected to reach the page. Each case builds its
    // own page, grid and menu, so the counters start at zero.
    struct Fall {
        const char* name;
        bool gitterMenue;
        bool zeilen;
        int seitenMenues;
    };
    const Fall faelle[] = {
        {"grid with its menu on a row", true, true, 0},
        {"grid with its menu, no rows", true, false, 0},
        {"grid without a menu", false, true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget seite;
        seite.resize(620, 320);
        seite.setContextMenuPolicy(Qt::CustomContextMenu);
        int seitenMenues = 0;
        QObject::connect(&seite, &QWidget::customContextMenuRequested, [&] { ++seitenMenues; });
        GridOnData g(f.zeilen ? rows() : std::vector<Row>{}, 600, 300);
        // Done before show(), because Qt shows a child together with its parent only when it is
        // already attached.
        g.grid->setParent(&seite);
        g.bind();
        QMenu menue;
        menue.addAction(QStringLiteral("Neue Aufgabe/Termin"));
        int gitterMenues = 0;
        QObject::connect(&menue, &QMenu::aboutToShow, [&] { ++gitterMenues; });
        if (f.gitterMenue)
            g.grid->PopupMenu = &menue;
        seite.show();
        g.grid->grab();
        const QPoint p(40, g.grid->TitleBandHeight() + g.grid->RowHeight() + 5);
        mouse(*g.grid, QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(*g.grid, QEvent::MouseButtonRelease, p, Qt::RightButton);
        // Sent by hand, since a synthetic press does not make Qt raise a context menu request. If
        // the grid ignores the event, Qt passes it on to the parent, whose CustomContextMenu
        // policy turns it into the counted signal.
        QContextMenuEvent anfrage(QContextMenuEvent::Mouse, p, g.grid->mapToGlobal(p));
        QApplication::sendEvent(g.grid.get(), &anfrage);
        menue.hide();
        EXPECT_EQ(gitterMenues, f.gitterMenue ? 1 : 0);
        EXPECT_EQ(seitenMenues, f.seitenMenues);
        // Detached again, so that the unique_ptr in g is the grid's only owner.
        g.grid->setParent(nullptr);
    }
}
