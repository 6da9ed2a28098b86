#pragma once
// TFOffene_Arbeitsgaenge_2 ("Hinweis zu offene Arbeitsgänge"): the open
// operations of an order position taken into a delivery note, as a warning.
// "Weiter" ("Gesehen && Fortsetzen" when operations are listed) gives OK,
// "Abbrechen" and Escape give Abort. Order, position and display mode are
// set by the caller (its properties, also by name) before the dialog is
// shown.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFOffene_Arbeitsgaenge_2 : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFOffene_Arbeitsgaenge_2")
    // the order position and the kind of list, set before the list is shown
    // (also by name)
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
    Q_PROPERTY(QString Anzeigemodus MEMBER Anzeigemodus)
public:
    explicit TFOffene_Arbeitsgaenge_2(QWidget* owner = nullptr);
    ~TFOffene_Arbeitsgaenge_2() override;

    int AuftragNr = 0;
    int AuftragPos = 0;
    QString Anzeigemodus;

    void _Mengen_Anzeigen();
    void _GetArbeitsgaenge();
    const QList<QVariantMap>& Arbeitsgaenge() const { return m_zeilen; }

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_AuftragNr;
    QLabel* lbl_AuftragPos;
    QLabel* lbl_Sollmenge;
    QLabel* lbl_Geliefert;
    QLabel* lbl_Offen;
    QTableWidget* grd_Arbeitsgaenge;
    QLabel* sb_NichtBegonnen;
    QLabel* sb_Begonnen;
    QPushButton* btn_Weiter;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    mv::db::Transaction* m_ta;
    QList<QVariantMap> m_zeilen;
    bool m_gezeigt = false;
};
