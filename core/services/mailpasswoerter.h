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
//   falls back to a file of the user's own
//   (~/.config/moltrevo/email-passwoerter): the lines of the service's form
//   encrypted (ChaCha20-Poly1305) with a random key of its own file beside
//   it ("email-passwoerter.schluessel"), which the database never sees. Both
//   are the user's, readable by the user only, made fresh (never written
//   through a link) and read without following a link. The clear file of
//   earlier versions is read once and written again encrypted.
#include <QHash>
#include <QString>

namespace mailpasswoerter {

// a store file: refused (with the reason) when it is a link, not a regular
// file or others may read or write it
bool dateiLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund = nullptr);

// the user's encrypted file: its passwords (none while it does not exist);
// false with the reason when it or its key is a link, not a regular file of
// the user's own, others may read it, it is damaged or does not fit its
// key. A clear file of earlier versions is rewritten encrypted.
bool ersatzLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund = nullptr);

// sets (an empty password: removes) the account's line of the user's
// encrypted file, making its key when there is none yet; false with the
// reason (the file is then left as it was)
bool ersatzSetzen(const QString& Datei, int Konto, const QString& Passwort, QString* Grund = nullptr);

// the key's file of the user's file: beside it, ".schluessel" appended
QString schluesseldatei(const QString& Datei);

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
