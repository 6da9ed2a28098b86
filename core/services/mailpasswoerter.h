#pragma once
// Where the passwords of the e-mail accounts (SYSTEM_EMAIL) are kept: never
// in the database, which every login can read, but only where the sender
// itself can read them.
//
// - The mail dispatch service reads its own store: a file named in its
//   Haupt.ini ([MAILDIENST] KONTO_PASSWOERTER) that no one but its owner
//   may read, one account a line: "<account number>=<password>" ("#" starts
//   a comment). The service uses nothing else (dienstSpeicherSetzen).
// - The program (mail it sends or fetches itself, the account test, the
//   problem report) reads the user's keyring (service "Moltrevo E-Mail",
//   key "<account number>@<database>"); where no keyring can be reached it
//   falls back to a file of the user's own, readable by the user only
//   (~/.config/moltrevo/email-passwoerter, the same form as the service's).
#include <QHash>
#include <QString>

namespace mailpasswoerter {

// a store file: refused (with the reason) when it is a link, not a regular
// file or others may read or write it
bool dateiLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund = nullptr);

// sets (an empty password: removes) the account's line of a store file,
// creating it readable by its owner only; false with the reason
bool dateiSetzen(const QString& Datei, int Konto, const QString& Passwort, QString* Grund = nullptr);

// the account's password for this process; empty when none is stored
QString passwort(int Konto);

// stores the account's password for this process's user (keyring, else the
// user's file); false with the reason
bool speichern(int Konto, const QString& Passwort, QString* Grund = nullptr);

// the service: from now on only these passwords (its store), nothing else
void dienstSpeicherSetzen(const QHash<int, QString>& Passwoerter);

// the program: the database the keyring keys name, and the user's file
// (empty: ~/.config/moltrevo/email-passwoerter)
void programmSpeicherSetzen(const QString& Datenbank, const QString& Ersatzdatei = QString());

// the user's file in use
QString ersatzdatei();

} // namespace mailpasswoerter
