// The database routines of the Tarv terminal and its data entry: the part
// of an operation, the open reservations of sub-parts, net working minutes,
// stock per location, designations, the numbering of work rows.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/data/datenzugriff.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

class TarvProzeduren : public mv::testing::TarvTest {
protected:
    int naechste(const char* prozedur)
    {
        return datenzugriff::naechsteNummer(datenzugriff::gebunden(m_tarv->ta_Exec), QLatin1String(prozedur));
    }
};

TEST_F(TarvProzeduren, TheOperationNamesItsPartAndWorkCentre)
{
    teilMitArbeitsgang(50, 500, 10, 60, 300);
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J', TOPSAUFTRAG = 77 where NUMMER = 500"));
    EXPECT_EQ(text(QStringLiteral("select RTEILEID || '/' || RKOSTST || '/' || RERLEDIGT || '/' || RTOPSAUFTRAG from "
                                  "KOSTRES_GET_TEILEID(500)")),
              QStringLiteral("50/300/J/77"));
    // a missing operation: one row, all empty (the terminals test the work
    // centre for null)
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GET_TEILEID(999)")), 1);
    EXPECT_FALSE(scalar(QStringLiteral("select RKOSTST from KOSTRES_GET_TEILEID(999)")).isValid());
}

// One row per open reservation of the direct sub-parts; done reservations
// and the grandchildren are left out.
TEST_F(TarvProzeduren, OpenReservationsOfTheSubPartsOneRowEach)
{
    knoten(60, 0, "GEHAEUSE", "B", 1, 5);
    knoten(61, 60, "4711", "M", 2, 10);
    knoten(62, 60, "SCHRAUBE", "E", 4, 20);
    knoten(63, 62, "4712", "M", 1, 20);
    const char* res = "insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, TEILEID) values "
                      "(%1, '%2', '%3', %4, '%5', %6)";
    exec(QString::fromLatin1(res).arg(1).arg(QStringLiteral("4711"), QStringLiteral("M")).arg(6).arg(QStringLiteral("N")).arg(61));
    exec(QString::fromLatin1(res).arg(2).arg(QStringLiteral("4711"), QStringLiteral("M")).arg(4).arg(QStringLiteral("N")).arg(61));
    exec(QString::fromLatin1(res).arg(3).arg(QStringLiteral("SCHRAUBE"), QStringLiteral("A")).arg(9).arg(QStringLiteral("J")).arg(62));
    exec(QString::fromLatin1(res).arg(4).arg(QStringLiteral("4712"), QStringLiteral("M")).arg(5).arg(QStringLiteral("N")).arg(63));
    EXPECT_EQ(text(QStringLiteral("select list(ILAGERRESNR || ':' || RTEILENR || ':' || cast(DRESMENGE as integer), ' ') "
                                  "from TEILEID_GET_UTEILE_RES2(60)")),
              QStringLiteral("1:4711:6 2:4711:4"));
}

// Net minutes against the calendar of the work centre: a shift of 06:00 to
// 14:00 with a pause of 09:00 to 09:20.
TEST_F(TarvProzeduren, WorkingMinutesLeaveOutThePauses)
{
    kostenstelle(310, 60, 0);
    const char* kal = "insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS) values (%1, 310, "
                      "'2027-03-10', '2027-03-10 %2', '2027-03-10 %3')";
    exec(QString::fromLatin1(kal).arg(1).arg(QStringLiteral("06:00"), QStringLiteral("09:00")));
    exec(QString::fromLatin1(kal).arg(2).arg(QStringLiteral("09:20"), QStringLiteral("14:00")));
    struct Fall {
        int kostst;
        const char* von;
        const char* bis;
        int minuten;
    };
    const Fall faelle[] = {
        {310, "2027-03-10 07:05", "2027-03-10 09:35", 130},  // 150 less the pause
        {310, "2027-03-10 09:05", "2027-03-10 09:15", 0},    // inside the pause
        {310, "2027-03-10 13:00", "2027-03-10 15:00", 60},   // beyond the shift
        {300, "2027-03-10 07:05", "2027-03-10 09:35", 150},  // no calendar: no known pauses
        {310, "2027-03-10 09:35", "2027-03-10 07:05", -150}, // reversed: negative
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(anzahl(QStringLiteral("select RISTMINUTEN from KOST_ZEIT_OHNE_PAUSE(%1, '%2', '%3')")
                             .arg(f.kostst)
                             .arg(QLatin1String(f.von), QLatin1String(f.bis))),
                  f.minuten)
            << f.kostst << ' ' << f.von << ' ' << f.bis;
}

TEST_F(TarvProzeduren, StockPerLocationAndDesignations)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (18, 'Regal 18')"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (4711, 'Blech 2 mm')"));
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QStringLiteral("4711");
    b.Datum = m_jetzt;
    b.Meldung = false;
    for (const auto& [ort, menge] : {std::pair{17, 5.0}, std::pair{18, 3.0}, std::pair{17, 2.0}, std::pair{18, -3.0}}) {
        b.LagerortNr = ort;
        b.Menge = menge;
        ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu(nullptr, b)), 0);
    }
    // location 18 is empty again and left out
    EXPECT_EQ(text(QStringLiteral("select list(ILAGERORTNR || '=' || cast(FBESTAND as integer)) from "
                                  "LAGERBESTAND_ORTE_CHARGEN('M', '4711')")),
              QStringLiteral("17=7"));

    artikel("HALTER");
    EXPECT_EQ(text(QStringLiteral("select O_CTEILEBEZEICHNUNG from ART_MAT_GET_BEZEICHNUNG('4711', 'M')")),
              QStringLiteral("Blech 2 mm"));
    EXPECT_EQ(text(QStringLiteral("select O_CTEILEBEZEICHNUNG from ART_MAT_GET_BEZEICHNUNG('HALTER', 'A')")),
              QStringLiteral("HALTER"));
    EXPECT_EQ(text(QStringLiteral("select O_CTEILEBEZEICHNUNG from ART_MAT_GET_BEZEICHNUNG('FEHLT', 'A')")), QString());
}

// New numbers pass over those rows already hold.
TEST_F(TarvProzeduren, NumbersOfWorkRowsAndCalendarRuns)
{
    exec(QStringLiteral("insert into LAGERRESMATVERBR (NUMMER, USERNR) values (1, 1)"));
    exec(QStringLiteral("insert into LAGERRESMATVERBR (NUMMER, USERNR) values (2, 1)"));
    EXPECT_EQ(naechste("LAGERRESMATVERBR_NEXTNUMMER"), 3);
    exec(QStringLiteral("insert into ZEIT_KALENDER_SAETZE (ID, ZEITDATUM, ZEITVON, ZEITBIS) values (1, '2027-03-10', "
                        "'2027-03-10 06:00', '2027-03-10 07:00')"));
    EXPECT_EQ(naechste("ZEIT_KALENDER_SAETZE_NEXTID"), 2);
}

} // namespace
