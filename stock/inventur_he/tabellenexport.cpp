// The Excel export of a plain table through the grid export dialog.
#include "stock/inventur_he/tabellenexport.h"

#include <QHeaderView>
#include <QSet>
#include <QTableWidget>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"

// Turns a table widget into something the grid export can work on: shown columns become text
// fields of an in-memory data set, table rows become its records, and a data grid built over both
// goes to _ExportGrid_Pruefen. The logical column index holds the parts together: column 3 is
// field F3, grid column F3 and the source of the cell text. Data set, data source and grid are
// locals that live until the export has returned, the grid being destroyed before the two it reads
// from.
bool _Tabelle_Exportieren(QTableWidget* Tabelle, const QString& Verzeichnis)
{
    if (!Tabelle || !_dataGlobal)
        return false;
    mv::db::MemoryDataSet daten;
    daten.setObjectName(Tabelle->objectName());
    QList<int> spalten;  // the shown columns in their shown order
    for (int v = 0; v < Tabelle->columnCount(); ++v) {
        // Walks the visual positions, so dragged columns keep their place: order 2, 0, 1 with
        // column 0 hidden gives the list 2, 1.
        const int c = Tabelle->horizontalHeader()->logicalIndex(v);
        if (!Tabelle->isColumnHidden(c))
            spalten << c;
    }
    for (int c : spalten)
        daten.addFieldDef(QStringLiteral("F%1").arg(c), mv::db::FieldType::String, 4000);
    daten.createDataSet();
    for (int r = 0; r < Tabelle->rowCount(); ++r) {
        daten.append();
        // A cell without an item leaves its field unset.
        for (int c : spalten)
            if (const QTableWidgetItem* i = Tabelle->item(r, c))
                daten.fieldByName(QStringLiteral("F%1").arg(c)).setAsString(i->text());
        daten.post();
    }
    daten.first();
    mv::db::DataSource quelle;
    quelle.setDataSet(&daten);
    // not shown: the dialog reads its columns, rows and selection
    auto grid = std::make_unique<mv::comp::TwowDBGrid>(nullptr);
    grid->setObjectName(Tabelle->objectName());
    grid->MultiSelect = true;
    for (int c : spalten) {
        auto* s = grid->Columns().Add();
        s->SetName(QStringLiteral("F%1").arg(c));
        s->SetFieldName(QStringLiteral("F%1").arg(c));
        const QTableWidgetItem* kopf = Tabelle->horizontalHeaderItem(c);
        QString titel = kopf ? kopf->text() : QString::number(c + 1);
        titel.replace(QLatin1Char('\n'), QLatin1Char(' '));
        s->SetTitle(titel.trimmed());
    }
    grid->SetDataSource(&quelle);
    QSet<int> gewaehlt;
    // Row numbers fit the grid because the records were appended in table order from row 0.
    for (const QModelIndex& i : Tabelle->selectionModel() ? Tabelle->selectionModel()->selectedRows() : QModelIndexList())
        gewaehlt.insert(i.row());
    // one row alone is the current row, not a choice
    if (gewaehlt.size() > 1)
        for (int r : gewaehlt)
            grid->SetSelectedByIndex(r, true, false);
    const TErgebnis<bool> r = _Mit_Rueckfrage(
        [&](bool anlegen) { return _dataGlobal->_ExportGrid_Pruefen(grid.get(), Verzeichnis, anlegen); },
        QStringLiteral("_dataGlobal._ExportGrid"));
    return _Ergebnis_Zeigen(r, QStringLiteral("_dataGlobal._ExportGrid")) && *r;
}
