#include "core/forms/rasterbearbeitung.h"

#include <QPointer>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

void _Raster_Bearbeitbar(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSet* Daten, const QStringList& Spalten)
{
    Grid->ReadOnly = false;
    for (const QString& name : Spalten) {
        if (mv::comp::TwowDBGridColumn* c = Grid->Columns().ColumnByName(name)) {
            c->ReadOnly = false;
            c->Editable = true;
            c->InlineEdit = true;
        }
    }
    QPointer<mv::db::DataSet> ds(Daten);
    Grid->OnWriteData = [ds](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte) {
        if (!ds || !ds->active())
            return;
        const QString wert = g.GetAsString(spalte.Name());
        const int zeile = g.DataLink().GetRecNo();
        try {
            // the row's record: by the key, else by its place in the dataset
            const bool gefunden = !g.KeyField.isEmpty()
                                      ? ds->locate(g.KeyField, g.DataLink().GetAsStringByRecNo(zeile, g.KeyField))
                                      : (ds->setRecNo(zeile + 1), ds->recNo() == zeile + 1);
            if (!gefunden)
                return;
            mv::db::Field& feld = ds->fieldByName(spalte.FieldName().isEmpty() ? spalte.Name() : spalte.FieldName());
            if (feld.asString() == wert)
                return;
            if (!ds->isEditing())
                ds->edit();
            if (wert.isEmpty())
                feld.clear();
            else
                feld.setAsString(wert);
            ds->post();
        } catch (const std::exception& ex) {
            if (ds->isEditing())
                ds->cancel();
            g.SetAsStringByIndex(g.Index(), spalte.Name(), ds->fieldByName(spalte.FieldName()).asString());
            if (_dataGlobal)
                _dataGlobal->_Fehlermeldung_Dataset(ds, QStringLiteral("_Raster_Bearbeitbar"),
                                                    QStringLiteral("Der Wert konnte nicht übernommen werden."), QString(),
                                                    &ex);
        }
    };
}
