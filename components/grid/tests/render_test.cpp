#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <QCoreApplication>

#include "gridfixture.h"
#include "platform/db/query.h"
#include "schema/testing/testdatabase.h"

using namespace mv::comp;
using gridtest::GridOnData;
using gridtest::Row;

namespace {

std::vector<Row> orderRows(int count)
{
    const char* names[] = {"Müller Blechtechnik", "Bauer & Söhne", "Zeller GmbH", "Anton Fräsdienst",
                           "Ärmel Stahlbau",      "Mayer Laser",   "Kühn Metall", "Schäfer Werkzeug"};
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::fromUtf8(names[i % 8]), QDate(2024, 1 + i % 12, 1 + (i * 7) % 28),
                        1234.5 + i * 101.25, i % 5 + 1, i % 3 == 0 ? QStringLiteral("Offen")
                                                                   : QStringLiteral("Geliefert")});
    return rows;
}

void setUpColumns(GridOnData& g)
{
    g.column("NAME")->SetTitle(QStringLiteral("Kunde"));
    g.column("NAME")->SetWidth(190);
    g.column("DATUM")->SetTitle(QStringLiteral("Liefer~datum"));
    g.column("DATUM")->TitleAlignment = TAlignment::taCenter;
    g.column("DATUM")->Alignment = TAlignment::taCenter;
    g.column("BETRAG")->SetTitle(QStringLiteral("Betrag"));
    g.column("BETRAG")->SetFormatString(QStringLiteral("#,##0.00"));
    g.column("BETRAG")->Alignment = TAlignment::taRightJustify;
    g.column("BETRAG")->FooterAlignment = TAlignment::taRightJustify;
    g.column("BETRAG")->SetFooterFormatString(QStringLiteral("#,##0.00"));
    g.column("BETRAG")->FooterData = TwowDBGridCalculate::wowCalculateSum;
    g.column("BETRAG")->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateSum;
    g.column("BETRAG")->GroupInfo.FormatString = QStringLiteral("#,##0.00");
    g.column("MENGE")->SetTitle(QStringLiteral("Menge"));
    g.column("MENGE")->Alignment = TAlignment::taRightJustify;
    g.column("MENGE")->SetWidth(70);
    g.column("MENGE")->FooterData = TwowDBGridCalculate::wowCalculateCnt;
    g.column("MENGE")->FooterAlignment = TAlignment::taRightJustify;
    g.column("GRUPPE")->SetTitle(QStringLiteral("Status"));
    g.column("GRUPPE")->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateGroupID;
}

} // namespace

TEST(GridRender, ListWithGroupAndFooterReadsLikeAList)
{
    GridOnData g(orderRows(20), 640, 720);
    setUpColumns(g);
    TwowDBGrid& grid = *g.grid;
    grid.SetOptions(grid.Options() | FooterVisible | RowShading);
    grid.ColumnIndicator.SetEnabled(true);
    grid.ColumnIndicator.SetWidth(16);
    grid.SetGroupField(QStringLiteral("GRUPPE"));
    g.bind();
    grid.SetIndex(2);
    ASSERT_EQ(grid.Count(), 22);  // 20 rows and two group header lines
    EXPECT_EQ(g.column("BETRAG")->FooterValue(), QStringLiteral("43927,5"));

    const QPixmap shot = grid.grab();
    const QString file = mv::testing::testWorkDir() + QStringLiteral("/grid_render.png");
    ASSERT_TRUE(shot.save(file));
    const QImage img = shot.toImage();
    const int H = grid.TitleBandHeight();
    // title band in the gradient's colours
    EXPECT_EQ(img.pixelColor(300, 0), QColor(197, 209, 222));
    // a group header line in grey 224 (the first group ends after its rows)
    bool groupLine = false;
    for (int y = H + 2; y < img.height() - 60 && !groupLine; ++y)
        groupLine = img.pixelColor(100, y) == QColor(224, 224, 224) && img.pixelColor(400, y) == QColor(224, 224, 224);
    EXPECT_TRUE(groupLine);
    // footer band at the bottom in the gradient
    EXPECT_NE(img.pixelColor(5, img.height() - 10), QColor(Qt::white));
    // the group header and footer texts
    EXPECT_EQ(TwowDBGridColumn::FormatFooterValue(QStringLiteral("#,##0.00"), 43927.5), QStringLiteral("43.927,50"));
}

TEST(GridRender, RepaintingAPageTouchesOnlyItsRows)
{
    GridOnData g(orderRows(1000), 640, 400);
    setUpColumns(g);
    int asked = 0;
    g.column("NAME")->OnGetValue = [&](TwowDBGridColumn&, const QString&, QString&) { ++asked; };
    g.bind();
    g.grid->SetIndex(500);
    asked = 0;
    g.grid->grab();
    const int page = g.grid->RowsThatFit();
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, page + 2);
}

// a load that runs past the time-out shows what it has a few times a second,
// not after every row: the paints of a long load stay far below its rows
TEST(GridRender, ALoadPastTheTimeOutRepaintsOnlyNowAndThen)
{
    GridOnData g(orderRows(20000), 640, 400);
    setUpColumns(g);
    g.grid->show();
    g.grid->UpdateTimeout = 0;
    int paints = 0;
    struct Zaehler : QObject {
        int* n;
        explicit Zaehler(int* z) : n(z) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } zaehler(&paints);
    g.grid->installEventFilter(&zaehler);
    g.bind();
    EXPECT_EQ(g.grid->Count(), 20000);
    EXPECT_GE(paints, 1);
    EXPECT_LT(paints, 200);
}

namespace {

using GridFetch = mv::testing::DatabaseTest;

// A fetch that fails (a bad query) must not leave the grid in its update:
// the next fetch that works fills it, and it paints its rows again.
TEST_F(GridFetch, AFailedFetchFollowedByOneThatWorksPaints)
{
    TwowDBGrid grid;
    grid.resize(640, 400);
    grid.Columns().Add()->SetFieldName(QStringLiteral("NAME"));
    int gemalt = 0;
    grid.Columns().ColumnByName(QStringLiteral("NAME"))->OnGetValue =
        [&](TwowDBGridColumn&, const QString&, QString&) { ++gemalt; };

    mv::db::Query falsch(m_db.get(), m_tr.get());
    falsch.setSql(QStringLiteral("select NAME from GIBT_ES_NICHT"));
    EXPECT_THROW(grid.DataLink().LoadFromQuery(falsch), std::exception);
    EXPECT_EQ(grid.UpdateCount(), 0);
    EXPECT_FALSE(falsch.active());

    mv::db::Query gut(m_db.get(), m_tr.get());
    gut.setSql(QStringLiteral("select cast('Muster' as varchar(20)) as NAME from RDB$DATABASE union all "
                              "select cast('Bauer' as varchar(20)) from RDB$DATABASE"));
    grid.DataLink().LoadFromQuery(gut);
    EXPECT_EQ(grid.Count(), 2);
    EXPECT_EQ(grid.UpdateCount(), 0);
    EXPECT_FALSE(gut.active());
    gemalt = 0;
    grid.grab();
    EXPECT_GE(gemalt, 2);
    EXPECT_EQ(grid.DataLink().GetAsStringByRecNo(1, QStringLiteral("NAME")), QStringLiteral("Bauer"));
}

} // namespace

// A window that paints cells on a background of its own (the order's
// positions on light yellow) keeps the text of the highlighted row readable
// when it leaves the font colour alone; a font colour it chose stays.
TEST(GridRender, TheHighlightedRowOnAWindowsOwnBackgroundStaysReadable)
{
    struct Fall {
        const char* name;
        QColor hintergrund;
        QColor schrift;  // invalid: the handler leaves the font colour
        bool dunkleTinte;  // the text drawn darker than the background
    };
    const Fall faelle[] = {
        {"hellgelb, Schrift unverändert", QColor(254, 254, 224), QColor(), true},
        {"weiß, Schrift unverändert", QColor(Qt::white), QColor(), true},
        {"dunkelblau, Schrift unverändert", QColor(0, 0, 128), QColor(), false},
        {"hellgelb, Schrift rot gewählt", QColor(254, 254, 224), QColor(Qt::red), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        GridOnData g(orderRows(5), 640, 300);
        setUpColumns(g);
        TwowDBGrid& grid = *g.grid;
        grid.SetOptions(DefaultGridOptions);
        grid.OnCalcCellColors = [&f](TwowCustomDBGrid&, TwowDBGridColumn&, QBrush& brush, QPen& pen, QFont&, bool&) {
            brush = QBrush(f.hintergrund);
            if (f.schrift.isValid())
                pen.setColor(f.schrift);
        };
        g.bind();
        grid.SetIndex(1);
        // the cell cursor on the quantity of the highlighted row
        const int menge = g.column("MENGE")->Index();
        int position = 0;
        for (int p = 0; p < 5; ++p)
            if (grid.Columns().ColumnAtPosition(p) && grid.Columns().ColumnAtPosition(p)->Index() == menge)
                position = p;
        grid.SetCellCursorColumn(position);
        const QImage img = grid.grab().toImage();
        const QRect zelle = grid.GetCellRect(1, position).adjusted(2, 2, -2, -2);
        ASSERT_TRUE(zelle.isValid());
        // the darkest and the lightest pixel of the cell: the text is what
        // differs from the background
        int dunkel = 255 * 3, hell = 0;
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                const int s = c.red() + c.green() + c.blue();
                dunkel = std::min(dunkel, s);
                hell = std::max(hell, s);
            }
        const int grund = f.hintergrund.red() + f.hintergrund.green() + f.hintergrund.blue();
        if (f.dunkleTinte)
            EXPECT_LT(dunkel, grund - 200) << "no dark text on the light background";
        else
            EXPECT_GT(hell, grund + 200) << "no light text on the dark background";
        if (f.schrift == QColor(Qt::red)) {
            bool rot = false;
            for (int y = zelle.top(); y <= zelle.bottom() && !rot; ++y)
                for (int x = zelle.left(); x <= zelle.right() && !rot; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    rot = c.red() > 200 && c.green() < 80 && c.blue() < 80;
                }
            EXPECT_TRUE(rot) << "the chosen red font is kept";
        }
    }
}

// A grid placed in a window's layout beside a part that takes all the room
// it gets keeps the room for its titles and three rows; with room to spare
// it keeps them too.
TEST(GridRender, AGridInALayoutShowsAtLeastThreeRows)
{
    struct Fall {
        const char* name;
        int fensterHoehe;
        int mindestZeilen;
    };
    const Fall faelle[] = {{"small window", 200, 3}, {"large window", 900, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* oben = new QWidget(&fenster);
        oben->setMinimumHeight(80);
        oben->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        l->addWidget(oben, 1);
        GridOnData g(orderRows(20), 300, 10);
        g.grid->setParent(&fenster);
        l->addWidget(g.grid.get());
        g.bind();
        fenster.resize(640, f.fensterHoehe);
        fenster.show();
        QCoreApplication::processEvents();
        EXPECT_GE(g.grid->RowsThatFit(), f.mindestZeilen) << g.grid->height();
        g.grid->setParent(nullptr);
    }
}
