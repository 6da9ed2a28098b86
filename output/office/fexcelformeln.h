#pragma once
// TFExcelFormeln ("Excel-Formeln"): the Excel formulas of the program areas
// (table EXCELFORMELN). The list shows the formulas of the rubric chosen
// above it; the fields below edit the highlighted one: its workbook, sheet
// and type, for "Formel" the cells that receive the handed values and the
// result cells, for "Wert suchen" ("Find") the columns of the searched
// range and the result columns. "Test" evaluates the highlighted formula
// with test values in place of the application's values. The window is
// shown modally; every edit runs in its own transaction, committed when it
// closes.
#include <array>
#include <functional>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class T_dataOleOffice;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Field;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBComboBox;
class DBEdit;
}

class TFExcelFormeln : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFExcelFormeln(QWidget* owner = nullptr);
    ~TFExcelFormeln() override;

    // shows the formulas of the rubric ("ALLE": all) and refills the handed
    // value lists; pending edits are posted first
    Q_INVOKABLE void _Set_Rubrik(const QString& Rubrik);

    // --- actions -----------------------------------------------------------------
    void Hinzufuegen();
    void Loeschen();
    void Test();
    void Datei_Waehlen();
    void Datei_Oeffnen();
    void Tabellen_Ermitteln();
    void Namen_Ermitteln();

    // chooses the workbook (file dialog); tests set it
    std::function<QString(const QString& Start)> DateiWaehlen;
    // the Office module used (default: the program's)
    void SetOleOffice(T_dataOleOffice* Modul) { m_ole = Modul; }

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_RubrikFilter;
    mv::comp::TwowDBGrid* grd_Formeln;
    mv::vcl::DBEdit* ed_Formelbez;
    mv::vcl::DBEdit* ed_Datei;
    QPushButton* btn_Datei;
    QPushButton* btn_DateiOeffnen;
    mv::vcl::DBComboBox* cb_Rubrik;
    mv::vcl::DBComboBox* cb_Tabelle;
    QPushButton* btn_Tabellen;
    mv::vcl::DBComboBox* cb_Typ;
    QGroupBox* gb_Formel;
    QLabel* lbl_Formel;
    std::array<mv::vcl::DBComboBox*, 3> cb_FormelInhalt;
    std::array<mv::vcl::DBComboBox*, 3> cb_Zelle;
    std::array<mv::vcl::DBComboBox*, 3> cb_Rueckgabe;
    QPushButton* btn_NamenFormel;
    QGroupBox* gb_Find;
    QLabel* lbl_Find;
    std::array<mv::vcl::DBComboBox*, 3> cb_FindInhalt;
    std::array<mv::vcl::DBEdit*, 3> ed_FindSpalte;
    mv::vcl::DBComboBox* cb_Bereich;
    std::array<mv::vcl::DBEdit*, 3> ed_FindRueckgabe;
    QPushButton* btn_NamenFind;
    QGroupBox* gb_Test;
    std::array<QLineEdit*, 3> ed_Test;
    std::array<QLineEdit*, 3> ed_Ergebnis;
    QPushButton* btn_Test;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Schliessen;

    mv::db::Transaction* ta_Formeln;
    mv::db::Query* qry_Formeln;
    mv::db::DataSource* ds_Formeln;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void aufbauen();
    T_dataOleOffice* ole();
    // editability and the visible type group after a row or field change
    void freigeben();
    void feldGeaendert(mv::db::Field* Feld);
    void knoepfeFreigeben();
    void testFreigeben();
    void namenVerteilen(QComboBox* Quelle);

    T_dataOleOffice* m_ole = nullptr;
    T_dataOleOffice* m_eigenesOle = nullptr;
    bool m_inAenderung = false;
};
