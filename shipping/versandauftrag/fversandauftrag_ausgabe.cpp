// The shipping-order window's output: VDA labels of all packages or of one,
// through the print dialog with the reports of group "RGVersandauftrag".
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/main/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"

void TFVersandauftrag::_Ausgabe(int Packstueck)
{
    if (Versandauftrag <= 0)
        return;
    if (!_dataReport) {
        hinweis(QStringLiteral("Drucken: ") + Noch_Nicht_Verfuegbar);
        return;
    }
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    dm->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
    DruckId = _dataReport->_Get_DruckID();
    if (DruckId == -1)
        return;
    bool ok = true;
    if (Packstueck > 0) {
        TVersandauftragKopf k;
        ok = dm->_Get_Versandauftrag(Versandauftrag, k);
        auto t = [](const QString& s) { return s == QLatin1String("-") ? QString() : s; };
        ok = ok && dm->_Druckdaten_Packstueck_Erzeugen(
                       Aktuelle_Benutzernummer, DruckId, Packstueck, dm->_Get_Anzahl_Packstuecke(Versandauftrag),
                       t(k.KundeLieferant), t(k.KundeName), t(k.KundeBezeichnung), t(k.KundeStrasse), t(k.KundePlzOrt),
                       t(k.LieferungName), t(k.LieferungBezeichnung), t(k.LieferungStrasse), t(k.LieferungPlzOrt));
    } else {
        ok = dm->_Druckdaten_Erzeugen(Versandauftrag, Aktuelle_Benutzernummer, DruckId);
    }
    if (!ok || !dm->_Druckdaten_Vorhanden(Aktuelle_Benutzernummer, DruckId))
        return;
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _dataReport->_Get_Reports_Reportgruppe(&d, text);
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    const int druckId = DruckId;
    RavePrintDialog->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                 TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
        p.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
    };
    RavePrintDialog->SetReports({QStringLiteral("VDA_Etikett;1")});
    RavePrintDialog->ReportGruppe = QStringLiteral("RGVersandauftrag");
    RavePrintDialog->ReportUntergruppe = QString();
    RavePrintDialog->BereichName = QStringLiteral("Versandauftrag");
    RavePrintDialog->BereichNummer = QString::number(druckId);
    _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFVersandauftrag"), QString::number(Versandauftrag));
    RavePrintDialog->Print();
}
