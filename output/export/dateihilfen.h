#pragma once
// File helpers of the export windows: the file dialog, the "file in use"
// test and opening a file with the desktop's handler, with the program's
// German messages.
#include <QString>
#include <functional>

class QWidget;

// The open or save dialog: default extension, filter as "|"-separated pairs
// ("CSV-Dateien|*.csv"), start folder, title; `datei` holds the proposed
// name and receives the chosen full path. True when the user confirmed.
bool Export_Datei_Dialog(QWidget* owner, const QString& standardEndung, const QString& filter,
                         const QString& startOrdner, const QString& titel, QString& datei, bool mussExistieren,
                         bool ueberschreibenFragen, bool ordnerBehalten, bool oeffnen);
// Tests: answers the dialog instead of a window (nullptr: the real dialog).
void setExportDateiDialogAntwort(std::function<bool(QString& datei)> antwort);

// True when an existing file cannot be opened for writing.
bool Export_Datei_Ist_Gesperrt(const QString& datei);

// Opens a file with the desktop's handler; a failure is explained in an
// error box with its code. True when it was opened.
bool Export_Datei_Oeffnen(const QString& datei);
