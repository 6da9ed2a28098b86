#pragma once
// The file-name rules of the print dialog: default export file names, the
// extension of an export format, export paths that do not overwrite, and the
// names of the copies kept for the output history.
#include <QDateTime>
#include <QString>

// The export file name from a base (a stored default or the report title):
// the base keeps its extension when it is ".pdf", ".htm" or ".rtf" (any
// case), otherwise ".pdf" is added; "_" and the suffix go before the
// extension when the suffix is not blank. "Rechnung" with 4711 gives
// "Rechnung_4711.pdf". Folder separators in the base become "_", so that a
// title never leads into another folder.
QString _Export_Dateiname(const QString& Basis, const QString& Anhang);

// The path with the extension of the format ("pdf", "Rtf", "Html"): kept
// when it already has it (any case), added when the path has none, replaced
// otherwise. The extension is written in lower case.
QString _Endung_Setzen(const QString& Pfad, const QString& Format);

// The path itself when no file exists there; otherwise "_1", "_2", … before
// the extension until a name is free.
QString _Eindeutiger_Pfad(const QString& Pfad);

// The folder with a trailing "/" (the program writes folders either way;
// "\" is accepted); empty stays empty.
QString _Verzeichnis_Mit_Trenner(const QString& Verzeichnis);

// The name of the history copy of an output file: the file's name without
// extension, the record key, "_" and the time as "dd.mm.yyyy hh:nn:ss", with
// blanks made "_" and ":" and "." removed, in the history folder, with the
// file's extension (".pdf" for a file without one).
QString _Historien_Zieldatei(const QString& Quelle, const QString& SatzID, const QString& Verzeichnis,
                             const QDateTime& Zeit);

// The fax number as dialled: without "-", "/" and blanks.
QString _Faxnummer_Bereinigen(const QString& Nummer);

// "name : number" (or a bare number) split at the first ":", both trimmed.
void _Name_Nummer_Trennen(const QString& Eintrag, QString& Name, QString& Nummer);

// Copies a file and checks that the copy holds the same bytes; an existing
// target is not overwritten. False with the reason otherwise (a partial
// copy is removed again).
bool _Datei_Kopieren_Geprueft(const QString& Quelle, const QString& Ziel, QString& Fehler, int& Fehlercode);
