// The statements and statistics of the delivery punctuality evaluation.
#include <gtest/gtest.h>

#include "shipping/auswertung/liefauswertung.h"

namespace {

using namespace liefauswertung;

// The lists are compared whole, so the order of the entries counts as well as their wording. The
// wording matters beyond display: a statement picks its order clause by this very text.
TEST(Lieferauswertung, EachGroupingOffersItsSortEntries)
{
    EXPECT_EQ(_Sortiereintraege(Keine),
              QStringList({QStringLiteral("Kundennummer"), QStringLiteral("Kunde"), QStringLiteral("Artikelnummer"),
                           QStringLiteral("Artikelbezeichnung"), QStringLiteral("Lieferdatum"),
                           QStringLiteral("Lieferzeitüberschreitung in Tagen"),
                           QStringLiteral("Nettowertüberschreitung Lieferscheinposition")}));
    // The two sum groupings add the count and the average delay, which only make sense over
    // several positions, and drop the delivery date, which belongs to a single one.
    EXPECT_EQ(_Sortiereintraege(Kunde),
              QStringList({QStringLiteral("Kundennummer"), QStringLiteral("Kunde"), QStringLiteral("Anzahl"),
                           QStringLiteral("Lieferzeitüberschreitung in Tagen"),
                           QStringLiteral("Lieferzeitüberschreitung Durchschnitt/Tage"),
                           QStringLiteral("Nettowertüberschreitung Lieferscheinposition")}));
    EXPECT_EQ(_Sortiereintraege(Artikel),
              QStringList({QStringLiteral("Artikelnummer"), QStringLiteral("Artikelbezeichnung"), QStringLiteral("Anzahl"),
                           QStringLiteral("Lieferzeitüberschreitung in Tagen"),
                           QStringLiteral("Lieferzeitüberschreitung Durchschnitt/Tage"),
                           QStringLiteral("Nettowertüberschreitung Lieferscheinposition")}));
}

// The two dates are the awkward ones for month arithmetic: January has to step back into the year
// before, and 31 March has no counterpart in February.
TEST(Lieferauswertung, ThePeriodStartsOnTheFirstOfThePreviousMonth)
{
    EXPECT_EQ(_Zeitraum_Beginn(QDate(2027, 1, 15)), QDate(2026, 12, 1));
    EXPECT_EQ(_Zeitraum_Beginn(QDate(2026, 3, 31)), QDate(2026, 2, 1));
}

TEST(Lieferauswertung, StatementsBindEveryValueAndSortAsChosen)
{
    TFilter f;
    // The blanks around the number are deliberate: the bound value is expected without them.
    f.KundenNr = QStringLiteral(" 10003 ");
    f.Von = QDate(2026, 11, 1);
    f.Bis = QDate(2026, 11, 30);
    // Both switches are set against their defaults, so the statement must name the internal date
    // and the dispatch date.
    f.Kundentermin = false;
    f.Druckdatum = false;
    f.Karenztage = 2;
    // Two groups must give two parameters, G0 for 4 and G1 for 7.
    f.Warengruppen = {4, 7};
    f.Sortierung = QStringLiteral("Lieferzeitüberschreitung in Tagen");
    const TAbfrage e = _Einzeln(f);
    // Only the end of the statement is compared, where the group condition has to stand before the
    // order clause.
    EXPECT_TRUE(e.Sql.endsWith(QStringLiteral(" where cGruppennr in (:G0, :G1) order by L.IDIFFTAGE desc"))) << e.Sql.toStdString();
    EXPECT_EQ(e.Werte.value(QStringLiteral("KundenNr")).toString(), QStringLiteral("10003"));
    EXPECT_EQ(e.Werte.value(QStringLiteral("G1")).toInt(), 7);
    EXPECT_EQ(e.Werte.value(QStringLiteral("DatumVon")).toDateTime(), QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    // The end of the period is bound as the last second of its day, so a delivery during 30
    // November still falls inside it.
    EXPECT_EQ(e.Werte.value(QStringLiteral("DatumBis")).toDateTime(), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)));
    EXPECT_EQ(e.Werte.value(QStringLiteral("cTermin")).toString(), QStringLiteral("INTERNER_TERMIN"));
    EXPECT_EQ(e.Werte.value(QStringLiteral("cVergleichDatum")).toString(), QStringLiteral("VERSANDDATUM"));
    EXPECT_EQ(e.Werte.value(QStringLiteral("iKarenzTage")).toInt(), 2);

    // each grouping's own clause; an entry it does not know adds none
    const struct {
        const char* sortierung;
        bool kunden;
        // The expected tail of the statement. For "Kunde" in the article sums no order clause
        // follows, so the text ends with the closing parenthesis after the last parameter.
        const char* ende;
    } faelle[] = {
        {"Anzahl", true, "order by Anzahl desc"},
        {"Kunde", true, "order by cKunde"},
        {"Lieferzeitüberschreitung Durchschnitt/Tage", false, "order by Durchschnitt desc"},
        {"Artikelbezeichnung", false, "order by MARTIKELBEZEICHNUNG"},
        {"Kunde", false, ":iKarenzTage)"},
    };
    // An empty list means all groups and adds no condition. With the groups left in, the last case
    // would end with the group list instead of `:iKarenzTage)`.
    f.Warengruppen.clear();
    for (const auto& fall : faelle) {
        // The table holds plain `char` texts with umlauts, so they have to be read as UTF-8 to
        // equal the sort entries.
        f.Sortierung = QString::fromUtf8(fall.sortierung);
        const TAbfrage a = fall.kunden ? _Summe_Kunden(f) : _Summe_Artikel(f);
        EXPECT_TRUE(a.Sql.endsWith(QString::fromUtf8(fall.ende))) << fall.sortierung << ": " << a.Sql.toStdString();
    }
}

// The four rows cover late with value, exactly on time, early, and late without value.
TEST(Lieferauswertung, LateMeansAboveZeroDaysAndEmptySumsGiveNoPercentage)
{
    const QList<QVariantMap> zeilen{
        {{QStringLiteral("IDIFFTAGE"), 3}, {QStringLiteral("FRECHWERT"), 100.0}, {QStringLiteral("FLIEFERVERZWERT"), 100.0}},
        {{QStringLiteral("IDIFFTAGE"), 0}, {QStringLiteral("FRECHWERT"), 50.0}, {QStringLiteral("FLIEFERVERZWERT"), 0.0}},
        {{QStringLiteral("IDIFFTAGE"), -2}, {QStringLiteral("FRECHWERT"), 50.0}, {QStringLiteral("FLIEFERVERZWERT"), 0.0}},
        {{QStringLiteral("IDIFFTAGE"), 5}, {QStringLiteral("FRECHWERT"), 0.0}, {QStringLiteral("FLIEFERVERZWERT"), 0.0}}};
    // Days are 3 + 0 - 2 + 5 = 6, late are the rows with 3 and 5, and the value is 100 late out of
    // 200 in total.
    const TStatistik s = _Statistik(zeilen);
    EXPECT_EQ(s.Gesamt, 4);
    // The row with exactly 0 days counts as punctual.
    EXPECT_EQ(s.InVerzug, 2);
    // early days count into the sum
    EXPECT_EQ(s.Tage, 6);
    EXPECT_EQ(s.VerzugProzent(), QStringLiteral("= 50,00 %"));
    EXPECT_EQ(s.WertProzent(), QStringLiteral("= 50,00 %"));
    // 6 days over 4 positions is 1.5, and the text without decimals rounds that up to 2.
    EXPECT_EQ(s.Durchschnitt(), QStringLiteral("2"));

    // The row lacks both value fields, so the sum of values is 0 and the percentage has no
    // divisor; the text must stay empty instead of showing a number.
    const TStatistik ohneWert = _Statistik({{{QStringLiteral("IDIFFTAGE"), 1}}});
    EXPECT_EQ(ohneWert.WertProzent(), QString());
    // Without rows there is no position to divide by, and the average falls back to "0".
    EXPECT_EQ(_Statistik({}).Durchschnitt(), QStringLiteral("0"));
}

} // namespace
