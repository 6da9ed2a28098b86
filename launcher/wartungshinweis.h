#pragma once
// The launcher's maintenance notice from Haupt.ini [WARTUNG]:
//
//   WARTUNG = "J"                              running: no login, no start
//   WARTUNG_BEGINN_STATUS = "J", WARTUNG = "N" announced: notice, then on
//   anything else (also a WARTUNG other than "J"/"N")  no notice
//
// The main program's maintenance panel (admin/wartung) reads the same keys
// with rules and texts of its own; the launcher's are these.
#include <QString>
#include <QStringList>

struct TLauncherWartung {
    enum class Zustand { Keine, Angekuendigt, Laeuft };
    Zustand zustand = Zustand::Keine;
    // the lines of the notice (empty for Keine)
    QStringList Zeilen;
};

// Values as read (upper-cased, trimmed). `anmeldungSichtbar`: the login
// panel was shown when the check began (decides the announcement's last line).
TLauncherWartung _Launcher_Wartung(const QString& wartung, const QString& beginnStatus,
                                   const QString& beginnZeitpunkt, const QString& ende, bool anmeldungSichtbar);
