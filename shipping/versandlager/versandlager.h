#pragma once
// The dispatch store without a screen: the pallet-note and position lists
// for the window's filters (values bound), new pallet notes with customer
// and load carrier, order positions put on a pallet note with the rule of
// one delivery address per note, quantities and deletions. An error of the
// database reaches the caller; nothing here shows a dialog.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"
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
// deletes the note with all its positions; the window asks this first
QString _Palettenschein_Loeschen_Frage(int Palettenschein);
void _Palettenschein_Loeschen(mv::db::Transaction* t, int Palettenschein);

// the order's delivery address into the note (its main address when all
// four delivery fields are empty; the salutation always the delivery one)
bool _Lieferadresse_Uebernehmen(mv::db::Transaction* t, int Palettenschein, int AuftragNr);
// whether the note's address is the order's effective one (trimmed,
// case-sensitive; salutation not compared); false for an unknown order
bool _Lieferadresse_Gleich(mv::db::Transaction* t, int Palettenschein, int AuftragNr);
// Puts the order position on the note: the first position brings the
// order's address; an order with another address is refused. Quantity =
// ordered minus delivered, as whole numbers. The new NUMMER, 0 for an order
// position that is no article line.
TErgebnis<int> _Position_Hinzufuegen(mv::db::Transaction* t, int Palettenschein, int AuftragNr, int AuftragPos,
                                     const QString& Benutzer);
// deletes one position; the window asks this first (the position's order)
QString _Position_Entfernen_Frage(int AuftragNr);
void _Position_Entfernen(mv::db::Transaction* t, int PositionsNummer);
// the quantity of one position as the user typed it
void _Position_Menge_Setzen(mv::db::Transaction* t, int PositionsNummer, int Menge);

} // namespace versandlager
