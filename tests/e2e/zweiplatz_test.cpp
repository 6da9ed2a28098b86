// A firm of two workstations on the Firebird server (MV_TEST_SERVER; without
// it the test is skipped): scripts/server.sh makes the firm's database with
// the demo firm and the workstations' Haupt.ini, the built program starts
// with it, then two programs work on the one database at once, the first
// in this process, the second in a process of its own (this test program
// again, running the test of the suite ZweiplatzZweiter):
//   an order saved on the first appears in the order list of the second;
//   an order saved while the second's list is open appears there when the
//   user refreshes it.
// The two hand over through files in the installation's folder. And a
// workstation's start without a user named: the login dialog before the
// database, where the user types his name and password.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <unistd.h>

#include "admin/login/fanmeldedialog.h"
#include "admin/rights/sicherheit.h"
#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/globals.h"
#include "core/main/haupt.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/liste/aufliste.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/testing/serverdatabase.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

namespace haende = mv::e2e::haende;

const QString kQuelle = QDir(QStringLiteral(MV_QUELLE)).absolutePath();
// what the first workstation tells the second
const char* const kIniUmgebung = "MV_ZWEIPLATZ_INI";
const char* const kOrdnerUmgebung = "MV_ZWEIPLATZ_ORDNER";

QString lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

void schreiben(const QString& datei, const QString& text)
{
    QFile f(datei + QStringLiteral(".neu"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
    f.close();
    QFile::remove(datei);
    QFile::rename(datei + QStringLiteral(".neu"), datei);
}

// waits (the program's events running) until the file exists or the other
// side ended; its text
QString warten(const QString& datei, const std::function<bool()>& weiter = [] { return true; })
{
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(datei) && weiter() && uhr.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return lesen(datei);
}

class Zweiplatz : public mv::e2e::Installation {
protected:
    // The firm on the server, as the administrator sets it up with
    // scripts/server.sh (the demo firm, the users' database logins): its
    // folder on the server and the workstations' Haupt.ini. The service
    // logins it makes go with the test.
    void firmaEinrichten()
    {
        const QString server = qEnvironmentVariable("MV_TEST_SERVER");
        const QString bin = QCoreApplication::applicationDirPath();
        static int firmen = 0;
        const QString ordner = QStringLiteral("/tmp/moltrevo-server-tests/zweiplatz-%1-%2").arg(getpid()).arg(++firmen);
        QDir(ordner).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ordner));
        QFile::setPermissions(ordner, QFileDevice::Permissions(0x7777));
        const QString firma = m_ordner + QStringLiteral("/firma");
        const QString kennwort = m_ordner + QStringLiteral("/sysdba.kennwort");
        {
            QFile f(kennwort);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write(qgetenv("MV_TEST_SERVER_PASSWORD") + '\n');
        }
        // the users' database logins with the password the other server tests'
        // installations give them, and the service logins of names of this run
        const QString konfig = m_ordner + QStringLiteral("/konfig");
        ASSERT_TRUE(QDir().mkpath(konfig));
        {
            QFile f(konfig + QStringLiteral("/benutzer.passwort"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write(TAppGuardSicherheit::Standard().DB_Benutzer_Passwort.toUtf8() + '\n');
        }
        const QString praefix = QStringLiteral("Z%1").arg(getpid());
        QProcess einrichten;
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("MV_BIN"), bin);
        einrichten.setProcessEnvironment(u);
        einrichten.setProcessChannelMode(QProcess::MergedChannels);
        einrichten.start(QStringLiteral("bash"),
                         {kQuelle + QStringLiteral("/scripts/server.sh"), QStringLiteral("--nur-datenbank"),
                          QStringLiteral("--demo"), QStringLiteral("--host"), server, QStringLiteral("--ordner"), ordner,
                          QStringLiteral("--freigabe"), firma, QStringLiteral("--programm"), bin + QStringLiteral("/moltrevo"),
                          QStringLiteral("--kennwort-datei"), kennwort, QStringLiteral("--konfig"), konfig,
                          QStringLiteral("--praefix"), praefix, QStringLiteral("--benutzer")});
        ASSERT_TRUE(einrichten.waitForFinished(600000));
        m_serverOrdner = ordner;
        m_praefix = praefix;
        ASSERT_EQ(einrichten.exitCode(), 0) << einrichten.readAll().toStdString();
        m_firmaIni = firma + QStringLiteral("/Haupt.ini");
        ASSERT_TRUE(QFile::exists(m_firmaIni));
    }

    void TearDown() override
    {
        mv::e2e::Installation::TearDown();
        if (m_praefix.isEmpty())
            return;
        try {
            mv::db::Database db;
            db.setDatabaseName(qEnvironmentVariable("MV_TEST_SERVER") + QLatin1Char(':') + m_serverOrdner
                               + QStringLiteral("/Moltrevo.fdb"));
            db.setParams({QStringLiteral("user_name=SYSDBA"),
                          QStringLiteral("password=") + qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                          QStringLiteral("lc_ctype=WIN1252")});
            db.open();
            mv::db::Transaction t;
            t.setDefaultDatabase(&db);
            for (const char* n : {"ARCHIV", "ARCHIVDIENST", "MAIL", "EDI"}) {
                datenzugriff::festSchreiben(&t, QStringLiteral("drop user %1_%2").arg(m_praefix, QLatin1String(n)));
            }
        } catch (const std::exception&) {
        }
        if (!HasFailure())
            QDir(m_serverOrdner).removeRecursively();
    }

    QString m_serverOrdner, m_firmaIni, m_praefix;

    // a new order of the customer ALPHA through the order window; its number
    int auftragAnlegen()
    {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
        auto* auftrag = fenster<TFAuftrag>();
        if (!auftrag) {
            ADD_FAILURE() << "kein Auftragsfenster: " << texte().toStdString();
            return 0;
        }
        m_dialog = [](mv::vcl::Form& d) {
            if (auto* a = qobject_cast<TFAuftragNeu*>(&d)) {
                a->Uebernehmen();
                return;
            }
            d.setModalResult(mv::vcl::mrCancel);
        };
        auftrag->btn_new1->click();
        mv::vcl::processMessages();
        m_dialog = nullptr;
        EXPECT_TRUE(auftrag->_Kunde_Uebernehmen(QStringLiteral("10001"))) << texte().toStdString();
        EXPECT_TRUE(auftrag->_Speichern_Ausstehend()) << texte().toStdString();
        const int nr = auftrag->Auftragsnummer();
        fensterSchliessen();
        return nr;
    }

    // the order numbers the open order list shows after a search for the
    // order's number, as a user types it into the list's filter
    static QStringList gesucht(TFAufliste* liste, const QString& nummer)
    {
        liste->edt_AuftragNr->setText(nummer);
        liste->btFilter_aktivieren->click();
        mv::vcl::processMessages();
        QStringList nummern;
        for (int i = 0; i < liste->wowGrdAuftrag->Count(); ++i)
            nummern << liste->wowGrdAuftrag->GetAsStringByIndex(i, QStringLiteral("AUFTRAGNR")).trimmed();
        return nummern;
    }
};

TEST_F(Zweiplatz, EinAuftragDesEinenArbeitsplatzesErscheintInDerListeDesAnderen)
{
    const QString server = qEnvironmentVariable("MV_TEST_SERVER");
    if (qEnvironmentVariableIsSet(kIniUmgebung))
        GTEST_SKIP() << "the second workstation runs only as the test below starts it";
    if (server.isEmpty()) {
        mv::testing::ohneServer();
        GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
    }
    const QString bin = QCoreApplication::applicationDirPath();
    firmaEinrichten();
    if (HasFatalFailure())
        return;
    const QString ini = m_firmaIni;

    // --- the built program starts with that Haupt.ini and ends again ------------------
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("MOLTREVO_QUIT_AFTER_START"), QStringLiteral("1"));
        e.insert(QStringLiteral("HOME"), m_ordner + QStringLiteral("/home-programm"));
        p.setProcessEnvironment(e);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(bin + QStringLiteral("/moltrevo"),
                {QStringLiteral("/INI") + ini, QStringLiteral("/UDEMO"), QStringLiteral("/Pdemo")});
        ASSERT_TRUE(p.waitForFinished(180000)) << "the program did not end";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }

    // --- workstation 1 (this process): an order ---------------------------------------
    m_ini = ini;
    starten();
    ASSERT_NE(haupt(), nullptr) << texte().toStdString();
    const int erster = auftragAnlegen();
    ASSERT_GT(erster, 0) << texte().toStdString();

    // --- workstation 2 (a process of its own) -----------------------------------------
    const QString uebergabe = m_ordner + QStringLiteral("/zweiplatz");
    QDir(uebergabe).removeRecursively();
    QDir().mkpath(uebergabe);
    schreiben(uebergabe + QStringLiteral("/erster"), QString::number(erster));
    QProcess zweiter;
    QProcessEnvironment z = QProcessEnvironment::systemEnvironment();
    z.insert(QString::fromLatin1(kIniUmgebung), ini);
    z.insert(QString::fromLatin1(kOrdnerUmgebung), uebergabe);
    zweiter.setProcessEnvironment(z);
    zweiter.setProcessChannelMode(QProcess::MergedChannels);
    zweiter.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ZweiplatzZweiter.Arbeitsplatz")});
    ASSERT_TRUE(zweiter.waitForStarted(30000));
    const QString bereit = warten(uebergabe + QStringLiteral("/bereit"),
                                  [&] { return zweiter.state() == QProcess::Running; });
    EXPECT_EQ(bereit, QStringLiteral("ja"));

    // a second order while the other's list is open
    const int nochEiner = auftragAnlegen();
    EXPECT_GT(nochEiner, erster) << texte().toStdString();
    schreiben(uebergabe + QStringLiteral("/zweiter"), QString::number(nochEiner));
    if (!zweiter.waitForFinished(300000))
        zweiter.kill();
    zweiter.waitForFinished(30000);
    const QString ausgabe = QString::fromLocal8Bit(zweiter.readAll());
    EXPECT_EQ(zweiter.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(zweiter.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();

}

// A workstation as scripts/server.sh leaves it: its Haupt.ini holds no
// password of the database administrator. The user types his name and
// password into the login dialog; the program attaches with his own
// database login. An unknown name and a wrong password are refused with
// the same notice, the third refusal ends the start; a start that names
// the user (as the launcher's) with a wrong password shows the dialog with
// his name.
TEST_F(Zweiplatz, DerAnwenderMeldetSichAmServerMitNamenUndKennwortAn)
{
    if (qEnvironmentVariableIsSet(kIniUmgebung))
        GTEST_SKIP() << "the second workstation runs only as the test below starts it";
    if (qEnvironmentVariable("MV_TEST_SERVER").isEmpty()) {
        mv::testing::ohneServer();
        GTEST_SKIP() << "no Firebird server configured (MV_TEST_SERVER)";
    }
    firmaEinrichten();
    if (HasFatalFailure())
        return;
    {
        const QString text = lesen(m_firmaIni);
        EXPECT_FALSE(QRegularExpression(QStringLiteral("(?m)^Password=")).match(text).hasMatch()) << text.toStdString();
    }
    m_ini = m_firmaIni;

    struct Versuch {
        QString name, kennwort;
    };
    const QString falsch = QStringLiteral("Benutzername oder Kennwort falsch.");
    struct Fall {
        const char* was;
        // the switches naming a user (as the launcher starts the program)
        QStringList schalter;
        QList<Versuch> versuche;
        bool angemeldet;
        // the notice and the name the dialog showed at each attempt
        QStringList hinweise, namen;
    };
    const QList<Fall> faelle = {
        {"three refusals end the start",
         {},
         {{QStringLiteral("NIEMAND"), QStringLiteral("demo")},
          {QStringLiteral("DEMO"), QStringLiteral("falsch")},
          {QStringLiteral("demo"), QStringLiteral("nochmal")}},
         false,
         {QString(), falsch, falsch},
         {QString(), QStringLiteral("NIEMAND"), QStringLiteral("DEMO")}},
        {"the user named with a wrong password types it again",
         {QStringLiteral("/UDEMO"), QStringLiteral("/Pfalsch")},
         {{QStringLiteral("DEMO"), QStringLiteral("demo")}},
         true,
         {falsch},
         {QStringLiteral("DEMO")}},
        {"an unknown name and a wrong password, then the right ones",
         {},
         {{QStringLiteral("NIEMAND"), QStringLiteral("demo")},
          {QStringLiteral("DEMO"), QStringLiteral("falsch")},
          {QStringLiteral("demo"), QStringLiteral("demo")}},
         true,
         {QString(), falsch, falsch},
         {QString(), QStringLiteral("NIEMAND"), QStringLiteral("DEMO")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QStringList hinweise, namen;
        int n = 0;
        m_dialog = [&](mv::vcl::Form& d) {
            auto* dlg = qobject_cast<TFAnmeldedialog*>(&d);
            if (!dlg || n >= fall.versuche.size()) {
                m_abgebrocheneDialoge << d.className();
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            const Versuch& v = fall.versuche[n++];
            hinweise << (dlg->lblHinweis->isVisible() ? dlg->lblHinweis->text() : QString());
            namen << dlg->edBenutzername->text();
            haende::klicken(dlg->edBenutzername);
            haende::taste(Qt::Key_A, Qt::ControlModifier);
            haende::tippen(v.name);
            haende::klicken(dlg->edKennwort);
            haende::tippen(v.kennwort);
            haende::klicken(dlg->btOk);
        };
        m_boxen.clear();
        m_programm = std::make_unique<TProgramm>();
        const auto e = m_programm->Starten(QStringList{QStringLiteral("/INI") + m_ini,
                                                       QStringLiteral("/MUTEXE2E%1").arg(getpid())}
                                           + fall.schalter);
        m_dialog = nullptr;
        EXPECT_EQ(n, fall.versuche.size()) << texte().toStdString();
        EXPECT_EQ(hinweise, fall.hinweise);
        EXPECT_EQ(namen, fall.namen);
        if (!fall.angemeldet) {
            EXPECT_NE(e, TProgramm::Ergebnis::Laeuft);
            EXPECT_TRUE(m_boxen.contains(QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.")))
                << texte().toStdString();
            m_programm->Beenden();
            mv::vcl::processMessages();
            m_programm.reset();
            continue;
        }
        ASSERT_EQ(e, TProgramm::Ergebnis::Laeuft) << texte().toStdString();
        haupt()->show();
        mv::vcl::processMessages();
        // the main window, its connection under the user's own login
        EXPECT_EQ(Anmeldename.toUpper(), QStringLiteral("DEMO"));
        EXPECT_EQ(haupt()->IBDatabase->param(QStringLiteral("user_name")).toUpper(), QStringLiteral("DEMO"));
        EXPECT_TRUE(haupt()->isVisible());
        menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsliste")});
        EXPECT_NE(fenster<TFAufliste>(), nullptr) << texte().toStdString();
        if (&fall == &faelle.last())
            break;
        haupt()->Beenden_Ohne_Rueckfrage = true;
        m_programm->Beenden();
        mv::vcl::processMessages();
        m_programm.reset();
    }
}

// the second workstation: started by the test above, skipped otherwise (a
// suite of its own: its installation folder is not the first one's)
class ZweiplatzZweiter : public Zweiplatz {};

TEST_F(ZweiplatzZweiter, Arbeitsplatz)
{
    const QString ini = qEnvironmentVariable(kIniUmgebung);
    const QString uebergabe = qEnvironmentVariable(kOrdnerUmgebung);
    if (ini.isEmpty() || uebergabe.isEmpty())
        GTEST_SKIP() << "started by the first workstation only";
    m_ini = ini;
    starten();
    ASSERT_NE(haupt(), nullptr) << texte().toStdString();
    const QString erster = lesen(uebergabe + QStringLiteral("/erster"));
    ASSERT_FALSE(erster.isEmpty());

    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsliste")});
    auto* liste = fenster<TFAufliste>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    mv::vcl::processMessages();
    EXPECT_EQ(gesucht(liste, erster), QStringList{erster}) << texte().toStdString();
    schreiben(uebergabe + QStringLiteral("/bereit"), QStringLiteral("ja"));

    // the list stays open while the other workstation saves its next order
    const QString zweiter = warten(uebergabe + QStringLiteral("/zweiter"));
    ASSERT_FALSE(zweiter.isEmpty()) << "the first workstation made no second order";
    EXPECT_EQ(gesucht(liste, zweiter), QStringList{zweiter}) << texte().toStdString();
}

} // namespace
