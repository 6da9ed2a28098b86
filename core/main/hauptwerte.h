#pragma once
// Program-wide values the main window fills from Haupt.ini at its creation
// (besides those in core/globals.h: Ini_Datei, Programm_Verzeichnis,
// Report_Verzeichnis, KdNr, Rechnername, Arbeitsplatz_Kennung). Every
// folder value ends with a path separator. Main thread only.
#include <QString>

inline QString Fibu_Verzeichnis;
inline QString Datev_Verzeichnis;
inline QString Datev_Ausgangsrechnungen;
inline QString Datev_Eingangsrechnungen;
// a file path (no trailing separator)
inline QString Datev_Pruefprogramm;
inline QString Reklamation_Verzeichnis;
inline QString Maengelruege_Verzeichnis;
inline QString Fauser_Alias;
inline QString Fauser_Benutzer;
inline QString Fauser_DatumFormat;
inline QString ProFirst_Datenbank;
inline QString InternetVideoLink;
// login and logout rows are written ([Haupt] AP = "J")
inline bool Anmeldeprotokoll_Aktiv = true;

// The change notices (core/data/aenderungsdienst.h) the main window's timers
// send, kinds named after their tables, key "" (the whole kind): the task
// count changed (an open task window refreshes), and the database event
// "Ereignis-Protokoll" came (an open event-protocol window reloads).
inline const QString Aenderung_Aufgaben = QStringLiteral("AUFGABEN");
inline const QString Aenderung_Ereignisprotokoll = QStringLiteral("EREIGPROTOKOLL");

class QObject;
class QPlainTextEdit;
#include <QPointer>

// a hidden multi-line text control the time recording uses as a text buffer
inline QPointer<QPlainTextEdit> Hilfs_Memo;
// a word processor the program started through automation (none on this
// platform unless a module sets one); told to quit when the program ends
inline QPointer<QObject> Word_Anwendung;
