// Purchase positions through the purchasing service: insert with its
// defaults, position numbers, the purchase limit, deletion and the
// order-confirmation and certificate updates.
#include <gtest/gtest.h>

#include <functional>

#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// Checks how the purchasing service writes single positions: what an insert fills in, which number
// it gives, when the purchase limit refuses it and which positions may be deleted or updated. A
// TBestellposition is filled field by field and handed to the service, and the stored row is then
// read back with SQL. Several tests reuse one such object for successive calls, so a value set
// earlier still applies later. NUMMER identifies the row across all documents, BESTPOS the
// position within one document; the calls differ in which of the two they expect.
class Bestellposition : public EinkaufTest {};

TEST_F(Bestellposition, InsertLeavesUnsetNumbersAndDatesEmptyAndTakesGraceDaysFromTheParameter)
{
    kopf(7001);
    TBestellposition p;
    // Puts the defaults in first; called after the assignments below it could overwrite them.
    T_dataBestell::_BestPos_Vorbelegen(p);
    p.BESTNR = 7001;
    p.BESTPOS = 1;
    p.LIEFNR = 10001;
    p.TEILENR = QStringLiteral("A-1");
    p.BMENGE = 3;
    // Zero is set explicitly and still has to arrive as null, like the numbers that were not set
    // at all.
    p.AUFPOS = 0;
    p.KARENZTAGE_AB_ERWARTET_TERMIN = 99;  // not taken: the parameter decides
    const int nr = m_bestell->_BestPos_Einfuegen(p).wertOder(-1);
    ASSERT_GT(nr, 0);
    const QString w = QStringLiteral(" from BESTPOS where NUMMER = %1").arg(nr);
    // Checked one by one, so that a failure names its column. Unset references, units and dates
    // must be null in the table and not -1 or 0.
    for (const char* spalte : {"AUFTRAGNR", "AUFPOS", "MKBESTNR", "TERMIN", "MEHNR", "MKBESTPOS", "AB_ERWARTET_AM"})
        EXPECT_FALSE(scalar(QStringLiteral("select ") + QLatin1String(spalte) + w).isValid()) << spalte;
    // The parameter has not been written by this test yet; 5 days apply then, not the 99 from the
    // object.
    EXPECT_EQ(anzahl(QStringLiteral("select KARENZTAGE_AB_ERWARTET_TERMIN") + w), 5);
    EXPECT_GT(anzahl(QStringLiteral("select DMS_GRUPPE_NR") + w), 0);
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ") + w).toString(), QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("select LMENGE") + w).toDouble(), 0.0);

    // the parameter's value; a text that is no number gives 0
    for (const auto& [wert, tage] : {std::pair{"7", 7}, std::pair{"fünf", 0}}) {
        parameter(QStringLiteral("Einkauf_AufBestaet_Termin_KarenzZeit"), QString::fromUtf8(wert));
        // -1 asks for the next free position number. The first insert used 1, and the same object
        // is inserted twice more here.
        p.BESTPOS = -1;
        const int n = m_bestell->_BestPos_Einfuegen(p).wertOder(-1);
        ASSERT_GT(n, 0);
        // With "7" the row gets 7 days, with the word 0. The 99 still held by the object must not
        // show up in either case.
        EXPECT_EQ(anzahl(QStringLiteral("select KARENZTAGE_AB_ERWARTET_TERMIN from BESTPOS where NUMMER = %1").arg(n)), tage)
            << wert;
    }
}

// The seeded numbers tell the possible rules apart: in document 7001, counting would give 4,
// filling the gap 3, and looking across all documents 10. One above its own highest number, 5,
// gives 6.
TEST_F(Bestellposition, NewPositionNumberIsOneAboveTheHighestOfItsDocument)
{
    kopf(7001);
    kopf(7002);
    position(1, 7001, 1, QStringLiteral("A-1"), 1);
    position(2, 7001, 2, QStringLiteral("A-1"), 1);
    position(3, 7001, 5, QStringLiteral("A-1"), 1);
    position(4, 7002, 9, QStringLiteral("A-1"), 1);
    TBestellposition p;
    p.BESTNR = 7001;
    p.BESTPOS = -1;
    const int nr = m_bestell->_BestPos_Einfuegen(p).wertOder(-1);
    // The row numbers 1 to 4 were assigned by hand, past the service, so the new one has to lie
    // above them.
    ASSERT_GT(nr, 4);
    EXPECT_EQ(anzahl(QStringLiteral("select BESTPOS from BESTPOS where NUMMER = %1").arg(nr)), 6);
    // row numbers skip the ones already used
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from BESTPOS")), 5);
}

// The limit covers the open values of the user's own documents plus the new one, and merely
// reaching it is already too much. The amounts follow on from each other, so changing one shifts
// the later steps.
TEST_F(Bestellposition, PurchaseLimitRefusesAPositionThatReachesIt)
{
    limit(1000);
    kopf(7001);
    // 900 of 1000 are used up by this open position, which leaves room for anything below 100.
    position(1, 7001, 1, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 900);
    // done positions and other users' documents do not count
    position(2, 7001, 2, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 5000, QStringLiteral("J"));
    // The head belongs to another user, so the 5000 placed on it below must not count towards the
    // limit.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, BEST_USER) values (7002, 'B', 'ANDERE')"));
    position(3, 7002, 1, QStringLiteral("A-1"), 1, QStringLiteral("null"), QStringLiteral("A"), 5000);

    // the check itself: below the limit done, reaching it refused with the warning
    struct Fall {
        double wert;
        bool erlaubt;
    };
    // 900 + 99.99 = 999.99 stays below 1000 and passes; 900 + 100 reaches exactly 1000 and is
    // refused; 250 goes beyond it.
    for (const Fall& f : {Fall{99.99, true}, Fall{100, false}, Fall{250, false}}) {
        const TErgebnis<> r = m_bestell->_EK_Limit_Pruefen(f.wert);
        EXPECT_EQ(r.ok(), f.erlaubt) << f.wert;
        EXPECT_EQ(r.art(), f.erlaubt ? TErgebnisBasis::Erledigt : TErgebnisBasis::Abgelehnt) << f.wert;
        EXPECT_EQ(r.Meldung().contains(QStringLiteral("persönliches Einkauflimit erreichen oder überschreiten.")),
                  !f.erlaubt)
            << f.wert;
    }

    // the writing routines answer the refusal with the limit's warning and
    // open no box
    const auto limitWarnung = [](const TErgebnisBasis& r) {
        // Takes the common base class, so it serves answers with a value and those without. Kind
        // and text are checked together, because a refusal for another reason would be Abgelehnt
        // too.
        return r.art() == TErgebnisBasis::Abgelehnt
               && r.Meldung().contains(QStringLiteral("persönliches Einkauflimit erreichen oder überschreiten."));
    };
    TBestellposition p;
    p.BESTNR = 7001;
    p.GESAMT = 99.99;
    p.SUMME = 99.99;
    const TErgebnis<int> steht = m_bestell->_BestPos_Einfuegen(p);
    ASSERT_TRUE(steht);
    // The open total is 999.99 from here on, with this row's number kept for the change below.
    EXPECT_GT(*steht, 0);

    // 999.99 + 100 is over the limit. The object still has no row number of its own, so this is a
    // second insert and not a change.
    p.GESAMT = p.SUMME = 100;
    const TErgebnis<int> zuviel = m_bestell->_BestPos_Einfuegen(p);
    EXPECT_TRUE(limitWarnung(zuviel)) << zuviel.Meldung().toStdString();
    // The two seeded positions and the accepted one; the refused insert has left no row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 7001")), 3);

    // a change: the position's own stored value is not counted twice
    p.NUMMER = *steht;
    // Without the stored 99.99 the open total is 900, and 900 + 99.98 stays below 1000. Counting
    // the old value as well would give 1099.97 and refuse even this reduction.
    p.GESAMT = p.SUMME = 99.98;
    EXPECT_TRUE(m_bestell->_BestPos_Speichern(p));
    // 900 + 150 = 1050 is refused, and the row must keep the 99.98 from the successful save before
    // it.
    p.GESAMT = p.SUMME = 150;
    EXPECT_TRUE(limitWarnung(m_bestell->_BestPos_Speichern(p)));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select GESAMT from BESTPOS where NUMMER = %1").arg(*steht)), 99.98);

    // a copy of the document would reach it as well: refused, nothing copied
    const int koepfe = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    // The copied positions would come on top of the 999.98 already open. The limit has to be
    // checked before the new head is written, or undone with it, as the unchanged head count
    // shows.
    EXPECT_TRUE(limitWarnung(m_bestell->_Beleg_Kopieren(7001, QStringLiteral("KOPIEREN"))));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), koepfe);
    // Covers the whole test: the warnings are in the answers, and showing them is left to the
    // caller.
    EXPECT_EQ(m_boxen->count(), 0);
}

// an insert the database refuses is answered as a failure with the
// database's message, not as a silent -1 the callers took for "refused
// and told"
TEST_F(Bestellposition, AnInsertTheDatabaseRefusesIsAnswered)
{
    exec(QStringLiteral("create exception E_BESTPOS_TEST 'Bestellpositionen gesperrt'"));
    // Fires on each insert into BESTPOS, so no position has to be seeded for the failure to occur.
    exec(QStringLiteral("create trigger BESTPOS_TEST for BESTPOS before insert as begin exception E_BESTPOS_TEST; end"));
    TBestellposition p;
    p.BESTNR = 7001;
    p.GESAMT = p.SUMME = 10;
    const TErgebnis<int> r = m_bestell->_BestPos_Einfuegen(p);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The message names the step that failed; the text of the exception is found in the detail
    // only.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Einfügen der Bestellposition."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Bestellpositionen gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Three positions that differ in one point each: the first has a goods receipt, the second an
// invoiced quantity, the third neither. Just the third may go.
TEST_F(Bestellposition, APositionWithGoodsReceiptsOrInvoicedQuantityIsKept)
{
    kopf(7001);
    position(1, 7001, 1, QStringLiteral("A-1"), 10);
    position(2, 7001, 2, QStringLiteral("A-1"), 10);
    position(3, 7001, 3, QStringLiteral("A-1"), 10);
    wareneingang(1, 7001, 1, 4);
    exec(QStringLiteral("update BESTPOS set RECHMENGE = 2 where NUMMER = 2"));
    EXPECT_FALSE(m_bestell->_BestPos_Loeschen(1));
    EXPECT_FALSE(m_bestell->_BestPos_Loeschen(2));
    EXPECT_TRUE(m_bestell->_BestPos_Loeschen(3));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS")), 2);
    // The receipt of the kept position must still be there, as a refused deletion may not clear
    // dependent rows first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST")), 1);
}

TEST_F(Bestellposition, RequisitionsOfAPositionAreCountedAndReset)
{
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 5, QStringLiteral("null"));
    anforderung(2, QStringLiteral("K"), QStringLiteral("A-1"), 5, QStringLiteral("null"));
    // No condition is needed, because both requisitions are to belong to position 2 of order 7001.
    // Both done flags are set so that the reset of each can be seen.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 7001, BESTPOS = 2, ERLEDIGT = 'J', ERLEDIGT_LIEFERUNG = 'J'"));
    EXPECT_EQ(m_bestell->_BestPos_Get_Anzahl_Anforderungen(7001, 2), 2);
    EXPECT_EQ(m_bestell->_BestPos_Get_Anzahl_Anforderungen(7001, 1), 0);
    EXPECT_TRUE(m_bestell->_Update_Anforderung(7001, 2).ok());
    // Released requisitions carry -1 in both references, not null, and both done flags are back to
    // 'N'.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where BESTELLNR = -1 and BESTPOS = -1 and "
                                    "ERLEDIGT = 'N' and ERLEDIGT_LIEFERUNG = 'N'")),
              2);
}

// The confirmation data go to a list of row numbers that may span several documents, the
// certificate status to a whole document.
TEST_F(Bestellposition, ConfirmationDataAndCertificateStatusGoIntoTheListedPositions)
{
    kopf(7001);
    kopf(7002);
    position(1, 7001, 1, QStringLiteral("A-1"), 1);
    position(2, 7001, 2, QStringLiteral("A-1"), 1);
    position(3, 7002, 1, QStringLiteral("A-1"), 1);
    TBestPos_ABDaten ab;
    ab.KarenzTage = 3;
    ab.Erwartet = QStringLiteral("J");
    ab.ErwartetAm = QDateTime(QDate(2026, 3, 6), QTime(0, 0));
    // Blanks around the number have to be trimmed before storing; a remark made of nothing but
    // blanks is stored as null.
    ab.Nummer = QStringLiteral("  AB-77 ");
    ab.Bemerkung = QStringLiteral("   ");
    EXPECT_TRUE(m_bestell->_BestPos_Set_ABDaten(QStringLiteral(" "), ab));  // nothing to do
    // Rows 1 and 3 belong to different documents, and the blank after the comma must not matter.
    EXPECT_TRUE(m_bestell->_BestPos_Set_ABDaten(QStringLiteral("1, 3"), ab));
    // The confirmed date was not set in the object and must be null. Two matches mean that both
    // listed rows received the full set of values.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where AB_NUMMER = 'AB-77' and AB_ERWARTET = 'J' and "
                                    "KARENZTAGE_AB_ERWARTET_TERMIN = 3 and AB_ERWARTET_AM = '2026-03-06' and "
                                    "AB_BESTAETIGT_TERMIN is null and AB_BEMERKUNG is null")),
              2);
    EXPECT_FALSE(scalar(QStringLiteral("select AB_NUMMER from BESTPOS where NUMMER = 2")).isValid());
    // the list is made of row numbers only
    const TErgebnis<> keineNummer = m_bestell->_BestPos_Set_ABDaten(QStringLiteral("2) or (1=1"), ab);
    EXPECT_EQ(keineNummer.Meldung(), QStringLiteral("Problem beim Eintragen der AB-Daten in Bestellpositionen."));
    // The detail repeats the entry that could not be read as a number, so the caller can see what
    // was wrong with the list.
    EXPECT_EQ(keineNummer.Detail(), QStringLiteral("Keine Positionsnummer: 2) or (1=1"));
    // Row 2 is named in the rejected text and still has no confirmation number: one bad entry
    // stops the call before anything is written.
    EXPECT_FALSE(scalar(QStringLiteral("select AB_NUMMER from BESTPOS where NUMMER = 2")).isValid());

    // 7001 is a document number here, so rows 1 and 2 get the status and row 3 of document 7002
    // does not.
    EXPECT_TRUE(m_bestell->_BestPos_Set_WPZStatus(7001, 50).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where WPZ_STATUS = 50")), 2);
}

// Two look-ups with the same output parameters, one for customer orders in AUFPOS, one for
// production orders in LAUFPOS. The variables are shared by the four calls, which shows whether a
// miss clears what an earlier hit left.
TEST_F(Bestellposition, OrderPositionDataForAPurchasePosition)
{
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, ARTIKELBEZ, BMENGE, MEHNR, PREISART) "
                        "values (1, 300, 2, 'A-1', 'Welle', 12, 3, 'A')"));
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, MEHNR) values (900, 1, 'B-2', "
                        "'Buchse', 7, null)"));
    // The starting values are the reverse of what a miss returns, so an output left untouched
    // could not pass for a result.
    double menge = -1;
    int mehnr = 0;
    QString teil, text;
    EXPECT_TRUE(m_bestell->_Get_AuftragPos_Daten(300, 2, menge, mehnr, teil, text));
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(menge).arg(mehnr).arg(teil, text), QStringLiteral("12 3 A-1 Welle"));
    EXPECT_FALSE(m_bestell->_Get_AuftragPos_Daten(300, 3, menge, mehnr, teil, text));
    // After the hit with 12, 3 and A-1, the miss has to overwrite them with quantity 0, unit -1
    // and an empty part number.
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(menge).arg(mehnr).arg(teil), QStringLiteral("0 -1 "));
    EXPECT_TRUE(m_bestell->_Get_FertAuftragPos_Daten(900, 1, menge, mehnr, teil, text));
    // MEHNR is null in this row and comes back as -1, the same value that stands for no unit after
    // a miss.
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(menge).arg(mehnr).arg(teil, text), QStringLiteral("7 -1 B-2 Buchse"));
    EXPECT_FALSE(m_bestell->_Get_FertAuftragPos_Daten(900, 2, menge, mehnr, teil, text));
}

// A write the database refuses is the service's answer with the message the
// purchase window shows; nothing changes and the service shows nothing.
TEST_F(Bestellposition, AFailingWriteIsTheAnswerWithItsMessage)
{
    kopf(7001, QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"));
    kopf(7002, QStringLiteral("B"), QStringLiteral("J"));
    position(1, 7001, 1, QStringLiteral("A-1"), 1);
    anforderung(1, QStringLiteral("K"), QStringLiteral("A-1"), 5, QStringLiteral("null"));
    // A row trigger fires only for rows that are really updated. Without this assignment the reset
    // would find no requisition and would succeed instead of failing.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 7001, BESTPOS = 1"));
    exec(QStringLiteral("create exception E_BESTELL_TEST 'gesperrt'"));
    // Created last, as the seeding itself updates ANFORDERUNG. The three triggers stay active for
    // all cases, because each operation is meant to fail at its first update. The placeholder %1
    // appears twice and both places receive the table name.
    for (const char* tabelle : {"BESTKOPF", "BESTPOS", "ANFORDERUNG"})
        exec(QStringLiteral("create trigger %1_TEST for %1 before update as begin exception E_BESTELL_TEST; end")
                 .arg(QLatin1String(tabelle)));
    // Pairs each call with the message expected for it; fall is the label shown when a check
    // fails. The call that returns a value is converted to TErgebnis<> so that one function type
    // fits all.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    } faelle[] = {
        {"requisitions reset", [&] { return m_bestell->_Update_Anforderung(7001, 1); },
         QStringLiteral("Problem beim Zurücksetzen der Anforderungen für Bestellung 7001, Position 1.")},
        {"certificate status", [&] { return m_bestell->_BestPos_Set_WPZStatus(7001, 50); },
         QStringLiteral("Problem beim Einstellen des WPZ-Status für Bestellpositionen.")},
        {"dates",
         [&] {
             return TErgebnis<>(
                 m_bestell->_Termin_Bereich_Setzen(7001, 1, 1, QDateTime(QDate(2027, 5, 3), QTime(0, 0))));
         },
         QStringLiteral("Fehler beim Ändern des Liefertermins.")},
        {"call-off head", [&] { return m_bestell->_Abruf_Kopfdaten_Uebernehmen(7001, 7002); },
         QStringLiteral("Fehler beim Übernehmen der Daten der Rahmenbestellung.")},
        {"blanket position", [&] { return m_bestell->_Rahmenposition_Zuordnen(1, 7002, 1); },
         QStringLiteral("Fehler beim Übernehmen der Rahmenbestellung in Bestellposition.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // Looks for the exception's name rather than its text, so the detail has to contain the
        // database's full error report.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_BESTELL_TEST"))) << r.Detail().toStdString();
    }
    // coalesce is needed because a single null would make the whole text null. "leer/0/0" means
    // that date, blanket reference and certificate status are all still unset.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(TERMIN, 'leer') || '/' || coalesce(MKBESTNR, 0) || '/' || "
                                    "coalesce(WPZ_STATUS, 0) from BESTPOS where NUMMER = 1"))
                  .toString(),
              QStringLiteral("leer/0/0"));
    // The requisition still belongs to its order, so the failed reset has not released it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where BESTELLNR = 7001")), 1);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichtTexte().isEmpty());
}
