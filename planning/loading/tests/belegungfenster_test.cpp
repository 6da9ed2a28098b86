// The work-centre loading window, offscreen: the occupancy page with its
// sums, marking and the previous operation's colour, the current row's
// material as a filter and the order positions page (its four reports are
// read back with every planning report in the planning tests).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/forms/fensterbau.h"
#include "output/testing/druckumgebung.h"
#include "planning/daten/tests/planungtest.h"
#include "planning/loading/fkoststbelegung.h"

namespace {

using mv::testing::PlanungTest;

const QDate kBelegTag(2027, 3, 10);

class BelegungFenster : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_BELASTUNG_PROJECTS));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'Kunde A', 'Kunde A GmbH')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        kostenstelle(200, "Abkantpresse", 8, 1, 0);
        kostenstelle(300, "Schweissen", 8, 1, 0);
        position(1, kBelegTag.addDays(5), 1, "WINKEL");
        exec(QStringLiteral("update AUFPOS set KUNDENNR = '10001' where AUFPOS = 1"));
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE, STPOS) values (5, 1, "
                            "'4711', 'M', 1, 1)"));
        arbeitsgang(1, 1, 10, 200, 120, QDateTime(kBelegTag, QTime(8, 0)));
        arbeitsgang(2, 1, 20, 300, 60, QDateTime(kBelegTag.addDays(1), QTime(8, 0)));
        exec(QStringLiteral("update KOSTRES set TERMIN = STARTTERMIN + 0.2"));
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGZEIT, MENGE) values (1, 1, '200', 30, 4)"));
        m_fenster = mv::vcl::createForm<TFKostStBelegung>(nullptr);
        m_fenster->show();
        m_fenster->BelegzeitVon->setDate(kBelegTag.addDays(-1));
        m_fenster->BelegzeitBis->setDate(kBelegTag.addDays(3));
    }
    void TearDown() override
    {
        delete m_fenster;
        m_druck.reset();
        PlanungTest::TearDown();
    }
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
    TFKostStBelegung* m_fenster = nullptr;
};

TEST_F(BelegungFenster, OccupancyAndOrderPositions)
{
    TFKostStBelegung* f = m_fenster;
    EXPECT_FALSE(f->btnDrucken->isEnabled());
    f->BtAktualisieren->click();
    QTableWidget* g = f->gridKostStBelegung;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(f->lAnzahlDS->text(), QStringLiteral("Anzahl: 2"));
    EXPECT_EQ(f->lSumSollZeit->text(), QStringLiteral("180,00"));
    EXPECT_TRUE(f->btnDrucken->isEnabled());
    EXPECT_EQ(f->AktuelleZeile(), 0);
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("900-1"));
    // the current row yellow; the welding waits on the begun cutting
    EXPECT_EQ(g->item(0, 1)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(g->item(1, 1)->background().color(), QColor(0x8C, 0xC6, 0xFF));
    // the same part and material on the other row
    EXPECT_EQ(g->item(1, 3)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(g->item(1, 22)->background().color(), QColor(192, 192, 192));

    // the current row's material as a filter, and back
    f->cbWieMaterial->click();
    EXPECT_EQ(f->edMaterialNr->text(), QStringLiteral("4711"));
    EXPECT_EQ(g->rowCount(), 2);
    f->cbWieMaterial->click();
    EXPECT_EQ(f->edMaterialNr->text(), QStringLiteral("0"));

    f->pcBelegung->setCurrentIndex(1);
    f->BtAktualisieren->click();
    ASSERT_EQ(f->grdAuftrag->rowCount(), 1);
    EXPECT_EQ(f->grdAuftrag->item(0, 4)->text(), QStringLiteral("Kunde A GmbH"));

    // without a period
    f->pcBelegung->setCurrentIndex(0);
    fensterbau::datumLeeren(f->BelegzeitBis);
    f->BtAktualisieren->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte Belegzeitraum von/bis eingeben.")));
}

// The details below a row: the assembly's sub-parts (green when allocated at
// least what is needed), its materials with stock (green only when allocated
// exactly; an article among them does not break the material's lookup), the material's open purchase orders with their kind's colour
// and the customer order behind them.
TEST_F(BelegungFenster, TheDetailsOfARowAndTheirColours)
{
    exec(QStringLiteral("update ARTIKEL set TYP = 'B' where ARTIKELNR = 'WINKEL'"));
    exec(QStringLiteral("update STUECKFERT set BEDARF = 2, ZUTEILUNGSMENGE = 3 where NUMMER = 5"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE, STPOS, BEDARF, "
                        "ZUTEILUNGSMENGE) values (6, 1, 'SCHRAUBE', 'A', 4, 2, 4, 4)"));
    exec(QStringLiteral("insert into LIEFERST (NUMMER, LIEFNR, SUCHNAME) values (5, 5, 'Stahl AG')"));
    const char* bestellungen[] = {"1, 70, 'M', '4711', 'N', 'A', 900, 1", "2, 71, 'M', '4711', 'N', 'F', 0, 0",
                                  "3, 72, 'M', '4711', 'J', 'B', 0, 0", "4, 73, 'A', '4711', 'N', 'B', 0, 0"};
    for (const char* b : bestellungen)
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, KENNZEICHEN, TEILENR, LIEFERKZ, BELEGART, AUFTRAGNR, "
                            "AUFPOS, BESTPOS, LIEFNR, BMENGE) values (")
             + QLatin1String(b) + QStringLiteral(", 1, 5, 10)"));
    TFKostStBelegung* f = m_fenster;
    f->BtAktualisieren->click();
    ASSERT_EQ(f->AktuelleZeile(), 0);
    QTabWidget* d = f->pcDetails;
    EXPECT_TRUE(d->isTabEnabled(0) && d->isTabEnabled(1) && d->isTabEnabled(2));
    const QColor gruen(0x80, 0xFF, 0x80);
    const auto zeilen = [](const QTableWidget* g, int spalte) {
        QStringList l;
        for (int z = 0; z < g->rowCount(); ++z)
            l << g->item(z, spalte)->text() + QLatin1Char('|')
                     + (g->item(z, 0)->background().style() == Qt::NoBrush ? QString()
                                                                            : g->item(z, 0)->background().color().name());
        return l;
    };
    d->setCurrentIndex(0);
    EXPECT_EQ(zeilen(f->grdUnterteile, 2), (QStringList{QStringLiteral("4711|") + gruen.name(),
                                                        QStringLiteral("SCHRAUBE|") + gruen.name()}));
    d->setCurrentIndex(1);
    EXPECT_EQ(zeilen(f->grdMaterial, 2), (QStringList{QStringLiteral("4711|"), QStringLiteral("SCHRAUBE|") + gruen.name()}));
    d->setCurrentIndex(2);
    EXPECT_EQ(zeilen(f->grdBestellungen, 1),
              (QStringList{QStringLiteral("70/1|#00ffff"), QStringLiteral("71/1|#8080c0")}));
    EXPECT_EQ(f->grdBestellungen->item(0, 2)->text(), QStringLiteral("900/1"));
    EXPECT_EQ(f->grdBestellungen->item(1, 2)->text(), QString());
    EXPECT_EQ(f->grdBestellungen->item(0, 5)->text(), QStringLiteral("Stahl AG"));

    // an article that is no assembly offers no sub-parts
    exec(QStringLiteral("update ARTIKEL set TYP = 'E' where ARTIKELNR = 'WINKEL'"));
    f->BtAktualisieren->click();
    EXPECT_FALSE(d->isTabEnabled(0));
    EXPECT_EQ(f->grdUnterteile->rowCount(), 0);
}

} // namespace
