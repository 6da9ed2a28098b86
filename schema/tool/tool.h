#pragma once
// The command line of moltrevo-db: create, demo and upgrade a database.
#include <QStringList>
#include <QTextStream>

namespace mv::schema {

// Runs the tool with its arguments (without the program name); messages go
// to `out`, errors and the usage after a wrong call to `err`. Returns the
// exit code: 0 done (and for --help), 1 failed, 2 wrong call.
int runTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace mv::schema
