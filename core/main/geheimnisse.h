#pragma once
// The secrets of the running program (the database passwords from
// Haupt.ini, the passwords of the command line) are noted here, so that
// texts that leave the program (problem reports, the error log, support
// mails) can be cleaned of them, in two ways:
// - every noted secret of four characters or more is replaced wherever it
//   stands (a shorter one would garble ordinary words and numbers);
// - the value of every field that carries a secret is replaced whatever its
//   length, noted or not: a name holding "passw", "kennw" or being "pwd"
//   (any case: "Password", "DB_Passwort", "KENNWORT", "isc_dpb_password")
//   followed by "=" or ":" and the value ("password=ab", "Kennwort: ab",
//   "kennwort = 'ab'"), or by a quoted value ("PASSWORD 'ab'"). A value in
//   quotes is replaced up to its closing quote, any other up to the next
//   blank, ";", ",", ")" or quote; a query parameter (":KENNWORT") is left.
#include <QString>

// notes a secret in the clear (nothing for an empty or short one)
void _Geheimnis_Merken(const QString& Geheimnis);
// the text with every noted secret and every secret field's value replaced
// by "*****"
QString _Geheimnisse_Entfernen(const QString& Text);
// tests
void _Geheimnisse_Vergessen();
