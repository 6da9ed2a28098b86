// Stocktaking of semi-finished goods: which positions a list takes, the
// rounded degree, the valuation, title and deletion procedures, and the
// takeover of finished lines into a stock count list, once.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <functional>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "schema/testing/testdatabase.h"
#include "stock/inventur/inventurdaten.h"
#include "stock/inventur/zaehllistenaufbau.h"
#include "stock/inventur_he/halbfertiginventur.h"

namespace {

// Runs TInventurHE against a test database and reads the results back by SQL, often as one joined
// string per check. SetUp lays down two orders with six positions and replaces the degree
// procedure with one that reads TEST_GRAD, so each position's degree is a known number. The code
// under test works in m_t, while the fixture's own statements are committed through m_tr by
// fest(); without that call TInventurHE does not see rows a test has just written. spalte()
// commits as well before it reads, so it sees what m_t has committed meanwhile.
class Halbfertig : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // the production degree per position, as the test sets it
        exec(QStringLiteral("create table TEST_GRAD (AUFTRAGNR integer, AUFPOS integer, GRAD double precision)"));
        // Firebird takes a new table into use at the commit; the procedure below and the inserts
        // in position() need TEST_GRAD to be there.
        fest();
        // Stands in for the real degree calculation. The result starts at 0 and a select that
        // finds no row leaves it alone, so a position without a TEST_GRAD row reports 0 instead of
        // null. The suspend makes the procedure selectable with exactly one row.
        exec(QStringLiteral("create or alter procedure AUFPOS_GET_FERTSTATUS (AUFTRAGNR integer, AUFPOS integer) returns "
                            "(RFERTIGUNGSGRAD double precision) as begin RFERTIGUNGSGRAD = 0; select GRAD from TEST_GRAD "
                            "where AUFTRAGNR = :AUFTRAGNR and AUFPOS = :AUFPOS into :RFERTIGUNGSGRAD; suspend; end"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'MUSTER')"));
        // Location 5 is the one the remark of position 3 names; location 0 is where the takeover
        // puts lines whose remark names no location.
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (5, 'Halle 2', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (0, 'Sonstiger Lagerort', 0)"));
        auftrag(4711, QStringLiteral("Auftrag"));
        auftrag(4712, QStringLiteral("Mengenkontrakt"));
        // Generated lists take just two of these six, 4711/2 and 4711/3. The first has degree 0
        // and counts as not begun; the last three are begun with 50, but each breaks one other
        // condition. Changing a degree or a flag here changes the expected strings in nearly every
        // test.
        position(1, 4711, 1, 0);
        position(2, 4711, 2, 37.5);
        position(3, 4711, 3, 100);
        position(4, 4712, 1, 50);                            // quantity contract
        position(5, 4711, 4, 50, QStringLiteral("J"));       // delivered
        position(6, 4711, 5, 50, QStringLiteral("N"), QStringLiteral("B"));  // another price kind
        // Both texts carry a line break and stray blanks on purpose. The list has to turn the name
        // into "Welle: 20 mm", and the takeover has to find location "Halle 2" from " halle 2 " in
        // spite of blanks, lower case and the second line.
        exec(QStringLiteral("update AUFPOS set ARTIKELBEZ = 'Welle :' || ascii_char(13) || ascii_char(10) || '20  mm', "
                            "PRODUKTIONSBEMERKUNG = ' halle 2 ' || ascii_char(13) || ascii_char(10) || 'Rest' where "
                            "NUMMER = 3"));
        fest();
        // A transaction of its own for the code under test, made after the test data has been
        // committed.
        m_t = datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_HE"));
    }
    void TearDown() override
    {
        // Goes before the base class clears up, in the reverse order of SetUp.
        delete m_t;
        StammdatenTest::TearDown();
    }
    // Ends the fixture's transaction so that m_t can see its changes. The check for an active
    // transaction lets it be called at any point, even twice in a row.
    void fest()
    {
        if (m_tr->active())
            m_tr->commit();
    }
    void auftrag(int nr, const QString& typ)
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (%1, '10001', '%2')").arg(nr).arg(typ));
    }
    // Writes one position with 10 ordered and 2 delivered, so 8 are open, at a price of 50 a
    // piece. The article number follows from the position: 2 gives W-2. The degree goes into
    // TEST_GRAD under order and position, the key the procedure is called with, not under nummer.
    void position(int nummer, int auftrag, int pos, double grad, const QString& geliefert = QStringLiteral("N"),
                  const QString& preisart = QStringLiteral("A"))
    {
        // The columns end with PREISART, LIEFERKZ while the parameters come as geliefert,
        // preisart; the last arg() call therefore passes them in swapped order.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                            "LIEFMENGE, EINZELPREIS, PREISMENGE, BESTELLWERT, PREISART, LIEFERKZ) values (%1, %2, %3, "
                            "'10001', 'W-%3', 'Welle', 10, 2, 50, 1, 500, '%4', '%5')")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(preisart, geliefert));
        exec(QStringLiteral("insert into TEST_GRAD values (%1, %2, %3)").arg(auftrag).arg(pos).arg(grad));
    }
    QString spalte(const QString& sql)
    {
        // Committing first does two things: pending exec() changes become permanent, and the
        // select runs in a fresh transaction that sees what m_t has written in the meantime.
        fest();
        return scalar(sql).toString();
    }

    // Owned by the fixture: created in SetUp, deleted in TearDown. The TInventurHE objects of the
    // tests only borrow it and are gone by then, being locals of the test body.
    mv::db::Transaction* m_t = nullptr;
};

// Builds one list per selection and compares position, system degree and entered degree. 37.5 from
// TEST_GRAD arrives as 38 in FERTIGUNGSGRAD_SYSTEM, while FERTIGUNGSGRAD starts at 0 because
// nobody has counted yet, hence "2:38:0".
TEST_F(Halbfertig, AListTakesTheBegunPositionsWithTheirRoundedDegree)
{
    TInventurHE he(m_t);
    struct Fall {
        THEAuswahl auswahl;
        const char* zeilen;
    };
    for (const Fall f : {Fall{THEAuswahl::Begonnen, "2:38:0"}, Fall{THEAuswahl::BegonnenUndFertig, "2:38:0 3:100:0"},
                         Fall{THEAuswahl::NurFertig, "3:100:0"}}) {
        const int kopf = he._Kopf_Anlegen(QStringLiteral("Halbfertig"));
        EXPECT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, f.auswahl)));
        // The lists of earlier rounds stay in the table, so the query is bound to this round's
        // head. The ordered inner select fixes the sequence in which list() joins the rows.
        EXPECT_EQ(spalte(QStringLiteral("select list(AUFPOS || ':' || FERTIGUNGSGRAD_SYSTEM || ':' || FERTIGUNGSGRAD, ' ') "
                                        "from (select * from INVENTUR_HE_LISTE where NUMMER_INVENTUR_HE_KOPF = %1 order "
                                        "by AUFPOS)")
                             .arg(kopf)),
                  QLatin1String(f.zeilen));
    }
    // Two of the three lists hold position 3 with the same contents, so the first hit will do. 10
    // ordered less 2 delivered gives the open quantity 8.
    EXPECT_EQ(spalte(QStringLiteral("select first 1 TEILE_BEZEICHNUNG || '|' || SUCHNAME || '|' || "
                                    "cast(OFFENEAUFTRAGSMENGE as integer) from INVENTUR_HE_LISTE where AUFPOS = 3")),
              QStringLiteral("Welle: 20 mm|MUSTER|8"));
}

// Values three lines one by one and checks value, price and price record. sign() reduces the
// record number to 1 for a found record and -1 for none, so the test does not depend on the actual
// number.
TEST_F(Halbfertig, TheValuationUsesThePositionPriceOrNone)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Bewertung"));
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    // With a counted quantity of 0 the valuation falls back on the open quantity: 8 x 40 % x 50 =
    // 160. The next line has a count, and that one is used: 3 x 100 % x 50 = 150.
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 40, ZAEHL_MENGE = 0 where AUFPOS = 2"));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3 where AUFPOS = 3"));
    // a line whose position is gone has no price record
    exec(QStringLiteral("insert into INVENTUR_HE_LISTE (NUMMER_INVENTUR_HE_KOPF, AUFTRAGNR, AUFPOS, FERTIGUNGSGRAD, "
                        "ZAEHL_MENGE) values (%1, 9999, 1, 100, 2)")
             .arg(kopf));
    fest();
    // The inserted line got its NUMMER from the database, so the numbers are read back rather than
    // assumed.
    const QString zeilen = spalte(QStringLiteral("select list(NUMMER, ',') from INVENTUR_HE_LISTE"));
    for (const QString& n : zeilen.split(QLatin1Char(',')))
        EXPECT_TRUE(he._Bewerten(n.toInt()).ok());
    // 40 % of the open 8 at 50; 3 finished at 50; none without price
    EXPECT_EQ(spalte(QStringLiteral("select list(AUFPOS || ':' || cast(BEWERTUNG as integer) || ':' || "
                                    "cast(ARTIKEL_PREIS as integer) || ':' || sign(ARTIKEL_PREIS_SATZ_NR), ' ') from "
                                    "(select * from INVENTUR_HE_LISTE order by AUFTRAGNR, AUFPOS)")),
              QStringLiteral("2:160:50:1 3:150:50:1 1:0:0:-1"));
}

// Deletes two lists one after the other and watches the number handed back for the list to show
// next: the remaining one first, then -1 when none is left. An unknown number has an empty title.
TEST_F(Halbfertig, TitleAndDeletionNameTheNextList)
{
    TInventurHE he(m_t);
    const int a = he._Kopf_Anlegen(QStringLiteral("Erste"));
    const int b = he._Kopf_Anlegen(QStringLiteral("Zweite"));
    // Only the second list gets lines, so the count of 0 after its deletion proves that lines go
    // together with their head.
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(b)));
    EXPECT_EQ(he._Titel(b), QStringLiteral("Zweite"));
    EXPECT_EQ(he._Titel(999), QString());
    int naechste = 0;
    EXPECT_TRUE(he._Loeschen(b, naechste).wertOder(false));
    EXPECT_EQ(naechste, a);
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_HE_LISTE")).toInt(), 0);
    EXPECT_TRUE(he._Loeschen(a, naechste).wertOder(false));
    EXPECT_EQ(naechste, -1);
    // Deleting a list that is already gone is no failure: the result is ok() and carries false.
    // That is why ok() and the value are checked apart, as wertOder(false) could not tell the two
    // cases from each other.
    const TErgebnis<bool> nochmal = he._Loeschen(a, naechste);
    ASSERT_TRUE(nochmal.ok()) << nochmal.Meldung().toStdString();
    EXPECT_FALSE(*nochmal);
}

// What the database refuses comes back as the failure with the old message
// and the database's text; no problem window opens and nothing is half done.
TEST_F(Halbfertig, RefusedWritesAnswerTheErrorWithoutABox)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Fehler"));
    // On success the result carries the number of lines written, here positions 2 and 3.
    ASSERT_EQ(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig).wertOder(-1), 2);
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3"));
    // An empty second head, so that the refused insert can be tried without touching the two lines
    // of the first.
    const int leer = he._Kopf_Anlegen(QStringLiteral("Leer"));
    exec(QStringLiteral("create exception E_HE_TEST 'gesperrt'"));
    // The triggers come last in the preparation, since from their commit on no line can be
    // inserted or updated, not even by the test. Deleting lines stays possible; it is the head's
    // trigger that stops a deletion, after which the lines must still be there.
    exec(QStringLiteral("create trigger HE_LISTE_TEST for INVENTUR_HE_LISTE before insert or update as begin "
                        "exception E_HE_TEST; end"));
    exec(QStringLiteral("create trigger HE_KOPF_TEST for INVENTUR_HE_KOPF before delete as begin exception E_HE_TEST; "
                        "end"));
    fest();
    const int zeile = spalte(QStringLiteral("select min(NUMMER) from INVENTUR_HE_LISTE")).toInt();
    int naechste = 0;
    // The four calls run while this array is being filled, in the order written, and the loop
    // below merely inspects the outcomes. Keeping them as TErgebnisBasis lets results with int and
    // bool values share one array.
    const struct {
        const char* was;
        TErgebnisBasis ergebnis;
        QString meldung;
    } faelle[] = {
        {"new lines", he._ErzeugeInventurZaehlliste(leer, THEAuswahl::BegonnenUndFertig),
         QStringLiteral("Beim Hinzufügen einer Eintragung in die Inventurzählliste \"%1\" für halbfertige Erzeugnisse "
                        "ist ein Fehler aufgetreten: ")
             .arg(leer)},
        {"one line's value", he._Bewerten(zeile), QStringLiteral("Problem beim Bewerten der Inventurdaten.")},
        {"valuation", he._Bewertung(kopf, THEAnsicht{}, false), QStringLiteral("Problem beim Bewerten der Inventurdaten.")},
        {"deletion", he._Loeschen(kopf, naechste),
         QStringLiteral("Beim Löschen der Inventurliste %1 ist ein Fehler aufgetreten.").arg(kopf)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Meldung() holds the program's own sentence and Detail() the database's text, recognised
        // by the word from the test exception. The sentence is compared by its beginning, so
        // anything may follow it.
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(f.ergebnis.Meldung().startsWith(f.meldung)) << f.ergebnis.Meldung().toStdString();
        EXPECT_TRUE(f.ergebnis.Detail().contains(QStringLiteral("gesperrt"))) << f.ergebnis.Detail().toStdString();
    }
    // The variable held 0 before; the failed deletion has set it to -1 rather than leaving it
    // alone.
    EXPECT_EQ(naechste, -1);
    // the positions cannot be read: nothing is written
    exec(QStringLiteral("create or alter procedure AUFPOS_GET_FERTSTATUS (AUFTRAGNR integer, AUFPOS integer) returns "
                        "(RFERTIGUNGSGRAD double precision) as begin exception E_HE_TEST; suspend; end"));
    // From here on the degree procedure itself raises the exception, so the failure comes while
    // reading the positions and brings a different message from the one for a refused insert.
    fest();
    const TErgebnis<int> lesen = he._ErzeugeInventurZaehlliste(leer, THEAuswahl::BegonnenUndFertig);
    EXPECT_EQ(lesen.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(lesen.Meldung().startsWith(
        QStringLiteral("Die Ermittlung der offenen Aufträge für Inventurzählliste halbfertiger Erzeugnisse \"%1\" konnte "
                       "nicht geöffnet werden.\r\n")
            .arg(leer)))
        << lesen.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The final state shows that nothing was left half done: both lines of the first list survived
    // the refused deletion, their value is still 0, and the empty list gained none.
    EXPECT_EQ(spalte(QStringLiteral("select list(NUMMER_INVENTUR_HE_KOPF || ':' || cast(BEWERTUNG as integer), ' ') from "
                                    "INVENTUR_HE_LISTE")),
              QStringLiteral("%1:0 %1:0").arg(kopf));
}

// Takes a list over into stock count list 20. The return value is the number of lines written,
// with 0 when nothing is left to take and -1 when an input is refused, in which case meldung says
// why.
TEST_F(Halbfertig, FinishedLinesAreTakenOverOnceToTheRemarkedLocation)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Übernahme"));
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3, PERSONAL_NR_1 = 7, "
                        "INV_ERFASST_DATUM = '2026-12-01 10:00:00' where AUFPOS = 3"));
    // At 80 the line is not finished, so it stays behind and the takeover below reports 1 instead
    // of 2.
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 80 where AUFPOS = 2"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL) values (20, 2026, 'Stamm')"));
    fest();
    QString meldung;
    // List 21 does not exist. Further down, " 20 " with blanks around it is accepted, so the
    // number is trimmed before it is looked up.
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("21"), THEZielort::Produktionsbemerkung, -1, meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Bitte wählen Sie eine gültige Inventur-Zählliste (Stamm) aus."));
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral(" 20 "), THEZielort::Produktionsbemerkung, -1, meldung), 1);
    // The string reads location number and name, article, counted quantity, employee, then -1 in
    // BESTAND_LAGERORT and the degree 100. Location 5 comes from the position's remark, as the -1
    // passed for the location plays no part with this target.
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || ':' || LAGERORT || ':' || TEILENR || ':' || "
                                    "cast(INV_ERFASST_MENGE as integer) || ':' || INV_ERFASST_PERSNR || ':' || "
                                    "cast(BESTAND_LAGERORT as integer) || ':' || cast(BEWERTUNG_GRAD as integer) from "
                                    "INVENTUR_LISTE")),
              QStringLiteral("5:Halle 2:W-3:3:7:-1:100"));
    // The semi-finished line remembers where it went: the head number 20 and the NUMMER of the new
    // count line. The difference of 0 proves the link without knowing that number.
    EXPECT_EQ(spalte(QStringLiteral("select INVENTUR_LISTE_KOPF_NR || ':' || ((select NUMMER from INVENTUR_LISTE) - "
                                    "INVENTUR_LISTE_SATZ_NR) from INVENTUR_HE_LISTE where AUFPOS = 3")),
              QStringLiteral("20:0"));
    // a second takeover writes nothing new
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Produktionsbemerkung, -1, meldung), 0);
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 1);
    // a remark naming no location goes to "Sonstiger Lagerort"
    exec(QStringLiteral("update INVENTUR_HE_LISTE set INVENTUR_LISTE_SATZ_NR = null"));
    // Clearing INVENTUR_LISTE_SATZ_NR alone is enough to make the line available again, although
    // INVENTUR_LISTE_KOPF_NR still says 20. "Keller" matches neither of the two locations.
    exec(QStringLiteral("update AUFPOS set PRODUKTIONSBEMERKUNG = 'Keller' where NUMMER = 3"));
    // Leaves the table empty, so that the query below, which has no condition, finds just the new
    // line.
    exec(QStringLiteral("delete from INVENTUR_LISTE"));
    fest();
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Produktionsbemerkung, -1, meldung), 1);
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || ':' || LAGERORT from INVENTUR_LISTE")),
              QStringLiteral("0:Sonstiger Lagerort"));
}

// a finished line counted without employee becomes a count line without
// employee (NULL, never employee 0); rebuilding or deleting the stock count
// list frees the semi-finished lines for a new takeover
TEST_F(Halbfertig, TakenOverLinesKeepTheirEmployeeAndAreFreedWhenTheCountListGoes)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Übernahme"));
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3, PERSONAL_NR_1 = 7, "
                        "INV_ERFASST_DATUM = '2026-12-01 10:00:00' where AUFPOS = 3"));
    // This line is finished and counted like the other and differs in having no employee, which
    // must come through as null.
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 2, PERSONAL_NR_1 = null "
                        "where AUFPOS = 2"));
    // Both ways of removal work in m_t, the transaction TInventurHE uses too. Each entry turns the
    // outcome of its own call into a plain bool.
    const struct {
        const char* weg;
        std::function<bool(mv::db::Transaction*, int)> loeschen;
    } faelle[] = {
        {"rebuilt", [](mv::db::Transaction* t, int k) { return TZaehllistenAufbau(t)._Zeilen_Loeschen(k); }},
        {"deleted", [](mv::db::Transaction* t, int k) { return TInventurDaten(t)._Liste_Loeschen(k).ok(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.weg);
        // Head 20 is created anew in each round, because the end of the loop removes it.
        exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL) values (20, 2026, 'Stamm')"));
        fest();
        QString meldung;
        ASSERT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Sonstiger, -1, meldung), 2) << meldung.toStdString();
        // Sorting by counted quantity puts W-2 with 2 before W-3 with 3. Without the coalesce the
        // null employee would make the whole joined text null, and list() would drop that line
        // silently.
        EXPECT_EQ(spalte(QStringLiteral("select list(TEILENR || ':' || coalesce(cast(INV_ERFASST_PERSNR as varchar(10)), 'null'), ' ') from "
                                        "(select * from INVENTUR_LISTE order by cast(INV_ERFASST_MENGE as integer))")),
                  QStringLiteral("W-2:null W-3:7"));
        // Nothing is left to take while the links stand; this makes the freeing below a real
        // change.
        EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Sonstiger, -1, meldung), 0);
        ASSERT_TRUE(f.loeschen(m_t, 20));
        EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 0);
        // Both link columns have to be empty. A leftover record number would keep the line out of
        // the next takeover.
        EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_HE_LISTE where INVENTUR_LISTE_SATZ_NR is not null "
                                        "or INVENTUR_LISTE_KOPF_NR is not null")).toInt(),
                  0);
        // rebuilt: the same list takes them again; deleted: a new list of that number
        exec(QStringLiteral("delete from INVENTUR_KOPF where NUMMER = 20"));
        fest();
    }
}

// Writes two heads, edits one and then searches by year, creator and title. The second head is the
// first one changed in three fields, so year and handheld title are the same for both.
TEST_F(Halbfertig, HeadsAreWrittenAndSelectedByYearCreatorAndTitle)
{
    // NR and PERSNR differ on purpose: ErstelltVonPersNr = 7 has to be matched with PERSNR, which
    // yields "Berg, Anna".
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Berg', 'Anna')"));
    fest();
    TInventurHE he(m_t);
    THEKopf k;
    k.Nummer = he._Neue_Kopfnummer();
    k.Jahr = 2025;
    k.Titel = QStringLiteral("Rest 50% Halle");
    k.TitelPda = QStringLiteral("R50");
    // true writes a new record, while false further down updates the existing one under the same
    // number.
    he._Kopf_Schreiben(k, true);
    const int a = k.Nummer;
    k.Nummer = he._Neue_Kopfnummer();
    k.Titel = QStringLiteral("Rest 500 Halle");
    k.ErstelltVonPersNr = 7;
    he._Kopf_Schreiben(k, true);
    const int b = k.Nummer;
    // editing keeps the number and changes the texts
    THEKopf gelesen;
    ASSERT_TRUE(he._Kopf_Lesen(b, gelesen));
    gelesen.Bemerkung = QStringLiteral("Lager Nord");
    he._Kopf_Schreiben(gelesen, false);
    ASSERT_TRUE(he._Kopf_Lesen(b, gelesen));
    EXPECT_EQ(gelesen.ErstelltVon, QStringLiteral("Berg, Anna"));
    EXPECT_EQ(gelesen.Bemerkung, QStringLiteral("Lager Nord"));
    EXPECT_EQ(gelesen.Erledigt, QStringLiteral("N"));
    EXPECT_FALSE(he._Kopf_Lesen(9999, gelesen));

    struct Fall {
        const char* jahr;
        int persnr;
        const char* titel;
        QList<int> nummern;
    };
    // The later head comes first. -1 means no restriction by creator, and blanks around the year
    // are ignored. The title is sought as a piece of text regardless of case, so "rest 50" finds
    // both. A percent sign stands for itself: as a wildcard, "50%" would also find "Rest 500
    // Halle". The quote in the last case is likewise ordinary text and matches no title.
    for (const Fall& f : {Fall{"2025", -1, "", {b, a}}, Fall{" 2025 ", 7, "", {b}}, Fall{"2024", -1, "", {}},
                          Fall{"2025", -1, "50%", {a}}, Fall{"2025", -1, "rest 50", {b, a}},
                          Fall{"2025", -1, "' or 1=1 --", {}}}) {
        QList<THEKopf> koepfe;
        QString meldung;
        // No hit still returns true with an empty list; false is kept for input that cannot be
        // used, such as the year 20x4 below.
        ASSERT_TRUE(he._Koepfe({QLatin1String(f.jahr), f.persnr, QLatin1String(f.titel)}, koepfe, meldung)) << f.titel;
        QList<int> nummern;
        for (const THEKopf& x : koepfe)
            nummern << x.Nummer;
        EXPECT_EQ(nummern, f.nummern) << f.jahr << " " << f.titel;
    }
    QList<THEKopf> koepfe;
    QString meldung;
    EXPECT_FALSE(he._Koepfe({QStringLiteral("20x4"), -1, QString()}, koepfe, meldung));
    EXPECT_EQ(meldung, QStringLiteral("Die Angabe Jahr ist ungültig."));
}

// Compares the shown sequence of three lines under various filters and sortings. Entered and
// system degree are 0 and 38 for 4711/2, 100 and 100 for 4711/3, 50 and 60 for 4700/1, which keeps
// apart the filters and sortings that go by one or the other.
TEST_F(Halbfertig, TheLinesFollowFilterAndSort)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Sicht"));
    // 4711/2 (38 %), 4711/3 (100 %)
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100 where AUFPOS = 3"));
    // The extra line is written last but has the lowest order and article number, and its degrees
    // lie between those of the others. Each sorting therefore has its own recognisable place for
    // it.
    exec(QStringLiteral("insert into INVENTUR_HE_LISTE (NUMMER_INVENTUR_HE_KOPF, AUFTRAGNR, AUFPOS, TEILENR, "
                        "FERTIGUNGSGRAD_SYSTEM, FERTIGUNGSGRAD) values (%1, 4700, 1, 'A-1', 60, 50)")
             .arg(kopf));
    fest();
    using F = THEZeilenFilter;
    using S = THESortierung;
    struct Fall {
        THEAnsicht ansicht;
        const char* zeilen;  // order/position in the shown order
    };
    // The fields are filter, a switch, sorting and descending. The switch hides lines whose
    // entered degree is 0: with it 4711/2 drops out, although its system degree is 38.
    // KleinerHundert and NurHundert look at the entered degree, OhneSystemHundert at the system
    // degree.
    const Fall faelle[] = {
        {{F::Alles, false, S::Auftrag, false}, "4700/1 4711/2 4711/3"},
        // descending turns only the last column: orders stay ascending
        {{F::Alles, false, S::Auftrag, true}, "4700/1 4711/3 4711/2"},
        {{F::KleinerHundert, false, S::Auftrag, false}, "4700/1 4711/2"},
        {{F::NurHundert, false, S::Auftrag, false}, "4711/3"},
        {{F::OhneSystemHundert, false, S::Auftrag, false}, "4700/1 4711/2"},
        {{F::Alles, true, S::Auftrag, false}, "4700/1 4711/3"},
        {{F::KleinerHundert, true, S::Auftrag, false}, "4700/1"},
        {{F::Alles, false, S::Artikel, true}, "4711/3 4711/2 4700/1"},
        {{F::Alles, false, S::GradErfassung, false}, "4711/2 4700/1 4711/3"},
        {{F::Alles, false, S::GradSystem, true}, "4711/3 4700/1 4711/2"},
        {{F::Alles, false, S::Erfassungsreihenfolge, true}, "4700/1 4711/3 4711/2"},
    };
    for (const Fall& f : faelle) {
        QStringList gezeigt;
        // _Zeilen returns record numbers, which the database assigns; they are translated into
        // order/position to be comparable. When a case fails, the SQL built for that view is
        // printed.
        for (int nr : he._Zeilen(kopf, f.ansicht))
            gezeigt << spalte(QStringLiteral("select AUFTRAGNR || '/' || AUFPOS from INVENTUR_HE_LISTE where NUMMER = %1")
                                  .arg(nr));
        EXPECT_EQ(gezeigt.join(QLatin1Char(' ')), QLatin1String(f.zeilen)) << TInventurHE::Zeilen_Sql(f.ansicht).toStdString();
    }
}

// Values a whole list twice, first leaving valued lines alone and then including them. Besides the
// value, each valued line receives the article's latest invoice and its material and production
// cost.
TEST_F(Halbfertig, TheValuationSkipsUnbegunAndValuedLinesAndFillsInvoiceAndCost)
{
    // the article's cost calculation as the article area computes it; its first row counts
    exec(QStringLiteral("create or alter procedure KOSTKALK_GET_TEILEKOSTEN (CARTIKELNR varchar(40)) returns "
                        "(ODMATKOSTEN double precision, ODFERTKOSTEN double precision) as begin if (CARTIKELNR = 'W-2') "
                        "then begin ODMATKOSTEN = 12.5; ODFERTKOSTEN = 7.25; suspend; ODMATKOSTEN = 1; ODFERTKOSTEN = 1; "
                        "suspend; end end"));
    // For W-2 the expected invoice is 500: 499 is older, 501 is later but of kind G, and 502
    // belongs to W-9.
    for (const char* r : {"(499, 'R', '2026-10-01 09:00:00')", "(500, 'R', '2026-11-30 08:00:00')",
                          "(501, 'G', '2026-12-02 08:00:00')", "(502, 'R', '2026-12-03 08:00:00')"})
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, DRUCKDATUM) values %1").arg(QLatin1String(r)));
    // 502 is an invoice of another article
    for (const char* r : {"1, 499, 1, 'A', 'W-2'", "2, 500, 1, 'A', 'W-2'", "3, 501, 1, 'A', 'W-2'", "4, 502, 1, 'A', 'W-9'"})
        exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR) values (%1)")
                 .arg(QLatin1String(r)));
    fest();
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Wert"));
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    // With a count of 2 the value is 2 x 40 % x 50 = 40.00, not the 160 that the open quantity
    // would give.
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 40, ZAEHL_MENGE = 2 where AUFPOS = 2"));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3, BEWERTUNG = 12.5 where "
                        "AUFPOS = 3"));
    // Counted with 5 pieces but at degree 0, so no valuation may touch this line.
    exec(QStringLiteral("insert into INVENTUR_HE_LISTE (NUMMER_INVENTUR_HE_KOPF, AUFTRAGNR, AUFPOS, TEILENR, "
                        "FERTIGUNGSGRAD, ZAEHL_MENGE) values (%1, 4711, 1, 'W-1', 0, 5)")
             .arg(kopf));
    fest();
    // Amounts are multiplied by 100 and cast to whole numbers, so cents show without depending on
    // the format: 12.50 reads 1250 and 7.25 reads 725. A dash marks an empty invoice number or
    // date.
    const QString werte = QStringLiteral(
        "select list(AUFPOS || ':' || cast(BEWERTUNG * 100 as integer) || ':' || coalesce(LETZTE_RECHNR, '-') || ':' "
        "|| coalesce(cast(cast(LETZTE_RECH_DRUCK_DATUM as date) as varchar(10)), '-') || ':' || "
        "cast(MATERIAL_KOSTEN * 100 as integer) || ':' || cast(FERTIGUNGS_KOSTEN * 100 as integer), ' ') from (select * "
        "from INVENTUR_HE_LISTE order by AUFPOS)");
    // only lines without a value: the valued 12.50 stays, the unbegun line never counts
    EXPECT_EQ(he._Bewertung(kopf, THEAnsicht{}, true).wertOder(-1), 1);
    EXPECT_EQ(spalte(werte), QStringLiteral("1:0:-:-:0:0 2:4000:500:2026-11-30:1250:725 3:1250:-:-:0:0"));
    // The progress callback is called for each of the 3 lines, including the one not begun, while
    // the result counts the 2 that were valued.
    int schritte = 0;
    EXPECT_EQ(he._Bewertung(kopf, THEAnsicht{}, false, [&](int, int n) {
        EXPECT_EQ(n, 3);
        ++schritte;
    }).wertOder(-1), 2);
    EXPECT_EQ(schritte, 3);
    // Without the restriction the old 12.50 is replaced by 3 x 100 % x 50 = 150.
    EXPECT_EQ(spalte(QStringLiteral("select cast(BEWERTUNG as integer) from INVENTUR_HE_LISTE where AUFPOS = 3")),
              QStringLiteral("150"));
}

// With THEZielort::Gewaehlt the location number counts and has to exist: -1 is refused before
// anything is written, 5 is accepted.
TEST_F(Halbfertig, AChosenLocationTakesTheFinishedLines)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Ort"));
    // NurFertig takes position 3 alone, which is why the update below can do without a condition.
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::NurFertig)));
    exec(QStringLiteral("update INVENTUR_HE_LISTE set FERTIGUNGSGRAD = 100, ZAEHL_MENGE = 3"));
    exec(QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, TITEL) values (20, 2026, 'Stamm')"));
    fest();
    QString meldung;
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Gewaehlt, -1, meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Bitte wählen Sie einen gültigen Ziellagerort aus."));
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 0);
    EXPECT_EQ(he._Uebernahme(kopf, QStringLiteral("20"), THEZielort::Gewaehlt, 5, meldung), 1);
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || ':' || LAGERORT from INVENTUR_LISTE")),
              QStringLiteral("5:Halle 2"));
}

// Adds a position by order and position number as typed. The result is the number of the new line,
// or -1 with the reason in meldung.
TEST_F(Halbfertig, APositionIsAddedByHandOnce)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Hand"));
    fest();
    QString meldung;
    struct Fall {
        const char* auftrag;
        const char* pos;
        const char* meldung;
    };
    // The first input is not a number, the second is well formed but names a position that does
    // not exist; each has its own message.
    for (const Fall& f : {Fall{"47x1", "2", "Die von Ihnen eingegebenen Auftragsdaten sind ungültig."},
                          Fall{"4711", "9", "Der Auftrag \"4711/9\" ist nicht vorhanden."}}) {
        EXPECT_EQ(he._Position_Hinzufuegen(kopf, QLatin1String(f.auftrag), QLatin1String(f.pos), meldung), -1);
        EXPECT_EQ(meldung, QString::fromUtf8(f.meldung));
    }
    // a delivered position of another price kind is taken all the same
    const int nr = he._Position_Hinzufuegen(kopf, QStringLiteral(" 4711 "), QStringLiteral("5"), meldung);
    ASSERT_GT(nr, 0) << meldung.toStdString();
    // Position 4711/5 has price kind B, so generated lists leave it out. The system degree is
    // fetched here as well and gives 50, while the entered degree starts at 0.
    EXPECT_EQ(spalte(QStringLiteral("select AUFTRAGNR || '/' || AUFPOS || ':' || PREISART || ':' || FERTIGUNGSGRAD_SYSTEM "
                                    "|| ':' || FERTIGUNGSGRAD || ':' || SUCHNAME from INVENTUR_HE_LISTE where NUMMER = %1")
                         .arg(nr)),
              QStringLiteral("4711/5:B:50:0:MUSTER"));
    // The same position a second time is refused, so a list holds it once even when lines are
    // entered by hand.
    EXPECT_EQ(he._Position_Hinzufuegen(kopf, QStringLiteral("4711"), QStringLiteral("5"), meldung), -1);
    EXPECT_EQ(meldung, QStringLiteral("Die Auftragsnummer \"4711/5\" ist bereits in der Inventurzählliste vorhanden."));
    he._Zeile_Entfernen(nr);
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_HE_LISTE")).toInt(), 0);
}

// Stores a full set of counting data, then tries four sets with one bad value each and expects the
// line to stay untouched, and finally clears the optional fields.
TEST_F(Halbfertig, TheCountingDataOfALineIsStoredWholeOrNotAtAll)
{
    TInventurHE he(m_t);
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Zaehlung"));
    QString meldung;
    const int nr = he._Position_Hinzufuegen(kopf, QStringLiteral("4711"), QStringLiteral("2"), meldung);
    ASSERT_GT(nr, 0) << meldung.toStdString();
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Berg', 'Anna')"));
    // Employee 7 must be committed before the write, because employee numbers are checked against
    // PERSONAL.
    fest();
    // Casts give quantity and date a fixed form, and coalesce shows an empty field as a dash. One
    // null would otherwise turn the whole text into null.
    const QString zeile = QStringLiteral("select FERTIGUNGSGRAD || '|' || cast(ZAEHL_MENGE as numeric(9,2)) || '|' || "
                                         "coalesce(cast(INV_ERFASST_DATUM as varchar(24)), '-') || '|' || "
                                         "coalesce(PERSONAL_NR_1, '-') || '|' || coalesce(PERSONAL_NR_2, '-') || '|' || "
                                         "coalesce(PDA_GERAETE_ID, '-') from INVENTUR_HE_LISTE where NUMMER = %1")
                              .arg(nr);
    THEErfassung e;
    e.Fertigungsgrad = 60;
    e.Zaehlmenge = 2.5;
    e.Datum = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    e.PersonalNr1 = 7;
    e.Geraet = QStringLiteral(" MC-1 ");
    ASSERT_TRUE(he._Erfassung_Schreiben(nr, e));
    // The device name has lost its surrounding blanks, and the second employee, which was not set,
    // is stored empty.
    const QString gespeichert = QStringLiteral("60|2.50|2026-12-14 09:30:00.0000|7|-|MC-1");
    EXPECT_EQ(spalte(zeile), gespeichert);
    // any value out of range leaves the whole line as it was
    struct Fall {
        const char* was;
        std::function<void(THEErfassung&)> aendern;
    };
    // Each value lies just outside what is accepted: a degree above 100, a quantity below 0, an
    // employee missing from PERSONAL and a device name of 21 characters.
    for (const Fall& f : {Fall{"degree", [](THEErfassung& x) { x.Fertigungsgrad = 101; }},
                          Fall{"quantity", [](THEErfassung& x) { x.Zaehlmenge = -1; }},
                          Fall{"unknown employee", [](THEErfassung& x) { x.PersonalNr2 = 99; }},
                          Fall{"device name", [](THEErfassung& x) { x.Geraet = QString(21, QLatin1Char('X')); }}}) {
        THEErfassung x = e;
        // A valid change from 60 to 80 travels along, so a partial write would show in the
        // comparison. It has to come before aendern(), or it would overwrite the 101 of the first
        // case.
        x.Fertigungsgrad = 80;
        f.aendern(x);
        EXPECT_FALSE(he._Erfassung_Schreiben(nr, x)) << f.was;
        EXPECT_EQ(spalte(zeile), gespeichert) << f.was;
    }
    // no date, no employee, no device: stored empty
    ASSERT_TRUE(he._Erfassung_Schreiben(nr, THEErfassung{100, 3, QDateTime(), -1, 0, QStringLiteral("  ")}));
    // Employee -1 and 0 both end up empty, as does a device name made of blanks. A degree of
    // exactly 100 is still accepted.
    EXPECT_EQ(spalte(zeile), QStringLiteral("100|3.00|-|-|-|-"));
}

// Counts on for the life of the process. Only the export test draws from it, so its two files get
// the numbers 1 and 2.
int g_frisch = 0;
int frisch() { return ++g_frisch; }

// Exports one list for two devices and compares the files byte by byte. The hook set first
// replaces the source of fresh numbers, which makes the file names predictable.
TEST_F(Halbfertig, TheHandheldFileGoesToEveryDeviceWithTheOrderAsA4711P2)
{
    TInventurHE he(m_t);
    he.FrischeNummer = &frisch;
    // The umlaut in the title makes the Windows-1252 conversion visible: in UTF-8 it would take
    // two bytes and the comparison would fail.
    const int kopf = he._Kopf_Anlegen(QStringLiteral("Zählung HE"), QStringLiteral("HE"));
    ASSERT_TRUE(mv::testing::erledigt(he._ErzeugeInventurZaehlliste(kopf, THEAuswahl::BegonnenUndFertig)));
    fest();
    const QString ordner = mv::testing::ownTestDir();
    QString meldung;
    // A device name of blanks does not count, so the list is as good as empty and no file is named
    // in the result.
    EXPECT_TRUE(he._PDA_Export(ordner, {QStringLiteral(" ")}, kopf, meldung).isEmpty());
    EXPECT_EQ(meldung, QStringLiteral("Es liegen keine PDA-Geräte-Eintragungen in der INI-Datei vor."));
    const QStringList dateien = he._PDA_Export(ordner, {QStringLiteral("MDE1"), QStringLiteral("MDE2")}, kopf, meldung);
    ASSERT_EQ(dateien.size(), 2);
    // The name consists of device, list number and fresh number; each file draws a number of its
    // own.
    EXPECT_TRUE(dateien[0].endsWith(QStringLiteral("/MDE1_IVZLHE_%1_1.csv").arg(kopf)));
    EXPECT_TRUE(dateien[1].endsWith(QStringLiteral("/MDE2_IVZLHE_%1_2.csv").arg(kopf)));
    QFile a(dateien[0]), b(dateien[1]);
    // Opened without text mode, so the \r\n line ends are compared as they stand in the file.
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray inhalt = a.readAll();
    EXPECT_EQ(inhalt, b.readAll());
    const QString nr2 = spalte(QStringLiteral("select NUMMER from INVENTUR_HE_LISTE where AUFPOS = 2"));
    // Expected are five lines starting with #, the column titles and one row per list line in
    // order of position. The order column joins order and position: 4711 and 2 become A4711P2. The
    // year is today's, since _Kopf_Anlegen was given none. The text is put together from pieces
    // because each has its own placeholders starting at %1.
    EXPECT_EQ(inhalt, mv::text::toWin1252(
                          QStringLiteral("# VERSION = 2\r\n# KOPF_NUMMER = %1\r\n# TITEL = Zählung HE\r\n# TITEL_PDA = HE\r\n"
                                         "# JAHR = %2\r\n\"Kopf-Nummer\";\"Nummer (Barcode)\";\"AuftragNrPos\";"
                                         "\"Artikelnummer\";\"Teilebezeichnung\";\"Fertigungsgrad_System\"\r\n")
                                  .arg(kopf)
                                  .arg(QDate::currentDate().year())
                              + QStringLiteral("\"%1\";\"%2\";\"A4711P2\";\"W-2\";\"Welle\";\"38\"\r\n").arg(kopf).arg(nr2)
                              + QStringLiteral("\"%1\";\"%2\";\"A4711P3\";\"W-3\";\"Welle: 20 mm\";\"100\"\r\n")
                                    .arg(kopf)
                                    .arg(spalte(QStringLiteral("select NUMMER from INVENTUR_HE_LISTE where AUFPOS = 3")))));
}

} // namespace
