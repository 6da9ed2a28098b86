#pragma once
// "Übernahme Vorgang in ..." (TFdms_Vorgang_Uebernahme): a case taken over
// into a new business document of one of six kinds, or linked to an
// existing document by kind, number and position.
#include <QList>

#include "core/data/typen.h"
#include "platform/vcl/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFdms_Vorgang_Uebernahme : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFdms_Vorgang_Uebernahme(QWidget* owner = nullptr);

    // what the caller sets before showing
    int VorgangSatznummer = -1;
    int VorgangId = -1;
    QString KundenNr;
    int LieferNr = -1;
    // after OK: the record and whether the caller links an existing document now
    TVorgangZielBelegData Daten;
    bool JetztZuordnen = false;

    // the work of "Übernehmen": true closes with OK
    bool _Uebernehmen();

    QList<QRadioButton*> rb_Neu;   // the six new-document options
    QRadioButton* rb_Zuordnen;
    QComboBox* cb_Belegart;
    QLineEdit* ed_BelegNr;
    QLineEdit* ed_BelegPos;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    void neuerBeleg(int Art);
};
