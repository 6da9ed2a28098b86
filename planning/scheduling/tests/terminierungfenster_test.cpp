// The order scheduling dialog and the day-load detail, offscreen: opened
// through the launcher as the dispositions open it, scheduled afresh, a day
// of the load list taken over, the detail of a day, and a refused
// structure.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "planning/daten/terminierung.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/scheduling/fterminierungauftrag.h"
#include "planning/scheduling/fterminierungdetail.h"
#include "platform/vcl/scriptedmessages.h"

void Formulare_Terminierung_Registrieren(TFormularRegister& r);

namespace {

using mv::testing::PlanungTest;

const QDate kFr(2030, 3, 15);

class TerminierungFenster : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        Formulare_Terminierung_Registrieren(Formularregister());
        kostenstelle(101, "Laser", 8, 1, 1);
        kostenstelle(103, "Kanten", 8, 1, 2);
        position(1, kFr, 1, "HAUPT");
        arbeitsgang(11, 1, 10, 103, 120);
        arbeitsgang(12, 1, 20, 101, 240);
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver({});
        PlanungTest::TearDown();
    }
    // opens the dialog for 900/1 as the dispositions do and runs `treiben`
    // while it is shown
    void oeffnen(const std::function<void(TFrm_Terminierung_Auftrag&)>& treiben)
    {
        bool gezeigt = false;
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            if (auto* f = qobject_cast<TFrm_Terminierung_Auftrag*>(&d)) {
                gezeigt = true;
                f->Timer_StartTimer();
                treiben(*f);
            }
            d.setModalResult(mv::vcl::mrCancel);
        });
        _Terminierung_Auftrag_Oeffnen(kAuftrag, 1);
        EXPECT_TRUE(gezeigt);
    }
    QDate start(int kr) { return datum(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = %1").arg(kr)).date(); }
    static QTreeWidgetItem* arbeitsgangZeile(TFrm_Terminierung_Auftrag& f, int nr)
    {
        for (QTreeWidgetItemIterator it(f.wowGridPlanung); *it; ++it)
            if (f.Planung().Zeilen().at(f.Zeile(*it)).KrNummer == nr)
                return *it;
        return nullptr;
    }
};

// "Neu terminieren" writes the chain from the base date; a day of the load
// list taken over moves the operation and chains the next one from it.
TEST_F(TerminierungFenster, ScheduleAfreshAndTakeOverADay)
{
    oeffnen([&](TFrm_Terminierung_Auftrag& f) {
        EXPECT_EQ(f.objectName(), QStringLiteral("Frm_Terminierung_Auftrag"));
        EXPECT_EQ(f.Lbl_AuftragNr_Pos->text(), QStringLiteral("900 / 1"));
        EXPECT_EQ(f.Lbl_InternerTermin->text(), QStringLiteral("15.03.2030"));
        ASSERT_EQ(f.wowGridPlanung->topLevelItemCount(), 1);
        EXPECT_EQ(f.wowGridPlanung->topLevelItem(0)->childCount(), 2);
        EXPECT_TRUE(start(12).isNull());

        f.btNeuTerminieren->click();
        EXPECT_EQ(start(12), QDate(2030, 3, 14));
        EXPECT_EQ(start(11), QDate(2030, 3, 12));
        QTreeWidgetItem* z = arbeitsgangZeile(f, 12);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->text(5), QStringLiteral("14.03.2030"));
        EXPECT_EQ(z->text(1), QStringLiteral("20"));

        f.wowGridPlanung->setCurrentItem(z);
        // Thursday back to the Thursday three weeks before: 16 working days
        ASSERT_EQ(f.wowGridAuslastung->rowCount(), 16);
        EXPECT_EQ(f.wowGridAuslastung->item(0, 0)->text(), QStringLiteral("14.03.2030"));
        EXPECT_EQ(f.wowGridAuslastung->item(0, 1)->text(), QStringLiteral("50"));
        f.wowGridAuslastung->selectRow(3);  // Monday
        f.DatumUebernehmen();
        EXPECT_EQ(start(12), QDate(2030, 3, 11));
        EXPECT_EQ(start(11), QDate(2030, 3, 7));
        // the stored start stays while the computed one is shown beside it
        z = arbeitsgangZeile(f, 12);
        EXPECT_EQ(z->text(5), QStringLiteral("11.03.2030"));
        EXPECT_EQ(f.Planung().Zeilen().at(f.Zeile(z)).PlanTermin1.date(), QDate(2030, 3, 14));
    });
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The detail of a day in the load list: the operations of the work centre
// on that day and the load line.
TEST_F(TerminierungFenster, DetailOfADay)
{
    arbeitsgang(13, 1, 30, 101, 600, QDateTime(QDate(2030, 3, 13), QTime(8, 0)));
    QString belegung;
    int zeilen = -1;
    oeffnen([&](TFrm_Terminierung_Auftrag& f) {
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            if (auto* detail = qobject_cast<TFrm_Terminierung_Detail*>(&d)) {
                detail->Timer_StartTimer();
                zeilen = detail->wowGridDetail->rowCount();
                belegung = detail->lblBelegung->text();
                EXPECT_EQ(detail->lblDatum->text(), QStringLiteral("13.03.2030"));
                EXPECT_EQ(detail->lblKostSt->text(), QStringLiteral("101"));
            }
            d.setModalResult(mv::vcl::mrCancel);
        });
        QTreeWidgetItem* z = arbeitsgangZeile(f, 13);
        ASSERT_TRUE(z);
        f.wowGridPlanung->setCurrentItem(z);
        ASSERT_GT(f.wowGridAuslastung->rowCount(), 0);
        EXPECT_EQ(f.wowGridAuslastung->item(0, 0)->text(), QStringLiteral("13.03.2030"));
        f.wowGridAuslastung->selectRow(0);
        f.wowGridAuslastung->horizontalHeader()->sectionClicked(1);
    });
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(belegung, QStringLiteral("600 von 480 Minuten = 125 %"));
}

// A work centre with capacity factor 0: the message names it, nothing is
// scheduled, "Neu terminieren" stays off and the load list empty.
TEST_F(TerminierungFenster, RefusedStructure)
{
    kostenstelle(200, "Abkantpresse", 8, 0, 1);
    arbeitsgang(14, 1, 40, 200, 30);
    m_boxen->answer(mv::vcl::mrOk);
    oeffnen([&](TFrm_Terminierung_Auftrag& f) {
        EXPECT_FALSE(f.btNeuTerminieren->isEnabled());
        EXPECT_EQ(f.wowGridPlanung->topLevelItem(0)->childCount(), 3);
        f.wowGridPlanung->setCurrentItem(arbeitsgangZeile(f, 12));
        EXPECT_EQ(f.wowGridAuslastung->rowCount(), 0);
    });
    ASSERT_EQ(m_boxen->texts().size(), 1);
    EXPECT_TRUE(m_boxen->texts().first().contains(QStringLiteral("KST 200 - Abkantpresse")));
    EXPECT_TRUE(start(12).isNull());
}

} // namespace
