#pragma once
// TFSpeditionListe ("Liste der Speditionen und Transportdienste"): the
// modal picker of a forwarding agent, a list window of the kit. The caller
// reads Abgebrochen (true unless "Übernehmen" ended the run) and
// SpeditionNr (-1 when none).
#include "core/forms/listenfenster.h"

class TFSpeditionListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpeditionListe")
public:
    explicit TFSpeditionListe(QWidget* owner = nullptr);
    ~TFSpeditionListe() override;

    bool Abgebrochen = true;
    int SpeditionNr = -1;

    // takes the highlighted agent (nothing without one)
    void btn_UebernehmenClick() { Uebernehmen(); }
    void Auswahl_Abbrechen() override;

    mv::comp::TwowDBGrid* const& wowgrd_Spedition = grd_Liste;

protected:
    void Auswahl_Uebergeben() override;
};
