#pragma once
// TFEreigNeueReaktion ("Neue Reaktion"): the kind of a new reaction of the
// definition window.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QRadioButton;

class TFEreigNeueReaktion : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFEreigNeueReaktion(QWidget* owner = nullptr);

    // the TYP of the chosen kind
    QString Typ() const;

    QRadioButton* rbAufgabe;
    QRadioButton* rbOutlook;
    QRadioButton* rbEMail;
    QRadioButton* rbHinweis;
    QRadioButton* rbProtokoll;
    QPushButton* btnUebernehmen;
    QPushButton* btnSchliessen;

    // shows the dialog modally; the TYP chosen, or empty
    static QString _Art_Waehlen(QWidget* owner);
};
