// Rules of the master tables with rules of their own: the standard
// language, countries by code, customs tariff numbers, package types and
// the stocktaking valuation.
#include <gtest/gtest.h>

#include "admin/basisdaten/stammregeln.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

using Stammregeln = mv::testing::DatabaseTest;

// Exactly one value must be J, after trimming and without regard to case; an empty list and a list
// with two standards are both refused. The tests without a database carry a suite name of their
// own, because GoogleTest does not allow TEST and TEST_F to share one.
TEST(StammregelnOhneDatenbank, ExactlyOneStandardLanguage)
{
    const struct {
        QStringList werte;
        bool ok;
    } faelle[] = {
        {{}, false},
        {{QStringLiteral("N"), QStringLiteral("N")}, false},
        {{QStringLiteral("J"), QStringLiteral("N")}, true},
        {{QStringLiteral(" j "), QString()}, true},
        {{QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("J")}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(_Genau_Eine_Standardsprache(f.werte), f.ok) << f.werte.join(QLatin1Char(',')).toStdString();
}

TEST_F(Stammregeln, CountryCodesAreStoredTrimmedAndUpperCased)
{
    TLaenderpflege p(m_db.get(), m_tr.get());
    // The blanks and small letters are deliberate: name, code and ISO code come first, and the 4
    // is the EDI code found again in the text below.
    p.speichern({QStringLiteral("Deutschland"), QStringLiteral(" deu "), QStringLiteral(" de"), 1, 4, 0});
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICH || '|' || ISO_LAENDERKENNZEICHEN || '|' || "
                                    "EDI_VDA_LAENDER_CODE from LAND"))
                  .toString(),
              QStringLiteral("DEU|DE|4"));

    // the same code changes the country; another code adds one
    p.speichern({QStringLiteral("Deutschland (BRD)"), QStringLiteral("DEU"), QStringLiteral("DE"), 1, 4, 0});
    // Code and ISO code are cleaned up before the country is looked up. DEU is found and changed
    // by the call above, while "ger" becomes GER, matches none and is added, which makes two
    // countries.
    p.speichern({QStringLiteral("Deutschland (BRD)"), QStringLiteral("ger"), QStringLiteral("DE"), 1, 4, 0});
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAND")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BEZEICHNUNG from LAND where KENNZEICH = 'DEU'")).toString(),
              QStringLiteral("Deutschland (BRD)"));
    // The result is the number of countries deleted.
    EXPECT_EQ(p.loeschen(QStringLiteral("GER")), 1);
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAND")).toInt(), 1);
}

TEST_F(Stammregeln, ATariffNumberExistsOnce)
{
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (ZOLLTARIFNUMMER) values ('73269098')"));
    // The statement runs directly in m_tr and not through one of the rule classes, so the test
    // starts the transaction itself.
    m_tr->start();
    mv::db::Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("insert into ZOLLTARIFNUMMERN (ZOLLTARIFNUMMER, BESCHREIBUNG) values ('73269098', 'x')"));
    try {
        s.execQuery();
        // Reaching this line means that the database took the same number twice.
        FAIL() << "the second number was stored";
    } catch (const mv::db::Error& e) {
        EXPECT_TRUE(TZolltarifpflege::istDoppelteNummer(e)) << e.message().toStdString();
    }
    // The failed insert is rolled back before the rows are counted, so the count covers the first
    // number alone.
    m_tr->rollback();
    // Other database errors must not pass for a duplicate, or the user would be told that the
    // number exists when the row was merely locked.
    EXPECT_FALSE(TZolltarifpflege::istDoppelteNummer(mv::db::Error(QStringLiteral("lock conflict on no wait"))));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZOLLTARIFNUMMERN")).toInt(), 1);
}

TEST_F(Stammregeln, AUsedTariffNumberIsNotDeleted)
{
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER) values (1, '73269098')"));
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER) values (2, '76169990')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ZOLLTARIFNUMMER) values ('A1', 1, 1)"));
    TZolltarifpflege p(m_db.get(), m_tr.get());
    EXPECT_EQ(p.anzahlArtikel(1), 1);
    EXPECT_EQ(p.anzahlArtikel(2), 0);
    // A number in use gives false and keeps its row; no exception is thrown. The unused number 2
    // is deleted and gives true.
    EXPECT_FALSE(p.loeschen(1));
    EXPECT_TRUE(p.loeschen(2));
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select list(ZOLLTARIFNUMMER) from ZOLLTARIFNUMMERN")).toString(),
              QStringLiteral("73269098"));
}

TEST_F(Stammregeln, TariffNumberFilterIsBound)
{
    for (const char* nr : {"73269098", "73261990", "73089098", "76169990"})
        exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (ZOLLTARIFNUMMER) values ('%1')").arg(QLatin1String(nr)));
    // The numbers were inserted without a NUMMER, so the article looks up the one it refers to.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ZOLLTARIFNUMMER) select 'A1', 1, NUMMER from "
                        "ZOLLTARIFNUMMERN where ZOLLTARIFNUMMER = '73261990'"));
    // The expected text lists "number:articles using it" in ascending order. Blanks around the
    // filter are dropped, and an empty filter shows all the numbers. Without a percent sign the
    // whole number has to match, so "7326" finds nothing.
    const struct {
        const char* filter;
        const char* liste;
    } faelle[] = {
        {"7326%", "73261990:1,73269098:0"},
        {" 73089098 ", "73089098:0"},
        {"7326", ""},
        {"", "73089098:0,73261990:1,73269098:0,76169990:0"},
        {"x' or '1'='1", ""},
    };
    m_tr->start();
    for (const auto& f : faelle) {
        // listenSql returns the statement and puts the values for it into this map. It starts
        // empty for each filter, so no value of the previous case is bound, and the values have to
        // be set before the query is opened.
        QVariantMap parameter;
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(TZolltarifpflege::listenSql(QString::fromLatin1(f.filter), parameter));
        for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("ZOLLTARIFNUMMER")).asString() + QLatin1Char(':')
                     + q.fieldByName(QStringLiteral("ANZAHL")).asString();
        q.close();
        EXPECT_EQ(l.join(QLatin1Char(',')), QString::fromLatin1(f.liste)) << f.filter;
    }
    m_tr->commit();
}

TEST_F(Stammregeln, PackageTypeUsage)
{
    exec(QStringLiteral("insert into PACKSTUECK_ARTEN (NUMMER, BEZEICHNUNG) values (1, 'Karton')"));
    exec(QStringLiteral("insert into VERSANDAUFTRAG_GRUPPEN (NUMMER, PACKSTUECK_ART) values (1, 1)"));
    exec(QStringLiteral("insert into VERSANDAUFTRAG_GRUPPEN (NUMMER, PACKSTUECK_ART) values (2, 1)"));
    // Two shipping groups use type 1. Type 2 does not exist at all and simply counts as unused.
    EXPECT_EQ(_Packstueckart_Anzahl_Verwendet(m_db.get(), m_tr.get(), 1), 2);
    EXPECT_EQ(_Packstueckart_Anzahl_Verwendet(m_db.get(), m_tr.get(), 2), 0);
    m_tr->commit();
}

TEST(StammregelnOhneDatenbank, ValuationTextNamesOneProcedure)
{
    // Allowed is the bare name or a call with :ARTIKELART as its argument, in any case and with
    // blanks or a final semicolon around it; the name comes back in capitals. A fixed argument, a
    // second statement or a name without the prefix INVENTURBEWERTUNG_ gives an empty text.
    const struct {
        const char* text;
        const char* prozedur;
    } faelle[] = {
        {"INVENTURBEWERTUNG_KALKEKPREIS", "INVENTURBEWERTUNG_KALKEKPREIS"},
        {" execute procedure inventurbewertung_kalkekpreis(:ARTIKELART); ", "INVENTURBEWERTUNG_KALKEKPREIS"},
        {"delete from ARTIKEL", ""},
        {"update ARTIKEL set INVENTURPREIS = 0", ""},
        {"INVENTURBEWERTUNG_X; delete from ARTIKEL", ""},
        {"INVENTURBEWERTUNG_X(1)", ""},
        {"KALKEKPREIS", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TInventurbewertung::prozedurAus(QString::fromLatin1(f.text)), QString::fromLatin1(f.prozedur))
            << f.text;
}

TEST_F(Stammregeln, StocktakingValuationRunsOnlyItsProcedureForTheKind)
{
    // The two articles are of different kinds, so a valuation of kind F that also touched the
    // others would change K1 to 30.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELART, INVENTURPREIS, KALKEKPREIS) "
                        "values ('F1', 1, 'F', 1, 20)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELART, INVENTURPREIS, KALKEKPREIS) "
                        "values ('K1', 2, 'K', 1, 30)"));
    // This procedure exists but lacks the prefix. If it were run, the articles would be gone and
    // the price list below would be empty.
    exec(QStringLiteral("create procedure NICHT_BEWERTUNG (A varchar(1)) as begin delete from ARTIKEL; end"));
    TInventurbewertung b(m_db.get(), m_tr.get());
    const auto preise = [this] {
        // The inner select fixes the order of the articles, and the cast drops the decimals, so
        // the result can be compared as plain text such as "F1=1,K1=1".
        return scalar(QStringLiteral("select list(ARTIKELNR || '=' || cast(INVENTURPREIS as integer)) from "
                                     "(select * from ARTIKEL order by ARTIKELNR)"))
            .toString();
    };
    // The third case has the right prefix but no such procedure in the database. It is answered as
    // not allowed as well, so the form of the name alone does not decide. A valid name without
    // administrator rights and a blank text have results of their own.
    const struct {
        const char* text;
        bool administrator;
        TBewertung ergebnis;
    } abgelehnt[] = {
        {"delete from ARTIKEL", true, TBewertung::NichtErlaubt},
        {"NICHT_BEWERTUNG", true, TBewertung::NichtErlaubt},
        {"INVENTURBEWERTUNG_GIBT_ES_NICHT", true, TBewertung::NichtErlaubt},
        {"INVENTURBEWERTUNG_KALKEKPREIS", false, TBewertung::KeinAdministrator},
        {"  ", true, TBewertung::KeineBewertung},
    };
    for (const auto& f : abgelehnt) {
        EXPECT_EQ(b.ausfuehren(QStringLiteral("F"), QString::fromLatin1(f.text), f.administrator), f.ergebnis) << f.text;
        // A refusal may come before or after the transaction was started, so it is committed only
        // if active. The commit also makes sure that an unwanted change would show in the prices.
        if (m_tr->active())
            m_tr->commit();
        EXPECT_EQ(preise(), QStringLiteral("F1=1,K1=1")) << f.text;
    }
    EXPECT_EQ(b.ausfuehren(QStringLiteral("F"), QStringLiteral("INVENTURBEWERTUNG_KALKEKPREIS"), true),
              TBewertung::Erledigt);
    m_tr->commit();
    // F1 takes over its 20, while K1 keeps 1 although its KALKEKPREIS is 30.
    EXPECT_EQ(preise(), QStringLiteral("F1=20,K1=1"));
    EXPECT_EQ(TInventurbewertung::meldung(TBewertung::KeineBewertung),
              QStringLiteral("Es liegt keine SQL-Bewertung zur Inventurbewertung vor."));
}
