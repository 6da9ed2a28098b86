#pragma once
// Builds a Moltrevo database from the SQL files under schema/.
//
// Each subsystem folder (01_core, 03_admin, ...) holds SQL files whose name
// starts with their phase; all folders' files of a phase run before the next
// phase: domains, tables (tables, generators, exceptions), constraints
// (indexes, foreign keys), views, procedures, triggers, data (base rows);
// demo files only for the demo database. Procedures are first created with
// empty bodies, so that views and procedures may use each other in any order.
// Scripts use ";" between statements and "SET TERM" around PSQL bodies.
//
// The structure is built in one transaction and the base rows in a second
// (Firebird cannot write rows into a table before the transaction creating
// it has committed; rows therefore belong in the data files), with the
// database's synchronous writes off until the end.
#include <QString>

#include "schema/tool/basics.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/script.h"

namespace mv::schema {

// Creates a new database file at `path` from the schema. Builds into a
// temporary file and renames it at the end, so that a failure leaves
// nothing behind. Raises SchemaError (with file and line) on a failing
// statement; refuses an existing file or folder.
void createDatabase(const QString& path, const QString& dir, const BuildOptions& options = {});

// Runs the demo scripts against an existing database (once; a second run
// finds the demo firm and does nothing). The demo rows and the mark that
// they are there are written in one transaction: a failing run leaves the
// database as it was. Returns false when already present.
bool addDemoData(const QString& path, const QString& dir, const BuildOptions& options = {});

// A database built from the schema with its writes left unsynchronised,
// for throw-away use (the database an upgrade compares with).
void createScratchDatabase(const QString& path, const QString& dir, const BuildOptions& options = {});

} // namespace mv::schema
