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
// Each movement is committed together with the marks of its lines: a
// stopped run never leaves a movement whose line still reads unbooked.
// Bookings run silent; a refused booking marks its lines failed (error 1).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QPair>
#include <functional>
#include <memory>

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

    T_dataLager* m_lager;
    mv::db::Transaction* m_t;
    bool m_abbrechen = false;
    // the stock lookup, prepared once per run
    std::unique_ptr<mv::db::Query> m_bestand;
    // the movement number written since the last commit (written again
    // after a refused booking rolled back)
    QList<QPair<QString, int>> m_offen;
};
