/*
 * Exercises the notebook, the group box and the scroll tile with real widgets. The notebook tests
 * share the Book fixture, which holds three pages and counts change reports; the group box is
 * checked through pixels of a grabbed image. The scroll tile tests build a template inside
 * Content(), add tiles from it by key, and compare names, positions and layouts with those of the
 * template.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/containers/qvgroupbox.h"
#include "components/containers/qvnotebook.h"
#include "components/containers/wowscrolltile.h"
#include "components/util/errors.h"

using namespace mv::comp;

namespace {
// A notebook with pages A, B and C. The notebook member comes first because the pages need it when
// they are created; its destructor deletes them, so the fixture does not.
struct Book {
    TqvNoteBook nb;
    TqvNotebookPage* a = new TqvNotebookPage(&nb);
    TqvNotebookPage* b = new TqvNotebookPage(&nb);
    TqvNotebookPage* c = new TqvNotebookPage(&nb);
    int changes = 0;
    Book()
    {
        a->setObjectName(QStringLiteral("A"));
        b->setObjectName(QStringLiteral("B"));
        c->setObjectName(QStringLiteral("C"));
        nb.OnPageChanged = [this](TqvCustomNoteBook&) { ++changes; };
    }
};
} // namespace

TEST(NoteBook, OnePageShowsAndChangesAreReported)
{
    Book book;
    EXPECT_EQ(book.nb.About(), QStringLiteral("Version 1.1"));
    EXPECT_EQ(book.nb.PageCount(), 3);
    EXPECT_EQ(book.nb.ActivePage(), book.a);  // the first page added
    EXPECT_EQ(book.changes, 0);
    // Choosing the page that is already active returns early, so nothing is counted.
    book.nb.SetActivePage(book.a);
    EXPECT_EQ(book.changes, 0);
    book.nb.SetActivePageIndex(2);
    EXPECT_EQ(book.nb.ActivePage(), book.c);
    EXPECT_EQ(book.changes, 1);
    // isHidden reads the widget's own flag, so it gives the right answer although the notebook has
    // not been shown yet.
    EXPECT_TRUE(book.a->isHidden());
    EXPECT_FALSE(book.c->isHidden());
    book.b->Activate();
    EXPECT_EQ(book.nb.ActivePageIndex(), 1);
    EXPECT_EQ(book.changes, 2);

    // a page of another notebook is ignored
    TqvNoteBook other;
    auto* foreign = new TqvNotebookPage(&other);
    // The page's notebook pointer names the other notebook, so SetActivePage returns before
    // changing anything.
    book.nb.SetActivePage(foreign);
    EXPECT_EQ(book.nb.ActivePage(), book.b);

    book.nb.RefreshPages();
    // RefreshPages switches several times, but with reports silenced, and ends on the page it
    // started from.
    EXPECT_EQ(book.changes, 2);
    EXPECT_EQ(book.nb.ActivePage(), book.b);

    // the page follows its own notebook's size
    book.nb.show();
    // Qt holds back resize events for widgets that are not visible; after show() the event reaches
    // the notebook at once and it places its pages.
    book.nb.resize(300, 200);
    EXPECT_EQ(book.b->geometry(), QRect(0, 0, 300, 200));
}

TEST(NoteBook, NextPageSkipsHiddenPagesAndWraps)
{
    Book book;
    // This only takes B out of the search for the next page; B stays in the list.
    book.b->SetPageVisible(false);
    EXPECT_EQ(book.nb.FindNextPage(book.a, true), book.c);
    EXPECT_EQ(book.nb.FindNextPage(book.c, true), book.a);
    EXPECT_EQ(book.nb.FindNextPage(book.c, false), book.a);
    // Backward from index 0 the search starts at (0 - 1 + 3) % 3 = 2, which is C.
    EXPECT_EQ(book.nb.FindNextPage(book.a, false), book.c);
    book.nb.SelectNextPage(true);
    EXPECT_EQ(book.nb.ActivePage(), book.c);

    book.nb.SelectNextPage(false);
    EXPECT_EQ(book.nb.ActivePage(), book.a);
}

TEST(NoteBook, OrderRemovalAndEmptyNotebooks)
{
    Book book;
    // The order is now C, A, B, so A moves from index 0 to 1.
    book.c->SetPageOrderIndex(0);
    EXPECT_EQ(book.nb.Page(0), book.c);
    EXPECT_EQ(book.a->PageOrderIndex(), 1);
    // Three pages allow the indexes 0 to 2; 3 is the first one refused.
    EXPECT_THROW(book.a->SetPageOrderIndex(3), ComponentError);
    try {
        book.a->SetPageOrderIndex(5);
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Notebook-Sheet Index-Fehler"));
    }
    // removing the active page makes the next one active
    book.nb.SetActivePage(book.a);
    int destroyed = 0;
    book.a->OnDestroy = [&](TqvNotebookPage&) { ++destroyed; };
    // In the order C, A, B the page after A is B, which takes over as the active page.
    delete book.a;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(book.nb.PageCount(), 2);
    EXPECT_EQ(book.nb.ActivePage(), book.b);
    EXPECT_FALSE(book.b->isHidden());
    // a page moved to another notebook leaves
    TqvNoteBook other;
    // C is the first page of the other notebook and therefore becomes active there.
    book.c->SetNoteBook(&other);
    EXPECT_EQ(book.nb.PageCount(), 1);
    EXPECT_EQ(other.PageCount(), 1);
    EXPECT_EQ(other.ActivePage(), book.c);

    TqvNoteBook empty;
    // Without pages there is no next page, and the null result is ignored.
    empty.SelectNextPage(true);
    empty.RefreshPages();
    EXPECT_EQ(empty.ActivePageIndex(), -1);
    EXPECT_EQ(empty.FindNextPage(nullptr, true), nullptr);
}

TEST(NoteBook, ShowControlActivatesItsPage)
{
    Book book;
    // The edit is a direct child of page C, so the walk up its parents meets C first.
    auto* edit = new QLineEdit(book.c);
    book.nb.ShowControl(edit);
    EXPECT_EQ(book.nb.ActivePage(), book.c);
}

TEST(GroupBox, RoundedFrameInItsColours)
{
    QWidget host;
    host.resize(200, 120);
    auto* box = new TqvGroupBox(QStringLiteral("Ausgabe"), &host);
    box->setGeometry(0, 0, 200, 120);
    box->SetColor(clWhite);
    EXPECT_EQ(box->BorderColor(), RGBColor(58, 86, 107));
    // grab() renders the box into a pixmap without showing the host window.
    const QImage img = box->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(100, 60)), QColor(Qt::white));
    // Row 119 is the last of 120 rows; the lower frame edge is centred at 119.5 and fills just
    // this row.
    EXPECT_EQ(QColor(img.pixel(100, 119)), QColor(58, 86, 107));
    // the caption's background interrupts the line
    const int h = QFontMetrics(box->font()).height();
    // The caption starts at x = 8, so column 12 lies within its background, on the row where the
    // frame line would otherwise run.
    EXPECT_NE(QColor(img.pixel(12, h / 2 + 1)), QColor(58, 86, 107));
}

TEST(ScrollTile, TilesAreCopiesOfTheTemplateNamedAfterTheirKey)
{
    TwowScrollTile tiles;
    tiles.resize(400, 300);
    auto* templ = new QWidget(tiles.Content());
    templ->setObjectName(QStringLiteral("pnlPaket"));
    templ->resize(100, 40);
    auto* label = new QLabel(QStringLiteral("Paket"), templ);
    label->setObjectName(QStringLiteral("lblPaket"));
    label->setGeometry(4, 4, 60, 16);
    auto* edit = new QLineEdit(templ);
    edit->setObjectName(QStringLiteral("edMenge"));
    edit->setText(QStringLiteral("1"));
    edit->setGeometry(4, 20, 60, 18);
    // The template is not a tile, so Loaded hides it.
    tiles.Loaded();
    EXPECT_TRUE(templ->isHidden());

    QStringList copied;
    // Records each copied control as template name and copy name, children included.
    tiles.OnCopyControl = [&](QWidget* t, QWidget* copy, const QString& key) {
        copied << t->objectName() + QLatin1Char('>') + copy->objectName();
    };
    tiles.Columns = 1;
    tiles.MarginLeft = 5;
    tiles.MarginTop = 5;
    EXPECT_EQ(tiles.AddTile(QStringLiteral("pnlPaket"), QStringLiteral("17")), 0);
    // The key 17 is taken, so no second tile is made.
    EXPECT_EQ(tiles.AddTile(QStringLiteral("pnlPaket"), QStringLiteral("17")), -1);
    EXPECT_EQ(tiles.AddTile(QStringLiteral("pnlPaket"), QStringLiteral("18")), 1);
    EXPECT_EQ(tiles.AddTile(QStringLiteral("pnlPaket"), QStringLiteral("19")), 2);
    EXPECT_EQ(tiles.TileCount(), 3);
    EXPECT_EQ(tiles.GetTileByIndex(0)->pos(), QPoint(5, 5));
    // One column steps down by tile height plus margin: 5 + 40 + 5 = 50, then 95.
    EXPECT_EQ(tiles.GetTileByIndex(1)->pos(), QPoint(5, 50));
    EXPECT_EQ(tiles.GetTileByIndex(2)->pos(), QPoint(5, 95));
    EXPECT_EQ(tiles.GetTileByIndex(2)->objectName(), QStringLiteral("pnlPaket_19"));
    EXPECT_TRUE(copied.contains(QStringLiteral("edMenge>edMenge_18")));

    // The template's own edit serves as the search pattern: its name plus _18 gives the copy's
    // name.
    auto* copy = qobject_cast<QLineEdit*>(tiles.FindTileControl(QStringLiteral("18"), edit));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("1"));
    EXPECT_EQ(copy->geometry(), edit->geometry());
    EXPECT_EQ(tiles.GetTileKey(copy), QStringLiteral("18"));
    EXPECT_EQ(tiles.GetTileKeyByIndex(7), QString());
    EXPECT_EQ(tiles.FindTileControl(QStringLiteral("99"), edit), nullptr);

    // all in one row
    tiles.Columns = -1;
    tiles.ArrangeTiles();
    // In one row each step is 100 + 5 pixels, so the third tile starts at 5 + 2 * 105 = 215.
    EXPECT_EQ(tiles.GetTileByIndex(2)->pos(), QPoint(215, 5));

    tiles.RemoveTile(QStringLiteral("18"));
    EXPECT_EQ(tiles.TileCount(), 2);
    // Tile 19 closes the gap and moves to the second place, 5 + 105 = 110.
    EXPECT_EQ(tiles.GetTileByIndex(1)->pos(), QPoint(110, 5));
    EXPECT_THROW(tiles.AddTile(QStringLiteral("gibtsnicht"), QStringLiteral("1")), ComponentError);
    tiles.ClearTiles();
    EXPECT_EQ(tiles.TileCount(), 0);
}

TEST(ScrollTile, LayoutsOfTemplatesAreBuiltAgain)
{
    TwowScrollTile tiles;
    auto* templ = new QWidget(tiles.Content());
    templ->setObjectName(QStringLiteral("pnl"));
    templ->resize(120, 60);
    auto* lay = new QVBoxLayout(templ);
    auto* l1 = new QLabel(QStringLiteral("Eins"), templ);
    l1->setObjectName(QStringLiteral("l1"));
    auto* l2 = new QLabel(QStringLiteral("Zwei"), templ);
    l2->setObjectName(QStringLiteral("l2"));
    lay->addWidget(l1);
    lay->addWidget(l2);
    // Loaded is not called here; AddTile hides the template itself.
    tiles.AddTile(QStringLiteral("pnl"), QStringLiteral("k"));
    QWidget* tile = tiles.GetTileByIndex(0);
    auto* copied = qobject_cast<QVBoxLayout*>(tile->layout());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->count(), 2);
    // Item 1 is still the second label, so the order of the layout is kept, and the widget in it
    // is the copy, not the template's label.
    EXPECT_EQ(copied->itemAt(1)->widget()->objectName(), QStringLiteral("l2_k"));
    EXPECT_EQ(qobject_cast<QLabel*>(copied->itemAt(1)->widget())->text(), QStringLiteral("Zwei"));
}
