// The controlling window on the demo firm: its public filters and the
// welders' bookings against their planned time give both views something
// to show.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "components/diagramme/kreisdiagramm.h"
#include "controlling/daten/datacontrolling.h"
#include "controlling/fenster/fcontrolling.h"
#include "controlling/fenster/fkostenstellen.h"
#include "controlling/fenster/fzeitabweichung.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/tool/schemabuilder.h"

void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class ControllingDemo : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        if (m_tr->active())
            m_tr->commit();
        ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_CONTROLLING_PROJECTS));
        Formulare_Controlling_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        delete m_fenster.data();
        delete _dataControlling;
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    // the public filter of that name picked in the view's combo
    static void filterWaehlen(TControllingAnsicht* a, const QString& name)
    {
        const int i = a->FilterAuswahl()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        EXPECT_TRUE(a->Filter().at(i).Oeffentlich());
        a->_Filter_Auswahl(i);
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    QPointer<mv::vcl::Form> m_fenster;
};

TEST_F(ControllingDemo, ThePublicFiltersShowTheWeldersDeviationsAndTheCostKinds)
{
    auto* f = qobject_cast<TFControlling*>(Formularregister().erzeugen(QStringLiteral("TFControlling"), nullptr));
    ASSERT_NE(f, nullptr);
    m_fenster = f;
    f->show();
    f->page_Auswertung->setCurrentWidget(f->tsZeitabweichungen);
    TFFrameControllingZeitabweichung* zw = f->Zeitabweichung();
    ASSERT_NE(zw, nullptr);
    filterWaehlen(zw, QStringLiteral("Zeitabweichungen dieses Jahr"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_TYPEN")), QStringLiteral("ZRT_AUTO"));
    EXPECT_EQ(zw->Element_Code(QStringLiteral("ZR_AUTO")), QStringLiteral("AZR_J_-0"));
    // the last four weeks, whatever the day of the year
    zw->DatumVon()->setDate(QDate::currentDate().addDays(-28));
    zw->DatumBis()->setDate(QDate::currentDate());
    zw->Auswerten();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    EXPECT_GE(zw->grdZeitabweichung->rowCount(), 6);
    EXPECT_GT(zw->Summen().Ueber, 0);
    EXPECT_LT(zw->Summen().Unter, 0);
    EXPECT_EQ(zw->chart_Gesamt->Reihe()->count(), 4);
    EXPECT_GE(zw->chart_GruendeUeber->Reihe()->count(), 3);
    EXPECT_GE(zw->chart_GruendeUnter->Reihe()->count(), 2);

    f->page_Auswertung->setCurrentWidget(f->tsKostenstellen);
    TFFrameControllingKostenstellen* ks = f->Kostenstellen();
    ASSERT_NE(ks, nullptr);
    filterWaehlen(ks, QStringLiteral("Kostenarten dieses Jahr"));
    EXPECT_EQ(ks->Element_Code(QStringLiteral("AUSWERTUNG")), QStringLiteral("AUSW_KOMP"));
    ks->DatumVon()->setDate(QDate::currentDate().addDays(-28));
    ks->DatumBis()->setDate(QDate::currentDate());
    ks->Auswerten();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
    EXPECT_EQ(ks->Schluessel(), QStringLiteral("K000A"));
    QStringList stuecke;
    for (QPieSlice* s : ks->chrt_Kreis->Reihe()->slices())
        stuecke << s->label().section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(stuecke, (QStringList{QStringLiteral("Einzelkosten"), QStringLiteral("Gemeinkosten")}));
}

} // namespace
