#pragma once
// How many records use a row of a settings table. The pages draw a row in
// use in red, refuse to change its key or calculation and refuse to delete
// it. Each count runs in the given transaction (started when it is not
// running, never committed) with the code or number as bound parameter.
//
// A count that fails answers Fehler; the page shows it and takes the row as
// "in use": a row is never deleted or unlocked on an answer the database did
// not give.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace Verwendung {

// articles of the type (ARTIKEL.TYP); Fehler "Fehler beim Ermitteln der
// Artikelanzahl mit dem Artikeltyp '<code>'."
TErgebnis<int> ArtikelTyp(mv::db::Transaction* t, const QString& Code);

// batch documents of the class (CHARGEN_DOKUMENTE.DOKUMENT_KLASSE_NR);
// Fehler "Fehler beim Ermitteln der Dokumentenanzahl mit der
// Dokumentenklasse '<name>'."
TErgebnis<int> DokumentKlasse(mv::db::Transaction* t, int Nummer, const QString& Name);

// delivery notes to customers of the type (LIEFKOPF.TYP); database errors
// are raised
int LieferscheinTyp(mv::db::Transaction* t, const QString& Typ);

// true when an invoice (RECHKOPF.ZAHLZIELNR) uses the payment term; Fehler
// "Problem beim Ermitteln der Rechnungen für Zahlungsziel <nr>"
TErgebnis<bool> Zahlungsziel_In_Rechnungen(mv::db::Transaction* t, int Nummer);

// a row may be changed or deleted: no record uses it (a failed count is
// not 0)
inline bool Frei(int Anzahl) { return Anzahl == 0; }

} // namespace Verwendung
