/*
 * Runs T_dataLieferant against the tables of a test database and compares its answers with rows
 * each test inserts itself. Answers come back as TErgebnis objects, so the tests look at the
 * value, at the kind (Abgelehnt for a refusal, Fehler for a database failure) and at the message
 * text. wertOder is given a fallback that differs from the expected value wherever a failed call
 * could otherwise pass as a success. The tests also check that the service opens no message box
 * and, in several places, that it files no report.
 */
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "partners/daten/datalieferant.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

// The base SetUp runs before the service object is made and the base TearDown after it is gone, so
// the object never outlives what the base sets up.
class Lieferant : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_lief = std::make_unique<T_dataLieferant>();
    }
    void TearDown() override
    {
        m_lief.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataLieferant> m_lief;
};

// Each case fills LIEFERST and asks for the lowest unused number from 10000 to 59999. With 10000,
// 10001 and 10003 present the answer is 10002; 5 and 60000 lie outside the range, so they neither
// shift the start nor count as used.
TEST_F(Lieferant, NextFreeNumberStaysInItsRange)
{
    struct Fall {
        const char* name;
        std::vector<int> vorhanden;
        bool bereichVoll;  // every number of 10000 to 59999 in use
        // 0 stands for the refusal, as it can't be a number of the range.
        int erwartet;
    };
    const Fall faelle[] = {
        {"no supplier", {}, false, 10000},
        {"the first gap", {10000, 10001, 10003}, false, 10002},
        {"one above the highest", {10000, 10001, 10002, 10003, 10004, 10005}, false, 10006},
        {"a number below the range", {5, 10000}, false, 10001},
        {"only numbers outside the range", {5, 60000}, false, 10000},
        {"exhausted", {}, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases share one fixture, so rows left over from the previous case would change the
        // next result.
        exec(QStringLiteral("delete from LIEFERST"));
        for (int n : f.vorhanden)
            exec(QStringLiteral("insert into LIEFERST (LIEFNR) values (%1)").arg(n));
        // The loop runs inside the database as one statement, which spares 50000 single inserts
        // from the client. This case leaves vorhanden empty, so no number is inserted twice.
        if (f.bereichVoll)
            exec(QStringLiteral("execute block as declare n integer = 10000; begin while (n <= 59999) do begin "
                                "insert into LIEFERST (LIEFNR) values (:n); n = n + 1; end end"));
        const TErgebnis<int> r = m_lief->_GET_LiefNextFreieNummer();
        EXPECT_EQ(r.wertOder(0), f.erwartet);
        // Comparing two truth values checks both directions: the exhausted case must be refused
        // with this text, and a case that yields a number must not be.
        EXPECT_EQ(r.art() == TErgebnisBasis::Abgelehnt
                      && r.Meldung().contains(QStringLiteral("Der Nummernkreis für Lieferanten ist erschöpft (10000-59999).")),
                  f.erwartet == 0);
    }
    // the service answers; it shows nothing itself
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database the search fails: the answer is the error with the
// database's text, no number and no box.
TEST_F(Lieferant, AFailingSearchForTheNextNumberIsTheErrorAndNoNumber)
{
    // This database object is never given a connection, so a query that runs through it can't
    // succeed.
    mv::db::Database ohneVerbindung;
    mv::db::Database* datenbank = m_lief->ta_Lesen->defaultDatabase();
    m_lief->ta_Lesen->setDefaultDatabase(&ohneVerbindung);
    const TErgebnis<int> r = m_lief->_GET_LiefNextFreieNummer();
    // The original database goes back in before the assertions. A failing ASSERT_EQ leaves the
    // test at once, and m_lief would then keep a pointer to the local ohneVerbindung after its
    // end.
    m_lief->ta_Lesen->setDefaultDatabase(datenbank);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Ermitteln der nächsten Lieferantennummer!"));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Lieferant, BlockConditionsAndContacts)
{
    // The three condition numbers differ, so a mix-up between the output parameters shows.
    // Supplier 10001 below gets only a number and a SUCHNAME, to test columns left unset.
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, GESPERRT, EMAIL, FAX, ZAHLZIELNR, LIEFERBEDNR, "
                        "VERSANDARTNR) values (10000, 'STAHL', 'J', 'info@stahl.de', '0711 9', 3, 4, 5)"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'ALU')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME, EMAIL) values (1, 10000, 'Meier', "
                        "'Anna', 'anna@stahl.de')"));
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME, EMAIL) values (2, 10000, 'Leer', "
                        "'', '')"));
    // The fallback is the opposite of the expected answer, here and in the next two checks, so a
    // call without a value fails the test. The third argument is more than a plain number and must
    // still not come back as blocked.
    EXPECT_TRUE(m_lief->_Lieferant_Gesperrt(QStringLiteral("10000")).wertOder(false));
    EXPECT_FALSE(m_lief->_Lieferant_Gesperrt(QStringLiteral("10001")).wertOder(true));
    EXPECT_FALSE(m_lief->_Lieferant_Gesperrt(QStringLiteral("10001 or 1=1")).wertOder(true));
    int bed = 0, art = 0, ziel = 0;
    EXPECT_TRUE(m_lief->_Lieferant_Get_Bedingungen(10000, bed, art, ziel));
    // The digits are joined in the order bed, art, ziel: LIEFERBEDNR 4, VERSANDARTNR 5, ZAHLZIELNR
    // 3.
    EXPECT_EQ(QString::number(bed) + QString::number(art) + QString::number(ziel), QStringLiteral("453"));
    // No supplier 4711 exists, yet the call has to succeed. The variables still hold 4, 5 and 3
    // from the call before, so a sum of -3 also proves that they were overwritten; -1 in each
    // gives it.
    EXPECT_TRUE(m_lief->_Lieferant_Get_Bedingungen(4711, bed, art, ziel));
    EXPECT_EQ(bed + art + ziel, -3);
    EXPECT_EQ(m_lief->_GET_LiefAspEMail(10000, QStringLiteral("Meier")).wertOder(QStringLiteral("?")), QStringLiteral("anna@stahl.de"));
    // The contact Leer has an empty EMAIL, so the supplier's own address is the answer. An empty
    // contact name in the next check leads to the supplier's own FAX in the same way.
    EXPECT_EQ(m_lief->_GET_LiefAspEMail(10000, QStringLiteral("Leer")).wertOder(QStringLiteral("?")), QStringLiteral("info@stahl.de"));
    EXPECT_EQ(m_lief->_GET_LiefAspFaxnr(10000, QString()).wertOder(QStringLiteral("?")), QStringLiteral("0711 9"));
    QStringList liste;
    // Two lines result from three candidates: the supplier's own line comes first, then Meier,
    // while Leer is left out for want of an address.
    EXPECT_EQ(m_lief->_Add_LiefAspEMailAdrs(10000, QString(), liste).wertOder(-1), 2);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("STAHL : info@stahl.de"), QStringLiteral("Meier : anna@stahl.de")}));
    liste.clear();
    // Supplier 10001 has no fax number and no contacts. Its own line is still written and counted,
    // with nothing after the colon, unlike the line of a contact without an address.
    EXPECT_EQ(m_lief->_Add_LiefAspFaxNrs(10001, QString(), liste).wertOder(-1), 1);
    EXPECT_EQ(liste, QStringList{QStringLiteral("ALU : ")});
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Two contacts of one supplier share the last name Meier, and only an equal first name makes them
// a duplicate. An empty string as the value means there is nothing to warn about.
TEST_F(Lieferant, ContactCheck)
{
    struct Fall {
        const char* name;
        const char* vorname2;
        bool warnung;
    };
    const Fall faelle[] = {{"same first name", "Anna", true}, {"other first name", "Berta", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("delete from ANSPRECH_LIEF"));
        exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME) values (1, 10000, 'Meier', 'Anna')"));
        exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME) values (2, 10000, 'Meier', '%1')")
                 .arg(QLatin1String(f.vorname2)));
        // The fallback is neither empty nor the expected text, so a call without a value fails
        // both cases.
        const QString warnung = m_lief->_Check_LIefAsp_DoppeltLeer(10000).wertOder(QStringLiteral("?"));
        EXPECT_EQ(!warnung.isEmpty(), f.warnung);
        if (f.warnung)
            EXPECT_TRUE(warnung.contains(QStringLiteral("Es sind Ansprechpartner doppelt erfasst worden: Meier")));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

// The three rows overlap on purpose: rows 1 and 2 share the supplier, rows 1 and 3 the article and
// the order number. A filter that drops one of its conditions therefore hits a different set of
// rows.
TEST_F(Lieferant, EvaluationsCountAndDelete)
{
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KENNZEICHEN, ARTIKELNR, DATUM, MELDUNG) values "
                        "(1, 10000, 5, 'A', 'ART1', '10.03.2024', 'J')"));
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KENNZEICHEN, ARTIKELNR, DATUM, MELDUNG) values "
                        "(2, 10000, 6, 'M', '17', '20.03.2024', 'N')"));
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KENNZEICHEN, ARTIKELNR, DATUM, MELDUNG) values "
                        "(3, 10001, 5, 'A', 'ART1', '10.04.2024', 'J')"));
    TLiefBewertFilter f;
    // An empty filter counts every row, whereas the delete below refuses the same filter.
    EXPECT_EQ(m_lief->_LIEFBEWERT_ANZAHL(f).wertOder(-1), 3);
    f.LiefNr = 10000;
    EXPECT_EQ(m_lief->_LIEFBEWERT_ANZAHL(f).wertOder(-1), 2);
    // The dates narrow the supplier filter still set: row 1 of 10 March falls before the 15th, row
    // 2 of 20 March remains.
    f.DatumVon = QDateTime(QDate(2024, 3, 15), QTime());
    f.DatumBis = QDateTime(QDate(2024, 3, 31), QTime());
    EXPECT_EQ(m_lief->_LIEFBEWERT_ANZAHL(f).wertOder(-1), 1);
    // no filter value at all deletes nothing
    const TErgebnis<> ohneFilter = m_lief->_LIEFBEWERT_LOESCHEN(TLiefBewertFilter());
    EXPECT_EQ(ohneFilter.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(ohneFilter.Meldung(),
              QStringLiteral("Es liegen keine definierten Kriterien für das Löschen einer Lieferantenbewertung vor."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 3);
    // a message text that would widen the statement is a value
    TLiefBewertFilter boese;
    boese.Meldung = QStringLiteral("J' or '1'='1");
    EXPECT_TRUE(mv::testing::erledigt(m_lief->_LIEFBEWERT_LOESCHEN(boese)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEWERT")), 3);
    // Both conditions must hold together. ART1 fits rows 1 and 3, supplier 10000 fits rows 1 and
    // 2, so only row 1 goes and the list reads 2,3.
    TLiefBewertFilter teil;
    teil.TeileNr = QStringLiteral("ART1");
    teil.LiefNr = 10000;
    EXPECT_TRUE(m_lief->_LIEFBEWERT_LOESCHEN(teil));
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from LIEFBEWERT")).toString(), QStringLiteral("2,3"));
    // a delete the database refuses is the error with its text, told to nobody; the rows stay
    exec(QStringLiteral("create exception E_BEWERTUNG_TEST 'Bewertung gesperrt'"));
    exec(QStringLiteral("create trigger LIEFBEWERT_TEST for LIEFBEWERT before delete as begin exception "
                        "E_BEWERTUNG_TEST; end"));
    TLiefBewertFilter alle;
    // Row 2 is the one row left for this supplier. The trigger fires per deleted row, so without a
    // match the delete would not reach the exception.
    alle.LiefNr = 10000;
    const TErgebnis<> gesperrt = m_lief->_LIEFBEWERT_LOESCHEN(alle);
    ASSERT_EQ(gesperrt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gesperrt.Meldung(), QStringLiteral("Fehler beim Löschen der Lieferantenbewertungen!"));
    EXPECT_TRUE(gesperrt.Detail().contains(QStringLiteral("Bewertung gesperrt"))) << gesperrt.Detail().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from LIEFBEWERT")).toString(), QStringLiteral("2,3"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
