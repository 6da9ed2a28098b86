// The supplier evaluations' list conditions, new-row values and minimum
// data, against the test database.
#include <gtest/gtest.h>

#include "partners/bewertung/liefbewertung.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace liefbewertung;

namespace {

// two evaluations of supplier 10000 (an article with a defect report, a
// material with a quality report), two of 10001 without reports
class LiefBewertung : public mv::testing::StammdatenTest {
protected:
    // Numbers and dates rise together, so newest first means 4, 3, 2, 1. Rows 3 and 4 show the two
    // ways of having no report: an empty file name with number 0, and null in both columns.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        const char* zeilen[] = {
            "(1, 10000, 5, 1, 'A', 'WINKEL-40', '01.03.2024', '/maengel/1.pdf', null)",
            "(2, 10000, 6, 1, 'M', '1', '15.03.2024', null, 7)",
            "(3, 10001, null, null, 'A', 'LASCHE-60', '01.04.2024', '', 0)",
            "(4, 10001, null, null, null, null, '01.05.2024', null, null)",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, BESTPOS, KENNZEICHEN, ARTIKELNR, DATUM, "
                                "DATEINAME, QS_MELDUNG_NUMMER) values %1")
                     .arg(QLatin1String(z)));
    }
    // the numbers the list shows
    QString liste(const TLiefBewertFelder& f)
    {
        // A rejected filter returns "abgelehnt", which keeps it apart from an empty string, the
        // result of a valid filter that finds nothing.
        QString sql;
        QVariantMap werte;
        if (!listeSql(f, sql, werte))
            return QStringLiteral("abgelehnt");
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(sql);
        // The keys of werte must be exactly the parameter names in the statement; running each
        // case against the database tests that agreement too.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        // Started only when needed, as the transaction is shared with the fixture and may still be
        // active from an earlier statement.
        if (!m_tr->active())
            m_tr->start();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        return n.join(QLatin1Char(','));
    }
};

TEST_F(LiefBewertung, FilterFieldsLimitTheListNewestFirst)
{
    struct Fall {
        const char* name;
        TLiefBewertFelder filter;
        const char* nummern;
    };
    // Builds a filter from the defaults and changes just the fields a case names; Bericht stays
    // "X" unless set, so it adds no condition.
    auto f = [](auto setzen) {
        TLiefBewertFelder x;
        setzen(x);
        return x;
    };
    // Some cases fix finer rules: blanks around a number are ignored, both date limits include the
    // day itself (15.03.2024 still finds row 2), and "Material" is cut to "M". The quoted part is
    // bound as one value and matches no row, while "1 or 1=1" is rejected because it is not a
    // number.
    const Fall faelle[] = {
        {"none", {}, "4,3,2,1"},
        {"supplier", f([](auto& x) { x.LiefNr = " 10000 "; }), "2,1"},
        {"order and position", f([](auto& x) { x.BestNr = "5"; x.BestPos = "1"; }), "1"},
        {"date to alone", f([](auto& x) { x.DatumBis = "15.03.2024"; }), "2,1"},
        {"date from alone", f([](auto& x) { x.DatumAb = "01.04.2024"; }), "4,3"},
        {"kind", f([](auto& x) { x.Kennzeichen = "Material"; }), "2"},
        {"part pattern", f([](auto& x) { x.Teilenummer = "WINK%"; }), "1"},
        {"report present", f([](auto& x) { x.Bericht = "J"; }), "2,1"},
        {"no report", f([](auto& x) { x.Bericht = "N"; }), "4,3"},
        {"quoted part stays a value", f([](auto& x) { x.Teilenummer = "x' or '1'='1"; }), ""},
        {"supplier not a number", f([](auto& x) { x.LiefNr = "1 or 1=1"; }), "abgelehnt"},
        {"date not a date", f([](auto& x) { x.DatumAb = "gestern"; }), "abgelehnt"},
    };
    // The case name is printed on failure, since the loop gives the same line for all of them.
    for (const Fall& c : faelle)
        EXPECT_EQ(liste(c.filter), QLatin1String(c.nummern)) << c.name;
}

// Needs no database, because neueWerte only fills a map.
TEST(LiefBewertungRegeln, NewRowTakesTheFilterFields)
{
    TLiefBewertFelder f;
    f.LiefNr = QStringLiteral("10000");
    f.BestNr = QStringLiteral("5");
    f.BestPos = QStringLiteral("2");
    f.Kennzeichen = QStringLiteral("A");
    f.Teilenummer = QStringLiteral("WINKEL-40");
    QVariantMap w;
    // The date is passed in, so the check of DATUM does not depend on the day the test runs.
    ASSERT_TRUE(neueWerte(f, w, QDate(2024, 6, 1)));
    EXPECT_EQ(w.value(QStringLiteral("LIEFNR")).toInt(), 10000);
    EXPECT_EQ(w.value(QStringLiteral("BESTNR")).toInt(), 5);
    EXPECT_EQ(w.value(QStringLiteral("BESTPOS")).toInt(), 2);
    // A blank field leaves no key at all, so the caller can tell it from an entered 0.
    EXPECT_FALSE(w.contains(QStringLiteral("LIEFERSCHPOS")));
    EXPECT_EQ(w.value(QStringLiteral("KENNZEICHEN")).toString(), QStringLiteral("A"));
    EXPECT_EQ(w.value(QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("WINKEL-40"));
    EXPECT_EQ(w.value(QStringLiteral("DATUM")).toDate(), QDate(2024, 6, 1));
    EXPECT_EQ(w.value(QStringLiteral("MELDUNG")).toString(), QStringLiteral("J"));

    // a bad number: the fields before it are kept, MELDUNG set all the same
    f.BestNr = QStringLiteral("5a");
    // A new map is needed: neueWerte does not clear the one it gets, and the BESTNR of the first
    // call would still be in w.
    QVariantMap b;
    EXPECT_FALSE(neueWerte(f, b));
    EXPECT_EQ(b.value(QStringLiteral("LIEFNR")).toInt(), 10000);
    // The number fields are read in a fixed order, supplier before order. The function returns at
    // "5a", so LIEFNR is in the map and BESTNR is not.
    EXPECT_FALSE(b.contains(QStringLiteral("BESTNR")));
    EXPECT_EQ(b.value(QStringLiteral("MELDUNG")).toString(), QStringLiteral("J"));
}

TEST(LiefBewertungRegeln, MinimumDataSupplierAndCriterion)
{
    struct Fall {
        QVariant lief;
        QVariant krit;
        const char* fehlt;
    };
    // A supplier of 0 is reported just like a missing one. The two blanks after each name belong
    // to the expected text, also at its end.
    const Fall faelle[] = {
        {10000, 3, ""},
        {0, 3, "Lieferant  "},
        {QVariant(), 3, "Lieferant  "},
        {10000, QVariant(), "Kriterium  "},
        {QVariant(), QVariant(), "Lieferant  Kriterium  "},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(fehlendeAngaben(c.lief, c.krit), QLatin1String(c.fehlt));
    // The message takes the names over unchanged, including the trailing blanks.
    EXPECT_EQ(mindestangabenText(QStringLiteral("Lieferant  ")),
              QStringLiteral("Folgende Mindestangaben fehlen:\r\nLieferant  "));
}

} // namespace
