// Purchase figures: the open quantity up to a date, the database's purchase
// procedures other areas read, document sums, the value of a position, and
// the received quantity kept from the goods-receipt rows.
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// The first two tests share the rows of belege(), so their expected sums are written as one term
// per counted position. The other tests insert their own few rows, because they check exact counts
// and flags.
class Bestellzahlen : public EinkaufTest {
protected:
    // open and closed positions of part A-1 in documents of every kind,
    // around 10 March 2026
    void belege()
    {
        // Only heads 1 and 5 may count in the sums. The positions under heads 2, 3 and 4 carry 100
        // each, so a document counted by mistake moves a sum by a hundred.
        kopf(1, QStringLiteral("B"));                                    // order
        kopf(2, QStringLiteral("A"));                                    // enquiry
        kopf(3, QStringLiteral("F"));                                    // requisition document
        kopf(4, QStringLiteral("B"), QStringLiteral("J"));              // blanket order
        kopf(5, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"));  // call-off order
        // d() returns dates already in quotes, ready for the SQL text. The middle date equals the
        // day the tests ask for, which makes row 2 the check of the boundary.
        const QString vorher = d(QDate(2026, 3, 5)), genau = d(QDate(2026, 3, 10)), nachher = d(QDate(2026, 3, 20));
        position(1, 1, 1, QStringLiteral("A-1"), 10, vorher);        // counts 10, less 4 received
        position(2, 1, 2, QStringLiteral("A-1"), 7, genau);          // counts 7
        position(3, 1, 3, QStringLiteral("A-1"), 100, nachher);      // too late
        position(4, 1, 4, QStringLiteral("A-1"), 100);               // no date
        // Nothing has been received for this position; LIEFERKZ 'J' alone has to keep it out.
        position(5, 1, 5, QStringLiteral("A-1"), 100, vorher, QStringLiteral("A"), 0, QStringLiteral("J"));  // done
        position(6, 1, 6, QStringLiteral("A-1"), 100, vorher, QStringLiteral("M"));  // a material of that number
        position(7, 2, 1, QStringLiteral("A-1"), 100, vorher);
        position(8, 3, 1, QStringLiteral("A-1"), 100, vorher);
        position(9, 4, 1, QStringLiteral("A-1"), 100, vorher);
        position(10, 5, 1, QStringLiteral("A-1"), 3, vorher);        // call-off: counts 3
        // Inserting the receipt is enough: the database carries the 4 into LMENGE of row 1, which
        // leaves 10 - 4 = 6 open.
        wareneingang(1, 1, 1, 4);
    }
};

TEST_F(Bestellzahlen, OpenQuantityUpToADateCountsOpenOrdersAndCallOffsDue)
{
    belege();
    const QDateTime tag(QDate(2026, 3, 10), QTime(0, 0));
    // The day itself is included, so row 2, due on 10 March, counts: 6 + 7 + 3 = 16. A failed
    // answer would give -1 and can't be mistaken for a quantity.
    EXPECT_DOUBLE_EQ(m_bestell->_BestellBestand_Termin(QStringLiteral("A"), QStringLiteral("A-1"), tag).wertOder(-1), 6 + 7 + 3);
    // Kind and part number are matched together: for 'M' only row 6 is left, although every row
    // carries the number A-1.
    EXPECT_DOUBLE_EQ(m_bestell->_BestellBestand_Termin(QStringLiteral("M"), QStringLiteral("A-1"), tag).wertOder(-1), 100);
    // An unknown part is a valid answer of 0, not a failure, which would show as -1.
    EXPECT_DOUBLE_EQ(m_bestell->_BestellBestand_Termin(QStringLiteral("A"), QStringLiteral("NIX"), tag).wertOder(-1), 0);
    // without a date: also the later and undated positions
    EXPECT_DOUBLE_EQ(m_bestell->_BestellBestand(QStringLiteral("A"), QStringLiteral("A-1")).wertOder(-1),
                     6 + 7 + 100 + 100 + 3);
    // The earliest date in the rows is 5 March, so on 4 March nothing is due yet.
    EXPECT_DOUBLE_EQ(m_bestell->_BestellBestand_Termin(QStringLiteral("A"), QStringLiteral("A-1"),
                                                       QDateTime(QDate(2026, 3, 4), QTime(0, 0)))
                         .wertOder(-1),
                     0);
}

TEST_F(Bestellzahlen, ProceduresOtherAreasReadCountOpenOrders)
{
    belege();
    // stock: all open order and call-off quantity, whatever the date
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ANZAHL from LAG_BESTELLB('A', 'A-1')")), 6 + 7 + 100 + 100 + 3);
    // materials overview: due before the moment given (null: all)
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select OBESTELLMENGE_OFFEN from TEIL_MAT_GET_BESTELLMENGE('A-1', 'A', "
                                         "'2026-03-11')")),
                     6 + 7 + 3);
    // Null lifts the bound, and rows 3 (later) and 4 (undated) join in: 16 + 200 = 216. With a
    // moment given, an undated position is left out.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select OBESTELLMENGE_OFFEN from TEIL_MAT_GET_BESTELLMENGE('A-1', 'A', null)")),
                     6 + 7 + 100 + 100 + 3);
    // an over-delivered position counts nothing
    wareneingang(2, 5, 1, 5);
    // Row 10 now has 5 received of 3 ordered. The sum falls from 216 to 213, not to 211: the
    // surplus of 2 must not reduce what is open on other positions.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select ANZAHL from LAG_BESTELLB('A', 'A-1')")), 6 + 7 + 100 + 100);

    // orders placed for production and customer order positions
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 500, AUFPOS = 1, AUFART = 'F' where NUMMER in (1, 2, 7)"));
    // Row 7 moves from 500 to 600 here. That leaves rows 1 and 2 for 500, both in document 1,
    // hence a count of 1; rows 3, 7 and 8 lie in documents 1, 2 and 3, hence 3 for 600.
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 600, AUFPOS = 2, AUFART = 'K' where NUMMER in (3, 7, 8)"));
    EXPECT_EQ(anzahl(QStringLiteral("select IANZAHL from FERTAUF_GET_BESTELLUNG(500, 1)")), 1);  // documents, not rows
    // The part number is compared without regard to case or surrounding blanks: ' a-1 ' finds the
    // rows of A-1.
    EXPECT_EQ(anzahl(QStringLiteral("select IANZAHL from FERTAUF_TEIL_GET_BESTELLUNG(500, 1, ' a-1 ')")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select IANZAHL from FERTAUF_TEIL_GET_BESTELLUNG(500, 1, 'B-2')")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select RANZAHL from AUFPOS_GET_BELEGE_ANZAHL(600, 2)")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select RANZAHL from AUFPOS_GET_BELEGE_ANZAHL(600, 9)")), 0);
}

TEST_F(Bestellzahlen, DocumentsOfACustomerOrderPositionListItsPurchasePositions)
{
    // kopf() enters supplier 10001 unless told otherwise, so this row provides the WEBER expected
    // as BELEG_NAME below.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    kopf(1, QStringLiteral("B"));
    kopf(2, QStringLiteral("A"));
    kopf(3, QStringLiteral("F"));
    position(1, 1, 1, QStringLiteral("A-1"), 10);
    position(2, 2, 1, QStringLiteral("A-1"), 10);
    position(3, 3, 1, QStringLiteral("A-1"), 10);
    position(4, 1, 2, QStringLiteral("B-2"), 4);   // through a requisition
    position(5, 1, 3, QStringLiteral("C-3"), 4);   // another position's
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 600, AUFPOS = 2, AUFART = 'K' where NUMMER in (1, 2, 3)"));
    // Row 4 carries no customer order itself. It can be found only through this requisition, which
    // belongs to 600/2 and is tied to document 1, position 2 by the next statement. Row 5 has
    // neither link and must stay out.
    anforderung(1, QStringLiteral("K"), QStringLiteral("B-2"), 4, QStringLiteral("null"), 600, 2);
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 1, BESTPOS = 2, ERLEDIGT = 'J'"));
    // Each entry reads kind:document/position:name, with kind 1 for the order and 2 for the
    // enquiry. Document 3 is missing from the list although row 3 belongs to the same customer
    // order position.
    EXPECT_EQ(scalar(QStringLiteral("select list(BELEGART || ':' || BELEGNR || '/' || BELEG_POS || ':' || BELEG_NAME, ' ') "
                                    "from AUFPOS_GET_BELEGE(600, 2, 'X')"))
                  .toString(),
              QStringLiteral("1:1/1:WEBER 1:1/2:WEBER 2:2/1:WEBER"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_BELEGE(600, 2, 'X')")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_BELEGE(600, 2, 'F')")), 0);
    // "L" reads the number as a production order position: none of the customer order's documents
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS_GET_BELEGE(600, 2, 'L')")), 0);
}

TEST_F(Bestellzahlen, DocumentSumsAddTaxPerPositionAndLeaveCancelledOnesOut)
{
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 100);
    position(2, 1, 2, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 50);
    // The cancelled position is the largest of the three, so counting it would lift the net sum
    // from 150 to 1150.
    position(3, 1, 3, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 1000);
    exec(QStringLiteral("update BESTPOS set MWSTPROZ = 19 where NUMMER = 1"));
    exec(QStringLiteral("update BESTPOS set MWSTPROZ = 7 where NUMMER = 2"));
    exec(QStringLiteral("update BESTPOS set TYP = 'Storno' where NUMMER = 3"));
    double netto = -1, mwst = -1, gesamt = -1;
    EXPECT_TRUE(m_bestell->_Bestellung_Get_Summen(1, netto, mwst, gesamt));
    EXPECT_DOUBLE_EQ(netto, 150);
    // Each position is taxed at its own rate: 19% of 100 is 19 and 7% of 50 is 3.5, which gives
    // 150 + 22.5 = 172.5.
    EXPECT_DOUBLE_EQ(mwst, 19 + 3.5);
    EXPECT_DOUBLE_EQ(gesamt, 172.5);
    // A document number without rows is answered as a success with sums of 0, and the values of
    // the previous call are overwritten.
    EXPECT_TRUE(m_bestell->_Bestellung_Get_Summen(99, netto, mwst, gesamt));
    EXPECT_DOUBLE_EQ(gesamt, 0);

    // a failing procedure is answered, not passed off as a sum of 0
    dropTableWithDependents(QStringLiteral("BESTPOS"));
    // Starting from -1 shows that the failing call itself sets the three sums to 0; left untouched
    // they would add up to -3.
    netto = mwst = gesamt = -1;
    const TErgebnis<> r = m_bestell->_Bestellung_Get_Summen(1, netto, mwst, gesamt);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Summenwerte für Bestellung."));
    EXPECT_EQ(netto + mwst + gesamt, 0);
    // and so are the open orders and the quantity at the supplier
    EXPECT_EQ(m_bestell->_BestellBestand(QStringLiteral("A"), QStringLiteral("A-1")).Meldung(),
              QStringLiteral("Problem beim Ermitteln der offenen Bestellungen."));
    const TErgebnis<double> bisTermin =
        m_bestell->_BestellBestand_Termin(QStringLiteral("A"), QStringLiteral("A-1"), QDateTime::currentDateTime());
    EXPECT_EQ(bisTermin.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(bisTermin.Meldung(), QStringLiteral("Problem beim Ermitteln der offenen Bestellungen bis Termin."));
    // The received quantity has a procedure of its own, so that one is removed too before its
    // failure message is checked.
    exec(QStringLiteral("drop procedure LIEFPOSLIEFERANT_MENGE"));
    EXPECT_EQ(m_bestell->_Get_Bestpos_Liefmenge(1, 1).Meldung(), QStringLiteral("Fehler beim Ermitteln der Liefermenge!"));
    // The failures above travel in the results alone; none of them has also written a report.
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Bestellzahlen, ValueOfAPositionIsQuantityTimesPricePerPriceUnitLessDiscount)
{
    struct Fall {
        double menge, preis, preiseinheit, rabatt, wert;
    };
    // A price unit of 0 counts as 1, so 10 x 2.5 stays 25 instead of dividing by zero. A discount
    // of 10% gives 22.5, and 250 pieces at 40 per 100 give 250 * 40 / 100 = 100.
    for (const Fall& f : {Fall{10, 2.5, 1, 0, 25}, Fall{10, 2.5, 0, 0, 25}, Fall{10, 2.5, 1, 10, 22.5},
                          Fall{250, 40, 100, 0, 100}, Fall{0, 40, 1, 0, 0}})
        EXPECT_NEAR(_dataGlobal->_Get_BestWert(QStringLiteral("A-1"), QStringLiteral("A"), f.menge, f.preis,
                                               f.preiseinheit, f.rabatt, 3, 4)
                        .wertOder(-1),
                    f.wert, 1e-9)
            << f.menge << " x " << f.preis << " / " << f.preiseinheit << " - " << f.rabatt << "%";
}

TEST_F(Bestellzahlen, ReceivedQuantityAndDoneFlagFollowTheGoodsReceipts)
{
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 10);
    // a price position sharing the number is left alone
    position(2, 1, 1, QStringLiteral("P-1"), 1, QStringLiteral("null"), QStringLiteral("P"), 0, QStringLiteral("J"));
    // Quantity and flag are read back together, as in "4 N", so each step checks that both have
    // moved in the same statement.
    auto stand = [this] {
        return QStringLiteral("%1 %2")
            .arg(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1")))
            .arg(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 1")).toString());
    };
    wareneingang(1, 1, 1, 4);
    EXPECT_EQ(stand(), QStringLiteral("4 N"));
    wareneingang(2, 1, 1, 6);
    EXPECT_EQ(stand(), QStringLiteral("10 J"));
    wareneingang(3, 1, 1, -2);  // a correction opens it again
    EXPECT_EQ(stand(), QStringLiteral("8 N"));
    // Changing a receipt counts like booking one: 4 + 6 + 4 = 14. More than the 10 ordered still
    // means done.
    exec(QStringLiteral("update LIEFBEST set LMENGE = 4 where NUMMER = 3"));
    EXPECT_EQ(stand(), QStringLiteral("14 J"));
    // Deleting receipts takes their quantity back as well; only the first one with 4 is left, and
    // the position opens again.
    exec(QStringLiteral("delete from LIEFBEST where NUMMER in (2, 3)"));
    EXPECT_EQ(stand(), QStringLiteral("4 N"));
    // Row 2 has the same BESTNR and BESTPOS as row 1 and differs in KENNZEICHEN 'P', so the
    // receipts must be booked by more than the two numbers.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 2")), 0);

    // a flag set by hand stays until the receipts close the position
    exec(QStringLiteral("update BESTPOS set LIEFERKZ = 'J' where NUMMER = 1"));
    // Received is now 4 + 1 = 5 of 10, which by itself would mean open; the 'J' set by hand must
    // survive this receipt.
    wareneingang(4, 1, 1, 1);
    EXPECT_EQ(stand(), QStringLiteral("5 J"));

    // the ordered quantity changed: 5 of 5 received is done, 5 of 8 open
    exec(QStringLiteral("update BESTPOS set LIEFERKZ = 'N' where NUMMER = 1"));
    // The flag went back to 'N' first. Otherwise the 'J' expected next could be the one left over
    // from the manual setting.
    exec(QStringLiteral("update BESTPOS set BMENGE = 5 where NUMMER = 1"));
    EXPECT_EQ(stand(), QStringLiteral("5 J"));
    exec(QStringLiteral("update BESTPOS set BMENGE = 8 where NUMMER = 1"));
    EXPECT_EQ(stand(), QStringLiteral("5 N"));
}

TEST_F(Bestellzahlen, SettingDoneBooksTheOpenRemainderAsAManualReceipt)
{
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 10);
    position(2, 1, 2, QStringLiteral("A-1"), 5);
    position(3, 1, 3, QStringLiteral("A-1"), 5, QStringLiteral("null"), QStringLiteral("A"), 0, QStringLiteral("J"));
    wareneingang(1, 1, 1, 4);
    // the current position only
    EXPECT_EQ(m_bestell->_Positionen_Erledigt_Setzen(1, 1).wertOder(-1), 1);
    // Of 10 ordered 4 have been received, so the service books the missing 6. BUCHUNGTYP 'LMB'
    // tells its row from the 'LWE' rows of wareneingang().
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where BESTNR = 1 and POS = 1 and LMENGE = 6 and "
                                    "BUCHUNGTYP = 'LMB' and BEARBEITER = 'TESTER' and LDATUM = current_date")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 2")).toString(), QStringLiteral("N"));
    // all: positions already done are skipped
    EXPECT_EQ(m_bestell->_Positionen_Erledigt_Setzen(1).wertOder(-1), 1);
    // One receipt from wareneingang() and one each for positions 1 and 2. Position 3 was done from
    // the start and gets none, even though nothing was ever received for it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where LIEFERKZ = 'N'")), 0);

    // one row by the service
    EXPECT_TRUE(m_bestell->_Insert_LiefBest(1, 2, -1));
    // a receipt the database refuses: answered
    exec(QStringLiteral("create exception E_LIEFBEST_TEST 'Eingang gesperrt'"));
    // From here on every insert into LIEFBEST fails, so the booking that is meant to succeed has
    // to come before this trigger.
    exec(QStringLiteral("create trigger TEST_LIEFBEST for LIEFBEST before insert as begin exception E_LIEFBEST_TEST; end"));
    const TErgebnis<> r = m_bestell->_Insert_LiefBest(1, 2, 1);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Problem beim Buchen der Bestellposition: Es konnte kein neuer Datensatz eingefügt werden."));
    // Meldung() holds the service's own sentence, while the text of the database exception is
    // found in Detail().
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Eingang gesperrt")));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    // 5 from setting the position done, less the 1 booked back, gives 4. Had the refused receipt
    // left a trace, this would be 5 again.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 2")), 4);
}
