#include <gtest/gtest.h>

#include "components/grid/textsharing.h"
#include "gridfixture.h"

using namespace mv::comp;
using gridtest::GridOnData;
using gridtest::Row;

namespace {

std::vector<Row> customerRows()
{
    std::vector<Row> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({QStringLiteral("Kunde %1").arg(i % 3), QDate(2024, 1, 1 + i % 28), i * 1.5, i,
                        i % 2 ? QStringLiteral("A") : QStringLiteral("B")});
    return rows;
}

// the NAME texts of the rows share one copy per text, and a cell changed by
// code leaves the others as they were
void expectSharedNames(TwowDBGrid& grid)
{
    ASSERT_EQ(grid.Count(), 60);
    const TwowDBGridDataLink& link = grid.DataLink();
    const int name = link.ColumnIndexOfName(QStringLiteral("NAME"));
    ASSERT_GE(name, 0);
    auto text = [&](int row) { return link.CellText(row, name); };
    for (int i = 3; i < 60; ++i) {
        EXPECT_EQ(text(i), QStringLiteral("Kunde %1").arg(i % 3)) << i;
        EXPECT_EQ(text(i).constData(), text(i % 3).constData()) << i;
    }
    grid.SetAsStringByIndex(3, QStringLiteral("NAME"), QStringLiteral("geändert"));
    EXPECT_EQ(grid.GetAsStringByIndex(3, QStringLiteral("NAME")), QStringLiteral("geändert"));
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("NAME")), QStringLiteral("Kunde 0"));
    EXPECT_EQ(grid.GetAsStringByIndex(6, QStringLiteral("NAME")), QStringLiteral("Kunde 0"));
}

} // namespace

// rows filled from the bound dataset and rows loaded by code from a query
TEST(GridTextSharing, EqualTextsOfAColumnShareOneCopyAndStayIndependent)
{
    {
        GridOnData g(customerRows());
        g.bind();
        SCOPED_TRACE("bound dataset");
        expectSharedNames(*g.grid);
    }
    {
        TwowDBGrid grid;
        for (const char* n : {"NAME", "MENGE"})
            grid.Columns().Add()->SetFieldName(QString::fromLatin1(n));
        auto q = gridtest::makeDataSet(customerRows());
        grid.DataLink().LoadFromQuery(*q);
        SCOPED_TRACE("loaded from a query");
        expectSharedNames(grid);
    }
}

// a column of mostly different texts stops being looked at after the sample;
// one of few texts keeps sharing; the texts themselves never change
TEST(GridTextSharing, GivesUpOnColumnsOfMostlyDifferentTexts)
{
    struct Case {
        const char* what;
        int distinct;  // texts cycle through this many values
        bool activeAfter;
    };
    const Case cases[] = {
        {"all different", 0, false},
        {"half different", 2, true},
        {"few", 7, true},
    };
    const int rows = int(TwowTextSharing::kSample) + 100;
    for (const Case& c : cases) {
        TwowTextSharing sharing;
        QString first, again;
        for (int i = 0; i < rows; ++i) {
            const int k = c.distinct ? i % c.distinct : i;
            QString t = QString::number(k);
            sharing.share(t);
            ASSERT_EQ(t, QString::number(k)) << c.what << " " << i;
            if (i == 0)
                first = t;
            else if (c.distinct && k == 0 && i < rows / 2)
                again = t;
        }
        EXPECT_EQ(sharing.active(), c.activeAfter) << c.what;
        if (c.activeAfter)
            EXPECT_EQ(again.constData(), first.constData()) << c.what;
    }
    QString empty;
    TwowTextSharing sharing;
    sharing.share(empty);
    EXPECT_TRUE(empty.isNull());
}
