// The planner's roads from the dispositions, offscreen, with the windows
// reached by their names as the main program reaches them: the order
// disposition's "Terminierung" opens the scheduling dialog of its position,
// where "Neu terminieren" and a day taken over show in the load matrix;
// "Gesamtarbeitsplan erstellen/ändern" of both dispositions opens the
// overall work plan editor on the position, the overall disposition's
// "Terminierung" the scheduling dialog of the current row's position; the
// welcome page's link starts the load matrix, the article form's button
// opens the editor on the article.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/main/willkommen.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/scheduling/fterminierungauftrag.h"
#include "planning/scheduling/fterminierungmatrix.h"
#include "planning/workplan/fgesamtarbeitsplan.h"
#include "platform/vcl/form.h"

void Formulare_Terminierung_Registrieren(TFormularRegister& r);
void Formulare_Gesamtarbeitsplan_Registrieren(TFormularRegister& r);
void Formulare_DispoAuftrag_Registrieren(TFormularRegister& r);
void Formulare_GesamtDispo_Registrieren(TFormularRegister& r);
void Formulare_Dispositionsdaten_Registrieren(TFormularRegister& r);
void Formulare_Lagerdaten_Registrieren(TFormularRegister& r);
void Formulare_Fertigung_Registrieren(TFormularRegister& r);
// planning's interfaces: the welcome page reaches the load matrix through them
void Schnittstellen_Planung_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

class PlanungsWege : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        TFormularRegister& r = Formularregister();
        Formulare_Terminierung_Registrieren(r);
        Formulare_Gesamtarbeitsplan_Registrieren(r);
        Schnittstellen_Planung_Registrieren(r);
        if (!r.vorhanden(QStringLiteral("TFDispoAuftrag")))
            Formulare_DispoAuftrag_Registrieren(r);
        if (!r.vorhanden(QStringLiteral("TFDisposition")))
            Formulare_GesamtDispo_Registrieren(r);
        // the stock and disposition modules the disposition windows work on,
        // made as the main program makes them
        Formulare_Lagerdaten_Registrieren(r);
        Formulare_Dispositionsdaten_Registrieren(r);
        m_module = std::make_unique<QObject>();
        for (const char* modul : {"T_dataLager", "T_dataDisposition"})
            ASSERT_TRUE(r.modulErzeugen(QLatin1String(modul), m_module.get())) << modul;
        // a position three weeks ahead, base date a Friday, one operation of
        // half a day on the laser of the group "Schneiden"
        m_basis = QDate::currentDate().addDays(21);
        while (m_basis.dayOfWeek() != Qt::Friday)
            m_basis = m_basis.addDays(1);
        kostenstelle(101, "Laser", 8, 1, 1);
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Schneiden')"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, "
                            "KOSTENSTNR) values (1, 1, 101)"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (%1, 'Kundenauftrag')").arg(kAuftrag));
        position(1, m_basis, 1, "HAUPT");
        arbeitsgang(11, 1, 10, 101, 240);
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver({});
        for (const QPointer<mv::vcl::Form>& f : m_formen)
            delete f.data();
        m_formen.clear();
        m_module.reset();
        PlanungTest::TearDown();
    }
    // a window by its name with the keys its callers hand over; waits until
    // it has loaded what it shows
    mv::vcl::Form* oeffnen(const QString& klasse, const QStringList& schluessel)
    {
        QString* felder[] = {&Formular_Schluessel, &Formular_Schluessel_2, &Formular_Schluessel_3,
                             &Formular_Schluessel_4};
        for (int i = 0; i < schluessel.size(); ++i)
            *felder[i] = schluessel.at(i);
        mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
        EXPECT_NE(f, nullptr) << klasse.toStdString();
        if (!f)
            return nullptr;
        f->show();
        m_formen << f;
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return f;
    }
    static QPushButton* knopf(mv::vcl::Form* f, const char* name)
    {
        auto* k = f->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    QDate m_basis;
    QList<QPointer<mv::vcl::Form>> m_formen;
    std::unique_ptr<QObject> m_module;
};

// order disposition → "Terminierung" → "Neu terminieren" → a day taken over
// → the load matrix shows the operation on that day
TEST_F(PlanungsWege, FromTheOrderDispositionTheDayTakenOverShowsInTheMatrix)
{
    mv::vcl::Form* dispo = oeffnen(QStringLiteral("TFDispoAuftrag"), {QString::number(kAuftrag), QStringLiteral("1"),
                                                                       QStringLiteral("N"), QStringLiteral("-1")});
    ASSERT_TRUE(dispo);
    QDate genommen;
    int auftrag = 0, pos = 0;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* f = qobject_cast<TFrm_Terminierung_Auftrag*>(&d)) {
            auftrag = f->AuftragNr();
            pos = f->AufPos();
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
    knopf(dispo, "AdvGlowBtn_Terminierung")->click();
    EXPECT_EQ(auftrag, kAuftrag);
    EXPECT_EQ(pos, 1);
    ASSERT_TRUE(genommen.isValid());
    EXPECT_EQ(datum(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = 11")).date(), genommen);

    auto* m = mv::vcl::createForm<TFrm_Terminierung_Matrix>(nullptr);
    m_formen << m;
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
}

// "Gesamtarbeitsplan erstellen/ändern" of both dispositions opens the real
// editor on the position (its plan generated from the position's tree), and
// the overall disposition's "Terminierung" schedules the current row's
// position
TEST_F(PlanungsWege, BothDispositionsOpenTheOverallWorkPlanAndTheScheduling)
{
    struct Fall {
        const char* fenster;
        QStringList schluessel;
        const char* terminierung;
    } faelle[] = {
        {"TFDispoAuftrag", {QString::number(kAuftrag), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("-1")},
         "AdvGlowBtn_Terminierung"},
        {"TFDisposition", {QString::number(kAuftrag), QStringLiteral("1")}, "Btn_Terminierung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fenster);
        mv::vcl::Form* dispo = oeffnen(QString::fromLatin1(fall.fenster), fall.schluessel);
        ASSERT_TRUE(dispo);
        if (auto* baum = dispo->findChild<QTreeWidget*>(QStringLiteral("grdTeile"))) {
            ASSERT_GT(baum->topLevelItemCount(), 0);
            baum->setCurrentItem(baum->topLevelItem(0));
        }
        const QPointer<mv::vcl::Form> vorher =
            Formularregister().letzteInstanz(QStringLiteral("TFGesamtarbeitsplan"));
        knopf(dispo, "btn_Gesamtarbeitsplan")->click();
        auto* plan = qobject_cast<TFGesamtarbeitsplan*>(
            Formularregister().letzteInstanz(QStringLiteral("TFGesamtarbeitsplan")));
        ASSERT_TRUE(plan);
        EXPECT_NE(plan, vorher.data());
        m_formen << plan;
        EXPECT_TRUE(plan->isVisible());
        EXPECT_EQ(plan->AuftragNr(), kAuftrag);
        EXPECT_EQ(plan->AufPos(), 1);
        EXPECT_EQ(plan->AufposNummer(), kAuftrag * 100 + 1);
        EXPECT_EQ(plan->Modus(), 2);
        ASSERT_EQ(plan->Gesamtplan()->rowCount(), 1);
        plan->close();

        int auftrag = 0, pos = 0;
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            if (auto* f = qobject_cast<TFrm_Terminierung_Auftrag*>(&d)) {
                auftrag = f->AuftragNr();
                pos = f->AufPos();
            }
            d.setModalResult(mv::vcl::mrCancel);
        });
        knopf(dispo, fall.terminierung)->click();
        mv::vcl::Form::setModalDriver({});
        EXPECT_EQ(auftrag, kAuftrag);
        EXPECT_EQ(pos, 1);
        dispo->close();
    }
}

// the welcome page's "Planung / Kostenstellenbelegung" starts the load
// matrix with its groups; the article form's "Gesamtarbeitsplan" opens the
// editor on the article
TEST_F(PlanungsWege, TheWelcomeLinkAndTheArticleFormOpenThePlanningWindows)
{
    arbeitsgang(12, 1, 20, 101, 60, QDateTime(m_basis.addDays(-1), QTime(8, 0)));
    auto* willkommen = mv::vcl::createForm<TFWillkommen>(nullptr);
    m_formen << willkommen;
    willkommen->_Link_Ausfuehren(QStringLiteral("Planung / Kostenstellenbelegung"));
    auto* matrix = qobject_cast<TFrm_Terminierung_Matrix*>(
        Formularregister().letzteInstanz(QStringLiteral("TFrm_Terminierung_Matrix")));
    ASSERT_TRUE(matrix);
    m_formen << matrix;
    QTreeWidget* g = matrix->Uebersicht();
    ASSERT_EQ(g->topLevelItemCount(), 1);
    ASSERT_EQ(g->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(g->topLevelItem(0)->child(0)->text(0), QStringLiteral("101 - Laser"));

    if (!Formularregister().vorhanden(QStringLiteral("TFArtikel_Fertigung")))
        Formulare_Fertigung_Registrieren(Formularregister());
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'HAUPT', 10, 101)"));
    mv::vcl::Form* artikel = Formularregister().erzeugen(QStringLiteral("TFArtikel_Fertigung"), nullptr);
    ASSERT_TRUE(artikel);
    m_formen << artikel;
    const QVariantMap schluessel{{QStringLiteral("TYP"), QStringLiteral("B")}};
    ASSERT_TRUE(QMetaObject::invokeMethod(artikel, "_Laden", Q_ARG(QString, QStringLiteral("HAUPT")),
                                          Q_ARG(QObject*, nullptr), Q_ARG(QVariantMap, schluessel)));
    knopf(artikel, "btn_Gesamtarbeitsplan")->click();
    auto* plan =
        qobject_cast<TFGesamtarbeitsplan*>(Formularregister().letzteInstanz(QStringLiteral("TFGesamtarbeitsplan")));
    ASSERT_TRUE(plan);
    m_formen << plan;
    EXPECT_EQ(plan->Modus(), 1);
    EXPECT_EQ(plan->HauptArtikelNr(), QStringLiteral("HAUPT"));
    EXPECT_EQ(plan->Gesamtplan()->rowCount(), 1);
}

} // namespace
