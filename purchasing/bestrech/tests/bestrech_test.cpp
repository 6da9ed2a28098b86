// Supplier invoices: position amounts in net and gross mode, unique
// invoice numbers over all suppliers, head totals.
#include <gtest/gtest.h>

#include "partners/daten/testing/stammdatentest.h"
#include "purchasing/bestrech/databestrech.h"

namespace {

using BestRech = mv::testing::StammdatenTest;

TEST(BestRechPosition, AmountsInNetAndGrossMode)
{
    struct Fall {
        const char* name;
        TBestRechBetraege vorher;
        bool brutto;
        double netto, steuer, gesamt, epreis;
    };
    auto pos = [](double menge, double epreis, double rabatt, double proz, double gpreis = 0, double brutto = 0) {
        TBestRechBetraege p;
        p.MENGE = menge;
        p.EPREIS = epreis;
        p.RABATTPROZ = rabatt;
        p.STEUERPROZ = proz;
        p.GPREIS = gpreis;
        p.GPREISBRUTTO = brutto;
        p.PREISEINH = 0;
        return p;
    };
    const QList<Fall> faelle{
        {"3 x 10, 10 %, 19 %", pos(3, 10, 10, 19), false, 27.00, 5.13, 32.13, 10},
        {"typed net amount without price", pos(3, 0, 0, 19, 50), false, 50, 9.5, 59.5, 0},
        {"half cent away from zero", pos(1, 0.125, 0, 0), false, 0.13, 0, 0.13, 0.125},
        {"negative line", pos(-1, 0.125, 0, 0), false, -0.13, 0, -0.13, 0.125},
        {"gross 119 at 19 %, quantity 4", pos(4, 0, 0, 19, 0, 119), true, 100, 19, 119, 25},
        {"gross without quantity keeps the price", pos(0, 7, 0, 19, 0, 119), true, 100, 19, 119, 7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TBestRechBetraege p = f.vorher;
        T_dataBestRech::_Position_Rechnen(p, f.brutto);
        EXPECT_DOUBLE_EQ(p.GPREIS, f.netto);
        EXPECT_DOUBLE_EQ(p.STEUER, f.steuer);
        EXPECT_DOUBLE_EQ(p.GPREISBRUTTO, f.gesamt);
        EXPECT_DOUBLE_EQ(p.EPREIS, f.epreis);
        EXPECT_DOUBLE_EQ(p.PREISEINH, 1);
    }
    // a typed tax amount stays
    TBestRechBetraege p = pos(3, 10, 10, 19);
    p.STEUER = 5;
    T_dataBestRech::_Position_Rechnen(p, false, true);
    EXPECT_DOUBLE_EQ(p.GPREISBRUTTO, 32);
}

TEST_F(BestRech, InvoiceNumbersAreUniqueOverAllSuppliersAndTotalsAreSums)
{
    T_dataBestRech r;
    const int a = r._Neue_Rechnung(QStringLiteral("RE-1"), 10001);
    ASSERT_GT(a, 0);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT || BEZAHLT || LIEFNR from BESTRECHKOPF where NUMMER = %1").arg(a))
                  .toString(),
              QStringLiteral("NN10001"));
    for (const char* doppelt : {"RE-1", " RE-1 "}) {
        m_boxen->clear();
        EXPECT_EQ(r._Neue_Rechnung(QLatin1String(doppelt), 10002), -1);
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Rechnungsnummer RE-1 ist bereits vorhanden."));
    }
    EXPECT_EQ(r._Neue_Rechnung(QStringLiteral("  "), 10002), -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF")), 1);
    // the database refuses a second head of the number as well
    EXPECT_ANY_THROW(exec(QStringLiteral("insert into BESTRECHKOPF (NUMMER, RECHNR) values (99, 'RE-1')")));

    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, GPREIS, STEUER, GPREISBRUTTO) values (1, 'RE-1', "
                        "1, 27, 5.13, 32.13)"));
    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, GPREIS, STEUER, GPREISBRUTTO) values (2, 'RE-1', "
                        "2, 100, 19, 119)"));
    ASSERT_TRUE(r._Summen_Aktualisieren(QStringLiteral("RE-1")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREIS from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 127);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STEUER from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 24.13);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 151.13);
}

} // namespace
