// Stocktaking results of a part in grids.
#include <gtest/gtest.h>

#include <functional>

#include "components/grid/dbgrid.h"
#include "core/data/transaktionswaechter.h"
#include "stock/daten/tests/lagertest.h"

namespace {

// The fixture books a short history in which counts and receipts alternate, so that a test can
// tell apart location, batch, booking reason and date.
class LagerInventur : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (11, 'Regal A', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (12, 'Regal B', 0)"));
        const QDateTime t0(QDate(2026, 2, 1), QTime(9, 0));
        // NUMMER order: receipt, two counts at A/batch 3, one at B, a later receipt
        struct B {
            double menge;
            int tag, ort, charge, grund;
            const char* wer;
        };
        // Reason 2 marks a count and reason 1 a receipt. At location 11, batch 3, the stock runs
        // 10, 9, 11, 12; location 12 holds 5. The third booking is dated a day after the fourth,
        // so the order of numbers is not the order of dates.
        for (const B b : {B{10, 0, 11, 3, 1, "EIN"}, B{-1, 1, 11, 3, 2, "ZAEHLER1"}, B{2, 2, 11, 3, 2, "ZAEHLER2"},
                          B{5, 1, 12, 0, 2, "ZAEHLER3"}, B{1, 3, 11, 3, 1, "EIN"}}) {
            TLagerbewegung m = bewegung(b.menge, b.ort, b.charge);
            m.Datum = t0.addDays(b.tag);
            m.Buchungsgrund = b.grund;
            m.Benutzer = QLatin1String(b.wer);
            // A failed assertion in SetUp keeps the test body from running on half a history.
            ASSERT_GT(buchen(m), 0);
        }
    }
    // Turns the grid into one text per row with the chosen columns, so a whole grid compares in
    // one step. It hides the zeilen() of the base, which counts bookings.
    static QStringList zeilen(const mv::comp::TwowDBGrid& g, const QStringList& spalten)
    {
        QStringList out;
        for (int p = 0; p < g.Count(); ++p) {
            QStringList z;
            for (const QString& s : spalten)
                z << g.GetAsStringByIndex(p, s);
            out << z.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(LagerInventur, StocktakingBookingsOfOneLocationAndBatchLatestFirst)
{
    mv::comp::TwowDBGrid grid;
    // Shown is the stock after each count: 10 - 1 = 9, then 9 + 2 = 11. Both receipts are left out
    // although they lie at the same location and batch.
    EXPECT_TRUE(m_lager->_Inventurbuchungen_Anzeigen(&grid, QStringLiteral("A-1"), QStringLiteral("A"), 11, 3).ok());
    EXPECT_EQ(zeilen(grid, {QStringLiteral("DATUM"), QStringLiteral("BESTAND_LAGERORT"), QStringLiteral("BENUTZER"),
                            QStringLiteral("LAGERORT")}),
              (QStringList{QStringLiteral("03.02.2026 09:00:00|11|ZAEHLER2|Regal A"),
                           QStringLiteral("02.02.2026 09:00:00|9|ZAEHLER1|Regal A")}));
    // a batch of -1 is batch 0
    EXPECT_TRUE(m_lager->_Inventurbuchungen_Anzeigen(&grid, QStringLiteral("A-1"), QStringLiteral("A"), 12, -1).ok());
    // The grid still held two rows from the first call; a count of 1 shows that they were replaced
    // and not added to.
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(LagerInventur, TheLastStocktakingOfEveryLocationAndBatch)
{
    mv::comp::TwowDBGrid grid;
    // The blanks around the number are trimmed. An error would give the fallback false, so this
    // line checks for success and for data found at once.
    EXPECT_TRUE(m_lager->_GetInventurdaten_Multilager(&grid, QStringLiteral(" A-1 ")).wertOder(false));
    // Of the two counts at Regal A only the later one remains, with its stock of 11, although a
    // later receipt raised the stock to 12.
    EXPECT_EQ(zeilen(grid, {QStringLiteral("INVENTUR_DATUM"), QStringLiteral("INVENTUR_BESTAND"), QStringLiteral("LAGERORT"),
                            QStringLiteral("CHARGENNUMMER"), QStringLiteral("MITARBEITER")}),
              (QStringList{QStringLiteral("03.02.2026 09:00:00|11|Regal A|3|ZAEHLER2"),
                           QStringLiteral("02.02.2026 09:00:00|5|Regal B|0|ZAEHLER3")}));
    // a blank number clears the grid and reads nothing
    EXPECT_FALSE(m_lager->_GetInventurdaten_Multilager(&grid, QStringLiteral("  ")).wertOder(true));
    EXPECT_EQ(grid.Count(), 0);
    // Here the fallback is true, so an error would fail the check: a missing grid is a plain no,
    // not an error.
    EXPECT_FALSE(m_lager->_GetInventurdaten_Multilager(nullptr, QStringLiteral("A-1")).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(LagerInventur, AFailedReadIsTheAnswerAndShowsNothing)
{
    // The open transaction is committed and the service destroyed first, because the database does
    // not drop a table that is still in use.
    transaktionFestschreiben(m_tr.get());
    m_lager.reset();
    dropTableWithDependents(QStringLiteral("LAGERBEW"));
    // The service is created anew without the table, so the reads below fail in the database
    // itself.
    m_lager = std::make_unique<T_dataLager>();
    mv::comp::TwowDBGrid grid;
    // Both reads are brought to the same answer type without a value, so one loop can check them;
    // the second is converted, which keeps its kind and texts.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> lesen;
        QString meldung;
    } faelle[] = {
        {"Inventurbuchungen",
         [&] { return m_lager->_Inventurbuchungen_Anzeigen(&grid, QStringLiteral("A-1"), QStringLiteral("A"), 11, 3); },
         QStringLiteral("Fehler beim Anzeigen der Inventurbuchungen für Teil \"A-1\".")},
        {"Inventurdaten", [&] { return TErgebnis<>(m_lager->_GetInventurdaten_Multilager(&grid, QStringLiteral("A-1"))); },
         QStringLiteral("Problem beim Ermitteln der Inventurbestände für Artikel.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.lesen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
        // A failed read leaves the grid empty, so no rows are shown that could be taken for a
        // result.
        EXPECT_EQ(grid.Count(), 0);
    }
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
