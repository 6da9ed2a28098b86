// The invoice window's ways into the EDI area (the print dialog's history
// of VDA invoice exports) and into the archive area's scan companion. Both
// areas offer their modules and windows by name; until they are linked a
// command of the user answers "noch nicht verfügbar".
#include <QTreeWidget>

#include "core/globals.h"
#include "core/main/formularregister.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

namespace {

// the number in a column of a history entry, 0 when it is none
int rechnungEdiNummer(const QTreeWidgetItem* Eintrag, int Spalte)
{
    return Eintrag && Spalte < Eintrag->columnCount() ? Eintrag->text(Spalte).trimmed().toInt() : 0;
}

void rechnungNichtVerfuegbar(const QString& Name)
{
    mv::vcl::messageDlgCaption(Name, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace

bool TFRechnung::_EDI_Historie(QTreeWidget* Liste)
{
    if (!Liste || m_nr <= 0)
        return false;
    return _Modul_Aufrufen(rechnungsModul(QStringLiteral("TDM_EDI_VDARechnung")), "_EDI_GetHistorie_MV_EXPORT",
                           Q_ARG(QTreeWidget*, Liste), Q_ARG(int, m_nr));
}

bool TFRechnung::_EDI_Zeigen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 0);
    if (nr <= 0)
        return false;
    QObject* edi = rechnungsModul(QStringLiteral("TDM_EDI"));
    if (!edi) {
        rechnungNichtVerfuegbar(QStringLiteral("TDM_EDI"));
        return false;
    }
    // an outgoing transfer; errors of the viewer stay with it
    try {
        return _Modul_Aufrufen(edi, "_Zeige_EDI_Daten", Q_ARG(int, 1), Q_ARG(int, nr), Q_ARG(bool, true));
    } catch (const std::exception&) {
        return false;
    }
}

bool TFRechnung::_EDI_Loeschen(QTreeWidgetItem* Eintrag)
{
    const int nr = rechnungEdiNummer(Eintrag, 4);
    if (nr <= 0)
        return false;
    QObject* vda = rechnungsModul(QStringLiteral("TDM_EDI_VDARechnung"));
    if (!vda) {
        rechnungNichtVerfuegbar(QStringLiteral("TDM_EDI_VDARechnung"));
        return false;
    }
    // the module asks before it marks the entry deleted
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
    const QList<TRechnungScanZeile> zeilen = _DataRechnung()->_ScanIndex_Zeilen(m_nr);
    if (zeilen.isEmpty())
        return false;
    QObject* leiste = rechnungsModul(QStringLiteral("TDM_ExtendedSideBar"));
    if (!leiste) {
        rechnungNichtVerfuegbar(QStringLiteral("TDM_ExtendedSideBar"));
        return false;
    }
    // the head rows carry the invoice date the hand-over is opened with
    const QString datum = zeilen.first().Paare.value(0).second;
    if (!_Modul_Aufrufen(leiste, "_ScanSnap_Uebergabe_Oeffnen", Q_ARG(int, m_kopf.value(QStringLiteral("DMS_GRUPPE_NR")).toInt()),
                         Q_ARG(QString, datum), Q_ARG(QString, QString::number(m_nr)),
                         Q_ARG(QString, QStringLiteral("Rechnung ") + QString::number(m_nr))))
        return false;
    mv::vcl::Form* fenster = Formularregister().letzteInstanz(QStringLiteral("TFDokIndex_ScanSnap"));
    if (!fenster)
        return false;
    for (const TRechnungScanZeile& z : zeilen) {
        QStringList namen, werte;
        for (const auto& [name, wert] : z.Paare) {
            namen << name;
            werte << wert;
        }
        _Modul_Aufrufen(fenster, "_Indexdaten_Hinzufuegen", Q_ARG(QString, z.Art), Q_ARG(bool, z.Vorgewaehlt),
                        Q_ARG(bool, z.NurLesen), Q_ARG(int, z.Position), Q_ARG(QString, z.Name),
                        Q_ARG(QStringList, namen), Q_ARG(QStringList, werte));
    }
    fenster->show();
    return true;
}
