// The launcher's own command line and the one it builds for the started
// program.
#include <gtest/gtest.h>

#include "core/main/kommandozeile.h"
#include "launcher/kommandozeile.h"

TEST(LauncherKommandozeile, SchalterWerdenWieVomHauptprogrammGelesen)
{
    struct Fall {
        QStringList parameter;
        QString user, passwort, admin, ini, fenster, mutex;
    };
    const QList<Fall> faelle = {
        // no mutex default, unlike the main program's "MV"
        {{}, "", "", "", "", "", ""},
        {{" /umeier ", "/pgeheim"}, "MEIER", "GEHEIM", "", "", "", ""},
        {{"/UA", "/UB", "/MUTEXeins", "/MUTEXzwei"}, "B", "", "", "", "", "ZWEI"},
        {{"/ADMINPchef", "/INI/home/mv/Haupt.ini", "/FENab", "/START_AUT", "egal"}, "", "", "CHEF",
         "/HOME/MV/HAUPT.INI", "AB", ""},
        // a later empty switch empties the value
        {{"/MUTEXabc", "/MUTEX"}, "", "", "", "", "", ""},
        // a to z only: a path with "ß" keeps its length
        {{"/ini/home/straße/haupt.ini"}, "", "", "", "/HOME/STRAßE/HAUPT.INI", "", ""},
    };
    for (const Fall& f : faelle) {
        const TLauncherParameter p = _Launcher_Parameter_Lesen(f.parameter);
        const QString was = f.parameter.join(QLatin1Char(' '));
        EXPECT_EQ(p.User, f.user) << qPrintable(was);
        EXPECT_EQ(p.Passwort, f.passwort) << qPrintable(was);
        EXPECT_EQ(p.AdminPasswort, f.admin) << qPrintable(was);
        EXPECT_EQ(p.Ini, f.ini) << qPrintable(was);
        EXPECT_EQ(p.Fenster, f.fenster) << qPrintable(was);
        EXPECT_EQ(p.Mutex, f.mutex) << qPrintable(was);
    }
}

TEST(LauncherKommandozeile, StartzeileInFesterReihenfolge)
{
    struct Fall {
        TStartAuswahl auswahl;
        QStringList argumente;
    };
    const QList<Fall> faelle = {
        // the main program: the password goes into its environment, never on
        // its command line (the process list shows that to every user)
        {{"Meier", "geheim", "", "", "", ""}, {"/UMeier", "/START_AUT"}},
        // optional switches that hold only blanks are left out, the mutex trimmed
        {{"Meier", "geheim", "  ", " ", "\t", "  "}, {"/UMeier", "/START_AUT"}},
        // so does the administrator password
        {{"Meier", "GEHEIM", "CHEF", "/HOME/MV 2/HAUPT.INI", "ZE1", "  MV2 "},
         {"/UMeier", "/INI/HOME/MV 2/HAUPT.INI", "/FENZE1", "/MUTEXMV2", "/START_AUT"}},
        // the scanning companion's protocol keeps /P
        {{"Anna Berg", "a b", "", "", "AB", "", true}, {"/UAnna Berg", "/Pa b", "/FENAB", "/START_AUT"}},
    };
    for (const Fall& f : faelle) {
        const TStartKommandozeile k = _Kommandozeile_Bauen(f.auswahl);
        EXPECT_EQ(k.Argumente, f.argumente) << qPrintable(f.argumente.join(' '));
        EXPECT_EQ(k.Kennwort_Umgebung, f.auswahl.KennwortAlsSchalter ? QString() : f.auswahl.Kennwort);
        EXPECT_EQ(k.AdminKennwort_Umgebung, f.auswahl.AdminPasswort.trimmed().isEmpty() ? QString() : f.auswahl.AdminPasswort);
        if (!f.auswahl.KennwortAlsSchalter)
            EXPECT_FALSE(k.Text().contains(f.auswahl.Kennwort, Qt::CaseInsensitive)) << qPrintable(k.Text());
        EXPECT_FALSE(k.Text().contains(QStringLiteral("/ADMINP"))) << qPrintable(k.Text());
    }

    // the one-line form: each switch after one blank, values without quotes
    const TStartKommandozeile k = _Kommandozeile_Bauen(faelle[2].auswahl);
    EXPECT_EQ(k.Text(), QStringLiteral(" /UMeier /INI/HOME/MV 2/HAUPT.INI /FENZE1 /MUTEXMV2 /START_AUT"));
}

TEST(LauncherKommandozeile, KennwortNurWaehrendDesStarts)
{
    qunsetenv(Kommandozeile_Kennwort_Umgebung);
    {
        const TKennwortUebergabe u(QStringLiteral("Geheim ä"));
        EXPECT_EQ(qEnvironmentVariable(Kommandozeile_Kennwort_Umgebung), QStringLiteral("Geheim ä"));
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_Kennwort_Umgebung));
    {
        const TKennwortUebergabe u{QString()};
        EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_Kennwort_Umgebung));
        EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_AdminKennwort_Umgebung));
    }
    {
        const TKennwortUebergabe u(QStringLiteral("a"), QStringLiteral("Chef"));
        EXPECT_EQ(qEnvironmentVariable(Kommandozeile_AdminKennwort_Umgebung), QStringLiteral("Chef"));
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet(Kommandozeile_AdminKennwort_Umgebung));
}
