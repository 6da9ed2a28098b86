#pragma once
// TFPersonalBearbeiten ("Personal bearbeiten"): the modal dialog that
// creates (no number given) or changes (the PERSNR of the employee) one
// employee. "Speichern" writes through T_dataPersonal._Personal_Speichern
// and closes on success; every refused check keeps the dialog open.
#include "platform/vcl/form.h"
#include "partners/personal/datapersonal.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFPersonalBearbeiten : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPersonalBearbeiten")
public:
    explicit TFPersonalBearbeiten(QWidget* owner = nullptr);
    ~TFPersonalBearbeiten() override;

    // 0: a new employee; otherwise the employee of that PERSNR is changed
    void Einstellen(int PersNr);
    bool Speichern();
    // "Aktiv-Status des Mitarbeiters ermitteln"
    void Aktiv_Ermitteln();
    TPersonalDaten Daten() const;

    QLineEdit* edPersNr;
    QLineEdit* edNachname;
    QLineEdit* edVorname;
    QLineEdit* edStrasse;
    QLineEdit* edPlzOrt;
    QLineEdit* edTel;
    QLineEdit* edFax;
    QLineEdit* edMobil;
    QLineEdit* edEmail;
    QLineEdit* edKennzeichen;
    QLineEdit* edLohn;
    QLineEdit* edGeburtsdatum;
    QLineEdit* edEintrittsdatum;
    QLineEdit* edAustrittsdatum;
    QComboBox* cbAbteilung;
    QComboBox* cbFunktion;
    QCheckBox* chkAktiv;
    QPlainTextEdit* memBemerk;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;
    T_dataPersonal* dataPersonal;

private:
    int m_nr = 0;
    bool m_neu = true;
};
