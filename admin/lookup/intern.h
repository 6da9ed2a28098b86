#pragma once
// Small helpers shared by the source files of the lookup cache.
#include <QString>
#include <QStringList>
#include <exception>

#include "platform/db/fehlertext.h"

class QObject;
class TqvMemTable;

namespace mv::db {
class DataSet;
class MemoryDataSet;
}

namespace lookup_intern {

inline const QString kCrLf = QStringLiteral("\r\n");

// "read_committed", "rec_version", "nowait"
QStringList rcParameter();
// the message of a caught exception
using mv::db::fehlerText;
// a memory table owned by the module
TqvMemTable* speicherTabelle(QObject* besitzer, const QString& name);

// Copies every row of `quelle` into `ziel` (fields matched by name), ziel
// opened when closed; a value a field cannot take (a text in a number
// field) is left empty. With `zeilenUeberspringen` a row that cannot be
// copied is skipped, else the error reaches the caller. The copied rows are
// the unchanged base of the table.
void kopiereZeilen(mv::db::DataSet& quelle, mv::db::MemoryDataSet& ziel, bool zeilenUeberspringen);

// Removes blanks, CR and LF at both ends (a TAB stays: it separates an
// empty display text from its value).
QString beschneiden(const QString& text);

} // namespace lookup_intern
