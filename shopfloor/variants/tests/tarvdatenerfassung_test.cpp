// The Tarv data entry: time shares rounded half to even, what a consumption
// leaves of a reservation, the hint of too much consumption, the part rows
// of one run, the parts booked with their shares and the material taken
// out of its locations.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "shopfloor/variants/tarvdatenerfassung.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

TEST(TarvDatenerfassungRegeln, SharesReservationsAndHint)
{
    struct Anteil {
        double minuten;
        double prozent;
        double ergebnis;
    };
    for (const Anteil& a : {Anteil{90, 50, 45}, Anteil{90, 30, 27}, Anteil{90, 20, 18}, Anteil{25, 50, 12},
                            Anteil{27, 50, 14}, Anteil{0, 100, 0}})
        EXPECT_EQ(TTarvDatenerfassung::Zeitanteil(a.minuten, a.prozent), a.ergebnis) << a.minuten << " " << a.prozent;
    struct Reservierung {
        double reserviert;
        double verbrauch;
        bool reserviertesMaterial;
        double rest;
    };
    for (const Reservierung& r : {Reservierung{10, 4, true, 6}, Reservierung{10, 4, false, 0},
                                  Reservierung{10, 12, true, 0}})
        EXPECT_EQ(TTarvDatenerfassung::Reservierung_Nach_Verbrauch(r.reserviert, r.verbrauch, r.reserviertesMaterial),
                  r.rest);
    EXPECT_EQ(TTarvDatenerfassung::Verbrauch_Hinweis(10, 12), QStringLiteral("maximale Menge = 10"));
    EXPECT_EQ(TTarvDatenerfassung::Verbrauch_Hinweis(10, 10), QString());
}

class TarvDatenerfassung : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        Anwender_Nummer = 3;
        kostenstelle(300, 60, 0);
        teilMitArbeitsgang(50, 500, 10, 60);
        artikel("HALTER");
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR) values (4711, 'Blech', 17)"));
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, TEILEID) "
                            "values (1, '4711', 'M', 10, 'N', 51)"));
    }
    void TearDown() override
    {
        Anwender_Nummer = 0;
        TarvTest::TearDown();
    }
};

TEST_F(TarvDatenerfassung, PartRowsOfOneRunAndTheirBooking)
{
    // a row of another run of the same user stays
    exec(QStringLiteral("insert into LAGERRESTEILE (NUMMER, USERNR, LAUFNR, TEILENR) values (999, 3, -1, 'FREMD')"));
    TTarvDatenerfassung e(m_tarv.get());
    EXPECT_FALSE(e.Teile_Laden(QStringLiteral("T"), 50, 300));
    auto teile = e.Teile_Laden(QStringLiteral("K"), 50, 300);
    ASSERT_TRUE(teile) << teile.Meldung().toStdString() << teile.Detail().toStdString();
    ASSERT_EQ(teile->size(), 1);
    EXPECT_EQ(teile->first().TeileNr, QStringLiteral("HALTER"));
    EXPECT_EQ(teile->first().KostResNr, 500);
    EXPECT_EQ(teile->first().AuftragNr, 900);
    EXPECT_EQ(teile->first().Zeitanteil, 100);
    // loading again replaces the run's rows only
    teile = e.Teile_Laden(QStringLiteral("K"), 50, 300);
    ASSERT_TRUE(teile);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRESTEILE")), 2);

    // no quantity: nothing booked
    auto n = e.Teile_Verbuchen(10, 90, 300, 300, 5, QString());
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 0);
    ASSERT_TRUE(e.Teil_Erfassen(teile->first().Nummer, 4, QStringLiteral("$211.17"), QString()));
    exec(QStringLiteral("update LAGERRESTEILE set ZEITANTEIL = 50 where LAUFNR > 0"));
    n = e.Teile_Verbuchen(10, 90, 300, 300, 5, QStringLiteral("gut"));
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(RUESTZEIT as integer) || '/' || "
                                  "cast(MENGE as integer) || '/' || KOSTRESNR from ZEIT")),
              QStringLiteral("45/5/4/500"));
}

TEST_F(TarvDatenerfassung, MaterialLowersTheReservationAndLeavesTheLocation)
{
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QStringLiteral("4711");
    b.Datum = m_jetzt;
    b.Meldung = false;
    b.LagerortNr = 17;
    b.Menge = 8;
    ASSERT_GT(m_lager->_Lag_LagBeweg_Neu(nullptr, b), 0);
    TTarvDatenerfassung e(m_tarv.get());
    knoten(51, 50, "4711", "M", 2, 20);
    const auto res = e.Reservierungen(50);
    ASSERT_TRUE(res) << res.Meldung().toStdString() << res.Detail().toStdString();
    ASSERT_EQ(res->size(), 1);
    EXPECT_EQ(res->first().MatNr, 4711);
    EXPECT_EQ(res->first().Bezeichnung, QStringLiteral("Blech"));
    EXPECT_EQ(res->first().Menge, 10);
    const auto orte = e.Material_Lagerorte(4711);
    ASSERT_TRUE(orte);
    ASSERT_EQ(orte->size(), 1);
    EXPECT_EQ(orte->first().value(QStringLiteral("LAGERORT")).toString(), QStringLiteral("Regal 17"));
    TMaterialverbrauch v;
    v.LagerresNummer = 1;
    v.LagerresMatNr = 4711;
    v.MatNr = 4711;
    v.Verbrauch = 4;
    v.Reservierungsmenge = 10;
    v.OberAufNr = 900;
    v.OberAufPos = 1;
    v.Lagerorte = {{17, 4.0}};
    const auto nr = e.Verbrauch_Erfassen(v);
    ASSERT_TRUE(nr) << nr.Meldung().toStdString() << nr.Detail().toStdString();
    EXPECT_EQ(text(QStringLiteral("select USERNR || '/' || cast(MATVERBRAUCH as integer) from LAGERRESMATVERBR where "
                                  "NUMMER = %1")
                       .arg(*nr)),
              QStringLiteral("3/4"));
    const auto r = e.Material_Verbuchen({v}, 5, QStringLiteral("K"));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")), 6);
    EXPECT_EQ(zahl(QStringLiteral("select coalesce(sum(FBESTAND), 0) from LAGERBESTAND_ORTE_CHARGEN('M', '4711') where "
                                  "ILAGERORTNR = 17")),
              4);
}

} // namespace
