#pragma once
// The database monitor's "Statement beenden": the running statement is
// cancelled by deleting its row of MON$STATEMENTS over the monitor's own
// connection, in a short transaction of its own that is committed at once.
#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
}

// Fehler ("Problem beim Beenden des Statements.") when the database refused
// it; a statement that is gone meanwhile is no failure.
TErgebnis<> _Statement_Beenden(mv::db::Database* Db, int StatementId);
