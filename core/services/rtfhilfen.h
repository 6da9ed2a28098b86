#pragma once
// Rich-text helpers: the plain text of an RTF text (through the RTF reader
// of platform/richtext, also used for list and CSV texts), normalising a rich
// text through a rich edit, joining two rich texts, streaming a rich edit's
// selection as RTF, and the standard font of rich edits.
//
// The rich edit of the program is a QTextEdit whose document holds the rich
// text (platform/richtext reads and writes RTF).
#include <QString>

class QTextEdit;

// Plain text of RTF: an RTF text is converted by the RTF reader of
// platform/richtext (paragraphs become CR LF, every character survives:
// umlauts, euro sign, dashes, escaped characters); a text that is not RTF (a
// plain memo) is taken as it is, backslashes included. Then CR LF becomes a
// blank when `Zeilenumbruch`, ";", "{" and "}" become blanks, and the text
// is trimmed; an empty result gives " ".
void _RTF_In_Text(const QString& RTF, bool Zeilenumbruch, QString& Text);
// a description as plain text: an RTF text through _RTF_In_Text (line breaks
// kept), any other text as it is; trimmed
QString _RTF_Klartext(const QString& Text);
// empty for a blank text; else the text through the edit at the font size;
// a text without visible characters empties edit and result
void _RTF_Text_Normalisieren(const QString& RTF, QTextEdit* RichEdit, int Schriftgroesse, QString& Ergebnis);
// Position 0: the second text after the edit's text, 1: before it; an
// empty line between them
void _RTF_Texte_Verbinden(QTextEdit* RichEdit, const QString& Text, int Position, QString& Ergebnis);
// the edit's selection as RTF into (appended to) / from the string
void _RichEdit_RTF_Lesen(QTextEdit* RichEdit, QString& Strom);
void _RichEdit_RTF_Schreiben(QTextEdit* RichEdit, const QString& Strom);
// font "Arial", size 10
void _RichEdit_Schrift_Standard(QTextEdit* RichEdit);
