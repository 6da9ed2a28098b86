// The road of a planner, offscreen: the scheduling dialog opened as the
// dispositions open it, "Neu terminieren", a day taken over, and the load
// matrix started as the welcome page starts it shows the operation on that
// day; a group row has no detail.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/scheduling/fterminierungauftrag.h"
#include "planning/scheduling/fterminierungmatrix.h"
#include "platform/vcl/scriptedmessages.h"

void Formulare_Terminierung_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

class MatrixFenster : public PlanungTest {
protected:
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver({});
        PlanungTest::TearDown();
    }
};

TEST_F(MatrixFenster, ADayTakenOverShowsInTheMatrix)
{
    Formulare_Terminierung_Registrieren(Formularregister());
    const QDate heute = QDate::currentDate();
    QDate basis = heute.addDays(21);
    while (basis.dayOfWeek() != Qt::Friday)
        basis = basis.addDays(1);
    kostenstelle(101, "Laser", 8, 1, 1);
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Schneiden')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) "
                        "values (1, 1, 101)"));
    position(1, basis, 1, "HAUPT");
    arbeitsgang(11, 1, 10, 101, 240);

    QDate genommen;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* f = qobject_cast<TFrm_Terminierung_Auftrag*>(&d)) {
            f->Timer_StartTimer();
            f->btNeuTerminieren->click();
            f->wowGridPlanung->setCurrentItem(f->wowGridPlanung->topLevelItem(0)->child(0));
            // the Thursday before the base date, then earlier days: take the third
            ASSERT_GT(f->wowGridAuslastung->rowCount(), 3);
            f->wowGridAuslastung->selectRow(2);
            genommen = f->wowGridAuslastung->item(2, 0)->data(Qt::UserRole).toDate();
            f->DatumUebernehmen();
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    _Terminierung_Auftrag_Oeffnen(kAuftrag, 1);
    ASSERT_TRUE(genommen.isValid());

    auto* m = mv::vcl::createForm<TFrm_Terminierung_Matrix>(nullptr);
    m->show();
    QMetaObject::invokeMethod(m, "_Timer_Starten");
    QTreeWidget* g = m->Uebersicht();
    ASSERT_EQ(g->topLevelItemCount(), 1);
    QTreeWidgetItem* kst = g->topLevelItem(0)->child(0);
    ASSERT_TRUE(kst);
    EXPECT_EQ(kst->text(0), QStringLiteral("101 - Laser"));
    int spalte = -1;
    for (int s = 2; s < g->columnCount(); ++s)
        if (g->headerItem()->data(s, Qt::UserRole + 1).toDate() == genommen)
            spalte = s;
    ASSERT_GT(spalte, 1);
    EXPECT_EQ(kst->text(spalte), QStringLiteral("50 %"));
    EXPECT_EQ(kst->background(spalte).color(), QColor(128, 255, 128));

    // a group row has no detail
    g->setCurrentItem(g->topLevelItem(0), spalte);
    m_boxen->answer(mv::vcl::mrOk);
    m->Detail_Oeffnen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte markieren sie eine gültige Kostenstelle.")));
    m->close();
}

} // namespace
