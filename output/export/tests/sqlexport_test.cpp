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
        exec(QStringLiteral("CREATE PROCEDURE SQL_TEST_AUTONOM RETURNS (N INTEGER) AS BEGIN "
                            "IN AUTONOMOUS TRANSACTION DO INSERT INTO SQL_TEST VALUES (8, 'autonom'); "
                            "N = 1; SUSPEND; END"));
        m_form.reset(mv::vcl::createForm<TFExport>());
    }
    void TearDown() override
    {
        m_form.reset();
        OutputTest::TearDown();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from SQL_TEST")).toInt(); }
    void ausfuehren(const QString& sql)
    {
        m_form->memSQL->setPlainText(sql);
        m_form->btnSQLAusfuehrenClick();
    }
    std::unique_ptr<TFExport> m_form;
};

} // namespace

TEST(SqlAbfrage, KeywordCheck)
{
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("select 'drop table x' from rdb$database")));
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("select 1 from t /* delete from */")));
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("update t set a = 1")));
    EXPECT_TRUE(_SQL_Nur_Abfrage(QStringLiteral("execute procedure P")));
    // number sequences stand outside transactions
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("select gen_id(G, -5) from rdb$database")));
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("select next/* x */\n value\tfor G from rdb$database")));
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("set -- x\n generator G to 0")));
    EXPECT_FALSE(_SQL_Nur_Abfrage(QStringLiteral("execute/**/block returns (n int) as begin suspend; end")));
    EXPECT_TRUE(_SQL_Nur_Abfrage(QStringLiteral("select CREATED_AT from t")));
}

TEST_F(SqlExportTest, QueryShowsCountAndTime)
{
    ausfuehren(QStringLiteral("select NR, NAME from SQL_TEST order by NR"));
    EXPECT_EQ(m_form->ipErgebnis->Title(),
              QStringLiteral("Ergebnismenge [Anzahl Datensätze: 2 | Ausführungszeit: 0 Sekunden]"));
    EXPECT_EQ(m_form->grdErgebnis->Count(), 2);
    EXPECT_EQ(m_form->grdErgebnis->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("zwei"));

    ausfuehren(QStringLiteral("   "));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine SQL-Anweisung ein."));
    ausfuehren(QStringLiteral("select * from GIBT_ES_NICHT"));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Fehler beim Ausführen der SQL-Anweisung:\r\n")));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    EXPECT_EQ(m_form->ipErgebnis->Title(), QStringLiteral("Ergebnismenge"));
}

TEST_F(SqlExportTest, NoStatementChangesData)
{
    // the plain keywords: the message, nothing runs
    ausfuehren(QStringLiteral("delete from SQL_TEST"));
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
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_SQL_TEST, 0) from rdb$database")).toInt(), 0);
    for (const QString& sql : versuche) {
        const int vorher = m_boxen->count();
        ausfuehren(sql);
        EXPECT_EQ(zeilen(), 2) << qPrintable(sql);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from SQL_TEST where NR = 1 and NAME = 'eins'")).toInt(), 1);
        EXPECT_EQ(m_boxen->count(), vorher + 1) << qPrintable(sql);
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
    std::unique_ptr<TFSQL_Anzeige> a(TFSQL_Anzeige::CreateSQL(
        nullptr, {QStringLiteral("select *"), QStringLiteral("from SQL_TEST")}, QStringLiteral("qryTest"),
        QStringLiteral("Artikelliste")));
    a->FQuorForm_MVShow();
    EXPECT_EQ(a->ipKopf->Title(), QStringLiteral("SQL-Anzeige Formular \"Artikelliste\""));
    EXPECT_EQ(a->memSQL->toPlainText(), QStringLiteral("select *\nfrom SQL_TEST"));
    EXPECT_TRUE(a->ipKomponente->isHidden());
    SQL_Anzeige_Administratormodus = [] { return true; };
    a->FQuorForm_MVShow();
    SQL_Anzeige_Administratormodus = nullptr;
    EXPECT_FALSE(a->ipKomponente->isHidden());
    EXPECT_EQ(a->edtKomponente->text(), QStringLiteral("qryTest"));
    EXPECT_EQ(a->caption(), QStringLiteral("SQL-Anzeige"));
}
