#pragma once
// A dataset shown in a data grid, the one way the windows do it.
//
// _Raster_Einrichten shows a dataset (a query or a memory table) live: the
// grid keeps no rows of its own, its highlight moves the dataset's current
// record and follows it, and the writable columns are edited in place:
//
//   _Raster_Einrichten(grdSprachen, dsSprachen,
//                      {{"BEZEICHNUNG", "Bezeichnung", true, {}, 40}, {"SPRACHE_KZ", "Kennzeichen", true}});
//
// _Raster_Bearbeitbar alone makes columns of a grid set up otherwise
// editable in place: the grid's in-place editor writes into the grid's row;
// the binding carries each written value into the dataset's record of that
// row (found by the grid's KeyField when the grid shows that column, else by
// the row's position) and posts
// it. A value the dataset refuses is reported and the row shows the stored
// value again. A window that saves its rows its own way (a transaction of
// its own, rules before the post) passes that as `Speichern`: the value is
// set into the record in edit mode and `Speichern` posts it. A save refused
// over another workstation's newer change asks as _Zeilenkonflikt_Klaeren.
#include <QColor>
#include <functional>
#include <QList>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::comp {
class TwowCustomDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
}

struct TRasterSpalte {
    QString Feld;
    QString Titel;
    bool Schreibbar = false;
    // the cells' background; invalid: the grid's own
    QColor Hintergrund;
    // width in characters; 0: the grid's default
    int Zeichen = 0;
};

// the columns (any before are removed), the data source, live rows
void _Raster_Einrichten(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSource* Quelle, const QList<TRasterSpalte>& Spalten);

// makes the named columns (their names as in the grid) editable in place
void _Raster_Bearbeitbar(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSet* Daten, const QStringList& Spalten,
                         std::function<void()> Speichern = {});

// A row's save refused over another workstation's newer change (the text
// says who changed the row and when): the user reads the row anew ("Ja",
// his typed values dropped) or keeps them ("Nein": his next save writes
// them unless the row changed again meanwhile). True when it was read anew.
bool _Zeilenkonflikt_Klaeren(mv::db::DataSet* Daten, const QString& Text);

// The answer of a row's save (a list edited in place) shown: a refusal as
// _Zeilenkonflikt_Klaeren, anything else as _Ergebnis_Zeigen. True when the
// row was written.
bool _Zeilenspeicherung_Zeigen(const TErgebnisBasis& Ergebnis, mv::db::DataSet* Daten, const QString& Routine);
