#pragma once
// TFKostZeitDatenAssistZeitTarv ("Assistent: Zeiterfassung"): the time
// step of the Tarv data entry asked on one page: set-up and production
// minutes, the planned and the actual work centre (one of the planned
// one's group, or rework 20) and a remark. "weiter F4" copies them into the
// data-entry form's time fields and marks the times as entered; "Abbr. esc"
// leaves the form's fields as they were.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TFKostZeitDatenErfTarv;
class T_dataZeitTarv;

class TFKostZeitDatenAssistZeitTarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostZeitDatenAssistZeitTarv")
public:
    explicit TFKostZeitDatenAssistZeitTarv(QWidget* owner = nullptr);

    // the data-entry form whose time fields are filled, and its data
    TFKostZeitDatenErfTarv* Erfassung = nullptr;
    T_dataZeitTarv* Daten = nullptr;

    QLineEdit* edRuestzeit;
    QLineEdit* edFertigZeit;
    QLineEdit* edSollKst;
    QComboBox* lpKostenSt;
    QLineEdit* edBemerkung;
    QPushButton* btnWeiter;
    QPushButton* btnAbbrechen;

    void btnWeiterClick();
    // the actual work centre checked against the planned one's group; a
    // wrong one is cleared
    bool _Ist_Kostenstelle_Pruefen();

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    bool zeitPruefen(QLineEdit* feld);
    int istKostenstelle() const;
    void angebotLaden();

    QList<int> m_angebot;
    bool m_geladen = false;
};
