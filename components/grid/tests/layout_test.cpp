/*
 * Saves, loads and applies grid layouts against a test database and checks widths, order, titles
 * and fonts afterwards. Each test starts with a form, a panel on it and a four-column grid on the
 * panel. Layouts are JSON texts in the configuration table, found by user, form, component, kind
 * and subkind, so the object names used here are part of the key. SetUserNumber already loads a
 * stored layout, so the rows it should find must be in the table before the call.
 */
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "components/json/wowjson.h"
#include "platform/db/statement.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

using namespace mv::comp;

namespace {

class GridLayout : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        form.setClassName(QStringLiteral("TFKundenliste"));
        form.setObjectName(QStringLiteral("FKundenliste"));
        panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("pnlListe"));
        grid = makeGrid(QStringLiteral("grdKunden"));
    }

    // The panel owns the grid. The object name becomes the stored component name, so grids with
    // different names keep separate layouts. The user number is left to the test, because setting
    // it loads a layout.
    TwowDBGrid* makeGrid(const QString& name)
    {
        auto* g = new TwowDBGrid(panel);
        g->setObjectName(name);
        const struct {
            const char* name;
            int width;
        } cols[] = {{"NAME", 120}, {"DATUM", 80}, {"BETRAG", 90}, {"MENGE", 60}};
        for (const auto& c : cols) {
            TwowDBGridColumn* col = g->Columns().Add();
            col->SetFieldName(QString::fromLatin1(c.name));
            col->SetWidth(c.width);
            col->MenuText = QString::fromLatin1(c.name).toLower();
        }
        g->Configuration().Enabled = true;
        g->Configuration().SetDatabase(m_db.get());
        return g;
    }

    // Widths in collection order, not display order, so moving a column does not change its place
    // in the vector.
    static std::vector<int> widths(TwowDBGrid& g)
    {
        std::vector<int> w;
        for (int i = 0; i < g.Columns().Count(); ++i)
            w.push_back(g.Columns().Items(i)->Width());
        return w;
    }

    mv::vcl::Form form;
    QWidget* panel = nullptr;
    TwowDBGrid* grid = nullptr;
};

} // namespace

TEST_F(GridLayout, SavedTwiceLeavesOneRowAndRestoresWidthsAndOrder)
{
    grid->Configuration().SetUserNumber(7);
    // The form part of the key is the class name, not the object name FKundenliste.
    EXPECT_EQ(grid->Configuration().FormName(), QStringLiteral("TFKundenliste"));
    grid->Columns().ColumnByName(QStringLiteral("BETRAG"))->SetWidth(150);
    // Lists column indexes by screen position: BETRAG, NAME, DATUM, MENGE.
    grid->Columns().DisplayOrder = {2, 0, 1, 3};
    grid->Columns().ColumnByName(QStringLiteral("MENGE"))->SetTitle(QStringLiteral("Stück"));
    grid->SaveConfig(3, QStringLiteral("Meine Ansicht"));
    grid->Columns().ColumnByName(QStringLiteral("NAME"))->SetWidth(200);
    // User, form, component and subkind are the same as before, so the one row is overwritten with
    // the new name and the new width of NAME.
    grid->SaveConfig(3, QStringLiteral("Meine Ansicht 2"));

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from configuration")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select bezeichnung from configuration where userdaten_nummer = 7 and "
                                    "form = 'TFKundenliste' and komponente = 'grdKunden' and kind = 1 and subkind = 3"))
                  .toString(),
              QStringLiteral("Meine Ansicht 2"));
    // These are 200, 80, 150 and 60, the state of the second save.
    const std::vector<int> saved = widths(*grid);

    // the user rearranges, then loads the stored layout again
    grid->Columns().ColumnByName(QStringLiteral("NAME"))->SetWidth(40);
    grid->Columns().ColumnByName(QStringLiteral("BETRAG"))->SetWidth(40);
    grid->Columns().DisplayOrder = {0, 1, 2, 3};
    grid->Columns().ColumnByName(QStringLiteral("MENGE"))->SetTitle(QString());
    grid->Columns().ColumnByName(QStringLiteral("DATUM"))->SetVisible(false);
    grid->LoadConfig(3);
    EXPECT_EQ(widths(*grid), saved);
    EXPECT_EQ(grid->Columns().DisplayOrder, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(grid->Columns().ColumnByName(QStringLiteral("MENGE"))->Title(), QStringLiteral("Stück"));
    EXPECT_TRUE(grid->Columns().ColumnByName(QStringLiteral("DATUM"))->Visible());

    // a second grid of the same form keeps its own layouts; the names are known
    TwowDBGrid* other = makeGrid(QStringLiteral("grdAuftraege"));
    other->Configuration().SetUserNumber(7);
    other->SaveConfig(3, QStringLiteral("Aufträge"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from configuration")).toInt(), 2);
    grid->Configuration().LoadNames();
    EXPECT_EQ(grid->Configuration().Layouts[3].Name, QStringLiteral("Meine Ansicht 2"));
    EXPECT_TRUE(grid->Configuration().Layouts[4].Name.isEmpty());
}

TEST_F(GridLayout, UserWithoutLayoutsGetsTheCommonOneOfTheParentControl)
{
    // the installation's layout for everybody: user 0, stored under the
    // name of the control the grid sits on
    TwowDBGrid* model = makeGrid(QStringLiteral("grdKunden2"));
    model->Columns().ColumnByName(QStringLiteral("NAME"))->SetWidth(222);
    model->Columns().DisplayOrder = {3, 2, 1, 0};
    // The model only lends its text and is never saved itself; the row below is inserted for
    // grdKunden, the grid under test.
    const QString text = model->WriteLayout();
    // Single quotes in the text are doubled to fit the SQL literal. Subkind 0 is the layout that
    // SetUserNumber picks up without a LoadConfig call.
    exec(QStringLiteral("insert into configuration (userdaten_nummer, form, komponente, kind, subkind, bezeichnung, json) "
                        "values (0, 'pnlListe', 'grdKunden', 1, 0, '', '%1')")
             .arg(QString(text).replace(u'\'', QStringLiteral("''"))));
    // User 12 has no row of its own, so the load has to end at user 0 and the panel's name.
    grid->Configuration().SetUserNumber(12);
    EXPECT_EQ(grid->Columns().ColumnByName(QStringLiteral("NAME"))->Width(), 222);
    EXPECT_EQ(grid->Columns().DisplayOrder, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(GridLayout, LayoutDocumentRoundTripAndLoose)
{
    QFont f = grid->Font();
    f.setItalic(true);
    f.setPointSize(11);
    grid->SetFont(f);
    grid->SetRowHeight(30);
    grid->SetFixedColumns(1);
    TwowDBGridColumn* menge = grid->Columns().ColumnByName(QStringLiteral("MENGE"));
    menge->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateSum;
    menge->GroupInfo.SetGroupable(true);
    menge->SortID = 4;
    menge->TagString = QStringLiteral("x");
    const QString text = grid->WriteLayout();
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\r\n  \"TitleHeight\": 40,\r\n  \"RowHeight\": 30,\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"ColumnNames\": [\"NAME\", \"DATUM\", \"BETRAG\", \"MENGE\"]")));
    // The style list keeps its four places, with an empty text for a style that is off.
    EXPECT_TRUE(text.contains(QStringLiteral("\"FontType\": [\"\", \"Italic\", \"\", \"\"]")));

    TwowDBGrid* other = makeGrid(QStringLiteral("grdNeu"));
    TwowDBGridColumn* extra = other->Columns().Add();
    // Has no field, so it gets a name of its own; the text comes from a four-column grid and does
    // not mention it.
    extra->SetName(QStringLiteral("EXTRA"));
    int fontChanges = 0;
    other->OnFontChanged = [&](TwowCustomDBGrid&) { ++fontChanges; };
    other->ApplyLayout(text);
    EXPECT_EQ(other->RowHeight(), 30);
    EXPECT_EQ(other->FixedColumns(), 1);
    EXPECT_TRUE(other->Font().italic());
    EXPECT_FALSE(other->Font().bold());
    // Style and size arrive together and have to be reported as a single change.
    EXPECT_EQ(fontChanges, 1);
    TwowDBGridColumn* m2 = other->Columns().ColumnByName(QStringLiteral("MENGE"));
    EXPECT_EQ(m2->GroupInfo.Calculate, TwowDBGridCalculate::wowCalculateSum);
    EXPECT_TRUE(m2->GroupInfo.Groupable());
    EXPECT_EQ(m2->SortID, 4);
    EXPECT_EQ(m2->TagString, QStringLiteral("x"));
    // the column the layout does not know follows its neighbour in collection order
    EXPECT_EQ(other->Columns().DisplayOrder, (std::vector<int>{0, 1, 2, 3, 4}));

    // state kept in a JSON component (filter panels)
    TwowJSON json;
    grid->SaveStateToJSON(json, QStringLiteral("Panels"), QStringLiteral("Grid"));
    EXPECT_TRUE(json.ValueExists(QStringLiteral("Panels"), QStringLiteral("Grid")));
    TwowDBGrid* third = makeGrid(QStringLiteral("grdDritt"));
    third->LoadStateFromJSON(json, QStringLiteral("Panels"), QStringLiteral("Grid"));
    EXPECT_EQ(third->RowHeight(), 30);
    // An entry that does not exist has to be passed over without an exception; nothing further is
    // checked after it.
    third->LoadStateFromJSON(json, QStringLiteral("Panels"), QStringLiteral("Fehlt"));
}

TEST_F(GridLayout, UnreadableStoredLayoutKeepsTheDesignedColumnsWithANotice)
{
    mv::vcl::ScriptedMessages boxen;
    // The designed widths 120, 80, 90 and 60, taken before any layout is loaded.
    const std::vector<int> entwurf = widths(*grid);
    // The braces balance, so it is the depth of 20000 levels and not the syntax that has to be
    // refused.
    const QString tief = QStringLiteral("{\"a\": ").repeated(20000) + QStringLiteral("1")
                         + QStringLiteral("}").repeated(20000);
    // The second text gives a valid RowHeight of 30 and a Width of 300 before the impossible date.
    // Applying values while reading would leave them in the grid, yet the row height must stay 23
    // and NAME 120 wide. The last text uses unquoted names and semicolons around a malformed
    // number.
    const QString texte[] = {
        QStringLiteral("{\r\n  \"RowHeight\": 1x,\r\n  \"ColumnNames\": [\"NAME\"],\r\n"
                       "  \"_NAME\": {\r\n    \"Width\": 300\r\n  }\r\n}"),
        QStringLiteral("{\"RowHeight\": 30, \"_NAME\": {\"Width\": 300, \"Datum\": 31.02.2024}}"),
        tief,
        QStringLiteral("{ RowHeight:30; ColumnNames:[\"NAME\"]; _NAME:{ Width:3x0; }; }"),
    };
    for (const QString& text : texte) {
        exec(QStringLiteral("delete from configuration"));
        {
            // The block commits and ends the transaction before the new grid reads the row.
            mv::db::Transaction tr;
            tr.setDefaultDatabase(m_db.get());
            tr.start();
            mv::db::Statement s(m_db.get(), &tr);
            s.setSql(QStringLiteral("insert into configuration (userdaten_nummer, form, komponente, kind, subkind, "
                                    "bezeichnung, json) values (7, 'TFKundenliste', 'grdKunden', 1, 0, '', :JSON)"));
            // Bound as a parameter, which keeps the quotes and the 140001 characters of the deep
            // text out of the SQL statement.
            s.paramByName(QStringLiteral("JSON")).setAsString(text);
            s.execQuery();
            tr.commit();
        }
        // A new grid starts from the designed widths, and under the same object name it finds the
        // row just stored.
        delete grid;
        grid = makeGrid(QStringLiteral("grdKunden"));
        const int vorher = boxen.count();
        grid->Configuration().SetUserNumber(7);
        EXPECT_EQ(boxen.count(), vorher + 1) << text.left(60).toStdString();
        EXPECT_EQ(boxen.last().text, QStringLiteral("JSON-Struktur fehlerhaft"));
        EXPECT_EQ(widths(*grid), entwurf);
        EXPECT_EQ(grid->RowHeight(), 23);
        EXPECT_EQ(grid->UpdateCount(), 0);
    }

    // an error while a layout is loaded leaves the grid out of its update state
    grid->OnLoadConfig = [](TwowCustomDBGrid&, int, QString&, QString&) { throw std::runtime_error("kaputt"); };
    // The handler's exception has to reach the caller, and the update state entered for the load
    // has to be closed on the way out.
    EXPECT_THROW(grid->LoadConfig(2), std::runtime_error);
    EXPECT_EQ(grid->UpdateCount(), 0);
}
