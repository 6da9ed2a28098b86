#pragma once
// TFAktion_Bearbeiten ("Aktion Bearbeiten"): edits one contact action in a
// modal dialog. The caller sets the pick lists (Aktionsarten,
// Ansprechpartner, Zustaendige, Status: "name TAB number" lines), the
// action's number (Aktionsnummer, -1 for a new one), whose it is
// (Partnerart 1 customer, 2 supplier, Partnernummer) and, for an existing
// action, its values under the column names ZUSTAENDIGER, AKTIONSRICHTUNG,
// AKTIONSART, DATUM, BETREFF, TEXT, ANSPRECHPARTNER and STATUS. "Speichern"
// writes the row and closes; a drop-down without choice stores -1.
#include <QStringList>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFAktion_Bearbeiten : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAktion_Bearbeiten")
    Q_PROPERTY(QStringList Aktionsarten MEMBER Aktionsarten)
    Q_PROPERTY(QStringList Ansprechpartner MEMBER Ansprechpartner)
    Q_PROPERTY(QStringList Zustaendige MEMBER Zustaendige)
    Q_PROPERTY(QStringList Status MEMBER Status)
    Q_PROPERTY(int Aktionsnummer MEMBER Aktionsnummer)
    Q_PROPERTY(int Partnerart MEMBER Partnerart)
    Q_PROPERTY(int Partnernummer MEMBER Partnernummer)
public:
    Q_INVOKABLE explicit TFAktion_Bearbeiten(QWidget* owner = nullptr);

    QStringList Aktionsarten, Ansprechpartner, Zustaendige, Status;
    int Aktionsnummer = -1;
    int Partnerart = 0;
    int Partnernummer = 0;

    void btn_SpeichernClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_Panel;
    QDateTimeEdit* ed_Datum;
    QComboBox* cb_Aktionsart;
    QComboBox* cb_Richtung;
    QLabel* lbl_Nummer;
    QLineEdit* ed_Nummer;
    QComboBox* cb_Ansprechpartner;
    QComboBox* cb_Status;
    QComboBox* cb_Zustaendiger;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Text;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    mv::db::Transaction* ta_Aktion = nullptr;
};
