/*
 * Exercises the customer service T_dataKunde, and for failing reads also its supplier counterpart,
 * against a test database. The covered paths are finding the next free number, creating a
 * customer, single values, contact and address lookups, and the check for doubtful contacts. The
 * methods return a result that is a value, a refusal or an error; some fill variables of the
 * caller as well. They never show a box themselves in these tests, which m_boxen confirms.
 * Failures are forced with unreadable or overlong data, or by lending the transaction an
 * unconnected database and giving the real one back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "partners/daten/datakunde.h"
#include "partners/daten/datalieferant.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

// Unlike other fixtures this one stores no rows, so each test states the customers it needs;
// several rely on KUNDEN being empty at the start.
class Kunde : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_kunde = std::make_unique<T_dataKunde>();
    }
    void TearDown() override
    {
        // Released before the base class tears down, as it was created after the base class had
        // set up.
        m_kunde.reset();
        StammdatenTest::TearDown();
    }
    // Stores customers with nothing but a number and a search name. KUNDENNR is a text column,
    // hence the quotes around the number.
    void kunden(std::initializer_list<int> nummern)
    {
        for (int n : nummern)
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('%1', 'K%1')").arg(n));
    }
    std::unique_ptr<T_dataKunde> m_kunde;
};

TEST_F(Kunde, NextFreeNumber)
{
    // An expected number of 0 goes with warnung: a refusal holds no value, and wertOder(0) then
    // gives the 0.
    struct Fall {
        const char* name;
        std::vector<int> vorhanden;
        int von, bis;
        int erwartet;
        bool warnung;
    };
    // The search fills gaps only above the lowest number found in the range. With 20000, 20001 and
    // 20003 it gives 20002, but with 1005 and 1006 in 1000 to 1999 it gives 1007 and not 1000. If
    // the range holds no customer, its first number is taken, and without a range that is 1.
    const Fall faelle[] = {
        {"no customers, no range", {}, 0, 0, 1, false},
        {"no customers in the range", {5}, 20000, 29999, 20000, false},
        {"the first gap", {20000, 20001, 20003}, 20000, 29999, 20002, false},
        {"exhausted range", {20000, 20001, 20002, 20003}, 20000, 20003, 0, true},
        {"BIS 0 switches the range off", {3, 4}, 20000, 0, 5, false},
        {"no gap below the lowest number", {1005, 1006}, 1000, 1999, 1007, false},
        {"numbers outside the range do not count", {5, 30000}, 20000, 29999, 20000, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Without this the customers of the case before would count as well and shift the gaps.
        exec(QStringLiteral("delete from KUNDEN"));
        // Stored one by one, because kunden() takes an initializer_list and a vector cannot be
        // passed as one.
        for (int n : f.vorhanden)
            kunden({n});
        // The range is read from m_dg at the time of the call, so it can change from case to case
        // with the same m_kunde.
        m_dg->NRKREIS_KDNR_VON = f.von;
        m_dg->NRKREIS_KDNR_BIS = f.bis;
        const TErgebnis<int> r = m_kunde->_Kunde_Get_NextFreieNummer();
        EXPECT_EQ(r.wertOder(0), f.erwartet);
        // Both parts have to agree: a refusal of another kind, or with another range in its text,
        // does not count as the expected one. The range is written out because only the case 20000
        // to 20003 is exhausted.
        EXPECT_EQ(r.art() == TErgebnisBasis::Abgelehnt
                      && r.Meldung().contains(QStringLiteral("der Nummernkreis für Kunden ist erschöpft (20000-20003).")),
                  f.warnung);
    }
    EXPECT_TRUE(berichte().isEmpty());
    // the service answers; it shows nothing itself
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// A customer number the database cannot read as a number breaks the search:
// the answer is the error with the database's text, no number and no box.
TEST_F(Kunde, AFailingSearchForTheNextNumberIsTheErrorAndNoNumber)
{
    // The column accepts the text 'X1'; only the search, which needs the number in it, fails.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('X1', 'KX')"));
    const TErgebnis<int> r = m_kunde->_Kunde_Get_NextFreieNummer();
    // An error and not a refusal: an exhausted range is Abgelehnt, whereas a search that could not
    // be carried out is Fehler.
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der nächsten Kundennummer."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(Kunde, NumberRangeCheck)
{
    m_dg->NRKREIS_KDNR_VON = 20000;
    m_dg->NRKREIS_KDNR_BIS = 0;
    // With an upper end of 0 the range is switched off and each number passes, even 5, which lies
    // below the 20000 still set as the lower end.
    EXPECT_TRUE(m_kunde->_Kunde_Nummer_Im_Nummernkreis(5));
    m_dg->NRKREIS_KDNR_BIS = 29999;
    // Both ends belong to the range; 30000 is the first number beyond it.
    EXPECT_TRUE(m_kunde->_Kunde_Nummer_Im_Nummernkreis(20000));
    EXPECT_TRUE(m_kunde->_Kunde_Nummer_Im_Nummernkreis(29999));
    const TErgebnis<> r = m_kunde->_Kunde_Nummer_Im_Nummernkreis(30000);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Die angegebene Kundennummer liegt nicht im Bereich des\r\nNummernkreises (20000-29999)"));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Kunde, NewCustomerTakesTheNextNumberAndTheDefaultCountry)
{
    // Customer creation falls back to this country when none is passed, as in the first call
    // below.
    m_dg->DEFLAND = QStringLiteral("D");
    kunden({1, 2});
    // The town comes before the postcode in the argument list. All arguments are texts, so
    // swapping them would compile.
    EXPECT_EQ(m_kunde->_Kunde_Neu(QStringLiteral("Interessent"), QStringLiteral("Müller Blech"), QString(),
                                  QStringLiteral("Stuttgart"), QStringLiteral("70173"), QStringLiteral("Hauptstr. 1"),
                                  QStringLiteral("Zweigwerk"))
                  .wertOder(QString()),
              QStringLiteral("3"));
    // The search name is the name in capitals, including the umlaut. PLZ_ORT is put together from
    // country, postcode and town, and both locks start as N. A null in one of the columns would
    // make the whole text null.
    EXPECT_EQ(scalar(QStringLiteral("select SUCHNAME || '|' || ART || '|' || LAND || '|' || PLZ_ORT || '|' || "
                                    "LIEFERSPERRE || AUFTRAGSSPERRE from KUNDEN where KUNDENNR = '3'"))
                  .toString(),
              QStringLiteral("MÜLLER BLECH|Interessent|D|D 70173 Stuttgart|NN"));
    // an exhausted range creates nothing
    m_dg->NRKREIS_KDNR_VON = 1;
    // Customers 1 and 2 plus the new 3 fill the range 1 to 3 completely, so the next call finds
    // nothing free.
    m_dg->NRKREIS_KDNR_BIS = 3;
    const TErgebnis<QString> voll = m_kunde->_Kunde_Neu(QStringLiteral("Kunde"), QStringLiteral("X"), QStringLiteral("A"),
                                                        QString(), QString(), QString(), QString());
    EXPECT_EQ(voll.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(voll.Meldung().contains(QStringLiteral("der Nummernkreis für Kunden ist erschöpft (1-3).")));
    // Still the three from before: the refusal comes before anything is stored.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), 3);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Kunde, SingleValues)
{
    exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, LANDTYPNR) values ('A', 'Österreich', 2)"));
    // The customer's LAND 'A' leads to the row in LAND, which is where land type 2 and the country
    // name come from.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, LAND, SPRACHE) values ('7', 'SIEBEN', 'Kunde', "
                        "'A', 'EN')"));
    EXPECT_TRUE(m_kunde->_Kunde_Vorhanden(QStringLiteral("7")).wertOder(false));
    // The fallbacks are the opposite of the expected answer, so a failed read cannot pass for a
    // correct one.
    EXPECT_FALSE(m_kunde->_Kunde_Vorhanden(QStringLiteral("8")).wertOder(true));
    EXPECT_EQ(m_kunde->_Get_KundArt(QStringLiteral("7")).wertOder(QStringLiteral("?")), QStringLiteral("Kunde"));
    // A blank number gives an empty kind, not an error.
    EXPECT_EQ(m_kunde->_Get_KundArt(QStringLiteral(" ")).wertOder(QStringLiteral("?")), QString());
    // the number is a bound value: a text that would widen the statement
    // finds nothing instead of the first customer
    EXPECT_EQ(m_kunde->_Get_KundArt(QStringLiteral("0 or 1=1")).wertOder(QStringLiteral("?")), QString());
    EXPECT_EQ(m_kunde->_Kunde_GET_SUCHNAME(QStringLiteral("7")).wertOder(QStringLiteral("?")), QStringLiteral("SIEBEN"));
    EXPECT_EQ(m_kunde->_Kunde_Get_LANDTYPNR(QStringLiteral("7")).wertOder(-1), 2);
    // An unknown customer has land type 0; the -1 would mean the read had failed.
    EXPECT_EQ(m_kunde->_Kunde_Get_LANDTYPNR(QStringLiteral("8")).wertOder(-1), 0);
    EXPECT_EQ(m_kunde->_Kunde_Get_Sprache(QStringLiteral("7")).wertOder(QStringLiteral("?")), QStringLiteral("EN"));
    int typ = -1, nr = -1;
    QString name;
    // This one takes the number as an int and fills the caller's variables, while the lookups
    // above take text and return the value.
    EXPECT_TRUE(m_kunde->_Kunde_Get_Land(7, typ, name, nr));
    EXPECT_EQ(typ, 2);
    EXPECT_EQ(name, QStringLiteral("Österreich"));
    // Nothing is stored for this setting, and that is an empty answer rather than an error.
    EXPECT_EQ(m_kunde->_Get_Diversen_Kunden_Default().wertOder(QStringLiteral("?")), QString());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kunde, ContactAddressesOfTheProcedures)
{
    // The customer has both an e-mail address and a fax number, the first contact only an e-mail
    // address, the second only a fax number. So each contact lacks one of the two and shows the
    // fallback.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, EMAIL, FAX) values ('7', 'SIEBEN', 'info@sieben.de', "
                        "'0711 1')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, EMAIL) values (1, '7', 'Meier', 'Anna', "
                        "'anna@sieben.de')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME, FAX) values (2, '7', 'Huber', 'Max', "
                        "'0711 2')"));
    struct Fall {
        const char* name;
        const char* email;
        const char* fax;
    };
    // A contact is found by surname alone in any case, by first name and surname, or by surname,
    // comma and first name. Each value falls back on its own: for the first contact the e-mail is
    // the contact's, but the fax is the customer's 0711 1. An empty or unknown name gives both
    // values of the customer.
    const Fall faelle[] = {
        {"meier", "anna@sieben.de", "0711 1"},
        {"Anna Meier", "anna@sieben.de", "0711 1"},
        {"Huber, Max", "info@sieben.de", "0711 2"},
        {"", "info@sieben.de", "0711 1"},
        {"Niemand", "info@sieben.de", "0711 1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(m_kunde->_Kunde_Get_KundAspEMail(QStringLiteral("7"), QString::fromUtf8(f.name)).wertOder(QStringLiteral("?")),
                  QString::fromUtf8(f.email));
        EXPECT_EQ(m_kunde->_Kunde_Get_KundAspFaxnr(QStringLiteral("7"), QString::fromUtf8(f.name)).wertOder(QStringLiteral("?")),
                  QString::fromUtf8(f.fax));
    }
    // Without a customer number there is nothing to fall back to, so the answer is empty.
    EXPECT_EQ(m_kunde->_Kunde_Get_KundAspEMail(QString(), QStringLiteral("Meier")).wertOder(QStringLiteral("?")), QString());
    // Here the number is an int, and first name and surname are separate, in that order.
    EXPECT_EQ(m_kunde->_Ansprech_Get_EMail(7, QStringLiteral("Anna"), QStringLiteral("Meier")).wertOder(QStringLiteral("?")),
              QStringLiteral("anna@sieben.de"));
    EXPECT_EQ(m_kunde->_Ansprech_Get_Fax(7, QStringLiteral("Max"), QStringLiteral("Huber")).wertOder(QStringLiteral("?")), QStringLiteral("0711 2"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Kunde, MailAndFaxListsOfThePrintDialogs)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('7', 'SIEBEN')"));
    QStringList liste;
    // a customer without address and without contacts still gives its line
    EXPECT_EQ(m_kunde->_Ansprech_Get_EMailAdrs(QStringLiteral("7"), QString(), liste).wertOder(-1), 1);
    EXPECT_EQ(liste, QStringList{QStringLiteral("SIEBEN : ")});
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL) values (1, '7', 'Meier', 'm@x.de')"));
    // An empty e-mail address leaves a contact out just like a missing one, which the third
    // contact has. That is why the next call expects 2 lines: the customer and the first contact.
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, EMAIL) values (2, '7', 'Ohne', '')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FAX) values (3, '7', 'O''Brien', '1234')"));
    // Cleared so that the comparison sees only the lines of the next call.
    liste.clear();
    EXPECT_EQ(m_kunde->_Ansprech_Get_EMailAdrs(QStringLiteral("7"), QString(), liste).wertOder(-1), 2);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("SIEBEN : "), QStringLiteral("Meier : m@x.de")}));
    // a contact name with an apostrophe is a value, not part of the statement
    liste.clear();
    // The contact is searched by name in any case: "o'brien" finds the stored spelling, which the
    // line then shows. The count of 2 is the customer's own line and the contact's.
    EXPECT_EQ(m_kunde->_Ansprech_Get_Faxnrs(QStringLiteral("7"), QStringLiteral("o'brien"), liste).wertOder(-1), 2);
    EXPECT_EQ(liste.last(), QStringLiteral("O'Brien : 1234"));
    // Without a customer number not even the customer's line is given.
    EXPECT_EQ(m_kunde->_Ansprech_Get_EMailAdrs(QString(), QString(), liste).wertOder(-1), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kunde, Addresses)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT) values ('7', "
                        "'Sieben GmbH', 'Werk 1', 'Weg 1', 'D', '70173', 'Stuttgart')"));
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER, NAME, STRASSE, LAND, PLZ, ORT) values ('7', 4, 'Lager', "
                        "'Hof 2', 'D', '70174', 'Stuttgart')"));
    // The invoice address has its PLZ_ORT stored ready-made, while the delivery address above has
    // only country, postcode and town, from which the lookup has to build the line.
    exec(QStringLiteral("insert into KDRECHAD (KUNDENNR, NUMMER, NAME, STRASSE, PLZ_ORT) values ('7', 5, 'Buchhaltung', "
                        "'Post 3', 'D 70175 Stuttgart')"));
    QString name, bez, strasse, ort;
    // False means that no such address exists; a failed read would be an error. The fallback in
    // each call is the opposite of what is expected.
    EXPECT_TRUE(m_kunde->_Get_KdLiefAd(QStringLiteral("7"), 4, name, bez, strasse, ort).wertOder(false));
    EXPECT_EQ(name + QLatin1Char('|') + strasse + QLatin1Char('|') + ort, QStringLiteral("Lager|Hof 2|D 70174 Stuttgart"));
    EXPECT_FALSE(m_kunde->_Get_KdLiefAd(QStringLiteral("8"), 4, name, bez, strasse, ort).wertOder(true));
    // The variables still held address 4 of customer 7. They are emptied on a miss, so a caller
    // never prints the address read before.
    EXPECT_TRUE(name.isEmpty() && strasse.isEmpty());
    // Number 4 exists as a delivery address only; the two kinds are numbered and looked up
    // separately.
    EXPECT_FALSE(m_kunde->_Get_KdRechAd(QStringLiteral("7"), 4, name, bez, strasse, ort).wertOder(true));
    int nr = -1;
    // without a default the customer's own address, number 0 (or nothing)
    EXPECT_TRUE(m_kunde->_Get_KdRechAd_Vorgabe(QStringLiteral("7"), true, name, bez, strasse, ort, nr));
    EXPECT_EQ(name + QLatin1Char('|') + ort + QLatin1Char('|') + QString::number(nr),
              QStringLiteral("Sieben GmbH|D 70173 Stuttgart|0"));
    // With false the customer's own address is not used in place of the missing default. The call
    // still succeeds, only with an empty name.
    EXPECT_TRUE(m_kunde->_Get_KdRechAd_Vorgabe(QStringLiteral("7"), false, name, bez, strasse, ort, nr));
    EXPECT_EQ(name, QString());
    // Invoice address 5 exists, but it is not the default until the customer's row points to it.
    EXPECT_FALSE(m_kunde->_Check_Kunde_DefaultRechAdress_Gesetzt(QStringLiteral("7"), 5).wertOder(true));
    exec(QStringLiteral("update KUNDEN set DEFAULT_RECHNUNGSADRESSE = 5 where KUNDENNR = '7'"));
    // Now the stored default wins over the customer's own address, although true is passed again,
    // and the number returned is 5.
    EXPECT_TRUE(m_kunde->_Get_KdRechAd_Vorgabe(QStringLiteral("7"), true, name, bez, strasse, ort, nr));
    EXPECT_EQ(name + QLatin1Char('|') + ort + QLatin1Char('|') + QString::number(nr),
              QStringLiteral("Buchhaltung|D 70175 Stuttgart|5"));
    EXPECT_TRUE(m_kunde->_Check_Kunde_DefaultRechAdress_Gesetzt(QStringLiteral("7"), 5).wertOder(false));
    EXPECT_FALSE(m_kunde->_Check_Kunde_DefaultRechAdress_Gesetzt(QStringLiteral("7"), 6).wertOder(true));
    // address numbers: one source each, never twice
    const int l1 = m_kunde->_KdLiefAd_NextNummer();
    // Each call uses up a number, so the second is exactly one higher even though no address was
    // stored in between.
    EXPECT_EQ(m_kunde->_KdLiefAd_NextNummer(), l1 + 1);
    EXPECT_GT(m_kunde->_KdRechAd_NextNummer(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kunde, ContactCheckFindsNamelessAndDuplicateContacts)
{
    // A nullptr as first name is stored as null, an empty text as an empty text; both occur in the
    // data and must not upset the comparison.
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, const char*>> kontakte;  // name, first name (nullptr: NULL)
        bool warnung;
        const char* text;
    };
    // A duplicate needs the same surname and the same first name. The same surname with and
    // without a first name counts as two people.
    const Fall faelle[] = {
        {"different first names", {{"Meier", "Anna"}, {"Meier", ""}}, false, ""},
        {"the same person twice", {{"Meier", "Anna"}, {"Meier", "Anna"}}, true,
         "Es sind Ansprechpartner doppelt erfasst worden: Meier"},
        {"a contact without a name", {{"", nullptr}, {"Huber", "Max"}}, true,
         "Es sind Ansprechpartner ohne Namen erfasst worden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The check looks at all contacts of customer 7, so those of the case before have to go.
        // No row in KUNDEN is needed for it.
        exec(QStringLiteral("delete from ANSPRECH"));
        int nr = 0;
        for (const auto& [name, vorname] : f.kontakte)
            exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, VORNAME) values (%1, '7', '%2', %3)")
                     .arg(++nr)
                     .arg(QString::fromUtf8(name))
                     .arg(vorname ? QStringLiteral("'%1'").arg(QString::fromUtf8(vorname)) : QStringLiteral("null")));
        // The warning is the value of the result, and empty means that nothing was found. A failed
        // read gives "?", which fits neither the quiet case nor the expected texts.
        const QString warnung = m_kunde->_Check_KundAsp_DoppeltLeer(QStringLiteral("7")).wertOder(QStringLiteral("?"));
        EXPECT_EQ(!warnung.isEmpty(), f.warnung);
        if (f.warnung)
            EXPECT_TRUE(warnung.contains(QString::fromUtf8(f.text))) << warnung.toStdString();
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database the contact check of a customer or a supplier is the
// error with the database's text, no warning and no box.
TEST_F(Kunde, AFailingContactCheckIsTheErrorAndNoWarning)
{
    T_dataLieferant lieferant;
    struct Fall {
        const char* name;
        mv::db::Transaction* transaktion;
        std::function<TErgebnis<QString>()> pruefen;
    };
    // The customer check reads through ta_Exec, the supplier check through ta_Lesen. Lending the
    // unconnected database to the other transaction would leave the read working.
    const Fall faelle[] = {
        {"customer", m_kunde->ta_Exec, [&] { return m_kunde->_Check_KundAsp_DoppeltLeer(QStringLiteral("7")); }},
        {"supplier", lieferant.ta_Lesen, [&] { return lieferant._Check_LIefAsp_DoppeltLeer(10000); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        mv::db::Database ohneVerbindung;
        mv::db::Database* datenbank = f.transaktion->defaultDatabase();
        f.transaktion->setDefaultDatabase(&ohneVerbindung);
        const TErgebnis<QString> r = f.pruefen();
        // Restored before the assertion, which would otherwise leave the test with the transaction
        // pointing at a local that is about to be destroyed.
        f.transaktion->setDefaultDatabase(datenbank);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Prüfen der Ansprechpartner"));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// A customer the database refuses to store (a kind longer than its column)
// is the error with its text, not a silent stop, and no box.
TEST_F(Kunde, ACustomerThatCannotBeStoredIsTheError)
{
    // The kind is 30 letters long. The number search before the insert succeeds on an empty table,
    // so it is the insert that fails.
    const TErgebnis<QString> r = m_kunde->_Kunde_Neu(QString(30, QLatin1Char('K')), QStringLiteral("Zu lang"), QString(),
                                                     QString(), QString(), QString(), QString());
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Anlegen eines Kunden."));
    EXPECT_FALSE(r.Detail().isEmpty());
    // No half-stored customer may remain.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), 0);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database every single value, address and contact list of a
// customer or a supplier is the error with the text the user has always
// read, and nothing is shown.
TEST_F(Kunde, FailingReadsAreTheErrorWithTheirText)
{
    T_dataLieferant lieferant;
    // Targets for the methods that fill variables of the caller. The cases share them and their
    // contents are not checked, except for x, y and z after the loop.
    QString a, b, c, d;
    int x = 0, y = 0, z = 0;
    QImage bild;
    QStringList liste;
    const QString kd = QStringLiteral("7");
    // The message doubles as the name of the case in the trace, since it usually tells which
    // method failed.
    struct Fall {
        const char* meldung;
        mv::db::Transaction* transaktion;
        std::function<TErgebnis<>()> lesen;
    };
    T_dataKunde* k = m_kunde.get();
    // Each case ties the message to the transaction the method reads through. TErgebnis<>(...)
    // drops the value and keeps the kind and texts; methods that already return TErgebnis<> are
    // passed on as they are. The supplier's terms have to stay the last case, because other cases
    // also write to x and y and the sum after the loop depends on what the terms left there.
    const Fall faelle[] = {
        {"Problem beim Prüfen des angegebene Kunden auf Existenz im Kundenstamm", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Kunde_Vorhanden(kd)); }},
        {"Fehler beim Ermitteln des Kundensuchnamens!", k->ta_Exec, [&] { return TErgebnis<>(k->_Kunde_GET_SUCHNAME(kd)); }},
        {"Problem beim Ermitteln der Kundenart.", k->ta_Exec, [&] { return TErgebnis<>(k->_Get_KundArt(kd)); }},
        {"Fehler beim Ermitteln der Landtypnr des Kunden!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Kunde_Get_LANDTYPNR(kd)); }},
        {"Problem beim Öffnen der Kunden.", k->ta_Exec, [&] { return TErgebnis<>(k->_Kunde_Get_Sprache(kd)); }},
        {"Fehler beim Ermitteln der Flagge der Sprache.", k->ta_Exec,
         [&] { return k->_Sprache_Get_Flagge(bild, QStringLiteral("EN")); }},
        {"Fehler beim Ermitteln der eMail-Adresse von Kunde/Kunden-Ansprechp.!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Kunde_Get_KundAspEMail(kd, QString())); }},
        {"Fehler beim Ermitteln der Faxnummer von Kunde/Kunden-Ansprechp.!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Kunde_Get_KundAspFaxnr(kd, QString())); }},
        {"Fehler beim Ermitteln der E-Mail-Adresse!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Ansprech_Get_EMail(7, QStringLiteral("Anna"), QStringLiteral("Meier"))); }},
        {"Fehler beim Ermitteln der Faxnummer!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Ansprech_Get_Fax(7, QStringLiteral("Anna"), QStringLiteral("Meier"))); }},
        {"Fehler beim Ermitteln der eMail-Adressen!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Ansprech_Get_EMailAdrs(kd, QString(), liste)); }},
        {"Fehler beim Ermitteln der Faxnummern!", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Ansprech_Get_Faxnrs(kd, QString(), liste)); }},
        {"Problem beim Ermitteln des Kundenlandes.", k->ta_Exec, [&] { return k->_Kunde_Get_Land(7, x, a, y); }},
        {"Problem beim Ermitteln des Default-Diversen-Kunden aus den Systemeinstellungen.", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Get_Diversen_Kunden_Default()); }},
        {"Problem beim Ermitteln der Lieferadresse des Kunden.", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Get_KdLiefAd(kd, 1, a, b, c, d)); }},
        {"Problem beim Ermitteln der Rechnungsadresse des Kunden.", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Get_KdRechAd(kd, 1, a, b, c, d)); }},
        {"Problem beim Ermitteln der Vorgabe-Rechnungsadresse des Kunden.", k->ta_Exec,
         [&] { return k->_Get_KdRechAd_Vorgabe(kd, false, a, b, c, d, x); }},
        {"Problem beim Prüfen der Vorgabe-Rechnungsadresse.", k->ta_Exec,
         [&] { return TErgebnis<>(k->_Check_Kunde_DefaultRechAdress_Gesetzt(kd, 5)); }},
        {"Problem beim Ermitteln der Lieferantensperre.", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._Lieferant_Gesperrt(QStringLiteral("10000"))); }},
        {"Fehler beim Ermitteln der Anzahl d. Lieferantenbewertungen!", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._LIEFBEWERT_ANZAHL(TLiefBewertFilter{})); }},
        {"Fehler beim Ermitteln der eMail-Adressen!", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._Add_LiefAspEMailAdrs(10000, QString(), liste)); }},
        {"Fehler beim Ermitteln der Faxnummern von Lieferant!", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._Add_LiefAspFaxNrs(10000, QString(), liste)); }},
        {"Fehler beim Ermitteln der eMail-Adresse von Lieferant/Lieferant-Ansprechp.!", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._GET_LiefAspEMail(10000, QString())); }},
        {"Fehler beim Ermitteln der Faxnummer von Lieferant/Lieferant-Ansprechp.!", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._GET_LiefAspFaxnr(10000, QString())); }},
        {"Fehler beim Ermitteln der Rückliefermengen.", lieferant.ta_Exec,
         [&] { return TErgebnis<>(lieferant._Liefpos_Rueckliefermenge(1, 1)); }},
        {"Problem beim Ermitteln der Lieferantenbedingungen.", lieferant.ta_Lesen,
         [&] { return lieferant._Lieferant_Get_Bedingungen(10000, x, y, z); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        mv::db::Database ohneVerbindung;
        // The real database is saved anew in each round. Many cases share one transaction, so a
        // round that did not put it back would hand the unconnected database on to the next.
        mv::db::Database* datenbank = datenzugriff::gebunden(f.transaktion)->defaultDatabase();
        f.transaktion->setDefaultDatabase(&ohneVerbindung);
        // The data need not exist: the read fails before it could find out that there is no such
        // customer or supplier.
        const TErgebnis<> r = f.lesen();
        // Given back before the assertions, as ASSERT_EQ ends the test at the first failure and
        // ohneVerbindung lives only for this round.
        f.transaktion->setDefaultDatabase(datenbank);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    // the supplier's terms say "none" when they could not be read
    EXPECT_EQ(x + y + z, -3);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
