#pragma once
// What hangs on an order without being a position: the standard header and
// footer texts of its confirmation, and how the order's tasks are shown
// (purpose text, kind icon; the date colour is
// _Aufgabe_Terminfarbe of core/launcher/belegaufgaben.h).
#include <QString>

#include "core/data/ergebnis.h"

namespace auftragaktionen {

// Copies the standard header text (VORSPANN) or footer text (NACHSPAN) of
// that number into the order's AUFBESTVORSPANN / AUFBESTNACHSPANN. False
// (nothing changed) when the text does not exist; Fehler on a database
// error.
TErgebnis<bool> _Kopftext_Uebernehmen(int AuftragNr, int TextNr, bool Nachspann);

// the purpose AUFGABE_KZ as text (1 "Erinnerung" … 7 "Rücksprache"; other
// values as they are)
QString _Aufgabe_Kennzeichen_Text(int Kennzeichen);
// the icon of a task kind: "Telefon" 0, "Besuch" 1, "Aufgabe" 2,
// "Wiedervorlage" 3, any other 2
int _Aufgabe_Art_Index(const QString& Art);

} // namespace auftragaktionen
