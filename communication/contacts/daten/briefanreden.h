#pragma once
// The letter salutations (BRIEFANREDEFORMEN) offered in the contact
// persons' field "Briefanrede": read in their order, numbered, stored and
// deleted, each in a step of its own.
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TAnredeForm {
    int Nummer = 0;
    QString Anrede;
    int Sortierung = 0;
};

// all salutations by SORTIERUNG
TErgebnis<QList<TAnredeForm>> _AnredeFormen_Lesen(mv::db::Transaction* Ta);
// the number of a new salutation (BRIEFANREDEFORMEN_NEXTNUMMER); refused
// when the procedure answers -1
TErgebnis<int> _AnredeForm_Nummer(mv::db::Transaction* Ta);
// inserts or updates the row (AlteNummer: its number before, 0 for a new one)
TErgebnis<> _AnredeForm_Speichern(mv::db::Transaction* Ta, const TAnredeForm& Form, int AlteNummer);
TErgebnis<> _AnredeForm_Loeschen(mv::db::Transaction* Ta, int Nummer);
