#pragma once
// The command line of the main program:
//
//   /U<login name> /P<password> /ADMINP<administrator password>
//   /INI<path of Haupt.ini> /FEN<window key> /MUTEX<name of the single-instance mutex>
//
// Every parameter is trimmed and upper-cased, the letters a to z only (as
// Windows upper-cases them: "ß", "ä" and every other letter stay as typed,
// so a path keeps its length and is found again without regard to case); a
// switch is recognised by the leading characters of exactly its length, its
// value is the rest of the parameter (no separator). A later parameter
// overrides an earlier one; parameters that match no switch are ignored. The
// mutex name is "MV" when not given. Values are therefore upper-case,
// passwords and the INI path included (paths are resolved without regard to
// case).
//
// The password the launcher checked, and the administrator password the
// launcher was given, do not travel on the command line, which every user
// of the machine can read in the process list: the launcher puts them into
// the environment values MV_ANMELDEKENNWORT and MV_ADMINKENNWORT of the
// program it starts, and nowhere else. The main program takes them at start
// (_Parameter_Lesen_Global), removes them from its environment and wipes
// their text where it lay (mv::win::takeSecretVariable), so that neither
// the process list nor a program it starts sees them. A /P or /ADMINP on
// the command line (typed by a user) still works and wins over them.
#include <QString>
#include <QStringList>

// the environment value that hands the login password to the main program
inline constexpr char Kommandozeile_Kennwort_Umgebung[] = "MV_ANMELDEKENNWORT";
// the one that hands the administrator password over
inline constexpr char Kommandozeile_AdminKennwort_Umgebung[] = "MV_ADMINKENNWORT";

struct TKommandozeile {
    QString User;
    QString Passwort;
    QString Mutex = QStringLiteral("MV");
    QString Fenster;
    QString Ini;
    QString AdminPasswort;
};

// the text with a to z upper-cased and every other character as it is
QString _Parameter_Grossschreiben(const QString& Text);

// the parameters without the program name
TKommandozeile _Parameter_Lesen(const QStringList& parameter);
// The /INI value as it was typed (trimmed, its case kept; empty when none):
// a file system that tells cases apart finds the file under this name even
// where the same folder exists in another case.
QString _Ini_Wie_Gegeben(const QStringList& parameter);
// the /INI value of the last _Parameter_Lesen_Global, as typed
inline QString Param_Ini_Wie_Gegeben;
// The password handed over in the environment value `Name` (the login
// password by default), trimmed and upper-cased as a /P value (empty when
// none); the value is removed from the environment and wiped.
QString _Kennwort_Uebernehmen(const char* Name = Kommandozeile_Kennwort_Umgebung);
// Reads the parameters and takes the handed-over passwords (used when no /P
// or /ADMINP gave one), filling the program-wide values Param_User ...
// Param_Mutex.
void _Parameter_Lesen_Global(const QStringList& parameter);
