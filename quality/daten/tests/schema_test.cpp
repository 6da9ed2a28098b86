// The quality area's database routines: numbering, the new reason's
// number, the first article report's defaults.
#include <gtest/gtest.h>

#include "schema/testing/testdatabase.h"

namespace {

// Works on the test database directly in SQL; what is checked here are the database's own
// procedures and the values it fills in on insert.
class QualitaetSchema : public mv::testing::DatabaseTest {
protected:
    // Calls a numbering procedure and returns its number. The execute block turns the output
    // parameter into a result row, with suspend delivering it, so that scalar() can read it. Each
    // call uses up a number.
    int naechste(const char* prozedur)
    {
        return scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure %1 returning_values "
                                     "N; suspend; end")
                          .arg(QLatin1String(prozedur)))
            .toInt();
    }
};

// Every numbering routine passes over numbers already in use.
TEST_F(QualitaetSchema, NumberRoutinesSkipNumbersInUse)
{
    // One numbering routine with the generator behind it and an insert that occupies a number in
    // the column the routine has to check.
    struct Fall {
        const char* routine;
        const char* generator;
        const char* einfuegen;  // %1: a number taken by hand
    };
    // Where the number under test is not the row's key, the key is shifted by 1000 or 5000, so
    // that it is filled too but the taken number stands in the other column.
    const Fall faelle[] = {
        {"QS_MELDUNG_NEXTNUMMER", "GEN_QS_MELDUNG",
         "insert into QS_MELDUNG (NUMMER, TYP_HERKUNFT, ERSTELLT_AM) values (%1, 'I', current_timestamp)"},
        {"REKLAMATIONSGRUND_NEXTNUMMER", "GEN_REKLAMATIONSGRUND",
         "insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR) values (%1 + 1000, %1)"},
        {"SP_GEN_PRUEFPROTOKOLL_STAMM_ID", "GEN_PRUEFPROTOKOLL_STAMM_ID",
         "insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER) values (%1)"},
        {"SP_GEN_PRUEFPROTOKOLL_NUMMER_ID", "GEN_PRUEFPROTOKOLL_NUMMER_ID",
         "insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER) values (%1 + 5000, %1)"},
        {"SP_GEN_PRUEFPROTOKOLL_KOPF_ID", "GEN_PRUEFPROTOKOLL_KOPF_ID",
         "insert into PRUEFPROTOKOLL_KOPF (SATZNUMMER) values (%1)"},
        {"SP_GEN_PRUEFPROTOKOLL_DETAILS_I", "GEN_PRUEFPROTOKOLL_DETAILS_ID",
         "insert into PRUEFPROTOKOLL_DETAILS (SATZNUMMER) values (%1)"},
        {"SP_GEN_EMPB_KOPF_ID", "GEN_EMPB_KOPF_ID", "insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER) values (%1)"},
        {"SP_GEN_EMPB_DETAILS_ID", "GEN_EMPB_DETAILS_ID",
         "insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER) values (%1)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.routine);
        // An increment of 0 reads the generator without moving it. It is read anew for each case,
        // since inserts of earlier cases may have drawn numbers from it.
        const int stand =
            scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(f.generator))).toInt();
        // Takes the next two numbers. With the generator at 0, 1 and 2 are in use and the routine
        // must return 3; one that only counted up would return 1.
        for (int i = 1; i <= 2; ++i)
            exec(QString::fromLatin1(f.einfuegen).arg(stand + i));
        const int nr = scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure %1 "
                                             "returning_values N; suspend; end")
                                  .arg(QLatin1String(f.routine)))
                           .toInt();
        EXPECT_EQ(nr, stand + 3);
    }
    // Here only the counting is checked: two calls in a row give neighbouring numbers. The first
    // result is kept before the second call, as the order matters.
    const int bericht = naechste("REKLBERICHT_NEXTNUMMER");
    EXPECT_EQ(naechste("REKLBERICHT_NEXTNUMMER"), bericht + 1);
}

// Rows written without the numbers get them, and the flags their "N".
TEST_F(QualitaetSchema, NewRowsGetTheirNumbersAndFlags)
{
    // Neither number is given, so both must be filled, and with the same value.
    exec(QStringLiteral("insert into REKLAMATIONSGRUND (BEZEICHNUNG) values ('Lieferzeit')"));
    EXPECT_EQ(scalar(QStringLiteral("select iif(GRUNDNR = NUMMER, 'gleich', 'anders') from REKLAMATIONSGRUND")).toString(),
              QStringLiteral("gleich"));
    // An explicit null bypasses a column default, so the "N" has to be set for nulls too, not just
    // for omitted columns.
    exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, GELOESCHT) values (null, null)"));
    exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER_EMPB_KOPF) values (1)"));
    EXPECT_EQ(scalar(QStringLiteral("select GELOESCHT from ERSTMUSTERPRUEFBERICHT_KOPF")).toString(), QStringLiteral("N"));
    // Joining with || gives null as soon as one side is null, so this one comparison covers both
    // flags.
    EXPECT_EQ(scalar(QStringLiteral("select GELOESCHT || BEWERTUNG_OK from ERSTMUSTERPRUEFBERICHT_DETAILS")).toString(),
              QStringLiteral("NN"));
    exec(QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (BEZEICHNUNG) values ('Sichtprüfung')"));
    // A missing number makes the condition untrue and yields "?", so the "N" proves both numbers
    // and the print flag at once.
    EXPECT_EQ(scalar(QStringLiteral("select iif(SATZNUMMER > 0 and PRUEFPROTOKOLLNUMMER > 0, DRUCKEN_FA, '?') from "
                                    "PRUEFPROTOKOLL_STAMM"))
                  .toString(),
              QStringLiteral("N"));
    // a complaint's reason is a number
    EXPECT_THROW(exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, GRUND) values (1, 1, 'Grat')")),
                 std::exception);
}

} // namespace
