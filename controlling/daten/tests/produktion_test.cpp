// Production performance per cost centre and the costs of production scrap.
#include <gtest/gtest.h>

#include "controlling/daten/produktion.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Values the pieces booked from production by the planned times and hourly rates of their cost
// centres, and in a second part the scrap recorded with production times. The performance
// evaluation stores its rows per user, and a separate call reads them back or deletes them. The
// tree of cost centre groups supplies the list that restricts an evaluation. The set-up data
// serves the performance tests; the scrap test has a fixture of its own and writes the rows it
// needs itself.
class Produktion : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Group 1 is a top group with group 2 below it; group 3 is a top group that no cost centre
        // belongs to.
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Fertigung', 0)"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Blech', 1)"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Leer', 0)"));
        const struct {
            int nr;
            const char* bez;
            double satz;
            int gruppe;
        } kostenstellen[] = {{300, "Laser", 60, 2}, {400, "Biegen", 30, 1}, {500, "Lager", -10, 1}};
        for (const auto& k : kostenstellen)
            exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KOSTENSTGRUPPE) values (%1, '%2', %3, "
                                "%4)")
                     .arg(k.nr)
                     .arg(QLatin1String(k.bez))
                     .arg(k.satz)
                     .arg(k.gruppe));
        // order 800/1 of ten pieces: laser 30 + 90 minutes, bending 20 minutes,
        // and an operation at a negative rate
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (1, 800, 1, "
                            "'TEIL', 10, 50)"));
        // The quantity 0 gives nothing to divide the planned time by. Booking 2 belongs to this
        // position and must add no value.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (2, 800, 2, "
                            "'TEIL', 0, 51)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, RZEIT, FZEIT) values (1, 50, 300, 30, 90)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, RZEIT, FZEIT) values (2, 50, 400, 0, 20)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, RZEIT, FZEIT) values (3, 50, 500, 0, 60)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, RZEIT, FZEIT) values (4, 51, 300, 10, 10)"));
        const struct {
            int nr, pos;
            double menge;
            const char* datum;
        } buchungen[] = {{1, 1, 5, "2024-03-10"}, {2, 2, 3, "2024-03-11"}, {3, 1, 5, "2024-04-02"}};
        for (const auto& b : buchungen)
            exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, BELEGART, BELEGNR, BELEGPOS, "
                                "DATUM) values (%1, 'A', 'TEIL', %2, 'F', 800, %3, '%4')")
                     .arg(b.nr)
                     .arg(b.menge)
                     .arg(b.pos)
                     .arg(QLatin1String(b.datum)));
    }
    static TProdLeistFilter maerz()
    {
        TProdLeistFilter f;
        f.Von = {2024, 3, 1};
        f.Bis = {2024, 3, 31};
        return f;
    }
};

// (30 + 90) minutes at 60 an hour for ten pieces, five booked: 60.00
TEST_F(Produktion, PerformancePerCostCentreIsKeptOncePerUser)
{
    // The second run has to replace the rows of the first. Were they added, the count after the
    // loop would be 4 instead of 2.
    for (int lauf = 0; lauf < 2; ++lauf) {
        const auto r = produktion::Auswertung(7, maerz());
        ASSERT_TRUE(r.ok()) << r.Detail().toStdString();
        ASSERT_EQ(r->size(), 2);
        EXPECT_EQ(r->at(0).KostBez, QStringLiteral("Laser"));
        EXPECT_DOUBLE_EQ(r->at(0).Wert, 60);
        // Bending takes 20 minutes at 30 an hour, 10 for ten pieces and so 5 for the five booked.
        EXPECT_DOUBLE_EQ(r->at(1).Wert, 5);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST where USER_NR = 7")), 2);
    // Reads the stored rows without evaluating again.
    const auto liste = produktion::Liste(7);
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(liste->first().value(QStringLiteral("KOST_BEZ")).toString(), QStringLiteral("Laser"));
    // an open end takes April as well
    TProdLeistFilter offen = maerz();
    // An invalid date leaves the period open. With the April booking all ten pieces count, so the
    // laser reaches its full 120.
    offen.Bis = QDate();
    EXPECT_DOUBLE_EQ(produktion::Auswertung(7, offen)->at(0).Wert, 120);
    // another user's rows stay
    ASSERT_TRUE(produktion::Auswertung(8, maerz()).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST where USER_NR = 7")), 2);
    ASSERT_TRUE(produktion::Prod_Leist_Loeschen(7).ok());
    // The two rows left are those of user 8; deleting is limited to the user given.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PROD_LEIST")), 2);
}

TEST_F(Produktion, CostCentreChoices)
{
    const auto baum = produktion::Kostenstellen_Baum();
    ASSERT_TRUE(baum.ok());
    // Group 2 hangs below group 1, so just two groups stand at the top. The size has to hold
    // before the references into the tree are taken.
    ASSERT_EQ(baum->size(), 2);
    const TKostenstellenKnoten& fertigung = baum->at(0);
    ASSERT_EQ(fertigung.Kinder.size(), 3);  // its two cost centres, then the group below
    EXPECT_EQ(fertigung.Kinder.at(0).Text, QStringLiteral("400 Biegen"));
    EXPECT_TRUE(fertigung.Kinder.at(2).Gruppe);

    struct Fall {
        const char* name;
        const TKostenstellenKnoten* knoten;
        QList<int> kostenstellen;
        int zeilen;
    };
    // The nodes are pointers into baum, which must live as long as the cases. Cost centres of
    // sub-groups are included and come in ascending order, not in the order of the tree. The whole
    // group gives two rows for three cost centres because 500 has a negative value.
    const Fall faelle[] = {{"group with its sub-group", &fertigung, {300, 400, 500}, 2},
                           {"sub-group", &fertigung.Kinder.at(2), {300}, 1},
                           {"cost centre", &fertigung.Kinder.at(0), {400}, 1},
                           {"group without cost centres", &baum->at(1), {}, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto k = produktion::Kostenstellen_Von(*f.knoten);
        ASSERT_TRUE(k.ok());
        EXPECT_EQ(*k, f.kostenstellen);
        TProdLeistFilter filter = maerz();
        // A list that is set but empty selects nothing, as the group without cost centres shows.
        // The filter from maerz() leaves the list unset and takes all cost centres.
        filter.Kostenstellen = *k;
        EXPECT_EQ(produktion::Auswertung(7, filter)->size(), f.zeilen);
    }
}

TEST_F(Produktion, DetailPerBooking)
{
    const auto d = produktion::Detail(maerz(), TProdLeistSortierung::Kostenstelle);
    ASSERT_TRUE(d.ok()) << d.Detail().toStdString();
    // The March booking of position 1 gives a row for each of its three cost centres. The booking
    // of position 2 gives none.
    ASSERT_EQ(d->size(), 3);
    EXPECT_EQ(d->at(0).value(QStringLiteral("KOSTST")).toInt(), 300);
    EXPECT_DOUBLE_EQ(d->at(0).value(QStringLiteral("WERT")).toDouble(), 60);
    // 60 minutes at -10 an hour are -10 for ten pieces, so -5 for five.
    EXPECT_DOUBLE_EQ(d->at(2).value(QStringLiteral("WERT")).toDouble(), -5);
}

// Shares its name with the function under test, which is why the calls below name the namespace.
class Ausschuss : public mv::testing::StammdatenTest {};

// 15.11.2023 to 10.02.2024 gives four months; a record on the last day of
// a month in the afternoon counts in it
TEST_F(Ausschuss, ScrapPerRecordAndMonth)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('TEIL', 'E', 0)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('KAUF', 'K', 2)"));
    // With a purchase price of 0 the cost of TEIL comes from this operation and the hourly rate of
    // cost centre 300.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, KOSTST, EZEIT, ANZAHL) values (1, 'TEIL', 300, 6, 1)"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ) values (300, 'Laser', 60)"));
    const struct {
        int nr;
        const char* artikel;
        const char* erfasst;
        double ausschuss;
    } zeiten[] = {{1, "TEIL", "2023-11-30 14:00", 2},
                  {2, "TEIL", "2024-01-15 08:00", 1.005},
                  {3, "KAUF", "2024-01-16 08:00", 4},
                  {4, "TEIL", "2024-02-11 08:00", 9}};
    for (const auto& z : zeiten)
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, AUSSCHUSS_MENGE, "
                            "SOLLKOSTNR) values (%1, '900', 1, '%2', '%3', %4, 300)")
                     .arg(z.nr)
                     .arg(QLatin1String(z.artikel), QLatin1String(z.erfasst))
                     .arg(z.ausschuss));
    TAusschussFilter f;
    f.Von = {2023, 11, 15};
    f.Bis = {2024, 2, 10};
    const auto r = produktion::Ausschuss(f);
    ASSERT_TRUE(r.ok()) << r.Detail().toStdString();
    ASSERT_EQ(r->Zeilen.size(), 2);  // single parts only
    QStringList monate;
    for (const TAusschussMonat& m : r->Monate)
        monate << m.Beschriftung();
    // December has no scrap and still gets its month.
    EXPECT_EQ(monate, (QStringList{"11/2023", "12/2023", "01/2024", "02/2024"}));
    // six minutes at 60 an hour: 6 a piece
    EXPECT_DOUBLE_EQ(r->Monate.at(0).Kosten, 12);
    // The double for 1.005 lies slightly below that number, so it rounds down to 1.00.
    EXPECT_DOUBLE_EQ(r->Monate.at(2).Menge, 1);  // 1.005 rounded to two decimals
    // The total adds the unrounded quantities, 2 + 1.005, and is therefore not the sum of the
    // rounded months.
    EXPECT_DOUBLE_EQ(r->Menge, 3.005);

    f.ArtikelNr = QStringLiteral("TEIL%");  // an exact number, no pattern
    EXPECT_TRUE(produktion::Ausschuss(f)->Zeilen.isEmpty());
    // Without the article number both rows are found again, which the sorting needs.
    f.ArtikelNr.clear();
    f.Sortierung = 5;
    f.Absteigend = true;
    EXPECT_DOUBLE_EQ(produktion::Ausschuss(f)->Zeilen.first().value(QStringLiteral("ODAUSSCHUSSMENGE")).toDouble(), 2);
    // A filter without dates is refused with a message instead of reading all records.
    const auto ohne = produktion::Ausschuss(TAusschussFilter{});
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Bitte geben Sie einen Erfassungszeitraum an."));
}

} // namespace
