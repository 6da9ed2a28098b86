#pragma once
// The rules of the Excel formulas (table EXCELFORMELN): the rubrics that
// offer them, the application values each rubric hands to a workbook, the
// list of a rubric, which inputs of a formula can be edited, and the record
// with which a formula is evaluated by T_dataOleOffice.
//
// A program area that evaluates formula n of its rubric reads the row,
// resolves each handed value with ExcelFormel_Wert (its own values by name,
// a constant "#5" as "5") and runs
//   recFormelDaten d = ExcelFormel_Daten(ExcelFormel_Zeile(row), werte);
//   _dataOleOffice->_Excel_Formel_Ausfuehren(d);   // d.Wert1 … d.Wert3
//   _dataOleOffice->_Excel_Schliessen(false);       // when done with the workbook
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

#include "output/office/oletypen.h"

class T_dataGlobal;
namespace mv::db {
class DataSet;
}

// "Artikelstamm", "EK-Preise", "VK-Preise"
QStringList ExcelFormel_Rubriken();

// The names of the application values a rubric offers as handed values;
// "EK-Preise" adds the names of the three free article parameters of the
// settings record that are not empty. Other rubrics offer none.
QStringList ExcelFormel_Uebergabewerte(const QString& Rubrik, const T_dataGlobal* Einstellungen);

// The list statement of a rubric ("ALLE": every formula), ordered by name;
// the rubric is bound as :RUBRIK.
QString ExcelFormel_Listensql(const QString& Rubrik, QVariantMap& Werte);

// One formula as the window and the evaluating areas read it.
struct TExcelFormelZeile {
    QString Typ;  // "Formel" or "Find"
    QString Datei;
    QString Tabelle;
    QString Bereich;                    // FINDBEREICHSNAME
    std::array<QString, 3> Inhalt;      // ZELLEEINGABEnINHALT: handed value n
    std::array<QString, 3> Zelle;       // ZELLEEINGABEn
    std::array<QString, 3> Spalte;      // FINDSPALTEn
    std::array<QString, 3> Rueckgabe;   // ZELLERUECKGABEn
    std::array<QString, 3> FindRueckgabe;  // FINDRUCKGABESPALTEn
};
TExcelFormelZeile ExcelFormel_Zeile(const mv::db::DataSet& Formel);

// Which inputs of a formula can be edited: the search column n and the
// input cell n when handed value n is given; test value n when handed value
// n and its cell ("Formel") or column ("Find") are given.
struct TExcelFormelFreigabe {
    std::array<bool, 3> Spalte{};
    std::array<bool, 3> Zelle{};
    std::array<bool, 3> Test{};
};
TExcelFormelFreigabe ExcelFormel_Freigabe(const TExcelFormelZeile& Formel);

// The column that goes empty with handed value n: the search column for
// "Find", the input cell for any other type.
QString ExcelFormel_Abhaengiges_Feld(const QString& Typ, int n);

// The evaluation record of a formula with the three values handed in.
recFormelDaten ExcelFormel_Daten(const TExcelFormelZeile& Formel, const std::array<QString, 3>& Werte);

// A handed value: a constant "#…" gives its text after "#", trimmed; a name
// gives the application's value of that name (empty when it has none).
QString ExcelFormel_Wert(const QString& Inhalt, const QHash<QString, QString>& Anwendungswerte);
