#pragma once
// TFInventur_Verbuchen "Abschlussbuchung Inventurzähllisten": the batch run
// that books the counts of several count lists (TInventurAbschluss), with
// an employee, progress and a cancel button.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "stock/inventur/abschlussbuchung.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFInventur_Verbuchen : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFInventur_Verbuchen(QWidget* owner = nullptr);
    ~TFInventur_Verbuchen() override;

    // the lists of the comma-separated numbers into the grid
    void _Zaehllisten_Laden(const QString& Nummern);
    void _Batch_Abschlussbuchung();
    QList<int> Geladene_Listen() const;

    QTableWidget* wowgrd_BatchZaehllisten;
    QComboBox* wwDBLookupCB_Mitarbeiter_IAB;
    QPushButton* AdvGlowBtn_ZaehllistenLaden;
    QPushButton* AdvGlowBtn_Buchung;
    QPushButton* AdvGlowBtn_BatchAbbrechen;
    QPushButton* AdvGlowBtn_Schliessen;
    QLabel* Lbl_Buchung_Nummer;
    QLabel* Lbl_Buchung_TeileNr;
    QLabel* Lbl_Buchung_Bestand;
    QLabel* Lbl_Buchung_Differenz;
    QProgressBar* AdvProgress_AbschlussBuchung_Summiert;
    QProgressBar* AdvProgress_AbschlussBuchung_Einzeln;

protected:
    void doShow() override;

private:
    mv::db::Transaction* m_t;
    TInventurAbschluss* m_lauf = nullptr;
};
