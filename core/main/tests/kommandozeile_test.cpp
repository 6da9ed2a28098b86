// The command line of the main program: switches by their leading
// characters, values upper-cased, the later parameter wins.
#include <gtest/gtest.h>

#include "core/main/kommandozeile.h"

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
