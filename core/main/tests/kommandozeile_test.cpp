// The command line of the main program: switches by their leading
// characters, values upper-cased (a to z only), the later parameter wins;
// the password handed over in the environment.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    Param_User = user;
    Param_Passwort = passwort;
    Param_Mutex = mutex;
}
