#pragma once
// The rubrics of the document filing's forms (DOKURUBRIKEN) as the settings
// page edits them in its list: each row keyed by its form and rubric number
// (FORMULARNR, RUBRIKNR; the key of a row is never changed), written with
// every other column. The list posts its rows in its own transaction and
// commits them with the page's save; a refusal reaches the caller as the
// database's exception (nothing is shown here).
namespace mv::db {
class Query;
}

// sets the insert, update and delete statements of the list's query
void _Dokurubriken_Schreiben_Einrichten(mv::db::Query* Rubriken);
