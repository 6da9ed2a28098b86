#pragma once
// The languages with their countries (SPRACHE_LAENDER) as their editor
// keeps them in its list: each row by its number, a changed one by the
// columns the user changed (refused over another workstation's newer
// change of them, with who and when), a deleted one marked
// (SY_GELOESCHT = 'J') and left in the table. The list posts its rows in its
// own transaction and commits them with the editor's save; a refusal
// reaches the caller as the database's exception (nothing is shown here).
namespace mv::db {
class Query;
}

// sets the insert, changed-columns and refresh statements of the list's query
void _Sprachlaender_Schreiben_Einrichten(mv::db::Query* Liste);
