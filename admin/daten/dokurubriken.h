#pragma once
// The rubrics of the document filing's forms (DOKURUBRIKEN) as the settings
// page edits them in its list: each row keyed by its form and rubric number
// (FORMULARNR, RUBRIKNR; the key of a row is never changed), a changed row
// by the columns the user changed (refused over another workstation's
// newer change of them, with who and when). The list posts its rows in its
// own transaction and commits them with the page's save; a refusal reaches
// the caller as the database's exception (nothing is shown here).
namespace mv::db {
class Query;
}

// sets the insert, changed-columns and delete statements of the list's query
void _Dokurubriken_Schreiben_Einrichten(mv::db::Query* Rubriken);
