#pragma once
// The transactions of the accounting exports' runs.
namespace mv::db {
class Database;
class Transaction;
}

namespace fibu {

// `t` on the run's database (nullptr: the program's main database), with
// the default read-committed parameters
void laufTransaktion(mv::db::Transaction& t, mv::db::Database* db);

} // namespace fibu
