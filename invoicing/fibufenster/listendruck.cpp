/*
 * Prints the rows of an overview through a dialog that belongs to the window: it is looked up or
 * made once, fitted with handlers, then run. The handlers share one print id, 0 until a report is
 * prepared, reused by further reports of the run and cleared at its end. They capture keys and
 * variables by value, so they stay usable after the function has returned, and each call replaces
 * those of the call before.
 */
#include "invoicing/fibufenster/listendruck.h"

#include <memory>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "core/forms/fehlermeldung.h"

namespace fibufenster {

TRavePrintDialog* druckdialog(mv::vcl::Form* Fenster)
{
    // Only direct children are searched, so a dialog of that name deeper in the window is not
    // picked up. The window is the parent and deletes the dialog with itself.
    auto* d = Fenster->findChild<TRavePrintDialog*>(QStringLiteral("RPD"), Qt::FindDirectChildrenOnly);
    if (!d) {
        d = new TRavePrintDialog(Fenster);
        d->setObjectName(QStringLiteral("RPD"));
    }
    return d;
}

void listeDrucken(TRavePrintDialog& Dialog, mv::vcl::Form* Fenster, const QStringList& Schluessel,
                  const Variablen& Werte)
{
    if (!_dataReport)
        return;
    _dataReport->_Set_PrintDialog_UserDaten(&Dialog);
    Dialog.SetHistorieDaten(Fenster->className(), QString());
    Dialog.OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
        QString text;
        if (_dataReport && !d.ReportGruppe.isEmpty())
            _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
    };
    // Both the prepare and the ending handler hold this pointer, so the id set by one is seen by
    // the other.
    auto druckId = std::make_shared<int>(0);
    Dialog.OnReportPrepare = [druckId, Schluessel, Werte](TRavePrintDialog&, mv::report::Project& p,
                                                          mv::report::ReportSystem&, TRaveReportSettingsObject* daten,
                                                          bool&) {
        // The first report finds 0 and stores the keys; if that gives id 17, the next report finds
        // 17 and prints the same rows without storing them again.
        if (*druckId <= 0)
            *druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(Schluessel));
        if (daten)
            daten->DruckID = *druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), *druckId);
        for (const auto& w : Werte)
            p.setParameter(w.first, w.second);
    };
    Dialog.OnEnding = [druckId](TRavePrintDialog&) {
        // An id of 0 means that no keys were stored, so nothing is deleted. Going back to 0 makes
        // another run store its keys anew.
        if (*druckId > 0 && _dataReport)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(*druckId));
        *druckId = 0;
    };
    const QString routine = Fenster->className() + QStringLiteral(".RPDHistorieAppend");
    Dialog.OnHistorieAppend = [routine](QObject*, int nr, const QString& ausgabe, const QString& datei,
                                        const QString& art, const QString& satz, const QString& bearbeiter,
                                        const QString& mail, const QString& ziel) {
        // A failed history entry is told to the user here and does not travel up into the dialog,
        // whose output is a separate matter.
        try {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, ausgabe, datei, art, satz, bearbeiter, mail, ziel);
        } catch (const std::exception& ex) {
            if (_dataGlobal)
                _Fehlermeldung(routine, QStringLiteral("Fehler beim Schreiben der Druck-Historie!"),
                                            QString(), &ex);
        }
    };
    Dialog.OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    Dialog.Print();
}

} // namespace fibufenster
