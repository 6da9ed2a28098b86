#pragma once
// What the launcher reads of Haupt.ini, afresh at every reading:
//
//   [Haupt]    Database              connection string of the main database
//              Password, KdNr        the database administrator's password,
//                                    scrambled with the installation number
//                                    (as the main program reads it; default:
//                                    the installation's default password);
//                                    without it, for a database on a server:
//                                    each user attaches with his own
//                                    database login (Ohne_Verwalter)
//              MV_EXE_AKTUELL        main program file, relative to the INI
//                                    folder or a path from the root
//              SCANSNAP_EXE_AKTUELL  scanning companion program, likewise
//              Userpfad              the installation's user folder, below
//                                    which a user's work folder written
//                                    without a root lies (as the main
//                                    program reads it)
//              MV_USER_DEMO          "J": demonstration mode
//              MV_USER_DEMO_NAME,    login name and password of the
//              MV_USER_DEMO_KENNWORT demonstration login (defaults "Pilo", "vask")
//   [WARTUNG]  WARTUNG, WARTUNG_BEGINN_STATUS, WARTUNG_BEGINN_ZEITPUNKT, ENDE
//   [SICHERHEIT] the built-in administrator (see admin/rights/sicherheit.h)
//
// The launcher never writes the file.
#include <QString>

#include "admin/rights/sicherheit.h"

struct TLauncherEinstellungen {
    QString Datenbank;
    QString DB_Passwort;              // in the clear, for the connection only
    // a server's database and no administrator's password: the launcher
    // attaches as the user typed, with the users' database password of
    // [SICHERHEIT], and lists no users before
    bool Ohne_Verwalter = false;
    QString Wartung_Beginn_Status;    // upper-cased, trimmed ("N")
    QString Wartung_Beginn_Zeitpunkt; // upper-cased, trimmed
    QString Wartung;                  // upper-cased, trimmed ("N")
    QString Wartung_Ende;             // upper-cased, trimmed
    QString MV_Exe;                   // as read
    QString ScanSnap_Exe;             // as read
    QString Userpfad;                 // as read (empty when missing)
    bool Demo_Modus = false;
    QString Demo_Name;
    QString Demo_Kennwort;
    TAppGuardSicherheit Sicherheit = TAppGuardSicherheit::Standard();
};

// the installation's default password of the database administrator
inline const QString Launcher_DB_Passwort_Standard = QStringLiteral("plumtrove");

// True when the file exists (then `werte` holds its values); a missing file
// leaves `werte` untouched. `iniPfad` as written ("\" or "/", any case).
bool _Launcher_INI_Lesen(const QString& iniPfad, TLauncherEinstellungen& werte);

// The local file of a path as a setting or the command line writes it.
QString _Launcher_Lokaler_Pfad(const QString& pfad);
// The folder part of a path ("\" or "/"), without the trailing delimiter.
QString _Launcher_Ordner(const QString& pfad);

// The path of a program file setting: a path from the root ("/" or "\")
// as it stands, any other below the INI folder; resolved as a local file.
QString _Launcher_Programmpfad(const QString& iniVerzeichnis, const QString& datei);

// The folder below which a user's work folder written without a root lies,
// as the main program finds it: [Haupt] Userpfad (below the INI folder when
// itself written without a root), else "User" in the main program's folder.
QString _Launcher_Anwender_Basis(const QString& iniVerzeichnis, const TLauncherEinstellungen& werte);
