/*
 * Opens the export dialogs modally for callers elsewhere in the program. Datasets and memory
 * tables share one path, exportieren, which turns away empty sources and holds the bound controls
 * still while the dialog is up. A grid goes to its own dialog, where a std::exception becomes an
 * error message and false.
 */
#include "output/export/exportaufrufe.h"

#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "output/export/datenexport.h"
#include "output/export/exportwwgrid.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

QWidget* besitzer()
{
    return mv::vcl::Screen::instance().mainForm();
}

void exportieren(mv::db::DataSet* ds, const QString& betreff)
{
    if (!ds || !ds->active() || ds->isEmpty()) {
        _Hinweis_Zeigen(TErgebnis<>::Abgelehnt(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden.")));
        return;
    }
    ds->disableControls();
    const mv::db::DataSet::Bookmark marke = ds->bookmark();
    // The destructor also runs when the dialog throws, so disableControls keeps its matching
    // enableControls. dlg is declared later and therefore destroyed first, before the dataset
    // moves back to the marked row.
    struct Zurueck {
        mv::db::DataSet* ds;
        mv::db::DataSet::Bookmark marke;
        ~Zurueck()
        {
            if (marke && ds->bookmarkValid(marke))
                ds->gotoBookmark(marke);
            ds->enableControls();
        }
    } zurueck{ds, marke};
    std::unique_ptr<TFDatenExport> dlg(mv::vcl::createForm<TFDatenExport>(besitzer()));
    dlg->Quelle = ds;
    if (!betreff.trimmed().isEmpty())
        dlg->Betreff = betreff;
    dlg->showModal();
}

} // namespace

void _Daten_Exportieren(mv::db::DataSet* DataSet, const QString& Betreff)
{
    exportieren(DataSet, Betreff);
}

void _MemTable_Exportieren(mv::db::MemoryDataSet* MemTable, const QString& Betreff)
{
    exportieren(MemTable, Betreff);
}

bool _ExportGrid(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis)
{
    try {
        QString ordner = Verzeichnis.trimmed();
        if (ordner.isEmpty())
            ordner = Programm_Verzeichnis;
        ordner = T_dataGlobal::_Pfad_Mit_Backslash(ordner);
        std::unique_ptr<TFExportwwGrid> dlg(mv::vcl::createForm<TFExportwwGrid>(besitzer()));
        dlg->Verzeichnis = ordner;
        dlg->Grid = Grid;
        // A single selected row does not count as a choice: with 1 the dialog keeps its own
        // default, from 2 on rbAuswahl is set.
        if (Grid && Grid->SelectedCount() > 1)
            dlg->rbAuswahl->setChecked(true);
        dlg->showModal();
        // True means only that no std::exception arrived; the dialog's own outcome is not looked
        // at.
        return true;
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Exportieren"), QString::fromLocal8Bit(e.what())),
                         QStringLiteral("_dataGlobal._ExportGrid"));
        return false;
    }
}
