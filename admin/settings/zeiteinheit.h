#pragma once
// The unit of the single times of pre-calculation work plans
// (SYSTEM.VORKALK_FZEIT_EINHEIT, "Minuten" or "Sekunden") and its change,
// which converts every single time (VKARBEIT.EZEIT) into the new unit.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class Transaction;
}

namespace Zeiteinheit {

enum class TEinheit { Unbekannt, Minuten, Sekunden };

// the stored text, upper-cased and trimmed: "MINUTEN", "SEKUNDEN", else unknown
TEinheit Einheit(const QString& Text);
// the caption of the conversion button: "Zeiteinheit in Sekunden einstellen"
// from minutes, "Zeiteinheit in Minuten einstellen" from seconds,
// "Unbekannte Ausgangs-Zeiteinheit" (button disabled) otherwise
QString Knopftext(TEinheit Einheit);

// Puts the settings row (its field VORKALK_FZEIT_EINHEIT) into editing and
// sets the other unit, and converts every single time in the transaction:
// minutes to seconds * 60, seconds to minutes / 60. The caller posts the row
// and commits; database errors are raised. False (nothing done) for an
// unknown unit.
bool Umrechnen(mv::db::DataSet& System, mv::db::Transaction* t);

// The change of unit as one booking: the settings row and every single
// time converted, posted and committed together in t (continued as it runs)
// under the guard. Refused, all is rolled back: Fehler with "Es ist Fehler
// aufgetreten, der Vorgang wird zurückgesetzt. Zeiteinheit umgerechnet."
// and the database's text; Abgelehnt for an unknown unit (nothing done).
TErgebnis<> Umstellen(mv::db::DataSet& System, mv::db::Transaction* t);

} // namespace Zeiteinheit
