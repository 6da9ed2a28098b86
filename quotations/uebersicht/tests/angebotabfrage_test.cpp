// The quotation position overview's statement: each filter as its condition
// and bound value, and what it finds in a database.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/uebersicht/angebotabfrage.h"

namespace {

namespace au = angebotuebersicht;

// Checks the statement builder in two ways: as text, through a table of filter cases, and by
// running its statement against a test database. A case changes a default filter and names the
// condition and bound values it should add to the unfiltered statement. The loop cuts the addition
// off behind that statement's length and compares it. The database fixture stores three quotation
// heads with five positions; its query helper builds, binds and runs the statement and returns the
// position numbers in a fixed order, so the tests can compare plain lists.
struct AngebotFall {
    const char* name;
    // Receives a default filter and changes only what the case is about, so whatever is added to
    // the statement comes from these fields.
    std::function<void(au::Filter&)> setzen;
    QString bedingung;  // empty: no condition is added
    // Compared as a whole map, so a surplus bound value fails as well as a missing one. The keys
    // are written without the colon that the parameter carries in the SQL text.
    QVariantMap werte;
};

TEST(Angebotabfrage, EachFilterAddsItsConditionWithBoundValues)
{
    // The unfiltered statement is the baseline for the cases below. It must end in its fixed price
    // kind condition: the conditions of a filter are expected directly behind it.
    const au::Abfrage leer = au::Positionen(au::Filter{}, QString());
    EXPECT_TRUE(leer.Sql.endsWith(QStringLiteral("And AP.PREISART = 'A'"))) << leer.Sql.toStdString();
    EXPECT_TRUE(leer.Werte.isEmpty());
    // Typed text travels as a bound value: " 10001 " is trimmed to "10001", and a text with quotes
    // arrives unchanged in the value, not in the SQL. Input that should be a number and is none
    // ("47x", "viel") becomes "1 = 0" and finds nothing, rather than being dropped and finding
    // everything. An operator outside the list falls back to ">=". Kalkulation = 0 is a real
    // choice with its own condition, so an untouched filter has to hold another value.
    const QList<AngebotFall> faelle{
        {"customer", [](au::Filter& f) { f.KundenNr = QStringLiteral(" 10001 "); },
         QStringLiteral("  And AM.KUNDENNR = :KUNDENNR"), {{"KUNDENNR", QStringLiteral("10001")}}},
        {"customer with a quote", [](au::Filter& f) { f.KundenNr = QStringLiteral("1' or '1'='1"); },
         QStringLiteral("  And AM.KUNDENNR = :KUNDENNR"), {{"KUNDENNR", QStringLiteral("1' or '1'='1")}}},
        {"kind quotation", [](au::Filter& f) { f.Angebotsart = 1; }, QStringLiteral("  And AM.TYP = 'A'"), {}},
        {"kind quick quotation", [](au::Filter& f) { f.Angebotsart = 2; }, QStringLiteral("  And AM.TYP = 'S'"), {}},
        {"quotation number", [](au::Filter& f) { f.AngebotNr = QStringLiteral("4711"); },
         QStringLiteral("  And AM.ANGEBOTNR = :ANGEBOTNR"), {{"ANGEBOTNR", qint64(4711)}}},
        {"quotation number that is none", [](au::Filter& f) { f.AngebotNr = QStringLiteral("47x"); },
         QStringLiteral("  And 1 = 0"), {}},
        {"from date", [](au::Filter& f) { f.Von = QDate(2026, 3, 1); },
         QStringLiteral("  And AM.ERSTELLUNGSDATUM >= :DATUM_VON"),
         {{"DATUM_VON", QDateTime(QDate(2026, 3, 1), QTime(0, 0))}}},
        {"to date up to the day's end", [](au::Filter& f) { f.Bis = QDate(2026, 3, 31); },
         QStringLiteral("  And AM.ERSTELLUNGSDATUM <= :DATUM_BIS"),
         {{"DATUM_BIS", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))}}},
        {"user", [](au::Filter& f) { f.Anwender = QStringLiteral("meier"); },
         QStringLiteral("  And AM.USERNAME = :USERNAME"), {{"USERNAME", QStringLiteral("meier")}}},
        {"sales agent", [](au::Filter& f) { f.VertreterNr = 5; }, QStringLiteral("  And AM.VERTRETERNR = :VERTRETERNR"),
         {{"VERTRETERNR", 5}}},
        {"article group with sub-groups", [](au::Filter& f) { f.Warengruppen = {3, 31, 32}; },
         QStringLiteral("  And (A.GRUPPENNR in (3,31,32) or VA.ARTIKELGRUPPENR in (3,31,32))"), {}},
        {"prospects", [](au::Filter& f) { f.Kundenart = 1; }, QStringLiteral("  And KS.ART = 'Interessent'"), {}},
        {"customers", [](au::Filter& f) { f.Kundenart = 2; }, QStringLiteral("  And KS.ART = 'Kunde'"), {}},
        {"article number pattern", [](au::Filter& f) { f.ArtikelNr = QStringLiteral("W-%"); },
         QStringLiteral("  And AP.ARTIKELNR like :ARTIKELNR"), {{"ARTIKELNR", QStringLiteral("W-%")}}},
        {"order received", [](au::Filter& f) { f.AuftragErhalten = 1; },
         QStringLiteral("  And AP.AUFTRAGERHALTEN = 'J'"), {}},
        {"order not received", [](au::Filter& f) { f.AuftragErhalten = 2; },
         QStringLiteral("  And AP.AUFTRAGERHALTEN = 'N'"), {}},
        {"only cancellations", [](au::Filter& f) { f.NurAbsagen = true; }, QStringLiteral("  And AP.ABSAGENR <> 0 "), {}},
        {"cancellation reason", [](au::Filter& f) { f.AbsageNr = 2; }, QStringLiteral("  And AP.ABSAGENR = :ABSAGENR"),
         {{"ABSAGENR", 2}}},
        {"without cancellation reason", [](au::Filter& f) { f.OhneAbsagegrund = true; },
         QStringLiteral("  And ((AP.ABSAGENR = 0) Or (AP.ABSAGENR is null)) "), {}},
        {"lump-sum calculation", [](au::Filter& f) { f.Kalkulation = 1; }, QStringLiteral("  And VA.KALKART = :KALKART"),
         {{"KALKART", 1}}},
        {"normal calculation", [](au::Filter& f) { f.Kalkulation = 0; }, QStringLiteral("  And VA.KALKART = :KALKART"),
         {{"KALKART", 0}}},
        {"position total", [](au::Filter& f) { f.Gesamtpreis = QStringLiteral("1000"); f.Operator = QStringLiteral("<"); },
         QStringLiteral("  And (AP.SUMME < :SUMME)"), {{"SUMME", 1000.0}}},
        {"position total with an operator not in the list",
         [](au::Filter& f) { f.Gesamtpreis = QStringLiteral("5"); f.Operator = QStringLiteral("= 0 or 1 ="); },
         QStringLiteral("  And (AP.SUMME >= :SUMME)"), {{"SUMME", 5.0}}},
        {"position total that is no number", [](au::Filter& f) { f.Gesamtpreis = QStringLiteral("viel"); },
         QStringLiteral("  And 1 = 0"), {}},
        {"enquiry number", [](au::Filter& f) { f.AnfrageNr = QStringLiteral("ab"); },
         QStringLiteral("  And (Upper(AM.ANFRAGENR) CONTAINING Upper(:ANFRAGENR))"), {{"ANFRAGENR", QStringLiteral("ab")}}},
        {"project number", [](au::Filter& f) { f.ProjektNr = QStringLiteral("P1"); },
         QStringLiteral("  And (Upper(AM.PROJEKTNR) CONTAINING Upper(:PROJEKTNR))"), {{"PROJEKTNR", QStringLiteral("P1")}}},
        {"blank texts add nothing",
         [](au::Filter& f) {
             // Blanks count as not set, for the two numeric fields too: they must not end in the
             // "1 = 0" that other unreadable numbers give.
             f.KundenNr = f.ArtikelNr = f.AnfrageNr = f.ProjektNr = f.Gesamtpreis = f.AngebotNr = QStringLiteral("  ");
         },
         QString(), {}},
    };
    for (const AngebotFall& fall : faelle) {
        // A new filter for each case keeps the settings of one case out of the next.
        au::Filter f;
        fall.setzen(f);
        const au::Abfrage a = au::Positionen(f, QString());
        // What follows the baseline's length is the text this filter added; this relies on
        // conditions being appended at the end.
        const QString zusatz = a.Sql.mid(leer.Sql.size());
        // A condition starts on a line of its own, hence the line break in front. For the blank
        // texts the addition has to be empty, without even that break.
        EXPECT_EQ(zusatz, fall.bedingung.isEmpty() ? QString() : QStringLiteral("\n") + fall.bedingung) << fall.name;
        EXPECT_EQ(a.Werte, fall.werte) << fall.name;
    }
}

TEST(Angebotabfrage, SortsByTheActiveItemsInListOrder)
{
    // The item names are the captions a user sorts by; each is translated into its column, and the
    // order of the list decides the order of the columns.
    EXPECT_EQ(au::Sortierung({QStringLiteral("Angebotsnummer"), QStringLiteral("Angebotsposition")}),
              QStringLiteral("Order By AP.ANGEBOTNR, AP.POS"));
    // An unknown item is left out together with its comma, so the clause stays valid SQL.
    EXPECT_EQ(au::Sortierung({QStringLiteral("Kunde"), QStringLiteral("Unbekannt")}),
              QStringLiteral("Order By KS.SUCHNAME"));
    // Without items there is no clause at all, since a bare "Order By" would be a syntax error.
    EXPECT_EQ(au::Sortierung({}), QString());
}

class Angebotabfrage_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10001', 'ALPHA', 'Kunde')"));
        // The dates sit at the edges of March: head 2 late on the last day, head 3 at the first
        // moment of April.
        kopf(1, QStringLiteral("XAB1"), QStringLiteral("2026-03-10 08:00:00"));
        kopf(2, QStringLiteral("ab-2"), QStringLiteral("2026-03-31 17:45:00"));
        kopf(3, QStringLiteral("CD-3"), QStringLiteral("2026-04-01 00:00:00"));
        // Each head has exactly one position of price kind A: numbers 1, 3 and 5. The T and P
        // positions are there to be left out.
        position(1, 1, 1, QStringLiteral("A"));
        position(2, 1, 2, QStringLiteral("T"));
        position(3, 2, 1, QStringLiteral("A"));
        position(4, 3, 1, QStringLiteral("P"));
        position(5, 3, 2, QStringLiteral("A"));
    }
    void kopf(int nr, const QString& anfrage, const QString& datum)
    {
        // The first arg() fills %1; the second takes two texts at once and fills %2 with the date
        // and %3 with the enquiry number, the reverse of the parameter order.
        exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, ERSTELLUNGSDATUM, ANFRAGENR, TYP) values "
                            "(%1, '10001', '%2', '%3', 'A')")
                 .arg(nr)
                 .arg(datum, anfrage));
    }
    void position(int nummer, int angebot, int pos, const QString& preisart)
    {
        // %1 occurs twice, so position 3 also gets the article number W-3. Quantity and total are
        // the same for all positions, which the price filter test relies on.
        exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, BMENGE, SUMME, PREISART) values "
                            "(%1, %2, %3, 'W-%1', 1, 10, '%4')")
                 .arg(nummer)
                 .arg(angebot)
                 .arg(pos)
                 .arg(preisart));
    }
    QList<int> nummern(const au::Filter& f)
    {
        // Sorting by quotation and position makes the order of the returned numbers certain;
        // without it the database could return the rows in another order.
        const au::Abfrage a = au::Positionen(f, au::Sortierung({QStringLiteral("Angebotsnummer"),
                                                                 QStringLiteral("Angebotsposition")}));
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        // The transaction is started before the query opens and committed only after it is closed,
        // so the helper can be called several times within one test.
        m_tr->start();
        q.setSql(a.Sql);
        // The map's keys are the parameter names, so a key that does not occur in the statement
        // would show up here.
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.open();
        QList<int> l;
        for (; !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("NUMMER")).asInteger();
        q.close();
        m_tr->commit();
        return l;
    }
};

TEST_F(Angebotabfrage_DB, FindsArticlePositionsOnlyUnderItsFilters)
{
    EXPECT_EQ(nummern({}), (QList<int>{1, 3, 5})) << "price and text positions never appear";
    au::Filter f;
    // ANFRAGENR is searched as a part of the text and without regard to case, so both spellings
    // match and CD-3 does not.
    f.AnfrageNr = QStringLiteral("ab");
    EXPECT_EQ(nummern(f), (QList<int>{1, 3})) << "\"ab\" finds XAB1 and ab-2 alike";
    f = {};
    f.Von = QDate(2026, 3, 10);
    // The upper bound becomes 31 March 23:59:59: head 2 at 17:45 is inside, head 3 at midnight on
    // 1 April is outside.
    f.Bis = QDate(2026, 3, 31);
    EXPECT_EQ(nummern(f), (QList<int>{1, 3})) << "the last day counts up to its end";
    f = {};
    // The only customer is of kind 'Kunde' and every total is 10, so both conditions together
    // still find all three article positions.
    f.Kundenart = 2;
    f.Gesamtpreis = QStringLiteral("10");
    f.Operator = QStringLiteral("=");
    EXPECT_EQ(nummern(f), (QList<int>{1, 3, 5}));
    // Only the customer kind changes while the price condition stays; no prospect exists, so the
    // list must be empty.
    f.Kundenart = 1;
    EXPECT_TRUE(nummern(f).isEmpty());
}

} // namespace
