/*
 * Checks the sales price lookups of T_dataArtikel against a test database: the article's own price
 * row by quantity, customer and date, the settling of one-time prices, and the result set that
 * adds price articles. SetUp() inserts the same articles and price rows before each test, so an
 * expected text such as "2|9" names the NUMMER and WERT of a row inserted there. The tests then
 * change rows, add some or drop a stored procedure to reach the other branches. Failures are
 * expected back in the returned result, not as a message box or a report.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/query.h"

namespace {

// Sales prices of the article W1 (unit 2, discount group G1) for customer
// 7 on 15 June 2024: scales from 1, 5 and 10 for all customers, a customer
// row from 1, an expired row, a charged one-time row and two price-article
// rows (a fixed value and a percent of the article's price).
class VkPreis : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // exec() is inherited, so the base set-up goes first and the fixture's own rows follow.
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        // MEHNR 2 and discount group G1 come back in the result row test as IMEHNR 2 and
        // RABATTPROZ 3. The two price articles below have unit 1 and no discount group, and their
        // result rows carry a discount of 0.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MEHNR, RABATTGRUPPE, RABATTFAEHIG) values "
                            "('W1', 1, 'K', 2, 'G1', 'J')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MEHNR) values ('VERP', 2, 'P', 1)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MEHNR) values ('ZUSCHLAG', 3, 'P', 1)"));
        // Rows 1 to 3 are the general scales, with no customer and no end date. Their prices
        // differ, so the returned WERT alone already tells which scale was taken.
        preis(1, QStringLiteral("null"), 1, 10.0, QStringLiteral("'01.01.2024'"), QStringLiteral("null"));
        preis(2, QStringLiteral("null"), 5, 9.0, QStringLiteral("'01.01.2024'"), QStringLiteral("null"));
        preis(3, QStringLiteral("null"), 10, 8.0, QStringLiteral("'01.01.2024'"), QStringLiteral("null"));
        // Row 4 belongs to customer 8 and has a single scale from 1. Customer 7, used in most
        // cases, must not get it.
        preis(4, QStringLiteral("'8'"), 1, 7.0, QStringLiteral("'01.01.2024'"), QStringLiteral("null"));
        // Row 5 is valid in 2023 alone. Its price of 11 occurs in no other row, so picking it by
        // mistake in 2024 would show.
        preis(5, QStringLiteral("null"), 1, 11.0, QStringLiteral("'01.01.2023'"), QStringLiteral("'31.12.2023'"));
        // ZUSATZARTIKELNR ties the price articles to W1, and LFDNR 1 and 2 return as ILFDNR. With
        // WERTART 'Preis' the 2.5 is the price itself; with '% ueber' the 10 of the next row is a
        // percentage of the article's price.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                            "PREISMENGE, GUELTIGVON) values (20, 'P', 'W1', 'VERP', 1, 1, 2.5, 'Preis', 1, '01.01.2024')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, WERTART, "
                            "PREISMENGE, GUELTIGVON) values (21, 'P', 'W1', 'ZUSCHLAG', 2, 1, 10, '% ueber', 1, "
                            "'01.01.2024')"));
        // A row of TYP 'R' holds a discount, not a price: 3 percent for group G1 and customer 7.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, RABATTGRUPPENR, KUNDENNR, WERT, GUELTIGVON) values (30, 'R', "
                            "'G1', '7', 3, '01.01.2024')"));
    }
    void TearDown() override
    {
        // The object is released before the base tear-down, in the reverse order of SetUp(), so it
        // does not outlive what the base class provides.
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // kunde, von and bis are pasted in as SQL text, so the caller passes either null or a literal
    // with its quotes, such as '8'.
    void preis(int nr, const QString& kunde, double ab, double wert, const QString& von, const QString& bis)
    {
        // %1 occurs twice and both places get the row number, so row 2 has the INFOTEXT "Zeile 2".
        // The last arg() call fills %5 and %6 together.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, ABMENGE, WERT, PREISMENGE, WERTART, "
                            "SKONTOFAEHIG, GUELTIGVON, GUELTIGBIS, BERECHTYP, BERECHERLEDIGT, INFOTEXT) values (%1, "
                            "'P', 'W1', %2, %3, %4, 1, 'Preis', 'J', %5, %6, 'I', 'N', 'Zeile %1')")
                 .arg(nr)
                 .arg(kunde)
                 .arg(ab)
                 .arg(wert)
                 .arg(von, bis));
    }
    // PREISSATZNR and WERT of the article's own row
    QString eigenePreiszeile(const QString& kunde, double menge, const QDate& tag = QDate(2024, 6, 15))
    {
        // The start values of -1 differ from the "0|0" expected when no row is valid, so that case
        // shows that the call really wrote its results.
        int satz = -1;
        QString skonto, info;
        double rabatt = -1, pm = -1, wert = -1;
        // A valid date with an empty QTime means midnight at the start of that day. EXPECT_TRUE
        // does not stop the test, so the text is still returned and compared after a failed call.
        EXPECT_TRUE(mv::testing::erledigt(m_art->_Art_Get_VkPreis(QStringLiteral("W1"), kunde, satz, skonto, info,
                                                                  rabatt, pm, wert, QDateTime(tag, QTime()), menge)));
        // QString::number() writes a whole price without decimals: 9.0 becomes "9", and row 2
        // reads "2|9".
        return QString::number(satz) + QLatin1Char('|') + QString::number(wert);
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(VkPreis, OwnPriceRow)
{
    struct Fall {
        const char* name;
        const char* kunde;
        double menge;
        QDate tag;
        const char* erwartet;
    };
    // Customer 8 with quantity 7 fits row 4 from 1 as well as row 2 from 5. The expected "4|7"
    // means that the customer counts before the scale. On 15 June 2023 row 5 is the one valid row,
    // as rows 1 to 4 start in 2024, and in 2022 none is valid.
    const Fall faelle[] = {
        {"scales: quantity 7 takes the scale from 5", "7", 7, QDate(2024, 6, 15), "2|9"},
        {"scales: quantity 10 takes the scale from 10", "7", 10, QDate(2024, 6, 15), "3|8"},
        {"quantity 0 counts as 1", "7", 0, QDate(2024, 6, 15), "1|10"},
        {"a customer row beats the general rows", "8", 7, QDate(2024, 6, 15), "4|7"},
        {"the expired row is skipped", "7", 1, QDate(2024, 6, 15), "1|10"},
        {"the expired row on its own day", "7", 1, QDate(2023, 6, 15), "5|11"},
        {"nothing valid yet", "7", 1, QDate(2022, 6, 15), "0|0"},
    };
    for (const Fall& f : faelle) {
        // Names the case in a failure message, since all cases share the one EXPECT_EQ below.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(eigenePreiszeile(QString::fromUtf8(f.kunde), f.menge, f.tag), QString::fromUtf8(f.erwartet));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkPreis, ChargedOneTimePriceIsGone)
{
    // preis() inserts rows with BERECHTYP 'I'; 'E' makes row 2 a one-time price.
    exec(QStringLiteral("update PREISE set BERECHTYP = 'E' where NUMMER = 2"));
    QString berechnet;
    // The sign of the amount decides the direction: 9 * 7 = 63 settles the price, and -63 further
    // down opens it again.
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Preis_Vk_Berechnet(2, berechnet, 9 * 7)));
    EXPECT_EQ(berechnet, QStringLiteral("J"));
    // With row 2 settled, quantity 7 falls back to the next lower scale, row 1 at 10.
    EXPECT_EQ(eigenePreiszeile(QStringLiteral("7"), 7), QStringLiteral("1|10"));
    // taking the invoice position back opens it again
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Preis_Vk_Berechnet(2, berechnet, -9 * 7)));
    EXPECT_EQ(berechnet, QStringLiteral("N"));
    EXPECT_EQ(eigenePreiszeile(QStringLiteral("7"), 7), QStringLiteral("2|9"));
    // a price charged every time keeps its mark
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Preis_Vk_Berechnet(1, berechnet, 10)));
    EXPECT_EQ(berechnet, QStringLiteral("N"));
    // a failing procedure leaves "N"
    exec(QStringLiteral("drop procedure PREIS_VK_BERECHNET"));
    // Starts from "J", so the "N" checked below has to be written by the failing call itself.
    berechnet = QStringLiteral("J");
    const TErgebnis<> fehler = m_art->_Preis_Vk_Berechnet(2, berechnet, 5);
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(berechnet, QStringLiteral("N"));
}

TEST_F(VkPreis, ResultRowsWithDiscountAndPriceArticles)
{
    // A successful call leaves its rows in qryArtGetVkPreis, where the loop below reads them.
    // ASSERT ends the test here on failure, before the query is touched.
    ASSERT_TRUE(m_art->_Art_Einzelpreis_Zusatzartikel_Einstellen(QStringLiteral("W1"), QStringLiteral("7"), true,
                                                                 QDateTime(QDate(2024, 6, 15), QTime()), 7).wertOder(false));
    mv::db::Query* q = m_art->qryArtGetVkPreis;
    QStringList zeilen;
    for (q->first(); !q->eof(); q->next())
        zeilen << QStringList{q->fieldByName(QStringLiteral("ART")).asString(),
                              q->fieldByName(QStringLiteral("CARTIKELNR")).asString(),
                              q->fieldByName(QStringLiteral("CTYP")).asString(),
                              q->fieldByName(QStringLiteral("IMEHNR")).asString(),
                              QString::number(q->fieldByName(QStringLiteral("WERT")).asDouble()),
                              QString::number(q->fieldByName(QStringLiteral("RABATTPROZ")).asDouble()),
                              q->fieldByName(QStringLiteral("PREISSATZNR")).asString(),
                              q->fieldByName(QStringLiteral("ILFDNR")).asString(),
                              q->fieldByName(QStringLiteral("IANZAHLPREISE")).asString()}
                      .join(QLatin1Char('|'));
    // The next call uses the same query object, so it is closed once its rows are copied.
    q->close();
    // Quantity 7 gives row 2 at 9 with 3 percent discount. The 0.9 of ZUSCHLAG is 10 percent of
    // the full 9; taken from the discounted 8.73 it would be 0.873.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("A|W1|A|2|9|3|2|0|1"), QStringLiteral("Z|VERP|P|1|2.5|0|20|1|1"),
                                   QStringLiteral("Z|ZUSCHLAG|P|1|0.9|0|21|2|1")}));
    // without price articles: the own row only; two rows for the same scale
    // are counted for the choice of the order form
    preis(6, QStringLiteral("null"), 5, 8.5, QStringLiteral("'01.02.2024'"), QStringLiteral("null"));
    ASSERT_TRUE(m_art->_Art_Einzelpreis_Zusatzartikel_Einstellen(QStringLiteral("W1"), QStringLiteral("7"), false,
                                                                 QDateTime(QDate(2024, 6, 15), QTime()), 7).wertOder(false));
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("PREISSATZNR")).asInteger(), 6);
    EXPECT_EQ(q->fieldByName(QStringLiteral("IANZAHLPREISE")).asInteger(), 2);
    q->close();
    // an unknown article without prices gives no rows
    EXPECT_FALSE(m_art->_Art_Einzelpreis_Zusatzartikel_Einstellen(QStringLiteral("NIX"), QStringLiteral("7"), true,
                                                                  QDateTime(QDate(2024, 6, 15), QTime()), 1).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkPreis, AFailedLookupLeavesTheNeutralValues)
{
    // Objects that depend on the procedure go first, so they do not stand in the way of the drop.
    dropDependents(QStringLiteral("ART_GET_VKPREIS"));
    exec(QStringLiteral("drop procedure ART_GET_VKPREIS"));
    // Number, SKONTO flag, text, discount and price start with values other than those expected
    // below, so a call that leaves them untouched fails the test.
    int satz = 5;
    QString skonto = QStringLiteral("N"), info = QStringLiteral("x");
    double rabatt = 1, pm = 100, wert = 1;
    // the failed lookup is answered to the caller, not shown by the service
    const TErgebnis<> r = m_art->_Art_Get_VkPreis(QStringLiteral("W1"), QStringLiteral("7"), satz, skonto, info, rabatt,
                                                  pm, wert, QDateTime(QDate(2024, 6, 15), QTime()), 1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln des Artikelpreises für Artikel W1"));
    EXPECT_EQ(satz, 0);
    EXPECT_EQ(skonto, QStringLiteral("J"));
    EXPECT_EQ(info, QString());
    EXPECT_EQ(wert + rabatt, 0);
    EXPECT_EQ(pm, 100);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkPreis, SurchargeArticlesTheDatabaseCannotCheckAnswerTheFailure)
{
    // a customer number longer than the database takes
    const TErgebnis<bool> r = m_art->_Zusatzartikel_Vorhanden(QString(41, QLatin1Char('9')), QDateTime());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Zusatzartikel."));
    // Meldung() is the fixed text for the user; Detail() has to carry something about the cause as
    // well.
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkPreis, SurchargeArticlesOfACustomer)
{
    // The row has a start date in 2020 and no end date, and it names customer 8.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, PREISART, KUNDENNR, WERT, GUELTIGVON) values (40, "
                        "'P', 'ZUSCHLAG', 'Zusatz', '8', 5, '01.01.2020')"));
    // Each fallback in these three checks is the opposite of the expected answer, so a failed
    // lookup cannot pass as a result. An empty QDateTime still finds the row from 2020, whereas 1
    // January 2019 lies before its start.
    EXPECT_TRUE(m_art->_Zusatzartikel_Vorhanden(QStringLiteral("8"), QDateTime()).wertOder(false));
    EXPECT_FALSE(m_art->_Zusatzartikel_Vorhanden(QStringLiteral("7"), QDateTime()).wertOder(true));
    EXPECT_FALSE(m_art->_Zusatzartikel_Vorhanden(QStringLiteral("8"), QDateTime(QDate(2019, 1, 1), QTime())).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
