// The stocktaking evaluation: period, the last movement per part, location
// and batch, and the stocktaking value of the valuation kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/inventurauswertung/inventurabfrage.h"

namespace {

// Checks the period and the clamping of the valuation kind as plain functions, and the
// evaluation's statement by running it on the test database. For the latter a test books movements
// with am(), takes the base filter from filter(), changes single fields and lets auswerten()
// build, run and read the statement. The base filter's key day is fixed at 31 January 2026, so the
// bookings carry fixed dates around it and the results don't depend on the day of the run.
// Expected values follow from price x stock x degree / 100, with the prices set in the fixture or
// by the test.
TEST(InventurZeitraum, KeyDayAndFromDay)
{
    // Today is handed in, so the defaults can be checked against fixed dates.
    const QDate heute(2025, 3, 15);
    struct Fall {
        QDate stichtag, ab;
        bool nurDieserTag;
        QDateTime erwStichtag, erwAb;
    };
    // Without any dates the key day is today, 15 March 2025, and the from-day falls in 2025 - 2 =
    // 2023, on 1 January. In the last case the given from-day 1 June gives way to the key day, so
    // the period covers 31 December from 00:00:00 to 23:59:59.
    for (const Fall& f : {
             Fall{QDate(), QDate(), false, QDateTime(heute, QTime(23, 59, 59)), QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
             Fall{QDate(2024, 12, 31), QDate(2024, 6, 1), false, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
                  QDateTime(QDate(2024, 6, 1), QTime(0, 0))},
             Fall{QDate(2024, 12, 31), QDate(2024, 6, 1), true, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
                  QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
         }) {
        const TInventurZeitraum z = _Inventur_Zeitraum(f.stichtag, f.ab, f.nurDieserTag, heute);
        EXPECT_EQ(z.Stichtag, f.erwStichtag);
        EXPECT_EQ(z.Ab, f.erwAb);
    }
}

// The highest kind is handed in because the part kinds differ: 7 is a kind of the articles, but
// for materials it becomes 6. Both ends are checked, and 5 shows that a kind inside the range is
// left as it is.
TEST(InventurBewertungsart, OutsideTheListIsClamped)
{
    EXPECT_EQ(_Bewertungsart_Begrenzen(-1, 8), 0);
    EXPECT_EQ(_Bewertungsart_Begrenzen(9, 8), 8);
    EXPECT_EQ(_Bewertungsart_Begrenzen(7, 6), 6);
    EXPECT_EQ(_Bewertungsart_Begrenzen(5, 6), 5);
}

// The stock test database with prices for article A-1, and with an article and a material that
// share the number 7. This shared number shows whether the evaluation keeps the part kinds apart.
class Inventurauswertung : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        exec(QStringLiteral("update ARTIKEL set INVENTURPREIS = 4, KALKEKPREIS = 3 where ARTIKELNR = 'A-1'"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('7', 'Artikel sieben', 'J')"));
        // FORMATPREIS 200 and MATGEM 10 give two distinct prices: 200 for kind 6 and 200 x 1.1 =
        // 220 for kind 5.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATPREIS, MATGEM, PREIS) values (7, 'Blech', "
                            "200, 10, 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
    }
    // Books one movement and returns its number, which the tests compare with NUMMER of the
    // result. With the default degree 100 the value is simply price x stock; location 1 is the one
    // created in SetUp.
    int am(const QDateTime& datum, double menge, const QString& nr, const QString& art, int grund, double grad = 100,
           int ort = 1)
    {
        TLagerbewegung b = bewegung(menge, ort, 0, nr, art);
        b.Datum = datum;
        b.Buchungsgrund = grund;
        b.Bewertung_Grad = grad;
        return buchen(b);
    }
    // One row of the result, reduced to what the tests compare. A plain double has no null, so a
    // test for an empty value has to read the field itself.
    struct Zeile {
        int nummer;
        QString teil;
        double bestand, wert;
    };
    // Runs the evaluation as a caller does: statement and bound values come from the filter, then
    // the rows are read through the test's transaction. The rows keep the order of the statement,
    // which the sorting tests rely on.
    QList<Zeile> auswerten(const TInventurFilter& f)
    {
        QString sql, fehler;
        QVariantMap werte;
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that has a result. A refused filter is therefore reported, but the function
        // goes on.
        EXPECT_TRUE(_Inventurauswertung_Sql(f, sql, werte, fehler)) << fehler.toStdString();
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        q->open();
        QList<Zeile> l;
        for (; !q->eof(); q->next())
            l.append({q->fieldByName(QStringLiteral("NUMMER")).asInteger(), q->fieldByName(QStringLiteral("TEILENR")).asString(),
                      q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble(),
                      q->fieldByName(QStringLiteral("INVENTUR_WERT")).asDouble()});
        return l;
    }
    // The base filter; whatever isn't set here keeps the default of TInventurFilter, such as
    // stocktaking bookings only and no zero stocks.
    TInventurFilter filter(const QString& art, int kind)
    {
        TInventurFilter f;
        f.TeileArt = art;
        f.Bewertungsart = kind;
        // The period runs from 1 January 2024, as the year before last of 2026, to 31 January 2026
        // at 23:59:59. Bookings in February lie outside it.
        f.Zeitraum = _Inventur_Zeitraum(QDate(2026, 1, 31), QDate(), false, QDate(2026, 3, 1));
        return f;
    }
};

// One booking valued by three kinds. Kind 6 takes the stocktaking price: 10 x 4 x 50 / 100 = 20;
// kind 3 takes KALKEKPREIS: 10 x 3 x 50 / 100 = 15.
TEST_F(Inventurauswertung, TenPiecesAtFourWithDegreeFiftyAreWorthTwenty)
{
    am(QDateTime(QDate(2026, 1, 10), QTime(8, 0)), 10, QStringLiteral("A-1"), QStringLiteral("A"), 2, 50);
    const QList<Zeile> l = auswerten(filter(QStringLiteral("A"), 6));
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0].bestand, 10);
    EXPECT_DOUBLE_EQ(l[0].wert, 20);
    EXPECT_DOUBLE_EQ(auswerten(filter(QStringLiteral("A"), 3))[0].wert, 15);  // calculated purchase price 3
    // With TYP 'K' kind 1 gives 15 as well, so the price behind it is KALKEKPREIS 3.
    exec(QStringLiteral("update ARTIKEL set TYP = 'K' where ARTIKELNR = 'A-1'"));
    EXPECT_DOUBLE_EQ(auswerten(filter(QStringLiteral("A"), 1))[0].wert, 15);  // production cost of a bought part
}

// The last movement of a part, location and batch: the latest moment of the
// period (of a stocktaking booking in that mode), and of the movements of
// that moment, matched on date, part, location and batch only, the one with
// the highest number.
TEST_F(Inventurauswertung, TheLastMovementIsTheHighestNumberOfTheLatestMoment)
{
    const QDateTime t(QDate(2026, 1, 20), QTime(9, 0));
    const int inventur1 = am(t, 3, QStringLiteral("A-1"), QStringLiteral("A"), 2);
    const int inventur2 = am(t, 2, QStringLiteral("A-1"), QStringLiteral("A"), 2);  // same moment, higher number
    const int ordentlich = am(t, 1, QStringLiteral("A-1"), QStringLiteral("A"), 1);  // same moment, no stocktaking
    // Its 4 pieces must not show: the stock at the key day is 3 + 2 + 1 = 6, not 10.
    am(QDateTime(QDate(2026, 2, 5), QTime(9, 0)), 4, QStringLiteral("A-1"), QStringLiteral("A"), 2);  // after the key day
    const QDateTime t2(QDate(2026, 1, 21), QTime(9, 0));
    // Same part number as the article booked below, but a day later. If the latest moment were
    // looked up without the part kind, 21 January would win for "7" and the article's row would be
    // lost.
    const int material = am(t2, 1, QStringLiteral("7"), QStringLiteral("M"), 2);
    const int artikel7 = am(t, 5, QStringLiteral("7"), QStringLiteral("A"), 2);
    // The checks below take the higher number for the later booking, so the test stops here if the
    // numbers don't rise.
    ASSERT_LT(inventur1, inventur2);
    ASSERT_LT(inventur2, ordentlich);
    // Both modes must give the same rows. The stocktaking mode decides which moment counts, but
    // not which movement of that moment is taken, so the ordinary booking comes out either way.
    for (bool nurInventur : {true, false}) {
        SCOPED_TRACE(nurInventur);
        TInventurFilter f = filter(QStringLiteral("A"), 6);
        f.NurInventurbuchungen = nurInventur;
        const QList<Zeile> l = auswerten(f);
        ASSERT_EQ(l.size(), 2);
        // Without a chosen sorting the rows come by part number compared as text, "7" before
        // "A-1".
        EXPECT_EQ(l[0].nummer, artikel7);
        // the ordinary booking of the stocktaking's moment has the highest number
        EXPECT_EQ(l[1].nummer, ordentlich);
        // The stock is the one reached with the last movement, 3 + 2 + 1, not the single piece of
        // that movement.
        EXPECT_DOUBLE_EQ(l[1].bestand, 6);
    }
    // materials: kind 5 is the format price with the overhead, 200 with 10 % -> 220
    const QList<Zeile> l = auswerten(filter(QStringLiteral("M"), 5));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].nummer, material);
    EXPECT_DOUBLE_EQ(l[0].wert, 220);
    EXPECT_DOUBLE_EQ(auswerten(filter(QStringLiteral("M"), 6))[0].wert, 200);
    EXPECT_DOUBLE_EQ(auswerten(filter(QStringLiteral("M"), 9))[0].wert, 200);  // clamped to 6
}

// Every valuation kind of either part kind has its price: the statement of
// each runs, and a kind outside the list (none chosen: -1) values as the
// nearest kind of the list instead of refusing the evaluation.
TEST_F(Inventurauswertung, EveryKindHasItsPriceAndOthersTakeTheNearest)
{
    const QDateTime t(QDate(2026, 1, 20), QTime(9, 0));
    am(t, 5, QStringLiteral("A-1"), QStringLiteral("A"), 2);
    am(t, 1, QStringLiteral("7"), QStringLiteral("M"), 2);
    // The highest kind of each part kind, the same limits that the evaluation clamps to. A new
    // valuation kind has to be entered here too, or it is not run.
    const struct {
        const char* teileArt;
        int hoechste;
    } arten[] = {{"A", 8}, {"M", 6}};
    for (const auto& a : arten) {
        const QString art = QString::fromLatin1(a.teileArt);
        // Goes one step beyond the list at both ends: -1 to 9 for articles, -1 to 7 for materials.
        // Inside the list the kind is compared with itself, which shows only that its statement
        // runs and gives one row; the clamping is checked by the two outer kinds, for example 9
        // against 8. The amounts themselves are checked in the tests with fixed prices.
        for (int kind = -1; kind <= a.hoechste + 1; ++kind) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(art).arg(kind).toStdString());
            const QList<Zeile> l = auswerten(filter(art, kind));
            ASSERT_EQ(l.size(), 1);
            const QList<Zeile> naechste = auswerten(filter(art, std::clamp(kind, 0, a.hoechste)));
            ASSERT_EQ(naechste.size(), 1);
            EXPECT_DOUBLE_EQ(l[0].wert, naechste[0].wert);
        }
    }
}

TEST_F(Inventurauswertung, ZeroStocksAreLeftOutUnlessAsked)
{
    // A stocktaking can find nothing: the booking exists, but its stock is 0. The default filter
    // drops the row, and with OhneNullbestaende off it is listed.
    am(QDateTime(QDate(2026, 1, 10), QTime(8, 0)), 0, QStringLiteral("A-1"), QStringLiteral("A"), 2);
    EXPECT_TRUE(auswerten(filter(QStringLiteral("A"), 6)).isEmpty());
    TInventurFilter mitNull = filter(QStringLiteral("A"), 6);
    mitNull.OhneNullbestaende = false;
    EXPECT_EQ(auswerten(mitNull).size(), 1);
    QString sql, fehler;
    QVariantMap werte;
    // Without the value the statement must still be built; it is not run here.
    TInventurFilter ohneWert = filter(QStringLiteral("A"), 0);
    ohneWert.MitWert = false;
    EXPECT_TRUE(_Inventurauswertung_Sql(ohneWert, sql, werte, fehler));
}

// the sales, purchase-order and pre-calculation prices of the article kinds,
// the last purchase order's price of materials by its unit
TEST_F(Inventurauswertung, PricesFromOrdersPurchaseOrdersAndPreCalculation)
{
    // The data is laid so that a wrong choice changes the amount. Order 1 has the lower number but
    // the later BESTDATUM, so the last sales price is 200 / 10 = 20 and not 10. Of the purchase
    // orders only number 1 counts: number 2 is dated after the key day, and number 3, though later
    // than number 1, has BELEGART 'A' instead of 'B'. Taking one of them would give 10 x 1000 or
    // 10 x 500 instead of 40.
    for (const char* s :
         {"update ARTIKEL set MEHNR = 1, BESTELL_ME = 2, FAKTOR_BESTME = 4 where ARTIKELNR = 'A-1'",
          // sold: 1 at 10 (older), 3 at 200 per 10 (newer)
          "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM) values (1, 'Auftrag', '2025-06-01')",
          "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM) values (2, 'Auftrag', '2025-01-01')",
          "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE) values (1, 1, 1, 'A-1', 3, 200, 10)",
          "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE) values (2, 2, 1, 'A-1', 1, 10, 1)",
          // bought: 16 per 2 less 50 % before the key day, an order after it is not looked at
          "insert into BESTKOPF (BESTNR, DATUM, BELEGART) values (1, '2025-12-01', 'B')",
          "insert into BESTKOPF (BESTNR, DATUM, BELEGART) values (2, '2026-02-10', 'B')",
          "insert into BESTKOPF (BESTNR, DATUM, BELEGART) values (3, '2026-01-05', 'A')",
          "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, EKPREIS, PREISEINH, PROZENT, PREISMENGENEINHEIT) "
          "values (1, 1, 1, 'A', 'A-1', 16, 2, 50, 1)",
          "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, EKPREIS, PREISEINH, PROZENT, PREISMENGENEINHEIT) "
          "values (2, 2, 1, 'A', 'A-1', 1000, 1, 0, 1)",
          "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, EKPREIS, PREISEINH, PROZENT, PREISMENGENEINHEIT, BELEGART) "
          "values (3, 3, 1, 'A', 'A-1', 500, 1, 0, 1, 'A')",
          "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, EKPREIS, PREISEINH, PROZENT, PREISMENGENEINHEIT) "
          "values (4, 1, 2, 'M', '7', 6, 1, 0, 1)",
          "insert into VKARTIKEL (NUMMER, ARTIKELNR, HERSTELLKOSTEN) values (1, 'A-1', 9)",
          "update MATSTAMM set MEHNR = 1, BESTELL_ME = 2, FAKTOR_BESTME = 3 where MATERIALNR = 7"})
        exec(QString::fromLatin1(s));
    // All values below are price x 10 for the article and price x 6 for the material, as the
    // degree is 100.
    am(QDateTime(QDate(2026, 1, 10), QTime(8, 0)), 10, QStringLiteral("A-1"), QStringLiteral("A"), 2);
    am(QDateTime(QDate(2026, 1, 10), QTime(8, 0)), 6, QStringLiteral("7"), QStringLiteral("M"), 2);
    // One valuation with the change made before it. The changes are not taken back, so they build
    // on each other and the order of the cases matters.
    struct Fall {
        const char* name;
        const char* art;
        int kind;
        const char* vorher;  // a change before the run, or nullptr
        double wert;
    };
    // Purchase price of the article: 16 / 2 = 8, less 50 % is 4, times 10 pieces is 40. Ordered in
    // unit 2, the order unit, it is divided by the factor: 4 / 4 = 1, so 10. Unit 5 is neither
    // stock nor order unit and gives no price, hence 0. For the material 6 x 6 = 36, in the order
    // unit 6 / 3 x 6 = 12. As a remnant it leaves the purchase order aside and takes FORMATPREIS:
    // 200 x 6 = 1200.
    for (const Fall& f : QList<Fall>{
             {"average sales price (10 + 3 x 20) / 4", "A", 0, nullptr, 175},
             {"latest order position 200 per 10", "A", 2, nullptr, 200},
             {"no general sales price", "A", 4, nullptr, 0},
             {"no general purchase price", "A", 5, nullptr, 0},
             {"last purchase order in the stock unit: 16 / 2 less 50 %", "A", 7, nullptr, 40},
             {"in the order unit: over the factor 4", "A", 7, "update BESTPOS set PREISMENGENEINHEIT = 2 where NUMMER = 1", 10},
             {"in another unit", "A", 7, "update BESTPOS set PREISMENGENEINHEIT = 5 where NUMMER = 1", 0},
             {"pre-calculation article's production cost", "A", 8, nullptr, 90},
             {"material in the stock unit", "M", 4, nullptr, 36},
             {"material in the order unit: over the factor 3", "M", 4, "update BESTPOS set PREISMENGENEINHEIT = 2 where NUMMER = 4", 12},
             {"a remnant by its format price", "M", 4, "update MATSTAMM set REST_VON_MATERIALNR = 5 where MATERIALNR = 7", 1200}}) {
        SCOPED_TRACE(f.name);
        // Null marks a case that runs on the data as the cases before left it.
        if (f.vorher)
            exec(QString::fromLatin1(f.vorher));
        const QList<Zeile> l = auswerten(filter(QString::fromLatin1(f.art), f.kind));
        ASSERT_EQ(l.size(), 1);
        EXPECT_DOUBLE_EQ(l[0].wert, f.wert);
    }
    // material ordered in its price unit: the material value of the last
    // order's price, without the material overhead (10 % here)
    exec(QStringLiteral("update MATSTAMM set REST_VON_MATERIALNR = null, PREISMENGENEINHEIT = 3, FORMATX = 1000, "
                        "FORMATY = 2000, FORMATZ = 1, PREISEINH = 1 where MATERIALNR = 7"));
    // Unit 3 is now the material's own price unit, set just above, and no longer its stock unit 1
    // or order unit 2. This leads to the third way of reaching the price, through the material
    // value.
    exec(QStringLiteral("update BESTPOS set PREISMENGENEINHEIT = 3 where NUMMER = 4"));
    // The expected price comes from the database's own procedure with the order's price 6, so the
    // test needs no second copy of the material formula.
    const double ohneMgk =
        scalar(QStringLiteral("select WERT from MAT_GET_MATERIALWERT_OHNE_MGK(7, 1.0, 6)")).toDouble();
    const double mitMgk = scalar(QStringLiteral("select WERT from MAT_GET_MATERIALWERT(7, 1.0, 6)")).toDouble();
    // Guards the comparison below: if both values were 0 or equal, the test could not tell whether
    // the overhead was left out.
    ASSERT_GT(ohneMgk, 0);
    ASSERT_GT(mitMgk, ohneMgk);
    const QList<Zeile> preiseinheit = auswerten(filter(QStringLiteral("M"), 4));
    ASSERT_EQ(preiseinheit.size(), 1);
    // Compared with a tolerance, as the two sides may round differently in the database and in the
    // multiplication here.
    EXPECT_NEAR(preiseinheit[0].wert, 6 * ohneMgk, 1e-6);
    // without a pre-calculation article the value stays empty
    exec(QStringLiteral("delete from VKARTIKEL"));
    QString sql, fehler;
    QVariantMap werte;
    // Built and read without auswerten(), because the null of the value would not survive in
    // Zeile.
    ASSERT_TRUE(_Inventurauswertung_Sql(filter(QStringLiteral("A"), 8), sql, werte, fehler));
    auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
    q->open();
    // The article stays in the list though its price is missing; the null price makes the whole
    // product null instead of 0.
    ASSERT_FALSE(q->eof());
    EXPECT_TRUE(q->fieldByName(QStringLiteral("INVENTUR_WERT")).isNull());
}

TEST_F(Inventurauswertung, ArticleKindTypeGroupLocationAndSortingFilterTheList)
{
    // Two small trees with a node of their own beside them: location 2 lies below 1, group 11
    // below 10, while location 3 and group 12 stand alone. Each article gets a different kind,
    // type, group and location, so every filter picks a different set. Article 7 has no kind, for
    // the filter "0".
    for (const char* sql : {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Regal 1a', 1)",
                            "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (3, 'Halle 2', 0)",
                            "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (10, 'Bleche', 0)",
                            "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (11, 'Feinbleche', 10)",
                            "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (12, 'Schrauben', 0)",
                            "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('A-3', 'Artikel drei', 'J')",
                            "update ARTIKEL set ARTIKELART = 'X', TYP = 'E', GRUPPENNR = 10 where ARTIKELNR = 'A-1'",
                            "update ARTIKEL set ARTIKELART = null, TYP = 'K', GRUPPENNR = 11 where ARTIKELNR = '7'",
                            "update ARTIKEL set ARTIKELART = 'Y', TYP = 'B', GRUPPENNR = 12 where ARTIKELNR = 'A-3'"})
        exec(QString::fromUtf8(sql));
    const QDateTime t(QDate(2026, 1, 20), QTime(9, 0));
    am(t, 1, QStringLiteral("A-1"), QStringLiteral("A"), 2, 100, 2);
    am(t, 2, QStringLiteral("7"), QStringLiteral("A"), 2, 100, 1);
    am(t, 3, QStringLiteral("A-3"), QStringLiteral("A"), 2, 100, 3);
    // The starting node belongs to the result, in front of the nodes below it.
    EXPECT_EQ(_Teilbaum_Nummern(m_tr.get(), QStringLiteral("LAGERORT"), 1), (QList<int>{1, 2}));
    EXPECT_EQ(_Teilbaum_Nummern(m_tr.get(), QStringLiteral("ARTIKELGRUPPEN"), 10), (QList<int>{10, 11}));
    // ARTIKEL is not one of the tree tables; the answer is an empty list and no failing query.
    EXPECT_TRUE(_Teilbaum_Nummern(m_tr.get(), QStringLiteral("ARTIKEL"), 10).isEmpty());

    // Only the part numbers, in the order of the rows. Comparing the lists therefore checks the
    // sorting along with the selection.
    auto teile = [&](const TInventurFilter& f) {
        QStringList l;
        for (const Zeile& z : auswerten(f))
            l << z.teil;
        return l;
    };
    // Each case changes one thing in a fresh base filter. Groups and locations are handed over
    // with their lower nodes already listed, as _Teilbaum_Nummern returns them. By group the order
    // is Bleche, Feinbleche, Schrauben, so A-1, 7, A-3. The last case finds nothing because the
    // location names here sort before "x"; inside the statement text its "or" would let rows
    // through.
    const struct {
        const char* fall;
        std::function<void(TInventurFilter&)> setzen;
        QStringList erwartet;
    } faelle[] = {
        {"alle", [](TInventurFilter&) {}, {"7", "A-1", "A-3"}},
        {"Artikelart", [](TInventurFilter& f) { f.Artikelart = QStringLiteral("X"); }, {"A-1"}},
        {"ohne Artikelart", [](TInventurFilter& f) { f.Artikelart = QStringLiteral("0"); }, {"7"}},
        {"Typen", [](TInventurFilter& f) { f.Artikeltypen = {QStringLiteral("E"), QStringLiteral("B")}; }, {"A-1", "A-3"}},
        {"Warengruppe mit Untergruppen", [](TInventurFilter& f) { f.Warengruppen = {10, 11}; }, {"7", "A-1"}},
        {"Lagerort mit Unterorten", [](TInventurFilter& f) { f.Lagerorte = {1, 2}; }, {"7", "A-1"}},
        {"Lagerortbereich", [](TInventurFilter& f) { f.LagerortVon = f.LagerortBis = QStringLiteral("Halle 2"); }, {"A-3"}},
        {"absteigend", [](TInventurFilter& f) { f.Absteigend = true; }, {"A-3", "A-1", "7"}},
        {"nach Warengruppe", [](TInventurFilter& f) { f.Sortierung = {QStringLiteral("AG.GRUPPENNAME")}; },
         {"A-1", "7", "A-3"}},
        // a quote in a location name is a value, not statement text
        {"Name mit Hochkomma", [](TInventurFilter& f) { f.LagerortVon = QStringLiteral("x' or '1'='1"); }, {}},
    };
    for (const auto& fall : faelle) {
        TInventurFilter f = filter(QStringLiteral("A"), 6);
        fall.setzen(f);
        EXPECT_EQ(teile(f), fall.erwartet) << fall.fall;
    }
    // materials: the code from its start, the group with those below it
    for (const char* sql : {"insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Stahl', 0)",
                            "insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Edelstahl', 1)",
                            "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, GRUPPE) values (8, 'Rohr', "
                            "'1.4301', 2)",
                            "update MATSTAMM set MATWERKST = 'S235', GRUPPE = null where MATERIALNR = 7"})
        exec(QString::fromUtf8(sql));
    am(t, 1, QStringLiteral("7"), QStringLiteral("M"), 2);
    am(t, 1, QStringLiteral("8"), QStringLiteral("M"), 2);
    // Spaces around the code are ignored, as " 1.4301 " still finds material 8. A material without
    // a group, here 7, drops out as soon as groups are chosen. By description, descending, Rohr
    // comes before Blech, so 8 before 7.
    const struct {
        const char* fall;
        std::function<void(TInventurFilter&)> setzen;
        QStringList erwartet;
    } material[] = {
        {"alle", [](TInventurFilter&) {}, {"7", "8"}},
        // the users' filters take no wildcards by themselves: a code is
        // the whole code, unless it holds a "%"
        {"Werkstoff", [](TInventurFilter& f) { f.Werkstoff = QStringLiteral(" 1.4301 "); }, {"8"}},
        {"Werkstoff ohne Joker", [](TInventurFilter& f) { f.Werkstoff = QStringLiteral("1.43"); }, {}},
        {"Werkstoff mit Joker", [](TInventurFilter& f) { f.Werkstoff = QStringLiteral("1.4%"); }, {"8"}},
        {"Werkstoff nur am Anfang", [](TInventurFilter& f) { f.Werkstoff = QStringLiteral("235%"); }, {}},
        {"Materialgruppe", [](TInventurFilter& f) { f.Materialgruppen = {1, 2}; }, {"8"}},
        {"nach Bezeichnung absteigend",
         [](TInventurFilter& f) {
             f.Sortierung = {QStringLiteral("M.MATBEZEICH")};
             f.Absteigend = true;
         },
         {"8", "7"}},
    };
    // Set explicitly, since this setting decides whether "1.43" finds nothing, as in the table
    // above, or finds "1.4301".
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    for (const auto& fall : material) {
        TInventurFilter f = filter(QStringLiteral("M"), 6);
        fall.setzen(f);
        EXPECT_EQ(teile(f), fall.erwartet) << fall.fall;
    }
    // with the setting "Filter_Automatisch_mit_Joker" a code is a beginning
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    TInventurFilter anfang = filter(QStringLiteral("M"), 6);
    anfang.Werkstoff = QStringLiteral("1.43");
    EXPECT_EQ(teile(anfang), QStringList{QStringLiteral("8")});
    // The wildcard is added only at the end: "235" does not find "S235".
    anfang.Werkstoff = QStringLiteral("235");
    EXPECT_EQ(teile(anfang), QStringList());
    // only the page's sort expressions are taken
    TInventurFilter fremd = filter(QStringLiteral("A"), 6);
    // A sort expression becomes part of the statement and can't be a bound value like the filters.
    // A text that isn't among the known expressions is refused with a message, so no statement is
    // run.
    fremd.Sortierung = {QStringLiteral("1; drop table ARTIKEL")};
    QString sql, fehler;
    QVariantMap werte;
    EXPECT_FALSE(_Inventurauswertung_Sql(fremd, sql, werte, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

} // namespace
