#pragma once
// IVdaBelege: the VDA messages the EDI area writes for other areas' documents:
// the 4913 despatch advice of a shipping order and the 4906 invoice, each
// with its rows of the export list (history, deletion mark); owned by
// interfaces.

class QTreeWidget;

class IVdaBelege {
public:
    static constexpr const char* Name = "IVdaBelege";
    virtual ~IVdaBelege() = default;

    // Builds the despatch advice of the shipping order in one transaction;
    // true when it was written with its export row (else the module has
    // told why).
    virtual bool Lieferavis_Erzeugen(int Versandauftrag) = 0;
    // the shipping order's exports into a print dialog's history list
    // (newest first); false when they could not be read
    virtual bool Lieferavis_Historie(QTreeWidget* Liste, int Versandauftrag) = 0;
    // marks the export entry of the head record deleted (the caller has
    // asked); false when nothing was marked
    virtual bool Lieferavis_Loeschen(int Nummer) = 0;

    // the same for the VDA invoice of a customer invoice
    virtual bool Rechnung_Erzeugen(int RechNr) = 0;
    virtual bool Rechnung_Historie(QTreeWidget* Liste, int RechNr) = 0;
    virtual bool Rechnung_Loeschen(int Nummer) = 0;
};
