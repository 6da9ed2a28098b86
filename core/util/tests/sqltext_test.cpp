/*
 * Checks the SQL text routines in two steps: first the exact text they produce, then its meaning
 * in a real database. The second step matters because a literal must stand for the same characters
 * whether or not the double-quote convention is applied to the statement afterwards. A local copy
 * of that convention lets the tests run both forms of one condition and compare the rows found.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include "core/util/sqltext.h"
#include "schema/testing/testdatabase.h"

namespace {

// the double-quote convention of the SQL helpers (_SQL_Anfuehrungszeichen)
QString konvention(QString s)
{
    // The order matters: with the yen sign replaced first, the double quotes it yields would be
    // turned into apostrophes as well.
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    s.replace(QChar(0xA5), QLatin1Char('"'));
    return s;
}

TEST(SqlText, LiteralForms)
{
    EXPECT_EQ(_SQL_Text_Literal(QStringLiteral("Meier")), QStringLiteral("'Meier'"));
    EXPECT_EQ(_SQL_Text_Literal(QString()), QStringLiteral("''"));
    EXPECT_EQ(_SQL_Text_Literal(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    EXPECT_EQ(_SQL_Text_Literal(QStringLiteral("3\"")), QStringLiteral("'3' || ASCII_CHAR(34)"));
    EXPECT_EQ(_SQL_Text_Literal(QStringLiteral("\"")), QStringLiteral("ASCII_CHAR(34)"));
    // Numbers are recognised after trimming and written without the blanks. "1 or 1=1" only begins
    // like a number, so it becomes a literal as a whole.
    EXPECT_EQ(_SQL_Wert_Literal(QStringLiteral(" 42 ")), QStringLiteral("42"));
    EXPECT_EQ(_SQL_Wert_Literal(QStringLiteral("-1.5")), QStringLiteral("-1.5"));
    EXPECT_EQ(_SQL_Wert_Literal(QStringLiteral("1 or 1=1")), QStringLiteral("'1 or 1=1'"));
}

TEST(SqlText, NamesAreCheckedStrictly)
{
    for (const char* gut : {"KUNDEN", "gen_lagerbew", "A$B", "X1"})
        EXPECT_TRUE(_SQL_Name_Gueltig(QLatin1String(gut))) << gut;
    for (const char* schlecht : {"", "1A", "A B", "A;drop", "\"X\"", "K.NR", "A--"})
        EXPECT_FALSE(_SQL_Name_Gueltig(QLatin1String(schlecht))) << schlecht;
    // 64 characters, one more than a name may have.
    EXPECT_FALSE(_SQL_Name_Gueltig(QString(64, QLatin1Char('A'))));
}

TEST(SqlText, InConditionGroupsOf249)
{
    QStringList liste;
    // One value more than a group holds, so the second group contains just 250.
    for (int i = 1; i <= 250; ++i)
        liste << QString::number(i);
    QString b;
    _SQL_In_Bedingung(&liste, QStringLiteral("NR"), b);
    // The text ends with CR LF, which would otherwise add an empty fifth part.
    const QStringList zeilen = b.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], QStringLiteral("("));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("   (NR in (1,2,")));
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(",249))")));
    EXPECT_EQ(zeilen[2], QStringLiteral("or (NR in (250))"));
    EXPECT_EQ(zeilen[3], QStringLiteral(")"));
    EXPECT_TRUE(b.endsWith(QStringLiteral(")\r\n")));

    // The blank line is dropped, and the two remaining values fit one group, which is written
    // without the outer parentheses.
    QStringList texte{QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("O'B")};
    _SQL_In_Bedingung_Text(&texte, QStringLiteral("X"), true, b);
    EXPECT_EQ(b, QStringLiteral("X in ('A','O''B')\r\n"));
}

TEST(SqlText, InConditionOfNothing)
{
    // The old text must be cleared even when there is no list at all.
    QString b = QStringLiteral("alt");
    _SQL_In_Bedingung(nullptr, QStringLiteral("NR"), b);
    EXPECT_TRUE(b.isEmpty());
    QStringList leer;
    _SQL_In_Bedingung(&leer, QStringLiteral("NR"), b);
    EXPECT_TRUE(b.isEmpty());
    // A list can have lines and still yield no value; the result must be empty and not "NR in ()".
    QStringList blank{QStringLiteral(" "), QString()};
    _SQL_In_Bedingung(&blank, QStringLiteral("NR"), b);
    EXPECT_TRUE(b.isEmpty());
    // a value that is no number becomes a literal even without quotes
    QStringList boese{QStringLiteral("1) or (1=1")};
    _SQL_In_Bedingung(&boese, QStringLiteral("NR"), b);
    EXPECT_EQ(b, QStringLiteral("NR in ('1) or (1=1')\r\n"));
}

// Gives each test an empty table T_WERTE with a number and a text column; the base class sets up
// first, since the create statement already runs against its database.
class SqlTextDb : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table T_WERTE (NR integer, S varchar(40))"));
    }
    qint64 anzahl(const QString& where) { return scalar(QStringLiteral("select count(*) from T_WERTE where ") + where).toLongLong(); }
};

TEST_F(SqlTextDb, LiteralMeansTheSameTextWithAndWithoutTheConvention)
{
    // Values with the characters that need special treatment, and some that read like SQL; they
    // have to be stored and found as plain text.
    const QStringList werte{QStringLiteral("3\""), QStringLiteral("O'Neil"), QString::fromUtf8("a¥b"),
                            QStringLiteral("x\" or 1=1 --"), QStringLiteral("'; delete from T_WERTE; --")};
    int nr = 0;
    // The literal is inserted by the last arg call, so a percent sign with a digit in a value
    // would not be taken for a placeholder.
    for (const QString& w : werte)
        exec(QStringLiteral("insert into T_WERTE (NR, S) values (%1, %2)").arg(++nr).arg(_SQL_Text_Literal(w)));
    // A row that no condition may find; without it, a condition that is true for everything would
    // be harder to notice.
    exec(QStringLiteral("insert into T_WERTE (NR, S) values (99, 'anderes')"));
    // Five values and the extra row: a count of 6 also shows that the text containing "delete" was
    // stored and not run.
    ASSERT_EQ(anzahl(QStringLiteral("1=1")), werte.size() + 1);
    nr = 0;
    for (const QString& w : werte) {
        ++nr;
        const QString bedingung = QStringLiteral("S = ") + _SQL_Text_Literal(w);
        // One hit in both forms, and the row number below confirms that it is the right row.
        EXPECT_EQ(anzahl(bedingung), 1) << w.toStdString();
        EXPECT_EQ(anzahl(konvention(bedingung)), 1) << w.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select NR from T_WERTE where ") + konvention(bedingung)).toInt(), nr);
    }
    // Two of the values contain a double quote, 3" and the one with "or 1=1". The literal is
    // ASCII_CHAR(34) here, so it has to work as an operand between other || parts.
    EXPECT_EQ(anzahl(QStringLiteral("S like '%' || ") + _SQL_Text_Literal(QStringLiteral("\"")) + QStringLiteral(" || '%'")), 2);
}

TEST_F(SqlTextDb, InConditionsOverManyValuesRun)
{
    // Stores 1, 501, 1001, 1501, 2001 and 2501, hence the 6 hits below; one arg call fills both %1
    // places.
    for (int i = 1; i <= 3000; i += 500)
        exec(QStringLiteral("insert into T_WERTE (NR, S) values (%1, '%1')").arg(i));
    QStringList zahlen;
    // 3000 values make 13 groups, twelve with 249 and a last one with 12, so the stored numbers
    // are spread over several of them.
    for (int i = 1; i <= 3000; ++i)
        zahlen << QString::number(i);
    QString b;
    _SQL_In_Bedingung(&zahlen, QStringLiteral("NR"), b);
    EXPECT_EQ(anzahl(b), 6);
    // The same list as quoted texts against the text column, where the numbers were stored as
    // strings.
    _SQL_In_Bedingung_Text(&zahlen, QStringLiteral("S"), true, b);
    EXPECT_EQ(anzahl(b), 6);
}

} // namespace
