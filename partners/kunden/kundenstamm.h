#pragma once
// The rules of the customer form without its controls: a new customer with
// the defaults of the settings, the addresses handed to the desktop (only
// web pages and e-mail), the debtor-number check, the address for the
// clipboard and the window caption.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace kundenstamm {

// Writes a customer of number Nr with the defaults of a new customer
// (country, language and currency of the settings, today as DATUM_ERFASST,
// the user's number, HINWEISFENSTER "J", the flags "N", a document-archive
// group) and the given kind. The error when the number exists or the
// database refuses it.
TErgebnis<> _Kunde_Anlegen(mv::db::Transaction* Transaktion, int Nr, const QString& Art);

// "MailTo:" and the address when the trimmed address holds "@"; otherwise
// refused with "Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte
// prüfen Sie Ihre Angaben." Done when the address went to the desktop.
TErgebnis<> _EMail_Oeffnen(const QString& Adresse);
// Web addresses with http or https (an address without a scheme is taken
// as http); any other scheme (file:, javascript: …) is refused with a
// message, so that a stored address never starts a program or opens a
// local file. Nothing happens for an empty address (Abgebrochen).
TErgebnis<> _Webadresse_Oeffnen(const QString& Adresse);
// refused with the note for a non-empty number of other than 5
// characters; the value stays either way
TErgebnis<> _Debitornummer_Pruefen(const QString& DebitorNr);
// NAME, BEZEICHNUNG (when not empty), STRASSE, "PLZ ORT" on lines
QString _Adresse_Text(const QString& Name, const QString& Bezeichnung, const QString& Strasse, const QString& Plz,
                      const QString& Ort);
// "Art: Suchname" ("Kunde: " when the kind is empty)
QString _Fenstertitel(const QString& Art, const QString& Suchname);

} // namespace kundenstamm
