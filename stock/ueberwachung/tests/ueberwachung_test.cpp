// The stock monitoring: status colours, filters and sort order, run against
// watched materials with stock and reservations.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/ueberwachung/ueberwachungsabfrage.h"

namespace {

// Pins the limits of the status: available at or below the minimum is red, above it up to and
// including the reorder level yellow, beyond that green. With reorder level 10 and minimum 5, 5 is
// red, 6 and 10 are yellow and 11 is green. With both levels at 0, an availability of 0 is still
// red and 1 is green.
TEST(UeberwachungStatus, AvailableAgainstMinimumAndReorderLevel)
{
    using S = TUeberwachungsStatus;
    struct Fall {
        // The reorder level stands before the minimum, in the same order as the arguments of
        // _Ueberwachung_Status.
        double verfuegbar, melde, mindest;
        S status;
    };
    for (const Fall f : {Fall{5, 10, 5, S::Rot}, Fall{4, 10, 5, S::Rot}, Fall{10, 10, 5, S::Gelb}, Fall{6, 10, 5, S::Gelb},
                         Fall{11, 10, 5, S::Gruen}, Fall{0, 0, 0, S::Rot}, Fall{1, 0, 0, S::Gruen}}) {
        SCOPED_TRACE(f.verfuegbar);
        EXPECT_EQ(_Ueberwachung_Status(f.verfuegbar, f.melde, f.mindest), f.status);
    }
    S gesamt = S::Gruen;
    // An empty list has no overall status: the function returns false, and the caller must not use
    // the value.
    EXPECT_FALSE(_Ueberwachung_Gesamtstatus({}, gesamt));
    ASSERT_TRUE(_Ueberwachung_Gesamtstatus({S::Gruen, S::Gelb}, gesamt));
    EXPECT_EQ(gesamt, S::Gelb);
    // The worst status wins wherever it stands in the list; here red is in the middle.
    ASSERT_TRUE(_Ueberwachung_Gesamtstatus({S::Gelb, S::Rot, S::Gruen}, gesamt));
    EXPECT_EQ(gesamt, S::Rot);
}

// Runs the monitoring query on three watched materials whose availability is positive, zero and
// negative, so that each filter picks a different set of rows. Material 1 has 10 in stock and 4 +
// 1 reserved, which leaves 5; material 2 has no bookings; material 3 is booked down to -2.
class Ueberwachung : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        // Needed for the booking of -2 on material 3, which has no stock to take it from.
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        for (const char* s : {"insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (1, 'Zink', 2, 5)",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (2, 'Alu')",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (3, 'Blech')",
                              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '1', 'M')",
                              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '2', 'M')",
                              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '3', 'M')",
                              "insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN) values ('M', '1', "
                              "4, 'N', '2026-03-20')",
                              "insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN) values ('M', '1', "
                              "1, 'N', '2026-03-14 15:00')"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(10, 1, 0, QStringLiteral("1"), QStringLiteral("M")));
        buchen(bewegung(-2, 1, 0, QStringLiteral("3"), QStringLiteral("M")));
    }
    // Runs the query for a filter and returns each row as "number=value" in the order of the
    // result, so one comparison checks selection, sorting and quantity. QString::number writes
    // whole values without decimals, hence "1=5".
    QStringList liste(const TUeberwachungsFilter& f, const char* spalte = "LAGERBESTAND_VERFUEGBAR_GESAMT")
    {
        QVariantMap werte;
        auto q = datenzugriff::abfrage(m_tr.get(), _Ueberwachung_Sql(f, werte), werte);
        q->open();
        QStringList l;
        for (; !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("MAT_TEILE_NR")).asString() + QLatin1Char('=')
                     + QString::number(q->fieldByName(QLatin1String(spalte)).asDouble());
        return l;
    }
};

TEST_F(Ueberwachung, FiltersAndSortOrder)
{
    struct Fall {
        const char* name;
        // Changes a default filter, so a case states only where it departs from the defaults.
        std::function<void(TUeberwachungsFilter&)> setzen;
        QStringList erwartet;
    };
    // The two filters with value 2 differ: for the stock it means exactly 0 and leaves out
    // material 3 with its -2, for the availability it means 0 or less and keeps it.
    const QList<Fall> faelle = {
        {"all, by number", [](TUeberwachungsFilter&) {}, {QStringLiteral("1=5"), QStringLiteral("2=0"), QStringLiteral("3=-2")}},
        {"stock = 0 lists only 0", [](TUeberwachungsFilter& f) { f.Lagerbestand = 2; }, {QStringLiteral("2=0")}},
        {"stock > 0", [](TUeberwachungsFilter& f) { f.Lagerbestand = 1; }, {QStringLiteral("1=5")}},
        {"reservations > 0", [](TUeberwachungsFilter& f) { f.Reservierungen = 1; }, {QStringLiteral("1=5")}},
        {"available <= 0", [](TUeberwachungsFilter& f) { f.Verfuegbar = 2; }, {QStringLiteral("2=0"), QStringLiteral("3=-2")}},
        {"number and description descending, in the list's order",
         [](TUeberwachungsFilter& f) {
             f.Sortierung = _Ueberwachung_Sortierung();
             // Entry 0, the number, is already ticked in the list, so both now count and the
             // number leads: 3, 2, 1. With the description leading, it would be 1, 3, 2.
             f.Sortierung[1].Aktiv = true;
             f.Absteigend = true;
         },
         {QStringLiteral("3=-2"), QStringLiteral("2=0"), QStringLiteral("1=5")}},
        {"description alone, descending",
         [](TUeberwachungsFilter& f) {
             f.Sortierung = _Ueberwachung_Sortierung();
             // The number comes ticked and has to be cleared for the description to sort alone:
             // Zink, Blech, Alu gives 1, 3, 2.
             f.Sortierung[0].Aktiv = false;
             f.Sortierung[1].Aktiv = true;
             f.Absteigend = true;
         },
         {QStringLiteral("1=5"), QStringLiteral("3=-2"), QStringLiteral("2=0")}},
        {"nothing ticked: by number ascending even when descending",
         [](TUeberwachungsFilter& f) {
             f.Sortierung = _Ueberwachung_Sortierung();
             f.Sortierung[0].Aktiv = false;
             f.Absteigend = true;
         },
         {QStringLiteral("1=5"), QStringLiteral("2=0"), QStringLiteral("3=-2")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new filter for each case, so no setting carries over from the one before.
        TUeberwachungsFilter filter;
        f.setzen(filter);
        EXPECT_EQ(liste(filter), f.erwartet);
    }
}

TEST_F(Ueberwachung, ReservationsUpToTheWholeChosenDay)
{
    TUeberwachungsFilter f;
    f.ReservierungenBis = QDate(2026, 3, 14);
    // The reservation of 1 at 15:00 on the chosen day counts, the 4 on 20 March do not. A limit at
    // the start of 14 March would miss the first and give 0.
    EXPECT_EQ(liste(f, "RESBESTAND_BIS_TERMIN").first(), QStringLiteral("1=1"));
    QVariantMap werte;
    _Ueberwachung_Sql(f, werte);
    // The bound value is midnight after the chosen day, which takes in every time of day on the
    // 14th.
    EXPECT_EQ(werte.value(QStringLiteral("iTermin")).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    // Uses the same map again: without a chosen day, the date from the call before must not remain
    // in it.
    _Ueberwachung_Sql(TUeberwachungsFilter(), werte);
    EXPECT_TRUE(werte.value(QStringLiteral("iTermin")).isNull());
}

// Store 2 gets a type marked as blocked, while store 1 has no type and counts as usable. The 3 and
// 4 booked into store 2 appear in the total stock but not in the effective one: 13 against 10 for
// material 1, 4 against 0 for material 2.
TEST_F(Ueberwachung, EffectiveStockLeavesBlockedStoresOut)
{
    exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, NORMALLAGER, SPERRLAGER) values (1, 'Sperre', 'N', 'J')"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (2, 'Sperrlager', 0, 1)"));
    buchen(bewegung(3, 2, 0, QStringLiteral("1"), QStringLiteral("M")));
    buchen(bewegung(4, 2, 0, QStringLiteral("2"), QStringLiteral("M")));
    TUeberwachungsFilter f;
    EXPECT_EQ(liste(f, "LAGERBESTAND"), (QStringList{QStringLiteral("1=13"), QStringLiteral("2=4"), QStringLiteral("3=-2")}));
    EXPECT_EQ(liste(f, "LAGERBESTAND_EFFEKTIV"), (QStringList{QStringLiteral("1=10"), QStringLiteral("2=0"), QStringLiteral("3=-2")}));
    // less the reservations up to the day: 1 of the 5
    f.ReservierungenBis = QDate(2026, 3, 14);
    // Starts from the effective stock: 10 - 1 = 9. Starting from the total of 13 would give 12.
    EXPECT_EQ(liste(f, "LAGERBESTAND_VERFUEGBAR_BIS").first(), QStringLiteral("1=9"));
}

} // namespace
