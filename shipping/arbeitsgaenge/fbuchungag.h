#pragma once
// TFOffene_Arbeitsgaenge ("Offene Arbeitsgänge"): actual quantities and
// times of the open operations of an order position booked on the spot
// when the position is delivered. The booking goes through the time
// recording (IZeiterfassung::Arbeitsgang_Fertig_Buchen, the time and the
// stock it moves in one transaction). A booking that fails stops the run
// with its message and leaves nothing of that operation.
// "Verbuchen" closes with Cancel once no operation is open, "Überspringen"
// gives Cancel, "Abbrechen" and Escape give Abort.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFOffene_Arbeitsgaenge : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFOffene_Arbeitsgaenge")
    // the order position, set before the dialog is shown (also by name)
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
public:
    explicit TFOffene_Arbeitsgaenge(QWidget* owner = nullptr);
    ~TFOffene_Arbeitsgaenge() override;

    int AuftragNr = 0;
    int AuftragPos = 0;

    void _Arbeitsgaenge_Laden();
    void btn_VerbuchenClick();
    // the rows as shown, with the typed "Ist", "Rüsten", "Fertigen" and stock location
    const QList<QVariantMap>& Arbeitsgaenge() const { return m_zeilen; }

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_Mitarbeiter;
    QTableWidget* grd_Arbeitsgaenge;
    QLabel* lbl_Fortschritt;
    QProgressBar* pb_Fortschritt;
    QPushButton* btn_Verbuchen;
    QPushButton* btn_Ueberspringen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    void zelleGeaendert(int Zeile, int Spalte);

    mv::db::Transaction* m_ta;
    QList<QVariantMap> m_zeilen;
    QList<QPair<int, QString>> m_lagerorte;
    bool m_gezeigt = false;
    bool m_fuellen = false;
};
