#pragma once
// The stocktaking of semi-finished goods: a count list of the begun
// customer order positions (with the degree the system computes), its
// valuation through INVENTUR_HE_GET_WERT, title and deletion, and the
// takeover of finished lines (degree found 100 % or more) into a stock
// count list, each line at most once.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// which positions a new list takes by their degree
enum class THEAuswahl {
    Begonnen,         // above 0 and below 100 % (default)
    BegonnenUndFertig,  // above 0 %
    NurFertig         // 100 % or more
};

// where taken-over lines go
enum class THEZielort {
    Stammlagerort,       // the article's master location
    Sonstiger,           // location 0
    Gewaehlt,            // the given location
    Produktionsbemerkung // the location named in the first line of the position's production remark
};

// the head of a list as the head dialog and the selection show it
struct THEKopf {
    int Nummer = -1;
    int Jahr = 0;
    QDateTime ErstelltAm;
    int ErstelltVonPersNr = -1;
    QString ErstelltVon;  // "Nachname, Vorname" (selection only)
    QString Titel;
    QString TitelPda;
    QString Bemerkung;
    QString Erledigt = QStringLiteral("N");
};

// the selection's filters: the year is required, the title a bound pattern
struct THEListenFilter {
    QString Jahr;
    int ErstelltVonPersNr = -1;  // -1: anyone
    QString Titel;               // part of the title, empty: any
};

// which lines the window shows and in which order
enum class THEZeilenFilter {
    Alles,             // no filter
    KleinerHundert,    // degree found below 100
    NurHundert,        // degree found 100
    OhneSystemHundert  // system degree below 100
};
// the counting data of one semi-finished line as typed into the window
struct THEErfassung {
    int Fertigungsgrad = 0;
    double Zaehlmenge = 0.0;
    QDateTime Datum;
    int PersonalNr1 = -1;
    int PersonalNr2 = -1;
    QString Geraet;
};

enum class THESortierung { Auftrag, Artikel, GradErfassung, GradSystem, Erfassungsreihenfolge };
struct THEAnsicht {
    THEZeilenFilter Filter = THEZeilenFilter::Alles;
    bool NurGradUeberNull = false;  // degree found above 0 in addition
    THESortierung Sortierung = THESortierung::Auftrag;
    bool Absteigend = false;  // " desc" behind the last sort column
};

class TInventurHE {
public:
    explicit TInventurHE(mv::db::Transaction* transaktion);

    // a new head (current year, now, no employee, open); its number
    int _Kopf_Anlegen(const QString& Titel, const QString& TitelPda = QString());
    // a fresh head number (SP_GEN_INVENTUR_HE_KOPF_ID)
    int _Neue_Kopfnummer();
    // the head of a list; false when there is none
    bool _Kopf_Lesen(int KopfNr, THEKopf& Kopf);
    // writes the head: a new row when `Neu`, else year, creator, titles and
    // description of the existing one
    void _Kopf_Schreiben(const THEKopf& Kopf, bool Neu);

    // the heads of the selection (year descending, number descending);
    // false with `Meldung` "Die Angabe Jahr ist ungültig." for a year that
    // is no whole number
    bool _Koepfe(const THEListenFilter& Filter, QList<THEKopf>& Koepfe, QString& Meldung);

    // the statement of the window's lines for a list (:nummer_inventur_he_kopf)
    static QString Zeilen_Sql(const THEAnsicht& Ansicht);
    // the numbers of the list's lines in the window's order
    QList<int> _Zeilen(int KopfNr, const THEAnsicht& Ansicht);

    // Fills the list with the open "A" positions of orders that are no
    // quantity contracts and not delivered, with a degree the choice
    // takes; the number of lines. A position that fails is passed over and
    // the next one follows; the answer is then the first failure (Fehler),
    // as it is when the positions cannot be read.
    // `Schritt` is told (row, rows) after each position.
    TErgebnis<int> _ErzeugeInventurZaehlliste(int KopfNr, THEAuswahl Auswahl = THEAuswahl::Begonnen,
                                   const std::function<void(int, int)>& Schritt = {});

    // the value of one line (BEWERTUNG, ARTIKEL_PREIS 0 without a price
    // record), the article's last invoice and its material and production
    // cost; Fehler "Problem beim Bewerten der Inventurdaten." (the line unchanged)
    TErgebnis<> _Bewerten(int ZeilenNr);
    // values the lines of the list in the window's order: lines without a
    // degree found above 0 are skipped, with `NurOhneWert` also those that
    // carry a value; the number of lines valued, or the failure of the line
    // where the valuation stopped (lines valued before stay). `Schritt` is
    // told each line.
    TErgebnis<int> _Bewertung(int KopfNr, const THEAnsicht& Ansicht, bool NurOhneWert,
                   const std::function<void(int, int)>& Schritt = {});

    // Adds the order position to the list (no price-kind, delivery or
    // degree condition); the new line's number, or -1 with `Meldung` for
    // texts that are no whole numbers, a position already listed or one
    // that does not exist.
    int _Position_Hinzufuegen(int KopfNr, const QString& Auftrag, const QString& Position, QString& Meldung);
    // removes one line
    void _Zeile_Entfernen(int ZeilenNr);

    // The counting data typed into a line: the degree found (whole
    // percent, 0 to 100) and the counted quantity (not below 0); false and
    // nothing written for values outside that.
    bool _Erfassung_Schreiben(int ZeilenNr, int Fertigungsgrad, double Zaehlmenge);
    // All counting data of a line: besides degree and quantity the count
    // date, the two counting employees and the handheld device (an invalid
    // date, an employee below 1 and a blank device are stored empty). False
    // and nothing written when a value is out of range, an employee is not
    // in PERSONAL or the device name is longer than 20 characters.
    bool _Erfassung_Schreiben(int ZeilenNr, const THEErfassung& Erfassung);

    QString _Titel(int KopfNr);
    // the list with its lines: whether the database deleted it and the list
    // to show next (-1 none); Fehler "Beim Löschen der Inventurliste … ist
    // ein Fehler aufgetreten." when the deletion failed (nothing deleted)
    TErgebnis<bool> _Loeschen(int KopfNr, int& Naechste);

    // Takes the finished lines over into the stock count list; the number
    // of lines taken over, -1 with `Meldung` when refused or failed (lines
    // committed before stay taken over). `Schritt` is told each finished
    // line (index, count, part number) before it is taken over or skipped.
    int _Uebernahme(int HeKopfNr, const QString& ZielListe, THEZielort Regel, int ZielLagerort, QString& Meldung,
                    const std::function<void(int, int, const QString&)>& Schritt = {});

    // The handheld file of the list (Windows-1252, CR LF): five "#" lines,
    // the six column titles and a line per list line, the order written
    // "A" + order + "P" + position.
    QByteArray _PDA_Inhalt(int KopfNr);
    // One file "<device>_IVZLHE_<head>_<n>.csv" per device in the folder
    // (device names reduced to safe file-name characters); the files
    // written, `Meldung` the message of the last one or the refusal.
    QStringList _PDA_Export(const QString& Ordner, const QStringList& Geraete, int KopfNr, QString& Meldung);
    // the fresh number of a file name; the core's document number by default
    int (*FrischeNummer)() = nullptr;

    // a description as the list holds it: plain text on one line
    static QString Bezeichnung_Bereinigen(const QString& Text);

private:
    mv::db::Transaction* m_t;
};
