#pragma once
// TFEMailPoolDefinition ("E-Mail: Kontaktpool-Eigenschaften"): names a new
// contact pool. Shown modally; afterwards Uebernommen tells whether the
// user took it, and Name, Art, Beschreibung and Zweck hold the trimmed
// texts (Pool: the same under POOLNAME, ART, BESCHREIBUNG, ZWECK, as
// T_dataEMail._Pool_Speichern takes them). Every way of closing other than
// "Übernehmen" counts as cancelled.
#include <QString>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
}

class TFEMailPoolDefinition : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailPoolDefinition")
    Q_PROPERTY(bool Uebernommen READ uebernommen)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Art MEMBER Art)
    Q_PROPERTY(QString Beschreibung MEMBER Beschreibung)
    Q_PROPERTY(QString Zweck MEMBER Zweck)
    Q_PROPERTY(QVariantMap Pool READ pool)
public:
    Q_INVOKABLE explicit TFEMailPoolDefinition(QWidget* owner = nullptr);

    bool uebernommen() const { return m_uebernommen; }
    QVariantMap pool() const;

    QString Name, Art, Beschreibung, Zweck;

    void btn_UebernehmenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_Name;
    QLineEdit* ed_Art;
    QTextEdit* mem_Beschreibung;
    QTextEdit* mem_Zweck;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    bool m_uebernommen = false;
};
