/*
 * Sets up a disposable installation of the program for a test suite and drives its windows the way
 * a user would. SetUpTestSuite copies cached database templates, report files and a filled-in
 * Haupt.ini into a folder named after the suite and leaves the paths in one static Ort. SetUp
 * copies those paths into the fixture and installs the handler for modal windows; starten then
 * runs the program, and TearDown ends it before taking the handler away. The menu, window and
 * print helpers work on the running program, while wert and ausfuehren go around it with
 * connections of their own.
 */
#include "tests/e2e/installation.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <unistd.h>

#include "core/main/fehler.h"
#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "core/util/passwort.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/win/namedmutex.h"
#include "platform/win/registry.h"
#include "schema/testing/serverdatabase.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/tool.h"
#include "tests/e2e/geduld.h"

void _Alle_Formulare_Registrieren(TFormularRegister& r);

namespace mv::e2e {

namespace {

// the checkout (given relative to the programs' folder the tests run in)
const QString kQuelle = QDir(QStringLiteral(MV_QUELLE)).absolutePath();

// Both sides of a menu comparison pass through here, so "&Verkauf " and "Verkauf" compare equal.
// It takes out every ampersand, not just the accelerator's.
QString ohneKuerzel(QString t)
{
    return t.remove(QLatin1Char('&')).trimmed();
}

void kopieren(const QString& von, const QString& nach)
{
    // QFile::copy does not overwrite, so an old target has to go first. The copy also takes over
    // the source's permissions; they are widened afterwards so that a copy of a read-only file can
    // still be written.
    QFile::remove(nach);
    QFile::copy(von, nach);
    QFile::setPermissions(nach, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
}

// a statement against the database as its owner, outside the program (on
// the server as the server's administrator)
std::unique_ptr<mv::db::Database> verbinden(const QString& pfad)
{
    auto db = std::make_unique<mv::db::Database>();
    db->setDatabaseName(pfad);
    // A name of the form "host:path" counts as remote and takes its login from the environment; a
    // plain path gets the fixed local login. Both use the same character set, so texts read the
    // same either way.
    if (mv::db::Database::isRemoteName(pfad))
        db->setParams({QStringLiteral("user_name=") + qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                       QStringLiteral("password=") + qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                       QStringLiteral("lc_ctype=WIN1252")});
    else
        db->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                       QStringLiteral("lc_ctype=WIN1252")});
    db->open();
    return db;
}

// the suite being set up asked for the server
bool& naechsteAufDemServer()
{
    // aufDemServer() sets this flag and the next SetUpTestSuite takes and clears it, so it holds
    // for one suite and the following ones are local again.
    static bool b = false;
    return b;
}

} // namespace

QString Problem::text() const
{
    // The five texts go into a single arg() call, which fills all places in one pass. A "%1"
    // inside a message is therefore not taken for a placeholder, as it could be with chained
    // calls.
    return QStringLiteral("%1: %2 / %3 / %4 (%5)").arg(routine, fehler, fehlertext, meldung, formular);
}

QString Installation::demoVorlage()
{
    static QString vorlage;
    // The path is remembered for the life of the process, so a run that passes midnight keeps the
    // template it began with.
    if (!vorlage.isEmpty())
        return vorlage;
    // the demo's dates follow the day it was made: one template a day,
    // with the settings of the other test databases (no synchronous writes,
    // so the program's commits do not wait for the disk; the small page
    // cache, which every connection of the program allocates anew)
    const QString pfad = mv::testing::testWorkDir() + QStringLiteral("/demo-")
        + mv::schema::schemaFingerprint(mv::schema::schemaDir()) + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"))
        + mv::testing::testDatabaseSettingsMark() + QStringLiteral(".fdb");
    // Test processes running at once share the work folder. The first one builds the template
    // under this lock, the others wait here and then find the finished file. The lock is held
    // until the function returns.
    QLockFile sperre(pfad + QStringLiteral(".lock"));
    // Zero turns off expiry by age. With Qt's default of 30 seconds, a waiting process could take
    // over the lock while a slow build is still running.
    sperre.setStaleLockTime(0);
    if (!sperre.lock())
        throw std::runtime_error("demo template lock failed");
    if (!QFileInfo::exists(pfad)) {
        // as ./scripts/run.sh makes it, into a file renamed when complete
        const QString neu = pfad + QStringLiteral(".neu.fdb");
        // A build that was interrupted can leave its partial file behind; it is removed so that
        // the tool begins with a free name.
        QFile::remove(neu);
        QString ausgabe;
        // Normal output and errors are collected in one string, which becomes the text of the
        // exception when the tool returns anything but 0.
        QTextStream out(&ausgabe), err(&ausgabe);
        if (mv::schema::runTool({QStringLiteral("demo"), neu}, out, err) != 0)
            throw std::runtime_error(("moltrevo-db demo: " + ausgabe).toStdString());
        // The settings have to be applied before the rename: once the file has its final name,
        // other processes take it as finished and copy it.
        mv::testing::useTestDatabaseSettings(neu);
        QFile::rename(neu, pfad);
    }
    vorlage = pfad;
    return vorlage;
}

QString Installation::archivVorlage()
{
    static QString vorlage;
    if (!vorlage.isEmpty())
        return vorlage;
    // The name depends on the archive schema alone, without date or settings mark, so one template
    // serves on later days until that schema changes. Locking and renaming work as in
    // demoVorlage().
    const QString pfad = mv::testing::testWorkDir() + QStringLiteral("/demo-archiv-")
        + mv::schema::schemaFingerprint(mv::schema::archivSchemaDir()) + QStringLiteral(".fdb");
    QLockFile sperre(pfad + QStringLiteral(".lock"));
    sperre.setStaleLockTime(0);
    if (!sperre.lock())
        throw std::runtime_error("demo archive template lock failed");
    if (!QFileInfo::exists(pfad)) {
        const QString neu = pfad + QStringLiteral(".neu.fdb");
        QFile::remove(neu);
        QString ausgabe;
        QTextStream out(&ausgabe), err(&ausgabe);
        if (mv::schema::runTool({QStringLiteral("demo"), QStringLiteral("--archiv"), neu}, out, err) != 0)
            throw std::runtime_error(("moltrevo-db demo --archiv: " + ausgabe).toStdString());
        QFile::rename(neu, pfad);
    }
    vorlage = pfad;
    return vorlage;
}

namespace {

// the installation of the running suite (on the server: the database's
// file there, "" when no server is given)
struct Ort {
    // Paths of the running suite. datenbank is what a connection is opened with, a local path or
    // "host:path"; it stays empty when a server was asked for but none is configured, and SetUp
    // skips the tests on that.
    QString ordner, datenbank, archivDatenbank, ini, benutzer;
    bool server = false;
    // The plain path behind a "host:path" name, kept because deleting the file needs the path
    // without the host.
    QString serverDatei;
};
Ort& ort()
{
    // gtest makes a new fixture object for each test, so what the whole suite shares lives in this
    // static. TearDownTestSuite resets it to empty.
    static Ort o;
    return o;
}

} // namespace

void Installation::aufDemServer()
{
    // Only leaves the request behind. It has to come before Installation::SetUpTestSuite, which
    // reads it once; a later call would affect the next suite instead.
    naechsteAufDemServer() = true;
}

void Installation::SetUpTestSuite()
{
    // The suite's name becomes the folder's name, which keeps suites apart that run at the same
    // time in different processes.
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    QDir o(mv::testing::testWorkDir() + QLatin1Char('/') + QString::fromUtf8(suite ? suite->name() : "e2e"));
    // Starts from an empty folder. This also clears databases that an earlier failed run of the
    // same suite left in it.
    o.removeRecursively();
    o.mkpath(QStringLiteral("."));
    // the folders and files of ./scripts/run.sh
    o.mkpath(QStringLiteral("User/DEMO"));
    o.mkpath(QStringLiteral("Reports"));
    o.mkpath(QStringLiteral("Zeichnungen"));
    // every area's report projects (<area>/<part>/projects/*)
    for (const QFileInfo& bereich : QDir(kQuelle).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& teil : QDir(bereich.absoluteFilePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& f : QDir(teil.absoluteFilePath() + QStringLiteral("/projects")).entryInfoList(QDir::Files))
                kopieren(f.absoluteFilePath(), o.filePath(QStringLiteral("Reports/") + f.fileName()));
    for (const QFileInfo& f : QDir(kQuelle + QStringLiteral("/output/office/demo")).entryInfoList({QStringLiteral("*.xls")}, QDir::Files))
        kopieren(f.absoluteFilePath(), o.filePath(f.fileName()));
    for (const QFileInfo& f : QDir(kQuelle + QStringLiteral("/articles/dokumente/demo")).entryInfoList(QDir::Files))
        kopieren(f.absoluteFilePath(), o.filePath(QStringLiteral("Zeichnungen/") + f.fileName()));
    // From here the shared paths are filled in. The server request is read and cleared in one go,
    // so that it cannot carry over to the next suite.
    Ort& i = ort();
    i.ordner = o.absolutePath();
    i.server = naechsteAufDemServer();
    naechsteAufDemServer() = false;
    const QString host = qEnvironmentVariable("MV_TEST_SERVER");
    // Three cases: a local suite gets its copy in the suite folder; a server suite with a host
    // gets it in a folder the server can reach; a server suite without a host gets no main
    // database, and datenbank stays empty.
    if (!i.server) {
        i.datenbank = o.filePath(QStringLiteral("Moltrevo.fdb"));
        kopieren(demoVorlage(), i.datenbank);
    } else if (!host.isEmpty()) {
        // a folder the server's account may write in, the copy open to it
        const QString dir = QStringLiteral("/tmp/moltrevo-server-tests");
        QDir().mkpath(dir);
        // 0x7777 is read, write and execute in each of Qt's four groups: owner, user, group and
        // others. The server usually runs under another account and has to open and write files
        // here.
        QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
        // The process id keeps parallel runs of one suite apart, for example
        // "e2e-Verkauf-4711.fdb" for a suite Verkauf in process 4711.
        i.serverDatei = QStringLiteral("%1/e2e-%2-%3.fdb")
                            .arg(dir, QString::fromUtf8(suite ? suite->name() : "e2e"))
                            .arg(getpid());
        kopieren(demoVorlage(), i.serverDatei);
        // The copy was written through the local file system and is now named by the same path on
        // the host, so the server must see this folder under that very path.
        i.datenbank = host + QLatin1Char(':') + i.serverDatei;
    }
    i.ini = o.filePath(QStringLiteral("Haupt.ini"));
    QFile in(kQuelle + QStringLiteral("/apps/moltrevo/Haupt.ini.in"));
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("Haupt.ini.in missing");
    QString text = QString::fromUtf8(in.readAll());
    // The marks in the template are replaced first; the server settings below then overwrite whole
    // lines of the result.
    text.replace(QStringLiteral("@DATEN@"), i.ordner).replace(QStringLiteral("@PROGRAMM@"), QStringLiteral("moltrevo"));
    // The password is encrypted with the key derived from 10001, and the KdNr line is set to the
    // same number. Change the two together, or the key made from the file no longer fits the
    // password.
    if (i.server && !i.datenbank.isEmpty()) {
        // the workstations' Haupt.ini of a server installation
        const QString passwort = _Passwort_Verschluesseln(qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                                                          _Schluessel_Aus_KdNr(10001));
        // (?m) lets ^ and $ match at each line, so a whole entry is exchanged whatever value the
        // template gave it. An entry that is absent from the template is not added by this.
        text.replace(QRegularExpression(QStringLiteral("(?m)^Database=.*$")), QStringLiteral("Database=") + i.datenbank)
            .replace(QRegularExpression(QStringLiteral("(?m)^Password=.*$")), QStringLiteral("Password=") + passwort)
            .replace(QRegularExpression(QStringLiteral("(?m)^KdNr=.*$")), QStringLiteral("KdNr=10001"))
            .replace(QRegularExpression(QStringLiteral("(?m)^IBUser-Automatic=.*$")), QStringLiteral("IBUser-Automatic=Ja"));
    }
    // the folder the program attaches mails' files from: the suite's mail folder
    text += QStringLiteral("\r\n[EMAIL]\r\nANHANG_ORDNER=") + i.ordner + QStringLiteral("/EMail/\r\n");
    QFile out(i.ini);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Haupt.ini not written");
    out.write(text.toUtf8());
    // the document archive: its database, password file, folders and the filed demo drawing
    for (const char* d : {"DMS/Eingang", "DMS/Archiv/Zeichnung", "DMS/CheckOut", "DMS/Marker"})
        o.mkpath(QLatin1String(d));
    i.archivDatenbank = o.filePath(QStringLiteral("Archiv.fdb"));
    kopieren(archivVorlage(), i.archivDatenbank);
    {
        // The file is closed before its permissions are narrowed to the owner, so the content is
        // on disk by then. The block ends the life of pw with it.
        QFile pw(o.filePath(QStringLiteral("DMS/archiv.passwort")));
        if (!pw.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("archive password file not written");
        pw.write("masterkey\n");
        pw.close();
        pw.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    kopieren(kQuelle + QStringLiteral("/articles/dokumente/demo/WINKEL-40.dxf"),
             o.filePath(QStringLiteral("DMS/Archiv/Zeichnung/1__WINKEL-40.dxf")));
    // The trailing slash belongs to the value, so a file name can be appended directly.
    i.benutzer = o.filePath(QStringLiteral("User/DEMO/"));
    o.mkpath(QStringLiteral("mutex"));
}

void Installation::TearDownTestSuite()
{
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    // The databases are deleted only when every test of the suite passed; after a failure they
    // stay on disk. The suite folder itself remains in both cases until the next run clears it.
    if (suite && !suite->Failed()) {
        mv::testing::removeDatabaseFile(ort().server ? ort().serverDatei : ort().datenbank);
        mv::testing::removeDatabaseFile(ort().archivDatenbank);
    }
    ort() = Ort();
}

void Installation::SetUp()
{
    // The fixture gets its own copies of the shared paths, so tests can use them as plain members.
    m_ordner = ort().ordner;
    m_datenbank = ort().datenbank;
    m_archivDatenbank = ort().archivDatenbank;
    m_ini = ort().ini;
    m_benutzer = ort().benutzer;
    ASSERT_FALSE(m_ordner.isEmpty());
    // This check stands before the first database access, because ausfuehren() below would
    // otherwise connect with an empty name.
    if (ort().server && m_datenbank.isEmpty()) {
        mv::testing::ohneServer();
        GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
    }
    // the firm's mail folder (the demo's is one folder of the machine) below
    // the suite's own: suites that run at once never share a mail's files
    const QString mailOrdner = QDir(m_ordner).filePath(QStringLiteral("EMail")) + QLatin1Char('/');
    QDir().mkpath(mailOrdner);
    // Apostrophes in the path are doubled for the SQL literal: a folder "o'x" is written as
    // 'o''x'. Both columns take the same folder, since arg() fills each "%1".
    ausfuehren(QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set ZENTRALER_ABLAGEPFAD = '%1', "
                              "DIENST_ZENTRALER_ABLAGEPFAD = '%1'")
                   .arg(QString(mailOrdner).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // Mutexes and registry values go to files in the suite folder instead of a place shared by the
    // machine. Both settings are global to the process, so TearDown sets them back.
    mv::win::NamedMutex::setFolder(QDir(m_ordner).filePath(QStringLiteral("mutex")));
    mv::win::Registry::setDefaultStoreFile(QDir(m_ordner).filePath(QStringLiteral("registry.json")));

    // The order of the cases matters: problem reports are recorded first, then print settings are
    // filled in, and only what is left reaches the test's m_dialog. The handler captures this
    // fixture, so TearDown must remove it before the object goes away.
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& f) {
        if (auto* fehler = qobject_cast<TFFehler*>(&f)) {
            // The texts are copied before the form is closed. The test goes on at this point; the
            // recorded reports turn into failures in TearDown.
            m_probleme.append({fehler->Routine, fehler->Fehler, fehler->Fehlertext, fehler->Meldung, fehler->Formular});
            f.close();
            return;
        }
        if (qobject_cast<TFrmRaveSettingForm*>(&f)) {
            druckeinstellung(f);
            return;
        }
        if (m_dialog) {
            m_dialog(f);
            return;
        }
        // Without a driver the window is cancelled so that the test does not hang in it, and its
        // class name is kept for texte().
        m_abgebrocheneDialoge << f.className();
        f.setModalResult(mv::vcl::mrCancel);
    });
    // The register is filled before each test and emptied in TearDown, so every test starts with
    // the same set. The start check below needs it filled.
    _Alle_Formulare_Registrieren(Formularregister());
    // the installed program passes its start check
    ASSERT_TRUE(TProgramm::Zusammensetzung_Pruefen());
}

void Installation::druckeinstellung(mv::vcl::Form& f)
{
    auto* e = qobject_cast<TFrmRaveSettingForm*>(&f);
    // The page for output to a document is chosen before the file name is entered and the start
    // button is clicked.
    e->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The number is the count of prints so far plus one: the first print of test Rechnung goes to
    // "Rechnung-Druck-1.pdf", the second to "Rechnung-Druck-2.pdf".
    const QString datei = QDir(m_ordner).filePath(
        QStringLiteral("%1-Druck-%2.pdf").arg(QString::fromUtf8(test ? test->name() : "")).arg(m_pdfs.size() + 1));
    e->ed_Datei->setText(datei);
    // QLineEdit sends editingFinished only for user input, not for setText. It is raised by hand
    // so that whatever the form connects to it runs.
    emit e->ed_Datei->editingFinished();
    // The name is noted before the print runs, so a print that writes no file still counts and
    // letzterDruck() can report the missing file.
    m_pdfs << datei;
    e->btn_Start->click();
}

void Installation::TearDown()
{
    // The test's driver is dropped first, because it may refer to local variables of the test body
    // that no longer exist. Windows that open while the program ends are then cancelled and
    // listed.
    m_dialog = nullptr;
    if (m_programm) {
        // Suppresses the question on closing, which nobody would answer here. The main window can
        // be missing when the start failed.
        if (haupt())
            haupt()->Beenden_Ohne_Rueckfrage = true;
        m_programm->Beenden();
        mv::vcl::processMessages();
        m_programm.reset();
    }
    // Removed only after the program has ended, so that problem reports raised during its end are
    // still recorded and fail the test below.
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().leeren();
    mv::win::NamedMutex::setFolder(QString());
    mv::win::Registry::setDefaultStoreFile(QString());
    for (const Problem& p : m_probleme)
        ADD_FAILURE() << "Problemmeldung: " << p.text().toStdString();
}

void Installation::starten()
{
    m_programm = std::make_unique<TProgramm>();
    // The process id in the /MUTEX argument gives each test process its own name, so parallel runs
    // do not take each other for a second instance.
    const auto e = m_programm->Starten({QStringLiteral("/UDEMO"), QStringLiteral("/Pdemo"), QStringLiteral("/INI") + m_ini,
                                        QStringLiteral("/MUTEXE2E%1").arg(getpid())});
    // ASSERT_EQ leaves only this function, not the calling test. The texts of the message boxes
    // are added because they usually tell why the start was refused.
    ASSERT_EQ(e, TProgramm::Ergebnis::Laeuft) << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    haupt()->show();
    mv::vcl::processMessages();
}

TFHaupt* Installation::haupt() const
{
    // nullptr before starten() and again after TearDown has released the program.
    return m_programm ? m_programm->Hauptfenster() : nullptr;
}

QAction* Installation::menuepunkt(const QStringList& pfad) const
{
    QList<QAction*> ebene = haupt()->MainMenu1->actions();
    QAction* gefunden = nullptr;
    for (const QString& teil : pfad) {
        // Reset on each level, so that a hit on the parent level is not returned when the deeper
        // entry is missing.
        gefunden = nullptr;
        for (QAction* a : ebene)
            if (ohneKuerzel(a->text()) == ohneKuerzel(teil)) {
                gefunden = a;
                break;
            }
        if (!gefunden) {
            ADD_FAILURE() << "Menüpunkt fehlt: " << pfad.join(QStringLiteral(" › ")).toStdString();
            return nullptr;
        }
        // An entry without a submenu gives an empty level, so a path that goes on below it is
        // reported as missing. The first entry with a matching text wins.
        ebene = gefunden->menu() ? gefunden->menu()->actions() : QList<QAction*>();
    }
    return gefunden;
}

void Installation::menue(const QStringList& pfad)
{
    // Looks the path up once beforehand, which reports a missing entry. The second walk below can
    // then rely on finding one action for each text.
    QAction* a = menuepunkt(pfad);
    if (!a)
        return;
    EXPECT_TRUE(a->isEnabled()) << pfad.join(QStringLiteral(" › ")).toStdString();
    // as a user chooses it: a click on the title in the menu bar, then on
    // the entry in each menu that opens
    QList<QAction*> weg;
    QList<QAction*> ebene = haupt()->MainMenu1->actions();
    for (const QString& teil : pfad)
        for (QAction* o : ebene)
            if (ohneKuerzel(o->text()) == ohneKuerzel(teil)) {
                weg << o;
                // ebene is replaced while the loop runs over it, so the break must follow at once:
                // the loop's iterators belong to the old list.
                ebene = o->menu() ? o->menu()->actions() : QList<QAction*>();
                break;
            }
    QMenuBar* leiste = haupt()->MainMenu1;
    // The first action is clicked in the menu bar, each further one in the popup of the action
    // before it. Positions come from the widget that shows the action.
    QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, leiste->actionGeometry(weg.first()).center());
    for (qsizetype i = 1; i < weg.size(); ++i) {
        QMenu* offen = weg[i - 1]->menu();
        // The position of an entry is usable only once the popup is shown, so this waits up to
        // kGeduldMs for it.
        ASSERT_TRUE(offen && QTest::qWaitFor([offen] { return offen->isVisible(); }, kGeduldMs))
            << "Menü öffnet nicht: " << pfad.mid(0, i).join(QStringLiteral(" › ")).toStdString();
        const QPoint mitte = offen->actionGeometry(weg[i]).center();
        QTest::mouseMove(offen, mitte);
        QTest::mouseClick(offen, Qt::LeftButton, Qt::NoModifier, mitte);
    }
    mv::vcl::processMessages();
}

QList<QPair<QStringList, QAction*>> Installation::alleMenuepunkte() const
{
    QList<QPair<QStringList, QAction*>> out;
    // Held in a std::function so that the lambda can call itself through the captured reference.
    // It goes depth first: an action with a menu adds only its children, and the path grows by one
    // text per level.
    std::function<void(const QList<QAction*>&, const QStringList&)> sammeln = [&](const QList<QAction*>& ebene,
                                                                                   const QStringList& pfad) {
        for (QAction* a : ebene) {
            if (a->isSeparator())
                continue;
            const QStringList hier = pfad + QStringList{ohneKuerzel(a->text())};
            if (a->menu())
                sammeln(a->menu()->actions(), hier);
            else
                out.append({hier, a});
        }
    };
    sammeln(haupt()->MainMenu1->actions(), {});
    return out;
}

mv::vcl::Form* Installation::fenster(const QString& klasse) const
{
    const QList<mv::vcl::Form*> alle = mv::vcl::Screen::instance().forms();
    // Searches from the end of the list, so of two windows of one class the later one is returned.
    // The class name must match exactly; a derived class is not found under its base's name.
    for (auto it = alle.rbegin(); it != alle.rend(); ++it)
        if ((*it)->className() == klasse)
            return *it;
    return nullptr;
}

void Installation::fensterSchliessen()
{
    // Hidden forms are left alone. The events are processed afterwards so that work queued by the
    // closing is done before the test goes on.
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        if (f != haupt() && f->isVisible())
            f->close();
    mv::vcl::processMessages();
}

QString Installation::texte() const
{
    QStringList l = m_boxen.texts();
    for (const Problem& p : m_probleme)
        l << p.text();
    if (!m_abgebrocheneDialoge.isEmpty())
        l << QStringLiteral("abgebrochen: ") + m_abgebrocheneDialoge.join(QLatin1Char(','));
    return l.join(QStringLiteral(" | "));
}

QString Installation::letzterDruck() const
{
    // Both cases return a readable mark instead of an empty text, so a failed comparison shows
    // whether nothing was printed or the file is missing.
    if (m_pdfs.isEmpty())
        return QStringLiteral("<kein Druck>");
    if (!QFileInfo::exists(m_pdfs.last()))
        return QStringLiteral("<keine Datei %1>").arg(m_pdfs.last());
    return pdfText(m_pdfs.last());
}

QVariant Installation::wert(const QString& sql) const
{
    // Opens its own connection and transaction on each call, so it sees what the program has
    // committed and nothing still pending.
    auto db = verbinden(m_datenbank);
    mv::db::Transaction t;
    t.setDefaultDatabase(db.get());
    mv::db::Statement s(db.get(), &t);
    t.start();
    s.setSql(sql);
    s.execQuery();
    // Returns the first column of the first row, and an invalid QVariant when there is no row. The
    // value is taken before the statement is closed.
    QVariant v = s.eof() ? QVariant() : s.field(0).value();
    s.close();
    t.commit();
    return v;
}

void Installation::ausfuehren(const QString& sql) const
{
    auto db = verbinden(m_datenbank);
    mv::db::Transaction t;
    t.setDefaultDatabase(db.get());
    mv::db::Statement s(db.get(), &t);
    t.start();
    s.setSql(sql);
    s.execQuery();
    s.close();
    // Without the commit the change would be invisible to the program, which works over other
    // connections.
    t.commit();
}

} // namespace mv::e2e
