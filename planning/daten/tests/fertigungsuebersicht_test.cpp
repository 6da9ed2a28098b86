// The production overview: refused queries, the order clause, the progress
// per work centre and per planning group of a position, and the print
// tables with their 30 places.
#include <gtest/gtest.h>

#include "planning/daten/fertigungsuebersicht.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// The tests run the overview service against one order with two positions and check what it
// returns, refuses or writes. SetUp builds the rows, filter() narrows a query to that order, and
// lesen() turns filter and options into positions. Printing works on positions that a read has
// returned, so a read comes first. Due dates and start dates are offsets from kTermin, so moving
// it shifts them together and the expected results stay valid.
const QDate kTermin(2027, 3, 19);

class Fertigungsuebersicht : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'Kunde A')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        // position 1 with work steps at 5 (target 0) and 3, position 2 without any
        position(1, kTermin, 1, "WINKEL");
        // Due a week after position 1, so an upper date limit of kTermin keeps position 1 and
        // drops this one.
        position(2, kTermin.addDays(7), 2, "BLECH");
        kostenstelle(5, "Laser", 8, 1, 0);
        kostenstelle(3, "Biegen", 8, 1, 0);
        arbeitsgang(1, 1, 10, 5, 0, QDateTime(kTermin.addDays(-3), QTime(8, 0)));
        arbeitsgang(2, 1, 20, 3, 90, QDateTime(kTermin.addDays(-2), QTime(8, 0)));
        // Books 30 minutes of work and 10 of set-up on operation 2. Both count as used time, so
        // its target of 90 shows 40 used and 50 open.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGZEIT, RUESTZEIT) values (1, 2, '3', 30, "
                            "10)"));
        // Record number and running number differ, so the tests can tell them apart: the options
        // pick the group by 7, while the result is keyed by 4.
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (7, 4, 'Umformen')"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, "
                            "KOSTENSTNR) values (1, 7, 3)"));
    }
    // The order number alone makes this a valid query. The production state is set to 0 so that it
    // doesn't narrow the result.
    TFertFilter filter()
    {
        TFertFilter f;
        f.AuftragNr = QStringLiteral("900");
        f.Fertigungsstatus = 0;
        return f;
    }
    QList<TFertPosition> lesen(const TFertFilter& f, const TFertOptionen& o)
    {
        const TErgebnis<QList<TFertPosition>> e = dienst.Lesen(f, FertUebersicht_Sortierliste(), false, o);
        // EXPECT instead of ASSERT, because ASSERT may only stand in functions that return void.
        // After a failed read the caller gets an empty list, so tests check the size before they
        // use at().
        EXPECT_TRUE(e) << e.Meldung().toStdString() << e.Detail().toStdString();
        return e ? *e : QList<TFertPosition>();
    }
    TFertigungsuebersichtDienst dienst;
};

TEST_F(Fertigungsuebersicht, QueriesWithoutACriterionOrWithBadInputAreRefused)
{
    TFertFilter ohne;
    ohne.Lieferstatus = 0;
    ohne.Fertigungsstatus = 0;
    TFertFilter start = filter();
    // The order number is a criterion, yet a start date still needs a due date beside it, so this
    // filter must be refused.
    start.VonStart = kTermin;
    TFertFilter auftrag = filter();
    auftrag.AuftragNr = QStringLiteral("900') or ('1'='1");
    struct Fall {
        const char* fall;
        TFertFilter filter;
        const char* meldung;
    } faelle[] = {{"no criterion", ohne, "Bitte setzen Sie mindestens 1 Filterkriterium."},
                  {"start without customer date", start,
                   "Starttermine können nur gefiltert werden, wenn auch ein interner Termin oder ein Kundentermin "
                   "gesetzt ist."},
                  {"order number", auftrag, "Bitte geben Sie eine gültige Auftragsnummer ein."}};
    for (const Fall& c : faelle) {
        // A refusal is recognised by its message; the case name is printed when the comparison
        // fails.
        const TErgebnis<QList<TFertPosition>> e = dienst.Lesen(c.filter, FertUebersicht_Sortierliste(), false, {});
        EXPECT_EQ(e.Meldung(), QString::fromUtf8(c.meldung)) << c.fall;
    }
    // the initial delivery state alone is a criterion; a start date with a
    // customer date runs
    ohne.Lieferstatus = 1;
    EXPECT_EQ(lesen(ohne, {}).size(), 2);
    start.BisTermin = kTermin;
    start.VonStart = kTermin.addDays(-10);
    // Position 1 remains: it is due on the limit itself and both its starts, 3 and 2 days earlier,
    // lie after the lower bound. Position 2 is due 7 days too late.
    EXPECT_EQ(lesen(start, {}).size(), 1);
}

TEST_F(Fertigungsuebersicht, TheOrderClauseFromTheSortList)
{
    QList<TFertSortierung> l = FertUebersicht_Sortierliste();
    EXPECT_EQ(FertUebersicht_Sortierklausel(l, false), QStringLiteral("order by A.INTERNERTERMIN asc"));
    for (TFertSortierung& e : l)
        e.Aktiv = e.Text == QLatin1String("Auftrag");
    // One entry can stand for several columns, and each column needs its own desc, since SQL
    // applies the direction to a single column.
    EXPECT_EQ(FertUebersicht_Sortierklausel(l, true), QStringLiteral("order by A.AUFTRAGNR desc, A.AUFPOS desc"));
    for (TFertSortierung& e : l)
        e.Aktiv = false;
    // With no entry active, the first one in the list decides, so after the swap the clause names
    // the customer instead of the date.
    std::swap(l[0], l[2]);
    EXPECT_EQ(FertUebersicht_Sortierklausel(l, false), QStringLiteral("order by K.SUCHNAME asc"));
    // The entry is active but not one of the service's own, so its column text must not appear in
    // the clause.
    l << TFertSortierung{QStringLiteral("fremd"), QStringLiteral("1; drop table AUFPOS"), true};
    EXPECT_FALSE(FertUebersicht_Sortierklausel(l, false).contains(QStringLiteral("drop")));

    l = FertUebersicht_Sortierliste();
    for (TFertSortierung& e : l)
        e.Aktiv = e.Text == QLatin1String("Auftrag");
    const TErgebnis<QList<TFertPosition>> e = dienst.Lesen(filter(), l, true, {});
    ASSERT_TRUE(e) << e.Detail().toStdString();
    ASSERT_EQ(e->size(), 2);
    // Both positions belong to order 900, so the descending position number decides and position 2
    // comes first.
    EXPECT_EQ(e->at(0).ArtikelNr, QStringLiteral("BLECH"));
    EXPECT_EQ(e->at(1).ArtikelNr, QStringLiteral("WINKEL"));
    EXPECT_EQ(e->at(1).Kunde, QStringLiteral("Kunde A"));
    EXPECT_EQ(e->at(1).Termin, kTermin);
}

TEST_F(Fertigungsuebersicht, ProgressPerWorkCentreAndPerGroup)
{
    TFertOptionen o;
    o.Ansicht = TFertAnsicht::Kostenstellen;
    QList<TFertPosition> p = lesen(filter(), o);
    ASSERT_EQ(p.size(), 2);
    ASSERT_EQ(p.at(0).Stellen.size(), 2);
    const TFertStelle laser = p.at(0).Stellen.value(5);
    // A target of 0 is reported as 0.01, while the open time stays 0. The open time is therefore
    // not simply target minus used time here.
    EXPECT_DOUBLE_EQ(laser.Soll, 0.01);
    EXPECT_DOUBLE_EQ(laser.Offen, 0);
    EXPECT_EQ(laser.Titel, QStringLiteral("Kst. 5~Laser"));
    EXPECT_EQ(laser.Start.date(), kTermin.addDays(-3));
    EXPECT_EQ(laser.Erledigt, QStringLiteral("N"));
    const TFertStelle biegen = p.at(0).Stellen.value(3);
    EXPECT_DOUBLE_EQ(biegen.Soll, 90);
    EXPECT_DOUBLE_EQ(biegen.Ist, 40);
    EXPECT_DOUBLE_EQ(biegen.Offen, 50);
    // work centre 5 came first, 3 takes the first place
    EXPECT_EQ(FertUebersicht_Stellen(p), (QList<int>{3, 5}));

    // the earliest start must lie in the range: the laser's lies before it
    o.StartVom = kTermin.addDays(-2);
    p = lesen(filter(), o);
    EXPECT_EQ(p.at(0).Stellen.keys(), QList<int>{3});
    // only done work steps: none
    o.StartVom = QDate();
    TFertFilter f = filter();
    f.AGErledigt = QStringLiteral("J");
    // Both operations are not done, so no work centre is left, but the position itself stays in
    // the list and at(0) is valid.
    EXPECT_TRUE(lesen(f, o).at(0).Stellen.isEmpty());

    // the group view: position 2 has no value in the group and goes
    o.Ansicht = TFertAnsicht::Gruppen;
    o.Gruppen = {7};
    p = lesen(filter(), o);
    ASSERT_EQ(p.size(), 1);
    // The places are now keyed by the group's running number 4, not by the work centre or the
    // record number 7.
    ASSERT_EQ(p.at(0).Stellen.keys(), QList<int>{4});
    EXPECT_EQ(p.at(0).Stellen.value(4).Titel, QStringLiteral("Umformen"));
    // Only work centre 3 belongs to the group, so its 90 minutes make up the whole target.
    EXPECT_DOUBLE_EQ(p.at(0).Stellen.value(4).Soll, 90);
    o.NurMitGruppenwerten = false;
    EXPECT_EQ(lesen(filter(), o).size(), 2);
}

TEST_F(Fertigungsuebersicht, ThePrintTablesHoldThirtyPlaces)
{
    // 31 work centres on position 1
    for (int k = 10; k < 39; ++k) {
        kostenstelle(k, "Platz", 8, 1, 0);
        arbeitsgang(100 + k, 1, 100 + k, k, 60, QDateTime(kTermin.addDays(-1), QTime(8, 0)));
    }
    TFertOptionen o;
    o.Ansicht = TFertAnsicht::Kostenstellen;
    const QList<TFertPosition> p = lesen(filter(), o);
    ASSERT_EQ(FertUebersicht_Stellen(p).size(), 31);
    const TErgebnis<int> titel = dienst.Druckdaten_Schreiben(7, p, o.Ansicht);
    ASSERT_TRUE(titel) << titel.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_FERTUEBER_TITEL where USERNR = '7'")), 2);
    // The places follow the ascending numbers: 3, 5, then 10 to 37. Place 30 is thus 37, and 38
    // has no place in this row. The returned number identifies the title row and links the
    // position rows to it.
    EXPECT_EQ(scalar(QStringLiteral("select KG001_VORGABEZEIT || '|' || KG030_VORGABEZEIT from DRUCK_FERTUEBER_TITEL "
                                    "where NUMMER = %1")
                         .arg(*titel))
                  .toString(),
              QStringLiteral("3 Biegen|37 Platz"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_FERTUEBER_KG where USERNR = 7 and NUMMER_TITEL = %1")
                         .arg(*titel)),
              2);
    // place 1 is work centre 3, place 2 work centre 5 (0.01 for its target 0)
    EXPECT_EQ(scalar(QStringLiteral("select cast(KG001_VORGABEZEIT as integer) || '/' || cast(KG001_OFFENE_ZEIT as "
                                    "integer) || '/' || KG001_AG_ERLEDIGT || '/' || KG002_VORGABEZEIT from "
                                    "DRUCK_FERTUEBER_KG where AUFTRAGPOS = 1"))
                  .toString()
                  .left(9),
              QStringLiteral("90/50/N/0"));

    // only orders: every place empty; printing again replaces the user's rows
    ASSERT_TRUE(dienst.Druckdaten_Schreiben(7, p, TFertAnsicht::NurAuftraege));
    // The count covers all users and is still 2, not 4, so the rows of the first print are gone.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_FERTUEBER_TITEL")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_FERTUEBER_KG where KG001_VORGABEZEIT = 0 and "
                                    "KG001_AG_ERLEDIGT = 'N' and KG001_FRUEHESTER_STARTTERMIN is null")),
              2);
}

} // namespace
