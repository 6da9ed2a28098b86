#pragma once
// TFEmail_Assistent ("E-Mail & Newsletter - Assistent"): leads through five
// pages (pick or create a mass mail; subject, message and template texts;
// attachments, also a template folder's files; recipients from contact
// pools, each address once; the summary with the recipients' dispatch
// dates, a test mail and "Versand aktivieren"). The dispatch is done by the
// mass-mail program moltrevo-rundmail beside the main program, started
// with the mail number and the product name; the database login goes in
// its environment, never on its command line.
#include <QList>

#include "communication/newsletter/daten/dataemail.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
namespace mv::db {
class Transaction;
}

class TFEmail_Assistent : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEmail_Assistent")
public:
    Q_INVOKABLE explicit TFEmail_Assistent(QWidget* owner = nullptr);

    // --- pages --------------------------------------------------------------------------
    void _Seite_Wechseln(bool Vor);
    void btn_WeiterClick();
    int Seite() const;

    // --- page 0 -------------------------------------------------------------------------
    void _EMails_Lesen();
    void btn_EMailNeuClick();
    void btn_EMailBearbeitenClick();
    void btn_EMailLoeschenClick();
    // the number of the mail being edited (0: none)
    int Aktuelle_EMail() const { return m_mail.Nummer; }

    // --- page 1 -------------------------------------------------------------------------
    void _Vorlagetexte_Ermitteln();
    void btn_VorlageUebernehmenClick();

    // --- page 2 -------------------------------------------------------------------------
    void _Anhang_Hinzufuegen(const QString& Datei);
    void btn_AnhangEntfernenClick();
    void btn_AlleEntfernenClick();
    void _Vorlageordner_Ermitteln();
    void btn_OrdnerHinzufuegenClick();

    // --- page 3 -------------------------------------------------------------------------
    void _Pools_Lesen();
    void _Get_EMailAdressen(int Pool);
    void btn_KontakteUebernehmenClick();
    void btn_PoolLoeschenClick();

    // --- page 4 -------------------------------------------------------------------------
    void _Empfaenger_Lesen();
    void _Daten_Sichern();
    void btn_TestSendenClick();
    void _EMail_Client_Starten(int Nummer);

    QStackedWidget* pc_Seiten;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Weiter;
    // page 0
    QTableWidget* grd_EMails;
    QPushButton* btn_EMailNeu;
    QPushButton* btn_EMailBearbeiten;
    QPushButton* btn_EMailLoeschen;
    QPushButton* btn_VersandAktivieren0;
    // page 1
    QCheckBox* chk_Newsletter;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Nachricht;
    QPushButton* btn_TextLoeschen;
    QListWidget* lb_Vorlagetexte;
    QPushButton* btn_VorlageUebernehmen;
    // page 2
    QListWidget* lb_Anhaenge;
    QPushButton* btn_AnhangHinzufuegen;
    QPushButton* btn_AnhangEntfernen;
    QPushButton* btn_AlleEntfernen;
    QListWidget* lb_Vorlageordner;
    QPushButton* btn_OrdnerHinzufuegen;
    // page 3
    QComboBox* cb_Pool;
    QLabel* lbl_PoolInfo;
    QLabel* lbl_Kontakte;
    QTableWidget* grd_Kontakte;
    QPushButton* btn_AusKundenkontakten;
    QPushButton* btn_AusLieferantenkontakten;
    QPushButton* btn_PoolLoeschen;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_KontakteUebernehmen;
    // page 4
    QTableWidget* grd_Empfaenger;
    QLabel* lbl_Newsletter;
    QLabel* lbl_Betreff;
    QTextEdit* mem_NachrichtKopie;
    QTextEdit* mem_AnhaengeKopie;
    QPushButton* btn_VersandAktivieren;
    QLineEdit* ed_TestAdresse;
    QPushButton* btn_TestSenden;

protected:
    void doShow() override;
    void doActivate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void seiteGezeigt(int Seite);
    void mailAusFeldern();
    void anhangKnoepfe();
    T_dataEMail* modul();
    std::unique_ptr<T_dataEMail> m_eigenesModul;
    mv::db::Transaction* ta_Assistent = nullptr;
    QList<TEMail> m_mails;
    QList<TEMailPoolDaten> m_pools;
    QList<TEMailAdresse> m_kontakte;
    TEMail m_mail;
    QString m_startordner;
};
