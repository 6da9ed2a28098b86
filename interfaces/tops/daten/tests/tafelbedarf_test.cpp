// The sheet material of a nesting job against a real database: the demand
// summed per material, the reservations up to the demand, the summed rows
// added by hand, and the remnant of a sheet.
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/tops/daten/datatopsauftrag.h"

void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace {

class TafelbedarfTest : public mv::testing::DataGlobalFixture {
protected:
    TafelbedarfTest() : DataGlobalFixture(QStringLiteral("MEIER")) {}

    void SetUp() override
    {
        DataGlobalFixture::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        dm = std::make_unique<T_dataTopsAuftrag>();
        const TErgebnis<int> j = dm->__TopsAuftrag_Erzeugen();
        ASSERT_TRUE(j);
        job = j.wert();
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, "
                            "SPEZIFISCHES_GEWICHT, PREIS, PREISEINH, FAKTOR, KALKEKPREIS, GRUPPE, MEHNR) values (500, "
                            "'Blech 3', 'S235', 2500, 1250, 3, 7.85, 100, 1, 1, 90, 4, 1)"));
    }
    void TearDown() override
    {
        dm.reset();
        Schnittstellen().Dienste_Freigeben();
        DataGlobalFixture::TearDown();
    }
    void tafel(int nummer, const char* programm, double menge, int material, const char* termin)
    {
        exec(QStringLiteral("insert into TOPSMATPOS (NUMMER, TOPS_AUFTRAGNR, TRUMPF_HAUPTPROGRAMM, MENGE, MATERIALNR, "
                            "MATBEZEICH, MATWERKST, MASSX, MASSY, MASSZ, TERMIN, TRUMPF_MATERIALIDENTNR) values "
                            "(%1, %2, '%3', %4, %5, 'Blech 3', 'S235', 2500, 1250, 3, '%6', 'ST0300')")
                 .arg(nummer)
                 .arg(job)
                 .arg(QLatin1String(programm))
                 .arg(menge)
                 .arg(material)
                 .arg(QLatin1String(termin)));
    }
    void reservierung(double menge)
    {
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFART, "
                            "RESERVIERUNGSMENGE, ERLEDIGT) values (gen_id(LAGERRES_NUMMER, 1), 'M', '500', %1, 'T', %2, 'N')")
                 .arg(job)
                 .arg(menge));
    }
    double reserviert()
    {
        return scalar(QStringLiteral("select coalesce(sum(RESERVIERUNGSMENGE), 0) from LAGERRES where OBERAUFNR = %1 "
                                     "and OBERAUFART = 'T' and TEILENR = '500'")
                          .arg(job))
            .toDouble();
    }

    std::unique_ptr<T_dataTopsAuftrag> dm;
    int job = 0;
};

} // namespace

TEST_F(TafelbedarfTest, TwoProgrammesOnOneSheetSumToOneRowWithTheEarlierDate)
{
    tafel(1001, "HP1", 2, 500, "2026-12-20 12:00:00");
    tafel(1002, "HP2", 3, 500, "2026-12-18 08:00:00");
    // a hand-added row goes when the demand is summed anew
    ASSERT_TRUE(dm->_Summe_Material_Hinzufuegen(job, 0));
    const TErgebnis<> r = dm->_Tafelbedarf_Summieren(job);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATSUMME where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE as integer) || '|' || MATERIALNR || '|' || MATBEZEICH || '|' || RESERVIERT || '|' "
                                    "|| cast(MASSZ as integer) from TOPSMATSUMME where TOPS_AUFTRAGNR = %1")
                         .arg(job))
                  .toString(),
              QStringLiteral("5|500|Blech 3|N|3"));
    EXPECT_EQ(scalar(QStringLiteral("select TERMIN from TOPSMATSUMME where TOPS_AUFTRAGNR = %1").arg(job)).toDateTime(),
              QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    EXPECT_TRUE(scalar(QStringLiteral("select MATPOS from TOPSMATSUMME where TOPS_AUFTRAGNR = %1").arg(job)).isNull());

    // with a reservation the demand is not summed again
    reservierung(1);
    const TErgebnis<> gesperrt = dm->_Tafelbedarf_Summieren(job);
    EXPECT_EQ(gesperrt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(gesperrt.Meldung().startsWith(QStringLiteral("Summierter Tafelbedarf: Es sind bereits Reservierungen")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATSUMME where TOPS_AUFTRAGNR = %1").arg(job)).toInt(), 1);
}

// demand 5: reserved 0 → 5 added, 2 → 3, 5 → nothing, 7 → nothing (never a
// negative reservation); the stock short of the demand is told, the
// reservation is made all the same
TEST_F(TafelbedarfTest, ReservingAddsWhatIsMissingUpToTheDemand)
{
    tafel(1001, "HP1", 5, 500, "2026-12-20 12:00:00");
    ASSERT_TRUE(dm->_Tafelbedarf_Summieren(job));
    const struct {
        double vorher;
        double nachher;
        int neueZeilen;
    } faelle[] = {{0, 5, 1}, {2, 5, 1}, {5, 5, 0}, {7, 7, 0}};
    for (const auto& f : faelle) {
        exec(QStringLiteral("delete from LAGERRES"));
        if (f.vorher > 0)
            reservierung(f.vorher);
        const TErgebnis<bool> r = dm->_Material_Reservieren(job);
        ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
        EXPECT_TRUE(r.wert()) << "no stock at all";
        EXPECT_EQ(reserviert(), f.nachher) << f.vorher;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERRES")).toInt(), (f.vorher > 0 ? 1 : 0) + f.neueZeilen)
            << f.vorher;
    }
    exec(QStringLiteral("delete from LAGERRES"));
    reservierung(2);
    ASSERT_TRUE(dm->_Material_Reservieren(job));
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER || '|' || TEILEART || '|' || OBERAUFART || '|' || ERLEDIGT || '|' || "
                                    "cast(RESERVIERUNGSMENGE as integer) from LAGERRES where RESERVIERUNGSMENGE = 3"))
                  .toString(),
              QStringLiteral("MEIER|M|T|N|3"));
    EXPECT_EQ(dm->_TopsAuftrag_Material_Reservierungsmenge(500, job).wert(), 5);
}

TEST_F(TafelbedarfTest, SummedRowsAddedByHandTakeTheMaterial)
{
    const TErgebnis<int> leer = dm->_Summe_Material_Hinzufuegen(job, 0);
    ASSERT_TRUE(leer);
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(MATERIALNR, 0) || RESERVIERT from TOPSMATSUMME where NUMMER = %1")
                         .arg(leer.wert()))
                  .toString(),
              QStringLiteral("0N"));
    ASSERT_TRUE(dm->_Summe_Material_Setzen(leer.wert(), 500));
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR || '|' || MATWERKST || '|' || cast(MASSX as integer) || '|' || cast(MASSY as integer) from "
                                    "TOPSMATSUMME where NUMMER = %1")
                         .arg(leer.wert()))
                  .toString(),
              QStringLiteral("500|S235|2500|1250"));
    EXPECT_EQ(dm->_Summe_Material_Hinzufuegen(job, 999).Meldung(),
              QStringLiteral("Material konnte im Materialstamm nicht gefunden werden."));
    EXPECT_EQ(dm->_Summe_Material_Hinzufuegen(0, 500).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATSUMME")).toInt(), 1);
    ASSERT_TRUE(dm->_Summe_Loeschen(leer.wert()));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATSUMME")).toInt(), 0);
}

TEST_F(TafelbedarfTest, ARemnantBecomesAMaterialAndASheetRow)
{
    tafel(1001, "HP1", 2, 500, "2026-12-20 12:00:00");
    const TErgebnis<int> vorschlag = dm->_Rest_Nummer_Vorschlagen();
    ASSERT_TRUE(vorschlag);
    tops::TTopsRest rest;
    rest.RestNr = vorschlag.wert();
    rest.Bezeichnung = QStringLiteral("   ");
    rest.X = 1000;
    rest.Y = 500;
    rest.Menge = 0;
    rest.LagerortNr = 3;
    // the material lists hear of the new material
    QObject hoerer;
    QList<int> materialien;
    aenderung::abonnieren<aenderung::Material>(&hoerer, [&](const aenderung::Material& m, const TAenderung& a) {
        EXPECT_EQ(a.Aenderungsart, TAenderung::Neu);
        materialien << m.MaterialNr;
    });
    const TErgebnis<> r = dm->_Rest_Erzeugen(1001, rest);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(materialien, QList<int>{rest.RestNr});
    EXPECT_EQ(scalar(QStringLiteral("select MATBEZEICH || '|' || MSTFORMAT || '|' || MATWERKST || '|' || cast(FORMATX as integer) || '|' || "
                                    "cast(FORMATY as integer) || '|' || cast(FORMATZ as integer) || '|' || REST_VON_MATERIALNR || '|' || LAGERORTNR || '|' "
                                    "|| GRUPPE from MATSTAMM where MATERIALNR = %1")
                         .arg(rest.RestNr))
                  .toString(),
              QStringLiteral("Rest|Rest|S235|1000|500|3|500|3|4"));
    // 1 m × 0.5 m × 3 mm × 7.85
    EXPECT_NEAR(scalar(QStringLiteral("select GEWICHT from MATSTAMM where MATERIALNR = %1").arg(rest.RestNr)).toDouble(),
                11.775, 1e-9);
    EXPECT_EQ(scalar(QStringLiteral("select TRUMPF_HAUPTPROGRAMM || '|' || cast(TAFEL_LAUFZEIT as integer) || '|' || cast(MENGE as integer) || '|' || "
                                    "TRUMPF_MATERIALIDENTNR || '|' || cast(MASSX as integer) || '|' || cast(MASSY as integer) || '|' || cast(MASSZ as integer) from "
                                    "TOPSMATPOS where MATERIALNR = %1")
                         .arg(rest.RestNr))
                  .toString(),
              QStringLiteral("HP1 R|0|0|ST0300|1000|500|3"));

    // the same number again, or no sheet row: refused, nothing written
    EXPECT_EQ(dm->_Rest_Erzeugen(1001, rest).Meldung(), QStringLiteral("Diese Materialnummer existiert bereits!"));
    rest.RestNr += 1;
    EXPECT_EQ(dm->_Rest_Erzeugen(99, rest).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATPOS")).toInt(), 2);
    EXPECT_EQ(materialien.size(), 1);
}

// The remnant's receipt is booked into stock at its location, with the order
// it came from when there is one.
TEST_F(TafelbedarfTest, TheRemnantsReceiptIsBookedWithItsOrder)
{
    tafel(1001, "HP1", 2, 500, "2026-12-20 12:00:00");
    const struct {
        int auftrag;
        const char* art;
        const char* erwartet;
    } faelle[] = {
        {7, "K", "2|3|7|1|K|Rest|MEIER"},
        {0, "T", "2|3|0|0||Rest|MEIER"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.auftrag);
        tops::TTopsRest rest;
        rest.RestNr = dm->_Rest_Nummer_Vorschlagen().wert();
        rest.X = 1000;
        rest.Y = 500;
        rest.LagerortNr = 3;
        ASSERT_TRUE(dm->_Rest_Erzeugen(1001, rest));
        rest.Menge = 2;
        rest.AuftragNr = fall.auftrag;
        rest.AufPos = fall.auftrag ? 1 : 0;
        rest.AuftragsArt = QLatin1String(fall.art);
        const TErgebnis<bool> r = dm->_Rest_Einbuchen(500, rest);
        ASSERT_TRUE(r) << r.Meldung().toStdString();
        EXPECT_TRUE(r.wert());
        EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE as integer) || '|' || LAGERORTNR || '|' || BELEGNR || '|' || "
                                        "BELEGPOS || '|' || coalesce(BELEGART, '') || '|' || BEMERKUNG || '|' || BENUTZER "
                                        "from LAGERBEW where TEILEART = 'M' and TEILENR = '%1'")
                             .arg(rest.RestNr))
                      .toString(),
                  QLatin1String(fall.erwartet));
    }
}

// A remnant issued below zero where the settings warn: the stock's question
// comes back to the caller and nothing is booked until it is confirmed; a
// refusal is the stock's answer. Nothing is shown by the module.
TEST_F(TafelbedarfTest, ARemnantBelowZeroAsksTheStocksQuestionAndIsBookedOnceConfirmed)
{
    tafel(1001, "HP1", 2, 500, "2026-12-20 12:00:00");
    tops::TTopsRest rest;
    rest.RestNr = dm->_Rest_Nummer_Vorschlagen().wert();
    rest.X = 1000;
    rest.Y = 500;
    rest.LagerortNr = 3;
    ASSERT_TRUE(dm->_Rest_Erzeugen(1001, rest));
    rest.Menge = -1;
    const QString gebucht =
        QStringLiteral("select count(*) from LAGERBEW where TEILEART = 'M' and TEILENR = '%1'").arg(rest.RestNr);
    // negative stock not allowed: refused
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    EXPECT_EQ(dm->_Rest_Einbuchen(500, rest).art(), TErgebnisBasis::Abgelehnt);
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    const TErgebnis<bool> frage = dm->_Rest_Einbuchen(500, rest);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?"));
    EXPECT_EQ(scalar(gebucht).toInt(), 0);
    const TErgebnis<bool> ja = dm->_Rest_Einbuchen(500, rest, true);
    ASSERT_TRUE(ja.ok()) << ja.Meldung().toStdString();
    EXPECT_TRUE(*ja);
    EXPECT_EQ(scalar(gebucht).toInt(), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}
