#pragma once
// TFAufLiefUebersicht ("Auftragspositionen Lieferungsübersicht"): the article
// positions of one customer order with the delivery-note positions of the
// highlighted position or of the whole order. Opened with the order number
// as its key; it reads everything while it is created. A list
// window of the kit: the positions are its list, the position's fields and
// deliveries stand right of it; it reloads when an order or a delivery note
// was saved.
#include <QString>

#include "core/forms/listenfenster.h"

class QGroupBox;
class QRadioButton;
namespace mv::vcl {
class DBText;
}

class TFAufLiefUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
public:
    explicit TFAufLiefUebersicht(QWidget* owner = nullptr);
    ~TFAufLiefUebersicht() override;

    // the order's article positions in the chosen order
    Q_INVOKABLE void _Hole_Aufpos();
    // the delivery-note positions of the order's position (0: all of the
    // order); positions numbered 0 on the note are never listed
    Q_INVOKABLE void _Hole_LiefPos(int AuftragNr, int AufPos);
    // the deliveries as the filter asks: of the highlighted position, or of
    // the whole order
    void _Lieferungen_Lesen();
    // opens the delivery note of the highlighted delivery row
    void _Lieferschein_Oeffnen();

    int AuftragNr = 0;

    mv::comp::TInfoPanel* ip_Auftragspositionen;
    QGroupBox* rgSortierung;
    QRadioButton* rbNachPosition;
    QRadioButton* rbNachLieferung;
    QWidget* pnl_Rechts;
    mv::comp::TInfoPanel* ip_Auftragsdaten;
    mv::comp::TInfoPanel* ip_Lieferscheine;
    mv::comp::TwowDBGrid* brLiefpos;
    QGroupBox* RGLieferungen;
    QRadioButton* rbEinePosition;
    QRadioButton* rbAllePositionen;
    mv::db::Query* qryLiefPos;
    mv::db::DataSource* dsLiefPos;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& brAufpos = grd_Liste;
    mv::db::Transaction* const& transLokal = ta_Liste;
    mv::db::Query* const& qryAufpos = qry_Liste;
    mv::db::DataSource* const& dsAufpos = ds_Liste;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // an order's notice reloads the list when it is this order's
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    bool m_laden = false;
    // the position to highlight after the reload (0: the first)
    int m_position = 0;
};
