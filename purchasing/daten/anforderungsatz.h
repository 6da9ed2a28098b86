#pragma once
// One requisition (ANFORDERUNG) as its capture window stores it, in a
// committed step of its own.
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// Stores the columns `Werte` gives (DATUM, TEILEART, TEILENR, MENGE, MEHNR,
// TERMIN, ERLEDIGT, BENUTZER, BEMERKUNG, BESTELLNR, BESTPOS, OBERAUFART,
// OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS) as a new requisition
// (Nummer 0: it gets the next number) or into requisition `Nummer`. Its
// number; the error with the database's text when it failed or the
// requisition is gone, or with the text of what `Werte` threw (a field
// that holds no whole number).
TErgebnis<int> _Anforderung_Schreiben(mv::db::Transaction* t, int Nummer, const std::function<QVariantMap()>& Werte);
