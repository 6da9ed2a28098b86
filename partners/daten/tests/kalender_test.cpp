/*
 * Runs the database procedures that fill the calendar of the firm and of a single cost centre, and
 * reads the rows back to check them. The fixture stores one weekly time model for both calendars;
 * betrieb() and kst() paste an argument list into the procedure call and return its answer, which
 * is empty on success and a German message on refusal. Each test then counts or reads
 * BETRIEBKALENDER or KOSTKALENDER. The steps inside a test build on each other, because later
 * calls overwrite days that earlier ones wrote. The last test reads the capacity factor alone.
 */
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"

namespace {

// The calendar writers of the database, as the calendar windows call them.
class Kalender : public mv::testing::StammdatenTest {
protected:
    // Cost centre 10 has the factor 1.5, while 11 leaves the column out, so that the fallback can
    // be told from a stored value. The expected sums further down are worked out from these hours;
    // changing a period here changes them too.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAFAKTOR) values (10, 'Laser', 1.5)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (11, 'Kanten')"));
        // a Monday-to-Friday model of 07:00 to 15:30, Friday in two shifts
        exec(QStringLiteral("insert into BETRIEBZEITMODELLE (NUMMER, BEZ, KZ) values (1, 'Mo-Fr', 'MF')"));
        // The same model goes into the firm's tables and into those of the cost centres, since
        // each procedure is tested against number 1 of its own kind.
        exec(QStringLiteral("insert into KOSTZEITMODELLE (NUMMER, BEZ, KZ) values (1, 'Mo-Fr', 'MF')"));
        int nr = 0;
        for (const char* tag : {"1MO", "2DI", "3MI", "4DO"}) {
            ++nr;
            for (const char* tabelle : {"BETRIEBZEITMODELLTAGE", "KOSTZEITMODELLTAGE"})
                exec(QStringLiteral("insert into %1 (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS, ARBSTD) "
                                    "values (%2, 1, '%3', '07:00', '15:30', 8.5)")
                         .arg(QLatin1String(tabelle))
                         .arg(nr)
                         .arg(QLatin1String(tag)));
        }
        for (const char* tabelle : {"BETRIEBZEITMODELLTAGE", "KOSTZEITMODELLTAGE"}) {
            exec(QStringLiteral("insert into %1 (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS, ARBSTD) values "
                                "(5, 1, '5FR', '06:00', '10:00', 4)")
                     .arg(QLatin1String(tabelle)));
            // Friday has a gap from 10:00 to 10:30: its periods add up to 4 + 4 = 8 hours,
            // although first start to last end is 8.5. That lets the tests see whether hours are
            // summed or taken from the span.
            exec(QStringLiteral("insert into %1 (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS, ARBSTD) values "
                                "(6, 1, '5FR', '10:30', '14:30', 4)")
                     .arg(QLatin1String(tabelle)));
        }
    }
    // The text is the bare argument list in SQL: first day, last day, model number (0 for none),
    // KZ, hours, start and end. A null answer turns into an empty string, so comparing with
    // QString() means "no message".
    QString betrieb(const QString& sql)
    {
        return scalar(QStringLiteral("execute procedure BETRIEB_KALENDER_SETZEN(") + sql + QLatin1Char(')'))
            .toString();
    }
    // Takes the cost centre first, then the two days, the model, KZ, start, end, hours and factor.
    // Hours come after the times here, but before them in betrieb().
    QString kst(const QString& sql)
    {
        return scalar(QStringLiteral("execute procedure KOST_KALENDER_SETZEN(") + sql + QLatin1Char(')'))
            .toString();
    }
};

TEST_F(Kalender, FirmCalendarOfAYearAndAModel)
{
    EXPECT_EQ(betrieb(QStringLiteral("'01.01.2024', '31.12.2024', 0, '', 0, null, null")), QString());
    // 2024 is a leap year, so one row per day makes 366.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER")), 366);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where KZ <> ''")), 0);
    // 31 December 2024 is a Tuesday that already belongs to ISO week 1 of the next year, hence
    // "2DI" followed by 1 and not 53.
    EXPECT_EQ(scalar(QStringLiteral("select WOCHTAG || KW from BETRIEBKALENDER where DATUM = '31.12.2024'")).toString(),
              QStringLiteral("2DI1"));
    // the week of 1 to 7 July 2024 with the model: weekdays only; Friday's
    // two periods make one day from the first start to the last end
    EXPECT_EQ(betrieb(QStringLiteral("'01.07.2024', '07.07.2024', 1, 'A', 0, null, null")), QString());
    EXPECT_EQ(scalar(QStringLiteral("select list(WOCHTAG, ',') from (select WOCHTAG from BETRIEBKALENDER where KZ = 'A' "
                                    "order by DATUM)"))
                  .toString(),
              QStringLiteral("1MO,2DI,3MI,4DO,5FR"));
    // Only the first 20 characters are compared: 13 for the start time, the dash, and "14:30:".
    // The hours are checked on their own below.
    EXPECT_EQ(scalar(QStringLiteral("select ZEITVON || '-' || ZEITBIS || '=' || STUNDEN || ZEITMODELLKZ from "
                                    "BETRIEBKALENDER where DATUM = '05.07.2024'"))
                  .toString()
                  .left(20),
              QStringLiteral("06:00:00.0000-14:30:"));
    // The sum of both periods, 4 + 4, not the 8.5 hours between 06:00 and 14:30.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STUNDEN from BETRIEBKALENDER where DATUM = '05.07.2024'")).toDouble(), 8.0);
    // a holiday gets no working time; the whole year again with KZ empty
    // removes the working time and keeps the rows
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (1, 2024, '03.10.2024', "
                        "'Tag der Deutschen Einheit')"));
    EXPECT_EQ(betrieb(QStringLiteral("'30.09.2024', '04.10.2024', 0, 'A', 8, '07:00', '15:00'")), QString());
    EXPECT_EQ(scalar(QStringLiteral("select KZ || '|' || FEIERTAGBEZ from BETRIEBKALENDER where DATUM = '03.10.2024'"))
                  .toString(),
              QStringLiteral("|Tag der Deutschen Einheit"));
    // Monday to Friday without the holiday on Thursday leaves 4 days. The July Friday also has KZ
    // 'A' and 8 hours; the condition on ZEITMODELLNR keeps it out, as it came from model 1.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where KZ = 'A' and STUNDEN = 8 and "
                                    "ZEITMODELLNR = 0")),
              4);
    EXPECT_EQ(betrieb(QStringLiteral("'01.01.2024', '31.12.2024', 0, '', 0, null, null")), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER where KZ <> '' or STUNDEN <> 0")), 0);
    // Still 366: writing a day again replaces its row and adds no second one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER")), 366);
}

TEST_F(Kalender, FirmCalendarErrors)
{
    EXPECT_EQ(betrieb(QStringLiteral("'02.01.2024', '01.01.2024', 0, '', 0, null, null")),
              QStringLiteral("Der Zeitraum ist ungültig."));
    EXPECT_EQ(betrieb(QStringLiteral("'01.01.2024', '02.01.2024', 9, 'A', 0, null, null")),
              QStringLiteral("Das Zeitmodell 9 existiert nicht."));
    // Neither refused call may leave rows behind, not even for the days before the error was
    // noticed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BETRIEBKALENDER")), 0);
}

TEST_F(Kalender, CostCentreCalendar)
{
    // the model over one week: one row per working period, the default
    // factor of the cost centre; weekend days follow the firm calendar
    EXPECT_EQ(kst(QStringLiteral("10, '01.07.2024', '07.07.2024', 1, 'A', null, null, 0, 0")), QString());
    // Four days with one period each plus two periods on Friday give 6 rows; Saturday and Sunday
    // add the 2 with an empty KZ.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 10 and KZ = 'A'")), 6);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 10 and KZ = ''")), 2);
    // (34 + 8) hours times 1.5 is 63. The factor passed was 0, so the 1.5 is the one stored for
    // the centre.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(STUNDEN * KAPAFAKTOR) from KOSTKALENDER where KOSTENSTNR = 10"))
                         .toDouble(),
                     (4 * 8.5 + 8) * 1.5);
    // The second row of Friday starts at 10:30, so the gap between the periods survives here,
    // unlike in the firm calendar.
    EXPECT_EQ(scalar(QStringLiteral("select DATUMZEITVON from KOSTKALENDER where KOSTENSTNR = 10 and DATUM = "
                                    "'05.07.2024' order by DATUMZEITVON rows 2 to 2"))
                  .toDateTime(),
              QDateTime(QDate(2024, 7, 5), QTime(10, 30)));
    // entered directly with a factor of its own, replacing Monday's rows
    EXPECT_EQ(kst(QStringLiteral("10, '01.07.2024', '01.07.2024', 0, 'A', '14:00', '06:00', 8, 2")), QString());
    // The end 06:00 lies before the start 14:00, and the hours are still the 8 that were passed,
    // not the 16 up to the next morning. The passed factor 2 wins over the centre's 1.5.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '|' || max(STUNDEN) || '|' || max(KAPAFAKTOR) from KOSTKALENDER "
                                    "where KOSTENSTNR = 10 and DATUM = '01.07.2024'"))
                  .toString(),
              QStringLiteral("1|8.000000000000000|2.000000000000000"));
    // KZ empty removes the centre's own capacity; the other centre keeps its
    EXPECT_EQ(kst(QStringLiteral("11, '01.07.2024', '02.07.2024', 1, 'A', null, null, 0, 0")), QString());
    EXPECT_EQ(kst(QStringLiteral("10, '01.07.2024', '07.07.2024', 0, '', null, null, 0, 0")), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 10 and KZ <> ''")), 0);
    // One row per day remains: Friday's two rows have become one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 10")), 7);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 11 and KZ = 'A'")), 2);
    // errors write nothing
    EXPECT_EQ(kst(QStringLiteral("99, '01.07.2024', '07.07.2024', 1, 'A', null, null, 0, 0")),
              QStringLiteral("Die Kostenstelle 99 existiert nicht."));
    EXPECT_EQ(kst(QStringLiteral("11, '01.07.2024', '07.07.2024', 7, 'A', null, null, 0, 0")),
              QStringLiteral("Das Zeitmodell 7 existiert nicht."));
    // The refused call covered the same two days, so the rows from before must have been left
    // alone.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 11")), 2);
}

TEST_F(Kalender, CapacityFactorOfACostCentre)
{
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KAPAFAKTOR from PLAN_GET_KST_KAPAFAKTOR(10)")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KAPAFAKTOR from PLAN_GET_KST_KAPAFAKTOR(11)")).toDouble(), 1.0);
    // A centre without a factor and one that does not exist both count as 1.0, so a plan
    // multiplied by it stays unchanged.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KAPAFAKTOR from PLAN_GET_KST_KAPAFAKTOR(99)")).toDouble(), 1.0);
}

} // namespace
