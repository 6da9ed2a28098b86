#pragma once
// TFDatenExport ("Datenexport nach CSV"): writes the records of a dataset
// or memory table into a semicolon-separated file. Before exporting, the
// user chooses which columns are written, in which order, under which
// titles and with which number or date format; these settings are stored
// per user, window class and dataset (T_dataDatenExport) so that the next
// export from the same list starts with them.
//
// Opened through _Daten_Exportieren / _MemTable_Exportieren (exportaufrufe.h)
// or directly:
//   auto* dlg = mv::vcl::createForm<TFDatenExport>(owner);
//   dlg->Quelle = query;  dlg->Betreff = "Kundenliste";
//   dlg->showModal();  delete dlg;
#include <QPointer>

#include "core/forms/quorform_mv.h"
#include "output/export/csvexport.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace mv::db {
class DataSet;
class DataSource;
class MemoryDataSet;
}
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFDatenExport : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDatenExport(QWidget* owner = nullptr);
    ~TFDatenExport() override;

    // --- handed in by the opener ----------------------------------------------
    // the source (a database dataset or a memory table)
    QPointer<mv::db::DataSet> Quelle;
    // optional subject: the proposed file is <user folder>\<subject>.csv
    QString Betreff;

    // --- derived on show ----------------------------------------------------------
    QString FormularName;
    QString DatasetName;
    int MappingKey = -1;
    // the stored key could not be read: saving would store a second one
    // beside it, so the settings are not saved until the next show
    bool MappingKeyUnbekannt = false;

    // the show handler: file name, mapping key and settings list
    void FQuorForm_MVShow();
    // builds the settings list (also after "Einstellungen löschen")
    void _Einstellungen_Aufbauen();
    // "Einstellungen speichern"
    void _Einstellungen_Speichern();
    // "Einstellungen löschen" (asks first)
    void _Einstellungen_Loeschen();
    // "Alles auswählen" / "Auswahl aufheben"
    void _Alle_Auswaehlen(bool Export);
    // "Nach oben" / "Nach unten": the current row swaps its position
    void _Verschieben(int Richtung);
    // "Export starten"
    void _SaveAsCSV();
    // "Datei öffnen"
    void _Datei_Oeffnen();
    // "...": the file dialog
    void _Datei_Auswaehlen();

    // the settings list and its current row
    mv::db::MemoryDataSet* Einstellungen() const { return m_liste; }
    // the file written last ("Datei öffnen")
    QString LetzteDatei() const { return m_letzteDatei; }

    // --- controls ----------------------------------------------------------------------
    mv::comp::TInfoPanel* ipKopf;
    QLineEdit* edtZieldatei;
    QPushButton* btnDatei;
    QCheckBox* cbZeilenumbruch;
    QCheckBox* cbDateiOeffnen;
    QCheckBox* cbLeerzeile;
    QPushButton* btnDateiOeffnen;
    QProgressBar* pbFortschritt;
    QLabel* lblAktion;
    QLabel* lblZaehler;
    mv::comp::TwowDBGrid* grdEinstellungen;
    mv::db::DataSource* dsListe;
    QPushButton* btnEinstellungenSpeichern;
    QPushButton* btnAllesAuswaehlen;
    QPushButton* btnAuswahlAufheben;
    QPushButton* btnEinstellungenLoeschen;
    QPushButton* btnNachOben;
    QPushButton* btnNachUnten;
    QPushButton* btnExportStarten;
    QPushButton* btnSchliessen;

protected:
    void doShow() override;

private:
    void buildControls();
    // the grid shows the list; edits in the grid go back to the list
    void gridFuellen();
    void sortiereNachLfdNr(int nummerAktuell);

    mv::db::MemoryDataSet* m_liste;
    QString m_letzteDatei;
    bool m_gezeigt = false;
};
