// Planning groups of work centres: numbering, renaming, adding work centres
// once per group, removing them, and deleting a group with its work centres.
#include <gtest/gtest.h>

#include "planning/daten/kostenstgruppenplanung.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

class Planungsgruppen : public PlanungTest {
protected:
    TKostenstGruppenPlanungDienst dienst;
    QList<int> kostenstellen(int gruppe)
    {
        QList<int> l;
        for (const TPlanungsgruppeKostenstelle& k : *dienst.Kostenstellen(gruppe))
            l << k.KostenstNr;
        return l;
    }
};

TEST_F(Planungsgruppen, GroupsAndTheirWorkCentres)
{
    kostenstelle(100, "Laser", 8, 1, 0);
    kostenstelle(200, "Abkantpresse", 8, 1, 0);
    const TErgebnis<TPlanungsgruppe> biegen = dienst.Gruppe_Anlegen(QStringLiteral(" Biegen "));
    ASSERT_TRUE(biegen);
    EXPECT_EQ(biegen->LfdNr, 1);
    EXPECT_EQ(biegen->Bezeichnung, QStringLiteral("Biegen"));
    const TPlanungsgruppe laser = *dienst.Gruppe_Anlegen(QStringLiteral("Laser"));
    EXPECT_EQ(laser.LfdNr, 2);
    EXPECT_EQ(dienst.Gruppe_Anlegen(QStringLiteral("  ")).art(), TErgebnisBasis::Abgelehnt);
    ASSERT_TRUE(dienst.Gruppe_Umbenennen(laser.Nummer, QStringLiteral("Lasern")));
    EXPECT_EQ(dienst.Gruppen()->at(1).Bezeichnung, QStringLiteral("Lasern"));

    // a work centre picked twice, or again later, stands once in the group
    EXPECT_EQ(*dienst.Kostenstellen_Hinzufuegen(biegen->Nummer, {200, 100, 200}), 2);
    EXPECT_EQ(*dienst.Kostenstellen_Hinzufuegen(biegen->Nummer, {100}), 0);
    EXPECT_EQ(*dienst.Kostenstellen_Hinzufuegen(laser.Nummer, {100}), 1);
    EXPECT_EQ(kostenstellen(biegen->Nummer), (QList<int>{100, 200}));
    EXPECT_EQ(dienst.Kostenstellen(biegen->Nummer)->at(1).KostenstBez, QStringLiteral("Abkantpresse"));

    ASSERT_TRUE(dienst.Kostenstelle_Entfernen(dienst.Kostenstellen(biegen->Nummer)->at(0).Nummer));
    EXPECT_EQ(kostenstellen(biegen->Nummer), (QList<int>{200}));
    ASSERT_TRUE(dienst.Alle_Kostenstellen_Entfernen(laser.Nummer));
    EXPECT_TRUE(kostenstellen(laser.Nummer).isEmpty());

    // a group goes with its work centres; the next one numbers on
    ASSERT_TRUE(dienst.Gruppe_Loeschen(biegen->Nummer));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG_KOSTENST")), 0);
    EXPECT_EQ(dienst.Gruppen()->size(), 1);
    EXPECT_EQ(dienst.Gruppe_Anlegen(QStringLiteral("Schweissen"))->LfdNr, 3);
}

} // namespace
