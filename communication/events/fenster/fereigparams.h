#pragma once
// TFEreigParams ("Ereignis-Parameter"): picks one parameter of an event
// definition; its label (FELDBEZ) is handed back in Gewaehlt.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTableWidget;

class TFEreigParams : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFEreigParams(QWidget* owner = nullptr);

    // loads the parameters of the definition
    void _Laden(int EreignisNr);
    // takes the highlighted row and closes with OK
    void btnUebernehmenClick();

    // the label of the picked parameter, or empty
    QString Gewaehlt;
    QTableWidget* grdParameter;
    QPushButton* btnUebernehmen;
    QPushButton* btnSchliessen;

    // shows the picker modally; the picked label, or empty
    static QString _Param_Auswaehlen(QWidget* owner, int EreignisNr);
};
