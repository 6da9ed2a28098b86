#pragma once
// TFAufliste ("Übersicht über Aufträge"): customer order heads, newest
// first, under a few filters. Opened modally it is a picker: "Übernehmen"
// (double click, Enter in the list) leaves the order number in
// Auswahl_Nummer and closes, "Schließen" clears it. Opened as a window (main
// menu) "Übernehmen" opens the order in the order form (TFAuftrag, by class
// name). The first search after showing, and every search without any
// filter, lists the 100 newest orders only and shows a hint.
#include <optional>

#include "core/forms/quorform_mv.h"
#include "orders/liste/auflisteabfrage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAufliste : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(int KundenNr READ KundenNr WRITE SetKundenNr)
public:
    explicit TFAufliste(QWidget* owner = nullptr);
    ~TFAufliste() override;

    // the customer number filter (a number above 0 is written into edKundenNr)
    int KundenNr() const;
    void SetKundenNr(int Nummer);

    // the search; `Begrenzt` asks for the limit of 100 orders
    Q_INVOKABLE void _Suche_Starten(bool Begrenzt);
    // empties the filters (the blank kind entry, "[Alle]")
    void Filter_Zuruecksetzen();
    // the filter as the controls hold it
    aufliste::Filter Filter() const;
    // takes the highlighted order; false when the list is empty
    bool Uebernehmen();
    void Schliessen();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edKundenNr;
    QPushButton* BtKundenNr;
    QLineEdit* edProjektnr;
    QLineEdit* edBestellnr;
    QComboBox* cbAuftragsArt;
    QComboBox* cbxUser;
    QPushButton* btFilter_aktivieren;
    QPushButton* btClearFilter;
    mv::comp::TInfoPanel* ip_Liste;
    mv::comp::TwowDBGrid* wowGrdAuftrag;
    QLabel* lbl_OptimierterFilterHinweis;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* IBTransView;
    mv::db::Query* dse_Aufstamm;
    mv::db::DataSource* ds_Aufstamm;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void auftragsartenFuellen();
    void artenFaerben();
    void benutzerFuellen();
    void geaendert();
    void aktualisierenFarbe(bool rot);
    // runs the statement into the grid (errors reported)
    void abfrageLesen(const aufliste::Abfrage& a);
    void nachAenderungLesen();

    // the last search run, read again when an order changes
    std::optional<aufliste::Abfrage> m_abfrage;
};
