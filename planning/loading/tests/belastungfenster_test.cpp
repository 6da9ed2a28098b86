// The load evaluation window, offscreen: a period's bars, details with a
// red row and their sums, the statistics' working days, refused filters and
// the print refused without details or for the statistics (the details
// print is read back with every planning report in the planning tests).
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

#include "components/diagramme/saeulendiagramm.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/testing/druckumgebung.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/loading/fkoststbelastung.h"

namespace {

using mv::testing::PlanungTest;

// Monday 8 March 2027 to Sunday 14 March
const QDate kMontag(2027, 3, 8);

// Each test starts from two work centres and one order position with two operations: 240 minutes
// on 200 and 60 minutes on 300. The expected figures below all derive from these rows and the one
// time booking, so changing a number here shifts several of them.
class BelastungFenster : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_BELASTUNG_PROJECTS));
        kostenstelle(200, "Abkantpresse", 8, 1, 0);
        kostenstelle(300, "Schweissen", 8, 1, 0);
        position(1, kMontag.addDays(10), 1, "WINKEL");
        arbeitsgang(1, 1, 10, 200, 240, QDateTime(kMontag, QTime(8, 0)));
        arbeitsgang(2, 1, 20, 300, 60, QDateTime(kMontag.addDays(1), QTime(8, 0)));
        // The booking belongs to operation 2: 90 minutes for 3 pieces against 60 planned. That
        // makes its row the one expected in red, while operation 1 stays without any booking.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGVON, FERTIGZEIT, MENGE) values (1, 2, "
                            "'300', '2027-03-09 08:00', 90, 3)"));
        m_fenster = mv::vcl::createForm<TFKoststBelastung>(nullptr);
        m_fenster->show();
    }
    void TearDown() override
    {
        // Created without an owner, the window belongs to the fixture. It goes first, then the
        // print environment and the base fixture, the reverse of SetUp.
        delete m_fenster;
        m_druck.reset();
        PlanungTest::TearDown();
    }
    // Not part of SetUp, because two tests first click with no period set. Both operations, on 8
    // and 9 March, fall inside the week.
    void zeitraum()
    {
        m_fenster->TerminVon->setDate(kMontag);
        m_fenster->TerminBis->setDate(kMontag.addDays(6));
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    TFKoststBelastung* m_fenster = nullptr;
};

TEST_F(BelastungFenster, APeriodsBarsDetailsSumsAndStatistics)
{
    TFKoststBelastung* f = m_fenster;
    EXPECT_EQ(f->lbRuestzeit->text(), QStringLiteral("---"));
    f->BtAktualisieren->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie einen Zeitraum an.")));

    zeitraum();
    f->BtAktualisieren->click();
    EXPECT_EQ(f->chGrafik->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("Abkantpresse")});
    // 240 minutes make 4.0 hours. Work centre 300 has no bar, although its operation is listed in
    // the details.
    EXPECT_EQ(f->chGrafik->Gezeigte_Werte(QStringLiteral("Stunden")), QList<double>{4.0});
    // six bars a page, the page named under the axis
    const QList<QAbstractAxis*> achsen = f->chGrafik->chart()->axes(Qt::Horizontal);
    ASSERT_FALSE(achsen.isEmpty());
    EXPECT_EQ(achsen.first()->titleText(), QStringLiteral("Seite 1 von 1"));
    EXPECT_EQ(f->chGrafik->Titel(), (QStringList{QStringLiteral("Kostenstellen-Belastung in Stunden"),
                                                 QStringLiteral("vom 08.03.2027 bis 14.03.2027")}));

    ASSERT_EQ(f->grdDetail->rowCount(), 2);
    EXPECT_EQ(f->lbDetailTitel->text(), QStringLiteral("Kostenstellen-Belastung: Details [Anzahl Datensätze: 2]"));
    EXPECT_EQ(f->grdDetail->item(0, 0)->text(), QStringLiteral("200"));
    EXPECT_EQ(f->grdDetail->item(0, 6)->text(), QStringLiteral("900"));
    // The row shows minutes, the sums below show hours: (240 + 60) / 60 = 5,00 planned and 90 / 60
    // = 1,50 booked. The 30,00 per part fits 90 minutes over 3 pieces.
    EXPECT_EQ(f->grdDetail->item(1, 13)->text(), QStringLiteral("90,00"));
    EXPECT_EQ(f->grdDetail->item(1, 0)->foreground().color(), QColor(255, 74, 74));
    EXPECT_NE(f->grdDetail->item(0, 0)->foreground().color(), QColor(255, 74, 74));
    EXPECT_EQ(f->lbFertigungszeit->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f->lbIstzeit->text(), QStringLiteral("1,50"));
    EXPECT_EQ(f->lbLaufzeitProTeil->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f->lbAusschuss->text(), QStringLiteral("0,00"));

    // Seven calendar days from Monday to Sunday, of which Saturday and Sunday do not count.
    EXPECT_EQ(f->lbStatistikTitel->text(), QStringLiteral("Kostenstellen-Belastung: Statistik [Anzahl Werktage: 5]"));
    EXPECT_EQ(f->grdStatistik->rowCount(), 2);

    // the daily chart; a refused priority leaves the details empty
    f->cbTagesbelegung->setChecked(true);
    // Not a number, and text that would widen the condition if it went into the SQL as it stands.
    // The chart is still drawn, but the two detail rows of the previous click must disappear.
    f->edPrioritaet->setText(QStringLiteral("1) or (1=1"));
    m_boxen->clear();
    f->BtAktualisieren->click();
    EXPECT_EQ(f->chGrafik->Titel().first(), QStringLiteral("Tagesbelegung-Stundensumme"));
    EXPECT_EQ(f->chGrafik->Gezeigte_Beschriftungen(), QStringList{QStringLiteral("08.03.2027")});
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie die Prioritäten als Zahlen an")));
    EXPECT_EQ(f->grdDetail->rowCount(), 0);
}

// The work centre's title in the details and in the statistics opens the
// centre's window with that centre as the window's own key; nothing is left
// behind for the next window opened without a key.
TEST_F(BelastungFenster, TheWorkCentreTitleOpensTheCentreByItsKey)
{
    TFKoststBelastung* f = m_fenster;
    QList<mv::vcl::Form*> geoeffnet;
    // A plain form is registered under the centre's name, so the test can count the openings and
    // read the key each form received.
    Formularregister().registrieren(QStringLiteral("TFKostenst"), [&geoeffnet](QWidget* owner) -> mv::vcl::Form* {
        geoeffnet << mv::vcl::createForm<mv::vcl::Form>(owner);
        return geoeffnet.last();
    });
    // The factory refers to the local list, so it must leave the register before the test ends,
    // even when an ASSERT returns early. The guard is declared after the list and therefore runs
    // while the list still exists.
    const auto aufraeumen = qScopeGuard([&geoeffnet] {
        Formularregister().entfernen(QStringLiteral("TFKostenst"));
        for (mv::vcl::Form* w : std::as_const(geoeffnet))
            w->free();
    });
    zeitraum();
    f->BtAktualisieren->click();
    ASSERT_EQ(f->grdDetail->rowCount(), 2);
    ASSERT_EQ(f->grdStatistik->rowCount(), 2);
    for (QTableWidget* g : {f->grdDetail, f->grdStatistik}) {
        const qsizetype vorher = geoeffnet.size();
        // The key is taken from the current row, not from the clicked title, so a row other than
        // the first is chosen.
        g->setCurrentCell(1, 1);
        emit g->horizontalHeader()->sectionClicked(0);
        ASSERT_EQ(geoeffnet.size(), vorher + 1) << g->objectName().toStdString();
        EXPECT_EQ(_Formularschluessel(geoeffnet.last()).Schluessel, g->item(1, 0)->text());
        // A key left in this global would reach the next form opened; the opening without a key
        // after the loop checks the same from the receiving side.
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
    }
    _Formular_Oeffnen(QStringLiteral("TFKostenst"));
    ASSERT_EQ(geoeffnet.size(), 3);
    EXPECT_TRUE(_Formularschluessel(geoeffnet.last()).leer());
}

TEST_F(BelastungFenster, PrintRefusedWithoutDetailsOrForTheStatistics)
{
    TFKoststBelastung* f = m_fenster;
    f->pcBelastung->setCurrentIndex(1);
    f->BtDrucken->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es sind keine Detaildaten zum Drucken vorhanden.")));

    zeitraum();
    // With details loaded, the refusal can only come from the statistics page being shown.
    f->BtAktualisieren->click();
    f->pcBelastung->setCurrentIndex(2);
    EXPECT_FALSE(f->cbErledigt->isEnabled());
    m_boxen->clear();
    f->BtDrucken->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Drucken der Statistik nicht möglich")));
}

} // namespace
