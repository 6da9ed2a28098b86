// The take-over of requisitions into purchase documents.
#include <gtest/gtest.h>

#include <functional>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "platform/db/statement.h"
#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// The fixture gives each test three articles, one material and document 1. The part data are
// chosen for their edge values: X has an order-unit factor of 2, Y and material 77 have a factor
// of 0, and OHNE has supplier 0. Expected strings in the tests below depend on these values, so a
// change here shifts quantities and suppliers in several tests.
class Bedarfsuebernahme : public EinkaufTest {
protected:
    void SetUp() override
    {
        EinkaufTest::SetUp();
        // Factor 2 halves the quantity on the way into a position: a requisition of 10 is ordered
        // as 5.0.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, LIEFERANT, MEHNR) values "
                            "('X', 'Welle', 2, 10001, 1)"));
        // Factor 0 must not be divided by. The tests expect the requisition's quantity unchanged,
        // 10 staying 10.0.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, LIEFERANT, MEHNR) values "
                            "('Y', 'Buchse', 0, 10001, 1)"));
        // Supplier 0 counts as no supplier. A new document for this article is refused until a
        // test sets 10001.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, LIEFERANT) values "
                            "('OHNE', 'ohne Lieferant', 1, 0)"));
        // The material's number is numeric here, while requisitions and positions carry it as the
        // text "77".
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FAKTOR_BESTME, LIEFERANT) values "
                            "(77, 'Blech', 0, 10001)"));
        kopf(1);
    }
    // the positions of document 1: "BESTPOS:TEILENR:BMENGE:AUFTRAGNR" in order
    QString positionen(int bestNr = 1)
    {
        // The inner select sorts the rows before list() joins them. KENNZEICHEN stands directly
        // before the part number, so "1:AX:5.0:300:5" reads position 1, mark A, part X, quantity
        // 5.0, order 300, day 5. The coalesce calls matter: one null would make the whole
        // concatenation null, and list() would leave that position out unnoticed. A document
        // without positions gives an empty string.
        return scalar(QStringLiteral("select list(t, ' ') from (select BESTPOS || ':' || KENNZEICHEN || TEILENR || ':' "
                                     "|| cast(BMENGE as numeric(9, 1)) || ':' || coalesce(AUFTRAGNR, '-') || ':' || "
                                     "coalesce(extract(day from TERMIN), '-') as t from BESTPOS where BESTNR = %1 "
                                     "order by BESTPOS)")
                          .arg(bestNr))
            .toString();
    }
    // Each call builds a new service over the fixture's m_bestell, so nothing held in the service
    // object itself carries over from one take-over to the next.
    TBedarfsuebernahme uebernahme() { return TBedarfsuebernahme(m_bestell.get()); }
};

// positions taken over get the purchase account and the input tax of their
// part and supplier, as a position added by hand: the article's own rule
// before the general one; without a rule the account stays open
TEST_F(Bedarfsuebernahme, PositionsCarryTheAccountAndInputTaxOfTheirPart)
{
    // Not named again in this test: purchasing code reaches the article data through the global
    // _dataArtikel, as _Zusatzpreise_Einfuegen does.
    T_dataArtikel artikel;
    // PREISE_EK refers to accounts and tax rates by their NUMMER, not by the account number or the
    // percentage: KONTONR 91 in a rule leads to account 3400, STEUERNR 91 to 19 percent. "update
    // or insert" works whether or not the row is already there.
    exec(QStringLiteral("update or insert into KONTEN (NUMMER, KONTONR, TYP) values (91, 3400, 'EK-Kosten')"));
    exec(QStringLiteral("update or insert into KONTEN (NUMMER, KONTONR, TYP) values (92, 3200, 'EK-Waren')"));
    exec(QStringLiteral("update or insert into UST_SATZ (NUMMER, PROZENT) values (91, 19)"));
    exec(QStringLiteral("update or insert into UST_SATZ (NUMMER, PROZENT) values (92, 7)"));
    // TYP 'E' rows carry accounts, TYP 'S' rows tax rates. 901 and 903 are the general rules, 902
    // and 904 belong to Y. The account rule for Y names supplier 0 and still has to win for a
    // document of supplier 10001, while its tax rule names the supplier itself.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, ARTIKELNR, LIEFERANTENNR, KONTONR) values (901, 'E', '', 0, 91)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, ARTIKELNR, LIEFERANTENNR, KONTONR) values (902, 'E', 'Y', 0, 92)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, ARTIKELNR, LIEFERANTENNR, STEUERNR) values (903, 'S', '', 0, 91)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, ARTIKELNR, LIEFERANTENNR, STEUERNR) values (904, 'S', 'Y', 10001, "
                        "92)"));
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    anforderung(2, QStringLiteral("K"), QStringLiteral("Y"), 10, d(QDate(2026, 3, 6)));
    anforderung(3, QStringLiteral("M"), QStringLiteral("77"), 4, d(QDate(2026, 3, 7)));
    const TErgebnis<int> r = uebernahme()._In_Beleg({1, 2, 3}, 1, false);
    ASSERT_EQ(r.wertOder(-1), 3) << r.Meldung().toStdString();
    // X and material 77 have no rule of their own and fall back to 3400 and 19 percent. Y takes
    // 3200 and 7 percent from 902 and 904.
    EXPECT_EQ(scalar(QStringLiteral("select list(TEILENR || ':' || KONTO || ':' || cast(MWSTPROZ as integer), ' ') from "
                                    "(select * from BESTPOS where BESTNR = 1 order by BESTPOS)"))
                  .toString(),
              QStringLiteral("X:3400:19 Y:3200:7 77:3400:19"));
}

// With the last argument false, each requisition becomes a position of its own, numbered in the
// order of the selection, even where parts or orders repeat.
TEST_F(Bedarfsuebernahme, OnePositionPerRequisitionDividesByTheOrderUnitFactor)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), 300, 1);
    anforderung(2, QStringLiteral("K"), QStringLiteral("Y"), 10, d(QDate(2026, 3, 6)), 300, 2);
    // No order is given here, which shows as '-' in the position's string, while the 300 of the
    // other two comes back as AUFTRAGNR.
    anforderung(3, QStringLiteral("M"), QStringLiteral("77"), 4, d(QDate(2026, 3, 7)));
    const TErgebnis<int> r = uebernahme()._In_Beleg({1, 2, 3}, 1, false);
    EXPECT_EQ(r.wertOder(-1), 3) << r.Meldung().toStdString();
    // 10 / 2 = 5.0 for X. The factor 0 of Y and 77 leaves 10.0 and 4.0 as they were.
    EXPECT_EQ(positionen(), QStringLiteral("1:AX:5.0:300:5 2:AY:10.0:300:6 3:M77:4.0:-:7"));
    // The take-over also writes back to the requisitions. "1J1/1" is requisition 1, marked done,
    // pointing to document 1, position 1. This link is what later selections are checked against.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ERLEDIGT || BESTELLNR || '/' || BESTPOS, ' ') from "
                                    "(select * from ANFORDERUNG order by NUMMER)"))
                  .toString(),
              QStringLiteral("1J1/1 2J1/2 3J1/3"));
    EXPECT_EQ(scalar(QStringLiteral("select TEILEBEZ from BESTPOS where TEILENR = 'X'")).toString(), QStringLiteral("Welle"));
}

// the additional purchase prices of the document's supplier follow each
// article on a purchase order, never on an enquiry or a blanket order
TEST_F(Bedarfsuebernahme, AdditionalPurchasePricesFollowTheArticlesOfAPurchaseOrderOnly)
{
    T_dataArtikel artikel;
    // The additional article needs master data of its own, since the price row below refers to it
    // by number.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, ARTIKELBEZEICHNUNG) values "
                        "('Z-RUEST', 2, 'Rüstkosten', 'Rüstkosten')"));
    // Ties Z-RUEST to article X for supplier 10001 from quantity 0 on, at a price of 40. Material
    // 77 has no such row and so must stay without a price position.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE, "
                        "ZUSATZARTIKELNR) values (1, 'P', 'A', 'X', 10001, 0, 40, 1, 'Z-RUEST')"));
    // Document 2 differs from document 1 by its type A, document 3 by the flag J on type B. These
    // are the two kinds that must not get price positions.
    kopf(2, QStringLiteral("A"));
    kopf(3, QStringLiteral("B"), QStringLiteral("J"));
    int nummer = 0;
    // Each document gets its own pair of requisitions, (1, 2), (3, 4) and (5, 6), because a
    // requisition already taken over would be refused for the next document.
    for (const int beleg : {1, 2, 3}) {
        SCOPED_TRACE(beleg);
        anforderung(++nummer, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), 300, 1);
        anforderung(++nummer, QStringLiteral("M"), QStringLiteral("77"), 4, d(QDate(2026, 3, 7)));
        const TErgebnis<int> r = uebernahme()._In_Beleg({nummer - 1, nummer}, beleg, false);
        // The result counts the positions made from requisitions. It is 2 for document 1 as well,
        // although three rows are stored there.
        EXPECT_EQ(r.wertOder(-1), 2) << r.Meldung().toStdString();
    }
    // The price position shares BESTPOS 1 with its article and has no number of its own, so
    // material 77 still gets position 2. Its quantity is a fixed 1.0, and it carries neither order
    // nor date.
    EXPECT_EQ(positionen(1), QStringLiteral("1:AX:5.0:300:5 1:PZ-RUEST:1.0:-:- 2:M77:4.0:-:7"));
    // LIEFERKZ 'J' and the price of 40 are set by _Zusatzpreise_Einfuegen. Joined they read "J40".
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ || cast(EKPREIS as integer) from BESTPOS where BESTNR = 1 and "
                                    "KENNZEICHEN = 'P'"))
                  .toString(),
              QStringLiteral("J40"));
    EXPECT_EQ(positionen(2), QStringLiteral("1:AX:5.0:300:5 2:M77:4.0:-:7"));
    EXPECT_EQ(positionen(3), QStringLiteral("1:AX:5.0:300:5 2:M77:4.0:-:7"));
}

// With the last argument true, requisitions for the same part are added up before the division by
// the factor, and positions are numbered by the first requisition of each part.
TEST_F(Bedarfsuebernahme, SummingGivesOnePositionPerPartDatedByItsEarliestRequisition)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), 300, 1);
    anforderung(2, QStringLiteral("K"), QStringLiteral("Y"), 3, d(QDate(2026, 3, 9)), 300, 2);
    // The later requisition in the list has the earlier date and another order number, so the test
    // can tell "earliest" from "first" and shows what becomes of differing orders.
    anforderung(3, QStringLiteral("K"), QStringLiteral("X"), 6, d(QDate(2026, 3, 2)), 301, 1);
    const TErgebnis<int> r = uebernahme()._In_Beleg({1, 2, 3}, 1, true);
    EXPECT_EQ(r.wertOder(-1), 2) << r.Meldung().toStdString();
    // X: (10 + 6) / 2 = 8.0, dated the 2nd from requisition 3. The order number is dropped when
    // summing, also for Y, which has just one requisition with order 300.
    EXPECT_EQ(positionen(), QStringLiteral("1:AX:8.0:-:2 2:AY:3.0:-:9"));
    // Requisitions 1 and 3 both point to position 1, so each one stays traceable to the position
    // it went into.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ':' || BESTPOS, ' ') from (select * from ANFORDERUNG order "
                                    "by NUMMER)"))
                  .toString(),
              QStringLiteral("1:1 2:2 3:1"));
    // The check works on rows that were read, not on the selection. These requisitions are already
    // done by now and must still be read: X occurs twice in the first list, while in the second
    // the parts differ.
    EXPECT_TRUE(TBedarfsuebernahme::_Gleiche_Teile_Pruefen(uebernahme()._Anforderungen_Lesen({1, 2, 3})));
    EXPECT_FALSE(TBedarfsuebernahme::_Gleiche_Teile_Pruefen(uebernahme()._Anforderungen_Lesen({1, 2})));
}

// Each case breaks one rule. Where a bad requisition is selected together with the good
// requisition 1, a take-over that wrote before checking the whole selection would leave a position
// behind.
TEST_F(Bedarfsuebernahme, RefusedSelectionsWriteNothing)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    // Marked done from the start. It is also the single 'J' that the count at the end expects.
    anforderung(2, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), -1, -1, QStringLiteral("J"));
    // The part kind A is neither K nor M, the two kinds the other tests take over.
    anforderung(3, QStringLiteral("A"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    anforderung(4, QStringLiteral("K"), QStringLiteral("FEHLT"), 10, d(QDate(2026, 3, 5)));
    anforderung(5, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    // ERLEDIGT is not set here. A document number alone is enough for the requisition to count as
    // already processed.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 9 where NUMMER = 5"));
    // Supplier 0 in the header counts as none. The row is written directly to get a header in this
    // state.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, LIEFNR) values (2, 'B', 0)"));
    struct Fall {
        QList<int> nummern;
        int beleg;
        const char* meldung;
    };
    // The texts are fragments looked for within the message, so wording around them may change.
    // Document 99 was never created. The numbers in the texts count the offending requisitions,
    // not the selected ones: {1, 2} gives 1.
    for (const Fall& f : {Fall{{}, 1, "Bitte erst eine oder mehrere Anforderungen markieren."},
                          Fall{{1, 2}, 1, "Sie haben 1 bereits weiterverarbeitete Anforderung(en) ausgewählt"},
                          Fall{{1, 5}, 1, "Sie haben 1 bereits weiterverarbeitete"},
                          Fall{{1, 3}, 1, "Teile-Art ist falsch."},
                          Fall{{1, 4}, 1, "Teilenummer FEHLT konnte im Artikelstamm nicht gefunden werden."},
                          Fall{{1}, 2, "Sie haben in der Bestellung keinen Lieferanten eingetragen."},
                          Fall{{1}, 99, "existiert nicht"}}) {
        const TErgebnis<int> r = uebernahme()._In_Beleg(f.nummern, f.beleg, false);
        // Abgelehnt stands for a refusal by a rule, unlike Fehler, which the tests with a failing
        // database expect. Callers can tell the two apart by it.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.meldung;
        EXPECT_TRUE(r.Meldung().contains(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
    }
    // Counted over all documents, so a position written to the wrong one would be noticed too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where ERLEDIGT = 'J'")), 1);
}

// _In_Neuen_Beleg takes the supplier from the part's master data, creates the header and then
// fills it. On success it returns the new document's number, where _In_Beleg returns a count of
// positions.
TEST_F(Bedarfsuebernahme, ANewDocumentGoesToTheMasterSupplierAndIsRemovedWhenTheTakeOverFails)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    anforderung(2, QStringLiteral("K"), QStringLiteral("OHNE"), 1, d(QDate(2026, 3, 5)));
    anforderung(3, QStringLiteral("K"), QStringLiteral("FEHLT"), 1, d(QDate(2026, 3, 5)));
    const TErgebnis<int> r = uebernahme()._In_Neuen_Beleg({1}, QStringLiteral("A"), QStringLiteral("N"),
                                                          QStringLiteral("N"), false);
    const int nr = r.wertOder(-1);
    // Document 1 exists from SetUp, so a new number must be greater. The assert also stops the
    // test before the queries below would run with -1.
    ASSERT_GT(nr, 1) << r.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || BELEGART from BESTKOPF where BESTNR = %1").arg(nr)).toString(),
              QStringLiteral("10001A"));
    // The type is stored on the position as well as on the header, and the two must agree.
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART from BESTPOS where BESTNR = %1").arg(nr)).toString(),
              QStringLiteral("A"));

    const TErgebnis<int> ohne =
        uebernahme()._In_Neuen_Beleg({2}, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), false);
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(ohne.Meldung().contains(QStringLiteral("kein Lieferant"))) << ohne.Meldung().toStdString();
    // Counted before the failing call, so that the comparison below shows whether a header was
    // left behind.
    const int koepfe = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    // With a supplier in place requisition 2 no longer stands in the way, and the unknown part
    // FEHLT of requisition 3 is what makes the next call fail.
    exec(QStringLiteral("update ARTIKEL set LIEFERANT = 10001 where ARTIKELNR = 'OHNE'"));
    // The conversion to bool is false for a refusal as well as for a failure. What matters here is
    // that no header remains, not which of the two it was.
    EXPECT_FALSE(
        uebernahme()._In_Neuen_Beleg({2, 3}, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), koepfe);
}

TEST_F(Bedarfsuebernahme, PurchaseLimitStopsTheWholeTakeOver)
{
    T_dataArtikel artikel;
    limit(100);
    // 30 per order unit. The value compared with the limit is built from the divided quantity, 5 x
    // 30 = 150, which is above 100, and not from the requisition's 10.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                        "values (1, 'A', 'X', 10001, 'P', 30, 1, 0)"));
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));  // 5 x 30 = 150
    const TErgebnis<int> ueber = uebernahme()._In_Beleg({1}, 1, false);
    EXPECT_EQ(ueber.art(), TErgebnisBasis::Abgelehnt);
    // the limit's warning is the caller's to show: the service opens no box
    EXPECT_TRUE(ueber.Meldung().contains(QStringLiteral("persönliches Einkauflimit erreichen")))
        << ueber.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 0);
    // The requisition must stay open, since the second half of the test takes over the same one
    // again.
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from ANFORDERUNG")).toString(), QStringLiteral("N"));

    // below the limit the position takes the supplier's price
    exec(QStringLiteral("update USERDATEN set EKLIMIT = 1000"));
    const TErgebnis<int> darunter = uebernahme()._In_Beleg({1}, 1, false);
    EXPECT_EQ(darunter.wertOder(-1), 1) << darunter.Meldung().toStdString();
    // Checks two columns in one query: price 30 times 1000 plus total 150 gives 30150. The query
    // has no condition and relies on there being just the one position.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select EKPREIS * 1000 + GESAMT from BESTPOS")), 30 * 1000 + 150);
}

// a requisition's date before today plus the part's delivery time gets the
// note the take-over shows before it goes on; the summing take-over words
// it for a material with an exclamation mark
TEST_F(Bedarfsuebernahme, LeadTimeNoteWhenTheDateCannotBeKept)
{
    // The delivery times are in days. Y keeps none, which serves the cases without a delivery
    // time.
    exec(QStringLiteral("update ARTIKEL set LIEFERZEIT = 10 where ARTIKELNR = 'X'"));
    exec(QStringLiteral("update MATSTAMM set LIEFERZEIT = 5 where MATERIALNR = 77"));
    // Today is handed in as an argument, so the cases do not depend on the day the test runs.
    const QDate heute(2026, 3, 1);
    struct Fall {
        const char* art;
        const char* teil;
        int tage;  // the date, days after today
        bool zusammenfassen;
        const char* hinweis;
    };
    for (const Fall& f : {
             // The comparison is strict. With 10 days from 1 March the earliest date is 11 March:
             // day 9 gets the note, day 10 does not. For the material the border lies between 4
             // and 5. A part that is not in the master data gets no note, however old its date. An
             // empty text means there is nothing to show.
             Fall{"K", "X", 9, false, "Der Termin kann nicht eingehalten werden.\n\rLieferzeit: 10 Tage."},
             Fall{"K", "X", 9, true, "Der Termin kann nicht eingehalten werden.\n\rLieferzeit: 10 Tage."},
             Fall{"K", "X", 10, false, ""},
             Fall{"M", "77", 4, false, "Der Termin kann nicht eingehalten werden.\n\rLieferzeit: 5 Tage."},
             Fall{"M", "77", 4, true, "Der Termin kann nicht eingehalten werden!\n\rLieferzeit: 5 Tage."},
             Fall{"M", "77", 5, true, ""},
             // without a delivery time only a date already past
             Fall{"K", "Y", 0, false, ""},
             Fall{"K", "Y", -1, false, "Der Termin kann nicht eingehalten werden.\n\rLieferzeit: 0 Tage."},
             Fall{"K", "GIBTESNICHT", -5, false, ""},
         }) {
        SCOPED_TRACE(std::string(f.teil) + " " + std::to_string(f.tage) + (f.zusammenfassen ? " summing" : ""));
        // The row is built by hand and never stored. The note needs just the part's kind, its
        // number and the date from it.
        TAnforderungZeile z;
        z.TeileArt = QLatin1String(f.art);
        z.TeileNr = QLatin1String(f.teil);
        z.Termin = heute.addDays(f.tage).startOfDay();
        EXPECT_EQ(uebernahme()._Lieferzeit_Hinweis(z, f.zusammenfassen, heute), QString::fromUtf8(f.hinweis));
    }
}

// The database refusing the positions: the take-over fails with the
// database's text, nothing is shown, the requisitions stay open and a new
// document goes again.
TEST_F(Bedarfsuebernahme, ADatabaseFailureIsAnsweredNotShown)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    exec(QStringLiteral("create exception E_BESTPOS_TEST 'Position gesperrt'"));
    // The trigger lets the checks pass and makes the insert itself fail, so the failure comes at
    // the moment of writing and not from a rule.
    exec(QStringLiteral("create trigger TEST_BESTPOS for BESTPOS before insert as begin exception E_BESTPOS_TEST; end"));
    const int koepfe = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    // Both ways use requisition 1. The second round is possible only because the first failure
    // leaves it open.
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu);
        const TErgebnis<int> r = neu ? uebernahme()._In_Neuen_Beleg({1}, QStringLiteral("B"), QStringLiteral("N"),
                                                                    QStringLiteral("N"), false)
                                     : uebernahme()._In_Beleg({1}, 1, false);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The message starts with the text for the user. The database's own text is in Detail,
        // where the caller can show or log it.
        EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Erzeugen der Bestellung.\r\n")));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Position gesperrt")));
    }
    // The new document's header is gone again after its position was refused.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), koepfe);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from ANFORDERUNG")).toString(), QStringLiteral("N"));
    // Neither a message box nor an error report may come from the service. Showing the result is
    // left to whoever called it.
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichtTexte().isEmpty());
}

// A material's certificate status that cannot be read is the answer and
// stops the step: no position is written with a status of 0.
TEST_F(Bedarfsuebernahme, ACertificateStatusThatCannotBeReadStopsInsteadOfStoringZero)
{
    T_dataMaterial material;
    anforderung(1, QStringLiteral("M"), QStringLiteral("77"), 4, d(QDate(2026, 3, 7)));
    kopf(2);
    // The source for the copy case: document 2 with one position for material 77, so copying has
    // to read the same status.
    position(201, 2, 1, QStringLiteral("77"), 3, QStringLiteral("null"), QStringLiteral("M"));
    // A column cannot be dropped while other database objects depend on it, so these go first.
    dropDependents(QStringLiteral("MATSTAMM"));
    // Without the column the read fails with a database error. A null in it would be a value that
    // can be read and would not test this.
    exec(QStringLiteral("alter table MATSTAMM drop WPZ_STATUS"));
    const QString fehler = QStringLiteral("Fehler beim Ermitteln des WPZ-Status für Material: 77\r\n");
    // The steps return different value types. Wrapping each in TErgebnis<> drops the value and
    // keeps kind and message, so one loop can check them.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> schritt;
    } faelle[] = {
        {"requisitions taken over", [&] { return TErgebnis<>(uebernahme()._In_Beleg({1}, 1, false)); }},
        {"part data",
         [&] {
             // The defaults come first and the fields the step needs are set after them, in the
             // same order as _Zusatzpreise_Einfuegen does it.
             TBestellposition p;
             T_dataBestell::_BestPos_Vorbelegen(p);
             p.BESTNR = 1;
             p.LIEFNR = 10001;
             p.KENNZEICHEN = QStringLiteral("M");
             p.TEILENR = QStringLiteral("77");
             p.BMENGE = 1;
             return TErgebnis<>(m_bestell->_Teiledaten_Uebernehmen(p, QStringLiteral("B")));
         }},
        {"document copied", [&] { return TErgebnis<>(m_bestell->_Beleg_Kopieren(2, QStringLiteral("KOPIEREN"))); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(fehler)) << r.Meldung().toStdString();
    }
    EXPECT_EQ(positionen(), QString());
    // The headers of documents 1 and 2 are left, so the failed copy has not left a third one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), 2);
    // The one remaining position is number 201, the source of the copy.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 1);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichtTexte().isEmpty());
}

// A value of a position that cannot be read is answered and stops the
// step; it never stands in as 0 in a stored position.
TEST_F(Bedarfsuebernahme, AValueThatCannotBeReadStopsInsteadOfStoringZero)
{
    T_dataArtikel artikel;
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, ARTIKELBEZEICHNUNG) values "
                        "('Z-RUEST', 2, 'Rüstkosten', 'Rüstkosten')"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE, "
                        "ZUSATZARTIKELNR) values (1, 'P', 'A', 'X', 10001, 0, 40, 1, 'Z-RUEST')"));
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), 300, 1);
    // With a procedure name that does not exist, the calculation of the order value fails, while
    // articles, prices and positions can still be read and written.
    _dataGlobal->stpGet_Bestwert->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    const QString fehler = QStringLiteral("Fehler beim Ermitteln des Bestellwerts.\r\n");

    // GESAMT 11 and SUMME 12 match neither 0 nor the 4 x 2.5 = 10 a calculation might give, so an
    // overwritten field is noticed whatever was put into it.
    auto position = [] {
        TBestellposition p;
        T_dataBestell::_BestPos_Vorbelegen(p);
        p.BESTNR = 1;
        p.LIEFNR = 10001;
        p.KENNZEICHEN = QStringLiteral("A");
        p.TEILENR = QStringLiteral("X");
        p.BMENGE = 4;
        p.EKPREIS = 2.5;
        p.GESAMT = 11;
        p.SUMME = 12;
        return p;
    };
    struct Fall {
        const char* name;
        std::function<TErgebnis<>(TBestellposition&)> schritt;
    };
    // Three entry points that each lead to the value calculation. They get the position by
    // reference because they write their results into it.
    const Fall faelle[] = {
        {"value", [&](TBestellposition& p) { return TErgebnis<>(m_bestell->_Positionswert_Berechnen(p, 1)); }},
        {"price and value",
         [&](TBestellposition& p) { return TErgebnis<>(m_bestell->_Preis_Und_Wert(p, QStringLiteral("B"))); }},
        {"part data",
         [&](TBestellposition& p) { return TErgebnis<>(m_bestell->_Teiledaten_Uebernehmen(p, QStringLiteral("B"))); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh position for each case, so that changes made by one step do not reach the next.
        TBestellposition p = position();
        const TErgebnis<> r = f.schritt(p);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(fehler)) << r.Meldung().toStdString();
        // On failure the position keeps its old amounts. A caller that goes on holding it does not
        // end up with half-calculated values.
        EXPECT_EQ(p.GESAMT, 11);
        EXPECT_EQ(p.SUMME, 12);
    }
    // a part that is not there is no failure
    TBestellposition unbekannt = position();
    unbekannt.TEILENR = QStringLiteral("GIBTS-NICHT");
    const TErgebnis<bool> teil = m_bestell->_Teiledaten_Uebernehmen(unbekannt, QStringLiteral("B"));
    // The result has three outcomes: failure, ok with false for an unknown part, and ok with true.
    // The assert must come before the dereference, which needs an ok result.
    ASSERT_TRUE(teil.ok());
    EXPECT_FALSE(*teil);

    // the additional prices and the take-over write nothing
    const TErgebnis<int> zusatz = m_bestell->_Zusatzpreise_Einfuegen(1, 1, 10001, QStringLiteral("X"), 1);
    // The price row for Z-RUEST is found, but its value is calculated before the insert, so the
    // failure comes before anything is stored.
    EXPECT_EQ(zusatz.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(zusatz.Meldung().startsWith(fehler));
    const TErgebnis<int> r = uebernahme()._In_Beleg({1}, 1, false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(fehler)) << r.Meldung().toStdString();
    // Reached after both the direct call and the take-over, so this one check covers the positions
    // of both.
    EXPECT_EQ(positionen(1), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where ERLEDIGT = 'J'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The new document cannot be removed after its positions failed: the
// take-over's failure is still the answer, and the user learns from it that
// the document stays (the deletion's message and the database's text).
TEST_F(Bedarfsuebernahme, ANewDocumentThatCannotBeRemovedIsToldWithTheFailure)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    exec(QStringLiteral("create exception E_BESTPOS_TEST 'Position gesperrt'"));
    // Two triggers work together: this one makes the positions fail, which starts the removal of
    // the new header, and the one on BESTKOPF then refuses that removal.
    exec(QStringLiteral("create trigger TEST_BESTPOS for BESTPOS before insert as begin exception E_BESTPOS_TEST; end"));
    exec(QStringLiteral("create exception E_BESTKOPF_TEST 'Kopf gesperrt'"));
    exec(QStringLiteral("create trigger TEST_BESTKOPF for BESTKOPF before delete as begin exception E_BESTKOPF_TEST; end"));
    const int koepfe = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    const TErgebnis<int> r =
        uebernahme()._In_Neuen_Beleg({1}, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Erzeugen der Bestellung.\r\n")))
        << r.Meldung().toStdString();
    // The deletion's message follows on a line of its own after the take-over's message, so the
    // first cause stays at the front.
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("\r\nFehler beim Löschen des Belegs.\r\n")))
        << r.Meldung().toStdString();
    // The deletion's database text goes into the message, since Detail is already taken by the
    // text of the first failure.
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("Kopf gesperrt"))) << r.Meldung().toStdString();
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Position gesperrt"))) << r.Detail().toStdString();
    // One header more than before: the document really stays, as the message tells the user.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), koepfe + 1);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}
