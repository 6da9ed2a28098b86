#pragma once
// The secrets of the running program (the database passwords from
// Haupt.ini, the passwords of the command line) are noted here, so that
// texts that leave the program (problem reports, the error log, support
// mails) can be cleaned of them. Secrets shorter than four characters are
// not noted: replacing them would garble ordinary words.
#include <QString>

// notes a secret in the clear (nothing for an empty or short one)
void _Geheimnis_Merken(const QString& Geheimnis);
// the text with every noted secret replaced by "*****"
QString _Geheimnisse_Entfernen(const QString& Text);
// tests
void _Geheimnisse_Vergessen();
