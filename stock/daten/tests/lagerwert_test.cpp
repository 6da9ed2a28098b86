// Stock value of a part and the allotment of stock to open reservations.
#include <gtest/gtest.h>

#include <array>

#include "core/data/testing/werterledigt.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

// Books movements through the stock module and checks two results derived from them: the value of
// a part's stock, and the share of that stock each production node gets for its reservations. The
// value tests only need movements with a value and a degree. The allotment tests also set up
// nodes, reservations and the order setting, commit them, run the allotment and read the amounts
// back from STUECKFERT.
class Lagerwert : public mv::testing::LagerTest {
protected:
    // Books any signed quantity, so a negative one is an issue. The result is the movement's
    // number, which is why callers check for more than 0: a refusal gives 0 and a failure -1.
    int zugang(double menge, double wert, double grad = 100, int ort = 1)
    {
        TLagerbewegung b = bewegung(menge, ort);
        b.Wert = wert;
        b.Bewertung_Grad = grad;
        return buchen(b);
    }
    double wert() { return wertErledigt(m_lager->_Lag_Lagerwert(QStringLiteral("A"), QStringLiteral("A-1"))); }
};

TEST_F(Lagerwert, StockTimesTheWeightedAverageOfValuedReceipts)
{
    EXPECT_DOUBLE_EQ(wert(), 0);  // never booked
    ASSERT_GT(zugang(10, 40), 0);  // 4.00 a piece
    ASSERT_GT(zugang(10, 60, 100, 2), 0);  // 6.00 a piece, another location
    ASSERT_GT(zugang(5, 0), 0);  // without value: does not dilute the average
    // The average is (40 + 60) / (10 + 10) = 5; the 5 pieces without value count in the stock of
    // 25 but not in the divisor.
    EXPECT_DOUBLE_EQ(wert(), 25 * 5.0);
    // The 75 on the issue must not enter the average: it stays at 100 / 20 = 5 and only the stock
    // falls, from 25 to 10.
    ASSERT_GT(zugang(-15, 75), 0);  // an issue changes the stock only
    EXPECT_DOUBLE_EQ(wert(), 10 * 5.0);
    // the average value per piece the stock form shows
    EXPECT_DOUBLE_EQ(wert() / wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))),
                     5.0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lagerwert, ValuationDegreeNoStockAndNoValue)
{
    struct Fall {
        const char* name;
        QList<std::array<double, 3>> bewegungen;  // quantity, value, degree
        double wert;
    };
    // In the first case the degree scales the value before averaging: 40 * 50 % / 10 = 2 a piece,
    // times 10 in stock gives 20. Where no receipt has a value there is no divisor, and the answer
    // must be 0 rather than an error.
    const QList<Fall> faelle = {
        {"degree 50 counts half the value", {{10, 40, 50}}, 20},
        {"receipts without a value only", {{10, 0, 100}}, 0},
        {"stock used up", {{10, 40, 100}, {-10, 0, 100}}, 0},
        {"no valued receipt but stock", {{4, 0, 100}, {2, 0, 100}}, 0},
        {"degree 0 values the stock at 0", {{3, 30, 0}}, 0},
    };
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Movements add up over the whole table, so each case has to start from an empty one.
        exec(QStringLiteral("delete from LAGERBEW"));
        for (const auto& b : f.bewegungen)
            ASSERT_GT(zugang(b[0], b[1], b[2]), 0);
        EXPECT_NEAR(wert(), f.wert, 1e-9);
    }
}

TEST_F(Lagerwert, NegativeStockIsWorthNothing)
{
    // The fixture forbids negative stock, and without this the issue of 5 from a stock of 2 would
    // be refused.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    ASSERT_GT(zugang(2, 20), 0);
    ASSERT_GT(zugang(-5, 0), 0);
    // The stock is -3 at an average of 10; the value stops at 0 instead of becoming -30.
    EXPECT_DOUBLE_EQ(wert(), 0);
}

// Four nodes with competing reservations for one part. A reservation belongs to a node through
// TEILEID, and the allotment is read from the node's ZUTEILUNGSMENGE.
class Zuteilen : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        for (int knoten : {1, 2, 3, 4})
            exec(QStringLiteral("insert into STUECKFERT (NUMMER, TEILENR, TEILEART, ZUTEILUNGSMENGE) values (%1, 'A-1', "
                                "'A', 0)")
                     .arg(knoten));
        // node 1: 4 due 10.03.; node 2: 3 due 01.03. and 5 due 20.03.;
        // node 3: 3 due 05.03.; node 4: done; reservation 6 has no node
        reservierung(1, 1, 4, QStringLiteral("2026-03-10"));
        reservierung(2, 2, 3, QStringLiteral("2026-03-01"));
        reservierung(3, 2, 5, QStringLiteral("2026-03-20"));
        reservierung(4, 3, 3, QStringLiteral("2026-03-05"));
        // Reservations 5 to 7 must not take part, though their dates come before all others: one
        // is done, one has no node and one is for another part. Counting the last would put node 3
        // first.
        reservierung(5, 4, 9, QStringLiteral("2026-02-01"), QStringLiteral("J"));
        reservierung(6, 0, 7, QStringLiteral("2026-01-01"));
        reservierung(7, 3, 2, QStringLiteral("2026-01-01"), QStringLiteral("N"), QStringLiteral("B-9"));
        // Every node starts with a stale 7, so a 0 read later was written by the allotment, and a
        // 7 on node 4 shows it was left alone.
        exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 7"));
    }
    void reservierung(int nummer, int knoten, double menge, const QString& termin,
                      const QString& erledigt = QStringLiteral("N"), const QString& teil = QStringLiteral("A-1"))
    {
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN, "
                            "TEILEID) values (%1, 'A', '%2', %3, '%4', '%5', %6)")
                 .arg(nummer)
                 .arg(teil)
                 .arg(menge)
                 .arg(erledigt, termin)
                 .arg(knoten));
    }
    // Matching on PARAM_NAME replaces the value on the next call instead of adding a second row
    // for the same setting.
    void reihenfolge(const QString& wert)
    {
        exec(QStringLiteral("update or insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, WERT) values (9901, "
                            "'Dispo_Lagerbestand_Zuteilen_Reihenfolge', '%1') matching (PARAM_NAME)")
                 .arg(wert));
    }
    QList<double> zuteilungen()
    {
        QList<double> z;
        for (int knoten : {1, 2, 3, 4})
            z << scalar(QStringLiteral("select ZUTEILUNGSMENGE from STUECKFERT where NUMMER = %1").arg(knoten)).toDouble();
        return z;
    }
};

TEST_F(Zuteilen, StockGoesToTheNodesInTheOrderOfTheSetting)
{
    struct Fall {
        const char* reihenfolge;
        double bestand;
        QList<double> zuteilung;  // nodes 1 to 4; node 4 is done and keeps its 7
    };
    // With 10 in stock by date, node 2 comes first through its reservation of 01.03. and takes 3 +
    // 5 = 8, including the one due 20.03.; node 3 gets the remaining 2 of its 3 and node 1
    // nothing. By number, node 1 takes 4 and node 2 the remaining 6. With 20 in stock the open 15
    // are covered and 5 stay unallotted.
    const QList<Fall> faelle = {
        {"TERMIN", 10, {0, 8, 2, 7}},   // node 2 (01.03.), node 3 (05.03.), node 1 (10.03.)
        {"NUMMER", 10, {4, 6, 0, 7}},   // by first reservation number
        {"nummer", 10, {4, 6, 0, 7}},   // the setting's case does not matter
        {"", 10, {0, 8, 2, 7}},         // empty: by due date
        {"TERMIN", 20, {4, 8, 3, 7}},   // enough for everyone: each its reservations
        {"TERMIN", 0, {0, 0, 0, 7}},
        {"TERMIN", -3, {0, 0, 0, 7}},  // negative stock gives nothing
    };
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(f.reihenfolge)).arg(f.bestand).toStdString());
        exec(QStringLiteral("delete from LAGERBEW"));
        if (f.bestand != 0)
            ASSERT_GT(buchen(bewegung(f.bestand)), 0);
        reihenfolge(QLatin1String(f.reihenfolge));
        // Uncommitted changes are visible only within their own transaction, so the cleared
        // movements and the setting are committed before the allotment runs.
        if (m_tr->active())
            m_tr->commit();
        ASSERT_TRUE(m_lager->_Lagerbestand_Zuteilen(QStringLiteral("A-1"), QStringLiteral("A")));
        EXPECT_EQ(zuteilungen(), f.zuteilung);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Zuteilen, WithoutTheSettingByDueDate)
{
    // The row itself is removed, which differs from the empty value tested above; both must end in
    // date order.
    exec(QStringLiteral("delete from SYSTEMPARAMETER where PARAM_NAME = 'Dispo_Lagerbestand_Zuteilen_Reihenfolge'"));
    ASSERT_GT(buchen(bewegung(9)), 0);
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(m_lager->_Lagerbestand_Zuteilen(QStringLiteral("A-1"), QStringLiteral("A")));
    // Of 9, node 2 takes 8 and node 3 the last 1.
    EXPECT_EQ(zuteilungen(), (QList<double>{0, 8, 1, 7}));
}

TEST_F(Zuteilen, AFailureIsTheErrorWithTheDatabasesText)
{
    if (m_tr->active())
        m_tr->commit();
    // The module is released before the table is dropped, so that none of its statements still
    // holds the table, and built again afterwards to meet the changed database.
    m_lager.reset();
    dropTableWithDependents(QStringLiteral("STUECKFERT"));
    m_lager = std::make_unique<T_dataLager>();
    const TErgebnis<> r = m_lager->_Lagerbestand_Zuteilen(QStringLiteral("A-1"), QStringLiteral("A"));
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Zuteilen von Lagerbestand für Artikel/Teil: A-1"));
    // the procedure went with the table: the database's text says what failed
    EXPECT_FALSE(r.Detail().trimmed().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
