// The total-stock pages' statement: every part of the master data with its
// stock over all locations, values by valuation kind, filters as bound
// values; the detail per location and batch; the sales-price procedures.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/gesamtbestandsabfrage.h"

namespace {

// Stock data for the tests below: article A-1 holds 4 pieces over two locations, B-2 was booked in
// and out again, C-3 was never booked, material 7 holds 2 and its remnant 8 holds 1. The expected
// texts are worked out from these amounts, prices and dates, so a change here has to be carried
// into them.
class Gesamtbestaende : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        // Has to come first: m_dg is used right after it, and the update of A-1 below relies on
        // that article already being there, as no insert here creates it.
        LagerTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        // Adjacent literals without a comma are joined into one statement, so a comma lost between
        // two entries would send both as one. Order 1 has the lower number but the later date,
        // which separates "latest by date" (200 per 10 = 20) from "latest by number" (10). A
        // PREISMENGE of 0 has to count as a price per single piece, or the average of 17.50 would
        // not come out.
        for (const char* s :
             {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, '10', 0)",
              "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, '20', 0)",
              "update ARTIKEL set TYP = 'K', KALKEKPREIS = 10, MINBESTAND = 5, GEWICHT = 2 where ARTIKELNR = 'A-1'",
              "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MINBESTAND) values ('B-2', 'Buchse', 'J', 1)",
              "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('C-3', 'Ring', 'J')",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH, MATGEM) "
              "values (7, 'Blech', 0, 0, 0, 1, 4, 1, 10)",
              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH, "
              "REST_VON_MATERIALNR, KONSIGNATIONSLAGER) values (8, 'Blechrest', 0, 0, 0, 1, 4, 1, 7, 'J')",
              // sold: 1 piece at 10 on 01.01.2024, then 3 pieces at 200 per 10 on 01.06.2024
              "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM) values (1, 'Auftrag', '2024-06-01')",
              "insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, BESTDATUM) values (2, 'Auftrag', '2024-01-01')",
              "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE) values (1, 1, 1, 'A-1', 3, 200, 10)",
              "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE) values (2, 2, 1, 'A-1', 1, 10, 0)"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(2.5, 1));
        // Together with the 2.5 above this makes the total of 4. The second location and batch 17
        // give A-1 two rows in the detail query but still one row in the total.
        buchen(bewegung(1.5, 2, 17));
        buchen(bewegung(3, 2, 0, QStringLiteral("B-2")));
        buchen(bewegung(-3, 2, 0, QStringLiteral("B-2")));  // empty now
        // The last argument turns the number into a material number. Materials have their own
        // master table, so 7 and 8 never show up in the article tests.
        buchen(bewegung(2, 1, 0, QStringLiteral("7"), QStringLiteral("M")));
        buchen(bewegung(1, 1, 0, QStringLiteral("8"), QStringLiteral("M")));
    }
    // Builds the statement, runs it with its bound values and turns each row into text such as
    // "A-1=4", or "A-1=4/70.00" when wert names a further column. Rows keep the order of the
    // query, so comparing the list checks the sorting as well as the selection.
    QStringList zeilen(const TGesamtbestandsFilter& f, const char* wert = nullptr)
    {
        QString sql, fehler;
        QVariantMap werte;
        // A refused filter is recorded as a failure together with its message, but the helper
        // carries on, because an EXPECT does not leave the function.
        EXPECT_TRUE(_Gesamtbestand_Sql(f, sql, werte, fehler)) << fehler.toStdString();
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        q->open();
        // The number column is named after the kind of part, so the name to read has to be picked
        // from the filter.
        const bool material = f.TeileArt == QLatin1String("M");
        QStringList l;
        for (; !q->eof(); q->next()) {
            QString z = q->fieldByName(material ? QStringLiteral("MATERIALNR") : QStringLiteral("ARTIKELNR")).asString()
                        + QLatin1Char('=') + QString::number(q->fieldByName(QStringLiteral("GESAMTBESTAND")).asDouble());
            if (wert)
                z += QLatin1Char('/') + QString::number(q->fieldByName(QLatin1String(wert)).asDouble(), 'f', 2);
            l << z;
        }
        return l;
    }
    // Starts from the page's own sort list for the kind of part. The stock condition keeps its
    // default, which hides totals of 0, so a case that expects B-2 or C-3 has to clear or replace
    // Bestand.
    static TGesamtbestandsFilter filter(const QString& art = QStringLiteral("A"))
    {
        TGesamtbestandsFilter f;
        f.TeileArt = art;
        f.Sortierung = _Gesamtbestand_Sortierung(art);
        return f;
    }
};

TEST_F(Gesamtbestaende, ArticleFilters)
{
    struct Fall {
        const char* name;
        std::function<void(TGesamtbestandsFilter&)> setzen;
        QStringList erwartet;
    };
    // Each case changes a fresh default filter, so no setting leaks into the next one.
    const QList<Fall> faelle = {
        {"default: total above 0, over both locations", [](TGesamtbestandsFilter&) {}, {QStringLiteral("A-1=4")}},
        {"= 0 lists the emptied and the never booked article",
         [](TGesamtbestandsFilter& f) { f.Bestand = QStringLiteral("= 0"); }, {QStringLiteral("B-2=0"), QStringLiteral("C-3=0")}},
        {">= 0 by total descending",
         [](TGesamtbestandsFilter& f) {
             f.Bestand = QStringLiteral(">= 0");
             // The direction applies to both sort keys: A-1 leads with 4, and the tie at 0 is
             // settled by the number, also descending, which puts C-3 ahead of B-2.
             f.Sortierung = {{QStringLiteral("Gesamtlagerbestand"), QStringLiteral("llsb.odsumme_bestand"), true},
                             {QStringLiteral("Artikelnummer"), QStringLiteral("a.artikelnr"), true}};
             f.Absteigend = true;
         },
         {QStringLiteral("A-1=4"), QStringLiteral("C-3=0"), QStringLiteral("B-2=0")}},
        {"nothing ticked: by number",
         [](TGesamtbestandsFilter& f) {
             f.Bestand = QStringLiteral(">= 0");
             // With an empty sort list the statement still has a fixed order, by number ascending.
             f.Sortierung.clear();
         },
         {QStringLiteral("A-1=4"), QStringLiteral("B-2=0"), QStringLiteral("C-3=0")}},
        {"number is a prefix",
         [](TGesamtbestandsFilter& f) {
             f.Bestand.clear();
             f.TeileNr = QStringLiteral("B");
         },
         {QStringLiteral("B-2=0")}},
        {"description with wildcard",
         [](TGesamtbestandsFilter& f) {
             f.Bestand.clear();
             // The star stands for any beginning, so "*ing" finds "Ring".
             f.Bezeichnung = QStringLiteral("*ing");
         },
         {QStringLiteral("C-3=0")}},
        {"minimum stock of the article",
         [](TGesamtbestandsFilter& f) {
             f.Bestand.clear();
             // A-1 has exactly 5 and falls out, B-2 has 1. C-3 was inserted without a minimum
             // stock, and a missing one counts as 0, so it stays in.
             f.Mindestbestand = QStringLiteral("< 5");
         },
         {QStringLiteral("B-2=0"), QStringLiteral("C-3=0")}},
        {"a quote stays a value", [](TGesamtbestandsFilter& f) { f.TeileNr = QStringLiteral("A' or '1'='1"); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TGesamtbestandsFilter x = filter();
        f.setzen(x);
        EXPECT_EQ(zeilen(x), f.erwartet);
    }
}

TEST_F(Gesamtbestaende, ValuesOfTheFourArticleKindsAndWeight)
{
    // 4 pieces: average price (10 + 3 x 20) / 4 = 17.50, production cost and
    // calculated purchase price 10, the latest order's 200 per 10 = 20
    const QStringList erwartet = {QStringLiteral("A-1=4/70.00"), QStringLiteral("A-1=4/40.00"), QStringLiteral("A-1=4/80.00"),
                                  QStringLiteral("A-1=4/40.00")};
    // The index is both the valuation kind and the position in the expected list. With 4 pieces
    // the kinds give 4 x 17.50 = 70, 4 x 10 = 40, 4 x 20 = 80 and 4 x 10 = 40.
    for (int art = 0; art < 4; ++art) {
        SCOPED_TRACE(art);
        TGesamtbestandsFilter f = filter();
        f.MitLagerwert = true;
        f.Bewertung = art;
        EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{erwartet[art]});
    }
    // Without MitLagerwert the value column is still part of the result and reads 0, so callers
    // can fetch it either way. The weight does not depend on that switch: 4 pieces at 2 make 8.
    TGesamtbestandsFilter f = filter();
    EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("A-1=4/0.00")});
    EXPECT_EQ(zeilen(f, "GEWICHT"), QStringList{QStringLiteral("A-1=4/8.00")});
    // an article never ordered is worth 0 by the sales prices, not left out
    f.Bestand = QStringLiteral("= 0");
    // C-3 has neither stock nor an order position, so what matters here is that its row appears at
    // all.
    f.TeileNr = QStringLiteral("C-3");
    f.MitLagerwert = true;
    f.Bewertung = 2;
    EXPECT_EQ(zeilen(f, "LAGERWERTMITTEL"), QStringList{QStringLiteral("C-3=0/0.00")});
}

TEST_F(Gesamtbestaende, MaterialsFormatsConsignmentAndValues)
{
    struct Fall {
        const char* name;
        std::function<void(TGesamtbestandsFilter&)> setzen;
        QStringList erwartet;
    };
    // Format 0 takes both materials, 1 those that are a remnant of another, 2 the rest. Material 7
    // was inserted without REST_VON_MATERIALNR, so an empty reference has to count as a standard
    // format. The last case shows that asking for values does not change which rows are listed.
    const QList<Fall> faelle = {
        {"all formats", [](TGesamtbestandsFilter&) {}, {QStringLiteral("7=2"), QStringLiteral("8=1")}},
        {"remnants only", [](TGesamtbestandsFilter& f) { f.Format = 1; }, {QStringLiteral("8=1")}},
        {"standard formats only", [](TGesamtbestandsFilter& f) { f.Format = 2; }, {QStringLiteral("7=2")}},
        {"consignment", [](TGesamtbestandsFilter& f) { f.Konsignationslager = true; }, {QStringLiteral("8=1")}},
        {"number prefix", [](TGesamtbestandsFilter& f) { f.TeileNr = QStringLiteral("7"); }, {QStringLiteral("7=2")}},
        {"current price with overhead",
         [](TGesamtbestandsFilter& f) {
             f.TeileNr = QStringLiteral("7");
             f.MitLagerwert = true;
             f.Bewertung = 2;
         },
         {QStringLiteral("7=2")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TGesamtbestandsFilter x = filter(QStringLiteral("M"));
        f.setzen(x);
        EXPECT_EQ(zeilen(x), f.erwartet);
    }
    TGesamtbestandsFilter m = filter(QStringLiteral("M"));
    m.TeileNr = QStringLiteral("7");
    m.MitLagerwert = true;
    m.Bewertung = 2;  // 2 at 4 with 10 % overhead
    EXPECT_EQ(zeilen(m, "LAGERWERTMITTEL"), QStringList{QStringLiteral("7=2/8.80")});
    // Kind 3 leaves out the overhead: 2 x 4 = 8.00, against 2 x 4 x 1.10 = 8.80 for kind 2.
    m.Bewertung = 3;
    EXPECT_EQ(zeilen(m, "LAGERWERTMITTEL"), QStringList{QStringLiteral("7=2/8.00")});
}

TEST_F(Gesamtbestaende, RefusedComparisons)
{
    // Three ways to miss the form "operator and number": more text after the number, an operator
    // that is not in the list, and a word in place of the number. Each has to be refused before a
    // statement is run.
    for (const char* text : {"> 0) or (1 = 1", "like '%'", "> abc"}) {
        SCOPED_TRACE(text);
        TGesamtbestandsFilter f = filter();
        f.Bestand = QString::fromLatin1(text);
        QString sql, fehler;
        QVariantMap werte;
        EXPECT_FALSE(_Gesamtbestand_Sql(f, sql, werte, fehler));
        EXPECT_EQ(fehler, QStringLiteral("Bitte geben Sie einen Vergleich wie \"> 0\" an."));
    }
}

TEST_F(Gesamtbestaende, DetailIsOneRowPerLocationAndBatchNewestFirst)
{
    // The placeholder name depends on the kind of part: cArtikelNr for articles, cMaterialNr for
    // materials. The value bound under it must match the kind passed to the function.
    auto q = datenzugriff::abfrage(m_tr.get(), _Gesamtbestand_Detail_Sql(QStringLiteral("A")), {{QStringLiteral("cArtikelNr"), QStringLiteral("A-1")}});
    q->open();
    QStringList l;
    for (; !q->eof(); q->next())
        l << q->fieldByName(QStringLiteral("LAGERORT")).asString() + QLatin1Char('/')
                 + q->fieldByName(QStringLiteral("CHARGENNUMMER")).asString() + QLatin1Char('=')
                 + QString::number(q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble());
    // The stock at location 20 was booked after that at location 10 and therefore comes first.
    // Stock booked without a batch shows batch 0.
    EXPECT_EQ(l, (QStringList{QStringLiteral("20/17=1.5"), QStringLiteral("10/0=2.5")}));
    q->close();
    auto m = datenzugriff::abfrage(m_tr.get(), _Gesamtbestand_Detail_Sql(QStringLiteral("M")), {{QStringLiteral("cMaterialNr"), QStringLiteral("7")}});
    m->open();
    // An ASSERT, because the row is read right after it. The second eof check then proves that one
    // booking at one location gives a single row.
    ASSERT_FALSE(m->eof());
    EXPECT_EQ(m->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble(), 2.0);
    m->next();
    EXPECT_TRUE(m->eof());
}

} // namespace
