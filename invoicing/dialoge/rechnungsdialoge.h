#pragma once
// The modal dialogs of the invoice window:
//  - TFRechTyp ("Rechnung erstellen/umwandeln"): which kind of invoice to
//    create or which conversion to make; the code goes to RechTyp_Auswahl
//    ("R", "P", "I", "V", "G", "GA", "P->R", "V->R"; empty when cancelled).
//    The caller hides the options that do not apply before showing it.
//  - TFRechnung_StornoDialog: the mandatory reason of a cancellation; the
//    caller sets the number and kind (_Setzen) and reads Abgebrochen and
//    Grund afterwards.
#include <QList>
#include <QString>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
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
