#pragma once
// How a small master table edited in its editor's list is written: the
// statements by the table's key (an insert writes the key and the columns,
// a changed row only the columns the user changed and the key when he typed
// it over, the key as read finds the row), and the row in edit posted or
// deleted in the list's transaction and committed retaining under the
// transaction guard. A refusal is rolled back retaining and reaches the
// caller as the database's exception (the editor tells it and decides
// whether the row stays in edit); a save over another workstation's newer
// change of the same columns as mv::db::UpdateConflict, whose text says who
// changed the row and when.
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
