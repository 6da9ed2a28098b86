#pragma once
// TEdiAuftragsantwort: what the order side needs of the EDI area for an
// order response. The EDI area's data module ("TDM_EDI") offers these
// routines by name; TEdiModul reaches them through the form register, so
// the order response starts working when that module is linked. Until then
// _EDI_Modul() gives nothing and no order response is offered.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

// One order-response staging row (table edi_out_auftrag) as the writer
// takes it: the column names in lower case and their values.
using TEDI_OUT_ORDERSP = QVariantMap;

class TEdiAuftragsantwort {
public:
    virtual ~TEdiAuftragsantwort() = default;

    // the partner record of an EDI partner (kind "K" customer), message
    // type and format; false when there is none
    virtual bool _EDI_Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format,
                                     int& SatzNr, QString& FtpName, QString& Name) = 0;
    // true when the partner takes the message type ("ORDERSP")
    virtual bool _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) = 0;
    // a new outbound transfer job; -1 when no number could be drawn
    virtual int _EDI_Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) = 0;
    virtual bool _EDI_Transfer_Out_Status(int Nummer, int Status) = 0;
    // ISO codes of a country key and of a unit number
    virtual QString _Land_ISO(const QString& Land) = 0;
    virtual QString _Mengeneinheit_ISO(int MehNr) = 0;
    // the customer's own article number and ident number of an article
    virtual void _Kundenartikel(const QString& KundenNr, const QString& ArtikelNr, QString& ArtikelNrFremd,
                                QString& IdentNr) = 0;
    // inserts one staging row (a null due date stays null); false on failure
    virtual bool _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP& Satz) = 0;
};

// The EDI area's module by name, wrapped; null while it is not linked.
std::unique_ptr<TEdiAuftragsantwort> _EDI_Modul();
