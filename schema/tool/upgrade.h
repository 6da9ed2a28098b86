#pragma once
// Brings a database of an older schema level to the current one, keeping
// every row.
//
// The schema is built into a scratch database and both catalogues are
// compared; what is missing is added from the SQL files' own statements:
// domains, generators, exceptions, tables and indices by their statement;
// columns by their clause of CREATE TABLE or ALTER TABLE ... ADD (NOT NULL
// without a default is left off on a table with rows); keys, foreign keys
// and checks from the scratch database's definition. Defaults and NOT NULL
// (where no row is empty) follow the schema; a changed type is reported,
// never forced, unless the schema brings the change as a step of its level:
// the files "upgrade_<level>_<name>.sql" hold "ALTER TABLE ... ALTER ...
// TYPE" statements, and those of the levels above the database's are run
// (before the columns are compared) where the column's type still differs;
// "UPDATE t SET c = NULL [WHERE c IS NOT NULL]" there empties a column
// whose values must not stay (once, on databases of an older level). Views, procedures, functions and triggers that are missing
// or differ are created or altered in the order the build uses (procedure
// headers first, then views, procedure bodies, triggers), and so are the
// generated triggers of the tables (see changetriggers.h). Nothing is
// dropped. All of this is one transaction: a failure rolls it back and
// names the statement's file and line.
//
// Then, in a second transaction, the base rows of the data files are added
// where missing (a row is found by its primary key, else a unique key,
// else its first column with a fixed value; present rows are never
// changed), generators set there are only ever raised, and UPDATEPROTOKOLL
// records the schema level.
#include <QString>
#include <QStringList>

#include "schema/tool/basics.h"

namespace mv::schema {

struct UpgradeResult {
    int levelBefore = 0;
    int level = 0;
    QStringList changes;  // what was done
    QStringList notices;  // what differs and was left as it is
    bool changed() const { return !changes.isEmpty(); }
};

// The database's level: the highest TAETIGKEITNR in UPDATEPROTOKOLL.
// `reference` is a database of the current schema to compare with (its
// catalogue is only read); empty: one is built for the run.
UpgradeResult upgradeDatabase(const QString& path, const QString& dir, const BuildOptions& options = {},
                              const QString& reference = QString());

} // namespace mv::schema
