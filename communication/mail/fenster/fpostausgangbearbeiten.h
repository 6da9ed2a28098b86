#pragma once
// TFPostausgangBearbeiten ("Versandauftrag bearbeiten"): recipient,
// subject, copies, message, read receipt and dispatch kind of one
// unfinished order. While it is open the order is of kind "M" in the
// database (committed at once, so the dispatch service leaves it alone);
// "Abbrechen" gives it its kind back, "Übernehmen" stores the values shown.
// A finished order opens read-only with the notice. The outbox sets
// Nummer and EMailNummer before showing it.
#include <QString>

#include "communication/mail/daten/datapostausgang.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
}

class TFPostausgangBearbeiten : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPostausgangBearbeiten")
    Q_PROPERTY(int Nummer MEMBER Nummer)
    Q_PROPERTY(QString EMailNummer MEMBER EMailNummer)
public:
    Q_INVOKABLE explicit TFPostausgangBearbeiten(QWidget* owner = nullptr);
    ~TFPostausgangBearbeiten() override;

    int Nummer = -1;
    QString EMailNummer;

    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_EMailNummer;
    QWidget* pnl_Daten;
    QLineEdit* ed_Empfaenger;
    QLineEdit* ed_Betreff;
    QLineEdit* ed_Kopie;
    QLineEdit* ed_Blindkopie;
    QTextEdit* mem_Nachricht;
    QCheckBox* chk_Lesebestaetigung;
    QComboBox* cbx_Versandart;
    QLabel* lbl_Versandart;
    QWidget* pnl_Hinweis;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    T_dataPostausgang* m_post = nullptr;
    TMailVersandDaten m_daten;
    QString m_versandArt;
    bool m_offen = false;
    bool m_abgebrochen = true;
};
