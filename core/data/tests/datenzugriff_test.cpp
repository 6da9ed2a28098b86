// The shared database steps: the number of a new row from its numbering
// procedure, the rows of a select, the short committed steps and the bound
// date values.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/data/datenzugriff.h"
#include "fixture.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using mv::db::Transaction;

class DatenzugriffTest : public DataGlobalTest {
protected:
    void SetUp() override
    {
        DataGlobalTest::SetUp();
        exec(QStringLiteral("create procedure T_EINE_AUSGABE returns (WERT integer) as begin WERT = 41; end"));
        exec(QStringLiteral("create procedure T_ZWEI_AUSGABEN returns (A integer, B integer) as begin A = 1; B = 2; "
                            "end"));
        exec(QStringLiteral("create procedure T_KEINE_AUSGABE as begin end"));
        t = std::make_unique<Transaction>();
        t->setDefaultDatabase(m_db.get());
        t->setParams(datenzugriff::rcParameter());
    }
    void TearDown() override
    {
        if (t->active())
            t->rollback();
        t.reset();
        DataGlobalTest::TearDown();
    }
    void einfuegen(int nr)
    {
        mv::db::Statement s(m_db.get(), t.get());
        s.setSql(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (%1, 'x')").arg(nr));
        s.execQuery();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEITNR > 1000")).toInt(); }
    std::unique_ptr<Transaction> t;
};

TEST_F(DatenzugriffTest, TheNumberComesFromTheProceduresOutput)
{
    const int erste = datenzugriff::naechsteNummer(t.get(), QStringLiteral("FORMULARE_NEXTNUMMER"));
    EXPECT_EQ(datenzugriff::naechsteNummer(t.get(), QStringLiteral("FORMULARE_NEXTNUMMER")), erste + 1);
    // SP_GEN_…_ID answers in ID, another procedure in its only output
    EXPECT_GT(datenzugriff::naechsteNummer(t.get(), QStringLiteral("SP_GEN_SONDERZEICHEN_ID")), 0);
    EXPECT_EQ(datenzugriff::naechsteNummer(t.get(), QStringLiteral("T_EINE_AUSGABE")), 41);
    // no output to take, or no way to tell which one: an error, nothing guessed
    EXPECT_THROW(datenzugriff::naechsteNummer(t.get(), QStringLiteral("T_ZWEI_AUSGABEN")), mv::db::Error);
    EXPECT_THROW(datenzugriff::naechsteNummer(t.get(), QStringLiteral("T_KEINE_AUSGABE")), mv::db::Error);
    EXPECT_THROW(datenzugriff::naechsteNummer(nullptr, QStringLiteral("FORMULARE_NEXTNUMMER")), mv::db::Error);
    EXPECT_FALSE(t->active());
}

TEST_F(DatenzugriffTest, TheNumberJoinsRunningWorkOrTakesAStepOfItsOwn)
{
    // outside any work: a short step of its own, committed
    datenzugriff::naechsteNummer(t.get(), QStringLiteral("FORMULARE_NEXTNUMMER"));
    EXPECT_FALSE(t->active());

    // inside running work it is part of it: nothing of the work is committed
    t->start();
    einfuegen(1001);
    datenzugriff::naechsteNummer(t.get(), QStringLiteral("FORMULARE_NEXTNUMMER"));
    EXPECT_TRUE(t->active());
    t->rollback();
    EXPECT_EQ(zeilen(), 0);

    // begun anew: what was pending is committed first, the step ends committed
    t->start();
    einfuegen(1002);
    datenzugriff::naechsteNummer(t.get(), QStringLiteral("FORMULARE_NEXTNUMMER"), TransaktionsBeginn::Neu);
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(DatenzugriffTest, CommittedStepsCommitWhatWasPendingAndTheirOwn)
{
    t->start();
    einfuegen(1001);
    EXPECT_EQ(datenzugriff::festSchreiben(
                  t.get(), QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR, TAETIGKEIT) values (:NR, 'y')"),
                  {{QStringLiteral("NR"), 1002}}),
              1);
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(datenzugriff::festLesen(t.get(), QStringLiteral("select count(*) from UPDATEPROTOKOLL where "
                                                              "TAETIGKEITNR > :NR"),
                                      {{QStringLiteral("NR"), 1000}})
                  .toInt(),
              2);
    EXPECT_EQ(datenzugriff::festProzedurAusgabe(t.get(), QStringLiteral("T_EINE_AUSGABE"), {}, QStringLiteral("WERT"))
                  .toInt(),
              41);
    EXPECT_FALSE(t->active());

    // a failing step is rolled back, the error reaches the caller
    EXPECT_THROW(datenzugriff::festSchreiben(t.get(), QStringLiteral("insert into KEINE_TABELLE values (1)")),
                 std::exception);
    EXPECT_FALSE(t->active());
}

TEST_F(DatenzugriffTest, RowsComeWithTheirValuesByFieldName)
{
    {
        TransaktionsWaechter ta(t.get());
        einfuegen(1001);
        einfuegen(1002);
        einfuegen(1003);
        ta.festschreiben();
    }
    const QString sql = QStringLiteral("select TAETIGKEITNR, TAETIGKEIT, cast(null as varchar(10)) as LEER, "
                                       "TAETIGKEITNR * 2 as doppelt, TAETIGKEITNR * 3 as \"Dreifach\" "
                                       "from UPDATEPROTOKOLL where TAETIGKEITNR between :VON and :BIS "
                                       "order by TAETIGKEITNR desc");
    const struct {
        int von, bis;
        QList<int> nummern;
    } faelle[] = {
        {1001, 1003, {1003, 1002, 1001}},
        {1002, 1002, {1002}},
        {1004, 1010, {}},   // nothing found: no rows, no error
    };
    for (const auto& f : faelle) {
        const QList<QVariantMap> zeilen = datenzugriff::zeilenLesen(
            t.get(), sql, {{QStringLiteral("VON"), f.von}, {QStringLiteral("BIS"), f.bis}});
        QList<int> nummern;
        for (const QVariantMap& z : zeilen)
            nummern << z.value(QStringLiteral("TAETIGKEITNR")).toInt();
        EXPECT_EQ(nummern, f.nummern) << f.von << "-" << f.bis;
        // field names in upper case, also a quoted one
        for (const QVariantMap& z : zeilen) {
            EXPECT_EQ(z.keys(), (QStringList{QStringLiteral("DOPPELT"), QStringLiteral("DREIFACH"),
                                             QStringLiteral("LEER"), QStringLiteral("TAETIGKEIT"),
                                             QStringLiteral("TAETIGKEITNR")}));
            EXPECT_EQ(z.value(QStringLiteral("TAETIGKEIT")).toString(), QStringLiteral("x"));
            EXPECT_EQ(z.value(QStringLiteral("DOPPELT")).toInt(), 2 * z.value(QStringLiteral("TAETIGKEITNR")).toInt());
            EXPECT_EQ(z.value(QStringLiteral("DREIFACH")).toInt(), 3 * z.value(QStringLiteral("TAETIGKEITNR")).toInt());
            // NULL is no value, not an empty text
            EXPECT_TRUE(z.contains(QStringLiteral("LEER")));
            EXPECT_FALSE(z.value(QStringLiteral("LEER")).isValid());
        }
        // outside any work: a short step of its own, committed
        EXPECT_FALSE(t->active());
    }
}

TEST_F(DatenzugriffTest, RowsAreReadAsPartOfRunningWorkOrInAStepOfTheirOwn)
{
    const QString sql = QStringLiteral("select TAETIGKEITNR from UPDATEPROTOKOLL where TAETIGKEITNR > :NR");
    const QVariantMap werte{{QStringLiteral("NR"), 1000}};
    // inside running work: its rows not committed yet are seen, nothing is
    // committed (the work's guard rolls it back)
    {
        TransaktionsWaechter ta(t.get());
        einfuegen(1001);
        EXPECT_EQ(datenzugriff::zeilenLesen(t.get(), sql, werte).size(), 1);
        EXPECT_TRUE(t->active());
    }
    EXPECT_EQ(zeilen(), 0);

    // begun anew: what was pending is committed first, the step ends committed
    t->start();
    einfuegen(1002);
    EXPECT_EQ(datenzugriff::zeilenLesen(t.get(), sql, werte, TransaktionsBeginn::Neu).size(), 1);
    EXPECT_FALSE(t->active());
    EXPECT_EQ(zeilen(), 1);

    // a failing read reaches the caller: a step of its own is rolled back,
    // running work is left to the one that started it
    EXPECT_THROW(datenzugriff::zeilenLesen(t.get(), QStringLiteral("select * from KEINE_TABELLE")), std::exception);
    EXPECT_FALSE(t->active());
    TransaktionsWaechter ta(t.get());
    einfuegen(1003);
    EXPECT_THROW(datenzugriff::zeilenLesen(t.get(), QStringLiteral("select KEINE_SPALTE from UPDATEPROTOKOLL")),
                 std::exception);
    EXPECT_TRUE(t->active());
    ta.festschreiben();
    EXPECT_EQ(zeilen(), 2);
}

TEST_F(DatenzugriffTest, KeptQueriesArePreparedOnceAndTakeNewValuesInEveryTransaction)
{
    {
        TransaktionsWaechter ta(t.get());
        einfuegen(1001);
        einfuegen(1002);
        ta.festschreiben();
    }
    datenzugriff::TGemerkteAbfragen abfragen(t.get());
    const QString sql = QStringLiteral("select TAETIGKEIT from UPDATEPROTOKOLL where TAETIGKEITNR = :NR");
    const auto lesen = [&](int nr) {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        mv::db::Query& q = abfragen.abfrage(sql, {{QStringLiteral("NR"), nr}});
        q.open();
        const QString text = q.eof() ? QStringLiteral("-") : q.fieldByName(QStringLiteral("TAETIGKEIT")).asString();
        ta.festschreiben();
        return std::make_pair(&q, text);
    };
    const auto [erste, a] = lesen(1001);
    EXPECT_EQ(a, QStringLiteral("x"));
    EXPECT_TRUE(erste->prepared());
    // the transaction ended: the same statement, still prepared, the next value bound
    const auto [zweite, b] = lesen(1003);
    EXPECT_EQ(zweite, erste);
    EXPECT_TRUE(zweite->prepared());
    EXPECT_EQ(b, QStringLiteral("-"));
    // left open by its caller: closed before it runs again
    {
        TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
        abfragen.abfrage(sql, {{QStringLiteral("NR"), 1001}}).open();
        mv::db::Query& q = abfragen.abfrage(sql, {{QStringLiteral("NR"), 1002}});
        q.open();
        EXPECT_FALSE(q.eof());
        ta.festschreiben();
    }
    // another text is another statement
    EXPECT_NE(&abfragen.abfrage(QStringLiteral("select count(*) from UPDATEPROTOKOLL")), erste);
}

TEST_F(DatenzugriffTest, DatesAndSettings)
{
    const QDate tag(2024, 2, 29);
    EXPECT_EQ(datenzugriff::datumWert(tag), QVariant(tag.startOfDay()));
    EXPECT_TRUE(datenzugriff::datumWert(QDate()).isNull());
    const struct {
        QVariant wert;
        QDate datum;
    } faelle[] = {
        {QVariant(tag), tag},
        {QVariant(QDateTime(tag, QTime(13, 5))), tag},
        {QVariant(), QDate()},
        {QVariant(QMetaType::fromType<QDateTime>()), QDate()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(datenzugriff::alsDatum(f.wert), f.datum) << f.wert.toString().toStdString();
    EXPECT_EQ(datenzugriff::einstellung(QStringLiteral("  J "), "N"), QStringLiteral("J"));
    EXPECT_EQ(datenzugriff::einstellung(QStringLiteral("   "), "N"), QStringLiteral("N"));
}

} // namespace
