// The production performance and the scrap cost analysis offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QPointer>

#include "components/diagramme/saeulendiagramm.h"
#include "controlling/fenster/fproduktion.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/scriptedmessages.h"

// Tests two production windows on one shared set of rows: a production order with a stock receipt
// and a time record with scrap, both dated today. The performance window writes its result to the
// work table PROD_LEIST, shows it as chart, list and detail, and empties the table on closing. The
// scrap window shows records, their sum and a chart by month. A last test makes the emptying fail
// and follows the error into the problem report.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class ProduktionFenster : public mv::testing::DruckFensterTest {
protected:
    ProduktionFenster() : DruckFensterTest(QStringLiteral(MV_CONTROLLING_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Controlling_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Fertigung', 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KOSTENSTGRUPPE) values (300, 'Laser', "
                            "60, 1)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('TEIL', 'E', 0)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, KOSTST, EZEIT, ANZAHL) values (1, 'TEIL', 300, 6, "
                            "1)"));
        // TEILEID 50 ties this position to the KOSTRES row below, which carries the times for cost
        // centre 300.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (1, 800, 1, "
                            "'TEIL', 10, 50)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, RZEIT, FZEIT) values (1, 50, 300, 30, 90)"));
        // Today's date keeps the movement and the time record inside the windows' preset periods,
        // whenever the tests run.
        const QString heute = QDate::currentDate().toString(Qt::ISODate);
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, BELEGART, BELEGNR, BELEGPOS, DATUM) "
                            "values (1, 'A', 'TEIL', 5, 'F', 800, 1, '%1')")
                 .arg(heute));
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, AUSSCHUSS_MENGE, "
                            "SOLLKOSTNR) values (1, '800', 1, 'TEIL', '%1', 2, 300)")
                 .arg(heute));
    }
    void TearDown() override
    {
        // Closing may already have destroyed a window; its QPointer is then null and delete does
        // nothing.
        for (auto& f : m_fenster)
            delete f.data();
        DruckFensterTest::TearDown();
    }
    // T and the class name must denote the same form: the register creates by name, and the cast
    // gives null for another type.
    template <class T>
    T* oeffnen(const char* klasse)
    {
        auto* f = qobject_cast<T*>(Formularregister().erzeugen(QLatin1String(klasse), nullptr));
        m_fenster << QPointer<mv::vcl::Form>(f);
        f->show();
        return f;
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

TEST_F(ProduktionFenster, PerformanceRunsOncePerCostCentre)
{
    auto* f = oeffnen<TFProduktionsleistung>("TFProduktionsleistung");
    EXPECT_EQ(f->className(), QStringLiteral("TFProduktionsleistung"));
    EXPECT_EQ(f->dtp_von->date().day(), 1);
    // the empty entry, the group and its cost centre
    EXPECT_EQ(f->trcb_Kostenstelle->count(), 3);
    // Index 0 is the empty entry and 1 the group, so the run covers the group's single cost
    // centre.
    f->trcb_Kostenstelle->setCurrentIndex(1);
    f->btn_Starten->click();
    // The second run must replace the first one's rows. If it added to them, the count in
    // PROD_LEIST below would be 2 instead of 1.
    f->btn_Starten->click();
    EXPECT_EQ(f->chrt_prodleist->Gezeigte_Werte(QStringLiteral("Produktionsleistung")), QList<double>{60});
    EXPECT_EQ(f->chrt_prodleist->Titel(), QStringList{QStringLiteral("Produktionsleistung gesamt: 60 €")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST where USER_NR = 7")), 1);
    f->aopgr_ProdLeistung->setCurrentIndex(1);
    EXPECT_EQ(f->grd_Liste->rowCount(), 1);
    f->btn_Detail->click();
    EXPECT_EQ(f->grd_Detail->rowCount(), 1);
    EXPECT_DOUBLE_EQ(f->Detailsumme(), 60);
    f->btn_Schliessen->click();
    // Counts without a user filter: the only rows were this user's, so closing must leave the
    // table empty.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST")), 0);
}

TEST_F(ProduktionFenster, ScrapAnalysisShowsRecordsSumsAndMonths)
{
    auto* f = oeffnen<TFAusschussKostenAnalyse>("TFAusschussKostenAnalyse");
    EXPECT_EQ(f->className(), QStringLiteral("TFAusschussKostenAnalyse"));
    EXPECT_EQ(f->dtp_DatumBis->date(), QDate::currentDate());
    f->btn_Aktualisieren->click();
    EXPECT_EQ(f->grd_Ausschuss->rowCount(), 1);
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("1"));
    // The sum fits 2 scrapped pieces at 6 minutes each and a rate of 60 an hour: 12 minutes cost
    // 12.
    EXPECT_EQ(f->lbl_SummeKosten->text(), QStringLiteral("12,00"));
    // the months from the first day of last month to today
    EXPECT_EQ(f->chrt_Ausschuss->Punkte().size(), 2);
    // The minimum date counts as no date entered, so the run asks for a period.
    f->dtp_DatumVon->setDate(f->dtp_DatumVon->minimumDate());
    f->btn_Aktualisieren->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte geben Sie einen Erfassungszeitraum an.")));
}

// "Schließen" empties the user's work table; when it cannot, the problem
// report says so and the window closes anyway.
TEST_F(ProduktionFenster, ClosingTellsAWorkTableThatCannotBeEmptied)
{
    auto* f = oeffnen<TFProduktionsleistung>("TFProduktionsleistung");
    QTest::mouseClick(f->btn_Starten, Qt::LeftButton);
    // The trigger below fires for each deleted row. Without a row in the table the delete would
    // succeed and nothing would be reported.
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST where USER_NR = 7")), 1);
    // The exception must exist before the trigger that names it can be created.
    exec(QStringLiteral("create exception E_PROD_LEIST_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger PROD_LEIST_TEST for PROD_LEIST before delete as begin exception "
                        "E_PROD_LEIST_TEST; end"));
    // No report may exist yet, so that the single one found later comes from closing.
    ASSERT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The window may be hidden or destroyed by closing. The QPointer turns null in the second
    // case, so the wait below can test for both without touching a dead object.
    QPointer<TFProduktionsleistung> fenster(f);
    QTest::mouseClick(f->btn_Schliessen, Qt::LeftButton);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFProduktionsleistung.Delete_Prod_Leist()"));
    EXPECT_TRUE(berichtTexte().first().contains(
        QStringLiteral("Fehler beim Löschen der anwenderspezifischen Produktionsleistungsdatensätze.")))
        << berichtTexte().first().toStdString();
    // The database's own message has to reach the report, not just the window's general sentence.
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("gesperrt")))
        << berichte().first().fehlertext.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster || !fenster->isVisible(); }, 5000));
    // The row is still there, which proves that the delete really failed and the window closed in
    // spite of it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST where USER_NR = 7")), 1);
}

} // namespace
