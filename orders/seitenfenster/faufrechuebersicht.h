#pragma once
// TFAufRechUebersicht ("Übersicht über Rechnungen und Auftragspositionen"):
// the article positions of one customer order beside the invoice positions
// made for the highlighted position or for the whole order, with invoiced
// quantity, invoice value and payments. Opened by the order form with the
// order number in Formular_Schluessel and the highlighted position in
// Formular_Schluessel_2; closing hands the order form its positions back.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/forms/quorform_mv.h"
#include "orders/aktionen/positionsaktionen.h"

class QLabel;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAufRechUebersicht : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    explicit TFAufRechUebersicht(QWidget* owner = nullptr);
    ~TFAufRechUebersicht() override;

    // the invoice positions of the highlighted position ("eine") or of the
    // whole order ("alle"), with their sums
    Q_INVOKABLE void _Rechnungen_Lesen();
    auftragaktionen::TRechnungssummen Summen() const { return m_summen; }
    // opens the invoice of the highlighted invoice row
    void _Rechnung_Oeffnen();

    int AuftragNr = 0;

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* brAufpos;
    QLabel* lbl_SummeBestellwert;
    QLabel* lbl_SummeBestellmenge;
    QRadioButton* rb_EinePos;
    QRadioButton* rb_AllePos;
    mv::comp::TwowDBGrid* brRechdat;
    QLabel* lbl_MengeBerechnet;
    QLabel* lbl_Rechnungswert;
    QLabel* lbl_Zahlungen;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransView;
    mv::db::Query* QryAufPos;
    mv::db::Query* QRechpos;
    mv::db::DataSource* ds_QryAufPos;
    mv::db::DataSource* ds_QRechpos;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void positionenLesen(int AufPos);
    bool m_laden = false;
    auftragaktionen::TRechnungssummen m_summen;
    // the order form that opened the window
    QPointer<QWidget> m_auftragsform;
};
