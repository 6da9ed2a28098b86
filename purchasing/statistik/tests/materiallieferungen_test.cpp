// The material deliveries: the default period, the sums per material with
// weight and value, materials without (or with a lost) group, article
// receipts beside them, and the group tree with only groups that have
// deliveries.
#include <gtest/gtest.h>

#include <QObject>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "purchasing/statistik/materiallieferungen.h"

namespace {

// Checks the delivery evaluation from its period to the group tree that narrows it. Zeitraum()
// turns two dates into a range of date and time, Ermitteln() sums the deliveries of that range per
// material, and Gruppen_Laden() builds the tree from those sums, so the steps must run in this
// order. Teilbaum() and Sichtbar() then work on the loaded lists without the database. The fixture
// writes deliveries inside, at the edge of and outside the range.
TEST(MaterialLieferungenZeitraum, EmptyDatesAreTodayMinus30AndToday)
{
    QDateTime von, bis;
    // Today is passed in, so the result does not depend on the clock. 2024 is a leap year: 15 days
    // back from 15 March is 29 February, and 15 more is 14 February.
    TMaterialLieferungen::Zeitraum({}, {}, QDate(2024, 3, 15), von, bis);
    EXPECT_EQ(von, QDateTime(QDate(2024, 2, 14), QTime(0, 0, 0)));
    EXPECT_EQ(bis, QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    // Dates that are given are kept, and today plays no part.
    TMaterialLieferungen::Zeitraum(QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 3, 15), von, bis);
    EXPECT_EQ(von, QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(bis, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
}

class MaterialLieferungen : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Test"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Bleche', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Edelstahl', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Rohre', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (4, 'Kunststoff', 3)"));
        // The material with full data: weight 2 and price 10 per unit are the factors for its
        // sums.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, GRUPPE, GEWICHT, FORMATPREIS, FORMATX) "
                            "values (1, 'Blech 1.4301', '1.4301', 2, 2, 10, 1000)"));
        // Group 0 and, on the next material, group 99, which does not exist: two ways of having no
        // group. Neither has a price, and this one has no weight either, so those sums must come
        // out as 0.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (2, 'Ohne', 0)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT) values (5, 'Verloren', 99, 1)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (6, 'Rohr', 3)"));
        lief(1, 'M', "1", 3, "2024-03-01 08:00:00");
        // One minute before the end of the last day: it is lost if the range ends at the start of
        // 10 March.
        lief(2, 'M', "1", 4.5, "2024-03-10 23:59:00");
        lief(3, 'M', "2", 2, "2024-03-05");
        lief(4, 'M', "5", 1, "2024-03-05");
        lief(5, 'A', "S-1", 7, "2024-03-05"); // an article receipt
        lief(6, 'M', "1", 100, "2024-02-28"); // before the period
        // The only delivery for group 3. As it falls outside the period, neither Rohre nor its
        // sub-group Kunststoff may appear in the tree.
        lief(7, 'M', "6", 1, "2024-04-01");   // after it
    }
    void lief(int nr, char kz, const char* teil, double menge, const char* datum)
    {
        exec(QStringLiteral("insert into LIEFBEST (NUMMER, KENNZEICHEN, TEILENR, LMENGE, LDATUM, BUCHUNGTYP) values (%1, "
                            "'%2', '%3', %4, '%5', 'LWE')")
                 .arg(nr)
                 .arg(QLatin1Char(kz))
                 .arg(QLatin1String(teil))
                 .arg(menge)
                 .arg(QLatin1String(datum)));
    }
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;
};

TEST_F(MaterialLieferungen, SumsPerMaterialAndTheTreeOfGroupsWithDeliveries)
{
    QDateTime von, bis;
    TMaterialLieferungen::Zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 10), QDate(2024, 3, 15), von, bis);
    m_ta->ensureActive();
    const QList<TMaterialLieferung> l = TMaterialLieferungen::Ermitteln(m_ta, von, bis);
    // Takes the summed deliveries, not the period: they decide which groups are kept.
    const QList<TMaterialgruppenKnoten> g = TMaterialLieferungen::Gruppen_Laden(m_ta, l);
    m_ta->commit();
    QStringList zeilen;
    for (const TMaterialLieferung& z : l)
        zeilen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(z.MaterialNr)
                      .arg(z.Gruppe)
                      .arg(z.GruppenNr)
                      .arg(z.Liefermenge)
                      .arg(z.Gewicht)
                      .arg(z.Wert);
    // the article "S-1" is passed over; a group number without group and
    // group 0 are both "no group"
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("2 <keine Materialgruppe> -1 2 0 0"),
                                   QStringLiteral("5 <keine Materialgruppe> -1 1 1 0"),
                                   QStringLiteral("1 Edelstahl 2 7.5 15 75")}));
    QStringList knoten;
    for (const TMaterialgruppenKnoten& k : g)
        knoten << k.Bezeichnung + QLatin1Char('/') + k.Id + QLatin1Char('/') + k.PrevId;
    // Each text is name/number/parent number, with an empty parent at the top level. Bleche has no
    // delivery of its own but stays as the parent of Edelstahl; without it the node would hang in
    // the air.
    EXPECT_EQ(knoten, (QStringList{QStringLiteral("Bleche/1/"), QStringLiteral("Edelstahl/2/1"),
                                   QStringLiteral("<keine Materialgruppe>/-1/")}));
    // The starting group is part of its own subtree.
    EXPECT_EQ(TMaterialLieferungen::Teilbaum(g, QStringLiteral("1")), (QSet<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    // An empty selection means no narrowing, so the row is shown; it does not mean that nothing is
    // chosen.
    EXPECT_TRUE(TMaterialLieferungen::Sichtbar(l[0], {}));
    EXPECT_TRUE(TMaterialLieferungen::Sichtbar(l[0], {QStringLiteral("-1")}));
    // This row is in group 2, below 1. Sichtbar() does not look up the tree, so a caller who wants
    // sub-groups must add them to the selection, as Teilbaum() returns them.
    EXPECT_FALSE(TMaterialLieferungen::Sichtbar(l[2], {QStringLiteral("1")})) << "only its own group shows it";
}

} // namespace
