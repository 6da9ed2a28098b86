/*
 * Drives the SQL window as a user would: a statement is typed, run, and judged by the grid, the
 * title and the last message. Two barriers keep statements from changing anything. A check of
 * words and names refuses some before they start, and a read-only transaction makes the database
 * refuse the others. The tests tell the two apart by how the message begins. Separate tests cover
 * the check alone, the name reader, the small SQL display form and the column widths.
 */
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "output/export/sqlabfrage.h"
#include "output/export/sqlanzeige.h"
#include "output/export/sqlexport.h"
#include "output/testing/outputtest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Gives each test a table of two rows, a sequence at 0, and procedures and a view with hidden side
// effects. Tests compare against exactly these two rows, so a changed insert here breaks their
// counts.
class SqlExportTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        exec(QStringLiteral("CREATE TABLE SQL_TEST (NR INTEGER, NAME VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO SQL_TEST VALUES (1, 'eins')"));
        exec(QStringLiteral("INSERT INTO SQL_TEST VALUES (2, 'zwei')"));
        exec(QStringLiteral("CREATE GENERATOR GEN_SQL_TEST"));
        // procedures that change data behind a harmless-looking call
        exec(QStringLiteral("CREATE PROCEDURE SQL_TEST_SCHREIBT RETURNS (N INTEGER) AS BEGIN "
                            "INSERT INTO SQL_TEST VALUES (9, 'neu'); N = 1; SUSPEND; END"));
        // The autonomous transaction commits on its own, so rolling back the caller would not take
        // this row away again.
        exec(QStringLiteral("CREATE PROCEDURE SQL_TEST_AUTONOM RETURNS (N INTEGER) AS BEGIN "
                            "IN AUTONOMOUS TRANSACTION DO INSERT INTO SQL_TEST VALUES (8, 'autonom'); "
                            "N = 1; SUSPEND; END"));
        // objects that take numbers from the sequence behind a plain query
        exec(QStringLiteral("CREATE PROCEDURE SQL_TEST_NUMMER RETURNS (N BIGINT) AS BEGIN "
                            "N = GEN_ID(GEN_SQL_TEST, 1); SUSPEND; END"));
        // This procedure has no sequence call of its own; it reaches the sequence only through
        // SQL_TEST_NUMMER. The view below adds one more step, so the chain is view,
        // SQL_TEST_INDIREKT, SQL_TEST_NUMMER, GEN_SQL_TEST, and each object must be created after
        // the one it uses.
        exec(QStringLiteral("CREATE PROCEDURE SQL_TEST_INDIREKT RETURNS (N BIGINT) AS BEGIN "
                            "SELECT N FROM SQL_TEST_NUMMER INTO :N; SUSPEND; END"));
        exec(QStringLiteral("CREATE VIEW SQL_TEST_SICHT (N) AS SELECT N FROM SQL_TEST_INDIREKT"));
        m_form.reset(mv::vcl::createForm<TFExport>());
    }
    void TearDown() override
    {
        // The window holds a query and a transaction of its own, so it goes before the base
        // fixture is taken down.
        m_form.reset();
        OutputTest::TearDown();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from SQL_TEST")).toInt(); }
    // A step of 0 reads the sequence without moving it, so looking at it does not disturb what is
    // being tested. The name is put into the text because SQL takes no parameter in that place.
    qint64 nummer(const char* sequenz)
    {
        return scalar(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(sequenz))).toLongLong();
    }
    // Calls the click handler directly, so the message or the grid can be checked as soon as this
    // returns.
    void ausfuehren(const QString& sql)
    {
        m_form->memSQL->setPlainText(sql);
        m_form->btnSQLAusfuehrenClick();
    }
    std::unique_ptr<TFExport> m_form;
};

} // namespace

// Needs no database, as the check works on the text alone. The cases show two rules: plain
// keywords such as drop or delete count even inside texts and comments, while the words for
// sequences count only outside texts, comments and quoted names.
TEST(SqlAbfrage, KeywordCheck)
{
    // The flag is the expected answer: true lets the statement through to the database, false
    // refuses it.
    const struct {
        const char* sql;
        bool erlaubt;
    } faelle[] = {
        // the plain keywords, wherever they stand
        {"select 'drop table x' from rdb$database", false},
        {"select 1 from t /* delete from */", false},
        {"update t set a = 1", false},
        {"execute procedure P", true},
        {"select CREATED_AT from t", true},
        // number sequences stand outside transactions
        {"select gen_id(G, -5) from rdb$database", false},
        {"select next/* x */\n value\tfor G from rdb$database", false},
        {"set -- x\n generator G to 0", false},
        {"alter\nsequence G restart with 1", false},
        {"recreate\tsequence G", false},
        {"execute/**/block returns (n int) as begin suspend; end", false},
        // comment marks inside texts hide nothing
        {"select '/*', gen_id(GEN_DRUCKID, 1000), '*/' from rdb$database", false},
        {"select '--', next value for GEN_DRUCKID from rdb$database", false},
        {"select 'it''s /*', gen_id(G, 1), '*/' from rdb$database", false},
        // quotes inside comments open no text
        {"select /* ' */ gen_id(G, 1) /* ' */ from rdb$database", false},
        {"select 1 -- '\n, gen_id(G, 1) -- '\n from rdb$database", false},
        // q'…' texts: neither reading hides a word
        {"select q'{'}', gen_id(G, 1) from rdb$database", false},
        {"select q'{', gen_id(G, 1), '}' from rdb$database", false},
        {"select \"A\"\"B\", gen_id(G, 1) from rdb$database", false},
        // the words only inside texts, comments or quoted names
        {"select 'gen_id(G, 1)', 'next value for G' from rdb$database", true},
        {"select 1 /* gen_id(G, 1) */ from rdb$database -- next value for G", true},
        {"select q'[gen_id(G, 1)]' from rdb$database", true},
        {"select \"GEN_ID\", NEXT_VALUE from t", true},
        {"select A.GEN_IDX from t", true},
        // a number ends before a letter, as the engine reads it
        {"select 1gen_id(G, 1) from rdb$database", false},
    };
    // EXPECT lets the loop go on after a failure, and the statement is printed to show which case
    // it was.
    for (const auto& f : faelle)
        EXPECT_EQ(_SQL_Nur_Abfrage(QString::fromUtf8(f.sql)), f.erlaubt) << f.sql;
}

// Unquoted names are folded to upper case, so Nr becomes NR, while quoted ones keep their case and
// a doubled quote becomes one. Comments and texts yield nothing: Lief and Art are missing.
// Keywords stay in the list, and a name is listed once, at its first place, as A shows, which
// occurs both before Nr and after Kunden.
TEST(SqlAbfrage, NamesAsTheDatabaseReadsThem)
{
    EXPECT_EQ(_SQL_Namen(QStringLiteral("select a.Nr, \"Gemischt\"\"x\" from Kunden a /* Lief */ where b = 'Art'")),
              (QStringList{QStringLiteral("SELECT"), QStringLiteral("A"), QStringLiteral("NR"),
                           QStringLiteral("Gemischt\"x"), QStringLiteral("FROM"), QStringLiteral("KUNDEN"),
                           QStringLiteral("WHERE"), QStringLiteral("B")}));
}

TEST_F(SqlExportTest, QueryShowsCountAndTime)
{
    ausfuehren(QStringLiteral("select NR, NAME from SQL_TEST order by NR"));
    // The time is in whole seconds, so this expects the query to finish in less than one.
    EXPECT_EQ(m_form->ipErgebnis->Title(),
              QStringLiteral("Ergebnismenge [Anzahl Datensätze: 2 | Ausführungszeit: 0 Sekunden]"));
    EXPECT_EQ(m_form->grdErgebnis->Count(), 2);
    // Row indexes start at 0, so index 1 is the second row.
    EXPECT_EQ(m_form->grdErgebnis->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("zwei"));

    ausfuehren(QStringLiteral("   "));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine SQL-Anweisung ein."));
    ausfuehren(QStringLiteral("select * from GIBT_ES_NICHT"));
    // Only the start is compared, because the database's own error text follows it.
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Fehler beim Ausführen der SQL-Anweisung:\r\n")));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    // After a failure the count and time of the earlier query must be gone from the title.
    EXPECT_EQ(m_form->ipErgebnis->Title(), QStringLiteral("Ergebnismenge"));
}

TEST_F(SqlExportTest, NoStatementChangesData)
{
    // the plain keywords: the message, nothing runs
    ausfuehren(QStringLiteral("delete from SQL_TEST"));
    // A single space after delete is enough for the check to catch it. The same statement with a
    // line break, in the list below, gets past it and is left to the transaction.
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die angegebene SQL-Anweisung enthält Befehle")));
    EXPECT_EQ(zeilen(), 2);

    // statements the keyword check lets through: the read-only transaction
    // refuses them
    const QStringList versuche{
        QStringLiteral("delete\nfrom SQL_TEST"),
        QStringLiteral("update\tSQL_TEST set NAME = 'x'"),
        QStringLiteral("insert\ninto SQL_TEST values (5, 'f')"),
        QStringLiteral("select * from SQL_TEST_SCHREIBT"),
        QStringLiteral("execute procedure SQL_TEST_SCHREIBT"),
        QStringLiteral("select * from SQL_TEST_AUTONOM"),
        QStringLiteral("recreate\ntable SQL_TEST (X integer)"),
        QStringLiteral("merge into SQL_TEST t using rdb$database on 1 = 1 when matched then delete"),
        QStringLiteral("grant\nall on SQL_TEST to public"),
    };
    // number sequences are refused by the check
    ausfuehren(QStringLiteral("select gen_id(GEN_SQL_TEST, -7) from rdb$database"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die angegebene SQL-Anweisung enthält Befehle")));
    ausfuehren(QStringLiteral("alter\nsequence GEN_SQL_TEST restart with 100"));
    // Neither the step of -7 nor the restart with 100 took effect, so the sequence is still at its
    // starting value.
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_SQL_TEST, 0) from rdb$database")).toInt(), 0);
    for (const QString& sql : versuche) {
        // Remembering the count shows that each statement adds exactly one message; otherwise
        // last() might return the one from the statement before.
        const int vorher = m_boxen->count();
        ausfuehren(sql);
        EXPECT_EQ(zeilen(), 2) << qPrintable(sql);
        // An update would leave the number of rows at 2, so the content of a row is compared as
        // well.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from SQL_TEST where NR = 1 and NAME = 'eins'")).toInt(), 1);
        EXPECT_EQ(m_boxen->count(), vorher + 1) << qPrintable(sql);
        // This beginning belongs to an error from the database. The text of the check would mean
        // that the statement never reached the transaction.
        EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Fehler beim Ausführen der SQL-Anweisung")))
            << qPrintable(sql) << qPrintable(m_boxen->last().text);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'SQL_TEST'")).toInt(), 1);
    // behind the check, the transaction alone refuses PSQL blocks that write
    for (const QString& sql :
         {QStringLiteral("execute block returns (n integer) as begin in autonomous transaction do "
                         "delete from SQL_TEST; n = 1; suspend; end"),
          QStringLiteral("execute block returns (n integer) as begin execute statement 'delete from SQL_TEST'; "
                         "n = 1; suspend; end")}) {
        // The check refuses every "execute block", so these go straight to Ausfuehren, past the
        // click handler. One block writes in its own transaction, the other hides the delete in a
        // string that is run at run time; both must throw and leave two rows.
        int sekunden = 0, anzahl = 0;
        EXPECT_ANY_THROW(m_form->Abfrage()->Ausfuehren(sql, sekunden, anzahl)) << qPrintable(sql);
        EXPECT_EQ(zeilen(), 2) << qPrintable(sql);
    }
    // the window still queries afterwards
    ausfuehren(QStringLiteral("select * from SQL_TEST"));
    EXPECT_EQ(m_form->grdErgebnis->Count(), 2);
}

TEST_F(SqlExportTest, ClosingCommitsAndFreesTheQuery)
{
    ausfuehren(QStringLiteral("select * from SQL_TEST"));
    // The transaction stays open while the result is on show; Beenden ends it and closes the
    // query.
    EXPECT_TRUE(m_form->Abfrage()->Transaktion()->active());
    m_form->Abfrage()->Beenden();
    EXPECT_FALSE(m_form->Abfrage()->Transaktion()->active());
    EXPECT_FALSE(m_form->Abfrage()->Query()->active());
    // "Exportieren" without a result
    m_form->btnExportierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."));
}

TEST_F(SqlExportTest, SqlDisplay)
{
    // No owner is passed, so the unique_ptr has to delete the form.
    std::unique_ptr<TFSQL_Anzeige> a(TFSQL_Anzeige::CreateSQL(
        nullptr, {QStringLiteral("select *"), QStringLiteral("from SQL_TEST")}, QStringLiteral("qryTest"),
        QStringLiteral("Artikelliste")));
    // The show handler is called by hand and fills the title, the text and the component panel.
    a->FQuorForm_MVShow();
    EXPECT_EQ(a->ipKopf->Title(), QStringLiteral("SQL-Anzeige Formular \"Artikelliste\""));
    // The statement is passed as a list of lines, which the field shows joined with line breaks.
    EXPECT_EQ(a->memSQL->toPlainText(), QStringLiteral("select *\nfrom SQL_TEST"));
    // isHidden tells whether the panel itself was hidden. isVisible would also be false when
    // merely the window around it is not on screen.
    EXPECT_TRUE(a->ipKomponente->isHidden());
    // The handler asks this global callback, so it has to run again for the panel to appear. The
    // callback is cleared right afterwards because it would otherwise stay set for later tests.
    SQL_Anzeige_Administratormodus = [] { return true; };
    a->FQuorForm_MVShow();
    SQL_Anzeige_Administratormodus = nullptr;
    EXPECT_FALSE(a->ipKomponente->isHidden());
    EXPECT_EQ(a->edtKomponente->text(), QStringLiteral("qryTest"));
    EXPECT_EQ(a->caption(), QStringLiteral("SQL-Anzeige"));
}

TEST_F(SqlExportTest, NoStatementMovesANumberSequence)
{
    // These sequences are not created by the fixture and may stand at any number, so the test
    // compares with the value before. GEN_SQL_TEST is new for each test and can be compared with
    // 0.
    const qint64 druck = nummer("GEN_DRUCKID");
    const qint64 parameter = nummer("GEN_SYSTEMPARAMETER");
    const QStringList versuche{
        QStringLiteral("select '/*', gen_id(GEN_DRUCKID, 1000), '*/' from rdb$database"),
        QStringLiteral("select '--', next value for GEN_DRUCKID from rdb$database"),
        // a plain call of a procedure, view or function that takes numbers
        QStringLiteral("execute procedure SYSTEMPARAMETER_NEXTNUMMER"),
        QStringLiteral("select * from SQL_TEST_NUMMER"),
        QStringLiteral("select * from \"SQL_TEST_INDIREKT\""),
        QStringLiteral("select N from sql_test_sicht"),
    };
    // The refusal has to come from the check, before anything runs, because a sequence step is not
    // undone by a rollback. For the last statement the check must fold sql_test_sicht to upper
    // case and follow the view through both procedures to the sequence.
    for (const QString& sql : versuche) {
        const int vorher = m_boxen->count();
        ausfuehren(sql);
        // ASSERT stops here, since without a new message the next line would judge an old one.
        ASSERT_EQ(m_boxen->count(), vorher + 1) << qPrintable(sql);
        EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die angegebene SQL-Anweisung enthält Befehle")))
            << qPrintable(sql) << qPrintable(m_boxen->last().text);
    }
    EXPECT_EQ(nummer("GEN_DRUCKID"), druck);
    EXPECT_EQ(nummer("GEN_SYSTEMPARAMETER"), parameter);
    EXPECT_EQ(nummer("GEN_SQL_TEST"), 0);
    // the same names in texts and comments, and other objects, still run
    ausfuehren(QStringLiteral("select 'SQL_TEST_NUMMER' as N from SQL_TEST /* SQL_TEST_SICHT */"));
    // One row for each row of SQL_TEST shows that the query really ran.
    EXPECT_EQ(m_form->grdErgebnis->Count(), 2);
}

TEST_F(SqlExportTest, EveryQueryShowsItsOwnRows)
{
    ausfuehren(QStringLiteral("select NR, NAME from SQL_TEST order by NR"));
    ASSERT_EQ(m_form->grdErgebnis->Count(), 2);

    // F9 again with other columns: the new rows, not empty ones
    ausfuehren(QStringLiteral("select NAME as BEZEICHNUNG, NR * 10 as ZEHNFACH from SQL_TEST order by NR desc"));
    EXPECT_EQ(m_form->ipErgebnis->Title(),
              QStringLiteral("Ergebnismenge [Anzahl Datensätze: 2 | Ausführungszeit: 0 Sekunden]"));
    ASSERT_EQ(m_form->grdErgebnis->Count(), 2);
    // The columns of the first query have to be replaced, not added to; otherwise there would be
    // four.
    EXPECT_EQ(m_form->grdErgebnis->Columns().Count(), 2);
    EXPECT_EQ(m_form->grdErgebnis->GetAsStringByIndex(0, QStringLiteral("BEZEICHNUNG")), QStringLiteral("zwei"));
    // Sorted by NR descending, index 1 is the row with NR 1, and 1 * 10 gives 10.
    EXPECT_EQ(m_form->grdErgebnis->GetAsStringByIndex(1, QStringLiteral("ZEHNFACH")), QStringLiteral("10"));
    // and the same statement a third time
    ausfuehren(QStringLiteral("select NAME as BEZEICHNUNG, NR * 10 as ZEHNFACH from SQL_TEST order by NR desc"));
    ASSERT_EQ(m_form->grdErgebnis->Count(), 2);
    EXPECT_EQ(m_form->grdErgebnis->GetAsStringByIndex(1, QStringLiteral("BEZEICHNUNG")), QStringLiteral("eins"));

    // a failed query leaves no rows of the one before, and the export agrees
    ausfuehren(QStringLiteral("select * from GIBT_ES_NICHT"));
    // The failed query clears the columns along with the rows, and the export then has to report
    // that there is no data instead of offering the earlier result.
    EXPECT_EQ(m_form->grdErgebnis->Count(), 0);
    EXPECT_EQ(m_form->grdErgebnis->Columns().Count(), 0);
    m_form->btnExportierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."));
    ausfuehren(QStringLiteral("select NR from SQL_TEST"));
    // A failure must not block the window: the next query fills the grid again.
    EXPECT_EQ(m_form->grdErgebnis->Count(), 2);
}

TEST_F(SqlExportTest, ColumnsShowTitlesAndValuesWhole)
{
    const QString lang = QStringLiteral("Eine Bezeichnung, breiter als eine Spalte von Haus aus");
    ausfuehren(QStringLiteral("select NR, cast('%1' as varchar(100)) as TEXT, "
                              "1 as EINE_SPALTE_MIT_LANGEM_NAMEN from SQL_TEST").arg(lang));
    // The reference is used again after the second query below, so it relies on the window keeping
    // the same grid object.
    mv::comp::TwowDBGrid& g = *m_form->grdErgebnis;
    ASSERT_EQ(g.Columns().Count(), 3);
    // Cells and titles have fonts of their own, so each text is measured with the font it is drawn
    // in.
    const QFontMetrics zellen(g.Font());
    const QFontMetrics titel(g.TitleFont());
    // Column 1 is wide because of its value, its title being just TEXT. Column 2 is wide because
    // of its title, its value being a single 1. Together they show that the larger of the two
    // decides.
    EXPECT_GT(g.Columns().Items(1)->Width(), zellen.horizontalAdvance(lang));
    EXPECT_GT(g.Columns().Items(2)->Width(), titel.horizontalAdvance(QStringLiteral("EINE_SPALTE_MIT_LANGEM_NAMEN")));
    // a short column stays narrow
    EXPECT_LT(g.Columns().Items(0)->Width(), 100);
    // a very long text stops at a width that leaves room for the others
    ausfuehren(QStringLiteral("select cast('%1' as varchar(2000)) as T from rdb$database").arg(QString(1500, u'x')));
    // The 1500 characters would need far more room, so the width is exactly the upper limit of
    // 500.
    EXPECT_EQ(g.Columns().Items(0)->Width(), 500);
}
