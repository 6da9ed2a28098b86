// The command line of the main program: switches by their leading
// characters, values upper-cased (a to z only), the later parameter wins;
// the password handed over in the environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "core/globals.h"
#include "core/main/kommandozeile.h"
#include "platform/win/files.h"

namespace {

struct Fall {
    QStringList parameter;
    TKommandozeile erwartet;
};

TKommandozeile k(QString user, QString pw, QString mutex, QString fen, QString ini, QString admin)
{
    return {user, pw, mutex, fen, ini, admin};
}

} // namespace

TEST(Kommandozeile, SchalterUndWerte)
{
    const QList<Fall> faelle = {
        {{}, k("", "", "MV", "", "", "")},
        {{"/Umeier", "/P"}, k("MEIER", "", "MV", "", "", "")},
        {{" /Ppw ", "/UA", "/UB"}, k("B", "PW", "MV", "", "", "")},
        {{"/MUTEXzwei"}, k("", "", "ZWEI", "", "", "")},
        {{"/INI/home/mv/Haupt.ini"}, k("", "", "MV", "", "/HOME/MV/HAUPT.INI", "")},
        {{"/FENab", "/ADMINPgeheim", "/START_AUT", "egal"}, k("", "", "MV", "AB", "", "GEHEIM")},
        // "/PASS..." is a /P switch: the value is the rest
        {{"/PASSWORT"}, k("", "ASSWORT", "MV", "", "", "")},
        // only a to z are upper-cased: "ß" does not become "SS"
        {{"/ini/home/straße/haupt.ini", "/pÄrger-ß"}, k("", "ÄRGER-ß", "MV", "", "/HOME/STRAßE/HAUPT.INI", "")},
    };
    for (const Fall& f : faelle) {
        const TKommandozeile r = _Parameter_Lesen(f.parameter);
        const QString was = f.parameter.join(QLatin1Char(' '));
        EXPECT_EQ(r.User, f.erwartet.User) << qPrintable(was);
        EXPECT_EQ(r.Passwort, f.erwartet.Passwort) << qPrintable(was);
        EXPECT_EQ(r.Mutex, f.erwartet.Mutex) << qPrintable(was);
        EXPECT_EQ(r.Fenster, f.erwartet.Fenster) << qPrintable(was);
        EXPECT_EQ(r.Ini, f.erwartet.Ini) << qPrintable(was);
        EXPECT_EQ(r.AdminPasswort, f.erwartet.AdminPasswort) << qPrintable(was);
    }
}

TEST(Kommandozeile, IniPfadWieGegeben)
{
    struct Fall {
        QStringList parameter;
        QString ini;
    };
    const QList<Fall> faelle = {
        {{}, ""},
        {{"/UDEMO", "/INI/home/mv/.local/share/moltrevo/Haupt.ini"}, "/home/mv/.local/share/moltrevo/Haupt.ini"},
        {{" /ini/Daten/Haupt.ini "}, "/Daten/Haupt.ini"},
        {{"/INI/a/Eins.ini", "/Ppw", "/INI/b/Zwei.ini"}, "/b/Zwei.ini"},
        {{"/INIC:\\Moltrevo\\Haupt.ini"}, "C:\\Moltrevo\\Haupt.ini"},
        {{"/Inhalt"}, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Ini_Wie_Gegeben(f.parameter), f.ini) << qPrintable(f.parameter.join(QLatin1Char(' ')));
}

TEST(Kommandozeile, IniPfadMitSzWirdGefunden)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/Hauptstraße 5");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString ini = ordner + QStringLiteral("/Haupt.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const TKommandozeile k = _Parameter_Lesen({QStringLiteral("/INI") + ini});
    EXPECT_EQ(mv::win::localPath(k.Ini), ini) << qPrintable(k.Ini);
}

TEST(Kommandozeile, KennwortAusDerUmgebung)
{
    struct Fall {
        const char* umgebung;  // nullptr: not set
        QStringList parameter;
        QString passwort;
    };
    const QString user = Param_User, passwort = Param_Passwort, mutex = Param_Mutex;
    const QList<Fall> faelle = {
        {" geheim ", {"/UMEIER", "/START_AUT"}, "GEHEIM"},
        // a /P typed by a user wins; the value is removed all the same
        {"geheim", {"/Pdirekt"}, "DIREKT"},
        {"", {"/UMEIER"}, ""},
        {nullptr, {"/Pdirekt"}, "DIREKT"},
        {nullptr, {}, ""},
    };
    for (const Fall& f : faelle) {
        if (f.umgebung)
            qputenv(Kommandozeile_Kennwort_Umgebung, f.umgebung);
        else
            qunsetenv(Kommandozeile_Kennwort_Umgebung);
        _Parameter_Lesen_Global(f.parameter);
        EXPECT_EQ(Param_Passwort, f.passwort) << (f.umgebung ? f.umgebung : "(nicht gesetzt)");
        EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_Kennwort_Umgebung));
    }
    // the administrator password the same way; /ADMINP wins
    const QString admin = Param_AdminPasswort;
    qputenv(Kommandozeile_AdminKennwort_Umgebung, " chef ");
    _Parameter_Lesen_Global({QStringLiteral("/UMEIER")});
    EXPECT_EQ(Param_AdminPasswort, QStringLiteral("CHEF"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_AdminKennwort_Umgebung));
    qputenv(Kommandozeile_AdminKennwort_Umgebung, "chef");
    _Parameter_Lesen_Global({QStringLiteral("/ADMINPdirekt")});
    EXPECT_EQ(Param_AdminPasswort, QStringLiteral("DIREKT"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_AdminKennwort_Umgebung));
    Param_AdminPasswort = admin;
    Param_User = user;
    Param_Passwort = passwort;
    Param_Mutex = mutex;
}

// Runs only as the child started by the test below: reads its parameters as
// the main program does, says "BEREIT" and waits to be looked at.
TEST(KommandozeileKind, LiestDieUebergebenenKennwoerter)
{
    if (!qEnvironmentVariableIsSet("MV_KIND_KOMMANDOZEILE"))
        GTEST_SKIP() << "started only by the test below";
    _Parameter_Lesen_Global({QStringLiteral("/UMEIER"), QStringLiteral("/START_AUT")});
    std::printf("BEREIT %s %s\n", qPrintable(Param_Passwort), qPrintable(Param_AdminPasswort));
    std::fflush(stdout);
    QThread::sleep(60);
}

// What every user of the machine sees of a program the launcher started:
// its command line and its environment in the process list ("ps e" reads
// /proc/<pid>/environ, the environment as the program got it). Once the
// program has read the handed-over passwords, neither shows them.
TEST(Kommandozeile, DieProzesslisteZeigtKeinKennwort)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MV_KIND_KOMMANDOZEILE"), QStringLiteral("1"));
    env.insert(QString::fromLatin1(Kommandozeile_Kennwort_Umgebung), QStringLiteral("anmeldegeheim"));
    env.insert(QString::fromLatin1(Kommandozeile_AdminKennwort_Umgebung), QStringLiteral("chefgeheim"));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=KommandozeileKind.*"), QStringLiteral("/UMEIER"), QStringLiteral("/START_AUT")});
    QByteArray gelesen;
    QElapsedTimer uhr;
    uhr.start();
    while (!gelesen.contains("BEREIT") && uhr.elapsed() < 30000 && kind.state() != QProcess::NotRunning) {
        kind.waitForReadyRead(200);
        gelesen += kind.readAllStandardOutput();
    }
    ASSERT_TRUE(gelesen.contains("BEREIT ANMELDEGEHEIM CHEFGEHEIM")) << gelesen.constData();
    const QString pid = QString::number(kind.processId());

    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("eww"), QStringLiteral("-o"), QStringLiteral("args="),
                                    QStringLiteral("-p"), pid});
    ASSERT_TRUE(ps.waitForFinished(10000));
    const QByteArray zeile = ps.readAllStandardOutput();
    EXPECT_TRUE(zeile.contains("/UMEIER")) << zeile.constData();  // ps did show the program
    QFile umgebung(QStringLiteral("/proc/%1/environ").arg(pid));
    ASSERT_TRUE(umgebung.open(QIODevice::ReadOnly));
    const QByteArray roh = umgebung.readAll();
    EXPECT_TRUE(roh.contains("MV_KIND_KOMMANDOZEILE=1"));
    for (const QByteArray& geheim : {QByteArray("anmeldegeheim"), QByteArray("chefgeheim"),
                                     QByteArray(Kommandozeile_Kennwort_Umgebung),
                                     QByteArray(Kommandozeile_AdminKennwort_Umgebung), QByteArray("/ADMINP")}) {
        EXPECT_FALSE(zeile.contains(geheim)) << geheim.constData() << " in: " << zeile.constData();
        EXPECT_FALSE(roh.contains(geheim)) << geheim.constData();
    }
    kind.kill();
    kind.waitForFinished(10000);
}
