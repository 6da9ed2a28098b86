#pragma once
// The two DATEV booking files as lines of text: the old format Buchungen.txt
// that DATEV's converter reads, and the EXTF batch EXTF_Buchungsstapel.csv
// (header version 510, category 21 "Buchungsstapel", version 7). The lines
// come without line end; FibuDatei writes them in Windows-1252 with CR LF.
//
// Texts are made safe for the format: in the old format a ";" inside a text
// becomes "," (it would split the field), in the EXTF batch a double quote
// inside a quoted text is doubled.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace fibu {

// The header values of both formats.
struct DatevKopf {
    QString BeraterNr;
    QString MandantenNr;
    QDate Von;
    QDate Bis;
    // creation time of the EXTF header
    QDateTime Erstellt;
};

// Whose booking: an outgoing invoice or a supplier invoice.
enum class Belegseite { Ausgang, Eingang };

// One booking line: one group (account and tax rate) of an invoice.
struct DatevBuchung {
    double Betrag = 0; // gross amount of the group, signed
    QString Konto; // revenue or expense account
    QString Gegenkonto; // debtor or creditor number
    QString BelegNr;
    QDate Belegdatum;
    QDate Zieldatum; // outgoing EXTF only; invalid = none
    QString Text; // booking text (cut to 30 characters)
    QString UstId; // old format only
    QString Waehrung; // currency code, old format only
};

// Old format: "BW;<adviser>;<client>;1<yy>;<ddmmyy from>;<ddmmyy to>;1"
QString altKopf(const DatevKopf& k);
// Old format: 19 fields each ended by ";"; nothing for an amount of 0.
std::optional<QString> altZeile(const DatevBuchung& b);

// EXTF: the 31 header fields.
QString extfKopf(const DatevKopf& k);
// EXTF: the 116 column names.
QString extfSpalten();
// EXTF: 116 fields. A supplier-invoice group of 0 writes nothing; an
// outgoing one writes 0,00 and "S". Field 12 of an outgoing line holds the
// due date when `zieldatum` is set and the invoice has one, else "".
std::optional<QString> extfZeile(const DatevBuchung& b, Belegseite seite, bool zieldatum);

// Amount in cents with its sign ("+150", "-10"), as the old format writes it.
QString centMitVorzeichen(double betrag);
// Absolute value with two decimals and a decimal comma ("1,50").
QString betragKomma(double betrag);

} // namespace fibu
