#pragma once
// The closing booking of count lists: the counted quantities of a list
// become stocktaking movements (reason 2, "Inventurbuchung") for the
// difference to the stock of the location and batch at the count date,
// and the lines are marked booked with the movement's number.
//
// Lines that name the same part, location and batch (and, for the run of
// the stocktaking form, the same valuation degree) more than once are
// booked as one movement for the sum of their counts; every other counted,
// unbooked line on its own. Lines without a count date or a counting
// employee and lines already booked are left alone, so a second run books
// nothing new.
//
// Each movement is committed together with the marks of its lines and its
// number in them: a stopped run never leaves a movement whose line still
// reads unbooked, nor a booked line without its movement's number.
// Bookings run silent; a refused booking marks its lines failed (error 1).
//
// A run claims each list before it reads its lines (a row lock on the
// list's head, held in a transaction of its own until the list is done): a
// second run of the same list at the same time is refused with a message,
// so no line is booked twice.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"

class T_dataLager;

namespace mv::db {
class Query;
class Transaction;
}

// how a run books
struct TAbschlussArt {
    // stocktaking form: groups also by valuation degree, the line's degree
    // goes to the movement, a line without location books at the part's
    // master location; else (batch run) degree 100 and location 0
    bool Bewertungsgrad = false;
    // for the error log
    QString FormCaption;
    QString FormKlasse;
};

// what the progress panel shows before a booking
struct TAbschlussSchritt {
    QString Nummer;  // line number, or "(summiert)" for a group
    QString TeileNr;
    double Bestand = 0;
    double Differenz = 0;
    bool Summiert = false;
    int Position = 0;  // 1-based position within its pass
    int Anzahl = 0;    // bookings of the pass
};

struct TAbschlussErgebnis {
    int Buchungen = 0;  // movements written
    int Fehler = 0;     // lines marked failed
    bool Abgebrochen = false;
    // why the run stopped by itself (a list another run is closing); empty
    // when it ran through or was cancelled
    QString Meldung;
    // a line's error that could not be written into the error log (the
    // first one): the window shows it after the run
    TErgebnis<> Protokoll;
};

class TInventurAbschluss {
public:
    // `lager` books; `transaktion` is the run's own (bound) transaction
    TInventurAbschluss(T_dataLager* lager, mv::db::Transaction* transaktion);
    ~TInventurAbschluss();

    // Books the lists one after the other. The cancel request is cleared
    // first; a request made during the run stops it before the next
    // booking (what was booked stays, committed and marked).
    TAbschlussErgebnis _Abschlussbuchung(const QList<int>& KopfNummern, int PersNr, const TAbschlussArt& Art);

    // asks the running pass to stop
    void abbrechen() { m_abbrechen = true; }
    bool abbruchAngefordert() const { return m_abbrechen; }

    // before each booking (the panel); may let waiting events run
    std::function<void(const TAbschlussSchritt&)> Anzeige;

private:
    struct Zeile;
    struct Gruppe;
    // the counted, unbooked part lines of a list in the list's order
    QList<Zeile> zeilenLesen(int kopfNr);
    // one movement for the lines; false when the run was cancelled
    bool buchen(const Gruppe& g, int persNr, const TAbschlussArt& art, TAbschlussErgebnis& e, int position, int anzahl);

    void nummerSchreiben(const QString& liste, int nummer);
    void festschreiben();
    // the claim of a list; false when another run holds it
    bool listeBeanspruchen(int kopfNr);
    void listeFreigeben();

    T_dataLager* m_lager;
    mv::db::Transaction* m_t;
    bool m_abbrechen = false;
    // the stock lookup, prepared once per run
    std::unique_ptr<mv::db::Query> m_bestand;
    // the transaction that holds the claim of the list being booked
    std::unique_ptr<mv::db::Transaction> m_anspruch;
};
