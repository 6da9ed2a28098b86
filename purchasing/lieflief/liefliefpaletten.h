#pragma once
// The pallet bookings of a delivery note to a supplier: PALETTENKONTO rows
// of note kind "L" for the note's number. The pallet debtor is the
// forwarding agent chosen in the note's head (SPEDITION_NUMMER; LIEFERANT
// "0" then), else the note's supplier (its number as text). "Zugang" books
// a positive, "Abgang" a negative count.
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

class QObject;

namespace mv::db {
class Transaction;
}

namespace liefliefpaletten {

struct TPalettenbuchung {
    int Nummer = 0;
    int Anzahl = 0;
    int Palettenart = 0;
    QString Palettenartbezeichnung;
    QString Bemerkung;
};

// the bookings of the note, in the order they were made
QList<TPalettenbuchung> _Paletten_Lesen(mv::db::Transaction* t, int LieferscheinNr);
int _Anzahl_Buchungen(mv::db::Transaction* t, int LieferscheinNr);

// Books the count typed (text, sign as typed) of a pallet kind: an empty,
// non-integer or 0 count gives "Bitte geben Sie eine gültige Anzahl an.",
// no kind (0) "Bitte wählen Sie eine Palettenart aus."; a count whose sign
// does not match the direction (Abgang: negative, Zugang: positive) is
// refused the same as an invalid count (each Abgelehnt with its text). The
// new NUMMER, or Fehler.
TErgebnis<int> _Palette_Buchen(mv::db::Transaction* t, int LieferscheinNr, bool Abgang, const QString& Anzahl,
                               int Palettenart, const QString& Bemerkung);
// deletes one booking of the note; false when it was not there, Fehler
// "Fehler beim Löschen der Palettenbuchung." on failure
TErgebnis<bool> _Palette_Loeschen(mv::db::Transaction* t, int LieferscheinNr, int Nummer);
// sets the head's forwarding agent (0: none); refused (false) while the
// note has pallet bookings. The note is reported after the commit, from
// the sender given. Fehler "Fehler beim Speichern der Spedition." on
// failure.
TErgebnis<bool> _Spedition_Setzen(mv::db::Transaction* t, int LieferscheinNr, int SpeditionNr, const QObject* Absender = nullptr);

} // namespace liefliefpaletten
