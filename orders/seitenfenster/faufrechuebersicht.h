#pragma once
// TFAufRechUebersicht ("Übersicht über Rechnungen und Auftragspositionen"):
// the article positions of one customer order beside the invoice positions
// made for the highlighted position or for the whole order, with invoiced
// quantity, invoice value and payments. Opened by the order form with the
// order number and the highlighted position as its key; closing hands the
// order form its positions back.
// A list window of the kit: the positions are its list, the invoices stand
// right of it; it reloads when an order or an invoice was saved.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/forms/listenfenster.h"
#include "orders/aktionen/positionsaktionen.h"

class QLabel;
class QRadioButton;

class TFAufRechUebersicht : public TFListenfenster {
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

    QLabel* lbl_SummeBestellwert;
    QLabel* lbl_SummeBestellmenge;
    QRadioButton* rb_EinePos;
    QRadioButton* rb_AllePos;
    QWidget* pnl_Rechts;
    mv::comp::TwowDBGrid* brRechdat;
    QLabel* lbl_MengeBerechnet;
    QLabel* lbl_Rechnungswert;
    QLabel* lbl_Zahlungen;
    mv::db::Query* QRechpos;
    mv::db::DataSource* ds_QRechpos;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& brAufpos = grd_Liste;
    mv::db::Transaction* const& IBTransView = ta_Liste;
    mv::db::Query* const& QryAufPos = qry_Liste;
    mv::db::DataSource* const& ds_QryAufPos = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // an order's notice reloads the list when it is this order's
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    bool m_laden = false;
    // the invoices are read once the window is shown, then with each reload
    bool m_gezeigt = false;
    // the position to highlight after the next reload (0: the first)
    int m_position = 0;
    auftragaktionen::TRechnungssummen m_summen;
    // the order form that opened the window
    QPointer<QWidget> m_auftragsform;
};
