#pragma once
// Shell start, file dialog: starting or opening a file with a German
// explanation of a failure, and the program's open and save dialog.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

class QFileDialog;
class QWidget;

// show commands of the shell (only the window's first state; kept for callers)
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5
};

// Opens the file with its handler or starts it when it is a program, with
// the parameters (split as a command line) in the file's folder. A failure
// answers Abgelehnt "Fehler bei Ausführen / Öffnen von Datei: <path> !"
// with the code and its text (the window shows it).
TErgebnis<> _Datei_Ausfuehren(const QString& Datei, const QString& Parameter, int Anzeige, QWidget* Besitzer);

// Starts the program (no shell; each argument as it is) with further
// variables in its environment (secrets that must not show on a command
// line); this program's own environment is as before afterwards. The shell
// code (above 32: started).
int _Programm_Starten_Mit_Umgebung(const QString& Programm, const QStringList& Argumente,
                                   const QList<QPair<QByteArray, QString>>& Umgebung);

// the text of a shell code (empty for codes without one)
void _Shell_Fehlertext(int Code, QString& Text);

// The open (Oeffnen) or save dialog. Filter: "|"-separated pairs of
// description and patterns ("Textdateien|*.txt;*.csv|Alle|*.*"). `Datei`
// presets the name (cut to 260 characters) and receives the chosen path;
// it stays unchanged when the user cancels. True when confirmed.
bool _Datei_Dialog(QWidget* Besitzer, const QString& StandardEndung, const QString& Filter,
                   const QString& StartVerzeichnis, const QString& Titel, QString& Datei, bool MussExistieren,
                   bool UeberschreibenFragen, bool VerzeichnisBehalten, bool Oeffnen);

// Tests: called with the prepared dialog instead of showing it; the driver
// selects a file and returns true (accepted) or false (cancelled).
// nullptr restores the real dialog.
using DateiDialogTreiber = std::function<bool(QFileDialog&)>;
void _Datei_Dialog_Treiber_Setzen(DateiDialogTreiber Treiber);

// the filter text as the dialog's name filters ("Textdateien (*.txt *.csv)")
QStringList _Datei_Dialog_Filterliste(const QString& Filter);
