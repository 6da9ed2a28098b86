#pragma once
// The triggers that note the last change of every record in SATZAENDERUNG:
// one per table with a primary key (not SATZAENDERUNG itself, not the
// transaction-local tables), generated from the catalogue rather than
// written for each table. Each one, after an update of a record, writes the
// login and the time under the table's name and the record's key as text:
// the key column's value trimmed, the values of a compound key in key order
// joined by "|". UPDATE OR INSERT keyed by table and key keeps one row per
// record. A database without the table SATZAENDERUNG gets none.
#include <QByteArray>
#include <QString>
#include <vector>

#include "schema/tool/script.h"

namespace mv::schema {

struct Catalogue;

struct GeneratedTrigger {
    QString name;
    QString relation;
    QString sql;  // CREATE OR ALTER TRIGGER ..., one PSQL statement
};

// "<table>_AU_SATZAENDERUNG", shortened with a checksum of the table's name
// where that exceeds Firebird's 31 characters
QString changeTriggerName(const QString& table);

std::vector<GeneratedTrigger> changeTriggers(const Catalogue& catalogue);

// the form of the generated triggers, for the fingerprint of the schema (a
// database built with other triggers is another database)
QByteArray changeTriggerForm();

// where a failing generated trigger is reported: the statement of the
// schema that creates SATZAENDERUNG (its text left empty)
ScriptStatement changeTriggerPlace(const QString& dir);

} // namespace mv::schema
