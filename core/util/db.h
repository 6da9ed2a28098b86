#pragma once
// Helpers that forms use with their datasets: column sums shown in labels or
// texts, SQL "in" lists built from the values of a dataset, of the rows
// selected in a grid or of the nodes selected in a tree, the WHERE part of an
// SQL text, and copying a record into another dataset.
//
// Values taken from records reach the "in" lists through the quoting
// routines of core/util/sqltext.h: plain numbers as they are, everything
// else as a string literal.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"
#include "platform/db/dataset.h"

class QLabel;
class BaumKnoten;

// --- column sums ---------------------------------------------------------------
// Sums the fields over all records into the labels (the position is
// restored) or into the texts (the dataset is left after its last record).
// Each value counts as its two-decimal text. Fehler ("Fehler beim Ausführen
// von einer Funktion …") when a field cannot be summed; the window shows it.
TErgebnis<> DBSummFieldsLabel(mv::db::DataSet& dataSet, const QStringList& felder, const QList<QLabel*>& ziele,
                              bool deaktivieren);
TErgebnis<> DBSummFieldsLabel(mv::db::DataSet& dataSet, const QStringList& felder, QStringList& texte,
                              bool deaktivieren);

// --- "in" lists --------------------------------------------------------------------
// " in (v1,v2,...) " over the field's distinct non-empty values of every
// record; " in (NULL) " (matches nothing) for no values.
void _GET_SQLInString(mv::db::DataSet& dataSet, mv::db::Field& feld, QString& ergebnis);
void _GET_SQLInString(mv::db::DataSet& dataSet, const QString& feldName, QString& ergebnis);

// The rows selected in a grid, given as the dataset's bookmarks in the order
// of the grid's selection list. `quote` empty: text fields are quoted, other
// fields not; any other quote text: every value is quoted. Without a
// selection: " <> \"\"" for a text field, " > 0" for others.
void _GET_SQLInString(mv::db::DataSet& dataSet, const QList<mv::db::DataSet::Bookmark>& auswahl,
                      mv::db::Field& feld, const QString& quote, QString& ergebnis);
// each value made of the first field's text, "_" and the second field's text
void _GET_SQLInString(mv::db::DataSet& dataSet, const QList<mv::db::DataSet::Bookmark>& auswahl,
                      mv::db::Field& feld1, mv::db::Field& feld2, const QString& quote, QString& ergebnis);
// quoting decided by the field's type
void _GET_SQLInString(mv::db::DataSet& dataSet, const QList<mv::db::DataSet::Bookmark>& auswahl,
                      mv::db::Field& feld, QString& ergebnis);

// " in (...) " of the selected nodes' keys ("NUMMER" or "TEILENR"), "<>\"\""
// without any
void _GET_SQLInString_Baum(const QList<const BaumKnoten*>& auswahl, const QString& schluessel, QString& ergebnis);

// --- WHERE part and record copy ----------------------------------------------------
// The lines from the last line containing "WHERE " to the line before the
// last "ORDER BY " (else before the last "GROUP BY ", else the last line),
// each ended by CR LF; with `und` the first "where " becomes "and ".
void _GET_SQLWhereClausel(const QString& sql, bool und, QString& ergebnis);

// Copies the current record of `quelle` into `ziel` field by field (same
// name and type); `ziel` is put into edit mode and not posted. Returns 0.
int _Datensatz_Uebertragen(mv::db::DataSet& quelle, mv::db::DataSet& ziel);
