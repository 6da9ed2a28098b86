// The rules of the order form without a window: position values, numbering,
// the "% gesamt" base, the net value over all lines, the kinds a code makes,
// the creation of a new head and the customer take-over into a head.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <limits>

#include "orders/auftragsform/auftragskopf.h"
#include "orders/auftragsform/positionsregeln.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// Gives each test its own transaction m_ta on the test database and one object each for the
// position rules and the head rules. m_ta is created but not started: the tests that open a query
// on it themselves start it first, the others hand it over unstarted.
class Regeln : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because m_db is used two lines further down.
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        // With read_committed a running transaction also sees rows that others commit after its
        // start. nowait turns a lock conflict into an immediate error, so a blocked row fails the
        // test instead of hanging it.
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    void TearDown() override
    {
        // A transaction still open at the end is rolled back, so what a test changed in it without
        // a commit does not stay.
        if (m_ta->active())
            m_ta->rollback();
        // m_ta holds a raw pointer to the database, so it is destroyed before the base class tears
        // down.
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    // Inserts one AUFPOS row. weiteres and werte extend the column list and the value list and
    // must name the same number of entries in the same order. werte goes into the statement as SQL
    // text, so strings in it bring their own quotes.
    void position(int nummer, int auftrag, int pos, const char* preisart, double bestellwert,
                  const QString& weiteres = QString(), const QString& werte = QString())
    {
        // Each arg() fills the lowest marker still open, so the calls must stay in the order %1 to
        // %7. position(1, 500, 1, "A", 100, "LIEFERKZ", "'J'") ends as columns "..., BESTELLWERT,
        // LIEFERKZ" and values "(1, 500, 1, 'A', 100, 'J')".
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, BESTELLWERT%1) values (%2, %3, "
                            "%4, '%5', %6%7)")
                 .arg(weiteres.isEmpty() ? QString() : QStringLiteral(", ") + weiteres)
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(preisart))
                 .arg(bestellwert)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
    TAufposRegeln m_regeln;
    TAuftragskopf m_kopf;
};

TEST(AufposWerte, OpenValueAndOrderedValueFromPriceUnitDiscountAndDelivered)
{
    // Both values are quantity × price / unit, less the discount. Summe takes the quantity still
    // open, Bestellwert the whole ordered one. First row: (10 - 4) × 25 / 10 = 15, less 10 % is
    // 13.5; 10 × 25 / 10 = 25, less 10 % is 22.5. A fully delivered line, as in the third row, has
    // an open value of 0 but keeps its ordered value of 250.
    const struct {
        double preis, einheit, menge, geliefert, rabatt, summe, bestellwert;
    } faelle[] = {
        // 10 × 25 per 10, 10 % discount, 4 delivered
        {25, 10, 10, 4, 10, 13.5, 22.5},
        {25, 10, 10, 0, 0, 25, 25},
        {25, 1, 10, 10, 0, 0, 250},
        // a price unit of 0 counts as 1 (no division by zero)
        {25, 0, 2, 0, 0, 50, 50},
        {25, 0, 2, 1, 50, 12.5, 25},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.einheit);
        const TAufposWerte w = TAufposRegeln::Werte(f.preis, f.einheit, f.menge, f.geliefert, f.rabatt);
        EXPECT_DOUBLE_EQ(w.Summe, f.summe);
        EXPECT_DOUBLE_EQ(w.Bestellwert, f.bestellwert);
    }
}

// Builds a line with just the fields the numbering looks at; the rest keep their defaults.
TAufposZeile zeile(int nummer, int aufpos, const char* preisart, int bestpos)
{
    TAufposZeile z;
    z.Nummer = nummer;
    z.Aufpos = aufpos;
    z.Preisart = QLatin1String(preisart);
    z.Bestpos = bestpos;
    return z;
}

TEST(AufposNumerierung, NewPositionFollowsTheNearestArticleLineAbove)
{
    // The last two lines repeat position 30 but have Bestpos 0. Only the expected Bestpos of 120
    // therefore shows that the search really went up to the article line at index 2.
    const QList<TAufposZeile> zeilen{zeile(1, 10, "A", 100), zeile(2, 20, "A", 110), zeile(3, 30, "A", 120),
                                     zeile(4, 30, "T", 0), zeile(5, 30, "P", 0)};
    // aktuell is a row index counted from 0, not a NUMMER. Index 4 climbs over the lines at 4 and
    // 3 and answers 30/120 from index 2. With -1 there is no current row and both numbers become
    // 0.
    const struct {
        int aktuell, aufpos, bestpos;
    } faelle[] = {{2, 30, 120}, {3, 30, 120}, {4, 30, 120}, {0, 10, 100}, {-1, 0, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.aktuell);
        // Starting at -1 shows that both outputs are written in every case, even where the answer
        // is 0.
        int aufpos = -1;
        int bestpos = -1;
        TAufposRegeln::Letzte_Artikelposition(zeilen, f.aktuell, aufpos, bestpos);
        EXPECT_EQ(aufpos, f.aufpos);
        EXPECT_EQ(bestpos, f.bestpos);
    }
    int aufpos = -1;
    int bestpos = -1;
    TAufposRegeln::Letzte_Artikelposition({}, 0, aufpos, bestpos);
    // An empty list answers 0, so the first position of an order, one above the last, becomes 1.
    EXPECT_EQ(aufpos + 1, 1);
    // a first row that is a text line is taken as it is
    TAufposRegeln::Letzte_Artikelposition({zeile(7, 5, "T", 0)}, 0, aufpos, bestpos);
    EXPECT_EQ(aufpos, 5);

    // Arguments are the last number, the start value and the step. A last number of 0 means none
    // has been given yet and yields the start value 10; otherwise the step is added, 10 + 5 = 15.
    EXPECT_EQ(TAufposRegeln::Naechste_Bestpos(0, 10, 5), 10);
    EXPECT_EQ(TAufposRegeln::Naechste_Bestpos(10, 10, 5), 15);
}

TEST(AufposProzentGesamt, BaseIsTheSumOfTheLinesBeforeAndRestartsAfterAPercentLine)
{
    TAufposZeile a;
    a.Aufpos = 1;
    a.Bestellwert = 100;
    TAufposZeile b;
    b.Aufpos = 2;
    b.Bestellwert = 300;
    TAufposZeile p;
    p.Aufpos = 3;
    // Wertart alone makes this a percent line; the price kind is left unset in all four lines.
    p.Wertart = TAufposRegeln::Wertart_Prozent_Gesamt;
    p.Bestellwert = 20;
    TAufposZeile c;
    c.Aufpos = 4;
    c.Bestellwert = 50;
    // 5 % of 100 + 300 is the unit price 20
    EXPECT_DOUBLE_EQ(TAufposRegeln::Prozent_Gesamt_Basis({a, b}, 3) / 100.0 * 5, 20.0);
    EXPECT_DOUBLE_EQ(TAufposRegeln::Prozent_Gesamt_Basis({a, b, p, c}, 5), 50.0);
    // lines at or after the new number do not count
    EXPECT_DOUBLE_EQ(TAufposRegeln::Prozent_Gesamt_Basis({a, b, c}, 2), 100.0);
}

TEST(AufposStatus, ReleaseIsStoredEmptyAndTheRemarkLineNamesPositionAndStatus)
{
    // QString() compares equal to any empty string, so a null and an empty result both pass. Every
    // status other than the release is expected back unchanged.
    EXPECT_EQ(TAufposRegeln::Status_Gespeichert(QStringLiteral("Freigabe")), QString());
    EXPECT_EQ(TAufposRegeln::Status_Gespeichert(QStringLiteral("Storno")), QStringLiteral("Storno"));
    // The time and the user arrive as finished text, which keeps the line independent of the clock
    // and the login.
    EXPECT_EQ(TAufposRegeln::Status_Bemerkungszeile(3, QStringLiteral("Sperre"), QStringLiteral("01.02.2026 10:00:00"),
                                                    QStringLiteral("Anna")),
              QStringLiteral("Status von Position 3 auf Sperre geändert: 01.02.2026 10:00:00 Anna"));
}

TEST_F(Regeln, NetValueCountsEveryLineAndTheEditedOneWithItsWindowValue)
{
    // The LIEFERKZ mark does not take a line out of the net value; its 100 counts in full.
    position(1, 500, 1, "A", 100, QStringLiteral("LIEFERKZ"), QStringLiteral("'J'"));
    position(2, 500, 2, "A", 50.25);
    // A text line that shares position 2 with the article line above it. It adds nothing to the
    // value but separates the number of rows from the number of positions further down.
    position(3, 500, 2, "T", 0);
    position(4, 501, 1, "A", 999);
    double summe = -1;
    // Without a fourth and fifth argument the sum is taken from the stored lines alone: 100 +
    // 50.25 + 0. The 999 belongs to order 501 and must stay out.
    ASSERT_TRUE(m_regeln.Nettosumme(m_ta.get(), 500, summe));
    EXPECT_DOUBLE_EQ(summe, 150.25);
    // line 2 being edited in the window with a new value
    ASSERT_TRUE(m_regeln.Nettosumme(m_ta.get(), 500, summe, 2, 70));
    // The window value replaces the stored one instead of being added to it: 100 + 70, not 150.25
    // + 70.
    EXPECT_DOUBLE_EQ(summe, 170);
    // a new line, not yet in the database
    ASSERT_TRUE(m_regeln.Nettosumme(m_ta.get(), 500, summe, 77, 10));
    // No stored line is replaced here, so the 10 comes on top of 150.25.
    EXPECT_DOUBLE_EQ(summe, 160.25);
    // An order without lines is a successful read with the value 0, not a failure.
    ASSERT_TRUE(m_regeln.Nettosumme(m_ta.get(), 502, summe));
    EXPECT_DOUBLE_EQ(summe, 0);

    int alle = 0;
    int positionen = 0;
    ASSERT_TRUE(m_regeln.Anzahl(m_ta.get(), 500, alle, positionen));
    EXPECT_EQ(alle, 3);
    EXPECT_EQ(positionen, 2);
    // The answer is 1 although two rows carry position 2, because the text line does not count.
    // wertOder(-99) puts in a number no count can have, so a failed read cannot pass for a result.
    EXPECT_EQ(m_regeln.Count_Auftragsposition(m_ta.get(), 500, 2).wertOder(-99), 1);
    EXPECT_EQ(m_regeln.Count_Auftragsposition(m_ta.get(), 500, 3).wertOder(-99), 0);
    // Despite its name the method answers the next free number: the highest position 2 plus 1, and
    // 1 for an order without lines.
    EXPECT_EQ(m_regeln.Auftrag_Get_MaxAufpos(m_ta.get(), 500).wertOder(-99), 3);
    EXPECT_EQ(m_regeln.Auftrag_Get_MaxAufpos(m_ta.get(), 502).wertOder(-99), 1);
}

// The check before a position of the window is saved: numbers in range and
// an existing article, read in the transaction that saves the position.
TEST_F(Regeln, APositionWithValuesThatAreNoNumbersOrWithoutAnArticleIsNotSaved)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('A-1', 'Welle')"));
    // A row in which every checked field is valid, so that each case below can spoil exactly one
    // of them.
    position(1, 500, 1, "A", 20, QStringLiteral("ARTIKELNR, BMENGE, EINZELPREIS, PREISMENGE, SUMME"),
             QStringLiteral("'A-1', 2, 10, 1, 20"));
    mv::db::Query q(m_db.get(), m_ta.get());
    q.setSql(QStringLiteral("select * from AUFPOS where NUMMER = 1"));
    // No case posts its change, so this statement is never run. That is why it can name BMENGE
    // alone while the cases also set other fields.
    q.setModifySql(QStringLiteral("update AUFPOS set BMENGE = :BMENGE where NUMMER = :OLD_NUMMER"));
    // The query below is opened directly on m_ta, so the transaction is started by hand here.
    m_ta->start();
    q.open();
    // An empty text means that the position may be saved.
    EXPECT_EQ(m_regeln.Position_Pruefen(m_ta.get(), q), QString());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* feld;
        QVariant wert;
        const char* meldung;
    };
    // NaN and infinity have their own message ahead of the range message. NaN needs it, since
    // every ordering comparison with NaN is false and a plain limit test would let it through. The
    // limit is ±10^12, which 1e13 exceeds.
    const Fall faelle[] = {
        {"BMENGE", nan, "Die Menge ist keine gültige Zahl."},
        {"BMENGE", 1e300, "Die Menge 1e+300 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
        {"EINZELPREIS", inf, "Der Einzelpreis ist keine gültige Zahl."},
        {"PREISMENGE", -inf, "Die Preismenge ist keine gültige Zahl."},
        {"RABATT", nan, "Der Rabatt ist keine gültige Zahl."},
        {"SUMME", nan, "Der offene Wert ist keine gültige Zahl."},
        {"BESTELLWERT", 1e13, "Der Bestellwert 1e+13 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
        {"ARTIKELNR", QStringLiteral("GIBT-ES-NICHT"), "Der Artikel \"GIBT-ES-NICHT\" existiert nicht."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // The check reads the unsaved values of the edited row. cancel() at the end of the round
        // brings the valid values back, so each case has a single wrong field and the expected
        // message is the only one.
        q.edit();
        q.fieldByName(QLatin1String(f.feld)).setValue(f.wert);
        EXPECT_EQ(m_regeln.Position_Pruefen(m_ta.get(), q),
                  QString::fromUtf8(f.meldung) + QStringLiteral("\r\nDie Position wird nicht gespeichert."));
        q.cancel();
    }
    // an article deleted in the saving transaction counts as gone
    datenzugriff::ausfuehren(m_ta.get(), QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'A-1'"));
    // The delete is not committed, so only m_ta sees it. A check reading through another
    // transaction would still find the article and let the position be saved without one.
    EXPECT_EQ(m_regeln.Position_Pruefen(m_ta.get(), q),
              QStringLiteral("Der Artikel \"A-1\" existiert nicht.\r\nDie Position wird nicht gespeichert."));
    q.close();
    // The check hands its text to the caller and reports nothing itself.
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regeln, KindChangeIsRefusedOnceALineIsDisposedOrHasAPartsTree)
{
    // Four orders with one line each: nothing set, DISPONIERT 'J', a TEILEID of 1, and a TEILEID
    // of 0, which counts the same as none.
    position(1, 600, 1, "A", 0);
    position(2, 601, 1, "A", 0, QStringLiteral("DISPONIERT"), QStringLiteral("'J'"));
    position(3, 602, 1, "A", 0, QStringLiteral("TEILEID"), QStringLiteral("1"));
    position(4, 603, 1, "A", 0, QStringLiteral("TEILEID"), QStringLiteral("0"));
    // The fallback given to wertOder is always the opposite of the expected answer, so a failed
    // read fails the test instead of looking like a correct result.
    EXPECT_FALSE(m_regeln.Disposition_Durchgefuehrt(m_ta.get(), 600).wertOder(true));
    EXPECT_TRUE(m_regeln.Disposition_Durchgefuehrt(m_ta.get(), 601).wertOder(false));
    EXPECT_TRUE(m_regeln.Disposition_Durchgefuehrt(m_ta.get(), 602).wertOder(false));
    EXPECT_FALSE(m_regeln.Disposition_Durchgefuehrt(m_ta.get(), 603).wertOder(true));
}

TEST_F(Regeln, CustomerPurchasePositionStartsAtTheCustomersStartValue)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, BESTPOSSTARTWERT, BESTPOSSCHRITTWEITE) values ('10001', "
                        "'Alpha', 10, 10)"));
    // The last argument is the last number used. 0 gives the customer's start value 10, and 10
    // gives 10 plus the step width 10.
    EXPECT_EQ(m_regeln.Naechste_Bestpos_Kunde(m_ta.get(), QStringLiteral("10001"), 0).wertOder(-99), 10);
    EXPECT_EQ(m_regeln.Naechste_Bestpos_Kunde(m_ta.get(), QStringLiteral("10001"), 10).wertOder(-99), 20);
    // An unknown customer is no failure: the read succeeds with 0, otherwise -99 would show up
    // here.
    EXPECT_EQ(m_regeln.Naechste_Bestpos_Kunde(m_ta.get(), QStringLiteral("99999"), 0).wertOder(-99), 0);
}

// the position reads that fail answer with their message (and zero figures) and open no box
TEST_F(Regeln, PositionReadsAnswerTheirFailures)
{
    // Losing AUFPOS breaks the six reads of the order lines; the dropped column of KUNDEN breaks
    // the seventh, which reads the customer's start value.
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    exec(QStringLiteral("alter table KUNDEN drop BESTPOSSTARTWERT"));
    // The figures start at -1 so that the checks after the loop prove that a failing call sets
    // them to 0.
    double summe = -1;
    int alle = -1;
    int positionen = -1;
    const struct {
        // The calls return results with different value types. Converting each to TErgebnisBasis
        // keeps kind and message and lets one table hold them all; the lambda delays the call
        // until the loop has set its trace.
        std::function<TErgebnisBasis()> aufruf;
        const char* meldung;
    } faelle[] = {
        {[&] { return TErgebnisBasis(m_regeln.Zeilen(m_ta.get(), 500)); }, "Problem beim Lesen der Auftragspositionen.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Nettosumme(m_ta.get(), 500, summe)); },
         "Problem beim Ermitteln des Auftragswertes.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Anzahl(m_ta.get(), 500, alle, positionen)); },
         "Problem beim Zählen der Auftragspositionen.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Count_Auftragsposition(m_ta.get(), 500, 1)); },
         "Fehler beim Ermitteln der Anzahl der Auftragspositionsnummer.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Auftrag_Get_MaxAufpos(m_ta.get(), 500)); },
         "Fehler beim Ermitteln der nächsten Auftragspositionsnummer.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Disposition_Durchgefuehrt(m_ta.get(), 500)); },
         "Problem beim Prüfen der Disposition der Auftragspositionen.\r\n"},
        {[&] { return TErgebnisBasis(m_regeln.Naechste_Bestpos_Kunde(m_ta.get(), QStringLiteral("10001"), 10)); },
         "Problem beim Ermitteln der Bestellposition des Kunden.\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        // The message must go on after its fixed first line, so the cause is passed along too. Its
        // wording is left open, because only the beginning is compared.
        EXPECT_GT(r.Meldung().size(), QString::fromUtf8(f.meldung).size());
    }
    EXPECT_EQ(summe, 0);
    EXPECT_EQ(alle, 0);
    EXPECT_EQ(positionen, 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST(Auftragsarten, EachCodeOfTheDialogMakesItsKindWithItsOneFlag)
{
    // flagge is the column of the head that the kind sets to 'J'; code 0 sets none, and 7, 10 and
    // 11 share LAGERAUF. zustaendig tells whether a new head also names its user as the
    // responsible one.
    const struct {
        const char* code;
        const char* flagge;
        bool zustaendig;
    } faelle[] = {
        {"0", "", true},           {"1", "ABRUFAUF", false},        {"2", "RAKZ", false},
        {"4", "REPARATUR", false}, {"5", "KANBAN", false},          {"6", "ERSTMUSTER", true},
        {"7", "LAGERAUF", true},   {"8", "LIEFERPLANAUFTRAG", true}, {"10", "LAGERAUF", true},
        {"11", "LAGERAUF", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        TAuftragsartFormular art;
        ASSERT_TRUE(TAuftragskopf::Art_Zum_Code(QLatin1String(f.code), art));
        EXPECT_EQ(art.Flagge, QLatin1String(f.flagge));
        EXPECT_EQ(art.Zustaendig, f.zustaendig);
    }
    TAuftragsartFormular art;
    // 3 and 9 are the complaint kinds, which cannot be made through this method; the others are
    // unknown, empty or not a number.
    for (const char* c : {"3", "9", "12", "", "x"})
        EXPECT_FALSE(TAuftragskopf::Art_Zum_Code(QLatin1String(c), art)) << c;
    EXPECT_EQ(TAuftragskopf::Artwechsel_Verweigert(QStringLiteral("3")),
              QStringLiteral("Der Auftragstyp kann nicht auf Reklamationsauftrag geändert werden."));
    EXPECT_EQ(TAuftragskopf::Artwechsel_Verweigert(QStringLiteral("9")),
              QStringLiteral("Der Auftragstyp kann nicht auf Reklamationsauftrag Intern geändert werden."));
    // An empty text means the change to this kind is not refused.
    EXPECT_TRUE(TAuftragskopf::Artwechsel_Verweigert(QStringLiteral("11")).isEmpty());
}

TEST_F(Regeln, NewHeadGetsItsNumberKindFlagsStandardTextsAndUser)
{
    // STANDARD_AUFTRAG 'J' marks the text that a new order takes over by itself. No closing text
    // is set up, so AUFBESTNACHSPANN has to stay empty.
    exec(QStringLiteral("insert into VORSPANN (NUMMER, VORSPANNTEXT, STANDARD_AUFTRAG) values (1, 'Vielen Dank', 'J')"));
    TAuftragsartFormular art;
    ASSERT_TRUE(TAuftragskopf::Art_Zum_Code(QStringLiteral("10"), art));
    // Code 10 shares its flag with 7 and 11, so only this text, stored in AUFTRAGTYP, keeps the
    // kinds apart in the head.
    art.Auftragstyp = QStringLiteral("Lagerauftrag Teilesatz");
    // A failed creation becomes 0 and stops at the next check, before any field is read with a
    // useless number.
    const int nr = m_kopf.Auftrag_Anlegen(m_ta.get(), art, QStringLiteral("Anna Muster")).wertOder(0);
    ASSERT_GT(nr, 0);
    const auto feld = [&](const char* f) {
        return scalar(QStringLiteral("select %1 from AUFSTAMM where AUFTRAGNR = %2").arg(QLatin1String(f)).arg(nr));
    };
    EXPECT_EQ(feld("AUFTRAGTYP").toString(), QStringLiteral("Lagerauftrag Teilesatz"));
    EXPECT_EQ(feld("LAGERAUF").toString(), QStringLiteral("J"));
    // The flags that do not apply must hold an explicit 'N'; a column left null would read as an
    // empty string and fail.
    for (const char* f : {"RAKZ", "KANBAN", "ABRUFAUF", "REPARATUR", "ERSTMUSTER", "LIEFERPLANAUFTRAG", "REKLAMATION",
                          "KOMPLETTLIEFERUNG"})
        EXPECT_EQ(feld(f).toString(), QStringLiteral("N")) << f;
    EXPECT_EQ(feld("BEARBEITER").toString(), QStringLiteral("Anna Muster"));
    EXPECT_EQ(feld("ZUSTAENDIG").toString(), QStringLiteral("Anna Muster"));
    EXPECT_EQ(feld("ADRESSE_VERSION").toInt(), 1);
    EXPECT_EQ(feld("BESTDATUM").toDate(), QDate::currentDate());
    EXPECT_EQ(feld("AUFBESTVORSPANN").toString(), QStringLiteral("Vielen Dank"));
    EXPECT_TRUE(feld("AUFBESTNACHSPANN").toString().isEmpty());
    // a call-off order names no responsible user; the next order its own number
    ASSERT_TRUE(TAuftragskopf::Art_Zum_Code(QStringLiteral("1"), art));
    art.Auftragstyp = QStringLiteral("Abrufauftrag");
    const int zweite = m_kopf.Auftrag_Anlegen(m_ta.get(), art, QStringLiteral("Anna Muster")).wertOder(0);
    EXPECT_GT(zweite, nr);
    // Code 1 has Zustaendig false, so the column stays null although a user name was passed in.
    EXPECT_TRUE(scalar(QStringLiteral("select ZUSTAENDIG from AUFSTAMM where AUFTRAGNR = %1").arg(zweite)).isNull());
}

TEST_F(Regeln, CustomerDataGoIntoTheHeadWithTheDefaultCurrencyWhenTheCustomerHasNone)
{
    // The customer stores the number 5 of its responsible user, while the head is expected to hold
    // the name, so the read has to resolve one into the other.
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME) values (5, 'Berta AV')"));
    // The blanks around country and postcode are deliberate input: they must be gone both in LAND
    // and in the joined PLZ_ORT. WAEHRUNGNR is not set, which makes the default currency apply.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, STRASSE, LAND, PLZ, ORT, ZUSTAENDIG_AV, ZAHLZIELNR, "
                        "DEFAULT_RECHNUNGSADRESSE, KOMPLETTLIEFERUNG) values ('10001', 'Alpha Maschinenbau GmbH', "
                        "'Industriestraße 12', ' D ', '12345 ', 'Musterstadt', 5, 3, 7, 'J')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, WAEHRUNGNR) values ('10002', 'Beta', 4)"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP) values (700, 'Auftrag')"));
    mv::db::Query kopf;
    kopf.setDatabase(m_db.get());
    kopf.setTransaction(m_ta.get());
    kopf.setSql(QStringLiteral("select * from AUFSTAMM where AUFTRAGNR = 700"));
    m_ta->start();
    kopf.open();
    kopf.setModifySql(QStringLiteral("update AUFSTAMM set NAME = :NAME where AUFTRAGNR = :OLD_AUFTRAGNR"));
    QVariantMap kunde;
    // false stands for a failed read as well as for a customer not found; either one ends the test
    // here.
    ASSERT_TRUE(m_kopf.Kunde_Lesen(m_ta.get(), QStringLiteral("10001"), kunde).wertOder(false));
    // Kunde_Eintragen writes into the fields of the row, so the row must be in edit mode before it
    // is called.
    kopf.edit();
    // The last argument is the default currency, used only if the customer has none.
    TAuftragskopf::Kunde_Eintragen(kopf, kunde, 1);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("PLZ_ORT")).asString(), QStringLiteral("D 12345 Musterstadt"));
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("LAND")).asString(), QStringLiteral("D"));
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("WAEHRUNGNR")).asInteger(), 1);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("ZUSTAENDIG")).asString(), QStringLiteral("Berta AV"));
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("RECHADRESS")).asInteger(), 7);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger(), 3);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("KOMPLETTLIEFERUNG")).asString(), QStringLiteral("J"));
    ASSERT_TRUE(m_kopf.Kunde_Lesen(m_ta.get(), QStringLiteral("10002"), kunde).wertOder(false));
    // The second customer goes into the same row, still in edit mode. Its own currency 4 wins over
    // the default 1, and the invoice address 7 of the first customer must fall back to 0 instead
    // of staying behind.
    TAuftragskopf::Kunde_Eintragen(kopf, kunde, 1);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("WAEHRUNGNR")).asInteger(), 4);
    EXPECT_EQ(kopf.fieldByName(QStringLiteral("RECHADRESS")).asInteger(), 0);
    kopf.cancel();
    const TErgebnis<bool> keiner = m_kopf.Kunde_Lesen(m_ta.get(), QStringLiteral("99999"), kunde);
    // A customer that does not exist is a successful read with the answer false, so callers can
    // tell it from a database failure.
    ASSERT_TRUE(keiner.ok());
    EXPECT_FALSE(*keiner);
}

TEST_F(Regeln, DuplicateOrderNumberOfTheCustomerIsAnotherOrdersOnly)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, BESTELLNR) values (800, 'B-1')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, BESTELLNR) values (801, 'B-2')"));
    // The last argument is the order being edited, which is left out of the search. B-1 belongs to
    // order 800 and therefore counts as a duplicate for 801.
    EXPECT_TRUE(m_kopf.Bestellnummer_Vorhanden(m_ta.get(), QStringLiteral("B-1"), 801).wertOder(false));
    // the order's own number is no duplicate
    EXPECT_FALSE(m_kopf.Bestellnummer_Vorhanden(m_ta.get(), QStringLiteral("B-2"), 801).wertOder(true));
    EXPECT_FALSE(m_kopf.Bestellnummer_Vorhanden(m_ta.get(), QStringLiteral("B-3"), 801).wertOder(true));
}

} // namespace

namespace {

// reads and the creation of the head that fail answer with their message and open no box
TEST_F(Regeln, HeadReadsAndCreationAnswerTheirFailures)
{
    TAuftragsartFormular art;
    ASSERT_TRUE(TAuftragskopf::Art_Zum_Code(QStringLiteral("0"), art));
    art.Auftragstyp = QStringLiteral("Auftrag");
    // the standard texts cannot be read: the head is made without them, the failure comes with it
    dropTableWithDependents(QStringLiteral("VORSPANN"));
    TErgebnis<> texte;
    // The failure of the texts comes back through the last argument, apart from the result of the
    // creation. A caller that looks only at the result would not learn that the texts are missing.
    const TErgebnis<int> ohneTexte = m_kopf.Auftrag_Anlegen(m_ta.get(), art, QStringLiteral("Anna Muster"), nullptr, &texte);
    ASSERT_TRUE(ohneTexte.ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM where AUFTRAGNR = %1").arg(*ohneTexte)), 1);
    EXPECT_EQ(texte.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(texte.Meldung().startsWith(QStringLiteral("Fehler beim Zuweisen der Standardtextbausteine.\r\n")));

    // The old entry shows at the end that failed reads empty the map, so no caller goes on with
    // the data of an earlier row.
    QVariantMap zeile{{QStringLiteral("ALT"), 1}};
    struct Fall {
        const char* entfernen;  // the statement that breaks the read
        std::function<TErgebnisBasis()> aufruf;
        QString meldung;
    };
    // The order of the cases matters: each statement runs just before its own call and stays in
    // effect for the later ones. nullptr marks a case that is broken before the loop or by its own
    // argument. Customer 10001 is not created here; the read fails on the missing column, not on
    // the missing row.
    const Fall faelle[] = {
        {"alter table KUNDEN drop ZUSTAENDIG_AV",
         [&] { return TErgebnisBasis(m_kopf.Kunde_Lesen(m_ta.get(), QStringLiteral("10001"), zeile)); },
         QStringLiteral("Problem beim Lesen der Kundendaten.\r\n")},
        {nullptr, [&] { return TErgebnisBasis(m_kopf.Lieferadresse_Lesen(m_ta.get(), 1, zeile)); },
         QStringLiteral("Problem beim Lesen der Lieferadresse.\r\n")},
        // an order number longer than the column fails the statement
        {nullptr,
         [&] { return TErgebnisBasis(m_kopf.Bestellnummer_Vorhanden(m_ta.get(), QString(500, QLatin1Char('B')), 1)); },
         QStringLiteral("Problem bei Prüfung auf doppelte Bestellnummern\r\n")},
        {"drop procedure AUFSTAMM_NEXTAUFTRAGNR",
         [&] { return TErgebnisBasis(m_kopf.Auftrag_Anlegen(m_ta.get(), art, QStringLiteral("Anna"))); },
         QStringLiteral("Fehler beim Anlegen des Auftrags.\r\n")},
    };
    dropTableWithDependents(QStringLiteral("KDLIEFAD"));
    // The database refuses to drop a procedure that others still use, so its dependents go first;
    // the drop itself follows in the last case.
    dropDependents(QStringLiteral("AUFSTAMM_NEXTAUFTRAGNR"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        if (f.entfernen)
            exec(QLatin1String(f.entfernen));
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(f.meldung)) << r.Meldung().toStdString();
        EXPECT_GT(r.Meldung().size(), f.meldung.size());
    }
    EXPECT_TRUE(zeile.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
