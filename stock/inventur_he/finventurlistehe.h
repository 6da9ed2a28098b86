#pragma once
// TFInventurListe_HE "Inventurliste halbfertige Erzeugnisse": picks one
// semi-finished count list (Gewaehlte_Nummer, -1 when cancelled) by year,
// creator and title.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "stock/inventur_he/halbfertiginventur.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace mv::db {
class Transaction;
}

class TFInventurListe_HE : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Gewaehlte_Nummer MEMBER Gewaehlte_Nummer)
public:
    Q_INVOKABLE explicit TFInventurListe_HE(QWidget* owner = nullptr);
    ~TFInventurListe_HE() override;

    void _Aktualisieren();
    void _Filter_Zuruecksetzen();
    void Oeffnen();

    int Gewaehlte_Nummer = -1;

    QSpinBox* edt_Jahr;
    QComboBox* cb_ErstelltVon;
    QLineEdit* edt_Titel;
    QTableWidget* grd_InventurListe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterZuruecksetzen;
    QPushButton* btn_Oeffnen;
    QAction* pmi_Export;  // "Daten exportieren": the Excel export of the grid
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    mv::db::Transaction* m_t;
    QList<THEKopf> m_koepfe;
};
