#pragma once
// TFPersonalBearbeiten ("Personal bearbeiten"): the modal dialog that
// creates (no number given) or changes (the PERSNR of the employee) one
// employee. "Speichern" writes through T_dataPersonal._Personal_Speichern
// and closes on success; every refused check keeps the dialog open. The
// dialog stands on the record base with its own head (key: the PERSNR).
#include <QStringList>

#include "core/forms/satzfenster.h"
#include "partners/personal/datapersonal.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFPersonalBearbeiten : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPersonalBearbeiten")
public:
    explicit TFPersonalBearbeiten(QWidget* owner = nullptr);
    ~TFPersonalBearbeiten() override;

    // 0: a new employee; otherwise the employee of that PERSNR is changed;
    // false when it is not there (told): the dialog is not to be shown
    bool Einstellen(int PersNr);
    // writes the employee; true when written (the dialog closes OK)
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

protected:
    // the employee of the PERSNR (empty: a new one with the next number)
    bool Kopf_Laden(const QString& Schluessel) override;
    // false (told) keeps the dialog open with what was typed
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override { Kopf_Laden(Schluessel()); }
    // typed values differ from what was read: a notice does not read over them
    bool Kopf_Geaendert() const override { return werte() != m_gelesen; }
    // closing drops what was typed without a question, as it always did
    bool closeQuery() override;

private:
    // what the controls hold, to tell typed changes
    QStringList werte() const;
    QStringList m_gelesen;
    int m_nr = 0;
    bool m_neu = true;
};
