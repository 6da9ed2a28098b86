/*
 * Declares the class through which other areas reach the EDI module by way of IEdi. It keeps no
 * data of its own, and its methods can be called in any order as far as this class is concerned.
 */
#pragma once
// The EDI area's side of IEdi: the program-wide data module TDM_EDI.
#include "core/schnittstellen/edi.h"

class TEdi : public IEdi {
public:
    TErgebnis<bool> Partner_Nachrichtentyp(int PartnerSatzNr, const QString& Typ) override;
    // Answers -1 when the job was not written; the module's error text is not passed on.
    int Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) override;
    // Answers false on failure, likewise without the text.
    bool Transfer_Out_Status(int Nummer, int Status) override;
    TErgebnis<QString> Land_ISO(const QString& Land) override;
    TErgebnis<QString> Mengeneinheit_ISO(int MehNr) override;
    TErgebnis<QStringList> Kundenartikel(const QString& KundenNr, const QString& ArtikelNr) override;
    TErgebnis<> ORDERSP_Schreiben(const QVariantMap& Satz) override;
    TErgebnis<> DESADV_Schreiben(const QVariantMap& Satz) override;
    TErgebnis<> Daten_Zeigen(int Richtung, int Nummer) override;
    void Status_Info_Anzeigen(bool Anzeigen) override;
    TErgebnis<TDruckEdiPartner> Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp,
                                               const QString& Format) override;
    TErgebnis<> Historie_Fuellen(TEdiBeleg Beleg, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten) override;
    TErgebnis<> Daten_Loeschen(int Richtung, int Nummer) override;
};
