// Overall work plans: generation from the parts tree (deepest operations
// first, one work centre's operations together), differences to the tree,
// adding, moving and staged removal, saving with the head row of a
// disposition plan written once on the first save, and generating anew.
#include <gtest/gtest.h>

#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/gesamtarbplan.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

class GesamtArbPlan : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(10, "Laser", 8, 1, 0);
        kostenstelle(20, "Kanten", 8, 1, 0);
    }
    // HAUPT (operation at 10) with the sub-part UNTER (operations at 10, 20)
    void artikelplan()
    {
        artikel("HAUPT");
        artikel("UNTER");
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'HAUPT', 10, "
                            "'UNTER', 2)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 10)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (2, 'UNTER', 20, 20)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (3, 'UNTER', 10, 10)"));
    }
    // the same as the disposition of order position 900/1
    void dispoplan()
    {
        position(1, QDate(2027, 3, 12), 1, "HAUPT");
        knoten(2, 1, "UNTER");
        arbeitsgang(11, 1, 10, 10, 30);
        arbeitsgang(22, 2, 20, 20, 30);
        arbeitsgang(21, 2, 10, 10, 30);
    }
    static QStringList folge(const TGesamtArbPlan& p)
    {
        QStringList l;
        for (const TGAPlanZeile& z : p.Plan)
            l << QStringLiteral("%1@%2:%3").arg(z.TeileNr).arg(z.KostSt).arg(z.LfdNr);
        return l;
    }
};

TEST_F(GesamtArbPlan, GeneratedFromTheArticleTree)
{
    artikelplan();
    TGesamtArbPlan p = TGesamtArbPlan::Artikel(QStringLiteral("HAUPT"));
    ASSERT_TRUE(p.Oeffnen());
    ASSERT_EQ(p.Struktur.size(), 5);
    EXPECT_TRUE(p.Struktur.at(0).Teil);
    EXPECT_EQ(p.Struktur.at(2).TeileNr, QStringLiteral("UNTER"));
    EXPECT_EQ(p.Struktur.at(2).Ebene, 2);
    EXPECT_DOUBLE_EQ(p.Struktur.at(2).Menge, 2);
    EXPECT_EQ(folge(p), (QStringList{QStringLiteral("UNTER@10:1"), QStringLiteral("HAUPT@10:2"),
                                     QStringLiteral("UNTER@20:3")}));
    EXPECT_GT(p.PlanNummer(), 0);
    EXPECT_EQ(p.StrukturDifferenzen(), 0);
    // opening writes nothing
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_GESAMT")), 0);

    ASSERT_TRUE(p.Speichern());
    TGesamtArbPlan wieder = TGesamtArbPlan::Artikel(QStringLiteral("HAUPT"));
    ASSERT_TRUE(wieder.Oeffnen());
    EXPECT_EQ(folge(wieder), folge(p));
    EXPECT_EQ(wieder.PlanNummer(), p.PlanNummer());
    EXPECT_EQ(wieder.Plan.at(0).Menge, 2);
}

// An article without bill of materials and operations: one part, an empty plan.
TEST_F(GesamtArbPlan, ArticleWithoutStructure)
{
    artikel("LEER");
    TGesamtArbPlan p = TGesamtArbPlan::Artikel(QStringLiteral("LEER"));
    ASSERT_TRUE(p.Oeffnen());
    EXPECT_EQ(p.Struktur.size(), 1);
    EXPECT_TRUE(p.Plan.isEmpty());
    ASSERT_TRUE(p.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_GESAMT")), 0);
    EXPECT_EQ(TGesamtArbPlan::Artikel(QStringLiteral(" ")).Oeffnen().Meldung(),
              QStringLiteral("Es wurde keine gültige Artikelnummer angegeben."));
    EXPECT_EQ(TGesamtArbPlan::Dispo(900, -1).Oeffnen().Meldung(),
              QStringLiteral("Es wurde keine gültige Auftragsnummer und/oder -position angegeben."));
}

// Opening without a plan twice writes no head row; the first save writes
// one head with the rows, a second save no further head.
TEST_F(GesamtArbPlan, DispositionHeadOnFirstSave)
{
    dispoplan();
    for (int i = 0; i < 2; ++i) {
        TGesamtArbPlan p = TGesamtArbPlan::Dispo(900, 1);
        ASSERT_TRUE(p.Oeffnen());
        EXPECT_EQ(p.HauptTeileID(), 1);
        EXPECT_EQ(folge(p), (QStringList{QStringLiteral("UNTER@10:1"), QStringLiteral("HAUPT@10:2"),
                                         QStringLiteral("UNTER@20:3")}));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 0);
    TGesamtArbPlan p = TGesamtArbPlan::Dispo(900, 1);
    ASSERT_TRUE(p.Oeffnen());
    ASSERT_TRUE(p.Speichern());
    ASSERT_TRUE(p.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF where AUFTRAGNR = 900 and AUFTRAGPOS = 1 "
                                    "and NUMMER_ARBEITSPLAN = %1")
                         .arg(p.PlanNummer())),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT where HAUPTTEILEID = 1")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER_KOSTRES from KOSTRES_GESAMT where LFDNR = 1")).toInt(), 21);

    // generating anew replaces plan and head on saving
    const int alt = p.PlanNummer();
    ASSERT_TRUE(p.NeuErzeugen());
    EXPECT_NE(p.PlanNummer(), alt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT where NUMMER_ARBEITSPLAN = %1").arg(alt)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 3);
}

// Removals wait for the save; added operations and moves number the plan
// 1..n; the differences to the tree are counted both ways.
TEST_F(GesamtArbPlan, EditingAStoredPlan)
{
    dispoplan();
    TGesamtArbPlan p = TGesamtArbPlan::Dispo(900, 1);
    ASSERT_TRUE(p.Oeffnen());
    ASSERT_TRUE(p.Speichern());

    p.Entfernen(0);
    EXPECT_EQ(folge(p), (QStringList{QStringLiteral("HAUPT@10:1"), QStringLiteral("UNTER@20:2")}));
    EXPECT_EQ(p.StrukturDifferenzen(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 3);
    TGesamtArbPlan ungespeichert = TGesamtArbPlan::Dispo(900, 1);
    ASSERT_TRUE(ungespeichert.Oeffnen());
    EXPECT_EQ(ungespeichert.Plan.size(), 3);

    int unter10 = -1;
    for (int i = 0; i < p.Struktur.size(); ++i)
        if (!p.Struktur[i].Teil && p.Struktur[i].TeileNr == QLatin1String("UNTER") && p.Struktur[i].KostSt == 10)
            unter10 = i;
    ASSERT_GE(unter10, 0);
    EXPECT_FALSE(p.ImPlan(unter10));
    ASSERT_TRUE(p.Hinzufuegen(unter10));
    EXPECT_EQ(p.Hinzufuegen(unter10).Meldung(),
              QStringLiteral("Der gewählte Arbeitsgang ist bereits im Gesamtarbeitsplan enthalten."));
    EXPECT_EQ(p.StrukturDifferenzen(), 0);
    p.Verschieben(2, 0);
    EXPECT_EQ(folge(p), (QStringList{QStringLiteral("UNTER@10:1"), QStringLiteral("HAUPT@10:2"),
                                     QStringLiteral("UNTER@20:3")}));
    ASSERT_TRUE(p.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 3);

    // an operation gone from the tree is surplus in the plan
    exec(QStringLiteral("delete from KOSTRES where NUMMER = 22"));
    TGesamtArbPlan q = TGesamtArbPlan::Dispo(900, 1);
    ASSERT_TRUE(q.Oeffnen());
    EXPECT_EQ(q.PlanDifferenzen(), 1);
    EXPECT_EQ(q.Plan.at(2).KostStAktuell, -1);
    EXPECT_EQ(q.AlleEntfernen(), 1);
    ASSERT_TRUE(q.Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 2);
}

// The print rows of a stored disposition plan as the order positions write
// them: the user's earlier rows go, the plan's rows keep their order, the
// operation and the position's record number.
TEST_F(GesamtArbPlan, ThePrintRowsOfADispositionPlan)
{
    dispoplan();
    TGesamtArbPlan p = TGesamtArbPlan::Dispo(900, 1);
    ASSERT_TRUE(p.Oeffnen());
    ASSERT_TRUE(p.Speichern());
    T_dataGesamtArbPlan daten;
    const TErgebnis<QList<TGAPlanZeile>> plan = daten._Get_Arbeitsplan_Struktur_Dispo(1);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(daten._GA_Druckdaten_Erzeugen_Dispo(7, 55, *plan, 90001));
    ASSERT_TRUE(daten._GA_Druckdaten_Erzeugen_Dispo(8, 56, *plan, 90001));
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTRESNR, ',') from (select KOSTRESNR from DRUCK_KOSTRES_GESAMT where "
                                    "DRUCKID = 55 and NUMMER_AUFPOS = 90001 order by NUMMER)"))
                  .toString(),
              QStringLiteral("21,11,22"));
    ASSERT_TRUE(daten._GA_Druckdaten_Loeschen_Dispo(7));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_KOSTRES_GESAMT where USERNR = 7")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_KOSTRES_GESAMT where USERNR = 8")), 3);
}

} // namespace
