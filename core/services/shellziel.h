#pragma once
// What stored links and file names may open through the shell: documents,
// folders and addresses (http, https, ftp, mailto, file), never a program
// or script. Program files are recognised by their content (an executable
// binary or a "#!" script) and by the extensions of programs, scripts and
// launchers of the desktops in use (".exe", ".bat", ".sh", ".desktop", …).
#include <QString>

// true when the target may be opened; otherwise false with the reason
// (German) in `grund`
bool _Shell_Ziel_Erlaubt(const QString& Ziel, QString* Grund = nullptr);
// true when the local file is a program, a script or a desktop launcher
bool _Ist_Programmdatei(const QString& Datei);

// The code the shell routines report for a refused target (as the Windows
// shell's "access denied").
constexpr int Shell_Ziel_Verweigert = 5;

// Opens a permitted target (shellOpen of platform/win) and returns the shell
// code; a refused one gives Shell_Ziel_Verweigert without opening anything.
int _Shell_Dokument_Oeffnen(const QString& Ziel);
