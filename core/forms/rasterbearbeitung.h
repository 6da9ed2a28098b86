#pragma once
// In-place editing of a data grid over its dataset (a query or a memory
// table): the grid's in-place editor writes into the grid's row cache; this
// binding carries each written value into the dataset's record of that row
// (found by the grid's KeyField, else by the row's position) and posts it.
// A value the dataset refuses is reported and the row shows the stored
// value again.
//
//   _Raster_Bearbeitbar(grdTexte, kbmMemTbl_Texte, {"LANG_TEXT"});
#include <QStringList>

namespace mv::comp {
class TwowCustomDBGrid;
}
namespace mv::db {
class DataSet;
}

// makes the named columns (their names as in the grid) editable in place
void _Raster_Bearbeitbar(mv::comp::TwowCustomDBGrid* Grid, mv::db::DataSet* Daten, const QStringList& Spalten);
