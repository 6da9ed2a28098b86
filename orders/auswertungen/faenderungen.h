#pragma once
// TFAufPos_AuswertungAenderungen ("Auswertung Änderungen in
// Auftragspositionen"): the logged due-date changes of order positions, all
// rows one user wrote for one position within one second as one line, with
// old and new dates side by side; printing and CSV export. Opened from the
// main menu, or for one order (its changes of the last seven working days
// at once). A list window of the kit.
#include "core/forms/listenfenster.h"
#include "orders/auswertungen/auswertungsabfragen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TRavePrintDialog;

class TFAufPos_AuswertungAenderungen : public TFListenfenster {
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
    QListWidget* lvw_Sortierung;
    QPushButton* btn_MoveItemUp;
    QPushButton* btn_MoveItemDown;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
    TRavePrintDialog* rpd_AufPosProtAend = nullptr;
    // the kit's parts under the names of this window ("Drucken" and the CSV
    // export run this window's own routines)
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    mv::comp::TwowDBGrid* const& grd_AufPosProtAend = grd_Liste;
    QPushButton* const& btn_CSVExport = btn_Exportieren;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& qry_AufPosProtAend = qry_Liste;
    mv::db::DataSource* const& ds_AufPosProtAend = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    void termineAnzeigen();
    bool m_gezeigt = false;
    QBoxLayout* m_aktionen = nullptr;
    // false while the kit sets the list up: it is read when asked
    bool m_bereit = false;
};
