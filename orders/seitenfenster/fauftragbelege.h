#pragma once
// TFAuftragBelege ("Übersicht über Belege"): every document that belongs to
// one customer order position (purchase orders, supplier enquiries,
// delivery notes to suppliers, production orders, orders), with branches to
// each document and its article. The opener sets AuftragNr and AufPos (or
// hands them in Formular_Schluessel and Formular_Schluessel_2); the list is
// read shortly after the window is shown.
#include "core/forms/quorform_mv.h"

class QAction;
class QMenu;
class QPushButton;
class QTimer;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAuftragBelege : public TFQuorForm_MV {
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

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TInfoPanel* ip_Belege;
    mv::comp::TwowDBGrid* wowgrd_Belege;
    QPushButton* btn_Abbrechen;
    QTimer* Timer;
    QMenu* pmGrid;
    QMenu* Verzweigung;
    QAction* pmArtikel;
    QAction* pmBeleg;
    mv::db::Transaction* IBTransView;
    mv::db::Query* IBQBelege;
    mv::db::DataSource* datBelege;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;

private:
    void timerAbgelaufen();
};
