// The overall work plan editor, offscreen, opened as its callers open it:
// the disposition flavour with the position's keys set before showing, the
// article flavour with the article in Formular_Schluessel at creation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "core/data/transaktionswaechter.h"
#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/gesamtarbplan.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/workplan/fgesamtarbeitsplan.h"
#include "platform/report/project.h"
#include "platform/report/writers.h"
#include "platform/vcl/scriptedmessages.h"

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
        f->setProperty("AufposNummer", 90001);
        f->setProperty("AufPos", 1);
        f->setProperty("AuftragNr", 900);
        f->setProperty("TeileID", -1);
        f->setProperty("Modus", 2);
        f->show();
        return f;
    }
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
    EXPECT_EQ(spalte(plan, 3), (QStringList{QStringLiteral("UNTER"), QStringLiteral("HAUPT"), QStringLiteral("UNTER")}));
    EXPECT_EQ(spalte(plan, 0), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(f->Struktur()->topLevelItemCount(), 1);
    EXPECT_FALSE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));
    EXPECT_FALSE(f->btn_GesamtArbPlanAusgabe->isEnabled());
    // opening wrote nothing
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 0);

    // the operation at 20 dropped onto the first row
    f->wowgrd_GesamtArbPlan_Dispo->Verschoben(2, 0);
    EXPECT_EQ(spalte(plan, 0), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("10")}));
    // a removed operation is a difference to the tree
    plan->selectRow(1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AGEntfernen->click();
    EXPECT_EQ(plan->rowCount(), 2);
    EXPECT_TRUE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));
    EXPECT_EQ(f->lbl_AnzahlAGNichtEnthalten_StueckLi->text(), QStringLiteral("1 Differenz(en) zum Gesamtarbeitsplan"));
    f->pmi_AlleAGHinzufuegenClick();
    EXPECT_EQ(plan->rowCount(), 3);
    EXPECT_FALSE(f->lbl_AnzahlAGNichtEnthalten_StueckLi->isVisibleTo(f));

    f->btn_Schliessen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTST, ',') from (select KOSTST from KOSTRES_GESAMT order by LFDNR)"))
                  .toString(),
              QStringLiteral("20,10,10"));

    // opened again, the stored plan shows
    TFGesamtarbeitsplan* g = dispo();
    EXPECT_EQ(spalte(g->Gesamtplan(), 0), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("10")}));
    g->close();
}

// The article form hands its article over at creation; closing by the
// window's box stores nothing.
TEST_F(GesamtplanFenster, ArticlePlanFromTheArticleForm)
{
    artikel("HAUPT");
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 10)"));
    Formular_Schluessel = QStringLiteral("HAUPT");
    auto* f = qobject_cast<TFGesamtarbeitsplan*>(Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"), nullptr));
    Formular_Schluessel.clear();
    ASSERT_TRUE(f);
    f->show();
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

// "Ausgabe" saves the article's plan and prints it in plan order with the
// running numbers 1 to 3; its print rows carry the run's print id.
TEST_F(GesamtplanFenster, TheArticlePlanPrints)
{
    mv::testing::Druckumgebung druck(QStringLiteral(MV_GESAMTARBEITSPLAN_PROJECTS));
    exec(QStringLiteral("update KOSTENST set KOSTBEZ = 'Abkantpresse' where KOSTENSTNR = 20"));
    artikel("HAUPT");
    artikel("UNTER");
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'HAUPT', 10, "
                        "'UNTER', 2)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 10)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (2, 'UNTER', 20, 20)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (3, 'UNTER', 10, 10)"));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (901, "
                        "'Gesamtarbeitsplan_Stammartikel', 'Gesamtarbeitsplan_Stammartikel.rav', 'Gesamtarbeitsplan')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "select NUMMER, '<ALLE>', 'J', 'Datei', 'J', 'Pdf' from REPORTOBJEKTE"));
    Formular_Schluessel = QStringLiteral("HAUPT");
    auto* f = qobject_cast<TFGesamtarbeitsplan*>(Formularregister().erzeugen(QStringLiteral("TFGesamtarbeitsplan"), nullptr));
    Formular_Schluessel.clear();
    ASSERT_TRUE(f);
    f->show();
    ASSERT_TRUE(f->btn_GesamtArbPlanAusgabe->isEnabled());
    const QString pdf = druck.drucken(f->btn_GesamtArbPlanAusgabe);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Gesamtarbeitsplan Stammartikel"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("20 Abkantpresse"))) << pdf.toStdString();
    for (const char* zeile : {"1 10 Laser UNTER", "2 10 Laser HAUPT", "3 20 Abkantpresse UNTER"})
        EXPECT_TRUE(pdf.simplified().contains(QLatin1String(zeile))) << zeile << pdf.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_GESAMT")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct DRUCKID) from DRUCK_ARBEIT_GESAMT where USERNR = 7")), 1);
    f->close();
}

// A disposition plan saved in the editor, its print rows written for an
// order position and the plan report rendered: the rows in plan order.
TEST_F(GesamtplanFenster, TheDispositionPlanReportPrintsThePlanInOrder)
{
    exec(QStringLiteral("update KOSTENST set KOSTBEZ = 'Abkantpresse' where KOSTENSTNR = 20"));
    position(1, QDate(2027, 3, 12), 1, "HAUPT");
    knoten(2, 1, "UNTER");
    arbeitsgang(11, 1, 10, 10, 30);
    arbeitsgang(22, 2, 20, 20, 30);
    arbeitsgang(21, 2, 10, 10, 30);
    dispo()->btn_Schliessen->click();
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT")), 3);

    T_dataGesamtArbPlan daten;
    const int teileId = scalar(QStringLiteral("select first 1 HAUPTTEILEID from KOSTRES_GESAMT")).toInt();
    const TErgebnis<QList<TGAPlanZeile>> plan = daten._Get_Arbeitsplan_Struktur_Dispo(teileId);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(daten._GA_Druckdaten_Erzeugen_Dispo(7, 4712, *plan, 90001));

    transaktionFestschreiben(m_tr.get());
    mv::report::Project p(QStringLiteral(MV_GESAMTARBEITSPLAN_PROJECTS "/Gesamtarbeitsplan_Disposition.rav"));
    ASSERT_NO_THROW(p.open());
    ASSERT_TRUE(p.selectReport(QStringLiteral("Gesamtarbeitsplan_Disposition")));
    p.setDatabase(m_db.get());
    p.setParameter(QStringLiteral("DRUCKID"), 4712);
    const QString datei = mv::testing::ownTestDir() + QStringLiteral("/Gesamtarbeitsplan_Disposition.pdf");
    ASSERT_NO_THROW(mv::report::writePdf(p.render(), datei));
    const QString text = pdfText(datei).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamtarbeitsplan Disposition"))) << text.toStdString();
    for (const char* zeile : {"1 10 Laser UNTER", "2 10 Laser HAUPT", "3 20 Abkantpresse UNTER"})
        EXPECT_TRUE(text.contains(QLatin1String(zeile))) << zeile << "\n" << text.toStdString();
}

} // namespace
