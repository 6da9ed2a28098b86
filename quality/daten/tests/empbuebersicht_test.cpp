// The first article inspection overview and the completion dialog's rows.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "quality/daten/empbuebersicht.h"

namespace {

// Seeds report heads with plain SQL and checks what the overview functions read back from them. A
// test fills a TEmpbFilter, Pruefen judges whether its text can be used, and Laden turns it into
// rows plus the Hinweis flag. Berichte_Der_Position and Bericht read the same table for an order
// position and for a single number. Results travel as TErgebnis, so a failed read stays distinct
// from an empty one, and the tests also check that berichte() stays empty.
class EmpbUebersicht : public mv::testing::StammdatenTest {
protected:
    // The order position follows from the number as nr % 3 + 1, so reports 1 and 4 land on
    // position 2, and 2 and 5 on position 3. The creation date is fixed because the date filter
    // below looks for exactly that day. A null funktion becomes SQL null, and lieferschein goes in
    // unquoted so that its default is null, not text.
    void bericht(int nr, const char* bestellnr, const char* funktion, const char* geloescht = "N", int auftrag = 500,
                 const char* lieferschein = "null")
    {
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, ANLAGE_DATUM, AUFTRAGNR, AUFTRAGPOS, "
                            "BESTELLNR, ANLAGEN_FUNKTIONSPRUEFUNG, GELOESCHT, LIEFERSCHEINNR) values (%1, '2027-01-10', "
                            "%2, %3, '%4', %5, '%6', %7)")
                 .arg(nr)
                 .arg(auftrag)
                 .arg(nr % 3 + 1)
                 .arg(QLatin1String(bestellnr))
                 .arg(funktion ? QStringLiteral("'%1'").arg(QLatin1String(funktion)) : QStringLiteral("null"))
                 .arg(QLatin1String(geloescht), QLatin1String(lieferschein)));
    }
    // Sorted, so the comparisons below do not depend on the order in which Laden returns its rows.
    static QList<int> nummern(const TEmpbUebersicht& u)
    {
        QList<int> n;
        for (const QVariantMap& z : u.Zeilen)
            n << z.value(QStringLiteral("NUMMER")).toInt();
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(EmpbUebersicht, WithoutAFilterFiftyReportsAndTheHint)
{
    for (int i = 1; i <= 60; ++i)
        bericht(i, "X", "N", i == 60 ? "J" : "N");
    // Report 60 is marked deleted, which leaves 59 candidates. That is more than the limit of 50,
    // so the list is cut and Hinweis is set.
    TErgebnis<TEmpbUebersicht> gelesen = empbuebersicht::Laden({}, {});
    ASSERT_TRUE(gelesen.ok());
    TEmpbUebersicht u = *gelesen;
    EXPECT_EQ(u.Zeilen.size(), 50);
    EXPECT_TRUE(u.Hinweis);
    // "show deleted" is a filter: no limit
    TEmpbFilter f;
    f.MitGeloeschten = true;
    u = empbuebersicht::Laden(f, {}).wertOder({});
    EXPECT_EQ(u.Zeilen.size(), 60);
    EXPECT_FALSE(u.Hinweis);
}

TEST_F(EmpbUebersicht, FiltersAreBeginningsAndFlags)
{
    bericht(1, "4711-A", "J");
    bericht(2, "4711", "N");
    bericht(3, "34711", nullptr);
    bericht(4, "4711-B", "J", "J");
    bericht(5, "4711", "N", "N", 600, "9001");
    struct Fall {
        const char* name;
        std::function<void(TEmpbFilter&)> setzen;
        QList<int> erwartet;
    };
    // Report 3 shows that the order number must begin with the text, since 34711 merely contains
    // 4711. It also has a null inspection flag, and Nein finds it together with the stored N.
    // Report 4 is marked deleted and appears just where MitGeloeschten is set.
    const Fall faelle[] = {
        {"Bestellnummer% 4711", [](TEmpbFilter& f) { f.BestellNr = QStringLiteral("4711"); }, {1, 2, 5}},
        {"with the deleted", [](TEmpbFilter& f) { f.BestellNr = QStringLiteral("4711"), f.MitGeloeschten = true; },
         {1, 2, 4, 5}},
        {"a quote is a value", [](TEmpbFilter& f) { f.BestellNr = QStringLiteral("4711' or ''='"); }, {}},
        {"Funktionsprüfung Ja", [](TEmpbFilter& f) { f.Kennzeichen[5] = TEmpbFilter::Ja; }, {1}},
        {"Funktionsprüfung Nein", [](TEmpbFilter& f) { f.Kennzeichen[5] = TEmpbFilter::Nein; }, {2, 3, 5}},
        {"order", [](TEmpbFilter& f) { f.AuftragNr = QStringLiteral("600"); }, {5}},
        {"delivery note", [](TEmpbFilter& f) { f.LieferscheinNr = QStringLiteral("9001"); }, {5}},
        {"created on the day", [](TEmpbFilter& f) { f.AnlageVon = f.AnlageBis = QDate(2027, 1, 10); }, {1, 2, 3, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh filter for each case keeps one case's settings out of the next.
        TEmpbFilter filter;
        f.setzen(filter);
        EXPECT_TRUE(empbuebersicht::Pruefen(filter).isEmpty());
        const TErgebnis<TEmpbUebersicht> gelesen = empbuebersicht::Laden(filter, {});
        ASSERT_TRUE(gelesen.ok());
        const TEmpbUebersicht& u = *gelesen;
        EXPECT_FALSE(u.Hinweis);
        EXPECT_EQ(nummern(u), f.erwartet);
    }
    // The order number has to be a number, so Pruefen answers this text with a message.
    TEmpbFilter falsch;
    falsch.AuftragNr = QStringLiteral("1 or 1=1");
    EXPECT_FALSE(empbuebersicht::Pruefen(falsch).isEmpty());
    EXPECT_TRUE(berichte().isEmpty());

    // the completion dialog lists the deleted ones too
    EXPECT_EQ(nummern(empbuebersicht::Berichte_Der_Position(500, 2).wertOder({})), (QList<int>{1, 4}));
    EXPECT_EQ(empbuebersicht::Bericht(5)->value(QStringLiteral("LIEFERSCHEINNR")).toInt(), 9001);
    // An unknown number is a successful read with an empty map; callers must test isEmpty() as
    // well as ok().
    const TErgebnis<QVariantMap> weg = empbuebersicht::Bericht(99);
    ASSERT_TRUE(weg.ok());
    EXPECT_TRUE(weg->isEmpty());
}

// A report that cannot be read is a failure with its message, not an empty
// list or a report that is gone.
TEST_F(EmpbUebersicht, AReadThatFailsAnswersTheFailureWithoutABox)
{
    // Report 1 lies on order 500, position 2, so all three reads below have a row to find and
    // their failure cannot be mistaken for a missing report.
    bericht(1, "4711", "J");
    exec(QStringLiteral("alter table ERSTMUSTERPRUEFBERICHT_KOPF alter column BEMERKUNG to BEMERKUNG_ALT"));
    struct Fall {
        const char* name;
        // Converting to TErgebnis<> drops the value type, which lets reads with different results
        // share one table.
        std::function<TErgebnis<>()> lesen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"overview", [] { return TErgebnis<>(empbuebersicht::Laden({}, {})); },
         "Problem beim Ausführen der Abfrage (Erstmusterprüfberichte ermitteln)."},
        {"order position", [] { return TErgebnis<>(empbuebersicht::Berichte_Der_Position(500, 2)); },
         "Problem beim Ermitteln der Erstmusterprüfberichte für Auftrag."},
        {"one report", [] { return TErgebnis<>(empbuebersicht::Bericht(1)); },
         "Problm beim ermitteln der Daten für Erstmusterprüfbricht zum Öffnen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.lesen();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The detail names the renamed column, so the database's own reason survives beside the
        // fixed message.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("BEMERKUNG"))) << r.Detail().toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EmpbUebersicht, TheSortOrder)
{
    // By default the order entry is chosen, and it contributes both number and position.
    TEmpbSortierung s;
    EXPECT_EQ(s.Klausel(), QStringLiteral("order by ek.AUFTRAGNR asc, ek.AUFTRAGPOS asc"));
    s.Absteigend = true;
    // Entry 0 adds the creation date in front and entry 5 the delivery note with its position.
    // Absteigend applies to all the chosen columns.
    s.Eintraege[0].second = true;
    s.Eintraege[5].second = true;
    EXPECT_EQ(s.Klausel(), QStringLiteral("order by ek.ANLAGE_DATUM desc, ek.AUFTRAGNR desc, ek.AUFTRAGPOS desc, "
                                          "ek.LIEFERSCHEINNR desc, ek.LIEFERSCHEINPOS desc"));
    // With nothing chosen a fixed order takes over: the position is ascending although Absteigend
    // is still true.
    for (auto& e : s.Eintraege)
        e.second = false;
    EXPECT_EQ(s.Klausel(), QStringLiteral("order by ek.ANLAGE_DATUM desc, ek.AUFTRAGNR desc, ek.AUFTRAGPOS asc"));
}

} // namespace
