#pragma once
// The modal dialogs of the invoice window:
//  - TFRechTyp ("Rechnung erstellen/umwandeln"): which kind of invoice to
//    create or which conversion to make; its choice (_Auswahl_Von) has the
//    code as its number ("R", "P", "I", "V", "G", "GA", "P->R", "V->R";
//    nothing chosen when cancelled).
//    The caller hides the options that do not apply before showing it.
//  - TFRechnung_StornoDialog: the mandatory reason of a cancellation; the
//    caller sets the number and kind (_Setzen) and reads Abgebrochen and
//    Grund afterwards.
//  - TFLSKunde_Rechnung_PreisAufPos: where the price of an order position
//    without unit price comes from (Wahl 1 order, 2 article, 0 cancelled;
//    Merken: the answer holds for the rest of the take-over).
//  - TFRechnung_AbfrSortPosNr: the criterion of the position re-sort
//    (Ergebnis 1 to 6, 0 none).
#include <QList>
#include <QString>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QTextEdit;
class QWidget;
namespace mv::comp {
class TInfoPanel;
}

class TFRechTyp : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechTyp")
public:
    explicit TFRechTyp(QWidget* owner = nullptr);
    ~TFRechTyp() override;

    void btn_ErzeugenClick();
    void btn_AbbrechenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QWidget* panNormal;
    QWidget* panProformaRechnung;
    QWidget* panInterneRechnung;
    QWidget* panVorlage;
    QWidget* panGutschrift;
    QWidget* panGutschriftAllgemein;
    QWidget* panNormalAusProforma;
    QWidget* panRechnungAusVorlage;
    QPushButton* btn_Erzeugen;
    QPushButton* btn_Abbrechen;

    // the radio button of a panel
    QRadioButton* Auswahl(QWidget* Panel) const;

private:
    struct Option {
        QWidget* panel;
        QRadioButton* knopf;
        QString code;
    };
    QList<Option> m_optionen;
};

class TFRechnung_StornoDialog : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnung_StornoDialog")
    Q_PROPERTY(bool Abgebrochen READ Abgebrochen)
    Q_PROPERTY(QString Grund READ Grund)
public:
    explicit TFRechnung_StornoDialog(QWidget* owner = nullptr);
    ~TFRechnung_StornoDialog() override;

    Q_INVOKABLE void _Setzen(int RechNr, const QString& Art);
    bool Abgebrochen() const { return m_abgebrochen; }
    QString Grund() const { return m_grund; }

    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QTextEdit* red_StornoGrund;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    int m_nr = -1;
    QString m_art = QStringLiteral("R");
    bool m_abgebrochen = true;
    QString m_grund;
};

class TFLSKunde_Rechnung_PreisAufPos : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLSKunde_Rechnung_PreisAufPos")
    Q_PROPERTY(int Wahl MEMBER Wahl)
    Q_PROPERTY(bool Merken MEMBER Merken)
public:
    explicit TFLSKunde_Rechnung_PreisAufPos(QWidget* owner = nullptr);
    ~TFLSKunde_Rechnung_PreisAufPos() override;

    Q_INVOKABLE void _Setzen(int AuftragNr, int AufPos);
    int Wahl = 1;
    bool Merken = false;

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rb_PreisAuftrag;
    QRadioButton* rb_PreisArtikel;
    QCheckBox* chk_Merken;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFRechnung_AbfrSortPosNr : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnung_AbfrSortPosNr")
    Q_PROPERTY(int Ergebnis MEMBER Ergebnis)
public:
    explicit TFRechnung_AbfrSortPosNr(QWidget* owner = nullptr);
    ~TFRechnung_AbfrSortPosNr() override;

    int Ergebnis = 0;
    mv::comp::TInfoPanel* ip_Kopf;
    QList<QRadioButton*> rg_Sortierung;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
