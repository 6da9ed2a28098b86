#pragma once
// Lists the order form builds from positions for other documents and for
// its own numbering: the hand-over list of marked positions (supplier
// delivery note, purchase order) and the customer's position numbers
// counted anew.
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace auftragaktionen {

// one marked order position handed to another document
struct TUebergabePos {
    int Lfd = 0;  // 1, 2, 3 … in marking order
    int Nummer = 0;
    int AuftragNr = 0;
    int AufPos = 0;
    QString Preisart;
    QString ArtikelNr;
    QString ArtikelBez;
    double BMenge = 0;
    double OffeneMenge = 0;  // BMENGE − LIEFMENGE, 0 when nothing is open
    int MehNr = 0;
    QString BestellNr;
    QString ProjektNr;
};

struct TUebergabeListe {
    QList<TUebergabePos> Positionen;
    // what the document's head appends to its customer order and project
    // numbers: " " + each number that differs from the one before
    QString BestellNrZusatz;
    QString ProjektNrZusatz;
};

// The positions (record numbers in marking order; unknown ones are passed
// over). Throws on a database error.
TUebergabeListe _Uebergabeliste(const QList<int>& Nummern);

// start value and step of the customer's position numbers (1 and 1 when
// the customer is unknown or has none above 0; 1 and 1 with Fehler when it
// cannot be read)
TErgebnis<> _Bestpos_Vorgaben(const QString& KundenNr, int& Startwert, int& Schrittweite);

// From the position with record number `AbNummer` to the last (order of
// position numbers), every article position gets the next customer
// position number: start, start + step, …; a start of 0 or below counts
// as 1; a step of 0 does nothing. The number of renumbered positions;
// Fehler (nothing renumbered) on a database error.
TErgebnis<int> _Bestpos_Neu_Zaehlen(int AuftragNr, int AbNummer, int Startwert, int Schrittweite);

} // namespace auftragaktionen
