// The purchase statistics: criteria, panel places and titles, and the
// evaluations on a small firm with orders, a call-off, a blanket order, an
// enquiry and positions of every kind.
#include <gtest/gtest.h>

#include <QObject>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/statistik/einkaufstatistik.h"

namespace {

// Checks first the pure text and layout helpers, which need no database, then the evaluations
// against a small set of orders. The fixture writes the master data and orders before each test;
// filter() builds the criteria from a code, auswerten() runs them in a transaction of their own
// and balken() turns the bars into "label=value" texts to compare. The order values are chosen so
// that a position counted by mistake, or a period wrongly applied, changes an expected sum. Tests
// that run SQL themselves must start and commit the shared transaction.
TEST(EinkaufStatistikTexte, CriteriaFromNodeCodeDescriptionAndPanelPlaces)
{
    struct Fall {
        int code;
        const char* beschreibung;
        QMap<int, int> panels;
    };
    // The digits of a code are the main, second and third criterion, 0 for none. The first panel
    // stands at 375; a period panel takes 89, any other here 49. For 123 that is 375, 375 + 89 =
    // 464 and 464 + 49 = 513; for 412 it is 375, 424 and 424 + 89 = 513. Criterion 6 places panels
    // 6 and 5 at the same height. Trailing blanks belong to the expected descriptions.
    const Fall faelle[] = {
        {123, "Auswertung nach Zeitraum von Lieferanten der Warengruppen", {{1, 375}, {2, 464}, {3, 513}}},
        {210, "Auswertung von Lieferanten in einem Zeitraum ", {{2, 375}, {1, 424}}},
        {216, "Auswertung von Lieferanten in einem Zeitraum der Materialnummern", {{2, 375}, {1, 424}, {6, 513}, {5, 513}}},
        {250, "Auswertung von Lieferanten der Artikelnummern ", {{2, 375}, {5, 424}}},
        {412, "Auswertung von Materialgruppen in einem Zeitraum eines bestimmten Lieferanten", {{4, 375}, {1, 424}, {2, 513}}},
        {100, "Auswertung nach Zeitraum  ", {{1, 375}}},
    };
    for (const Fall& f : faelle) {
        const TStatistikKriterien k = TStatistikKriterien::ausCode(f.code);
        EXPECT_EQ(TEinkaufStatistik::Beschreibung(k), QString::fromUtf8(f.beschreibung)) << f.code;
        EXPECT_EQ(TEinkaufStatistik::PanelPositionen(k), f.panels) << f.code;
    }
    // An invalid to-date means an open end, and the wording changes from "von ... bis" to "seit".
    EXPECT_EQ(TEinkaufStatistik::Zeitraum_Titel(QDate(2024, 1, 1), QDate()), QStringLiteral(" seit 01.01.2024"));
    EXPECT_EQ(TEinkaufStatistik::Zeitraum_Titel(QDate(2024, 1, 1), QDate(2024, 6, 30)),
              QStringLiteral(" von 01.01.2024 bis 30.06.2024"));
    // Four lines in a fixed order: evaluation, filter, period, total. An empty period keeps its
    // line, so the total stays the fourth.
    EXPECT_EQ(TEinkaufStatistik::Titel(QStringLiteral("Lieferanten"), QStringLiteral(" Lieferant X"), QString(), 1234567),
              (QStringList{QStringLiteral("Umsatzauswertung / Lieferanten"), QStringLiteral(" Lieferant X"), QString(),
                           QStringLiteral("Gesamt: 1.234.567")}));
    TStatistikFilter f;
    f.K = TStatistikKriterien::ausCode(200);
    EXPECT_EQ(TEinkaufStatistik::Auswertungsname(f), QStringLiteral("Lieferanten"));
    f.K = TStatistikKriterien::ausCode(120);
    // Code 120 has the period as main criterion; setting it to 2 by hand gives the main criterion
    // that was just named "Lieferanten", now with a supplier number beside it.
    f.K.Haupt = 2;
    f.LiefNr = 5;
    EXPECT_EQ(TEinkaufStatistik::Auswertungsname(f), QString()) << "a supplier filter clears the name";
}

class EinkaufStatistik : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Test"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, PLZ, ORT) values (20001, "
                            "'WEBER', 'Weber Stahlhandel GmbH', '12345', 'Stadt')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (20002, 'KLEIN', 'Klein')"));
        // Group 11 lies below 10, and 20 stands alone. The material groups further down have the
        // same shape: 2 below 1, and 3 alone.
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (10, 'Normteile', 0)"));
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (11, 'Schrauben', 10)"));
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (20, 'Elektro', 0)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR) values ('S-1', 1, 'K', 11)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR) values ('E-1', 2, 'K', 20)"));
        // an article whose number reads like material 2
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR) values ('2', 3, 'K', 10)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Bleche', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Edelstahl', 1)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (3, 'Rohre', 0)"));
        // Weights per unit, later multiplied by the delivered quantity: 2 for material 1 and 1.5
        // for material 2.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT) values (1, 'DC01', 1, 2)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT) values (2, '1.4301', 2, 1.5)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE, GEWICHT) values (3, 'Rohr', 3, 1)"));
        // One order with all three kinds of position. The fractions .4 and .7 add up to more than
        // 1, which shows whether sums or single positions are cut to whole units.
        kopf(8001, 20001, "2024-03-05", "B", "N", "N");
        pos(8001, 1, 'A', "S-1", 600.4, "2024-03-20");
        pos(8001, 2, 'M', "2", 400.7, "2024-04-02", 10);
        pos(8001, 3, 'A', "2", 50, "2024-03-21", 5);
        // A text position with a value: counted by mistake, it would lift Weber from 1351 to 2351.
        pos(8001, 4, 'T', "", 1000, "2024-03-21");
        kopf(8002, 20002, "2024-03-10", "B", "N", "N");
        pos(8002, 1, 'A', "E-1", 999, "2024-03-15");
        kopf(8003, 20001, "2024-01-10", "B", "J", "N"); // blanket order
        pos(8003, 1, 'M', "1", 5000, "2024-12-31");
        kopf(8004, 20001, "2024-05-02", "B", "N", "J"); // call-off
        pos(8004, 1, 'M', "1", 300, "2024-05-10", 20);
        // Lies before the default start of filter(), so Klein has 999 with the period applied and
        // 1199 without it.
        kopf(8005, 20002, "2023-12-01", "B", "N", "N");
        pos(8005, 1, 'A', "S-1", 200, "2023-12-20");
        kopf(8006, 20001, "2024-03-01", "A", "N", "N"); // enquiry
        pos(8006, 1, 'A', "S-1", 700, "2024-03-20");
    }
    void kopf(int nr, int lief, const char* datum, const char* art, const char* mkkz, const char* abruf)
    {
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (%1, %2, '%3', "
                            "'%4', '%5', '%6')")
                 .arg(nr)
                 .arg(lief)
                 .arg(QLatin1String(datum), QLatin1String(art), QLatin1String(mkkz), QLatin1String(abruf)));
    }
    // Takes the kind of order and both flags from the order head, so kopf() must run first:
    // without a head the select finds no row and nothing is inserted, with no error. The
    // position's key is best * 10 + p, for example 80012 for position 2 of order 8001, which is
    // unique while p stays below 10.
    void pos(int best, int p, char kz, const char* teil, double gesamt, const char* termin, double lmenge = 0)
    {
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE, GESAMT, "
                            "TERMIN, BELEGART, MKKZ, MKABRUF) select %1, %2, %3, '%4', '%5', 1, %6, %7, '%8', "
                            "BELEGART, MKKZ, MKABRUF from BESTKOPF where BESTNR = %2")
                 .arg(best * 10 + p)
                 .arg(best)
                 .arg(p)
                 .arg(QLatin1Char(kz))
                 .arg(QLatin1String(teil))
                 .arg(lmenge)
                 .arg(gesamt)
                 .arg(QLatin1String(termin)));
    }
    // Starts the transaction if needed and commits it after the run, so a test can call this
    // repeatedly. The threshold of 0 lets small sums have a bar too.
    TStatistikErgebnis auswerten(const TStatistikFilter& f, qint64 schwelle = 0)
    {
        m_ta->ensureActive();
        TStatistikErgebnis e = TEinkaufStatistik::Auswerten(m_ta, f, schwelle);
        m_ta->commit();
        return e;
    }
    // The start date is set for codes without the period criterion as well; the tests rely on it
    // being ignored there.
    static TStatistikFilter filter(int code, QDate von = QDate(2024, 1, 1), QDate bis = QDate())
    {
        TStatistikFilter f;
        f.K = TStatistikKriterien::ausCode(code);
        f.Von = von;
        f.Bis = bis;
        return f;
    }
    static QStringList balken(const TStatistikErgebnis& e)
    {
        QStringList l;
        for (const TStatistikBalken& b : e.Balken)
            l << b.Beschriftung + QLatin1Char('=') + QString::number(b.Wert);
        return l;
    }
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;
};

TEST_F(EinkaufStatistik, SuppliersAboveTheThresholdGetBarsAndEveryValueCountsInTheTotal)
{
    // orders and call-offs of articles and materials; no blanket order,
    // enquiry or text position; values truncated to whole units
    TStatistikFilter f = filter(210, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Weber: 600.4 + 400.7 + 50 + 300 = 1351.1, cut to 1351; cutting each position first would
    // give 1350. The name is cut to 15 characters for the bar. Klein's 200 of December 2023 is
    // outside the period.
    TStatistikErgebnis e = auswerten(f, 1000);
    EXPECT_EQ(balken(e), QStringList{QStringLiteral("Weber Stahlhand=1351")});
    EXPECT_EQ(e.Gesamt, 1351 + 999) << "999 has no bar but counts";
    EXPECT_EQ(e.Zeilen.size(), 2);
    EXPECT_EQ(e.Auswertung, QStringLiteral("Lieferanten"));
    // without the period among the criteria the period is not applied
    e = auswerten(filter(200), 1000);
    // Klein is now 999 + 200 = 1199, which passes the threshold and gets a bar.
    EXPECT_EQ(balken(e), (QStringList{QStringLiteral("Weber Stahlhand=1351"), QStringLiteral("Klein=1199")}));
    // the supplier filter and the address list
    f = filter(230);
    f.LiefNr = 20002;
    e = auswerten(f);
    EXPECT_EQ(balken(e), QStringList{QStringLiteral("Klein=1199")});
    // The second argument asks for the variant with address fields; here the statement is only
    // built, and the test runs it itself.
    const TStatistikSql adresse = TEinkaufStatistik::Sql(filter(200), true);
    m_ta->ensureActive();
    auto q = datenzugriff::abfrage(m_ta, adresse.Sql, adresse.Werte);
    q->open();
    QStringList orte;
    for (; !q->eof(); q->next())
        orte << q->fieldByName(QStringLiteral("LIEFNR")).asString() + QLatin1Char(' ')
                    + q->fieldByName(QStringLiteral("PLZ_ORT")).asString();
    // Sorted here so that the comparison does not depend on the order of the rows. Klein has
    // neither postcode nor town and must still appear, with an empty address.
    orte.sort();
    EXPECT_EQ(orte, (QStringList{QStringLiteral("20001 12345 Stadt"), QStringLiteral("20002 ")}));
    q->close();
    m_ta->commit();
}

TEST_F(EinkaufStatistik, PeriodByMonthOrYearOnTheChosenDateAndSorted)
{
    TStatistikFilter f = filter(100);
    // By delivery date: March has 600.4 + 50 + 999 = 1649.4, April the 400.7 and May the call-off
    // of 300. Without a chosen sorting the months follow in time.
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("3/24=1649"), QStringLiteral("4/24=400"),
                                                 QStringLiteral("5/24=300")}));
    // 1 puts the smallest value first, 2 the largest.
    f.Sortierung = 1;
    EXPECT_EQ(balken(auswerten(f)).first(), QStringLiteral("5/24=300"));
    f.Sortierung = 2;
    EXPECT_EQ(balken(auswerten(f)).first(), QStringLiteral("3/24=1649"));
    f.Sortierung = 0;
    f.Termin = false; // order date
    // By order date the whole of order 8001 falls into March, including the position due in April:
    // 600.4 + 400.7 + 50 + 999 = 2050.1.
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("3/24=2050"), QStringLiteral("5/24=300")}));
    f.Jahr = true;
    // An invalid start date removes the lower limit, so the order of 2023 comes in with its 200.
    f.Von = QDate();
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("2023=200"), QStringLiteral("2024=2350")}));
    // the to-date counts as a whole day; the period applies to criterion 1 always
    f = filter(120, QDate(2024, 3, 1), QDate(2024, 3, 20));
    f.LiefNr = 20001;
    // The 600.4 is due on the last day and counts; the 50 is due one day later and does not.
    // Klein's 999 lies within the period but is removed by the supplier number.
    EXPECT_EQ(balken(auswerten(f)), QStringList{QStringLiteral("3/24=600")});
}

TEST_F(EinkaufStatistik, GroupEvaluationsCountOnlyPositionsOfTheirKind)
{
    // material groups: the article numbered "2" is not material 2
    EXPECT_EQ(balken(auswerten(filter(400))),
              (QStringList{QStringLiteral("Bleche=300"), QStringLiteral("Edelstahl=400")}));
    TStatistikFilter f = filter(300);
    f.Warengruppen = {10, 11};
    // Schrauben is 600.4 + 200 = 800.4, from both suppliers and both years, as code 300 has no
    // period. Group 20 is not in the filter, so E-1 is missing.
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("Normteile=50"), QStringLiteral("Schrauben=800")}));
    // a product-group filter on the supplier evaluation
    f = filter(230);
    f.Warengruppen = {11};
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("Weber Stahlhand=600"), QStringLiteral("Klein=200")}));
    f = filter(240);
    m_ta->ensureActive();
    // The group itself comes back with its sub-groups. The filter takes just the numbers given to
    // it, so the sub-groups have to be collected beforehand.
    f.Materialgruppen = TEinkaufStatistik::Materialgruppe_Mit_Untergruppen(m_ta, 1);
    m_ta->commit();
    EXPECT_EQ(f.Materialgruppen, (QList<int>{1, 2}));
    // 400.7 of material 2 and 300 of material 1 give 700.7, cut to 700.
    EXPECT_EQ(balken(auswerten(f)), QStringList{QStringLiteral("Weber Stahlhand=700")});
}

TEST_F(EinkaufStatistik, PartNumbersAreBoundAndFilterTheirKind)
{
    TStatistikFilter f = filter(500);
    EXPECT_EQ(balken(auswerten(f)), (QStringList{QStringLiteral("2=50"), QStringLiteral("E-1=999"),
                                                 QStringLiteral("S-1=800")}));
    f.TeileNr = QStringLiteral("S-1");
    EXPECT_EQ(balken(auswerten(f)), QStringList{QStringLiteral("S-1=800")});
    // The quotes are part of the value: bound as a parameter, the whole text is compared as one
    // article number, which no position has. Put into the SQL text, it would change the condition.
    f.TeileNr = QStringLiteral("S-1' or '1'='1");
    EXPECT_TRUE(auswerten(f).Zeilen.isEmpty());
    f = filter(600);
    f.TeileNr = QStringLiteral("2");
    // "2" is both an article and a material; the kind decides between the article's 50 and the
    // material's 400.7.
    f.TeileArt = QLatin1Char('M');
    EXPECT_EQ(balken(auswerten(f)), QStringList{QStringLiteral("2=400")});
}

TEST_F(EinkaufStatistik, MaterialGroupListAndDetailsTakeTheSubGroupsAndMaterialsOnly)
{
    TStatistikFilter f = filter(410, QDate(2024, 1, 1), QDate(2024, 12, 31));
    TStatistikErgebnis e;
    m_ta->ensureActive();
    // Each requested group gives a row, in the order asked for, even with the value 0; the
    // threshold of 500 only decides on the bars. Unlike the bars for code 400, a group here
    // includes its sub-groups.
    const QList<TMaterialgruppenZeile> zeilen = TEinkaufStatistik::Materialgruppen_Auswerten(
        m_ta, f, {{1, QStringLiteral("Bleche")}, {3, QStringLiteral("Rohre")}}, 500, e);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].Wert, 700) << "300 + 400.7 of the sub-group, not the article numbered 2";
    EXPECT_EQ(zeilen[0].Gewicht, 55) << "20 × 2 + 10 × 1.5";
    EXPECT_EQ(zeilen[1].Wert, 0);
    EXPECT_EQ(balken(e), QStringList{QStringLiteral("Bleche=700")});
    EXPECT_EQ(e.Auswertung, QStringLiteral("Materialgruppen"));
    const TStatistikSql d = TEinkaufStatistik::DetailsSql(f, {1, 2});
    auto q = datenzugriff::abfrage(m_ta, d.Sql, d.Werte);
    q->open();
    QStringList l;
    // Each row is one material: number, delivered quantity, quantity × weight and the value cut to
    // whole units, so 400.7 reads 400.
    for (; !q->eof(); q->next())
        l << q->fieldByName(QStringLiteral("MATERIALNR")).asString() + QLatin1Char('/')
                 + q->fieldByName(QStringLiteral("LIEFERMENGE")).asString() + QLatin1Char('/')
                 + q->fieldByName(QStringLiteral("GEWICHT")).asString() + QLatin1Char('/')
                 + q->fieldByName(QStringLiteral("SUMME")).asString();
    q->close();
    m_ta->commit();
    EXPECT_EQ(l, (QStringList{QStringLiteral("1/20/40/300"), QStringLiteral("2/10/15/400")}));
}

} // namespace
