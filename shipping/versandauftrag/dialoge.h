#pragma once
// The small modal dialogs of the shipping orders: the kind chooser
// TFVersandauftragTyp, the quantity dialog TFVersandauftrag_Menge (pack in,
// take out, change) and the package-weight dialog
// TFVersandauftrag_PackstueckGewicht. Callers read their answers after the
// modal run (also through the form launcher's properties).
#include "core/forms/quorform_mv.h"
#include "platform/vcl/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
}

// The kind of shipping order to create or open: 1 the variant ("Tarv
// aktuell"), 2 the standard one ("EDI/VDA"); Abbruch true unless a kind was
// chosen.
class TFVersandauftragTyp : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftragTyp")
    Q_PROPERTY(bool Abbruch MEMBER Abbruch)
    Q_PROPERTY(int Versandauftragsart MEMBER Versandauftragsart)
public:
    explicit TFVersandauftragTyp(QWidget* owner = nullptr);

    bool Abbruch = true;
    int Versandauftragsart = 0;

    QPushButton* btn_Versandauftrag_Tarv;
    QPushButton* btn_Versandauftrag;
    QPushButton* btn_Abbrechen;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void waehlen(int art);
};

// Flag: 1 pack in, 2 take out, 3 change. Ergebnis: 0 accepted, 1 cancelled.
class TFVersandauftrag_Menge : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftrag_Menge")
    Q_PROPERTY(double MaxMenge MEMBER MaxMenge)
    Q_PROPERTY(int Flag MEMBER Flag)
    Q_PROPERTY(int Ergebnis MEMBER Ergebnis)
public:
    explicit TFVersandauftrag_Menge(QWidget* owner = nullptr);

    Q_INVOKABLE void _Set_Menge(double Menge);
    Q_INVOKABLE double _Get_Menge() const;
    // the checks of "Übernehmen"; closes when accepted
    void btn_UebernehmenClick();

    double MaxMenge = 0;
    int Flag = 1;
    int Ergebnis = 1;
    bool Abgebrochen = true;

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_Richtung;
    QLineEdit* edt_Menge;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFVersandauftrag_PackstueckGewicht : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauftrag_PackstueckGewicht")
public:
    explicit TFVersandauftrag_PackstueckGewicht(QWidget* owner = nullptr);

    void _Set_Gewicht(double Gewicht);
    double _Get_Gewicht() const;
    void _Set_PackstueckNr(const QString& Nummer);
    void btn_UebernehmenClick();

    bool Abgebrochen = true;

    QLabel* lbl_Gewicht;
    QLineEdit* edt_Gewicht;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};
