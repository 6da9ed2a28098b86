// A live grid of the kit made editable (_Raster_Bearbeitbar) on a window's
// query: what the user types in a cell is written and committed at once,
// a value the database refuses is told and leaves nothing written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "kitfixture.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

namespace {

class RasterBearbeitungTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        exec(QStringLiteral("alter table KITKUNDE add constraint KITKUNDE_BETRAG check (BETRAG >= 0)"));
        kunde(QStringLiteral("Adler"), 10);
        kunde(QStringLiteral("Bauer"), 20);
        m_fenster = std::make_unique<QWidget>();
        ta = fensterbau::transaktion(m_fenster.get(), "ta_Kunden");
        qry = new mv::db::Query(m_fenster.get());
        qry->setObjectName(QStringLiteral("qry_Kunden"));
        qry->setTransaction(ta);
        qry->setSql(QStringLiteral("select NUMMER, NAME, BETRAG from KITKUNDE order by NUMMER"));
        fensterbau::schreibSql(qry, QStringLiteral("KITKUNDE"), {QStringLiteral("NAME"), QStringLiteral("BETRAG")});
        auto* ds = new mv::db::DataSource(m_fenster.get());
        ds->setDataSet(qry);
        grid = fensterbau::gitter(m_fenster.get(), "grd_Kunden", ds,
                                  {{"NAME", QStringLiteral("Name")}, {"BETRAG", QStringLiteral("Betrag")}},
                                  {QStringLiteral("NUMMER")});
        grid->KeyField = QStringLiteral("NUMMER");
        _Raster_Bearbeitbar(grid, qry, {QStringLiteral("NAME"), QStringLiteral("BETRAG")});
        fensterbau::anbinden({ta}, {qry});
        ta->start();
        qry->open();
        grid->resize(500, 300);
        m_fenster->resize(520, 320);
        m_fenster->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_fenster.reset();
        KitTest::TearDown();
    }
    // types the text into the cell of the row of that name as a user does
    void eintippen(const QString& name, const char* spalte, const QString& text)
    {
        ASSERT_TRUE(grid->Locate(QStringLiteral("NAME"), name));
        mv::comp::TwowDBGridColumn* c = grid->Columns().ColumnByName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(mv::comp::StartInlineEdit(*grid, *c)) << spalte;
        QWidget* ed = mv::comp::InlineEditor(*grid);
        ASSERT_NE(ed, nullptr);
        if (auto* e = qobject_cast<QLineEdit*>(ed))
            e->selectAll();
        mv::vcl::sendText(ed, text);
        mv::vcl::sendKeyClick(ed, Qt::Key_Return);
    }

    std::unique_ptr<QWidget> m_fenster;
    mv::db::Transaction* ta = nullptr;
    mv::db::Query* qry = nullptr;
    mv::comp::TwowDBGrid* grid = nullptr;
};

TEST_F(RasterBearbeitungTest, ATypedValueIsCommittedAtOnceAndARefusedOneLeavesNothingWritten)
{
    eintippen(QStringLiteral("Adler"), "BETRAG", QStringLiteral("12,5"));
    // another transaction sees it: committed, the window's query stays open
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NAME = 'Adler'")).toDouble(), 12.5);
    EXPECT_TRUE(qry->active());
    EXPECT_FALSE(qry->isEditing());
    EXPECT_TRUE(berichte().isEmpty());

    // an amount the table refuses: told with the database's text, nothing
    // written, the row as stored
    eintippen(QStringLiteral("Bauer"), "BETRAG", QStringLiteral("-5"));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("_Raster_Bearbeitbar"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Der Wert konnte nicht übernommen werden.")))
        << berichte().first().fehler.toStdString();
    EXPECT_FALSE((berichte().first().fehlertext + berichte().first().meldung).isEmpty());
    EXPECT_FALSE(qry->isEditing());
    EXPECT_TRUE((berichte().first().fehlertext + berichte().first().meldung).contains(QStringLiteral("KITKUNDE_BETRAG")))
        << (berichte().first().fehlertext + berichte().first().meldung).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NAME = 'Bauer'")).toDouble(), 20);
    EXPECT_EQ(qry->fieldByName(QStringLiteral("BETRAG")).asDouble(), 20);
    // the value committed before stays
    EXPECT_EQ(scalar(QStringLiteral("select BETRAG from KITKUNDE where NAME = 'Adler'")).toDouble(), 12.5);
}

} // namespace
