#pragma once
// What the actions of a customer or supplier read and write, without a
// screen: the pick lists of the action editor and the deletion mark.
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace aktionen {

// whose actions: a customer (AKTIONEN.KUNDENNUMMER) or a supplier
// (AKTIONEN.LIEFERANTENNUMMER)
enum class Partnerart { Kunde = 1, Lieferant = 2 };

// the editor's pick lists, each as "name TAB number" lines
struct TAuswahllisten {
    QStringList Arten;        // the action kinds
    QStringList Ansprech;     // the partner's contact persons
    QStringList Zustaendige;  // the users
    QStringList Status;       // the action states
};

// the pick lists for an action of the partner; the error with "Es ist ein
// Problem beim Laden der Aktionen aufgetreten." when they could not be read
TErgebnis<TAuswahllisten> _Auswahllisten_Lesen(Partnerart Art, int PartnerNr);

// Marks the action deleted (SY_GELOESCHT "J"; an update only, so that an
// action removed meanwhile does not come back) in a transaction of its own;
// the error with "Fehler beim Löschen der Aktion." when it failed.
TErgebnis<> _Aktion_Loeschen(int Nummer);

} // namespace aktionen
