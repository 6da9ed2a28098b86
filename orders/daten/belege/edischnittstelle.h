#pragma once
// TEdiAuftragsantwort: what the order side needs of the EDI area for an
// order response: the EDI area's interface (core/schnittstellen/edi.h) and
// the partner of a print run. _EDI_Modul() gives nothing while the program
// has no implementation of that interface (a test without the EDI area).
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "core/data/ergebnis.h"

// One order-response staging row (table edi_out_auftrag) as the writer
// takes it: the column names in lower case and their values.
using TEDI_OUT_ORDERSP = QVariantMap;

class TEdiAuftragsantwort {
public:
    virtual ~TEdiAuftragsantwort() = default;

    // the partner record of an EDI partner (kind "K" customer), message
    // type and format; false when there is none, Fehler when it could not
    // be read
    virtual TErgebnis<bool> _EDI_Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp,
                                                const QString& Format, int& SatzNr, QString& FtpName,
                                                QString& Name) = 0;
    // true when the partner takes the message type ("ORDERSP"); Fehler when
    // it could not be read
    virtual TErgebnis<bool> _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) = 0;
    // a new outbound transfer job; -1 when no number could be drawn
    virtual int _EDI_Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) = 0;
    virtual bool _EDI_Transfer_Out_Status(int Nummer, int Status) = 0;
    // ISO codes of a country key and of a unit number; Fehler when they
    // could not be read
    virtual TErgebnis<QString> _Land_ISO(const QString& Land) = 0;
    virtual TErgebnis<QString> _Mengeneinheit_ISO(int MehNr) = 0;
    // the customer's own article number and ident number of an article;
    // Fehler when they could not be read
    virtual TErgebnis<> _Kundenartikel(const QString& KundenNr, const QString& ArtikelNr, QString& ArtikelNrFremd,
                                       QString& IdentNr) = 0;
    // inserts one staging row (a null due date stays null); Fehler with the
    // reason on failure
    virtual TErgebnis<> _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP& Satz) = 0;
};

// The EDI area, wrapped; null while its interface has no implementation.
std::unique_ptr<TEdiAuftragsantwort> _EDI_Modul();
