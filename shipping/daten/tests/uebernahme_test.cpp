// Taking order positions into a delivery note: what the position and the
// head receive, the refusals and questions, the stock and serial numbers,
// and what the database keeps in step in the order position.
#include <gtest/gtest.h>

#include <limits>

#include "core/data/testing/werterledigt.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Uebernahme = mv::testing::LieferscheinTest;

// The fixture's position 1 of order 500 has 4 pieces delivered and 6 open, and the note starts
// without a customer. Taking that one position therefore has to fill both the position row and the
// whole head.
TEST_F(Uebernahme, OpenQuantityBecomesThePositionAndTheHeadComesFromTheOrder)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_GT(ls, 0);
    EXPECT_DOUBLE_EQ(m_ls->_Offene_Menge(500, 1), 6);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));

    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE")).toDouble(), 6);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS")).toInt(), 1);
    EXPECT_EQ(lpos(ls, QStringLiteral("AUFTRAGNR")).toInt(), 500);
    EXPECT_EQ(lpos(ls, QStringLiteral("POS")).toInt(), 1);
    EXPECT_EQ(lpos(ls, QStringLiteral("ARTIKELNR")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(lpos(ls, QStringLiteral("ARTIKELBEZEICHNUNG")).toString(), QStringLiteral("Welle 1"));
    EXPECT_EQ(lpos(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));
    EXPECT_EQ(lpos(ls, QStringLiteral("SKONTOFAEHIG")).toString(), QStringLiteral("N"));
    EXPECT_EQ(lpos(ls, QStringLiteral("POS_KZ")).toString(), QStringLiteral("A"));
    EXPECT_EQ(lpos(ls, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1"));
    // 6 pieces at 2.5 each; the head repeats the sum of its positions further down.
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("GEWICHT")).toDouble(), 15);
    // Taken without a group, the column stays NULL instead of holding a marker value such as -1.
    EXPECT_FALSE(lpos(ls, QStringLiteral("GRUPPENR")).isValid());

    EXPECT_EQ(kopf(ls, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(kopf(ls, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1"));
    EXPECT_EQ(kopf(ls, QStringLiteral("PROJEKTNR")).toString(), QStringLiteral("PR-1"));
    EXPECT_EQ(kopf(ls, QStringLiteral("VERSANDARTNR")).toInt(), 2);
    EXPECT_EQ(kopf(ls, QStringLiteral("UST_ID")).toString(), QStringLiteral("DE123"));
    EXPECT_EQ(kopf(ls, QStringLiteral("LIEFERANT")).toString(), QStringLiteral("L-77"));
    // the order without a separate delivery address delivers to its own
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(kopf(ls, QStringLiteral("PLZ_ORT")).toString(), QStringLiteral("D 12345 Stadt"));
    // the invoice address of the order, the postcode line trimmed piece by piece
    EXPECT_EQ(kopf(ls, QStringLiteral("RNAME")).toString(), QStringLiteral("Muster Buchhaltung"));
    EXPECT_EQ(kopf(ls, QStringLiteral("RPLZ_ORT")).toString(), QStringLiteral("D 12399 Stadt"));
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 15);

    // the database keeps the order position in step, and gives it back on delete
    EXPECT_DOUBLE_EQ(offen(500, 1), 0);
    // The flag follows the open quantity: J once nothing is open, N again when the deletion below
    // reopens the 6 pieces.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from AUFPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    // Deleting goes by the row's key NUMMER, not by its place in the note.
    ASSERT_TRUE(m_ls->_Position_Loeschen(lpos(ls, QStringLiteral("NUMMER")).toInt()));
    EXPECT_DOUBLE_EQ(offen(500, 1), 6);
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from AUFPOS where NUMMER = 1")).toString(), QStringLiteral("N"));
    // The head's weight has to follow the deletion too, from 15 back to 0.
    EXPECT_DOUBLE_EQ(kopf(ls, QStringLiteral("GEWICHT")).toDouble(), 0);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Uebernahme, PositionsAreNumberedOnAndInsertedBeforeAPosition)
{
    // The last two numbers are the ordered and the delivered quantity, so 3 pieces are open here
    // and 5 in the next line.
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    position(3, 500, 3, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    // The 5 is the quantity and the final 2 the place in the note. Order position 3 goes in there,
    // and the position that held place 2 moves on to 3.
    ASSERT_TRUE(m_ls->_Auftragsposition_Uebernehmen(ls, 500, 3, -1, Einfuegemodus_Einfuegen, 5, 0, 2));
    // The condition picks the row by its order position (POS), while the value read is its place
    // in the note, which gives 1, 3, 2 for order positions 1, 2, 3.
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = 1")).toInt(), 1);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = 3")).toInt(), 2);
    EXPECT_EQ(lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = 2")).toInt(), 3);
    // the whole order again: nothing is open any more
    EXPECT_EQ(m_ls->_Auftrag_Uebernehmen(ls, 500).Anzahl, 0);
    // Counting the rows as well shows that the empty second run wrote nothing.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 3);
}

// Of the four positions only 1 with 6 open pieces and 4 with 7 are counted as taken.
TEST_F(Uebernahme, AWholeOrderTakesItsOpenArticleAndTextLines)
{
    position(2, 500, 2, QString(), 0, 0, QStringLiteral("T"));
    position(3, 500, 3, QStringLiteral("A-1"), 2, 2);
    position(4, 500, 4, QStringLiteral("A-1"), 7, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // the text line has nothing open; position 3 is delivered
    EXPECT_EQ(m_ls->_Auftrag_Uebernehmen(ls, 500).Anzahl, 2);
    // Read without a condition, lpos gives the position taken last here, which is order position
    // 4.
    EXPECT_EQ(lpos(ls, QStringLiteral("POS")).toInt(), 4);
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE")).toDouble(), 7);
}

TEST_F(Uebernahme, APositionOfAnotherCustomerIsRefused)
{
    auftrag(600, QStringLiteral("10002"), QStringLiteral("PO-2"));
    position(10, 600, 1, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // The note has no customer of its own yet; this first position ties it to 10001, and only then
    // can order 600 of customer 10002 clash with it.
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    EXPECT_EQ(hinweise(uebernehmen(ls, 600, 1)),
              QStringList{QStringLiteral("Achtung! Die Auftragsposition gehört zu einem anderen Kunden.\n\r"
                                         "Die Übernahme wird abgebrochen.")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 1);
    // The refusal must leave the foreign order untouched as well, with all 5 pieces still open.
    EXPECT_DOUBLE_EQ(offen(600, 1), 5);
}

// Runs one table of settings through the same steps: N refuses, M asks, J and X take the position
// without a word. Each case uses a new note that already carries the address of order 500, so that
// order 600 with its own address always differs from it.
TEST_F(Uebernahme, AnotherDeliveryAddressFollowsTheSetting)
{
    // A null meldung means that no text at all is expected, neither a note nor a question.
    struct Fall {
        const char* einstellung;
        int antwort;  // to a question, 0: none expected
        bool uebernommen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"N", 0, false, "Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\rDie Übernahme wird abgebrochen."},
        {"", 0, false, "Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\rDie Übernahme wird abgebrochen."},
        {"M", mv::vcl::mrYes, true,
         "Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\rWollen Sie diese Auftragsposition dennoch übernehmen?"},
        {"M", mv::vcl::mrNo, false,
         "Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\rWollen Sie diese Auftragsposition dennoch übernehmen?"},
        {"J", 0, true, nullptr},
        {"X", 0, true, nullptr},
    };
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-1"), QStringLiteral("Lager Süd"));
    int nummer = 10;
    for (const Fall& f : faelle) {
        // The setting alone would not tell the two M cases apart, so the answer is part of the
        // trace.
        SCOPED_TRACE(std::string(f.einstellung) + " " + std::to_string(f.antwort));
        m_dg->Lieferschein_Unterschiedliche_Lieferadressen = QLatin1String(f.einstellung);
        // Each case gets a position of its own, 11 for the first, because a case that takes its
        // position leaves nothing open for the next. The same number serves as key and as position
        // in the order.
        ++nummer;
        position(nummer, 600, nummer, QStringLiteral("A-1"), 5, 0);
        const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
        ASSERT_TRUE(uebernehmen(ls, 500, 1));
        T_Uebernahmeergebnis r = uebernehmen(ls, 600, nummer);
        // The notes are collected before the call may be repeated, because the repeated call
        // replaces r and with it the first answer.
        QStringList gesagt = hinweise(r);
        if (f.antwort) {
            // the question comes back with nothing taken; taken after the yes
            ASSERT_EQ(r.Frage.art(), TErgebnisBasis::Rueckfrage);
            gesagt << r.Frage.Meldung();
            EXPECT_EQ(r.Anzahl, 0);
            EXPECT_DOUBLE_EQ(offen(600, nummer), 5);
            // The position asked about comes back in Rest, so the caller knows what is still to be
            // taken after a yes.
            ASSERT_EQ(r.Rest.size(), 1);
            EXPECT_EQ(r.Rest.first().AuftragNr, 600);
            // A yes is given by repeating the same call with the text of the question. For a no
            // nothing is called, and r keeps the first answer, which already counts as not taken.
            if (f.antwort == mv::vcl::mrYes)
                r = uebernehmen(ls, 600, nummer, {r.Frage.Meldung()});
        } else {
            EXPECT_TRUE(r.Frage.ok());
        }
        EXPECT_EQ(bool(r), f.uebernommen);
        if (f.meldung)
            EXPECT_EQ(gesagt, QStringList{QString::fromUtf8(f.meldung)});
        else
            EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxen->count(), 0);
        // the note keeps the address of its first order
        EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Muster GmbH"));
        // Gives the 6 pieces of order 500 back, since the next case takes that same position into
        // a new note.
        ASSERT_TRUE(m_ls->_Lieferschein_Loeschen(ls));
    }
}

// A question does not wait for its answer: the call returns with nothing written, and the caller
// repeats it with the texts the user agreed to. The test follows one position through asking, a
// wrong yes and the right yes, and then sets a refusal beside it, which no yes is offered for.
TEST_F(Uebernahme, NoBoxOpensTheQuestionAndTheRefusalAreTheAnswer)
{
    m_dg->Lieferschein_Unterschiedliche_Lieferadressen = QStringLiteral("M");
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-1"), QStringLiteral("Lager Süd"));
    position(10, 600, 1, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The whole text identifies the question, line breaks included, so a change in the wording has
    // to be made here too.
    const QString frage = QStringLiteral("Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\r"
                                         "Wollen Sie diese Auftragsposition dennoch übernehmen?");
    // the other delivery address asks: nothing is taken until the yes
    const T_Uebernahmeergebnis gefragt = uebernehmen(ls, 600, 1);
    // An open question converts to false just like a refusal; only Frage tells the two apart.
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(gefragt.Frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(gefragt.Frage.Meldung(), frage);
    EXPECT_DOUBLE_EQ(offen(600, 1), 5);
    // another question's yes is no answer to it
    EXPECT_FALSE(uebernehmen(ls, 600, 1, {QStringLiteral("eine andere Frage")}));
    EXPECT_DOUBLE_EQ(offen(600, 1), 5);
    // Only now, with the matching text, are the 5 pieces delivered.
    EXPECT_TRUE(uebernehmen(ls, 600, 1, {frage}));
    EXPECT_DOUBLE_EQ(offen(600, 1), 0);
    // a refusal is a note of the answer
    exec(QStringLiteral("update AUFPOS set TYP = 'Sperre' where NUMMER = 1"));
    const T_Uebernahmeergebnis gesperrt = uebernehmen(ls, 500, 1);
    EXPECT_FALSE(gesperrt);
    // A refusal leaves Frage ok, so a caller that looks only there would miss it; the reason is in
    // Hinweise.
    EXPECT_TRUE(gesperrt.Frage.ok());
    ASSERT_EQ(gesperrt.Hinweise.size(), 1);
    EXPECT_EQ(gesperrt.Hinweise.first().art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(gesperrt.Hinweise.first().Meldung(),
              QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"));
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Uebernahme, TheFirstOrderWithADeliveryAddressSetsTheNotesAddress)
{
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-1"), QStringLiteral("Lager Süd"));
    position(10, 600, 1, QStringLiteral("A-1"), 5, 0);
    // This note is created for a customer but has no order yet, so the address of the first order
    // taken may still replace the one in the head.
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 600, 1));
    EXPECT_EQ(kopf(ls, QStringLiteral("NAME")).toString(), QStringLiteral("Lager Süd"));
    EXPECT_EQ(kopf(ls, QStringLiteral("ORT")).toString(), QStringLiteral("Anderswo"));
    // The street stays empty beside the new name and town: nothing from another address is mixed
    // into the delivery address.
    EXPECT_TRUE(kopf(ls, QStringLiteral("STRASSE")).toString().isEmpty());
}

// Each case marks the same position in one column and expects its own message, no delivery row and
// the 6 pieces still open.
TEST_F(Uebernahme, BlockedCancelledAndContractPositionsAreRefused)
{
    struct Fall {
        const char* spalte;
        const char* wert;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"TYP", "Sperre", "Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"},
        {"TYP", "Storno", "Achtung! Die Auftragsposition ist storniert \n\rund wird daher nicht übernommen!"},
        {"RAKZ", "J", "Achtung! Mengenkontrakte können nur über Abrufaufträge geliefert werden !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        // Clears the mark of the case before. A leftover Storno would otherwise still be in TYP
        // when the RAKZ case runs, and its message could come first.
        exec(QStringLiteral("update AUFPOS set TYP = null, RAKZ = null where NUMMER = 1"));
        // A column name cannot be bound as a parameter, so the statement is put together as text
        // from the constants of the table.
        exec(QStringLiteral("update AUFPOS set %1 = '%2' where NUMMER = 1").arg(QLatin1String(f.spalte), QLatin1String(f.wert)));
        const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
        const T_Uebernahmeergebnis r = uebernehmen(ls, 500, 1);
        EXPECT_FALSE(r);
        EXPECT_EQ(hinweise(r), QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_DOUBLE_EQ(offen(500, 1), 6);
    }
}

// Order 600 differs from the note in two ways, order number PO-2 against PO-1 and shipping kind 3
// against 2, so two questions come up one after the other.
TEST_F(Uebernahme, ADifferentShippingKindIsAskedAndAnotherOrderNumberAppended)
{
    // Turns on the comparison of the order numbers, which leads to the first question.
    m_dg->BESTELLNR_PRUEFEN = true;
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-2"));
    exec(QStringLiteral("update AUFSTAMM set VERSANDARTNR = 3 where AUFTRAGNR = 600"));
    position(10, 600, 1, QStringLiteral("A-1"), 5, 0);
    // A second position of the same order shows that the questions come up per position, not once
    // per order.
    position(11, 600, 2, QStringLiteral("A-1"), 5, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    const QString bestellnr = QStringLiteral("Die Auftragsposition gehört zu einer anderen\r\nBestellnumer oder "
                                             "Projektnummer.\r\nPosition dennoch übernehmen?");
    const QString versandart =
        QStringLiteral("Achtung! Die Versandart im Auftrag ist unterschiedlich !\n\rPosition dennoch übernehmen ?");
    // order number: Yes; shipping kind: asked next, No
    EXPECT_EQ(uebernehmen(ls, 600, 1).Frage.Meldung(), bestellnr);
    // Each answer carries one question at most. With the first one agreed to, the call gets as far
    // as the second and again takes nothing.
    const T_Uebernahmeergebnis zweite = uebernehmen(ls, 600, 1, {bestellnr});
    EXPECT_FALSE(zweite);
    EXPECT_EQ(zweite.Frage.Meldung(), versandart);
    // both Yes
    ASSERT_TRUE(uebernehmen(ls, 600, 1, {bestellnr, versandart}));
    // each Yes appends the number again; the refused position appended nothing
    ASSERT_TRUE(uebernehmen(ls, 600, 2, {bestellnr, versandart}));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // PO-1 comes from order 500, and each of the two positions taken adds one PO-2. The attempt
    // that stopped at the shipping kind had its first question answered with yes and still must
    // not appear here.
    EXPECT_EQ(kopf(ls, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-1,PO-2,PO-2"));
    // Agreeing to the other shipping kind takes the position but leaves the note's own kind, 2, in
    // place.
    EXPECT_EQ(kopf(ls, QStringLiteral("VERSANDARTNR")).toInt(), 2);
}

// Books 3.5 pieces into stock against 6 open ones. The first take is cut down to the stock and
// succeeds with a note; the second finds the stock empty and is refused.
TEST_F(Uebernahme, AShortfallDeliversTheStockAndNoStockDeliversNothing)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("A");
    b.TeileNr = QStringLiteral("A-1");
    b.Datum = QDateTime::currentDateTime();
    b.Menge = 3.5;
    b.LagerortNr = 1;
    b.Benutzer = QStringLiteral("TESTER");
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);
    // Counted after the test's own booking, so that any further row would have to come from the
    // delivery note.
    const int bewegungen = anzahl(QStringLiteral("select count(*) from LAGERBEW"));

    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    const T_Uebernahmeergebnis knapp = uebernehmen(ls, 500, 1);
    // A shortened delivery still counts as taken; only the note tells that it is less than was
    // open.
    ASSERT_TRUE(knapp);
    EXPECT_EQ(hinweise(knapp), QStringList{QStringLiteral("Der Lagerbestand 3.5 reicht nicht für die Liefermenge 6 !\r\n"
                                                          "Der Lagerbestand wird als Liefermenge eingesetzt.")});
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LMENGE")).toDouble(), 3.5);
    // The position also records the stock found when it was taken.
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("LAGERBESTAND")).toDouble(), 3.5);
    // the weight follows the quantity delivered
    EXPECT_DOUBLE_EQ(lpos(ls, QStringLiteral("GEWICHT")).toDouble(), 3.5 * 2.5);
    // 6 open less 3.5 delivered leaves 2.5, the quantity the second attempt asks for.
    EXPECT_DOUBLE_EQ(offen(500, 1), 2.5);
    // the note books no stock: the order's stock booking issues the goods
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), bewegungen);

    // The note has booked nothing, so the stock is still 3.5 and would cover the remaining 2.5.
    // The test has to book the pieces out itself to reach an empty stock.
    b.Menge = -3.5;
    ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b)), 0);
    const T_Uebernahmeergebnis leer = uebernehmen(ls, 500, 1);
    EXPECT_FALSE(leer);
    EXPECT_EQ(hinweise(leer), QStringList{QStringLiteral("Der Lagerbestand 0 reicht nicht für die Liefermenge 2.5 !\r\n"
                                                         "Die Position wird nicht übernommen.")});
    EXPECT_EQ(m_boxen->count(), 0);
    // Still the one row of the first take: a refusal for lack of stock adds no position with
    // quantity 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 1);
}

// With 4 pieces delivered before and 6 taken now, the serial numbers run from 100 + 4 = 104 to 104
// + 6 - 1 = 109. Manufacturer numbers count from 1, so they run from 5 to 10.
TEST_F(Uebernahme, SerialAndManufacturerNumbersContinueAfterTheDeliveredPieces)
{
    exec(QStringLiteral("update AUFPOS set SERIENNR_START = 100 where NUMMER = 1"));
    // Manufacturer numbers are switched on at the article, whereas the serial numbers depend on
    // the start number in the order position.
    exec(QStringLiteral("update ARTIKEL set HERSTELLERNUMMERN = 'J' where ARTIKELNR = 'A-1'"));
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    EXPECT_EQ(lpos(ls, QStringLiteral("SN_START")).toInt(), 104);
    EXPECT_EQ(lpos(ls, QStringLiteral("SN_ENDE")).toInt(), 109);
    EXPECT_EQ(lpos(ls, QStringLiteral("HN_START")).toInt(), 5);
    EXPECT_EQ(lpos(ls, QStringLiteral("HN_ENDE")).toInt(), 10);
    // without a start number there are no serial numbers; halves round to even
    exec(QStringLiteral("update AUFPOS set SERIENNR_START = null, LIEFMENGE = 2.5, BMENGE = 5.5 where NUMMER = 1"));
    // The 7 is the group and the 3 the quantity. The 2.5 pieces delivered before round to 2, so
    // the range begins at 3 and ends at 3 + 3 - 1 = 5; rounding the half up would begin it at 4.
    ASSERT_TRUE(m_ls->_Auftragsposition_Uebernehmen(ls, 500, 1, 7, Einfuegemodus_Anhaengen, 3));
    // No start number gives NULL, not a range beginning at 0.
    EXPECT_FALSE(lpos(ls, QStringLiteral("SN_START")).isValid());
    EXPECT_EQ(lpos(ls, QStringLiteral("HN_START")).toInt(), 3);
    EXPECT_EQ(lpos(ls, QStringLiteral("HN_ENDE")).toInt(), 5);
    EXPECT_EQ(lpos(ls, QStringLiteral("GRUPPENR")).toInt(), 7);
}

// A delivered quantity that is no number or out of range is refused before
// anything is read or written; the serial range of a huge quantity within
// range ends at the largest number the column holds (the whole pieces were
// counted in an int before, which overflowed).
TEST_F(Uebernahme, QuantitiesThatAreNoNumbersAreRefusedAndHugeSerialRangesStayInRange)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // NaN compares false with every bound, so a range check alone would not catch it; it needs the
    // message about an invalid number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e15 lies above the limit of 1e12, while 1e12 itself is accepted further down, so the limit
    // belongs to the allowed range.
    for (const auto& [menge, meldung] :
         {std::pair{nan, "Die Liefermenge ist keine gültige Zahl."},
          std::pair{inf, "Die Liefermenge ist keine gültige Zahl."},
          std::pair{-inf, "Die Liefermenge ist keine gültige Zahl."},
          std::pair{1e300, "Die Liefermenge 1e+300 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
          std::pair{1e15, "Die Liefermenge 1e+15 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."}}) {
        SCOPED_TRACE(meldung);
        const T_Uebernahmeergebnis r = m_ls->_Auftragsposition_Uebernehmen(ls, 500, 1, -1, Einfuegemodus_Anhaengen, menge);
        EXPECT_FALSE(r);
        EXPECT_EQ(hinweise(r),
                  QStringList{QString::fromUtf8(meldung) + QStringLiteral("\r\nDie Position wird nicht übernommen.")});
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 0);
    // The delivered quantity still has the fixture's value 4, from which the serial numbers below
    // are counted.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select LIEFMENGE from AUFPOS where NUMMER = 1")).toDouble(), 4);

    exec(QStringLiteral("update AUFPOS set SERIENNR_START = 100 where NUMMER = 1"));
    exec(QStringLiteral("update ARTIKEL set HERSTELLERNUMMERN = 'J' where ARTIKELNR = 'A-1'"));
    // A quantity given by the caller is not held to the 6 open pieces. The serial range would end
    // near 1e12, far beyond the 32-bit maximum 2147483647, so only its end is capped and the start
    // stays 104.
    ASSERT_TRUE(m_ls->_Auftragsposition_Uebernehmen(ls, 500, 1, -1, Einfuegemodus_Anhaengen, 1e12));
    EXPECT_EQ(lpos(ls, QStringLiteral("SN_START")).toInt(), 104);
    EXPECT_EQ(lpos(ls, QStringLiteral("SN_ENDE")).toInt(), 2147483647);
    EXPECT_EQ(lpos(ls, QStringLiteral("HN_ENDE")).toInt(), 2147483647);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Uebernahme, AMissingPositionOrNoteIsToldAndWritesNothing)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    EXPECT_EQ(hinweise(uebernehmen(ls, 500, 99)), QStringList{QStringLiteral("Auftrag nicht gefunden !")});
    // No note has this number, so the missing note is told by its number, while a missing position
    // gets the general text above.
    EXPECT_EQ(hinweise(uebernehmen(ls + 1000, 500, 1)),
              QStringList{QStringLiteral("Der Lieferschein %1 wurde nicht gefunden.").arg(ls + 1000)});
    EXPECT_EQ(m_boxen->count(), 0);
    // Counts the whole table, so a row written under the wrong note number would show up as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS")), 0);
    EXPECT_DOUBLE_EQ(offen(500, 1), 6);
}

} // namespace

namespace {

using Herstellernummer = mv::testing::LieferscheinTest;

// Four ranges are set against the number 15: 10 to 20 holds it, 15 to 15 holds it at both ends, 16
// to 30 begins just after it, and a row without a range never matches.
TEST_F(Herstellernummer, TheRunningNumberFindsThePositionsWhoseRangeHoldsIt)
{
    // Each text is the place in the note followed by HN_START and HN_ENDE. The first part also
    // forms the key, 101 for the first row, and the rest goes into the statement with its comma.
    const char* zeilen[] = {"1, 10, 20", "2, 15, 15", "3, 16, 30", "4, null, null"};
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, LMENGE, "
                            "HN_START, HN_ENDE) values (%1 + 100, 1, %1, 500, 1, 'A-1', 1, %2)")
                 .arg(QString::fromLatin1(z).section(QLatin1Char(','), 0, 0), QString::fromLatin1(z).section(QLatin1Char(','), 1)));
    QList<QVariantMap> gefunden;
    // Both numbers are passed as the user typed them; the blanks around 15 must not matter.
    ASSERT_TRUE(m_ls->_Herstellernummer_Suchen(QStringLiteral("500"), QStringLiteral(" 15 "), gefunden));
    QList<int> positionen;
    for (const QVariantMap& m : gefunden)
        positionen << m.value(QStringLiteral("LIEFERSCHEINPOS")).toInt();
    // The list is compared in order, so the rows have to come back sorted by their place in the
    // note.
    EXPECT_EQ(positionen, (QList<int>{1, 2}));
    // typing errors are told and leave the rows as they were
    EXPECT_EQ(m_ls->_Herstellernummer_Suchen(QStringLiteral("12x"), QStringLiteral("15"), gefunden).Meldung(),
              QStringLiteral("Die von Ihnen eingegebene Auftragsnummer ist ungültig."));
    EXPECT_EQ(m_ls->_Herstellernummer_Suchen(QStringLiteral("500"), QStringLiteral("x"), gefunden).Meldung(),
              QStringLiteral("Die von Ihnen eingegebene laufende Herstellernummer ist ungültig."));
    // The two rows of the successful search are still there, so a rejected input must be found out
    // before the list is cleared.
    EXPECT_EQ(gefunden.size(), 2);
}

} // namespace
