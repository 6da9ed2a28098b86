// Haupt.ini as the launcher reads it, and the maintenance notice it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/util/passwort.h"
#include "launcher/einstellungen.h"
#include "launcher/wartungshinweis.h"
#include "schema/testing/testdatabase.h"

namespace {

QString iniSchreiben(const QString& name, const QString& text)
{
    const QString ordner = mv::testing::testWorkDir() + QStringLiteral("/launcher_ini");
    QDir().mkpath(ordner);
    const QString pfad = ordner + QLatin1Char('/') + name;
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toLatin1());
    return pfad;
}

} // namespace

TEST(LauncherEinstellungen, FehlendeDateiLaesstWerteUnveraendert)
{
    TLauncherEinstellungen w;
    w.Datenbank = QStringLiteral("alt");
    EXPECT_FALSE(_Launcher_INI_Lesen(mv::testing::testWorkDir() + QStringLiteral("/gibtsnicht/Haupt.ini"), w));
    EXPECT_FALSE(_Launcher_INI_Lesen(QString(), w));
    EXPECT_EQ(w.Datenbank, QStringLiteral("alt"));
}

TEST(LauncherEinstellungen, WerteUndVorgaben)
{
    // empty file: every default
    TLauncherEinstellungen w;
    ASSERT_TRUE(_Launcher_INI_Lesen(iniSchreiben(QStringLiteral("leer.ini"), QString()), w));
    EXPECT_EQ(w.Datenbank, QString());
    EXPECT_EQ(w.Wartung, QStringLiteral("N"));
    EXPECT_EQ(w.Wartung_Beginn_Status, QStringLiteral("N"));
    EXPECT_EQ(w.Wartung_Beginn_Zeitpunkt, QString());
    EXPECT_EQ(w.Wartung_Ende, QString());
    EXPECT_FALSE(w.Demo_Modus);
    EXPECT_EQ(w.Demo_Name, QStringLiteral("Pilo"));
    EXPECT_EQ(w.Demo_Kennwort, QStringLiteral("vask"));
    EXPECT_EQ(w.DB_Passwort, QStringLiteral("plumtrove"));
    EXPECT_EQ(w.Sicherheit.AdminName, QStringLiteral("xxOwner"));

    // maintenance values upper-cased and trimmed, file names as read; the
    // database password scrambled with the installation number; the file
    // found whatever the case of its name
    const QString pw = _Passwort_Verschluesseln(QStringLiteral("Kn0rke"), _Schluessel_Aus_KdNr(4711));
    const QString pfad = iniSchreiben(QStringLiteral("Haupt.ini"),
                                      QStringLiteral("[Haupt]\r\nDatabase=srv:/daten/MV.FDB\r\nPassword=") + pw
                                          + QStringLiteral("\r\nKdNr=4711\r\nMV_EXE_AKTUELL= Moltrevo \r\n"
                                                           "SCANSNAP_EXE_AKTUELL=Scan/ScanSnap\r\nMV_USER_DEMO= j \r\n"
                                                           "MV_USER_DEMO_NAME=Vorfuehr\r\n"
                                                           "[wartung]\r\nwartung= n \r\nWARTUNG_BEGINN_STATUS=j\r\n"
                                                           "WARTUNG_BEGINN_ZEITPUNKT= heute 18:00 \r\nENDE=morgen früh\r\n"
                                                           "[SICHERHEIT]\r\nADMIN_NAME=Chef\r\n"));
    ASSERT_TRUE(_Launcher_INI_Lesen(pfad.toUpper(), w));
    EXPECT_EQ(w.Datenbank, QStringLiteral("srv:/daten/MV.FDB"));
    EXPECT_EQ(w.DB_Passwort, QStringLiteral("Kn0rke"));
    EXPECT_EQ(w.MV_Exe, QStringLiteral("Moltrevo"));
    EXPECT_EQ(w.ScanSnap_Exe, QStringLiteral("Scan/ScanSnap"));
    EXPECT_TRUE(w.Demo_Modus);
    EXPECT_EQ(w.Demo_Name, QStringLiteral("Vorfuehr"));
    EXPECT_EQ(w.Wartung, QStringLiteral("N"));
    EXPECT_EQ(w.Wartung_Beginn_Status, QStringLiteral("J"));
    EXPECT_EQ(w.Wartung_Beginn_Zeitpunkt, QStringLiteral("HEUTE 18:00"));
    EXPECT_EQ(w.Wartung_Ende, QStringLiteral("MORGEN FRÜH"));
    EXPECT_EQ(w.Sicherheit.AdminName, QStringLiteral("Chef"));
}

TEST(LauncherEinstellungen, OrdnerEinesPfads)
{
    EXPECT_EQ(_Launcher_Ordner(QStringLiteral("/HOME/MV/HAUPT.INI")), QStringLiteral("/HOME/MV"));
    EXPECT_EQ(_Launcher_Ordner(QStringLiteral("C:\\MV\\Haupt.ini")), QStringLiteral("C:\\MV"));
    EXPECT_EQ(_Launcher_Ordner(QStringLiteral("/Haupt.ini")), QStringLiteral("/"));
    EXPECT_EQ(_Launcher_Ordner(QStringLiteral("Haupt.ini")), QString());
}

TEST(LauncherWartung, ZustaendeUndTexte)
{
    using Z = TLauncherWartung::Zustand;
    struct Fall {
        QString wartung, status;
        bool sichtbar;
        Z zustand;
        QString letzteZeile;
    };
    const QList<Fall> faelle = {
        {"N", "N", false, Z::Keine, ""},
        {"J", "N", false, Z::Laeuft, "Die Wartung endet voraussichtlich um 18:30."},
        // running wins over the announcement
        {"J", "J", true, Z::Laeuft, "Die Wartung endet voraussichtlich um 18:30."},
        {"N", "J", false, Z::Angekuendigt, "Sie werden nun zur Anmeldung weitergeleitet."},
        {"N", "J", true, Z::Angekuendigt, "Moltrevo wird nun gestartet ..."},
        // an announcement needs WARTUNG to be exactly "N"
        {"", "J", false, Z::Keine, ""},
        {"JA", "J", false, Z::Keine, ""},
    };
    for (const Fall& f : faelle) {
        const TLauncherWartung w =
            _Launcher_Wartung(f.wartung, f.status, QStringLiteral("17:00"), QStringLiteral("18:30"), f.sichtbar);
        const QString was = f.wartung + QLatin1Char('/') + f.status;
        EXPECT_EQ(w.zustand, f.zustand) << qPrintable(was);
        EXPECT_EQ(w.Zeilen.isEmpty() ? QString() : w.Zeilen.last(), f.letzteZeile) << qPrintable(was);
    }

    EXPECT_EQ(_Launcher_Wartung("J", "N", "", "18:30", false).Zeilen,
              QStringList({"Wartung:", "", "Bitte beachten Sie:",
                           "Zur Zeit wird Moltrevo gewartet. Eine Anmeldung ist jetzt nicht möglich.", "",
                           "Bitte haben Sie etwas Geduld.", "Die Wartung endet voraussichtlich um 18:30."}));
    EXPECT_EQ(_Launcher_Wartung("N", "J", "HEUTE 17:00", "", false).Zeilen,
              QStringList({"Wartung:", "", "Bitte beachten Sie:", "In Kürze (HEUTE 17:00) beginnt die Wartung an Moltrevo.",
                           "", "Sie werden nun zur Anmeldung weitergeleitet."}));
}

TEST(LauncherEinstellungen, ProgrammpfadUndAnwenderBasis)
{
    // a program path from the root stands as it is; any other lies below
    // the INI folder
    struct Programm {
        QString datei, pfad;
    };
    for (const Programm& p : QList<Programm>{{"moltrevo", "/inst/moltrevo"},
                                             {" bin/moltrevo ", "/inst/bin/moltrevo"},
                                             {"/opt/mv/bin/moltrevo", "/opt/mv/bin/moltrevo"},
                                             {"\\opt\\mv\\moltrevo", "/opt/mv/moltrevo"}})
        EXPECT_EQ(_Launcher_Programmpfad(QStringLiteral("/inst"), p.datei), p.pfad) << qPrintable(p.datei);

    // the user folder as the main program finds it: Userpfad (below the INI
    // folder when written without a root), else "User" beside the program
    struct Basis {
        QString userpfad, programm, basis;
    };
    for (const Basis& b : QList<Basis>{{"/daten/User/", "moltrevo", "/daten/User/"},
                                       {"Benutzer", "/opt/mv/bin/moltrevo", "/inst/Benutzer"},
                                       {"", "/opt/mv/bin/moltrevo", "/opt/mv/bin/User"},
                                       {"", "bin/moltrevo", "/inst/bin/User"},
                                       {"", "", "/inst/User"}}) {
        TLauncherEinstellungen w;
        w.Userpfad = b.userpfad;
        w.MV_Exe = b.programm;
        EXPECT_EQ(_Launcher_Anwender_Basis(QStringLiteral("/inst"), w), b.basis) << qPrintable(b.userpfad + b.programm);
    }
}
