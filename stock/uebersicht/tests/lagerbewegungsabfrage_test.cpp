// The movement pages' statement: sort order, filters as bound values, the
// to-date, the receipts and issues sums; run against a real journal.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/lagerbewegungsabfrage.h"

namespace {

TEST(LagerbewegungenSortierung, TickedItemsInListOrderElseTheDefault)
{
    struct Fall {
        QStringList aktiv;
        bool absteigend;
        const char* sql;
    };
    // The order of ticking has no influence: "Menge" before "Lagerort" still sorts by location
    // first, as the list does. One entry may cover several columns, and the direction is put on
    // each of them, so the booking date becomes L.DATUM asc, L.NUMMER asc. With nothing ticked the
    // default text is used as it stands, and the direction flag is not applied to it.
    const QList<Fall> faelle = {
        {{QStringLiteral("Artikelnummer"), QStringLiteral("Buchungsdatum")}, false,
         "order by L.TEILENR asc, L.DATUM asc, L.NUMMER asc"},
        {{}, false, "order by L.DATUM desc, L.NUMMER desc"},
        {{QStringLiteral("Menge"), QStringLiteral("Lagerort")}, true, "order by L.LAGERORTNR desc, L.MENGE desc"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        QList<TSortEintrag> l = _Lagerbewegungen_Sortierung(QStringLiteral("A"));
        // Entries are ticked by title, so a title in a case that is not in the list would silently
        // tick nothing and show up as different SQL.
        for (TSortEintrag& e : l)
            e.Aktiv = f.aktiv.contains(e.Titel);
        EXPECT_EQ(_Sortierung_SQL(l, f.absteigend, QStringLiteral("L.DATUM desc, L.NUMMER desc")), QLatin1String(f.sql));
    }
}

TEST(LagerbewegungenVergleich, OnlyAnOperatorOfTheListAndANumber)
{
    struct Fall {
        const char* text;
        bool ok;
        const char* op;
        double zahl;
    };
    // Spaces around and between the parts are optional, and the decimal separator may be a comma:
    // "<=2,5" gives the operator "<=" and 2.5. Operators of two characters must be recognised as a
    // whole, or "<=" would be read as "<" with a broken number. A number without an operator is
    // refused too.
    for (const Fall f : {Fall{"> 0", true, ">", 0}, Fall{"<=2,5", true, "<=", 2.5}, Fall{" <> -1 ", true, "<>", -1},
                         Fall{"< 0", true, "<", 0}, Fall{"= 0 or 1=1", false, "", 0}, Fall{"0", false, "", 0},
                         Fall{"like 3", false, "", 0}, Fall{">> 1", false, "", 0}}) {
        SCOPED_TRACE(f.text);
        TVergleich v;
        EXPECT_EQ(_Vergleich_Lesen(QLatin1String(f.text), v), f.ok);
        // After a refusal operator and number have no agreed content, so they are compared for
        // accepted texts alone.
        if (f.ok) {
            EXPECT_EQ(v.Operator, QLatin1String(f.op));
            EXPECT_DOUBLE_EQ(v.Zahl, f.zahl);
        }
    }
}

TEST(LagerbewegungenSummen, ReceiptsAndIssuesMadePositive)
{
    // The sign decides the side: 5 is a receipt, -3 is an issue reported as 3, and 0 changes
    // neither sum.
    const TZugangAbgang s = _Summen_Zugang_Abgang({5, -3, 0});
    EXPECT_DOUBLE_EQ(s.Zugaenge, 5);
    EXPECT_DOUBLE_EQ(s.Abgaenge, 3);
}

// Runs the statement against four booked movements: two for A-1 on either side of a midnight, one
// for B-2 with batch, order and group, and one for material 7. All lie at location 1, which is why
// the filter for locations 2 and 3 finds nothing.
class LagerbewegungenListe : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, GRUPPENNR) values ('B-2', 'Buchse', "
                            "'J', 4)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Blech')"));
        // The receipt of 5 goes in ahead of the issue of 3, so the stock stays positive. The two
        // times are one minute apart but on different days, which tests the edge of the to-date.
        am(QDateTime(QDate(2026, 1, 31), QTime(23, 59)), 5, QStringLiteral("A-1"));
        am(QDateTime(QDate(2026, 2, 1), QTime(0, 0)), -3, QStringLiteral("A-1"));
        am(QDateTime(QDate(2026, 1, 15), QTime(8, 0)), 2, QStringLiteral("B-2"), 3, 100, 2, QStringLiteral("K"));
        am(QDateTime(QDate(2026, 1, 15), QTime(8, 0)), 1, QStringLiteral("7"), 0, 0, 0, QString(), QStringLiteral("M"));
    }
    // Books one movement with its own date and document. These fields are set after bewegung has
    // filled the rest and before buchen stores it. The function returns void because ASSERT_GT
    // requires that; a failed booking ends this call, and the fatal failure in SetUp keeps the
    // test body from running.
    void am(const QDateTime& datum, double menge, const QString& nr, int charge = 0, int beleg = 0, int pos = 0,
            const QString& belegart = QString(), const QString& art = QStringLiteral("A"))
    {
        TLagerbewegung b = bewegung(menge, 1, charge, nr, art);
        b.Datum = datum;
        b.BelegNr = beleg;
        b.BelegPos = pos;
        b.BelegArt = belegart;
        ASSERT_GT(buchen(b), 0);
    }
    // Gives one text per movement, such as "A-1/-3", in the order of the query, so the expected
    // lists also check the default sorting by date, newest first.
    QStringList zeilen(const TLagerbewegungsFilter& f)
    {
        QString sql, fehler;
        QVariantMap werte;
        EXPECT_TRUE(_Lagerbewegungen_Sql(f, sql, werte, fehler)) << fehler.toStdString();
        auto q = datenzugriff::abfrage(m_tr.get(), sql, werte);
        q->open();
        QStringList l;
        for (; !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("TEILENR")).asString() + QLatin1Char('/')
                     + QString::number(q->fieldByName(QStringLiteral("MENGE")).asDouble());
        return l;
    }
};

TEST_F(LagerbewegungenListe, FiltersSelectTheRightRows)
{
    struct Fall {
        const char* name;
        std::function<void(TLagerbewegungsFilter&)> setzen;
        QStringList erwartet;
    };
    // The to-date is given as 31.01. 00:00 but includes the whole day: the movement at 23:59
    // stays, the one a minute later goes. The from-date includes its own midnight. Without a kind
    // of part the filter takes articles, so material 7 appears just in the last case. A list of
    // groups matches if one of them fits; B-2 is in group 4.
    const QList<Fall> faelle = {
        {"all articles, newest first", [](TLagerbewegungsFilter&) {},
         {QStringLiteral("A-1/-3"), QStringLiteral("A-1/5"), QStringLiteral("B-2/2")}},
        {"a movement at 01.02. 00:00 is outside a to-date of 31.01.",
         [](TLagerbewegungsFilter& f) { f.Bis = QDateTime(QDate(2026, 1, 31), QTime(0, 0)); },
         {QStringLiteral("A-1/5"), QStringLiteral("B-2/2")}},
        {"from-date", [](TLagerbewegungsFilter& f) { f.Von = QDateTime(QDate(2026, 2, 1), QTime(0, 0)); },
         {QStringLiteral("A-1/-3")}},
        {"quantity below 0", [](TLagerbewegungsFilter& f) { f.Menge = QStringLiteral("< 0"); }, {QStringLiteral("A-1/-3")}},
        {"order and position of customer orders",
         [](TLagerbewegungsFilter& f) {
             // Number and position are texts as typed by the user. The B-2 movement was booked
             // with document 100, position 2 and kind K, and is the one row that fits.
             f.AuftragNr = QStringLiteral("100");
             f.AuftragPos = QStringLiteral("2");
         },
         {QStringLiteral("B-2/2")}},
        {"batch", [](TLagerbewegungsFilter& f) { f.ChargenNr = QStringLiteral("3"); }, {QStringLiteral("B-2/2")}},
        {"article group", [](TLagerbewegungsFilter& f) { f.Gruppen = {4, 5}; }, {QStringLiteral("B-2/2")}},
        {"description with wildcard", [](TLagerbewegungsFilter& f) { f.Bezeichnung = QStringLiteral("Bu*"); },
         {QStringLiteral("B-2/2")}},
        {"part number like", [](TLagerbewegungsFilter& f) {
             f.TeileNr = QStringLiteral("A");
             f.TeileNrAehnlich = true;
         },
         {QStringLiteral("A-1/-3"), QStringLiteral("A-1/5")}},
        {"a quote in the part number is only a value", [](TLagerbewegungsFilter& f) { f.TeileNr = QStringLiteral("x' or '1'='1"); },
         {}},
        {"locations", [](TLagerbewegungsFilter& f) { f.Lagerorte = {2, 3}; }, {}},
        {"materials", [](TLagerbewegungsFilter& f) { f.TeileArt = QStringLiteral("M"); }, {QStringLiteral("7/1")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TLagerbewegungsFilter filter;
        f.setzen(filter);
        EXPECT_EQ(zeilen(filter), f.erwartet);
    }
}

TEST_F(LagerbewegungenListe, InvalidFilterValuesAreRefused)
{
    struct Fall {
        std::function<void(TLagerbewegungsFilter&)> setzen;
        const char* fehler;
    };
    // Each field is checked as a whole, so "1 or 1=1" is no order number although it starts with a
    // digit. The message names the field concerned, which lets the user see which entry to
    // correct.
    for (const Fall& f : QList<Fall>{
             {[](TLagerbewegungsFilter& x) { x.Menge = QStringLiteral("> 0) or (1=1"); },
              "Bitte geben Sie für die Menge einen Vergleich wie \"> 0\" an."},
             {[](TLagerbewegungsFilter& x) { x.AuftragNr = QStringLiteral("1 or 1=1"); },
              "Bitte geben Sie eine gültige Auftragsnummer an."},
             {[](TLagerbewegungsFilter& x) { x.ChargenNr = QStringLiteral("abc"); },
              "Bitte geben Sie eine gültige Chargennummer an."}}) {
        TLagerbewegungsFilter filter;
        f.setzen(filter);
        QString sql, fehler;
        QVariantMap werte;
        EXPECT_FALSE(_Lagerbewegungen_Sql(filter, sql, werte, fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
    }
}

} // namespace
