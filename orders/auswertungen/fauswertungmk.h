#pragma once
// TFAuswertungMK ("Auswertung von Mengenkontrakten"): the positions of all
// quantity contracts with their ordered and called-off quantities and degree
// of fulfilment, filtered by term, customer, article and status; the
// call-offs of the highlighted contract position below; printing of the
// listed or marked rows.
#include "core/forms/quorform_mv.h"
#include "orders/auswertungen/auswertungsabfragen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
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

class TFAuswertungMK : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFAuswertungMK(QWidget* owner = nullptr);
    ~TFAuswertungMK() override;

    // "Aktualisieren"
    Q_INVOKABLE void AGBAktualisierenClick();
    auftragsauswertung::mk::Filter Filter() const;
    QString Sortierung() const;
    void Filter_Loeschen();
    // the call-offs of the highlighted contract row
    void Abrufe_Anzeigen();
    // "Ausgabe"
    void Ausgabe();

    mv::comp::TInfoPanel* ip_Header;
    QDateEdit* pdpLaufzeitVonVon;
    QDateEdit* pdpLaufzeitVonBis;
    QDateEdit* pdpLaufzeitBisVon;
    QDateEdit* pdpLaufzeitBisBis;
    QLineEdit* edKundennummer;
    QPushButton* btnKundenliste;
    QLineEdit* edArtikelnummer;
    QPushButton* btnArtikelliste;
    QComboBox* cbStatus;
    QListWidget* SortPanel;
    QPushButton* AGBAktualisieren;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnAusgabe;
    QPushButton* btnSchliessen;
    mv::comp::TwowDBGrid* wGMengenkontrakt;
    QGroupBox* gbAbrufe;
    mv::comp::TwowDBGrid* wGAbrufe;
    mv::db::Transaction* taListe;
    mv::db::Query* qryMengenkontrakt;
    mv::db::DataSource* dsMengenkontrakt;
    mv::db::Query* qryAbrufe;
    mv::db::DataSource* dsAbrufe;
    TRavePrintDialog* RPD = nullptr;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    int m_druckId = 0;
};
