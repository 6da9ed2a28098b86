// The events of the outside contacts program on the customer and supplier
// forms: with the program configured (Haupt.ini, Kontakte.ini and a
// stand-in of its database), the tab "Kontakte-Vorgänge" lists the events
// of the partner's address, filtered by kind and by the remembered ones.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "partners/kunden/fkunden.h"
#include "partners/lieferanten/flieferst.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/win/inifile.h"
#include "platform/win/shell.h"
#include "tests/e2e/installation.h"

namespace {

// records what the program would start; nothing runs
class Startaufzeichnung : public mv::win::ShellLauncher {
public:
    // Registers itself as the launcher of the whole process for as long as the object lives. Keep
    // one at a time: the destructor sets the launcher to none, not back to an earlier one.
    Startaufzeichnung() { mv::win::setShellLauncher(this); }
    ~Startaufzeichnung() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl&) override { return true; }
    // Reports success without starting anything, so the caller goes on as after a real start. The
    // process id parameter is left unset.
    bool startDetached(const QString& program, const QStringList& arguments, const QString&, qint64*) override
    {
        programme << program;
        argumente << arguments;
        return true;
    }
    QStringList programme;
    QList<QStringList> argumente;
};

// Adds the contacts program's settings and database to the installation. The tests share the
// suite's folder, so the database made by the first one serves the others too.
class KontakteVorgaenge : public mv::e2e::Installation {
protected:
    // a customer and a supplier of the demo, the contacts program's folder
    // with Kontakte.ini, its database with their addresses and events
    void kontakteEinrichten()
    {
        // The smallest number that is not empty, compared as text. The same query gives the same
        // customer in each test as long as no test adds or removes a smaller one, and the shared
        // contacts database relies on that.
        kunde = wert(QStringLiteral("select min(KUNDENNR) from KUNDEN where KUNDENNR > ''")).toString().trimmed();
        // The supplier must not have the customer's number, because ADRESS keeps both in its one
        // KUNDENNR column. If the customer is '10000', supplier 10000 is passed over; otherwise
        // one number would lead to two addresses.
        lieferant = wert(QStringLiteral("select min(LIEFNR) from LIEFERST where LIEFNR > 0 and cast(LIEFNR as "
                                        "varchar(15)) <> '%1'")
                             .arg(kunde))
                        .toInt();
        ASSERT_FALSE(kunde.isEmpty());
        ASSERT_GT(lieferant, 0);
        const QString programm = m_ordner + QStringLiteral("/kontakte");
        const QString daten = m_ordner + QStringLiteral("/kontaktedaten");
        QDir().mkpath(programm);
        QDir().mkpath(daten);
        // The lookup goes in two steps: Haupt.ini names the program's folder, and Kontakte.ini in
        // that folder names the data folder where Kontakte.fdb lies. Both files are written before
        // starten(), so the program finds them when it starts.
        mv::win::IniFile(programm + QStringLiteral("/Kontakte.ini"))
            .writeString(QStringLiteral("Pfade"), QStringLiteral("ServerDatenPfad"), daten);
        mv::win::IniFile haupt(m_ini);
        haupt.writeString(QStringLiteral("Haupt"), QStringLiteral("KontaktePfad"), programm);
        haupt.writeString(QStringLiteral("Haupt"), QStringLiteral("KontakteExeName"), QStringLiteral("kontakte"));

        const QString datei = daten + QStringLiteral("/Kontakte.fdb");
        // Created once per suite. The ini entries above are written anew each time with the same
        // values, but a second run of the inserts would break the primary key of ADRESS.
        if (QFile::exists(datei))
            return;
        mv::db::Database::createDatabase(datei, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        mv::db::Database db;
        db.setDatabaseName(datei);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        // The order is binding: tables before the procedure that reads them, and both before the
        // grants. AKTREA is granted to the procedure alone, so other users get its rows through
        // the procedure. Address 1 is the customer with three events, address 2 the supplier with
        // one.
        const QStringList sql{
            QStringLiteral("create table ADRESS (NUMMER integer not null primary key, SUCHNAME varchar(50), "
                           "KUNDENNR varchar(15))"),
            QStringLiteral("create table AKTREA (ADRESSNR integer, CAKTREA varchar(10), CANTWORT char(1), DDATUM date, "
                           "CADRESSNAME varchar(50), CADRESSASPNAME varchar(50), CVORGANG varchar(60), CINHALT "
                           "varchar(200), CBENUTZER varchar(20), CPROJEKT varchar(30), CWERTUNG varchar(10))"),
            // the program's procedure, as far as the tab reads it
            QStringLiteral("create procedure GET_AKTREA_ZUSAMMEN returns (IADRESSNR integer, CAKTREA varchar(10), "
                           "CANTWORT char(1), DDATUM date, CADRESSNAME varchar(50), CADRESSASPNAME varchar(50), CVORGANG "
                           "varchar(60), CINHALT varchar(200), CBENUTZER varchar(20), CPROJEKT varchar(30), CWERTUNG "
                           "varchar(10)) as begin for select ADRESSNR, CAKTREA, CANTWORT, DDATUM, CADRESSNAME, "
                           "CADRESSASPNAME, CVORGANG, CINHALT, CBENUTZER, CPROJEKT, CWERTUNG from AKTREA into :IADRESSNR, "
                           ":CAKTREA, :CANTWORT, :DDATUM, :CADRESSNAME, :CADRESSASPNAME, :CVORGANG, :CINHALT, :CBENUTZER, "
                           ":CPROJEKT, :CWERTUNG do suspend; end"),
            QStringLiteral("grant select on ADRESS to public"),
            QStringLiteral("grant select on AKTREA to procedure GET_AKTREA_ZUSAMMEN"),
            QStringLiteral("grant execute on procedure GET_AKTREA_ZUSAMMEN to public"),
            QStringLiteral("insert into ADRESS values (1, 'KUNDE', '%1')").arg(kunde),
            QStringLiteral("insert into ADRESS values (2, 'LIEFERANT', '%1')").arg(lieferant),
            QStringLiteral("insert into AKTREA values (1, 'Aktion', 'N', '2026-03-01', 'Kunde', 'Frau A', 'Anruf', "
                           "'Angebot besprochen', 'ANNA', 'P1', 'gut')"),
            QStringLiteral("insert into AKTREA values (1, 'Reaktion', 'J', '2026-03-05', 'Kunde', 'Frau A', 'Brief', "
                           "'Rückfrage zum Angebot', 'BERT', 'P1', 'mittel')"),
            QStringLiteral("insert into AKTREA values (1, 'Aktion', 'J', '2026-02-10', 'Kunde', 'Herr B', 'Besuch', "
                           "'Werksbesichtigung', 'ANNA', '', '')"),
            QStringLiteral("insert into AKTREA values (2, 'Aktion', 'N', '2026-04-01', 'Lieferant', 'Herr C', "
                           "'Reklamation', 'Lieferung zu spät', 'ANNA', '', '')"),
        };
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        for (const QString& s : sql) {
            // Each statement has its own transaction, because Firebird lets a new table or
            // procedure be used only after the commit that created it. In one common transaction
            // the inserts would not find their tables.
            t.start();
            mv::db::Statement st(&db, &t);
            st.setParamCheck(false); // the procedure's variables are no parameters
            st.setSql(s);
            st.execQuery();
            st.close();
            t.commit();
        }
        db.close();
    }

    // the list as the tab shows it: date and event of each row
    static QStringList zeilen(TKontakteVorgaenge* t)
    {
        // Reads the data set behind the grid rather than the painted cells. A row with 2026-03-05
        // and Brief becomes "05.03.26 Brief".
        QStringList z;
        mv::db::MemoryDataSet* d = t->mdVorgaenge;
        // A data set that is not open yields an empty list, so the comparison in the test fails
        // with a plain difference instead of an access to missing fields.
        if (!d->active())
            return z;
        // Runs the data set's own cursor through to the end, so the current row is no longer the
        // one selected before.
        for (d->first(); !d->eof(); d->next())
            z << d->fieldByName(QStringLiteral("DDATUM")).asString() + QLatin1Char(' ')
                     + d->fieldByName(QStringLiteral("CVORGANG")).asString();
        return z;
    }

    // Filled by kontakteEinrichten(). The customer's number is text and the supplier's an integer,
    // as the two forms return them in Aktuelle_Nummer() and LiefNr().
    QString kunde;
    int lieferant = 0;
};

TEST_F(KontakteVorgaenge, TheCustomersEventsAreListedByKindAndMark)
{
    // The set-up comes before the start, since the tab belongs to a configured contacts program.
    kontakteEinrichten();
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* f = fenster<TFKunden>();
    ASSERT_NE(f, nullptr);
    // Setting the text alone does not look the customer up; the Return key does, as for a user.
    // The check after it makes sure that the right record is shown before the tab is read.
    f->edt_Nummer->setText(kunde);
    mv::vcl::sendKeyClick(f->edt_Nummer, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(f->Aktuelle_Nummer(), kunde);

    // The tab is searched by its caption, because its position depends on the other tabs. -1 stays
    // when it is missing and fails the check below.
    int index = -1;
    for (int i = 0; i < f->pc_Daten->count(); ++i)
        if (f->pc_Daten->tabText(i) == QStringLiteral("Kontakte-Vorgänge"))
            index = i;
    ASSERT_GE(index, 0) << "the tab of the configured contacts program";
    f->pc_Daten->setCurrentIndex(index);
    mv::vcl::processMessages();
    auto* t = qobject_cast<TKontakteVorgaenge*>(f->pc_Daten->widget(index));
    ASSERT_NE(t, nullptr);
    // The form knows only the customer's number; 1 is the NUMMER of the ADRESS row that carries
    // it, so this proves the step from partner to address.
    EXPECT_EQ(t->AdressNr(), 1);
    // The rows were inserted as 01.03., 05.03. and 10.02., so the expected order can only come
    // from sorting by date. The supplier's event of 01.04. must not show up.
    EXPECT_EQ(zeilen(t), (QStringList{"05.03.26 Brief", "01.03.26 Anruf", "10.02.26 Besuch"})) << "newest first";

    // Collects the column titles from left to right in a lambda called on the spot, so that the
    // list can be const.
    const QStringList titel = [&] {
        QStringList l;
        for (int c = 0; c < t->grdVorgaenge->Columns().Count(); ++c)
            l << t->grdVorgaenge->Columns().Items(c)->Title();
        return l;
    }();
    EXPECT_EQ(titel, (QStringList{"", "Datum", "", "Asp.", "Vorgang *", "Vorgangs-Inhalt *", "Benutzer", "Projekt",
                                  "Wertung"}));

    // Kind and mark work together. Aktionen leaves 01.03. and 10.02.; with the mark only 10.02.
    // remains, since the event of 01.03. has 'N' in CANTWORT. Alle with the mark gives the two
    // rows with 'J', 05.03. and 10.02. The last case returns to the full list and shows that no
    // filter sticks.
    const struct {
        QRadioButton* art;
        bool gemerkt;
        QStringList erwartet;
    } faelle[] = {
        {t->rbAktionen, false, {"01.03.26 Anruf", "10.02.26 Besuch"}},
        {t->rbReaktionen, false, {"05.03.26 Brief"}},
        {t->rbAktionen, true, {"10.02.26 Besuch"}},
        {t->rbAlle, true, {"05.03.26 Brief", "10.02.26 Besuch"}},
        {t->rbAlle, false, {"05.03.26 Brief", "01.03.26 Anruf", "10.02.26 Besuch"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art->text().toStdString() + (fall.gemerkt ? " gemerkt" : ""));
        QTest::mouseClick(fall.art, Qt::LeftButton);
        // A click toggles the box, and its state carries over from the case before. It is
        // therefore clicked only when it differs from what the case needs.
        if (t->cbGemerkt->isChecked() != fall.gemerkt)
            QTest::mouseClick(t->cbGemerkt, Qt::LeftButton);
        mv::vcl::processMessages();
        EXPECT_EQ(zeilen(t), fall.erwartet);
    }

    // "><" switches the row height to 380 percent and back
    const int hoehe = t->grdVorgaenge->RowHeight();
    QTest::mouseClick(t->btnZeilenhoehe, Qt::LeftButton);
    // Whole-number arithmetic, multiplied first: a height of 17 gives 6460 / 100 = 64, with the
    // rest cut off. Dividing first would lose far more.
    EXPECT_EQ(t->grdVorgaenge->RowHeight(), hoehe * 380 / 100);
    EXPECT_EQ(t->btnZeilenhoehe->text(), QStringLiteral("><"));
    QTest::mouseClick(t->btnZeilenhoehe, Qt::LeftButton);
    // The second click has to restore the exact starting height, not one computed back from the
    // enlarged value, where rounding could show.
    EXPECT_EQ(t->grdVorgaenge->RowHeight(), hoehe);
    EXPECT_EQ(t->btnZeilenhoehe->text(), QStringLiteral("<>"));
    EXPECT_TRUE(m_probleme.isEmpty());
}

TEST_F(KontakteVorgaenge, TheSuppliersEventsAreListed)
{
    // Runs on the same contacts database as the customer's test, or creates it when this test runs
    // first or alone.
    kontakteEinrichten();
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Lieferanten")});
    auto* f = fenster<TFLieferst>();
    ASSERT_NE(f, nullptr);
    f->edLiefNr->setText(QString::number(lieferant));
    mv::vcl::sendKeyClick(f->edLiefNr, Qt::Key_Return);
    mv::vcl::processMessages();
    // Guards the checks below: without it a failed lookup would show up only as a wrong list of
    // events.
    ASSERT_EQ(f->LiefNr(), lieferant);
    // The supplier form keeps the tab in a member, so no search by caption is needed. The pointer
    // is checked before use because the test dereferences it below.
    ASSERT_NE(f->tsKontakteVorgaenge, nullptr);
    f->pc_Details->setCurrentWidget(f->tsKontakteVorgaenge);
    mv::vcl::processMessages();
    EXPECT_EQ(f->pc_Details->tabText(f->pc_Details->currentIndex()), QStringLiteral("Kontakte-Vorgänge"));
    // Exactly one row: the event of address 2. The three events of the customer's address must be
    // filtered out.
    EXPECT_EQ(zeilen(f->tsKontakteVorgaenge), QStringList{"01.04.26 Reklamation"});
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace

// "Kontakte" of the main menu, shown while the contacts program is set up,
// starts it for the login user on no address.
TEST_F(KontakteVorgaenge, TheMainMenuStartsTheContactsProgramForTheUser)
{
    kontakteEinrichten();
    // Puts a file at the place that the two entries in Haupt.ini name, folder "kontakte" and
    // program "kontakte". It is an empty script with execute permission; the launcher below
    // records the call, so it is never run.
    QFile programm(m_ordner + QStringLiteral("/kontakte/kontakte"));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    programm.write("#!/bin/sh\n");
    programm.close();
    programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    starten();
    // Created after starten(), so only what the menu entry launches is recorded. It is destroyed
    // at the end of the test body, before TearDown ends the program.
    Startaufzeichnung starter;
    menue({QStringLiteral("Kontakte")});
    // Checked with ASSERT because first() below needs an element. Exactly one start is expected;
    // on a difference the program's own messages are shown.
    ASSERT_EQ(starter.argumente.size(), 1) << texte().toStdString();
    EXPECT_TRUE(starter.programme.first().endsWith(QStringLiteral("/kontakte/kontakte")))
        << starter.programme.first().toStdString();
    // the demo's login user, no customer number
    EXPECT_EQ(starter.argumente.first(), QStringList{QStringLiteral("/UDEMO")});
}
