#pragma once
// The dispatch store without a screen: the pallet-note and position lists
// for the window's filters (values bound), new pallet notes with customer
// and load carrier, order positions put on a pallet note with the rule of
// one delivery address per note, and deletions.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include "shipping/daten/zeilen.h"

namespace mv::db {
class Transaction;
}

namespace versandlager {

struct TFilter {
    QDate Von;
    QDate Bis;
    int Kunde = 0;          // 0: all
    QString Nummer;         // as typed; empty: all
    QString Geliefert = QStringLiteral("N");  // "J", "N" or "X" (no choice)
};
// the position filter of the window
enum class Positionsfilter { Alle, Geliefert, Teilgeliefert };

using lieferschein_intern::TAbfrage;
TAbfrage _Paletten(const TFilter& f);
TAbfrage _Positionen(int Palettenschein, Positionsfilter p);

// a new pallet note (not delivered, now, the login); its NUMMER
int _Palettenschein_Neu(mv::db::Transaction* t, const QString& Benutzer);
void _Kunde_Setzen(mv::db::Transaction* t, int Palettenschein, int KundenNr);
// the load carrier with a copy of its picture
void _Palettenart_Setzen(mv::db::Transaction* t, int Palettenschein, int Palettenart);
// deletes the note with all its positions (asked first); true when deleted
bool _Palettenschein_Loeschen(mv::db::Transaction* t, int Palettenschein);

// the order's delivery address into the note (its main address when all
// four delivery fields are empty; the salutation always the delivery one)
bool _Lieferadresse_Uebernehmen(mv::db::Transaction* t, int Palettenschein, int AuftragNr);
// whether the note's address is the order's effective one (trimmed,
// case-sensitive; salutation not compared); false for an unknown order
bool _Lieferadresse_Gleich(mv::db::Transaction* t, int Palettenschein, int AuftragNr);
// Puts the order position on the note: the first position brings the
// order's address; an order with another address is told and skipped (0).
// Quantity = ordered minus delivered, as whole numbers. The new NUMMER.
int _Position_Hinzufuegen(mv::db::Transaction* t, int Palettenschein, int AuftragNr, int AuftragPos,
                          const QString& Benutzer);
// deletes one position (asked first)
bool _Position_Entfernen(mv::db::Transaction* t, int PositionsNummer, int AuftragNr);

} // namespace versandlager
