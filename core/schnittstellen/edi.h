#pragma once
// IEdi: what other areas need of the EDI area's data module: a partner's
// message types, the outgoing jobs and their staging rows, the ISO codes
// and customer article numbers of the messages, the viewer of a transfer
// and the status of the incoming transfers on the main window; owned by
// interfaces.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

class QTreeWidget;

// The EDI partner record a document also goes to (the print dialog's EDI
// settings); none found is Gefunden false and SatzNr -1.
struct TDruckEdiPartner {
    bool Gefunden = false;
    int SatzNr = -1;
    QString FtpName;
    QString Name;
};

// the documents whose outgoing jobs the print dialog lists
enum class TEdiBeleg { Auftrag, Lieferschein };

class IEdi {
public:
    static constexpr const char* Name = "IEdi";
    virtual ~IEdi() = default;

    // true when the partner record (number above 0) has an active
    // assignment of an active message type of that name ("ORDERSP",
    // "DESADV", "INVOIC"); Fehler when it could not be read
    virtual TErgebnis<bool> Partner_Nachrichtentyp(int PartnerSatzNr, const QString& Typ) = 0;
    // a new outgoing job of the type at status 0; -1 when none was written
    virtual int Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) = 0;
    // the job's status; false when it was not set
    virtual bool Transfer_Out_Status(int Nummer, int Status) = 0;
    // the ISO codes of a country key and of a unit number (empty: none);
    // Fehler when they could not be read
    virtual TErgebnis<QString> Land_ISO(const QString& Land) = 0;
    virtual TErgebnis<QString> Mengeneinheit_ISO(int MehNr) = 0;
    // {the customer's own article number, its ident number} of an article
    virtual TErgebnis<QStringList> Kundenartikel(const QString& KundenNr, const QString& ArtikelNr) = 0;
    // one staging row of an order response (edi_out_auftrag) and of a
    // despatch advice, the column names in lower case as keys; Fehler with
    // the reason when it was not written
    virtual TErgebnis<> ORDERSP_Schreiben(const QVariantMap& Satz) = 0;
    virtual TErgebnis<> DESADV_Schreiben(const QVariantMap& Satz) = 0;
    // the texts of a transfer (Richtung 0 incoming, 1 outgoing) in the
    // program's EDI viewer; nothing when there is no such transfer, Fehler
    // when it could not be read
    virtual TErgebnis<> Daten_Zeigen(int Richtung, int Nummer) = 0;
    // the partner record of the partner kind ("K" customer), the partner's
    // number, the message type and the format ("VDA", "EDI"); none when the
    // area knows no such partner or finds it without a record number;
    // Fehler when it could not be read
    virtual TErgebnis<TDruckEdiPartner> Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp,
                                                       const QString& Format) = 0;
    // the list filled with the document's outgoing jobs (column 1 the job's
    // number), the deleted ones too on request; Fehler when they could not
    // be read, Abgebrochen without a list or document
    virtual TErgebnis<> Historie_Fuellen(TEdiBeleg Beleg, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten) = 0;
    // the transfer (Richtung 0 incoming, 1 outgoing) marked deleted;
    // Abgebrochen without a number, Fehler when it was not written
    virtual TErgebnis<> Daten_Loeschen(int Richtung, int Nummer) = 0;
    // the main window's status of the incoming transfers, on or off; the
    // first query follows shortly
    virtual void Status_Info_Anzeigen(bool Anzeigen) = 0;
};
