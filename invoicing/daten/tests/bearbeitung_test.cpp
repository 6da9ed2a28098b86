// Editing an invoice: head fields and their locks, the customer's defaults,
// the exported mark with its right and log, positions with the row maths,
// articles added by hand, renumbering and paging.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using Bearbeitung = mv::testing::RechnungTest;

// Saves several head fields in one call and reads them back from the table. The date goes in with
// 15:30 and must come out at midnight of the same day.
TEST_F(Bearbeitung, HeadFieldsAreStoredAndTheInvoiceDateLosesItsTime)
{
    // The -1 only replaces a failed creation; no invoice has that number, so the assertion that
    // follows would then stop the test.
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Kopf_Speichern(r, {{QStringLiteral("BESTELLNR"), QStringLiteral("PO-9")},
                                          {QStringLiteral("VORSPANN"), QStringLiteral("Kopftext")},
                                          {QStringLiteral("DRUCKDATUM"), QDateTime(QDate(2026, 3, 4), QTime(15, 30))}}));
    EXPECT_EQ(rkopf(r, QStringLiteral("BESTELLNR")).toString(), QStringLiteral("PO-9"));
    EXPECT_EQ(rkopf(r, QStringLiteral("VORSPANN")).toString(), QStringLiteral("Kopftext"));
    EXPECT_EQ(rkopf(r, QStringLiteral("DRUCKDATUM")).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    // empty text becomes NULL
    ASSERT_TRUE(m_re->_Kopf_Speichern(r, {{QStringLiteral("BESTELLNR"), QString()}}));
    // The column reads back as an invalid variant, which tells NULL from a stored empty string.
    EXPECT_FALSE(rkopf(r, QStringLiteral("BESTELLNR")).isValid());
    // a column name the window does not own is never put into the statement
    EXPECT_THROW(EXPECT_FALSE(m_re->_Kopf_Speichern(r, {{QStringLiteral("GESAMT = 0, RECHNR"), 1}}).ok()),
                 std::invalid_argument);
}

// Two levels of lock on the same invoice: exported blocks what has gone to accounting but leaves
// the footer text free, cancelled blocks the footer text as well. The values are read back after a
// refusal, since an error result alone would not show that nothing was written.
TEST_F(Bearbeitung, ExportedAndCancelledInvoicesRefuseWhatTheyMustKeep)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // Written straight into the table to get a known NUMMER, 8001, by which the position can be
    // addressed later.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT) "
                        "values (8001, %1, 1, 'A', 2, 5, 1, 0)").arg(r));
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J', NAME = 'Alt' where RECHNR = %1").arg(r));
    // exported: the footer text may change, the address and positions not
    EXPECT_TRUE(m_re->_Kopf_Speichern(r, {{QStringLiteral("NACHSPANN"), QStringLiteral("Fuss")}}));
    EXPECT_EQ(rkopf(r, QStringLiteral("NACHSPANN")).toString(), QStringLiteral("Fuss"));
    EXPECT_FALSE(m_re->_Kopf_Speichern(r, {{QStringLiteral("NAME"), QStringLiteral("Neu")}}));
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Alt"));
    EXPECT_FALSE(m_re->_Position_Aendern(8001, {{QStringLiteral("RMENGE"), 9}}));
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE")).toDouble(), 2);
    EXPECT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("A-1"), 1).Meldung(),
              QStringLiteral("Die Rechnung wurde bereits in die FiBu übernommen !\n\rÄndern ist deshalb nicht mehr möglich !!!"));
    // Still only the row inserted above, so the refused article left nothing behind.
    EXPECT_EQ(zeilen(r), 1);

    // cancelled: nothing at all
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'N', STORNO = 'J' where RECHNR = %1").arg(r));
    // The same field was accepted while the invoice was merely exported. As EXPORTIERT is back to
    // 'N', the refusal can come only from the cancellation.
    const TErgebnis<> storniert = m_re->_Kopf_Speichern(r, {{QStringLiteral("NACHSPANN"), QStringLiteral("x")}});
    EXPECT_EQ(storniert.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(storniert.Meldung(), QStringLiteral("Die Rechnung ist storniert und kann nicht mehr geändert werden."));
    // Customer, renumbering and accounts must answer with exactly the text that saving the head
    // gave.
    EXPECT_EQ(m_re->_Kunde_Setzen(r, QStringLiteral("10002"), false).Meldung(), storniert.Meldung());
    EXPECT_EQ(m_re->_RechPosNrUmSort(r, 1).Meldung(), storniert.Meldung());
    EXPECT_EQ(m_re->_Konten_Zuweisen(r).Meldung(), storniert.Meldung());
    // The refusals came back as results; none of them may have raised a box on the way.
    EXPECT_EQ(m_boxen->count(), 0);
}

// The second argument is the wanted mark, the third whether the user has the right. The test tries
// the same change without and then with the right, and checks both the mark and the log after it.
TEST_F(Bearbeitung, TheExportedMarkNeedsTheRightAndIsLogged)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J' where RECHNR = %1").arg(r));
    EXPECT_EQ(m_re->_Exportiert_Setzen(r, false, false).Meldung(),
              QStringLiteral("Sie haben keine Berechtigung, das Exportkennzeichen der Rechnung zu ändern."));
    EXPECT_EQ(rkopf(r, QStringLiteral("EXPORTIERT")).toString(), QStringLiteral("J"));
    // A refused attempt is not logged.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF_EXPORT_PROTOKOLL")), 0);

    ASSERT_TRUE(m_re->_Exportiert_Setzen(r, false, true));
    EXPECT_EQ(rkopf(r, QStringLiteral("EXPORTIERT")).toString(), QStringLiteral("N"));
    // Old value, new value and user are joined into one text, so a single comparison covers all
    // three: "JN" followed by the login name. A NULL in any of them would make the whole text NULL
    // and fail.
    EXPECT_EQ(scalar(QStringLiteral("select ALT || NEU || ANWENDER from RECHKOPF_EXPORT_PROTOKOLL where RECHNR = %1")
                         .arg(r))
                  .toString(),
              QStringLiteral("JN") + Aktueller_Anmeldename);
    // no change, no log row
    ASSERT_TRUE(m_re->_Exportiert_Setzen(r, false, true));
    // The mark was already 'N', so the call succeeds but the count stays at the one row from
    // before.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF_EXPORT_PROTOKOLL")), 1);
}

// Sets a customer with a default invoice address, then one without, then one that does not exist,
// all on the same invoice. That way the test also shows that values of the previous customer are
// replaced, or kept when the change is refused.
TEST_F(Bearbeitung, ACustomerBringsItsAddressTermsAndCurrency)
{
    // Terms 3, 4 and 5 are deliberately different, so fields mixed up during copying would be
    // noticed.
    exec(QStringLiteral("update KUNDEN set ZAHLZIELNR = 3, LIEFERBEDNR = 4, VERSANDARTNR = 5, WAEHRUNGNR = 0, "
                        "ANREDE = 'Firma' where KUNDENNR = '10001'"));
    exec(QStringLiteral("update KUNDEN set DEFAULT_RECHNUNGSADRESSE = 1 where KUNDENNR = '10001'"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The blanks around the number are part of the test: the head must hold the trimmed number.
    ASSERT_TRUE(m_re->_Kunde_Setzen(r, QStringLiteral(" 10001 "), true));
    EXPECT_EQ(rkopf(r, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(rkopf(r, QStringLiteral("ZAHLZIELNR")).toInt(), 3);
    EXPECT_EQ(rkopf(r, QStringLiteral("LIEFERBEDNR")).toInt(), 4);
    EXPECT_EQ(rkopf(r, QStringLiteral("VERSANDARTNR")).toInt(), 5);
    EXPECT_EQ(rkopf(r, QStringLiteral("UST_ID")).toString(), QStringLiteral("DE123"));
    EXPECT_EQ(rkopf(r, QStringLiteral("ANREDE")).toString(), QStringLiteral("Firma"));
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rkopf(r, QStringLiteral("ADRESSE_VERSION")).toInt(), 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHADRESS")).toInt(), 1);
    // The name belongs to the default address row 1, the same row that RECHADRESS points to.
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Muster Buchhaltung"));

    // a customer without an address row: its own address
    ASSERT_TRUE(m_re->_Kunde_Setzen(r, QStringLiteral("10002"), false));
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Andere AG"));
    // The 1 from the first customer must be gone; left in place it would point to an address row
    // of someone else.
    EXPECT_FALSE(rkopf(r, QStringLiteral("RECHADRESS")).isValid());

    // An unknown number is a refusal, not a technical error, and the invoice keeps customer 10002.
    const TErgebnis<> unbekannt = m_re->_Kunde_Setzen(r, QStringLiteral("99999"), false);
    EXPECT_EQ(unbekannt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(unbekannt.Meldung(), QStringLiteral("Die angegebene Kundennummer ist nicht vorhanden."));
    EXPECT_EQ(rkopf(r, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10002"));
}

// A customer whose invoice address cannot be read is not set: the answer is
// the error, and the invoice keeps the customer it had.
TEST_F(Bearbeitung, ACustomerWhoseInvoiceAddressCannotBeReadIsNotSet)
{
    // The invoice first gets customer 10002, so there is a known state that the failing change
    // must leave alone.
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_TRUE(m_re->_Kunde_Setzen(r, QStringLiteral("10002"), false));
    // The exception has to exist before the procedure whose new body names it.
    exec(QStringLiteral("create exception E_ADRESSE_UNLESBAR 'Adresse nicht lesbar'"));
    // Replaces the address procedure by one with parameters and results that only raises the
    // exception, so the failure comes from the database itself.
    exec(QStringLiteral("alter procedure KUNDE_GET_RECHADRESSE_VORGABE (I_CKUNDENNR VARCHAR(5), "
                        "I_CKUNDENADRESSE_KEINE_VORGABE CHAR(1)) returns (O_CNAME VARCHAR(100), O_CBEZEICHNUNG "
                        "VARCHAR(100), O_CSTRASSE VARCHAR(100), O_CPLZ_ORT VARCHAR(100), O_IRECHAD_NUMMER INTEGER) as "
                        "begin exception E_ADRESSE_UNLESBAR; end"));
    const TErgebnis<> e = m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false);
    // A failed read is reported as Fehler, in contrast to the Abgelehnt for an unknown customer;
    // the database's own text is found in the detail.
    ASSERT_EQ(e.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Problem beim Ermitteln der Vorgabe-Rechnungsadresse des Kunden."));
    EXPECT_TRUE(e.Detail().contains(QStringLiteral("Adresse nicht lesbar"))) << e.Detail().toStdString();
    // Number and name are both checked, because a half-done change could have replaced one and not
    // the other.
    EXPECT_EQ(rkopf(r, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10002"));
    EXPECT_EQ(rkopf(r, QStringLiteral("NAME")).toString(), QStringLiteral("Andere AG"));
    EXPECT_EQ(m_boxen->count(), 0);
}

// Checks which of two places supplies the mail settings: the address row counts only if it is both
// the customer's default and the one on the invoice; in the other cases the customer's own
// settings apply.
TEST_F(Bearbeitung, TheMasterDataEMailSettingsFollowTheInvoiceAddress)
{
    // All three records get 'J' but different mail addresses, so the address returned tells which
    // record was used.
    exec(QStringLiteral("update KUNDEN set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'kunde@muster.de' where "
                        "KUNDENNR = '10001'"));
    exec(QStringLiteral("update KDRECHAD set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'buchhaltung@muster.de' "
                        "where KUNDENNR = '10001' and NUMMER = 1"));
    // Row 2 has a mail address of its own, yet the second case below expects the customer's, as
    // this row is not the default.
    exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME, RECHNUNG_EMAIL, RECHNUNG_EMAIL_ADRESSE) values "
                        "('10001', 2, 'Werk 2', 'J', 'werk2@muster.de')"));
    // One case: the two address numbers to set and the mail address that must come out. The name
    // is printed when a case fails.
    struct Fall {
        const char* name;
        int vorgabe;     // the customer's default invoice address (0: none)
        int rechAdresse; // the invoice's (0: none)
        const char* adresse;
    };
    const Fall faelle[] = {
        {"the default address row", 1, 1, "buchhaltung@muster.de"},
        {"another address row: the customer", 1, 2, "kunde@muster.de"},
        {"no default: the customer", 0, 1, "kunde@muster.de"},
        {"no address: the customer", 1, 0, "kunde@muster.de"},
    };
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    for (const Fall& f : faelle) {
        // A 0 in the table is written as NULL, which is how "no address" is stored.
        exec(QStringLiteral("update KUNDEN set DEFAULT_RECHNUNGSADRESSE = %1 where KUNDENNR = '10001'")
                 .arg(f.vorgabe > 0 ? QString::number(f.vorgabe) : QStringLiteral("null")));
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', RECHADRESS = %1 where RECHNR = %2")
                 .arg(f.rechAdresse > 0 ? QString::number(f.rechAdresse) : QStringLiteral("null"))
                 .arg(r));
        // Declared inside the loop so that a result of the previous case cannot make the next one
        // pass.
        QString mail, adresse;
        ASSERT_TRUE(m_re->_EMail_Daten_Stamm(r, mail, adresse)) << f.name;
        EXPECT_EQ(mail, QStringLiteral("J")) << f.name;
        EXPECT_EQ(adresse, QLatin1String(f.adresse)) << f.name;
    }
    // Blanks around the address are cut off before it is stored.
    ASSERT_TRUE(m_re->_EMail_Daten_Setzen(r, QStringLiteral("J"), QStringLiteral(" kunde@muster.de ")));
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("J"));
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString(), QStringLiteral("kunde@muster.de"));
    // no customer, nothing to find; a cancelled invoice keeps its settings
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = null where RECHNR = %1").arg(r));
    QString mail, adresse;
    EXPECT_FALSE(m_re->_EMail_Daten_Stamm(r, mail, adresse));
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(r));
    EXPECT_FALSE(m_re->_EMail_Daten_Setzen(r, QStringLiteral("N"), QString()));
    // The refused call wanted 'N'; the 'J' stored earlier must still be there.
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHNUNG_EMAIL")).toString(), QStringLiteral("J"));
}

// Changes quantity and price, then the VAT rate, and follows the effect from the row to the
// invoice total.
TEST_F(Bearbeitung, AnEditedPositionIsRecomputedWithTheTotals)
{
    exec(QStringLiteral("insert into UST_SATZ (NUMMER, BEZEICHNUNG, PROZENT, UST_CODE) values (2, 'ermäßigt', 7, '7')"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The row starts with quantity 1 and SN_START 100 but without an end, so the end expected
    // below can only come from the recalculation.
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, "
                        "MWSTPROZ, SN_START) values (8001, %1, 1, 'A', 1, 1, 1, 0, 19, 100)").arg(r));
    ASSERT_TRUE(m_re->_Position_Aendern(8001, {{QStringLiteral("RMENGE"), 40},
                                               {QStringLiteral("EPREIS"), 12.50},
                                               {QStringLiteral("PREISMENGE"), 100}}));
    // 40 pieces at 12.50 per 100 are 40 x 0.125 = 5.00.
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS")).toDouble(), 5.00);
    // 100 + 40 - 1 = 139.
    EXPECT_EQ(rpos(r, QStringLiteral("SN_ENDE")).toInt(), 139);
    // 5.00 plus 19 % VAT of 0.95.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 5.95);

    // another rate: percentage and accounting code come with it
    ASSERT_TRUE(m_re->_Position_Aendern(8001, {{QStringLiteral("MWSTNR"), 2}}));
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("MWSTPROZ")).toDouble(), 7);
    EXPECT_EQ(rpos(r, QStringLiteral("MWSTFIBUCODE")).toString(), QStringLiteral("7"));
    // The net of 5.00 is unchanged; 7 % adds 0.35.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 5.35);
    EXPECT_THROW(EXPECT_FALSE(m_re->_Position_Aendern(8001, {{QStringLiteral("RECHNR"), 1}}).ok()),
                 std::invalid_argument);
}

// Adds articles at the end and at a given position, and checks the refusals without a customer and
// for an unknown article.
TEST_F(Bearbeitung, ArticlesAreAppendedOrPutInAtAPosition)
{
    // TYP 'P' is what makes this one a price article for the quantity check below.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, TYP) values ('RUESTEN', 'Rüsten', 'P')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, KUNDENNR) values ('SONDER', 'Sonderteil', '10002')"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The invoice was just created and has no customer yet, so even an existing article is
    // refused.
    EXPECT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("A-1"), 3).Meldung(), QStringLiteral("bitte erst Kunde eingeben !"));
    ASSERT_TRUE(m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false));

    // The value returned is not the position: it is 1 here, for the row that lands on position 2
    // and for the one put in later.
    ASSERT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("A-1"), 3).wertOder(-1), 1);
    EXPECT_EQ(rpos(r, QStringLiteral("RECHPOS")).toInt(), 1);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE")).toDouble(), 3);
    EXPECT_EQ(rpos(r, QStringLiteral("ARTIKELBEZ")).toString(), QStringLiteral("Welle"));
    // a price article counts once, whatever quantity is given
    ASSERT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("RUESTEN"), 7).wertOder(-1), 1);
    EXPECT_EQ(rpos(r, QStringLiteral("RECHPOS"), QStringLiteral("ARTIKELNR = 'RUESTEN'")).toInt(), 2);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("RMENGE"), QStringLiteral("ARTIKELNR = 'RUESTEN'")).toDouble(), 1);

    // after position 1: the new row takes 2, the old 2 moves to 3
    TNeueRechPos kontext;
    kontext.AUFTRAGNR = 500;
    kontext.AUFPOS = 1;
    ASSERT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("A-1"), 1, 2, true, kontext).wertOder(-1), 1);
    EXPECT_EQ(rpos(r, QStringLiteral("RECHPOS"), QStringLiteral("ARTIKELNR = 'RUESTEN'")).toInt(), 3);
    // The order number comes from kontext, which passes the links of the new row.
    EXPECT_EQ(rpos(r, QStringLiteral("AUFTRAGNR"), QStringLiteral("RECHPOS = 2")).toInt(), 500);

    // Returns the customer an article is reserved for if it is not the one asked about: SONDER
    // belongs to 10002. An article without such a customer gives an empty text.
    EXPECT_EQ(m_re->_Artikel_Fremdkunde(QStringLiteral("SONDER"), QStringLiteral("10001")), QStringLiteral("10002"));
    EXPECT_TRUE(m_re->_Artikel_Fremdkunde(QStringLiteral("A-1"), QStringLiteral("10001")).isEmpty());
    EXPECT_EQ(m_re->_Artikel_Hinzufuegen(r, QStringLiteral("FEHLT"), 1).Meldung(),
              QStringLiteral("Der Artikel FEHLT ist nicht vorhanden."));
    // Three successful calls, three rows: neither the call without a customer nor the unknown
    // article added one.
    EXPECT_EQ(zeilen(r), 3);
}

// Three rows whose position, delivery note and article each give a different order, starting from
// positions with gaps (5, 9, 7) that must be closed to 1 to 3.
TEST_F(Bearbeitung, PositionsAreRenumberedByTheChosenCriterion)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    struct Zeile {
        int nummer, pos, ls;
        const char* artikel;
    };
    // The positions are 5, 9, 7, the delivery notes 30, 10, 20 and the articles B, C, A, in the
    // order of NUMMER.
    for (const Zeile& z : {Zeile{8001, 5, 30, "B"}, Zeile{8002, 9, 10, "C"}, Zeile{8003, 7, 20, "A"}})
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, LIEFERSCHEINNR, "
                            "ARTIKELNR) values (%1, %2, %3, 'A', 1, 1, %4, '%5')")
                 .arg(z.nummer)
                 .arg(r)
                 .arg(z.pos)
                 .arg(z.ls)
                 .arg(QLatin1String(z.artikel)));
    // Lists the positions in the fixed order 8001, 8002, 8003, so "3,1,2" means that 8001 now
    // stands last and 8002 first.
    const auto folge = [&] {
        QStringList t;
        for (int n : {8001, 8002, 8003})
            t << scalar(QStringLiteral("select RECHPOS from RECHPOS where NUMMER = %1").arg(n)).toString();
        return t.join(QLatin1Char(','));
    };
    struct Fall {
        int sort;
        const char* erwartet;
    };
    // The expected orders match: 0 the old position, 1 the delivery note rising, 2 falling, 5 the
    // article rising, 6 falling. For 1 the notes 30, 10, 20 give "3,1,2"; for 5 the articles B, C,
    // A give "2,3,1". The runs work on the same rows one after another, but the values compared
    // from 1 on are not changed by renumbering.
    for (const Fall& f : {Fall{0, "1,3,2"}, Fall{1, "3,1,2"}, Fall{2, "1,3,2"}, Fall{5, "2,3,1"}, Fall{6, "2,1,3"}}) {
        ASSERT_TRUE(m_re->_RechPosNrUmSort(r, f.sort)) << f.sort;
        EXPECT_EQ(folge(), QLatin1String(f.erwartet)) << f.sort;
    }
    // A criterion outside the known ones is refused instead of falling back to some order.
    EXPECT_FALSE(m_re->_RechPosNrUmSort(r, 7));
}

// The first argument picks the move: 0 goes to the first invoice, 1 to the last, 2 to the previous
// and 3 to the next. This relies on new invoices getting rising numbers, so a, b and c are in
// order.
TEST_F(Bearbeitung, PagingWalksTheInvoiceNumbers)
{
    const int a = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int b = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int c = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    EXPECT_EQ(m_re->_Blaettern(0, b), a);
    // Starting from a, the result c shows that 1 jumps over b and is not a single step.
    EXPECT_EQ(m_re->_Blaettern(1, a), c);
    EXPECT_EQ(m_re->_Blaettern(2, b), a);
    EXPECT_EQ(m_re->_Blaettern(3, b), c);
    // There is nothing after the last invoice; the answer is -1, not the same number again.
    EXPECT_EQ(m_re->_Blaettern(3, c), -1);
}

} // namespace
