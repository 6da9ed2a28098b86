/*
 * Checks which PREISE row wins when a tax rate or a revenue account is looked up for an article
 * and a customer. The fixture fills the master tables so that a rate equals its own number and an
 * account number ends in it, which lets the returned value name the row that matched. The step
 * tests add PREISE rows one after another and repeat the lookup in between, so the order of the
 * inserts is part of the check. A last test removes the table and expects the failure in the
 * result, with no box and no report.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "partners/daten/datakunde.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Article A1 in group 3, customer 7 in Austria (country type 2); tax rates
// 1 to 9 (rate = number), accounts 1 to 4 (account number 8401 to 8404).
class SteuerKonten : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_kunde = std::make_unique<T_dataKunde>();
        m_art = std::make_unique<T_dataArtikel>();
        // The revenue account lookup is given no country, so the country type 2 has to come from
        // the customer: KUNDEN.LAND 'A' leads to this row.
        exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, LANDTYPNR) values ('A', 'Österreich', 2)"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, LAND) values ('7', 'A')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A1', 1, 3)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, GRUPPENNR) values ('A0', 2, 0)"));
        // arg() replaces every %1 at once, so i = 3 stores number 3, 3 percent and the code 'C3'.
        for (int i = 1; i <= 9; ++i)
            exec(QStringLiteral("insert into UST_SATZ (NUMMER, PROZENT, UST_CODE) values (%1, %1, 'C%1')").arg(i));
        for (int i = 1; i <= 4; ++i)
            exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (%1, 840%1, 'VK-Erlös')").arg(i));
    }
    void TearDown() override
    {
        m_art.reset();
        m_kunde.reset();
        StammdatenTest::TearDown();
    }
    // Adds a tax row whose NUMMER and USTNR are both nr, so the rate found tells which row won.
    // The text arguments go into the statement unchanged: the caller passes SQL literals, '7' with
    // its quotes or the bare word null. Without bis the row stays open-ended.
    void steuer(int nr, const QString& kunde, const QString& artikel, const QString& gruppe, const QString& land,
                const QString& landtyp, const QString& von, const QString& bis = QStringLiteral("null"))
    {
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, USTNR, KUNDENNR, ARTIKELNR, ARTIKELGRUPPENR, LANDKZ, "
                            "LANDTYPNR, GUELTIGVON, GUELTIGBIS) values (%1, 'S', %1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(nr)
                 .arg(kunde, artikel, gruppe, land, landtyp, von, bis));
    }
    // the rate found for A1 (or the given article), customer 7, 15.06.2024
    double satz(const QString& artikel = QStringLiteral("A1"))
    {
        QString code;
        double wert = -1;
        int nr = -1;
        // An answer without a value and an answer of false both end as 0, which no stored rate
        // uses.
        if (!m_art->_Art_Get_USt(artikel, QStringLiteral("7"), code, wert, nr, QStringLiteral("A"),
                                 QStringLiteral("15.06.2024")).wertOder(false))
            return 0;
        // Code, number and rate must belong to the same UST_SATZ row: number 6 goes with 'C6' and
        // 6 percent.
        EXPECT_EQ(code, QStringLiteral("C%1").arg(nr));
        return wert;
    }
    std::unique_ptr<T_dataKunde> m_kunde;
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(SteuerKonten, VatStepByStep)
{
    const QString n = QStringLiteral("null");
    const QString d = QStringLiteral("'01.01.2020'");
    // each row added is more specific than the ones before and wins
    EXPECT_EQ(satz(), 0);
    // A null column sets no condition, so this row applies to any customer and article in a
    // country of type 2.
    steuer(9, n, n, n, n, QStringLiteral("2"), d);
    EXPECT_EQ(satz(), 9);  // country type
    steuer(8, n, n, n, QStringLiteral("'A'"), n, d);
    EXPECT_EQ(satz(), 8);  // country code
    steuer(7, n, n, QStringLiteral("3"), n, n, d);
    EXPECT_EQ(satz(), 7);  // article group for all customers
    steuer(6, QStringLiteral("'7'"), n, n, n, n, d);
    EXPECT_EQ(satz(), 6);  // the customer, no group
    steuer(5, QStringLiteral("'7'"), n, QStringLiteral("3"), n, n, d);
    EXPECT_EQ(satz(), 5);  // the customer and the group
    steuer(4, QStringLiteral("'7'"), QStringLiteral("'A1'"), n, n, n, d);
    EXPECT_EQ(satz(), 4);  // the customer and the article
    // an article without group: the customer's rows of group 0
    steuer(3, QStringLiteral("'7'"), n, QStringLiteral("0"), n, n, d);
    // A0 is in group 0, so rows 4, 5 and 7 do not fit it. Row 3 has to beat the customer's row 6,
    // which names no group.
    EXPECT_EQ(satz(QStringLiteral("A0")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SteuerKonten, VatTakesTheNewerValidRate)
{
    const QString n = QStringLiteral("null");
    const QString k = QStringLiteral("'7'");
    const QString a = QStringLiteral("'A1'");
    steuer(1, k, a, n, n, n, QStringLiteral("'01.01.2020'"));
    steuer(2, k, a, n, n, n, QStringLiteral("'01.01.2023'"));
    EXPECT_EQ(satz(), 2);
    // a newer row valid until the end of the year wins over the open one
    steuer(3, k, a, n, n, n, QStringLiteral("'01.03.2024'"), QStringLiteral("'31.12.2024'"));
    EXPECT_EQ(satz(), 3);
    // not yet valid, and expired: both left out
    steuer(4, k, a, n, n, n, QStringLiteral("'01.07.2024'"));
    // Ends one day before the 15.06.2024 asked for. Rows 4 and 5 both start later than row 3, so
    // either would win if its dates were not checked.
    steuer(5, k, a, n, n, n, QStringLiteral("'01.04.2024'"), QStringLiteral("'14.06.2024'"));
    EXPECT_EQ(satz(), 3);
    // with only an expired row the search falls through to the country
    exec(QStringLiteral("delete from PREISE where NUMMER in (1, 2, 3, 4)"));
    // Row 5 is still in the table and more specific than this one, but it must not stop the
    // search.
    steuer(8, n, n, n, QStringLiteral("'A'"), n, QStringLiteral("'01.01.2020'"));
    EXPECT_EQ(satz(), 8);
}

TEST_F(SteuerKonten, RevenueAccountStepByStep)
{
    // ERLOESKONTO holds the number of a KONTEN row, while the lookup answers that row's KONTONR:
    // konto(4, ...) leads to 8404. The offset of 100 applies to the PREISE number alone.
    auto konto = [this](int nr, const QString& gruppe, const QString& landtyp) {
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ERLOESKONTO, ARTIKELGRUPPENR, LANDTYPNR) values (%1, 'E', "
                            "%2, %3, %4)")
                 .arg(100 + nr)
                 .arg(nr)
                 .arg(gruppe, landtyp));
    };
    // No matching row is a valid answer of 0; the -1 would show up if the result carried no value.
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7")).wertOder(-1), 0);
    konto(4, QStringLiteral("null"), QStringLiteral("0"));
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7")).wertOder(-1), 8404);
    konto(3, QStringLiteral("0"), QStringLiteral("2"));
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7")).wertOder(-1), 8403);
    konto(2, QStringLiteral("3"), QStringLiteral("null"));
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7")).wertOder(-1), 8402);
    konto(1, QStringLiteral("3"), QStringLiteral("2"));
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7")).wertOder(-1), 8401);
    // another customer's country type: the group's row without one
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, LAND) values ('8', 'X')"));
    // SetUp stores no country 'X', so customer 8 has no country type and the closer row 1 with
    // type 2 must not match.
    EXPECT_EQ(m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("8")).wertOder(-1), 8402);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SteuerKonten, RevenueAccountTheDatabaseCannotReadAnswersTheFailure)
{
    // With the table gone the lookup itself fails, which must differ from the 0 given when no row
    // matches.
    dropTableWithDependents(QStringLiteral("PREISE"));
    const TErgebnis<int> r = m_art->_ART_GET_ERLOESKTO(QStringLiteral("A1"), QStringLiteral("7"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln des Erlöskontos."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
