// Document operations: a new head, copy and enquiry conversion, kind
// change, renumbering, deletion and call-offs of blanket orders.
#include <gtest/gtest.h>

#include <functional>

#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// Runs the document operations of the purchasing service against real tables and checks both the
// answer and the rows left behind. The tests seed BESTKOPF, BESTPOS and their neighbours through
// fixture helpers or plain SQL, call the service, and read columns back with scalar and anzahl.
// The answer's art() separates a refusal with a reason (Abgelehnt), a step not carried out
// (Abgebrochen) and a database failure (Fehler). Failures are provoked by triggers that raise an
// exception, so these must be created after the seeding they would block and dropped before
// further writes to the same table.
class Bestellbeleg : public EinkaufTest {};

TEST_F(Bestellbeleg, NewHeadTakesItsNumberTextsAndSupplierTerms)
{
    // Both opening texts exist side by side and differ in the default flag they carry, so the head
    // gets the right one only if the service chooses by document kind.
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_BESTELLUNG) values (1, 'Kopf Einkauf', 'J')"));
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_ANFRAGE) values (2, 'Kopf Anfrage', 'J')"));
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_BESTELLUNG) values (1, 'Fuß Einkauf', 'J')"));
    // Three different numbers for delivery terms, payment terms and shipping: two swapped columns
    // would show up in the joined text compared below.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, LIEFERBEDNR, ZAHLZIELNR, VERSANDARTNR) values "
                        "(10001, 'WEBER', 2, 3, 4)"));
    // The next generator value is 42, which the following head already occupies. The service has
    // to draw again, hence 43 is expected.
    exec(QStringLiteral("set generator GEN_BESTKOPF to 41"));
    kopf(42);  // a number in use is skipped
    const int nr =
        m_bestell->_Belegkopf_Anlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), 10001).wertOder(-1);
    EXPECT_EQ(nr, 43);
    const QString w = QStringLiteral(" from BESTKOPF where BESTNR = %1").arg(nr);
    EXPECT_EQ(scalar(QStringLiteral("select VORSPANN") + w).toString(), QStringLiteral("Kopf Einkauf"));
    EXPECT_EQ(scalar(QStringLiteral("select NACHSPANN") + w).toString(), QStringLiteral("Fuß Einkauf"));
    EXPECT_EQ(scalar(QStringLiteral("select BEST_USER") + w).toString(), QStringLiteral("TESTER"));
    // In SQL a null operand makes the whole concatenation null, so one missing term fails this
    // comparison even when the other two are right.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERBEDNR || '/' || ZAHLZIELNR || '/' || VERSANDARTNR") + w).toString(),
              QStringLiteral("2/3/4"));
    // The tail w starts at "from", so further conditions can be appended to it. The count is 1
    // only when date, flag and document group all hold for the new head.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*)") + w + QStringLiteral(" and DATUM = current_date and MKKZ = 'N' "
                                                                          "and DMS_GRUPPE_NR > 0")),
              1);
    // an enquiry takes the enquiry texts; an unknown supplier no terms
    const int anfrage =
        m_bestell->_Belegkopf_Anlegen(QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("N"), 5).wertOder(-1);
    // Supplier 5 has no row in LIEFERST, yet the head is created; reading its text also proves
    // that the row exists for the check that follows.
    EXPECT_EQ(scalar(QStringLiteral("select VORSPANN from BESTKOPF where BESTNR = %1").arg(anfrage)).toString(),
              QStringLiteral("Kopf Anfrage"));
    // As the row is known to exist, an invalid value here means an empty column and not a missing
    // head.
    EXPECT_FALSE(scalar(QStringLiteral("select LIEFERBEDNR from BESTKOPF where BESTNR = %1").arg(anfrage)).isValid());

    // The name follows from three flags: for kind B, MKKZ 'J' alone gives the blanket order, and
    // MKABRUF 'J' on top of it the call-off. A kind that is not known, here X, is named like an
    // ordinary order.
    for (const auto& [art, kz, abruf, name] :
         {std::tuple{"A", "N", "N", "Anfrage"}, std::tuple{"B", "N", "N", "Bestellung"},
          std::tuple{"B", "J", "N", "Rahmenbestellung"}, std::tuple{"B", "J", "J", "Abrufbestellung"},
          std::tuple{"F", "N", "N", "Anforderung"}, std::tuple{"X", "N", "N", "Bestellung"}})
        EXPECT_EQ(T_dataBestell::_Belegname(QLatin1String(art), QLatin1String(kz), QLatin1String(abruf)),
                  QLatin1String(name));
}

// a head or a deletion the database refuses is answered with the message
// the user is shown, and nothing is reported on the way
TEST_F(Bestellbeleg, AHeadOrDeletionTheDatabaseRefusesIsAnsweredNotReported)
{
    // The exception has to exist before a trigger can name it. Its text is the marker searched for
    // later in the answer's detail.
    exec(QStringLiteral("create exception E_BELEG_TEST 'Beleg gesperrt'"));
    exec(QStringLiteral("create trigger TEST_BESTKOPF_SPERRE for BESTKOPF before insert as begin "
                        "exception E_BELEG_TEST; end"));
    for (const auto& [art, kz, abruf, name] :
         {std::tuple{"A", "N", "N", "Anfrage"}, std::tuple{"B", "N", "N", "Bestellung"},
          std::tuple{"B", "J", "J", "Abrufbestellung"}}) {
        const TErgebnis<int> r = m_bestell->_Belegkopf_Anlegen(QLatin1String(art), QLatin1String(kz),
                                                               QLatin1String(abruf), -1);
        // The document name goes along as the failure text, since the same check runs for three
        // kinds.
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << name;
        EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnte keine neue %1erzeugt werden.\r\nBitte versuchen Sie es noch "
                                              "einmal.")
                                   .arg(QLatin1String(name)));
        // The wording for the user and the database's own text travel separately: Meldung() holds
        // the first, Detail() the second.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Beleg gesperrt"))) << r.Detail().toStdString();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), 0);

    // The trigger has to go before the next line, because kopf writes into BESTKOPF itself and
    // would be stopped by it.
    exec(QStringLiteral("drop trigger TEST_BESTKOPF_SPERRE"));
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 2);
    // The trigger fires per deleted row, so the position seeded above is what makes the deletion
    // fail. A document without positions would not reach it.
    exec(QStringLiteral("create trigger TEST_BESTPOS_SPERRE for BESTPOS before delete as begin "
                        "exception E_BELEG_TEST; end"));
    const TErgebnis<> weg = m_bestell->_Beleg_Loeschen(1);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Fehler beim Löschen des Belegs."));
    // The failure arises at a position, but the head must survive too: a document is deleted
    // completely or not at all.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 1")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Converts the same enquiry twice, first into an order and then into a blanket order. The second
// pass finds the enquiry as the first one left it, so an earlier conversion must not prevent
// another.
TEST_F(Bestellbeleg, EnquiryBecomesAnOrderOrBlanketOrderAndIsSetDone)
{
    kopf(1, QStringLiteral("A"));
    // One field that the new document takes over and one that it must leave empty, as the checks
    // in the loop show.
    exec(QStringLiteral("update BESTKOPF set KOMMISSION = 'Halle 3', MKLAUFZEITVON = current_date where BESTNR = 1"));
    position(1, 1, 1, QStringLiteral("A-1"), 10, d(QDate(2026, 4, 1)), QStringLiteral("A"), 25);
    // A quantity of zero: such a position has to be carried over like the others.
    position(2, 1, 2, QStringLiteral("B-2"), 0);
    for (const auto& [modus, mkkz] : {std::pair{"AnfrageNachBestellung", "N"}, std::pair{"AnfrageNachRahmenbestellung", "J"}}) {
        const int nr = m_bestell->_Beleg_Kopieren(1, QLatin1String(modus)).wertOder(-1);
        // The source is document 1 and -1 stands for an answer without a number. Going on with
        // either would run the queries below on the wrong document.
        ASSERT_GT(nr, 1) << modus;
        const QString k = QStringLiteral(" from BESTKOPF where BESTNR = %1").arg(nr);
        // anzahl serves here to read an integer column, not to count: the new head refers back to
        // enquiry 1.
        EXPECT_EQ(anzahl(QStringLiteral("select BESTNRANFRAGE") + k), 1);
        // The flags are joined without separators, so the first pass gives "BNNHalle 3" and the
        // second "BJNHalle 3".
        EXPECT_EQ(scalar(QStringLiteral("select BELEGART || MKKZ || MKABRUF || KOMMISSION") + k).toString(),
                  QStringLiteral("B%1NHalle 3").arg(QLatin1String(mkkz)));
        EXPECT_FALSE(scalar(QStringLiteral("select MKLAUFZEITVON") + k).isValid());
        // The positions repeat the flags of their head and must agree with it. They start as not
        // done although the enquiry's own positions are set done by the conversion.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1 and BELEGART = 'B' and MKKZ = "
                                        "'%2' and MKABRUF = 'N' and LIEFERKZ = 'N'")
                             .arg(nr)
                             .arg(QLatin1String(mkkz))),
                  2);
        // Each position is rendered as number, part, quantity and total; the casts drop the
        // decimals. Position 1 with quantity 10 and total 25 becomes "1:A-1:10:25".
        EXPECT_EQ(scalar(QStringLiteral("select list(BESTPOS || ':' || TEILENR || ':' || cast(BMENGE as integer) || ':' || cast(GESAMT as integer), ' ') "
                                        "from BESTPOS where BESTNR = %1")
                             .arg(nr))
                      .toString(),
                  QStringLiteral("1:A-1:10:25 2:B-2:0:0"));
    }
    // Counted after both passes: the enquiry still has its two positions, and both are marked
    // done.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 1 and LIEFERKZ = 'J'")), 2);
}

// A plain copy keeps what describes the goods and their origin but resets what has happened to the
// position since: invoiced quantity, invoiced flag, done flag and delivered quantity.
TEST_F(Bestellbeleg, CopyStartsNotDoneAndNotInvoiced)
{
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 10, QStringLiteral("null"), QStringLiteral("A"), 25, QStringLiteral("J"));
    // The source is given values that differ from the expected ones, so a column copied by mistake
    // is noticed. The reference 7/2 is different: it has to survive the copy.
    exec(QStringLiteral("update BESTPOS set RECHMENGE = 10, BERECHNET = 'J', MKBESTNR = 7, MKBESTPOS = 2 where NUMMER = 1"));
    const int nr = m_bestell->_Beleg_Kopieren(1, QStringLiteral("KOPIEREN")).wertOder(-1);
    ASSERT_GT(nr, 1);
    // Reads as invoiced quantity 0, not invoiced, not done, delivered quantity 0, then the
    // unchanged reference: "0" "N" "N" "0" ":7/2".
    EXPECT_EQ(scalar(QStringLiteral("select cast(RECHMENGE as integer) || BERECHNET || LIEFERKZ || cast(LMENGE as integer) || ':' || MKBESTNR || '/' || "
                                    "MKBESTPOS from BESTPOS where BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("0NN0:7/2"));
    // The back reference belongs to the conversion of an enquiry; a plain copy leaves it empty.
    EXPECT_FALSE(scalar(QStringLiteral("select BESTNRANFRAGE from BESTKOPF where BESTNR = %1").arg(nr)).isValid());
    // an unknown mode and a missing document: nothing to tell
    EXPECT_EQ(m_bestell->_Beleg_Kopieren(1, QStringLiteral("Unsinn")).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_bestell->_Beleg_Kopieren(99, QStringLiteral("KOPIEREN")).art(), TErgebnisBasis::Abgebrochen);
}

// Head and positions each store the three kind flags, so a change has to write both. With just one
// of them changed, a query on the positions would see another kind than one on the head.
TEST_F(Bestellbeleg, KindChangeRewritesHeadAndPositionsAndNotesIt)
{
    kopf(1, QStringLiteral("A"));
    exec(QStringLiteral("update BESTKOPF set BEMERKUNGINTERN = 'alt' where BESTNR = 1"));
    position(1, 1, 1, QStringLiteral("A-1"), 1);
    // Kind 3 is the blanket order: A/N/N turns into B/J/N, in the head as well as in the position.
    ASSERT_TRUE(m_bestell->_Belegtyp_Aendern(1, 3)) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || MKKZ || MKABRUF from BESTKOPF where BESTNR = 1")).toString(),
              QStringLiteral("BJN"));
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || MKKZ || MKABRUF from BESTPOS where NUMMER = 1")).toString(),
              QStringLiteral("BJN"));
    // The note is put in front of the existing remark and separated by a line break, so 'alt' must
    // follow it directly. The part before the closing bracket is left out of the comparison.
    const QString bemerkung = scalar(QStringLiteral("select BEMERKUNGINTERN from BESTKOPF where BESTNR = 1")).toString();
    EXPECT_TRUE(bemerkung.contains(
        QStringLiteral("] Belegtyp geändert von Anfrage in Rahmenbestellung von Anwender TESTER.\r\nalt")))
        << bemerkung.toStdString();
    EXPECT_EQ(m_bestell->_Belegtyp_Aendern(1, 5).art(), TErgebnisBasis::Abgebrochen);
}

// NUMMER identifies a row for good, while BESTPOS is its number within the document and is what
// other tables refer to. Renumbering is therefore refused as long as such references exist. The
// steps build on each other, so their order matters.
TEST_F(Bestellbeleg, RenumberingAndDeletionKeepWhatRefersToTheDocument)
{
    kopf(1);
    position(1, 1, 4, QStringLiteral("A-1"), 1);
    position(2, 1, 7, QStringLiteral("A-1"), 1);
    position(3, 1, 9, QStringLiteral("A-1"), 1);
    // The order references are set against the position numbers: by BESTPOS the rows would come as
    // 1, 2, 3, by order and order position as 3, 1, 2.
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 20, AUFPOS = 1 where NUMMER = 3"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 20, AUFPOS = 2 where NUMMER = 1"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 30, AUFPOS = 1 where NUMMER = 2"));
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 1, QStringLiteral("null"));
    // The requisition points to position 7. After renumbering that number would be gone and the
    // reference would lead nowhere.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 1, BESTPOS = 7, ERLEDIGT = 'J'"));

    const TErgebnis<> anforderungen = m_bestell->_Positionen_Neu_Nummerieren(1);
    EXPECT_EQ(anforderungen.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(anforderungen.Meldung(), QStringLiteral("Anforderungen der Bedarfsliste verweisen auf die "
                                                      "Positionsnummern.\r\nDie Positionen werden nicht neu durchgezählt."));
    // Takes away the obstacle, so the same call now has to go through.
    exec(QStringLiteral("delete from ANFORDERUNG"));
    EXPECT_TRUE(m_bestell->_Positionen_Neu_Nummerieren(1));
    // Sorted by order reference, row 3 (20/1) gets 1, row 1 (20/2) gets 2 and row 2 (30/1) gets 3.
    // The gaps between 4, 7 and 9 are closed.
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ':' || BESTPOS, ' ') from (select NUMMER, BESTPOS from "
                                    "BESTPOS order by BESTPOS)"))
                  .toString(),
              QStringLiteral("3:1 1:2 2:3"));

    // a call-off and a goods receipt each stop the renumbering
    kopf(2, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"));
    position(4, 2, 1, QStringLiteral("A-1"), 1);
    // The call-off position in document 2 names position 1 of document 1, so it is document 1 that
    // can no longer be renumbered.
    exec(QStringLiteral("update BESTPOS set MKBESTNR = 1, MKBESTPOS = 1 where NUMMER = 4"));
    EXPECT_EQ(m_bestell->_Positionen_Neu_Nummerieren(1).art(), TErgebnisBasis::Abgelehnt);
    // The receipt is booked on document 2, which gives that document an obstacle of its own for
    // the next check and for the deletion below.
    wareneingang(1, 2, 1, 1);
    EXPECT_EQ(m_bestell->_Positionen_Neu_Nummerieren(2).art(), TErgebnisBasis::Abgelehnt);
    QString grund;

    // deletion: a document with receipts stays; one without goes with its
    // positions, its requisitions become open again
    const TErgebnis<> gebucht = m_bestell->_Beleg_Loeschen(2, &grund);
    EXPECT_EQ(gebucht.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(grund, QStringLiteral("Zu Positionen des Belegs sind Wareneingänge gebucht."));
    // The reason is handed out twice, through the optional pointer and as the answer's message,
    // and both must be the same text.
    EXPECT_EQ(gebucht.Meldung(), grund);
    // so does an invoiced position
    exec(QStringLiteral("update BESTPOS set BERECHNET = 'J' where NUMMER = 2"));
    EXPECT_FALSE(m_bestell->_Beleg_Loeschen(1, &grund));
    EXPECT_EQ(grund, QStringLiteral("Positionen des Belegs sind bereits berechnet."));
    // Removes the obstacle again, so that the deletion further down can succeed. The call-off in
    // document 2 still refers to document 1 and does not stop it.
    exec(QStringLiteral("update BESTPOS set BERECHNET = 'N' where NUMMER = 2"));
    anforderung(2, QStringLiteral("K"), QStringLiteral("A-1"), 1, QStringLiteral("null"));
    // Position 2 is the number after renumbering and belongs to row 1. ERLEDIGT is set to 'J' so
    // that reopening becomes visible.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 1, BESTPOS = 2, ERLEDIGT = 'J' where NUMMER = 2"));
    EXPECT_TRUE(m_bestell->_Beleg_Loeschen(1, &grund));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 1")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 1")), 0);
    // The expected text is 'N' followed by the number -1; the hyphen is the minus sign, not a
    // separator. The requisition is open and assigned to no order.
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || BESTELLNR from ANFORDERUNG where NUMMER = 2")).toString(),
              QStringLiteral("N-1"));
}

// the head the user deletes: refused while positions exist, otherwise
// gone with the goods-receipt rows left under its number
TEST_F(Bestellbeleg, HeadDeletionIsRefusedWhilePositionsExist)
{
    // Three documents for three roles: the first has a position, the second just a goods-receipt
    // row, the third has neither and must remain untouched.
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 5);
    kopf(2);
    wareneingang(1, 2, 1, 1);
    kopf(3);

    const TErgebnis<> abgelehnt = m_bestell->_Belegkopf_Loeschen(1);
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(abgelehnt.Meldung(), QStringLiteral("Bitte erst Bestellpositionen löschen."));
    // A refusal must leave both tables as they were, so the head and its position are counted
    // separately.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 1")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 1")), 1);

    // Here receipts are no obstacle, unlike in _Beleg_Loeschen, which refuses a document with
    // booked receipts. What counts for the head is whether positions exist.
    EXPECT_TRUE(m_bestell->_Belegkopf_Loeschen(2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = 2")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where BESTNR = 2")), 0);
    // only that document
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), 2);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// a position with a line of a supplier invoice (matched by document and
// position) stays, as one with an invoiced quantity does
TEST_F(Bestellbeleg, APositionOnASupplierInvoiceIsNotDeleted)
{
    kopf(1);
    position(1, 1, 1, QStringLiteral("A-1"), 5);
    position(2, 1, 2, QStringLiteral("A-1"), 5);
    // The invoice line names document 1, position 2. The position row itself shows no invoiced
    // quantity, so the obstacle can be found through BESTRECHPOS alone.
    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, BESTNR, BESTPOS, MENGE) "
                        "values (1, 'ER-7', 1, 1, 2, 5)"));
    // Asks for the reason without deleting anything; the deletion that follows has to come to the
    // same verdict.
    EXPECT_EQ(m_bestell->_BestPos_Loeschen_Hindernis(2), QStringLiteral("Die Bestellposition ist bereits berechnet."));
    EXPECT_FALSE(m_bestell->_BestPos_Loeschen(2));
    EXPECT_EQ(m_bestell->_BestPos_Loeschen_Hindernis(1), QString());
    EXPECT_TRUE(m_bestell->_BestPos_Loeschen(1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 1);
}

// A call-off position copies part, price and supplier from the blanket position and keeps a
// reference to it. It may only be added when the supplier of the call-off fits: none yet, or the
// same one.
TEST_F(Bestellbeleg, CallOffPositionDrawsOnTheBlanketPositionAndItsSupplier)
{
    kopf(1, QStringLiteral("B"), QStringLiteral("J"), QStringLiteral("N"), 10001);  // blanket order
    // LIEFNR is left out and stays null, so this head can take the supplier from the blanket
    // order.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF, BEST_USER) values (2, 'B', 'N', 'J', "
                        "'TESTER')"));  // call-off without supplier
    kopf(3, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"), 10002);  // call-off of another supplier
    position(1, 1, 1, QStringLiteral("A-1"), 1000);
    // The trailing blank in the description is deliberate: it has to be gone before the origin is
    // appended.
    exec(QStringLiteral("update BESTPOS set TEILEBEZ = 'Welle ', EKPREIS = 2.5, MEHNR = 3, PREISEINH = 1, MWSTPROZ = 19 "
                        "where NUMMER = 1"));
    const int nr = m_bestell->_Abrufposition_Anfuegen(2, 1, 1).wertOder(-1);
    ASSERT_GT(nr, 0);
    // "1/1" is the reference, "J" the call-off flag running straight into part "A-1", then price
    // 2.5, quantity 0 and supplier 10001. The 1000 pieces of the blanket position are not taken
    // over; the quantity starts at zero.
    EXPECT_EQ(scalar(QStringLiteral("select MKBESTNR || '/' || MKBESTPOS || ' ' || MKABRUF || TEILENR || ' ' || cast(EKPREIS as "
                                    "numeric(9, 1)) || ' ' || cast(BMENGE as integer) || ' ' || LIEFNR from BESTPOS where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("1/1 JA-1 2.5 0 10001"));
    EXPECT_EQ(scalar(QStringLiteral("select TEILEBEZ from BESTPOS where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Welle\raus Rahmenbestellung 1"));
    // Adding the position also writes to the head: the call-off without supplier now has that of
    // the blanket order.
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = 2")), 10001);
    EXPECT_EQ(m_bestell->_Abrufposition_Anfuegen(3, 1, 1).art(), TErgebnisBasis::Abgebrochen);  // other supplier
    EXPECT_EQ(m_bestell->_Abrufposition_Anfuegen(2, 1, 9).art(), TErgebnisBasis::Abgebrochen);  // no such position

    // Assigning the reference the position already has is accepted, while -1/-1 names no blanket
    // position and is answered with Abgebrochen.
    EXPECT_TRUE(m_bestell->_Rahmenposition_Zuordnen(nr, 1, 1).ok());
    EXPECT_EQ(m_bestell->_Rahmenposition_Zuordnen(nr, -1, -1).art(), TErgebnisBasis::Abgebrochen);
}

// A database failure in the middle of a document operation: the answer
// carries the operation's message and the database's text, nothing is
// shown and nothing of the step stays.
TEST_F(Bestellbeleg, ADatabaseFailureIsAnsweredNotShown)
{
    kopf(1, QStringLiteral("B"), QStringLiteral("J"), QStringLiteral("N"), 10001);  // blanket order
    position(1, 1, 1, QStringLiteral("A-1"), 10);
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF, BEST_USER) values (2, 'B', 'N', 'J', "
                        "'TESTER')"));  // call-off without supplier
    exec(QStringLiteral("create exception E_BESTELLUNG_TEST 'Beleg gesperrt'"));
    // One case: the table and the moment at which the trigger strikes, the operation to run, and
    // the message expected for it. Operations that return a value are converted to TErgebnis<> so
    // that all fit one function type.
    struct Fall {
        const char* tabelle;
        const char* wann;
        std::function<TErgebnis<>()> schritt;
        const char* meldung;
    };
    // The table is one that the operation writes to on its way, not always the one it is named
    // after. Renumbering, for example, is stopped at the head, and the call-off at the moment its
    // head is updated with the supplier.
    const Fall faelle[] = {
        {"BESTKOPF", "insert", [&] { return TErgebnis<>(m_bestell->_Beleg_Kopieren(1, QStringLiteral("KOPIEREN"))); },
         "Problem beim Kopieren des Einkaufsbelegs 1."},
        {"BESTKOPF", "update", [&] { return m_bestell->_Belegtyp_Aendern(1, 2); }, "Problem beim Ändern des Belegtyps."},
        {"LIEFBEST", "insert", [&] { return TErgebnis<>(m_bestell->_Positionen_Erledigt_Setzen(1)); },
         "Problem beim Buchen der Bestellposition: Es konnte kein neuer Datensatz eingefügt werden."},
        {"BESTKOPF", "update", [&] { return m_bestell->_Positionen_Neu_Nummerieren(1); },
         "Problem beim Durchzählen der Bestellpositionen."},
        {"BESTKOPF", "update", [&] { return TErgebnis<>(m_bestell->_Abrufposition_Anfuegen(2, 1, 1)); },
         "Fehler beim Übernehmen der Rahmenbestellung in Bestellposition."},
        {"BESTPOS", "update",
         [&] { return TErgebnis<>(m_bestell->_Positionen_Lieferant_Setzen(1, 10002, QStringLiteral("A"))); },
         "Problem beim Speichern der Bestellposition."},
    };
    // Condenses the state into one text: three row counts, then kind and supplier of the heads and
    // the suppliers of the positions. coalesce is needed because a null would drop its entry from
    // the list. RDB$DATABASE is the system table with exactly one row.
    const QString stand = QStringLiteral("select (select count(*) from BESTKOPF) || '/' || (select count(*) from BESTPOS) "
                                         "|| '/' || (select count(*) from LIEFBEST) || '/' || (select list(BELEGART || "
                                         "MKKZ || coalesce(LIEFNR, 0)) from BESTKOPF) || '/' || (select list(coalesce(LIEFNR, "
                                         "0)) from BESTPOS) from RDB$DATABASE");
    // Taken once before the loop: since no case may leave a trace, each of them is compared with
    // the same starting state, which begins with "2/1/0".
    const QString vorher = scalar(stand).toString();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        // The trigger has the same name in each case, so it must be dropped before the next round.
        // It is created after the seeding and around a single step, so it affects nothing else.
        exec(QStringLiteral("create trigger TEST_BESTELLUNG for %1 before %2 as begin exception E_BESTELLUNG_TEST; end")
                 .arg(QLatin1String(fall.tabelle), QLatin1String(fall.wann)));
        const TErgebnis<> r = fall.schritt();
        exec(QStringLiteral("drop trigger TEST_BESTELLUNG"));
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The messages contain umlauts and are stored as plain char literals, so they have to be
        // read as UTF-8; reading them as Latin-1 would split each umlaut into two characters.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(fall.meldung));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Beleg gesperrt"))) << r.Detail().toStdString();
        // Proves the rollback: whatever the operation had written before the trigger struck must
        // be gone again.
        EXPECT_EQ(scalar(stand).toString(), vorher);
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
