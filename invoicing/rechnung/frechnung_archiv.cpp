// The invoice window's ways into the EDI area (the print dialog's history
// of VDA invoice exports) and into the archive area's scan companion. Both
// areas offer their modules and windows by name; a missing one is a fault
// of the program, named to the user when a command meets it.
#include <QTreeWidget>

#include "core/globals.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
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
    return _Modul_Aufrufen(_Bereichsmodul(QStringLiteral("TDM_EDI_VDARechnung")), "_EDI_GetHistorie_MV_EXPORT",
                           Q_ARG(QTreeWidget*, Liste), Q_ARG(int, m_nr));
}

bool TFRechnung::_EDI_Zeigen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 1);
    if (nr <= 0)
        return false;
    QObject* edi = _Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_EDI"));
    if (!edi)
        return false;
    // an outgoing transfer; errors of the viewer stay with it
    try {
        return _Modul_Aufrufen(edi, "_Zeige_EDI_Daten", Q_ARG(int, 1), Q_ARG(int, nr), Q_ARG(bool, true));
    } catch (const std::exception&) {
        return false;
    }
}

bool TFRechnung::_EDI_Loeschen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 5);
    if (nr <= 0)
        return false;
    QObject* vda = _Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_EDI_VDARechnung"));
    if (!vda)
        return false;
    // the print dialog has asked before it hands the entry over
    bool ok = false;
    try {
        return _Modul_Aufrufen(vda, "_Delete_VDA_Daten", Q_RETURN_ARG(bool, ok), Q_ARG(int, nr)) && ok;
    } catch (const std::exception&) {
        return false;
    }
}

bool TFRechnung::_Scan_Indexdaten()
{
    if (m_nr <= 0)
        return false;
    const QList<TArchivIndexZeile> zeilen = _DataRechnung()->_ScanIndex_Zeilen(m_nr);
    if (zeilen.isEmpty())
        return false;
    // the head rows carry the invoice date the hand-over is opened with
    const QString datum = zeilen.first().Paare.value(0).second;
    return _Archiv_Scan_Uebergabe(m_kopf.value(QStringLiteral("DMS_GRUPPE_NR")).toInt(), datum, QString::number(m_nr),
                                  QStringLiteral("Rechnung ") + QString::number(m_nr), zeilen);
}
