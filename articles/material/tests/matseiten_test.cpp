// The rules of the material form's purchase and stock pages: net price,
// figures and values, the bookings that set stocks to 0, and the stock,
// movement and stocktaking statements against stock rows.
#include <gtest/gtest.h>

#include "articles/material/matseiten.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// The expected values show nettopreis taking prozent as a discount on wert: 100 less 10 % is 90,
// and a negative percent is a surcharge, so 80 at -25 gives 100. A percent of 0 or an unset one
// gives an invalid QVariant rather than the unchanged price.
TEST(MatSeiten, NetPriceFiguresAndValues)
{
    struct Fall {
        QVariant wert, prozent, erwartet;
    };
    const Fall faelle[] = {
        {100.0, 10.0, 90.0},
        {80.0, -25.0, 100.0},
        {100.0, 0.0, QVariant()},
        {100.0, QVariant(), QVariant()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(matseiten::nettopreis(f.wert, f.prozent), f.erwartet) << f.wert.toDouble() << " " << f.prozent.toDouble();

    matseiten::TBestand b;
    // Rounding to two decimals shows here: 10.256 - 2 - 3 is 5.256, and 5.26 is expected.
    b.Bestand = 10.256;
    b.Reserviert = 2;
    b.Mindestbestand = 3;
    EXPECT_DOUBLE_EQ(matseiten::verfuegbar(b), 5.26);
    // "Wert Kalk.Ek" only with a price above 0
    EXPECT_EQ(matseiten::wertKalkEk(2, 40, 10, 3), QVariant(24.0));
    // The 24 above agrees with 2 * 40 / 10 * 3, so the third argument acts as the divisor; at 0
    // the answer is an invalid value, not 0.
    EXPECT_FALSE(matseiten::wertKalkEk(2, 40, 0, 3).isValid());
    // An empty name is replaced by a placeholder that carries the location number, so the row can
    // still be told apart.
    EXPECT_EQ(matseiten::lagerortName(QString(), 7), QStringLiteral("<Lagerort unbekannt (7)>"));
    EXPECT_EQ(matseiten::lagerortName(QStringLiteral("Halle A"), 7), QStringLiteral("Halle A"));
}

TEST(MatSeiten, SettingStocksToZeroSkipsRowsWithoutStock)
{
    // Each input row holds location, batch and stock. A booking takes the opposite sign of the
    // stock, so 8 becomes -8 and -2.5 becomes 2.5, while location 2 with stock 0 gets no booking.
    // The value is quantity times the price 1.5, here -12.
    const QList<TLagerbewegung> b = _Auf_Null_Buchungen(
        QStringLiteral("M"), QStringLiteral("9"), {{1, 0, 8}, {2, 5, 0}, {3, 6, -2.5}}, 1.5, QStringLiteral("TESTER"));
    // This has to be an ASSERT, because b[0] and b[1] are indexed below.
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].TeileNr, QStringLiteral("9"));
    EXPECT_EQ(b[0].TeileArt, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(b[0].Menge, -8);
    EXPECT_DOUBLE_EQ(b[0].Wert, -12);
    EXPECT_EQ(b[0].LagerortNr, 1);
    EXPECT_EQ(b[0].Buchungsgrund, 2);
    EXPECT_EQ(b[0].Bemerkung, QStringLiteral("Bestand auf 0 gesetzt"));
    EXPECT_EQ(b[0].Benutzer, QStringLiteral("TESTER"));
    EXPECT_DOUBLE_EQ(b[1].Menge, 2.5);
    EXPECT_EQ(b[1].ChargenNummer, 6);
    EXPECT_EQ(b[1].LagerortNr, 3);
}

class MatSeitenDb : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle A')"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (2, 'Halle B')"));
        const char* zeilen[] = {
            // NUMMER, TEILENR, DATUM, MENGE, LAGERORTNR, CHARGE, BESTAND, LETZTER, GRUND
            // (in date order per location and batch: a row written before
            // a later count would get a correction row of the journal)
            "1, '9', '2024-01-01', 10, 1, 0, 10, 'N', 1",
            "2, '9', '2024-02-01', -2, 1, 0, 8, 'J', 2",
            "6, '9', '2023-12-01', 3, 2, 5, 3, 'N', 2",
            "3, '9', '2024-01-05', 4, 2, 5, 7, 'J', 2",
            "4, '9', '2024-01-03', 0, 7, 0, 0, 'J', 1",
            "5, '10', '2024-01-03', 3, 1, 0, 3, 'J', 2",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILENR, DATUM, MENGE, LAGERORTNR, CHARGENNUMMER, "
                                "BESTAND_LAGERORT, LETZTER_BUCHUNGSSATZ, BUCHUNGSGRUND, TEILEART) values (%1, 'M')")
                     .arg(QLatin1String(z)));
    }
    // Runs a statement and returns the NUMMER values joined by commas in the order read, so a
    // comparison checks the sorting as well as the selection. No rows give an empty string.
    QString nummern(const QString& sql, const QVariantMap& werte)
    {
        if (!m_tr->active())
            m_tr->start();
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        // Each key of werte is looked up as a parameter of the statement, so the tests add keys
        // only along with the flag that brings the condition in.
        for (auto i = werte.cbegin(); i != werte.cend(); ++i)
            q.paramByName(i.key()).setValue(i.value());
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("NUMMER")).asString();
        return l.join(QLatin1Char(','));
    }
};

TEST_F(MatSeitenDb, StockMovementAndStocktakingLists)
{
    const QVariantMap teil{{QStringLiteral("cTeileNr"), QStringLiteral("9")}};
    struct Bestand {
        bool null, charge, ab;
        const char* erwartet;
    };
    // Rows 1 and 6 are not the last booking of their location and batch, and row 5 belongs to part
    // 10, so none of them appears. Row 4 has stock 0 and shows up only when the first flag is set.
    const Bestand bestaende[] = {
        {false, false, false, "2,3"},
        {false, false, true, "3,2"},
        {true, false, false, "4,2,3"},  // the unknown location has no name
        {true, true, false, "4,2,3"},  // batch 0 first, the unnamed location before "Halle A"
    };
    for (const Bestand& b : bestaende)
        EXPECT_EQ(nummern(matseiten::bestaendeSql(b.null, b.charge, b.ab), teil), QLatin1String(b.erwartet))
            << b.null << b.charge << b.ab;

    // Newest date first: February, 5, 3 and 1 January, then December of the year before.
    EXPECT_EQ(nummern(matseiten::bewegungenSql(false, false), teil), QStringLiteral("2,3,4,1,6"));
    QVariantMap zu = teil;
    zu.insert(QStringLiteral("iLagerortNr"), 2);
    EXPECT_EQ(nummern(matseiten::bewegungenSql(true, false), zu), QStringLiteral("3,6"));
    zu.insert(QStringLiteral("iChargenNr"), 5);
    EXPECT_EQ(nummern(matseiten::bewegungenSql(true, true), zu), QStringLiteral("3,6"));
    // Batch 0 is a real filter value, not "all batches": location 2 has bookings of batch 5 only,
    // so nothing is found.
    zu.insert(QStringLiteral("iChargenNr"), 0);
    EXPECT_EQ(nummern(matseiten::bewegungenSql(true, true), zu), QString());

    // the latest stocktaking of each location and batch
    EXPECT_EQ(nummern(matseiten::inventurSql(), teil), QStringLiteral("2,3"));
}

} // namespace
