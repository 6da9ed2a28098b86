#pragma once
// TFTops_Export ("Tops-Export"): the export list of parts collected from
// the production list; the selected parts become a new nesting job
// (optionally with its transfer file for the CAM system). The list is kept
// or emptied on closing. The rules are T_dataTopsAuftrag's. A job made is
// handed back as its choice ("exportiert", the job number as its name).
#include "core/forms/listenfenster.h"

class QCheckBox;
class T_dataTopsAuftrag;
namespace mv::comp {
class TwowGEOFileViewer;
}

class TFTops_Export : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFTops_Export")
public:
    Q_INVOKABLE explicit TFTops_Export(QWidget* owner = nullptr);
    ~TFTops_Export() override;

    void _Export_Ausfuehren();
    void ListeLoeschenUndSchliessen();

    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QCheckBox* cb_GleicheAuftraege;
    QCheckBox* cb_DatErzeugen;
    QPushButton* btn_Export;
    QPushButton* btn_ListeErhalten;
    QPushButton* btn_ListeLoeschen;
    mv::comp::TwowGEOFileViewer* GeoViewer;

private:
    T_dataTopsAuftrag* dienst();
    void zeileGewechselt();

    // the order and position whose rows "gleiche Aufträge markieren." draws
    // yellow: those of the highlighted row
    int m_auftragNr = 0;
    int m_pos = 0;
};
