#pragma once
// TAuftragsLagerbuchung: the stock bookings of one order position without a
// window, shared by the booking dialogs of production orders ("F") and
// customer orders ("K") and by the material withdrawal: the finished parts
// of the position into stock, the consumption of its reservations out of
// stock, and closing the position although less was made than ordered.
//
// Every booking is one call of the stock service's booking routine in a
// transaction of this service together with what belongs to it (the
// finished quantity of the position, the reservation and the demand of the
// parts-tree node): either all of it is stored or none. A booking refused
// by the routine (result 0 for a stock part, -1) changes nothing. The
// service opens no dialog: refusals come back with their text, a question
// of the booking routine goes to the window's Rueckfrage.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"

class T_dataLager;
struct TLagerbewegung;

namespace mv::db {
class Database;
class Transaction;
}

// One reservation of the position with what the dialogs show of it.
struct TReservierungsZeile {
    int Nummer = 0;
    QString TeileArt;  // kind of the reservation ("A", "M")
    QString TeileNr;
    double Reservierungsmenge = 0;
    double Menge = 0;  // consumption proposed for the next booking out
    double WertEinzeln = 0;
    double WertGesamt = 0;
    QString Erledigt;
    int TeileID = 0;
    int OberAufNr = 0;
    int OberAufPos = 0;
    QString OberAufArt;
    // the parts-tree node of TEILEID, when it exists
    bool Knoten = false;
    QString KnotenArt;
    double KnotenMenge = 0;
    double KnotenBedarf = 0;
    double KnotenFertigungsmenge = 0;
    // shown with the row
    QString Bezeichnung;
    QString Einheit;
    double Lagerbestand = 0;
};

// One stock movement of the position as the dialogs list it.
struct TBewegungsZeile {
    QDateTime Datum;
    double Menge = 0;
    QString TeileArt;
    QString TeileNr;
    QString Benutzer;
    double Wert = 0;
    QString Lagerort;
    int ChargenNummer = 0;
    double BestandLagerort = 0;
    QString Bezeichnung;
    QString Einheit;
};

// How a consumption booking treats the reservation.
enum class TReservierungsabzug {
    Untergrenze0,  // reserved less the consumption, not below 0
    OhneGrenze,    // reserved less the consumption, may become negative
    // material withdrawal: kinds "M"/"K" lose the consumption (at most the
    // reserved quantity), all other kinds are set to 0
    Entnahme
};

// The result of booking one reservation row out.
struct TVerbrauchsbuchung {
    int Nummer = 0;
    int Ergebnis = 0;  // the booking routine's result (above 0 booked)
    QString Meldung;   // why the booking routine refused the row
    bool TeilFehlt = false;  // the article or material does not exist
    TErgebnis<> Fehlschlag;  // why the row failed (Ergebnis -1); done otherwise
};

class TAuftragsLagerbuchung {
public:
    // Lager: the stock service (default: the program's); the position by
    // number, position and kind ("F" production order, "K" customer order,
    // "T" nesting job); TeileNr the finished part (an article); Datenbank
    // the connection (default: the program's main connection)
    TAuftragsLagerbuchung(int AuftragNr, int AuftragPos, const QString& AuftragsArt, const QString& TeileNr,
                          T_dataLager* Lager = nullptr, mv::db::Database* Datenbank = nullptr);
    ~TAuftragsLagerbuchung();

    int AuftragNr() const { return m_auftragNr; }
    int AuftragPos() const { return m_auftragPos; }
    QString AuftragsArt() const { return m_art; }
    QString TeileNr() const { return m_teileNr; }

    // the finished part exists as an article / is a stock part
    bool _Artikel_Vorhanden();
    bool _Lagerteil();
    // the position's MENGE and FERTIGMENGE (production orders; 0 otherwise)
    double _Auftragsmenge();
    double _Fertigmenge();

    // the reservations of the position except one of the finished part itself
    QList<TReservierungsZeile> _Reservierungen();
    // The rows of the material withdrawal, consumption := reserved. A
    // customer order ("K"): material and purchased parts below the root of
    // the position's parts tree (the kind taken from the node); with a
    // scanned part id, Filter "M" the material under that part, "K" the
    // purchased part itself. A nesting job ("T"): every reservation of the
    // job as material.
    QList<TReservierungsZeile> _Entnahme_Reservierungen(int TeileID = 0, const QString& Filter = QStringLiteral("M"));

    // Step 1: for every row with a tree node, consumption := node MENGE ×
    // Menge (stored in LAGERRES.MENGE); the number of rows whose stock less
    // consumption lies below 0. Runden: stock and consumption rounded to 2
    // decimals first. Erledigte: set to the number of done reservations.
    int _Mengen_Pruefen(double Menge, bool Runden = false, int* Erledigte = nullptr);
    // the consumption and unit value typed for a row (WERT_GESAMT := product);
    // false (nothing written) when a value is no number or out of range
    bool _Verbrauch_Setzen(int Nummer, double Menge, double WertEinzeln);
    // a new empty reservation row of the position (kind "A"); its number
    int _Reservierung_Hinzu();
    // a reservation row of the withdrawal for a further part (kind "M",
    // order and position, nothing reserved); its number
    int _Entnahme_Hinzu(int AuftragNr, int AuftragPos);
    // the part of a reservation row (kind "A" or "M" and its number)
    void _Teil_Setzen(int Nummer, const QString& TeileArt, const QString& TeileNr);
    // the movements of the position with the order kind, newest first
    QList<TBewegungsZeile> _Bewegungen();

    // Step 2: books the finished quantity in (value = material + production
    // cost); for a production order FERTIGMENGE rises with it in the same
    // transaction, and the position counts as done (ERLKZ "J") once its
    // finished quantity reaches its quantity. The booking routine's result;
    // 0 for a part that is no stock part, whose production order position
    // then takes the finished quantity without a movement.
    // LagerortNr -1: the article's master location. Meldung: the text of
    // a refusal of the booking routine (result 0).
    // Fehler (nothing stored) when the booking failed.
    TErgebnis<int> _Fertige_Teile_Zubuchen(double Menge, int LagerortNr = 0, QString* Meldung = nullptr);

    // Step 3: books the consumption of the rows (by reservation number, in
    // that order; rows with consumption 0 are skipped). Per row one
    // transaction: the movement, the reservation and the node's demand (the
    // demand also for a part that is no stock part, which is not booked),
    // the reservation and the demand claimed first: a row whose reservation
    // or demand another workstation booked since it was read (or is booking
    // now) books nothing and carries the refusal's text.
    // StopBeiFehlendemTeil: a row whose part does not exist ends the run
    // there (earlier rows stay booked). A row the booking routine refuses
    // carries the refusal's text. Eigener Lagerort: movements at the
    // part's master location with the material texts (else location 0).
    QList<TVerbrauchsbuchung> _Verbrauch_Abbuchen(const QList<TReservierungsZeile>& Zeilen,
                                                  TReservierungsabzug Abzug, bool StopBeiFehlendemTeil = false,
                                                  bool EigenerLagerort = false);

    // Completion: a production order position's MENGE := FERTIGMENGE (and
    // done), every reservation of the position 0; Fehler (nothing stored)
    // when it failed.
    TErgebnis<> _Als_Erledigt_Kennzeichnen();
    // RESERVIERUNGSMENGE := 0 on the given reservations; Fehler (none
    // changed) when it failed
    TErgebnis<> _Reservierungen_Zuruecksetzen(const QList<int>& Nummern);

    // value of a quantity of a part as the dialogs book it ("A": material +
    // production cost; "M": material value of one unit × quantity)
    TErgebnis<double> _Wert(const QString& TeileArt, const QString& TeileNr, double Menge);

    // The window's answer to a question of the booking routine (negative
    // stock against the settings' warning): true books the movement. Without
    // it such a movement is not booked.
    std::function<bool(const TErgebnisBasis& Frage)> Rueckfrage;

private:
    int m_auftragNr;
    int m_auftragPos;
    QString m_art;
    QString m_teileNr;
    T_dataLager* m_lager;
    std::unique_ptr<mv::db::Transaction> m_ta;

    // one movement in this service's transaction, a question of the booking
    // routine answered through Rueckfrage; an error is reported (-1), a
    // refusal gives 0 and its text
    // the booking routine's result; a refusal is 0 with its text in
    // `meldung`, a failure is the answer
    TErgebnis<int> buchen(TLagerbewegung& b, QString* meldung);
    // claims the row's reservation (and the demand of its node) in the
    // running transaction: empty when they are still what the row was read
    // with; otherwise why nothing may be booked (another workstation booked
    // them since, or is booking them now)
    QString beanspruchen(const TReservierungsZeile& z, TReservierungsabzug Abzug);
    void knotenLesen(TReservierungsZeile& z);
    void anzeigeLesen(TReservierungsZeile& z);
};
