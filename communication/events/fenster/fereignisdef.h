#pragma once
// TFEreignisDef ("Ereignisse / Ereignisdefintionen"): the event definitions
// with their reactions and, for the administrator, their parameters. The
// reaction of the highlighted row is edited on the tab of its kind; a
// placeholder of the definition is put into a text at its cursor through
// the picker TFEreigParams; a new reaction's kind comes from
// TFEreigNeueReaktion. The rules are those of TEreignisDefinition.
//
// The definitions are the window's list (the rows of the service, filtered
// by module); under it the highlighted definition's fields and, on their
// pages, its reactions and parameters, each with its own "Neu",
// "Speichern" and "Löschen". The list's "Neu" and "Löschen" are those of
// the definitions.
#include "communication/events/daten/ereignisdefinition.h"
#include "core/forms/listenfenster.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

class TFEreignisDef : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFEreignisDef(QWidget* owner = nullptr);

    Q_INVOKABLE void _EreigDef_Laden();
    void _Params_Laden();
    void _Reaktion_Seiten_Zeigen();
    // the label picked for the current definition, or empty
    QString _Param_Auswaehlen();
    void _Param_In_Feld_Einfuegen(QLineEdit* Feld);
    void _Param_In_Memo_Einfuegen(QPlainTextEdit* Memo);
    // the text of a memo in the text editor "Vorgang bearbeiten" (F2 or a
    // double click); taken over when the editor ends with OK
    void _Text_Im_Editor(QPlainTextEdit* Memo);

    void btnDefNeuClick();
    bool btnDefSpeichernClick();
    void btnDefLoeschenClick();
    void btnReakNeuClick();
    bool btnReakSpeichernClick();
    void btnReakLoeschenClick();
    // the condition editor for the saved reaction, waited for
    void btnBedingungenClick();
    // the attachments of an e-mail reaction (menu of the list; the
    // administrator only): each change saves the reaction
    void AnhangHinzufuegen();
    void AnhangAendern();
    void AnhangEntfernen();
    void btnParamNeuClick();
    bool btnParamSpeichernClick();
    void btnParamLoeschenClick();

    // the highlighted definition and reaction (nullptr when none)
    const TEreigDefZeile* Definition() const;
    const TEreigReaktion* Reaktion() const;

    QComboBox* cbModulFilter;
    mv::comp::TwowDBGrid* const& grdEreignisDef = grd_Liste;
    QComboBox* cbModul;
    QLineEdit* edEreignisBez;
    QLineEdit* edEreignisInfo;
    QComboBox* cbTyp;
    QCheckBox* chkAktiv;
    QPushButton* const& btnDefNeu = btn_Neu;
    QPushButton* btnDefSpeichern;
    QPushButton* const& btnDefLoeschen = btn_Loeschen;

    QTabWidget* pcSeiten;
    QLabel* lblEreignis;
    QTableWidget* grdReaktionen;
    QPushButton* btnReakNeu;
    QPushButton* btnReakSpeichern;
    QPushButton* btnReakLoeschen;
    QCheckBox* chkReakAktiv;
    QTabWidget* pcReaktion;
    // task
    QComboBox* cbTermin;
    QSpinBox* seTage;
    QComboBox* cbEmpfaenger;
    QComboBox* cbAufgabeKz;
    QComboBox* cbBetreffKz;
    QLineEdit* edBetreffText;
    QPlainTextEdit* mmAufgabeText;
    QComboBox* cbArt;
    QCheckBox* chkKeineDuplikate;
    QLineEdit* edParamId;
    QPushButton* btnParamId;
    // log, notice, e-mail
    QLineEdit* edProtokollText;
    QLineEdit* edHinweisText;
    QLineEdit* edEmailEmpfaenger;
    QLineEdit* edEmailBetreff;
    QPlainTextEdit* mmEmailText;
    QListWidget* lbAnhang;
    QAction* actAnhangHinzufuegen;
    QAction* actAnhangAendern;
    QAction* actAnhangEntfernen;
    QCheckBox* chkFragen;
    QLabel* lblBedingungen;
    QCheckBox* chkBedingungCheck;
    QPushButton* btnBedingungen;

    QTableWidget* grdParameter;
    QLineEdit* edFeldBez;
    QComboBox* cbFeldTyp;
    QLineEdit* edFeld;
    QCheckBox* chkFuerEmpfaenger;
    QCheckBox* chkFuerTermin;
    QComboBox* cbHerkunft;
    QPushButton* btnParamNeu;
    QPushButton* btnParamSpeichern;
    QPushButton* btnParamLoeschen;
    QPushButton* const& btnSchliessen = btn_Schliessen;

protected:
    void FormCreate() override;
    void Satz_Neu() override { btnDefNeuClick(); }
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    // another window's change of a definition, its reactions or parameters
    // (this window reads its own saves itself, keeping what is being edited)
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    QWidget* reaktionsSeite();
    QWidget* parameterSeite();
    QPushButton* parameterKnopf(QWidget* owner, QLineEdit* Feld, QPlainTextEdit* Memo);
    void definitionGewaehlt();
    void reaktionGewaehlt();
    void reaktionZeigen();
    void reaktionWaehlen(int Nummer);
    void reaktionLesen();
    void parameterZeigen();
    bool admin() const;
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    void anhangMenueEinstellen();
    // the list as the reaction's attachments, saved
    void anhaengeSpeichern();

    TEreignisDefinition* m_def;
    QList<TEreigDefZeile> m_defs;
    QList<TEreigReaktion> m_reaktionen;
    QList<TEreigParamZeile> m_params;
    TEreigReaktion m_reaktion;
    TEreigParamZeile m_param;
    TEreigDefZeile m_neueDefinition;
    bool m_definitionNeu = false;
    // the list is being read: the highlighted row is followed afterwards
    bool m_laden = false;
};
