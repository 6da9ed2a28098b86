#pragma once
// Batch settings: the start value of the batch numbers (the sequence
// GEN_ALLGEMEIN_CHARGENNUMMER) and the file-name masks of the batch
// document classes.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
}

namespace Chargen {

// the message that refuses a class's mask with "_" ("" when it is allowed)
QString Maske_Pruefen(const QString& Klasse, const QString& Maske);

enum class TStart { Unveraendert, Gesetzt, Ungueltig, Zu_Klein };

// the last number the sequence handed out (0 when none); raises
qint64 Aktueller_Wert(mv::db::Database* db);

// Sets the next batch number to the start value `Neu` (the text of the
// settings) when it differs from the stored start value `Gespeichert`:
// only a whole number from 1 to 2147483647 above the last number handed out
// is taken; the sequence's statement runs alone in a transaction of its own,
// with the number checked here. Fehler ("Problem beim Setzen des Startwertes
// für Chargennummern.") when the database fails.
TErgebnis<TStart> Startwert_Setzen(mv::db::Database* db, const QString& Neu, const QString& Gespeichert);

// the message of a refused start value
QString Meldung(TStart Ergebnis, const QString& Neu, qint64 Aktuell);

} // namespace Chargen
