// Purchase positions from marked order positions: numbered in marking
// order, linked to the customer order, priced from the article's purchase
// price of the supplier.
#include <gtest/gtest.h>

#include <memory>

#include "articles/daten/dataartikel.h"
#include "orders/aktionen/auftragsaufgaben.h"
#include "orders/aktionen/neuerbeleg.h"
#include "orders/aktionen/qualitaetsbelege.h"
#include "orders/daten/neueposition.h"
#include "orders/daten/tests/auftragtest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/databestell.h"

using namespace auftragaktionen;

namespace {

// Checks against a test database how marked order positions become purchase positions, and also
// the inspection report prefill, the price kind of an article type and the task query of an order.
// The fixture sets up order 900 with three article positions and points the global data objects at
// instances it owns. The purchase tests first make a purchase order, then pass record numbers in
// marking order and compare the rows in BESTPOS. The tests that change prices, texts or tables do
// so on top of these rows.
class Bestellung_Aus_Auftrag : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        // The base comes first because the helpers below need what it sets up.
        AuftragTest::SetUp();
        m_bestell = std::make_unique<T_dataBestell>();
        // The global is a plain pointer; m_bestell owns the object and has to outlive its use.
        _dataBestell = m_bestell.get();
        m_artikel = std::make_unique<T_dataArtikel>();
        _dataArtikel = m_artikel.get();
        kopf(900, QStringLiteral("Auftrag"));
        zeile(1, 900, 1, QStringLiteral("A"), QStringLiteral("A-1"), 10);
        zeile(2, 900, 2, QStringLiteral("A"), QStringLiteral("A-2"), 3);
        zeile(3, 900, 3, QStringLiteral("A"), QStringLiteral("A-3"), 2);
        // Only A-1 gets an article record. All positions get the same text, so a test can tell
        // whether a description came from the master or from the position.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ) values ('A-1', 1, 'Welle aus dem Stamm')"));
        exec(QStringLiteral("update AUFPOS set ARTIKELBEZ = 'Text der Position'"));
    }
    void TearDown() override
    {
        // The reverse of SetUp: each global is cleared before its object goes, and the base is
        // taken down last.
        _dataArtikel = nullptr;
        m_artikel.reset();
        _dataBestell = nullptr;
        m_bestell.reset();
        AuftragTest::TearDown();
    }
    std::unique_ptr<T_dataBestell> m_bestell;
    std::unique_ptr<T_dataArtikel> m_artikel;
};

TEST_F(Bestellung_Aus_Auftrag, PositionsInMarkingOrderLinkedToTheOrder)
{
    // A failure turns into -1, which the assertion below catches before the number is used.
    const int nr = _Bestellung_Anlegen(-1).wertOder(-1);
    ASSERT_GT(nr, 0);
    // Record 99 does not exist; it is passed over and not counted, hence 3 for four numbers.
    EXPECT_EQ(_Bestellpositionen_Anlegen(nr, -1, {3, 1, 2, 99}).wertOder(-1), 3);
    // An empty list means that nothing was reported along the way; if not, the texts appear in the
    // test's output.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    const auto wert = [this, nr](const char* spalte, int bestpos) {
        return feld(QStringLiteral("BESTPOS"), QLatin1String(spalte),
                    QStringLiteral("BESTNR = %1 and BESTPOS = %2").arg(nr).arg(bestpos));
    };
    // positions 1, 2, 3 follow the marking order, not the order's positions
    const int aufpos[] = {3, 1, 2};
    // Runs parallel to aufpos: purchase position 1 comes from order position 3 with quantity 2,
    // position 2 from order position 1 with 10.
    const double menge[] = {2, 10, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wert("AUFPOS", i + 1).toInt(), aufpos[i]);
        EXPECT_EQ(wert("AUFTRAGNR", i + 1).toInt(), 900);
        EXPECT_EQ(wert("AUFART", i + 1).toString(), QStringLiteral("K"));
        EXPECT_EQ(wert("KENNZEICHEN", i + 1).toString(), QStringLiteral("A"));
        EXPECT_DOUBLE_EQ(wert("BMENGE", i + 1).toDouble(), menge[i]);
    }
    // the description of the article master, else the position's
    EXPECT_EQ(wert("TEILEBEZ", 2).toString(), QStringLiteral("Welle aus dem Stamm"));
    // Purchase position 1 is A-3, which has no article record, so the position's own text stays.
    EXPECT_EQ(wert("TEILEBEZ", 1).toString(), QStringLiteral("Text der Position"));
}

TEST_F(Bestellung_Aus_Auftrag, NoDocumentNoPositions)
{
    // Document number 0 has to be refused before anything is written, although position 1 exists.
    EXPECT_FALSE(_Bestellpositionen_Anlegen(0, -1, {1}).ok());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BESTPOS")).toInt(), 0);
}

TEST_F(Bestellung_Aus_Auftrag, OrderTextAndAdditionalPurchasePricesFollowEachPosition)
{
    // A-1: an own price of supplier 7 with an order text and one price
    // article (set-up costs); A-2: a price article without order text
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, ARTIKELBEZEICHNUNG) "
                        "values ('Z-RUEST', 2, 'Rüstkosten', 'Rüstkosten')"));
    struct Preis {
        int nummer;
        const char* artikel;
        int lieferant;
        const char* zusatz;
        double wert, preismenge;
        const char* text;
    };
    // Row 1 is the own price of A-1, row 2 its price article from the same supplier. Row 3 belongs
    // to supplier 8 and must not turn up. Row 4 gives A-2 a price article whose empty order text
    // nullif stores as null.
    for (const Preis& p : {Preis{1, "A-1", 7, "", 12.5, 1, "Welle nach Zeichnung 4711"},
                           Preis{2, "A-1", 7, "Z-RUEST", 40, 1, "Rüsten einmalig"},
                           Preis{3, "A-1", 8, "Z-RUEST", 99, 1, "anderer Lieferant"},
                           Preis{4, "A-2", 7, "Z-RUEST", 30, 1, ""}})
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, "
                            "PREISMENGE, ZUSATZARTIKELNR, BESTELLTEXT) values (%1, 'P', 'A', '%2', %3, 0, %4, %5, "
                            "'%6', nullif('%7', ''))")
                 .arg(p.nummer)
                 .arg(QLatin1String(p.artikel))
                 .arg(p.lieferant)
                 .arg(p.wert)
                 .arg(p.preismenge)
                 .arg(QLatin1String(p.zusatz), QString::fromUtf8(p.text)));
    const int nr = _Bestellung_Anlegen(7).wertOder(-1);
    ASSERT_GT(nr, 0);
    // Supplier 7 is passed again here, as it selects the purchase prices for the positions.
    EXPECT_EQ(_Bestellpositionen_Anlegen(nr, 7, {1, 2, 3}).wertOder(-1), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    const auto zeilen = [this, nr](const QString& bedingung) {
        return scalar(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1 and %2").arg(nr).arg(bedingung))
            .toInt();
    };
    // three article positions and two price positions of supplier 7 only
    EXPECT_EQ(zeilen(QStringLiteral("KENNZEICHEN = 'A'")), 3);
    // One from price row 2 for A-1 and one from row 4 for A-2; row 3 of supplier 8 would make it
    // three.
    EXPECT_EQ(zeilen(QStringLiteral("KENNZEICHEN = 'P'")), 2);
    // KENNZEICHEN is part of the key here, because an article position and its price position
    // share one BESTPOS.
    const auto wert = [this, nr](const char* spalte, int bestpos, const char* kennzeichen) {
        return feld(QStringLiteral("BESTPOS"), QLatin1String(spalte),
                    QStringLiteral("BESTNR = %1 and BESTPOS = %2 and KENNZEICHEN = '%3'")
                        .arg(nr)
                        .arg(bestpos)
                        .arg(QLatin1String(kennzeichen)));
    };
    // the supplier's order text replaces the master description
    EXPECT_EQ(wert("TEILEBEZ", 1, "A").toString(), QStringLiteral("Welle nach Zeichnung 4711"));
    EXPECT_DOUBLE_EQ(wert("EKPREIS", 1, "A").toDouble(), 12.5);
    // the price positions stand under their article's number
    EXPECT_EQ(wert("TEILENR", 1, "P").toString(), QStringLiteral("Z-RUEST"));
    // The order text wins over the description 'Rüstkosten' of the price article.
    EXPECT_EQ(wert("TEILEBEZ", 1, "P").toString(), QStringLiteral("Rüsten einmalig"));
    EXPECT_DOUBLE_EQ(wert("EKPREIS", 1, "P").toDouble(), 40);
    // The price position counts once, although 10 pieces of A-1 are ordered.
    EXPECT_DOUBLE_EQ(wert("BMENGE", 1, "P").toDouble(), 1);
    EXPECT_EQ(wert("LIEFERKZ", 1, "P").toString(), QStringLiteral("J"));
    // without order text the price article's description
    EXPECT_EQ(wert("TEILEBEZ", 2, "P").toString(), QStringLiteral("Rüstkosten"));
    EXPECT_DOUBLE_EQ(wert("EKPREIS", 2, "P").toDouble(), 30);
    // A-3 has no purchase price at all, so no price position may stand under it.
    EXPECT_EQ(zeilen(QStringLiteral("BESTPOS = 3 and KENNZEICHEN = 'P'")), 0);
}

// a purchase price that cannot be read stops before its position: no position
// with a price of 0; the failure is answered
TEST_F(Bestellung_Aus_Auftrag, APriceThatCannotBeReadWritesNoPosition)
{
    // The purchase order is made while the table still exists, so the only thing left to fail is
    // the reading of the price.
    const int nr = _Bestellung_Anlegen(7).wertOder(-1);
    ASSERT_GT(nr, 0);
    dropTableWithDependents(QStringLiteral("PREISE_EK"));
    const TErgebnis<int> r = _Bestellpositionen_Anlegen(nr, 7, {1, 2});
    // The failure has to come back as the result with a message; the last check makes sure it was
    // not reported a second way.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(r.Meldung().isEmpty());
    // Two positions were asked for, and not even the first may be there.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(nr)).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Gives head, position and article distinguishable values, so that a value taken from the wrong
// column shows up.
TEST_F(Bestellung_Aus_Auftrag, FirstArticleReportPrefilledFromPositionHeadAndArticle)
{
    exec(QStringLiteral("update AUFSTAMM set NAME = 'Muster GmbH', BEZEICHNUNG = 'Werk Nord', STRASSE = 'Hauptstraße 1', "
                        "PLZ_ORT = '12345 Musterstadt' where AUFTRAGNR = 900"));
    // The blanks around the number are there to show that the prefill trims it.
    exec(QStringLiteral("update AUFPOS set BESTELLNR = ' K-4711 ' where NUMMER = 1"));
    exec(QStringLiteral("update ARTIKEL set ARTIKELBEZEICHNUNG = 'Welle', ARTIKELNR_FREMD = 'KD-W1' where ARTIKELNR = "
                        "'A-1'"));
    const std::optional<TErstmusterVorbelegung> v = _Erstmuster_Vorbelegung(900, 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    // Has to stop the test when empty, as the lines below dereference the optional.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->AuftragNr, 900);
    EXPECT_EQ(v->AuftragPos, 1);
    EXPECT_EQ(v->BestellNr, QStringLiteral("K-4711"));
    EXPECT_EQ(v->ArtikelNr, QStringLiteral("A-1"));
    EXPECT_EQ(v->ArtikelBez, QStringLiteral("Welle"));
    // Not set in this test; it comes from the head the fixture made.
    EXPECT_EQ(v->KundeNummer, QStringLiteral("20001"));
    EXPECT_EQ(v->KundeName, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(v->KundeBezeichnung, QStringLiteral("Werk Nord"));
    EXPECT_EQ(v->KundeStrasse, QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(v->KundePlzOrt, QStringLiteral("12345 Musterstadt"));
    EXPECT_EQ(v->ArtikelNrFremd, QStringLiteral("KD-W1"));
    // _Erstmuster_Vorbelegung assigns none of these switches, nor the sample count and weight, so
    // the checks down to Mustergewicht hold the defaults of the struct in place.
    EXPECT_TRUE(v->Erstmusterpruefbericht);
    EXPECT_TRUE(v->Erstbemusterung);
    EXPECT_FALSE(v->Nachbemusterung);
    EXPECT_FALSE(v->Neuteil);
    EXPECT_TRUE(v->AnlagenMasspruefung);
    EXPECT_FALSE(v->AnlagenFunktionspruefung);
    EXPECT_EQ(v->AnzahlMuster, 1);
    EXPECT_DOUBLE_EQ(v->Mustergewicht, 0.0);
    EXPECT_EQ(v->StandDatum, QDate::currentDate());
    // a position that does not exist gives nothing to prefill
    EXPECT_FALSE(_Erstmuster_Vorbelegung(900, 9).has_value());
}

} // namespace

// Needs no database, hence a plain TEST without the fixture.
TEST(Artikelposition, PriceKindOfTheArticleType)
{
    // Six article types share price kind "A"; the type is printed on failure because the loop
    // hides which one it was.
    for (const char* t : {"A", "B", "E", "K", "R", "D"})
        EXPECT_EQ(auftragaktionen::_Preisart_Von_Artikeltyp(QLatin1String(t)), QStringLiteral("A")) << t;
    EXPECT_EQ(auftragaktionen::_Preisart_Von_Artikeltyp(QStringLiteral("P")), QStringLiteral("P"));
    EXPECT_EQ(auftragaktionen::_Preisart_Von_Artikeltyp(QStringLiteral("T")), QStringLiteral("T"));
}

TEST_F(Bestellung_Aus_Auftrag, TasksOfExactlyThisOrder)
{
    using namespace auftragaktionen;
    struct Aufgabe {
        int nummer, kz;
        const char* text;
        const char* empfaenger;
        const char* erledigt;
    };
    // Tasks 1 and 2 are open ones of order 900, task 5 a finished one. Task 3 has the text "9000",
    // which a comparison by prefix would wrongly find, and task 4 has another BETREFF_KZ. The due
    // date is today plus the number, so order by date and order by number agree.
    for (const Aufgabe& a : {Aufgabe{1, 1, "900", "ANNA", "N"}, Aufgabe{2, 1, "900", "BERT", "N"},
                             Aufgabe{3, 1, "9000", "ANNA", "N"}, Aufgabe{4, 2, "900", "ANNA", "N"},
                             Aufgabe{5, 1, "900", "ANNA", "J"}})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, ERLEDIGT, TERMIN) "
                            "values (%1, %2, '%3', '%4', '%5', CURRENT_DATE + %1)")
                 .arg(a.nummer)
                 .arg(a.kz)
                 .arg(QLatin1String(a.text), QLatin1String(a.empfaenger), QLatin1String(a.erledigt)));
    // Runs the query as a caller would: the SQL text with its values bound by name, in a
    // transaction of its own, and returns the record numbers in the order delivered.
    const auto nummern = [this](const TAuftragsaufgaben& a) {
        QStringList l;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.start();
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(&t);
        q.setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.open();
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        t.commit();
        return l;
    };
    // With 0 as the last argument only open tasks come, for every recipient.
    EXPECT_EQ(nummern(_Auftrag_Aufgaben_Abfrage(900, false, QString(), 0)), (QStringList{"1", "2"}));
    // Restricted to ANNA, which drops task 2; the 2 lets open and finished tasks through, so 5
    // joins 1.
    EXPECT_EQ(nummern(_Auftrag_Aufgaben_Abfrage(900, true, QStringLiteral("ANNA"), 2)), (QStringList{"1", "5"}));
    // The 1 leaves finished tasks only.
    EXPECT_EQ(nummern(_Auftrag_Aufgaben_Abfrage(900, false, QString(), 1)), QStringList{"5"});
}
