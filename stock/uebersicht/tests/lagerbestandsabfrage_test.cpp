// The stock-level pages' statement: current stock per part, location and
// batch, values by valuation kind, filters as bound values.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/lagerbestandsabfrage.h"

namespace {

// Stock data per part, location and batch: A-1 has 2.5 at location 10, B-2 has 3 of batch 17 at
// location 20 plus a row without batch that was booked back to 0, and material 7 has 2 at location
// 10. No orders are inserted, and the value test relies on that for its sales prices of 0.
class Lagerbestaende : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        // The location's NUMMER and its name differ on purpose of the filters: bookings and exact
        // locations use 1 and 2, while the range filter and the result texts use the names '10'
        // and '20'.
        for (const char* s :
             {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, '10', 0)",
              "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, '20', 0)",
              "update ARTIKEL set TYP = 'K', KALKEKPREIS = 10, MINBESTAND = 5, KUNDENNR = '10001' where ARTIKELNR = 'A-1'",
              "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MINBESTAND) values ('B-2', 'Buchse', 'J', 1)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH, MATGEM) "
              "values (7, 'Blech', 0, 0, 0, 1, 4, 1, 10)"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(2.5, 1));
        // Batch 17 and the batchless stock booked next share part and location but are kept as
        // separate rows. That is why B-2 can show 3 under the default filter and 0 under "= 0".
        buchen(bewegung(3, 2, 17, QStringLiteral("B-2")));
        buchen(bewegung(4, 2, 0, QStringLiteral("B-2")));
        buchen(bewegung(-4, 2, 0, QStringLiteral("B-2")));  // empty now
        buchen(bewegung(2, 1, 0, QStringLiteral("7"), QStringLiteral("M")));
    }
    // Runs the statement for a filter and writes each row as part@location=stock, for example
    // "A-1@10=2.5", with "/25.00" added when a value column is named. The batch is not in the
    // text, so two batches at one location differ just by their amounts. Articles and materials
    // share the column TEILENR here, so no choice by kind is needed.
    QStringList zeilen(const TLagerbestandsFilter& f, const char* wert = nullptr)
    {
        QString sql, fehler;
        QVariantMap werte;
        // The message is streamed into the failure, so a filter that is refused unexpectedly shows
        // its reason in the test log.
        EXPECT_TRUE(_Lagerbestand_Sql(f, sql, werte, fehler)) << fehler.toStdString();
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        q->open();
        QStringList l;
        for (; !q->eof(); q->next()) {
            QString z = q->fieldByName(QStringLiteral("TEILENR")).asString() + QLatin1Char('@')
                        + q->fieldByName(QStringLiteral("LAGERORT")).asString() + QLatin1Char('=')
                        + QString::number(q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble());
            if (wert)
                z += QLatin1Char('/') + QString::number(q->fieldByName(QLatin1String(wert)).asDouble(), 'f', 2);
            l << z;
        }
        return l;
    }
    // Orders by part number and then by location name, which makes lists of several rows
    // comparable. The third member of an entry marks it as ticked.
    static TLagerbestandsFilter sortiert()
    {
        TLagerbestandsFilter f;
        f.Sortierung = {{QStringLiteral("Artikelnummer"), QStringLiteral("lb.teilenr"), true},
                        {QStringLiteral("Lagerort"), QStringLiteral("lo.lagerort"), true}};
        return f;
    }
};

TEST_F(Lagerbestaende, StockTwoAndAHalfAtProductionCostTenIsWorthTwentyFive)
{
    // A-1 is used because its KALKEKPREIS of 10 is set: 2.5 x 10 = 25.00 for kinds 1 and 3. The
    // filter object is reused through the test, so each step changes just the setting under test.
    TLagerbestandsFilter f = sortiert();
    f.TeileNr = QStringLiteral("A-1");
    f.MitLagerwert = true;
    f.Bewertung = 1;
    EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("A-1@10=2.5/25.00")});
    f.Bewertung = 3;
    EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("A-1@10=2.5/25.00")});
    // the sales prices of an article never ordered are 0
    for (int art : {0, 2}) {
        // The row must stay in the list with the value 0. A missing order may not remove stock
        // from the result.
        f.Bewertung = art;
        EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("A-1@10=2.5/0.00")});
    }
    f.MitLagerwert = false;
    EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("A-1@10=2.5/0.00")});
    // materials: 2 at the current price 4 with 10 % overhead, and without it
    TLagerbestandsFilter m;
    // No sort list is needed, as material 7 is the only material booked in this fixture. The
    // overhead of 10 from MATGEM turns 2 x 4 = 8.00 into 8.80 for kind 2, and kind 3 leaves it
    // out.
    m.TeileArt = QStringLiteral("M");
    m.MitLagerwert = true;
    m.Bewertung = 2;
    EXPECT_EQ(zeilen(m, "LAGERWERTMITTEL"), QStringList{QStringLiteral("7@10=2/8.80")});
    m.Bewertung = 3;
    EXPECT_EQ(zeilen(m, "LAGERWERTMITTEL"), QStringList{QStringLiteral("7@10=2/8.00")});
}

TEST_F(Lagerbestaende, Filters)
{
    struct Fall {
        const char* name;
        std::function<void(TLagerbestandsFilter&)> setzen;
        QStringList erwartet;
    };
    // The default leaves out rows at 0, so cases that do not touch Bestand see A-1 and batch 17 of
    // B-2, and "= 0" brings up the emptied row instead. The range starting at '15' compares
    // location names, which keeps '20' and drops '10'. The exact location 1 is the NUMMER of the
    // location named '10'. In the last case the quote is part of the bound number, and no part has
    // that number.
    const QList<Fall> faelle = {
        {"default: stock other than 0", [](TLagerbestandsFilter&) {},
         {QStringLiteral("A-1@10=2.5"), QStringLiteral("B-2@20=3")}},
        {"= 0", [](TLagerbestandsFilter& f) { f.Bestand = QStringLiteral("= 0"); }, {QStringLiteral("B-2@20=0")}},
        {"minimum stock of the article above 3", [](TLagerbestandsFilter& f) { f.Mindestbestand = QStringLiteral("> 3"); },
         {QStringLiteral("A-1@10=2.5")}},
        {"customer of the article", [](TLagerbestandsFilter& f) { f.KundenNr = QStringLiteral("10001"); },
         {QStringLiteral("A-1@10=2.5")}},
        {"batch", [](TLagerbestandsFilter& f) { f.ChargenNr = QStringLiteral("17"); }, {QStringLiteral("B-2@20=3")}},
        {"location range by name", [](TLagerbestandsFilter& f) { f.LagerortVon = QStringLiteral("15"); },
         {QStringLiteral("B-2@20=3")}},
        {"exact locations", [](TLagerbestandsFilter& f) { f.Lagerorte = {1}; }, {QStringLiteral("A-1@10=2.5")}},
        {"description with wildcard", [](TLagerbestandsFilter& f) { f.Bezeichnung = QStringLiteral("Buch*"); },
         {QStringLiteral("B-2@20=3")}},
        {"a quote stays a value", [](TLagerbestandsFilter& f) { f.TeileNr = QStringLiteral("A' or '1'='1"); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TLagerbestandsFilter filter = sortiert();
        f.setzen(filter);
        EXPECT_EQ(zeilen(filter), f.erwartet);
    }
}

TEST_F(Lagerbestaende, RefusedValues)
{
    struct Fall {
        std::function<void(TLagerbestandsFilter&)> setzen;
        const char* fehler;
    };
    // The temporary list lives until the loop ends, so the references to its entries stay valid.
    // Comparison and batch number are checked separately, each with its own message.
    for (const Fall& f : QList<Fall>{
             {[](TLagerbestandsFilter& x) { x.Bestand = QStringLiteral("> 0) or (1 = 1"); },
              "Bitte geben Sie einen Vergleich wie \"> 0\" an."},
             {[](TLagerbestandsFilter& x) { x.ChargenNr = QStringLiteral("1; drop"); },
              "Bitte geben Sie eine gültige Chargennummer an."}}) {
        TLagerbestandsFilter filter;
        f.setzen(filter);
        QString sql, fehler;
        QVariantMap werte;
        EXPECT_FALSE(_Lagerbestand_Sql(filter, sql, werte, fehler));
        // One of the messages contains an umlaut, so the literal has to be read as UTF-8; reading
        // it as Latin-1 would spoil the comparison.
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
    }
}

} // namespace

// materials: consignment stock only, remnants or standard formats only
TEST_F(Lagerbestaende, MaterialConsignmentAndFormat)
{
    // Material 8 is a remnant of 7 and on consignment, so it meets both filters while 7 meets
    // neither. It is added here and not in SetUp, where it would give the material part of the
    // value test a second row.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH, "
                        "KONSIGNATIONSLAGER, REST_VON_MATERIALNR) values (8, 'Blech Rest', 0, 0, 0, 1, 4, 1, 'J', 7)"));
    // Without a booking there would be no stock to list for material 8, whatever its master data
    // say.
    buchen(bewegung(1, 1, 0, QStringLiteral("8"), QStringLiteral("M")));
    struct Fall {
        const char* name;
        bool konsignation;
        int format;
        QStringList erwartet;
    };
    // Format 0 sets no limit, 1 keeps remnants and 2 keeps materials without a reference to
    // another one. Consignment is tested with format 0, so each filter is seen working alone.
    for (const Fall& f : {Fall{"all", false, 0, {QStringLiteral("7@10=2"), QStringLiteral("8@10=1")}},
                          Fall{"consignment", true, 0, {QStringLiteral("8@10=1")}},
                          Fall{"remnants", false, 1, {QStringLiteral("8@10=1")}},
                          Fall{"standard formats", false, 2, {QStringLiteral("7@10=2")}}}) {
        SCOPED_TRACE(f.name);
        TLagerbestandsFilter filter;
        filter.TeileArt = QStringLiteral("M");
        filter.Konsignationslager = f.konsignation;
        filter.Format = f.format;
        filter.Sortierung = {{QStringLiteral("Materialnummer"), QStringLiteral("lb.teilenr"), true}};
        EXPECT_EQ(zeilen(filter), f.erwartet);
    }
}

// the stock conditions both stock statements share: comparisons bound as
// values, the minimum stock on the part's own field, the material filters
// only for materials, a statement fragment refused as a comparison
TEST(BestandBedingungen, ConditionsAndValues)
{
    // The condition holds, in this order, the kind of part, the stock field to compare, the
    // comparison for the stock, the one for the minimum stock, the consignment switch and the
    // format.
    struct Fall {
        const char* name;
        TBestandsBedingung bedingung;
        QStringList sql;
        QVariantMap werte;
    };
    // The first case asks an article for consignment and remnants and expects no condition, since
    // both exist for materials alone. An empty comparison adds neither a condition nor a value.
    // The field name comes from the caller and goes into the text, while the number is bound: ">
    // 0" becomes "> :dBestand" with the value 0. Because of coalesce an empty database field takes
    // part as 0.
    const QList<Fall> faelle = {
        {"nothing", {QStringLiteral("A"), QStringLiteral("lb.bestand_lagerort"), QString(), QString(), true, 1}, {}, {}},
        {"stock and minimum stock of an article",
         {QStringLiteral("A"), QStringLiteral("lb.bestand_lagerort"), QStringLiteral("> 0"), QStringLiteral("<= 5"), false, 0},
         {QStringLiteral("and (coalesce(lb.bestand_lagerort, 0) > :dBestand)"),
          QStringLiteral("and (coalesce(a.minbestand, 0) <= :dMindestbestand)")},
         {{QStringLiteral("dBestand"), 0.0}, {QStringLiteral("dMindestbestand"), 5.0}}},
        {"material on consignment, remnants",
         {QStringLiteral("M"), QStringLiteral("llsb.odsumme_bestand"), QString(), QStringLiteral("<> 2"), true, 1},
         {QStringLiteral("and (coalesce(m.minbestand, 0) <> :dMindestbestand)"),
          QStringLiteral("and (m.konsignationslager = 'J')"), QStringLiteral("and (m.rest_von_materialnr > 0)")},
         {{QStringLiteral("dMindestbestand"), 2.0}}},
        {"material, standard formats",
         {QStringLiteral("M"), QStringLiteral("llsb.odsumme_bestand"), QString(), QString(), false, 2},
         {QStringLiteral("and ((m.rest_von_materialnr = 0) or (m.rest_von_materialnr is null))")},
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList sql;
        QVariantMap werte;
        QString fehler;
        EXPECT_TRUE(_Bestand_Bedingungen(f.bedingung, sql, werte, fehler)) << fehler.toStdString();
        EXPECT_EQ(sql, f.sql);
        // The names are compared before the values because looking up a missing name also yields 0
        // and would pass for an expected 0, as with dBestand. Keys of the map come sorted, so the
        // order of insertion does not matter.
        EXPECT_EQ(werte.keys(), f.werte.keys());
        for (auto it = f.werte.cbegin(); it != f.werte.cend(); ++it)
            EXPECT_DOUBLE_EQ(werte.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    }
    // Fresh objects, so nothing from the cases above can stand in for the result. The text is
    // refused because it does not start with an operator.
    QStringList sql;
    QVariantMap werte;
    QString fehler;
    EXPECT_FALSE(_Bestand_Bedingungen({QStringLiteral("A"), QStringLiteral("lb.bestand_lagerort"),
                                       QStringLiteral("0 or 1 = 1"), QString(), false, 0},
                                      sql, werte, fehler));
    EXPECT_EQ(fehler, QStringLiteral("Bitte geben Sie einen Vergleich wie \"> 0\" an."));
}
