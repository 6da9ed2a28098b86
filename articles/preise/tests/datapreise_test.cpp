// The sales price definitions against the database: the list's
// conditions, the rules of one row and the bulk changes of marked rows.
#include <gtest/gtest.h>

#include <functional>

#include "articles/daten/datapreise.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

namespace {

// The joins are outer, so price rows without an article, such as the discount group row 6 and the
// account row 8, stay in the list with an empty GRUPPENNAME. The text ends before the where
// clause: liste() appends the conditions and the sort order.
const QString kListe = QStringLiteral(
    "select p.*, ag.GRUPPENNAME from PREISE p left outer join ARTIKEL a on (p.ARTIKELNR = a.ARTIKELNR) "
    "left outer join ARTIKELGRUPPEN ag on (a.GRUPPENNR = ag.NUMMER)");

// Article prices of A-1 (group 2) and B-2, a customer price, a done row, a
// surcharge row, an open-ended and a closed row; a discount group row, a
// tax-rate row and a revenue-account row.
class Preise : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the exec calls below and the module
        // under test rely on its database.
        StammdatenTest::SetUp();
        m_preise = std::make_unique<T_dataPreise>();
        exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Laserteile', 0)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, GRUPPENNR) values ('A-1', 1, 'E', 2)"));
        // B-2 belongs to customer 10002 and has no article group. The first is what makes a price
        // of customer 10001 for it worth a note in the row checks, the second keeps its rows 4 and
        // 5 out of the filter for group 2.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KUNDENNR) values ('B-2', 2, 'E', '10002')"));
        // The values follow the column list of the insert below: number, type, article, price
        // article, customer, from-quantity, value, value kind, price unit, from, to, done, price
        // kind, text. Many expected numbers in the tests come straight from here, for example
        // value 10 at quantity 1 in row 1 and value 8 at quantity 10 in row 2.
        const char* zeilen[] = {
            "(1, 'P', 'A-1', ' ', null, 1, 10, 'Preis', 1, '01.01.2024', null, 'N', 'Normal', 'alt')",
            "(2, 'P', 'A-1', ' ', null, 10, 8, 'Preis', 100, '01.01.2024', '31.12.2024 23:59:59', 'J', 'Normal', null)",
            "(3, 'P', 'A-1', ' ', '10001', 1, 9.5, 'Preis', 1, '01.03.2024', null, 'N', 'Normal', null)",
            "(4, 'P', 'B-2', 'VERP', null, 1, 2.5, 'Preis', 1, '01.01.2024', null, 'N', 'Zusatz', null)",
            "(5, 'P', 'B-2', ' ', null, 1, 20, '% gesamt', 1, '01.06.2024', null, 'N', 'Normal', null)",
        };
        // The placeholder takes the whole bracketed tuple, so each entry must supply exactly the
        // fourteen values in the order of the column list.
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, ZUSATZARTIKELNR, KUNDENNR, ABMENGE, WERT, "
                                "WERTART, PREISMENGE, GUELTIGVON, GUELTIGBIS, BERECHERLEDIGT, PREISART, INFOTEXT) "
                                "values %1")
                     .arg(QLatin1String(z)));
        // The group number is text with leading zeros on purpose: the filter and the copying of
        // rows are both tested for keeping '007' distinct from '7'.
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, RABATTGRUPPENR, WERT, WERTART, GUELTIGVON) values "
                            "(6, 'R', '10001', '007', 3, '%', '01.01.2024')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, USTNR, GUELTIGVON) values (7, 'S', 'A-1', 1, "
                            "'01.01.2024')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ERLOESKONTO, LANDTYPNR) values (8, 'E', 8400, 1)"));
        // The rows above carry fixed numbers 1 to 8. With the generator at 100 the first number
        // drawn is 101, which cannot collide with them and makes the numbers of new rows
        // predictable.
        exec(QStringLiteral("set generator GEN_PREISE to 100"));
    }
    void TearDown() override
    {
        // The query goes first: it is closed before its transaction is committed, and it and the
        // module are destroyed before the base fixture takes down the connection they work on.
        // Both checks are needed because some tests never open a list.
        if (m_liste)
            m_liste->close();
        if (m_tr->active())
            m_tr->commit();
        m_liste.reset();
        m_preise.reset();
        StammdatenTest::TearDown();
    }

    // the record numbers the list shows for the filter
    QList<int> liste(const TPreisfilter& f)
    {
        // This condition holds for each row of the fixture. It makes sure the joined text after
        // "where" is never empty, even if the filter adds nothing.
        QStringList sql{QStringLiteral("p.NUMMER > 0")};
        // Receives the parameter values by name. The conditions in sql refer to them, and they are
        // set on the query once its text is known.
        QVariantMap werte;
        T_dataPreise::_Preise_Bedingungen(f, sql, werte);
        // Each call replaces the query, so a pointer handed out earlier by artikelpreise() dangles
        // from here on.
        m_liste = std::make_unique<mv::db::Query>(m_db.get(), m_tr.get());
        // written as the price window writes its rows
        fensterbau::schreibSql(m_liste.get(), QStringLiteral("PREISE"),
                               QStringList{QStringLiteral("ARTIKELNR"), QStringLiteral("ZUSATZARTIKELNR"),
                                           QStringLiteral("RABATTGRUPPENR"), QStringLiteral("KUNDENNR"),
                                           QStringLiteral("LFDNR"), QStringLiteral("GUELTIGVON"),
                                           QStringLiteral("GUELTIGBIS"), QStringLiteral("ABMENGE"),
                                           QStringLiteral("LANDKZ"), QStringLiteral("LANDTYPNR"),
                                           QStringLiteral("WERTART"), QStringLiteral("WERT"), QStringLiteral("USTNR"),
                                           QStringLiteral("ERLOESKONTO"), QStringLiteral("TYP"),
                                           QStringLiteral("PREISART"), QStringLiteral("BERECHERLEDIGT")});
        // The sort order depends on the mode alone, the conditions on the whole filter. The
        // statement text must be in place before the parameters can be looked up by name in the
        // loop below.
        m_liste->setSql(kListe + QStringLiteral(" where ") + sql.join(QStringLiteral(" and ")) + QLatin1Char(' ')
                        + T_dataPreise::_Preise_Reihenfolge(f.Modus));
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            m_liste->paramByName(it.key()).setValue(it.value());
        // A second list in the same test reuses the running transaction, which stays open until
        // TearDown commits it.
        if (!m_tr->active())
            m_tr->start();
        m_liste->open();
        QList<int> l;
        for (; !m_liste->eof(); m_liste->next())
            l << m_liste->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // Reading the numbers has moved the query to its end. Going back to the first row gives
        // the tests a known place to start: with the default filter that is row 3, the customer
        // price.
        m_liste->first();
        return l;
    }
    // the list of every article price
    mv::db::Query* artikelpreise()
    {
        // Called for its side effect of opening m_liste with the default filter; the returned
        // numbers are not needed. The pointer given back stays owned by the fixture and is valid
        // until the next call of liste() or artikelpreise().
        liste(TPreisfilter{});
        return m_liste.get();
    }
    // A null value comes out as 0 here, so a test that has to tell null from 0 reads the field
    // through zeile() with coalesce instead.
    double zahl(int nummer, const char* feld)
    {
        return scalar(QStringLiteral("select %1 from PREISE where NUMMER = %2").arg(QLatin1String(feld)).arg(nummer))
            .toDouble();
    }
    // The text is put into the select as it stands, so it may be an expression that joins several
    // columns. In SQL a null in such a chain makes the whole result null, which is why callers
    // wrap columns that may be empty in coalesce.
    QString zeile(int nummer, const char* felder)
    {
        return scalar(QStringLiteral("select %1 from PREISE where NUMMER = %2").arg(QLatin1String(felder)).arg(nummer))
            .toString();
    }

    // every row of PREISE as text, to show that nothing changed
    QString bestand()
    {
        // Without coalesce a single null would make the row's text null, and list() leaves nulls
        // out, so the discount group row without an article would vanish from the comparison. The
        // inner sort keeps two snapshots comparable. A row is compared by number, article, value,
        // text, from-date and done mark.
        return scalar(QStringLiteral("select list(z, '; ') from (select NUMMER || ':' || coalesce(ARTIKELNR, '') || ':' "
                                     "|| coalesce(WERT, '') || ':' || coalesce(INFOTEXT, '') || ':' || "
                                     "coalesce(GUELTIGVON, '') || ':' || coalesce(BERECHERLEDIGT, '') as z from PREISE "
                                     "order by NUMMER)"))
            .toString();
    }
    // a bulk change as the price window runs it: the module's question in a
    // box, the change done after "Ja"
    static TErgebnis<> imFenster(const std::function<TErgebnis<>(bool)>& aendern)
    {
        // The bool handed to the callback is the decision: with false the module answers with a
        // question and writes nothing, with true it does the work. That is why the tests pass ja
        // on as the last argument instead of a fixed value.
        return _Mit_Rueckfrage(aendern);
    }

    std::unique_ptr<T_dataPreise> m_preise;
    // Kept in the fixture rather than in a local variable because the tests go on working on the
    // open list after liste() has returned.
    std::unique_ptr<mv::db::Query> m_liste;
};

// Two calls must give two different numbers even though no row is stored in between. SetUp left
// the generator at 100, so they are 101 and 102.
TEST_F(Preise, NumbersComeFromTheProcedure)
{
    const int a = m_preise->_Preise_Get_NextNummer();
    EXPECT_EQ(a, 101);
    EXPECT_EQ(m_preise->_Preise_Get_NextNummer(), 102);
}

TEST_F(Preise, TheListsConditions)
{
    m_dg->EXCELJOKERBERUECKSICHTIGEN = true;
    // The expected numbers are an ordered list, so a case checks the sort order along with the
    // conditions.
    struct Fall {
        const char* name;
        TPreisfilter filter;
        QList<int> erwartet;
    };
    // Starts from a default filter and lets the case set just the fields it is about, so whatever
    // differs from the first case is due to those fields.
    auto filter = [](auto setzen) {
        TPreisfilter f;
        setzen(f);
        return f;
    };
    // The default filter lists the five rows of type 'P'; rows 6, 7 and 8 appear once the mode
    // asks for them. Date limits include their own day: row 3, valid from 1 March 2024, is found
    // by both the "since" and the "until" case. The end limit 31 December 2024 also finds row 2,
    // which ends at 23:59:59 that day. The checks after the loop address cases 1 and 4 by
    // position, so new cases belong behind those.
    const Fall faelle[] = {
        {"every article price, customer rows first", TPreisfilter{}, {3, 1, 2, 5, 4}},
        {"an article", filter([](TPreisfilter& f) { f.ArtikelNr = QStringLiteral("B-2"); }), {5, 4}},
        {"a wildcard", filter([](TPreisfilter& f) { f.ArtikelNr = QStringLiteral("A*"); }), {3, 1, 2}},
        {"a text with an apostrophe finds nothing",
         filter([](TPreisfilter& f) { f.ArtikelNr = QStringLiteral("A' or 'x'='x"); }), {}},
        {"the handed-over list",
         filter([](TPreisfilter& f) { f.Artikelliste = {QStringLiteral("B-2"), QStringLiteral("X")}; }), {5, 4}},
        {"a customer", filter([](TPreisfilter& f) { f.KundenNr = QStringLiteral("10001"); }), {3}},
        {"an article group", filter([](TPreisfilter& f) { f.Artikelgruppe = 2; }), {3, 1, 2}},
        {"done", filter([](TPreisfilter& f) { f.Erledigt = QStringLiteral("J"); }), {2}},
        {"surcharges", filter([](TPreisfilter& f) { f.Preisart = QStringLiteral("Zusatz"); }), {4}},
        {"percent of the total", filter([](TPreisfilter& f) { f.Wertart = QStringLiteral("% gesamt"); }), {5}},
        {"valid from since March",
         filter([](TPreisfilter& f) { f.GueltigVonAb = QDate(2024, 3, 1); }), {3, 5}},
        {"valid from until the first of March",
         filter([](TPreisfilter& f) { f.GueltigVonBis = QDate(2024, 3, 1); }), {3, 1, 2, 4}},
        {"ending in 2024", filter([](TPreisfilter& f) { f.GueltigBisBis = QDate(2024, 12, 31); }), {2}},
        {"open-ended only", filter([](TPreisfilter& f) { f.NurGueltige = true; }), {3, 1, 5, 4}},
        {"discount groups", filter([](TPreisfilter& f) { f.Modus = TPreismodus::Rabattgruppen; }), {6}},
        {"a discount group keeps its zeros",
         filter([](TPreisfilter& f) {
             f.Modus = TPreismodus::Rabattgruppen;
             // Group numbers are compared as text. Row 6 has '007', so '7' finds nothing although
             // both would be the same number.
             f.Rabattgruppe = QStringLiteral("7");
         }),
         {}},
        {"tax rates", filter([](TPreisfilter& f) { f.Modus = TPreismodus::Steuersaetze; }), {7}},
        {"accounts", filter([](TPreisfilter& f) { f.Modus = TPreismodus::Konten; }), {8}},
        {"the done filter is one of article prices",
         filter([](TPreisfilter& f) {
             f.Modus = TPreismodus::Konten;
             // Row 8 was stored without a done mark, so a filter on 'J' would drop it if it
             // applied in this mode. That the row is still listed shows that it does not.
             f.Erledigt = QStringLiteral("J");
         }),
         {8}},
    };
    // The trace puts the case's name into a failure message; the expectation lets the remaining
    // cases run after one has failed.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(liste(f.filter), f.erwartet);
    }
    EXPECT_TRUE(TPreisfilter{}.Ohne_Filter());
    EXPECT_FALSE(faelle[1].filter.Ohne_Filter());
    // A handed-over article list counts as a filter too, although the article field itself is
    // empty in that case.
    EXPECT_FALSE(faelle[4].filter.Ohne_Filter());
    // No report may have come in during the test. If one did, its text is printed with the
    // failure, so the cause can be read without a second run.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Preise, ChangingRaisesTheValuesAndKeepsTheDoneMark)
{
    // Usable until the next artikelpreise() call below replaces the query, so the check that the
    // list stays on its row comes before that.
    mv::db::Query* l = artikelpreise();
    // The answer must be waiting before the call, because the box opens and is answered inside
    // imFenster.
    m_boxen->answer(mv::vcl::mrYes);
    // +10 % on the open row 1 and the done row 2; new end, text appended
    ASSERT_TRUE(imFenster([&](bool ja) {
        // Of the two dates the first is the new end, the second the new beginning. An empty date
        // leaves the column as it is: row 1 keeps its beginning of 1 January 2024. The marked
        // numbers need not be in list order.
        return m_preise->_Verkaufspreise_Aendern(l, {2, 1}, false, QStringLiteral("neu"), false, 10, QDate(2025, 6, 30),
                                                 QDate(), ja);
    }));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es wurden 2 Verkaufspreise geändert.\r\n\r\nKlicken Sie auf 'Ja', um "
                                                   "diese Preise zu speichern.\r\nKlicken Sie auf 'Nein', um diese "
                                                   "Änderungen zu verwerfen."));
    EXPECT_DOUBLE_EQ(zahl(1, "WERT"), 11);
    // A new end is stored as the last second of its day, so the price still holds on 30 June. The
    // new text goes behind the old one with a blank between them.
    EXPECT_EQ(zeile(1, "BERECHERLEDIGT || '|' || INFOTEXT || '|' || GUELTIGVON || '|' || GUELTIGBIS"),
              QStringLiteral("N|alt neu|2024-01-01 00:00:00.0000|2025-06-30 23:59:59.0000"));
    EXPECT_DOUBLE_EQ(zahl(2, "WERT"), 8.8);
    // Row 2 had no text, so "neu" stands without a leading blank. Its done mark stays because the
    // box for it was not ticked in this call.
    EXPECT_EQ(zeile(2, "BERECHERLEDIGT || '|' || INFOTEXT"), QStringLiteral("J|neu"));
    // the list stays on its row
    EXPECT_EQ(l->fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);

    // ticked: every changed row is done; percent rounded half to even to cents
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Aendern(artikelpreise(), {3}, true, QString(), false, 0.25, QDate(),
                                                 QDate(2025, 1, 1), ja);
    }));
    // 9.5 raised by 0.25 percent is 9.52375, stored as 9.52.
    EXPECT_DOUBLE_EQ(zahl(3, "WERT"), 9.52);
    // The row was open before and is now done. The dash stands for a null end: the empty end date
    // in the call has not closed the row.
    EXPECT_EQ(zeile(3, "BERECHERLEDIGT || '|' || GUELTIGVON || '|' || coalesce(GUELTIGBIS, '-')"),
              QStringLiteral("J|2025-01-01 00:00:00.0000|-"));

    // "Nein" keeps every row as it was
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Aendern(artikelpreise(), {1, 3}, true, QString(), false, 50, QDate(), QDate(),
                                                 ja);
    }));
    // Had the change been kept, 50 percent more would have made 16.5 of the 11 and 14.28 of the
    // 9.52.
    EXPECT_DOUBLE_EQ(zahl(1, "WERT"), 11);
    EXPECT_EQ(zeile(1, "BERECHERLEDIGT"), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(zahl(3, "WERT"), 9.52);
    // nothing marked: nothing to do, nothing asked
    m_boxen->clear();
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Aendern(artikelpreise(), {}, false, QString(), false, 10, QDate(), QDate(),
                                                 ja);
    }));
    // The record of boxes was cleared just before, so the count covers this one call.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Preise, AddingMakesChangedCopies)
{
    // Gives row 2 the values its copy is checked for further down: a group number with zeros, an
    // article group, and two empty columns that the copy has to fill with defaults.
    exec(QStringLiteral("update PREISE set RABATTGRUPPENR = '007', LANDTYPNR = null, PREISMENGE = null, "
                        "ARTIKELGRUPPENR = 4 where NUMMER = 2"));
    m_boxen->answer(mv::vcl::mrYes);
    // a new from-date without an end: open-ended copies; the old text is not kept
    ASSERT_TRUE(imFenster([&](bool ja) {
        // The bool after the new text says whether the old text is kept when no new one is given.
        // The dates come in the same order as for changing: end first, then beginning.
        return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {1, 2}, QString(), false, 10, QDate(),
                                                     QDate(2025, 1, 1), ja);
    }));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Es wurden 2 Verkaufspreise hinzugefügt.")));
    // Eight rows from the fixture plus two copies. The originals stay, so the count grows by the
    // number of marked rows.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE")), 10);
    EXPECT_EQ(zeile(101, "ARTIKELNR || '|' || GUELTIGVON || '|' || coalesce(GUELTIGBIS, '-') || '|' || "
                         "coalesce(INFOTEXT, '-') || '|' || TYP || BERECHERLEDIGT"),
              QStringLiteral("A-1|2025-01-01 00:00:00.0000|-|-|PN"));
    // The copy carries the raised value, 10 plus 10 percent.
    EXPECT_DOUBLE_EQ(zahl(101, "WERT"), 11);
    // the done row's copy is open; the discount group keeps its zeros, an
    // empty price unit is 1, an empty country type 0, the group is copied
    EXPECT_EQ(zeile(102, "BERECHERLEDIGT || '|' || RABATTGRUPPENR || '|' || LANDTYPNR || '|' || ARTIKELGRUPPENR"),
              QStringLiteral("N|007|0|4"));
    EXPECT_DOUBLE_EQ(zahl(102, "PREISMENGE"), 1);
    // The quantity 10 shows that 102 is the copy of row 2 and 101 that of row 1, so numbers are
    // drawn in the order of the rows.
    EXPECT_DOUBLE_EQ(zahl(102, "ABMENGE"), 10);
    // the old text kept, and a new one appended
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {1}, QString(), true, 0, QDate(), QDate(), ja);
    }));
    // Here an empty date means something else than when changing rows: the copy gets no beginning
    // at all, although row 1 has one. The old text survives because its flag is set.
    EXPECT_EQ(zeile(103, "INFOTEXT || '|' || coalesce(GUELTIGVON, '-')"), QStringLiteral("alt|-"));
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {1}, QStringLiteral("2025"), false, 0, QDate(),
                                                     QDate(), ja);
    }));
    // A new text is put behind the old one even with the flag off. The flag matters for the copy
    // when the new text is empty.
    EXPECT_EQ(zeile(104, "INFOTEXT"), QStringLiteral("alt 2025"));
    // "Nein" takes the copies back
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {3, 4, 5}, QString(), false, 0, QDate(), QDate(),
                                                     ja);
    }));
    // Ten rows after the first call and one more from each of the next two make 12. The three
    // refused copies would have made it 15.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE")), 12);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Deleting takes the record numbers as one comma-separated text instead of the open list and a set
// of marks.
TEST_F(Preise, DeletingTheListedRows)
{
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(imFenster([&](bool ja) { return m_preise->_Verkaufspreise_Loeschen(QStringLiteral("1,2"), ja); }));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE")), 8);
    m_boxen->answer(mv::vcl::mrYes);
    // Blanks around a number are accepted and the "x" is skipped, so the message counts two rows
    // and not three.
    EXPECT_TRUE(imFenster([&](bool ja) { return m_preise->_Verkaufspreise_Loeschen(QStringLiteral("1, 2,x"), ja); }));
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Es wurden 2 Verkaufspreise gelöscht.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER in (1, 2)")), 0);
    m_boxen->clear();
    EXPECT_FALSE(imFenster([&](bool ja) { return m_preise->_Verkaufspreise_Loeschen(QString(), ja); }));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Preise, QuantityScalesInOneTransaction)
{
    // A quantity of 0 cannot be divided by. Row 4 is set up for that case and must come through
    // the change untouched.
    exec(QStringLiteral("update PREISE set ABMENGE = 0 where NUMMER = 4"));
    const QList<int> alle{1, 2, 3, 4, 5};
    // inputs that are no numbers or 0: nothing happens
    for (const auto& eingabe : {std::pair{"x", "10"}, std::pair{"10", ""}, std::pair{"0", "10"},
                                std::pair{"10", "0"}}) {
        // Cleared in each round, so the count after the call belongs to this pair of inputs.
        m_boxen->clear();
        EXPECT_FALSE(imFenster([&](bool ja) {
            return m_preise->_Staffelpreise_Umlegen(artikelpreise(), alle, QLatin1String(eingabe.first),
                                                    QLatin1String(eingabe.second), ja);
        }));
        EXPECT_EQ(m_boxen->count(), 0);
    }
    // "Nein": no row changed, also not the ones before the last
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Staffelpreise_Umlegen(artikelpreise(), alle, QStringLiteral("10"), QStringLiteral("100"), ja);
    }));
    // With 10 and 100 as inputs, row 1 at quantity 1 would have become 110.
    EXPECT_DOUBLE_EQ(zahl(1, "WERT"), 10);
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(imFenster([&](bool ja) {
        // The inputs are text as typed in the window, so "1,5" with a decimal comma is read as
        // 1.5. The first is the fixed part of each price, the second the amount spread over the
        // quantity.
        return m_preise->_Staffelpreise_Umlegen(artikelpreise(), alle, QStringLiteral("1,5"), QStringLiteral("10"), ja);
    }));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("die Staffelpreise wurden geändert.\r\nÄnderungen speichern ?"));
    // 1.5 + 10 / quantity, half away from zero; a row without quantity stays
    EXPECT_DOUBLE_EQ(zahl(1, "WERT"), 11.5);
    // Quantity 10 gives 1.5 + 10 / 10 = 2.5, where row 1 at quantity 1 gives 1.5 + 10 / 1 = 11.5.
    EXPECT_DOUBLE_EQ(zahl(2, "WERT"), 2.5);
    // This 2.5 is the value row 4 has had since the fixture; it merely equals the new value of row
    // 2.
    EXPECT_DOUBLE_EQ(zahl(4, "WERT"), 2.5);
    // Scaling also moves the beginning of the four changed rows to today. The comparison with
    // current_date holds only for a value without a time of day. Row 4 is left out because it was
    // not scaled.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PREISE where NUMMER in (1, 2, 3, 5) and GUELTIGVON = "
                                    "current_date"))
                  .toInt(),
              4);
}

// A bulk change the database refuses comes back as the failure with the
// database's text: nothing changed, no box, no question.
TEST_F(Preise, BulkChangesTheDatabaseRefusesAnswerWithTheFailure)
{
    // The exception's text is what the cases look for in the result's details, so the two must
    // match.
    exec(QStringLiteral("create exception E_TEST 'gesperrt'"));
    // Fires before each update of PREISE, so already the first row a case tries to write is
    // refused.
    exec(QStringLiteral("create trigger PREISE_TEST for PREISE before update as begin exception E_TEST; end"));
    const QList<int> alle{1, 2, 3, 4, 5};
    struct Fall {
        const char* name;
        // Takes no decision, unlike the callbacks for imFenster: the cases pass true themselves
        // and so go straight to the writing step, past the question.
        std::function<TErgebnis<>()> aendern;
        QString meldung;
    };
    const Fall faelle[] = {
        {"quantity scales",
         [&] {
             return m_preise->_Staffelpreise_Umlegen(artikelpreise(), alle, QStringLiteral("1,5"), QStringLiteral("10"),
                                                     true);
         },
         QStringLiteral("Problem beim Ändern der Staffelpreise.")},
        {"value copied down",
         [&] { return m_preise->_Wert_Uebertragen({2, 3}, QStringLiteral("INFOTEXT"), QStringLiteral("x"), true); },
         QStringLiteral("Problem beim Übertragen des Wertes.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_boxen->clear();
        // Called directly rather than through imFenster, so the result can be examined as the
        // module returns it.
        const TErgebnis<> r = fall.aendern();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), fall.meldung);
        // The message is the module's own sentence; the database's text is kept apart from it in
        // the details.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_DOUBLE_EQ(zahl(1, "WERT"), 10);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where INFOTEXT = 'x'")), 0);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The commit step is all or nothing: when the database refuses a later row,
// the rows before it are not changed either, and the answer is the failure
// with the module's text and the database's; no box opens.
TEST_F(Preise, ABulkChangeThatFailsHalfwayWritesNothing)
{
    exec(QStringLiteral("create exception E_TEST 'gesperrt'"));
    // refuses row 3 (updated or deleted) and the copy of the customer price
    exec(QStringLiteral("create trigger PREISE_TEST for PREISE before insert or update or delete as begin "
                        "if ((inserting and new.KUNDENNR = '10001') or (not inserting and old.NUMMER = 3)) then "
                        "exception E_TEST; end"));
    // Taken once before the cases. They can share it because each of them has to leave the table
    // exactly as it was.
    const QString vorher = bestand();
    // The middle line that three of the messages have in common; what stands before and after it
    // differs by operation.
    const QString verworfen = QStringLiteral("Auf Grund von Problemen bei der Ausführung werden\r\n");
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> aendern;
        QString meldung;
    };
    // Each case names row 3 together with at least one row the trigger lets through. A change that
    // kept the rows it had managed to write would therefore show up in the snapshot. When adding,
    // the copy of row 1 has no customer and passes, while the copy of row 3 carries customer 10001
    // and is refused.
    const Fall faelle[] = {
        {"change",
         [&] {
             return m_preise->_Verkaufspreise_Aendern(artikelpreise(), {1, 3}, false, QString(), false, 10, QDate(),
                                                      QDate(), true);
         },
         QStringLiteral("Problem beim Ändern von Preisen.\r\n") + verworfen
             + QStringLiteral("alle bislang getätigten Preisänderungen verworfen.")},
        {"add",
         [&] {
             return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {1, 3}, QString(), false, 10, QDate(),
                                                          QDate(), true);
         },
         QStringLiteral("Problem beim Hinzufügen von Preisen.\r\n") + verworfen
             + QStringLiteral("alle bislang erzeugten Preise zurückgenommen.")},
        {"delete", [&] { return m_preise->_Verkaufspreise_Loeschen(QStringLiteral("1,3"), true); },
         QStringLiteral("Problem beim Löschen von Verkaufspreisen.\r\n") + verworfen
             + QStringLiteral("alle bislang gelöschten Preise wiederhergestellt.")},
        {"quantity scales",
         [&] {
             return m_preise->_Staffelpreise_Umlegen(artikelpreise(), {1, 2, 3}, QStringLiteral("1,5"),
                                                     QStringLiteral("10"), true);
         },
         QStringLiteral("Problem beim Ändern der Staffelpreise.")},
        {"value copied down",
         [&] { return m_preise->_Wert_Uebertragen({2, 3}, QStringLiteral("INFOTEXT"), QStringLiteral("x"), true); },
         QStringLiteral("Problem beim Übertragen des Wertes.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_boxen->clear();
        const TErgebnis<> r = fall.aendern();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), fall.meldung);
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
        // The failed work must have ended its transaction. One left open would still hold the rows
        // already written and get in the way of the next case.
        EXPECT_FALSE(m_preise->ta_Exec->inTransaction());
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_EQ(bestand(), vorher);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Preise, CopyingAValueDown)
{
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(imFenster([&](bool ja) {
        // The column name is accepted in lower case.
        return m_preise->_Wert_Uebertragen({2, 3}, QStringLiteral("infotext"), QStringLiteral("Aktion"), ja);
    }));
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from PREISE where INFOTEXT = 'Aktion'")).toString(),
              QStringLiteral("2,3"));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(imFenster([&](bool ja) {
        return m_preise->_Wert_Uebertragen({1}, QStringLiteral("GUELTIGBIS"), QDateTime(QDate(2025, 3, 1), QTime()),
                                           ja);
    }));
    // The date is stored as handed over, at midnight. Changing prices in bulk, by contrast, moves
    // an end date to 23:59:59.
    EXPECT_EQ(scalar(QStringLiteral("select GUELTIGBIS from PREISE where NUMMER = 1")).toDateTime(),
              QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    // "Nein" keeps the rows; empty values, 0 and names that are no column of
    // PREISE are not copied
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Wert_Uebertragen({4, 5}, QStringLiteral("WERT"), 99.0, ja);
    }));
    // Cleared once for the next four calls, so the count of 0 after them says that none of them
    // asked a question.
    m_boxen->clear();
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Wert_Uebertragen({4, 5}, QStringLiteral("WERT"), 0.0, ja);
    }));
    EXPECT_FALSE(imFenster([&](bool ja) {
        return m_preise->_Wert_Uebertragen({4, 5}, QStringLiteral("INFOTEXT"), QString(), ja);
    }));
    EXPECT_FALSE(imFenster([&](bool ja) {
        // The name has to match a column as a whole. This text begins with one but goes on, and
        // inside a statement it would set a second column.
        return m_preise->_Wert_Uebertragen({4, 5}, QStringLiteral("WERT = 1, TYP"), 5.0, ja);
    }));
    EXPECT_FALSE(imFenster([&](bool ja) {
        // NUMMER does exist in PREISE but is refused as a target: rows are addressed by it, and
        // the copy would give rows 4 and 5 the same number.
        return m_preise->_Wert_Uebertragen({4, 5}, QStringLiteral("NUMMER"), 5, ja);
    }));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_DOUBLE_EQ(zahl(4, "WERT"), 2.5);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Preise, TheRulesOfARow)
{
    mv::db::Query* l = artikelpreise();
    // a new row with the defaults of the mode and what the filter names
    TPreisfilter f;
    // Lower case on purpose; the new row is expected to hold "C-3".
    f.ArtikelNr = QStringLiteral("c-3");
    f.KundenNr = QStringLiteral("10001");
    f.Preisart = QStringLiteral("Zusatz");
    l->append();
    // The row must be in insert state already, because the defaults are written into its fields.
    // This also draws a record number, 101 here.
    m_preise->_Preiszeile_Vorbelegen(*l, f);
    // Reads a field of the current row as text at the moment of the call, so it can be used again
    // after the row has changed.
    auto wert = [l](const char* feld) { return l->fieldByName(QLatin1String(feld)).asString(); };
    // Read in pieces, the expected text is 101, P, Preis, I, N, Zusatz, C-3, 10001 and J. The
    // price kind comes from the filter, which names "Zusatz".
    EXPECT_EQ(wert("NUMMER") + wert("TYP") + wert("WERTART") + wert("BERECHTYP") + wert("BERECHERLEDIGT")
                  + wert("PREISART") + wert("ARTIKELNR") + wert("KUNDENNR") + wert("SKONTOFAEHIG"),
              QStringLiteral("101PPreisINZusatzC-310001J"));
    EXPECT_EQ(l->fieldByName(QStringLiteral("ABMENGE")).asDouble(), 1);
    EXPECT_EQ(l->fieldByName(QStringLiteral("GUELTIGVON")).asDate(), QDate::currentDate());
    // Cancelled and not posted: the new row exists only in the query and does not reach the table.
    l->cancel();
    // a handed-over list gives no article; discount groups take "%"
    f.Artikelliste = {QStringLiteral("A-1")};
    // The filter still names article "c-3" from above. That the article stays empty shows that the
    // handed-over list takes precedence over it.
    f.Modus = TPreismodus::Rabattgruppen;
    l->append();
    m_preise->_Preiszeile_Vorbelegen(*l, f);
    EXPECT_EQ(wert("ARTIKELNR") + QLatin1Char('|') + wert("TYP") + wert("WERTART"), QStringLiteral("|R%"));
    l->cancel();

    // the exclusive pairs while a row is edited
    l->first();
    // This is row 3, which has an article, a customer, a value and a value kind. The fields
    // expected to be null below are therefore emptied by the calls and were not empty from the
    // start.
    l->edit();
    l->fieldByName(QStringLiteral("RABATTGRUPPENR")).setAsString(QStringLiteral("G1"));
    // Called after the new value is in the field and told which field it was; the rule then clears
    // the opposite side. A discount group excludes an article, a country excludes a customer, and
    // a revenue account excludes value and value kind.
    T_dataPreise::_Preiszeile_Feld_Geaendert(*l, QStringLiteral("RABATTGRUPPENR"));
    EXPECT_TRUE(l->fieldByName(QStringLiteral("ARTIKELNR")).isNull());
    l->fieldByName(QStringLiteral("LANDKZ")).setAsString(QStringLiteral("D"));
    T_dataPreise::_Preiszeile_Feld_Geaendert(*l, QStringLiteral("LANDKZ"));
    EXPECT_TRUE(l->fieldByName(QStringLiteral("KUNDENNR")).isNull());
    l->fieldByName(QStringLiteral("ERLOESKONTO")).setAsInteger(8400);
    T_dataPreise::_Preiszeile_Feld_Geaendert(*l, QStringLiteral("ERLOESKONTO"));
    EXPECT_TRUE(l->fieldByName(QStringLiteral("WERT")).isNull());
    EXPECT_TRUE(l->fieldByName(QStringLiteral("WERTART")).isNull());
    l->fieldByName(QStringLiteral("ZUSATZARTIKELNR")).setAsString(QStringLiteral("VERP"));
    T_dataPreise::_Preiszeile_Feld_Geaendert(*l, QStringLiteral("ZUSATZARTIKELNR"));
    // Naming a price article gives the row a sequence number, starting at 1.
    EXPECT_EQ(l->fieldByName(QStringLiteral("LFDNR")).asInteger(), 1);
    l->cancel();

    // before storing: the value kind fits, empty values are null
    struct Fall {
        const char* name;
        const char* artikel;
        const char* zusatz;
        const char* preisart;
        const char* wertart;
        // Article, price article and value kind after the check, separated by bars. A dash stands
        // for a null article, a blank for no price article.
        const char* erwartet;
    };
    // "% ueber" stands only with a price article and not on a surcharge; "% gesamt" stands only
    // without one. Where the kind does not fit, the check replaces it with "Preis" and lets the
    // row through instead of refusing it.
    const Fall faelle[] = {
        {"percent over needs a price article", "A-1", " ", "Normal", "% ueber", "A-1| |Preis"},
        {"percent over with one", "A-1", "VERP", "Normal", "% ueber", "A-1|VERP|% ueber"},
        {"percent of the total not with a price article", "A-1", "VERP", "Normal", "% gesamt", "A-1|VERP|Preis"},
        {"percent of the total", "A-1", "", "Normal", "% gesamt", "A-1| |% gesamt"},
        {"not on surcharges", "A-1", "VERP", "Zusatz", "% ueber", "A-1|VERP|Preis"},
        {"no article: no price article", "", "VERP", "Normal", "Preis", "-| |Preis"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // Each case edits the same first row and cancels at the end, so no case sees the values of
        // the one before.
        l->first();
        l->edit();
        l->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QLatin1String(c.artikel));
        l->fieldByName(QStringLiteral("ZUSATZARTIKELNR")).setAsString(QLatin1String(c.zusatz));
        l->fieldByName(QStringLiteral("PREISART")).setAsString(QLatin1String(c.preisart));
        l->fieldByName(QStringLiteral("WERTART")).setAsString(QLatin1String(c.wertart));
        // A blank customer and a tax number of 0 are what empty input looks like; both have to be
        // null after the check.
        l->fieldByName(QStringLiteral("KUNDENNR")).setAsString(QStringLiteral(" "));
        l->fieldByName(QStringLiteral("USTNR")).setAsInteger(0);
        // The check corrects the fields of the row in place, so it has to run before the row is
        // stored and before the values are compared.
        EXPECT_TRUE(m_preise->_Preiszeile_Pruefen(*l));
        EXPECT_EQ((l->fieldByName(QStringLiteral("ARTIKELNR")).isNull() ? QStringLiteral("-") : wert("ARTIKELNR"))
                      + QLatin1Char('|') + wert("ZUSATZARTIKELNR") + QLatin1Char('|') + wert("WERTART"),
                  QLatin1String(c.erwartet));
        EXPECT_TRUE(l->fieldByName(QStringLiteral("KUNDENNR")).isNull());
        EXPECT_TRUE(l->fieldByName(QStringLiteral("USTNR")).isNull());
        l->cancel();
    }

    // reversed validity is refused with the message
    m_boxen->clear();
    l->first();
    l->edit();
    l->fieldByName(QStringLiteral("GUELTIGVON")).setAsDateTime(QDateTime(QDate(2024, 5, 2), QTime()));
    l->fieldByName(QStringLiteral("GUELTIGBIS")).setAsDateTime(QDateTime(QDate(2024, 5, 1), QTime()));
    // (shown as the window shows it)
    EXPECT_FALSE(_Ergebnis_Zeigen(m_preise->_Preiszeile_Pruefen(*l)));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Angaben zur Gültigkeit \r\nsind nicht korrekt!"));
    // Beginning and end on the same day are accepted; what is refused is an end before the
    // beginning.
    l->fieldByName(QStringLiteral("GUELTIGBIS")).setAsDateTime(QDateTime(QDate(2024, 5, 2), QTime()));
    EXPECT_TRUE(m_preise->_Preiszeile_Pruefen(*l));
    // a customer's price of another customer's article is noted and stored
    m_boxen->clear();
    l->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QStringLiteral("B-2"));
    l->fieldByName(QStringLiteral("KUNDENNR")).setAsString(QStringLiteral("10001"));
    // Success carries a list of notes. The row may be stored, and each entry is something to tell
    // the user.
    const TErgebnis<QList<TErgebnis<>>> fremd = m_preise->_Preiszeile_Pruefen(*l);
    ASSERT_TRUE(fremd);
    ASSERT_EQ(fremd->size(), 1);
    // the check itself shows nothing; the window shows the note
    EXPECT_EQ(m_boxen->count(), 0);
    _Ergebnis_Zeigen(fremd->first());
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("einem anderen Kunden (Kd.-Nr.:10002)")));
    m_boxen->clear();
    // Same article, but now with its own customer: the note disappears while the rest of the row
    // is unchanged.
    l->fieldByName(QStringLiteral("KUNDENNR")).setAsString(QStringLiteral("10002"));
    const TErgebnis<QList<TErgebnis<>>> eigen = m_preise->_Preiszeile_Pruefen(*l);
    ASSERT_TRUE(eigen);
    EXPECT_TRUE(eigen->isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    l->cancel();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Called without a window the module opens no box: a bulk change first
// answers the question what it would do and writes nothing, with no
// transaction left open while the question is asked; called again with the
// decision it keeps the work. A reversed validity is refused with its text,
// a customer price of another customer's article is only told to whoever
// listens.
TEST_F(Preise, WithoutAWindowNoBoxOpens)
{
    m_boxen->clear();
    const QList<int> alle{1, 2, 3, 4, 5};
    struct Fall {
        const char* name;
        // Takes the decision as a parameter, so the loop can ask for the question with false.
        std::function<TErgebnis<>(bool)> aufruf;
        QString frage;
    };
    const Fall faelle[] = {
        {"change",
         [&](bool ja) {
             // Number 99 is not in the list. It is passed over, and the question speaks of 2
             // prices, not 3.
             return m_preise->_Verkaufspreise_Aendern(artikelpreise(), {1, 3, 99}, false, QString(), false, 10, QDate(),
                                                      QDate(), ja);
         },
         QStringLiteral("Es wurden 2 Verkaufspreise geändert.")},
        {"add",
         [&](bool ja) {
             return m_preise->_Verkaufspreise_Hinzufuegen(artikelpreise(), {1}, QString(), false, 10, QDate(), QDate(),
                                                          ja);
         },
         QStringLiteral("Es wurden 1 Verkaufspreise hinzugefügt.")},
        {"delete", [&](bool ja) { return m_preise->_Verkaufspreise_Loeschen(QStringLiteral("1,2"), ja); },
         QStringLiteral("Es wurden 2 Verkaufspreise gelöscht.")},
        {"quantity scales",
         [&](bool ja) {
             return m_preise->_Staffelpreise_Umlegen(artikelpreise(), alle, QStringLiteral("1,5"), QStringLiteral("10"),
                                                     ja);
         },
         QStringLiteral("die Staffelpreise wurden geändert.")},
        {"value copied down",
         [&](bool ja) {
             return m_preise->_Wert_Uebertragen({2, 3}, QStringLiteral("INFOTEXT"), QStringLiteral("x"), ja);
         },
         QStringLiteral("sollen die Änderungen gespeichert werden ?")},
    };
    const QString vorher = bestand();
    // Makes sure the snapshot holds data. Two empty texts would also be equal, and the comparisons
    // in the loop would then prove nothing.
    ASSERT_TRUE(vorher.startsWith(QStringLiteral("1:A-1:10"))) << vorher.toStdString();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.aufruf(false);
        EXPECT_EQ(r.art(), TErgebnisBasis::Rueckfrage);
        EXPECT_TRUE(r.Meldung().startsWith(f.frage)) << r.Meldung().toStdString();
        // The number of affected rows is known by now, yet no transaction may wait for the user,
        // since it could hold locks for as long as the question is open.
        EXPECT_FALSE(m_preise->ta_Exec->inTransaction());
        EXPECT_EQ(bestand(), vorher);
    }
    // no record number was drawn for the copies either
    EXPECT_EQ(anzahl(QStringLiteral("select gen_id(GEN_PREISE, 0) from RDB$DATABASE")), 100);

    // the decision given: the work is kept
    EXPECT_TRUE(m_preise->_Verkaufspreise_Loeschen(QStringLiteral("2"), true).ok());
    EXPECT_FALSE(m_preise->ta_Exec->inTransaction());
    // Eight rows less the one deleted.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE")), 7);
    EXPECT_EQ(m_boxen->count(), 0);

    // Opened anew after the deletion. Row 3 is still the first row, so the edits below start from
    // the customer price.
    mv::db::Query* l = artikelpreise();
    l->first();
    l->edit();
    l->fieldByName(QStringLiteral("GUELTIGVON")).setAsDateTime(QDateTime(QDate(2024, 5, 2), QTime()));
    l->fieldByName(QStringLiteral("GUELTIGBIS")).setAsDateTime(QDateTime(QDate(2024, 5, 1), QTime()));
    const TErgebnis<> r = m_preise->_Preiszeile_Pruefen(*l);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die Angaben zur Gültigkeit \r\nsind nicht korrekt!"));
    // Puts the validity right first, because a row refused for its dates would not come back with
    // the note checked below.
    l->fieldByName(QStringLiteral("GUELTIGBIS")).setAsDateTime(QDateTime(QDate(2024, 5, 2), QTime()));
    l->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QStringLiteral("B-2"));
    l->fieldByName(QStringLiteral("KUNDENNR")).setAsString(QStringLiteral("10001"));
    // the note comes back in the answer; the check opens no box
    const TErgebnis<QList<TErgebnis<>>> hinweis = m_preise->_Preiszeile_Pruefen(*l);
    ASSERT_TRUE(hinweis.ok());
    ASSERT_EQ(hinweis->size(), 1);
    // The note itself is of the refusing kind, while the result that carries it is a success.
    // Whether the row may be stored is decided by the outer result alone.
    EXPECT_EQ(hinweis->first().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(hinweis->first().Meldung().contains(QStringLiteral("einem anderen Kunden (Kd.-Nr.:10002)")));
    l->cancel();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
