#pragma once
// The two editor dialogs of the overall disposition: one operation of a
// node (TFArbeitsgang_Editierdialog) and one node (TFDisposition_EditierDialog).
// Both are shown modal; F5 saves, Escape cancels; a save that fails keeps
// the dialog open with the message.
#include <QDate>

#include "core/forms/quorform_mv.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TFArbeitsgang_Editierdialog : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFArbeitsgang_Editierdialog(T_dataDisposition* Dispo, QWidget* owner = nullptr);

    // the operation (0: a new one of the node) and the column to focus
    void Setzen(const TDispoArbeitsgang& Ag, const QString& Spalte = QString());
    // reads and writes; false with the message when a field is wrong
    bool BtnSpeichernClick();

    QLineEdit* edPosition;
    QLineEdit* edKostenstelle;
    QTextEdit* edArbeitsgang;
    QLineEdit* edRuestzeit;
    QLineEdit* edFertigungszeit;
    QDateEdit* edStarttermin;
    QDateEdit* edEndetermin;
    QLineEdit* edProgrammWerkzeug;
    QLineEdit* edTopsauftrag;
    QCheckBox* edErledigt;
    QPushButton* BtnSpeichern;
    QPushButton* BtnAbbrechen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    T_dataDisposition* m_dispo;
    int m_nummer = 0;
    int m_teileID = 0;
    QString m_arbgang;
};

class TFDisposition_EditierDialog : public TFQuorForm_MV {
    Q_OBJECT
public:
    TFDisposition_EditierDialog(TGesamtDispoDienst* Dienst, QWidget* owner = nullptr);

    void Setzen(const TDispoDetail& Detail, const QString& Spalte = QString());
    // the save; false (the dialog stays open) after the message
    bool BtnSpeichernClick();
    void btn_Liste_Artikel_MaterialClick();

    QComboBox* cbArt;
    QLabel* lblTeileNr;
    QLineEdit* edTeileNr;
    QPushButton* btn_Liste_Artikel_Material;
    QTextEdit* edBezeichnung;
    QLineEdit* edBedarfsmenge;
    QLineEdit* edReservierungsmenge;
    QLineEdit* edZuteilungsmenge;
    QLineEdit* edFertigen_bestellen;
    QDateEdit* edTermin;
    QCheckBox* cbDisponiert;
    QLabel* lblBedarfsliste;
    QLineEdit* edBedarfsliste_Menge;
    QDateEdit* edBedarfsliste_Termin;
    QPushButton* BtnSpeichern;
    QPushButton* BtnAbbrechen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TGesamtDispoDienst* m_dienst;
    TDispoDetail m_detail;
};
