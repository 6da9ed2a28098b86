#pragma once
// The export dialogs behind the program-wide data module's exports
// (T_dataGlobal._Daten_Exportieren and ._ExportGrid). The dialogs live in
// the output area above the core; the main program's composition hands them
// in here at start-up and takes them back at the end. Without them (a fault
// of the program's composition) an export names the missing dialog
// (_Nicht_Enthalten_Melden) and does nothing.
#include <QString>
#include <functional>

namespace mv::db {
class DataSet;
class MemoryDataSet;
}
namespace mv::comp {
class TwowCustomDBGrid;
}

struct TExportDialoge {
    // the CSV export of an open dataset, and of a memory table
    std::function<void(mv::db::DataSet* DataSet, const QString& Betreff)> Daten;
    std::function<void(mv::db::MemoryDataSet* MemTable, const QString& Betreff)> MemTable;
    // the grid export into the folder; false when an error was reported
    std::function<bool(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis)> Grid;
};

TExportDialoge& Exportdialoge();
