#pragma once
// The schema folder: one folder per subsystem (01_core, 03_admin, ...) with
// SQL files whose name starts with their phase, and the file LEVEL.
#include <QString>
#include <QStringList>
#include <vector>

#include "schema/tool/script.h"

namespace mv::schema {

// the phases in build order; "demo" follows only for the demo database
inline const char* const kBuildPhases[] = {"domains",    "tables",   "constraints", "views",
                                           "procedures", "triggers", "data"};

// the schema folder: $MV_SCHEMA_DIR, else the one the program was built with,
// else <program>/../share/moltrevo/schema
QString schemaDir();
// the schema folder of the document archive's own database:
// $MV_ARCHIV_SCHEMA_DIR, else the one the program was built with, else
// <program>/../share/moltrevo/archiv-schema
QString archivSchemaDir();
// the database level of the schema (file LEVEL)
int schemaLevel(const QString& dir);
// a fingerprint of every SQL file of the schema
QString schemaFingerprint(const QString& dir);

// SQL files of one phase, in folder and name order
QStringList phaseFiles(const QString& dir, const QString& phase);
// the statements of one phase's files, in order
std::vector<ScriptStatement> phaseStatements(const QString& dir, const QString& phase);
// "schema/<folder>/<file>:<line>"
QString placeOf(const QString& dir, const ScriptStatement& s);

} // namespace mv::schema
