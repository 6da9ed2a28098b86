// The overall work plan editor, offscreen, opened as its callers open it:
// the disposition flavour with the position's keys set before showing, the
// article flavour with the article as its key at creation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/workplan/fgesamtarbeitsplan.h"
#include "platform/vcl/scriptedmessages.h"

// Drives the work plan editor through its buttons, handlers and the grid's move callback, then
// compares what the grid shows with what has reached the database. The fixture registers the form
// and creates the cost centres, and each test inserts its parts and operations before showing the
// form, which works from them. Both tests also check that viewing alone stores nothing.
void Formulare_Gesamtarbeitsplan_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

class GesamtplanFenster : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        Formulare_Gesamtarbeitsplan_Registrieren(Formularregister());
        kostenstelle(10, "Laser", 8, 1, 0);
        kostenstelle(20, "Kanten", 8, 1, 0);
    }
    TFGesamtarbeitsplan* dispo()
    {
        auto* f = qobject_cast<TFGesamtarbeitsplan*>(Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"),
                                                                                 nullptr));
        EXPECT_TRUE(f);
        // Set by name through the meta object, so the names must match the Q_PROPERTY
        // declarations. The compiler does not check them, and an unknown name would become a
        // dynamic property while the member kept its default.
        f->setProperty("AufposNummer", 90001);
        f->setProperty("AufPos", 1);
        f->setProperty("AuftragNr", 900);
        f->setProperty("TeileID", -1);
        f->setProperty("Modus", 2);
        f->show();
        return f;
    }
    // Cell texts of one column from top to bottom; each row needs an item there, since item()
    // gives null for an unset cell.
    static QStringList spalte(QTableWidget* t, int s)
    {
        QStringList l;
        for (int i = 0; i < t->rowCount(); ++i)
            l << t->item(i, s)->text();
        return l;
    }
};

TEST_F(GesamtplanFenster, DispositionPlanGeneratedMovedAndSavedOnClosing)
{
    position(1, QDate(2027, 3, 12), 1, "HAUPT");
    knoten(2, 1, "UNTER");
    arbeitsgang(11, 1, 10, 10, 30);
    arbeitsgang(22, 2, 20, 20, 30);
    arbeitsgang(21, 2, 10, 10, 30);
    TFGesamtarbeitsplan* f = dispo();
    EXPECT_EQ(f->objectName(), QStringLiteral("FGesamtarbeitsplan"));
    QTableWidget* plan = f->Gesamtplan();
    EXPECT_EQ(plan, f->wowgrd_GesamtArbPlan_Dispo);
    // Inserted as HAUPT 10, UNTER 20, UNTER 10, yet shown as 10, 10, 20 across both parts, with
    // the child part ahead of its parent at the equal number.
    EXPECT_EQ(spalte(plan, 3), (QStringList{QStringLiteral("UNTER"), QStringLiteral("HAUPT"), QStringLiteral("UNTER")}));
    EXPECT_EQ(spalte(plan, 0), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(f->Struktur()->topLevelItemCount(), 1);
    EXPECT_FALSE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));
    EXPECT_FALSE(f->btn_GesamtArbPlanAusgabe->isEnabled());
    // opening wrote nothing
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 0);

    // the operation at 20 dropped onto the first row
    f->wowgrd_GesamtArbPlan_Dispo->Verschoben(2, 0);
    // The callback is called directly with source row 2 and target row 0, so dropEvent does not
    // run here.
    EXPECT_EQ(spalte(plan, 0), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("10")}));
    // a removed operation is a difference to the tree
    plan->selectRow(1);
    // Queued before the click because the confirmation is asked while the handler runs.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AGEntfernen->click();
    EXPECT_EQ(plan->rowCount(), 2);
    EXPECT_TRUE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));
    EXPECT_EQ(f->lbl_AnzahlAGNichtEnthalten_StueckLi->text(), QStringLiteral("1 Differenz(en) zum Gesamtarbeitsplan"));
    // Restores the one missing operation, 2 rows to 3. Like the row left behind the 20 it has cost
    // centre 10, so the order stays 20, 10, 10.
    f->pmi_AlleAGHinzufuegenClick();
    EXPECT_EQ(plan->rowCount(), 3);
    EXPECT_FALSE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));

    f->btn_Schliessen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 1);
    // The inner select sorts by LFDNR first, so the joined string shows the saved sequence.
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTST, ',') from (select KOSTST from KOSTRES_GESAMT order by LFDNR)"))
                  .toString(),
              QStringLiteral("20,10,10"));

    // opened again, the stored plan shows
    TFGesamtarbeitsplan* g = dispo();
    // A newly generated plan would start 10, 10, 20; the leading 20 shows that the moved order was
    // loaded.
    EXPECT_EQ(spalte(g->Gesamtplan(), 0), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("10")}));
    g->close();
}

// The article form hands its article over at creation; closing by the
// window's box stores nothing.
TEST_F(GesamtplanFenster, ArticlePlanFromTheArticleForm)
{
    artikel("HAUPT");
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 10)"));
    auto* f = qobject_cast<TFGesamtarbeitsplan*>(
        Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"), nullptr, TFormularSchluessel(QStringLiteral("HAUPT"))));
    ASSERT_TRUE(f);
    f->show();
    // The test never sets Modus, whose default is 2, so 1 comes from the key handed over.
    EXPECT_EQ(f->Modus(), 1);
    EXPECT_EQ(f->HauptArtikelNr(), QStringLiteral("HAUPT"));
    EXPECT_EQ(f->Gesamtplan(), f->wowgrd_GesamtArbPlan_Artikel);
    EXPECT_EQ(f->Gesamtplan()->rowCount(), 1);
    EXPECT_EQ(f->lbl_Art_GA->text(), QStringLiteral("(Stammartikel)"));
    // already in the plan
    f->Struktur()->setCurrentItem(f->Struktur()->topLevelItem(0)->child(0));
    f->btn_AGHinzufuegen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der gewählte Arbeitsgang ist bereits im Gesamtarbeitsplan enthalten.")));
    f->close();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_GESAMT")), 0);
}

} // namespace
