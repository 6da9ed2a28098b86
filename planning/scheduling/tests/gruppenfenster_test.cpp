// The planning groups window, offscreen: a group named in the grid is
// written, renamed, shown with its work centres and deleted after the
// question.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "planning/daten/tests/planungtest.h"
#include "planning/scheduling/fkostenstellengruppenplanung.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

using mv::testing::PlanungTest;

class GruppenFenster : public PlanungTest {};

// One group passes through its whole life: read from the tables, joined by a second one, renamed
// and deleted, with grid and database compared after each step.
TEST_F(GruppenFenster, GroupsAreNamedInTheGridAndDeletedWithTheirWorkCentres)
{
    kostenstelle(200, "Abkantpresse", 8, 1, 0);
    // LFDNR 4 is the only one stored, so the group named later is expected to get 5.
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (5, 4, 'Biegen')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (1, 5, 200)"));
    auto* f = mv::vcl::createForm<TFKostenstellenGruppenPlanung>(nullptr);
    f->show();
    ASSERT_EQ(f->grd_KostenstGruppen->rowCount(), 1);
    EXPECT_EQ(f->lbl_KostenstTitel->text(), QStringLiteral("Kostenstellen in Kostenstellengruppe 'Biegen'"));
    ASSERT_EQ(f->grd_Kostenst->rowCount(), 1);
    EXPECT_EQ(f->grd_Kostenst->item(0, 1)->text(), QStringLiteral("Abkantpresse"));

    // "Neu" adds a row to the grid alone; the table still counts one group until the row has a
    // name.
    f->btn_Neu->click();
    ASSERT_EQ(f->grd_KostenstGruppen->rowCount(), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG")), 1);
    // Setting the cell text is what writes the record, so no save step follows. The new group has
    // no work centres, hence the empty second grid.
    f->grd_KostenstGruppen->item(1, 1)->setText(QStringLiteral("Laser"));
    EXPECT_EQ(scalar(QStringLiteral("select LFDNR from KOSTENSTGRUPPE_PLANUNG where BEZEICHNUNG = 'Laser'")).toInt(), 5);
    EXPECT_EQ(f->grd_KostenstGruppen->item(1, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(f->grd_Kostenst->rowCount(), 0);
    // A second name for the same row must update its record. The count of 2 after the refused
    // deletion also shows that no extra group was inserted.
    f->grd_KostenstGruppen->item(1, 1)->setText(QStringLiteral("Lasern"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG where BEZEICHNUNG = 'Lasern'")), 1);

    // Back to 'Biegen', the group with a work centre, so that the deletion has an assignment row
    // to take along.
    f->grd_KostenstGruppen->setCurrentCell(0, 1);
    // The answer has to be set before the click, because the question comes up while the click is
    // handled.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG_KOSTENST")), 0);
    EXPECT_EQ(f->grd_KostenstGruppen->rowCount(), 1);
    f->close();
}

} // namespace
