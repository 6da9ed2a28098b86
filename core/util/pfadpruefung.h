#pragma once
// Paths a service takes from a row it does not trust: a folder or a file
// is used only when it lies below one of the roots of the service's own
// configuration, and no part of it below that root is a symbolic link.
// Files are opened step by step from the root with O_NOFOLLOW, so a link
// swapped in between check and use is refused as well; only regular files
// of one name are read (no device, pipe or socket, no hard link).
//
//   QString grund;
//   const QString ordner = pfadpruefung::ordnerUnterWurzel(zeile, wurzeln, &grund);
//   if (ordner.isEmpty()) protokolliere(grund);  // the reason names no contents
//   QByteArray inhalt;
//   if (!pfadpruefung::dateiLesen(ordner + "/x.edi", wurzeln, inhalt, &grund)) ...
//
// The reasons are German texts for logs and transfer rows.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pfadpruefung {

// the path made absolute (relative ones against `Basis`, else the working
// folder) and cleaned of ".", ".." and double separators, without the disk
QString sauber(const QString& Pfad, const QString& Basis = QString());

// the cleaned path when it is one of the roots or lies below one and no
// part below that root is a link (parts that do not exist yet are allowed;
// every existing part must be a real folder); else empty and the reason
QString ordnerUnterWurzel(const QString& Pfad, const QStringList& Wurzeln, QString* Grund = nullptr);

// the folder below a root made where it is missing (each part checked as
// above); false with the reason
bool ordnerAnlegen(const QString& Pfad, const QStringList& Wurzeln, QString* Grund = nullptr);

// a regular file (not a link, not a special file) below a root; false with
// the reason
bool regulaereDatei(const QString& Pfad, const QStringList& Wurzeln, QString* Grund = nullptr);

// the contents of a regular file below a root, read without following any
// link below the root; at most `Hoechstens` bytes (more is refused); false
// with the reason
bool dateiLesen(const QString& Pfad, const QStringList& Wurzeln, QByteArray& Inhalt, QString* Grund = nullptr,
                qint64 Hoechstens = qint64(256) * 1024 * 1024);

// the first line of a service's password file: a regular file (no link)
// that no one but its owner may read or write; false with the reason
//   "Die Passwortdatei \"…\" darf nur ihr Eigentümer lesen können (chmod 600)."
bool passwortDateiLesen(const QString& Datei, QString& Passwort, QString* Grund = nullptr);

// the whole of such a file (at most 64 KiB), checked the same way
bool passwortDateiInhalt(const QString& Datei, QByteArray& Inhalt, QString* Grund = nullptr);

// the same file on the disk (by device and inode, links not followed)
bool gleicheDatei(const QString& A, const QString& B);

} // namespace pfadpruefung
