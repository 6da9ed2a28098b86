// The triggers the schema tool gives every table with a primary key, so
// that a refused save can tell who changed the record last and when: built
// with a new database and brought into an existing one by the upgrade.
#include <QSet>
#include <gtest/gtest.h>

#include "schema/tests/schemafixture.h"
#include "schema/tool/changetriggers.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/upgrade.h"

using namespace mv::schema;
using mv::schema::testing::Connection;
using mv::schema::testing::FixtureSchema;
using mv::schema::testing::kUpdateLog;
using mv::schema::testing::kUpdateLogTrigger;

namespace {

// The primary key over TABELLE and SCHLUESSEL allows one row per changed record, so a second
// change has to overwrite the first. SCHLUESSEL is a single text column, so a key of several
// columns is joined into it: order 4711, position 2 is noted as "4711|2".
const char* const kLastChangeTable =
    "CREATE TABLE SATZAENDERUNG (TABELLE VARCHAR(31) NOT NULL, SCHLUESSEL VARCHAR(100) NOT NULL, "
    "GEAENDERT_VON VARCHAR(63), GEAENDERT_AM TIMESTAMP, CONSTRAINT PK_SATZAENDERUNG PRIMARY KEY (TABELLE, "
    "SCHLUESSEL));\n";

// tables of each kind the generator meets
const char* const kChangeTestTables =
    "CREATE TABLE KUNDE (NR INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));\n"
    "CREATE TABLE ZIEL (KZ CHAR(5) NOT NULL PRIMARY KEY, TAGE INTEGER);\n"
    "CREATE TABLE AUFTRAGSPOSITION_ZWEI_TEILE (AUFTRAG INTEGER NOT NULL, POS SMALLINT NOT NULL, "
    "MENGE INTEGER, CONSTRAINT PK_AMZT PRIMARY KEY (AUFTRAG, POS));\n"
    "CREATE TABLE AUFTRAGSPOSITION_ZWEI_ANDERE (N INTEGER NOT NULL PRIMARY KEY, X INTEGER);\n"
    "CREATE GLOBAL TEMPORARY TABLE ARBEIT (N INTEGER NOT NULL PRIMARY KEY, X INTEGER) ON COMMIT DELETE ROWS;\n"
    "CREATE TABLE PROTOKOLL (N INTEGER, X INTEGER);\n";

// One row for each table that is updated later, since a row trigger does not fire without a row.
// ARBEIT gets none, as its rows would be gone at the commit. The row of
// AUFTRAGSPOSITION_ZWEI_ANDERE is never updated, so that table must not show up among the noted
// changes.
const char* const kChangeTestRows =
    "INSERT INTO KUNDE VALUES (7, 'Alpha');\n"
    "INSERT INTO ZIEL VALUES ('AB', 10);\n"
    "INSERT INTO AUFTRAGSPOSITION_ZWEI_TEILE VALUES (4711, 2, 5);\n"
    "INSERT INTO AUFTRAGSPOSITION_ZWEI_ANDERE VALUES (1, 1);\n"
    "INSERT INTO PROTOKOLL VALUES (1, 1);\n";

// the user triggers of the database, as "relation:name"
QStringList userTriggers(Connection& c)
{
    // Firebird pads the names in its system tables with blanks, hence the trim; a null system flag
    // counts as a user trigger.
    QStringList out = c.rows(QStringLiteral("select trim(rdb$relation_name) || ':' || trim(rdb$trigger_name) from "
                                            "rdb$triggers where coalesce(rdb$system_flag, 0) = 0"));
    // The query has no order; sorting here and on the expected list with the same comparison makes
    // the two comparable.
    out.sort();
    return out;
}

// every table's trigger name, and each table's change noted under its key
void expectChangesNoted(Connection& c)
{
    // The two long names are taken from the generator, since their shortened form is its own
    // business; the name test below checks their length and that they differ.
    const QString longOne = changeTriggerName(QStringLiteral("AUFTRAGSPOSITION_ZWEI_TEILE"));
    const QString otherLong = changeTriggerName(QStringLiteral("AUFTRAGSPOSITION_ZWEI_ANDERE"));
    // What is absent matters as much: ARBEIT is temporary, PROTOKOLL has no key, and SATZAENDERUNG
    // must not note changes to itself. UPDATEPROTOKOLL keeps its own trigger beside the generated
    // one.
    QStringList expected{QStringLiteral("AUFTRAGSPOSITION_ZWEI_ANDERE:") + otherLong,
                         QStringLiteral("AUFTRAGSPOSITION_ZWEI_TEILE:") + longOne,
                         QStringLiteral("KUNDE:KUNDE_AU_SATZAENDERUNG"),
                         QStringLiteral("UPDATEPROTOKOLL:") + changeTriggerName(QStringLiteral("UPDATEPROTOKOLL")),
                         QStringLiteral("UPDATEPROTOKOLL:UPDATEPROTOKOLL_BI"),
                         QStringLiteral("ZIEL:ZIEL_AU_SATZAENDERUNG")};
    expected.sort();
    EXPECT_EQ(userTriggers(c).join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    // KUNDE changes twice and must still leave one row; PROTOKOLL changes too and must leave none.
    // The time is only compared with the last hour, so the result does not depend on the run's
    // speed.
    for (const char* sql : {"update KUNDE set NAME = 'Beta'", "update KUNDE set NAME = 'Gamma'",
                            "update ZIEL set TAGE = 14", "update AUFTRAGSPOSITION_ZWEI_TEILE set MENGE = 6",
                            "update PROTOKOLL set X = 2"})
        c.exec(QString::fromLatin1(sql));
    // one row per record, however often it changed
    EXPECT_EQ(c.rows(QStringLiteral("select TABELLE, SCHLUESSEL, GEAENDERT_VON, "
                                    "iif(GEAENDERT_AM > dateadd(-1 hour to current_timestamp), 'jetzt', 'alt') "
                                    "from SATZAENDERUNG order by 1, 2")),
              (QStringList{"AUFTRAGSPOSITION_ZWEI_TEILE|4711|2|SYSDBA|jetzt", "KUNDE|7|SYSDBA|jetzt",
                           "ZIEL|AB|SYSDBA|jetzt"}));
}

// The suffix _AU_SATZAENDERUNG takes 17 of the 31 characters, so a table name of up to 14 fits
// whole: KUNDANFRAGEPOS gives exactly 31, KUNDANFRAGEKOPF would give 32 and is shortened. The two
// AUFTRAGSPOSITION tables share their first 22 characters, so simply cutting them off would give
// both the same name.
TEST(SchemaLastChange, TriggerNamesFitFirebirdsLimitAndStayApart)
{
    const struct {
        const char* table;
        const char* name;  // empty: shortened, checked by length only
    } cases[] = {
        {"KUNDEN", "KUNDEN_AU_SATZAENDERUNG"},
        {"KUNDANFRAGEPOS", "KUNDANFRAGEPOS_AU_SATZAENDERUNG"},
        {"KUNDANFRAGEKOPF", ""},
        {"AUFTRAGSPOSITION_ZWEI_TEILE", ""},
        {"AUFTRAGSPOSITION_ZWEI_ANDERE", ""},
        {"EINE_TABELLE_MIT_EINUNDDREISSIG", ""},
    };
    QSet<QString> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString name = changeTriggerName(QLatin1String(c.table));
        EXPECT_LE(name.size(), 31);
        if (*c.name)
            EXPECT_EQ(name, QLatin1String(c.name));
        else
            EXPECT_TRUE(name.startsWith(QLatin1String(c.table).left(10))) << qPrintable(name);
        // The upgrade finds a trigger again by its name, so the name may depend on nothing but the
        // table.
        EXPECT_EQ(name, changeTriggerName(QLatin1String(c.table)));  // the same in every run
        names.insert(name);
    }
    // The set drops duplicates, so two tables sharing a trigger name would make it smaller than
    // the list of cases.
    EXPECT_EQ(names.size(), int(std::size(cases)));
}

TEST(SchemaLastChange, ANewDatabaseNotesTheChangesOfEveryKeyedTable)
{
    FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(kUpdateLog) + QString::fromLatin1(kLastChangeTable)
                                                   + QString::fromLatin1(kChangeTestTables));
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(kUpdateLogTrigger));
    s.write(QStringLiteral("01_a/data.sql"), QString::fromLatin1(kChangeTestRows));
    const QString db = s.database(QStringLiteral("neu.fdb"));
    createDatabase(db, s.dir());
    Connection c(db);
    expectChangesNoted(c);
}

TEST(SchemaLastChange, AnUpgradeBringsTheTriggersIntoAnOlderDatabase)
{
    // a firm's database of a level without the table of the last changes
    FixtureSchema s(1);
    // Level 1 leaves out SATZAENDERUNG, and without that table no change triggers are made, as the
    // check after creation shows.
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(kUpdateLog) + QString::fromLatin1(kChangeTestTables));
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(kUpdateLogTrigger));
    s.write(QStringLiteral("01_a/data.sql"), QString::fromLatin1(kChangeTestRows));
    const QString db = s.database(QStringLiteral("firma.fdb"));
    createDatabase(db, s.dir());
    {
        // The block ends this connection before the upgrade opens the database.
        Connection c(db);
        EXPECT_EQ(userTriggers(c), QStringList{QStringLiteral("UPDATEPROTOKOLL:UPDATEPROTOKOLL_BI")});
        // a trigger of the same name written by hand before: made like the others
        c.exec(QStringLiteral("create table SATZAENDERUNG (TABELLE varchar(31) not null, SCHLUESSEL varchar(100) not "
                              "null, GEAENDERT_VON varchar(63), GEAENDERT_AM timestamp, constraint PK_SATZAENDERUNG "
                              "primary key (TABELLE, SCHLUESSEL))"));
        // This body notes the fixed key 'von Hand'. If the upgrade kept it because the name
        // already exists, the later check would find that key instead of KUNDE's 7.
        c.exec(QStringLiteral("create trigger KUNDE_AU_SATZAENDERUNG for KUNDE active after update as "
                              "begin update or insert into SATZAENDERUNG (TABELLE, SCHLUESSEL) values ('KUNDE', "
                              "'von Hand') matching (TABELLE, SCHLUESSEL); end"));
    }
    s.setLevel(2);
    // Replaces the level 1 table file; the trigger and data files stay as they were.
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(kUpdateLog) + QString::fromLatin1(kLastChangeTable)
                                                   + QString::fromLatin1(kChangeTestTables));

    const UpgradeResult r = upgradeDatabase(db, s.dir());
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Trigger ZIEL_AU_SATZAENDERUNG angelegt")))
        << qPrintable(r.changes.join(QLatin1Char('\n')));
    // The trigger existed under this name, so it is reported as changed ("geändert"), not as
    // created like ZIEL's.
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Trigger KUNDE_AU_SATZAENDERUNG geändert")))
        << qPrintable(r.changes.join(QLatin1Char('\n')));
    {
        // The same check as for a new database, so both ways must end with the same triggers and
        // the same noted changes.
        Connection c(db);
        expectChangesNoted(c);
    }
    // A second run must find nothing to do; a generated trigger that compared as different from
    // its stored form would be reported here each time.
    const UpgradeResult again = upgradeDatabase(db, s.dir());
    EXPECT_FALSE(again.changed()) << qPrintable(again.changes.join(QLatin1Char('\n')));
}

} // namespace
