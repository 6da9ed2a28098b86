// The database's part of planning: what an operation has used of its time,
// the order position of a part, the default base date, comma lists of
// numbers, removing the disposition plans of a position, and one work
// centre per planning group.
#include <gtest/gtest.h>

#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

class PlanungProzeduren : public PlanungTest {};

// Booked time beyond the target: with the deduction the rest falls below 0
// (readers count it as 0), without it the rest is the whole target.
TEST_F(PlanungProzeduren, UsedTimeOfAnOperation)
{
    kostenstelle(100, "Laser", 8, 1, 0);
    position(1, QDate(2027, 3, 12), 1, "HAUPT");
    arbeitsgang(10, 1, 10, 100, 60);
    exec(QStringLiteral("update KOSTRES set RZEIT = 15 where NUMMER = 10"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (1, 10, 20, 50)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (2, 11, 500, 500)"));
    const QString sql = QStringLiteral("select cast(O_DZEIT_SOLL as integer) || '/' || cast(O_DZEIT_IST as integer) "
                                       "|| '/' || cast(O_DZEIT_REST as integer) from KOSTRES_GET_ZEITVERBRAUCH_SUMME(10, 'J')");
    EXPECT_EQ(scalar(sql).toString(), QStringLiteral("75/70/5"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (3, 10, 0, 10)"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select O_DZEIT_REST from KOSTRES_GET_ZEITVERBRAUCH_SUMME(10, 'J')")).toDouble(),
                     -5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select O_DZEIT_REST from KOSTRES_GET_ZEITVERBRAUCH_SUMME(10, 'N')")).toDouble(),
                     75);
}

// A sub-part answers with its root's order position; a part in no tree
// with nothing.
TEST_F(PlanungProzeduren, OrderPositionOfAPart)
{
    position(3, QDate(2027, 3, 12), 1, "HAUPT");
    knoten(2, 1, "UNTER");
    knoten(4, 2, "UNTERUNTER");
    EXPECT_EQ(scalar(QStringLiteral("select AUFTRAGNR || '/' || AUFPOS from KOSTRES_GET_AUFPOS(4)")).toString(),
              QStringLiteral("900/3"));
    EXPECT_TRUE(scalar(QStringLiteral("select AUFTRAGNR from KOSTRES_GET_AUFPOS(77)")).isNull());
}

// The default base date is the internal date, else the due date.
TEST_F(PlanungProzeduren, DefaultBaseDate)
{
    position(1, QDate(2027, 3, 12), 1, "HAUPT");
    EXPECT_EQ(datum(QStringLiteral("select O_DTERMIN from TERMINIERUNG_BASISTERMIN(900, 1)")).date(), QDate(2027, 3, 12));
    exec(QStringLiteral("update AUFPOS set INTERNERTERMIN = null, TERMIN = '2027-04-01'"));
    EXPECT_EQ(datum(QStringLiteral("select O_DTERMIN from TERMINIERUNG_BASISTERMIN(900, 1)")).date(), QDate(2027, 4, 1));
}

TEST_F(PlanungProzeduren, CommaListOfNumbers)
{
    EXPECT_EQ(scalar(QStringLiteral("select list(RESULT, ':') from SPLIT_STRING_RESULT_INTEGER(' 3, 15,,7 ')")).toString(),
              QStringLiteral("3:15:7"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPLIT_STRING_RESULT_INTEGER('')")), 0);
    // no number: refused by the database, never read as something else
    EXPECT_ANY_THROW(exec(QStringLiteral("select * from SPLIT_STRING_RESULT_INTEGER('1) or (1=1')")));
}

// Deleting a position's disposition drops the heads and rows of its plans,
// those of other positions stay.
TEST_F(PlanungProzeduren, PlansOfAPositionGo)
{
    exec(QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) values "
                        "(1, 50, 900, 1)"));
    exec(QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) values "
                        "(2, 51, 900, 2)"));
    exec(QStringLiteral("insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, HAUPTTEILEID, LFDNR) values (1, 50, 7, 1)"));
    exec(QStringLiteral("insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, HAUPTTEILEID, LFDNR) values (2, 51, 8, 1)"));
    T_dataGesamtArbPlan plan;
    EXPECT_TRUE(*plan._Ist_GesamtArbPlan_Dispo(7));
    ASSERT_TRUE(plan._Loesche_GesamtArbPlan_Dispo_AufPos(900, 1));
    EXPECT_FALSE(*plan._Ist_GesamtArbPlan_Dispo(7));
    EXPECT_TRUE(*plan._Ist_GesamtArbPlan_Dispo(8));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 1);
    EXPECT_EQ(*plan._GesamtArbPlan_Dispo_Vorhanden(8), 51);
    EXPECT_EQ(*plan._GesamtArbPlan_Dispo_Vorhanden(9), -1);
}

// A work centre counts once in a planning group (twice would double its
// capacity); in another group it may stand again.
TEST_F(PlanungProzeduren, WorkCentreOncePerPlanningGroup)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Biegen')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (2, 2, 'Laser')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (1, 1, 200)"));
    EXPECT_ANY_THROW(exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, "
                                         "NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) values (2, 1, 200)")));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (3, 2, 200)"));
    EXPECT_FALSE(scalar(QStringLiteral("select USERNAME from KOSTENSTGRUPPE_PLANUNG where NUMMER = 1")).toString().isEmpty());
}

} // namespace
