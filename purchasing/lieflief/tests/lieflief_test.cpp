// Delivery notes to suppliers: what saving, changing and deleting a
// position books by the note's kind, the returns set done, and the head.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include "core/data/testing/werterledigt.h"
#include "purchasing/daten/tests/einkauftest.h"
#include "purchasing/lieflief/datalieflief.h"
#include "purchasing/lieflief/liefliefpaletten.h"
#include "platform/vcl/scriptedmessages.h"
#include "stock/daten/datalager.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/aenderungsdienst.h"

using mv::testing::wertErledigt;

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace {

// Gives each test a note service and a stock service over the same small data set: one article,
// one storage location, one supplier. The helpers turn the booked rows into one line of text, so a
// test can compare the amounts, their signs and their order in a single expectation.
class LiefLief : public mv::testing::EinkaufTest {
protected:
    void SetUp() override
    {
        EinkaufTest::SetUp();
        // The note service reaches stock through the registered interface, so this has to happen
        // before the first position with a stock booking is saved.
        Schnittstellen_Lager_Registrieren(Formularregister());
        // With both settings off a booking that would make stock negative is refused; the test for
        // the question switches them on for itself.
        m_dg->LAGERBESTANDMINUSERLAUBT = false;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
        m_lager = std::make_unique<T_dataLager>();
        m_ll = std::make_unique<T_dataLiefLief>();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle 1')"));
        // The article is a stock part ('J') with storage location 1, the same location the opening
        // stock is booked to below.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('A-1', 'Welle', "
                            "'J', 1)"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, PLZ, ORT) values (10001, 'WEBER', 'Weber "
                            "GmbH', '12345', 'Musterstadt')"));
        // 100 in stock
        TLagerbewegung b;
        b.TeileArt = QStringLiteral("A");
        b.TeileNr = QStringLiteral("A-1");
        b.Menge = 100;
        b.LagerortNr = 1;
        // If the opening stock cannot be booked, googletest skips the test body, so no test runs
        // on a wrong starting quantity.
        ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp: first the two services, then the registered
        // interfaces, and the base fixture last.
        m_ll.reset();
        m_lager.reset();
        Schnittstellen().Dienste_Freigeben();
        EinkaufTest::TearDown();
    }
    // Makes a note for the known supplier with purchase order "100". A failure gives -1, which the
    // ASSERT_GT(..., 0) checks in the tests catch.
    int schein(const QString& art)
    {
        return m_ll->_Neuer_Lieferscheinkopf(10001, QStringLiteral("100"), QString(), art).wertOder({-1, {}}).Nr;
    }
    // NUMMER stays -1, so saving the result inserts a new position. Without bestNr and bestPos the
    // position belongs to no purchase order, which matters for the receipt rows of a return.
    static TLiefLiefPosition pos(int schein, double menge, int bestNr = -1, int bestPos = -1)
    {
        TLiefLiefPosition p;
        p.LIEFERSCHEINNR = schein;
        p.ARTIKELNR = QStringLiteral("A-1");
        p.LMENGE = menge;
        p.BESTNR = bestNr;
        p.BESTPOS = bestPos;
        return p;
    }
    // the stock movements of the notes, in order
    QString bewegungen()
    {
        // The document kind 'V' leaves out the opening stock of 100. The inner select sorts the
        // rows because list() joins them in the order they arrive; with no rows the result is an
        // empty text.
        return scalar(QStringLiteral("select list(cast(MENGE as integer), ' ') from (select MENGE from LAGERBEW where "
                                     "BELEGART = 'V' order by NUMMER)"))
            .toString();
    }
    QString eingaenge()
    {
        // Each row reads as quantity, booking type and remark, such as "-3RLB:Rücksendung 7", with
        // "|" between rows. A sent quantity is negative and its reversal positive.
        return scalar(QStringLiteral("select list(cast(LMENGE as integer) || BUCHUNGTYP || ':' || BEMERKUNG, '|') from "
                                     "(select * from LIEFBEST order by NUMMER)"))
            .toString();
    }
    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<T_dataLiefLief> m_ll;
};

TEST_F(LiefLief, ANewHeadTakesTheSupplierAndTheKind)
{
    const int nr = schein(QString());
    ASSERT_GT(nr, 0);
    // In SQL a null in any joined column makes the whole text null, so this one comparison also
    // fails when a single head column was left unfilled. The empty kind given above has to arrive
    // as "Beistellteile".
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERANT || '|' || NAME || '|' || PLZ_ORT || '|' || BESTELLNR || '|' || "
                                    "LIEFERSCHEINART from LIEFKOPFLIEFERANT where LIEFSCHNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("10001|Weber GmbH|12345 Musterstadt|100|Beistellteile"));
    EXPECT_GT(schein(QString()), nr);
    // Only neighbours are merged: the second 4712 goes, while the 4711 at the end stays because
    // another number stands before it.
    EXPECT_EQ(T_dataLiefLief::_Bestellnummern_Text({4711, 4712, 4712, 4711}), QStringLiteral("4711 4712 4711"));
}

// Each save books only the difference to the stored quantity. 5 sent books -5, the change to 7
// books -2, the change to 4 brings 3 back, and deleting brings back the remaining 4. The four
// movements add up to 0.
TEST_F(LiefLief, PartsProvidedWithStockBookingFollowTheQuantity)
{
    const int s = schein(QStringLiteral("Beistellteile_mit_Lagerbuchung"));
    TLiefLiefPosition p = pos(s, 5, 100, 1);
    // The number is put back into p, so the saves in the loop change this position; with -1 left
    // in place each of them would insert another one.
    p.NUMMER = m_ll->_Position_Speichern(p).wertOder(-1);
    ASSERT_GT(p.NUMMER, 0);
    for (double m : {7.0, 4.0}) {
        p.LMENGE = m;
        ASSERT_EQ(m_ll->_Position_Speichern(p).wertOder(-1), p.NUMMER);
    }
    ASSERT_TRUE(m_ll->_Position_Loeschen(p.NUMMER).wertOder(false));
    EXPECT_EQ(bewegungen(), QStringLiteral("-5 -2 3 4"));
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNG from LAGERBEW where BELEGART = 'V' rows 1")).toString(),
              QStringLiteral("Lief.Lieferant %1").arg(s));
    // This kind moves stock but writes no goods-receipt row, although the position names purchase
    // order 100.
    EXPECT_TRUE(eingaenge().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LiefLief, ReturnsBookReceiptRowsAndStockAsTheirKindSays)
{
    // One kind of note with the bookings expected after a position of 3 was saved and deleted
    // again: the stock movements and the receipt rows as the two helpers print them.
    struct Fall {
        const char* art;
        int bestNr;
        QString lager;
        QString eingang;  // %1: note number
    };
    // The second and third rows differ only in the purchase order: without one (-1) the return
    // writes no receipt row either. A kind the service does not know books nothing, just like
    // "Beistellteile".
    const QList<Fall> faelle{
        {"Ruecksendung_ohne_Lagerbuchung", 100, QStringLiteral("-3 3"),
         QStringLiteral("-3RLB:Rücksendung %1|3RLB:Rücksendung gelöscht")},
        {"Ruecksendung_mit_Lagerbuchung", 100, QString(), QStringLiteral("-3RMB:Rücksendung %1|3RMB:Rücksendung gelöscht")},
        {"Ruecksendung_mit_Lagerbuchung", -1, QString(), QString()},
        {"Beistellteile", 100, QString(), QString()},
        {"Unbekannt", 100, QString(), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // Emptied for each case, because the helpers read the whole table and would otherwise list
        // the rows of the case before. The opening stock stays, since it is not of kind 'V'.
        exec(QStringLiteral("delete from LIEFBEST"));
        exec(QStringLiteral("delete from LAGERBEW where BELEGART = 'V'"));
        const int s = schein(QLatin1String(f.art));
        const int n = m_ll->_Position_Speichern(pos(s, 3, f.bestNr, 2)).wertOder(-1);
        ASSERT_GT(n, 0);
        ASSERT_TRUE(m_ll->_Position_Loeschen(n).wertOder(false));
        EXPECT_EQ(bewegungen(), f.lager);
        // The note number is put in only where the text has a place for it; QString::arg on a text
        // without "%1" prints a warning.
        EXPECT_EQ(eingaenge(), f.eingang.contains(QLatin1String("%1")) ? f.eingang.arg(s) : f.eingang);
    }
    // a position without article number books nothing
    exec(QStringLiteral("delete from LIEFBEST"));
    // The same kind and quantity that book both stock and receipt in the table above. Without the
    // article number the position itself is still saved, only its bookings are left out.
    TLiefLiefPosition ohne = pos(schein(QStringLiteral("Ruecksendung_ohne_Lagerbuchung")), 3, 100, 2);
    ohne.ARTIKELNR.clear();
    ASSERT_GT(m_ll->_Position_Speichern(ohne).wertOder(-1), 0);
    EXPECT_TRUE(eingaenge().isEmpty());
}

TEST_F(LiefLief, ARefusedStockBookingSavesNothingAndDeletingANoteReversesItsBookings)
{
    const int s = schein(QStringLiteral("Ruecksendung_ohne_Lagerbuchung"));
    // more than is in stock: the stock's refusal is the answer, no box
    // opens, neither position nor receipt row
    const TErgebnis<int> zuviel = m_ll->_Position_Speichern(pos(s, 150, 100, 2));
    // 150 against a stock of 100 would leave -50, and SetUp has forbidden negative stock. The
    // checks below then look at the position and the receipt row, since both would remain if the
    // booking did not share their transaction.
    EXPECT_EQ(zuviel.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(zuviel.Meldung().startsWith(QStringLiteral("Die Lagerbuchung für Teil A-1 würde einen negativen")))
        << zuviel.Meldung().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT")), 0);
    EXPECT_TRUE(eingaenge().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);

    ASSERT_GT(m_ll->_Position_Speichern(pos(s, 10, 100, 2)).wertOder(-1), 0);
    ASSERT_GT(m_ll->_Position_Speichern(pos(s, 5, 100, 2)).wertOder(-1), 0);
    // The caller gives no position number within the note; saving hands out 1 and 2 in the order
    // of the calls.
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERSCHEINPOS) from (select LIEFERSCHEINPOS from LIEFPOSLIEFERANT "
                                    "order by NUMMER)"))
                  .toString(),
              QStringLiteral("1,2"));
    ASSERT_TRUE(m_ll->_Lieferschein_Loeschen(s).wertOder(false));
    // Deleting the note walks its positions and reverses each one by itself, so the reversals come
    // as 10 and 5 and not as one sum of 15.
    EXPECT_EQ(bewegungen(), QStringLiteral("-10 -5 10 5"));
    // The way back is complete: 100 - 10 - 5 + 10 + 5 gives 100 in stock, and the receipt rows add
    // up to 0.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 100);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(LMENGE) from LIEFBEST")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPFLIEFERANT where LIEFSCHNR = %1").arg(s)), 0);
}

// Negative stock the settings allow with a warning: saving asks (nothing
// saved yet) and saves and books once the user agreed.
TEST_F(LiefLief, NegativeStockWithAWarningIsAskedBeforeThePositionIsSaved)
{
    // Negative stock is allowed but has to be announced. This pair of settings turns the refusal
    // of the test before into a question.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    const int s = schein(QStringLiteral("Ruecksendung_ohne_Lagerbuchung"));
    const TErgebnis<int> frage = m_ll->_Position_Speichern(pos(s, 150, 100, 2));
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT")), 0);
    EXPECT_TRUE(bewegungen().isEmpty());
    EXPECT_TRUE(eingaenge().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // The whole position is sent again with the consent, since the first call left nothing to
    // continue from. Just one movement of -150 follows, which takes the stock from 100 to -50.
    ASSERT_GT(m_ll->_Position_Speichern(pos(s, 150, 100, 2), true).wertOder(-1), 0);
    EXPECT_EQ(bewegungen(), QStringLiteral("-150"));
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), -50);
}

TEST_F(LiefLief, AllPositionsDoneWritesTheRestOfEach)
{
    const int s = schein(QString());
    // A quantity sent, the quantity already returned, and what the position has to show after the
    // note was set done.
    struct Fall {
        double gesendet;
        double zurueck;
        const char* danach;  // MENGE_ZURUECK and ERLEDIGT
    };
    // Rest 6, rest 0, two more returned than sent, and nothing returned yet. Only the first and
    // the last still have a rest, so two rows are written, of 6 and 8. The third keeps its 12 and
    // gets no negative row to bring it down to 10.
    const QList<Fall> faelle{{10, 4, "10J"}, {10, 10, "10J"}, {10, 12, "12J"}, {8, 0, "8J"}};
    for (const Fall& f : faelle) {
        const int n = m_ll->_Position_Speichern(pos(s, f.gesendet)).wertOder(-1);
        ASSERT_GT(n, 0);
        if (f.zurueck > 0)
            exec(QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) select "
                                "gen_id(GEN_LIEFPOS_LIEF_ZURUECK, 1), LIEFERSCHEINNR, LIEFERSCHEINPOS, %1 from "
                                "LIEFPOSLIEFERANT where NUMMER = %2")
                     .arg(f.zurueck)
                     .arg(n));
    }
    EXPECT_EQ(m_ll->_Alle_Positionen_Erledigt(s).wertOder(-1), 2);
    // The rows inserted by the loop carry no remark, while the service writes the login name, so
    // this filter picks out just the rows it added.
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(MENGE as integer)) from (select MENGE from LIEFPOS_LIEF_ZURUECK "
                                    "where BEMERKUNG = 'TESTER' order by NUMMER)"))
                  .toString(),
              QStringLiteral("6,8"));
    QStringList danach;
    for (const Fall& f : faelle)
        danach << QLatin1String(f.danach);
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(MENGE_ZURUECK as integer) || ERLEDIGT, ' ') from (select * from "
                                    "LIEFPOSLIEFERANT order by NUMMER)"))
                  .toString(),
              danach.join(QLatin1Char(' ')));
}

TEST_F(LiefLief, ThePurchaseServiceSeesWhatIsStillAtTheSupplier)
{
    // parts provided: 10 sent, 4 back; a return note does not count
    const int s = schein(QStringLiteral("Beistellteile"));
    // This is the first position of its note and gets position number 1, which the return inserted
    // below refers to.
    const int n = m_ll->_Position_Speichern(pos(s, 10, 100, 1)).wertOder(-1);
    ASSERT_GT(n, 0);
    exec(QStringLiteral("insert into LIEFPOS_LIEF_ZURUECK (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE) values (1, %1, 1, "
                        "4)")
             .arg(s));
    // A return note for the same purchase order position. If it counted, the answer would be 9
    // instead of 10 - 4 = 6.
    ASSERT_GT(m_ll->_Position_Speichern(pos(schein(QStringLiteral("Ruecksendung_mit_Lagerbuchung")), 3, 100, 1)).wertOder(-1), 0);
    EXPECT_DOUBLE_EQ(m_bestell->_Get_Bestpos_Liefmenge(100, 1).wertOder(-1), 6);
    // Nothing was sent for position 2, which has to answer 0; the fallback of -1 keeps a failed
    // call from passing as that 0.
    EXPECT_DOUBLE_EQ(m_bestell->_Get_Bestpos_Liefmenge(100, 2).wertOder(-1), 0);
}

// Saving writes the position as it is handed over, so a column that _Position_Lesen left out would
// be overwritten with the struct's default. The values here differ from those defaults: a lost
// AUFART would show "F" instead of "K", a lost MEHNR -1 instead of 1.
TEST_F(LiefLief, AQuantityChangeOfAStoredPositionKeepsItsOtherValues)
{
    const int s = schein(QStringLiteral("Beistellteile_mit_Lagerbuchung"));
    TLiefLiefPosition p = pos(s, 5, 100, 1);
    p.MEHNR = 1;
    p.AUFTRAGNR = 5000;
    p.POS = 2;
    p.AUFART = QStringLiteral("K");
    p.ARTIKELBEZ = QStringLiteral("Welle 20 mm");
    p.TERMIN = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    const int n = m_ll->_Position_Speichern(p).wertOder(-1);
    ASSERT_GT(n, 0);
    TLiefLiefPosition gelesen;
    ASSERT_TRUE(m_ll->_Position_Lesen(n, gelesen));
    gelesen.LMENGE = 8;
    ASSERT_EQ(m_ll->_Position_Speichern(gelesen).wertOder(-1), n);
    EXPECT_EQ(scalar(QStringLiteral("select MEHNR || AUFART || AUFTRAGNR || '/' || POS || '|' || ARTIKELBEZ || '|' || "
                                    "cast(TERMIN as date) || '|' || cast(LMENGE as integer) from LIEFPOSLIEFERANT where "
                                    "NUMMER = %1")
                         .arg(n))
                  .toString(),
              QStringLiteral("1K5000/2|Welle 20 mm|2024-03-05|8"));
    // 5 when inserted, then only the difference of 3 for the change from 5 to 8.
    EXPECT_EQ(bewegungen(), QStringLiteral("-5 -3"));
    EXPECT_FALSE(m_ll->_Position_Lesen(n + 1000, gelesen));
}

TEST_F(LiefLief, SupplierPartsAndHeadNumbers)
{
    // Supplier 0 makes a head without an address and is no error, unlike a number that does not
    // exist.
    const int s = m_ll->_Neuer_Lieferscheinkopf(0, QString(), QString(), QString()).wertOder({-1, {}}).Nr;
    ASSERT_GT(s, 0);
    // Saved while the note has no supplier yet, so the check on LIEFERANT below shows that taking
    // over the supplier also updates positions that are already there.
    ASSERT_GT(m_ll->_Position_Speichern(pos(s, 1)).wertOder(-1), 0);
    // the supplier: address into the head, number onto every position
    ASSERT_TRUE(m_ll->_Lieferant_Uebernehmen(s, 10001).ok());
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERANT || '|' || NAME || '|' || PLZ_ORT from LIEFKOPFLIEFERANT where "
                                    "LIEFSCHNR = %1")
                         .arg(s))
                  .toString(),
              QStringLiteral("10001|Weber GmbH|12345 Musterstadt"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT where LIEFERANT = 10001")), 1);
    const TErgebnis<> unbekannt = m_ll->_Lieferant_Uebernehmen(s, 4242);
    EXPECT_EQ(unbekannt.art(), TErgebnisBasis::Abgelehnt);
    // The address of the earlier supplier is still there: the refusal comes without clearing the
    // head first.
    EXPECT_EQ(scalar(QStringLiteral("select NAME from LIEFKOPFLIEFERANT where LIEFSCHNR = %1").arg(s)).toString(),
              QStringLiteral("Weber GmbH"));
    EXPECT_TRUE(unbekannt.Meldung().endsWith(QStringLiteral("konnte nicht gefunden werden.")));

    // numbers appended, cut to the column's 20 characters
    ASSERT_TRUE(m_ll->_Kopf_Nummern_Anhaengen(s, QStringLiteral(" 4711 4712"), QString()));
    // Together the numbers make "4711 4712 4713 4714 4715" with 24 characters. The cut after 20
    // falls behind the fourth blank, so the last number disappears whole and the stored text ends
    // in a blank.
    ASSERT_TRUE(m_ll->_Kopf_Nummern_Anhaengen(s, QStringLiteral(" 4713 4714 4715"), QStringLiteral(" P-1")));
    EXPECT_EQ(scalar(QStringLiteral("select BESTELLNR || '|' || PROJEKTNR from LIEFKOPFLIEFERANT where LIEFSCHNR = %1")
                         .arg(s))
                  .toString(),
              QStringLiteral("4711 4712 4713 4714 |P-1"));

    // parts: an article and an unknown one
    TLiefLiefPosition teil;
    ASSERT_TRUE(m_ll->_Teil_Lesen(QStringLiteral("A"), QStringLiteral("A-1"), teil));
    EXPECT_EQ(teil.ARTIKELBEZ, QStringLiteral("Welle"));
    EXPECT_EQ(teil.ARTIKELART, QStringLiteral("A"));
    EXPECT_FALSE(m_ll->_Teil_Lesen(QStringLiteral("A"), QStringLiteral("A-404"), teil));
    // A material number that is not numeric is answered like a missing part, with false.
    EXPECT_FALSE(m_ll->_Teil_Lesen(QStringLiteral("M"), QStringLiteral("keine Zahl"), teil));
}

} // namespace

namespace {

TEST_F(LiefLief, AProductionOrderPositionFillsANewPositionOrLeavesItEmpty)
{
    // The part number is stored with blanks around it, and the position has to receive it without
    // them, as "A-1".
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG) values (1, 700, 2, 8, "
                        "3, ' A-1 ', 'Welle')"));
    TLiefLiefPosition p;
    ASSERT_TRUE(m_ll->_Auftragsposition_Lesen(700, 2, p));
    EXPECT_EQ(p.AUFART, QStringLiteral("F"));
    EXPECT_EQ(p.ARTIKELART, QStringLiteral("A"));
    EXPECT_EQ(p.AUFTRAGNR, 700);
    EXPECT_EQ(p.POS, 2);
    EXPECT_DOUBLE_EQ(p.LMENGE, 8);
    EXPECT_EQ(p.MEHNR, 3);
    EXPECT_EQ(p.ARTIKELNR, QStringLiteral("A-1"));
    EXPECT_EQ(p.ARTIKELBEZ, QStringLiteral("Welle"));
    // not there: no quantity, no unit, no texts
    ASSERT_TRUE(m_ll->_Auftragsposition_Lesen(700, 3, p));
    EXPECT_DOUBLE_EQ(p.LMENGE, 0);
    EXPECT_EQ(p.MEHNR, -1);
    EXPECT_TRUE(p.ARTIKELNR.isEmpty() && p.ARTIKELBEZ.isEmpty());
    // 0 in either number: nothing
    EXPECT_FALSE(m_ll->_Auftragsposition_Lesen(0, 2, p));
    EXPECT_FALSE(m_ll->_Auftragsposition_Lesen(700, 0, p));
}

TEST_F(LiefLief, TheArchiveIndexOfANoteNamesItsNumbersAndFormat)
{
    const int s =
        m_ll->_Neuer_Lieferscheinkopf(10001, QStringLiteral("4711"), QStringLiteral("K-7"), QString()).wertOder({-1, {}}).Nr;
    ASSERT_GT(s, 0);
    QString felder, werte;
    int gruppe = 0;
    // The banner comes with blanks at both ends. They have to go before "_NUMMER" is attached, or
    // the first field name would contain a gap.
    ASSERT_TRUE(m_ll->_DMS_Indexdaten(s, QStringLiteral(" Beistellteile / Sonstiges "), QStringLiteral("PDF"), felder, werte,
                                      gruppe));
    EXPECT_EQ(felder, QStringLiteral("BEISTELLTEILE / SONSTIGES_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;NAME;NAME;AUSGABE_FORMAT"));
    // Values and field names match by place. The designation is empty for this note but keeps its
    // place, which gives the two semicolons in a row; without it "PDF" would slip into the second
    // NAME field.
    EXPECT_EQ(werte, QStringLiteral("%1;4711;K-7;Weber GmbH;;PDF").arg(s));
    EXPECT_FALSE(m_ll->_DMS_Indexdaten(s + 1000, QString(), QString(), felder, werte, gruppe));
}

TEST_F(LiefLief, ProcessingTextAndDateOfARangeOfPositions)
{
    const int s = schein(QString());
    ASSERT_GT(s, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(m_ll->_Position_Speichern(pos(s, 1)).wertOder(-1), 0);
    // the ends in either order; positions outside stay
    EXPECT_EQ(m_ll->_Bearbeitung_Bereich_Setzen(s, 3, 2, QStringLiteral("Verzinken")).wertOder(-1), 2);
    EXPECT_EQ(m_ll->_Termin_Bereich_Setzen(s, 1, 2, QDateTime(QDate(2024, 5, 6), QTime(0, 0))).wertOder(-1), 2);
    // Position 1 got only the date, position 3 only the text, and position 2 lies in both ranges.
    // The coalesce calls put "-" for an empty column, since a null would wipe out the whole entry.
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERSCHEINPOS || ':' || coalesce(BEARBEITUNG, '-') || ':' || "
                                    "coalesce(cast(TERMIN as date), '-'), ' ') from (select * from LIEFPOSLIEFERANT where "
                                    "LIEFERSCHEINNR = %1 order by LIEFERSCHEINPOS)")
                         .arg(s))
                  .toString(),
              QStringLiteral("1:-:2024-05-06 2:Verzinken:2024-05-06 3:Verzinken:-"));
}

TEST_F(LiefLief, PalletBookingsOfANoteNameTheSupplierOrTheAgent)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (5, 'Spedition')"));
    const int s = schein(QString());
    ASSERT_GT(s, 0);
    // The pallet functions have no connection of their own, so the test lends them the transaction
    // of the note service.
    mv::db::Transaction* t = m_ll->ta_Exec;
    const QString anzahl = QStringLiteral("Bitte geben Sie eine gültige Anzahl an.");
    // Four refusals: a positive count for Abgang, 0, text that is no number, and finally a valid
    // count without a pallet kind. The count is checked before the kind, so the last case needs a
    // good count to reach its own message.
    EXPECT_EQ(liefliefpaletten::_Palette_Buchen(t, s, true, QStringLiteral("4"), 1, QString()).Meldung(), anzahl);
    EXPECT_EQ(liefliefpaletten::_Palette_Buchen(t, s, false, QStringLiteral("0"), 1, QString()).Meldung(), anzahl);
    EXPECT_EQ(liefliefpaletten::_Palette_Buchen(t, s, false, QStringLiteral("x"), 1, QString()).Meldung(), anzahl);
    EXPECT_EQ(liefliefpaletten::_Palette_Buchen(t, s, false, QStringLiteral("2"), 0, QString()).Meldung(),
              QStringLiteral("Bitte wählen Sie eine Palettenart aus."));
    EXPECT_EQ(liefliefpaletten::_Anzahl_Buchungen(t, s), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    const int abgang =
        liefliefpaletten::_Palette_Buchen(t, s, true, QStringLiteral("-4"), 1, QStringLiteral("Tausch")).wertOder(-1);
    ASSERT_GT(abgang, 0);
    EXPECT_EQ(liefliefpaletten::_Anzahl_Buchungen(t, s), 1);
    // with bookings the agent stays as it is
    EXPECT_FALSE(liefliefpaletten::_Spedition_Setzen(t, s, 5).wertOder(true));
    const auto liste = liefliefpaletten::_Paletten_Lesen(t, s);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().Anzahl, -4);
    EXPECT_EQ(liste.first().Palettenartbezeichnung, QStringLiteral("Europalette"));
    // another note's booking is not deleted through this one
    EXPECT_FALSE(liefliefpaletten::_Palette_Loeschen(t, s + 1, abgang).wertOder(true));
    EXPECT_TRUE(liefliefpaletten::_Palette_Loeschen(t, s, abgang).wertOder(false));
    // the agent is written to the head: the note is reported
    QObject empfaenger;
    QStringList gehoert;
    // Subscribed only now, so the list holds just what the change of the agent sends. The note has
    // no bookings any more at this point, which is what lets the agent be set.
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("LIEFKOPFLIEFERANT"),
                                            [&](const TAenderung& a) { gehoert << a.Schluessel; });
    EXPECT_TRUE(liefliefpaletten::_Spedition_Setzen(t, s, 5).wertOder(false));
    // The notice has already arrived when _Spedition_Setzen returns; no event loop runs in
    // between.
    EXPECT_EQ(gehoert, QStringList{QString::number(s)});
    ASSERT_GT(liefliefpaletten::_Palette_Buchen(t, s, false, QStringLiteral("3"), 1, QString()).wertOder(-1), 0);
    // With agent 5 in the head the row names the agent and carries 0 as its supplier, although the
    // note itself belongs to supplier 10001.
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL || '/' || SPEDITION || '/' || LIEFERANT || '/' || KUNDE || '/' || "
                                    "LIEFERSCHEINART from PALETTENKONTO where LIEFERSCHEINNR = %1")
                         .arg(s))
                  .toString(),
              QStringLiteral("3/5/0/0/L"));
}

// Called without a window the service opens no box: a refusal is its
// answer with the text the window shows; the note of a new head without its
// supplier goes to the hook the owner set (nobody without one).
TEST_F(LiefLief, RefusalsAreAnswersAndNotesGoToTheHook)
{
    const int s = schein(QString());
    ASSERT_GT(s, 0);
    ASSERT_GT(m_ll->_Position_Speichern(pos(s, 1)).wertOder(-1), 0);
    const QString lieferantFehlt = QStringLiteral("Die angegebene Lieferantennummer\r\nkonnte nicht gefunden werden.");
    // The supplier in the head and the number of return rows in one text, the two things the
    // refused calls below would have changed. Taken before and after them, it has to be the same.
    const auto stand = [this, s] {
        return scalar(QStringLiteral("select coalesce(LIEFERANT, 0) || '/' || (select count(*) from LIEFPOS_LIEF_ZURUECK) from "
                                     "LIEFKOPFLIEFERANT where LIEFSCHNR = %1")
                          .arg(s))
            .toString();
    };
    const QString vorher = stand();
    // From here on the box count covers only the calls under test.
    m_boxen->clear();
    const TErgebnis<> lieferant = m_ll->_Lieferant_Uebernehmen(s, 4242);
    EXPECT_EQ(lieferant.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(lieferant.Meldung(), lieferantFehlt);
    const TErgebnis<int> negativ = m_ll->_Ruecklieferung_Anlegen(s, 1, -1);
    EXPECT_EQ(negativ.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(negativ.Meldung(), QStringLiteral("Die Rückliefermenge darf nicht negativ sein."));
    EXPECT_EQ(stand(), vorher);
    // a return of 0 is taken
    EXPECT_TRUE(m_ll->_Ruecklieferung_Anlegen(s, 1, 0).ok());

    // a new head of an unknown supplier is made without it, and the refusal
    // is answered beside it; a known supplier's head has nothing to tell
    const TErgebnis<TNeuerLiefLiefKopf> neu = m_ll->_Neuer_Lieferscheinkopf(4242, QString(), QString(), QString());
    // The unknown supplier does not make the call fail: ok() is true and the number is valid, so a
    // caller has to look at Hinweis to learn of the refusal.
    ASSERT_TRUE(neu.ok());
    const int ohne = neu->Nr;
    ASSERT_GT(ohne, 0);
    EXPECT_EQ(neu->Hinweis.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(neu->Hinweis.Meldung(), lieferantFehlt);
    const TErgebnis<TNeuerLiefLiefKopf> mit = m_ll->_Neuer_Lieferscheinkopf(10001, QString(), QString(), QString());
    ASSERT_TRUE(mit.ok());
    EXPECT_TRUE(mit->Hinweis.ok());
    // The unknown number 4242 is not kept in the head; LIEFERANT stays null.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPFLIEFERANT where LIEFSCHNR = %1 and LIEFERANT is null")
                         .arg(ohne)),
              1);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// A write the database refuses answers Fehler with the message the note
// window shows; nothing is changed and no box opens.
TEST_F(LiefLief, AFailingWriteAnswersItsMessageWithoutABox)
{
    exec(QStringLiteral("insert into PALETTENART (NUMMER, BEZEICHNUNG) values (1, 'Europalette')"));
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (5, 'Spedition')"));
    const int s = schein(QString());
    // The agent can only be set on a note without pallet bookings. Note s gets one below, and the
    // call would answer false for it before reaching the update that is meant to fail.
    const int ohnePaletten = schein(QString());
    ASSERT_GT(ohnePaletten, 0);
    const int position = m_ll->_Position_Speichern(pos(s, 1)).wertOder(-1);
    ASSERT_GT(position, 0);
    // Returns half of the 1 that was sent. The rest of 0.5 gives _Alle_Positionen_Erledigt a row
    // to write, and the row made here is the one to be deleted later.
    const int zurueck = m_ll->_Ruecklieferung_Anlegen(s, 1, 0.5).wertOder(-1);
    ASSERT_GT(zurueck, 0);
    mv::db::Transaction* t = m_ll->ta_Exec;
    const int palette = liefliefpaletten::_Palette_Buchen(t, s, false, QStringLiteral("3"), 1, QString()).wertOder(-1);
    ASSERT_GT(palette, 0);
    TLiefLiefPosition geaendert;
    // Read before the tables are locked. It carries the stored NUMMER, so saving it takes the path
    // of a change, while pos() in the case before takes that of an insert.
    ASSERT_TRUE(m_ll->_Position_Lesen(position, geaendert));
    geaendert.LMENGE = 2;

    exec(QStringLiteral("create exception E_LIEFLIEF_TEST 'gesperrt'"));
    // From here every insert, update or delete on these four tables raises the exception, while
    // reading still works. All rows the cases need must therefore exist already.
    for (const char* tabelle : {"LIEFKOPFLIEFERANT", "LIEFPOSLIEFERANT", "LIEFPOS_LIEF_ZURUECK", "PALETTENKONTO"})
        exec(QStringLiteral("create trigger %1_TEST for %1 before insert or update or delete as begin exception "
                            "E_LIEFLIEF_TEST; end")
                 .arg(QLatin1String(tabelle)));
    // Counts the rows of three tables and spells out quantity and processing text of the
    // positions, so a changed value is noticed as well as a missing row.
    const auto stand = [this] {
        return scalar(QStringLiteral("select (select count(*) from LIEFKOPFLIEFERANT) || '/' || (select list(LMENGE || "
                                     "coalesce(BEARBEITUNG, '-')) from LIEFPOSLIEFERANT) || '/' || (select count(*) from "
                                     "LIEFPOS_LIEF_ZURUECK) || '/' || (select count(*) from PALETTENKONTO) from RDB$DATABASE"))
            .toString();
    };
    const QString vorher = stand();
    m_boxen->clear();

    const QString positionen = QStringLiteral("Problem beim Ändern der Lieferscheinpositionen.");
    // Shared by two cases: deleting the note stops at its first position and passes that
    // position's failure on, with the same message.
    const QString loeschen = QStringLiteral("Problem beim Löschen der Lieferscheinposition.");
    const QDateTime termin(QDate(2024, 5, 6), QTime(0, 0));
    // One write with the message expected for it. The calls answer with different value types, so
    // each is reduced to TErgebnis<> to fit into one table.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    } faelle[] = {
        {"head numbers", [&] { return TErgebnis<>(m_ll->_Kopf_Nummern_Anhaengen(s, QStringLiteral(" 4711"), QString())); },
         QStringLiteral("Problem beim Speichern der Lieferscheinkopfdaten.")},
        {"print date", [&] { return TErgebnis<>(m_ll->_Druckdatum_Setzen(s)); },
         QStringLiteral("Problem beim Vermerken des Druckdatums.")},
        {"new position", [&] { return TErgebnis<>(m_ll->_Position_Speichern(pos(s, 3))); },
         QStringLiteral("Problem beim Erzeugen einer neuen Lieferscheinposition.")},
        {"changed position", [&] { return TErgebnis<>(m_ll->_Position_Speichern(geaendert)); },
         QStringLiteral("Problem beim Erzeugen einer neuen Lieferscheinposition.")},
        {"processing", [&] { return TErgebnis<>(m_ll->_Bearbeitung_Setzen(position, QStringLiteral("Verzinken"))); },
         QStringLiteral("Problem beim Speichern der Bearbeitung.")},
        {"processing range", [&] { return TErgebnis<>(m_ll->_Bearbeitung_Bereich_Setzen(s, 1, 1, QStringLiteral("X"))); },
         positionen},
        {"date range", [&] { return TErgebnis<>(m_ll->_Termin_Bereich_Setzen(s, 1, 1, termin)); }, positionen},
        {"all done", [&] { return TErgebnis<>(m_ll->_Alle_Positionen_Erledigt(s)); },
         QStringLiteral("Problem beim Öffnen der Rücklieferungen")},
        {"return deleted", [&] { return m_ll->_Ruecklieferung_Loeschen(zurueck); },
         QStringLiteral("Fehler beim Löschen der Rücklieferung.")},
        {"position deleted", [&] { return TErgebnis<>(m_ll->_Position_Loeschen(position)); }, loeschen},
        // the first position that fails keeps the note
        {"note deleted", [&] { return TErgebnis<>(m_ll->_Lieferschein_Loeschen(s)); }, loeschen},
        {"pallet deleted", [&] { return TErgebnis<>(liefliefpaletten::_Palette_Loeschen(t, s, palette)); },
         QStringLiteral("Fehler beim Löschen der Palettenbuchung.")},
        {"agent", [&] { return TErgebnis<>(liefliefpaletten::_Spedition_Setzen(t, ohnePaletten, 5)); },
         QStringLiteral("Fehler beim Speichern der Spedition.")},
    };
    // The cases share the same rows. That works because each failing write is rolled back, so a
    // later case finds its position, return or booking still in place.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // The name of the exception in the detail shows that the call failed at the locked table
        // and not earlier for some other reason.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_LIEFLIEF_TEST"))) << r.Detail().toStdString();
    }
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// What the service writes of a note (head, positions, returns) is reported
// by the note's number once it is committed; a refusal reports nothing.
TEST_F(LiefLief, EveryWriteOfANoteIsReported)
{
    QObject empfaenger;
    QStringList gehoert;
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("LIEFKOPFLIEFERANT"), [&](const TAenderung& a) {
        // Records each notice as kind and key. The expectations below use 0 for a new note, 1 for
        // a changed one and 2 for a deleted one.
        gehoert << QString::number(int(a.Aenderungsart)) + QLatin1Char(':') + a.Schluessel;
    });
    const int s = schein(QString());
    ASSERT_GT(s, 0);
    // Making the head and copying the supplier into it give one notice together, not one for each.
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("0:%1").arg(s)});
    const QStringList geaendert{QStringLiteral("1:%1").arg(s)};
    // the notices one step sends
    const auto gemeldet = [&gehoert](const std::function<void()>& schritt) {
        gehoert.clear();
        schritt();
        return gehoert;
    };
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Lieferant_Uebernehmen(s, 10001).ok()); }), geaendert);
    // An unknown supplier changes nothing, so no window is made to reload; the refused negative
    // return below is held to the same rule.
    EXPECT_TRUE(gemeldet([&] { EXPECT_FALSE(m_ll->_Lieferant_Uebernehmen(s, 4242).ok()); }).isEmpty());
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Kopf_Nummern_Anhaengen(s, QStringLiteral(" 4711"), QString())); }),
              geaendert);
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Druckdatum_Setzen(s)); }), geaendert);
    int position = -1;
    // A new position counts as a change of its note, so the notice carries 1 and the note's
    // number, not the number of the position.
    EXPECT_EQ(gemeldet([&] { position = m_ll->_Position_Speichern(pos(s, 2)).wertOder(-1); }), geaendert);
    ASSERT_GT(position, 0);
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Bearbeitung_Setzen(position, QStringLiteral("Verzinken"))); }), geaendert);
    EXPECT_EQ(gemeldet([&] {
                  EXPECT_EQ(m_ll->_Termin_Bereich_Setzen(s, 1, 1, QDateTime(QDate(2024, 5, 6), QTime(0, 0))).wertOder(-1), 1);
              }),
              geaendert);
    int zurueck = -1;
    EXPECT_EQ(gemeldet([&] { zurueck = m_ll->_Ruecklieferung_Anlegen(s, 1, 1).wertOder(-1); }), geaendert);
    ASSERT_GT(zurueck, 0);
    EXPECT_TRUE(gemeldet([&] { EXPECT_FALSE(m_ll->_Ruecklieferung_Anlegen(s, 1, -1).ok()); }).isEmpty());
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Ruecklieferung_Loeschen(zurueck)); }), geaendert);
    // The return of 1 has just been deleted, so the whole quantity of 2 is open again and one
    // position is set done.
    EXPECT_EQ(gemeldet([&] { EXPECT_EQ(m_ll->_Alle_Positionen_Erledigt(s).wertOder(-1), 1); }), geaendert);
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Position_Loeschen(position).wertOder(false)); }), geaendert);
    // The only step here whose notice has kind 2. The position was deleted in the step before, so
    // the note has none left, and deleting it still answers true.
    EXPECT_EQ(gemeldet([&] { EXPECT_TRUE(m_ll->_Lieferschein_Loeschen(s).wertOder(false)); }), QStringList{QStringLiteral("2:%1").arg(s)});
}

} // namespace
