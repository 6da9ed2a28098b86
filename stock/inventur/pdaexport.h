#pragma once
// The handheld export of count lists: per device a semicolon-separated
// Windows-1252 text file with CR LF line ends in the export folder. A count
// list gives "<device>_IVZL_<head>_<n>.csv" with five "#" lines, the column
// line and one quoted line per exported part line; a head-only list gives
// "<device>_IVMAT_<head>_<n>.csv" with the five lines, "KopfID" and the head
// number. <n> is a fresh document number, so every export is a new file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// the devices and the export folder of the settings file
struct TPdaEinstellungen {
    QStringList Geraete;
    QString Ordner;
};

class TPdaExport {
public:
    explicit TPdaExport(mv::db::Transaction* transaktion);

    // [HTTPServer] PDA_GERAETE_LISTE and [PDA-INPUT] PDAINPUT of the file
    // (nothing when it does not exist); the folder without a trailing
    // delimiter
    static TPdaEinstellungen _PDA_Geraete_Einlesen(const QString& IniDatei);
    // "A, B; ;C" -> A, B, C; each name reduced to characters that are safe
    // in a file name (letters, digits, "-", "_", "."; no leading dot)
    static QStringList Geraete_Zerlegen(const QString& Text);
    static QString Geraetename_Sicher(const QString& Name);

    // the range "Von" - "Bis" of list numbers (trimmed); an empty text when
    // it is valid, else the message that refuses it (`Fehler` true for an
    // error, false for a warning)
    static QString Bereich_Pruefen(const QString& Von, const QString& Bis, int& VonNr, int& BisNr, bool& Fehler);

    // the check before an export: an empty text when the folder exists and a
    // device is chosen, else the message
    static QString _PDA_Export_Pruefen(const QString& Ordner, const QString& Geraet);

    // The file of the head's lines given (in that order; header lines and
    // lines without part number are left out) or, for a head-only list, of
    // the head; its name, or empty when nothing was written. Refused (empty,
    // `Meldung`) as _PDA_Export_Pruefen says.
    QString _PDA_Export_Zaehlliste(const QString& Ordner, const QString& Geraet, int KopfNr,
                                   const QList<int>& Zeilen, QString& Meldung);
    QString _PDA_Export_Kopfliste(const QString& Ordner, const QString& Geraet, int KopfNr, QString& Meldung);

    // true when the head exists (its title in `Titel`); Fehler "Beim Prüfen
    // der Inventurliste … ist ein Fehler aufgetreten." when it cannot be read
    TErgebnis<bool> _Exist_InventurZaehlliste(int Nummer, QString* Titel = nullptr);

    // the contents, for a given head and lines (also used by the writers)
    QByteArray Zaehllisten_Inhalt(int KopfNr, const QList<int>& Zeilen);
    QByteArray Kopflisten_Inhalt(int KopfNr);

    // the fresh number of a file name; the core's document number by default
    int (*FrischeNummer)() = nullptr;

    // writes one handheld file "<device>_<Art>_<head>_<n>.csv" into the
    // folder (the device name reduced to safe characters, <n> from Frisch or
    // the core's document number); its path, or empty when it was not written
    // (also when no fresh number could be drawn: Frisch answered a negative one)
    static QString _Datei_Schreiben(const QString& Ordner, const QString& Geraet, const QString& Art, int KopfNr,
                                    const QByteArray& Inhalt, int (*Frisch)() = nullptr);

private:
    QString kopfZeilen(int kopfNr);
    QString schreiben(const QString& ordner, const QString& geraet, const QString& art, int kopfNr,
                      const QByteArray& inhalt);
    mv::db::Transaction* m_t;
};
