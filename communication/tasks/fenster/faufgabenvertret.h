#pragma once
// TFAufgabenVertret ("Aufgaben: Persönliche Einstellungen / Vertretungen"):
// the login user's task settings (how often the main window looks for new
// tasks, the reminder sound) and the deputy periods of the users, opened
// from the task list. The settings are written when the window goes, and
// the main window restarts its task timer with them; another user's
// absence is changed only in the administrator mode (the tasks module
// refuses it otherwise).
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QRadioButton;
class QSpinBox;
class T_dataAufg;

class TFAufgabenVertret : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFAufgabenVertret(QWidget* owner = nullptr);

    // stores the period in the fields below the list; false when refused
    bool BtSpeichernClick();

    QLabel* lblEinstellungen;
    QSpinBox* seIntervall;
    QCheckBox* cbErinnerungston;
    QComboBox* cbFilterMitarbeiter;
    QComboBox* cbFilterVertreter;
    QCheckBox* cbAlleMitarbeiter;
    QRadioButton* rbMitarbeiter;
    QRadioButton* rbZeitraum;
    QRadioButton* rbVertretung;
    QComboBox* cbMitarbeiter;
    QDateTimeEdit* edVon;
    QDateTimeEdit* edBis;
    QComboBox* cbVertreter;
    QPushButton* btnSpeichern;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void FormCreate() override;
    void doDestroy() override;

private:
    T_dataAufg* aufgaben();
    void zeileZeigen();
    void filterGewaehlt(QComboBox* Gewaehlt);

    int m_nummer = 0;
    int m_userdaten = 0;
    bool m_einstellungGeaendert = false;
};
