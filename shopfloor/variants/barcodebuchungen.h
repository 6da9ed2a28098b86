#pragma once
// TBarcodeBuchungen: the bookings the "Lunsk" and "Ostrimo" barcode
// terminals share. Two ways to record time:
// - the state way: a person, a work centre and an operating state open,
//   switch or end the running occupation of the work centre (KOSTZEIT); the
//   stretch of the state that ends is booked as one time record priced with
//   the work centre's rate (Zustand_Planen decides, the window may ask for
//   minutes or a start, Zustand_Verbuchen books, all in one transaction);
// - the order way: after a command letter (R/F start, E end or enter) and an
//   order ID, an occupation is started (Belegung_Anlegen), ended with time and
//   quantity (Ende_Buchen: the time booked through T_data_Zeit and the
//   occupation removed in one transaction, the stock after it), or time and
//   quantity are entered directly.
// Nothing here opens a dialog; refusals come back with the terminal's notice.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"
#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/daten/zeitbuchung.h"

class T_data_Zeit;
namespace mv::db {
class Transaction;
}

// a running occupation as the terminals read it
struct TBarcodeBelegung {
    int Nummer = 0;
    int KostNr = 0;
    int SollKostNr = 0;
    int PersonalNr = 0;
    QDateTime Startzeit;
    int Belegart = 0;
    QString Laufzeitart;
    QString TeileNr;
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString AuftragID;
    int KostresNr = 0;
};

// what a terminal holds when the state way books
struct TBarcodeEingabe {
    int PersNr = 0;
    QString Kostenstelle;  // as typed
    QString Zustand;       // the state number as typed
    QString AuftragID;
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString Teilenummer;
    QString Menge;  // empty: 0
    int Anzahl_Belegungen = 0;
    QString Bemerkung;
};

// what the state way does
struct TZustandsplan {
    enum Aktion {
        Abgelehnt,    // the notice says why
        Neu,          // a new occupation
        Aendern,      // the occupation goes on in the new state
        Loeschen,     // the occupation ends ("keine")
        Zeiteingabe,  // "keine" on a free work centre: time entered by hand
    };
    Aktion Art = Abgelehnt;
    THinweis Hinweis;
    QString Feld;
    // the occupation that ends or goes on, and its minutes up to now
    TBarcodeBelegung Belegung;
    int Laufminuten = 0;
};

// what the window's dialog changed before the state way books
struct TZustandswerte {
    std::optional<int> Minuten;       // of the stretch that ends
    std::optional<QDateTime> Start;   // of a new occupation
    std::optional<int> Kostenstelle;  // where a new occupation runs
};

// what the order way does after an order ID
enum class TAuftragsschritt {
    Ablehnen,    // "Auftrag kann nicht gebucht werden."
    Starten,     // a new occupation through the start dialog
    Beenden,     // the person's running occupation ends with time and quantity
    Auswaehlen,  // several run: the person picks the one that ends
    Direkt,      // time and quantity entered by hand, no occupation
};

// a new occupation of the order way
struct TNeueBelegung {
    int KostNr = 0;
    int SollKostNr = 0;
    int PersNr = 0;
    int Belegart = 0;
    QDateTime Start;
    QString Auftragskennung;  // "A": order kind "K", "T": "T", else "F"
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString AuftragID;
    QString TeileNr;
    int KostresNr = 0;
};

// what a Lunsk work-centre code means: "12A345" work centre 12 and the part
// ID 345 with its operation there, "12T88" work centre 12 and the nesting
// job 88, "r4711" (a lower-case command letter) the operation 4711 on its
// work centre, else the work-centre number
struct TLunskCode {
    QString Auftragskennung = QStringLiteral("A");  // "A" or "T"
    int Kostenstelle = 0;
    QString TeileID;  // empty: none in the code
    int KostresNr = 0;
    // the work centre wants a part without an operation there checked: the
    // user picks one of the part's operations (ZEITERF_AP_PRUEFEN "J")
    bool ApPruefen = false;
};

class TBarcodeBuchungen : public QObject {
    Q_OBJECT
public:
    enum class Terminal { Lunsk, Ostrimo };
    // the bookings of times go through `Zeit`
    TBarcodeBuchungen(T_data_Zeit& Zeit, Terminal Art, QObject* owner = nullptr);

    // the clock (tests set their own)
    std::function<QDateTime()> Jetzt;

    // --- the state way -------------------------------------------------------------------------
    TErgebnis<TZustandsplan> Zustand_Planen(const TBarcodeEingabe& Eingabe);
    // Books the plan: the ended stretch (minutes from the dialog or the
    // running ones) and the new, changed or deleted occupation, in one
    // transaction. Refused when the occupation is gone meanwhile.
    TErgebnis<TTerminalAntwort> Zustand_Verbuchen(const TBarcodeEingabe& Eingabe, const TZustandsplan& Plan,
                                                  const TZustandswerte& Werte = {});

    // --- the order way -------------------------------------------------------------------------
    // The running occupations of the person: on the planned work centre, on
    // the work centre, or of the operation.
    TErgebnis<QList<TBarcodeBelegung>> Belegungen_Sollkostenstelle(int SollKostNr, int PersNr);
    TErgebnis<QList<TBarcodeBelegung>> Belegungen_Kostenstelle(int KostNr, int PersNr);
    TErgebnis<QList<TBarcodeBelegung>> Belegungen_Arbeitsgang(int KostresNr, int PersNr);
    // What an order ID does with `Anzahl` running occupations of the person
    // and the last command letter; `Standzeit`: the single one is idle.
    TAuftragsschritt Auftragsschritt(int Anzahl, const QString& Letzter_Befehl, bool Standzeit) const;
    // the new number; "Fehler beim Erzeugen eines neuen Zeitsatzes !" when it failed
    TErgebnis<int> Belegung_Anlegen(const TNeueBelegung& Belegung);
    // Books the time (through the calendar rows of `KalenderID` when above 0)
    // and removes the occupation `BelegungNr` (0: none, a direct entry), then
    // books the stock of the finished quantity. A nesting job ("T") books its
    // own record with the quantity and no minutes, and each order position
    // cut in it with its part quantity and its share of the minutes
    // (TOPSAUFPOS.ZEITANTEIL, 0 meaning all), all in the one transaction;
    // the stock follows per position. Refused for a nesting job over
    // calendar rows or an order without order kind: nothing booked, nothing
    // removed. The answer holds the stock movements: booked, not booked,
    // and those waiting for the user's answer.
    TErgebnis<TFertigmengenBuchung> Ende_Buchen(const TZeitBuchung& Buchung, int BelegungNr, int KalenderID = 0);

    // --- lookups -------------------------------------------------------------------------------
    // refused with "Kostenstellen-Nr. wurde nicht gefunden !" or "Die
    // Arbeitsgangnummer wurde nicht gefunden!"
    TErgebnis<TLunskCode> Lunsk_Code_Zerlegen(const QString& Text);
    // whether the nesting job exists (TOPSAUFKOPF)
    TErgebnis<bool> Topsauftrag_Vorhanden(int TopsAuftragNr);
    // the operation of the part on the work centre (0: none)
    TErgebnis<int> Arbeitsgang_Suchen(int TeileID, int KostNr);
    // the work centres (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) by number and
    // the persons (PERSNR, NACHNAME) by name, for the terminals' lists
    TErgebnis<QList<QVariantMap>> Kostenstellen();
    TErgebnis<QList<QVariantMap>> Personen();
    // the personnel number of the user logged in under that name (0: none)
    TErgebnis<int> Person_Des_Benutzers(const QString& Anmeldename);
    // the settings' ZEITERF_BARCODE_KALENDER: an end of run is booked by calendar rows
    TErgebnis<bool> Kalenderbuchung();

    mv::db::Transaction* ta_Exec;

private:
    QDateTime jetzt() const;
    TErgebnis<QList<TBarcodeBelegung>> belegungen(const QString& bedingung, int wert, int PersNr);

    T_data_Zeit& m_zeit;
    Terminal m_art;
};
