// The charged state of a delivery note's positions and of the note itself
// as the invoice rows of one transaction change it, while the note's own
// positions change in the same transaction: the note's count of open
// positions is kept by every change, not only by the invoice rows.
#include <gtest/gtest.h>

#include "schema/testing/testdatabase.h"

namespace {

using BerechnetZaehlung = mv::testing::DatabaseTest;

TEST_F(BerechnetZaehlung, TheNoteFollowsItsPositionsThroughOneTransaction)
{
    exec(QStringLiteral("insert into RECHKOPF (RECHNR) values (77)"));
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, BERECHNET) values (900, 'N')"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE) values (1, 900, 1, 10)"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE) values (2, 900, 2, 10)"));
    // each step's state of the note, one letter per step
    const QVariant schritte = scalar(QStringLiteral(
        "execute block returns (k varchar(10)) as "
        "declare z varchar(1); "
        "begin k = ''; "
        // the first invoice row counts the note: one of two charged
        "insert into RECHPOS (NUMMER, RECHNR, PREISART, RMENGE, LIEFERSCHEINNR, LIEFERSCHEINPOS) "
        "values (1, 77, 'A', 10, 900, 1); "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        // a third position comes, the second is charged: still one open
        "insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE) values (3, 900, 3, 5); "
        "insert into RECHPOS (NUMMER, RECHNR, PREISART, RMENGE, LIEFERSCHEINNR, LIEFERSCHEINPOS) "
        "values (2, 77, 'A', 10, 900, 2); "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        // the third charged: all are
        "insert into RECHPOS (NUMMER, RECHNR, PREISART, RMENGE, LIEFERSCHEINNR, LIEFERSCHEINPOS) "
        "values (3, 77, 'A', 5, 900, 3); "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        // the first position's row removed: open again
        "delete from RECHPOS where NUMMER = 1; "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        // the open first position itself removed, the third opened again
        "delete from LIEFPOS where NUMMER = 1; "
        "delete from RECHPOS where NUMMER = 3; "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        // and charged again: no open position is left
        "insert into RECHPOS (NUMMER, RECHNR, PREISART, RMENGE, LIEFERSCHEINNR, LIEFERSCHEINPOS) "
        "values (4, 77, 'A', 5, 900, 3); "
        "select BERECHNET from LIEFKOPF where LIEFSCHNR = 900 into z; k = k || z; "
        "suspend; end"));
    EXPECT_EQ(schritte.toString(), QStringLiteral("NNJNNJ"));
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERSCHEINPOS || BERECHNET) from "
                                    "(select LIEFERSCHEINPOS, BERECHNET from LIEFPOS order by LIEFERSCHEINPOS)"))
                  .toString(),
              QStringLiteral("2J,3J"));
    // the counts end with their transaction
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LIEFKOPF_OFFENE_POS")).toInt(), 0);
}

} // namespace
