// Printing a stock list through the print dialog.
#include "stock/uebersicht/listendruck.h"

#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/forms/listendienste.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/waitcursor.h"

// Runs the print dialog for a stock list and ties the list's rows to the report through a
// temporary print id. Each call stores the numbers, parameters and view statements in members; the
// dialog is built once and its callbacks read those members when a report is prepared. The print
// id lives from that preparation until the next one or until the dialog ends.
TLagerListendruck::TLagerListendruck(QObject* fenster) : QObject(fenster) {}

bool TLagerListendruck::Drucken(const QStringList& Berichte, const QStringList& Nummern, const QVariantMap& Parameter,
                                const QHash<QString, QString>& Sichten)
{
    if (!_dataReport) {
        _Listendienst_Fehlt();
        return false;
    }
    // These must be set before Print, because the callbacks created on the first call also serve
    // later calls and find the current data only here.
    m_nummern = Nummern;
    m_parameter = Parameter;
    m_sichten = Sichten;
    if (!RPD) {
        RPD = new TRavePrintDialog(qobject_cast<QWidget*>(parent()));
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject* daten, bool&) {
            mv::vcl::WaitCursor sanduhr;
            // Preparing again within the same dialog first removes the rows of the previous id, so
            // they don't pile up.
            if (DruckID > 0)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(DruckID));
            DruckID = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(m_nummern));
            // Without a new id the project gets neither parameters nor view statements.
            if (DruckID == 0)
                return;
            if (daten)
                daten->DruckID = DruckID;
            projekt.setParameter(QStringLiteral("iDRUCKID"), DruckID);
            for (auto it = m_parameter.cbegin(); it != m_parameter.cend(); ++it)
                projekt.setParameter(it.key(), it.value());
            // Views the project doesn't contain are passed over, so one set of statements can
            // serve several reports.
            for (auto it = m_sichten.cbegin(); it != m_sichten.cend(); ++it)
                if (projekt.dataViewNames().contains(it.key(), Qt::CaseInsensitive))
                    projekt.setDataViewSql(it.key(), it.value());
        };
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (DruckID > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(DruckID));
            // Back to 0, so the next preparation doesn't delete the same id again.
            DruckID = 0;
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // The heading line goes in front of the caller's "name;tag" lines.
    RPD->SetReports(QStringList{QStringLiteral("// Report; Tag")} + Berichte);
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
    return true;
}
