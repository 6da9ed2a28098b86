/*
 * Runs the dataset helpers on small in-memory tables and compares the SQL fragments, sums and
 * copied values they produce. Most tests build a table from literal rows, place the cursor on a
 * known record, call a helper and compare the text it wrote. Where it matters they also look at
 * what the helper leaves behind: the current record, the disabled-controls state and the edit
 * state. The tree variant needs no dataset and gets its values from a small node class instead.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include <QLabel>

#include "core/util/baumknoten.h"
#include "core/util/db.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

using mv::db::FieldType;
using mv::db::MemoryDataSet;

// a table with one text and one number column
struct Tabelle {
    MemoryDataSet ds;
    // A null string or an invalid variant is not assigned, so the field keeps the NULL of the new
    // record; the tests use this for rows without a value. An empty but non-null string would be
    // assigned.
    explicit Tabelle(const QList<QPair<QString, QVariant>>& zeilen)
    {
        ds.setObjectName(QStringLiteral("ds"));
        ds.addFieldDef(QStringLiteral("TEXT"), FieldType::String, 20);
        ds.addFieldDef(QStringLiteral("WERT"), FieldType::Float);
        ds.createDataSet();
        for (const auto& z : zeilen) {
            ds.append();
            if (!z.first.isNull())
                ds.fieldByName(QStringLiteral("TEXT")).setAsString(z.first);
            if (z.second.isValid())
                ds.fieldByName(QStringLiteral("WERT")).setValue(z.second);
            ds.post();
        }
    }
    mv::db::Field& text() { return ds.fieldByName(QStringLiteral("TEXT")); }
    mv::db::Field& wert() { return ds.fieldByName(QStringLiteral("WERT")); }
    // Record numbers start at 1, and the marks come back in the order asked for. The cursor is
    // moved and stays on the last number, so a test that checks the position must set it after
    // this call.
    QList<mv::db::DataSet::Bookmark> marken(std::initializer_list<int> recNos)
    {
        QList<mv::db::DataSet::Bookmark> out;
        for (int r : recNos) {
            ds.setRecNo(r);
            out << ds.bookmark();
        }
        return out;
    }
};

TEST(DbHelfer, InListFromRecordsKeepsEachValueOnce)
{
    // The second "3" and the NULL row add nothing to the list; the values keep the order in which
    // they first appear.
    Tabelle t({{QStringLiteral("3"), 1}, {QStringLiteral("5"), 2}, {QStringLiteral("3"), 3}, {QString(), 4}});
    // The helper walks the records but has to come back to this one and enable the controls again.
    t.ds.setRecNo(2);
    QString r;
    _GET_SQLInString(t.ds, t.text(), r);
    EXPECT_EQ(r, QStringLiteral(" in (3,5) "));
    EXPECT_EQ(t.ds.recNo(), 2);
    EXPECT_FALSE(t.ds.controlsDisabled());
    _GET_SQLInString(t.ds, QStringLiteral("TEXT"), r);
    EXPECT_EQ(r, QStringLiteral(" in (3,5) "));
}

TEST(DbHelfer, InListOfNoRecordsMatchesNothing)
{
    Tabelle t({});
    QString r;
    // "in (NULL)" is valid SQL that is true for no row, whereas an empty pair of parentheses would
    // be a syntax error.
    _GET_SQLInString(t.ds, t.text(), r);
    EXPECT_EQ(r, QStringLiteral(" in (NULL) "));
}

TEST(DbHelfer, InListFromRecordsQuotesTexts)
{
    // Neither value is a plain number, so both become literals, with the apostrophe doubled.
    Tabelle t({{QStringLiteral("A-1"), 1}, {QStringLiteral("O'B"), 2}});
    QString r;
    _GET_SQLInString(t.ds, t.text(), r);
    EXPECT_EQ(r, QStringLiteral(" in ('A-1','O''B') "));
}

TEST(DbHelfer, InListFromSelectedRows)
{
    Tabelle t({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}});
    QString r;
    // With nothing selected the result is a comparison that lets filled values through, not an
    // empty list: <> "" for the text column and > 0 for the number column. This is the opposite of
    // the form over a dataset without records.
    _GET_SQLInString(t.ds, {}, t.text(), r);
    EXPECT_EQ(r, QStringLiteral(" <> \"\""));
    _GET_SQLInString(t.ds, {}, t.wert(), QString(), r);
    EXPECT_EQ(r, QStringLiteral(" > 0"));
    const auto ab = t.marken({1, 2});
    // Set after the marks were taken, since taking them moves the cursor; record 3 must still be
    // current after the call.
    t.ds.setRecNo(3);
    _GET_SQLInString(t.ds, ab, t.text(), r);
    EXPECT_EQ(r, QStringLiteral(" in ('A','B') "));
    EXPECT_EQ(t.ds.recNo(), 3);
    // The values follow the order of the marks, here 2 before 1, not the order of the records.
    _GET_SQLInString(t.ds, t.marken({2, 1}), t.wert(), QString(), r);
    EXPECT_EQ(r, QStringLiteral(" in (2,1) "));
    // The quote argument is put around the value even though 2 is a number.
    _GET_SQLInString(t.ds, t.marken({2}), t.wert(), QStringLiteral("'"), r);
    EXPECT_EQ(r, QStringLiteral(" in ('2') "));
}

TEST(DbHelfer, InListOfPairs)
{
    Tabelle t({{QStringLiteral("1"), 2}, {QStringLiteral("1"), 2}, {QStringLiteral("1"), 3}});
    QString r;
    // Each pair is written as first field, underscore, second field; rows 1 and 2 give the same
    // pair, which appears once. Swapping the two fields in the next call swaps the halves.
    _GET_SQLInString(t.ds, t.marken({1, 2, 3}), t.wert(), t.text(), QString(), r);
    // "2_1" is no number: written as literals, so the condition stays valid SQL
    EXPECT_EQ(r, QStringLiteral(" in ('2_1','3_1') "));
    _GET_SQLInString(t.ds, t.marken({1, 2, 3}), t.text(), t.wert(), QString(), r);
    EXPECT_EQ(r, QStringLiteral(" in ('1_2','1_3') "));
}

// A tree node with a settable number text and part number. The numeric value is fixed at 7, so a 7
// in a result can only come from nummerWert.
class Knoten : public BaumKnoten {
public:
    Knoten(QString nummer, QString teil) : m_nummer(std::move(nummer)), m_teil(std::move(teil)) {}
    QString stringDaten() const override { return m_nummer; }
    int ebene() const override { return 0; }
    const BaumKnoten* naechster() const override { return nullptr; }
    QString teileNrText() const override { return m_teil; }
    double nummerWert() const override { return 7; }

private:
    QString m_nummer, m_teil;
};

TEST(DbHelfer, InListFromSelectedTreeNodes)
{
    QString r;
    _GET_SQLInString_Baum({}, QStringLiteral("NUMMER"), r);
    EXPECT_EQ(r, QStringLiteral("<>\"\""));
    Knoten a(QStringLiteral("12"), QStringLiteral("ART-1"));
    // This node has neither text: for NUMMER its numeric value 7 steps in, for TEILENR it is left
    // out.
    Knoten b{QString(), QString()};
    _GET_SQLInString_Baum(QList<const BaumKnoten*>{&a, &b}, QStringLiteral("NUMMER"), r);
    EXPECT_EQ(r, QStringLiteral(" in (12,7) "));
    _GET_SQLInString_Baum(QList<const BaumKnoten*>{&a, &b}, QStringLiteral("TEILENR"), r);
    EXPECT_EQ(r, QStringLiteral(" in ('ART-1') "));
}

TEST(DbHelfer, WhereClause)
{
    QString r;
    // With `true` the leading "where" is replaced by "and", so the part can be appended to a
    // condition that already exists; the ORDER BY line is cut off.
    _GET_SQLWhereClausel(QStringLiteral("select * from X\r\nwhere A = 1\r\norder by B"), true, r);
    EXPECT_EQ(r, QStringLiteral("and A = 1\r\n"));
    _GET_SQLWhereClausel(QStringLiteral("select * from X\r\nWHERE A = 1\r\n  and B = 2\r\ngroup by C\r\norder by C"),
                         false, r);
    // the last ORDER BY line ends the part, also after a GROUP BY
    EXPECT_EQ(r, QStringLiteral("WHERE A = 1\r\n  and B = 2\r\ngroup by C\r\n"));
    // Without an ORDER BY the GROUP BY line ends the part, unlike in the case before, where it was
    // kept.
    _GET_SQLWhereClausel(QStringLiteral("select * from X\r\nwhere A = 1\r\ngroup by C"), false, r);
    EXPECT_EQ(r, QStringLiteral("where A = 1\r\n"));
    // No WHERE line gives an empty text, also when an ORDER BY is present.
    _GET_SQLWhereClausel(QStringLiteral("select * from X\r\norder by B"), true, r);
    EXPECT_TRUE(r.isEmpty());
    _GET_SQLWhereClausel(QString(), true, r);
    EXPECT_TRUE(r.isEmpty());
}

TEST(DbHelfer, ColumnSumsCountTwoDecimalsPerValue)
{
    // The third row has no number; it must neither stop the sum nor change it.
    Tabelle t({{QStringLiteral("a"), 0.111}, {QStringLiteral("b"), 0.111}, {QStringLiteral("c"), QVariant()}});
    t.ds.setRecNo(2);
    QLabel l;
    EXPECT_TRUE(DBSummFieldsLabel(t.ds, {QStringLiteral("WERT")}, {&l}, true).ok());
    EXPECT_EQ(l.text(), QStringLiteral("0,22"));
    EXPECT_EQ(t.ds.recNo(), 2);
    EXPECT_FALSE(t.ds.controlsDisabled());

    // The display format set on the field is used for the sum as well, so the same total now
    // carries the unit.
    t.wert().setDisplayFormat(QStringLiteral("#,##0.00 EUR"));
    QStringList texte;
    EXPECT_TRUE(DBSummFieldsLabel(t.ds, {QStringLiteral("WERT")}, texte, false).ok());
    EXPECT_EQ(texte, QStringList{QStringLiteral("0,22 EUR")});
    // Called with `false`, the helper leaves the dataset at its end; the call with `true` above
    // returned to record 2.
    EXPECT_TRUE(t.ds.eof());
}

// an unknown field is answered, in both forms, without a box
TEST(DbHelfer, ColumnSumOfAnUnknownFieldAnswersTheError)
{
    mv::vcl::ScriptedMessages boxen;
    Tabelle t({{QStringLiteral("a"), 1}});
    QStringList texte;
    QLabel l;
    // Both calls run before the first answer is checked, because the list is built first. The loop
    // then holds the text form and the label form to the same message.
    for (const TErgebnis<>& r : {DBSummFieldsLabel(t.ds, {QStringLiteral("GIBTSNICHT")}, texte, true),
                                 DBSummFieldsLabel(t.ds, {QStringLiteral("GIBTSNICHT")}, {&l}, true)}) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(),
                  QStringLiteral("Fehler beim Ausführen von einer Funktion\r\nFunktion: \"DBSummFieldsLabel\"!\r\nUnit:     _Db"));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(boxen.count(), 0);
    // The error path has to enable the controls again too, otherwise bound controls would stay
    // frozen.
    EXPECT_FALSE(t.ds.controlsDisabled());
}

TEST(DbHelfer, CopyRecordByNameAndType)
{
    Tabelle a({{QStringLiteral("x"), 1.5}});
    MemoryDataSet b;
    b.addFieldDef(QStringLiteral("TEXT"), FieldType::String, 20);
    b.addFieldDef(QStringLiteral("WERT"), FieldType::Integer);  // other type: skipped
    b.addFieldDef(QStringLiteral("ANDERS"), FieldType::String, 5);
    b.createDataSet();
    // The target needs a current record, because the copy edits that record and does not append
    // one.
    b.append();
    b.post();
    a.ds.first();
    EXPECT_EQ(_Datensatz_Uebertragen(a.ds, b), 0);
    // The target is left in edit mode, so posting or cancelling is up to the caller. The result 0
    // above does not reveal that WERT was skipped for its other type.
    EXPECT_TRUE(b.isEditing());
    EXPECT_EQ(b.fieldByName(QStringLiteral("TEXT")).asString(), QStringLiteral("x"));
    EXPECT_TRUE(b.fieldByName(QStringLiteral("WERT")).isNull());
}

} // namespace
