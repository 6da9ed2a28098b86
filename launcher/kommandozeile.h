#pragma once
// The launcher's two command lines.
//
// Its own: the switches of the main program (/U, /P, /ADMINP, /INI, /FEN,
// /MUTEX), read by the main program's rules (trimmed, a to z upper-cased,
// the switch by its leading characters, the later parameter wins); only the
// mutex name has no default here.
//
// The one it builds for the started program, in this order:
//   /U<login name> [/P<password>] [/INI<…>] [/FEN<…>] [/MUTEX<…>] /START_AUT
// Each switch with its value is one argument of the started program, so a
// value with blanks (an INI path) arrives whole; Text() joins them as the
// one-line form " /U… /START_AUT".
//
// Neither the password nor the administrator password goes on the main
// program's command line, which every user of the machine can read in the
// process list: they travel in the environment values
// Kommandozeile_Kennwort_Umgebung and Kommandozeile_AdminKennwort_Umgebung
// (core/main/kommandozeile.h) of the started program only, which the main
// program removes and wipes at start. Only the scanning companion program
// gets the password as /P: its command line is its own protocol.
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
    // the started program takes the password as /P (the scanning companion)
    bool KennwortAlsSchalter = false;
};

class TStartKommandozeile {
public:
    // one entry per switch and value ("/UMEIER")
    QStringList Argumente;
    // the password for the started program's environment; empty when it
    // goes as /P
    QString Kennwort_Umgebung;
    // the administrator password for the started program's environment
    QString AdminKennwort_Umgebung;
    // " /UMEIER /START_AUT"
    QString Text() const;
};

// The optional switches are left out when their value is empty after
// trimming; their values go on unchanged, the mutex name trimmed.
TStartKommandozeile _Kommandozeile_Bauen(const TStartAuswahl& auswahl);

// Puts the passwords into this process's environment values
// Kommandozeile_Kennwort_Umgebung and Kommandozeile_AdminKennwort_Umgebung
// for as long as it lives, so that a program started meanwhile inherits
// them; removes the values when it ends (nothing is set for an empty
// password).
class TKennwortUebergabe {
public:
    explicit TKennwortUebergabe(const QString& kennwort, const QString& adminKennwort = QString());
    ~TKennwortUebergabe();
    TKennwortUebergabe(const TKennwortUebergabe&) = delete;
    TKennwortUebergabe& operator=(const TKennwortUebergabe&) = delete;

private:
    bool m_gesetzt = false;
    bool m_adminGesetzt = false;
};
