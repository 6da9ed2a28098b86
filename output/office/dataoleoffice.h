#pragma once
// T_dataOleOffice: workbooks as a calculation and lookup engine for the rest
// of the program, and documents shown to the user.
//
// A business window writes input values into cells of a workbook and reads
// back cells that the workbook's own formulas compute ("Formel"), looks up
// the row of a named table range that matches given values ("Find",
// _Excel_Find_Daten), or reads a whole named range into a 25 x 25 text
// array. The workbook engine is a spreadsheet program without a screen
// (platform/office); results of a firm's workbooks may differ where the
// engine computes differently from the program they were made with.
//
// The module holds the engine's one workbook from _Excel_Datei_Oeffnen until
// _Excel_Schliessen: a caller that evaluates several formulas of one
// workbook opens it once (the formula routines reuse it for the same file)
// and calls _Excel_Schliessen when done, which closes it unsaved. The
// searches of kind "Find" and the listing routines close it themselves.
// The engine itself keeps running until the program ends, so that the next
// workbook opens without its start.
//
// Every engine error is caught in the routine and turned into false (0 or
// -1 for results) with the messages of each routine; none ends the program.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"
#include "output/office/oletypen.h"

class QComboBox;

namespace mv::office {
struct CellValue;
class SpreadsheetEngine;
}

class T_dataOleOffice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataOleOffice")
public:
    explicit T_dataOleOffice(QObject* owner = nullptr);
    ~T_dataOleOffice() override;

    // --- for the program ------------------------------------------------------
    // opens the file for the user with the desktop's program for workbooks;
    // false when the file is missing or cannot be shown
    bool _Excel_Datei_Anzeigen(const QString& Datei);
    // opens the file as the module's workbook (reused when it is open
    // already; another one is closed unsaved first)
    bool _Excel_Datei_Oeffnen(const QString& Datei);
    // closes the module's workbook unsaved (alerts are never shown)
    void _Excel_Schliessen(bool Meldungen_Anzeigen = false);
    // runs "Formel" or "Find"
    // done, refused with the message for the user (an input cell that
    // cannot be set: no result is read then), or stopped (no workbook, no
    // such range or sheet, an unknown kind)
    TErgebnis<> _Excel_Formel_Ausfuehren(recFormelDaten& Daten);
    // searches the workbook opened before (true unless an error occurred)
    bool _Excel_Find_Daten(recFindDaten2& Daten);
    // reads a named range into the array: done when cells were read,
    // refused when the workbook has no such range (the message for the
    // user), stopped when the file could not be opened or no cell was read
    TErgebnis<> _Excel_Bereich_Lesen(const QString& Datei, const QString& Bereichsname, TBereichArray& Bereich);
    // the row 1..25 whose cell in the column holds the text, 0 when none
    static int _Bereich_Spalte_Suchen(int Spalte, const QString& Text, const TBereichArray& Bereich);
    // the workbook's names / worksheets into the drop-down's list; stopped
    // when there is no file or it could not be opened, refused (with the
    // message for the user) when the list could not be read
    TErgebnis<> _Excel_Benannte_Zellen_Lesen(const QString& Datei, QComboBox* Liste);
    TErgebnis<> _Excel_Tabellen_Lesen(const QString& Datei, QComboBox* Liste);
    // shows the document with the desktop's program for documents; refused
    // (with the message for the user) when it is missing or cannot be shown
    TErgebnis<> _Word_Dokument_Oeffnen(const QString& Datei);

    // --- inner routines ----------------------------------------------------------
    TErgebnis<> _Excel_Zelle_Setzen(const QString& Tabelle, const QString& Zelle, const QString& Wert);
    double _Excel_Zelle_Wert(const QString& Tabelle, const QString& Zelle);
    TErgebnis<> _Excel_Formel_Berechnen(recFormelDaten& Daten);
    bool _Excel_Wert_Suchen(recFormelDaten& Daten);
    // the bounds of a named range and its worksheet; false when no name matches
    bool _Bereich_Grenzen(const QString& Bereichsname, QString& ErsteSpalte, QString& ErsteZeile,
                          QString& LetzteSpalte, QString& LetzteZeile, QString& Tabelle);
    // as _Excel_Bereich_Lesen, on the workbook opened before
    TErgebnis<> _Bereich_In_Array(const QString& Bereichsname, TBereichArray& Bereich);

    // "=Blatt1!$A$1:$C$9" -> "Blatt1", "$A$1:$C$9" (the first area of
    // several; a quoted sheet without its quotes); false without "!"
    static bool _RefersTo_Teilen(const QString& RefersTo, QString& Tabelle, QString& Adresse);
    // at the first ":" into the first and the last cell (last empty without)
    static void _Bereich_Teilen(const QString& Adresse, QString& ErsteZelle, QString& LetzteZelle);
    // "$A$1" -> "A", "1"
    static void _Zelladresse_Teilen(const QString& Zelle, QString& Spalte, QString& Zeile);
    // A = 1 … Z = 26, AA = 27 …; 0 for no column
    static int _Spalte_Nummer(const QString& Spalte);
    // the column after the given one: Z -> AA, AZ -> BA
    static QString _Naechste_Spalte(const QString& Spalte);

    // 0 while the module holds no workbook engine of its own, otherwise the
    // user's locale
    int Oeffnen_Locale() const { return m_oeffnenLocale; }

private:
    mv::office::SpreadsheetEngine& engine() const;
    mv::office::CellValue zelleLesen(const QString& Tabelle, const QString& Adresse);
    QString zellText(const QString& Tabelle, const QString& Adresse);
    // the sheet and address a workbook name refers to; false when none
    bool nameAufloesen(const QString& Name, QString& Tabelle, QString& Adresse);
    QString spaltenHinweis(const QString& Spalte, const QString& ErsteSpalte, const QString& LetzteSpalte,
                            const QString& Bereichsname);
    int zeileSuchen(const QString& Tabelle, int ErsteZeile, int LetzteZeile,
                    const QList<QPair<QString, QString>>& Kriterien);
    TErgebnis<> listeLesen(const QString& Datei, QComboBox* Liste, bool Namen);

    int m_oeffnenLocale = 0;
};

// the program's instance (the first one created)
inline T_dataOleOffice* _dataOleOffice = nullptr;
