#pragma once
// TFAuftragNeu ("Auftrag anlegen"): the modal choice of the kind of a new
// order, or of a new kind for an existing one. Callers show it through
// auftragsart::waehlen (orders/dialoge/auftragsartwahl.h), which opens it by
// class name, with the key auftragsart::ohneAbrufSchluessel() when call-off
// orders are forbidden, and reads its choice: the code of the chosen kind ("0" … "11") as its number after
// "Übernehmen", nothing chosen after "Abbrechen" (also when the window is
// closed any other way). The form frees itself when it closes.
#include <QList>

#include "core/forms/quorform_mv.h"

class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
}

class TFAuftragNeu : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFAuftragNeu(QWidget* owner = nullptr);
    ~TFAuftragNeu() override;

    // selects the option of the code (0 … 11); any other code selects
    // "Normaler Auftrag"
    void _Setze_Auftragsart(int Code);
    // allows or forbids call-off orders; forbidding also selects
    // "Normaler Auftrag"
    void _Abrufauftrag_Erlauben(bool Erlaubt);
    bool Abrufauftrag_Erlaubt() const { return m_abrufErlaubt; }
    // the code of the selected option (-1 when none is selected)
    int Gewaehlter_Code() const;

    void Uebernehmen();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* AdvOfficeRBtn_Normal;
    QRadioButton* AdvOfficeRBtn_Abruf;
    QRadioButton* AdvOfficeRBtn_Mengenkontrakt;
    QRadioButton* AdvOfficeRBtn_Reklamation;
    QRadioButton* AdvOfficeRBtn_Reparatur;
    QRadioButton* AdvOfficeRBtn_Kanban;
    QRadioButton* AdvOfficeRBtn_Erstmuster;
    QRadioButton* AdvOfficeRBtn_Lager;
    QRadioButton* AdvOfficeRBtn_Lieferplan;
    QRadioButton* AdvOfficeRBtn_ReklamationIntern;
    QRadioButton* AdvOfficeRBtn_Teilesatz;
    QRadioButton* AdvOfficeRBtn_Tank;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    // the options in the order of their codes
    QList<QRadioButton*> m_optionen;
    bool m_abrufErlaubt = true;
    bool m_uebernommen = false;
};
