#pragma once
// The lines of the CSV export: a header line of the column titles, an
// optional separator line and one line per record of the source, every cell
// ended by ";", in the order and with the titles and formats of the
// settings list (T_dataDatenExport::Einstellungsliste). The file is
// Windows-1252 text, each line ended by CR LF.
//
// A column is exported when its FELDNAME names a visible field of the source
// and its EXPORT is not "N". Cells:
//   NULL              ""; 
//   memo              its text as plain text (RTF converted), apostrophes as
//                     the right single quotation mark, double quotes as
//                     apostrophes, in double quotes
//   text              apostrophes as the right single quotation mark, double
//                     quotes as two of them, in double quotes; ="…" for the
//                     part-number fields ARTIKELNR, TEILENR, TEILENUMMER
//   number with point formatted by FORMAT (%15.2f, %8.2m …) without quotes
//                     when FELDNAME equals the field name exactly, else its
//                     text in quotes
//   date and time     likewise with the date pattern of FORMAT
//   others            their text in quotes
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace mv::db {
class DataSet;
class Field;
}

struct TCSVExportOptionen {
    // "Zeilenumbruch in formatierten Texten entfernen"
    bool ZeilenumbruchEntfernen = true;
    // "Leerzeile zwischen Titel und Daten einfügen"
    bool LeerzeileNachTitel = true;
};

// The format choices of the settings grid: display text and stored value.
struct TCSVFormatWahl {
    QString Anzeige;
    QString Wert;
};
const QList<TCSVFormatWahl>& CSV_Formatwahlen();


// The title of a column in the header line: the settings title unless it
// is blank, else the field's display label.
QString CSV_Spaltentitel(const QString& titel, const mv::db::Field& feld);

// All lines of the export of `quelle` (from its first record; it is left
// after its last). `fortschritt` is called before each record with its
// running number (from 1) and the record count.
QStringList CSV_Zeilen(mv::db::DataSet& quelle, mv::db::DataSet& einstellungen, const TCSVExportOptionen& optionen,
                       const std::function<void(int nummer, int anzahl)>& fortschritt = {});

// The file content: Windows-1252, each line ended by CR LF.
QByteArray CSV_Dateiinhalt(const QStringList& zeilen);
