// Delivery notes and order positions into invoices: quantities, prices,
// shipping costs, the charged state and the cancellation that gives it back.
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using Uebernahme = mv::testing::RechnungTest;

// Follows a single note through its whole life: taken over, cancelled, taken over once more. Each
// stage reads the invoice tables as well as the note's own BERECHNET marks, since the two sides
// have to change together.
TEST_F(Uebernahme, ANoteBecomesAnInvoiceAndItsCancellationGivesTheNoteBack)
{
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    ASSERT_TRUE(m_ls->_Ausgabe_Vermerken(ls, 1, QDateTime::currentDateTime()).wertOder(false));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The number list holds delivery note numbers while the second argument is false; with true it
    // holds LIEFPOS numbers instead. The last argument set to true lets the take-over proceed
    // without refusing a differing invoice address.
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));

    // The new invoice was created with nothing but its kind, so the customer, order reference, tax
    // id and address asserted from here on were filled in by the take-over.
    EXPECT_EQ(rkopf(r, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(rkopf(r, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1"));
    EXPECT_EQ(rkopf(r, QStringLiteral("UST_ID")).toString(), QStringLiteral("DE123"));
    // the order's invoice address 1
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHADRESS")).toInt(), 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Muster Buchhaltung"));
    ASSERT_EQ(zeilen(r), 1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS")).toDouble(), 12.50);
    EXPECT_EQ(rpos(r, QStringLiteral("LIEFERSCHEINNR")).toInt(), ls);
    EXPECT_EQ(rpos(r, QStringLiteral("AUFTRAGNR")).toInt(), 500);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("MWSTPROZ")).toDouble(), 19);
    // 6 pieces at 12.50 give 75.00 net, 19 % of that is 14.25, and both together make 89.25.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 75);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("MWST")).toDouble(), 14.25);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 89.25);
    // The charged state is kept twice, on the position and on the note's head. Both have to be set
    // here and both cleared by the cancellation below.
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
    EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
    // ordered 10, invoiced 6: the order position is not fully charged
    EXPECT_EQ(scalar(QStringLiteral("select RECHKZ from AUFPOS where AUFTRAGNR = 500")).toString(), QStringLiteral("N"));
    // The streamed text appears just on failure and names the reports that were collected, so an
    // error swallowed on the way can still be identified.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // a payment is gone with the cancellation, every price is 0
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (1, %1, 10, 0)").arg(r));
    // The last argument decides whether the delivery note positions become chargeable again. With
    // false, as in the next test, they stay marked as charged.
    ASSERT_TRUE(m_re->_Rechnung_Stornieren(r, QStringLiteral("Doppelt"), true));
    EXPECT_EQ(rkopf(r, QStringLiteral("STORNO")).toString(), QStringLiteral("J"));
    // The row itself stays on the cancelled invoice; its prices are set to 0, which brings the
    // total down to 0 too.
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where RECHNR = %1").arg(r)), 0);
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));
    EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));
    QString berechnet;
    // The call wants a variable for the BERECHNET value, but the test looks at the answer alone: a
    // note that was given back does not count as charged.
    EXPECT_FALSE(m_ls->_LiefKopf_Get_Berechnet(ls, berechnet));

    // the note can be invoiced again, in full
    const int r2 = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r2, {ls}, false, true));
    // Were the cancelled row still counted, 6 delivered minus 6 invoiced would leave nothing. The
    // full 6 shows that it dropped out of the sum.
    EXPECT_DOUBLE_EQ(rpos(r2, QStringLiteral("RMENGE")).toDouble(), 6);
}

// The quantity still to be invoiced is the delivered one minus the rows of invoices that are not
// cancelled. The test also separates two steps: cancelling an invoice, and making its note
// positions available again.
TEST_F(Uebernahme, TheRemainingQuantityLeavesOutCancelledInvoices)
{
    const int ls = lieferschein();
    // 10 is chosen so that the two invoices below, with 4 and 6, use up the position exactly.
    exec(QStringLiteral("update LIEFPOS set LMENGE = 10 where LIEFERSCHEINNR = %1").arg(ls));
    const int lsPos = lpos(ls, QStringLiteral("LIEFERSCHEINPOS")).toInt();
    const int gueltig = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int storniert = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The rows are written with plain SQL and not through the take-over, so the test can place
    // exact quantities on two invoices that refer to the same note position.
    for (const auto& [r, menge] : {std::pair{gueltig, 4}, std::pair{storniert, 6}})
        exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, LIEFERSCHEINNR, "
                            "LIEFERSCHEINPOS) values (%1, 1, 'A', %2, 1, %3, %4)")
                 .arg(r)
                 .arg(menge)
                 .arg(ls)
                 .arg(lsPos));
    // No service method has touched the position since the inserts, so the mark is set by the
    // database itself when invoice rows are written: 4 + 6 covers the 10 delivered.
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
    // cancelled without the reset: the position stays charged and is not offered
    ASSERT_TRUE(m_re->_Rechnung_Stornieren(storniert, QStringLiteral("x"), false));
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
    const int leer = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(leer, {ls}, false, true));
    // A note with nothing left to charge is no error. The take-over succeeds and the invoice
    // simply stays without rows.
    EXPECT_EQ(zeilen(leer), 0);
    // with the reset it is offered with 10 - 4
    ASSERT_TRUE(m_re->_Rechnung_Storno_Set_LiefPos_NichtBerechnet(storniert));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // With true as second argument the list carries the NUMMER of the LIEFPOS row, not the number
    // of the note, so single positions can be picked.
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {lpos(ls, QStringLiteral("NUMMER")).toInt()}, true, true));
    ASSERT_EQ(zeilen(r), 1);
    // 10 delivered minus 4 on the valid invoice leaves 6. If the cancelled invoice counted as
    // well, 10 - 4 - 6 would leave 0 and no row would be written.
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE")).toDouble(), 6);
    // The valid 4 and the new 6 cover the 10 again, so the position returns to the charged state.
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
}

// Price rows belong to the order position, not to a delivery. Going through the notes one after
// the other must therefore not bring the same price row in a second time, while the article row
// does appear for each note.
TEST_F(Uebernahme, TwoNotesOfOneOrderPositionChargeItsPriceRowOnce)
{
    // order position 1 delivered on two notes, both taken at once: the
    // price row of the position belongs to the invoice once, the article
    // row with each note's quantity
    const int ls1 = lieferschein();
    ASSERT_GT(ls1, 0);
    // The first note is cut down to 2 so that the two notes carry quantities the test can tell
    // apart from a single full delivery.
    exec(QStringLiteral("update LIEFPOS set LMENGE = 2 where LIEFERSCHEINNR = %1").arg(ls1));
    const int ls2 = lieferschein();
    ASSERT_GT(ls2, 0);
    // The price row is tied to the article row by sharing order 500 and position 1; PREISART 'P'
    // is what sets it apart. Its quantity is 1 at 40, independent of how much is delivered.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, PREISART, "
                        "EINZELPREIS, PREISMENGE, RABATT, RECHKZ) values (90, 500, 1, '10001', 'A-1', 'Rüsten', 1, 'P', 40, "
                        "1, 0, 'N')"));
    // The delivered sum is read back rather than written as a constant, so the expectations below
    // do not depend on what quantity the second note received.
    const double geliefert =
        scalar(QStringLiteral("select sum(LMENGE) from LIEFPOS where LIEFERSCHEINNR in (%1, %2)").arg(ls1).arg(ls2))
            .toDouble();
    // The first note accounts for 2, so anything above that proves the second note has a quantity
    // of its own. Without it the test would not exercise two deliveries.
    ASSERT_GT(geliefert, 2);

    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // Both notes go into one call. This is the case in which the price row could be found twice
    // before it is marked as charged.
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls1, ls2}, false, true));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and PREISART = 'P'").arg(r)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and PREISART = 'A'").arg(r)), 2);
    // The split over two rows must neither lose nor double a quantity, so the sum on the invoice
    // has to equal the sum on the notes.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("select sum(RMENGE) from RECHPOS where RECHNR = %1 and PREISART = 'A'").arg(r)).toDouble(),
        geliefert);
    // With 8 delivered, for example, this would be 8 * 12.5 + 40 = 140. Charging the price row for
    // each note would give 180.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), geliefert * 12.5 + 40);
    // The price row has quantity 1 and was charged with 1, so it is complete at once, whatever
    // part of the article quantity is still undelivered.
    EXPECT_EQ(scalar(QStringLiteral("select RECHKZ from AUFPOS where NUMMER = 90")).toString(), QStringLiteral("J"));
    for (int ls : {ls1, ls2})
        EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
}

// Shipping costs hang on the note, not on an order position, so they need their own protection
// against being charged twice and their own release on cancellation.
TEST_F(Uebernahme, CheckedShippingCostsAreChargedOnce)
{
    // Both cost rows below name this article. It has to exist first so that the take-over can find
    // it.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP) values ('FRACHT', 'Fracht', 'P')"));
    const int ls = lieferschein();
    exec(QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, ARTIKELNR, "
                        "MENGE, VERSANDKOSTEN, GEPRUEFT) values (1, %1, 1, 'FRACHT', 1, 15, 'J')").arg(ls));
    // This second cost row differs in GEPRUEFT = 'N'. Its amount of 99 is large enough to stand
    // out in the net sum if it were charged by mistake.
    exec(QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, ARTIKELNR, "
                        "MENGE, VERSANDKOSTEN, GEPRUEFT) values (2, %1, 2, 'FRACHT', 1, 99, 'N')").arg(ls));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and PREISART = 'P'").arg(r)), 1);
    // Shipping rows come from no order position and carry -1 in BESTPOS, which tells them apart
    // from the price rows of an order.
    EXPECT_EQ(rpos(r, QStringLiteral("BESTPOS"), QStringLiteral("PREISART = 'P'")).toInt(), -1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS"), QStringLiteral("PREISART = 'P'")).toDouble(), 15);
    // 6 * 12.50 = 75 for the goods plus the checked 15 gives 90. With the unchecked row it would
    // be 189.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 90);

    // a second take-over of the same note adds no shipping cost again
    const int r2 = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r2, {ls}, false, true));
    // Neither the goods nor the shipping cost may come back while the first invoice is valid. As
    // there is nothing left, the call succeeds with an empty invoice.
    EXPECT_EQ(zeilen(r2), 0);
    // the cancellation frees it
    ASSERT_TRUE(m_re->_Rechnung_Stornieren(r, QStringLiteral("x"), true));
    const int r3 = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r3, {ls}, false, true));
    // Had the cancellation released the note positions but not the cost row, the goods would
    // return here without their shipping cost and this count would be 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and PREISART = 'P'").arg(r3)), 1);
}

// Builds one order position out of three rows of different kinds and a second one with a
// complaint, then checks which rows reach the invoice and for which of them the user is asked
// about a zero price.
TEST_F(Uebernahme, OrderRowsByKindAndThePriceQuestion)
{
    // position 2: a zero price (asked), with a text row and a price row
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    // A text row has neither article nor quantity and its price is 0. It must not trigger the
    // price question just because of that 0.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, PREISART, "
                        "EINZELPREIS, RECHKZ) values (3, 500, 2, '10001', null, 'Hinweis', 0, 'T', 0, 'N')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, PREISART, "
                        "EINZELPREIS, PREISMENGE, RABATT, RECHKZ) values (4, 500, 2, '10001', 'A-1', 'Rüsten', 1, 'P', 40, "
                        "1, 0, 'N')"));
    // position 3: a zero price of a complaint, not asked
    position(5, 500, 3, QStringLiteral("A-1"), 2, 0);
    // The complaint mark explains the zero price, so this row is meant to pass without a question
    // and to be invoiced at 0.
    exec(QStringLiteral("update AUFPOS set REKLAMATION = 'J' where NUMMER = 5"));
    // The note is put together by hand because it needs positions 2 and 3, not the position 1 that
    // the other tests deliver by default.
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    for (int pos : {2, 3})
        ASSERT_TRUE(uebernehmen(ls, 500, pos));
    int fragen = 0;
    // The service asks through this callback instead of opening a dialog itself, which lets the
    // test count the questions and supply the answer.
    m_re->PreisAufPosFrage = [&](int, int, bool& merken) {
        ++fragen;
        merken = false;
        return 0;  // the zero-price article row is skipped
    };
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));
    // Three rows have a price of 0: the article row of position 2, its text row and the complaint.
    // One question means that just the first of them was asked about.
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and PREISART = 'T'").arg(r)), 0);
    // Position 2 had an article row, a text row and a price row. The article row was skipped by
    // the answer 0 and the text row is not taken, which leaves the price row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and AUFPOS = 2").arg(r)), 1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE"), QStringLiteral("PREISART = 'P'")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS"), QStringLiteral("PREISART = 'P'")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS"), QStringLiteral("AUFPOS = 3")).toDouble(), 0);
    // The complaint is invoiced with its full quantity of 2 even though its price is 0, so the
    // goods still show on the invoice.
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE"), QStringLiteral("AUFPOS = 3")).toDouble(), 2);
    // the price row of position 2 is charged in full
    EXPECT_EQ(scalar(QStringLiteral("select RECHKZ from AUFPOS where NUMMER = 4")).toString(), QStringLiteral("J"));
}

// Covers both ways an address can clash: orders inside one note that disagree with each other, and
// a note that agrees in itself but not with the invoice. Either refusal must leave the invoice
// untouched.
TEST_F(Uebernahme, NotesOfDifferentInvoiceAddressesAreRefused)
{
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-2"));
    // Order 500 has invoice address 1. Clearing it here makes the two orders differ although they
    // belong to the same customer.
    exec(QStringLiteral("update AUFSTAMM set RECHADRESS = null where AUFTRAGNR = 600"));
    position(10, 600, 1, QStringLiteral("A-1"), 3, 0);
    position(11, 500, 2, QStringLiteral("A-1"), 2, 0);
    const int ls = lieferschein();
    // From now on the note holds positions of order 500 and of order 600, and with them two
    // different invoice addresses.
    ASSERT_TRUE(uebernehmen(ls, 600, 1));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // False as last argument turns the address check on; the other tests pass true and so are not
    // stopped by it.
    const TErgebnis<> verschieden = m_re->_Lieferscheinholen(r, {ls}, false, false);
    // A refusal is an answer of its own kind, separate from Fehler, which stands for a write that
    // failed.
    EXPECT_EQ(verschieden.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(verschieden.Meldung(), QStringLiteral("Lieferschein(e) enthalten Aufträge mit unterschiedlichen "
                                                    "Rechnungsadressen.\r\nDie Übernahme wird abgebrochen."));
    EXPECT_EQ(zeilen(r), 0);
    // one address, but not the invoice's
    const int ls2 = lieferschein(500, 2);
    const TErgebnis<> andere = m_re->_Lieferscheinholen(r, {ls2}, false, false);
    EXPECT_EQ(andere.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(andere.Meldung(), QStringLiteral("Der einzufügende Lieferschein enthält eine\r\nvon der Rechnung "
                                               "abweichende Rechnungsadresse.\r\nDie Übernahme wird abgebrochen."));
    // The service hands its message back in the result and opens no message box. Showing it is
    // left to the caller.
    EXPECT_EQ(m_boxen->count(), 0);
}

// A take-over tells the invoice and the notes it charged once it is
// committed (a new invoice as new); a refused one tells nothing.
TEST_F(Uebernahme, ATakeOverTellsTheInvoiceAndItsNotesAfterTheCommit)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int ls = lieferschein();
    position(11, 500, 2, QStringLiteral("A-1"), 2, 0);
    const int ls2 = lieferschein(500, 2);
    QObject fenster;
    // Number and kind are stored as pairs in the order they arrive, so the comparisons below check
    // the sequence of the messages and not just their content.
    QList<QPair<int, TAenderung::Art>> rechnungen;
    QList<int> scheine;
    // The parameter r is the message and hides the invoice number r outside. The count inside
    // therefore uses the number that was told, which also fits the invoice created later.
    aenderung::abonnieren<aenderung::Rechnung>(&fenster, [&](const aenderung::Rechnung& r, const TAenderung& a) {
        // told after the commit: another connection reads the rows already
        EXPECT_GT(anzahl(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1").arg(r.RechNr)), 0);
        rechnungen << qMakePair(r.RechNr, a.Aenderungsart);
    });
    aenderung::abonnieren<aenderung::Lieferschein>(&fenster, [&](const aenderung::Lieferschein& l, const TAenderung&) {
        // told after the commit: the note's rows on the invoice are there
        EXPECT_GT(anzahl(QStringLiteral("select count(*) from RECHPOS where LIEFERSCHEINNR = %1").arg(l.LiefschNr)), 0);
        scheine << l.LiefschNr;
    });
    // another address than the invoice's: refused, nothing told
    exec(QStringLiteral("update RECHKOPF set RECHADRESS = 7 where RECHNR = %1").arg(r));
    // The invoice now has address 7, which the order of this note does not have. With the check
    // switched on the call is refused before anything is written or told.
    EXPECT_EQ(m_re->_Lieferscheinholen(r, {ls}, false, false).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(rechnungen.isEmpty());
    EXPECT_TRUE(scheine.isEmpty());

    // Same invoice, same note, and address 7 is still set. Just the last argument changed, so the
    // address check is what stopped the first attempt.
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));
    // An invoice that existed before is told exactly once, as changed and not as new.
    EXPECT_EQ(rechnungen, (QList<QPair<int, TAenderung::Art>>{{r, TAenderung::Geaendert}}));
    EXPECT_EQ(scheine, QList<int>{ls});

    // Both lists start empty again, so that what follows belongs to the new invoice alone.
    rechnungen.clear();
    scheine.clear();
    // a new invoice: told as new, then its sums
    const TErgebnis<int> neu = m_re->_Rechnung_Neu_Aus_Lieferschein(QStringLiteral("R"), ls2);
    ASSERT_TRUE(neu);
    // The order matters: a listener has to learn of the new number before it is told that this
    // invoice has changed.
    EXPECT_EQ(rechnungen, (QList<QPair<int, TAenderung::Art>>{{*neu, TAenderung::Neu}, {*neu, TAenderung::Geaendert}}));
    EXPECT_EQ(scheine, QList<int>{ls2});
}

// Feeds four order rows into one call, each with a different outcome: taken, taken under the same
// position, skipped because it is blocked, and stopping the run because the customer differs.
TEST_F(Uebernahme, OrderRowsTakenDirectlyShareTheirPositionNumberAndNameTheirNotes)
{
    // Delivers position 1 of order 500, which ties this note to the rows taken below. The
    // invoice's LIEFSCH would therefore have to name it.
    const int ls = lieferschein();
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    auftrag(700, QStringLiteral("10002"), QStringLiteral("PO-3"));
    position(20, 700, 1, QStringLiteral("A-1"), 1, 0);
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // For note 12 the field would read "123", which contains "12" as a part.
    exec(QStringLiteral("update RECHKOPF set LIEFSCH = '%1' where RECHNR = %2").arg(ls * 10 + 3).arg(r));
    QList<TAuftragsZeile> z(4);
    z[0].AUFTRAGNR = 500, z[0].AUFPOS = 1, z[0].BMENGE = 2, z[0].EINZELPREIS = 10, z[0].ARTIKELNR = QStringLiteral("A-1");
    // Same order position as the row before but of kind 'P', so both must end up under one RECHPOS
    // number.
    z[1].AUFTRAGNR = 500, z[1].AUFPOS = 1, z[1].BMENGE = 1, z[1].EINZELPREIS = 5, z[1].PREISART = QStringLiteral("P");
    z[2].AUFTRAGNR = 500, z[2].AUFPOS = 2, z[2].BMENGE = 5, z[2].EINZELPREIS = 1, z[2].TYP = QStringLiteral("Sperre");
    // Order 700 belongs to customer 10002, whereas the invoice has taken on 10001 from the first
    // row. This ends the run, unlike the blocked row, which is merely passed over.
    z[3].AUFTRAGNR = 700, z[3].AUFPOS = 1, z[3].BMENGE = 1, z[3].EINZELPREIS = 1;
    const TErgebnis<TAuftragsuebernahme> u = m_re->_Auftragspositionen_Uebernehmen(r, z);
    // Stopping early still counts as success: the two rows taken before stay on the invoice, and
    // Abgebrochen tells the caller that the list was not worked through to its end.
    ASSERT_TRUE(u.ok());
    EXPECT_TRUE(u->Abgebrochen);
    EXPECT_EQ(u->Anzahl, 2);
    // The hints come in the order in which the rows were met, so the blocked row is named before
    // the one that ended the run.
    EXPECT_EQ(u->Hinweise,
              (QStringList{QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"),
                           QStringLiteral("Achtung !  anderer Kunde oder Rechnungsadresse im Auftrag!\n\rÜbernahme wird "
                                          "abgebrochen.")}));
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_EQ(zeilen(r), 2);
    // Two rows but one distinct number: article row and price row of an order position share their
    // place on the invoice.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct RECHPOS) from RECHPOS where RECHNR = %1").arg(r)), 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10001"));
    // 2 * 10 from the article row plus 1 * 5 from the price row. The blocked row would have added
    // 5 * 1 and the foreign one another 1.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 25);
    // the note number is part of "<ls>3" already: not added again
    EXPECT_EQ(rkopf(r, QStringLiteral("LIEFSCH")).toString(), QString::number(ls * 10 + 3));
}

// The rows of one call share a single transaction. That is why a percentage row can see rows not
// yet committed, and why a failure at the last row takes the earlier ones with it.
TEST_F(Uebernahme, OrderRowsAreOneRunAPercentRowSeesTheRowsBeforeItAndAFailureLeavesNothing)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    QList<TAuftragsZeile> z(3);
    // 2 * 40 here and 1 * 20 in the next row make up the 100.00 that the percentage row refers to.
    z[0].AUFTRAGNR = 500, z[0].AUFPOS = 1, z[0].BMENGE = 2, z[0].EINZELPREIS = 40, z[0].PREISMENGE = 1;
    z[0].ARTIKELNR = QStringLiteral("A-1");
    z[1].AUFTRAGNR = 500, z[1].AUFPOS = 1, z[1].BMENGE = 1, z[1].EINZELPREIS = 20, z[1].PREISMENGE = 1;
    z[1].ARTIKELNR = QStringLiteral("A-1");
    // 10 % of the 100.00 written before it in the same run
    z[2].AUFTRAGNR = 500, z[2].AUFPOS = 2, z[2].BMENGE = 1, z[2].EINZELPREIS = 10, z[2].PREISMENGE = 1;
    // With this WERTART the 10 in EINZELPREIS is a percentage of the invoice so far and not an
    // amount.
    z[2].WERTART = QStringLiteral("% gesamt");
    z[2].ARTIKELNR = QStringLiteral("A-1");
    const TErgebnis<TAuftragsuebernahme> u = m_re->_Auftragspositionen_Uebernehmen(r, z);
    ASSERT_TRUE(u.ok());
    EXPECT_EQ(u->Anzahl, 3);
    EXPECT_FALSE(u->Abgebrochen);
    // the "% gesamt" row is named for a check
    ASSERT_EQ(u->Hinweise.size(), 1);
    EXPECT_TRUE(u->Hinweise.first().contains(QStringLiteral("hat die Wertart \"% gesamt\""))) << u->Hinweise.first().toStdString();
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("EPREIS"), QStringLiteral("AUFPOS = 2")).toDouble(), 10);
    // 80 + 20 + 10. If the percentage row did not see the uncommitted rows, its base would be 0
    // and the sum would stay at 100.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 110);

    // the third row cannot be written (its article number is too long for
    // the column): none of the run's rows stays, the error is reported
    const int r2 = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The percentage is removed so that the article number is the one reason left for the failure.
    // The first two rows remain valid and give the rollback something to undo.
    z[2].WERTART.clear();
    z[2].ARTIKELNR = QString(60, QLatin1Char('X'));
    const TErgebnis<TAuftragsuebernahme> fehler = m_re->_Auftragspositionen_Uebernehmen(r2, z);
    // Here the write itself failed, so the answer is Fehler and not Abgelehnt, and it carries the
    // technical cause in Detail.
    EXPECT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(fehler.Meldung().startsWith(QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\n"
                                                           "Artikelnummer: XXX")))
        << fehler.Meldung().toStdString();
    EXPECT_FALSE(fehler.Detail().isEmpty());
    EXPECT_EQ(zeilen(r2), 0);
    // The head has to be rolled back along with the rows; otherwise it would show 100 net on an
    // invoice without positions.
    EXPECT_DOUBLE_EQ(rkopf(r2, QStringLiteral("NETTOSUMME")).toDouble(), 0);
    // the service does not report its failure itself: the window shows the
    // answer (the article lookup of the too long number reports its own)
    EXPECT_FALSE(berichtTexte().join(QLatin1Char('|')).contains(QStringLiteral("Es wurde keine Position übernommen.")));
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
