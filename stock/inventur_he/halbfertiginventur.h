#pragma once
// The stocktaking of semi-finished goods: a count list of the begun
// customer order positions (with the degree the system computes), its
// valuation through INVENTUR_HE_GET_WERT, title and deletion, and the
// takeover of finished lines (degree found 100 % or more) into a stock
// count list, each line at most once.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

class TInventurHE {
public:
    explicit TInventurHE(mv::db::Transaction* transaktion);

    // a new head (current year, now, no employee, open); its number
    int _Kopf_Anlegen(const QString& Titel, const QString& TitelPda = QString());

    // Fills the list with the open "A" positions of orders that are no
    // quantity contracts and not delivered, with a degree the choice
    // takes; the number of lines. A position that fails is reported and
    // the next one follows.
    int _ErzeugeInventurZaehlliste(int KopfNr, THEAuswahl Auswahl = THEAuswahl::Begonnen);

    // the value of one line (BEWERTUNG, ARTIKEL_PREIS 0 without a price record)
    bool _Bewerten(int ZeilenNr);

    QString _Titel(int KopfNr);
    // the list with its lines; the list to show next (-1 none)
    bool _Loeschen(int KopfNr, int& Naechste);

    // Takes the finished lines over into the stock count list; the number
    // of lines taken over, -1 with `Meldung` when refused or failed (lines
    // committed before stay taken over).
    int _Uebernahme(int HeKopfNr, const QString& ZielListe, THEZielort Regel, int ZielLagerort, QString& Meldung);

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
