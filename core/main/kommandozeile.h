#pragma once
// The command line of the main program:
//
//   /U<login name> /P<password> /ADMINP<administrator password>
//   /INI<path of Haupt.ini> /FEN<window key> /MUTEX<name of the single-instance mutex>
//
// Every parameter is trimmed and upper-cased; a switch is recognised by the
// leading characters of exactly its length, its value is the rest of the
// parameter (no separator). A later parameter overrides an earlier one;
// parameters that match no switch are ignored. The mutex name is "MV" when
// not given. Values are therefore upper-case, passwords and the INI path
// included (paths are resolved without regard to case).
#include <QString>
#include <QStringList>

struct TKommandozeile {
    QString User;
    QString Passwort;
    QString Mutex = QStringLiteral("MV");
    QString Fenster;
    QString Ini;
    QString AdminPasswort;
};

// the parameters without the program name
TKommandozeile _Parameter_Lesen(const QStringList& parameter);
// the same, filling the program-wide values Param_User ... Param_Mutex
void _Parameter_Lesen_Global(const QStringList& parameter);
