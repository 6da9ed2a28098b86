// The note's own steps: a new note, deleting, the unlock remark and the
// printed state; the database's figures of a note.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "core/data/aenderungen.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Lieferschein = mv::testing::LieferscheinTest;

TEST_F(Lieferschein, ANewNoteHasItsNumberFromTheDatabaseAndItsDefaults)
{
    // The flag is taken from all existing texts first, so that number 77 is the single default and
    // the text expected below cannot come from another row.
    exec(QStringLiteral("update VORSPANN set STANDARD_LIEFERSCHEIN = 'N'"));
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_LIEFERSCHEIN) values (77, 'Wir liefern:', 'J')"));
    // A failed call would give -1 here, which the check for a number above 0 catches. No customer
    // is passed, so KUNDENR has to stay empty further down.
    const int erste = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_GT(erste, 0);
    const int zweite = m_ls->_Neuer_Lieferschein(QStringLiteral("10002")).wertOder(-1);
    EXPECT_GT(zweite, erste);
    // the number is the database's: the next one it hands out follows it
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_LIEFKOPF, 0) from RDB$DATABASE")).toInt(), zweite);
    EXPECT_EQ(kopf(erste, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));
    EXPECT_EQ(kopf(erste, QStringLiteral("VERSANDARTNR")).toInt(), 0);
    EXPECT_EQ(kopf(erste, QStringLiteral("LIEFERBEDNR")).toInt(), 0);
    EXPECT_EQ(kopf(erste, QStringLiteral("BEARBEITER")).toString(), QStringLiteral("TESTER"));
    EXPECT_EQ(kopf(erste, QStringLiteral("VORSPANN")).toString(), QStringLiteral("Wir liefern:"));
    EXPECT_FALSE(kopf(erste, QStringLiteral("KUNDENR")).isValid());
    EXPECT_EQ(kopf(zweite, QStringLiteral("KUNDENR")).toString(), QStringLiteral("10002"));
    EXPECT_TRUE(kopf(erste, QStringLiteral("SY_ERSTELLT_AM")).isValid());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Lieferschein, AnInvoicedNoteOrPositionIsNotDeleted)
{
    // This adds position 2 of order 500 with quantity 3. Taking it over completely brings its open
    // quantity to 0, which the check after the refused deletions relies on.
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1 and POS = 2").arg(ls));
    // One invoiced position out of two is enough for this answer. _LiefKopf_Get_Berechnet, tested
    // further down, follows another rule and needs all positions invoiced before it gives "J".
    EXPECT_TRUE(m_ls->_Lieferschein_Berechnet(ls));
    // Boxes counted during the preparation are dropped, so the count of 0 below speaks for the two
    // refused deletions.
    m_boxen->clear();
    const TErgebnis<> lieferschein = m_ls->_Lieferschein_Loeschen(ls);
    EXPECT_EQ(lieferschein.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(lieferschein.Meldung(), QStringLiteral("Löschen nicht möglich:\r\nDer Lieferschein wurde bereits berechnet."));
    const TErgebnis<> position =
        m_ls->_Position_Loeschen(lpos(ls, QStringLiteral("NUMMER"), QStringLiteral("POS = 2")).toInt());
    EXPECT_EQ(position.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(position.Meldung(),
              QStringLiteral("Löschen nicht möglich:\r\nDie Lieferscheinposition wurde bereits berechnet."));
    // told to the window, which shows it
    EXPECT_EQ(m_boxen->count(), 0);
    // A refusal must not have done half the work: both rows are still there and the order's second
    // position has nothing open again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 2);
    EXPECT_DOUBLE_EQ(offen(500, 2), 0);
    // the position not invoiced can go
    EXPECT_TRUE(m_ls->_Position_Loeschen(lpos(ls, QStringLiteral("NUMMER"), QStringLiteral("POS = 1")).toInt()));
    // Deleting the position gives its quantity back to the order, so the full 6 are open again.
    EXPECT_DOUBLE_EQ(offen(500, 1), 6);
}

TEST_F(Lieferschein, DeletingANoteTakesItsRowsAndGivesPalletPositionsBack)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The shipping-cost row is written directly to the table. It is there to show that deleting
    // the note also takes rows that hang on it by number.
    exec(QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, ARTIKELNR) values (1, %1, 'FRACHT')").arg(ls));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE) "
                        "values (1, 5, 500, 1, 6)"));
    // The arguments are note, pallet note, order position and order, in that order: position 1
    // stands before order 500, unlike in uebernehmen. Swapping them would look for a pallet
    // position that does not exist.
    ASSERT_TRUE(m_ls->_Set_PalettenPos_Geliefert(ls, 5, 1, 500));
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 1")).toString(), QStringLiteral("J"));
    // Without a note number there is nothing to book the pallet position to, so 0 is turned down.
    EXPECT_FALSE(m_ls->_Set_PalettenPos_Geliefert(0, 5, 1, 500));

    ASSERT_TRUE(m_ls->_Lieferschein_Loeschen(ls));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPF where LIEFSCHNR = %1").arg(ls)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN")), 0);
    // The pallet position survives the note. It has to lose both the delivered flag and the note's
    // number, otherwise it would point to a note that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 1")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(scalar(QStringLiteral("select LIEFERSCHEINNR from PALETTENSCHEIN_POS where NUMMER = 1")).isValid());
    EXPECT_DOUBLE_EQ(offen(500, 1), 6);
}

TEST_F(Lieferschein, TheUnlockPutsItsLineOnTopOfTheInternalRemark)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    exec(QStringLiteral("update LIEFKOPF set BEMERKUNGINTERN = 'alt' where LIEFSCHNR = %1").arg(ls));
    // The default false makes a failed call count as "not noted", so the assertion covers both the
    // failure and a false answer.
    ASSERT_TRUE(m_ls->_Aenderung_Vermerken(ls).wertOder(false));
    ASSERT_TRUE(m_ls->_Aenderung_Vermerken(ls).wertOder(false));
    // Two unlocks and the old text give three lines separated by CR LF. The old text must come
    // last, because each new line is put in front of what is there.
    const QStringList zeilen = kopf(ls, QStringLiteral("BEMERKUNGINTERN")).toString().split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 3);
    // The pattern is anchored at both ends, so nothing may follow the user name. The time itself
    // is not compared, as it comes from the moment of the call.
    const QRegularExpression muster(QStringLiteral("^Geändert am \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d von TESTER$"));
    EXPECT_TRUE(muster.match(zeilen[0]).hasMatch()) << zeilen[0].toStdString();
    EXPECT_TRUE(muster.match(zeilen[1]).hasMatch());
    EXPECT_EQ(zeilen[2], QStringLiteral("alt"));
}

TEST_F(Lieferschein, APrintedOutputSetsPrintAndShippingDateOnce)
{
    const QDateTime erst(QDate(2026, 3, 2), QTime(9, 0));
    const QDateTime spaeter(QDate(2026, 3, 5), QTime(11, 0));
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // another kind of output (e-mail, fax ...) marks nothing
    EXPECT_FALSE(m_ls->_Ausgabe_Vermerken(ls, 2, erst).wertOder(true));
    EXPECT_FALSE(kopf(ls, QStringLiteral("DRUCKDATUM")).isValid());
    EXPECT_TRUE(m_ls->_Ausgabe_Vermerken(ls, 1, erst).wertOder(false));
    // Kind 0 is a printed output too, as the second note below shows. It is turned down here
    // because a print date is already set, so the date of the first print stays.
    EXPECT_FALSE(m_ls->_Ausgabe_Vermerken(ls, 0, spaeter).wertOder(true));
    EXPECT_EQ(kopf(ls, QStringLiteral("DRUCKDATUM")).toDateTime(), erst);
    EXPECT_EQ(kopf(ls, QStringLiteral("VERSANDDATUM")).toDateTime(), erst);
    // a shipping date entered before the print stays
    const int zweiter = m_ls->_Neuer_Lieferschein().wertOder(-1);
    exec(QStringLiteral("update LIEFKOPF set VERSANDDATUM = '2026-03-09 00:00' where LIEFSCHNR = %1").arg(zweiter));
    // The print date was still empty, so the output is marked and answered with true, although the
    // shipping date is left as entered.
    EXPECT_TRUE(m_ls->_Ausgabe_Vermerken(zweiter, 0, erst).wertOder(false));
    EXPECT_EQ(kopf(zweiter, QStringLiteral("DRUCKDATUM")).toDateTime(), erst);
    EXPECT_EQ(kopf(zweiter, QStringLiteral("VERSANDDATUM")).toDateTime().date(), QDate(2026, 3, 9));
}

TEST_F(Lieferschein, InvoicedStateWeightAndAddressCountsOfANote)
{
    // Quantity 2 for the second position; together with 6 from the first and 1 from order 600 this
    // gives the 9 pieces of the weight check below.
    position(2, 500, 2, QStringLiteral("A-1"), 2, 0);
    auftrag(600, QStringLiteral("10001"), QStringLiteral("PO-1"));
    exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME) values ('10001', 2, 'Zweite')"));
    // Order 600 belongs to the same customer but is billed to the second address. That makes the
    // address the one thing that can raise the count from 1 to 2.
    exec(QStringLiteral("update AUFSTAMM set RECHADRESS = 2 where AUFTRAGNR = 600"));
    position(10, 600, 1, QStringLiteral("A-1"), 1, 0);
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME) values ('10001', 1, 'Lager')"));
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    // The odd start value shows that the flag is filled in even when the answer is false.
    QString b = QStringLiteral("x");
    // no positions: nothing to correct
    EXPECT_FALSE(m_ls->_LiefKopf_Get_Berechnet(ls, b));
    EXPECT_EQ(b, QStringLiteral("N"));
    EXPECT_FALSE(m_ls->_LiefKopf_Get_Berechnet(0, b));
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    // Both positions come from order 500 and share its invoice address, so the address counts once
    // and not per position.
    EXPECT_EQ(m_ls->_Get_Anzahl_Rechnungsadressen(ls).wertOder(-1), 1);
    ASSERT_TRUE(uebernehmen(ls, 600, 1));
    EXPECT_EQ(m_ls->_Get_Anzahl_Rechnungsadressen(ls).wertOder(-1), 2);
    EXPECT_EQ(m_ls->_Get_Anzahl_Rechnungsadressen(0).wertOder(-1), 0);
    // The delivery addresses are counted per customer and not per note: 10001 has the one inserted
    // above, 10002 has none.
    EXPECT_EQ(m_ls->_Get_Anzahl_Lieferadressen(QStringLiteral("10001")).wertOder(-1), 1);
    EXPECT_EQ(m_ls->_Get_Anzahl_Lieferadressen(QStringLiteral("10002")).wertOder(-1), 0);
    // Nine pieces at 2.5 each make 22.5. The weight uses the quantities of all three positions,
    // across both orders.
    EXPECT_DOUBLE_EQ(m_ls->_Gewicht_Lieferschein(ls).wertOder(-1), (6 + 2 + 1) * 2.5);

    // one position invoiced: the note is not; all of them: it is
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1 and POS = 1").arg(ls));
    // The answer tells whether the head differs from its positions, not whether the note is
    // invoiced. With one of three positions invoiced the positions give "N", the head holds "N"
    // too, so there is nothing to correct.
    EXPECT_FALSE(m_ls->_LiefKopf_Get_Berechnet(ls, b));
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1").arg(ls));
    // All positions now give "J" while the head still holds "N", hence true. The call itself
    // writes nothing; the head changes with _Kopf_Aktualisieren below, after which the same
    // question answers false.
    EXPECT_TRUE(m_ls->_LiefKopf_Get_Berechnet(ls, b));
    EXPECT_EQ(b, QStringLiteral("J"));
    ASSERT_TRUE(m_ls->_Kopf_Aktualisieren(ls));
    EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("J"));
    EXPECT_FALSE(m_ls->_LiefKopf_Get_Berechnet(ls, b));
    // a cancelled invoice sets a position back: the head follows
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'N' where LIEFERSCHEINNR = %1 and POS = 2").arg(ls));
    // A single position set back is enough: the positions give "N" again, the head still holds
    // "J", and the difference is reported.
    EXPECT_TRUE(m_ls->_LiefKopf_Get_Berechnet(ls, b));
    EXPECT_EQ(b, QStringLiteral("N"));
}

// "Berechnet-Status prüfen/setzen": the head follows its positions in both
// directions, told to the windows; a right flag is left alone and a failed
// write keeps the old flag and answers with the reason.
TEST_F(Lieferschein, TheInvoicedFlagIsCorrectedFromThePositionsAndToldToTheWindows)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    QObject fenster;
    QList<int> gemeldet;
    // The subscriber stands for an open window and keeps the number of each note reported as
    // changed. The whole list is compared later, so a missing report and a double one both fail.
    aenderung::abonnieren<aenderung::Lieferschein>(&fenster, [&](const aenderung::Lieferschein& l, const TAenderung&) {
        gemeldet << l.LiefschNr;
    });
    // One combination of flags: what positions and head hold before the call, whether a correction
    // is expected, and the head's flag afterwards.
    struct Fall {
        const char* was;
        const char* position;  // LIEFPOS.BERECHNET
        const char* kopf;      // LIEFKOPF.BERECHNET before
        bool korrigiert;
        const char* danach;
    };
    // The table covers the four combinations of position and head. A correction is due exactly
    // where the two differ, and the position's value is then taken.
    for (const Fall& f : {Fall{"invoiced positions, head not", "J", "N", true, "J"},
                          Fall{"invoiced positions and head", "J", "J", false, "J"},
                          Fall{"a cancelled invoice, head still invoiced", "N", "J", true, "N"},
                          Fall{"nothing invoiced", "N", "N", false, "N"}}) {
        SCOPED_TRACE(f.was);
        // Both flags are written anew in each pass, so no case depends on what the one before it
        // left behind.
        exec(QStringLiteral("update LIEFPOS set BERECHNET = '%1' where LIEFERSCHEINNR = %2").arg(QLatin1String(f.position)).arg(ls));
        exec(QStringLiteral("update LIEFKOPF set BERECHNET = '%1' where LIEFSCHNR = %2").arg(QLatin1String(f.kopf)).arg(ls));
        // Emptied after the preparation and directly before the call, so that only the
        // correction's own report can be in the list.
        gemeldet.clear();
        const TErgebnis<bool> r = m_ls->_Berechnet_Korrigieren(ls);
        ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
        EXPECT_EQ(*r, f.korrigiert);
        EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QLatin1String(f.danach));
        EXPECT_EQ(gemeldet, f.korrigiert ? QList<int>{ls} : QList<int>{});
    }

    // the head cannot be written: the flag stays, the answer says why
    exec(QStringLiteral("update LIEFPOS set BERECHNET = 'J' where LIEFERSCHEINNR = %1").arg(ls));
    exec(QStringLiteral("create exception E_TEST_LIEFKOPF 'Kopf gesperrt'"));
    // The trigger refuses just those updates that change BERECHNET. The last case left the head at
    // "N" while the position is now "J", so the correction has to attempt exactly such an update.
    exec(QStringLiteral("create trigger T_TEST_LIEFKOPF for LIEFKOPF before update as begin "
                        "if (new.BERECHNET <> old.BERECHNET) then exception E_TEST_LIEFKOPF; end"));
    gemeldet.clear();
    const TErgebnis<bool> r = m_ls->_Berechnet_Korrigieren(ls);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Prüfen des Berechnet-Status des Lieferscheins."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Kopf gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(kopf(ls, QStringLiteral("BERECHNET")).toString(), QStringLiteral("N"));
    // A correction that did not happen must not be reported, or windows would reload a note that
    // is unchanged.
    EXPECT_TRUE(gemeldet.isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// The positions' barcodes of a customer with a barcode for delivery-note
// positions: a picture each; a position whose value is too long gets none
// and a warning naming it; a database that refuses the pictures leaves the
// positions as they were and answers why. Without a barcode nothing changes.
TEST_F(Lieferschein, ThePositionsBarcodesAreWrittenAndTheirWarningsAnswered)
{
    position(2, 500, 2, QStringLiteral("A-1"), 3, 0);
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    exec(QStringLiteral("update LIEFPOS set BESTELLNR = '4711' where LIEFERSCHEINNR = %1").arg(ls));
    // Counts the pictures in the database at each call, so the same lambda serves before and after
    // each run.
    const auto bilder = [&] {
        return anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BARCODE_BILD is not null")
                          .arg(ls));
    };
    // no barcode for the customer: nothing to do
    TErgebnis<QStringList> r = m_ls->_Barcodes_Erzeugen(ls);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    // The list holds the warnings. An empty one together with ok() means there was nothing to
    // complain about, here because no barcode is assigned yet.
    EXPECT_TRUE(r->isEmpty());
    EXPECT_EQ(bilder(), 0);

    // The assignment is tied to the customer, 'K' with 10001, and to the output area
    // LIEFERSCHEIN_POS. From here on the same call has pictures to make.
    exec(QStringLiteral("insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR, AUSGABE_BEREICH, "
                        "BARCODE_SYMBOLOGY, BARCODE_GENERATOR_NAME, BARCODE_HOEHE) values (901, 'K', '10001', "
                        "'LIEFERSCHEIN_POS', 'syPDF417', 'KORVEL_PRAWD_001', 40)"));
    // This value has 11 characters and the limit named in the warning is 10. Position 1 keeps
    // "4711" and stays within it.
    exec(QStringLiteral("update LIEFPOS set BESTELLNR = '47110000000' where LIEFERSCHEINNR = %1 and POS = 2").arg(ls));
    // The warning names the value of LIEFERSCHEINPOS, which is read from the row instead of being
    // assumed equal to POS.
    const QString zweite = lpos(ls, QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("POS = 2")).toString();
    r = m_ls->_Barcodes_Erzeugen(ls);
    // A value that is too long is a warning and not a failure: the result stays ok, and position 1
    // gets its picture all the same.
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(*r, QStringList{QStringLiteral("Bei der Erstellung des Barcodes in Lieferscheinposition %1 ist folgender Fehler "
                                             "aufgetreten.\r\nDer Barcode konnte aus folgendem Grund nicht erstellt "
                                             "werden:\r\n\r\nDer Wert \"Bestellnummer\" überschreitet die zulässige "
                                             "Zeichenlänge von 10 Zeichen.\r\nDer Barcode kann nicht ezeugt werden.")
                                  .arg(zweite)});
    EXPECT_EQ(bilder(), 1);
    EXPECT_TRUE(lpos(ls, QStringLiteral("BARCODE_BILD"), QStringLiteral("POS = 2")).isNull());

    // Both positions get a short value and lose their pictures. The next run then has no reason of
    // its own to skip one, and the count starts from 0.
    exec(QStringLiteral("update LIEFPOS set BESTELLNR = '4711', BARCODE_BILD = null where LIEFERSCHEINNR = %1").arg(ls));
    exec(QStringLiteral("create exception E_TEST_BARCODE 'Barcode gesperrt'"));
    // The trigger refuses the picture of position 2 alone. Position 1 can be written, which is
    // what makes the check for 0 pictures meaningful: without a common transaction one picture
    // would remain.
    exec(QStringLiteral("create trigger T_TEST_BARCODE for LIEFPOS before update as begin "
                        "if (new.POS = 2 and new.BARCODE_BILD is not null) then exception E_TEST_BARCODE; end"));
    r = m_ls->_Barcodes_Erzeugen(ls);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erzeugen der Barcodes."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Barcode gesperrt"))) << r.Detail().toStdString();
    // the first position's new picture went back with the refused second one
    EXPECT_EQ(bilder(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The note's figures read from the database answer a failure with its
// message and the database's reason, and show nothing themselves.
TEST_F(Lieferschein, AFigureTheDatabaseCannotGiveIsAnswered)
{
    const int ls = m_ls->_Neuer_Lieferschein().wertOder(-1);
    exec(QStringLiteral("create exception E_TEST_ZAHL 'nicht lesbar'"));
    // The procedure keeps its parameters and its output column, so the call still fits and fails
    // while running, not because of a wrong signature. It has to be replaced after the note was
    // created.
    exec(QStringLiteral("create or alter procedure LIEFSCH_GET_RECHADRESS_ANZAHL (ILIEFERSCHEINNR integer) "
                        "returns (ANZAHL integer) as begin exception E_TEST_ZAHL; suspend; end"));
    const TErgebnis<int> r = m_ls->_Get_Anzahl_Rechnungsadressen(ls);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Rechnungsadressen."));
    // The database adds its own text around the exception's message, so the detail is searched for
    // the reason and not compared as a whole.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("nicht lesbar"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

// The note's steps that the database refuses answer Fehler with the text
// the user has always read and the database's reason, and open no box.
TEST_F(Lieferschein, StepsTheDatabaseRefusesAnswerTheirFailure)
{
    // The note must exist before the triggers are created, since afterwards no row can be inserted
    // into LIEFKOPF. The article and pallet steps need its number.
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_GT(ls, 0);
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE) "
                        "values (1, 5, 500, 1, 6)"));
    exec(QStringLiteral("create exception E_TEST_SCHRITT 'Schritt gesperrt'"));
    // Adjacent literals join, so the list holds four statements: three triggers and one procedure.
    // Each blocks what one of the four steps below depends on.
    for (const char* sql : {"create trigger T_TEST_LK for LIEFKOPF before insert as begin exception E_TEST_SCHRITT; end",
                            "create trigger T_TEST_LP for LIEFPOS before insert as begin exception E_TEST_SCHRITT; end",
                            "create trigger T_TEST_PP for PALETTENSCHEIN_POS before update as begin "
                            "exception E_TEST_SCHRITT; end",
                            "create or alter procedure CHECK_OFFENE_AG (IAUFTRAGNR integer, IAUFTRAGPOS integer, "
                            "CNUR_MELDEPFLICHTIGE_AG char(1)) returns (ANZAHL_OFFENE_AG integer) as begin "
                            "exception E_TEST_SCHRITT; suspend; end"})
        exec(QString::fromUtf8(sql));
    // Taken after the preparation, for comparison at the end: the refused new note must not leave
    // a head behind.
    const int koepfe = anzahl(QStringLiteral("select count(*) from LIEFKOPF"));

    struct Fall {
        const char* schritt;
        // The steps return different result types. Each is converted to TErgebnis<>, which drops
        // the value and keeps kind, message and detail, so one loop can check them all.
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    };
    const Fall faelle[] = {
        {"new note", [&] { return TErgebnis<>(m_ls->_Neuer_Lieferschein(QStringLiteral("10001"))); },
         QStringLiteral("Problem beim Anlegen des Lieferscheins.")},
        {"article", [&] { return TErgebnis<>(m_ls->_Artikel_Hinzufuegen(ls, QStringLiteral("A-1"), 1)); },
         QStringLiteral("Problem beim Hinzufügen des Artikels.")},
        {"open operations", [&] { return TErgebnis<>(m_ls->_Check_Offene_AG(500, 1, QStringLiteral("Alle"))); },
         QStringLiteral("Problem beim Prüfen der offenen Arbeitsgänge.")},
        {"pallet delivered", [&] { return m_ls->_Set_PalettenPos_Geliefert(ls, 5, 1, 500); },
         QStringLiteral("Problem beim Kennzeichnen der Palettenposition als geliefert.")},
    };
    for (const Fall& f : faelle) {
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler) << f.schritt;
        EXPECT_EQ(r.Meldung(), f.meldung) << f.schritt;
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Schritt gesperrt"))) << f.schritt << ' ' << r.Detail().toStdString();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFKOPF")), koepfe);
    // The refused article must not have left a position either; the note had none before.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A position whose pallet-note position cannot be given back stays in the
// note: deleting it would leave the pallet marked delivered with it.
TEST_F(Lieferschein, APositionWhosePalletCannotBeGivenBackStays)
{
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    // The pallet position is inserted as already delivered with this note. That is the state which
    // deleting the position has to undo.
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, MENGE, "
                        "GELIEFERT, LIEFERSCHEINNR) values (1, 5, 500, 1, 6, 'J', %1)").arg(ls));
    exec(QStringLiteral("create exception E_TEST_PALETTE 'Palette gesperrt'"));
    // Any update of a pallet position is refused from now on. The row was inserted before, and the
    // trigger does not concern deletions from LIEFPOS, so the failure can come from giving back
    // the pallet alone.
    exec(QStringLiteral("create trigger T_TEST_PP for PALETTENSCHEIN_POS before update as begin "
                        "exception E_TEST_PALETTE; end"));
    // The note has a single position, so the query gives exactly the row to be deleted.
    const int nummer = scalar(QStringLiteral("select NUMMER from LIEFPOS where LIEFERSCHEINNR = %1").arg(ls)).toInt();

    const TErgebnis<> r = m_ls->_Position_Loeschen(nummer);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // Only the beginning is compared: it names order and position, so the user knows which pallet
    // is concerned.
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Zurückbuchen der Palette für Auftrag 500, Position 1.")))
        << r.Meldung().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where NUMMER = %1").arg(nummer)), 1);
    // Position and pallet still belong together: the one is still in the note and the other still
    // carries the note's number.
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERSCHEINNR from PALETTENSCHEIN_POS where NUMMER = 1")).toInt(), ls);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // without the lock the position goes and the pallet is open again
    exec(QStringLiteral("drop trigger T_TEST_PP"));
    // The same call with the same number now succeeds, which shows that the earlier refusal left
    // nothing behind that blocks a second try.
    ASSERT_TRUE(m_ls->_Position_Loeschen(nummer).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where NUMMER = %1").arg(nummer)), 0);
    EXPECT_EQ(scalar(QStringLiteral("select GELIEFERT from PALETTENSCHEIN_POS where NUMMER = 1")).toString(), QStringLiteral("N"));
}

TEST_F(Lieferschein, OpenOperationsAreCountedByTheDatabaseAndModesPassed)
{
    // no parts tree: nothing open
    EXPECT_FALSE(m_ls->_Check_Offene_AG(500, 1, QStringLiteral("Alle")).wertOder(true));
    // a tree with a done operation and an open one at a cost centre that
    // does not report open operations
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, MELDEN_OFFENE_AG) values (910, 'Laser', 'N')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, MELDEN_OFFENE_AG) values (920, 'Biegen', 'J')"));
    // The tree hangs on order 500, position 1, and the operations hang on the tree through TEILEID
    // 9001. This is why position 2 of the same order finds nothing.
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART) values "
                        "(9001, 500, 1, 0, 'W-1', 'A')"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ERLEDIGT) values (1, 9001, 10, 910, 'J')"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ERLEDIGT) values (2, 9001, 20, 910, 'N')"));
    EXPECT_TRUE(m_ls->_Check_Offene_AG(500, 1, QStringLiteral("Alle")).wertOder(false));
    // The open operation 20 belongs to cost centre 910, which has 'N' in MELDEN_OFFENE_AG. It
    // counts for "Alle" but not in this mode.
    EXPECT_FALSE(m_ls->_Check_Offene_AG(500, 1, QStringLiteral("meldepflichtige")).wertOder(true));
    EXPECT_FALSE(m_ls->_Check_Offene_AG(500, 2, QStringLiteral("Alle")).wertOder(true)) << "another position";
    // an open operation at a reporting cost centre counts in both modes
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ERLEDIGT) values (3, 9001, 30, 920, 'N')"));
    // Operation 30 is open at cost centre 920, which has 'J', so this mode now finds one too. The
    // mode is passed in capitals here and in small letters above.
    EXPECT_TRUE(m_ls->_Check_Offene_AG(500, 1, QStringLiteral("MELDEPFLICHTIGE")).wertOder(false));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

using Versandkosten = mv::testing::LieferscheinTest;

TEST_F(Versandkosten, RowsAreAddedValuedAndSummedWhenToBeInvoiced)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('FRACHT', 'Fracht')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('VERP', 'Verpackung')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // The default 0 stands for a failure, as a new row's number is expected to be above 0. The
    // numbers are kept to address the two rows below.
    const int a = m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("FRACHT"), 25).wertOder(0);
    const int b = m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("VERP"), 7.5).wertOder(0);
    ASSERT_GT(a, 0) << berichtTexte().join(QLatin1Char(10)).toStdString();
    ASSERT_GT(b, a);
    // The position counts the rows within the note, so the second one gets 2, whatever its NUMMER
    // is.
    EXPECT_EQ(scalar(QStringLiteral("select VERSANDKOSTENPOS from LIEFERSCHEIN_VERSANDKOSTEN where NUMMER = %1").arg(b)).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select ANWENDER from LIEFERSCHEIN_VERSANDKOSTEN where NUMMER = %1").arg(a)).toString(),
              QStringLiteral("TESTER"));
    // rows with a value are to be invoiced
    EXPECT_DOUBLE_EQ(m_ls->_Versandkosten_Summe(ls).wertOder(-1), 32.5);
    ASSERT_TRUE(m_ls->_Versandkosten_Wert_Setzen(a, 30).wertOder(false));
    ASSERT_TRUE(m_ls->_Versandkosten_Wert_Setzen(b, 0).wertOder(false));
    // No row has this number. That is answered with false and not as a failure, which the default
    // true would reveal.
    EXPECT_FALSE(m_ls->_Versandkosten_Wert_Setzen(b + 1000, 3).wertOder(true));
    exec(QStringLiteral("update LIEFERSCHEIN_VERSANDKOSTEN set MENGE = 2 where NUMMER = %1").arg(a));
    // The sum multiplies by the quantity: 2 times 30 make 60. Row b was set to 0 and adds nothing;
    // its GEPRUEFT went to "N" with that, as checked next.
    EXPECT_DOUBLE_EQ(m_ls->_Versandkosten_Summe(ls).wertOder(-1), 60);
    EXPECT_EQ(scalar(QStringLiteral("select GEPRUEFT from LIEFERSCHEIN_VERSANDKOSTEN where NUMMER = %1").arg(b)).toString(),
              QStringLiteral("N"));
    // the same article again is asked first: nothing added before the yes
    const QString frage = QStringLiteral("Der Versandkostenartikel 'FRACHT' ist bereits in den Versandkosten enthalten."
                                         "\r\n\r\nMöchten Sie den Artikel dennoch hinzufügen?");
    const TErgebnis<int> gefragt = m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("FRACHT"), 5);
    EXPECT_EQ(gefragt.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(gefragt.Meldung(), frage);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = %1").arg(ls)), 2);
    // The last argument is the user's yes to the question above. With it the article is added a
    // second time, so the note has three rows.
    EXPECT_GT(m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("FRACHT"), 5, true).wertOder(0), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = %1").arg(ls)), 3);
    // the default articles: each one the note has already is asked before anything is added
    exec(QStringLiteral("update ARTIKEL set VORGABE_FUER_LIEFERSCHEIN = 'J' where ARTIKELNR in ('FRACHT', 'VERP')"));
    const TErgebnis<int> vorgabe = m_ls->_Vorgabe_Versandkosten(ls);
    EXPECT_EQ(vorgabe.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(vorgabe.Meldung(), frage);
    // The answers are keyed by the full text of the question. With FRACHT answered, the call moves
    // on to the next open question, so a caller repeats it with a growing set of answers until
    // none is left.
    const TErgebnis<int> vorgabe2 = m_ls->_Vorgabe_Versandkosten(ls, {{frage, false}});
    ASSERT_EQ(vorgabe2.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(vorgabe2.Meldung().startsWith(QStringLiteral("Der Versandkostenartikel 'VERP'")));
    // Still three rows: asking for the second article has not added anything for the first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = %1").arg(ls)), 3);
    // FRACHT declined, VERP added again
    EXPECT_EQ(m_ls->_Vorgabe_Versandkosten(ls, {{frage, false}, {vorgabe2.Meldung(), true}}).wertOder(-1), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = %1 "
                                    "and ARTIKELNR = 'VERP'")
                         .arg(ls)),
              2);
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_TRUE(m_ls->_Versandkosten_Loeschen(ls));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Rows the database refuses: every shipping-cost step answers with the
// message the window reports and the database's reason, shows nothing
// itself, and leaves the rows as they were.
TEST_F(Versandkosten, ARefusedRowIsAnsweredNotShown)
{
    // FRACHT is marked as a default article, so that _Vorgabe_Versandkosten has a row to add and
    // runs into the trigger.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, VORGABE_FUER_LIEFERSCHEIN) values ('FRACHT', 'Fracht', 'J')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('VERP', 'Verpackung')"));
    exec(QStringLiteral("insert into VERSANDARTEN (NUMMER, BEZEICHNUNG, BETRAG, PREISARTIKELNR) values (8, 'Spedition', 20, 'FRACHT')"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // The existing row uses VERP on purpose: were it FRACHT, adding that article below would
    // answer with the question about a duplicate and never reach the insert.
    const int zeile = m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("VERP"), 25).wertOder(0);
    ASSERT_GT(zeile, 0);
    // The note gets shipping kind 8, whose price article is FRACHT, so that
    // _Versandart_Versandkosten has something to write. This has to happen before the triggers
    // block the table.
    ASSERT_TRUE(m_ls->_Bedingungen_Setzen(ls, 8, 0).wertOder(false));
    exec(QStringLiteral("create exception E_TEST_VERSANDKOSTEN 'Versandkosten gesperrt'"));
    // One trigger each for insert, update and delete; the placeholder %1 occurs twice and fills
    // both the trigger's name and its event.
    for (const char* art : {"insert", "update", "delete"})
        exec(QStringLiteral("create trigger T_TEST_VK_%1 for LIEFERSCHEIN_VERSANDKOSTEN before %1 as begin "
                            "exception E_TEST_VERSANDKOSTEN; end")
                 .arg(QLatin1String(art)));
    struct Fall {
        const char* was;
        // The steps return results with different value types. The lambdas reduce them to the
        // common base, which is enough because just kind, message and detail are compared.
        std::function<TErgebnisBasis()> schritt;
    };
    for (const Fall& f : {Fall{"hinzufügen", [&]() -> TErgebnisBasis { return m_ls->_Versandkosten_Hinzufuegen(ls, QStringLiteral("FRACHT"), 5); }},
                          Fall{"Vorgaben", [&]() -> TErgebnisBasis { return m_ls->_Vorgabe_Versandkosten(ls); }},
                          Fall{"Versandart", [&]() -> TErgebnisBasis { return m_ls->_Versandart_Versandkosten(ls); }},
                          Fall{"Wert", [&]() -> TErgebnisBasis { return m_ls->_Versandkosten_Wert_Setzen(zeile, 3); }},
                          Fall{"Zeile löschen", [&]() -> TErgebnisBasis { return m_ls->_Versandkosten_Zeile_Loeschen(zeile); }},
                          Fall{"alle löschen", [&]() -> TErgebnisBasis { return m_ls->_Versandkosten_Loeschen(ls); }}}) {
        SCOPED_TRACE(f.was);
        const TErgebnisBasis r = f.schritt();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Anzeigen/Hinzufügen/Ändern von Versandkosten."));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Versandkosten gesperrt"))) << r.Detail().toStdString();
    }
    // The row must be there with its old value of 25: neither the attempt to set 3 nor the two
    // deletions may have had an effect.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = %1 "
                                    "and NUMMER = %2 and VERSANDKOSTEN = 25")
                         .arg(ls)
                         .arg(zeile)),
              1);
    // Counted over the whole table, so a row that a refused insert had left under another note
    // number would show up as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
