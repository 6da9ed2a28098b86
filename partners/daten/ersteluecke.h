#pragma once
// The next free number of a number range: the first number after the unbroken
// run that starts at the lowest number in use.
namespace mv::db { class Query; }

namespace stammdaten {

// Reads the opened query (first column: the numbers in use, ascending) until
// the run that starts at its first row breaks; the number after that run, or
// `leer` when the query has no rows. The query is left open.
int ersteLuecke(mv::db::Query* q, int leer);

} // namespace stammdaten
