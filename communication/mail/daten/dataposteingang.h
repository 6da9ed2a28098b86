#pragma once
// T_dataPosteingang: the read receipts of the outbox. Fetches the receipt
// mailbox (the default account of the type "Lesebestätigung") by POP3,
// saves the attachments into "Lesebestätigungen" below the central filing
// folder, stores each mail as a row of MAILVERSAND_LESEBESTAET and matches
// it to the dispatch order whose EMAIL_NUMMER it names; assigns receipts
// by hand and forwards them. Each window that fetches has its own instance.
//
// The POP3 connection is TLS 1.2 or later with checked certificates (TLS
// from the start on 995, else STLS before the login). Attachment names are
// stripped of folders and "..", so every file stays in its folder. A mail
// whose Message-ID was stored before is not stored again.
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include "communication/mail/daten/mailaenderungen.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TAbrufErgebnis {
    int Abgerufen = 0;   // mails read from the mailbox
    int Gespeichert = 0; // new receipt rows
    int Zugeordnet = 0;  // of them matched to an order
    QStringList Hinweise; // warnings that did not stop the fetch
};

class T_dataPosteingang : public QObject {
    Q_OBJECT
public:
    explicit T_dataPosteingang(QObject* owner = nullptr);
    ~T_dataPosteingang() override;

    TErgebnis<TAbrufErgebnis> _AbrufPostfach_EMailsAbrufen();
    // the order whose EMAIL_NUMMER equals the key gets its receipt; its
    // number, -1 when none (an empty key matches nothing)
    int _Versandauftrag_Zu_Lesebestaetigung_Zuordnen(const QString& Schluessel);
    bool _AbrufPostfach_Daten_Lesen(int Konto);
    bool _Posteingang_Einstellungen_Lesen();

    // a receipt assigned by hand to an order (-1: to none); a previous
    // order of the receipt loses its received mark
    TErgebnis<> _Versandauftrag_Zuordnen(int Lesebestaetigung, int Versandauftrag);
    // forwards the receipt (its text and saved attachments) through the
    // receipt account to the address (empty: the account's forwarding
    // address); STATUS 3 and the time on success
    TErgebnis<> _Lesebestaetigung_Weiterleiten(int Lesebestaetigung, const QString& Ziel);
    // the receipt account's forwarding address ("" when none)
    QString _Weiterleitungsadresse_Lesen();

    // the matching key in a text: the check prefix and the order number
    // behind it ("{MV_" -> "{MV_10234}"); empty when there is none
    static QString _Pruefschluessel(const QString& Text, const QString& Kuerzel);
    // the saved name of attachment k of mail n: "n_k_" + the mail's file
    // name without folders, ".." or characters no file name may hold
    static QString _Anhang_Dateiname(int Mail, int Teil, const QString& Name);

    // further authorities for the mail server's certificate
    QList<QSslCertificate> Zertifikate;
    int Timeout = 5000;

    // the account and settings as last read
    QString Pop3Host, Benutzer, Adresse, Antwortadresse, Pruefkuerzel;
    int Pop3Port = 110;
    bool KontoGueltig = false;
    QString LoeschenNachAbruf = QStringLiteral("N"), Ablage, VersandArt = QStringLiteral("M");

private:
    QString m_passwort;
    mv::db::Transaction* ta_Lokal = nullptr;
    mv::db::Transaction* ta_Exec = nullptr;
};
