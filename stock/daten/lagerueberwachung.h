#pragma once
// The parts a user watches in the stock monitor (LAGERBESTAENDE_UEBERWACHUNG):
// put under watch and taken off, each step committed on its own.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// puts a material under the watch of the user (its login name, upper case)
TErgebnis<> _Ueberwachung_Material_Hinzufuegen(mv::db::Transaction* t, int MaterialNr, const QString& Benutzer);
// takes the watched row of that number off
TErgebnis<> _Ueberwachung_Entfernen(mv::db::Transaction* t, int Nummer);
