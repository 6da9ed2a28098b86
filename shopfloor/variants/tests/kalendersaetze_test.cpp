// The calendar time rows of an end of run: proposed by the shifts, the
// quantity spread without a row below 0, strict overlaps, rows of a run
// not booked removed.
#include <gtest/gtest.h>

#include "shopfloor/variants/kalendersaetze.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

class Kalendersaetze : public mv::testing::TarvTest {
protected:
    QString zeilen(int id)
    {
        return text(QStringLiteral("select list(substring(cast(ZEITVON as varchar(24)) from 12 for 5) || '-' || "
                                   "substring(cast(ZEITBIS as varchar(24)) from 12 for 5) || '=' || MINUTEN || '/' || "
                                   "cast(MENGE as integer), ' ') from (select * from ZEIT_KALENDER_SAETZE where ID = %1 "
                                   "order by ZEITVON)")
                        .arg(id));
    }
};

TEST_F(Kalendersaetze, QuantitiesAreSpreadByMinutesNoneBelowZero)
{
    struct Fall {
        QList<int> minuten;
        double menge;
        QList<double> mengen;
    };
    const Fall faelle[] = {
        {{60, 60, 60}, 10, {3, 3, 4}},
        {{30, 30}, 5, {2, 3}},
        {{10, 10, 10, 10, 10, 10, 10}, 5, {1, 1, 1, 1, 1, 0, 0}},
        {{0, 0}, 4, {2, 2}},
        {{}, 4, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TKalendersaetze::Verteilung(f.minuten, f.menge), f.mengen) << f.menge;
}

// 07:12:40 to 15:03:59 over the shifts 06-14 and 14-22: 408 and 63 minutes;
// rows that touch at 14:00 do not overlap, a row moved into the other does.
TEST_F(Kalendersaetze, RowsFollowTheShiftsOfTheWorkCentre)
{
    kostenstelle(310, 60, 0);
    const char* kal = "insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS) values (%1, 310, "
                      "'2027-03-10', '2027-03-10 %2', '2027-03-10 %3')";
    exec(QString::fromLatin1(kal).arg(1).arg(QStringLiteral("06:00"), QStringLiteral("14:00")));
    exec(QString::fromLatin1(kal).arg(2).arg(QStringLiteral("14:00"), QStringLiteral("22:00")));
    exec(QString::fromLatin1(kal).arg(3).arg(QStringLiteral("22:00"), QStringLiteral("23:59")));
    TKalendersaetze k(m_tarv->ta_Exec);
    const int id = *k.Neuer_Schluessel();
    const auto n = k.Erzeugen(id, 310, QDateTime(QDate(2027, 3, 10), QTime(7, 12, 40)),
                              QDateTime(QDate(2027, 3, 10), QTime(15, 3, 59)));
    ASSERT_TRUE(n) << n.Meldung().toStdString() << n.Detail().toStdString();
    EXPECT_EQ(*n, 2);
    ASSERT_TRUE(k.Menge_Verteilen(id, 10));
    EXPECT_EQ(zeilen(id), QStringLiteral("07:12-14:00=408/9 14:00-15:03=63/1"));
    EXPECT_TRUE(k.Ueberschneidungen(id)->isEmpty());
    exec(QStringLiteral("update ZEIT_KALENDER_SAETZE set ZEITVON = '2027-03-10 13:30' where ZEITVON = '2027-03-10 "
                        "14:00'"));
    const QList<int> ueber = *k.Ueberschneidungen(id);
    EXPECT_EQ(ueber.size(), 2);
    // nothing in the calendar for another work centre
    EXPECT_EQ(*k.Erzeugen(id + 1, 300, QDateTime(QDate(2027, 3, 10), QTime(7, 0)),
                          QDateTime(QDate(2027, 3, 10), QTime(8, 0))),
              0);
    // a run not booked leaves no rows
    ASSERT_TRUE(k.Verwerfen(id));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT_KALENDER_SAETZE")), 0);
}

} // namespace
