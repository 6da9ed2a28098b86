#pragma once
// What the main window writes on its timers and menu, each in a short
// transaction of its own under the transaction guard, committed at once;
// a failure is rolled back and answered with the message the user reads
// (nothing is shown here).
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Transaction;
}

// deletes the handled event message `Nummer` (EVENT_NACHRICHTEN) in `t`
TErgebnis<> _Ereignisnachricht_Loeschen(mv::db::Transaction* t, int Nummer);

// a second login under the same name, as the problem protocol keeps it
struct TDoppelteAnmeldung {
    QString Benutzer;
    QString FormularTitel;
    QString FormularKlasse;
    QString Text;
    QString Version;
    int KdNr = 0;
};
// a row of FEHLERPROTOKOLL (routine "Doppelte Anmeldung", numbered by
// FEHLERPROTOKOLL_NEXTNUMMER) on the database
TErgebnis<> _Doppelte_Anmeldung_Protokollieren(mv::db::Database* Datenbank, const TDoppelteAnmeldung& Anmeldung);

// the firm's check of double logins (SYSTEM.PDA: "P", "HP" or empty)
TErgebnis<> _Anmeldepruefung_Speichern(const QString& Wert);
