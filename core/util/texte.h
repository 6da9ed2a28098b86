#pragma once
// Checks and conversions of the "J"/"N" flags and of number and date texts,
// key filters for entry fields and small text cleaners.
#include <QChar>
#include <QString>

// --- numbers and dates --------------------------------------------------------
// the trimmed text is not empty and is a 32-bit integer
bool _Ist_Ganzzahl(const QString& text);
// the trimmed text is not empty and is a number (decimal comma or point)
bool _Ist_Zahl(const QString& text);
// the trimmed text is empty or a date
bool _Ist_Datum_Oder_Leer(const QString& text);

// --- flags and texts ----------------------------------------------------------
// the trimmed, upper-cased text is "J"
bool _Ist_J(const QString& text);
void _JN_Aus_Bool(bool flag, QString& text);
inline QString _JN_Aus_Bool(bool flag) { return flag ? QStringLiteral("J") : QStringLiteral("N"); }
// the text contains "@"
bool _Ist_EMail_Adresse(const QString& text);
// "R" Rechnung, "G" Korrekturrechnung, "P" Proforma-Rechnung, else Rechnung
void _Rechnungsart_Text(const QString& art, QString& text);
// kind 0 removes "Herr "/"Hr. "/"Hr ", kind 1 "Frau "/"Fr. "/"Fr ", other
// kinds only trim; the result is the trimmed name
void _Anrede_Entfernen(QString& name, int art, QString& ergebnis);
// true when the text holds no apostrophe once doubled apostrophes are
// removed; otherwise false, with `meldung` an information box
bool _Pruefe_Hochkomma(const QString& text, bool meldung, const QString& feldBezeichnung);
// replaces every character of the file-name set (dateiname = true) or of
// the second set by `ersatz`
void _Sonderzeichen_Ersetzen(const QString& text, bool dateiname, QChar ersatz, QString& ergebnis);
// 1-based position of the last occurrence of `teil` in `text`, 0 when none
int _Letzte_Position(const QString& teil, const QString& text);

// --- key filters (a key set to QChar() is discarded) ------------------------
void _Taste_Dezimalzahl(const QString& text, QChar& taste);
void _Taste_Nur_Ziffern(QChar& taste);
