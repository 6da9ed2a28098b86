// New quotations, the customer, rows with their values, scale prices and
// quotations from a price list, deletion.
#include <gtest/gtest.h>

#include <functional>

#include "quotations/vorkalk/tests/fehlerfaelle.h"
#include "quotations/angebot/tests/angebottest.h"

namespace {

using mv::testing::AngebotTest;

// Adds to the common quotation fixture what the follow-up tests need: the task services, a task
// counter and the setting for the number of days.
class NeuesAngebot : public AngebotTest {
protected:
    // the tasks of communication, writing to the test database
    void mitAufgaben()
    {
        // Tests that expect a row in AUFGABEN call this before they create the quotation.
        Formulare_AufgabenDaten_Registrieren(Formularregister());
        Schnittstellen_Aufgaben_Registrieren(Formularregister());
    }
    int aufgaben() { return anzahl(QStringLiteral("select count(*) from AUFGABEN")); }
    void wiedervorlage(int tage)
    {
        // There is no where clause, so the setting holds for the whole SYSTEM table. The service
        // reads it anew for each quotation, so a test may change it between two calls.
        exec(QStringLiteral("update SYSTEM set ANGEBOTWIEDERVORLAGETAGE = %1").arg(tage));
    }
};

// Covers the head of a new quotation together with its follow-up task, and the setting that turns
// the task off.
TEST_F(NeuesAngebot, FollowUpTaskDueAfterTheSetDays)
{
    mitAufgaben();
    // The text marked as standard for quotations is expected again as NACHSPANN in the new head.
    exec(QStringLiteral("insert into NACHSPAN (NUMMER, NACHSPANNTEXT, STANDARD_ANGEBOT) values (1, 'Mit Gruß', 'J')"));
    wiedervorlage(14);
    // A failed call gives -1 here, so the assertion below ends the test before a useless number
    // reaches the queries.
    const int nr = m_angebot->_Angebot_Neu(QStringLiteral("A")).wertOder(-1);
    ASSERT_GT(nr, 0);
    // The creation date is compared inside the database and comes back as a word, which keeps the
    // expected text free of a real date. trim is needed because the two literals differ in length
    // and the shorter one is padded with a blank.
    EXPECT_EQ(text(QStringLiteral("select TYP || '|' || USERNAME || '|' || USERANREDE || '|' || NACHSPANN || '|' || "
                                  "trim(iif(cast(ERSTELLUNGSDATUM as date) = current_date, 'heute', 'anders')) from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("A|TESTER|Thea Tester|Mit Gruß|heute"));
    ASSERT_EQ(aufgaben(), 1);
    // The task carries the quotation number as its subject text, goes from the user to the same
    // user and is due 14 days from today, as set above.
    EXPECT_EQ(text(QStringLiteral("select trim(ART) || '|' || BETREFF_KZ || '|' || trim(BETREFF_TEXT) || '|' || "
                                  "trim(EMPFAENGER) || '|' || trim(ABSENDER) || '|' || AUFGABE_KZ || '|' || "
                                  "iif(cast(TERMIN as date) = current_date + 14, 'in 14 Tagen', 'anders') from AUFGABEN")),
              QStringLiteral("Wiedervorlage|2|%1|TESTER|TESTER|2|in 14 Tagen").arg(nr));
    // 0 days: no task
    wiedervorlage(0);
    // The second quotation must get a higher number, while the task count stays at the one from
    // the first.
    EXPECT_GT(m_angebot->_Angebot_Neu(QStringLiteral("A")).wertOder(-1), nr);
    EXPECT_EQ(aufgaben(), 1);
}

// The customer number is enough to fill the address in the head, and the single row is written
// along with it.
TEST_F(NeuesAngebot, QuickQuotationHasOneRowWithTheMiscellaneousArticle)
{
    // DIVERSER_ARTIKEL marks the article that stands for parts without a master record of their
    // own.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, DIVERSER_ARTIKEL) values ('DIV', 1, "
                        "'Diverses', 'J')"));
    const int nr = m_angebot->_Schnellangebot_Neu(QStringLiteral("20001"), QStringLiteral("DIV"),
                                                  QStringLiteral("Sonderteil"), 1, 1, 0)
                       .wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(text(QStringLiteral("select TYP || '|' || BEMERKUNG || '|' || NAME || '|' || PLZ_ORT from ANGEBOTSTAMM "
                                  "where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("S|Schnell-Angebot|Muster GmbH|D 12345 Musterstadt"));
    // One null column would make the joined text null, so this comparison also proves that every
    // listed column is filled. Without an inquiry behind it the row holds -1 in both inquiry
    // columns.
    EXPECT_EQ(text(QStringLiteral("select list(POS || '/' || ARTIKELNR || '/' || BMENGE || '/' || EINZELPREIS || '/' "
                                  "|| PREISART || '/' || WERTART || '/' || ANFRAGENR || '/' || ANFRAGEPOS) from "
                                  "ANGEBOTPOS where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("1/DIV/1.000000000000000/0.000000000000000/A/Preis/-1/-1"));
}

TEST_F(NeuesAngebot, CustomerFillsAddressTermsAndCurrency)
{
    kopf(1, QString());
    // Customer and payment terms are emptied first, so the values found later can only come from
    // _Kunde_Setzen.
    exec(QStringLiteral("update ANGEBOTSTAMM set KUNDENNR = null, ZAHLZIELNR = null where ANGEBOTNR = 1"));
    ASSERT_TRUE(m_angebot->_Kunde_Setzen(1, QStringLiteral("20001")));
    // The last four numbers are joined without a separator: 2415 stands for payment terms 2,
    // delivery terms 4, shipping 1 and representative 5. The 3 before them is the currency.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR || '|' || NAME || '|' || STRASSE || '|' || WAEHRUNGNR || '|' || "
                                  "ZAHLZIELNR || LIEFERBEDNR || VERSANDARTNR || VERTRETERNR from ANGEBOTSTAMM")),
              QStringLiteral("20001|Muster GmbH|Hauptstraße 1|3|2415"));
    // an unknown customer is answered, no box without a window
    const TErgebnis<> r = m_angebot->_Kunde_Setzen(1, QStringLiteral("99999"));
    // A missing customer is a refusal, not an error. The caller can tell it apart from a failing
    // database by the kind of the result as well as by its text.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Kunde konnte nicht gefunden werden."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// A failing database is answered with the text the quotation window shows;
// the service itself shows nothing.
TEST_F(NeuesAngebot, HeadRoutinesAnswerADatabaseErrorWithTheirText)
{
    kopf(1);
    // The head is created first and its table dropped afterwards, so the services run against a
    // database in which each of the four calls has to fail.
    dropTableWithDependents(QStringLiteral("ANGEBOTSTAMM"));
    // Each case holds a name, the call and the expected text. The trailing line break belongs to
    // the text of the two creating routines and is missing from the other two.
    mv::testing::fehlerfaelleErwarten({
        {"neu", [this] { return TErgebnis<>(m_angebot->_Angebot_Neu(QStringLiteral("A"))); },
         "Fehler beim Anlegen des Angebots.\r\n"},
        {"schnell",
         [this] {
             // The conversion drops the quotation number, so that routines with different result
             // types fit into one list of cases.
             return TErgebnis<>(m_angebot->_Schnellangebot_Neu(QStringLiteral("20001"), QStringLiteral("DIV"),
                                                                QStringLiteral("Sonderteil"), 1, 1, 0));
         },
         "Fehler beim Anlegen des Angebots.\r\n"},
        {"kunde", [this] { return m_angebot->_Kunde_Setzen(1, QStringLiteral("20001")); },
         "Problem beim Übernehmen des Kunden ins Angebot."},
        {"loeschen", [this] { return m_angebot->_Angebot_Loeschen(1); }, "Problem beim Löschen des Angebots."},
    });
    // Neither an error report nor a message box may appear: showing the failure is left to the
    // caller.
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The rows of a quotation: a failing database is answered with the text the
// quotation window shows; the service itself shows nothing.
TEST_F(NeuesAngebot, RowRoutinesAnswerADatabaseErrorWithTheirText)
{
    kopf(1);
    artikel(QStringLiteral("A"));
    // Only rows and prices are dropped. The head and the article stay, so the failures come from
    // the row routines' own tables and not from a missing quotation.
    for (const char* t : {"ANGEBOTPOS", "PREISE"})
        dropTableWithDependents(QLatin1String(t));
    mv::testing::fehlerfaelleErwarten({
        {"zeile",
         [this] {
             // a text row: no article of the master is looked up
             return m_angebot->_Neue_AngebotPos(1, 1, QString(), QStringLiteral("Hinweis"), 0, 0, 0, 1, 0, QString(),
                                                QStringLiteral("T"), QString(), QString(), 0, 0);
         },
         "Problem beim Erzeugen einer Angebotsposition."},
        {"rechnen", [this] { return TErgebnis<>(m_angebot->_Position_Rechnen(1)); },
         "Problem beim Berechnen der Positionswerte für Angebotsposition 0.\r\n"},
        {"zusatz", [this] { return TErgebnis<>(m_angebot->_Zusatzartikel_Hinweis(1)); },
         "Problem beim Ermitteln der Zusatzartikel.\r\n"},
        {"stamm",
         [this] {
             // The customer is given, yet no price can be read, so the text about the sales prices
             // is expected and not the one about writing a row.
             return TErgebnis<>(m_angebot->_Stammartikel_Einfuegen(1, QStringLiteral("A"), QStringLiteral("A"), 0, 0,
                                                                   QStringLiteral("20001"), QString(), 1));
         },
         "Problem beim Ermitteln der Verkaufspreise.\r\n"},
        {"kalkulation",
         [this] {
             // Fails on reading the scale prices, before any row for the article could be written.
             return TErgebnis<>(m_angebot->_Kalkulationsartikel_Einfuegen(1, QStringLiteral("VK-7"), QStringLiteral("E"),
                                                                          QStringLiteral("20001"), QString()));
         },
         "Problem beim Ermitteln der Staffelpreise.\r\n"},
        {"preise",
         [this] {
             // Fails in the reading pass of _Preise_Einfuegen, so the text about the chosen prices
             // comes back and _Neue_AngebotPos is not reached.
             return TErgebnis<>(m_angebot->_Preise_Einfuegen(1, 1, QStringLiteral("A"), QString(), {1}, 0, 0));
         },
         "Problem beim Lesen der gewählten Preise."},
    });
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The foreign-language description of a customer with a language that
// cannot be read leaves no row without it: the row is not written and the
// failure is answered.
TEST_F(NeuesAngebot, RowOfACustomerWithALanguageNeedsItsForeignDescription)
{
    kopf(1);
    artikel(QStringLiteral("A"));
    // Gives the customer a language, since only then is a foreign description looked up for the
    // row.
    exec(QStringLiteral("update KUNDEN set SPRACHE = '2' where KUNDENNR = '20001'"));
    // Whatever uses the procedure has to go first, because the database refuses to drop one that
    // others still depend on.
    dropDependents(QStringLiteral("ART_GET_ARTIKELBEZ_FREMDSP_KZ"));
    exec(QStringLiteral("drop procedure ART_GET_ARTIKELBEZ_FREMDSP_KZ"));
    const TErgebnis<> r = m_angebot->_Neue_AngebotPos(1, 1, QStringLiteral("A"), QStringLiteral("Eins"), 1, 1, 100, 1,
                                                      0, QString(), QStringLiteral("A"), QString(),
                                                      QStringLiteral("Preis"), 0, 0);
    // The failure must reach the caller as an error naming the article. The empty table below then
    // shows that the row was not written without its description.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln der fremdsprachigen Artikelbezeichnung für Artikel A"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from ANGEBOTPOS")), QStringLiteral("0"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Two priced rows are followed by two percentage rows and a text row, so that both the share and
// the reset of the subtotal show up.
TEST_F(NeuesAngebot, PercentageRowTakesItsShareOfTheRowsBefore)
{
    kopf(1);
    artikel(QStringLiteral("A"));
    artikel(QStringLiteral("ZUSCHLAG"));
    ASSERT_TRUE(m_angebot->_Neue_AngebotPos(1, 1, QStringLiteral("A"), QStringLiteral("Eins"), 1, 1, 100, 1, 0,
                                            QString(), QStringLiteral("A"), QString(), QStringLiteral("Preis"), 0, 0));
    // Three pieces at 100 make 300, which together with the first row gives a subtotal of 400.
    ASSERT_TRUE(m_angebot->_Neue_AngebotPos(1, 2, QStringLiteral("A"), QStringLiteral("Zwei"), 3, 1, 100, 1, 0,
                                            QString(), QStringLiteral("A"), QString(), QStringLiteral("Preis"), 0, 0));
    // The 5 handed over in the place of the price is the percentage. Position 3 charges it on 400,
    // position 4 finds nothing after the last percentage row and charges it on 0.
    for (int pos : {3, 4})
        ASSERT_TRUE(m_angebot->_Neue_AngebotPos(1, pos, QStringLiteral("ZUSCHLAG"), QString(), 1, 1, 5, 1, 0,
                                                QString(), QStringLiteral("P"), QString(), Wertart_Prozent_Gesamt, 0, 0));
    // a text row without a cash-discount flag gets "N"
    ASSERT_TRUE(m_angebot->_Neue_AngebotPos(1, 5, QString(), QStringLiteral("Hinweis"), 0, 0, 0, 1, 0, QString(),
                                            QStringLiteral("T"), QString(), QString(), 0, 0));
    // For the first percentage row the stored unit price is no longer the 5 but the amount, 5 % of
    // 400 = 20. The inner select orders the rows so that list joins them by position.
    EXPECT_EQ(text(QStringLiteral("select list(POS || '=' || EINZELPREIS || '/' || SUMME || '/' || SKONTOFAEHIG, ' ') "
                                  "from (select * from ANGEBOTPOS order by POS)")),
              QStringLiteral("1=100.0000000000000/100.0000000000000/J 2=100.0000000000000/300.0000000000000/J "
                             "3=20.00000000000000/20.00000000000000/J 4=0.000000000000000/0.000000000000000/J "
                             "5=0.000000000000000/0.000000000000000/N"));
    // 100 + 300 + 20 + 0 from the priced and percentage rows; the text row adds nothing.
    EXPECT_DOUBLE_EQ(m_angebot->_Angebotswert(1), 420);
}

// Covers both ways of adding a pre-calculation article: with prices for the customer, and without
// any.
TEST_F(NeuesAngebot, ScalePricesAndSetUpArticleBecomeRowsOfOnePosition)
{
    kopf(1);
    // Position 1 is taken beforehand, so the rows added below have to open position 2.
    zeile(1, 1, QStringLiteral("A"), QStringLiteral("X"));
    artikel(QStringLiteral("RUESTEN"), QStringLiteral("Rüstkosten"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR) values (1, 'VK-7', 'Welle', "
                        "'E', 2)"));
    int lfd = 0;
    // Inserts one price valid since yesterday. The counter serves as NUMMER and LFDNR alike, so
    // the prices keep the order of the calls. The additional article brings its own quotes,
    // because a missing one must become a bare null.
    auto preis = [&](double ab, double wert, const QString& zusatz = QString(), const QString& kunde = QStringLiteral("20001")) {
        ++lfd;
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, KUNDENNR, LFDNR, GUELTIGVON, "
                            "ABMENGE, WERT, PREISMENGE, WERTART, TYP, BERECHERLEDIGT, SKONTOFAEHIG) values (%1, 'VK-7', "
                            "%2, '%3', %1, current_date - 1, %4, %5, 1, 'Preis', 'P', 'N', 'J')")
                 .arg(lfd)
                 .arg(zusatz.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + zusatz + QLatin1Char('\''), kunde)
                 .arg(ab)
                 .arg(wert));
    };
    preis(1, 30);
    preis(50, 20);
    preis(100, 15);
    // The set-up article has a starting quantity of 0, which is expected as 1 in the finished row.
    preis(0, 80, QStringLiteral("RUESTEN"));
    preis(1, 99, QString(), QStringLiteral("20002"));  // another customer's
    // Five prices exist, but one belongs to customer 20002, so four rows are expected.
    EXPECT_EQ(m_angebot->_Kalkulationsartikel_Einfuegen(1, QStringLiteral("VK-7"), QStringLiteral("E"),
                                                        QStringLiteral("20001"), QStringLiteral("Welle")).wertOder(-1),
              4);
    // Only the first scale row bears the description "Welle"; the set-up row shows the one from
    // its own article. All four rows have the unit 2 of the pre-calculation article and share
    // position 2.
    EXPECT_EQ(text(QStringLiteral("select list(PREISART || ':' || ARTIKELNR || ':' || BMENGE || ':' || EINZELPREIS || "
                                  "':' || MEHNR || ':' || coalesce(ARTIKELBEZ, ''), ' ') from (select * from ANGEBOTPOS "
                                  "where POS = 2 order by NUMMER)")),
              QStringLiteral("A:VK-7:1.000000000000000:30.00000000000000:2:Welle "
                             "A:VK-7:50.00000000000000:20.00000000000000:2: "
                             "A:VK-7:100.0000000000000:15.00000000000000:2: "
                             "P:RUESTEN:1.000000000000000:80.00000000000000:2:Rüstkosten"));
    // without prices: one bare row
    EXPECT_EQ(m_angebot->_Kalkulationsartikel_Einfuegen(1, QStringLiteral("VK-7"), QStringLiteral("E"),
                                                        QStringLiteral("30000"), QStringLiteral("Welle")).wertOder(-1),
              1);
    // The bare row opens position 3. coalesce makes a quantity of null and one of 0 read the same,
    // so the check holds for either.
    EXPECT_EQ(text(QStringLiteral("select PREISART || SKONTOFAEHIG || coalesce(cast(BMENGE as integer), 0) from ANGEBOTPOS where POS = 3")),
              QStringLiteral("AJ0"));
}

TEST_F(NeuesAngebot, QuotationFromThePriceListPutsEveryRowUnderPositionOne)
{
    mitAufgaben();
    // With a number of days above 0 the quotation from the price list must leave one task, counted
    // at the end.
    wiedervorlage(7);
    artikel(QStringLiteral("RUESTEN"), QStringLiteral("Rüstkosten"));
    // RABATTFAEHIG is "N", so no group discount is asked for and the sums below are plain quantity
    // times price.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR, RABATTFAEHIG) values (1, "
                        "'VK-7', 'Welle', 'E', 2, 'N')"));
    // chosen in another order than the list's: the rows follow LFDNR, NUMMER
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, PREISMENGE, "
                        "WERTART, TYP, SKONTOFAEHIG, INFOTEXT) values (11, 'VK-7', null, 2, 50, 20, 1, 'Preis', 'P', "
                        "'J', 'ab 50')"));
    // Combines an additional article with a starting quantity of 0 and no cash discount. It should
    // end up as a row of kind "P" with quantity 1 and the flag "N".
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, PREISMENGE, "
                        "WERTART, TYP, SKONTOFAEHIG) values (12, 'VK-7', 'RUESTEN', 3, 0, 80, 1, 'Preis', 'P', 'N')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, LFDNR, ABMENGE, WERT, PREISMENGE, "
                        "WERTART, TYP, SKONTOFAEHIG) values (10, 'VK-7', null, 1, 1, 30, 1, 'Preis', 'P', 'J')"));
    // The numbers are passed as 12, 11, 10, although their LFDNR values are 3, 2, 1. Rows written
    // in the order of choice would fail the next comparison.
    const int nr = m_angebot
                       ->_Angebot_Aus_Preisliste(QStringLiteral("VK-7"), {12, 11, 10}, QStringLiteral("20001"),
                                                 QStringLiteral("KA-1"), QStringLiteral("PR-1"), 5, 2)
                       .wertOder(-1);
    ASSERT_GT(nr, 0);
    // Sorted by the rows' own NUMMER, the list shows the order in which they were written. The
    // second row is worth 50 × 20 = 1000 and has no description, as the first article row has
    // already used it.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || PREISART || ':' || ARTIKELNR || ':' || BMENGE || ':' || "
                                  "SUMME || ':' || SKONTOFAEHIG || ':' || coalesce(ARTIKELBEZ, ''), ' ') from (select * "
                                  "from ANGEBOTPOS where ANGEBOTNR = %1 order by NUMMER)")
                       .arg(nr)),
              QStringLiteral("1:A:VK-7:1.000000000000000:30.00000000000000:J:Welle "
                             "1:A:VK-7:50.00000000000000:1000.000000000000:J: "
                             "1:P:RUESTEN:1.000000000000000:80.00000000000000:N:Rüstkosten"));
    EXPECT_EQ(text(QStringLiteral("select KUNDANFRAGENR || PROJEKTNR || NAME from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(nr)),
              QStringLiteral("KA-1PR-1Muster GmbH"));
    // Inquiry number 5 and inquiry position 2 must reach all three rows, the additional article's
    // included.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTPOS where ANFRAGENR = 5 and ANFRAGEPOS = 2")), 3);
    EXPECT_EQ(aufgaben(), 1);
}

TEST_F(NeuesAngebot, FailingRowLeavesNoQuotationFromThePriceList)
{
    // RABATTFAEHIG stays unset, which skips the discount lookup, so the run gets as far as the row
    // insert.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-7', 'Welle', 'E')"));
    // a check the row breaks makes its insert fail after the head was written
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, ABMENGE, WERT, TYP) values (1, 'VK-7', 1, 1, 5, "
                        "'P')"));
    // The row gets the quantity 1 from its price, which this constraint refuses.
    exec(QStringLiteral("alter table ANGEBOTPOS add constraint CHK_TEST_MENGE check (BMENGE < 0)"));
    const TErgebnis<int> r = m_angebot->_Angebot_Aus_Preisliste(QStringLiteral("VK-7"), {1}, QStringLiteral("20001"),
                                                                QString(), QString(), 0, 0);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Erzeugen des Angebots aus der Preisliste."));
    // The head was inserted before the row failed. A count of 0 shows that it was rolled back with
    // the row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Sets up a neighbouring quotation and tasks with similar subjects, so that a deletion which
// reaches too far is noticed.
TEST_F(NeuesAngebot, DeletingRemovesRowsAndExactlyItsOwnTasks)
{
    // 7, 77 and 770 begin with the same digit. A comparison by the beginning of the number, not by
    // the whole of it, would delete too much.
    kopf(7);
    kopf(77);
    zeile(7, 1, QStringLiteral("A"), QStringLiteral("X"));
    zeile(77, 1, QStringLiteral("A"), QStringLiteral("X"));
    int n = 0;
    // The tasks get the numbers 1 to 3 in this order, so task 1 is the one that belongs to
    // quotation 7.
    for (const char* betreff : {"7", "77", "770"})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (%1, 2, '%2')")
                 .arg(++n)
                 .arg(QLatin1String(betreff)));
    // Has the same subject text 7 but another BETREFF_KZ. It has to survive, since the text alone
    // does not tie a task to a quotation.
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (9, 11, '7')"));
    ASSERT_TRUE(m_angebot->_Angebot_Loeschen(7));
    EXPECT_EQ(text(QStringLiteral("select list(ANGEBOTNR) from ANGEBOTSTAMM")), QStringLiteral("77"));
    EXPECT_EQ(text(QStringLiteral("select list(distinct ANGEBOTNR) from ANGEBOTPOS")), QStringLiteral("77"));
    // Only task 1 is gone. 2 and 3 name other numbers, and 9 is of another subject kind.
    EXPECT_EQ(text(QStringLiteral("select list(NUMMER) from (select NUMMER from AUFGABEN order by NUMMER)")),
              QStringLiteral("2,3,9"));
}

} // namespace
