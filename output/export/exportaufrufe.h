#pragma once
// The program-wide entry points of the export windows: a list hands its
// dataset, memory table or grid to the export dialog.
//
// These are the services the program-wide data module offers under the
// same names (T_dataGlobal._Daten_Exportieren, ._MemTable_Exportieren,
// ._ExportGrid); the output area provides them because the dialogs live
// here.
#include <QString>

namespace mv::db {
class DataSet;
class MemoryDataSet;
}
namespace mv::comp {
class TwowCustomDBGrid;
}

// The CSV export dialog for an open dataset with rows (its position comes
// back afterwards); else "Es sind keine Daten zum Exportieren vorhanden.".
void _Daten_Exportieren(mv::db::DataSet* DataSet, const QString& Betreff = QString());
void _MemTable_Exportieren(mv::db::MemoryDataSet* MemTable, const QString& Betreff = QString());

// The grid export dialog with the grid and a target folder (the program
// folder when empty); "Auswahl" is preselected when more than one row is
// selected. False when an error was reported.
bool _ExportGrid(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis);
