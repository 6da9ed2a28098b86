// The pallet account's balances and the delivered state of pallet notes, as
// the database gives them.
#include <gtest/gtest.h>

#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Paletten = mv::testing::LieferscheinTest;

TEST_F(Paletten, BookingsBecomeBalancesPerTypeAndPartner)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (2, 'Gitterbox')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (3, 'Schnell & Co')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (70, 'BLECHLIEFER')"));
    const char* buchungen[] = {
        // manual bookings: one partner each
        "0, null, 5, 1, 10001, 0, null",  "0, null, -2, 1, 10001, 0, null", "0, null, 4, 1, 0, 3, null",
        "0, 'L', 7, 2, 0, 0, '70'",
        // a customer delivery note's booking
        "99, 'K', -1, 1, 10001, 0, '0'",
    };
    int nr = 0;
    for (const char* b : buchungen)
        exec(QStringLiteral("insert into PALETTENKONTO (NUMMER, DATUM, LIEFERSCHEINNR, LIEFERSCHEINART, ANZAHL, PALETTEN_ART, "
                            "KUNDE, SPEDITION, LIEFERANT) values (gen_id(GEN_PALETTENKONTO, 1), "
                            "current_date, %1)")
                 .arg(QLatin1String(b)));
    (void)nr;
    auto saldo = [&](const QString& bedingung) {
        return scalar(QStringLiteral("select RBESTAND from PALETTEN_SALDO where ") + bedingung);
    };
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 1 and RKUNDE = 10001")).toInt(), 2);
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 1 and RSPEDITION = 3")).toInt(), 4);
    EXPECT_EQ(saldo(QStringLiteral("RPALETTEN_ART = 2 and RLIEFERANT = '70'")).toInt(), 7);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PALETTEN_SALDO")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select CKUNDE from PALETTEN_SALDO where RKUNDE = 10001")).toString(), QStringLiteral("MUSTER"));
    EXPECT_EQ(scalar(QStringLiteral("select CSPEDITION from PALETTEN_SALDO where RSPEDITION = 3")).toString(),
              QStringLiteral("Schnell & Co"));
    EXPECT_EQ(scalar(QStringLiteral("select CLIEFERANT from PALETTEN_SALDO where RLIEFERANT = '70'")).toString(),
              QStringLiteral("BLECHLIEFER"));
    EXPECT_EQ(scalar(QStringLiteral("select CPALETTEN_ART from PALETTEN_SALDO where RPALETTEN_ART = 2")).toString(),
              QStringLiteral("Gitterbox"));
}

TEST_F(Paletten, APalletNoteCountsItsDeliveredPositions)
{
    auto zaehlen = [&](int schein) {
        return std::pair{scalar(QStringLiteral("select ANZGESAMMT from CHECK_PALETTENPOS(%1)").arg(schein)).toInt(),
                         scalar(QStringLiteral("select ANZGELIEFERT from CHECK_PALETTENPOS(%1)").arg(schein)).toInt()};
    };
    EXPECT_EQ(zaehlen(1), std::pair(0, 0));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, GELIEFERT) "
                        "values (1, 1, 500, 1, 'N')"));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, GELIEFERT) "
                        "values (2, 1, 500, 2, 'J')"));
    EXPECT_EQ(zaehlen(1), std::pair(2, 1));
    const int ls = m_ls->_Neuer_Lieferschein();
    ASSERT_TRUE(m_ls->_Set_PalettenPos_Geliefert(ls, 1, 1, 500));
    EXPECT_EQ(zaehlen(1), std::pair(2, 2));
}

} // namespace
