// Delivery punctuality as the database computes it: lateness beyond the
// grace days, the late value, the period on the comparison date, and the
// sums per customer and article.
#include <gtest/gtest.h>

#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Auswertung = mv::testing::LieferscheinTest;

// Checks the punctuality procedures against a note with two positions, one late and one early. The
// setup runs through the service: the order positions get their dates and prices, both are taken
// into a new note, and recording the printout gives the note the date to compare with. The table
// then varies date kind, grace days and position, and the later queries vary period, comparison
// date and customer. The sums at the end build on the same two positions.
TEST_F(Auswertung, LatenessValueAndSums)
{
    exec(QStringLiteral("update AUFPOS set TERMIN = '2026-03-01', INTERNERTERMIN = '2026-02-20', EINZELPREIS = 10, "
                        "PREISMENGE = 1, RABATT = 10 where NUMMER = 1"));
    position(2, 500, 2, QStringLiteral("A-1"), 4, 0);
    exec(QStringLiteral("update AUFPOS set TERMIN = '2026-03-20', EINZELPREIS = 5, PREISMENGE = 1 where NUMMER = 2"));
    // A failed creation becomes -1, so the assertions on the two takeovers below are the place
    // where it would show.
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    // a note not printed yet is not delivered
    const QString aufruf = QStringLiteral("from LIEF_AUSWERT('', '', '2026-03-01 00:00', '2026-03-31 23:59:59', '%1', "
                                          "'DRUCKDATUM', %2) where ILIEFERPOS = %3");
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) ") + aufruf.arg(QStringLiteral("KUNDE_TERMIN")).arg(0).arg(1)), 0);
    // The printout on 6 March is the basis of the expected days: 5 after the customer date of 1
    // March and 14 after the internal date of 20 February. The time of 15:30 must not add a day.
    ASSERT_TRUE(m_ls->_Ausgabe_Vermerken(ls, 1, QDateTime(QDate(2026, 3, 6), QTime(15, 30))).wertOder(false));

    struct Fall {
        const char* termin;
        int karenz;
        int pos;
        int tage;
        double verzug;
    };
    // The grace days are a threshold and are not deducted: 5 days late with 5 allowed counts as 0,
    // with 4 allowed as the full 5. The late value follows the same switch and is either the whole
    // value or 0.
    const Fall faelle[] = {
        {"KUNDE_TERMIN", 0, 1, 5, 54},     // 6 x 10, less 10 %
        {"KUNDE_TERMIN", 5, 1, 0, 0},      // within the grace days
        {"KUNDE_TERMIN", 4, 1, 5, 54},
        {"INTERNER_TERMIN", 0, 1, 14, 54},
        {"KUNDE_TERMIN", 0, 2, 0, 0},      // early
        {"INTERNER_TERMIN", 0, 2, 0, 0},   // no internal date: the customer's
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.termin) + " " + std::to_string(f.karenz) + " " + std::to_string(f.pos));
        const QString a = aufruf.arg(QLatin1String(f.termin)).arg(f.karenz).arg(f.pos);
        EXPECT_EQ(scalar(QStringLiteral("select IDIFFTAGE ") + a).toInt(), f.tage);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FLIEFERVERZWERT ") + a).toDouble(), f.verzug);
    }
    // The value of a position is given even if it was on time: 4 pieces at 5 make 20.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FRECHWERT ") + aufruf.arg(QStringLiteral("KUNDE_TERMIN")).arg(0).arg(2))
                         .toDouble(),
                     20);
    // outside the period, or by the shipping date when that is outside
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEF_AUSWERT('', '', '2026-04-01', '2026-04-30', 'KUNDE_TERMIN', "
                                    "'DRUCKDATUM', 0)")),
              0);
    // Only the shipping date moves to April. The same period that found nothing by print date must
    // now find both positions.
    exec(QStringLiteral("update LIEFKOPF set VERSANDDATUM = '2026-04-02' where LIEFSCHNR = %1").arg(ls));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEF_AUSWERT('', '', '2026-04-01', '2026-04-30', 'KUNDE_TERMIN', "
                                    "'VERSANDDATUM', 0)")),
              2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEF_AUSWERT('10002', '', '2026-03-01', '2026-03-31', "
                                    "'KUNDE_TERMIN', 'DRUCKDATUM', 0)")),
              0);

    // With no grace days the sums follow from the single cases: 5 and 0 days over two positions
    // give 5 in total and 2.5 on average, and the late value is 54 plus 0.
    const QString summen = QStringLiteral("('', '', '2026-03-01', '2026-03-31 23:59:59', 'KUNDE_TERMIN', 'DRUCKDATUM', 0)");
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from LIEF_AUSWERT_SUM_KUNDEN") + summen).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select ISUMDIFFTAGE from LIEF_AUSWERT_SUM_KUNDEN") + summen).toInt(), 5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select DURCHSCHNITT from LIEF_AUSWERT_SUM_KUNDEN") + summen).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select LIEFERVERZWERT from LIEF_AUSWERT_SUM_ARTIKEL") + summen).toDouble(), 54);
    EXPECT_EQ(scalar(QStringLiteral("select SARTIKELNR from LIEF_AUSWERT_SUM_ARTIKEL") + summen).toString(), QStringLiteral("A-1"));
}

} // namespace
