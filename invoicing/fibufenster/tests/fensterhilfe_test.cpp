// The filter fields both export overviews share: the where-clause lines and
// their bound values for date range, export state and number, and amount.
#include <gtest/gtest.h>

#include <QDateTime>

#include "invoicing/fibufenster/fensterhilfe.h"

namespace {

// Feeds the three condition builders empty, partial, odd and complete input, then compares the SQL
// lines and the bound values they leave behind. Each call works on an empty list and an empty map,
// so nothing from an earlier case can slip into a comparison. werteText flattens the map into one
// key=value text, which lets a table row state its expected bindings as a plain literal; an empty
// map gives an empty text.
QString werteText(const QVariantMap& werte)
{
    QStringList l;
    // QVariantMap iterates in ascending key order, so the text does not depend on the order of
    // insertion.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        l << it.key() + QLatin1Char('=') + it.value().toString();
    return l.join(QLatin1Char(','));
}

TEST(Fensterhilfe, TheDateRangeCoversWholeDays)
{
    QStringList sql;
    QVariantMap werte;
    // Two invalid dates mean no limit on either side: neither a line nor a value may appear.
    fibufenster::zeitraumBedingung(sql, werte, QStringLiteral("R.DATUM"), QDate(), QDate());
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_TRUE(werte.isEmpty());

    // The upper bound is exclusive: a document stamped 31 March 23:59 still matches "< 1 April
    // 00:00", while "<= 31 March 00:00" would lose it.
    fibufenster::zeitraumBedingung(sql, werte, QStringLiteral("R.DATUM"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(sql, (QStringList{QStringLiteral("R.DATUM >= :DATUMVON"), QStringLiteral("R.DATUM < :DATUMBIS")}));
    EXPECT_EQ(werte.value(QStringLiteral("DATUMVON")).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // the end of the last day: the next day's start
    EXPECT_EQ(werte.value(QStringLiteral("DATUMBIS")).toDateTime(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));

    sql.clear();
    werte.clear();
    // With only an end date there is one line and one value, and 31.12.2026 rolls over into the
    // next year.
    fibufenster::zeitraumBedingung(sql, werte, QStringLiteral("rk.DRUCKDATUM"), QDate(), QDate(2026, 12, 31));
    EXPECT_EQ(sql, QStringList{QStringLiteral("rk.DRUCKDATUM < :DATUMBIS")});
    EXPECT_EQ(werte.value(QStringLiteral("DATUMBIS")).toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(werte.contains(QStringLiteral("DATUMVON")));
}

TEST(Fensterhilfe, TheExportStateAndNumber)
{
    // exportiert 0 sets no state condition, 1 asks for 'J' and 2 for 'N'; the number is a
    // condition of its own, so {1, "17"} gives both lines, the state first.
    struct Fall {
        int exportiert;
        const char* nummer;
        QStringList sql;
        const char* werte;
    };
    const Fall faelle[] = {
        {0, "", {}, ""},
        {1, "", {QStringLiteral("rk.EXPORTIERT = 'J'")}, ""},
        {2, "", {QStringLiteral("rk.EXPORTIERT = 'N'")}, ""},
        {-1, "", {}, ""},  // nothing chosen
        {0, " 17 ", {QStringLiteral("rk.EXPORTNR = :EXPORTNR")}, "EXPORTNR=17"},
        {1, "17", {QStringLiteral("rk.EXPORTIERT = 'J'"), QStringLiteral("rk.EXPORTNR = :EXPORTNR")}, "EXPORTNR=17"},
        {0, "17a", {}, ""},  // no whole number: no condition
        {0, "1,5", {}, ""},
    };
    for (const Fall& f : faelle) {
        QStringList sql;
        QVariantMap werte;
        fibufenster::exportBedingungen(sql, werte, QStringLiteral("rk"), f.exportiert, QLatin1String(f.nummer));
        EXPECT_EQ(sql, f.sql) << f.exportiert << ' ' << f.nummer;
        EXPECT_EQ(werteText(werte), QLatin1String(f.werte)) << f.exportiert << ' ' << f.nummer;
    }
}

TEST(Fensterhilfe, TheAmountByItsRelation)
{
    // A null sql stands for "no condition expected"; wert is then not read.
    struct Fall {
        int relation;
        const char* betrag;
        const char* sql;
        double wert;
    };
    const Fall faelle[] = {
        {0, "100", "R.GPREIS = :NETTO", 100},
        {1, " 99,5 ", "R.GPREIS > :NETTO", 99.5},  // a comma as the decimal point
        {2, "0.25", "R.GPREIS < :NETTO", 0.25},
        {-1, "5", "R.GPREIS = :NETTO", 5},  // no relation chosen: equal
        {7, "5", "R.GPREIS = :NETTO", 5},
        {1, "", nullptr, 0},  // no number: no condition
        {1, "abc", nullptr, 0},
    };
    for (const Fall& f : faelle) {
        QStringList sql;
        QVariantMap werte;
        fibufenster::betragBedingung(sql, werte, QStringLiteral("R.GPREIS"), QStringLiteral("NETTO"), f.relation,
                                     QLatin1String(f.betrag));
        if (!f.sql) {
            EXPECT_TRUE(sql.isEmpty()) << f.betrag;
            EXPECT_TRUE(werte.isEmpty()) << f.betrag;
            continue;
        }
        EXPECT_EQ(sql, QStringList{QLatin1String(f.sql)}) << f.relation << ' ' << f.betrag;
        // " 99,5 " has to arrive as 99.5, not as 995 with the comma taken for a thousands
        // separator.
        EXPECT_DOUBLE_EQ(werte.value(QStringLiteral("NETTO")).toDouble(), f.wert) << f.betrag;
    }
}

} // namespace
