// Supplier invoices: position amounts in net and gross mode, unique
// invoice numbers over all suppliers, head totals.
#include <gtest/gtest.h>

#include <QObject>
#include <functional>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/statement.h"
#include "purchasing/bestrech/databestrech.h"

namespace {

using BestRech = mv::testing::StammdatenTest;

// Calls the static calculation directly, without the database fixture, on positions that carry no
// TEILENR. Every case of the table runs through the same checks; the typed tax amount follows
// separately because it needs the third argument.
TEST(BestRechPosition, AmountsInNetAndGrossMode)
{
    // vorher is the input, the four doubles are the values expected after the call. epreis is
    // listed as well because gross mode may rewrite the unit price while net mode has to leave it
    // as it was.
    struct Fall {
        const char* name;
        TBestRechBetraege vorher;
        bool brutto;
        double netto, steuer, gesamt, epreis;
    };
    // Net cases pass quantity, price and discount, or gpreis when the net amount is typed without
    // a price. Gross cases pass brutto, the amount from which the calculation starts in that mode.
    auto pos = [](double menge, double epreis, double rabatt, double proz, double gpreis = 0, double brutto = 0) {
        TBestRechBetraege p;
        p.MENGE = menge;
        p.EPREIS = epreis;
        p.RABATTPROZ = rabatt;
        p.STEUERPROZ = proz;
        p.GPREIS = gpreis;
        p.GPREISBRUTTO = brutto;
        // A price unit of 0 overrides the struct's default of 1 on purpose: the loop expects 1
        // afterwards, so the calculation has to replace the 0 and must not divide by it.
        p.PREISEINH = 0;
        return p;
    };
    // First case: 3 x 10 = 30, less 10 % gives 27.00, 19 % of that is 5.13, together 32.13. With
    // price 0 the typed net 50 stays and is taxed with 9.50. 0.125 has an exact binary form, so it
    // is a true half cent: 0.13, and -0.13 for the negative line. Gross 119 at 19 % holds 19 tax,
    // which leaves 100 net and 100 / 4 = 25 as unit price; with quantity 0 there is nothing to
    // divide by, so the price 7 stays.
    const QList<Fall> faelle{
        {"3 x 10, 10 %, 19 %", pos(3, 10, 10, 19), false, 27.00, 5.13, 32.13, 10},
        {"typed net amount without price", pos(3, 0, 0, 19, 50), false, 50, 9.5, 59.5, 0},
        {"half cent away from zero", pos(1, 0.125, 0, 0), false, 0.13, 0, 0.13, 0.125},
        {"negative line", pos(-1, 0.125, 0, 0), false, -0.13, 0, -0.13, 0.125},
        {"gross 119 at 19 %, quantity 4", pos(4, 0, 0, 19, 0, 119), true, 100, 19, 119, 25},
        {"gross without quantity keeps the price", pos(0, 7, 0, 19, 0, 119), true, 100, 19, 119, 7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TBestRechBetraege p = f.vorher;
        EXPECT_TRUE(mv::testing::erledigt(T_dataBestRech::_Position_Rechnen(p, f.brutto)));
        EXPECT_DOUBLE_EQ(p.GPREIS, f.netto);
        EXPECT_DOUBLE_EQ(p.STEUER, f.steuer);
        EXPECT_DOUBLE_EQ(p.GPREISBRUTTO, f.gesamt);
        EXPECT_DOUBLE_EQ(p.EPREIS, f.epreis);
        EXPECT_DOUBLE_EQ(p.PREISEINH, 1);
    }
    // a typed tax amount stays
    TBestRechBetraege p = pos(3, 10, 10, 19);
    // The rate alone would give 5.13 and a gross of 32.13. With the typed 5 kept, gross is 27 + 5
    // = 32.
    p.STEUER = 5;
    EXPECT_TRUE(mv::testing::erledigt(T_dataBestRech::_Position_Rechnen(p, false, true)));
    EXPECT_DOUBLE_EQ(p.GPREISBRUTTO, 32);
}

// Goes from the head alone to its totals: first the refusals for a number already taken, at the
// service and at the table, then two positions put in by SQL and summed on request.
TEST_F(BestRech, InvoiceNumbersAreUniqueOverAllSuppliersAndTotalsAreSums)
{
    T_dataBestRech r;
    // wertOder(-1) turns a refusal or failure into -1, so the assertion below ends the test before
    // a useless key gets into the later statements.
    const int a = r._Neue_Rechnung(QStringLiteral("RE-1"), 10001).wertOder(-1);
    ASSERT_GT(a, 0);
    // Both flags have to start as 'N'. In SQL one null operand makes the whole concatenation null,
    // so this comparison also shows that none of the three columns was left empty.
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT || BEZAHLT || LIEFNR from BESTRECHKOPF where NUMMER = %1").arg(a))
                  .toString(),
              QStringLiteral("NN10001"));
    // The second attempt comes from another supplier, 10002, and must still be refused. With
    // blanks around it the number counts as the same, and the message quotes it without them.
    for (const char* doppelt : {"RE-1", " RE-1 "}) {
        const TErgebnis<int> nochmal = r._Neue_Rechnung(QLatin1String(doppelt), 10002);
        EXPECT_EQ(nochmal.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(nochmal.Meldung(), QStringLiteral("Die Rechnungsnummer RE-1 ist bereits vorhanden."));
    }
    EXPECT_EQ(r._Neue_Rechnung(QStringLiteral("  "), 10002).art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF")), 1);
    // the database refuses a second head of the number as well
    EXPECT_ANY_THROW(exec(QStringLiteral("insert into BESTRECHKOPF (NUMMER, RECHNR) values (99, 'RE-1')")));

    // These rows bypass _Position_Speichern, which would compute the amounts and update the head
    // itself. The sums checked below therefore have to come from the explicit call.
    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, GPREIS, STEUER, GPREISBRUTTO) values (1, 'RE-1', "
                        "1, 27, 5.13, 32.13)"));
    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS, GPREIS, STEUER, GPREISBRUTTO) values (2, 'RE-1', "
                        "2, 100, 19, 119)"));
    // Expected are the plain sums of the stored columns: 27 + 100 = 127, 5.13 + 19 = 24.13 and
    // 32.13 + 119 = 151.13. Tax is added up from the positions, not worked out again from the net
    // total.
    ASSERT_TRUE(r._Summen_Aktualisieren(QStringLiteral("RE-1")).ok());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREIS from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 127);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STEUER from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 24.13);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 151.13);
}

// Follows one invoice through its life: two positions saved in different modes, one changed, one
// appended after a jump in the numbering, then the positions deleted and at last the head. The
// steps build on each other, so their order matters.
TEST_F(BestRech, PositionsAreComputedNumberedAndSummedAtOnce)
{
    T_dataBestRech r;
    const int a = r._Neue_Rechnung(QStringLiteral("RE-7"), 10001).wertOder(-1);
    ASSERT_GT(a, 0);
    // RECHPOS and NUMMER keep their default of -1; saving has to give the position both numbers.
    TBestRechPosition frei;
    frei.RECHNR = QStringLiteral("RE-7");
    frei.Betraege.MENGE = 3;
    frei.Betraege.EPREIS = 10;
    frei.Betraege.RABATTPROZ = 10;
    frei.Betraege.STEUERPROZ = 19;
    const int n1 = r._Position_Speichern(frei, false).wertOder(-1);
    ASSERT_GT(n1, 0);
    // In gross mode 119 at 19 % gives 19 tax and 100 net, and the quantity 4 turns that into a
    // unit price of 25, which has to be stored along with the amounts.
    TBestRechPosition brutto;
    brutto.RECHNR = QStringLiteral("RE-7");
    brutto.Betraege.MENGE = 4;
    brutto.Betraege.STEUERPROZ = 19;
    brutto.Betraege.GPREISBRUTTO = 119;
    ASSERT_GT(r._Position_Speichern(brutto, true).wertOder(-1), 0);
    // The inner select sorts by RECHPOS so that the list has a fixed order, and the casts give two
    // decimals to compare as text. LIEFNR is no member of TBestRechPosition: the 10001 on both
    // rows has to come from the invoice's head.
    EXPECT_EQ(scalar(QStringLiteral("select list(RECHPOS || ':' || cast(GPREIS as numeric(9,2)) || '/' || cast(STEUER as "
                                    "numeric(9,2)) || '/' || cast(GPREISBRUTTO as numeric(9,2)) || '/' || cast(EPREIS as "
                                    "numeric(9,2)) || '/' || LIEFNR, ' ') from (select * from BESTRECHPOS order by RECHPOS)"))
                  .toString(),
              QStringLiteral("1:27.00/5.13/32.13/10.00/10001 2:100.00/19.00/119.00/25.00/10001"));
    // No call of _Summen_Aktualisieren came before this. The two saves must have brought the head
    // to 27 + 100, 5.13 + 19 and 32.13 + 119 themselves.
    EXPECT_EQ(scalar(QStringLiteral("select cast(GPREIS as numeric(9,2)) || '/' || cast(STEUER as numeric(9,2)) || '/' || "
                                    "cast(GPREISBRUTTO as numeric(9,2)) from BESTRECHKOPF where NUMMER = %1")
                         .arg(a))
                  .toString(),
              QStringLiteral("127.00/24.13/151.13"));

    // a change keeps the number; a typed tax stays
    TBestRechPosition p;
    // Reading the stored row first fills the whole struct, NUMMER included, so the next save
    // changes this position and does not append another.
    ASSERT_TRUE(r._Position_Lesen(n1, p));
    p.Betraege.STEUER = 5;
    // The same NUMMER comes back, which shows an update. The typed tax of 5 is kept, so gross
    // becomes 27 + 5 = 32.
    ASSERT_EQ(r._Position_Speichern(p, false, true).wertOder(-1), n1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHPOS where NUMMER = %1").arg(n1)).toDouble(), 32);

    // after positions 1, 2 and 5 the next is 6
    exec(QStringLiteral("insert into BESTRECHPOS (NUMMER, RECHNR, RECHPOS) values (500, 'RE-7', 5)"));
    TBestRechPosition neu;
    neu.RECHNR = QStringLiteral("RE-7");
    ASSERT_GT(r._Position_Speichern(neu, false).wertOder(-1), 0);
    // anzahl reads the single number the query gives, here the highest RECHPOS. The free numbers 3
    // and 4 are not filled. The position added last has neither part nor amounts, and saving
    // accepts that.
    EXPECT_EQ(anzahl(QStringLiteral("select max(RECHPOS) from BESTRECHPOS")), 6);

    // an invoice with positions stays; without them its totals are 0
    EXPECT_EQ(r._Rechnung_Loeschen(a).Meldung(), QStringLiteral("Bitte erst Rechnungspositionen löschen."));
    // Four rows are expected: the two saved first, the one with NUMMER 500 put in by SQL, and the
    // one appended after it. Their order in the list does not matter for deleting.
    const QStringList nummern = scalar(QStringLiteral("select list(NUMMER) from BESTRECHPOS")).toString().split(QLatin1Char(','));
    ASSERT_EQ(nummern.size(), 4);
    for (const QString& n : nummern)
        ASSERT_TRUE(r._Position_Loeschen(n.toInt()).ok());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHKOPF where NUMMER = %1").arg(a)).toDouble(), 0);
    // The same call was refused while positions existed; now that the last one is gone, it goes
    // through.
    EXPECT_TRUE(r._Rechnung_Loeschen(a).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF")), 0);
}

// The export check has to stop appending, changing and deleting positions, setting the supplier
// and deleting the head. Each of these answers Fehler, not Abgelehnt, so a caller has to look for
// the reason in Detail().
TEST_F(BestRech, AnExportedInvoiceIsReadOnly)
{
    T_dataBestRech r;
    const int a = r._Neue_Rechnung(QStringLiteral("RE-8"), 10001).wertOder(-1);
    ASSERT_GT(a, 0);
    TBestRechPosition p;
    p.RECHNR = QStringLiteral("RE-8");
    p.Betraege.MENGE = 1;
    p.Betraege.EPREIS = 5;
    const int n = r._Position_Speichern(p, false).wertOder(-1);
    ASSERT_GT(n, 0);
    // The export mark is set by SQL after the position was saved, because the service would refuse
    // to save that position once the mark is there.
    exec(QStringLiteral("update BESTRECHKOPF set EXPORTIERT = 'J', EXPORTNR = 3 where NUMMER = %1").arg(a));
    EXPECT_TRUE(r._Exportiert(QStringLiteral("RE-8")));
    // A copy with NUMMER -1 takes the path of a new position, while p itself is used further down
    // for changing the stored one.
    TBestRechPosition weitere = p;
    weitere.NUMMER = -1;
    // The message is the general one for a failed save; that the invoice is exported stands in the
    // detail.
    const TErgebnis<int> angehaengt = r._Position_Speichern(weitere, false);
    EXPECT_EQ(angehaengt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(angehaengt.Meldung(), QStringLiteral("Problem beim Speichern der Rechnungsposition."));
    EXPECT_TRUE(angehaengt.Detail().contains(QStringLiteral("bereits exportiert")));
    p.Betraege.EPREIS = 7;
    EXPECT_EQ(r._Position_Speichern(p, false).art(), TErgebnisBasis::Fehler);
    const TErgebnis<> positionLoeschen = r._Position_Loeschen(n);
    EXPECT_EQ(positionLoeschen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(positionLoeschen.Meldung(), QStringLiteral("Problem beim Löschen der Rechnungsposition."));
    // One count covers three refusals: an appended copy would make it 2, while a price changed to
    // 7 or a deleted row would make it 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHPOS where EPREIS = 5")), 1);
    // Even the supplier the invoice already has is refused, so the check does not depend on
    // whether the value would change.
    EXPECT_EQ(r._Lieferant_Setzen(a, 10001).art(), TErgebnisBasis::Fehler);
    // With the positions gone, the refusal for an invoice that still has positions cannot apply.
    // What stops the deletion below can then be traced to the export mark.
    exec(QStringLiteral("delete from BESTRECHPOS"));
    const TErgebnis<> loeschen = r._Rechnung_Loeschen(a);
    EXPECT_EQ(loeschen.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(loeschen.Detail().contains(QStringLiteral("bereits exportiert")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF")), 1);
    // the service answers; nothing is shown by it
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A payment term whose dates cannot be worked out is the answer and leaves
// the due dates as they were (never cleared as if the term gave none).
TEST_F(BestRech, ATermThatCannotBeReadKeepsTheDueDates)
{
    T_dataBestRech r;
    // a net term beyond every valid date makes the term's procedure fail
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, NETTOTAGE, NETTOZIELDEF) values (78, 'kaputt', "
                        "100000000, 0)"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ZAHLZIELNR) values (10002, 'KAPUTT', 78)"));
    // The head starts with -1 as supplier number, so the broken term reaches it through
    // _Lieferant_Setzen.
    const int a = r._Neue_Rechnung(QStringLiteral("RE-Z"), -1).wertOder(-1);
    ASSERT_GT(a, 0);
    // A net due date is stored beforehand as a marker: clearing it or computing it anew would show
    // in the comparison below.
    exec(QStringLiteral("update BESTRECHKOPF set DATUM = '2024-03-01', FAELLIG_NETTO = '2024-04-01' where NUMMER = %1")
             .arg(a));
    const QString termin = QStringLiteral("Problem beim Ermitteln der Zahlungszieldaten.");
    // Both routes to the due dates must give the same answer. Their order counts: the second works
    // with the term on the head, which the first call takes over from supplier 10002.
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> aufruf;
    } faelle[] = {
        {"supplier set", [&] { return r._Lieferant_Setzen(a, 10002); }},
        {"due dates", [&] { return r._Faelligkeiten_Setzen(a); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> e = f.aufruf();
        EXPECT_EQ(e.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(e.Meldung(), termin);
        // The cast to date drops a time part, so the value compares as plain text.
        EXPECT_EQ(scalar(QStringLiteral("select cast(FAELLIG_NETTO as date) from BESTRECHKOPF where NUMMER = %1").arg(a))
                      .toString(),
                  QStringLiteral("2024-04-01"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Uses a term with one discount step and a net period, then takes the term away, and ends with
// lookups that find nothing. The empty dates have to be null in the table, not a date standing for
// zero.
TEST_F(BestRech, DueDatesComeFromThePaymentTermAndNeverAZeroDate)
{
    T_dataBestRech r;
    // The second discount step is left out of the insert; the invoice must therefore end without a
    // FAELLIG_SKONTO2.
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                        "NETTOTAGE, NETTOZIELDEF) values (77, '10 Tage 2 %, 30 Tage netto', 10, 0, 2, 30, 0)"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ZAHLZIELNR, UST_IDENT) values (10001, 'WEBER', 77, "
                        "'DE123')"));
    const int a = r._Neue_Rechnung(QStringLiteral("RE-9"), -1).wertOder(-1);
    ASSERT_GT(a, 0);
    // The old FAELLIG_SKONTO2 is there to be cleared, since the term gives no such date. DATUM is
    // the day from which the periods are counted.
    exec(QStringLiteral("update BESTRECHKOPF set DATUM = '2024-03-01', FAELLIG_SKONTO2 = '2023-01-01' where NUMMER = %1")
             .arg(a));
    ASSERT_TRUE(r._Lieferant_Setzen(a, 10001).ok());
    // From 2024-03-01, 30 days lead to 2024-03-31 and 10 days to 2024-03-11. coalesce makes the
    // empty second discount date visible as 'leer'; without it the null would empty the whole
    // text. 77 and DE123 show that term and VAT id were taken over from the supplier.
    EXPECT_EQ(scalar(QStringLiteral("select ZAHLZIELNR || UST_ID || '|' || cast(FAELLIG_NETTO as date) || '|' || "
                                    "cast(FAELLIG_SKONTO1 as date) || '|' || coalesce(FAELLIG_SKONTO2, 'leer') from "
                                    "BESTRECHKOPF where NUMMER = %1")
                         .arg(a))
                  .toString(),
              QStringLiteral("77DE123|2024-03-31|2024-03-11|leer"));
    // without a term every due date is empty
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = null where NUMMER = %1").arg(a));
    ASSERT_TRUE(r._Faelligkeiten_Setzen(a).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF where FAELLIG_NETTO is null and FAELLIG_SKONTO1 is "
                                    "null and FAELLIG_SKONTO2 is null")),
              1);
    // an unknown supplier changes nothing
    EXPECT_TRUE(r._Lieferant_Setzen(a, 4242).Meldung().startsWith(QStringLiteral("Der angegebene Lieferant existiert nicht.")));
    // Here anzahl reads a column value, not a count: the supplier set before must still be on the
    // head.
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTRECHKOPF where NUMMER = %1").arg(a)), 10001);
    // found with blanks around, not when absent
    EXPECT_EQ(r._Nummer_Ermitteln(QStringLiteral(" RE-9 ")), a);
    EXPECT_EQ(r._Nummer_Ermitteln(QStringLiteral("RE-10")), 0);
}

// Checks that saving and deleting invoice positions keeps RECHMENGE and BERECHNET of the purchase
// position in step, and that BESTPOS_GET_LIEFRECHMENGE gives the quantity still open for
// invoicing.
TEST_F(BestRech, InvoicePositionsMarkTheirPurchasePositionInvoiced)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART) values (300, 10001, 'B')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE) values (3001, 300, 1, "
                        "'A', 'X', 10)"));
    // This row shares BESTNR 300 and BESTPOS 1 with the article position but has KENNZEICHEN 'P'
    // and no quantity. An update that matched by the two numbers alone would change it too.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE) values (3002, 300, 1, "
                        "'P', '', 0)"));
    // Gives invoiced quantity, invoiced mark and open quantity in one text: "4N/6" means 4
    // invoiced, not yet complete, 6 still to invoice.
    const auto stand = [this] {
        return scalar(QStringLiteral("select cast(RECHMENGE as integer) || BERECHNET || '/' || (select cast(RLIEFRECHMENGE as "
                                     "integer) from BESTPOS_GET_LIEFRECHMENGE(300, 1)) from BESTPOS where NUMMER = 3001"))
            .toString();
    };
    EXPECT_EQ(stand(), QStringLiteral("0N/10"));
    T_dataBestRech r;
    ASSERT_GT(r._Neue_Rechnung(QStringLiteral("RE-300"), 10001).wertOder(-1), 0);
    TBestRechPosition p;
    p.RECHNR = QStringLiteral("RE-300");
    p.BESTNR = 300;
    p.BESTPOS = 1;
    p.Betraege.MENGE = 4;
    const int erste = r._Position_Speichern(p, false).wertOder(-1);
    ASSERT_GT(erste, 0);
    // Nothing is received yet, so the ordered quantity counts: 10 - 4 = 6.
    EXPECT_EQ(stand(), QStringLiteral("4N/6"));
    // received 8: what is still to invoice follows the receipt
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BUCHUNGTYP) values (1, 300, 1, 8, "
                        "current_date, 'LWE')"));
    // The receipt of 8 now takes the place of the ordered 10: 8 - 4 = 4. The invoiced quantity and
    // the mark do not change.
    EXPECT_EQ(stand(), QStringLiteral("4N/4"));
    // Back to -1, so the same struct is saved as a second position and the first one stays.
    p.NUMMER = -1;
    p.Betraege.MENGE = 6;
    ASSERT_GT(r._Position_Speichern(p, false).wertOder(-1), 0);
    // 4 + 6 = 10 reaches the ordered quantity and sets the mark to J. Measured against the 8
    // received, the rest would be -2; the procedure has to give 0.
    EXPECT_EQ(stand(), QStringLiteral("10J/0"));
    ASSERT_TRUE(r._Position_Loeschen(erste).ok());
    // Without the first position 6 remain invoiced. The mark must go back to N, and 8 - 6 = 2 are
    // open again.
    EXPECT_EQ(stand(), QStringLiteral("6N/2"));
    // the text position is left alone; an unknown position gives no row
    EXPECT_EQ(scalar(QStringLiteral("select cast(coalesce(RECHMENGE, 0) as integer) || coalesce(BERECHNET, 'N') from BESTPOS "
                                    "where NUMMER = 3002"))
                  .toString(),
              QStringLiteral("0N"));
    // The count is over rows: a position that does not exist gives an empty result, not a row with
    // quantity 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS_GET_LIEFRECHMENGE(300, 9)")), 0);
}

// Called without a window the service opens no box: each refusal is its
// answer with the text the window shows, and nothing is written.
TEST_F(BestRech, RefusalsAreAnswersWithTheirTextAndNoBox)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART) values (300, 10001, 'B')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE) values (3001, 300, 1, "
                        "'A', 'X', 10)"));
    T_dataBestRech r;
    const int a = r._Neue_Rechnung(QStringLiteral("RE-1"), 10001).wertOder(-1);
    ASSERT_GT(a, 0);
    // position 300/1 invoiced in full
    TBestRechPosition voll;
    voll.RECHNR = QStringLiteral("RE-1");
    voll.BESTNR = 300;
    voll.BESTPOS = 1;
    // Equal to the ordered BMENGE of 10, which makes the purchase position count as fully invoiced
    // and lets the last case of the table be refused.
    voll.Betraege.MENGE = 10;
    ASSERT_GT(r._Position_Speichern(voll, false).wertOder(-1), 0);
    // Counts heads and positions and adds the supplier of RE-1, so a row too many or a changed
    // supplier shows up. RDB$DATABASE is Firebird's system table with one row, used here to get a
    // single result.
    const auto stand = [this] {
        return scalar(QStringLiteral("select (select count(*) from BESTRECHKOPF) || '/' || (select count(*) from "
                                     "BESTRECHPOS) || '/' || (select coalesce(LIEFNR, 0) from BESTRECHKOPF where RECHNR = "
                                     "'RE-1') from RDB$DATABASE"))
            .toString();
    };
    const QString vorher = stand();
    // Starts the box count afresh, so it covers the refusals alone and not the preparation above.
    m_boxen->clear();

    // The calls differ in their result type. Those with a number as value are converted to
    // TErgebnis<>, so one table can check kind and message of them all.
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"no number", [&] { return TErgebnis<>(r._Neue_Rechnung(QStringLiteral("  "), 10001)); },
         QStringLiteral("Bitte geben Sie eine Rechnungsnummer ein.")},
        {"number taken", [&] { return TErgebnis<>(r._Neue_Rechnung(QStringLiteral(" RE-1"), 10002)); },
         QStringLiteral("Die Rechnungsnummer RE-1 ist bereits vorhanden.")},
        {"invoice with positions", [&] { return r._Rechnung_Loeschen(a); },
         QStringLiteral("Bitte erst Rechnungspositionen löschen.")},
        {"unknown supplier", [&] { return r._Lieferant_Setzen(a, 4242); },
         QStringLiteral("Der angegebene Lieferant existiert nicht.\r\nBitte wählen Sie einen gültigen Lieferanten.")},
        {"unknown article",
         [&] {
             // KENNZEICHEN keeps its default "A", which leads to the article lookup; the next case
             // sets "M" to reach the material one.
             TBestRechPosition p;
             p.Betraege.TEILENR = QStringLiteral("A-404");
             return r._Teil_Uebernehmen(p, 10001);
         },
         QStringLiteral("TeileNr im Artikelstamm nicht gefunden !")},
        {"unknown material",
         [&] {
             TBestRechPosition p;
             p.Betraege.KENNZEICHEN = QStringLiteral("M");
             p.Betraege.TEILENR = QStringLiteral("404");
             return r._Teil_Uebernehmen(p, 10001);
         },
         QStringLiteral("TeileNr im Materialstamm nicht gefunden !")},
        {"purchase position invoiced",
         [&] { return TErgebnis<>(r._Bestellposition_Uebernehmen(QStringLiteral("RE-1"), 3001, false)); },
         QStringLiteral("Die Bestellposition 300/1 ist bereits berechnet.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> e = f.aufruf();
        EXPECT_EQ(e.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(e.Meldung(), f.meldung);
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // Compared once after the whole table, so a write by any of the refused calls would show here.
    EXPECT_EQ(stand(), vorher);
    // a purchase position that is not there: nothing to tell
    EXPECT_EQ(r._Bestellposition_Uebernehmen(QStringLiteral("RE-1"), 9999, false).art(), TErgebnisBasis::Abgebrochen);
}

// Breaks the lookup of the input-tax rate by removing its database procedure. The rate already in
// the position must survive, since a silent 0 would lead to an invoice position without tax.
TEST_F(BestRech, AnInputTaxRateThatCannotBeReadIsAnsweredNotTakenAsZero)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ) values ('A-1', 1, 'Winkel')"));
    // Firebird does not drop a procedure while other objects still depend on it, so those have to
    // go first.
    dropDependents(QStringLiteral("ART_GET_EKUST"));
    exec(QStringLiteral("drop procedure ART_GET_EKUST"));
    // The assertion makes sure the global _dataArtikel points to this local object, which has to
    // stay alive until the part has been looked up.
    T_dataArtikel artikel;
    ASSERT_EQ(_dataArtikel, &artikel);
    T_dataBestRech r;
    TBestRechPosition p;
    p.Betraege.TEILENR = QStringLiteral("A-1");
    // A rate other than 0 is set beforehand, so that an overwritten value can be told from an
    // untouched one.
    p.Betraege.STEUERPROZ = 19;
    const TErgebnis<> e = r._Teil_Uebernehmen(p, 10001);
    EXPECT_EQ(e.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Fehler beim Ermitteln des Vorsteuer-Satzes für Artikel-Einkauf!"));
    EXPECT_DOUBLE_EQ(p.Betraege.STEUERPROZ, 19);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// What the service writes of an invoice is reported by its NUMMER once it
// is committed; a refusal reports nothing.
TEST_F(BestRech, EveryWriteOfAnInvoiceIsReported)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
    QObject empfaenger;
    QStringList gehoert;
    // Each notice is kept as "kind of change:key", for example "1:12" for a change to the invoice
    // with NUMMER 12. The checks follow the calls directly, so the notices must have arrived by
    // the time a call returns.
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("BESTRECHKOPF"), [&](const TAenderung& a) {
        gehoert << QString::number(int(a.Aenderungsart)) + QLatin1Char(':') + a.Schluessel;
    });
    T_dataBestRech r;
    const int a = r._Neue_Rechnung(QStringLiteral("RE-5"), -1).wertOder(-1);
    ASSERT_GT(a, 0);
    // The number in front is the enum value of the change: 0 for the new invoice, 1 for a change,
    // and 2 for the deletion in the last case.
    const QString neu = QStringLiteral("0:%1").arg(a);
    const QString geaendert = QStringLiteral("1:%1").arg(a);
    EXPECT_EQ(gehoert, QStringList{neu});
    // Shared by two cases: "new position" stores the NUMMER here and "position deleted" uses it.
    // The lambdas capture by reference, so the value is read when the case runs, and the order of
    // the table must be kept.
    int position = -1;
    struct Fall {
        const char* name;
        std::function<void()> aufruf;
        QStringList erwartet;
    };
    // Setting the supplier reports twice, once for the supplier and once for the due dates. Saving
    // or deleting a position reports once, although position and head totals are both written. The
    // unknown supplier expects an empty list.
    const QList<Fall> faelle{
        {"supplier and due dates", [&] { EXPECT_TRUE(r._Lieferant_Setzen(a, 10001).ok()); }, {geaendert, geaendert}},
        {"unknown supplier", [&] { EXPECT_FALSE(r._Lieferant_Setzen(a, 4242).ok()); }, {}},
        {"new position",
         [&] {
             TBestRechPosition p;
             p.RECHNR = QStringLiteral("RE-5");
             p.Betraege.MENGE = 1;
             p.Betraege.EPREIS = 5;
             position = r._Position_Speichern(p, false).wertOder(-1);
             EXPECT_GT(position, 0);
         },
         {geaendert}},
        {"totals", [&] { EXPECT_TRUE(r._Summen_Aktualisieren(QStringLiteral("RE-5")).ok()); }, {geaendert}},
        {"position deleted", [&] { EXPECT_TRUE(r._Position_Loeschen(position).ok()); }, {geaendert}},
        {"invoice deleted", [&] { EXPECT_TRUE(r._Rechnung_Loeschen(a).ok()); }, {QStringLiteral("2:%1").arg(a)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Emptied before the call, so each comparison sees the notices of its own case, in number
        // as well as in content.
        gehoert.clear();
        f.aufruf();
        EXPECT_EQ(gehoert, f.erwartet);
    }
}

// A part's value that cannot be read is answered, and a position with it
// is not stored with a value of 0.
TEST_F(BestRech, APartValueThatCannotBeReadIsNeverStoredAsZero)
{
    T_dataBestRech r;
    ASSERT_GT(r._Neue_Rechnung(QStringLiteral("RE-W"), 10001).wertOder(-1), 0);
    // Points the shared procedure object at a name that does not exist, so reading the order value
    // fails. The position below names a part, which makes the calculation need that value.
    _dataGlobal->stpGet_Bestwert->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    TBestRechPosition p;
    p.RECHNR = QStringLiteral("RE-W");
    p.Betraege.TEILENR = QStringLiteral("A-1");
    p.Betraege.KENNZEICHEN = QStringLiteral("A");
    p.Betraege.MENGE = 2;
    p.Betraege.EPREIS = 5;
    p.Betraege.STEUERPROZ = 19;
    // A marker: 2 x 5 would give a net amount of 10, so a 7 found later shows that nothing was
    // computed.
    p.Betraege.GPREIS = 7;

    // Calculates on a copy, so the save further down starts from the original input.
    TBestRechBetraege b = p.Betraege;
    const TErgebnis<> gerechnet = T_dataBestRech::_Position_Rechnen(b, false);
    EXPECT_EQ(gerechnet.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(gerechnet.Meldung().startsWith(QStringLiteral("Fehler beim Ermitteln des Bestellwerts.\r\n")));
    // Neither the typed net amount nor the gross amount has been touched; a result computed
    // halfway would show in one of them.
    EXPECT_EQ(b.GPREIS, 7);
    EXPECT_EQ(b.GPREISBRUTTO, 0);
    EXPECT_TRUE(berichte().isEmpty());

    // saving stops and answers with the reason
    const TErgebnis<int> gespeichert = r._Position_Speichern(p, false);
    // The save runs the same calculation and has to pass its failure on: the general message for
    // the user, the cause in the detail, and no row left in BESTRECHPOS.
    EXPECT_EQ(gespeichert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gespeichert.Meldung(), QStringLiteral("Problem beim Speichern der Rechnungsposition."));
    EXPECT_TRUE(gespeichert.Detail().contains(QStringLiteral("Fehler beim Ermitteln des Bestellwerts.")))
        << gespeichert.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHPOS")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
