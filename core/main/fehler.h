#pragma once
// TFFehler ("Moltrevo Problemmeldungssystem"): the modal window that every
// error report of the program opens. It shows the problem, collects the
// details, a picture of the main window and the workstation's data,
// classifies the error by the rules of FEHLERARTEN, names the user whose
// transaction blocked the work, writes one row of the error log
// FEHLERPROTOKOLL for each press of "Schließen" or "E-Mail versenden", and
// can mail the report to the support mailbox.
//
// The window kit's report routines (core/forms/fehlermeldung.h) reach it
// through the factory that _Fehlerfenster_Installieren sets. Every text that
// leaves the window (log row, mail) is cleaned of the program's secrets (geheimnisse.h); the
// picture's file name is made of plain characters only and stays in the
// folder "Fehlerbilder" of the program folder, which is created when
// missing (without it the report goes on without a picture).
#include <QDateTime>
#include <QStringList>
#include <functional>

#include "core/data/fehlerfenster.h"
#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QTabWidget;
class QMenu;
namespace mv::db { class Transaction; }

// The support mailbox and its sending, given by the mail services of the
// program; without them the report cannot be mailed.
struct TFehlerPostfach {
    QString Adresse;
    QString SmtpServer;
    int Port = 25;
    bool Authentifizierung = false;
    QString Benutzer;
    // in the clear, from where the program keeps mail passwords
    QString Passwort;
};
struct TFehlerMailDienst {
    // false when no mailbox is configured
    std::function<bool(TFehlerPostfach&)> Postfach;
    // sender, recipient, subject, body, attachment (may be empty), mailbox,
    // password in the clear; raises on a failure
    std::function<void(const QString& absender, const QString& empfaenger, const QString& betreff,
                       const QString& text, const QString& anhang, const TFehlerPostfach& postfach,
                       const QString& passwort)>
        Senden;
};
void _Fehler_Mail_Dienst_Setzen(TFehlerMailDienst dienst);

class TFFehler : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFFehler(QWidget* owner = nullptr);
    ~TFFehler() override;

    // --- values (each writer shows the text in its control) -------------------
    void SetVersion(const QString& t);
    void SetKundenNr(const QString& t);
    void SetKunde(const QString& t);
    void SetFormular(const QString& t);
    void SetFormKlasse(const QString& t);
    void SetKomponente(const QString& t);
    void SetBenutzer(const QString& t);
    void SetRoutine(const QString& t);
    void SetFehler(const QString& t);
    void SetFehlertext(const QString& t);
    void SetMeldung(const QString& t);
    void SetQuery(const QString& t);
    QString Version, KundenNr, Kunde, Formular, FormKlasse, Komponente, Benutzer, Routine, Fehler, Fehlertext,
        Meldung, Query;
    bool Werte_Uebergeben = false;

    // --- operations -------------------------------------------------------------------
    void _Computerinfo_laden();
    // the kind of the error (empty when no rule matches) and the user of the
    // blocking transaction (empty when none)
    QString _Fehlerart_ermitteln(const QString& Text, QString& Anwender);
    QString _Transaktion_Anwender(const QString& Text);
    // one log row; false after showing the error
    bool _Fehlerprotokoll_schreiben(bool NichtGemailt);
    void btnSchliessenClick();
    void btnEMailClick();

    // the picture of this report (empty when none was written)
    QString Bildpfad() const { return m_bildpfad; }
    QString Fehlerart() const { return m_fehlerart; }
    // the picture's file for a login name and a time
    static QString _Bildpfad_Bilden(const QString& Ordner, const QString& Anmeldename, const QDateTime& Zeit);

    // --- components -------------------------------------------------------------------
    QPlainTextEdit* memFehler;
    QTabWidget* pcSeiten;
    QWidget* tsAllgemein;
    QWidget* tsDetails;
    QWidget* tsIntern;
    QPlainTextEdit* memVorgang;
    QLabel* ImageAnhang;
    QMenu* pmBild;
    QCheckBox* cbBildMitsenden;
    QPlainTextEdit* memKundendetails;
    QLineEdit *edFormular, *edKunde, *edBenutzer, *edRoutine, *edKundenNr, *edVersion, *edFormKlasse,
        *edKomponente;
    QListWidget* lbComputerinfo;
    QPlainTextEdit *memFehlertext, *memMeldung, *memQuery;
    QLabel* lInfo;
    QProgressBar* Aktivitaet;
    QPushButton* btnEMail;
    QPushButton* btnSchliessen;
    mv::db::Transaction* IBTransaction;

protected:
    void doShow() override;
    void doDestroy() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void detailsAufbauen();
    void bildAufnehmen();
    QString text(const QString& wert, const QLineEdit* feld) const;

    QDateTime m_erzeugt;
    QString m_bildpfad;
    QString m_fehlerart;
    QString m_blockierer;
};

// the window behind the window kit's report routines
class TFehlerFenster : public FehlerFenster {
public:
    TFehlerFenster();
    ~TFehlerFenster() override;
    void setWerte_Uebergeben(bool ja) override;
    void SetFormular(const QString& t) override;
    void SetFormKlasse(const QString& t) override;
    void SetKomponente(const QString& t) override;
    void SetBenutzer(const QString& t) override;
    void SetRoutine(const QString& t) override;
    void SetFehler(const QString& t) override;
    void SetFehlertext(const QString& t) override;
    void SetMeldung(const QString& t) override;
    void SetQuery(const QString& t) override;
    void ShowModal() override;
    void KonfliktZeigen(const QString& text) override;
    TFFehler* Fenster() const { return m_fenster; }

private:
    TFFehler* m_fenster;
};

// installs TFFehler as the problem report window of _dataGlobal
void _Fehlerfenster_Installieren();
