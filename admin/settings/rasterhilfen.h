#pragma once
// Helpers of the settings grids.
//
// Red text for the rows of a settings grid that other records use: the row
// being drawn is in use when the flag column (hidden or shown) reads "J";
// `Spalte` says which of its cells turn red (all when empty).
#include <QString>
#include <QStringList>
#include <functional>

namespace mv::comp {
class TwowCustomDBGrid;
}

void _Raster_Rot_Wenn_Verwendet(mv::comp::TwowCustomDBGrid* Grid, const QString& Flagspalte,
                                std::function<bool(const QString& Spalte)> Spalte = {});

// A pick list as the in-place editor of a column: lines "shown text\tstored
// value" (or plain texts, shown and stored alike); the cell shows the text of
// its value. `Frei`: other texts may be typed (they are stored as typed).
void _Raster_Auswahl(mv::comp::TwowCustomDBGrid* Grid, const QString& Spalte, const QStringList& Zeilen,
                     bool Frei = false);

// The units of measure (MENGEINH) as the pick list of a column holding a
// unit number: the cell shows the unit's name. Needs the lookup module.
void _Raster_Mengeneinheiten(mv::comp::TwowCustomDBGrid* Grid, const QString& Spalte);
