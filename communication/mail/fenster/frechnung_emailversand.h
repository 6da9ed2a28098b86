#pragma once
// TFRechnung_EMailVersand: the modal dialog in which an invoice becomes an
// e-mail dispatch order. It renders the invoice with the chosen report into
// a PDF/A file in the order's attachment folder (at once when one report is
// offered), shows it, takes further files, the sending account of the
// invoice kind's mail type, subject, message, copies, read receipt and
// dispatch kind, and stores everything as one order of the outbox; only a
// stored order's PDF is filed into the archive inbox. Cancelled, it removes
// the PDF, the copied files and the then empty folder.
//
// The invoice window sets EMailAdresse, RechNr, Rechnungsart ("G", "P",
// other), Belegdatum, Dateiname, Praefix ("{MV_n}") and MailVersandID, shows
// it modally and reads Gespeichert.
#include <QDate>
#include <QString>
#include <QStringList>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/pdfvorschau.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QWidget;
namespace mv::db {
class Transaction;
}
namespace mv::comp {
class TInfoPanel;
}

class TFRechnung_EMailVersand : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnung_EMailVersand")
    Q_PROPERTY(QString EMailAdresse MEMBER EMailAdresse)
    Q_PROPERTY(int RechNr MEMBER RechNr)
    Q_PROPERTY(QString Rechnungsart MEMBER Rechnungsart)
    Q_PROPERTY(QDate Belegdatum MEMBER Belegdatum)
    Q_PROPERTY(QString Dateiname MEMBER Dateiname)
    Q_PROPERTY(QString Praefix MEMBER Praefix)
    Q_PROPERTY(int MailVersandID MEMBER MailVersandID)
    Q_PROPERTY(bool Gespeichert MEMBER Gespeichert)
public:
    Q_INVOKABLE explicit TFRechnung_EMailVersand(QWidget* owner = nullptr);
    ~TFRechnung_EMailVersand() override;

    QString EMailAdresse;
    int RechNr = 0;
    QString Rechnungsart;
    QDate Belegdatum;
    QString Dateiname;
    QString Praefix;
    int MailVersandID = 0;
    bool Gespeichert = false;

    // "Rechnung", "Korrekturrechnung", "Proforma-Rechnung"; the mail type;
    // the document kind of the order
    QString Belegtext() const;
    QString EMailTyp() const;
    QString Belegart() const;

    int _Reporte_Einlesen();
    void _Report_Uebernehmen();
    // the timer's step: renders the PDF and shows it
    void _PDF_Erzeugen();
    // copies a file into the attachment folder and lists it
    bool _Anhang_Hinzufuegen(const QString& Datei);
    void btn_DokumentErzeugenClick();
    void btn_AnhangHinzufuegenClick();
    void btn_AnhangEntfernenClick();
    void btn_EmpfaengerFreigebenClick();
    void btn_SpeichernClick();
    void btn_AbbrechenClick();
    void cbx_AbsenderChange();
    void cbx_VersandartChange();

    // state for the callers and tests
    bool PdfErzeugt() const { return m_pdfErzeugt; }
    QString PdfPfad() const { return m_pdfPfad; }
    QString Anhangordner() const { return m_ordner; }

    mv::comp::TInfoPanel* ip_Kopf;
    QListWidget* lst_Reporte;
    QPushButton* btn_DokumentErzeugen;
    QWidget* pnl_Vorschau;
    QLabel* lbl_Erzeuge;
    QLineEdit* ed_Empfaenger;
    QLineEdit* ed_Kopie;
    QLineEdit* ed_Blindkopie;
    QPushButton* btn_EmpfaengerFreigeben;
    QComboBox* cbx_Absender;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Nachricht;
    QCheckBox* chk_Lesebestaetigung;
    QListWidget* lst_Anlagen;
    QPushButton* btn_AnhangHinzufuegen;
    QPushButton* btn_AnhangEntfernen;
    QComboBox* cbx_Versandart;
    QLabel* lbl_Versandart;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Speichern;
    QTimer* tmr_Pdf;

    // the archive's abbreviation of an invoice kind ("R" or empty "A-RECH", "G", "P", "V" …)
    static QString _Rechnung_Kuerzel(const QString& Art);

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QString indexText();

    T_dataPostausgang* m_post = nullptr;
    mv::db::Transaction* m_ta = nullptr;
    TPdfVorschau m_vorschau{this};
    QList<T_dataPostausgang::TVersandReport> m_reporte;
    QString m_report, m_projekt, m_ordner, m_pdfPfad, m_letzterOrdner;
    bool m_abgebrochen = true;
    bool m_pdfErzeugt = false;
};
