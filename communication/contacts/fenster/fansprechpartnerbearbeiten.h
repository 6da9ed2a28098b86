#pragma once
// TAnsprechpartnerBearbeitenF ("Ansprechpartner bearbeiten"): one contact
// person of a customer in a modal dialog. The launcher sets AnsprechNr (0
// or less: a new one) and KundenNr and names the field to focus
// (_Fokus_Feld with the column name). "Speichern" (also Enter) numbers a
// new person from G_AUTO_INC_ANSPRECH, takes the customer number and every
// control into the record and writes it; "Abbrechen" (also Escape) writes
// nothing.
#include <QHash>
#include <memory>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TAnsprechpartner;
namespace mv::comp {
class TInfoPanel;
}

class TAnsprechpartnerBearbeitenF : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TAnsprechpartnerBearbeitenF")
    Q_PROPERTY(int AnsprechNr MEMBER AnsprechNr)
    Q_PROPERTY(int KundenNr MEMBER KundenNr)
public:
    Q_INVOKABLE explicit TAnsprechpartnerBearbeitenF(QWidget* owner = nullptr);
    ~TAnsprechpartnerBearbeitenF() override;

    int AnsprechNr = 0;
    int KundenNr = 0;

    Q_INVOKABLE void _Fokus_Feld(const QString& Feldname);
    void btn_SpeichernClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_Briefanrede;
    QLineEdit* ed_Name;
    QLineEdit* ed_Vorname;
    QLineEdit* ed_Funktion;
    QLineEdit* ed_EMail;
    QLineEdit* ed_Telefon;
    QLineEdit* ed_Mobil;
    QLineEdit* ed_Fax;
    QCheckBox* chk_Weihnachtsgeschenk;
    QCheckBox* chk_Weihnachtskarte;
    QCheckBox* chk_Newslettersperre;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    std::unique_ptr<TAnsprechpartner> m_satz;
    QHash<QString, QWidget*> m_felder;
    QString m_fokus;
};
