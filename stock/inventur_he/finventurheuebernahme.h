#pragma once
// TFInventur_HE_Uebernahme_Stamm "Übernahme in Stamm-Inventur ...": takes the
// finished lines (degree found 100 %) of a semi-finished count list over as
// counted lines into a stock count list, on a target location. The caller
// sets ListenNr; "Übernehmen" closes with OK only when the takeover succeeded.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace mv::db {
class Transaction;
}

class TFInventur_HE_Uebernahme_Stamm : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int ListenNr MEMBER ListenNr)
public:
    Q_INVOKABLE explicit TFInventur_HE_Uebernahme_Stamm(QWidget* owner = nullptr);
    ~TFInventur_HE_Uebernahme_Stamm() override;

    // the checks and the takeover; true (and OK) when both succeed
    bool _Uebernehmen();
    // "...": the count-list selection; the chosen number into the edit
    void _Ziel_Waehlen();

    int ListenNr = -1;
    // the number of lines the last takeover created
    int Uebernommen = 0;

    QLabel* lbl_ListenNr;
    QLineEdit* edt_ZielListe;
    QPushButton* btn_ZielListe;
    QRadioButton* rb_Produktionsbemerkung;
    QRadioButton* rb_Stammlagerort;
    QRadioButton* rb_Sonstiger;
    QRadioButton* rb_Gewaehlt;
    QComboBox* cb_ZielLagerort;
    QLabel* lbl_Status;
    QProgressBar* pb_Fortschritt;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    mv::db::Transaction* m_t;
};
