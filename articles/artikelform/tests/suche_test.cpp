// The searches of the article list and the material list against a real
// database: row limit and hint, the customer's price articles, values that
// are bound and cannot change the statement, the format filters.
#include <gtest/gtest.h>

#include "articles/artikelform/artikelsuche.h"
#include "articles/artikelform/materialsuche.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Fixture for the searches on the database. A test inserts its rows with exec or artikel, lets a
// search function build the statement with its bound values, and reads one column of the result
// through spalte. The calls of spalte in a test share m_ta, which stays open between them and is
// committed in TearDown.
class Suche : public mv::testing::StammdatenTest {
protected:
    // The base class comes first, because the transaction made here is bound to a database right
    // away.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::gebunden(datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta")));
    }
    // The open read transaction ends before the base class takes its own set-up down.
    void TearDown() override
    {
        if (m_ta->active())
            m_ta->commit();
        StammdatenTest::TearDown();
    }
    // the values of one column of the result, in its order
    QStringList spalte(const TSqlAbfrage& a, const char* feld)
    {
        // Started by the first call and reused by later ones. The tests here finish their inserts
        // before that first call.
        if (!m_ta->active())
            m_ta->start();
        auto q = datenzugriff::abfrage(m_ta, a.Sql, a.Werte);
        q->open();
        QStringList l;
        // Trimmed, so that padded columns and numeric columns compare with plain text. An empty
        // result gives an empty list, which is what the cases expecting {} compare with.
        for (; !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(feld)).asString().trimmed();
        q->close();
        return l;
    }
    // An empty kunde is written as SQL null, not as an empty text. Apostrophes are doubled in bez
    // alone, so nr and kunde must not contain one. The arguments are filled in one after the
    // other, so no text may contain a marker such as %2.
    void artikel(const QString& nr, int nummer, const QString& kunde = QString(), const QString& bez = QString())
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KUNDENNR, ARTIKELBEZ) values ('%1', %2, 'E', "
                            "%3, '%4')")
                 .arg(nr)
                 .arg(nummer)
                 .arg(kunde.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + kunde + QLatin1Char('\''))
                 .arg(QString(bez).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;
};

TEST_F(Suche, TheFirstSearchListsTheNewestWithoutTheHint)
{
    // Numbers are padded to three digits (A001 to A105), so that their text order is also the
    // order of the record numbers.
    for (int i = 1; i <= 105; ++i)
        artikel(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), i);
    // One limit object serves all the searches of this test, because its answer depends on the
    // calls before: the same unfiltered search gives no hint the first time and the hint the
    // second time.
    TArtikelsucheLimit limit;
    const int n = Artikelsuche_Anzahl(QString());
    ASSERT_EQ(n, 100);

    // first search, unfiltered: the 100 newest, no hint
    TArtikelFilter f;
    // Starts as true, so that the check below proves that Limit resets it.
    bool hinweis = true;
    QStringList l = spalte(Artikelsuche_Sql(f, limit.Limit(f.Ungefiltert(), n, hinweis)), "ARTIKELNR");
    EXPECT_FALSE(hinweis);
    ASSERT_EQ(l.size(), 100);
    // shown in the order of the sort setting (record number ascending)
    EXPECT_EQ(l.first(), QStringLiteral("A006"));
    // Of 105 articles the 100 newest remain, so A001 to A005 drop out and the list runs from A006
    // to A105.
    EXPECT_EQ(l.last(), QStringLiteral("A105"));

    // a second unfiltered search is limited too and shows the hint
    l = spalte(Artikelsuche_Sql(f, limit.Limit(f.Ungefiltert(), n, hinweis)), "ARTIKELNR");
    EXPECT_TRUE(hinweis);
    EXPECT_EQ(l.size(), 100);
    EXPECT_TRUE(Artikelsuche_Hinweis(n).contains(QStringLiteral("maximal 100 Artikel beschränkt")));

    // a filtered one is not limited
    f.ArtikelNr = QStringLiteral("A0");
    l = spalte(Artikelsuche_Sql(f, limit.Limit(f.Ungefiltert(), n, hinweis)), "ARTIKELNR");
    EXPECT_FALSE(hinweis);
    // "A0" matches A001 to A099, which are 99 articles; A100 to A105 begin with "A1".
    EXPECT_EQ(l.size(), 99);
    // the customer article number alone counts as unfiltered
    TArtikelFilter fremd;
    fremd.ArtikelNrFremd = QStringLiteral("X");
    EXPECT_TRUE(fremd.Ungefiltert());
    // a parameter that is no positive number falls back to 100
    EXPECT_EQ(Artikelsuche_Anzahl(QStringLiteral("25")), 25);
    EXPECT_EQ(Artikelsuche_Anzahl(QStringLiteral("abc")), 100);
}

TEST_F(Suche, ArticleFilters)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    artikel(QStringLiteral("WELLE-1"), 1, QStringLiteral("10001"), QStringLiteral("Welle lang"));
    artikel(QStringLiteral("WELLE-2"), 2, QString(), QStringLiteral("Welle kurz"));
    artikel(QStringLiteral("NABE-1"), 3, QString(), QStringLiteral("Nabe"));
    artikel(QStringLiteral("NABE-2"), 4, QString(), QStringLiteral("O'Brien Nabe"));
    // NABE-1 is the one article with type K and a drawing number, so the type case and the drawing
    // number case must find just this row.
    exec(QStringLiteral("update ARTIKEL set TYP = 'K', IDENTNR = 'Z-77' where ARTIKELNR = 'NABE-1'"));
    // price definitions of the customer for two articles that are not his
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR) values (1, 'P', 'WELLE-2', '10001')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR) values (2, 'P', 'NABE-1', '10001')"));
    // Needed for the wildcard case below: its filter "Z-" is just the beginning of the stored
    // "Z-77".
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");

    struct Fall {
        const char* name;
        TArtikelFilter filter;
        QStringList erwartet;
    };
    // Each case starts from a default filter sorted by field 1 and changes what it needs. The
    // setter runs last, so a case can replace the sort field as well.
    auto filter = [](auto setzen) {
        TArtikelFilter f;
        f.Sortierfeld = 1;
        setzen(f);
        return f;
    };
    const Fall faelle[] = {
        {"number prefix", filter([](TArtikelFilter& f) { f.ArtikelNr = QStringLiteral("WELLE"); }),
         {QStringLiteral("WELLE-1"), QStringLiteral("WELLE-2")}},
        {"exact number", filter([](TArtikelFilter& f) {
             // No article is called just "WELLE", so the exact search must come back empty where
             // the prefix search finds two.
             f.ArtikelNr = QStringLiteral("WELLE");
             f.Exakt = true;
         }),
         {}},
        {"customer: his own and every article with his prices",
         filter([](TArtikelFilter& f) { f.KundenNr = QStringLiteral("10001"); }),
         {QStringLiteral("NABE-1"), QStringLiteral("WELLE-1"), QStringLiteral("WELLE-2")}},
        {"description, any case", filter([](TArtikelFilter& f) { f.Bezeichnung = QStringLiteral("welle"); }),
         {QStringLiteral("WELLE-1"), QStringLiteral("WELLE-2")}},
        {"an apostrophe is a value, not SQL",
         filter([](TArtikelFilter& f) { f.Bezeichnung = QStringLiteral("O'Brien"); }), {QStringLiteral("NABE-2")}},
        {"a value that tries to end the statement finds nothing",
         filter([](TArtikelFilter& f) { f.IdentNr = QStringLiteral("x') or (1=1"); }), {}},
        {"drawing number with wildcard filling", filter([](TArtikelFilter& f) { f.IdentNr = QStringLiteral("Z-"); }),
         {QStringLiteral("NABE-1")}},
        {"types", filter([](TArtikelFilter& f) { f.Typen = {QStringLiteral("K"), QStringLiteral("B")}; }),
         {QStringLiteral("NABE-1")}},
        {"description order descending", filter([](TArtikelFilter& f) {
             f.ArtikelNr = QStringLiteral("WELLE");
             // Sorted by description downwards, "Welle lang" (WELLE-1) comes before "Welle kurz"
             // (WELLE-2).
             f.Sortierfeld = 2;
             f.Sortierrichtung = 1;
         }),
         {QStringLiteral("WELLE-1"), QStringLiteral("WELLE-2")}},
    };
    // The trace names the failing case, and EXPECT lets the remaining cases run after a failure.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(spalte(Artikelsuche_Sql(f.filter, 0), "ARTIKELNR"), f.erwartet);
    }
}

TEST_F(Suche, MaterialFilters)
{
    struct Mat {
        int nr;
        const char* bez;
        double x, y, z;
        // 0 marks a standard format; any other value is the number of the material the remnant was
        // cut from.
        int restVon;
        const char* aktiv;
    };
    // Materials 1 and 2 have the same size with X and Y exchanged, 3 is the one remnant and 4 the
    // one inactive material. Changing a row changes the expected lists of several cases below.
    const Mat mats[] = {{1, "Blech DC01", 2000, 1000, 2, 0, "J"}, {2, "Blech DC01 quer", 1000, 2000, 2, 0, "J"},
                        {3, "Rest DC01", 800, 1250, 2, 1, "J"},  {4, "Alt", 2000, 1000, 3, 0, "N"},
                        {12, "O'Neil Blech", 2500, 1250, 1.5, 0, "J"}};
    for (const Mat& m : mats)
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, "
                            "REST_VON_MATERIALNR, AKTIV) values (%1, '%2', %3, %4, %5, %6, '%7')")
                 .arg(m.nr)
                 .arg(QString::fromUtf8(m.bez).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(m.x)
                 .arg(m.y)
                 .arg(m.z)
                 .arg(m.restVon)
                 .arg(QLatin1String(m.aktiv)));
    // Stock and reservation of material 2 are both 5. It therefore appears in the case with stock,
    // but 5 - 5 = 0 leaves nothing for the free stock case.
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, BESTAND_LAGERORT, "
                        "LETZTER_BUCHUNGSSATZ) values (1, 'M', '2', 5, 5, 'J')"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE) values (1, 'M', '2', 5)"));

    struct Fall {
        const char* name;
        // Changes a default filter, so the first case, which sets nothing, also pins the defaults:
        // active materials in descending order of number.
        std::function<void(TMaterialFilter&)> setzen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"active, all formats, number descending", [](TMaterialFilter&) {},
         {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
        {"inactive too", [](TMaterialFilter& f) { f.NurAktive = false; },
         {QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}},
        {"exact format", [](TMaterialFilter& f) { f.FormatX = 2000; f.FormatY = 1000; }, {QStringLiteral("1")}},
        {"X,Y format in the sheet finds it turned",
         [](TMaterialFilter& f) {
             f.FormatX = 2000;
             f.FormatY = 1000;
             // 2000 x 1000 must match material 1 directly and material 2 turned. Material 12 with
             // 2500 x 1250 is larger but not expected, so the case asks for the same size in
             // either direction, not for sheets that are big enough.
             f.GenauesFormat = false;
         },
         {QStringLiteral("2"), QStringLiteral("1")}},
        {"only Y, exact", [](TMaterialFilter& f) { f.FormatY = 1250; }, {QStringLiteral("12"), QStringLiteral("3")}},
        {"remnants only", [](TMaterialFilter& f) { f.Formatart = 1; }, {QStringLiteral("3")}},
        {"standard formats only", [](TMaterialFilter& f) { f.Formatart = 0; },
         {QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("1")}},
        {"number prefix", [](TMaterialFilter& f) { f.MaterialNr = QStringLiteral("1"); },
         {QStringLiteral("12"), QStringLiteral("1")}},
        {"name with an apostrophe", [](TMaterialFilter& f) { f.Bezeichnung = QStringLiteral("o'neil"); },
         {QStringLiteral("12")}},
        {"thickness", [](TMaterialFilter& f) { f.FormatZ = 1.5; }, {QStringLiteral("12")}},
        {"with stock", [](TMaterialFilter& f) { f.MitBestand = true; }, {QStringLiteral("2")}},
        {"free stock: all of it reserved", [](TMaterialFilter& f) { f.FreierBestand = true; }, {}},
        {"name ascending", [](TMaterialFilter& f) {
             // By name the order is "Blech DC01", "Blech DC01 quer", "O'Neil Blech", "Rest DC01",
             // which are the materials 1, 2, 12 and 3.
             f.Sortierfeld = 1;
             f.Absteigend = false;
         },
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("3")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaterialFilter filter;
        f.setzen(filter);
        EXPECT_EQ(spalte(Materialsuche_Sql(filter), "MATERIALNR"), f.erwartet);
    }
}

TEST(Materialsuche, NumbersAndFileName)
{
    bool ok = true;
    EXPECT_DOUBLE_EQ(Materialsuche_Zahl(QStringLiteral("1,5"), &ok), 1.5);
    EXPECT_TRUE(ok);
    // Unreadable text gives 0 as well, so only ok tells it from an entered zero.
    EXPECT_DOUBLE_EQ(Materialsuche_Zahl(QStringLiteral("abc"), &ok), 0);
    EXPECT_FALSE(ok);
    // The name holds day, month and two-digit year, then the time, each part padded to two digits:
    // 7 March 2026, 09:05:04 becomes 070326_090504.
    EXPECT_EQ(Materialliste_Dateiname(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4))),
              QStringLiteral("Materialliste_070326_090504"));
}

} // namespace
