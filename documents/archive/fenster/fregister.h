#pragma once
// "DMS-Register" (TFDMS_Register): edits one register of the archive
// window's filing page, or makes a new one for a group kind: its document
// class, name, short description and function, and for articles whether the
// drawing is printed with the production order (with which report) and
// registered at the article.
#include "documents/archive/daten/register.h"
#include "core/forms/satzfenster.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TFDMS_Register : public TFSatzfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_Register(QWidget* owner = nullptr);

    // the register to edit (below 0: a new one of the kind); false when it could not be read
    bool _Register_Setzen(int GruppenTyp, int Nummer);
    // the fields into the register, saved; the dialog closes with OK (stays open on a refusal)
    void _Speichern();
    const TDMSRegister& Register() const { return m_register; }
    bool Neu() const { return Neuer_Satz(); }

    QComboBox* cb_Klasse;
    QLineEdit* ed_Bezeichnung;
    QLineEdit* ed_Info;
    QComboBox* cb_Funktion;
    QComboBox* cb_Report;
    QCheckBox* cbx_DruckenFA;
    QCheckBox* cbx_Artikelstamm;
    // btn_Abbrechen, btn_Speichern: the base's members, own buttons of the dialog's row

protected:
    // the register of the key (empty: a new one of the kind) into the fields
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;
    // "Abbrechen" always dropped the edits without asking
    bool closeQuery() override;

private:
    // the register as the fields show it
    TDMSRegister ausFeldern() const;
    void zeigen();
    void klassenFuellen();
    void reportsFuellen();
    TDMSRegisterDienst* m_dienst;
    TDMSRegister m_register;
    TDMSRegister m_gezeigt;
    int m_gruppenTyp = 0;
    bool m_gelesen = false;
    int m_reportVersion = -1;
};
