#pragma once
// How many records use a row of a settings table. The pages draw a row in
// use in red, refuse to change its key or calculation and refuse to delete
// it. Each count runs in the given transaction (started when it is not
// running, never committed) with the code or number as bound parameter.
//
// A count that fails is reported and counts as "in use" (-1, or true): a
// row is never deleted or unlocked on an answer the database did not give.
#include <QString>

namespace mv::db {
class Transaction;
}

namespace Verwendung {

// articles of the type (ARTIKEL.TYP); -1 after the report
// "Fehler beim Ermitteln der Artikelanzahl mit dem Artikeltyp '<code>'."
int ArtikelTyp(mv::db::Transaction* t, const QString& Code);

// batch documents of the class (CHARGEN_DOKUMENTE.DOKUMENT_KLASSE_NR); -1
// after the report "Fehler beim Ermitteln der Dokumentenanzahl mit der
// Dokumentenklasse '<name>'."
int DokumentKlasse(mv::db::Transaction* t, int Nummer, const QString& Name);

// delivery notes to customers of the type (LIEFKOPF.TYP); database errors
// are raised
int LieferscheinTyp(mv::db::Transaction* t, const QString& Typ);

// true when an invoice (RECHKOPF.ZAHLZIELNR) uses the payment term; true
// also after the report "Problem beim Ermitteln der Rechnungen für
// Zahlungsziel <nr>"
bool Zahlungsziel_In_Rechnungen(mv::db::Transaction* t, int Nummer);

// a row may be changed or deleted: no record uses it (a failed count is
// not 0)
inline bool Frei(int Anzahl) { return Anzahl == 0; }

} // namespace Verwendung
