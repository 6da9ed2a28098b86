#pragma once
// TFExportwwGrid ("Export von Daten"): writes the rows of a data grid (all
// or the selected ones) as SYLK, text, HTML or XML into a file or onto the
// clipboard. With the parameter GridExport_Historie_Speichern set to "J"
// every export is logged with its rows in EXPORT_HISTORIE.
//
// Opened through _ExportGrid (exportaufrufe.h).
#include <QPointer>

#include "components/grid/dbgrid.h"
#include "core/forms/quorform_mv.h"
#include "output/export/gridexport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mv::comp {
class TInfoPanel;
}

class TFExportwwGrid : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFExportwwGrid(QWidget* owner = nullptr);

    // --- handed in by the opener --------------------------------------------------
    QPointer<mv::comp::TwowCustomDBGrid> Grid;
    // the default folder (with a trailing separator)
    QString Verzeichnis;

    // the show step: "Auswahl" offered when the grid selects several rows,
    // format "Excel", the proposed file
    void FQuorForm_MVShow();
    TGridExportFormat Format() const;
    void SetFormat(TGridExportFormat format);
    void ZielGeaendert();
    void DateiGeaendert();
    void _Verzeichnis_Auswaehlen();
    // "Exportieren"
    void btn_ExportierenClick();
    // logs the export in EXPORT_HISTORIE
    void _In_Historie_Speichern(const TGridTabelle& tabelle);

    mv::comp::TInfoPanel* ipKopf;
    QRadioButton* rbAlleDatensaetze;
    QRadioButton* rbAuswahl;
    QRadioButton* rbExcel;
    QRadioButton* rbXML;
    QRadioButton* rbTabText;
    QRadioButton* rbHTML;
    QRadioButton* rbCSV;
    QRadioButton* rbFormatiert;
    QRadioButton* rbZwischenablage;
    QRadioButton* rbDatei;
    QLineEdit* edtDatei;
    QPushButton* btnVerzeichnis;
    QCheckBox* cbAnzeigen;
    QPushButton* btnExportieren;
    QPushButton* btnSchliessen;

protected:
    void doShow() override;

private:
    void updateButtons();
    QList<QRadioButton*> formatKnoepfe() const;
    bool m_gezeigt = false;
};
