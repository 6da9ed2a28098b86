#pragma once
// The launcher's two command lines.
//
// Its own: the switches of the main program (/U, /P, /ADMINP, /INI, /FEN,
// /MUTEX), read by the main program's rules (trimmed, upper-cased, the
// switch by its leading characters, the later parameter wins); only the
// mutex name has no default here.
//
// The one it builds for the started program, in this order:
//   /U<login name> /P<typed password> [/ADMINP<…>] [/INI<…>] [/FEN<…>]
//   [/MUTEX<…>] /START_AUT
// Each switch with its value is one argument of the started program, so a
// value with blanks (an INI path) arrives whole; Text() joins them as the
// one-line form " /U… /P… /START_AUT" (for display and checks only: it holds
// the password and is never logged).
#include <QString>
#include <QStringList>

struct TLauncherParameter {
    QString User;
    QString Passwort;
    QString AdminPasswort;
    QString Ini;
    QString Fenster;
    QString Mutex;  // empty when not given
};

// the parameters without the program name
TLauncherParameter _Launcher_Parameter_Lesen(const QStringList& parameter);

// what goes on the started program's command line
struct TStartAuswahl {
    QString AnmeldeName;    // login name as stored in the rights text
    QString Kennwort;       // the password the user typed (or the /P value)
    QString AdminPasswort;  // the launcher's /ADMINP value
    QString Ini;            // the launcher's /INI value
    QString Fenster;        // the launcher's /FEN value
    QString Mutex;          // the mutex field's text
};

class TStartKommandozeile {
public:
    // one entry per switch and value ("/UMEIER")
    QStringList Argumente;
    // " /UMEIER /P… /START_AUT"
    QString Text() const;
};

// The optional switches are left out when their value is empty after
// trimming; their values go on unchanged, the mutex name trimmed.
TStartKommandozeile _Kommandozeile_Bauen(const TStartAuswahl& auswahl);
