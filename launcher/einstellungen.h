#pragma once
// What the launcher reads of Haupt.ini, afresh at every reading:
//
//   [Haupt]    Database              connection string of the main database
//              Password, KdNr        the database administrator's password,
//                                    scrambled with the installation number
//                                    (as the main program reads it; default:
//                                    the installation's default password)
//              MV_EXE_AKTUELL        main program file, relative to the INI folder
//              SCANSNAP_EXE_AKTUELL  scanning companion program, likewise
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
    QString Wartung_Beginn_Status;    // upper-cased, trimmed ("N")
    QString Wartung_Beginn_Zeitpunkt; // upper-cased, trimmed
    QString Wartung;                  // upper-cased, trimmed ("N")
    QString Wartung_Ende;             // upper-cased, trimmed
    QString MV_Exe;                   // as read
    QString ScanSnap_Exe;             // as read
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
