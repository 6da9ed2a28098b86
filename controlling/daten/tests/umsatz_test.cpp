// The turnover statistics' data: the fills of the four kinds, the
// cumulations and their percent base, kept apart per user.
#include <gtest/gtest.h>

#include "controlling/daten/umsatzdaten.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// The user number keeps each fill's rows apart in TMPUMSATZ. One query below writes USERNR = 1 as
// a literal, so kAnna has to stay 1.
constexpr int kAnna = 1;
constexpr int kBernd = 2;

// Fixture with a small set of master data and one TUmsatzDaten per test. Tests write invoices
// through rechnung and position, run a fill for a user, then read totals and cumulations back for
// that same user.
class Umsatz : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the inserts below write to the database it prepares.
        StammdatenTest::SetUp();
        m_daten = std::make_unique<TUmsatzDaten>();
        // SUCHNAME and NAME differ on purpose (KUNDE-10001 against Kunde 10001), so a test can
        // tell which of the two a label was taken from.
        for (const char* k : {"10001", "10002", "10003", "10004", "10005"})
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, DATUM_KUNDE) values ('%1', 'KUNDE-%1', "
                                "'Kunde %1', '2020-01-01')")
                     .arg(QLatin1String(k)));
        // The name is longer than a chart label line, which lets the goods group test check where
        // the label breaks.
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME) values (7, 'Bleche und Zuschnitte aller Art')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GRUPPENNR, TYP, KALKEKPREIS) values ('BLECH', 7, 'K', 4)"));
        // WINKEL points to group 8, which has no row in ARTIKELGRUPPEN, and it has no KALKEKPREIS,
        // so the contribution margin has nothing to deduct for it.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GRUPPENNR) values ('WINKEL', 8)"));
        // Only 8400 is a sales account; 8600 is ancillary costs. Account 9999, used further down,
        // has no row here, and that test depends on it.
        exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (1, 8400, 'VK-Umsatz')"));
        exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (2, 8600, 'Nebenkosten')"));
    }
    void TearDown() override
    {
        // The data object goes before the base class tears down, the reverse of the order in
        // SetUp.
        m_daten.reset();
        StammdatenTest::TearDown();
    }
    // an invoice head; its positions follow with `position`
    void rechnung(int nr, const char* art, const char* datum, const char* kunde = "10001", const char* storno = "N")
    {
        // One day fills both DRUCKDATUM and ZIELDATUM, so a period matches whichever of the two a
        // fill reads. The quotes belong to the date argument, because a null date must reach the
        // statement as a bare null.
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, DRUCKDATUM, ZIELDATUM, KUNDENNR, STORNO) values "
                            "(%1, '%2', %3, %3, '%4', '%5')")
                 .arg(nr)
                 .arg(QLatin1String(art), datum ? QStringLiteral("'%1'").arg(QLatin1String(datum)) : QStringLiteral("null"),
                      QLatin1String(kunde), QLatin1String(storno)));
    }
    // Adds one line to an invoice that rechnung has written. RMENGE is fixed at 1, so betrag is
    // both the price and the line's amount, and an auftrag of 0 is stored as null, meaning a line
    // without an order.
    void position(int rechnr, double betrag, const char* artikel = "BLECH", int konto = 8400, const char* preisart = "A",
                  int auftrag = 0)
    {
        exec(QStringLiteral("insert into RECHPOS (RECHNR, ARTIKELNR, GPREIS, RMENGE, ERLOESKONTO, PREISART, AUFTRAGNR) "
                            "values (%1, '%2', %3, 1, %4, '%5', %6)")
                 .arg(rechnr)
                 .arg(QLatin1String(artikel))
                 .arg(betrag)
                 .arg(konto)
                 .arg(QLatin1String(preisart))
                 .arg(auftrag > 0 ? QString::number(auftrag) : QStringLiteral("null")));
    }
    // Clears the user's rows, fills them again and returns the new total, so a test can call it
    // several times with different filters. It uses EXPECT because the ASSERT macros of gtest only
    // compile in functions returning void.
    double fuellen(int user, const TUmsatzFilter& f, TUmsatzArt art = TUmsatzArt::Umsatzauswertung)
    {
        EXPECT_TRUE(m_daten->_Umsatzdaten_Loeschen(user).ok());
        const auto r = m_daten->_Daten_Erzeugen(art, user, f, false);
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
        return m_daten->_Umsatz_Gesamtsumme(user);
    }
    // Sets the period and leaves every other filter field at its default. Both days belong to the
    // period.
    static TUmsatzFilter zeitraum(QDate von, QDate bis)
    {
        TUmsatzFilter f;
        f.Von = von;
        f.Bis = bis;
        return f;
    }
    std::unique_ptr<TUmsatzDaten> m_daten;
};

// Ordinary, correction and internal invoices count with their stored
// prices; proforma, template and cancelled ones never do.
TEST_F(Umsatz, InvoicesOfMarchCountByTheirKind)
{
    // Invoices 1 to 3 give 100 - 30 + 50 = 120. The other three lie on the same day, so only their
    // kind or the cancelled mark can keep them out.
    const struct {
        int nr;
        const char* art;
        double betrag;
        const char* storno;
    } belege[] = {{1, "R", 100, "N"}, {2, "G", -30, "N"}, {3, "I", 50, "N"},
                  {4, "P", 70, "N"},  {5, "V", 20, "N"},  {6, "R", 40, "J"}};
    for (const auto& b : belege) {
        rechnung(b.nr, b.art, "2024-03-15", "10001", b.storno);
        position(b.nr, b.betrag);
    }
    // One day after the end of March: it must be missing from the March total and be all there is
    // in April.
    rechnung(7, "R", "2024-04-01");
    position(7, 1000);
    const TUmsatzFilter maerz = zeitraum({2024, 3, 1}, {2024, 3, 31});
    EXPECT_DOUBLE_EQ(fuellen(kAnna, maerz), 120);
    // another user's run neither sees nor removes Anna's rows
    EXPECT_DOUBLE_EQ(fuellen(kBernd, zeitraum({2024, 4, 1}, {2024, 4, 30})), 1000);
    // Bernd's fill has run its own delete and insert by now; Anna's unchanged 120 shows that both
    // touch only the given user.
    EXPECT_DOUBLE_EQ(m_daten->_Umsatz_Gesamtsumme(kAnna), 120);
    // The total alone would not prove the choice, since 100 + 20 or 70 + 50 also make 120. Three
    // rows leave only invoices 1, 2 and 3.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMPUMSATZ where USERNR = 1")), 3);
    // without any period every invoice counts
    EXPECT_DOUBLE_EQ(fuellen(kAnna, {}), 1120);
}

TEST_F(Umsatz, WithoutAncillaryCostsOnlySalesAccountsCount)
{
    rechnung(1, "R", "2024-03-15");
    position(1, 100);
    position(1, 15, "BLECH", 8600);
    position(1, 5, "BLECH", 9999);  // an account missing in KONTEN
    TUmsatzFilter f = zeitraum({2024, 3, 1}, {2024, 3, 31});
    // Without the flag the account plays no part: 100 + 15 + 5 = 120, including the account that
    // KONTEN does not know.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, f), 120);
    f.OhneNebenkosten = true;
    // With the flag a line needs an account of the sales type, so the unknown 9999 drops out
    // together with 8600.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, f), 100);
}

TEST_F(Umsatz, FiltersNarrowTheRowsAndNameThemInTheFilterText)
{
    rechnung(1, "R", "2024-03-15", "10001");
    position(1, 100, "BLECH");
    position(1, 7, "FREITEXT");  // no article of the master: counts, without goods group
    rechnung(2, "R", "2024-03-16", "10002");
    position(2, 50, "WINKEL", 8400, "A", 900);
    // The sales agent is found through the order: the line of invoice 2 names order 900, and that
    // order carries agent 3. Lines without an order cannot match an agent.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, VERTRETERNR) values (900, '10002', 3)"));

    struct Fall {
        const char* name;
        TUmsatzFilter filter;
        double summe;
        const char* text;
    };
    TUmsatzFilter kunde, artikel, gruppe, vertreter, boese;
    // The number selects the rows, while KundeText only supplies the wording for the filter text.
    // Goods group and sales agent are split in the same way.
    kunde.KundenNr = QStringLiteral("10002");
    kunde.KundeText = QStringLiteral("KUNDE-10002");
    // ArtikelVon without an upper value is no open range. Everything from BLECH onwards would also
    // take in FREITEXT and WINKEL and give 157 instead of 100.
    artikel.ArtikelVon = QStringLiteral("BLECH");
    // Several groups widen the choice: 12 matches nothing here and does not disturb the 100 from
    // group 7. FREITEXT has no group and falls out.
    gruppe.Warengruppen = {7, 12};
    gruppe.WarengruppeText = QStringLiteral("Bleche");
    vertreter.VertreterNr = 3;
    vertreter.VertreterText = QStringLiteral("Maier");
    // an article number is a value, never part of the statement
    boese.ArtikelVon = QStringLiteral("X' or '1'='1");
    const Fall faelle[] = {{"customer", kunde, 50, " Kunde: KUNDE-10002"},
                           {"article", artikel, 100, " Artikel-Nr.: BLECH"},
                           {"goods group", gruppe, 100, " Warengruppe: Bleche"},
                           {"sales agent", vertreter, 50, " Vertreter: Maier"},
                           {"quote in article", boese, 0, " Artikel-Nr.: X' or '1'='1"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // ASSERT stops the test if the delete fails, since rows left by the previous case would
        // distort the next total.
        ASSERT_TRUE(m_daten->_Umsatzdaten_Loeschen(kAnna).ok());
        const auto r = m_daten->_Daten_Erzeugen(TUmsatzArt::Umsatzauswertung, kAnna, f.filter, true);
        ASSERT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
        EXPECT_EQ(r->Filtertext, QString::fromUtf8(f.text));
        // Each filter hits lines of one customer at most, so the count is 1 as soon as there is
        // turnover and 0 for the article that does not exist.
        EXPECT_EQ(r->AnzahlKunden, f.summe > 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(m_daten->_Umsatz_Gesamtsumme(kAnna), f.summe);
    }
    // the row without an article forms its own goods group
    fuellen(kAnna, {});
    const auto g = m_daten->_Kumulation(TUmsatzKumulation::ProWarengruppe, kAnna, TUmsatzSortierung::Warengruppe);
    ASSERT_TRUE(g.ok());
    // Three groups: the line without a group, group 7, and group 8, which counts although it has
    // no name in the master data. Sorted by goods group, the one without a group comes first.
    ASSERT_EQ(g->size(), 3);
    EXPECT_TRUE(g->at(0).OhneWarengruppe);
    // The label breaks after 12 characters, even inside a word, while Bezeichnung keeps the name
    // in one piece.
    EXPECT_EQ(g->at(1).Beschriftung, QStringLiteral("Bleche und Z\nuschnitte aller Art"));
    EXPECT_EQ(g->at(1).Bezeichnung, QStringLiteral("Bleche und Zuschnitte aller Art"));
}

TEST_F(Umsatz, CumulationsGroupSortAndShare)
{
    rechnung(1, "R", "2024-03-15", "10001");
    position(1, 300);
    rechnung(2, "R", "2024-04-02", "10002");
    position(2, 100, "WINKEL");
    rechnung(3, "R", "2023-03-20", "10002");
    position(3, 100, "WINKEL");
    // The total is 500: 300 for customer 10001 and twice 100 for 10002. The percentages below
    // refer to it.
    fuellen(kAnna, {});

    const auto monate = m_daten->_Kumulation(TUmsatzKumulation::Monatlich, kAnna, TUmsatzSortierung::Zeit);
    ASSERT_TRUE(monate.ok()) << monate.Detail().toStdString();
    ASSERT_EQ(monate->size(), 3);
    // In time order the months are 2023/3, 2024/3 and 2024/4, so the year sorts before the month.
    // The share is 300 of 500, or 60 per cent.
    EXPECT_EQ(monate->at(1).Beschriftung, QStringLiteral("2024/3"));
    EXPECT_DOUBLE_EQ(monate->at(1).Prozent, 60);

    const auto wert = m_daten->_Kumulation(TUmsatzKumulation::ProKunde, kAnna, TUmsatzSortierung::Wert);
    ASSERT_TRUE(wert.ok());
    ASSERT_EQ(wert->size(), 2);
    // Sorting by value puts the largest total first, here 300 before 200. The label takes the
    // search name, not the full name.
    EXPECT_EQ(wert->at(0).Kunde, QStringLiteral("10001"));
    EXPECT_EQ(wert->at(0).Beschriftung, QStringLiteral("KUNDE-10001"));

    const auto jahre = m_daten->_Kumulation(TUmsatzKumulation::Jaehrlich, kAnna, TUmsatzSortierung::Zeit);
    ASSERT_TRUE(jahre.ok());
    ASSERT_EQ(jahre->size(), 2);
    // The year 2024 joins March and April: 300 + 100.
    EXPECT_DOUBLE_EQ(jahre->at(1).Summe, 400);

    // the total range keeps the groups within it; 0 is no bound
    const auto grenzen =
        m_daten->_Kumulation(TUmsatzKumulation::ProArtikel, kAnna, TUmsatzSortierung::Artikel, 250, 0);
    // The bound is compared with the total of a group, not with single lines: BLECH has 300 and
    // stays, WINKEL has 100 + 100 = 200 and goes.
    ASSERT_TRUE(grenzen.ok());
    ASSERT_EQ(grenzen->size(), 1);
    EXPECT_EQ(grenzen->at(0).ArtikelNr, QStringLiteral("BLECH"));

    const auto adressen = m_daten->_Kumulation_ProKunde_Adresse(kAnna, TUmsatzSortierung::Kunde);
    ASSERT_TRUE(adressen.ok());
    ASSERT_EQ(adressen->size(), 2);
    // The address variant returns rows keyed by column name, and NAME holds the full name rather
    // than the search name.
    EXPECT_EQ(adressen->at(1).value(QStringLiteral("NAME")).toString(), QStringLiteral("Kunde 10002"));
    EXPECT_DOUBLE_EQ(adressen->at(1).value(QStringLiteral("SUMME")).toDouble(), 200);

    // Bounds are read in German notation, with a dot for thousands and a comma for decimals. Text
    // that is no number becomes 0, so it ends up as no bound at all.
    EXPECT_DOUBLE_EQ(TUmsatzDaten::_Umsatzgrenze(QStringLiteral("1.000,50")), 1000.5);
    EXPECT_DOUBLE_EQ(TUmsatzDaten::_Umsatzgrenze(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(TUmsatzDaten::_Umsatzgrenze(QString()), 0);
}

TEST_F(Umsatz, ATotalOfZeroSharesAgainstOne)
{
    rechnung(1, "R", "2024-03-15");
    position(1, 40);
    rechnung(2, "G", "2024-04-15");
    position(2, -40);
    EXPECT_DOUBLE_EQ(fuellen(kAnna, {}), 0);
    const auto m = m_daten->_Kumulation(TUmsatzKumulation::Monatlich, kAnna, TUmsatzSortierung::Zeit);
    ASSERT_TRUE(m.ok());
    ASSERT_EQ(m->size(), 2);
    // With a total of 0 the base becomes 1 to avoid dividing by zero: 40 / 1 * 100 = 4000. The
    // sign of the credit note is kept.
    EXPECT_DOUBLE_EQ(m->at(0).Prozent, 4000);
    EXPECT_DOUBLE_EQ(m->at(1).Prozent, -4000);
}

// The comparison shows every month of the period beside the year before,
// also months without turnover.
TEST_F(Umsatz, MonthlyComparisonWithThePreviousYear)
{
    rechnung(1, "R", "2024-03-10");
    position(1, 150);
    rechnung(2, "R", "2023-03-10");
    position(2, 100);
    rechnung(3, "R", "2024-05-31");
    position(3, 80);
    rechnung(4, "R", "2022-03-10");  // outside both periods
    position(4, 999);
    TUmsatzFilter f = zeitraum({2024, 3, 1}, {2024, 5, 31});
    // The flag must be set before the fill, because March 2023 lies outside Von and Bis and its
    // rows have to be there for the comparison.
    f.Vergleich = true;
    fuellen(kAnna, f);
    // The same period is passed again, since April has no rows from which the month could be
    // learned.
    const auto v = m_daten->_Kumulation_Monatlich_Vergleich(kAnna, f.Von, f.Bis);
    ASSERT_TRUE(v.ok()) << v.Detail().toStdString();
    ASSERT_EQ(v->size(), 3);
    EXPECT_EQ(v->at(0).Beschriftung, QStringLiteral("2024/3"));
    EXPECT_EQ(v->at(0).BeschriftungVJ, QStringLiteral("2023/3"));
    EXPECT_DOUBLE_EQ(v->at(0).Summe, 150);
    EXPECT_DOUBLE_EQ(v->at(0).SummeVJ, 100);
    EXPECT_DOUBLE_EQ(v->at(0).Abweichung, 50);
    EXPECT_DOUBLE_EQ(v->at(1).Summe, 0);
    EXPECT_DOUBLE_EQ(v->at(2).Summe, 80);  // the last day counts whole
    // May 2023 had no turnover to compare with, so the deviation is 0 and not the difference of
    // 80.
    EXPECT_DOUBLE_EQ(v->at(2).Abweichung, 0);
    // The year before has its own percent base, the 100 of March 2023. Had the 999 of 2022 slipped
    // in, the share would be about 9.
    EXPECT_DOUBLE_EQ(v->at(0).ProzentVJ, 100);

    // 29 February has no counterpart in 2023 and falls back to the last day of that month.
    EXPECT_EQ(TUmsatzDaten::_Vorjahr({2024, 2, 29}), QDate(2023, 2, 28));
}

// Weeks are ISO weeks of the week's own year: 30.12.2024 lies in 2025/1.
TEST_F(Umsatz, WeeksBelongToTheirOwnYear)
{
    rechnung(1, "R", "2024-12-30");
    position(1, 10);
    rechnung(2, "R", "2025-01-02");
    position(2, 5);
    rechnung(3, "R", "2021-01-01");  // week 53 of 2020
    position(3, 1);
    fuellen(kAnna, {});
    const auto w = m_daten->_Kumulation(TUmsatzKumulation::Woechentlich, kAnna, TUmsatzSortierung::Wert);
    ASSERT_TRUE(w.ok()) << w.Detail().toStdString();
    // 30.12.2024 and 02.01.2025 share one week, giving 10 + 5 = 15. Pairing the week with the
    // calendar year would tear them into 2024/1 and 2025/1.
    ASSERT_EQ(w->size(), 2);
    EXPECT_EQ(w->at(0).Beschriftung, QStringLiteral("2025/1"));
    EXPECT_DOUBLE_EQ(w->at(0).Summe, 15);
    EXPECT_EQ(w->at(1).Beschriftung, QStringLiteral("2020/53"));
}

TEST_F(Umsatz, WeeklyStrongestCustomers)
{
    const double betraege[] = {50, 40, 30, 20, 10};
    int nr = 1;
    for (double b : betraege) {
        // The number runs along with the customers 10001 to 10005 from SetUp. The text behind
        // qPrintable lives until the end of the statement, long enough for the call.
        rechnung(nr, "R", "2024-03-13", qPrintable(QStringLiteral("1000%1").arg(nr)));
        position(nr, b);
        ++nr;
    }
    rechnung(9, "R", "2024-03-20", "10001");
    position(9, 7);
    fuellen(kAnna, {});

    const auto e = m_daten->_Kumulation_Woechentlich_DetailKunde(kAnna, 3, TUmsatzSortierung::Wert);
    ASSERT_TRUE(e.ok()) << e.Detail().toStdString();
    // The number of series is fixed, whatever count is asked for: index 0 to 9 hold the ranks and
    // index 10 the remaining customers.
    ASSERT_EQ(e->Reihen.size(), TUmsatzDaten::kReihen);
    for (const auto& reihe : e->Reihen)
        EXPECT_EQ(reihe.size(), 2);  // one point per charted week in every series
    EXPECT_DOUBLE_EQ(e->Reihen[0][0].Wert, 50);
    EXPECT_EQ(e->Reihen[0][0].Beschriftung, QStringLiteral("2024/11\r\nKunde 10001\r\n[KUNDE-10001]\r\n"));
    EXPECT_DOUBLE_EQ(e->Reihen[2][0].Wert, 30);
    // Only three ranks were asked for, so the fourth series gets a point of 0 and that customer's
    // 20 moves to the remainder.
    EXPECT_DOUBLE_EQ(e->Reihen[3][0].Wert, 0);
    EXPECT_EQ(e->Reihen[10][0].Beschriftung, QStringLiteral("2024/11\r\n<verschiedene Kunden>\r\n"));
    // The remainder of week 11 is 20 + 10.
    EXPECT_DOUBLE_EQ(e->Reihen[10][0].Wert, 30);
    // the second week has one customer and nothing else
    EXPECT_DOUBLE_EQ(e->Reihen[0][1].Wert, 7);
    EXPECT_DOUBLE_EQ(e->Reihen[10][1].Wert, 0);
    EXPECT_EQ(e->Zeilen.size(), 6);
    // The grand total covers all customers, not just the charted ranks: 150 in week 11 and 7 in
    // week 12.
    EXPECT_DOUBLE_EQ(e->Gesamt, 157);

    // The values just outside 1 to 10. They are refused with a message, not pulled to the nearest
    // limit.
    for (int n : {0, 11}) {
        const auto falsch = m_daten->_Kumulation_Woechentlich_DetailKunde(kAnna, n, TUmsatzSortierung::Wert);
        EXPECT_EQ(falsch.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(falsch.Meldung(), QStringLiteral("Bitte geben Sie für die Anzahl der umsatzstärksten\r\nKunden einen "
                                                   "Wert zwischen 1 und 10 an."));
    }
}

TEST_F(Umsatz, PricePositionsAreSummedApart)
{
    rechnung(1, "R", "2024-03-15");
    position(1, 100);
    position(1, 12.5, "BLECH", 8400, "P");
    fuellen(kAnna, {});
    EXPECT_DOUBLE_EQ(m_daten->_Summe_Preispositionen(kAnna), 12.5);
    // A user without rows gets 0, not an error.
    EXPECT_DOUBLE_EQ(m_daten->_Summe_Preispositionen(kBernd), 0);
}

// The preview counts open order positions with an article; a cancelled
// type in any spelling is left out.
TEST_F(Umsatz, TurnoverPreviewOfOpenOrderPositions)
{
    // typ holds a finished SQL literal with its own quotes, so that null and an empty string can
    // both be tested.
    const struct {
        int nr;
        const char* artikel;
        const char* typ;
        double summe;
        const char* rechkz;
    } positionen[] = {{1, "BLECH", "null", 100, "N"},     {2, "BLECH", "' storno '", 200, "N"},
                      {3, "UNBEKANNT", "null", 400, "N"}, {4, "WINKEL", "''", 30, "N"},
                      {5, "BLECH", "null", 800, "J"},     {6, "BLECH", "null", -5, "N"}};
    for (const auto& p : positionen)
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, TERMIN, SUMME, TYP, "
                            "RECHKZ) values (%1, 500, %1, '10001', '%2', '2024-06-10', %3, %4, '%5')")
                 .arg(p.nr)
                 .arg(QLatin1String(p.artikel))
                 .arg(p.summe)
                 .arg(QLatin1String(p.typ), QLatin1String(p.rechkz)));
    // Positions 1 and 4 remain: 100 + 30. The others fall out through the cancelled type, the
    // unknown article, RECHKZ J and the negative amount, which would otherwise lower the result to
    // 125.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, zeitraum({2024, 6, 1}, {2024, 6, 30}), TUmsatzArt::Umsatzvorschau), 130);
}

TEST_F(Umsatz, LiquidityPreviewOfOpenInvoices)
{
    rechnung(1, "R", "2024-03-15");
    position(1, 100);
    position(1, 5, "FREITEXT");
    rechnung(2, "G", "2024-03-20");
    position(2, -30);
    rechnung(3, "R", "2024-03-21");
    position(3, 1000);
    exec(QStringLiteral("update RECHKOPF set ERLEDIGT = 'J' where RECHNR = 3"));
    // 100 + 5 - 30 = 75. The free-text line counts here, unlike in the order preview, credit notes
    // reduce the sum, and the settled invoice 3 is left out.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, zeitraum({2024, 3, 1}, {2024, 3, 31}), TUmsatzArt::Liquiditaetsvorschau), 75);
}

TEST_F(Umsatz, ContributionMarginNeedsAPeriodAndFiltersBySalesAgent)
{
    // An empty filter is enough for an ordinary evaluation, but this kind refuses it with a
    // message.
    const auto ohne = m_daten->_Daten_Erzeugen(TUmsatzArt::Deckungsbeitrag1, kAnna, {}, false);
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Bitte Zeitraum Von/Bis eingeben."));

    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, VERTRETERNR) values (900, '10001', 3)"));
    rechnung(1, "R", "2024-03-15");
    position(1, 100, "BLECH", 8400, "A", 900);  // a bought part at 4
    position(1, 60, "WINKEL");
    TUmsatzFilter f = zeitraum({2024, 3, 1}, {2024, 3, 31});
    // The bought part brings 100 - 4 = 96. WINKEL has no purchase price and counts with its full
    // 60, which makes 156.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, f, TUmsatzArt::Deckungsbeitrag1), 156);
    f.VertreterNr = 3;
    // Only the line with order 900 leads to agent 3, so the 60 without an order disappears.
    EXPECT_DOUBLE_EQ(fuellen(kAnna, f, TUmsatzArt::Deckungsbeitrag1), 96);
}

} // namespace
