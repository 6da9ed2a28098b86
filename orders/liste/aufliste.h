#pragma once
// TFAufliste ("Übersicht über Aufträge"): customer order heads, newest
// first, under a few filters. Opened modally it is a picker: "Übernehmen"
// (double click, Enter in the list) hands back the order number as its
// choice and closes, "Schließen" takes it back. Opened as a window (main
// menu) "Übernehmen" opens the order in the order form (TFAuftrag, by class
// name). The first search after showing, and every search without any
// filter, lists the 100 newest orders only and shows a hint. The shown
// search is read again when an order changes in this program and when the
// user comes back to the window (what another workstation saved meanwhile).
#include <optional>

#include "core/forms/listenfenster.h"
#include "orders/liste/auflisteabfrage.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TFAufliste : public TFListenfenster {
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

    QLineEdit* edt_AuftragNr;
    QLineEdit* edKundenNr;
    QPushButton* BtKundenNr;
    QLineEdit* edProjektnr;
    QLineEdit* edBestellnr;
    QComboBox* cbAuftragsArt;
    QComboBox* cbxUser;
    QPushButton* const& btFilter_aktivieren = btn_Aktualisieren;
    QPushButton* btClearFilter;
    mv::comp::TInfoPanel* ip_Liste;
    mv::comp::TwowDBGrid* const& wowGrdAuftrag = grd_Liste;
    QLabel* lbl_OptimierterFilterHinweis;
    mv::db::Transaction* const& IBTransView = ta_Liste;
    mv::db::Query* const& dse_Aufstamm = qry_Liste;
    mv::db::DataSource* const& ds_Aufstamm = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doActivate() override;
    void doDeactivate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void Geladen() override;

private:
    void auftragsartenFuellen();
    void artenFaerben();
    void benutzerFuellen();
    void aktualisierenFarbe(bool rot);
    // the shown search read again
    void wiederholen();

    // the last search run, read again when an order changes
    std::optional<aufliste::Abfrage> m_abfrage;
    // the next search is limited / repeats the last one
    bool m_begrenzt = false;
    bool m_wiederholen = false;
    // the user left the window for another one
    bool m_verlassen = false;
};
