// The complaint evaluation: the list with each complaint's costs and the
// shares of its charts.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "quality/daten/reklauswertung.h"

namespace {

// Gives the tests two customers, orders 700 and 800 for ALPHA and 710 for BETA, and the reason 40.
// The tests put original positions on 700 and 710 and the complaints about them on 800.
class ReklAuswertung : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10002', 'BETA', 'Beta AG')"));
        for (const auto& [auftrag, kunde] : {std::pair{700, "10001"}, std::pair{710, "10002"}, std::pair{800, "10001"}})
            exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (%1, '%2')").arg(auftrag).arg(QLatin1String(kunde)));
        exec(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (1, 40, 'Grat')"));
    }
    // NUMMER is built as auftrag * 10 + pos, so 700/1 becomes 7001; numbers stay distinct only
    // while pos is below 10, as 700/11 would meet 701/1. The %3 occurs twice and is filled both
    // times, which makes position 1 article AB-1.
    void position(int auftrag, int pos, const char* kunde, const char* lieferung, const char* rekl, double wert = 0)
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, LIEFDATUM, REKLAMATION, PREISART, "
                            "ARTIKELNR, BESTELLWERT) values (%1, %2, %3, '%4', '%5', '%6', 'A', 'AB-%3', %7)")
                 .arg(auftrag * 10 + pos)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(kunde), QLatin1String(lieferung), QLatin1String(rekl))
                 .arg(wert));
    }
    // The reason goes in without quotes, so "40" arrives as a number and "null" as an SQL null.
    // The original need not exist.
    void reklamation(int auftrag, int pos, int original, int opos, const char* datum, const char* grund)
    {
        exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS, DATUM, GRUND) values "
                            "(%1, %2, %3, %4, '%5', %6)")
                 .arg(auftrag)
                 .arg(pos)
                 .arg(original)
                 .arg(opos)
                 .arg(QLatin1String(datum), QLatin1String(grund)));
    }
};

TEST_F(ReklAuswertung, EachComplaintWithTheCostsOfItsComplaintPosition)
{
    position(700, 1, "10001", "2027-01-05", "J", 100);
    reklamation(800, 1, 700, 1, "2027-02-01", "40");
    reklamation(800, 2, 700, 1, "2027-02-03", "null");
    // a complaint whose original order is missing is not listed
    reklamation(800, 3, 999, 1, "2027-02-03", "40");
    // The complaint position costs 12.5 material + 3 setup + 4.5 production = 20. Each time row
    // leaves one of its two costs null, so a plain sum of both columns would lose the row.
    exec(QStringLiteral("insert into MATVERBR (AUFTRAGNR, POS, WERT) values (800, 1, 12.5)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, RUESTKOST, FERTIGKOST) values (1, '800', 1, 3, "
                        "null)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, RUESTKOST, FERTIGKOST) values (2, '800', 1, null, "
                        "4.5)"));
    // the original order's costs are not the complaint's
    exec(QStringLiteral("insert into MATVERBR (AUFTRAGNR, POS, WERT) values (700, 1, 1000)"));

    const QList<TReklAuswertZeile> l = reklauswertung::Liste({});
    // An assertion, not an expectation: the lines below index into the list.
    ASSERT_EQ(l.size(), 2);
    EXPECT_DOUBLE_EQ(l[0].Kosten, 20.0);
    EXPECT_EQ(l[0].Grundbezeichnung, QStringLiteral("Grat"));
    EXPECT_EQ(l[0].Suchname, QStringLiteral("ALPHA"));
    EXPECT_EQ(l[0].ArtikelNr, QStringLiteral("AB-1"));
    EXPECT_DOUBLE_EQ(l[1].Kosten, 0.0);

    // The upper bound is inclusive and goes by the complaint's date: the one of 1 February stays,
    // the one of 3 February drops out, though both concern the same delivery.
    TReklAuswertFilter f;
    f.Bis = QDate(2027, 2, 1);
    EXPECT_EQ(reklauswertung::Liste(f).size(), 1);
    f = {};
    f.KundenNr = QStringLiteral("10002");
    EXPECT_TRUE(reklauswertung::Liste(f).isEmpty());
    // The quotes must count as part of the value. Pasted into a quoted literal they would make the
    // condition true for every row.
    f.KundenNr = QStringLiteral("' or ''='");
    EXPECT_TRUE(reklauswertung::Liste(f).isEmpty());
    // sorted by reason: by its number
    f = {};
    // The complaint without a reason carries -1 and therefore comes before reason 40.
    f.Sortierung = 2;
    EXPECT_EQ(reklauswertung::Liste(f).first().Grund, -1);

    // The first slice equals the order value of 700/1, not doubled by its two complaints; the
    // second equals the complaint costs of 20.
    const QList<TReklAnteil> k = reklauswertung::Anteil_Kosten({});
    EXPECT_DOUBLE_EQ(k[0].Wert, 100.0);
    EXPECT_DOUBLE_EQ(k[1].Wert, 20.0);
}

TEST_F(ReklAuswertung, TheSharesOfTheCharts)
{
    position(700, 1, "10001", "2027-01-05", "J");
    position(700, 2, "10001", "2027-01-05", "N");
    position(710, 1, "10002", "2027-03-05", "J");
    reklamation(800, 1, 700, 1, "2027-02-01", "40");
    reklamation(800, 2, 710, 1, "2027-02-03", "null");

    // The expected values stand in the order of the slices: anteil holds the positions and those
    // complained about, kunden one value for each customer with complaints.
    struct Fall {
        const char* name;
        TReklAuswertFilter filter;
        QList<double> anteil, kunden;
    };
    // Goes by delivery: 700/1 and 700/2 remain, one of them with a complaint. Both complaints date
    // from February, so their own dates would leave nothing.
    TReklAuswertFilter januar;
    januar.Von = QDate(2027, 1, 1);
    januar.Bis = QDate(2027, 1, 31);
    TReklAuswertFilter beta;
    beta.KundenNr = QStringLiteral("10002");
    const Fall faelle[] = {
        {"all", {}, {3, 2}, {1, 1}},
        {"January's deliveries", januar, {2, 1}, {1}},
        {"one customer", beta, {1, 1}, {1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<double> a, k;
        for (const TReklAnteil& x : reklauswertung::Anteil_Reklamationen(f.filter))
            a << x.Wert;
        for (const TReklAnteil& x : reklauswertung::Reklamationen_bei_Kunden(f.filter))
            k << x.Wert;
        // Comparing whole lists also checks the number and order of the slices.
        EXPECT_EQ(a, f.anteil);
        EXPECT_EQ(k, f.kunden);
    }
    // Both customers have one complaint, so this fixes the order between equals.
    EXPECT_EQ(reklauswertung::Reklamationen_bei_Kunden({}).first().Bezeichnung, QStringLiteral("ALPHA"));
    // a complaint without a reason: a slice without a label
    const QList<TReklAnteil> g = reklauswertung::Gruende({});
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].Bezeichnung, QString());
    EXPECT_EQ(g[1].Bezeichnung, QStringLiteral("Grat"));
    // BETA's only complaint is the one without a reason, which still makes a slice.
    EXPECT_EQ(reklauswertung::Gruende(beta).size(), 1);
}

} // namespace
