// Base rows and number routines of the schema as a new database has them.
#include <gtest/gtest.h>

#include <tuple>

#include "schema/testing/testdatabase.h"

namespace {

using SchemaRoutinen = mv::testing::DatabaseTest;

// The order kinds the order list and the lookups offer are there from the
// start, in the order of the order form's kind codes.
TEST_F(SchemaRoutinen, ANewDatabaseHasTheOrderKinds)
{
    EXPECT_EQ(scalar(QStringLiteral("select list(BEZEICHNUNG, '|') from (select BEZEICHNUNG from AUFTRAGSTYP where "
                                    "NUMMER > 0 order by REIHENFOLGE)"))
                  .toString(),
              QStringLiteral("Auftrag|Abrufauftrag|Mengenkontrakt|Reklamationsauftrag|Reparaturauftrag|Kanbanauftrag|"
                             "Erstmusterauftrag|Lagerauftrag|Lieferplanauftrag|Interne Reklamation|"
                             "Lagerauftrag Teilesatz|Lagerauftrag Tank"));
}

// The value of a part cut from a material: executed as the services do and
// selected from as a query does, the same one row (0 for no material).
TEST_F(SchemaRoutinen, TheMaterialValueIsExecutedOrSelected)
{
    // a 1000 x 2000 sheet at 10 per square metre, 10 % overhead, 4 parts from it
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, PREIS, PREISEINH, MATGEM, FAKTOR, FORMATX, FORMATY, FORMATZ) "
                        "values (7, 10, 1, 10, 1, 1000, 2000, 1)"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from MAT_GET_MATERIALWERT(7, 4, 0)")).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("execute block returns (W double precision) as begin execute procedure "
                                           "MAT_GET_MATERIALWERT(7, 4, 0) returning_values W; suspend; end"))
                         .toDouble(),
                     5.5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MAT_GET_MATERIALWERT(99, 1, 0)")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select WERT from MAT_GET_MATERIALWERT(99, 1, 0)")).toDouble(), 0);
}

// The number routines of requisitions, production-order positions and
// automatic notices pass over numbers already in use (rows written with
// their own key).
TEST_F(SchemaRoutinen, NumberRoutinesSkipNumbersInUse)
{
    for (const auto& [tabelle, generator, routine] :
         {std::tuple{"ANFORDERUNG", "GEN_ANFORDERUNG", "ANFORDERUNG_NEXTNUMMER"},
          std::tuple{"LAUFPOS", "GEN_LAUFPOS", "LAUFPOS_NEXTNUMMER"},
          std::tuple{"AUTOHINWEISE", "GEN_AUTOHINWEISE", "AUTOHINWEISE_NEXTNUMMER"}}) {
        SCOPED_TRACE(routine);
        const int stand = scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(generator)))
                              .toInt();
        for (int i = 1; i <= 2; ++i)
            exec(QStringLiteral("insert into %1 (NUMMER) values (%2)").arg(QLatin1String(tabelle)).arg(stand + i));
        EXPECT_EQ(scalar(QStringLiteral("execute block returns (N integer) as begin execute procedure %1 "
                                        "returning_values N; suspend; end")
                             .arg(QLatin1String(routine)))
                      .toInt(),
                  stand + 3);
    }
}

} // namespace
