// The contacts program link against a stand-in Kontakte.fdb: the program's
// command line, the link switched off without its Haupt.ini keys, and the
// import of an address as customer or supplier with its contact persons,
// the default country for an unknown one and the number written back; an
// import whose customer row fails goes no further.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "communication/contacts/daten/datakontakte.h"
#include "communication/contacts/fenster/fkontakteimport.h"
#include "communication/contacts/fenster/kontaktebefehle.h"
#include "components/grid/dbgrid.h"
#include "core/forms/listenfenster.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/kontakte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/testing/dienstetest.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace mv::testing;

// the contacts' registration of their interface, linked in
void Schnittstellen_Kontakte_Registrieren(TFormularRegister& r);

namespace {

// an open list of customers or suppliers, as the partners' lists are built
class TFKontakteZielliste : public TFListenfenster {
    Q_OBJECT
public:
    // Table and key column come in as parameters, so one class serves as customer list and as
    // supplier list.
    TFKontakteZielliste(const char* Tabelle, const char* Schluessel, QWidget* owner = nullptr)
        : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKontakteZielliste", "Partner");
        // For KUNDEN and KUNDENNR this gives "select T.KUNDENNR, T.SUCHNAME from KUNDEN T". The
        // names go into the text unquoted, so they have to be plain identifiers.
        Abfrage_Setzen(QStringLiteral("select T.%1, T.SUCHNAME from %2 T").arg(QLatin1String(Schluessel), QLatin1String(Tabelle)));
        Schluessel_Setzen(QLatin1String(Tabelle), QLatin1String(Schluessel));
        Spalte(QLatin1String(Schluessel), "Nummer");
        Spalte("SUCHNAME", "Suchname");
    }
};

class Kontakte : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs. It
        // therefore cannot rely on m_kdb being there.
        ASSERT_TRUE(m_dir.isValid());
        // the stand-in contacts database with the tables and columns the link uses
        const QString datei = m_dir.filePath(QStringLiteral("daten/Kontakte.fdb"));
        // The folder has to exist before the database file can be created in it.
        QDir().mkpath(m_dir.filePath(QStringLiteral("daten")));
        mv::db::Database::createDatabase(datei, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        m_kdb = std::make_unique<mv::db::Database>();
        m_kdb->setDatabaseName(datei);
        // Takes the connection parameters of the main database, so both connections are opened the
        // same way.
        m_kdb->setParams(m_db->params());
        m_kdb->open();
        // KUNDENNR is text and may be null; it takes the number that the import writes back.
        kexec(QStringLiteral("create table ADRESS (NUMMER integer not null primary key, SUCHNAME varchar(50), NAME "
                             "varchar(40), BEZEICH varchar(35), STRASSE varchar(80), ABTEILUNG varchar(35), PLZ "
                             "varchar(9), ORT varchar(45), LAND varchar(3), TELEFON varchar(25), FAX varchar(25), EMAIL "
                             "varchar(60), HOMEPAGE varchar(60), BEMERKUNG blob sub_type text, USERNAME varchar(40), "
                             "KUNDENNR varchar(15))"));
        kexec(QStringLiteral("create table ANSPRECH (ADRESSNR integer, NAME varchar(30), FUNKTION varchar(30), TELEFON "
                             "varchar(25), FAX varchar(25), EMAIL varchar(60), MOBILTEL varchar(25), ANREDE varchar(60), "
                             "BEMERKUNG blob sub_type text)"));
        // The country 'XY' is unknown on purpose, so that the import has to fall back to the
        // default country.
        kexec(QStringLiteral("insert into ADRESS (NUMMER, SUCHNAME, NAME, BEZEICH, STRASSE, PLZ, ORT, LAND, EMAIL, HOMEPAGE, "
                             "USERNAME) values (1, 'MAIER', 'Maier GmbH', 'Werkzeugbau', 'Weg 1', '70173', 'Stuttgart', "
                             "'XY', 'info@maier.de', 'www.maier.de', 'ANNA')"));
        // The opposite case: a known country and no contact persons.
        kexec(QStringLiteral("insert into ADRESS (NUMMER, SUCHNAME, NAME, LAND) values (2, 'ROTH', 'Roth KG', 'D')"));
        kexec(QStringLiteral("insert into ANSPRECH (ADRESSNR, NAME, FUNKTION, EMAIL) values (1, 'Max Maier', 'Einkauf', "
                             "'max@maier.de')"));
        kexec(QStringLiteral("insert into ANSPRECH (ADRESSNR, NAME, FUNKTION) values (1, 'Eva Maier', 'Chefin')"));
        // The default country that has to replace 'XY' in the imported row.
        exec(QStringLiteral("update SYSTEM set DEFLAND = 'D'"));
        m_k = std::make_unique<T_dataKontakte>();
        // The module gets a plain pointer; the database stays with the fixture and has to outlive
        // the module.
        m_k->Kontakte_DB_Setzen(m_kdb.get());
        // the commands with their dialogs, as the contacts windows install them
        T_dataKontakte::_Befehle_Setzen(_Kontakte_Befehle());
    }
    // The order matters: first the commands, then the module that uses the contacts database, then
    // the database itself.
    void TearDown() override
    {
        // The commands are set on the class and not on m_k, so they would stay in place for the
        // next test.
        T_dataKontakte::_Befehle_Setzen({});
        m_k.reset();
        // Null if SetUp ended early, before the database was made.
        if (m_kdb)
            m_kdb->dropDatabase();
        m_kdb.reset();
        StammdatenTest::TearDown();
    }
    // Runs one statement on the contacts database in a transaction of its own. It commits at the
    // end, since the module reads in other transactions and would not see uncommitted rows.
    void kexec(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_kdb.get());
        TransaktionsWaechter w(&t, TransaktionsBeginn::Neu);
        datenzugriff::ausfuehren(&t, sql);
        w.festschreiben();
    }
    // Reads one value from the contacts database as text. A new transaction for each read makes
    // sure that it sees what the module has committed just before.
    QString kwert(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_kdb.get());
        TransaktionsWaechter w(&t, TransaktionsBeginn::Neu);
        const QString s = datenzugriff::wert(&t, sql).toString();
        w.festschreiben();
        return s;
    }
    // The order of the members counts: they are destroyed from the bottom up, so the module goes
    // before the database and the database before the folder that holds its file.
    QTemporaryDir m_dir;
    std::unique_ptr<mv::db::Database> m_kdb;
    std::unique_ptr<T_dataKontakte> m_k;
};

TEST_F(Kontakte, TheProgramStartsWithLoginAndNumberButWithoutItsPassword)
{
    // Keeps the programs and arguments of the starts, which the checks below read back.
    AufzeichnenderStarter starter;
    // without the Haupt.ini keys the link is off and nothing starts
    EXPECT_EQ(m_k->_Kontakte_Starten(QStringLiteral("10010")).Meldung(),
              QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein entsprechender INI-Eintrag."));
    m_k->_Call_Kontakte(0);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein entsprechender INI-Eintrag."));
    // Neither the returned refusal nor the one shown in a box may have led to a start.
    EXPECT_TRUE(starter.programme.isEmpty());

    QFile programm(m_dir.filePath(QStringLiteral("kontakte")));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    programm.write("#!/bin/sh\n");
    programm.close();
    // The file gets the execute right, so that path and name lead to something that can be
    // started.
    programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_k->KontaktePfad = m_dir.path();
    m_k->KontakteExeName = QStringLiteral("kontakte");
    // A global value, set only around the two starts and emptied before the checks.
    Param_Passwort = QStringLiteral("geheim");
    ASSERT_TRUE(m_k->_Kontakte_Starten(QStringLiteral("10010")).ok());
    m_k->_Call_Kontakte(0);
    Param_Passwort.clear();
    // Two starts are expected: the one with 10010 has the user and the customer number, the one
    // with 0 only the user, since 0 stands for no number.
    ASSERT_EQ(starter.argumente.size(), 2);
    // The blank before the slash shows that the number is an argument of its own and comes last.
    EXPECT_TRUE(starter.argumente[0].join(QLatin1Char(' ')).endsWith(QStringLiteral(" /KDNR10010")));
    EXPECT_EQ(starter.argumente[0], (QStringList{QStringLiteral("/UTESTER"), QStringLiteral("/KDNR10010")}));
    EXPECT_EQ(starter.argumente[1], QStringList{QStringLiteral("/UTESTER")});
    // The password must reach the program neither through the arguments nor through the
    // environment.
    EXPECT_FALSE(starter.argumente[0].join(QLatin1Char(' ')).contains(QStringLiteral("geheim")));
    EXPECT_FALSE(qEnvironmentVariableIsSet("KONTAKTE_PASSWORT"));

    // without the windows' commands the program starts without a word and nothing is imported
    T_dataKontakte::_Befehle_Setzen({});
    m_k->KontakteExeName.clear();
    // The boxes shown above are already counted, so the check compares with this number and not
    // with zero.
    const int boxen = m_boxen->count();
    m_k->_Call_Kontakte(0);
    EXPECT_EQ(m_k->_Import_Kunde(), 0);
    EXPECT_EQ(m_boxen->count(), boxen);
}

// The main menu and other areas start the program through the contacts'
// interface, on the program's one contacts module: off without its settings,
// then with the number given (0: none).
TEST_F(Kontakte, TheInterfaceStartsTheProgramOnTheNumberGiven)
{
    AufzeichnenderStarter starter;
    // The interface looks up its module in the register, so this test does not use m_k but the
    // module made there.
    Formularregister().modulRegistrieren<T_dataKontakte>(QStringLiteral("T_dataKontakte"));
    Schnittstellen_Kontakte_Registrieren(Formularregister());
    Schnittstelle<IKontakte>().Kontakte_Aufrufen(0);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Kontakte ist nicht aktiviert.\r\nMöglicherweise fehlt ein entsprechender INI-Eintrag."));
    EXPECT_TRUE(starter.programme.isEmpty());

    QFile programm(m_dir.filePath(QStringLiteral("kontakte")));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    programm.write("#!/bin/sh\n");
    programm.close();
    programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Fetches the module on which the interface works. The settings have to be made on this one;
    // on m_k they would have no effect on the calls below.
    auto* m = qobject_cast<T_dataKontakte*>(Formularregister().modul(QStringLiteral("T_dataKontakte")));
    ASSERT_NE(m, nullptr);
    m->KontaktePfad = m_dir.path();
    m->KontakteExeName = QStringLiteral("kontakte");
    Schnittstelle<IKontakte>().Kontakte_Aufrufen(10010);
    Schnittstelle<IKontakte>().Kontakte_Aufrufen(0);
    ASSERT_EQ(starter.argumente.size(), 2);
    EXPECT_EQ(starter.argumente[0], (QStringList{QStringLiteral("/UTESTER"), QStringLiteral("/KDNR10010")}));
    EXPECT_EQ(starter.argumente[1], QStringList{QStringLiteral("/UTESTER")});
    // The registers outlive the test, so everything entered above is taken out again: first the
    // interface, then its module, then the registered class.
    Schnittstellen().entfernen(QLatin1String(IKontakte::Name));
    delete m;
    Formularregister().modulEntfernen(QStringLiteral("T_dataKontakte"));
}

TEST_F(Kontakte, AnAddressBecomesACustomerWithItsContactsAndTheNumberGoesBack)
{
    // The filter finds MAIER with small letters and leaves out ROTH.
    const TErgebnis<QList<QVariantMap>> liste = m_k->_Adressen_Lesen(QStringLiteral("ma"));
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 1);
    EXPECT_EQ(liste->first().value(QStringLiteral("USERNAME")).toString(), QStringLiteral("ANNA"));

    QStringList fehler;
    // The list takes the problems that do not stop the import; the calls further down leave this
    // argument out.
    const TErgebnis<int> r = m_k->_Adresse_Als_Kunde(1, 10010, &fehler);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_TRUE(fehler.isEmpty());
    // One comparison covers six columns. In SQL a null in any of them makes the whole chain null,
    // so it also proves that none was left empty. The "D" is the default country in place of 'XY'.
    EXPECT_EQ(scalar(QStringLiteral("select SUCHNAME || '|' || NAME || '|' || BEZEICHNUNG || '|' || LAND || '|' || "
                                    "WEBADRESSE || '|' || EMAIL from KUNDEN where KUNDENNR = '10010'"))
                  .toString(),
              QStringLiteral("MAIER|Maier GmbH|Werkzeugbau|D|www.maier.de|info@maier.de"));
    // The date of entry has no counterpart in the address; the import sets it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '10010' and DATUM_ERFASST is not null")), 1);
    // Both contact persons of address 1 came along, and each has a number greater than 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH where KUNDENNR = '10010' and NR > 0")), 2);
    EXPECT_EQ(kwert(QStringLiteral("select KUNDENNR from ADRESS where NUMMER = 1")), QStringLiteral("10010"));
    // The way back from the customer number to the address works only through the number just
    // written; an unknown number gives 0.
    EXPECT_EQ(m_k->_Get_AdressNummer(10010), 1);
    EXPECT_EQ(m_k->_Get_AdressNummer(99), 0);

    // no contact persons: the customer row and the back-link only
    ASSERT_TRUE(m_k->_Adresse_Als_Kunde(2, 10020).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '10020'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH where KUNDENNR = '10020'")), 0);
    EXPECT_EQ(kwert(QStringLiteral("select KUNDENNR from ADRESS where NUMMER = 2")), QStringLiteral("10020"));
    // and the same as supplier
    ASSERT_TRUE(m_k->_Adresse_Als_Lieferant(2, 70002).ok());
    // The name "Roth KG" and the country "D", joined without a separator.
    EXPECT_EQ(scalar(QStringLiteral("select NAME || LAND from LIEFERST where LIEFNR = 70002")).toString(),
              QStringLiteral("Roth KGD"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH_LIEF where LIEFERANT = 70002")), 0);
    // Customers and suppliers share this one column, so the later import as supplier replaces the
    // 10020 written before.
    EXPECT_EQ(kwert(QStringLiteral("select KUNDENNR from ADRESS where NUMMER = 2")), QStringLiteral("70002"));
}

// An imported customer or supplier shows in the open lists of its kind
// without a reload.
TEST_F(Kontakte, AnImportedPartnerShowsInTheOpenListsOfItsKind)
{
    // Both lists are open before the import, so a new row can only come from the notice of the
    // change. They are given back with free() at the end.
    auto* kunden = mv::vcl::createForm<TFKontakteZielliste>("KUNDEN", "KUNDENNR");
    auto* lieferanten = mv::vcl::createForm<TFKontakteZielliste>("LIEFERST", "LIEFNR");
    kunden->show();
    lieferanten->show();
    ASSERT_EQ(kunden->grd_Liste->Count(), 0);
    ASSERT_TRUE(m_k->_Adresse_Als_Kunde(2, 10020).ok());
    ASSERT_EQ(kunden->grd_Liste->Count(), 1);
    EXPECT_EQ(kunden->grd_Liste->GetAsStringByIndex(0, QStringLiteral("SUCHNAME")), QStringLiteral("ROTH"));
    // The customer import must not reach the list of suppliers.
    EXPECT_EQ(lieferanten->grd_Liste->Count(), 0);
    ASSERT_TRUE(m_k->_Adresse_Als_Lieferant(2, 70002).ok());
    EXPECT_EQ(lieferanten->grd_Liste->Count(), 1);
    // a failed import tells nobody
    EXPECT_FALSE(m_k->_Adresse_Als_Kunde(1, 10020).ok());
    // 10020 is already taken by the import above, so the customer row fails and the list keeps its
    // one row.
    EXPECT_EQ(kunden->grd_Liste->Count(), 1);
    kunden->free();
    lieferanten->free();
}

TEST_F(Kontakte, AFailedCustomerRowStopsTheImport)
{
    // This row occupies the number, so the insert of the import hits the key.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10010', 'SCHON DA')"));
    const TErgebnis<int> r = m_k->_Adresse_Als_Kunde(1, 10010);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler bei der Übernahme der Adressdaten für Kunde MAIER."));
    // The customer row comes first, and its failure stops the rest: no contact persons are stored
    // and no number goes back. In the address the column is still null, which coalesce turns into
    // an empty text.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH where KUNDENNR = '10010'")), 0);
    EXPECT_EQ(kwert(QStringLiteral("select coalesce(KUNDENNR, '') from ADRESS where NUMMER = 1")), QString());
    // an address that is gone imports nothing
    EXPECT_EQ(m_k->_Adresse_Als_Kunde(99, 10011).art(), TErgebnisBasis::Abgebrochen);
}

// A country check that fails takes nobody over with the firm's default in
// place of the address's country: the error with its text, nothing shown.
TEST_F(Kontakte, AFailedCountryCheckStopsTheImport)
{
    // LAND is replaced by a table whose KENNZEICH divides by zero as soon as a row is read. That
    // is why one row has to be inserted: on an empty table the check would run without an error.
    dropTableWithDependents(QStringLiteral("LAND"));
    exec(QStringLiteral("create table LAND (NUMMER integer, KENNZEICH computed by (1 / 0))"));
    exec(QStringLiteral("insert into LAND (NUMMER) values (1)"));
    const TErgebnis<int> r = m_k->_Adresse_Als_Kunde(1, 10010);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln ob Landeskennzeichen verfügbar ist."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '10010'")), 0);
    // The check comes before the first write, so neither database has changed.
    EXPECT_EQ(kwert(QStringLiteral("select coalesce(KUNDENNR, '') from ADRESS where NUMMER = 1")), QString());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Kontakte, TheImportWindowPicksAnAddressAndCancellingImportsNothing)
{
    Formularregister().modulSetzen(QStringLiteral("T_dataKontakte"), m_k.get());
    Formularregister().registrieren<TFKontakteImport>(QStringLiteral("TFKontakteImport"));
    // The driver acts in place of the user as soon as a form opens modally. The cast on the
    // reference throws if another form than the import window comes up.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto& d = dynamic_cast<TFKontakteImport&>(f);
        // Without a filter both addresses are listed.
        EXPECT_EQ(d.lv_Adressen->topLevelItemCount(), 2);
        d.btn_Abbrechen->click();
    });
    // A cancelled import gives 0 as its number, and no customer is stored.
    EXPECT_EQ(m_k->_Import_Kunde(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), 0);

    // the filter narrows the list; the number is typed
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto& d = dynamic_cast<TFKontakteImport&>(f);
        d.ed_Suchname->setText(QStringLiteral("ro"));
        // In a lambda ASSERT leaves only the lambda: with a wrong list the import button is not
        // clicked, and the test goes on behind the dialog.
        ASSERT_EQ(d.lv_Adressen->topLevelItemCount(), 1);
        EXPECT_EQ(d.lv_Adressen->topLevelItem(0)->text(1), QStringLiteral("Roth KG"));
        d.btn_Importieren->click();
    });
    // The "No" answers the question that comes before the input box, so the number is typed and
    // not taken over. Both answers have to be ready before the call.
    m_boxen->answer(mv::vcl::mrNo);
    m_boxen->answerInput(QStringLiteral("70005"));
    EXPECT_EQ(m_k->_Import_Lieferant(), 70005);
    EXPECT_EQ(scalar(QStringLiteral("select SUCHNAME from LIEFERST where LIEFNR = 70005")).toString(), QStringLiteral("ROTH"));

    // a typed text that is no number ends the import
    m_boxen->answer(mv::vcl::mrNo);
    // The driver from above is still set, so the window picks ROTH again and only the number
    // differs.
    m_boxen->answerInput(QStringLiteral("x1"));
    EXPECT_EQ(m_k->_Import_Lieferant(), 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben keine gültige Zahl eingegeben.\r\nDer Import wird abgebrochen."));
    mv::vcl::Form::setModalDriver(nullptr);
    // Empties the register while m_k is still alive, so that no entry points to it after TearDown.
    Formularregister().leeren();
}

} // namespace

#include "kontakte_test.moc"

TEST_F(Kontakte, EventsOfAnAddressAreReadOrTheFailureIsTold)
{
    // no address: nothing is read
    QVariantMap r = m_k->_Vorgaenge_Lesen(0, 0, false);
    EXPECT_TRUE(r.value(QStringLiteral("Zeilen")).toList().isEmpty());
    // The key "Fehler" is absent when nothing went wrong, so a caller can ask for it with
    // contains().
    EXPECT_FALSE(r.contains(QStringLiteral("Fehler")));
    // a contacts database without the events procedure: the database's text, no rows
    r = m_k->_Vorgaenge_Lesen(1, 1, true);
    EXPECT_TRUE(r.value(QStringLiteral("Zeilen")).toList().isEmpty());
    // The name of the procedure has to appear in the text, which shows that the database's own
    // message is passed on.
    EXPECT_TRUE(r.value(QStringLiteral("Fehler")).toString().contains(QStringLiteral("GET_AKTREA_ZUSAMMEN"),
                                                                       Qt::CaseInsensitive))
        << r.value(QStringLiteral("Fehler")).toString().toStdString();
}

namespace {

// Qt takes the message handler as a plain function without any context, so the lines are collected
// in a static list that handler and test share.
QStringList& protokoll()
{
    static QStringList zeilen;
    return zeilen;
}

void protokollieren(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    // Only warnings are kept; debug output during the call does not count.
    if (art == QtWarningMsg)
        protokoll() << text;
}

} // namespace

// Without the windows' commands there is no box to tell a start that
// failed: the program's log has it, and still no box opens.
TEST_F(Kontakte, WithoutTheWindowsAFailedStartGoesToTheLog)
{
    T_dataKontakte::_Befehle_Setzen({});
    AufzeichnenderStarter starter;
    // The list is static and may hold lines from before.
    protokoll().clear();
    const int boxen = m_boxen->count();
    const QtMessageHandler vorher = qInstallMessageHandler(protokollieren);
    m_k->_Call_Kontakte(10010);
    // The former handler is put back directly after the call and before the checks, so a failing
    // ASSERT cannot leave this one installed.
    qInstallMessageHandler(vorher);
    EXPECT_EQ(m_boxen->count(), boxen);
    EXPECT_TRUE(starter.programme.isEmpty());
    // Exactly one warning is expected, so any further Qt warning during the call also fails the
    // test.
    ASSERT_EQ(protokoll().size(), 1);
    EXPECT_TRUE(protokoll().first().startsWith(QStringLiteral("T_dataKontakte._Call_Kontakte():")))
        << protokoll().first().toStdString();
    EXPECT_TRUE(protokoll().first().contains(QStringLiteral("Kontakte ist nicht aktiviert.")))
        << protokoll().first().toStdString();
}
