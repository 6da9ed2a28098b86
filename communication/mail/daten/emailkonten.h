#pragma once
// The e-mail accounts, their mail types and the basic settings of the
// dispatch (SYSTEM_EMAIL, SYSTEM_EMAIL_TYP, SYSTEM_EMAIL_TYPEN,
// SYSTEM_EMAIL_EINSTELLUNGEN) as the settings page edits them. Passwords
// are stored scrambled and never logged; the page's edits come and go as
// TEMailKonto. The routines answer, they open no dialog.
#include <QList>
#include <QString>
#include <QTime>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
class QObject;

struct TEMailKonto {
    int Nummer = 0;  // 0: a new account
    QString Kontoname, Adresse, Antwortadresse, Weiterleitungsadresse;
    QString Pop3, Pop3Port, Smtp, SmtpPort;  // ports as typed (empty: none)
    bool Authentifizierung = false;
    // Passwort: a new password typed on the page; empty keeps the stored
    // one. The stored password is
    // never read back into the page: PasswortGesetzt only tells there is one.
    QString Benutzername, Passwort;
    bool PasswortGesetzt = false;
    QString Signatur;
};

// one mail type linked to an account (SYSTEM_EMAIL_TYP) with its defaults
struct TEMailTypZuordnung {
    int Nummer = 0;  // 0: a new row
    QString Typ;
    int Konto = 0;   // 0: no account
    bool Standard = false;
    QString Kuerzel, Erklaerung;  // the receipt check's token and its note
    QString Betreff, Nachricht;
};

// the basic settings of the dispatch as the settings page edits them (the
// one row of SYSTEM_EMAIL_EINSTELLUNGEN)
struct TEMailGrundeinstellungen {
    int Nummer = 0;
    int Pruefintervall = 0;
    QTime Startzeitpunkt;  // invalid: none
    bool LesebestLoeschen = false;
    QString VersandArt;           // empty: none
    int DienstAnzahlMax = 0;      // 0: none
    int DienstVersandNachMin = 0; // 0: none
    // both folders stored with a trailing separator; the service's empty: none
    QString Ablagepfad;
    QString DienstAblagepfad;
};

class TEMailKonten {
public:
    explicit TEMailKonten(QObject* Besitzer);

    // the accounts by number: number and name
    TErgebnis<QList<QPair<int, QString>>> _Konten_Lesen();
    TErgebnis<TEMailKonto> _Konto_Lesen(int Nummer);
    // stores the account (a new one gets its number); a port must be empty
    // or a number from 1 to 65535; the password is stored scrambled
    TErgebnis<int> _Konto_Speichern(const TEMailKonto& Konto);
    // the number of type rows that use the account
    int _Konto_In_Verwendung(int Nummer);
    // the type rows of the account get NUMMER_EMAIL -1, then it goes
    TErgebnis<> _Konto_Loeschen(int Nummer);

    // the type names by name
    TErgebnis<QStringList> _Typnamen_Lesen();
    // the links of types and accounts, by type and number
    TErgebnis<QList<TEMailTypZuordnung>> _Zuordnungen_Lesen();
    // stores a link (a new one gets its number): the type is required and
    // holds at most 30 characters; the default account of a type takes the
    // flag from its other rows
    TErgebnis<int> _Zuordnung_Speichern(const TEMailTypZuordnung& Zuordnung);
    TErgebnis<> _Zuordnung_Loeschen(int Nummer);

    // a mail type name of SYSTEM_EMAIL_TYPEN: at most 30 characters (as
    // the assignment rows hold them), not twice
    TErgebnis<int> _Typ_Anlegen(const QString& Typ);
    // refused for a type the system needs (SYSTEM 'J')
    TErgebnis<> _Typ_Loeschen(int Nummer);

    // the settings row with the central folder (trailing "/"), interval 10;
    // refused when there is one or the folder does not exist
    TErgebnis<> _Grundeinstellungen_Initialisieren(const QString& Ordner);
    // the row G.Nummer stored with the page's values; the row deleted
    TErgebnis<> _Grundeinstellungen_Speichern(const TEMailGrundeinstellungen& G);
    TErgebnis<> _Grundeinstellungen_Loeschen(int Nummer);
    // a folder as the settings keep it: trimmed, with a trailing separator (empty stays empty)
    static QString _Mit_Trenner(QString Pfad);

    // the account test's checks of the page's edits, then one mail through
    // the outbox's single send; the server dialogue in Status
    TErgebnis<> _Konto_Testen(const TEMailKonto& Konto, const QString& Empfaenger, const QString& Betreff,
                              const QString& Nachricht, QString& Status);

private:
    mv::db::Transaction* ta = nullptr;
};
