#pragma once
// TFAufLiefUebersicht ("Auftragspositionen Lieferungsübersicht"): the article
// positions of one customer order with the delivery-note positions of the
// highlighted position or of the whole order. Opened with the order number
// in Formular_Schluessel; it reads everything while it is created.
#include <QString>

#include "core/forms/quorform_mv.h"

class QGroupBox;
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
namespace mv::vcl {
class DBText;
}

class TFAufLiefUebersicht : public TFQuorForm_MV {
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

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TInfoPanel* ip_Auftragspositionen;
    mv::comp::TwowDBGrid* brAufpos;
    QGroupBox* rgSortierung;
    QRadioButton* rbNachPosition;
    QRadioButton* rbNachLieferung;
    mv::comp::TInfoPanel* ip_Auftragsdaten;
    mv::comp::TInfoPanel* ip_Lieferscheine;
    mv::comp::TwowDBGrid* brLiefpos;
    QGroupBox* RGLieferungen;
    QRadioButton* rbEinePosition;
    QRadioButton* rbAllePositionen;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* transLokal;
    mv::db::Query* qryAufpos;
    mv::db::Query* qryLiefPos;
    mv::db::DataSource* dsAufpos;
    mv::db::DataSource* dsLiefPos;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;

private:
    bool m_laden = false;
};
