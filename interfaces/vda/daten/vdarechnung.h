#pragma once
// TDM_EDI_VDARechnung: the VDA 4906 invoice of a customer invoice as staging
// records (811 transmission head, 812 invoice head, one 813 delivery and
// one 814 position per invoice position, 819 trailer) and one row of the
// export list (type 1300). Amounts are written × 100, rates × 10,
// quantities × 1000 as whole numbers. Like the despatch advice the invoice
// is written in one transaction and its transmission number (per customer)
// is drawn under a lock.
//
// Reached through the EDI area's interface (IVdaBelege), made on its first use.
#include <QObject>
#include <QString>
#include <memory>

#include "core/data/ergebnis.h"

class QTreeWidget;

namespace mv::db {
class Transaction;
}
namespace vdabeleg {
class TBelegLauf;
}

class TDM_EDI_VDARechnung : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_EDI_VDARechnung(QObject* owner = nullptr);
    ~TDM_EDI_VDARechnung() override;

    // Builds the VDA invoice: done when it was written with its export row,
    // Fehler when the database refused it, Abgebrochen for an unknown invoice.
    TErgebnis<> _VDA_Rechnung_Erzeugen(int RechNr);
    // the export history of the invoice (newest first); on a Fehler the
    // list stays empty
    TErgebnis<> _EDI_GetHistorie_MV_EXPORT(QTreeWidget* Liste, int RechNr, bool MitGeloeschten = false);
    // after the question, marks the export entry of the head record
    // deleted; Abgebrochen when there was none to mark
    TErgebnis<> _Delete_VDA_Daten(int Nummer);

    // the text with "0" in front up to the width (a longer text stays)
    static QString _Nullen_Auffuellen(const QString& Text, int Breite);

    mv::db::Transaction* IBTransTemp;

private:
    // the statements of the builds, made on the first one
    vdabeleg::TBelegLauf& lauf();
    std::unique_ptr<vdabeleg::TBelegLauf> m_lauf;
};

inline TDM_EDI_VDARechnung* DM_EDI_VDARechnung = nullptr;
