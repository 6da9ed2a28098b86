/*
 * Exercises the sorting, filtering, grouping and footer totals of a data-bound grid against small
 * in-memory datasets. The tests build their rows, put them in a GridOnData and bind it, then
 * change the sort, filter, group or footer settings and read the result back by position. Two ways
 * of counting meet here: a position is a line as shown, after sorting and with group header lines
 * included, while a record number names a row in loaded order and does not change when the grid is
 * sorted. The expected lists depend on the order of the rows in the test data, because rows that
 * compare equal stay in that order.
 */
#include <gtest/gtest.h>

#include "gridfixture.h"

using namespace mv::comp;
using gridtest::GridOnData;
using gridtest::Row;

namespace {

// MENGE runs from 1 to 9 in loaded order, so a row's record number is its MENGE less one. The
// other values are chosen for their ties and traps: three times "Müller", one of them without a
// date, "Anton" and "anton" differing in case alone, umlauts, and the amount 9.5, which is the
// smallest number but would be the largest text.
std::vector<Row> people()
{
    return {
        {QStringLiteral("Zeller"), QDate(2024, 5, 1), 10, 1, QStringLiteral("B")},
        {QStringLiteral("Müller"), QDate(2024, 1, 1), 20, 2, QStringLiteral("A")},
        {QStringLiteral("Anton"), QDate(2023, 6, 1), 30, 3, QStringLiteral("B")},
        {QStringLiteral("Müller"), QDate(2024, 7, 1), 40, 4, QStringLiteral("A")},
        {QStringLiteral("Ärmel"), QDate(2022, 1, 1), 50, 5, QStringLiteral("C")},
        {QStringLiteral("Mayer"), QDate(2021, 1, 1), 60, 6, QStringLiteral("B")},
        {QStringLiteral("Müller"), QDate(), 70, 7, QStringLiteral("A")},
        {QStringLiteral("anton"), QDate(2020, 1, 1), 80, 8, QStringLiteral("C")},
        {QStringLiteral("Bauer"), QDate(2024, 2, 2), 9.5, 9, QStringLiteral("A")},
    };
}

// Reads the dates in shown order, as the texts the grid gives out. A row without a date
// contributes an empty string, so the list has as many entries as the grid has lines.
QStringList dates(const TwowDBGrid& grid)
{
    QStringList out;
    for (int p = 0; p < grid.Count(); ++p)
        out << grid.GetAsStringByIndex(p, QStringLiteral("DATUM"));
    return out;
}

} // namespace

TEST(GridSort, ByNameAscendingAndDateDescending)
{
    GridOnData g(people());
    g.bind();
    g.grid->SortBy(QStringLiteral("+NAME,-DATUM"));
    // "Anton" and "anton" tie on the name, so the second column decides: 01.06.2023 is newer than
    // 01.01.2020 and comes first under -DATUM. "Ärmel" stands before "Bauer" because it sorts like
    // "armel".
    EXPECT_EQ(g.names(), (QStringList{"Anton", "anton", "Ärmel", "Bauer", "Mayer", "Müller", "Müller", "Müller",
                                      "Zeller"}));
    // equal names: newest first, the empty date (as 01.01.1900) last
    EXPECT_EQ(dates(*g.grid).mid(5, 3), (QStringList{"01.07.2024", "01.01.2024", ""}));
    EXPECT_EQ(g.grid->Sort.Column(), QStringLiteral("+NAME,-DATUM"));
    // the rows themselves did not move
    EXPECT_EQ(g.grid->DataLink().GetAsStringByRecNo(0, QStringLiteral("NAME")), QStringLiteral("Zeller"));

    g.grid->SortBy(QStringLiteral("-NAME"), false);
    EXPECT_EQ(g.names().first(), QStringLiteral("Zeller"));
    EXPECT_EQ(g.names()[1], QStringLiteral("Müller"));
}

TEST(GridSort, MoneyAndNumbersCompareAsNumbers)
{
    GridOnData g(people());
    g.bind();
    // As texts in descending order "9,5" would lead, since "9" is greater than "8". Compared as
    // numbers, 80 comes first and 9.5 ends at position 8, the last of the nine.
    g.grid->SortBy(QStringLiteral("-BETRAG"));
    EXPECT_EQ(g.grid->GetAsStringByIndex(0, QStringLiteral("BETRAG")), QStringLiteral("80"));
    EXPECT_EQ(g.grid->GetAsStringByIndex(8, QStringLiteral("BETRAG")), QStringLiteral("9,5"));
    // A column named without a sign sorts ascending here, so MENGE runs from 1 at the top to 9 at
    // the bottom.
    g.grid->SortBy(QStringLiteral("MENGE"));
    EXPECT_EQ(g.grid->GetAsIntegerByIndex(0, QStringLiteral("MENGE")), 1);
    EXPECT_EQ(g.grid->GetAsIntegerByIndex(8, QStringLiteral("MENGE")), 9);
}

// The sort takes the typed values the cache kept at loading; a cell whose
// text code sets afterwards sorts by that text.
TEST(GridSort, CellsSetByCodeSortByTheirNewValue)
{
    GridOnData g(people());
    g.bind();
    // The changes go through the link by record number, before any sort. The new values therefore
    // have to reach the sort through the link's own data, as nothing is loaded again from the
    // dataset after bind().
    TwowDBGridDataLink& link = g.grid->DataLink();
    // row 0 "Zeller" (01.05.2024, 10), row 2 "Anton" (01.06.2023, 30)
    link.SetAsStringByRecNo(0, QStringLiteral("DATUM"), QStringLiteral("01.01.2000"));
    link.SetAsFloatByRecNo(2, QStringLiteral("BETRAG"), 1000);
    g.grid->SortBy(QStringLiteral("+DATUM"));
    // the empty date (as 01.01.1900) first, then the changed one
    EXPECT_EQ(g.names().mid(0, 3), (QStringList{"Müller", "Zeller", "anton"}));
    // The changed amount of 1000 has to beat the 80 of "anton", which was the largest until then.
    // A comparison of texts would put "1000" below "80".
    g.grid->SortBy(QStringLiteral("-BETRAG"));
    EXPECT_EQ(g.names().first(), QStringLiteral("Anton"));
    EXPECT_EQ(g.names()[1], QStringLiteral("anton"));
}

// Without the cache the rows are the dataset's records: dates and money
// compare by their values as well.
TEST(GridSort, WithoutTheCacheByTheRecordsValues)
{
    GridOnData g(people());
    // The cache is switched off before the dataset is bound, so that binding already works in the
    // mode under test.
    g.grid->SetDataCache(false);
    g.bind();
    // Day-first texts in descending order would put "02.02.2024" ahead of "01.07.2024". The
    // expected order shows that year, month and day are compared as a date.
    g.grid->SortBy(QStringLiteral("-DATUM"));
    EXPECT_EQ(dates(*g.grid).mid(0, 4), (QStringList{"01.07.2024", "01.05.2024", "02.02.2024", "01.01.2024"}));
    // 9.5, 10 and 20 belong to "Bauer", "Zeller" and the first "Müller". As texts, "10" would come
    // first and "9,5" last.
    g.grid->SortBy(QStringLiteral("+BETRAG"));
    EXPECT_EQ(g.names().mid(0, 3), (QStringList{"Bauer", "Zeller", "Müller"}));
}

// Texts fold accents, "ß" and case together; the lower-cased text decides
// between texts that fold alike.
TEST(GridSort, TextsFoldLettersAndCase)
{
    std::vector<Row> rows;
    // The loaded order differs from the sorted one on purpose. "Straße" is loaded before "Strasse"
    // and "Élan" before "elan", so keeping the loaded order of texts that fold alike would give a
    // wrong result.
    for (const char* n : {"Zoe", "Élan", "Straße", "Strasse", "elan", "Ärger", "arg", "ärger", "STRASSE"})
        rows.push_back({QString::fromUtf8(n), QDate(), 0, 0, QString()});
    GridOnData g(rows);
    g.bind();
    g.grid->SortBy(QStringLiteral("+NAME"));
    // "Élan" and "elan" both fold to "elan"; in lower case "elan" is less than "élan" and goes
    // first. "Strasse" and "STRASSE" are the same even in lower case and keep their loaded order,
    // while "straße" is greater than "strasse" and follows them. "Ärger" and "ärger" also tie
    // completely and stay as loaded.
    EXPECT_EQ(g.names(), (QStringList{"arg", "Ärger", "ärger", "elan", "Élan", "Strasse", "STRASSE", "Straße", "Zoe"}));
}

// Rows equal in every sort column keep their loaded order, whatever the
// number of sort columns and the direction.
TEST(GridSort, EqualRowsKeepTheirOrderWithAnyNumberOfColumns)
{
    std::vector<Row> rows;
    // Name alternates with i % 2 and the day with i % 3, so a combination of both comes back after
    // six rows: i and i + 6 are equal in NAME, DATUM, BETRAG and GRUPPE. MENGE holds i and makes
    // the loaded order visible in the result.
    for (int i = 0; i < 12; ++i)
        rows.push_back({i % 2 ? QStringLiteral("Bauer") : QStringLiteral("anton"), QDate(2024, 1, 1 + i % 3), 5, i,
                        QStringLiteral("G")});
    // In the third case GRUPPE and BETRAG are the same for all rows and decide nothing. The even
    // rows ("anton") come first, and among them day 3 (2, 8) before day 2 (4, 10) and day 1 (0,
    // 6). The last case names DATUM twice: rows that reach the second mention already have equal
    // dates, so its opposite direction changes nothing.
    const struct {
        const char* sortierung;
        std::vector<int> mengen;
    } faelle[] = {
        {"+NAME", {0, 2, 4, 6, 8, 10, 1, 3, 5, 7, 9, 11}},
        {"-NAME,+BETRAG", {1, 3, 5, 7, 9, 11, 0, 2, 4, 6, 8, 10}},
        {"+GRUPPE,-BETRAG,+NAME,-DATUM", {2, 8, 4, 10, 0, 6, 5, 11, 1, 7, 3, 9}},
        {"+GRUPPE,-BETRAG,+DATUM,+NAME,-DATUM", {0, 6, 3, 9, 4, 10, 1, 7, 2, 8, 5, 11}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sortierung);
        // A new grid for each case keeps the sort of one case from serving as the starting order
        // of the next.
        GridOnData g(rows);
        g.bind();
        g.grid->SortBy(QString::fromLatin1(f.sortierung));
        std::vector<int> mengen;
        for (int p = 0; p < g.grid->Count(); ++p)
            mengen.push_back(g.grid->GetAsIntegerByIndex(p, QStringLiteral("MENGE")));
        EXPECT_EQ(mengen, f.mengen);
    }
}

// Negative numbers, zero and fractions in either direction, with equal
// amounts in their loaded order; equal texts of different entries of the
// column's list of texts (one set by code) sort as equal.
TEST(GridSort, SignsZeroAndEqualTextsOfDifferentEntries)
{
    std::vector<Row> rows;
    // The zeros at 1 and 7 and the threes at 2 and 8 are the ties. The values 0.01 and -0.01 lie
    // so close to zero that a comparison cutting off the fraction would treat them as equal to it.
    const double betraege[] = {-2.5, 0, 3, -100, 0.01, 7, -0.01, 0, 3};
    for (int i = 0; i < 9; ++i)
        rows.push_back({QStringLiteral("N%1").arg(i % 3), QDate(), betraege[i], i, QString()});
    // For "+NAME,-BETRAG" the names repeat every three rows, so "N0" holds rows 0, 3 and 6 with
    // -2.5, -100 and -0.01. Descending, that gives 6, 0, 3.
    const struct {
        const char* sortierung;
        std::vector<int> mengen;
    } faelle[] = {
        {"+BETRAG", {3, 0, 6, 1, 7, 4, 2, 8, 5}},
        {"-BETRAG", {5, 2, 8, 4, 1, 7, 6, 0, 3}},
        {"+NAME,-BETRAG", {6, 0, 3, 4, 1, 7, 5, 2, 8}},
        {"-NAME,+BETRAG", {2, 8, 5, 1, 7, 4, 3, 0, 6}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sortierung);
        GridOnData g(rows);
        g.bind();
        g.grid->SortBy(QString::fromLatin1(f.sortierung));
        std::vector<int> mengen;
        for (int p = 0; p < g.grid->Count(); ++p)
            mengen.push_back(g.grid->GetAsIntegerByIndex(p, QStringLiteral("MENGE")));
        EXPECT_EQ(mengen, f.mengen);
    }

    GridOnData g(rows);
    g.bind();
    // row 8 ("N2") set by code to the text of rows 0, 3 and 6 ("N0")
    g.grid->DataLink().SetAsStringByRecNo(8, QStringLiteral("NAME"), QStringLiteral("N0"));
    // If the sort told texts apart by their entry and not by their content, row 8 would be
    // separated from the other "N0" rows. Since they tie, MENGE decides and gives 8, 6, 3, 0.
    g.grid->SortBy(QStringLiteral("+NAME,-MENGE"));
    std::vector<int> mengen;
    for (int p = 0; p < 4; ++p)
        mengen.push_back(g.grid->GetAsIntegerByIndex(p, QStringLiteral("MENGE")));
    EXPECT_EQ(mengen, (std::vector<int>{8, 6, 3, 0}));
}

TEST(GridSort, SortListTextsAndTheUsersCycle)
{
    GridOnData g(people());
    g.bind();
    TwowDBGrid& grid = *g.grid;
    // The key field joins the sort list as a last entry marked Fixed, but the text in
    // Sort.Column() leaves it out.
    grid.KeyField = QStringLiteral("MENGE");
    // Both the comma and the semicolon separate items. FEHLT is no column of the grid and is
    // dropped without an error, which leaves GRUPPE, NAME and the key: three entries.
    grid.BuildSortList(QStringLiteral("+GRUPPE,-NAME;+FEHLT"));
    ASSERT_EQ(grid.SortList().size(), 3u);
    EXPECT_EQ(grid.SortList()[2].Column, g.column("MENGE")->Index());
    EXPECT_TRUE(grid.SortList()[2].Fixed);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+GRUPPE,-NAME"));
    // a blank after the comma stays part of the name: that item is skipped
    grid.BuildSortList(QStringLiteral("+NAME, -DATUM"));
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+NAME"));
    grid.Sort.SetDirection(TwowSortDirection::wowSortDown);
    // Items without a sign take the direction set in Sort, here down. The blank in front of DATUM
    // does no harm in an item without a sign.
    grid.BuildSortList(QStringLiteral("NAME, DATUM"));
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("-NAME,-DATUM"));
    grid.BuildSortList(QStringLiteral("++"));
    EXPECT_EQ(grid.SortList().size(), 1u);  // the key only
    // Direction and key field outlive a call of BuildSortList, so both are put back before the
    // clicks are tested.
    grid.Sort.SetDirection(TwowSortDirection::wowSortUp);
    grid.KeyField.clear();

    grid.ClearSortList();
    // Repeated clicks on one title go from ascending to descending to unsorted. With false as
    // second argument a click on another title replaces the sort; with true the column is added
    // behind the existing ones.
    grid.TitleSortClick(QStringLiteral("NAME"), false);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+NAME"));
    grid.TitleSortClick(QStringLiteral("NAME"), false);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("-NAME"));
    EXPECT_EQ(g.names().first(), QStringLiteral("Zeller"));
    grid.TitleSortClick(QStringLiteral("NAME"), false);
    EXPECT_EQ(grid.Sort.Column(), QString());
    EXPECT_EQ(g.names().first(), QStringLiteral("Zeller"));  // loaded order again
    EXPECT_EQ(g.names()[1], QStringLiteral("Müller"));
    grid.TitleSortClick(QStringLiteral("GRUPPE"), false);
    grid.TitleSortClick(QStringLiteral("NAME"), false);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+NAME"));
    grid.TitleSortClick(QStringLiteral("GRUPPE"), true);
    EXPECT_EQ(grid.Sort.Column(), QStringLiteral("+NAME,+GRUPPE"));
}

TEST(GridFilter, FilterPassKeepsAcceptedRowsInLoadOrder)
{
    GridOnData g(people());
    // The handler is given a record number, not a position, and so has to read the cell through
    // the link with GetAsStringByRecNo.
    g.grid->OnCheckFilter = [](TwowCustomDBGrid& grid, int row, bool& accept) {
        accept = grid.DataLink().GetAsStringByRecNo(row, QStringLiteral("GRUPPE")) == QLatin1String("C");
    };
    g.grid->Filtered = true;
    g.bind();
    // An empty update block is enough to make the grid work out its lines again. "Ärmel" before
    // "anton" is the loaded order; sorted by name they would be the other way round.
    g.grid->BeginUpdate();
    g.grid->EndUpdate();
    EXPECT_EQ(g.names(), (QStringList{"Ärmel", "anton"}));
}

TEST(GridGroups, HeadersFollowTheirRowsAndCarryAggregates)
{
    GridOnData g({{QStringLiteral("r1"), QDate(), 1.5, 1, QStringLiteral("A")},
                  {QStringLiteral("r2"), QDate(), 2.25, 2, QStringLiteral("A")},
                  {QStringLiteral("r3"), QDate(), 10, 3, QStringLiteral("B")}});
    g.bind();
    g.column("GRUPPE")->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateGroupID;
    g.column("BETRAG")->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateSum;
    g.column("MENGE")->GroupInfo.Calculate = TwowDBGridCalculate::wowCalculateCnt;
    g.grid->SetGroupField(QStringLiteral("GRUPPE"));
    // The "#1" and "#2" entries stand for header lines, which come after the rows they belong to
    // and take up a position of their own.
    EXPECT_EQ(g.names(), (QStringList{"r1", "r2", "#1", "r3", "#2"}));
    const auto& groups = g.grid->DataLink().Groups;
    // Two groups give three entries, because the groups are numbered from 1 and index 0 is not one
    // of them.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].First, 0);
    EXPECT_EQ(groups[1].Last, 1);
    EXPECT_EQ(groups[1].HeaderIndex, 2);
    // First, Last and HeaderIndex are positions, not record numbers: "r3" is record 2 but stands
    // at position 3, as the header of group 1 occupies position 2.
    EXPECT_EQ(groups[2].First, 3);
    EXPECT_EQ(groups[2].HeaderIndex, 4);
    const int gruppe = g.column("GRUPPE")->Index(), betrag = g.column("BETRAG")->Index();
    const int menge = g.column("MENGE")->Index();
    EXPECT_EQ(groups[1].Values[size_t(gruppe)].Text, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(groups[1].Values[size_t(betrag)].Value, 3.75);  // money is summed
    EXPECT_DOUBLE_EQ(groups[2].Values[size_t(menge)].Value, 1);
    // readers by position pass over the header lines
    EXPECT_EQ(g.grid->GetAsStringByIndex(2, QStringLiteral("NAME")), QString());
    EXPECT_EQ(g.grid->DataLink().RecNoOfIndex(2), -1);

    // unsorted input is grouped by the group column
    GridOnData mixed({{QStringLiteral("x1"), QDate(), 0, 0, QStringLiteral("B")},
                      {QStringLiteral("x2"), QDate(), 0, 0, QStringLiteral("A")},
                      {QStringLiteral("x3"), QDate(), 0, 0, QStringLiteral("B")},
                      {QStringLiteral("x4"), QDate(), 0, 0, QStringLiteral("A")}});
    // Here the group field is set before binding, the reverse of the order above, and has to work
    // just as well.
    mixed.grid->SetGroupField(QStringLiteral("GRUPPE"));
    mixed.bind();
    const QStringList n = mixed.names();
    ASSERT_EQ(n.size(), 6);
    EXPECT_EQ(n[2], QStringLiteral("#1"));
    EXPECT_EQ(n[5], QStringLiteral("#2"));
    for (int p : {0, 1})
        EXPECT_EQ(mixed.grid->GetAsStringByIndex(p, QStringLiteral("GRUPPE")), QStringLiteral("A"));
    // the user's sort within the groups stays
    mixed.grid->TitleSortClick(QStringLiteral("NAME"), true);
    // The second click turns NAME to descending. The group column still sorts first, so the names
    // run backwards within A (x4, x2) and within B (x3, x1), and once the group field is cleared
    // they run backwards over all rows.
    mixed.grid->TitleSortClick(QStringLiteral("NAME"), true);
    EXPECT_EQ(mixed.names(), (QStringList{"x4", "x2", "#1", "x3", "x1", "#2"}));
    mixed.grid->SetGroupField(QString());
    EXPECT_EQ(mixed.names(), (QStringList{"x4", "x3", "x2", "x1"}));
}

TEST(GridFooter, AggregatesIncludeMoneyColumns)
{
    GridOnData g({{QStringLiteral("a"), QDate(), 1234.5, 5, QStringLiteral("")},
                  {QStringLiteral("b"), QDate(), 0.25, 3, QStringLiteral("")},
                  {QStringLiteral("c"), QDate(), 100, 8, QStringLiteral("")}});
    g.grid->SetOptions(g.grid->Options() | FooterVisible);
    g.bind();
    struct Case {
        const char* column;
        TwowDBGridCalculate kind;
        const char* expected;
    };
    // Var gives 5 for 5, 3 and 8, which agrees with the span 8 - 3 and not with a statistical
    // variance (about 6.33, or 4.22 when divided by n). A sum over the text column NAME is 0, and
    // the average 16 / 3 is written with 15 significant digits.
    const Case cases[] = {
        {"BETRAG", TwowDBGridCalculate::wowCalculateSum, "1334,75"},
        {"MENGE", TwowDBGridCalculate::wowCalculateMin, "3"},
        {"MENGE", TwowDBGridCalculate::wowCalculateMax, "8"},
        {"MENGE", TwowDBGridCalculate::wowCalculateVar, "5"},
        {"MENGE", TwowDBGridCalculate::wowCalculateAVG, "5,33333333333333"},
        {"NAME", TwowDBGridCalculate::wowCalculateCnt, "3"},
        {"NAME", TwowDBGridCalculate::wowCalculateSum, "0"},
        {"MENGE", TwowDBGridCalculate::wowCalculateOwner, "0"},
    };
    int after = 0;
    g.grid->OnAfterCalculateFooter = [&](TwowCustomDBGrid&) { ++after; };
    for (const Case& c : cases) {
        // The kind is changed inside an update block, so that EndUpdate has the footer calculated
        // before FooterValue is read.
        g.grid->BeginUpdate();
        g.column(c.column)->FooterData = c.kind;
        g.grid->EndUpdate();
        EXPECT_EQ(g.column(c.column)->FooterValue(), QString::fromLatin1(c.expected)) << c.column << int(c.kind);
        // Back to none, so that a column used by one case does not go on calculating in the next.
        g.column(c.column)->FooterData = TwowDBGridCalculate::wowCalculateNone;
    }
    EXPECT_GT(after, 0);

    // over no rows the values are 0
    GridOnData empty({});
    empty.grid->SetOptions(empty.grid->Options() | FooterVisible);
    // The average is the critical kind here, as its divisor, the number of rows, is 0.
    empty.column("BETRAG")->FooterData = TwowDBGridCalculate::wowCalculateAVG;
    empty.grid->BeginUpdate();
    empty.grid->EndUpdate();
    EXPECT_EQ(empty.column("BETRAG")->FooterValue(), QStringLiteral("0"));
}
