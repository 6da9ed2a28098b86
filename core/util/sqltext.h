#pragma once
// SQL text built in code from values: the one quoting routine for literals,
// the check of names that are put into SQL text, and the "in" conditions
// for long value lists.
//
// Values from outside (typed by a user, read from a file or a record) reach
// SQL text only through these routines; statements that the program runs
// itself bind them as parameters instead.
#include <QString>
#include <QStringList>

// A string literal for the given text: between apostrophes, apostrophes
// doubled. The double quote and the yen sign, which the double-quote
// convention of the SQL helpers converts, are written as character codes
// (ASCII_CHAR(34), ASCII_CHAR(165)), so the literal stands for the same
// text whether or not the statement passes _SQL_Anfuehrungszeichen.
QString _SQL_Text_Literal(const QString& wert);

// true for a plain decimal number ("12", "-3", "1.5") that may stand in SQL
// text as it is
bool _SQL_Ist_Zahl(const QString& wert);

// the value as it is when it is a plain number, else as a string literal
QString _SQL_Wert_Literal(const QString& wert);

// true for a plain name of a table, column, generator or index: a letter,
// then letters, digits, "_" or "$", at most 63 characters
bool _SQL_Name_Gueltig(const QString& name);

// The "in" condition of field F over the lines of the list (blank lines
// skipped), 249 values per group:
//   one group:       F in (v1,...,vn)
//   several groups:  (
//                       (F in (...))
//                    or (F in (...))
//                    )
// each line ended by CR LF. With `hochkomma` every value is a string
// literal; without it plain numbers stay as they are and any other value is
// written as a string literal. An absent or empty list gives "".
void _SQL_In_Bedingung_Text(const QStringList* liste, const QString& feld, bool hochkomma, QString& bedingung);
void _SQL_In_Bedingung(const QStringList* liste, const QString& feld, QString& bedingung);
