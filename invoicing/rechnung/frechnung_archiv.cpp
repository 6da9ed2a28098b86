// The invoice window's ways into the EDI area (the print dialog's history
// of VDA invoice exports, through its interfaces) and into the archive
// area's scan companion (by name; a missing one is a fault of the program,
// named to the user when a command meets it).
#include <QTreeWidget>

#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vdabelege.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/rechnung/frechnung.h"

namespace {

// the number in a column of a history entry, 0 when it is none (column 0
// is the caption, 1 the transfer number, 5 the head record)
int rechnungEdiNummer(const QTreeWidgetItem* Eintrag, int Spalte)
{
    return Eintrag && Spalte < Eintrag->columnCount() ? Eintrag->text(Spalte).trimmed().toInt() : 0;
}

} // namespace

bool TFRechnung::_EDI_Historie(QTreeWidget* Liste)
{
    if (!Liste || m_nr <= 0)
        return false;
    return _Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Rechnung_Historie(Liste, m_nr),
                            QStringLiteral("DM_EDI_VDARechnung._EDI_GetHistorie_MV_EXPORT()"));
}

bool TFRechnung::_EDI_Zeigen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 1);
    if (nr <= 0)
        return false;
    // an outgoing transfer; errors of the viewer stay with it
    try {
        return _Ergebnis_Zeigen(Schnittstelle<IEdi>().Daten_Zeigen(1, nr), QStringLiteral("TDM_EDI"));
    } catch (const std::exception&) {
        return false;
    }
}

bool TFRechnung::_EDI_Loeschen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 5);
    if (nr <= 0)
        return false;
    // the print dialog has asked before it hands the entry over
    try {
        return _Ergebnis_Zeigen(Schnittstelle<IVdaBelege>().Rechnung_Loeschen(nr),
                                QStringLiteral("TDM_EDI_VDARechnung._Delete_VDA_Daten"));
    } catch (const std::exception&) {
        return false;
    }
}

bool TFRechnung::_Scan_Indexdaten()
{
    if (m_nr <= 0)
        return false;
    const TErgebnis<QList<TArchivIndexZeile>> index = _DataRechnung()->_ScanIndex_Zeilen(m_nr);
    if (!_Ergebnis_Zeigen(index, QStringLiteral("TFRechnung.qvFormData_ESBGetIndexDataForScanSnap()")) || index->isEmpty())
        return false;
    const QList<TArchivIndexZeile>& zeilen = *index;
    // the head rows carry the invoice date the hand-over is opened with
    const QString datum = zeilen.first().Paare.value(0).second;
    return _Archiv_Scan_Uebergabe(m_kopf.value(QStringLiteral("DMS_GRUPPE_NR")).toInt(), datum, QString::number(m_nr),
                                  QStringLiteral("Rechnung ") + QString::number(m_nr), zeilen);
}
