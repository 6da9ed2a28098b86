/*
 * Checks the lookups of the data module against a real test database: names, discounts, purchase
 * values, document numbers, process chains, payment terms, locks, holidays and two conversions. A
 * lookup answers with a TErgebnis, which holds either a value or a kind, a message and a detail
 * text. The tests insert rows, call the lookup and compare the answer, then check that berichte()
 * and m_boxen stayed empty and that the transaction used was ended. Failures are provoked by
 * pointing a query or procedure at a missing object, or the module at an unreachable database. The
 * moc include at the end belongs to the Q_OBJECT class defined here.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>

#include "fixture.h"
#include "core/data/testing/werterledigt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Adds the basic rows that the lookups need: two units, a currency, an account, a tax rate and a
// country. The expected numbers below depend on them, so another unit, for example, would change
// the count in QueryLookups.
class Nachschlagen : public DataGlobalTest {
protected:
    void SetUp() override
    {
        // Has to run first, since exec needs the database and the module that the base class sets
        // up.
        DataGlobalTest::SetUp();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
        // No number is given for the currency, yet ProcedureLookups asks for number 1 and expects
        // EUR.
        exec(QStringLiteral("insert into WAEHRUNG (KZ, BEZEICHNUNG, FAKTOR) values ('EUR', 'Euro', 1)"));
        exec(QStringLiteral("insert into KONTEN (NUMMER, KONTONR, TYP) values (3, 8400, 'VK-Umsatz')"));
        exec(QStringLiteral("insert into UST_SATZ (NUMMER, PROZENT, BEZEICHNUNG, UST_CODE) values (1, 19, '19 %', '9')"));
        exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG) values ('DE', 'Deutschland')"));
    }
};

TEST_F(Nachschlagen, ProcedureLookups)
{
    EXPECT_EQ(m_dg->_GLOB_GET_MEHBEZ(2).wert(), QStringLiteral("kg"));
    // An unknown number is not an error. The answer is a normal value, an empty text here and 0
    // for the account further down.
    EXPECT_EQ(m_dg->_GLOB_GET_MEHBEZ(99).wert(), QString());
    EXPECT_EQ(m_dg->_GLOB_GET_WAEHRKZ(1).wert(), QStringLiteral("EUR"));
    EXPECT_EQ(m_dg->_GLOB_GET_KONTO(3).wert(), 8400);
    EXPECT_EQ(m_dg->_GLOB_GET_KONTO(4).wert(), 0);
    // The outputs start with values that the lookup cannot return for this row, so the comparisons
    // below prove that they were written.
    int nr = -1;
    double satz = -1;
    QString code;
    EXPECT_TRUE(m_dg->_GLOB_GET_USTSATZ_DATA(1, nr, satz, code).wert());
    EXPECT_EQ(nr, 1);
    EXPECT_DOUBLE_EQ(satz, 19.0);
    EXPECT_EQ(code, QStringLiteral("9"));
    // The false is the value of the answer and means that there is no such rate. It has to be told
    // apart from a failed lookup, which the failure tests cover.
    EXPECT_FALSE(m_dg->_GLOB_GET_USTSATZ_DATA(2, nr, satz, code).wert());
    EXPECT_TRUE(berichte().isEmpty());
    // the procedures ran in private transactions; nothing stays open
    EXPECT_FALSE(m_tr->active());
}

TEST_F(Nachschlagen, CustomerDiscountOfADiscountGroup)
{
    // The discount of the group for everybody: no customer number, 5 percent, valid from 2020
    // without an end.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, RABATTGRUPPENR, KUNDENNR, WERT, GUELTIGVON) "
                        "values (1, 'R', 'A1', null, 5, '01.01.2020')"));
    // The discount of customer 10001 for the same group: 8 percent, but only for the year 2024.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, RABATTGRUPPENR, KUNDENNR, WERT, GUELTIGVON, GUELTIGBIS) "
                        "values (2, 'R', 'A1', '10001', 8, '01.01.2024', '31.12.2024')"));
    // Both rows are valid on this day, and the one of the customer wins over the general one.
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("10001"), QStringLiteral("A1"), QStringLiteral("15.06.2024")).wert(), 8.0);
    // The customer's row ended with 2024, so the general 5 applies again. Customer 10002, next,
    // has no row and gets the same 5.
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("10001"), QStringLiteral("A1"), QStringLiteral("15.06.2025")).wert(), 5.0);
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("10002"), QStringLiteral("A1"), QStringLiteral("15.06.2024")).wert(), 5.0);
    // Without a row for the group the discount is 0, and likewise for a day before the first row
    // becomes valid.
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("10001"), QStringLiteral("B2"), QStringLiteral("15.06.2024")).wert(), 0.0);
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("10001"), QStringLiteral("A1"), QStringLiteral("01.01.2019")).wert(), 0.0);
    // a customer number with leading zeros finds its own discount, not that
    // of the number without the zeros
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, RABATTGRUPPENR, KUNDENNR, WERT, GUELTIGVON) "
                        "values (3, 'R', 'A1', '00042', 7, '01.01.2020')"));
    // Together with row 3 this makes a pair that differs only in the leading zeros. If the
    // customer number were compared as a number, 00042 and 42 would be the same customer, and one
    // of the two checks below would fail.
    exec(QStringLiteral("insert into PREISE (NUMMER, TYP, RABATTGRUPPENR, KUNDENNR, WERT, GUELTIGVON) "
                        "values (4, 'R', 'A1', '42', 6, '01.01.2020')"));
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("00042"), QStringLiteral("A1"),
                                                                QStringLiteral("15.06.2024")).wert(),
                     7.0);
    EXPECT_DOUBLE_EQ(m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("42"), QStringLiteral("A1"),
                                                                QStringLiteral("15.06.2024")).wert(),
                     6.0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Nachschlagen, PurchasePositionValueAndCertifications)
{
    // 10 pieces at 5 make 50, less 10 percent is 45. The price unit of 0 acts like 1. In the next
    // line the price is per 100 pieces: 250 * 12 / 100 = 30.
    EXPECT_DOUBLE_EQ(m_dg->_Get_BestWert(QStringLiteral("ART-1"), QStringLiteral("A"), 10, 5, 0, 10, 1, 1).wert(), 45.0);
    EXPECT_DOUBLE_EQ(m_dg->_Get_BestWert(QStringLiteral("ART-1"), QStringLiteral("A"), 250, 12, 100, 0, 1, 1).wert(), 30.0);
    // material: the part number goes as an integer, 0 when it is not a number
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_Get_BestWert(QStringLiteral("M-7"), QStringLiteral("M"), 1, 1, 1, 0, 1,
                                                          1)));
    // The value alone would not show which part number was sent, so the parameter of the procedure
    // is read back after the call. "M-7" is not a number and becomes 0.
    EXPECT_EQ(m_dg->stpGet_Bestwert->paramByName(QStringLiteral("CTEILENR")).asString(), QStringLiteral("0"));
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_Get_BestWert(QStringLiteral(" 0042"), QStringLiteral("M"), 1, 1, 1, 0, 1,
                                                          1)));
    // The leading blank and the zeros are gone: " 0042" was converted to the integer 42 before it
    // was passed on.
    EXPECT_EQ(m_dg->stpGet_Bestwert->paramByName(QStringLiteral("CTEILENR")).asString(), QStringLiteral("42"));

    exec(QStringLiteral("insert into ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) values (1, 'ISO 9001')"));
    exec(QStringLiteral("insert into ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) values (2, 'ISO 14001')"));
    // The supplier's links are entered in the reverse order of the certificate numbers. The
    // expected text names certificate 1 first, so it follows neither the order of the links nor
    // the alphabet, where "ISO 14001" would come first.
    exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (1, 70, 2, '31.12.2030')"));
    exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR) values (2, 70, 1)"));
    exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR) values (3, 71, 1)"));
    EXPECT_EQ(m_dg->_Get_Zertifizierungen(70).wertOder(QStringLiteral("Fehler")), QStringLiteral("ISO 9001, ISO 14001"));
    // A supplier without certificates gets an empty text. The fallback "Fehler" would appear if
    // the lookup had failed, so the two cases cannot be confused.
    EXPECT_EQ(m_dg->_Get_Zertifizierungen(72).wertOder(QStringLiteral("Fehler")), QString());
    // Certificate 1 is used by suppliers 70 and 71, which makes 2. Number 3 is used by nobody and
    // gives a real 0.
    EXPECT_EQ(m_dg->_Zertifikat_Anzahl_Bezuege(1).wert(), 2);
    EXPECT_EQ(m_dg->_Zertifikat_Anzahl_Bezuege(3).wert(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Nachschlagen, ArchiveNumbersAndProcessChains)
{
    const int dok = m_dg->_Get_DMS_DokNummer().wert();
    EXPECT_GT(dok, 0);
    // Only the step from one call to the next is checked, because the first number depends on the
    // state of the database. Each call uses up a number.
    EXPECT_EQ(m_dg->_Get_DMS_DokNummer().wert(), dok + 1);
    const int gruppe = m_dg->_Get_DMS_GruppenNummer();
    EXPECT_EQ(m_dg->_Get_DMS_GruppenNummer(), gruppe + 1);

    // The first process has no target document. The second already points at offer 500, so that
    // document starts with a count of 1.
    exec(QStringLiteral("insert into VORGANG (NUMMER, VORGANG_ID) values (1, 1)"));
    exec(QStringLiteral("insert into VORGANG (NUMMER, VORGANG_ID, ZIEL_BELEG_ART, ZIEL_BELEG_NR) "
                        "values (2, 2, 'Angebot (Kunde)', '500')"));
    QPushButton knopf;
    m_dg->_Vorgang_Anzeigen(QStringLiteral("Angebot (Kunde)"), QStringLiteral("501"), &knopf);
    // For a document without a process the button keeps its plain caption and is disabled.
    EXPECT_EQ(knopf.text(), QStringLiteral("Vorgang"));
    EXPECT_FALSE(knopf.isEnabled());
    TVorgangZielBelegData d;
    // Selects the first process, the one that has no target yet, to be linked to offer 500 as
    // well.
    d.VorgangSatznummer = 1;
    d.BelegArt = QStringLiteral("Angebot (Kunde)");
    d.BelegNr = QStringLiteral("500");
    d.PosNr = 1;
    m_dg->_Vorgang_Ziel_Beleg_Setzen(d);  // not active: nothing
    // The count is still the 1 from the inserted row, which shows that the call with Aktiv unset
    // wrote nothing.
    EXPECT_EQ(m_dg->_Vorgang_Anzahl(QStringLiteral("Angebot (Kunde)"), QStringLiteral("500")), 1);
    // Now the same data is written. Processes 1 and 2 both point at offer 500, so the button shows
    // the count 2 and is enabled again.
    d.Aktiv = true;
    m_dg->_Vorgang_Ziel_Beleg_Setzen(d);
    m_dg->_Vorgang_Anzeigen(QStringLiteral("Angebot (Kunde)"), QStringLiteral("500"), &knopf);
    EXPECT_EQ(knopf.text(), QStringLiteral("Vorgang (2)"));
    EXPECT_TRUE(knopf.isEnabled());
    EXPECT_FALSE(m_dg->IBTrans_Temp->active());
    EXPECT_FALSE(m_dg->IBTransVorgang_SetZielBeleg->active());

    EXPECT_EQ(T_dataGlobal::_Vorgang_Belegart(0), QStringLiteral("Anfrage (Kunde)"));
    EXPECT_EQ(T_dataGlobal::_Vorgang_Belegart(5), QStringLiteral("Bestellung / Anfrage (Lieferant)"));
    // Valid indexes run from 0 to 5. Outside that range, on either side, the answer is an empty
    // text.
    EXPECT_EQ(T_dataGlobal::_Vorgang_Belegart(6), QString());
    EXPECT_EQ(T_dataGlobal::_Vorgang_Belegart(-1), QString());
    const QString text = T_dataGlobal::_Vorgang_Belegarten_Text(true);
    // With true the text begins with a line break, so that it can be attached to a sentence before
    // it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\nAnfrage (Kunde)\r\nAngebot (Kunde)\r\n")));
    // Six parts for the six document kinds. An extra line break at the start or the end would
    // produce a seventh, empty part.
    EXPECT_EQ(T_dataGlobal::_Vorgang_Belegarten_Text(false).split(QStringLiteral("\r\n")).size(), 6);
}

TEST_F(Nachschlagen, QueryLookups)
{
    // The code is found in spite of the blanks and the lower case, though the table holds "DE".
    EXPECT_TRUE(m_dg->_GLOB_GET_LANDKZ_Vorhanden(QStringLiteral(" de ")).wert());
    EXPECT_FALSE(m_dg->_GLOB_GET_LANDKZ_Vorhanden(QStringLiteral("AT")).wert());
    // The whole text, quotes included, is looked up as one value and no such country exists. Read
    // as part of the SQL, its condition would hold for every row and the answer would be true.
    EXPECT_FALSE(m_dg->_GLOB_GET_LANDKZ_Vorhanden(QStringLiteral("DE' or '1'='1")).wert());

    QStringList einheiten;
    EXPECT_EQ(m_dg->_Get_MEH_Strings(einheiten).wert(), 2);
    // Each entry holds the name and the number of the unit, separated by a tab, so the caller can
    // get back from the shown text to the number.
    EXPECT_EQ(einheiten, (QStringList{QStringLiteral("Stk\t1"), QStringLiteral("kg\t2")}));  // binary order

    exec(QStringLiteral("insert into BRIEFANREDEFORMEN (NUMMER, ANREDE, SORTIERUNG) values (1, 'Sehr geehrte Damen und Herren', 2)"));
    exec(QStringLiteral("insert into BRIEFANREDEFORMEN (NUMMER, ANREDE, SORTIERUNG) values (2, 'Hallo', 1)"));
    QComboBox box;
    // An old entry that must be gone afterwards. If the box were only added to, the count would be
    // 3.
    box.addItem(QStringLiteral("alt"));
    EXPECT_TRUE(m_dg->_Get_BriefanredeFormen(&box));
    ASSERT_EQ(box.count(), 2);
    // "Hallo" has the higher NUMMER but the lower SORTIERUNG, so the order comes from SORTIERUNG.
    EXPECT_EQ(box.itemText(0), QStringLiteral("Hallo"));
    EXPECT_FALSE(m_dg->ta_View->active());

    exec(QStringLiteral("insert into LAGER_KATEGORIEN (NUMMER, KURZ) values (1, 'KONSI')"));
    exec(QStringLiteral("insert into LAGER_KATEGORIEN (NUMMER, KURZ) values (2, 'NORMAL')"));
    // Both storage types belong to customer 10001. Only the category tells them apart, so a lookup
    // that filtered by customer alone would return "Hauptlager" too.
    exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, LAGER_KATEGORIE, NUMMER_KUNDE) values (1, 'KONSI', 10001)"));
    exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, LAGER_KATEGORIE, NUMMER_KUNDE) values (2, 'NORMAL', 10001)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, LAGERTYP) values (5, 'Konsi Halle 1', 1)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, LAGERTYP) values (6, 'Hauptlager', 2)"));
    // Only place 5 qualifies, because its type 1 has the category KONSI. As with the units, name
    // and number are separated by a tab. Customer 10002 has no type and gets an empty list, not an
    // error.
    EXPECT_EQ(m_dg->_Get_Konsignationslagerplaetze_Kunde(10001).wertOder({QStringLiteral("Fehler")}),
              QStringList{QStringLiteral("Konsi Halle 1\t5")});
    EXPECT_EQ(m_dg->_Get_Konsignationslagerplaetze_Kunde(10002).wertOder({QStringLiteral("Fehler")}), QStringList());
    EXPECT_FALSE(m_dg->IBTransactionTemp->active());
    // Prints the reports instead of only counting them, so that a failing run names the routine
    // and the text of the database.
    for (const FehlerBericht& b : berichte())
        ADD_FAILURE() << b.routine.toStdString() << ": " << b.fehlertext.toStdString() << " / " << b.meldung.toStdString();
}

// Each lookup answers a failure of the database with the message it used
// to show, shows nothing, and leaves no transaction running.
TEST_F(Nachschlagen, AFailingLookupAnswersItsMessageAndShowsNothing)
{
    // The procedure keeps its parameters and its transaction and only gets a name the database
    // does not have. The error thus comes from the database itself, at the point where a real one
    // would come from.
    const auto kaputt = [](mv::db::StoredProcedure* p) { p->setStoredProcName(QStringLiteral("GIBTS_NICHT")); };
    int nr = 0;
    double satz = 0;
    QString code;
    QStringList liste;
    QComboBox box;
    QDate d1, d2, d3;
    double z[6] = {};
    // One row per lookup: how to break it, how to call it, the message expected and the
    // transaction to check. The lambdas capture the variables above by reference, so those have to
    // be declared before the table and live as long as it does.
    const struct Fall {
        const char* name;
        std::function<void()> brechen;
        // Returns the common base of the answers. This lets lookups with different value types
        // share one table, since the value itself does not matter for a failure.
        std::function<TErgebnisBasis()> aufruf;
        QString meldung;
        mv::db::Transaction* transaktion;  // ended after the failure (or none)
    } faelle[] = {
        {"Rabatt", [&] { kaputt(m_dg->sprGlob_get_Kunden_Rabattgruppe_Rabatt); },
         [&] { return m_dg->_Glob_get_Kunden_Rabattgruppe_Rabatt(QStringLiteral("1"), QStringLiteral("A"), QString()); },
         QStringLiteral("Problem beim Ermitteln des Rabattes für den Kunden."), nullptr},
        {"MEHBEZ", [&] { kaputt(m_dg->sprGLOB_GET_MEHBEZ); }, [&] { return m_dg->_GLOB_GET_MEHBEZ(2); },
         QStringLiteral("Problem beim Ermitteln der Mengeneinheits-Bezeichnung."), nullptr},
        {"WAEHRKZ", [&] { kaputt(m_dg->sprGLOB_GET_WAEHRUNG); }, [&] { return m_dg->_GLOB_GET_WAEHRKZ(1); },
         QStringLiteral("Problem beim Ermitteln des Währungskennzeichens."), nullptr},
        {"KONTO", [&] { kaputt(m_dg->sprGLOB_GET_KONTO); }, [&] { return m_dg->_GLOB_GET_KONTO(3); },
         QStringLiteral("Problem beim Ermitteln des Kontos."), nullptr},
        {"USTSATZ", [&] { kaputt(m_dg->sprcGLOB_GET_USTSATZ_DATA); },
         [&] { return m_dg->_GLOB_GET_USTSATZ_DATA(1, nr, satz, code); },
         QStringLiteral("Fehler beim Ermitteln des MWST-Satzes!"), nullptr},
        {"MEH_Strings", [&] { m_dg->QMengenEinheit->setSql(QStringLiteral("select * from GIBTS_NICHT")); },
         [&] { return m_dg->_Get_MEH_Strings(liste); }, QStringLiteral("Fehler beim Ermitteln der Mengeneinheiten."),
         nullptr},
        {"Briefanrede", [&] { m_dg->qry_Get_BriefanredeFormen->setSql(QStringLiteral("select * from GIBTS_NICHT")); },
         [&] { return m_dg->_Get_BriefanredeFormen(&box); },
         QStringLiteral("Fehler beim Ausführen der Abfrage (Anredeformen ermitteln)."), m_dg->ta_View},
        {"ZahlZiel", [&] { m_dg->qryGetZahlZielData->setSql(QStringLiteral("select * from GIBTS_NICHT")); },
         [&] { return m_dg->_ZahlZiel_Get_data(1, QDate(2024, 1, 1), 10, d1, z[0], z[1], z[2], d2, z[3], z[4], z[5], d3); },
         QStringLiteral("Problem beim Ermitteln der Zahlungszieldaten."), nullptr},
        {"DMS_DokNummer", [&] { kaputt(m_dg->sp_DMS_Next_DokNr); }, [&] { return m_dg->_Get_DMS_DokNummer(); },
         QStringLiteral("Es konnte keine neue DMS-Dokumenten-Nummer gezogen werden:"), m_dg->ta_Exec},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Breaks only the lookup of this row, right before its call. Earlier rows stay broken, so
        // a row must not depend on a lookup that was broken before it.
        f.brechen();
        const TErgebnisBasis r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // The detail text is only required to be there. The message, by contrast, is fixed and is
        // compared in full.
        EXPECT_FALSE(r.Detail().isEmpty());
        // Rows with nullptr name no transaction, so there is nothing to check for them.
        if (f.transaktion)
            EXPECT_FALSE(f.transaktion->active());
    }
    // The failing unit lookup was given this list and must not have put anything into it.
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// A purchase value or a reference count that could not be read is an error,
// never a value of 0 the caller would save or act on.
TEST_F(Nachschlagen, AFailingValueIsNoZero)
{
    m_dg->stpGet_Bestwert->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    // These are the arguments that give 45 in the test of the purchase value, so the missing
    // procedure is the only reason for the error.
    const TErgebnis<double> wert =
        m_dg->_Get_BestWert(QStringLiteral("ART-1"), QStringLiteral("A"), 10, 5, 0, 10, 1, 1);
    EXPECT_EQ(wert.art(), TErgebnisBasis::Fehler);
    // Only the start is fixed. The message goes on after the line break, so an exact comparison
    // would not fit.
    EXPECT_TRUE(wert.Meldung().startsWith(QStringLiteral("Fehler beim Ermitteln des Bestellwerts.\r\n")));

    // the two counts on a database that cannot be reached
    mv::db::Database kaputt;
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    // From here on the module works with the unreachable database, for the count as well as for
    // the country lookup below.
    m_dg->setHauptDatenbank(&kaputt, m_tr.get());
    const TErgebnis<int> bezuege = m_dg->_Zertifikat_Anzahl_Bezuege(1);
    EXPECT_EQ(bezuege.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(bezuege.Meldung(), QStringLiteral("Problem beim Ermitteln der Anzahl der Bezüge auf Zertifikat."));
    // The detail starts with the number that was asked for, so the failing record can be
    // identified from the answer alone.
    EXPECT_TRUE(bezuege.Detail().startsWith(QStringLiteral("Zertifikat:1\r\n")));

    const TErgebnis<bool> land = m_dg->_GLOB_GET_LANDKZ_Vorhanden(QStringLiteral("DE"));
    // The real database has to be put back before the test ends: kaputt is a local variable and is
    // destroyed before the module is torn down.
    m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
    EXPECT_EQ(land.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(land.Meldung(), QStringLiteral("Problem beim Ermitteln ob Landeskennzeichen verfügbar ist."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// A lookup that answers: a failure of the database is its answer, nothing
// is reported, and its transaction is ended.
TEST_F(Nachschlagen, AFailingAnsweringLookupAnswersWithItsMessage)
{
    m_dg->qry_Get_KonsiLagerplaetze_Kunde->setSql(QStringLiteral("select * from GIBTS_NICHT"));
    const TErgebnis<QStringList> plaetze = m_dg->_Get_Konsignationslagerplaetze_Kunde(10001);
    EXPECT_EQ(plaetze.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(plaetze.Meldung(), QStringLiteral("Problem beim Ermitteln der kundenspezifischen Konsignationslagerplätze."));
    // The failing query must not leave its transaction open. The successful case checks the same
    // transaction in QueryLookups.
    EXPECT_FALSE(m_dg->IBTransactionTemp->active());
    m_dg->sprcZertifizierungen->setStoredProcName(QStringLiteral("GIBTS_NICHT"));
    const TErgebnis<QString> zertifikate = m_dg->_Get_Zertifizierungen(70);
    EXPECT_EQ(zertifikate.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zertifikate.Meldung(), QStringLiteral("Fehler beim Ermitteln der Zertifizierungen"));
    // The supplier number comes first in the detail, so the caller can show which record was
    // concerned.
    EXPECT_TRUE(zertifikate.Detail().startsWith(QStringLiteral("Lieferant: 70\r\n")));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Nachschlagen, NonWorkingDays)
{
    exec(QStringLiteral("insert into NICHTARBEITSTAGE (NUMMER, DATUM, BEMERKUNG) values (1, '27.12.2024', 'Betriebsferien')"));
    // Both days are ordinary weekdays, a Friday and a Monday. The difference in the answers
    // therefore comes from the row in the table and not from a weekend.
    EXPECT_TRUE(m_dg->_Ist_Nichtarbeitstag(QDate(2024, 12, 27)));
    EXPECT_FALSE(m_dg->_Ist_Nichtarbeitstag(QDate(2024, 12, 30)));
    EXPECT_FALSE(m_dg->ta_Exec->active());
}

TEST_F(Nachschlagen, PaymentTerms)
{
    // 14 days 3 %, 2nd month end from the 16th one more 2 %, net day 10 of the next month
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                        "SKONTOTAGE2, SKONTOZIELDEF2, SKONTOPROZENT2, NETTOTAGE, NETTOZIELDEF) "
                        "values (1, 'x', 14, 1, 3, 1, 2, 2, 10, 3)"));
    QDate sk1, sk2, netto;
    double p1, b1, r1, p2, b2, r2;
    // Calls the lookup with the fixed amount of 1000 and writes into the twelve-argument call's
    // output variables above, so each call overwrites the results of the one before.
    auto holen = [&](int nr, const QDate& datum) {
        return m_dg->_ZahlZiel_Get_data(nr, datum, 1000.0, sk1, p1, b1, r1, sk2, p2, b2, r2, netto);
    };
    EXPECT_TRUE(holen(1, QDate(2024, 1, 10)));
    // The first discount date is the invoice date plus 14 days: 10 January becomes 24 January. 3
    // percent of 1000 is 30, which leaves 970 to pay.
    EXPECT_EQ(sk1, QDate(2024, 1, 24));
    EXPECT_DOUBLE_EQ(p1, 3);
    EXPECT_DOUBLE_EQ(b1, 30);
    EXPECT_DOUBLE_EQ(r1, 970);
    // The invoice is dated before the 16th, so the second date is the end of the same month. 2
    // percent of 1000 is 20, which leaves 980.
    EXPECT_EQ(sk2, QDate(2024, 1, 31));
    EXPECT_DOUBLE_EQ(b2, 20);
    EXPECT_DOUBLE_EQ(r2, 980);
    // The net date is the 10th of the month after the invoice, not ten days after it.
    EXPECT_EQ(netto, QDate(2024, 2, 10));
    EXPECT_TRUE(holen(1, QDate(2024, 1, 20)));
    EXPECT_EQ(sk2, QDate(2024, 2, 29));  // from the 16th: one month end more

    // a payment term that does not exist: true, every output 0
    EXPECT_TRUE(holen(99, QDate(2024, 1, 10)));
    // The outputs still hold the dates and amounts of the call before. The lookup has to clear
    // them, or the caller would go on with the terms of another record.
    EXPECT_FALSE(sk1.isValid());
    EXPECT_FALSE(netto.isValid());
    EXPECT_EQ(p1, 0.0);
    EXPECT_EQ(r2, 0.0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Nachschlagen, CustomerLocks)
{
    // The customer has an order lock but no delivery lock, so a mix-up of the two columns would
    // turn both answers around.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, AUFTRAGSSPERRE, LIEFERSPERRE) values ('10001', 'A', 'J', 'N')"));
    EXPECT_TRUE(m_dg->_Kunde_Hat_Auftragssperre(10001));
    EXPECT_FALSE(m_dg->_Kunde_Hat_Liefersperre(10001));
    // A customer that does not exist counts as not locked.
    EXPECT_FALSE(m_dg->_Kunde_Hat_Auftragssperre(10002));
    EXPECT_FALSE(m_dg->ta_Kunde_Sperre->active());

    // the warning and the question are the window's to show
    const TErgebnis<> warnung = T_dataGlobal::_Kunde_Sperre_Meldung(10001, 1);
    // The second argument selects the lock that is named: 1 is the delivery lock, 0 the order
    // lock. The text is made without looking at the customer, since 10001 has no delivery lock in
    // this test. The caller has to check the lock first.
    EXPECT_EQ(warnung.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(warnung.Meldung(), QStringLiteral("Achtung: Kunde 10001 hat Liefersperre!"));
    const int boxen = m_boxen->count();
    const TErgebnis<> frage = T_dataGlobal::_Kunde_Sperre_Rueckfrage(10001, 0);
    // A question has its own kind, so the caller can tell it from the plain refusal above and
    // continue after a yes.
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Achtung: Kunde 10001 hat Auftragssperre!\r\n\r\n"
                                              "Möchten Sie den Vorgang dennoch fortsetzen?"));
    EXPECT_EQ(m_boxen->count(), boxen);
}

TEST_F(Nachschlagen, HolidaysByFederalState)
{
    using B = TBundesland;
    // The movable days follow from Easter. In 2024 Easter is 31 March, and 60 days later is 30
    // May, Corpus Christi. In 2008 it is 23 March, and 39 days later is 1 May, so Ascension Day
    // falls on Labour Day and its name is the one expected. Several dates appear with two states
    // to show that the answer depends on the state.
    const struct {
        QDate datum;
        B land;
        const char* name;  // nullptr: no holiday
    } faelle[] = {
        {QDate(2024, 5, 30), B::Berlin, nullptr},
        {QDate(2024, 5, 30), B::Bayern, "Fronleichnam"},
        {QDate(2024, 11, 1), B::Hamburg, "Allerheiligen"},
        {QDate(2024, 11, 1), B::KeinBundesland, "Allerheiligen"},
        {QDate(2008, 5, 1), B::Hessen, "Christi Himmelfahrt"},
        {QDate(2024, 1, 6), B::SachsenAnhalt, "Heilige 3 Könige"},
        {QDate(2024, 1, 6), B::Hessen, nullptr},
        {QDate(2024, 8, 15), B::Saarland, "Mariä Himmelfahrt"},
        {QDate(2024, 10, 31), B::Thueringen, "Reformationstag"},
        {QDate(2024, 10, 31), B::Bayern, nullptr},
        {QDate(2024, 10, 3), B::Bremen, "Tag der dt. Einheit"},
        {QDate(2024, 3, 29), B::Bayern, nullptr},  // Good Friday is not in this rule
    };
    for (const auto& f : faelle) {
        // Starts with an old text, because a day that is no holiday must also empty the name.
        QString name = QStringLiteral("alt");
        EXPECT_EQ(m_dg->_Feiertag(f.land, name, QDateTime(f.datum, QTime(0, 0))), f.name != nullptr)
            << f.datum.toString().toStdString();
        EXPECT_EQ(name, f.name ? QString::fromUtf8(f.name) : QString());
    }
    QString name;
    // Christmas Day is not recognised at 8:00. The comparison includes the time, so callers have
    // to pass the date at midnight.
    EXPECT_FALSE(m_dg->_Feiertag(B::Bayern, name, QDateTime(QDate(2024, 12, 25), QTime(8, 0))));  // with a time
    EXPECT_EQ(T_dataGlobal::_Ostersonntag(2025), QDate(2025, 4, 20));
    // 1981 and 1954 are the known exceptions of the Gauss formula for Easter. Without its
    // correction the formula gives 26 April 1981 and 25 April 1954, each one week too late.
    EXPECT_EQ(T_dataGlobal::_Ostersonntag(1981), QDate(1981, 4, 19));
    EXPECT_EQ(T_dataGlobal::_Ostersonntag(1954), QDate(1954, 4, 18));
}

// an EDI orders window that takes assignments over
class TFEDI_IN_Orders : public QObject, public EDI_IN_Orders_Uebernahme {
    Q_OBJECT
public:
    // Only notes the number, so a test can see whether the window was told, how often and for
    // which order.
    void _Zuordnung_Uebernehmen(const TrecEDI_IN_ORDERS& z) override { uebernommen << z.Nummer; }
    QList<int> uebernommen;
};

TEST_F(Nachschlagen, EdiOrderAssignment)
{
    TFEDI_IN_Orders fenster;
    TrecEDI_IN_ORDERS z;
    z.Nummer = 5;
    // The way back to the window: the module reports a completed assignment through this pointer,
    // so the window has to outlive the calls.
    z.Fenster = &fenster;
    const QString sql = QStringLiteral("update KUNDEN set NAME = :NAME where KUNDENNR = '1'");
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME) values ('1', 'alt')"));
    // not active
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_EDI_Auftrag_Zuordnen(z, sql,
                                                                  {{QStringLiteral("NAME"), QStringLiteral("neu")}})));
    // With Aktiv unset the call still succeeds, but the window is not told.
    EXPECT_TRUE(fenster.uebernommen.isEmpty());
    z.Aktiv = true;
    EXPECT_TRUE(mv::testing::erledigt(m_dg->_EDI_Auftrag_Zuordnen(z, sql,
                                                                  {{QStringLiteral("NAME"), QStringLiteral("neu")}})));
    // Told exactly once, with the number of the order. The update has been written as well, as the
    // next line shows.
    EXPECT_EQ(fenster.uebernommen, QList<int>{5});
    EXPECT_EQ(scalar(QStringLiteral("select NAME from KUNDEN")).toString(), QStringLiteral("neu"));
    EXPECT_FALSE(m_dg->IBTransEDI_Temp->active());

    // z is still active here, so only the broken SQL can keep the window from being told a second
    // time.
    const TErgebnis<> r = m_dg->_EDI_Auftrag_Zuordnen(z, QStringLiteral("update GIBTS_NICHT set X = 1"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("_EDI_Auftrag_Zuordnen()"));
    // The message holds just the routine name. What went wrong is in the detail, which repeats the
    // SQL before the rest of the text.
    EXPECT_TRUE(r.Detail().startsWith(
        QStringLiteral("Problem beim Ausführen der SQL:\r\nupdate GIBTS_NICHT set X = 1\r\n\r\n")));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(fenster.uebernommen.size(), 1);
    EXPECT_FALSE(m_dg->IBTransEDI_Temp->active());
}

TEST_F(Nachschlagen, ProformaConversion)
{
    // Invoice 1 has the proforma number 0 and must be left alone. Invoice 2 has a remark to be
    // kept, and invoice 3 has none, so its remark is null.
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, PROFORMA_RECHNR, BEMERKUNGINTERN) values (1, 0, 'a')"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, PROFORMA_RECHNR, BEMERKUNGINTERN) values (2, 90, 'b')"));
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, PROFORMA_RECHNR) values (3, 91)"));
    // unconfirmed: the question, nothing changed, nothing shown
    const TErgebnis<int> frage = m_dg->_Proforma_Umstellung(false);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(frage.Meldung().startsWith(QStringLiteral("Umstellung der Proforma-Rechnungen (A2880):\r\n\r\n")));
    EXPECT_TRUE(frage.Meldung().endsWith(QStringLiteral("Umstellung beginnen?")));
    // The unconfirmed call must leave the remark as it was. Only the call with true does the work.
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNGINTERN from RECHKOPF where RECHNR = 2")).toString(), QStringLiteral("b"));
    const TErgebnis<int> r = m_dg->_Proforma_Umstellung(true);
    // Stops the test when the conversion failed, since there would then be no value for *r to
    // read.
    ASSERT_TRUE(r);
    // The value is the number of invoices changed, numbers 2 and 3.
    EXPECT_EQ(*r, 2);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_FALSE(m_dg->IBTrans_Proforma->active());
    // The note is added on a new line after the existing remark.
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNGINTERN from RECHKOPF where RECHNR = 2")).toString(),
              QStringLiteral("b\r\naus Proforma-Rechnung 90"));
    // The null remark is treated as empty text. Joined in SQL as it is, null would make the whole
    // result null and the note would be lost.
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNGINTERN from RECHKOPF where RECHNR = 3")).toString(),
              QStringLiteral("\r\naus Proforma-Rechnung 91"));
    // The conversion only writes the remark. The proforma number stays in its column.
    EXPECT_EQ(scalar(QStringLiteral("select PROFORMA_RECHNR from RECHKOPF where RECHNR = 3")).toInt(), 91);
    EXPECT_EQ(scalar(QStringLiteral("select BEMERKUNGINTERN from RECHKOPF where RECHNR = 1")).toString(), QStringLiteral("a"));
}

} // namespace

#include "nachschlagen_test.moc"
