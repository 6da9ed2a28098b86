#include "core/forms/rasterbearbeitung.h"

#include <QHash>
#include <QPointer>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/data/satzaenderung.h"
#include "components/util/colors.h"
#include "platform/db/datasource.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fehlermeldung.h"

namespace {

// the value the in-place editor wrote into the highlighted row: a grid
// with rows of its own shows it; a live grid keeps it in the row's node
QString geschrieben(const mv::comp::TwowCustomDBGrid& g, const QString& spalte)
{
    if (g.DataCache())
        return g.GetAsString(spalte);
    const int c = g.DataLink().ColumnIndexOfName(spalte);
    return g.DataLink().CellText(g.DataLink().RecNoOfIndex(g.Index()), c);
}

// another workstation's newer change stands: the user reads it now, or
// keeps what he typed (written with his next save unless the record changed
// again)
void konfliktKlaeren(mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte, mv::db::DataSet* ds,
                     const QString& text)
{
    // the row's cell shows the value read anew, not the one typed
    if (_Zeilenkonflikt_Klaeren(ds, text))
        mv::vcl::guarded(
            [&] { g.SetAsStringByIndex(g.Index(), spalte.Name(), ds->fieldByName(spalte.FieldName()).asString()); });
}

// a value not taken: the row as stored, the failure told when `melden`
// (a stopped post was told already); `ex` the error, or the database's
// text in `detail`
void wertZuruecknehmen(mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte, mv::db::DataSet* ds,
                       bool melden, const QString& detail, const std::exception* ex)
{
    if (ds->isEditing())
        ds->cancel();
    if (g.DataCache())
        g.SetAsStringByIndex(g.Index(), spalte.Name(), ds->fieldByName(spalte.FieldName()).asString());
    if (_dataGlobal && melden)
        _Fehlermeldung_Dataset(ds, QStringLiteral("_Raster_Bearbeitbar"),
                               QStringLiteral("Der Wert konnte nicht übernommen werden."), detail, ex);
}

} // namespace

bool _Zeilenkonflikt_Klaeren(mv::db::DataSet* Daten, const QString& Text)
{
    if (mv::vcl::messageDlg(Text + QStringLiteral("\r\n\r\n") + satzaenderung::neuLadenFrage(),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo, mv::vcl::mbNo)
        == mv::vcl::mrYes) {
        // dropping the edit reads the row as it is stored now
        mv::vcl::guarded([&] {
            if (Daten && Daten->isEditing())
                Daten->cancel();
        });
        return true;
    }
    if (auto* q = qobject_cast<mv::db::Query*>(Daten))
        q->keepTypedValues();
    return false;
}

bool _Zeilenspeicherung_Zeigen(const TErgebnisBasis& Ergebnis, mv::db::DataSet* Daten, const QString& Routine)
{
    if (Ergebnis.art() == TErgebnisBasis::Abgelehnt) {
        _Zeilenkonflikt_Klaeren(Daten, Ergebnis.Meldung());
        return false;
    }
    return _Ergebnis_Zeigen(Ergebnis, Routine);
}

void _Raster_Bearbeitbar(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSet* Daten, const QStringList& Spalten,
                         std::function<void()> Speichern)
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
    Grid->OnWriteData = [ds, Speichern](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte) {
        if (!ds || !ds->active())
            return;
        const QString wert = geschrieben(g, spalte.Name());
        mv::comp::TwowDBGridNode knoten;
        if (!g.DataLink().GetNodeByIndex(g.Index(), knoten))
            return;
        try {
            // the row's record: by the key (a column of the grid), else the
            // dataset's record the row shows
            const bool mitSchluessel = !g.KeyField.isEmpty() && g.Columns().ColumnByName(g.KeyField);
            const bool gefunden = mitSchluessel ? ds->locate(g.KeyField, g.GetAsString(g.KeyField))
                                      : (ds->setRecNo(knoten.RecNo), ds->recNo() == knoten.RecNo);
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
            if (Speichern) {
                Speichern();
                return;
            }
            auto* q = qobject_cast<mv::db::Query*>(ds.data());
            if (!q) {
                ds->post();
                return;
            }
            // written and committed by the data layer inside the guard
            const TErgebnis<> r = datensatz::satzSchreiben(q);
            if (r.art() == TErgebnisBasis::Abgelehnt)
                konfliktKlaeren(g, spalte, ds, r.Meldung());
            else if (!r.ok())
                wertZuruecknehmen(g, spalte, ds, r.art() == TErgebnisBasis::Fehler, r.Detail(), nullptr);
        } catch (const mv::db::UpdateConflict& k) {
            konfliktKlaeren(g, spalte, ds, k.message());
        } catch (const std::exception& ex) {
            wertZuruecknehmen(g, spalte, ds, !dynamic_cast<const mv::db::Abort*>(&ex), QString(), &ex);
        }
    };
}

void _Raster_Einrichten(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSource* Quelle, const QList<TRasterSpalte>& Spalten)
{
    Grid->SetDataSource(nullptr);
    Grid->Columns().Clear();
    Grid->SetDataCache(false);
    QStringList schreibbar;
    QHash<QString, QColor> farben;
    const int zeichen = Grid->fontMetrics().averageCharWidth();
    for (const TRasterSpalte& s : Spalten) {
        mv::comp::TwowDBGridColumn* c = Grid->Columns().Add();
        c->SetName(s.Feld.toUpper());
        c->SetFieldName(s.Feld.toUpper());
        c->SetTitle(s.Titel);
        if (s.Zeichen > 0)
            c->SetWidth(s.Zeichen * zeichen + 8);
        if (s.Schreibbar)
            schreibbar << s.Feld.toUpper();
        if (s.Hintergrund.isValid())
            farben.insert(s.Feld.toUpper(), s.Hintergrund);
    }
    Grid->OnCalcCellColors = farben.isEmpty()
                                 ? decltype(Grid->OnCalcCellColors)()
                                 : [farben](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                            QPen&, QFont&, bool&) {
                                       const auto it = farben.constFind(c.Name());
                                       if (it != farben.constEnd())
                                           pinsel.setColor(*it);
                                   };
    Grid->SetDataSource(Quelle);
    Grid->ReadOnly = true;
    if (Quelle && Quelle->dataSet() && !schreibbar.isEmpty())
        _Raster_Bearbeitbar(Grid, Quelle->dataSet(), schreibbar);
}
