// The stock figures of a part for the disposition dialogs: stock as it is,
// reserved, ordered, in production, requested up to the date.
#include <gtest/gtest.h>

#include "disposition/daten/teilbestaende.h"
#include "disposition/daten/tests/dispotest.h"

namespace {

using mv::testing::kTermin;

class TeilBestaende : public mv::testing::DispoTest {};

TEST_F(TeilBestaende, ArticleAndMaterial)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    material(7);
    bestand(QStringLiteral("K1"), -2);
    bestand(QStringLiteral("7"), 6, QStringLiteral("M"));
    exec(QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN, OBERAUFNR) values "
                        "('A', 'K1', 3, 'N', '2027-02-01', 55)"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (70, 'B')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, KENNZEICHEN, BMENGE, LMENGE, LIEFERKZ) "
                        "values (1, 70, 1, 'K1', 'A', 10, 4, 'N')"));
    // in production: 3 of 5 open; a production row of the material's number does not count for it
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values "
                        "(1, 12, 1, 'K1', 5, 2, 'N')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values "
                        "(2, 12, 2, '7', 5, 0, 'N')"));
    // requisitions: before the date, after it, done, of another kind, of the material
    for (const char* s : {"(9001, 'K1', 'K', 4, 'N', '2020-01-01')", "(9002, 'K1', 'K', 5, 'N', '2099-01-01')",
                          "(9003, 'K1', 'K', 8, 'J', '2020-01-01')", "(9004, 'K1', 'A', 16, 'N', '2020-01-01')",
                          "(9005, '7', 'M', 1, 'N', '2027-03-01')"})
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, TEILEART, MENGE, ERLEDIGT, TERMIN) values ")
             + QString::fromLatin1(s));

    const TTeilBestaende a = _Teil_Bestaende_Lesen(QStringLiteral("K"), QStringLiteral("K1"), QStringLiteral("K"), kTermin);
    EXPECT_DOUBLE_EQ(a.Lagerbestand, -2);  // as it is, not raised to 0
    EXPECT_DOUBLE_EQ(a.Reserviert, 3);
    EXPECT_DOUBLE_EQ(a.Bestellt, 6);
    EXPECT_DOUBLE_EQ(a.InFertigung, 3);
    EXPECT_DOUBLE_EQ(a.Angefordert, 4);
    // no date: up to today
    EXPECT_DOUBLE_EQ(_Teil_Bestaende_Lesen(QStringLiteral("K"), QStringLiteral("K1"), QStringLiteral("K"), QDate())
                         .Angefordert,
                     4);

    const TTeilBestaende m = _Teil_Bestaende_Lesen(QStringLiteral("M"), QStringLiteral("7"), QStringLiteral("M"), kTermin);
    EXPECT_DOUBLE_EQ(m.Lagerbestand, 6);
    EXPECT_DOUBLE_EQ(m.Reserviert, 0);
    EXPECT_DOUBLE_EQ(m.Bestellt, 0);
    EXPECT_DOUBLE_EQ(m.InFertigung, 0);
    EXPECT_DOUBLE_EQ(m.Angefordert, 1);
    // today comes before the material's requisition
    EXPECT_DOUBLE_EQ(_Teil_Bestaende_Lesen(QStringLiteral("M"), QStringLiteral("7"), QStringLiteral("M"), QDate())
                         .Angefordert,
                     0);
}

} // namespace
