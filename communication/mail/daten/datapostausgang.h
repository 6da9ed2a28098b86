#pragma once
// T_dataPostausgang: the program-wide e-mail outbox module (made on demand,
// no database in the constructor). It reads the e-mail accounts of a mail
// type and the basic settings, stores dispatch orders (MAILVERSAND) with
// their attachments as one piece of work, hands out the ids, writes the
// dispatch log, sets an order's dispatch kind, release and state, counts a
// user's open orders, and sends orders by SMTP (_EMails_Versenden: the
// manual ones from the outbox, the automatic ones for the dispatch
// service) and single mails (_EMail_Senden: account test, forwarding).
//
// Nothing here opens a dialog: routines answer with a value or a
// TErgebnis; lookups answer false or empty on a database error.
//
// Connections: TLS 1.2 or later with checked certificates; TLS from the
// start on port 465, else STARTTLS before any login (a server without it is
// used in the clear only on port 25 and without a login). No password and
// no AUTH line reaches the dispatch log.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "communication/mail/daten/mailaenderungen.h"
#include "core/data/ergebnis.h"
#include "core/services/smtp.h"

namespace mv::db {
class Transaction;
}
namespace mv::report {
class Project;
}

// one account as a mail type uses it
struct TEMailKontoDaten {
    QString Adresse;
    QString Smtp;
    int Port = -1;
    QString Benutzer;
    QString Passwort;  // unscrambled, for the connection only
    QString Signatur;
    bool Authentifizierung = false;
    QString Antwortadresse;
};

// a new dispatch order
struct TMailVersandDaten {
    QString EMailAdresse;
    QString Belegart;  // "Rechnung Ausgang", "Korrekturrechnung Ausgang"
    int Belegnummer = 0;
    QString Absender;
    int Konto = 0;
    QString Betreff;
    QString Nachricht;
    QString Anhaenge;  // one full path per line
    QString EMailNummer;
    int MailVersandID = 0;
    QString Kopie;
    QString Blindkopie;
    QString Lesebestaetigung = QStringLiteral("N");
    QString VersandArt = QStringLiteral("M");
};

// what a batch did
struct TVersandLauf {
    int Gesendet = 0;   // handed to the server without error
    int Fehlgeschlagen = 0;
    int Uebersprungen = 0;  // finished, of the other kind or claimed meanwhile
};

class T_dataPostausgang : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataPostausgang(QObject* owner = nullptr);
    ~T_dataPostausgang() override;

    // the document kind of the invoice outbox: both invoice kinds
    static const QString Belegart_Rechnungen;

    // --- accounts and settings ----------------------------------------------------------
    bool _EMailKonto_Vorhanden(const QString& Typ);
    // "name <address>\tnumber" per account of the type (by number); the
    // default account (DEFAULT_KONTO 'J') in Standard, else 0
    bool _EMailKonten_Laden(const QString& Typ, QStringList& Liste, int& Standard);
    bool _EMailKonto_Daten_Lesen(const QString& Typ, int Konto, TEMailKontoDaten& Daten);
    QString _EMailKonto_Adresse_Lesen(const QString& Typ, int Konto);
    // default subject, default message (with two line breaks and the
    // account's signature when it has one)
    bool _EMailTyp_Vorgaben_Lesen(const QString& Typ, int Konto, QString& Betreff, QString& Nachricht);
    // the central filing folder with a trailing "/" and the default
    // dispatch kind; false ("M", empty folder) without a settings row
    bool _Zentrale_Einstellungen_Lesen(QString& Ablage, QString& VersandArt);

    // --- orders ----------------------------------------------------------------------------
    // the order with its attachments, in one transaction (a failing
    // attachment leaves no order behind); its number
    TErgebnis<int> _MailVersand_Speichern(const TMailVersandDaten& Daten);
    Q_INVOKABLE int _Get_MailVersand_ID();
    int _Get_MailVersandAnhang_ID();
    // the attachment paths of an order, one per line in NUMMER order
    QString _Get_EMail_AnhangListe(int Nummer);
    // the same with each attachment's number
    struct TAnhang {
        int Nummer = 0;
        QString Pfad;
    };
    TErgebnis<QList<TAnhang>> _Anhaenge_Lesen(int Nummer);
    // the dispatch log of a document's orders, newest first: of the orders
    // with that dispatch id when it is above 0, else of all of the document
    struct TProtokoll {
        int Status = 0;
        QDateTime Versanddatum;
        QString Text;
    };
    TErgebnis<QList<TProtokoll>> _Versandprotokolle_Lesen(int Belegnummer, const QString& Belegart, int MailVersandID);
    bool _MailVersand_Erledigt_Setzen(int BelegNr, int Nummer, const QString& Belegart, const QString& Erledigt,
                                      int Status);
    // an unfinished order's kind ("M" for an empty one); false for a
    // finished order or an error
    bool _MailVersand_VersandArt_Setzen(int Nummer, const QString& VersandArt);
    bool _Protokoll_Schreiben(int Nummer, const QString& Text, int Status);
    // the manual orders of the login user still to send
    int _Get_EMails_Offen_User_Anzahl();
    // the same for a given login (the main window's start question)
    Q_INVOKABLE int _Offene_Versandauftraege(const QString& Login);

    // an order's editable values (Erledigt "J"/"N" beside them)
    TErgebnis<TMailVersandDaten> _MailVersand_Lesen(int Nummer, QString& Erledigt);
    // recipient, subject, message, copies, read receipt (as the setting
    // allows) and dispatch kind of an unfinished order
    TErgebnis<> _MailVersand_Aendern(int Nummer, const TMailVersandDaten& Daten);

    // --- the outbox's actions ------------------------------------------------------------
    // release ("J") or withdraw it ("N") for the orders, in the login's name
    TErgebnis<> _Versandfreigabe_Setzen(const QList<int>& Nummern, bool Freigabe);
    // cancel an unfinished order (40, protocol 40) / reopen a finished one
    // (10, protocol 50)
    TErgebnis<> _Versandauftrag_Stornieren(int Nummer);
    TErgebnis<> _Versandauftrag_Wiedereroeffnen(int Nummer);
    // removes the order's attachment files, then the order (MAILVERSAND_LOESCHEN)
    TErgebnis<> _Versandauftrag_Loeschen(int Nummer);
    // copies a file into the order's attachment folder (" (n)" before the
    // extension when the name is taken) and stores it as attachment
    TErgebnis<QString> _Anhang_Hinzufuegen(int Nummer, const QString& Datei);
    TErgebnis<> _Anhang_Entfernen(int AnhangNummer);

    // --- dispatch ----------------------------------------------------------------------------
    // Sends the given orders that are unfinished, of the dispatch kind
    // (manual "M" from the outbox, "A" for the service) and match the
    // document kind (empty: any): each claimed with a row lock first, each
    // through its own account, with protocol -1 before and 20 or 30 after.
    // Refused before anything is sent when an address lacks its "@" (the
    // lines name the document numbers). `Fortschritt` (n, count) after
    // each order.
    TErgebnis<TVersandLauf> _EMails_Versenden(const QString& Belegart, const QList<int>& Nummern, int Prioritaet = 3,
                                              const QString& VersandArt = QStringLiteral("M"),
                                              const std::function<void(int, int)>& Fortschritt = {});
    // one mail from given account data; the status lines (newest first) in Status
    bool _EMail_Senden(const QString& Absender, const QString& Empfaenger, const QString& Betreff,
                       const QString& Nachricht, const QStringList& Anhaenge, const QString& Host, int Port,
                       bool Authentifizierung, const QString& Benutzer, const QString& Passwort,
                       const QString& Antwortadresse, QString& Status);
    // the status list of the last dispatch (newest first)
    const QStringList& Statusliste() const { return m_status; }

    // --- the invoice PDF ----------------------------------------------------------------
    // the report of the project file rendered on the main connection with
    // the parameter set, written to the path and converted to PDF/A in
    // place; false with the text of the failure
    bool _Rechnung_PDF_Erzeugen(const QString& PdfPfad, const QString& Projektdatei, const QString& Report,
                                const QString& ParameterName, const QString& ParameterWert, QString& Fehler);
    // the reports an invoice kind ("Rechnung", "Korrekturrechnung",
    // "Proforma-Rechnung") may be e-mailed with (EMAIL_VERSAND_GET_REPORTE):
    // display name, report, project file
    struct TVersandReport {
        QString Name, Report, Datei;
    };
    TErgebnis<QList<TVersandReport>> _Versand_Reporte(const QString& Art);
    // its steps: the project's data on the main connection (double quotes
    // of the data views' SQL as single ones), the parameter
    void _Report_Datenbank_Setzen(mv::report::Project& Projekt);
    void _Report_Parameter_Setzen(mv::report::Project& Projekt, const QString& Name, const QString& Wert);

    // the setting "Versand_mit_Lesebestaetigung" ("J": an order may ask for
    // a read receipt); unset (the program): as the program read it at login
    std::optional<QString> Lesebestaetigung;
    // the first instance (the program-wide one); null while there is none
    static T_dataPostausgang* programmweit();

    // further authorities for the mail servers' certificates (besides the
    // system's); the Haupt.ini [EMAIL] ZERTIFIKATE file when set
    QList<QSslCertificate> Zertifikate;
    // attachment paths below AblageClient are read below AblageDienst (the
    // dispatch service sees the central folder under another path)
    QString AblageClient, AblageDienst;
    // The only folders attachments of an order are read from (regular
    // files, no link followed): the dispatch service's own setting
    // ([MAILDIENST] ANHANG_ORDNER; none: no attachment is sent). Unset (the
    // program): Haupt.ini's [EMAIL] ANHANG_ORDNER (";"-separated, relative
    // ones below the folder of Haupt.ini), never a row of the database.
    std::optional<QStringList> AnhangWurzeln;
    // files never attached wherever they lie: the sender's own settings and
    // passwords (the service: its Haupt.ini and password files); the
    // program's settings folder, the user's password store and Haupt.ini
    // always
    QStringList EigeneDateien;
    // time-outs of the batch and the single send (ms): the connection; the
    // server's replies as SmtpSettings has them (tests shorten them)
    int VerbindungsTimeout = 5000;
    int EinzelTimeout = 1000;
    int AntwortTimeout = mv::mail::SmtpSettings().commandTimeoutMs;
    int DatenEndeTimeout = mv::mail::SmtpSettings().dataEndTimeoutMs;

private:
    void status(const QString& Zeile, bool Fehler = false);
    bool lesebestaetigungErlaubt() const;
    void statusAusProtokoll(const QStringList& Transkript);
    struct Auftrag;
    void sendeEinen(const Auftrag& a, const QString& VersandArt, int Prioritaet, TVersandLauf& Lauf);
    QStringList anhangWurzeln();
    // a file of EigeneDateien or below the program's settings folder
    bool geheimeDatei(const QString& Pfad) const;

    mv::db::Transaction* ta_Lokal = nullptr;
    mv::db::Transaction* ta_View = nullptr;
    mv::db::Transaction* ta_Exec = nullptr;
    QStringList m_status;
};

// the program-wide instance (made on demand)
T_dataPostausgang* _dataPostausgang();

// the folder + the name, or " (n)" before its extension (n from 1) when
// that file exists already
QString _Freier_Dateiname(const QString& Ordner, const QString& Name);
