#pragma once
// TFSpedition ("Speditionen und Transportdienste"): the forwarding agents,
// kept by the shipping area through its interface ISpeditionen
// (core/schnittstellen/speditionen.h).
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFSpedition : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSpedition(QWidget* owner = nullptr);

    // false when the agents could not be read (reported)
    bool Laden();
    void Hinzufuegen();
    void Loeschen();
    // the highlighted row's values go to the module
    void Zeile_Geschrieben();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grdSpeditionen;
    QPushButton* btnLoeschen;
    QPushButton* btnHinzufuegen;
    QPushButton* btnAktualisieren;
    QPushButton* btnSpeichern;
    QPushButton* btnSchliessen;

protected:
    void FormCreate() override;
};
