#pragma once
// The planning board's three modal dialogs: the details of an operation
// (TFKnotenDialog, the planned flag changeable in edit mode), the options
// for taking an operation onto the chart (TFAGEinplanen: now, its planned
// start or a chosen day and time) and the common start of marked bars
// (TFTerminWahlAG: one of their starts or a new date).
#include <QDateTime>
#include <QStringList>

#include "platform/vcl/form.h"

class QCalendarWidget;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class T_dataPlantafel;

// what the detail dialog shows
struct TKnotenWerte {
    QString Titel, Kostenstelle, Auftrag, Bezeichnung, Teilenummer;
    int AuftragNr = 0, AuftragPos = 0, TeileID = 0, Prioritaet = 0, Verzugsstufe = 0;
    QDateTime Planstart, ErledigtDatum;
    double Ruesten = 0, Fertigen = 0, IstRuesten = 0, IstFertigen = 0, SollMenge = 0, IstMenge = 0;
    double VerzugStueck = 0, VerzugGesamt = 0, VerzugProzent = 0;
    bool Begonnen = false, InFertigung = false, Erledigt = false, Eingeplant = false;
};

class TFKnotenDialog : public mv::vcl::Form {
    Q_OBJECT
public:
    TFKnotenDialog(QWidget* owner, const T_dataPlantafel& Einstellungen);
    void Nur_Lesen(bool An);
    void Werte_Setzen(const TKnotenWerte& W);
    bool Abgebrochen() const { return m_abgebrochen; }
    bool Eingeplant() const { return m_eingeplant; }
    // the shown text of a value label by its name ("lbl_FertStueckSoll")
    QString Wert(const QString& Name) const;

    QCheckBox* chbx_AGVerplantSetzen = nullptr;
    QPushButton* btn_Uebernehmen = nullptr;
    QPushButton* btn_Schliessen = nullptr;
    QPushButton* btn_AuftragOeffnen = nullptr;
    QWidget* pnl_Verzugsstufe = nullptr;

private:
    QLabel* wert(const char* Name);
    const T_dataPlantafel& m_einstellungen;
    bool m_abgebrochen = true;
    bool m_eingeplant = false;
    int m_auftragNr = 0, m_auftragPos = 0;
};

class TFAGEinplanen : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFAGEinplanen(QWidget* owner);
    void Werte_Setzen(const QString& Arbeitsgang, const QString& Bezeichnung, const QString& Teilenummer,
                      const QDateTime& Planstart);
    bool Abgebrochen() const { return m_abgebrochen; }
    QDateTime Start() const { return m_start; }
    bool Scrollen() const { return m_scrollen; }
    bool Eingeplant() const { return m_eingeplant; }

    QRadioButton *rbn_Jetzt = nullptr, *rbn_Plantermin = nullptr, *rbn_Wahltermin = nullptr;
    QRadioButton *rbn_Einplanen = nullptr, *rbn_EinplanenZoomen = nullptr;
    QLabel* lbl_StartTermin = nullptr;
    QCalendarWidget* pcg_TerminWahl = nullptr;
    QDateTimeEdit* dtp_TerminDetail = nullptr;
    QCheckBox* chbx_AGEingeplantSetzen = nullptr;
    QPushButton *btn_Uebernehmen = nullptr, *btn_Abbrechen = nullptr;

private:
    void wahlFolgen();
    QDateTime m_planstart;
    bool m_abgebrochen = true;
    QDateTime m_start;
    bool m_scrollen = false;
    bool m_eingeplant = false;
};

class TFTerminWahlAG : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFTerminWahlAG(QWidget* owner);
    // lines of "dd.mm.yyyy hh:mm=text"
    void Zeilen_Setzen(const QStringList& Zeilen);
    // invalid after "Abbrechen"
    QDateTime Ergebnis() const { return m_ergebnis; }

    QRadioButton *rbn_SelectTerminFromAG = nullptr, *rbn_SelectSeparateTermin = nullptr;
    QTreeWidget* lvw_TermineAG = nullptr;
    QDateTimeEdit* dtp_TerminWahlAG = nullptr;
    QPushButton *btn_Uebernehmen = nullptr, *btn_Abbrechen = nullptr;

private:
    QDateTime m_ergebnis;
};
