/*
 * Fills the list windows' service slots with the output area's panels, print dialog and exports,
 * so that a window reaches them through function objects. A panel service builds its widget under
 * the parent handed in, while the print service keeps one named dialog per window and reuses it. A
 * print run is driven by the callbacks set on that dialog. They share one temporary print id,
 * which is created in the prepare step, replaced when prepare runs again and deleted at the end.
 */
#include "output/fensterdienste/listendienste_output.h"

#include <QPointer>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "output/export/exportaufrufe.h"
#include "output/lists/filterpanel.h"
#include "output/lists/sortpanel.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"

namespace {

// the sort panel of the output area as the list window uses it
class Sortierung : public TListenSortierung {
public:
    // The sort items are added in the order of felder, so a field's position in that list is also
    // the index that Waehlen expects.
    Sortierung(QWidget* eltern, const QList<TSortfeld>& felder, std::function<void()> geaendert)
        : m_panel(new TqvcSortPanel(eltern))
    {
        for (const TSortfeld& f : felder) {
            TqvcSortItem* i = m_panel->Items()->Add();
            i->SetDisplayText(f.Anzeige);
            i->SetSQLText(f.Sql);
        }
        // The callback is moved into the panel's handler and may be empty, hence the test before
        // the call.
        m_panel->OnChanged = [g = std::move(geaendert)](TqvcSortPanel&) {
            if (g)
                g();
        };
    }
    QWidget* Panel() const override { return m_panel; }
    QString OrderBy() const override { return m_panel ? m_panel->GetOrderBy() : QString(); }
    void Waehlen(int Feld, bool Absteigend) override
    {
        // An index outside the list, or a panel that is already gone, leaves the order as it is.
        if (!m_panel || Feld < 0 || Feld >= m_panel->Items()->Count())
            return;
        // The direction is set before the item is activated, so it enters the order with its final
        // direction.
        TqvcSortItem* i = m_panel->Items()->Items(Feld);
        i->SetDirection(Absteigend ? sdDescending : sdAscending);
        i->SetActive(true);
    }

private:
    // The panel belongs to its Qt parent and may be destroyed before this object. The QPointer
    // then turns null, and OrderBy returns an empty string.
    QPointer<TqvcSortPanel> m_panel;
};

} // namespace

void _Liste_Drucken(TRavePrintDialog& Dialog, mv::vcl::Form* Fenster, const QStringList& Berichte,
                    const QStringList& Schluessel)
{
    if (!_dataReport)
        return;
    Dialog.SetReports(QStringList{QStringLiteral("// Report; Tag")} + Berichte);
    _dataReport->_Set_PrintDialog_UserDaten(&Dialog);
    // value(0) gives an empty string for an empty key list, where at(0) would assert.
    Dialog.SetHistorieDaten(Fenster->className(), Schluessel.value(0));
    // The id is on the heap because the callbacks hold it beyond this scope and must see the same
    // value. 0 means that no temporary print exists.
    auto druckId = std::make_shared<int>(0);
    Dialog.OnReportPrepare = [druckId, Schluessel](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                   TRaveReportSettingsObject* daten, bool&) {
        // If prepare runs twice in one dialog, say first with id 7, then 7 is deleted before the
        // new id is stored, so one run keeps at most one set of rows.
        if (*druckId > 0)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(*druckId));
        *druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(Schluessel));
        if (daten)
            daten->DruckID = *druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), *druckId);
    };
    Dialog.OnEnding = [druckId](TRavePrintDialog&) {
        // Resetting to 0 keeps a second end call from deleting the same id again.
        if (*druckId > 0 && _dataReport)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(*druckId));
        *druckId = 0;
    };
    // Built here so that the callback needs no window pointer. A window class TFX with the dialog
    // rpd_Liste gives "TFX.rpd_ListeHistorieAppend".
    const QString routine = Fenster->className() + QLatin1Char('.') + Dialog.objectName() + QStringLiteral("HistorieAppend");
    Dialog.OnHistorieAppend = [routine](QObject*, int nr, const QString& ausgabe, const QString& datei,
                                        const QString& art, const QString& satz, const QString& bearbeiter,
                                        const QString& mail, const QString& ziel) {
        try {
            _dataReport->_Druckhistorie_Schreiben(nr, ausgabe, datei, art, satz, bearbeiter, mail, ziel);
        } catch (const std::exception& ex) {
            // the print dialog's step: the window's side shows it
            _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der Druck-Historie!"), ex), routine);
        }
    };
    Dialog.OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    Dialog.Print();
}

void _Listendienste_Registrieren()
{
    TListendienste& d = Listendienste();
    d.FilterPanel = [](mv::vcl::Form*, QWidget* eltern, const QList<QWidget*>& bereiche) -> QWidget* {
        auto* fp = new TqvcFilterPanel(eltern);
        for (QWidget* b : bereiche)
            fp->FilterPanels().Add(b);
        if (_dataGlobal)
            fp->SetDatabase(_dataGlobal->hauptDatenbank());
        fp->SetUserNummer(Aktuelle_Benutzernummer);
        // Loaded comes after the areas, the database and the user number, so the panel has them
        // when it runs.
        fp->Loaded();
        return fp;
    };
    d.Sortierung = [](QWidget* eltern, const QList<TSortfeld>& felder, std::function<void()> geaendert) {
        return std::unique_ptr<TListenSortierung>(std::make_unique<Sortierung>(eltern, felder, std::move(geaendert)));
    };
    d.Drucken = [](mv::vcl::Form* fenster, const QStringList& berichte, const QStringList& schluessel) {
        // The dialog is looked up by object name, so a second print from the same window finds the
        // first one again. As the window's child it is destroyed with it.
        auto* dialog = fenster->findChild<TRavePrintDialog*>(QStringLiteral("rpd_Liste"));
        if (!dialog) {
            dialog = new TRavePrintDialog(fenster);
            dialog->setObjectName(QStringLiteral("rpd_Liste"));
        }
        _Liste_Drucken(*dialog, fenster, berichte, schluessel);
    };
    d.Exportieren = [](mv::db::DataSet* daten, const QString& betreff) { _Daten_Exportieren(daten, betreff); };
    d.GridExportieren = [](mv::comp::TwowCustomDBGrid* grid, const QString& verzeichnis) {
        return _ExportGrid(grid, verzeichnis);
    };
}
