#pragma once
// TFAufPos_AuswertungAenderungen ("Auswertung Änderungen in
// Auftragspositionen"): the logged due-date changes of order positions, all
// rows one user wrote for one position within one second as one line, with
// old and new dates side by side; printing and CSV export. Opened from the
// main menu, or for one order (its changes of the last seven working days
// at once).
#include "core/forms/quorform_mv.h"
#include "orders/auswertungen/auswertungsabfragen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAufPos_AuswertungAenderungen : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFAufPos_AuswertungAenderungen(QWidget* owner = nullptr);
    ~TFAufPos_AuswertungAenderungen() override;

    // the order form's call: the order preset (the list loads when shown)
    Q_INVOKABLE void _Auftrag_Setzen(int AuftragNr);
    Q_INVOKABLE void _Aktualisieren();
    auftragsauswertung::aenderungen::Filter Filter() const;
    QString Sortierung();
    // "Drucken": the listed lines into the print table, then the report;
    // false when the rows could not be written
    bool _Drucken();
    void CSV_Export();
    void Filter_Loeschen();
    // the customer number typed: the combo follows
    void Kunde_Uebernehmen();

    int AuftragNr = -1;

    mv::comp::TInfoPanel* ip_Header;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_AuftragPos;
    QDateEdit* dtp_GeaendertAmVon;
    QDateEdit* dtp_GeaendertAmBis;
    QLineEdit* edt_KundenNr;
    QComboBox* dblc_Kunde;
    QPushButton* btn_FilterAuftragLoeschen;
    QPushButton* btn_FilterGeaendertAmLoeschen;
    QPushButton* btn_FilterKundeLoeschen;
    QPushButton* btn_AlleFilterLoeschen;
    QPushButton* btn_Aktualisieren;
    QListWidget* lvw_Sortierung;
    QPushButton* btn_MoveItemUp;
    QPushButton* btn_MoveItemDown;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    mv::comp::TwowDBGrid* grd_AufPosProtAend;
    QPushButton* btn_Drucken;
    QPushButton* btn_CSVExport;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Lokal;
    mv::db::Transaction* ta_Exec;
    mv::db::Query* qry_AufPosProtAend;
    mv::db::DataSource* ds_AufPosProtAend;
    TRavePrintDialog* rpd_AufPosProtAend = nullptr;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void termineAnzeigen();
    bool m_gezeigt = false;
};
