#include <gtest/gtest.h>

#include "platform/db/params.h"

using mv::db::parseSqlParams;

TEST(SqlParams, NamesBecomeMarkersOutsideLiteralsAndComments)
{
    struct Case { const char* sql; const char* server; QStringList positions; };
    const Case cases[] = {
        {"select * from T where A = :a and B = :B_2", "select * from T where A = ? and B = ?", {"A", "B_2"}},
        {"select ':x' from T where A = :x", "select ':x' from T where A = ?", {"X"}},
        {"select \"A:B\" from T -- :c\nwhere C = :c", "select \"A:B\" from T -- :c\nwhere C = ?", {"C"}},
        {"select /* :c */ 1 from T where C = :c or D = :c", "select /* :c */ 1 from T where C = ? or D = ?", {"C", "C"}},
        {"update T set A = 'it''s :no' where ID = :OLD_ID", "update T set A = 'it''s :no' where ID = ?", {"OLD_ID"}},
        {"select 1 from T where A = :\"Mixed\"", "select 1 from T where A = ?", {"MIXED"}},
    };
    for (const Case& c : cases) {
        const auto p = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.server)) << c.sql;
        EXPECT_EQ(p.positions, c.positions) << c.sql;
    }
    EXPECT_EQ(parseSqlParams(QStringLiteral("select :a, :b, :a from X")).names, (QStringList{"A", "B"}));
}

TEST(SqlParams, ParamsKeepValuesOfNamesThatStay)
{
    mv::db::Params params;
    params.setNames({"A", "B"});
    params.byName("a").setAsInteger(7);
    params.byName("B").setAsString("x");
    params.setNames({"B", "C"});
    EXPECT_EQ(params.count(), 2);
    EXPECT_EQ(params.byName("B").asString(), QStringLiteral("x"));
    EXPECT_TRUE(params.byName("C").isNull());
    EXPECT_THROW(params.byName("A"), mv::db::Error);
}
