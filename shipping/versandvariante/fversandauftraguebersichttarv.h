#pragma once
// TFVersandauftragUebersicht_Tarv ("Übersicht Versandaufträge (Tarv)"): the
// variant shipping orders with filters, among them the delivery note and the
// customer order whose positions an order holds; opens an order in its
// window. Opened from the main menu the list stays empty until
// "Aktualisieren"; with a delivery note preset it searches at once.
#include <QString>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class Transaction;
}
struct TVersandauftragFilter_Tarv;

class TFVersandauftragUebersicht_Tarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragUebersicht_Tarv")
public:
    explicit TFVersandauftragUebersicht_Tarv(QWidget* owner = nullptr);
    TFVersandauftragUebersicht_Tarv(QWidget* owner, int LieferscheinNr, const QString& KundenNr);
    ~TFVersandauftragUebersicht_Tarv() override;

    Q_INVOKABLE void _Set_Filter(int AuftragNr, int LieferscheinNr, const QString& KundenNr);
    bool _Versandauftraege_Ermitteln();
    // opens the highlighted order in its window (nothing without rows)
    void _Versandauftrag_Oeffnen();
    TVersandauftragFilter_Tarv Filter() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edt_Versandauftragsnummer;
    QLineEdit* edt_KundeNummer;
    QLineEdit* edt_LieferscheinNr;
    QLineEdit* edt_AuftragNr;
    QCheckBox* chb_Geloescht;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QPushButton* btn_FilterLeeren;
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* wowgrd_Versandauftraege;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void aufbauen();
    mv::db::Transaction* m_ta = nullptr;
    int m_auftrag = -1;
    int m_lieferschein = -1;
    QString m_kunde;
    bool m_gezeigt = false;
};
