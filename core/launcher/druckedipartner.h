#pragma once
// The EDI partner of a print run: the EDI area's partner record (module
// TDM_EDI, reached by name) that a document also goes to by EDI, and the
// print dialog's EDI settings from it.
#include <QString>

// A partner as the EDI area names it; none found is SatzNr -1.
struct TDruckEdiPartner {
    bool Gefunden = false;
    int SatzNr = -1;
    QString FtpName;
    QString Name;
};

// The partner record of the EDI area for the partner kind ("K" customer),
// the partner's number, the message type and the format ("VDA", "EDI").
// None (Gefunden false) while the area is not linked, it knows no such
// partner or it answers without a record number.
TDruckEdiPartner _EDI_Partner_Fuer_Druck(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format);

// The print dialog's EDI settings of a run (its fields EDI, EDI_FTP_Name,
// EDI_Partner_SatzNr, EDI_Partner_Name): on with the partner's FTP name,
// record number and name when one was found, else off and empty, so that
// nothing of an earlier run stays. `Partner` is any partner with the
// members Gefunden, SatzNr, FtpName and Name.
template <class Druckdialog, class Partner>
void _Druckdialog_EDI_Partner_Setzen(Druckdialog& Dialog, const Partner& P)
{
    Dialog.EDI = P.Gefunden;
    Dialog.EDI_FTP_Name = P.Gefunden ? P.FtpName : QString();
    Dialog.EDI_Partner_SatzNr = P.Gefunden ? P.SatzNr : -1;
    Dialog.EDI_Partner_Name = P.Gefunden ? P.Name : QString();
}
