// The head rules of a delivery note (customer, delivery address) and the
// editing of its positions (free articles, quantities, invoiced flag,
// renumbering, pallet returns, default shipping costs).
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Kopf = mv::testing::LieferscheinTest;
using Positionen = mv::testing::LieferscheinTest;

// Kopf and Positionen are two names for the same fixture class and merely sort the tests into two
// suites. This one walks a note without positions through refusal, question and confirmed change.
// The third argument of _Kundennummer_Verlassen is the user's yes; without it the call answers
// with a question and writes nothing.
TEST_F(Kopf, TheCustomerFieldKeepsANoteWithPositionsAndAsksBeforeReplacingOrRemoving)
{
    // Gives the second customer terms of its own, 3 and 4, so that their arrival in the head can
    // be told from values that were there before.
    exec(QStringLiteral("update KUNDEN set VERSANDARTNR = 3, LIEFERBEDNR = 4 where KUNDENNR = '10002'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('FRACHT', 'Fracht')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // Shipping costs do not count as positions: the customer can still be changed with them. This
    // one row is what the confirmed change has to remove.
    ASSERT_GT(m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("FRACHT"), 12).wertOder(0), 0);

    // unknown number: refused, the customer stays
    const TErgebnis<QString> unbekannt = m_ls->_Kundennummer_Verlassen(ls, QStringLiteral("99999"));
    // A number that does not exist is a refusal by rule, not a database error, and it comes before
    // any question about replacing.
    EXPECT_EQ(unbekannt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(unbekannt.Meldung(), QStringLiteral("Kunde konnte nicht gefunden werden."));
    // asked before replacing: nothing changes before the yes
    const TErgebnis<QString> frage = m_ls->_Kundennummer_Verlassen(ls, QStringLiteral(" 10002 "));
    // The number is passed with blanks around it, and the question names it without them, so the
    // input is trimmed before it is looked up.
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Möchten Sie den aktuellen Kunden 10001\r\ndurch den Kunden 10002 ersetzen?"));
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN")), 1);
    // Yes: the new customer's terms, no delivery address, the old shipping costs gone
    EXPECT_EQ(m_ls->_Kundennummer_Verlassen(ls, QStringLiteral("10002"), true).wertOder(QStringLiteral("(nicht)")),
              QStringLiteral("10002"));
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10002"));
    EXPECT_EQ(kopf(ls, QStringLiteral("VERSANDARTNR")).toInt(), 3);
    EXPECT_EQ(kopf(ls, QStringLiteral("LIEFERBEDNR")).toInt(), 4);
    // toInt gives 0 for a null column as well, so this holds whether the address number is cleared
    // or set to 0.
    EXPECT_EQ(kopf(ls, QStringLiteral("LIEFERADRESSENR")).toInt(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN")), 0);
    // an empty field removes the customer after asking
    EXPECT_EQ(m_ls->_Kundennummer_Verlassen(ls, QString()).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10002"));
    // Success answers with an empty string here, so the fallback has to be a different text; with
    // an empty fallback a refusal would look the same.
    EXPECT_EQ(m_ls->_Kundennummer_Verlassen(ls, QString(), true).wertOder(QStringLiteral("(nicht)")), QString());
    // An invalid value means that the column is null, which an empty string or 0 would not be.
    EXPECT_FALSE(kopf(ls, QStringLiteral("KUNDENR")).isValid());
    EXPECT_FALSE(kopf(ls, QStringLiteral("VERSANDARTNR")).isValid());

    // with positions the customer cannot change any more
    const int zweiter = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // Takes position 1 of order 500, which gives the note its first position and so locks the
    // customer.
    ASSERT_TRUE(uebernehmen(zweiter, 500, 1));
    // The yes is already given and the change is still refused: the confirmation does not override
    // the rule about positions.
    EXPECT_TRUE(m_ls->_Kundennummer_Verlassen(zweiter, QStringLiteral("10002"), true)
                    .Meldung()
                    .startsWith(QStringLiteral("Es befinden sich bereits Positionen im Lieferschein,")));
    // Questions and refusals came back as results. The service opened no message box for them.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(kopf(zweiter, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Two ways lead to a blocked customer: leaving the field, which reports the lock through a flag,
// and taking the customer over directly, which is refused with a text. In both cases the head
// keeps no customer.
TEST_F(Kopf, ACustomerWithADeliveryBlockIsRefusedAndTheFieldTellsTheLock)
{
    exec(QStringLiteral("update KUNDEN set LIEFERSPERRE = 'J' where KUNDENNR = '10002'"));
    // The note starts without a customer, so no question about replacing one can come before the
    // check of the block.
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    bool gesperrt = false;
    const TErgebnis<QString> r = m_ls->_Kundennummer_Verlassen(ls, QStringLiteral("10002"), false, &gesperrt);
    // The answer is a value, the empty customer number, and not a refusal. A caller that looks at
    // the result alone would miss the block and must read the flag as well.
    EXPECT_EQ(r.wertOder(QStringLiteral("(nicht)")), QString());
    EXPECT_TRUE(gesperrt);
    EXPECT_FALSE(kopf(ls, QStringLiteral("KUNDENR")).isValid());
    // the service shows nothing: taking the customer over answers the warning
    // for the window
    EXPECT_EQ(m_boxen->count(), 0);
    const TErgebnis<> uebernommen = m_ls->_Kunde_Uebernehmen(ls, QStringLiteral("10002"));
    EXPECT_EQ(uebernommen.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(uebernommen.Meldung(), QStringLiteral("Achtung: Kunde 10002 hat Liefersperre!"));
    EXPECT_FALSE(kopf(ls, QStringLiteral("KUNDENR")).isValid());
}

// Follows one note through its address states: taken from the list, replaced by the customer's
// own, deleted, filled again, and finally held fast by a position. The order matters, since each
// step starts from the address the previous one left.
TEST_F(Kopf, DeliveryAddressesComeFromTheCustomerOrItsAddressList)
{
    // Country, postcode and town carry blanks on purpose. They have to be trimmed one by one
    // before they are joined, or PLZ_ORT would not read \"D 20457 Hamburg\" with single blanks.
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, ANREDE, NAME, STRASSE, LAND, PLZ, ORT) values "
                        "('10001', 7, 'Firma', 'Muster Lager', 'Hafen 3', ' D ', ' 20457 ', ' Hamburg ')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(m_ls->_Lieferadresse_Uebernehmen(ls, 7).wertOder(false));
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster Lager"));
    EXPECT_EQ(kopf(ls, QStringLiteral("PLZ_ORT")).toString(), QStringLiteral("D 20457 Hamburg"));
    EXPECT_EQ(kopf(ls, QStringLiteral("PLZ")).toString(), QStringLiteral("20457"));
    EXPECT_EQ(kopf(ls, QStringLiteral("LIEFERADRESSENR")).toInt(), 7);
    // The fallback is true, so the false can only be a value the service answered: an unknown
    // address number is reported as not taken over, not as a failure.
    EXPECT_FALSE(m_ls->_Lieferadresse_Uebernehmen(ls, 99).wertOder(true));

    // the customer's own address replaces it after asking; the number stays
    const TErgebnis<> ersetzen = m_ls->_Lieferadresse_Ist_Kundenadresse(ls, false);
    EXPECT_EQ(ersetzen.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(ersetzen.Meldung(), QStringLiteral("Soll die Lieferadresse durch die Kundenadresse ersetzt werden?"));
    // The question alone must leave the address from the list in place.
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster Lager"));
    ASSERT_TRUE(m_ls->_Lieferadresse_Ist_Kundenadresse(ls, true));
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(kopf(ls, QStringLiteral("PLZ_ORT")).toString(), QStringLiteral("D 12345 Stadt"));
    // The head now shows the customer's address under number 7, so LIEFERADRESSENR does not prove
    // which address is in the text columns.
    EXPECT_EQ(kopf(ls, QStringLiteral("LIEFERADRESSENR")).toInt(), 7);

    // deleting asks first; an empty delivery address is filled without a question
    EXPECT_EQ(m_ls->_Lieferadresse_Loeschen(ls, false).Meldung(), QStringLiteral("Soll die Lieferadresse gelöscht werden?"));
    ASSERT_TRUE(m_ls->_Lieferadresse_Loeschen(ls, true));
    // Called without the yes and still carried out, because the deletion just before left no
    // address that could be lost.
    ASSERT_TRUE(m_ls->_Lieferadresse_Ist_Kundenadresse(ls, false));
    // without a customer there is nothing to copy
    const int ohne = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // The yes does not help here: the missing customer is found out in spite of it and answered
    // with its own message.
    EXPECT_EQ(m_ls->_Lieferadresse_Ist_Kundenadresse(ohne, true).Meldung(),
              QStringLiteral("Bitte wählen Sie einen Kunden aus."));
    // with positions the address stays
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // Deletion worked a few lines above with the same arguments; the position taken over in
    // between is what blocks it now.
    EXPECT_TRUE(m_ls->_Lieferadresse_Loeschen(ls, true)
                    .Meldung()
                    .startsWith(QStringLiteral("Die Lieferadresse kann nicht mehr gelöscht werden")));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster GmbH"));
}

// Adds the same article twice, first within the stock and then beyond it, and afterwards an
// article that belongs to another customer. Numbers, quantities and weights of the positions show
// what was really written.
TEST_F(Positionen, AFreeArticleIsAppendedOrInsertedAndAShortfallDeliversTheStock)
{
    // With negative stock allowed the shortfall would not arise, so this setting is what makes the
    // stock of 3 a limit.
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("A");
    b.TeileNr = QStringLiteral("A-1");
    b.Datum = QDateTime::currentDateTime();
    b.Menge = 3;
    b.LagerortNr = 1;
    b.Benutzer = QStringLiteral("TESTER");
    // The booking has to succeed, or the checks on the stock of 3 below would fail for the wrong
    // reason.
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);

    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    const int erste = neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 2));
    ASSERT_GT(erste, 0);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("NUMMER = %1").arg(erste)).toInt(), 1);
    // A position carries the weight of its whole quantity: 2 pieces of 2.5 give 5.
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("GEWICHT"), QStringLiteral("NUMMER = %1").arg(erste)).toDouble(), 5);
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET"), QStringLiteral("NUMMER = %1").arg(erste)).toString(), QStringLiteral("N"));
    // A free article has no order behind it, and the null in AUFTRAGNR is what marks it.
    EXPECT_FALSE(lpos(ls, QStringLiteral("AUFTRAGNR"), QStringLiteral("NUMMER = %1").arg(erste)).isValid());

    // more than the stock: the stock is delivered, told
    const TErgebnis<T_Artikelposition> mehr = m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 8, 1);
    // 8 pieces are asked for, to be placed at position 1. The stock still counts as 3 although the
    // first position holds 2 of the article, so 3 are delivered.
    const int zweite = neueNummer(mehr);
    ASSERT_GT(zweite, 0);
    // The shortfall does not make the call fail. The position is added and the refusal travels
    // beside it in Hinweise, so a caller has to look there to tell the user.
    ASSERT_EQ(mehr->Hinweise.size(), 1);
    EXPECT_EQ(mehr->Hinweise.first().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(mehr->Hinweise.first().Meldung(), QStringLiteral("Der Lagerbestand 3 reicht nicht für die Liefermenge 8 !\r\n"
                                                               "Der Lagerbestand wird als Liefermenge eingesetzt."));
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE"), QStringLiteral("NUMMER = %1").arg(zweite)).toDouble(), 3);
    // inserted before position 1, which moved on
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("NUMMER = %1").arg(zweite)).toInt(), 1);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("NUMMER = %1").arg(erste)).toInt(), 2);
    // The head's weight follows both positions: (2 + 3) * 2.5 = 12.5.
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 12.5);

    // an article of another customer is asked for first: nothing added
    // before the yes, one position after it
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, KUNDENNR) values ('B-2', 'Bolzen', '10002')"));
    // The note belongs to customer 10001 and the article to 10002, which leads to a question
    // instead of a position.
    const TErgebnis<T_Artikelposition> frage = m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("B-2"), 1);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(frage.Meldung().startsWith(
        QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ANDERE (Kundennr.: 10002) fest zugeordnet! ")));
    // Counts the rows before the yes, so that a position written together with the question would
    // be noticed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 2);
    // The last argument is the yes; the values before it leave the remaining options unused.
    const int fremd = neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("B-2"), 1, 0, 0, QString(), true));
    EXPECT_GT(fremd, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 3);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Changing the quantity of an existing position differs from adding one: a shortfall is refused
// and the old quantity stays, where adding would have delivered the stock. The stock is checked
// against the increase, not against the new quantity.
TEST_F(Positionen, AQuantityRaisedBeyondTheStockStaysAndRangesFollowTheQuantity)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("A");
    b.TeileNr = QStringLiteral("A-1");
    b.Datum = QDateTime::currentDateTime();
    // A stock of 4 lies between the two raises tried below, by 5 and by 3.
    b.Menge = 4;
    b.LagerortNr = 1;
    b.Benutzer = QStringLiteral("TESTER");
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    const int nr = neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 2));
    ASSERT_GT(nr, 0);
    // Gives the position a number range that fits its 2 pieces, 100 to 101, so the later change of
    // quantity has an end to move.
    exec(QStringLiteral("update LIEFPOS set SN_START = 100, SN_ENDE = 101 where NUMMER = %1").arg(nr));

    // raising by 5 with a stock of 4: refused
    const TErgebnis<> mehr = m_ls->_Liefermenge_Aendern(nr, 7);
    EXPECT_EQ(mehr.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(mehr.Meldung(), QStringLiteral("Der Lagerbestand 4 reicht nicht für die Änderung der Liefermenge um 5."));
    // A refused change must not leave a part of itself behind.
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE")).toDouble(), 2);
    // raising within the stock and lowering never ask
    const int boxen = m_boxen->count();
    // From 2 to 5 is a raise by 3, which the stock of 4 covers, even though the new quantity of 5
    // is larger than the stock.
    ASSERT_TRUE(m_ls->_Liefermenge_Aendern(nr, 5));
    ASSERT_TRUE(m_ls->_Liefermenge_Aendern(nr, 1.5));
    EXPECT_EQ(m_boxen->count(), boxen);
    // The position's weight is worked out anew from the quantity: 1.5 * 2.5 = 3.75.
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("GEWICHT")).toDouble(), 3.75);
    // 1.5 + 100 - 1 = 100.5: halves go to the even number
    EXPECT_EQ(lpos(ls, QStringLiteral("SN_ENDE")).toInt(), 100);
    // The head is brought up to date by the same call; it holds one position and so the same
    // weight.
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 3.75);
}

// The right is passed in as a function, so the test can grant or deny it per call without a user
// or a window. The flag is checked by counting rows after each call, which also shows that a
// denied call wrote nothing.
TEST_F(Positionen, TheInvoicedFlagNeedsTheRightForOneAndForAllPositions)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The note now has one order position and one free article, so setting the flag for the whole
    // note must reach both kinds.
    ASSERT_GT(neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 1)), 0);
    const auto berechnet = [&] {
        return anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(ls));
    };
    EXPECT_EQ(m_ls->_Alle_Positionen_Berechnet_Setzen(ls, QStringLiteral("J"), [] { return false; }).Meldung(),
              QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    EXPECT_EQ(berechnet(), 0);
    // The value answered is the number of positions changed, here 2; the fallback -1 keeps a
    // refusal apart from a count of 0.
    EXPECT_EQ(m_ls->_Alle_Positionen_Berechnet_Setzen(ls, QStringLiteral("J"), [] { return true; }).wertOder(-1), 2);
    EXPECT_EQ(berechnet(), 2);

    // The single-position call takes the row's key NUMMER, not its place in the note, so the key
    // is looked up first.
    const int nr = lpos(ls, QStringLiteral("NUMMER"), QStringLiteral("LIEFERSCHEINPOS = 1")).toInt();
    EXPECT_EQ(m_ls->_Berechnet_Setzen(nr, QStringLiteral("N"), [] { return false; }).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(berechnet(), 2);
    // Taking the flag back needs the same right as setting it.
    EXPECT_EQ(m_ls->_Berechnet_Setzen(nr, QStringLiteral("N"), [] { return true; }).wertOder(-1), 1);
    EXPECT_EQ(berechnet(), 1);
    EXPECT_EQ(m_ls->_Berechnet_Setzen(nr, QStringLiteral("J"), [] { return true; }).wertOder(-1), 1);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Mixes two orders and a free article in one note, so that a sort by order and the continuous
// numbering give different results.
TEST_F(Positionen, RenumberingByACriterionNumbersOrderPositionsOnly)
{
    auftrag(700, QStringLiteral("10001"), QStringLiteral("PO-7"));
    // The second order and a second position of order 500 are added, because the sort needs more
    // than one order and more than one position within an order to show its rule.
    position(70, 700, 1, QStringLiteral("A-1"), 2, 0);
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));                                    // 1
    ASSERT_GT(neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 1)), 0); // 2, free
    ASSERT_TRUE(uebernehmen(ls, 700, 1));                                    // 3
    ASSERT_TRUE(uebernehmen(ls, 500, 2));                                    // 4
    // Before the call the note reads 500/1, free, 700/1, 500/2 with the numbers 1 to 4. The second
    // argument selects the criterion.
    ASSERT_TRUE(m_ls->_PosNrUmSort(ls, 2));
    // the order positions 1, 2, 3 by order descending; the free article keeps its 2
    const auto nummer = [&](const QString& bedingung) {
        return lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), bedingung).toInt();
    };
    EXPECT_EQ(nummer(QStringLiteral("AUFTRAGNR = 700")), 1);
    EXPECT_EQ(nummer(QStringLiteral("AUFTRAGNR = 500 and POS = 1")), 2);
    EXPECT_EQ(nummer(QStringLiteral("AUFTRAGNR = 500 and POS = 2")), 3);
    // The free article is left out of the sort, so number 2 now stands twice in the note.
    // LIEFERSCHEINPOS is therefore not unique after this call.
    EXPECT_EQ(nummer(QStringLiteral("AUFTRAGNR is null")), 2);
    // 0 is not a known criterion and the call does not succeed.
    EXPECT_FALSE(m_ls->_PosNrUmSort(ls, 0));

    // continuous numbering (the window asks first): 1, 2, 3, 4 in the present order
    ASSERT_TRUE(m_ls->_Positionen_Fortlaufend_Nummerieren(ls));
    // After the sort the numbers were 1, 2, 2, 3, which are three distinct ones. Four distinct
    // numbers between 1 and 4 prove that the double 2 is resolved and no gap remains.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct LIEFERSCHEINPOS) from LIEFPOS where LIEFERSCHEINNR = %1 "
                                    "and LIEFERSCHEINPOS between 1 and 4")
                         .arg(ls)),
              4);
}

// A pallet note position is marked as delivered through the note. Deleting the matching order
// position has to undo that, while deleting a position without an order must leave it alone.
TEST_F(Positionen, DeletingAPositionGivesItsPalletNotePositionBack)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The row refers to order 500, position 1, the same order position the note has just taken
    // over; this pair links the two.
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE) "
                        "values (1, 5, 500, 1, 6)"));
    ASSERT_TRUE(m_ls->_Set_PalettenPos_Geliefert(ls, 5, 1, 500));
    const int frei = neueNummer(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 1));
    // a position without order returns nothing
    ASSERT_TRUE(m_ls->_Position_Loeschen(frei));
    // Still marked as delivered: the deleted free article had no order that could lead to a pallet
    // position.
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 1")).toString(), QStringLiteral("J"));
    // No condition is needed for the lookup, since the order position is the last one left in the
    // note.
    ASSERT_TRUE(m_ls->_Position_Loeschen(lpos(ls, QStringLiteral("NUMMER")).toInt()));
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 1")).toString(), QStringLiteral("N"));
    // The reference to the note must go together with the flag, or the pallet position would point
    // to a note that no longer delivers it.
    EXPECT_FALSE(scalar(QStringLiteral("select LIEFERSCHEINNR from PALETTENSCHEIN_POS where NUMMER = 1")).isValid());
}

// Shipping costs come from two sources that add up: articles marked as a default for delivery
// notes, and the price article of the chosen shipping kind.
TEST_F(Positionen, DefaultShippingCostsAndTheShippingKindsPriceArticle)
{
    // VERP carries the mark for delivery notes and FRACHT below does not, so the default costs may
    // bring in one article only.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, VORGABE_FUER_LIEFERSCHEIN) values ('VERP', 'Verpackung', 'J')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('FRACHT', 'Fracht')"));
    // The amount of a default cost comes from the customer's price for the article, here 4.5.
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, KUNDENNR, WERT) values (1, 'VERP', '10001', 4.5)"));
    exec(QStringLiteral("insert into VERSANDARTEN (NUMMER, BEZEICHNUNG, BETRAG, PREISARTIKELNR) values (8, 'Spedition', 20, 'FRACHT')"));
    exec(QStringLiteral("insert into VERSANDARTEN (NUMMER, BEZEICHNUNG) values (9, 'Abholung')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    EXPECT_EQ(m_ls->_Vorgabe_Versandkosten(ls).wertOder(-1), 1);
    EXPECT_DOUBLE_EQ(m_ls->_Versandkosten_Summe(ls).wertOder(-1), 4.5);
    // a kind without price article adds nothing
    ASSERT_TRUE(m_ls->_Bedingungen_Setzen(ls, 9, 0).wertOder(false));
    // A count of 0 is a normal answer for kind 9; the fallback -1 would show a failure.
    EXPECT_EQ(m_ls->_Versandart_Versandkosten(ls).wertOder(-1), 0);
    ASSERT_TRUE(m_ls->_Bedingungen_Setzen(ls, 8, 0).wertOder(false));
    EXPECT_GT(m_ls->_Versandart_Versandkosten(ls).wertOder(-1), 0);
    // The kind's own amount is added to the default cost already there: 20 + 4.5 = 24.5.
    EXPECT_DOUBLE_EQ(m_ls->_Versandkosten_Summe(ls).wertOder(-1), 24.5);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A head and positions the database refuses to write: each step on them
// answers with its message and the database's reason, and shows nothing
// itself.
TEST_F(Kopf, AHeadTheDatabaseRefusesIsAnsweredPerStep)
{
    // Address 7 has to exist, so that taking it over gets as far as the write the trigger refuses
    // and does not end earlier at an unknown number.
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME) values ('10001', 7, 'Lager')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // The position must be in place before the triggers are created, because taking it over
    // updates the head.
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    const int position = lpos(ls, QStringLiteral("NUMMER")).toInt();
    exec(QStringLiteral("create exception E_TEST_KOPF 'Kopf gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_KOPF for LIEFKOPF before update as begin exception E_TEST_KOPF; end"));
    // Steps that write to the positions, such as numbering and the foreign text, would not meet
    // the trigger on the head first, so the positions get one of their own with the same
    // exception.
    exec(QStringLiteral("create trigger T_TEST_POS for LIEFPOS before update as begin exception E_TEST_KOPF; end"));
    // The calls return results with different value types. Storing their common base lets them
    // share one table; the value is cut off, but kind, message and detail remain.
    struct Fall {
        const char* was;
        TErgebnisBasis r;
        QString meldung;
    };
    // The calls run while the table is being filled, from top to bottom, and the loop below only
    // looks at the stored answers. The text field is named once in small and once in capital
    // letters, and each message names the right text, so the case does not matter.
    const Fall faelle[] = {
        {"terms", m_ls->_Bedingungen_Setzen(ls, 1, 1), QStringLiteral("Problem beim Speichern der Versandart und Lieferbedingung.")},
        {"header", m_ls->_Kopftext_Setzen(ls, QStringLiteral("vorspann"), QStringLiteral("x")),
         QStringLiteral("Problem beim Zuweisen des Vorspanntextes.")},
        {"footer", m_ls->_Kopftext_Setzen(ls, QStringLiteral("NACHSPANN"), QStringLiteral("x")),
         QStringLiteral("Problem beim Zuweisen des Nachspanntextes.")},
        {"delivery address", m_ls->_Lieferadresse_Uebernehmen(ls, 7), QStringLiteral("Problem beim Übernehmen der Lieferadresse.")},
        {"customer removed", m_ls->_Kunde_Entfernen(ls), QStringLiteral("Problem beim Entfernen des Kunden.")},
        {"numbered", m_ls->_Positionen_Fortlaufend_Nummerieren(ls), QStringLiteral("Problem beim Nummerieren der Positionen.")},
        {"sorted", m_ls->_PosNrUmSort(ls, 1), QStringLiteral("Problem beim Sortieren der Positionen.")},
        {"foreign text", m_ls->_Fremdtext_Setzen(position, QStringLiteral("bracket")),
         QStringLiteral("Problem beim Zuweisen der fremdsprachigen Artikelbezeichnung.")},
        {"unlocked", m_ls->_Aenderung_Vermerken(ls), QStringLiteral("Problem beim Vermerken der Änderung.")},
        {"weight", m_ls->_Kopf_Aktualisieren(ls), QStringLiteral("Problem beim Aktualisieren des Lieferscheinkopfes.")},
        {"printed", m_ls->_Ausgabe_Vermerken(ls, 0, QDateTime::currentDateTime()),
         QStringLiteral("Problem beim Setzen des Druckdatums.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Fehler stands for a failure of the database, in contrast to Abgelehnt, which the rules
        // of the note answer with.
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
        // The detail has to carry the exception's own text, because the message itself names just
        // the step that failed.
        EXPECT_TRUE(f.r.Detail().contains(QStringLiteral("Kopf gesperrt"))) << f.r.Detail().toStdString();
    }
    // The attempted removal of the customer left no trace in the head.
    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

// The index is two texts with semicolons, one of names and one of values, which belong together by
// their place. The test therefore checks values by index.
TEST_F(Kopf, TheArchiveIndexNamesTheNoteItsOrderAndCustomer)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    QString felder, werte;
    EXPECT_TRUE(mv::testing::erledigt(m_ls->_DMS_Indexdaten(ls, QStringLiteral("PDF"), felder, werte)));
    // Unequal lengths would shift the values against their names.
    EXPECT_EQ(felder.split(QLatin1Char(';')).size(), werte.split(QLatin1Char(';')).size());
    // split keeps empty parts, so an empty value still holds its place and the indexes below stay
    // valid.
    const QStringList w = werte.split(QLatin1Char(';'));
    // Expected values are read back from the head where the take-over of the order fills them, not
    // written out here.
    EXPECT_EQ(w.value(0), kopf(ls, QStringLiteral("AUFTRAGNR")).toString());
    EXPECT_EQ(w.value(1), QString::number(ls));
    EXPECT_EQ(w.value(2), kopf(ls, QStringLiteral("BESTELLNR")).toString());
    EXPECT_EQ(w.value(5), QStringLiteral("10001"));
    EXPECT_EQ(w.value(8), QStringLiteral("MUSTER"));
    EXPECT_EQ(w.last(), QStringLiteral("PDF"));
}

// Collects the time records by the note's number, together with the name of the person, and adds
// up their costs in the second argument.
TEST_F(Kopf, PackingTimesAreTheNotesTimeRecordsWithTheirCosts)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (77, 77, 'Packer')"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, LIEFERSCHEINNR, FERTIGZEIT, RUESTKOST, FERTIGKOST) values "
                        "(1, 77, %1, 30, 5, 20)").arg(ls));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, LIEFERSCHEINNR, FERTIGZEIT, RUESTKOST, FERTIGKOST) values "
                        "(2, 77, %1, 15, 0, 7.5)").arg(ls));
    // Belongs to the next note number. Its cost of 99 is large enough to stand out in the sum if
    // the records were not limited to this note.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, LIEFERSCHEINNR, FERTIGKOST) values (3, %1, 99)").arg(ls + 1));
    double kosten = 0;
    const QList<QVariantMap> zeilen = m_ls->_Zeitverbrauch(ls, kosten).wertOder({});
    // Stops the test here if the call failed, since wertOder then gives an empty list and first()
    // must not be called on one.
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen.first().value(QStringLiteral("NACHNAME")).toString(), QStringLiteral("Packer"));
    // Setup and production costs of both records are added: 5 + 20 + 0 + 7.5 = 32.5. The times 30
    // and 15 do not enter the sum.
    EXPECT_DOUBLE_EQ(kosten, 32.5);
}

} // namespace
