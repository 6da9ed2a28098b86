#pragma once
// TDM_EDI_VDALieferavis: the VDA 4913 despatch advice of a shipping order
// as staging records (711 transmission head, 712 shipment, 713 delivery
// note, 714 position, 715 packaging, 719 trailer) and one row of the export
// list, which the EDI service turns into the file. The whole advice is
// written in one transaction: a record that fails rolls it back, nothing of
// it stays, and the build answers with the error (the caller shows it). The transmission
// number runs per data receiver and is drawn under a lock.
//
// Reached through the EDI area's interface (IVdaBelege), made on its first
// use, kept until the program ends.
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

// the VDA data of the customer's EDI partner
struct TVDA_Partner {
    QString DatenEmpfaenger;
    QString DatenSender;
    QString WerkKunde;
    QString Frachtfuehrer;
    QString TransportmittelSchluessel;
    QString VersandartSchluessel;
    QString LkwArtSchluessel;
};

class TDM_EDI_VDALieferavis : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDM_EDI_VDALieferavis(QObject* owner = nullptr);
    ~TDM_EDI_VDALieferavis() override;

    // Builds the advice of the shipping order: done when it was written
    // with its export-list row, Fehler when the database refused it or an
    // article's VAT rate could not be read (nothing of it stays),
    // Abgebrochen for an unknown order.
    TErgebnis<> _VDA_Lieferavis_Erzeugen(int Versandauftrag);
    // the export history of the shipping order (newest first); on a Fehler
    // the list stays empty
    TErgebnis<> _EDI_GetHistorie_Lieferschein(QTreeWidget* Liste, int Versandauftrag, bool MitGeloeschten = false);
    // after the question, marks the export entry of the head record
    // deleted; Abgebrochen when there was none to mark
    TErgebnis<> _Delete_VDA_Date(int Nummer);

    // the partner record of the customer (the first active one, a VDA
    // partner before others); empty texts when there is none
    TVDA_Partner _Get_DatenEDI_Partner(int KundenNr);
    // the exchange-folder entry of the customer for the 4913 advice, 0 when none
    int _Get_Odette_Dir_Nr(int KundenNr);

    mv::db::Transaction* IBTransTemp;

private:
    // the statements of the builds, made on the first one
    vdabeleg::TBelegLauf& lauf();
    std::unique_ptr<vdabeleg::TBelegLauf> m_lauf;
};

inline TDM_EDI_VDALieferavis* DM_EDI_VDALieferavis = nullptr;
