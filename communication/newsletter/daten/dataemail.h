#pragma once
// T_dataEMail: the program-wide module of the mass mails (made at start, no
// database in the constructor). It stores contact pools and their members
// (EMAIL_POOL, EMAIL_ADRESSEN), creates mass mails (EMAIL), assigns pool
// members to a mail as its recipients (EMAIL_ADR_VERSAND, each address once
// per mail whatever its case) and deletes mails and pools. Creating it
// installs the print dialog's e-mail channel: the mail opens as a draft in
// the user's mail program (TMAPIMail).
//
// The typed routines answer with a TErgebnis and show nothing; the two
// routines other areas call by name (the customer selection's contact
// pool) show a refusal or a failure and answer 0 or false.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
class TDruckMailKanal;

// a pool as the pool dialog hands it over
struct TEMailPool {
    QString Name, Art, Beschreibung, Zweck;
};

// one pool member (or a recipient taken from one)
struct TEMailAdresse {
    int PoolNummer = 0;
    QString Anrede, Name, Adresse, Suchname;
};

// one mass mail as the assistant edits it
struct TEMail {
    int Nummer = 0;
    QString Betreff, Nachricht;
    QStringList Anhaenge;  // full paths
    bool Newsletter = false;
    QString Benutzer;
};

// one recipient of a mass mail; Versanddatum invalid while not sent
struct TEMailEmpfaenger {
    int Nummer = 0;
    QString Adresse, Anrede, Name;
    QDateTime Versanddatum;
};

// one contact pool with its particulars
struct TEMailPoolDaten {
    int Nummer = 0;
    QString Name, Art, Beschreibung, Zweck, Benutzer;
    QDateTime Anlagedatum;
};

class T_dataEMail : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataEMail(QObject* owner = nullptr);
    ~T_dataEMail() override;

    // --- pools -----------------------------------------------------------------------
    // a new pool (Nummer 0 or less: its number) or the given one changed;
    // refused without a name and for a pool that is gone
    TErgebnis<int> _Pool_Sichern(const TEMailPool& Pool, int Nummer);
    // appends a member (the address as given; duplicates are allowed here)
    TErgebnis<> _Kontakt_Sichern(const TEMailAdresse& Kontakt);
    // the members of a pool by number
    TErgebnis<QList<TEMailAdresse>> _Pool_Kontakte(int Pool);
    // the pool and its members (recipients already assigned stay)
    TErgebnis<> _Pool_Loeschen(int Pool);

    // The pool's values under POOLNAME, ART, BESCHREIBUNG, ZWECK (trimmed)
    // saved as _Pool_Sichern does; its number.
    TErgebnis<int> _Pool_Speichern(const QVariantMap& Pool, int Nummer);
    // A member under POOLNUMMER, ANREDE, NAME, EMAIL_ADRESSE, SUCHNAME.
    // Without ANREDE the salutation is the firm's (no NAME) or the one the
    // name gives (_Briefanrede_Ermitteln).
    TErgebnis<> _Kontakt_Speichern(const QVariantMap& Kontakt);

    // --- mass mails ------------------------------------------------------------------
    // a circular mail "Neue E-Mail vom dd.mm.yyyy hh:nn" of the login; its number
    TErgebnis<int> _EMail_Neu(const QDateTime& Jetzt = QDateTime::currentDateTime());
    // the members as recipients of the mail, each address once per mail
    // (compared without case, also against the recipients it has); the
    // number of recipients added
    TErgebnis<int> _Kontakte_Zuordnen(int EMail, const QList<TEMailAdresse>& Kontakte);
    // the recipients first, then the mail; both or neither
    TErgebnis<> _EMail_Loeschen(int EMail);
    // the mails, newest number first
    TErgebnis<QList<TEMail>> _EMails_Lesen();
    // subject, message, attachments (one path per CR LF line) and kind
    TErgebnis<> _EMail_Speichern(const TEMail& Mail);
    TErgebnis<QList<TEMailEmpfaenger>> _Empfaenger_Lesen(int EMail);
    // the pools by name
    TErgebnis<QList<TEMailPoolDaten>> _Pools_Lesen();

private:
    mv::db::Transaction* ta_Exec = nullptr;
    std::unique_ptr<TDruckMailKanal> m_kanal;
};

T_dataEMail* _dataEMail();
