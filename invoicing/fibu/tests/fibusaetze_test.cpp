// The GDI-FiBu, Lexware and RHV records against references written out by
// hand.
#include <gtest/gtest.h>

#include "invoicing/fibu/fibusaetze.h"

using namespace fibu;

namespace {

// The default total fits kZweiGruppen without a remainder: 100.00 at 19 % gives 119.00, 50.00 at 7
// % gives 53.50, together 172.50. A test that changes one side and wants no rounding difference
// has to change the other too, as with a total of 119 for a single group of 100.00 at 19 %.
FibuBeleg beleg(const QString& nr = QStringLiteral("4712"), double gesamt = 172.5)
{
    FibuBeleg b;
    b.RechNr = nr;
    b.Art = QStringLiteral("R");
    b.Datum = QDate(2023, 12, 24);
    b.Gesamt = gesamt;
    // Longer than the booking text holds: the Pk line takes the 33 characters whole, the Txt
    // fields and the Lexware row stop after 26, at "Söh".
    b.Name = QStringLiteral("Maschinenbau Huber und Söhne GmbH");
    b.PartnerNr = QStringLiteral("10001");
    b.Suchname = QStringLiteral("HUBER");
    b.Bezeichnung = QStringLiteral("Maschinenbau");
    b.Strasse = QStringLiteral("Hauptstr. 1");
    b.Ort = QStringLiteral("D 80331 München");
    b.Landkennzeichen = QStringLiteral("I");
    b.Telefon = QStringLiteral("089 1");
    b.Fax = QStringLiteral("089 2");
    // Two different values show which one lands where: 3 is the ZBd of the Pk line and of a
    // supplier's Bu line, 30 the ZBd of an outgoing Bu line.
    b.ZahlzielNr = QStringLiteral("3");
    b.ZahlzielCode = QStringLiteral("30");
    return b;
}

const QList<FibuGruppe> kZweiGruppen{{8400, 19, 100, QStringLiteral("V19")}, {8300, 7, 50, QStringLiteral("V7")}};

} // namespace

TEST(GdiFibu, BlockOfAnOutgoingInvoice)
{
    EXPECT_EQ(gdiKopf(), (QStringList{QStringLiteral("[GDI-Fibu]"), QStringLiteral("[ANSI]"), QStringLiteral("[WAEHRUNG]=2"),
                                      QStringLiteral("[ETW]=2,1.000000"), QStringLiteral("[ETW]=1,1.955830"), QString()}));
    // The booking is positive and its counter lines are negative, so that with their tax they
    // cancel out: 172.50 - 100.00 - 19.00 - 50.00 - 3.50 = 0. The invoice has a date of its own,
    // so the 05.02.2024 passed in does not show up.
    const QStringList z = gdiBlock(beleg(), kZweiGruppen, false, QDate(2024, 2, 5));
    EXPECT_EQ(z, (QStringList{
                     QStringLiteral("[Pk]=10001<SuN>=HUBER<Nam>=Maschinenbau Huber und Söhne GmbH<Bra>=Maschinenbau"
                                    "<Str>=Hauptstr. 1<Ort>=D 80331 München<LKz>=I<Tel>=089 1<Fax>=089 2<MKz>=1<WKz>=2"
                                    "<ZBd>=3<ISO>=EUR"),
                     QStringLiteral("[Bu]=10001<Art>=R<BNr>=4712<Dat>=241223<Txt>=Maschinenbau Huber und Söh"
                                    "<Btr>=172.50<RBt>=172.50<BDa>=241223<ZaV>=<ZBd>=30<WKz>=2<ISO>=EUR<WBt>=172.50"),
                     QStringLiteral("<GKt>=8400.0<Txt>=Maschinenbau Huber und Söh<Btr>=-100.00<StB>=-19.00"),
                     QStringLiteral("<GKt>=8300.0<Txt>=Maschinenbau Huber und Söh<Btr>=-50.00<StB>=-3.50")}));
}

TEST(GdiFibu, TheRoundingDifferenceGoesToTheLargestGroup)
{
    // The difference is the invoice total less the gross sum of the groups; traeger is the list
    // index of the group that takes it, or -1 for none.
    struct Fall {
        double gesamt;
        QList<FibuGruppe> gruppen;
        double differenz;
        int traeger;
    };
    // In the third case the groups make 53.50 + 119.00 = 172.50 against a total of 172.49, which
    // leaves -0.01 for the larger group, here at index 1 and not first in the list.
    const Fall faelle[] = {
        {172.50, kZweiGruppen, 0, 0},
        {172.51, kZweiGruppen, 0.01, 0},
        {172.49, {{8300, 7, 50, {}}, {8400, 19, 100, {}}}, -0.01, 1},
        {-172.51, {{8400, 19, -100, {}}, {8300, 7, -50, {}}}, -0.01, -1}, // nothing above 0 takes it
        {10, {{8400, 0, 5, {}}, {8300, 0, 5, {}}}, 0, 0}, // a tie: the first
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesamt);
        // Neither an index nor the -1 for no group, so a result that was not written at all cannot
        // pass.
        int t = -2;
        EXPECT_NEAR(gdiDifferenz(f.gesamt, f.gruppen, &t), f.differenz, 1e-9);
        EXPECT_EQ(t, f.traeger);
    }
    // The cent goes into the net amount of the 8400 line, 100.00 to 100.01, while its tax stays at
    // 19.00.
    const QStringList z = gdiBlock(beleg(QStringLiteral("4712"), 172.51), kZweiGruppen, false, QDate());
    EXPECT_TRUE(z[2].endsWith(QStringLiteral("<Btr>=-100.01<StB>=-19.00"))) << z[2].toStdString();
    // a group of 0 writes no line
    EXPECT_EQ(gdiBlock(beleg(), {{8400, 19, 100, {}}, {8500, 19, 0, {}}}, false, QDate()).size(), 3);
}

TEST(GdiFibu, BlockOfASupplierInvoice)
{
    FibuBeleg b = beleg(QStringLiteral("RE-77"), 119);
    const QStringList z = gdiBlock(b, {{3400, 19, 100, {}}}, true, QDate());
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[1], QStringLiteral("[Bu]=10001<Art>=R<BNr>=RE-77<Dat>=241223<Txt>=Maschinenbau Huber und Söh"
                                   "<Btr>=-119.00<RBt>=-119.00<BDa>=241223<ZBd>=3"));
    EXPECT_EQ(z[2], QStringLiteral("<GKt>=3400.0<Art>=R<BNr>=RE-77<Dat>=241223<Txt>=Maschinenbau Huber und Söh"
                                   "<Btr>=100.00<StB>=19.00"));
}

TEST(Lexware, OneRowPerInvoiceOrOnePerGroupBeneath)
{
    EXPECT_EQ(lexwareKopf(), QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Buchungstext\";\"Buchungsbetrag\";"
                                            "\"Währung\";\"Sollkonto\";\"Habenkonto\""));
    // With one group the debtor and the revenue account share a row, which carries the gross
    // amount.
    EXPECT_EQ(lexwareZeilen(beleg(QStringLiteral("4712"), 119), {{8400, 19, 100, {}}}, QDate()),
              QStringList{QStringLiteral("\"24.12.2023\";\"4712\";\"Maschinenbau Huber und Söh\";\"119.00\";\"EUR\";"
                                         "\"10001\";\"8400\"")});
    // With several groups the first row has the total and the contra account 0; the rows beneath
    // leave date, number and debtor empty and split the total by gross amount, 119.00 + 53.50 =
    // 172.50.
    EXPECT_EQ(lexwareZeilen(beleg(), kZweiGruppen, QDate()),
              (QStringList{QStringLiteral("\"24.12.2023\";\"4712\";\"Maschinenbau Huber und Söh\";\"172.50\";\"EUR\";"
                                          "\"10001\";\"0\""),
                           QStringLiteral(";;\"\";\"119.00\";\"EUR\";\"\";\"8400\""),
                           QStringLiteral(";;\"\";\"53.50\";\"EUR\";\"\";\"8300\"")}));
    // An invoice without a date takes the one passed in.
    FibuBeleg ohneDatum = beleg();
    ohneDatum.Datum = QDate();
    EXPECT_TRUE(lexwareZeilen(ohneDatum, kZweiGruppen, QDate(2024, 2, 5))[0].startsWith(QStringLiteral("\"05.02.2024\"")));
    EXPECT_TRUE(lexwareZeilen(beleg(), {}, QDate()).isEmpty());
}

TEST(Rhv, FixedRecords)
{
    // Fixed columns, counted from 0: debtor 0, account 5, number 10, kind 16, date 34, amount
    // right-aligned up to 56, tax code 57, then blanks up to 80 characters. The group's amount is
    // written as it comes, with no tax added.
    EXPECT_EQ(rhvSatz(beleg(), {8400, 19, 1234.5, QStringLiteral("V19")}),
              QStringLiteral("100018400 4712  Rechnung          24.12.23        1234.50V19") + QString(20, QLatin1Char(' ')));
    FibuBeleg g = beleg(QStringLiteral("4711"));
    g.Art = QStringLiteral("G");
    // Account 0 comes out as 8300 here, and an empty tax code still leaves the record at its full
    // 80 characters.
    const QString satz = rhvSatz(g, {0, 19, -12, QString()});
    EXPECT_EQ(satz.size(), 80);
    EXPECT_EQ(satz.mid(5, 5), QStringLiteral("8300 "));
    EXPECT_EQ(satz.mid(10, 24), QStringLiteral("4711  Gutschrift        "));
    EXPECT_EQ(satz.mid(47, 10), QStringLiteral("    -12.00"));
    // An account longer than its column is cut to the first five digits, so the columns behind it
    // do not shift.
    EXPECT_EQ(rhvSatz(beleg(), {844001, 19, 1, {}}).mid(5, 5), QStringLiteral("84400"));
}
