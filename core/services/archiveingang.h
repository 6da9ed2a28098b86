#pragma once
// The document archive's inbox: the one writer of a hand-over's files. A
// hand-over is the document under its inbox name, beside it the index file
// (the name with the extension ".idx_dms", the index text as Windows-1252
// with CR LF after every line) and, while it is being written, the
// preparation marker (extension ".prv_dms"), which tells the archive service
// to leave the hand-over alone.
#include <QByteArray>
#include <QString>
#include <functional>

namespace archiveingang {

// the name with its extension replaced (".idx_dms", ".prv_dms"); a name
// whose file part has no extension gets it appended
QString mitEndung(const QString& Datei, const QString& Endung);
QString indexDatei(const QString& Datei);
QString markerDatei(const QString& Datei);

// writes the index text (lines split at CR LF or LF; every line, the last
// included, ends with CR LF); false with the system's text on failure
bool indexSchreiben(const QString& Datei, const QString& Text, QString* Fehler = nullptr);

// the empty preparation marker, created only when its folder exists and it
// does not; true when created
bool markerAnlegen(const QString& Datei);
// removes the marker when it exists
void markerEntfernen(const QString& Datei);

// Copies the document over the target, trying up to `Versuche` times with
// `PauseMs` between failed attempts (`Warten` waits; default: the thread
// sleeps). True when the target exists afterwards; else false with the
// system's text of the last failure.
bool kopieren(const QString& Quelle, const QString& Ziel, int Versuche, int PauseMs, QString* Fehler = nullptr,
              const std::function<void(int)>& Warten = {});

// The archive service's side: what lies in the inbox was put there by any
// user of the firm, so it takes only regular files. True when the entry
// itself (not what a link names) is a regular file.
bool gewoehnlicheDatei(const QString& Datei);

// Reads a regular file of the inbox without following a link: a link, a
// hard link (a file of more than one name), a folder, a device or a pipe is
// refused, also one put in the file's place after the folder was listed.
// False with the reason.
bool eingangLesen(const QString& Datei, QByteArray& Inhalt, QString* Fehler = nullptr);

} // namespace archiveingang
