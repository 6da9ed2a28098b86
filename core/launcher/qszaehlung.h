#pragma once
// The number of quality reports of a document position, which the quality
// area counts for the menus of the document windows. Quality sets its side
// (IQSZaehlung) when it registers; without it the menus stay as they are.

#include "core/data/ergebnis.h"

class IQSZaehlung {
public:
    virtual ~IQSZaehlung() = default;
    // the reports of the position BelegPos of document BelegNr of the kind
    // Art (6 purchase order, 7 customer order); Fehler when they could not
    // be counted
    virtual TErgebnis<int> Anzahl_QS_Meldungen_Beleg(int Art, int BelegNr, int BelegPos) = 0;
};

// quality's side (nullptr: none; it must outlive every menu it serves)
void _QS_Zaehlung_Setzen(IQSZaehlung* Zaehlung);
// quality's side or nullptr
IQSZaehlung* _QS_Zaehlung();
