// The demo firm's planning (moltrevo-db demo): the planning groups, the
// stored overall work plans of the holder and of the disposed angles, and
// the angles' operations in the load matrix.
#include <gtest/gtest.h>

#include "core/data/transaktionswaechter.h"
#include "planning/daten/belegungsmatrix.h"
#include "planning/daten/gesamtarbplan.h"
#include "planning/daten/kostenstgruppenplanung.h"
#include "planning/daten/tests/planungtest.h"
#include "platform/db/transaction.h"

namespace {

class PlanungDemo : public mv::testing::PlanungTest {
protected:
    PlanungDemo() { withDemoData(); }
};

TEST_F(PlanungDemo, GroupsPlansAndLoads)
{
    TKostenstGruppenPlanungDienst gruppen;
    ASSERT_EQ(gruppen.Gruppen()->size(), 2);
    EXPECT_EQ(gruppen.Kostenstellen(gruppen.Gruppen()->at(0).Nummer)->size(), 2);

    TGesamtArbPlan halter = TGesamtArbPlan::Artikel(QStringLiteral("HALTER-BG"));
    ASSERT_TRUE(halter.Oeffnen());
    EXPECT_EQ(halter.Plan.size(), 4);
    EXPECT_EQ(halter.Plan.last().TeileNr, QStringLiteral("HALTER-BG"));
    EXPECT_EQ(halter.StrukturDifferenzen(), 0);
    EXPECT_EQ(halter.PlanDifferenzen(), 0);

    TGesamtArbPlan winkel = TGesamtArbPlan::Dispo(26003, 1);
    ASSERT_TRUE(winkel.Oeffnen());
    EXPECT_EQ(winkel.Plan.size(), 2);
    EXPECT_EQ(winkel.PlanDifferenzen(), 0);

    TMatrixFilter f;
    f.Von = QDate::currentDate();
    f.Bis = f.Von.addDays(100);
    const TErgebnis<TBelegungsmatrix> m = TBelegungsmatrixDienst().Lesen(f, f.Von);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Tage.contains(QDate::currentDate().addDays(10)));
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
