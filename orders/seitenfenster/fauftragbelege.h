#pragma once
// TFAuftragBelege ("Übersicht über Belege"): every document that belongs to
// one customer order position (purchase orders, supplier enquiries,
// delivery notes to suppliers, production orders, orders), with branches to
// each document and its article. The opener sets AuftragNr and AufPos (or
// hands them as the window's key: order, position); the list is
// read shortly after the window is shown. A list window of the kit.
#include "core/forms/listenfenster.h"

class QMenu;
class QTimer;

class TFAuftragBelege : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AufPos MEMBER AufPos)
public:
    explicit TFAuftragBelege(QWidget* owner = nullptr);
    ~TFAuftragBelege() override;

    Q_INVOKABLE void _Belege_Laden();
    void _Belege_Faerben();
    // the caption of "zum Beleg" for the highlighted row
    void _Menue_Einstellen();
    // "zum Beleg" and "zum Artikel" on the highlighted row
    void _Zum_Beleg();
    void _Zum_Artikel();

    int AuftragNr = -1;
    int AufPos = -1;

    mv::comp::TInfoPanel* ip_Belege;
    QTimer* Timer;
    QMenu* pmGrid;
    QMenu* Verzweigung;
    QAction* pmArtikel;
    QAction* pmBeleg;
    // the kit's parts under the names of this window ("Schließen" is named
    // btn_Abbrechen here)
    mv::comp::TwowDBGrid* const& wowgrd_Belege = grd_Liste;
    QPushButton* const& btn_Abbrechen = btn_Schliessen;
    mv::db::Transaction* const& IBTransView = ta_Liste;
    mv::db::Query* const& IBQBelege = qry_Liste;
    mv::db::DataSource* const& datBelege = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    void timerAbgelaufen();
    // false while the kit sets the list up: it is read after showing
    bool m_bereit = false;
};
