#pragma once
// Passwords of the rights users and of the built-in administrator are never
// kept in the clear: the rights text, APPGUARD_USER.KENNWORT and the
// administrator settings hold a salted hash
//
//   "$PBKDF2$" iterations "$" salt (hex) "$" hash (hex)
//
// (PBKDF2 with HMAC-SHA-256 over the UTF-8 bytes of the password). Logins
// compare passwords without regard to case (the command line upper-cases
// /P), so the hash is taken of the upper-cased password. The text holds
// neither "~" nor a line break, so it travels in the rights text as is.
//
// Older data may still hold a password in the clear (an imported rights
// text, a hand-edited setting); _Kennwort_Pruefen accepts such a value and
// compares it as the login always did, and the import and the rebuild of
// the rights text replace it by its hash.
#include <QByteArray>
#include <QString>

// the form in which passwords are hashed (upper-cased)
QString _Kennwort_Normalisieren(const QString& klartext);
// a new salted hash of the password
QString _Kennwort_Hash(const QString& klartext);
// true when the text is a hash made by _Kennwort_Hash
bool _Ist_Kennwort_Hash(const QString& gespeichert);
// True when the typed password matches the stored value. A hash is checked
// against the upper-cased input (case never counts); a value in the clear
// is compared exactly when grossKleinBeachten is set, else without regard to
// ASCII case. An empty stored value matches only an empty input.
bool _Kennwort_Pruefen(const QString& gespeichert, const QString& eingabe, bool grossKleinBeachten = false);
// A stored value as it should be stored: a clear non-empty password becomes
// its hash; a hash and the empty text stay as they are.
QString _Kennwort_Speicherform(const QString& gespeichert);

// PBKDF2 with HMAC-SHA-256 (RFC 8018); `laenge` bytes of derived key
QByteArray _Pbkdf2_Sha256(const QByteArray& passwort, const QByteArray& salz, int iterationen, int laenge);
