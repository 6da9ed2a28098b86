#pragma once
// The article overview as the source of drags: a left button pressed on the
// grid and moved beyond the usual distance drags the current article (its
// number as text, from the grid "grdArtikel") to the position grids of the
// document windows, which insert it where they accept it.
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
}

namespace artikelziehen {

void einrichten(mv::comp::TwowDBGrid* Grid, mv::db::DataSet* Artikel);

} // namespace artikelziehen
