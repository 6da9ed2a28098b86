#pragma once
// The pallet account without a screen: the statements of the bookings and
// balances lists for the window's filters (every value bound), the manual
// booking with its checks, a delivery note's bookings, the remark preset,
// and the load-carrier types' deletion and picture. Every step answers
// (core/data/ergebnis.h); the windows show the answers.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

#include "shipping/daten/zeilen.h"

namespace mv::db {
class Transaction;
}

namespace palettenkonto {

// partner kinds of the filter
enum class Partnerart { AlleKunden, AlleLieferanten, AlleSpeditionen, Alle };

struct TFilter {
    int Palettenart = 0;   // 0: all
    int Spedition = 0;     // 0: none chosen
    int Kunde = 0;
    QString Lieferant;     // empty: none chosen
    QDate Von;             // invalid: open
    QDate Bis;
    Partnerart Partner = Partnerart::Alle;
    bool NurSalden = false;  // balances other than 0 only
};

using lieferschein_intern::TAbfrage;

// bookings, newest first; the dates bound (the whole last day counts)
TAbfrage _Buchungen(const TFilter& f);
// balances; the dates do not apply
TAbfrage _Salden(const TFilter& f);

struct TBuchung {
    QDate Datum;           // invalid: today
    int Spedition = 0;
    int Kunde = 0;
    QString Lieferant;
    int Palettenart = 0;
    QString Anzahl;        // as typed
    QString Bemerkung;
};
// The manual booking: refused with its message when no partner, no type
// or no whole number is given; else one PALETTENKONTO row (delivery note
// 0; kind "K" for a customer, "L" for a supplier) committed. Its NUMMER.
TErgebnis<int> _Verbuchen(mv::db::Transaction* t, const TBuchung& b);

// A note's pallet booking names an agent or, without one, the note's
// customer; refused when it has neither
TErgebnis<> _Schuldner_Pruefen(int KundenNr, int SpeditionNr);

// A pallet booking of a customer delivery note (kind "K", supplier "0",
// today): the agent when one is chosen, else the note's customer; refused
// without either. Its NUMMER.
TErgebnis<int> _Lieferschein_Buchen(mv::db::Transaction* t, int LieferscheinNr, int KundenNr, int SpeditionNr,
                                    int Anzahl, int Palettenart, const QString& Bemerkung);
// a saved booking deleted, or its count or remark (its first 40
// characters) changed
TErgebnis<> _Buchung_Loeschen(mv::db::Transaction* t, int Nummer);
TErgebnis<> _Buchung_Anzahl_Setzen(mv::db::Transaction* t, int Nummer, int Anzahl);
TErgebnis<> _Buchung_Bemerkung_Setzen(mv::db::Transaction* t, int Nummer, const QString& Bemerkung);

// "Zugang <login>" for a positive, "Abgang <login>" for a negative count,
// the remark unchanged for 0 or text that is no whole number
QString _Bemerkung_Vorgabe(const QString& Anzahl, const QString& Anmeldename, const QString& Bemerkung);

// A type named by bookings cannot go (refused); else, not yet
// `Bestaetigt`, the question "Soll die gewählte Palettenart gelöscht
// werden?" (Rueckfrage), and deleted after the yes.
TErgebnis<> _Palettenart_Loeschen(mv::db::Transaction* t, int Nummer, bool Bestaetigt);
// the type's picture (BMP as PALETTENART.BILD holds it); empty: none
TErgebnis<> _Palettenart_Bild_Setzen(mv::db::Transaction* t, int Nummer, const QByteArray& Bild);

} // namespace palettenkonto
