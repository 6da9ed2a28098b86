#pragma once
// IVdaBelege: the VDA messages the EDI area writes for other areas' documents:
// the 4913 despatch advice of a shipping order and the 4906 invoice, each
// with its rows of the export list (history, deletion mark); owned by
// interfaces. They answer (core/data/ergebnis.h); the caller shows the
// answer.
#include "core/data/ergebnis.h"

class QTreeWidget;

class IVdaBelege {
public:
    static constexpr const char* Name = "IVdaBelege";
    virtual ~IVdaBelege() = default;

    // Builds the despatch advice of the shipping order in one transaction:
    // done when it was written with its export row, Fehler when the
    // database refused it (nothing stays), Abgebrochen for an unknown order.
    virtual TErgebnis<> Lieferavis_Erzeugen(int Versandauftrag) = 0;
    // the shipping order's exports into a print dialog's history list
    // (newest first); Fehler when they could not be read
    virtual TErgebnis<> Lieferavis_Historie(QTreeWidget* Liste, int Versandauftrag) = 0;
    // marks the export entry of the head record deleted (the caller has
    // asked); Abgebrochen when there was none to mark
    virtual TErgebnis<> Lieferavis_Loeschen(int Nummer) = 0;

    // the same for the VDA invoice of a customer invoice
    virtual TErgebnis<> Rechnung_Erzeugen(int RechNr) = 0;
    virtual TErgebnis<> Rechnung_Historie(QTreeWidget* Liste, int RechNr) = 0;
    virtual TErgebnis<> Rechnung_Loeschen(int Nummer) = 0;
};
