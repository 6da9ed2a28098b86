#pragma once
// The grid export: the shown rows of a data grid (all or only the selected
// ones) as a table of titles and cell texts, and the file formats of the
// grid export dialog: SYLK spreadsheet, tab-separated text, HTML table, XML,
// comma-separated text and text in fixed columns.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QList>

class QTableWidget;
class QTreeWidget;
class QWidget;

namespace mv::comp {
class TwowCustomDBGrid;
}

// the formats in the order of the dialog's radio buttons
enum class TGridExportFormat { Excel = 0, XML, TabText, HTML, CSV, Formatiert };

struct TGridTabelle {
    QStringList Titel;
    // per column: the cells hold numbers (written unquoted)
    QList<bool> Zahl;
    QList<QStringList> Zeilen;
};

// The visible columns in display order and the shown rows (only the
// selected ones with `nurAuswahl`), each cell as the grid shows it.
TGridTabelle GridTabelle(const mv::comp::TwowCustomDBGrid& grid, bool nurAuswahl);
// the same of a table widget and of a tree widget (every item in tree
// order); line breaks of the titles become blanks
TGridTabelle GridTabelle(const QTableWidget& tabelle, bool nurAuswahl);
TGridTabelle GridTabelle(const QTreeWidget& baum);

// The proposed file name and the extension of a format ("Export.slk", ".slk").
QString GridExportDateiname(TGridExportFormat format);
QString GridExportEndung(TGridExportFormat format);

// The table as text of the format (lines ended by CR LF).
QString GridExportText(const TGridTabelle& tabelle, TGridExportFormat format);
// The table as separated text: a title line, texts in double quotes
// (numbers unquoted), lines ended by CR LF.
QString GridExportGetrennt(const TGridTabelle& tabelle, QChar trenner);
// The file content: the text in Windows-1252.
QByteArray GridExportDatei(const TGridTabelle& tabelle, TGridExportFormat format);

// The CSV export of a window's table: the save dialog ("CSV-Dateien", the
// proposed name in the user folder), the table written ";"-separated in
// Windows-1252, then "Die Daten wurden in folgende Datei exportiert: ...
// Möchten Sie die Datei jetzt öffnen?" (OK opens it). False when the user
// cancelled or the file could not be written (said in a message).
bool GridTabelle_Als_CSV_Speichern(QWidget* Fenster, const TGridTabelle& Tabelle, const QString& Dateiname);
