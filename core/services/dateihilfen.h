#pragma once
// File, folder and network helpers: the folder dialog, listing files,
// creating and deleting empty files, the in-use test, the empty-folder test,
// filing a document into the user's document-archive inbox and this
// workstation's IP address.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

class QFileDialog;

// The folder dialog: title, root folder (empty: none), the start and chosen
// folder, an edit box for the name, files shown too, the new-folder button.
// True with the chosen folder.
bool _Verzeichnis_Auswaehlen(const QString& Titel, const QString& Wurzel, QString& Verzeichnis, bool EditFeld,
                             bool MitDateien, bool NeuerOrdner);
// Tests: answers the folder dialog (nullptr: the real one)
void _Verzeichnis_Dialog_Treiber_Setzen(std::function<bool(QFileDialog&)> Treiber);

// adds folder + name of every file matching one of the pattern lines
// ("*.*" when the patterns are blank)
void _Dateien_Auflisten(const QString& Verzeichnis, QStringList& Liste, const QStringList& Muster);
// Modus 0 creates an empty file (its folder must exist, the file must not),
// 1 deletes it; true when done
bool _Datei_Anlegen_Loeschen(const QString& Datei, int Modus);
// the file exists and another process holds it open or it cannot be opened
// for reading and writing
bool _Datei_Ist_Gesperrt(const QString& Datei);
// the folder exists and has no entries
bool _Verzeichnis_Ist_Leer(const QString& Verzeichnis);
// files the document into the inbox named by the INI file ([DMS_DOKUMENTENEINGANG]
// "DIR_USER"): marker ".prv_dms", index ".idx_dms" with the index text, the document;
// Abgelehnt with what went wrong (no inbox: nothing written; a missing index or
// copy: the rest is still done)
TErgebnis<> _Dokument_In_DMS_Eingang_Ablegen(const QString& IniDatei, const QString& Dokument, const QString& Index);
// the last IPv4 address of this computer's host name; empty when unknown
void _Get_IP_Adresse(QString& Adresse);
