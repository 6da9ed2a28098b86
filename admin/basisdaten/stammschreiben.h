#pragma once
// How a small master table edited in its editor's list is written: the
// statements by the table's key (insert and update write the key and the
// columns, the old key finds the row), and the row in edit posted or
// deleted in the list's transaction and committed retaining under the
// transaction guard. A refusal is rolled back retaining and reaches the
// caller as the database's exception (the editor tells it and decides
// whether the row stays in edit).
#include <QString>
#include <QStringList>

namespace mv::db {
class Query;
}

void _Stammtabelle_Schreiben_Einrichten(mv::db::Query* Liste, const QString& Tabelle, const QString& Schluessel,
                                        const QStringList& Spalten);
// posts the row in edit (none: commits what was posted before)
void _Stammzeile_Speichern(mv::db::Query* Liste);
// deletes the current row
void _Stammzeile_Loeschen(mv::db::Query* Liste);
