/*
 * Seeds purchase prices, accounts and tax rates into the test database and checks what
 * T_dataArtikel finds there for an article, a supplier, a quantity and a day. These rows share the
 * table PREISE_EK and are told apart by TYP: 'P' for prices, 'E' for accounts, 'S' for tax. The
 * fixture writes the price rows before a test runs; the account and tax rows are added by the test
 * that needs them.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/query.h"

namespace {

class EkPreis : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        // the description is ARTIKELBEZ; ARTIKELBEZEICHNUNG is the article
        // form's one-line copy, here out of date
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ, ARTIKELBEZEICHNUNG) values ('FRACHT', "
                            "1, 'P', 'Frachtpauschale', 'Fracht alt')"));
        // Rows 1 and 2 are two scales of one supplier, row 3 belongs to another. Row 4 fits
        // supplier 10000 and quantity 50 just as row 1 does, but names a price article: it must
        // stay out of the base price and turn up among the price-article rows.
        ek(1, 10000, 1, 5.0, 1, QStringLiteral("null"));
        ek(2, 10000, 100, 4.0, 0, QStringLiteral("null"));
        ek(3, 10001, 1, 3.0, 1, QStringLiteral("null"));
        ek(4, 10000, 1, 12.0, 1, QStringLiteral("'FRACHT'"));
    }
    void TearDown() override
    {
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // preisartikel goes into the statement as it is, so the caller passes either null or a text
    // already in SQL quotes. nr fills both the number and the order text, so 'Text 1' tells which
    // row was found.
    void ek(int nr, int lief, double ab, double wert, double preismenge, const QString& preisartikel)
    {
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PROZENT, "
                            "PREISMENGE, BESTELLTEXT, ZUSATZARTIKELNR) values (%1, 'P', 'A', 'S1', %2, %3, %4, 2, %5, "
                            "'Text %1', %6)")
                 .arg(nr)
                 .arg(lief)
                 .arg(ab)
                 .arg(wert)
                 .arg(preismenge)
                 .arg(preisartikel));
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(EkPreis, TheLastApplicableRowAndItsPriceUnit)
{
    QString text = QStringLiteral("vorher");
    double pm = -1, proz = -1, preis = -1;
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Art_Get_EKPreis(QStringLiteral("S1"), 10000, text, pm, proz, preis, 50)));
    EXPECT_EQ(QString::number(preis) + QLatin1Char('|') + QString::number(pm) + QLatin1Char('|') + text,
              QStringLiteral("5|1|Text 1"));
    // the scale from 100 with a price unit of 0 counts as 1
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Art_Get_EKPreis(QStringLiteral("S1"), 10000, text, pm, proz, preis,
                                                              100)));
    EXPECT_EQ(QString::number(preis) + QLatin1Char('|') + QString::number(pm), QStringLiteral("4|1"));
    // no row for the supplier: the caller's values stay
    EXPECT_TRUE(mv::testing::erledigt(m_art->_Art_Get_EKPreis(QStringLiteral("S1"), 4711, text, pm, proz, preis, 100)));
    // The 4 is what the call for quantity 100 left in preis, so the order of these calls matters.
    EXPECT_EQ(QString::number(preis), QStringLiteral("4"));
    // the price-article rows
    ASSERT_TRUE(mv::testing::erledigt(m_art->_Zusatzpreise_EK_Oeffnen(QStringLiteral("S1"), 10000, 10)));
    mv::db::Query* q = m_art->qryZusatzpreiseEK;
    ASSERT_TRUE(q->active());
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("CPREISARTIKELNR")).asString() + QLatin1Char('|')
                  + q->fieldByName(QStringLiteral("CPREISARTIKELBEZEICHNUNG")).asString() + QLatin1Char('|')
                  + QString::number(q->fieldByName(QStringLiteral("FPREIS")).asDouble()),
              QStringLiteral("FRACHT|Frachtpauschale|12"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EkPreis, PurchaseAccountAndInputTax)
{
    exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 3400, 'EK-Wareneingang')"));
    exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (2, 3401, 'EK-Wareneingang')"));
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, PROZENT) values (1, 19)"));
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, PROZENT) values (2, 7)"));
    // KONTONR holds the NUMMER of the KONTEN row, not the account number: 2 leads to 3401. Row 10
    // names neither article nor supplier and is the fallback, row 11 the exception for S1 from
    // supplier 10000.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KONTONR) values (10, 'E', 1)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KONTONR, ARTIKELNR, LIEFERANTENNR) values (11, 'E', 2, 'S1', "
                        "10000)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, STEUERNR, GUELTIGVON) values (12, 'S', 1, '01.01.2020')"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, STEUERNR, ARTIKELNR, GUELTIGVON) values (13, 'S', 2, 'S1', "
                        "'01.01.2024')"));
    EXPECT_EQ(m_art->_ART_GET_EKKONTO(QStringLiteral("S1"), 10000).wertOder(-1), 3401);
    EXPECT_EQ(m_art->_ART_GET_EKKONTO(QStringLiteral("S1"), 10001).wertOder(-1), 3400);
    // On 15.06.2024 both tax rows have begun and the one for the article wins with 7. A year
    // earlier row 13 is not yet valid, so the general row 12 gives 19.
    EXPECT_DOUBLE_EQ(m_art->_ART_GET_EkUST(QStringLiteral("S1"), QStringLiteral("10000"), QStringLiteral("15.06.2024")).wertOder(-1), 7);
    EXPECT_DOUBLE_EQ(m_art->_ART_GET_EkUST(QStringLiteral("S1"), QStringLiteral("10000"), QStringLiteral("15.06.2023")).wertOder(-1), 19);
    EXPECT_DOUBLE_EQ(m_art->_ART_GET_EkUST(QStringLiteral("S2"), QString(), QString()).wertOder(-1), 19);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
