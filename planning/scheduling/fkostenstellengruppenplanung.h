#pragma once
// TFKostenstellenGruppenPlanung ("Kostenstellengruppen (Planung)"): the
// planning groups of work centres on the left, edited in the grid, and the
// work centres of the current group on the right, added from the
// work-centre list. An MDI child; every change is written at once.
#include "core/forms/quorform_mv.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TKostenstGruppenPlanungDienst;

class TFKostenstellenGruppenPlanung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKostenstellenGruppenPlanung(QWidget* owner = nullptr);
    ~TFKostenstellenGruppenPlanung() override;

    // the groups read again; the current group and work centre stay current
    void _KostenstellenGruppenPlanung_Ermitteln();
    void _KostenstellenGruppenPlanung_Kostenstellen_Ermitteln();
    void btn_NeuClick();
    void btn_BearbeitenClick();
    void btn_LoeschenClick();
    void btn_HinzufuegenClick();
    void btn_EntfernenClick();
    void pmi_AlleEntfernenClick();
    // the NUMMER of the current group, 0 when none
    int Aktuelle_Gruppe() const;

    QTableWidget* grd_KostenstGruppen;
    QTableWidget* grd_Kostenst;
    QLabel* lbl_KostenstTitel;
    QPushButton* btn_GruppenAktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Entfernen;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_KostenstAktualisieren;
    QPushButton* btn_Schliessen;
    QMenu* ppm_Entfernen;

protected:
    void doShow() override;

private:
    void gruppeGeaendert();
    void bezeichnungGeaendert(int zeile);

    TKostenstGruppenPlanungDienst* m_dienst;
    bool m_laedt = false;
};
