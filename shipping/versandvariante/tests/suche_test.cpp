// The searches of the picker and the overview on a real database: the
// limit of 100 without filter, bound filters (a quote in a name is a plain
// character), deleted orders, the date check, one row per order with the
// number of its packages.
#include <gtest/gtest.h>

#include "components/grid/dbgrid.h"
#include "shipping/versandvariante/tests/versandvariantetest.h"
#include "shipping/versandvariante/versandauftragsuche.h"

namespace {

using lieferschein_intern::zeilenLesen;

// Each test creates orders, runs a statement from pickerAbfrage_Tarv or uebersichtAbfrage_Tarv
// against the database and compares the order numbers that come back. The helper nummern keeps the
// row order, so an expected list checks the sorting as well as the selection. The two-argument
// auftrag hides the fixture's auftrag without arguments, which is why the last test calls that one
// with its class name.
class VersandauftragSuche : public mv::testing::VersandvarianteTest {
protected:
    // an order of the customer with the given names
    int auftrag(const QString& kunde, const QString& lieferung)
    {
        TVersandauftragDaten d;
        d.KundeNummer = 10001;
        d.KundeName = kunde;
        d.LieferungName = lieferung;
        int nr = -1;
        return m_va->_Versandauftrag_Erzeugen(nr, d) ? nr : -1;
    }
    // Gives the order numbers in the order the statement returns them. The transaction is ended
    // before returning, so the next statement of a test does not run in one left open here.
    QList<int> nummern(const lieferschein_intern::TAbfrage& a)
    {
        QList<int> n;
        for (const QVariantMap& z : zeilenLesen(m_va->ta_View, a))
            n << z.value(QStringLiteral("NUMMER")).toInt();
        if (m_va->ta_View->active())
            m_va->ta_View->commit();
        return n;
    }
};

TEST_F(VersandauftragSuche, WithoutFilterThePickerShowsTheNewest100)
{
    // Five more than the limit of 100, so that a limit that is missing shows in the count.
    for (int i = 0; i < 105; ++i)
        exec(QStringLiteral("insert into VERSANDAUFTRAG (NUMMER, KUNDE_NUMMER, KUNDE_NAME) values (%1, 10001, 'K')").arg(i + 1));
    // The age is set against the number: order 1 becomes one minute old, order 105 becomes 105
    // minutes old. A list sorted by number alone would begin with 105 and fail the check on the
    // first row.
    exec(QStringLiteral("update VERSANDAUFTRAG set SY_ERSTELLT_AM = dateadd(-NUMMER minute to current_timestamp)"));
    TVersandauftragFilter_Tarv f;
    EXPECT_TRUE(ohneFilter_Tarv(f));
    const QList<int> n = nummern(pickerAbfrage_Tarv(f));
    ASSERT_EQ(n.size(), 100);
    EXPECT_EQ(n.first(), 1);  // the newest first
    // any filter lifts the limit
    f.KundeNummer = QStringLiteral("10001");
    // All 105 orders belong to this customer, so the filter itself removes none and the count
    // shows that the limit is gone.
    EXPECT_EQ(nummern(pickerAbfrage_Tarv(f)).size(), 105);
}

TEST_F(VersandauftragSuche, FiltersAreBoundAndDeletedOrdersNeedTheirBox)
{
    // The names are chosen in pairs. Both customers begin with "O" but only the first with "O'B";
    // "Werk%" taken as a wildcard would find both deliveries, taken literally only the second.
    const int a = auftrag(QStringLiteral("O'Brien Metall"), QStringLiteral("Werk Süd"));
    const int b = auftrag(QStringLiteral("Obermann"), QStringLiteral("Werk% Nord"));
    const int c = auftrag(QStringLiteral("Zeller"), QStringLiteral("Lager"));
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(c, true));

    struct Fall {
        const char* was;
        TVersandauftragFilter_Tarv filter;
        QList<int> erwartet;
    };
    // Starts from an empty filter and lets the row set its own field, so each case tests one
    // condition.
    auto filter = [](auto setzen) {
        TVersandauftragFilter_Tarv f;
        setzen(f);
        return f;
    };
    const QList<Fall> faelle{
        {"no filter: no deleted one", {}, {b, a}},
        {"deleted ones with their box", filter([](auto& f) { f.Geloescht = true; }), {c, b, a}},
        {"customer name starts with a quote", filter([](auto& f) { f.KundeName = QStringLiteral("O'B"); }), {a}},
        {"customer name starts with", filter([](auto& f) { f.KundeName = QStringLiteral("O"); }), {b, a}},
        {"a percent sign is a plain character", filter([](auto& f) { f.LieferungName = QStringLiteral("Werk%"); }), {b}},
        {"number", filter([a](auto& f) { f.Nummer = QString::number(a); }), {a}},
        {"a number text that is no number finds nothing", filter([](auto& f) { f.Nummer = QStringLiteral("1 or 1=1"); }), {}},
        {"customer number", filter([](auto& f) { f.KundeNummer = QStringLiteral("10002"); }), {}},
        {"today", filter([](auto& f) { f.Von = f.Bis = QDate::currentDate(); }), {b, a}},
        {"tomorrow on", filter([](auto& f) { f.Von = QDate::currentDate().addDays(1); }), {}},
    };
    for (const Fall& fall : faelle) {
        QList<int> n = nummern(pickerAbfrage_Tarv(fall.filter));
        // same creation time: newest number first
        EXPECT_EQ(n, fall.erwartet) << fall.was;
    }
    EXPECT_EQ(datumsFehler_Tarv(QDate(2026, 5, 2), QDate(2026, 5, 1)),
              QStringLiteral("Das Bis-Datum darf nicht kleiner wie das Von-Datum sein."));
    EXPECT_TRUE(datumsFehler_Tarv(QDate(2026, 5, 2), QDate(2026, 5, 2)).isEmpty());
    // A range open on one side has nothing to compare and counts as right.
    EXPECT_TRUE(datumsFehler_Tarv(QDate(), QDate(2026, 5, 1)).isEmpty());
}

TEST_F(VersandauftragSuche, TheOverviewListsAnOrderOnceWithItsPackageCount)
{
    // Created first, so the order without packages gets listed above it later.
    const int nr = VersandvarianteTest::auftrag();
    const int leer = VersandvarianteTest::auftrag();
    ASSERT_TRUE(m_va->_Lieferschein_Uebernehmen(nr, 9001).Ok);
    // Several packages on one order make the position joins return it more than once; the single
    // row expected below depends on the distinct in the statement.
    for (int i = 0; i < 3; ++i) {
        const int p = m_va->_Packstueck_Erzeugen(nr, 1, 0);
        ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(oposNr(nr, 9001, 1), p, 10));
    }
    TVersandauftragFilter_Tarv f;
    f.LieferscheinNr = QStringLiteral("9001");
    const auto zeilen = zeilenLesen(m_va->ta_View, uebersichtAbfrage_Tarv(f));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first().value(QStringLiteral("NUMMER")).toInt(), nr);
    EXPECT_EQ(zeilen.first().value(QStringLiteral("ANZAHL_PACKSTUECKE")).toInt(), 3);
    f.LieferscheinNr.clear();
    // The fixture's delivery note belongs to order 500, and no position carries 501.
    f.AuftragNr = QStringLiteral("500");
    EXPECT_EQ(nummern(uebersichtAbfrage_Tarv(f)), QList<int>{nr});
    f.AuftragNr = QStringLiteral("501");
    EXPECT_TRUE(nummern(uebersichtAbfrage_Tarv(f)).isEmpty());

    // no filter: every order, no limit, packages 0 for an empty one
    mv::comp::TwowDBGrid grid;
    for (const char* n : {"NUMMER", "ANZAHL_PACKSTUECKE"}) {
        auto* s = grid.Columns().Add();
        s->SetName(QString::fromLatin1(n));
        s->SetFieldName(QString::fromLatin1(n));
    }
    versandauftraegeLaden_Tarv(m_va->ta_View, &grid, uebersichtAbfrage_Tarv({}));
    ASSERT_EQ(grid.DataLink().RecordCount(), 2);
    // The newer order comes first. Its count is 0 and not null because a count over no rows yields
    // 0.
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("NUMMER")).toInt(), leer);
    EXPECT_EQ(grid.GetAsStringByIndex(0, QStringLiteral("ANZAHL_PACKSTUECKE")).toInt(), 0);
}

} // namespace
