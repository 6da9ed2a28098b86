// The article overview's and the pre-calculation picker's statements
// against the test database, the drop numbering and the picker's hand-over.
#include <gtest/gtest.h>

#include "articles/uebersicht/uebersichtregeln.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace uebersichtregeln;

namespace {

// Runs the statements built by the rules against real tables. Six articles differ in type, group,
// customer, supplier and prices, so that each filter picks out its own subset; the helpers reduce
// a result to a sorted text of article numbers that can be compared at once.
class Uebersicht : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Bleche', 0)"));
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Winkel', 2)"));
        const char* artikel[] = {
            "('A-1', 1, 'E', 2, null, null, 'Winkel gross')", "('A-2', 2, 'K', 3, '10001', null, 'Schraube')",
            "('A-3', 3, 'E', null, null, null, 'Lasche')",     "('A-4', 4, 'T', null, null, null, 'Text')",
            "('B-5', 5, 'B', null, null, 10000, 'Rahmen')",    "('B-6', 6, 'E', null, null, null, 'Winkel klein')"};
        for (const char* a : artikel)
            exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR, KUNDENNR, LIEFERANT, ARTIKELBEZ) "
                                "values %1")
                     .arg(QLatin1String(a)));
        // A-1: a customer price valid from last year; A-3: one without dates;
        // A-4: an expired one; B-6: a general price of 0, done
        const char* preise[] = {
            "(1, 'P', 'A-1', '10001', 5, dateadd(-1 year to current_date), null, 'N')",
            "(2, 'P', 'A-3', '10001', 3, null, null, 'N')",
            "(3, 'P', 'A-4', '10001', 1, '01.01.2020', '31.12.2020', 'N')",
            "(4, 'P', 'B-6', null, 0, '01.01.2020', null, 'J')"};
        for (const char* p : preise)
            exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, KUNDENNR, WERT, GUELTIGVON, GUELTIGBIS, "
                                "BERECHERLEDIGT) values %1")
                     .arg(QLatin1String(p)));
        // Supplier 10000 reaches A-3 only through this purchase price, while B-5 carries it in its
        // own LIEFERANT field. The supplier filter has to find both.
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, LIEFERANTENNR) values (1, 'A-3', 10000)"));
    }
    // Binds each value under its name, as a form would. The numbers are sorted here, so the
    // statement's own order is not tested, and an article with several result rows would appear
    // several times.
    QString zeilen(const QString& sql, const QVariantMap& werte)
    {
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        // Many cases run within one test and share the transaction, so it is started only if it is
        // not already running.
        if (!m_tr->active())
            m_tr->start();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("ARTIKELNR")).asString();
        q.close();
        n.sort();
        return n.join(QLatin1Char(','));
    }
    // A filter that uebersichtSql turns down gives "abgelehnt", which keeps it apart from a
    // statement that ran and found nothing, since that gives an empty text.
    QString liste(const TArtikelUebersichtFilter& f)
    {
        QString sql;
        QVariantMap werte;
        return uebersichtSql(f, sql, werte) ? zeilen(sql, werte) : QStringLiteral("abgelehnt");
    }
};

// Builds a filter with default values and lets the caller change single fields, so that a whole
// case fits into one line of the tables below.
template <class F, class S>
F mit(S setzen)
{
    F f;
    setzen(f);
    return f;
}

TEST_F(Uebersicht, FiltersOfTheOverview)
{
    using F = TArtikelUebersichtFilter;
    struct Fall {
        const char* name;
        F filter;
        const char* artikel;
    };
    // For the customer, A-1 counts through its currently valid price and A-2 through its own
    // KUNDENNR. A price above 0 leaves out B-6 with its price of 0, and also A-2 and B-5, which
    // have no price row. The filter for valid prices drops only A-4, whose price ended in 2020;
    // A-3 with its undated price stays, although it does not count for the customer. The group
    // case passes both numbers itself, so sub-groups are not looked up by the statement.
    const Fall faelle[] = {
        {"none", {}, "A-1,A-2,A-3,A-4,B-5,B-6"},
        // a price row without dates does not count, an expired one neither
        {"customer", mit<F>([](F& f) { f.KundenNr = "10001"; }), "A-1,A-2"},
        {"supplier: own supplier or purchase price", mit<F>([](F& f) { f.LiefNr = 10000; }), "A-3,B-5"},
        {"number pattern", mit<F>([](F& f) { f.ArtikelNrVon = "B%"; }), "B-5,B-6"},
        {"number range", mit<F>([](F& f) { f.ArtikelNrVon = "A-2"; f.ArtikelNrBis = "A-4"; }), "A-2,A-3,A-4"},
        {"description", mit<F>([](F& f) { f.Bezeichnung = "winkel%"; }), "A-1,B-6"},
        {"assemblies, single and bought parts", mit<F>([](F& f) { f.Typ = "X"; }), "A-1,A-2,A-3,B-5,B-6"},
        {"one type", mit<F>([](F& f) { f.Typ = "T"; }), "A-4"},
        {"group with sub-groups", mit<F>([](F& f) { f.Gruppenliste = "2, 3"; }), "A-1,A-2"},
        {"price above 0", mit<F>([](F& f) { f.PreisGroesserNull = true; }), "A-1,A-3,A-4"},
        {"valid prices (articles without price rows too)", mit<F>([](F& f) { f.NurGueltigePreise = true; }), "A-1,A-2,A-3,B-5,B-6"},
        {"done prices", mit<F>([](F& f) { f.PreiseErledigt = "J"; }), "B-6"},
        {"a quote in a value stays a value", mit<F>([](F& f) { f.ArtikelNrVon = "A-1' or ''='"; }), ""},
        {"group list not numbers", mit<F>([](F& f) { f.Gruppenliste = "2) or (1=1"; }), "abgelehnt"},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(liste(c.filter), QLatin1String(c.artikel)) << c.name;
}

TEST(UebersichtRegeln, DroppedPositionsAreNumberedOneAfterAnother)
{
    // The first argument is the last number in use and the second the count of new positions: 7
    // and 3 give 8, 9, 10. A count of 0 gives an empty list.
    EXPECT_EQ(positionsNummern(7, 3), (QList<int>{8, 9, 10}));
    EXPECT_EQ(positionsNummern(0, 1), (QList<int>{1}));
    EXPECT_TRUE(positionsNummern(4, 0).isEmpty());
    for (const char* t : {"A", "B", "E", "K", "R", "D"})
        EXPECT_TRUE(brauchtMenge(QLatin1String(t))) << t;
    // The empty type stands for an article without one; it must not ask for a quantity either.
    for (const char* t : {"T", "P", ""})
        EXPECT_FALSE(brauchtMenge(QLatin1String(t))) << t;
    EXPECT_EQ(typText(QStringLiteral("K")), QStringLiteral("Kaufteil"));
    // A letter without a known type gives an empty text, not the letter itself.
    EXPECT_EQ(typText(QStringLiteral("F")), QString());
}

// XY-3 has neither type nor customer nor group, so it may appear only when nothing is filtered.
// The pattern "wink%" has to find "Winkel", so upper and lower case do not matter. The quoted
// customer is accepted as a filter but matches no article.
TEST_F(Uebersicht, PreCalculationPickerFilters)
{
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, ARTKUNDE, ARTIKELGRUPPENR) values "
                        "(1, 'VK-1', 'Halter', 'B', '10001', 2)"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, ARTKUNDE, ARTIKELGRUPPENR) values "
                        "(2, 'VK-2', 'Winkel', 'E', '10002', 3)"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (3, 'XY-3', 'Blech', null)"));
    using F = TVkArtikelFilter;
    struct Fall {
        const char* name;
        F filter;
        const char* artikel;
    };
    const Fall faelle[] = {
        {"none", {}, "VK-1,VK-2,XY-3"},
        {"customer", mit<F>([](F& f) { f.KundenNr = "10001"; }), "VK-1"},
        {"number", mit<F>([](F& f) { f.ArtikelNr = "VK%"; }), "VK-1,VK-2"},
        {"description", mit<F>([](F& f) { f.Bezeichnung = "wink%"; }), "VK-2"},
        {"type", mit<F>([](F& f) { f.Typ = "B"; }), "VK-1"},
        {"group", mit<F>([](F& f) { f.Gruppenliste = "3"; }), "VK-2"},
        {"customer with a quote", mit<F>([](F& f) { f.KundenNr = "1' or '1'='1"; }), ""},
    };
    for (const Fall& c : faelle) {
        QString sql;
        QVariantMap werte;
        ASSERT_TRUE(vkArtikelSql(c.filter, sql, werte));
        EXPECT_EQ(zeilen(sql, werte), QLatin1String(c.artikel)) << c.name;
    }
    // Sends a choice through both hand-over steps: the blank entry disappears, the order stays as
    // given and is not sorted, and each number is put in quotes.
    EXPECT_EQ(auswahlAlsText(auswahlInListe({"VK-2", " ", "VK-1"})), QStringLiteral("\"VK-2\", \"VK-1\""));
}

} // namespace
