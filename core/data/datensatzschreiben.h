#pragma once
// Writing the records a window edits in a dataset: the write statements
// of a dataset that edits one table keyed by one column (the window names
// the table, its columns and the key), and the writes themselves, each
// inside the transaction guard and committed with what it implies.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/aenderungen.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Transaction;
}

namespace datensatz {

// insert and delete statements of the table, and its changed records'
// write: the key is inserted, and updated only where SchluesselAenderbar.
// A changed record writes only the columns the user changed, and only
// while they hold what was read: a save over another workstation's newer
// change of them is refused (mv::db::UpdateConflict with the text of
// satzaenderung::konfliktText: who changed the record and when).
void schreibenVorbereiten(mv::db::Query* q, const QString& Tabelle, const QStringList& Spalten,
                          const QString& Schluessel, bool SchluesselAenderbar = false);

// the record the query is editing, posted and committed in the query's
// transaction (taken over by the guard and committed retaining: the
// datasets stay open). A query that keeps its changes (cached updates)
// only keeps the record. Not done, nothing is written and the record stays
// in edit with the values typed: Abgelehnt with the conflict's text when
// another workstation changed the record since it was read, Abgebrochen
// when a check of the dataset stopped the post, Fehler with "Es ist ein
// Datenbankfehler aufgetreten." and the database's text otherwise.
TErgebnis<> satzSchreiben(mv::db::Query* q);

// The rows of a list edited in place: the record in edit posted in the
// query's transaction, and with it what the list posted before (it posts
// a row it leaves), committed retaining under the guard; nothing to do
// while the query is closed. Not done, nothing is written and the record
// stays in edit with the values typed: Abgelehnt with the conflict's text
// when another workstation changed the record since it was read, Fehler
// with the message and the database's text otherwise.
TErgebnis<> zeilenSchreiben(mv::db::Query* q, const QString& Meldung);

// the changes the queries keep (cached updates) written together in t
// (taken over by the guard and committed retaining), the notices told once
// committed. Done: the changes are marked written. Not done: rolled back,
// the changes stay kept in the queries; Abgelehnt with the conflict's text
// when another workstation changed a record since it was read, Fehler with
// the message and the database's text otherwise.
TErgebnis<> aenderungenSchreiben(mv::db::Transaction* t, const QList<mv::db::Query*>& Queries,
                                 const QString& Meldung, const QList<TAenderung>& Notizen = {});

} // namespace datensatz
