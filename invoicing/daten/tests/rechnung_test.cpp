// New invoices, positions and totals, kinds, copies, cancellation and the
// printed state against the database.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/data/testing/werterledigt.h"
#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using Rechnung = mv::testing::RechnungTest;

// Runs the invoice service against a test database and reads the stored rows back, because much of
// what a step does shows in RECHKOPF, RECHPOS and ZAHLUNG rather than in its return value. The
// usual path is a head from _Rechnung_Neu, rows and settings added by direct SQL, a step of m_re,
// and then rkopf, rpos, zeilen or anzahl to read the outcome. Rows inserted by SQL carry no
// amounts until _Rechne_Summen has run, so tests that depend on stored amounts call it first.
// Results holding a number are unpacked with wertOder(-1), which turns a failed step into -1.
// Abgelehnt marks a refusal by a business rule, Fehler a failure of the database.
TEST_F(Rechnung, ANewInvoiceTakesItsNumberFromTheDatabaseAndItsDefaults)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_GT(r, 0);
    // A step of 0 reads the generator without advancing it, so equality with r shows that the
    // invoice number is the value drawn last.
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_RECHKOPF, 0) from RDB$DATABASE")).toInt(), r);
    EXPECT_EQ(rkopf(r, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("R"));
    for (const char* feld : {"ERLEDIGT", "EXPORTIERT", "STORNO", "RECHNUNG_EMAIL"})
        EXPECT_EQ(rkopf(r, QLatin1String(feld)).toString(), QStringLiteral("N")) << feld;
    EXPECT_EQ(rkopf(r, QStringLiteral("ADRESSE_VERSION")).toInt(), 1);
    EXPECT_EQ(rkopf(r, QStringLiteral("BEARBEITER")).toString(), QStringLiteral("TESTER"));
    EXPECT_FALSE(rkopf(r, QStringLiteral("DRUCKDATUM")).isValid());

    const int p = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    // The pro-forma draws from the same number sequence as the invoice, hence the direct
    // successor.
    EXPECT_EQ(p, r + 1);
    // A pro-forma starts as settled, whereas the kind R above starts with N.
    EXPECT_EQ(rkopf(p, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
    // An unknown kind yields no number, so the fallback -1 comes through.
    EXPECT_EQ(m_re->_Rechnung_Neu(QStringLiteral("X")).wertOder(-1), -1);
    // The fallback is the opposite of the expected answer here and in the next check, so a query
    // that fails cannot pass for a correct result.
    EXPECT_TRUE(m_re->_Check_Rechnung_Exist(r).wertOder(false));
    EXPECT_FALSE(m_re->_Check_Rechnung_Exist(r + 100).wertOder(true));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Steps the database refuses answer Fehler with the text the user has
// always read and the database's reason, and open no box; a position that
// cannot be written among others is kept for _Mitteilungen_Abholen.
TEST_F(Rechnung, StepsTheDatabaseRefusesAnswerTheirFailure)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int p = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    ASSERT_GT(r, 0);
    // The payment and the position have to exist before the triggers below are created: T_TEST_RP
    // would refuse this test's own insert into RECHPOS.
    exec(QStringLiteral("insert into ZAHLUNG (RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (%1, 10, 0)").arg(r));
    const int zahlung = scalar(QStringLiteral("select max(NUMMER) from ZAHLUNG")).toInt();
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, ARTIKELNR, PREISART, RMENGE, EPREIS, PREISMENGE) "
                        "values (%1, 1, 'A-1', 'A', 2, 10, 1)").arg(r));
    const int position = scalar(QStringLiteral("select max(NUMMER) from RECHPOS")).toInt();
    exec(QStringLiteral("create exception E_TEST_RECHNUNG 'Rechnung gesperrt'"));
    // From here on updates of RECHKOPF, inserts into RECHPOS, deletes from ZAHLUNG and two stored
    // procedures raise the same exception. Its text can therefore be looked for in the answer of
    // each step, whichever of them the step runs into.
    for (const char* sql : {"create trigger T_TEST_RK for RECHKOPF before update as begin exception E_TEST_RECHNUNG; end",
                            "create trigger T_TEST_RP for RECHPOS before insert as begin exception E_TEST_RECHNUNG; end",
                            "create trigger T_TEST_ZA for ZAHLUNG before delete as begin exception E_TEST_RECHNUNG; end",
                            "create or alter procedure ZAHLUNG_GET_SUMMEN (IRECHNUNGNR integer) returns (RSUMMEZAHLUNG "
                            "double precision, RSUMMESKONTO double precision) as begin exception E_TEST_RECHNUNG; end",
                            "create or alter procedure RECH_STORNO_SET_LIEFPOS_RECHKZ (I_IRECHNUNGNR integer) as begin "
                            "exception E_TEST_RECHNUNG; end"})
        exec(QString::fromUtf8(sql));

    double z = 0, sk = 0;
    TZahlungsVorschlag v;
    QString mail, adresse;
    struct Fall {
        const char* schritt;
        // Steps that return a value are wrapped into TErgebnis<>, which drops the value, so that
        // the table can hold them all under one signature.
        std::function<TErgebnis<>()> aufruf;
        QString meldung;  // the start of the message
    };
    // The lambdas run later, in the loop, and capture by reference; r, p, zahlung, z, sk and v
    // must stay alive until then.
    const Fall faelle[] = {
        {"totals", [&] { return m_re->_Rechne_Summen(r); }, QStringLiteral("Fehler beim Berechnen der Rechnungssummen.\r\n")},
        {"paid sum", [&] { return m_re->_Rechne_Zahlungen(r); },
         QStringLiteral("Fehler beim Berechnen der Zahlungssumme für Rechnungsnummer %1.").arg(r)},
        {"paid check", [&] { return TErgebnis<>(m_re->_Rechnung_Ist_Erledigt(r, z, sk)); },
         QStringLiteral("Fehler beim Ermitteln der Zahlungs-/Skontosummen.\r\n")},
        // no proposal of the whole invoice as open while the sums paid are unknown
        {"proposal", [&] { return m_re->_Zahlung_Vorschlag(r, QDate(2026, 3, 5), v); },
         QStringLiteral("Fehler beim Ermitteln der Zahlungs-/Skontosummen.\r\n")},
        {"payment deleted", [&] { return m_re->_Zahlung_Loeschen(zahlung); }, QStringLiteral("Fehler beim Löschen der Zahlung.")},
        {"e-mail data", [&] { return m_re->_EMail_Daten_Setzen(r, QStringLiteral("J"), QStringLiteral("a@b.de")); },
         QStringLiteral("Problem beim Speichern der E-Mail-Daten.")},
        {"pro-forma", [&] { return m_re->_Proforma_Umwandeln(p); }, QStringLiteral("Problem beim Umwandeln der Proforma-Rechnung.")},
        {"lifting the cancellation", [&] { return m_re->_Storno_Aufheben(r); },
         QStringLiteral("Problem beim Eintragen des Storno-Vermerks in der Rechnung.")},
        {"charged flags", [&] { return m_re->_Rechnung_Storno_Set_LiefPos_NichtBerechnet(r); },
         QStringLiteral("Problem beim Setzen der Berechnet-Kennzeichen in Lieferscheinpositionen.")},
        {"correction invoice", [&] { return TErgebnis<>(m_re->_Korrekturrechnung_Neu(r, {})); },
         QStringLiteral("Problem beim Anlegen der Korrekturrechnung.")},
        {"cancellation", [&] { return m_re->_Rechnung_Stornieren(r, QStringLiteral("falsch"), false); },
         QStringLiteral("Das Löschen der Zahlungen zur Rechnung ist fehlgeschlagen.")},
    };
    for (const Fall& f : faelle) {
        const TErgebnis<> e = f.aufruf();
        EXPECT_EQ(e.art(), TErgebnisBasis::Fehler) << f.schritt;
        EXPECT_TRUE(e.Meldung().startsWith(f.meldung)) << f.schritt << ": " << e.Meldung().toStdString();
        // Some steps put the database's reason into the message and others into the detail, so
        // both are searched together.
        EXPECT_TRUE((e.Meldung() + e.Detail()).contains(QStringLiteral("Rechnung gesperrt")))
            << f.schritt << ": " << e.Detail().toStdString();
    }
    // The failed proposal left no amount in v; a filled one would offer money as open although the
    // sums paid are unknown.
    EXPECT_DOUBLE_EQ(v.Betrag, 0);
    // the cancellation stopped before anything of it was written
    EXPECT_EQ(rkopf(r, QStringLiteral("STORNO")).toString(), QStringLiteral("N"));
    // The cancellation deletes payments first. As that was refused, the payment is still there and
    // the head above keeps STORNO at N.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where NUMMER = %1").arg(zahlung)), 1);

    // a position among others: told, the run goes on and the totals that
    // cannot follow are told too
    m_re->_Mitteilungen_Abholen();
    const TErgebnis<int> n = m_re->_Korrekturpositionen_Einfuegen(g, {position});
    ASSERT_TRUE(n.ok()) << n.Meldung().toStdString();
    // The call as a whole succeeds although its single row was refused; the 0 is the number of
    // rows written.
    EXPECT_EQ(*n, 0);
    const QList<TErgebnis<>> gesagt = m_re->_Mitteilungen_Abholen();
    // Two messages in the order of events: first T_TEST_RP refuses the row, then T_TEST_RK refuses
    // the head update that stores the totals.
    ASSERT_EQ(gesagt.size(), 2);
    EXPECT_EQ(gesagt[0].Meldung(), QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\nArtikelnummer: "));
    EXPECT_TRUE(gesagt[1].Meldung().startsWith(QStringLiteral("Fehler beim Berechnen der Rechnungssummen.")));
    for (const TErgebnis<>& m : gesagt)
        EXPECT_EQ(m.art(), TErgebnisBasis::Fehler);
    // taken once: the next call starts with nothing told
    EXPECT_TRUE(m_re->_Mitteilungen_Abholen().isEmpty());

    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

// A standard text that cannot be read stops a new invoice with the text
// module's message instead of writing a head without its texts
TEST_F(Rechnung, ANewInvoiceStopsWhenItsStandardTextCannotBeRead)
{
    // The test compares with this count because it has to show that no head was written, not even
    // a partial one.
    const int vorher = anzahl(QStringLiteral("select count(*) from RECHKOPF"));
    // Without the column, the query for the standard text of an invoice fails, which stands in for
    // a text that cannot be read.
    exec(QStringLiteral("alter table NACHSPAN drop STANDARD_RECHNUNG"));
    const TErgebnis<int> r = m_re->_Rechnung_Neu(QStringLiteral("R"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es ist ein Problem beim Laden des Textbausteins aufgetreten."));
    // The detail carries the database's own words, which name the missing column.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("STANDARD_RECHNUNG"))) << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), vorher);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Rechnung, TotalsAreComputedFromTheStoredRows)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // 40 pieces at 12.50 per 100 make 5.00.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ) "
                        "values (%1, 1, 'A', 40, 12.50, 100, 0, 19)").arg(r));
    // 3.33 % of 10 is 0.333, so the row comes to 9.67 after rounding to cents.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ) "
                        "values (%1, 2, 'A', 1, 10, 1, 3.33, 7)").arg(r));
    // A row without a price that has a serial number: 5 pieces starting at 100 end at 104, that is
    // 100 + 5 - 1. SN_ENDE is left out here, so _Rechne_Summen has to fill it in.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ, "
                        "SN_START) values (%1, 3, 'A', 5, 0, 1, 0, 0, 100)").arg(r));
    bool hinweis = false;
    ASSERT_TRUE(m_re->_Rechne_Summen(r, &hinweis));
    // The flag comes back true for this invoice, whose rows carry 19 %, 7 % and 0 %.
    EXPECT_TRUE(hinweis);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS"), QStringLiteral("RECHPOS = 1")).toDouble(), 5.00);
    EXPECT_DOUBLE_EQ(rpos(r, QStringLiteral("GPREIS"), QStringLiteral("RECHPOS = 2")).toDouble(), 9.67);
    EXPECT_EQ(rpos(r, QStringLiteral("SN_ENDE"), QStringLiteral("RECHPOS = 3")).toInt(), 104);
    // 5.00 + 9.67 + 0. The head adds up the row amounts that were just stored.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 14.67);
    // 5.00 at 19 % (0.95) and 9.67 at 7 % (0.68), each at its own rate
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("MWST")).toDouble(), 1.63);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 16.30);
    // The head shows 19 although the larger net amount (9.67) is taxed at 7 %, so its rate does
    // not follow the biggest sum.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("MWSTPROZ")).toDouble(), 19);
}

// Three rates on one invoice: each is taxed on its own sum. 150 at 19 %
// (28.50), 100 at 7 % (7.00), 100 at 0 %: 385.50. Pooling the 7 % and 0 %
// rows at the rate of the last of them would tax 200 at 0 % (378.50).
TEST_F(Rechnung, EveryRateOfAHeadIsTaxedOnItsOwnSum)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    int pos = 0;
    // The two 19 % rows are positions 1 and 3 with a 7 % row between them, so grouping has to work
    // across rows that are not neighbours.
    for (const auto& [netto, satz] : {std::pair{100, 19}, std::pair{100, 7}, std::pair{50, 19}, std::pair{100, 0}})
        exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ) "
                            "values (%1, %2, 'A', 1, %3, 1, 0, %4)")
                 .arg(r)
                 .arg(++pos)
                 .arg(netto)
                 .arg(satz));
    bool hinweis = false;
    ASSERT_TRUE(m_re->_Rechne_Summen(r, &hinweis));
    EXPECT_TRUE(hinweis);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("NETTOSUMME")).toDouble(), 350.00);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("MWST")).toDouble(), 35.50);
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 385.50);
    // One rate is stored in the head even though three apply; the VAT amount of 35.50 cannot be
    // derived from it and the net sum.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("MWSTPROZ")).toDouble(), 19);
}

TEST_F(Rechnung, DeletingARowLowersTheOrderValueByItsStoredAmount)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // NUMMER of the order position. The invoice row below stores it in SATZNR, and that link leads
    // the deletion back to the order value to be lowered.
    const int satz = scalar(QStringLiteral("select NUMMER from AUFPOS where AUFTRAGNR = 500")).toInt();
    exec(QStringLiteral("update AUFPOS set RECHNUNGSWERT = 2000 where NUMMER = %1").arg(satz));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, EPREIS, PREISMENGE, RABATT, "
                        "MWSTPROZ, SATZNR, AUFTRAGNR) values (7001, %1, 1, 'A', 1, 1234.5, 1, 0, 0, %2, 500)")
             .arg(r)
             .arg(satz));
    // Stores GPREIS 1234.5 in the row. The deletion subtracts this stored amount, so the totals
    // have to be computed beforehand.
    ASSERT_TRUE(m_re->_Rechne_Summen(r));
    // a thousands value: the stored number is taken, not "1.234,50"
    ASSERT_TRUE(m_re->_Position_Loeschen(7001));
    // 2000 - 1234.5 leaves 765.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RECHNUNGSWERT from AUFPOS where NUMMER = %1").arg(satz)).toDouble(),
                     765.5);
    EXPECT_EQ(zeilen(r), 0);
    // Deleting the row also recomputes the head; with no rows left the total is 0.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("GESAMT")).toDouble(), 0);

    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, RMENGE, EPREIS) values (7002, %1, 1, "
                        "'A', 1, 5)").arg(r));
    // Sets the export mark directly, as if the invoice had already gone to the accounts.
    exec(QStringLiteral("update RECHKOPF set EXPORTIERT = 'J' where RECHNR = %1").arg(r));
    const TErgebnis<> exportiert = m_re->_Position_Loeschen(7002);
    // A refusal by rule, not a database failure: the row could be deleted technically, but an
    // exported invoice must keep its rows.
    EXPECT_EQ(exportiert.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(exportiert.Meldung(),
              QStringLiteral("Die Rechnung wurde bereits in die FiBu übernommen !\n\rLöschen ist deshalb nicht mehr möglich !!!"));
    EXPECT_EQ(zeilen(r), 1);
}

TEST_F(Rechnung, ACorrectionInvoiceNegatesThePickedRows)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', NAME = 'Muster GmbH', AUFTRAGNR = 500 where RECHNR = %1")
             .arg(r));
    // Row i has quantity i at price 10, so the amounts 10, 20 and 30 tell the rows apart in the
    // sums below.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, "
                            "PREISMENGE, RABATT) values (%1, %2, %3, 'A', 'A-1', %3, 10, 1, 0)")
                 .arg(8000 + i)
                 .arg(r)
                 .arg(i));
    ASSERT_TRUE(m_re->_Rechne_Summen(r));
    // Picks the third and first rows in that order and leaves out the second, which shows that the
    // list decides what is copied.
    const int g = m_re->_Korrekturrechnung_Neu(r, {8003, 8001}).wertOder(-1);
    ASSERT_GT(g, 0);
    EXPECT_EQ(rkopf(g, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("G"));
    // The correction points back to the invoice it corrects; customer and order are taken over
    // from that invoice.
    EXPECT_EQ(rkopf(g, QStringLiteral("GUTSCHRIFT_RECHNR")).toInt(), r);
    EXPECT_EQ(rkopf(g, QStringLiteral("KUNDENNR")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(rkopf(g, QStringLiteral("AUFTRAGNR")).toInt(), 500);
    EXPECT_EQ(rkopf(g, QStringLiteral("VORSPANN")).toString(),
              QStringLiteral("Korrekturrechnung zu Rechnung Nr. %1").arg(r));
    EXPECT_EQ(zeilen(g), 2);
    // Copied rows keep their position numbers, 3 and 1, instead of being counted anew, and their
    // quantities change sign.
    EXPECT_DOUBLE_EQ(rpos(g, QStringLiteral("RMENGE"), QStringLiteral("RECHPOS = 3")).toDouble(), -3);
    EXPECT_DOUBLE_EQ(rpos(g, QStringLiteral("RMENGE"), QStringLiteral("RECHPOS = 1")).toDouble(), -1);
    // 19 % from the article's rate: -40 net
    EXPECT_DOUBLE_EQ(rkopf(g, QStringLiteral("NETTOSUMME")).toDouble(), -40);
    // 19 % of -40 is -7.60, which makes -47.60 gross.
    EXPECT_DOUBLE_EQ(rkopf(g, QStringLiteral("GESAMT")).toDouble(), -47.60);
    // no correction of a correction invoice
    EXPECT_EQ(m_re->_Korrekturrechnung_Neu(g, {}).wertOder(-1), -1);
}

TEST_F(Rechnung, AProformaBecomesAnInvoiceThatIsNotPaidYet)
{
    const int p = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    // Sets up a pro-forma that has been printed and already has an internal remark, so that the
    // conversion has something to clear and something to keep.
    exec(QStringLiteral("update RECHKOPF set GESAMT = 119, DRUCKDATUM = '2026-03-02', BEMERKUNGINTERN = 'alt' "
                        "where RECHNR = %1").arg(p));
    ASSERT_TRUE(m_re->_Proforma_Umwandeln(p));
    EXPECT_EQ(rkopf(p, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("R"));
    // The print date has to go: _Ausgabe_Vermerken leaves an existing date alone, so the new
    // invoice would otherwise keep the date of the pro-forma.
    EXPECT_FALSE(rkopf(p, QStringLiteral("DRUCKDATUM")).isValid());
    // The pro-forma was created with J; without this reset the invoice would count as paid from
    // the start.
    EXPECT_EQ(rkopf(p, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    // The new remark goes below the old one and preserves the print date that was cleared. The
    // comparison stops before the day of conversion, which changes with each run.
    EXPECT_TRUE(rkopf(p, QStringLiteral("BEMERKUNGINTERN"))
                    .toString()
                    .startsWith(QStringLiteral("alt\r\naus Proforma-Rechnung vom 02.03.2026 umgewandelt am ")));
    // After the first call the kind is R, so there is no pro-forma left to convert.
    EXPECT_FALSE(m_re->_Proforma_Umwandeln(p));
}

TEST_F(Rechnung, ACopyCarriesNoReferencesAndATemplateCanBecomeAnInvoice)
{
    const int v = m_re->_Rechnung_Neu(QStringLiteral("V")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', AUFTRAGNR = 500, GESAMT = 11.9 where RECHNR = %1").arg(v));
    // The row is filled with references to an order, a delivery note and a serial number, so that
    // the copy has something to drop.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, AUFTRAGNR, AUFPOS, "
                        "LIEFERSCHEINNR, LIEFERSCHEINPOS, BESTPOS, SN_START) values (%1, 1, 'A', 'A-1', 1, 10, 500, 1, 77, "
                        "1, 3, 0)").arg(v));
    // With false the copy keeps the kind of its source, here V; the call with true further down
    // makes an R of it.
    const int kopie = m_re->_Rechnung_Kopieren(v, false).wertOder(-1);
    ASSERT_GT(kopie, v);
    EXPECT_EQ(rkopf(kopie, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("V"));
    EXPECT_EQ(rkopf(kopie, QStringLiteral("BEMERKUNGINTERN")).toString(),
              QStringLiteral("Rechnung kopiert von Rechnung: %1").arg(v));
    EXPECT_FALSE(rkopf(kopie, QStringLiteral("AUFTRAGNR")).isValid());
    EXPECT_EQ(zeilen(kopie), 1);
    // The fields must be null, not 0: isValid is false for a column without a value. The source's
    // SN_START of 0 does not come across either.
    for (const char* feld : {"AUFTRAGNR", "AUFPOS", "LIEFERSCHEINNR", "LIEFERSCHEINPOS", "BESTPOS", "SN_START"})
        EXPECT_FALSE(rpos(kopie, QLatin1String(feld)).isValid()) << feld;
    const int rechnung = m_re->_Rechnung_Kopieren(v, true).wertOder(-1);
    EXPECT_EQ(rkopf(rechnung, QStringLiteral("RECHGUTKZ")).toString(), QStringLiteral("R"));
    // An invoice made from a template is open and waits for its payment.
    EXPECT_EQ(rkopf(rechnung, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
}

TEST_F(Rechnung, PrintingSetsTheDateOnceAndTheDueDatesFromTheTerm)
{
    // Term 5 grants 3 % within 8 days, 2 % within 14 days, and is due net after 30 days.
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                        "SKONTOTAGE2, SKONTOZIELDEF2, SKONTOPROZENT2, NETTOTAGE, NETTOZIELDEF) values (5, '8/3, 14/2, 30 "
                        "netto', 8, 1, 3, 14, 1, 2, 30, 1)"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100, ZIELDATUM = '2020-01-01' where RECHNR = %1").arg(r));
    // no payment term: nothing is written (never a date of 1899)
    EXPECT_FALSE(m_re->_Zieldaten_Setzen(r));
    EXPECT_EQ(rkopf(r, QStringLiteral("ZIELDATUM")).toDate(), QDate(2020, 1, 1));

    exec(QStringLiteral("update RECHKOPF set ZAHLZIELNR = 5 where RECHNR = %1").arg(r));
    ASSERT_TRUE(m_re->_Ausgabe_Vermerken(r, QDate(2026, 3, 2)));
    EXPECT_EQ(rkopf(r, QStringLiteral("DRUCKDATUM")).toDate(), QDate(2026, 3, 2));
    // 2 March plus 30 days is 1 April.
    EXPECT_EQ(rkopf(r, QStringLiteral("ZIELDATUM")).toDate(), QDate(2026, 4, 1));
    // 2 March plus 14 days. The head stores the end of the second, longer discount period, not 10
    // March from the first one.
    EXPECT_EQ(rkopf(r, QStringLiteral("SKONTOZIEL")).toDate(), QDate(2026, 3, 16));
    ASSERT_TRUE(m_re->_Ausgabe_Vermerken(r, QDate(2026, 3, 9)));
    // The second output a week later succeeds but leaves the first print date in place.
    EXPECT_EQ(rkopf(r, QStringLiteral("DRUCKDATUM")).toDate(), QDate(2026, 3, 2));

    // an invoice not printed yet is due as one printed today; its date stays empty
    const int heute = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int offen = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // Both invoices get the same amount and term, so the one printed today can serve as the
    // yardstick for the one not printed.
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100, ZAHLZIELNR = 5 where RECHNR in (%1, %2)").arg(heute).arg(offen));
    ASSERT_TRUE(m_re->_Ausgabe_Vermerken(heute, QDate::currentDate()));
    ASSERT_TRUE(rkopf(heute, QStringLiteral("ZIELDATUM")).toDate().isValid());
    ASSERT_TRUE(m_re->_Zieldaten_Setzen(offen));
    EXPECT_FALSE(rkopf(offen, QStringLiteral("DRUCKDATUM")).isValid());
    // Compares two stored dates instead of calculating the expected one, so the term's arithmetic
    // is not repeated here.
    EXPECT_EQ(rkopf(offen, QStringLiteral("ZIELDATUM")).toDate(), rkopf(heute, QStringLiteral("ZIELDATUM")).toDate());
    EXPECT_EQ(rkopf(offen, QStringLiteral("SKONTOZIEL")).toDate(), rkopf(heute, QStringLiteral("SKONTOZIEL")).toDate());
    EXPECT_GT(rkopf(offen, QStringLiteral("ZIELDATUM")).toDate(), QDate::currentDate());

    const int v = m_re->_Rechnung_Neu(QStringLiteral("V")).wertOder(-1);
    const TErgebnis<> vorlage = m_re->_Ausgabe_Vermerken(v, QDate(2026, 3, 2));
    // A template is turned down by rule and the text comes back in the result; no box opens and no
    // print date is written.
    EXPECT_EQ(vorlage.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(vorlage.Meldung(),
              QStringLiteral("Vorlagenrechnungen können nicht gedruckt und nicht per E-Mail versandt werden."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_FALSE(rkopf(v, QStringLiteral("DRUCKDATUM")).isValid());
}

// A payment term that cannot be read is the answer of the print note and
// of the payment proposal: no due dates written, no proposal without its
// discount (it used to be told through the module's hook and then passed
// over as "no term").
TEST_F(Rechnung, APaymentTermThatCannotBeReadIsTheAnswer)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                        "NETTOTAGE, NETTOZIELDEF) values (5, '8/3, 30 netto', 8, 1, 3, 30, 1)"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_GT(r, 0);
    // The old due date is again a marker, here to show that the failed reading of the term
    // overwrites nothing.
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100, ZAHLZIELNR = 5, DRUCKDATUM = '2026-03-02', "
                        "ZIELDATUM = '2020-01-01' where RECHNR = %1")
             .arg(r));
    exec(QStringLiteral("create exception E_TEST_ZIEL 'Zahlungsziel gesperrt'"));
    // The term row itself stays intact and the procedure can still be called, but it raises as
    // soon as it runs. That separates a term that cannot be read from an invoice that has no term.
    exec(QStringLiteral("create or alter procedure ZAHLZIEL_GET_DATA (ZAHLZIELNR integer, RECHDATUM date, RECHBRUTTO "
                        "double precision) returns (ZIELTERMINSK1 date, SKONTOPROZENT1 double precision, SKONTOBETRAG1 "
                        "double precision, RESTBRUTTOSK1 double precision, ZIELTERMINSK2 date, SKONTOPROZENT2 double "
                        "precision, SKONTOBETRAG2 double precision, RESTBRUTTOSK2 double precision, ZIELTERMINNETTO date) "
                        "as begin exception E_TEST_ZIEL; end"));
    TZahlungsVorschlag v;
    // Both calls run while the array is being filled, one after the other; the loop then holds
    // them to the same message.
    const TErgebnis<> faelle[] = {m_re->_Zieldaten_Setzen(r), m_re->_Zahlung_Vorschlag(r, QDate(2026, 3, 5), v)};
    for (const TErgebnis<>& e : faelle) {
        EXPECT_EQ(e.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(e.Meldung(), QStringLiteral("Problem beim Ermitteln der Zahlungszieldaten."));
        // The message is the general text for the user, so the cause from the database has to be
        // in the detail.
        EXPECT_FALSE(e.Detail().isEmpty());
    }
    EXPECT_EQ(rkopf(r, QStringLiteral("ZIELDATUM")).toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Rechnung, LiftingACancellationKeepsTheReasonBelowTheNote)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // Cancelling writes the reason into VORSPANN, the text above the positions, and records the
    // user's name.
    ASSERT_TRUE(m_re->_Rechnung_Stornieren(r, QStringLiteral("Falscher Kunde"), false));
    EXPECT_EQ(rkopf(r, QStringLiteral("STORNO")).toString(), QStringLiteral("J"));
    EXPECT_EQ(rkopf(r, QStringLiteral("STORNO_ANWENDER")).toString(), QStringLiteral("TESTER"));
    EXPECT_EQ(rkopf(r, QStringLiteral("VORSPANN")).toString(), QStringLiteral("Falscher Kunde"));
    ASSERT_TRUE(m_re->_Storno_Aufheben(r));
    EXPECT_EQ(rkopf(r, QStringLiteral("STORNO")).toString(), QStringLiteral("N"));
    const QString text = rkopf(r, QStringLiteral("VORSPANN")).toString();
    // Start and end are compared separately because the date in between depends on the day of the
    // run.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Storno aufgehoben von Anwender TESTER am "))) << text.toStdString();
    // The note ends with a full stop and a line break, and the former reason follows unchanged on
    // the next line.
    EXPECT_TRUE(text.endsWith(QStringLiteral(".\r\nFalscher Kunde"))) << text.toStdString();
}

TEST_F(Rechnung, SerialRangesOfADeliveryNotePosition)
{
    // Leaves the SN range null and fills the HN range with 5 to 9, to cover both cases in one row.
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, LMENGE, SN_START, SN_ENDE, HN_START, "
                        "HN_ENDE) values (9901, 99, 1, 5, null, null, 5, 9)"));
    // Starting at -1 makes sure that a 0 found afterwards was written by the call and is not left
    // over.
    int sn = -1, snE = -1, hn = -1, hnE = -1;
    EXPECT_TRUE(mv::testing::erledigt(m_re->_Get_SerienNr_HerstellerNr(99, 1, sn, snE, hn, hnE)));
    EXPECT_EQ(QList<int>({sn, snE, hn, hnE}), QList<int>({0, 0, 5, 9}));
    // Position 2 does not exist. That still counts as done, and the outputs are set back to 0 so
    // that 5 and 9 from the call before do not linger.
    EXPECT_TRUE(mv::testing::erledigt(m_re->_Get_SerienNr_HerstellerNr(99, 2, sn, snE, hn, hnE)));
    EXPECT_EQ(QList<int>({sn, snE, hn, hnE}), QList<int>({0, 0, 0, 0}));
}


TEST_F(Rechnung, TheArchiveKeywordsLeaveEmptyValuesOutAndFollowThePositions)
{
    exec(QStringLiteral("update KUNDEN set DEBITORNR = '12001' where KUNDENNR = '10001'"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The blanks around PO-7 are deliberate: the keyword list below expects the order number
    // trimmed.
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', DRUCKDATUM = '2026-03-02', BESTELLNR = ' PO-7 ', "
                        "NAME = 'Muster GmbH', BEZEICHNUNG = 'Einkauf' where RECHNR = %1").arg(r));
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, AUFTRAGNR, AUFPOS, "
                        "LIEFERSCHEINNR, LIEFERSCHEINPOS) values (%1, 2, 'A', 'A-1', 1, 1, 500, 1, 77, 3)").arg(r));
    // Position 1 is inserted after position 2, yet FRACHT comes first in the result, so the order
    // follows RECHPOS and not the insertion. It has no order or delivery note, and those keywords
    // are left out for it.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS) values (%1, 1, 'P', "
                        "'FRACHT', 1, 5)").arg(r));
    QString namen, werte;
    ASSERT_TRUE(m_re->_DMS_Schlagworte(r, QStringLiteral("PDF"), namen, werte));
    // Names and values are parallel lists separated by semicolons, so entry n of one belongs to
    // entry n of the other. NAME occurs twice, once for NAME and once for BEZEICHNUNG, and the
    // keywords of the positions come after those of the head.
    EXPECT_EQ(namen, QStringLiteral("RECHNUNG_NUMMER;DRUCK_DATUM;KUNDEN_NUMMER;BESTELL_NUMMER;NAME;NAME;AUSGABE_FORMAT;"
                                    "DEBITOR_NUMMER;ARTIKEL_NUMMER;AUFTRAG_NUMMER;AUFTRAG_POSITION;ARTIKEL_NUMMER;"
                                    "LIEFERSCHEIN_NUMMER;LIEFERSCHEIN_POSITION"));
    EXPECT_EQ(werte, QStringLiteral("%1;02.03.2026;10001;PO-7;Muster GmbH;Einkauf;PDF;12001;FRACHT;500;1;A-1;77;3").arg(r));
    EXPECT_FALSE(m_re->_DMS_Schlagworte(r + 1000, QString(), namen, werte));
    // namen was filled by the successful call above, so an empty string shows that a failed call
    // clears it.
    EXPECT_TRUE(namen.isEmpty());
}

} // namespace
