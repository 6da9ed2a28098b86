#pragma once
// The e-mail account page of the system settings
// (TFSystemEinstellungEMailKonten, embedded in "E-Mail Konteneinstellung"):
// the accounts with their edits (password masked), "Neu", "Bearbeiten",
// "Löschen", "Aktualisieren" (stores the edits) and "Konto testen";
// "Typendefinition" opens the mail type names (TFSystem_Einst_EMailTypen).
// The tab "Grundeinstellungen E-Mail-Versand" holds the basic settings
// ("Initialisieren" makes them from Haupt.ini [DOKUMENTENABLAGE_MV]). The tab
// "E-Mail-Typen" links mail types to accounts: the list of the links, the
// shown link's edits (type, account, default, check token, default subject
// and message), "Neu", "Bearbeiten", "Löschen", "Aktualisieren". The
// settings dialog's save stores the basic settings, the shown account and
// the shown link.
#include <QString>
#include <memory>

#include "communication/mail/daten/emailkonten.h"
#include "core/forms/speicherseite.h"
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QSpinBox;
class QTimeEdit;
namespace mv::db { class Transaction; }

class TFSystemEinst_EMailKonten_Test : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSystemEinst_EMailKonten_Test")
public:
    Q_INVOKABLE explicit TFSystemEinst_EMailKonten_Test(QWidget* owner = nullptr);
    bool Abgebrochen = true;
    void btn_SendenClick();
    QLineEdit* ed_Empfaenger;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Nachricht;
    QPushButton* btn_Senden;
    QPushButton* btn_Abbrechen;
};

// The mail type names as a list: "Neu" makes the type named in the field
// under the list, "Löschen" asks and removes the highlighted one (the types
// the program needs stay); both through the account service.
class TFSystem_Einst_EMailTypen : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSystem_Einst_EMailTypen")
public:
    Q_INVOKABLE explicit TFSystem_Einst_EMailTypen(QWidget* owner = nullptr);
    ~TFSystem_Einst_EMailTypen() override;
    void _Get_EMailTypen();
    void btn_NeuClick();
    void btn_LoeschenClick();
    mv::comp::TwowDBGrid* const& grd_Typen = grd_Liste;
    QLineEdit* ed_Typ;

protected:
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;

private:
    std::unique_ptr<TEMailKonten> m_dienst;
};

class TFSystemEinstellungEMailKonten : public TFQuorForm_MV, public ISpeicherSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSystemEinstellungEMailKonten")
public:
    Q_INVOKABLE explicit TFSystemEinstellungEMailKonten(QWidget* owner = nullptr);
    ~TFSystemEinstellungEMailKonten() override;

    // the settings dialog's save: the basic settings, the shown account and
    // the shown link of a mail type; false when one of them was refused
    bool _Alles_Speichern();
    // the settings dialog's "Speichern": _Alles_Speichern
    void Seite_Speichern() override { _Alles_Speichern(); }
    // stores the account shown in the edits and the shown link of a type
    bool _Konto_Speichern();
    void _Konten_Laden();
    void _Konto_Anzeigen(int Nummer);
    TEMailKonto _Konto_Aus_Feldern() const;
    // the hint under the password: keyring, and the service's own file
    void _Passwort_Hinweis_Zeigen();
    void btn_NeuClick();
    // the shown account edited again (leaves a new account unstored)
    void btn_BearbeitenClick();
    void btn_LoeschenClick();
    void btn_KontoTestenClick();
    // the basic settings made from Haupt.ini (tab "Grundeinstellungen E-Mail-Versand")
    void btn_InitialisierenClick();

    // the tab of the mail types: the links read again (the shown one kept
    // when it is still there), the shown link stored
    void _Typzuordnungen_Laden();
    bool _Typzuordnung_Speichern();
    void _Typzuordnung_Anzeigen(int Zeile);
    void btn_TypNeuClick();
    void btn_TypLoeschenClick();

    QTabWidget* pc_Seiten;
    QListWidget* grd_Konten;
    QLineEdit* ed_Kontoname;
    QLineEdit* ed_Adresse;
    QLineEdit* ed_Antwortadresse;
    QLineEdit* ed_Weiterleitungsadresse;
    QLineEdit* ed_Pop3;
    QLineEdit* ed_Pop3Port;
    QLineEdit* ed_Smtp;
    QLineEdit* ed_SmtpPort;
    QCheckBox* chk_Authentifizierung;
    QLineEdit* ed_Benutzername;
    QLineEdit* ed_Passwort;
    // where the password is kept, and how the mail service gets it
    QLabel* lbl_PasswortHinweis;
    QTextEdit* red_Signatur;
    QPushButton* btn_Neu;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_KontoTesten;
    QPushButton* btn_Typendefinition;
    QTableWidget* grd_Typzuordnungen;
    QComboBox* cbx_Typ;
    QComboBox* cbx_Konto;
    QCheckBox* chk_Standard;
    QLineEdit* ed_Kuerzel;
    QLineEdit* ed_Erklaerung;
    QLineEdit* ed_DefaultBetreff;
    QTextEdit* mem_DefaultNachricht;
    QPushButton* btn_TypNeu;
    QPushButton* btn_TypBearbeiten;
    QPushButton* btn_TypLoeschen;
    QPushButton* btn_TypAktualisieren;

    // the tab of the basic settings (the one row of SYSTEM_EMAIL_EINSTELLUNGEN)
    void _Grundeinstellungen_Lesen();
    bool _Grundeinstellungen_Speichern();
    void _Grundeinstellungen_Loeschen();
    QSpinBox* ed_Pruefintervall;
    QCheckBox* chk_Startzeitpunkt;
    QTimeEdit* ed_Startzeitpunkt;
    QCheckBox* chk_LesebestLoeschen;
    QComboBox* cbx_VersandArt;
    QSpinBox* ed_DienstAnzahlMax;
    QSpinBox* ed_DienstVersandNach;
    QLineEdit* ed_Ablagepfad;
    QLineEdit* ed_DienstAblagepfad;
    QPushButton* btn_GrundInitialisieren;
    QPushButton* btn_GrundSpeichern;
    QPushButton* btn_GrundLoeschen;

protected:
    void doShow() override;

private:
    std::unique_ptr<TEMailKonten> m_dienst;
    int m_nummer = 0;      // the shown account, 0 for a new one
    bool m_geladen = false;
    void typAuswahlFuellen();
    TEMailTypZuordnung zuordnungAusFeldern() const;
    QList<TEMailTypZuordnung> m_zuordnungen;
    int m_typNummer = 0;   // the shown link, 0 for a new one
    bool m_typGeladen = false;
    void grundeinstellungenAnlegen();
    mv::db::Transaction* ta_Grundeinstellungen = nullptr;
    int m_grundNummer = 0;
};
