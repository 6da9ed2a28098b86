// Monthly turnover rows and bars from a part's movements.
#include <gtest/gtest.h>

#include "stock/lagerform/lagerumschlag.h"

namespace {

// Feeds short journals to _Lagerumschlag_Berechnen and compares the rows and bars it returns as
// text, with amounts formatted by _Umschlag_Zahl. Each movement is a date, built here at ten
// o'clock, and a signed quantity. The journals are written newest first, and the expected rows
// keep that order.
QDateTime am(int jahr, int monat, int tag) { return QDateTime(QDate(jahr, monat, tag), QTime(10, 0)); }

TEST(Lagerumschlag, MonthsAndYearsNewestFirst)
{
    // newest first, as the journal lists them
    const TLagerumschlag u = _Lagerumschlag_Berechnen(
        {{am(2024, 1, 20), -2}, {am(2023, 3, 15), -4}, {am(2023, 3, 2), 10}});
    struct Zeile {
        const char* monat;
        const char* zugang;
        const char* abgang;
        bool summe;
    };
    // The -4 and +10 of March 2023 share one row as 10,00 in and 4,00 out, and a total row closes
    // each year.
    const QList<Zeile> erwartet = {{"Jan 2024", "0,00", "2,00", false},
                                   {"Ges. 2024", "0,00", "2,00", true},
                                   {"Mär 2023", "10,00", "4,00", false},
                                   {"Ges. 2023", "10,00", "4,00", true}};
    // A wrong count has to end the test here, because the loop indexes both lists.
    ASSERT_EQ(u.Zeilen.size(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(u.Zeilen[i].Monat, QString::fromUtf8(erwartet[i].monat));
        EXPECT_EQ(_Umschlag_Zahl(u.Zeilen[i].Zugang), QLatin1String(erwartet[i].zugang));
        EXPECT_EQ(_Umschlag_Zahl(u.Zeilen[i].Abgang), QLatin1String(erwartet[i].abgang));
        EXPECT_EQ(u.Zeilen[i].Summe, erwartet[i].summe);
    }
    QStringList balken;
    for (const TUmschlagBalken& b : u.Balken)
        balken << b.Titel + QLatin1Char('=') + _Umschlag_Zahl(b.Wert);
    // Two bars per month, in before out; the year totals get none.
    EXPECT_EQ(balken, (QStringList{QStringLiteral("Zug. Jan 24=0,00"), QStringLiteral("Abg. Jan 24=2,00"),
                                   QString::fromUtf8("Zug. Mär 23=10,00"), QString::fromUtf8("Abg. Mär 23=4,00")}));
}

TEST(Lagerumschlag, SameMonthOfAnotherYearAndEmptyJournal)
{
    // An empty journal gives no rows, not even a total.
    EXPECT_TRUE(_Lagerumschlag_Berechnen({}).Zeilen.isEmpty());
    // March 2024 and March 2023 are two months; a year with two months sums both
    const TLagerumschlag u = _Lagerumschlag_Berechnen(
        {{am(2024, 3, 1), 5}, {am(2023, 12, 31), 1}, {am(2023, 3, 1), -1}, {am(2023, 3, 1), 0}});
    QStringList zeilen;
    for (const TUmschlagZeile& z : u.Zeilen)
        zeilen << z.Monat + QLatin1Char(' ') + _Umschlag_Zahl(z.Zugang) + QLatin1Char('/') + _Umschlag_Zahl(z.Abgang);
    // The zero movement changes no sum; 2023 adds December's 1 in to March's 1 out.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Mär 2024 5,00/0,00"), QStringLiteral("Ges. 2024 5,00/0,00"),
                                   QStringLiteral("Dez 2023 1,00/0,00"), QStringLiteral("Mär 2023 0,00/1,00"),
                                   QStringLiteral("Ges. 2023 1,00/1,00")}));
}

} // namespace
