#pragma once
// The print dialog's EDI side of a document: its EDI settings from the EDI
// area's partner record and the history of the document's outgoing jobs,
// both through the EDI area's interface (core/schnittstellen/edi.h).
#include <QString>

#include "core/schnittstellen/edi.h"

class QTreeWidget;
class QTreeWidgetItem;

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

// The print dialog's EDI history of a document (an order or a delivery
// note): the list filled with the document's jobs; a row shows or deletes
// the job of its first sub-item (column 1, the caption being column 0).
bool _EDI_Historie_Fuellen(TEdiBeleg Beleg, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten);
bool _EDI_Job_Zeigen(const QTreeWidgetItem* Eintrag);
bool _EDI_Job_Loeschen(const QTreeWidgetItem* Eintrag);
