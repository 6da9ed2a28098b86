// The program as ./scripts/run.sh starts it: the built binary in a process
// of its own, its installation in "moltrevo" below the user's local data
// folder, Haupt.ini handed over with /INI, offscreen, /UDEMO /Pdemo.
// - It starts again after the archive side bar of a form made its local
//   work folder (the local folder is spelt as the installation's folder).
// - A start whose Haupt.ini is missing says so on stderr and ends.
// - SIGTERM, SIGINT and SIGHUP end it as "Beenden" does: status 0, logged
//   out, its record locks released, no problem report.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <signal.h>
#include <sys/types.h>

#include "core/forms/formdata.h"
#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "invoicing/rechnung/frechnung.h"
#include "tests/e2e/installation.h"

namespace neustart {

class Neustart : public mv::e2e::Installation {
protected:
    void SetUp() override
    {
        Installation::SetUp();
        ASSERT_TRUE(m_tmp.isValid());
        // the user's local data folder of the started program, its
        // installation in "moltrevo" there as run.sh lays it out
        QDir().mkpath(daten());
        QDir().mkpath(m_tmp.path() + QStringLiteral("/home"));
        QDir().mkpath(m_tmp.path() + QStringLiteral("/run"));
        QFile::setPermissions(m_tmp.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(QFile::link(m_ordner, daten() + QStringLiteral("/moltrevo")));
    }

    QString daten() const { return m_tmp.path() + QStringLiteral("/share"); }
    QString ini() const { return daten() + QStringLiteral("/moltrevo/Haupt.ini"); }

    // starts the built program as run.sh does
    void programmStarten(QProcess& p, const QString& iniDatei, const QStringList& weitere, bool nachDemStartBeenden)
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("HOME"), m_tmp.path() + QStringLiteral("/home"));
        u.insert(QStringLiteral("XDG_DATA_HOME"), daten());
        u.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp.path() + QStringLiteral("/home/.config"));
        u.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_tmp.path() + QStringLiteral("/run"));
        u.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (nachDemStartBeenden)
            u.insert(QStringLiteral("MOLTREVO_QUIT_AFTER_START"), QStringLiteral("1"));
        else
            u.remove(QStringLiteral("MOLTREVO_QUIT_AFTER_START"));
        p.setProcessEnvironment(u);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo"),
                QStringList{QStringLiteral("/INI") + iniDatei, QStringLiteral("/UDEMO"), QStringLiteral("/Pdemo")} + weitere);
        ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    }

    // waits for the end of the program; a program still running is killed
    // and fails the test
    static bool beendet(QProcess& p)
    {
        if (p.waitForFinished(180000))
            return true;
        p.kill();
        p.waitForFinished(30000);
        ADD_FAILURE() << "the program did not end";
        return false;
    }

    int zahl(const QString& sql) const { return wert(sql).toInt(); }

    QTemporaryDir m_tmp;
};

TEST_F(Neustart, NachDerArchivSeitenleisteStartetDasProgrammWieder)
{
    // the program in this process makes its local folders below a home of
    // the test's own
    const QByteArray altesHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_tmp.path() + QStringLiteral("/innen")));
    const QString lokal = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    starten();
    const int gruppe = zahl(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = 36003"));
    auto* rechnung = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), haupt()));
    ASSERT_NE(rechnung, nullptr);
    rechnung->show();
    ASSERT_TRUE(rechnung->_Rechnung_Laden(36003));
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(rechnung->qvFormData_ESB->ESB_ExtendedSideBar.data());
    ASSERT_NE(leiste, nullptr);
    QElapsedTimer warten;
    warten.start();
    while (leiste->GruppenNr() != gruppe && warten.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(leiste->GruppenNr(), gruppe);
    // the "DMS" tab: the archive's window of the invoice's group
    leiste->_Tab_Klick(0);
    ASSERT_NE(leiste->DMS_Fenster(), nullptr);
    rechnung->close();
    haupt()->Beenden_Ohne_Rueckfrage = true;
    m_programm->Beenden();
    m_programm.reset();
    qputenv("HOME", altesHome);

    // what it made there: one folder of the program, spelt as the
    // installation's folder, that holds the group's work folder
    QStringList ordner;
    for (const QString& e : QDir(lokal).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (e.compare(QStringLiteral("moltrevo"), Qt::CaseInsensitive) == 0)
            ordner << e;
    EXPECT_EQ(ordner.join(QLatin1Char(' ')).toStdString(), "moltrevo");
    bool arbeitsordner = false;
    QDirIterator it(lokal, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        arbeitsordner = arbeitsordner || pfad.endsWith(QStringLiteral("/MV_DMS_%1").arg(gruppe));
        // the same folders in the started program's local data folder
        ASSERT_TRUE(QDir().mkpath(daten() + pfad.mid(lokal.size())));
    }
    EXPECT_TRUE(arbeitsordner);

    // the next start, as run.sh does it
    QProcess p;
    programmStarten(p, ini(), {}, true);
    ASSERT_TRUE(beendet(p));
    const QString aus = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << fehler.toStdString();
    EXPECT_TRUE(aus.contains(QStringLiteral("bereit"))) << aus.toStdString() << fehler.toStdString();
}

TEST_F(Neustart, OhneHauptIniSagtDerStartWasFehlt)
{
    // the box the start shows waits for a click; the message on stderr
    // is there before it
    const QString fehlt = m_tmp.path() + QStringLiteral("/nirgends/Haupt.ini");
    QProcess p;
    programmStarten(p, fehlt, {}, true);
    QString fehler;
    QElapsedTimer warten;
    warten.start();
    while (!fehler.contains(QStringLiteral("Haupt.ini")) && p.state() == QProcess::Running && warten.elapsed() < 180000) {
        p.waitForReadyRead(1000);
        fehler += QString::fromLocal8Bit(p.readAllStandardError());
    }
    if (p.state() == QProcess::Running) {
        p.kill();
        p.waitForFinished(30000);
    }
    fehler += QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(fehler.contains(fehlt)) << fehler.toStdString();
    EXPECT_FALSE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0);
}

TEST_F(Neustart, SignaleBeendenDasProgrammWieBeenden)
{
    struct Fall {
        int signal;
        const char* name;
    };
    const Fall faelle[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int protokoll = zahl(QStringLiteral("select coalesce(max(NUMMER), 0) from ANMELDEPROTOKOLL"));
        const int rechner = zahl(QStringLiteral("select coalesce(max(NUMMER), 0) from COMPUTERINFO"));
        const int probleme = zahl(QStringLiteral("select count(*) from FEHLERPROTOKOLL"));
        QProcess p;
        // with the order window open, which "Beenden" would ask about
        programmStarten(p, ini(), {QStringLiteral("/FENAB")}, false);
        // up once its start work is done: logged in, the workstation's data written
        QElapsedTimer warten;
        warten.start();
        while (p.state() == QProcess::Running && warten.elapsed() < 180000
               && zahl(QStringLiteral("select count(*) from COMPUTERINFO where NUMMER > %1").arg(rechner)) == 0)
            p.waitForFinished(200);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where NUMMER > %1 and USERNAME = 'DEMO' "
                                      "and ART = 'Anmeldung'")
                           .arg(protokoll)),
                  1);
        // a record lock the program holds
        ausfuehren(QStringLiteral("insert into SPERRE (NUMMER, SPERRE_BEREICH, SPERRE_SATZNUMMER, SPERRE_ANWENDER, "
                                  "APPLICATION_HANDLE, FORM_HANDLE) values (gen_id(GEN_SPERRE, 1), 'Auftrag', 990001, "
                                  "'DEMO', %1, 0)")
                       .arg(p.processId()));

        ASSERT_EQ(::kill(pid_t(p.processId()), f.signal), 0);
        ASSERT_TRUE(beendet(p));
        const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << fehler.toStdString();
        EXPECT_FALSE(fehler.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive)) << fehler.toStdString();
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from FEHLERPROTOKOLL")), probleme);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where NUMMER > %1 and USERNAME = 'DEMO' "
                                      "and ART = 'Abmeldung'")
                           .arg(protokoll)),
                  1);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SPERRE where SPERRE_ANWENDER = 'DEMO'")), 0);
    }
}

// the processor time the process used so far (ticks), -1 when gone
long long rechenzeit(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray zeile = f.readAll();
    // the fields after the name in parentheses; utime and stime are the
    // 14th and 15th of the line
    const QList<QByteArray> teile = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    if (teile.size() < 13)
        return -1;
    return teile[11].toLongLong() + teile[12].toLongLong();
}

// A wrong password on the command line leaves the login dialog open; the
// signal to end cancels it and the program ends without a login, as the
// dialog's "Abbrechen" would
TEST_F(Neustart, EinSignalBeendetDenAnmeldedialog)
{
    const int protokoll = zahl(QStringLiteral("select coalesce(max(NUMMER), 0) from ANMELDEPROTOKOLL"));
    QProcess p;
    programmStarten(p, ini(), {QStringLiteral("/Pfalsch")}, false);
    // waiting for the user: no processor time used for two seconds
    QElapsedTimer warten;
    warten.start();
    long long vorher = -2;
    int ruhig = 0;
    while (p.state() == QProcess::Running && warten.elapsed() < 180000 && ruhig < 4) {
        p.waitForFinished(500);
        const long long jetzt = rechenzeit(p.processId());
        ruhig = jetzt == vorher ? ruhig + 1 : 0;
        vorher = jetzt;
    }
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
    ASSERT_TRUE(beendet(p));
    const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << fehler.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ANMELDEPROTOKOLL where NUMMER > %1 and ART = 'Anmeldung'")
                       .arg(protokoll)),
              0);
}

} // namespace neustart
