#pragma once
// TFAuswertungMK ("Auswertung von Mengenkontrakten"): the positions of all
// quantity contracts with their ordered and called-off quantities and degree
// of fulfilment, filtered by term, customer, article and status; the
// call-offs of the highlighted contract position below; printing of the
// listed or marked rows. A list window of the kit.
#include <QElapsedTimer>

#include "core/forms/listenfenster.h"
#include "orders/auswertungen/auswertungsabfragen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class TRavePrintDialog;

class TFAuswertungMK : public TFListenfenster {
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

    QDateEdit* pdpLaufzeitVonVon;
    QDateEdit* pdpLaufzeitVonBis;
    QDateEdit* pdpLaufzeitBisVon;
    QDateEdit* pdpLaufzeitBisBis;
    QLineEdit* edKundennummer;
    QPushButton* btnKundenliste;
    QLineEdit* edArtikelnummer;
    QPushButton* btnArtikelliste;
    QComboBox* cbStatus;
    // the sort list of this window (the kit's sort panel is not used)
    QListWidget* SortPanel;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnAusgabe;
    QGroupBox* gbAbrufe;
    mv::comp::TwowDBGrid* wGAbrufe;
    mv::db::Query* qryAbrufe;
    mv::db::DataSource* dsAbrufe;
    TRavePrintDialog* RPD = nullptr;
    // the kit's parts under the names of this window
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    QPushButton* const& AGBAktualisieren = btn_Aktualisieren;
    QPushButton* const& btnSchliessen = btn_Schliessen;
    mv::comp::TwowDBGrid* const& wGMengenkontrakt = grd_Liste;
    mv::db::Transaction* const& taListe = ta_Liste;
    mv::db::Query* const& qryMengenkontrakt = qry_Liste;
    mv::db::DataSource* const& dsMengenkontrakt = ds_Liste;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    int m_druckId = 0;
    QBoxLayout* m_aktionen = nullptr;
    QElapsedTimer m_uhr;
    // false while the kit sets the list up: it is read when asked
    bool m_bereit = false;
};
