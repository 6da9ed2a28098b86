#pragma once
// The pallet account without a screen: the statements of the bookings and
// balances lists for the window's filters (every value bound), the manual
// booking with its checks, the remark preset, and the load-carrier types'
// deletion check.
#include <QDate>
#include <QString>
#include <QVariantMap>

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
// 0; kind "K" for a customer, "L" for a supplier) committed. Its NUMMER,
// 0 when refused.
int _Verbuchen(mv::db::Transaction* t, const TBuchung& b);

// A note's pallet booking names an agent or, without one, the note's
// customer; false (told) when it has neither
bool _Schuldner_Pruefen(int KundenNr, int SpeditionNr);

// A pallet booking of a customer delivery note (kind "K", supplier "0",
// today): the agent when one is chosen, else the note's customer; refused
// (told) without either. Its NUMMER, 0 when refused.
int _Lieferschein_Buchen(mv::db::Transaction* t, int LieferscheinNr, int KundenNr, int SpeditionNr, int Anzahl,
                         int Palettenart, const QString& Bemerkung);

// "Zugang <login>" for a positive, "Abgang <login>" for a negative count,
// the remark unchanged for 0 or text that is no whole number
QString _Bemerkung_Vorgabe(const QString& Anzahl, const QString& Anmeldename, const QString& Bemerkung);

// a type named by bookings cannot go (told); true when deleted
bool _Palettenart_Loeschen(mv::db::Transaction* t, int Nummer);

} // namespace palettenkonto
