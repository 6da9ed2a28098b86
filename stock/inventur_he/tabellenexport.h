#pragma once
// The Excel export of a plain table through the grid export dialog: the
// dialog works on a data grid, so the shown rows (cell texts, titles
// without line breaks, the selected rows) are copied into a data grid
// over a memory table that lives as long as the dialog.
#include <QString>

class QTableWidget;

// false when the export was refused (the checks of the program-wide export
// told the user why) or nothing is there to export
bool _Tabelle_Exportieren(QTableWidget* Tabelle, const QString& Verzeichnis);
