#pragma once
// TFKundenRabattgruppen ("Kunden-Rabattgruppen"): which discount groups a
// customer has, with validity and percent. An assignment is a PREISE row of
// kind "R" (customer, discount group, validity, percent); documents apply
// the percent of the customer's assignment for the article's discount
// group. Two pages: customers with their groups, and groups with their
// customers. Every dataset runs in the window's view transaction; an
// assignment is kept (committed retaining) when it is stored, when the
// current customer or group changes and when the window closes. Customer
// numbers and discount-group codes are stored as the text they are.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKundenRabattgruppen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKundenRabattgruppen")
public:
    explicit TFKundenRabattgruppen(QWidget* owner = nullptr);
    ~TFKundenRabattgruppen() override;

    void _Datenmengen_Oeffnen();
    // reloads the customer list by the search name
    void Kunden_suchen();
    // "Neu" of the page: a new assignment of the current customer (page 0)
    // or group (page 1), valid from today
    void Neu(int Seite);
    void Loeschen(int Seite);
    // stores a pending edit and keeps the assignments; false after a
    // reported error (rolled back retaining)
    bool _Zuordnung_KundeRabattgruppe_Speichern();
    bool _Zuordnung_RabattgruppeKunde_Speichern();

    mv::comp::TInfoPanel* ip_Kopf;
    QTabWidget* pc_Seiten;
    QLineEdit* edt_Suchname;
    mv::comp::TwowDBGrid* grd_KundenKR;
    mv::comp::TwowDBGrid* grd_KundeRabattgruppen;
    mv::comp::TwowDBGrid* grd_Rabattgruppen;
    mv::comp::TwowDBGrid* grd_RabattgruppeKunden;
    QPushButton* btn_Neu1;
    QPushButton* btn_Loeschen1;
    QPushButton* btn_Speichern1;
    QPushButton* btn_Neu2;
    QPushButton* btn_Loeschen2;
    QPushButton* btn_Speichern2;
    QPushButton* btn_Schliessen;

    mv::db::Transaction* ta_View;
    mv::db::Query* qry_KundenKR;
    mv::db::DataSource* dat_KundenKR;
    mv::db::Query* qry_KundeRabattgruppen;
    mv::db::DataSource* dat_KundeRabattgruppen;
    mv::db::Query* qry_Rabattgruppen;
    mv::db::DataSource* dat_Rabattgruppen;
    mv::db::Query* qry_RabattgruppeKunden;
    mv::db::DataSource* dat_RabattgruppeKunden;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void kundeGewechselt();
    void gruppeGewechselt();
    bool speichern(mv::db::Query* q, const QString& routine, const QString& meldung);
    bool m_offen = false;
    bool m_wechsel = false;
    QString m_kunde;
    QString m_gruppe;
};
