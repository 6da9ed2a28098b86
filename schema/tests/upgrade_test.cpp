// Upgrading databases to the schema: what is missing comes back, rows stay,
// what differs is altered or reported, failures roll back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>

#include "schema/testing/testdatabase.h"
#include "schema/tests/schemafixture.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/upgrade.h"

using namespace mv::schema;
using mv::schema::testing::Connection;
using mv::schema::testing::FixtureSchema;

namespace {

// The design a database holds, without the names Firebird generates and
// without record versions: equal for equal designs.
QStringList design(const QString& path)
{
    Connection c(path);
    QStringList out;
    // Each query puts the kind of object in its first column, so a row still tells where it
    // belongs once all are sorted together. Names made by Firebird depend on the order of
    // creation, so RDB$ indices are left out and INTEG_ constraint names are blanked. NOT NULL
    // constraints are skipped because the column's null flag already shows them. Column positions
    // are not read: two tables with the same columns in another order count as equal.
    const char* const queries[] = {
        "select 'relation', rdb$relation_name, coalesce(rdb$relation_type, 0), rdb$view_source from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'column', rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_sub_type, "
        "f.rdb$field_length, f.rdb$field_scale, f.rdb$character_length, coalesce(rf.rdb$null_flag, 0), "
        "rf.rdb$default_source from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name where coalesce(r.rdb$system_flag, 0) = 0",
        "select 'procedure', rdb$procedure_name, rdb$procedure_type, rdb$procedure_source from rdb$procedures "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'parameter', p.rdb$procedure_name, p.rdb$parameter_name, p.rdb$parameter_type, p.rdb$parameter_number, "
        "f.rdb$field_type, f.rdb$field_length from rdb$procedure_parameters p "
        "join rdb$fields f on f.rdb$field_name = p.rdb$field_source where coalesce(p.rdb$system_flag, 0) = 0",
        "select 'trigger', rdb$trigger_name, rdb$relation_name, rdb$trigger_type, rdb$trigger_sequence, "
        "rdb$trigger_inactive, rdb$trigger_source from rdb$triggers where coalesce(rdb$system_flag, 0) = 0",
        "select 'index', i.rdb$index_name, i.rdb$relation_name, i.rdb$unique_flag, (select list(trim(s.rdb$field_name)) "
        "from (select rdb$field_name from rdb$index_segments where rdb$index_name = i.rdb$index_name "
        "order by rdb$field_position) s) from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 "
        "and i.rdb$index_name not starting with 'RDB$'",
        "select 'constraint', iif(c.rdb$constraint_name starting with 'INTEG_', '', c.rdb$constraint_name), "
        "c.rdb$relation_name, c.rdb$constraint_type, (select list(trim(s.rdb$field_name)) from "
        "(select rdb$field_name from rdb$index_segments where rdb$index_name = c.rdb$index_name "
        "order by rdb$field_position) s) from rdb$relation_constraints c where c.rdb$constraint_type <> 'NOT NULL'",
        "select 'generator', rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0",
        "select 'exception', rdb$exception_name, rdb$message from rdb$exceptions",
    };
    for (const char* q : queries)
        out << c.rows(QString::fromLatin1(q));
    // The queries have no outer order, and an upgraded database may store its catalogue rows in
    // another sequence than a newly built one. Without the sort equal designs could compare as
    // different.
    out.sort();
    return out;
}

// Every catalogue row with its record version, every generator's value and
// the update log: any change by an upgrade shows here.
QStringList versions(const QString& path)
{
    // The connection lives only for this call, so it is closed again when the caller starts an
    // upgrade.
    Connection c(path);
    QStringList out;
    // RDB$RECORD_VERSION tells which transaction last wrote a row and RDB$DB_KEY where the row
    // lies, so a row written again with the same content differs here, though design() would call
    // it equal. Both %1 in the text take the table's name from the one arg() call.
    for (const char* table : {"RDB$RELATIONS", "RDB$RELATION_FIELDS", "RDB$FIELDS", "RDB$PROCEDURES",
                              "RDB$PROCEDURE_PARAMETERS", "RDB$TRIGGERS", "RDB$INDICES", "RDB$INDEX_SEGMENTS",
                              "RDB$RELATION_CONSTRAINTS", "RDB$GENERATORS", "RDB$EXCEPTIONS", "RDB$DEPENDENCIES"})
        out << c.rows(QStringLiteral("select '%1', rdb$record_version, rdb$db_key from %1").arg(QLatin1String(table)));
    // Firebird adds a row to RDB$FORMATS when a table's record layout changes, so the count shows
    // an altered table even if it was altered back.
    out << c.rows(QStringLiteral("select count(*) from rdb$formats"));
    // gen_id with a step of 0 reads a generator without moving it; another step would make this
    // check change what it measures.
    for (const QString& g : c.rows(QStringLiteral(
             "select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0")))
        out << g + QLatin1Char('=') + c.value(QStringLiteral("select gen_id(\"%1\", 0) from rdb$database").arg(g));
    out << c.rows(QStringLiteral("select NUMMER, TAETIGKEITNR, TAETIGKEIT from UPDATEPROTOKOLL order by NUMMER"));
    return out;
}

// Copies a folder with its subfolders by calling itself for each of them. The target folder is
// made first, since QFile::copy() does not create folders.
void ordnerKopieren(const QString& von, const QString& nach)
{
    QDir().mkpath(nach);
    const QDir quelle(von);
    for (const QString& f : quelle.entryList(QDir::Files))
        QFile::copy(quelle.filePath(f), nach + QLatin1Char('/') + f);
    // Without NoDotAndDotDot the list would hold the entries for the folder itself and its parent,
    // and the recursion would not come to an end.
    for (const QString& d : quelle.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ordnerKopieren(quelle.filePath(d), nach + QLatin1Char('/') + d);
}

// replaces a text that must be in the file
void ersetzen(const QString& datei, const QString& alt, const QString& neu)
{
    // One QFile serves both passes: it is read and closed here and opened again below for writing.
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + datei.toStdString());
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // A schema file that was reworded or realigned stops the making of the older schema here.
    // Passing over it would leave the new column type in a folder that claims level 1, and the
    // upgrade tests would have nothing to convert.
    if (!text.contains(alt))
        throw std::runtime_error(datei.toStdString() + " does not hold " + alt.toStdString());
    // Every occurrence is replaced, so the searched text has to be long enough to hit just the
    // intended columns.
    text.replace(alt, neu);
    // The file is emptied before it is written. The new text can be shorter, as VARCHAR(100) is
    // than VARCHAR(1000), and the tail of the former content would otherwise stay at the end.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + datei.toStdString());
}

// Like ersetzen(), this throws instead of passing over a file that is not there, so a renamed step
// or trigger file is noticed where the older schema is made.
void entfernen(const QString& datei)
{
    if (!QFile::remove(datei))
        throw std::runtime_error("cannot remove " + datei.toStdString());
}

// the level of the older database
constexpr int kAelterStand = 1;

// The schema folder as a database of level 1 was built from it: the
// schema's folder with every change of a later level undone, the steps of
// those levels left out. One database of it serves every test of an older
// database (building one takes seconds).
void aelterenOrdnerSchreiben(const QString& ordner)
{
    // Works on a copy, so the edits below do not touch the schema folder that the other tests use.
    // A changed column is undone in two places: its type is set back in the table file, and the
    // step that converts it is removed.
    ordnerKopieren(schemaDir(), ordner);
    // level 2: the planning system's mark held 10 characters
    ersetzen(ordner + QStringLiteral("/06_partners/tables_kostenstellen.sql"),
             QStringLiteral("PLANFAUSERKZ                   VARCHAR(20)"),
             QStringLiteral("PLANFAUSERKZ                   VARCHAR(10)"));
    ersetzen(ordner + QStringLiteral("/06_partners/tables_personal.sql"), QStringLiteral("PLANFAUSERKZ     VARCHAR(20)"),
             QStringLiteral("PLANFAUSERKZ     VARCHAR(10)"));
    entfernen(ordner + QStringLiteral("/06_partners/upgrade_2_planfauserkz.sql"));
    // level 3: a complaint's reason was a text, the outbox's order number an
    // integer; the quality area (with the reason's step) came later
    ersetzen(ordner + QStringLiteral("/07_orders/tables_auftraege.sql"),
             QStringLiteral("  GRUND                   INTEGER,\n  PROBLEM"),
             QStringLiteral("  GRUND                   BLOB SUB_TYPE TEXT,\n  PROBLEM"));
    // This also takes out the step for REKLAMATION.GRUND, which lies in the same folder, so it
    // needs no entfernen() of its own.
    if (!QDir(ordner + QStringLiteral("/18_quality")).removeRecursively())
        throw std::runtime_error("cannot remove the quality area");
    // The upgrade later has to turn this INTEGER into the domain D_EMAIL_NUMMER, not into a plain
    // type.
    ersetzen(ordner + QStringLiteral("/16_communication/tables_mailversand.sql"),
             QStringLiteral("EMAIL_NUMMER                  D_EMAIL_NUMMER"),
             QStringLiteral("EMAIL_NUMMER                  INTEGER"));
    entfernen(ordner + QStringLiteral("/16_communication/upgrade_3_email_nummer.sql"));
    // level 4: a filed document's note was VARCHAR(250)
    ersetzen(ordner + QStringLiteral("/03_admin/tables_settings_verweise.sql"),
             QStringLiteral("HINWEISTEXT           BLOB SUB_TYPE TEXT"), QStringLiteral("HINWEISTEXT           VARCHAR(250)"));
    entfernen(ordner + QStringLiteral("/17_documents/upgrade_4_dokumente_hinweistext.sql"));
    // level 6: the user's paths held 100 characters; the mail accounts'
    // passwords were kept
    ersetzen(ordner + QStringLiteral("/01_core/tables_global_lookups.sql"),
             QStringLiteral("EXPORTVERZEICHNIS  VARCHAR(1000)"), QStringLiteral("EXPORTVERZEICHNIS  VARCHAR(100)"));
    ersetzen(ordner + QStringLiteral("/04_output/tables_druck.sql"), QStringLiteral("DATEINAME    VARCHAR(1000)"),
             QStringLiteral("DATEINAME    VARCHAR(100)"));
    // The blanks after the names are part of the searched text: in tables_system.sql the types
    // start at one common column, so each name is padded to 32 characters here.
    for (const char* spalte : {"TRUMPF_WURZELVERZEICHNIS        ", "TRUMPF_TAFEL_PFADNAME           ",
                               "UEBERGABE_PFAD_AUFTRAG_TOPS     ", "UEBERGABE_DATEI_AUFTRAG_TOPS    ",
                               "TRUMPF_LST_VERZEICHNIS          ", "PFADEINRICHTEPLAN               "})
        ersetzen(ordner + QStringLiteral("/03_admin/tables_system.sql"),
                 QLatin1String(spalte) + QStringLiteral("VARCHAR(1000)"), QLatin1String(spalte) + QStringLiteral("VARCHAR(100)"));
    // The last entry is not a step but a file of triggers. With it in place the older database
    // would not keep a password written to it, and the test of the mail accounts would find
    // nothing to empty.
    for (const char* datei : {"/01_core/upgrade_6_exportverzeichnis.sql", "/04_output/upgrade_6_dokumente_rave_dateiname.sql",
                              "/03_admin/upgrade_6_tops_pfade.sql", "/16_communication/upgrade_6_email_passwort.sql",
                              "/16_communication/triggers_email_konten.sql"})
        entfernen(ordner + QLatin1String(datei));
    // level 7: goods receipts were valued at the price of one unit
    entfernen(ordner + QStringLiteral("/09_stock/upgrade_7_lagerbew_wert.sql"));
    // level 8: a mail type was assigned to an account by 20 characters of its name
    ersetzen(ordner + QStringLiteral("/16_communication/tables_email_konten.sql"),
             QStringLiteral("TYP                  VARCHAR(30) NOT NULL"), QStringLiteral("TYP                  VARCHAR(20) NOT NULL"));
    entfernen(ordner + QStringLiteral("/16_communication/upgrade_8_email_typ.sql"));
    // The copied LEVEL file still holds the current level. It is overwritten with 1 and a line
    // end, so that a database built from this folder starts at the level the tests expect in
    // levelBefore.
    QFile l(ordner + QStringLiteral("/LEVEL"));
    if (!l.open(QIODevice::WriteOnly | QIODevice::Truncate) || l.write(QByteArray::number(kAelterStand) + '\n') < 0)
        throw std::runtime_error("cannot write the level");
}

// The older database, built once per run in a folder of its own below the
// tests' folder; every test upgrades a copy of it.
class AeltereDatenbank {
public:
    // Writes the older schema first and then builds a database from it. Both lie in one
    // QTemporaryDir, which replaces the X letters by a unique suffix and so keeps parallel runs
    // apart. If a step throws, the folder member is already built and removes its folder again.
    AeltereDatenbank()
        : m_ordner(mv::testing::testWorkDir() + QStringLiteral("/aelter-XXXXXX"))
    {
        // QTemporaryDir does not throw when the folder cannot be made, it only becomes invalid, so
        // it has to be asked before a path is formed from it.
        if (!m_ordner.isValid())
            throw std::runtime_error("no folder for the older database");
        const QString schema = m_ordner.filePath(QStringLiteral("schema"));
        aelterenOrdnerSchreiben(schema);
        // pages and writes as in the tests' other databases
        BuildOptions optionen;
        optionen.pageSize = mv::testing::templatePageSize();
        createScratchDatabase(datei(), schema, optionen);
    }
    QString datei() const { return m_ordner.filePath(QStringLiteral("aelter.fdb")); }
    // a copy of the test's own, beside the older database
    QString kopie() const
    {
        // The copy is named after the running test, so two tests of the suite do not share one.
        // This may be called only while a test runs: outside of one GoogleTest returns a null
        // pointer here.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString pfad = m_ordner.filePath(QString::fromUtf8(test->name()) + QStringLiteral(".fdb"));
        // QFile::copy() refuses to overwrite, so a copy left by an earlier call in the same test
        // is removed first. When there is none, remove() returns false, which does not matter
        // here.
        QFile::remove(pfad);
        // A plain file copy gives a consistent database only while nobody writes to the source.
        // The tests connect to their copies and not to the older database itself.
        if (!QFile::copy(datei(), pfad))
            throw std::runtime_error("copy of the older database failed");
        return pfad;
    }

private:
    // Its destructor deletes the folder with the older schema, the older database and whatever
    // copies are still in it.
    QTemporaryDir m_ordner;
};

} // namespace

// Tests against the project's full schema. Beside the database of DatabaseTest (m_path, m_db) each
// test has a second one, m_reference, with two uses: upgradeDatabase() gets it as its last
// argument, and its design is the expected result. Tests of an older level leave m_path alone and
// work on a copy of the shared older database.
class ProjectUpgrade : public mv::testing::DatabaseTest {
protected:
    // Releases the shared older database after the suite's last test. Its folder is thus deleted
    // while the program still runs and not during the destruction of static objects.
    static void TearDownTestSuite() { s_aelter.reset(); }
    // The files made by this class go first; the base class then cleans up its own.
    void TearDown() override
    {
        // The path is empty in tests that did not call kopieDerAelterenDatenbank().
        if (!m_aelter.isEmpty())
            mv::testing::removeDatabaseFile(m_aelter);
        mv::testing::removeDatabaseFile(m_reference);
        DatabaseTest::TearDown();
    }
    // a copy of the older database of the test's own (removed after it)
    QString kopieDerAelterenDatenbank()
    {
        // Built on first demand, so a run of only the other tests does not wait for it. If the
        // constructor throws, the pointer stays empty and the next test tries again.
        if (!s_aelter)
            s_aelter = std::make_unique<AeltereDatenbank>();
        // Kept in the member because TearDown() needs the path to delete the file.
        m_aelter = s_aelter->kopie();
        return m_aelter;
    }
    // GoogleTest makes a new fixture object for each test, so this initializer gives every test a
    // fresh copy of the template.
    QString m_reference = mv::testing::copyOfTemplate();

private:
    // Static, since a fixture object does not outlive its test while the older database has to
    // last from one test to the next.
    static inline std::unique_ptr<AeltereDatenbank> s_aelter;
    QString m_aelter;
};

// Takes pieces out of a current database and expects the upgrade to put them back. The order of
// the drops matters, because Firebird refuses to drop what something else depends on: the
// procedure DATENSATZ_SPERRE has to go before the table SPERRE that it writes to.
TEST_F(ProjectUpgrade, MissingPiecesComeBackAndRowsStay)
{
    // Read from the reference, which none of the statements below touches.
    const QStringList expected = design(m_reference);
    // the user's rows and settings
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, WEBADRESSE) values ('1', 'A', 'Alpha', "
                        "'www.alpha.de')"));
    exec(QStringLiteral("update SYSTEM set NAME = 'Eigene Firma'"));
    // A base row of the schema is changed as a user might do it; the upgrade must not set it back.
    exec(QStringLiteral("update SPRACHE_COMPONENTS set UEBERSETZEN = 'N' where NAME = 'HINT'"));
    // a database of an older level: pieces of each kind missing
    for (const char* sql : {
             "drop procedure DATENSATZ_SPERRE", "drop table SPERRE", "drop exception E_DATENSATZ_SPERRE",
             "drop trigger REPORTLAYOUT_AD", "alter table REPORTLAYOUT drop STANDARD", "drop trigger LOOKUP_KUNDEN",
             "alter table KUNDEN drop WEBADRESSE",
             "drop procedure ZAHLZIEL_GET_DATA", "drop index IDX_USERFILTER_BOX",
             "alter table DATENEXPORT_SPALTEN drop constraint FK_DATENEXPORT_SPALTEN_KEY", "delete from FEHLERARTEN",
             "delete from UPDATEPROTOKOLL"})
        exec(QString::fromLatin1(sql));
    // Makes sure the drops took effect; otherwise the comparison after the upgrade would pass
    // without proving anything.
    ASSERT_NE(design(m_path), expected);
    // The upgrade opens the file by its path and alters tables, which Firebird can refuse while
    // another connection still has them in use.
    m_db->close();

    const UpgradeResult r = upgradeDatabase(m_path, schemaDir(), {}, m_reference);

    EXPECT_EQ(design(m_path), expected);
    // The rows of UPDATEPROTOKOLL were deleted above, and a database without an entry there counts
    // as level 0.
    EXPECT_EQ(r.levelBefore, 0);
    EXPECT_EQ(r.level, schemaLevel(schemaDir()));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    // Looks for single entries and not for the whole list. The foreign key
    // FK_DATENEXPORT_SPALTEN_KEY, also dropped above, is not named here; the comparison of the
    // designs covers it.
    for (const char* change : {"Tabelle SPERRE angelegt", "Ausnahme E_DATENSATZ_SPERRE angelegt",
                               "Spalte REPORTLAYOUT.STANDARD ergänzt", "Spalte KUNDEN.WEBADRESSE ergänzt",
                               "Prozedur DATENSATZ_SPERRE angelegt", "Prozedur ZAHLZIEL_GET_DATA angelegt",
                               "Trigger REPORTLAYOUT_AD angelegt", "Trigger LOOKUP_KUNDEN angelegt", "Index IDX_USERFILTER_BOX angelegt",
                               "Grunddaten FEHLERARTEN: 1 Zeile(n) ergänzt"})
        EXPECT_TRUE(r.changes.contains(QString::fromUtf8(change))) << change;

    Connection c(m_path);
    EXPECT_EQ(c.rows(QStringLiteral("select KUNDENNR, NAME, WEBADRESSE from KUNDEN")), QStringList{"1|Alpha|<null>"});
    EXPECT_EQ(c.value(QStringLiteral("select NAME from SYSTEM")), QStringLiteral("Eigene Firma"));
    // the base rows: present ones untouched, the missing one back once
    EXPECT_EQ(c.rows(QStringLiteral("select NAME, UEBERSETZEN from SPRACHE_COMPONENTS order by NUMMER")),
              (QStringList{"CAPTION|J", "HINT|N", "TITLE|J", "TXT_MSGDLGTEXT|J"}));
    EXPECT_EQ(c.value(QStringLiteral("select count(*) from FEHLERARTEN")), QStringLiteral("1"));
    // the column added to a table with rows takes its default there
    EXPECT_EQ(c.value(QStringLiteral("select STANDARD from REPORTLAYOUT where NUMMER = 1")), QStringLiteral("N"));
    // The upgrade logs the level it reached, and from this entry the next run knows where the
    // database stands.
    EXPECT_EQ(c.value(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")), QString::number(r.level));
    // the restored procedure works on the restored table
    c.exec(QStringLiteral("execute procedure DATENSATZ_SPERRE ('KUNDEN', 1, 'DEMO', 'J', 'N', 'N', 1, 1)"));
    EXPECT_EQ(c.rows(QStringLiteral("select SPERRE_BEREICH, SPERRE_SATZNUMMER from SPERRE")), QStringList{"KUNDEN|1"});

    // A second run must find nothing to do. Rows added in between, such as the one in SPERRE, are
    // no difference from the schema.
    const UpgradeResult again = upgradeDatabase(m_path, schemaDir(), {}, m_reference);
    EXPECT_FALSE(again.changed()) << qPrintable(again.changes.join(QLatin1Char('\n')));
}

TEST_F(ProjectUpgrade, ACurrentDatabaseIsLeftAsItIs)
{
    m_db->close();
    // Taken before the upgrade and compared after it. changed() tells only what the upgrade
    // reports about itself; the record versions would also show a catalogue row that was rewritten
    // without a report.
    const QStringList before = versions(m_path);
    const UpgradeResult r = upgradeDatabase(m_path, schemaDir(), {}, m_reference);
    EXPECT_FALSE(r.changed()) << qPrintable(r.changes.join(QLatin1Char('\n')));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    EXPECT_EQ(r.levelBefore, r.level);
    EXPECT_EQ(versions(m_path), before);
}

namespace {

// a table with rows, built at level 1, and the same schema at level 2
struct ColumnSchema {
    // Has to stand before db, whose initializer calls it: members are initialized in the order of
    // their declaration.
    FixtureSchema schema;
    QString db = schema.database(QStringLiteral("spalten.fdb"));

    // Rewrites the whole tables file. The texts go right behind the column N, so each has to be
    // empty or start with a comma: with ", TEXT VARCHAR(10)" table A gets the columns N and TEXT
    // and then its key. A database follows only when createDatabase() or upgradeDatabase() is
    // called afterwards.
    void write(const QString& columnsOfA, const QString& columnsOfB)
    {
        schema.write(QStringLiteral("01_a/tables.sql"),
                     QString::fromLatin1(mv::schema::testing::kUpdateLog)
                         + QStringLiteral("CREATE TABLE A (N INTEGER NOT NULL%1, CONSTRAINT PK_A PRIMARY KEY (N));\n"
                                          "CREATE TABLE B (N INTEGER NOT NULL%2);\n")
                               .arg(columnsOfA, columnsOfB));
    }
};

} // namespace

// Goes through differences that columns can have, with a row in A and none in B: a longer type,
// another default, a new column with a default and a new NOT NULL column without one. The later
// runs show that what could not be done at first is taken up again.
TEST(SchemaUpgrade, ColumnsFollowTheSchemaWithoutHarmToRows)
{
    ColumnSchema s;
    s.schema.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    s.write(QStringLiteral(", TEXT VARCHAR(10), ART VARCHAR(5) DEFAULT 'x'"), QString());
    createDatabase(s.db, s.schema.dir());
    // The temporary connection closes at the end of the statement, before the upgrade starts. ART
    // is not given and takes its default 'x'.
    Connection(s.db).exec(QStringLiteral("insert into A (N, TEXT) values (1, 'eins')"));

    // No upgrade step is written for the longer TEXT, which is why its type is only reported
    // further down. The other differences are handled without a step.
    s.schema.setLevel(2);
    s.write(QStringLiteral(", TEXT VARCHAR(20), ART VARCHAR(5) DEFAULT 'y', FLAG CHAR(1) DEFAULT 'J' NOT NULL, "
                           "MENGE INTEGER NOT NULL"),
            QStringLiteral(", MENGE INTEGER NOT NULL"));
    UpgradeResult r = upgradeDatabase(s.db, s.schema.dir());
    EXPECT_EQ(r.levelBefore, 1);
    EXPECT_EQ(r.level, 2);
    {
        Connection c(s.db);
        // NOT NULL with a default: the present row takes the default
        EXPECT_EQ(c.value(QStringLiteral("select FLAG from A")), QStringLiteral("J"));
        EXPECT_EQ(c.value(QStringLiteral("select TEXT from A")), QStringLiteral("eins"));
        // Turns the null flags into readable pairs such as A.MENGE=0. The catalogue may hold null
        // instead of 0 for a column that allows null, hence the coalesce.
        const QString nullFlags = QStringLiteral(
            "select trim(rdb$relation_name) || '.' || trim(rdb$field_name) || '=' || coalesce(rdb$null_flag, 0) "
            "from rdb$relation_fields where rdb$field_name in ('FLAG', 'MENGE') order by 1");
        // NOT NULL without a default: left off where rows are, kept on the empty table
        EXPECT_EQ(c.rows(nullFlags), (QStringList{"A.FLAG=1", "A.MENGE=0", "B.MENGE=1"}));
        // a longer type is reported, not forced
        EXPECT_EQ(c.value(QStringLiteral("select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f "
                                         "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$field_name = 'TEXT'")),
                  QStringLiteral("10"));
        // Firebird keeps a default as its source text, with the keyword DEFAULT in front.
        EXPECT_EQ(c.value(QStringLiteral("select rdb$default_source from rdb$relation_fields where rdb$field_name = 'ART'")),
                  QStringLiteral("DEFAULT 'y'"));
    }
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte A.ART: Vorgabewert wie im Schema")));
    // The list is compared as a whole, so its order counts too: the differing type comes first,
    // then the column added without its NOT NULL.
    EXPECT_EQ(r.notices,
              (QStringList{QStringLiteral("Spalte A.TEXT: in der Datenbank VARCHAR(10), im Schema VARCHAR(20) – nicht "
                                          "geändert"),
                           QStringLiteral("Spalte A.MENGE ohne NOT NULL ergänzt: die Tabelle hat Zeilen und die Spalte "
                                          "keinen Vorgabewert")}));

    // NOT NULL follows once no row is empty
    r = upgradeDatabase(s.db, s.schema.dir());
    // The database is at level 2 already, yet its columns are compared again and NOT NULL is
    // retried. MENGE is still null in the one row of A, which gives a notice; a notice alone does
    // not count as a change.
    EXPECT_TRUE(r.notices.contains(QStringLiteral("Spalte A.MENGE hat leere Werte – NOT NULL nicht gesetzt")));
    EXPECT_FALSE(r.changed());
    // Fills the one null that stood in the way, so the next run can set NOT NULL.
    Connection(s.db).exec(QStringLiteral("update A set MENGE = 5"));
    r = upgradeDatabase(s.db, s.schema.dir());
    EXPECT_EQ(r.changes, QStringList{QStringLiteral("Spalte A.MENGE: NOT NULL gesetzt")});
    r = upgradeDatabase(s.db, s.schema.dir());
    EXPECT_FALSE(r.changed());
    EXPECT_EQ(r.notices.size(), 1);  // the type, still
}

// K gives its key in the INSERT, N takes it from a generator, so the rows of the two are
// recognised in different ways. GEN_N stands at 1 after the build, and beta must get 2: running
// the GEN_ID of alpha again would have made it 3.
TEST(SchemaUpgrade, BaseRowsAreAddedOnlyWhereMissing)
{
    FixtureSchema s;
    const QString tables = QString::fromLatin1(mv::schema::testing::kUpdateLog)
        + QStringLiteral("CREATE TABLE K (NUMMER INTEGER NOT NULL, NAME VARCHAR(20), WERT CHAR(1), "
                         "CONSTRAINT PK_K PRIMARY KEY (NUMMER));\n"
                         "CREATE TABLE N (NUMMER INTEGER NOT NULL, NAME VARCHAR(20), WERT CHAR(1), "
                         "CONSTRAINT PK_N PRIMARY KEY (NUMMER));\n"
                         "CREATE GENERATOR GEN_K;\nCREATE GENERATOR GEN_N;\n");
    s.write(QStringLiteral("01_a/tables.sql"), tables);
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    const QString rows = QStringLiteral("INSERT INTO K VALUES (1, 'eins', 'J');\n"
                                        "INSERT INTO N (NUMMER, NAME, WERT) VALUES (GEN_ID(GEN_N, 1), 'alpha', 'J');\n"
                                        "SET GENERATOR GEN_K TO 10;\n");
    s.write(QStringLiteral("01_a/data.sql"), rows);
    const QString db = s.database(QStringLiteral("zeilen.fdb"));
    createDatabase(db, s.dir());
    {
        // The present rows now differ from the schema in WERT, so a row overwritten by the upgrade
        // would show J again. GEN_K goes to 50, beyond both values that the schema sets.
        Connection c(db);
        c.exec(QStringLiteral("update K set WERT = 'N'"));
        c.exec(QStringLiteral("update N set WERT = 'N'"));
        c.exec(QStringLiteral("set generator GEN_K to 50"));
    }

    s.setLevel(2);
    s.write(QStringLiteral("01_a/data.sql"),
            rows
                + QStringLiteral("INSERT INTO K (NUMMER, NAME, WERT) VALUES (2, 'zwei', 'J');\n"
                                 "INSERT INTO N (NUMMER, NAME, WERT) VALUES (GEN_ID(GEN_N, 1), 'beta', 'J');\n"
                                 "SET GENERATOR GEN_K TO 20;\n"
                                 "UPDATE K SET WERT = 'X';\n"));
    const UpgradeResult r = upgradeDatabase(db, s.dir());

    Connection c(db);
    // Key 1 is present, so its row keeps the N; key 2 is added with J. An X would mean that the
    // UPDATE had been run.
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, NAME, WERT from K order by NUMMER")),
              (QStringList{"1|eins|N", "2|zwei|J"}));
    // found by its name (the key is generated); the generator moves only for the new row
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, NAME, WERT from N order by NUMMER")),
              (QStringList{"1|alpha|N", "2|beta|J"}));
    // Neither the 10 nor the 20 of the schema may take the generator back from 50, or it would
    // hand out numbers a second time.
    EXPECT_EQ(c.value(QStringLiteral("select gen_id(GEN_K, 0) from rdb$database")), QStringLiteral("50"));
    EXPECT_EQ(r.changes, (QStringList{"Grunddaten K: 1 Zeile(n) ergänzt", "Grunddaten N: 1 Zeile(n) ergänzt"}));
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("schema/01_a/data.sql:7: nicht angewandt – die Anweisung ändert "
                                                    "vorhandene Daten")});
    // The level is logged although one statement was not applied.
    EXPECT_EQ(c.value(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")), QStringLiteral("2"));
}

// Builds a chain across the kinds of objects: the view V selects from the procedure P, and the new
// procedure Q reads the column S, which V has only at level 2. Handling all procedures before all
// views would fail, since Q cannot be compiled before V has its new column.
TEST(SchemaUpgrade, ObjectsThatDifferAreAlteredInDependencyOrder)
{
    FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLog)
                                                  + QStringLiteral("CREATE TABLE T (N INTEGER);\n"
                                                                   "CREATE EXCEPTION E_T 'alt';\n"));
    // Writes the files of P, V and the trigger for one level. The value goes into the bodies of P
    // and of the trigger, so their results show which text is in force. SET TERM changes the
    // terminator, because the bodies hold semicolons themselves.
    auto version = [&](int value) {
        s.write(QStringLiteral("01_a/procedures.sql"),
                QStringLiteral("SET TERM ^ ;\n"
                               "CREATE PROCEDURE P RETURNS (R INTEGER) AS BEGIN R = %1; SUSPEND; END^\n"
                               "SET TERM ; ^\n")
                    .arg(value));
        s.write(QStringLiteral("01_a/views.sql"),
                value == 1 ? QStringLiteral("CREATE VIEW V AS SELECT R FROM P;")
                           : QStringLiteral("CREATE VIEW V (R, S) AS SELECT R, R + 1 FROM P;"));
        s.write(QStringLiteral("01_a/triggers.sql"),
                QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger)
                    + QStringLiteral("SET TERM ^ ;\n"
                                     "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.N = %1; END^\n"
                                     "SET TERM ; ^\n")
                          .arg(value));
    };
    version(1);
    const QString db = s.database(QStringLiteral("objekte.fdb"));
    createDatabase(db, s.dir());

    s.setLevel(2);
    version(2);
    // The table stays as it was; only the message of E_T differs, from alt to neu.
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLog)
                                                  + QStringLiteral("CREATE TABLE T (N INTEGER);\n"
                                                                   "CREATE EXCEPTION E_T 'neu';\n"));
    s.write(QStringLiteral("01_a/procedures_q.sql"),
            QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE Q RETURNS (S INTEGER) AS BEGIN FOR SELECT S FROM V INTO :S "
                           "DO SUSPEND; END^\nSET TERM ; ^\n"));
    const UpgradeResult r = upgradeDatabase(db, s.dir());
    // The whole list is compared and with it the order of the reports: V is named before P,
    // although it reads from P.
    EXPECT_EQ(r.changes, (QStringList{"Ausnahme E_T: Meldung geändert", "Sicht V geändert", "Prozedur P geändert",
                                      "Prozedur Q angelegt", "Trigger T_BI geändert"}));
    Connection c(db);
    // The inserted 0 does not stay: the trigger of level 2 sets N to 2.
    c.exec(QStringLiteral("insert into T (N) values (0)"));
    // The first 2 is R, from P through V. The 3 is S = R + 1, read through Q. The second 2 was set
    // by the trigger, and neu is the message of the exception.
    EXPECT_EQ(c.rows(QStringLiteral("select (select R from V), (select S from Q), (select N from T), "
                                    "(select rdb$message from rdb$exceptions where rdb$exception_name = 'E_T') "
                                    "from rdb$database")),
              QStringList{"2|3|2|neu"});
}

// Each case upgrades its own copy of one database with a schema that also holds changes which
// could succeed. The error must name the place, and afterwards the copy must look as it did
// before.
TEST(SchemaUpgrade, AFailureRollsBackAndNamesThePlace)
{
    FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"),
            QString::fromLatin1(mv::schema::testing::kUpdateLog)
                + QStringLiteral("CREATE TABLE A (N INTEGER NOT NULL, NAME VARCHAR(10));\n"));
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    const QString built = s.database(QStringLiteral("stand1.fdb"));
    createDatabase(built, s.dir());
    // This row and the next have the same name. That is allowed at level 1, but the UNIQUE key of
    // the second case cannot be built over them.
    Connection(built).exec(QStringLiteral("insert into A (N, NAME) values (1, 'x')"));
    Connection(built).exec(QStringLiteral("insert into A (N, NAME) values (2, 'x')"));

    struct Case {
        const char* name;
        const char* file;  // written for level 2
        const char* text;
        int level;  // of the database
        // file and line in the schema; where a case names none, the error must name the database
        // file instead
        const char* where;
        // a part of the message is enough
        const char* message;
    };
    const Case cases[] = {
        {"a statement fails", "01_a/procedures.sql",
         "SET TERM ^ ;\n\nCREATE PROCEDURE P AS BEGIN NICHTS; END^\nSET TERM ; ^\n", 1,
         "schema/01_a/procedures.sql:3", "Token unknown"},
        {"a key fails on the rows at commit", "01_a/constraints.sql",
         "-- names are unique\nALTER TABLE A ADD CONSTRAINT UQ_A_NAME UNIQUE (NAME);\n", 1,
         "schema/01_a/constraints.sql:2", "UQ_A_NAME"},
        {"the database is newer", "01_a/constraints.sql", "", 9, "", "Stand 9"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh folder at level 2 for each case, so no file of the case before is left in it.
        FixtureSchema v2(2);
        // The column NEU and the table NEU are valid changes. They give the failing upgrade
        // something to undo, and the checks at the end look for them.
        v2.write(QStringLiteral("01_a/tables.sql"),
                 QString::fromLatin1(mv::schema::testing::kUpdateLog)
                     + QStringLiteral("CREATE TABLE A (N INTEGER NOT NULL, NAME VARCHAR(10), NEU INTEGER);\n"
                                      "CREATE TABLE NEU (N INTEGER);\n"));
        v2.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
        v2.write(QString::fromLatin1(k.file), QString::fromUtf8(k.text));
        const QString db = v2.database(QStringLiteral("kopie.fdb"));
        // The temporary connections that filled the built database are closed by now, so its file
        // can be copied.
        ASSERT_TRUE(QFile::copy(built, db));
        // The highest number in UPDATEPROTOKOLL counts as the level, so one more row with 9 makes
        // the copy newer than the schema's 2.
        if (k.level != 1)
            Connection(db).exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR) values (%1)").arg(k.level));
        try {
            upgradeDatabase(db, v2.dir());
            // Reached only if no exception came. EXPECT_THROW would not do here, because the place
            // and the message of the error are checked as well.
            ADD_FAILURE() << "no error";
        } catch (const SchemaError& e) {
            EXPECT_EQ(e.where(), *k.where ? QString::fromLatin1(k.where) : db);
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(k.message))) << qPrintable(e.message());
        }
        const QStringList nothing =
            Connection(db).rows(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'NEU'"));
        EXPECT_EQ(nothing, QStringList{"0"});
        // Still 1, or the 9 written above: a failed run must not log level 2.
        EXPECT_EQ(Connection(db).value(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")),
                  QString::number(k.level));
        // The two are N and NAME; a third would be the NEU of level 2.
        EXPECT_EQ(Connection(db).value(QStringLiteral("select count(*) from rdb$relation_fields "
                                                      "where rdb$relation_name = 'A'")),
                  QStringLiteral("2"));
    }
}

// A changed column type comes with a step of its level: the step runs on a
// database below that level and keeps its rows; a database at the level,
// or one whose column already has the type, is left alone; a step file
// without a level or with another statement is refused.
TEST(SchemaUpgrade, ATypeChangeOfALevelRunsOnOlderDatabasesOnly)
{
    ColumnSchema s;
    s.schema.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    s.write(QStringLiteral(", TEXT VARCHAR(10), ZAHL INTEGER"), QString());
    createDatabase(s.db, s.schema.dir());
    Connection(s.db).exec(QStringLiteral("insert into A (N, TEXT, ZAHL) values (1, 'eins', 7)"));
    const QString stand1 = s.schema.database(QStringLiteral("stand1.fdb"));
    // Kept at level 1 with its row as the start for the parts further down, since s.db itself is
    // about to be upgraded.
    ASSERT_TRUE(QFile::copy(s.db, stand1));

    s.schema.setLevel(2);
    // A type change stands in two places: the tables file gives the type a new database gets, the
    // step below takes an older one there.
    s.write(QStringLiteral(", TEXT VARCHAR(20), ZAHL BIGINT"), QString());
    // One statement is written with COLUMN and one without it; both forms have to be understood.
    s.schema.write(QStringLiteral("01_a/upgrade_2_breiter.sql"),
                   QStringLiteral("-- longer texts, larger numbers\n"
                                  "ALTER TABLE A ALTER COLUMN TEXT TYPE VARCHAR(20);\nALTER TABLE A ALTER ZAHL TYPE BIGINT;\n"));
    const UpgradeResult r = upgradeDatabase(s.db, s.schema.dir());
    EXPECT_EQ(r.changes, (QStringList{QStringLiteral("Spalte A.TEXT: Typ VARCHAR(20) wie im Schema (vorher VARCHAR(10))"),
                                      QStringLiteral("Spalte A.ZAHL: Typ BIGINT wie im Schema (vorher INTEGER)")}));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    {
        Connection c(s.db);
        EXPECT_EQ(c.rows(QStringLiteral("select N, TEXT, ZAHL from A")), QStringList{"1|eins|7"});
        // The text has exactly 20 characters and the number is beyond the INTEGER maximum of
        // 2147483647, so the row fits only if both columns really have their new types.
        c.exec(QStringLiteral("insert into A (N, TEXT, ZAHL) values (2, 'zwanzig Zeichen lang', 9000000000)"));
        EXPECT_EQ(c.value(QStringLiteral("select max(TAETIGKEITNR) from UPDATEPROTOKOLL")), QStringLiteral("2"));
    }
    EXPECT_FALSE(upgradeDatabase(s.db, s.schema.dir()).changed());

    // at level 2 already: a type changed back by hand is reported, not forced
    const QString handarbeit = s.schema.database(QStringLiteral("hand.fdb"));
    ASSERT_TRUE(QFile::copy(stand1, handarbeit));
    // The log now says level 2 while the columns still have the types of level 1, so the step of
    // level 2 is no longer due.
    Connection(handarbeit).exec(QStringLiteral("insert into UPDATEPROTOKOLL (TAETIGKEITNR) values (2)"));
    const UpgradeResult h = upgradeDatabase(handarbeit, s.schema.dir());
    EXPECT_FALSE(h.changed()) << qPrintable(h.changes.join(QLatin1Char('\n')));
    // One notice is for TEXT and one for ZAHL.
    EXPECT_EQ(h.notices.size(), 2);

    // Two step files that must be refused: the name of the first holds no level after upgrade_,
    // the second has a level but sets a value with an UPDATE.
    for (const auto& [datei, text, meldung] :
         {std::tuple{"01_a/upgrade_breiter.sql", "ALTER TABLE A ALTER TEXT TYPE VARCHAR(20);\n", "nennt keinen Stand"},
          std::tuple{"01_a/upgrade_3_x.sql", "UPDATE A SET TEXT = 'x';\n", "nur ALTER TABLE"}}) {
        SCOPED_TRACE(datei);
        // The valid step goes, so that the error can come only from the file under test. In the
        // second round it is gone already.
        s.schema.remove(QStringLiteral("01_a/upgrade_2_breiter.sql"));
        s.schema.write(QString::fromLatin1(datei), QString::fromLatin1(text));
        const QString db = s.schema.database(QStringLiteral("fehler.fdb"));
        // The first round leaves its fehler.fdb behind, and QFile::copy() would not overwrite it.
        QFile::remove(db);
        ASSERT_TRUE(QFile::copy(stand1, db));
        try {
            upgradeDatabase(db, s.schema.dir());
            ADD_FAILURE() << "no error";
        } catch (const SchemaError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(meldung))) << qPrintable(e.message());
        }
        // Otherwise the second round would meet the first bad file as well and could fail for the
        // wrong reason.
        s.schema.remove(QString::fromLatin1(datei));
    }
}

// A database of level 1, where the planning system's mark of cost centres
// and staff holds 10 characters and cuts "Aktualisieren": the upgrade widens
// both columns and keeps the rows.
TEST_F(ProjectUpgrade, TheMarkOfThePlanningSystemIsWidenedOnAnOlderDatabase)
{
    // The copy comes from the project's own schema set back to level 1, so the test runs the real
    // step file and not one made up for it.
    const QString db = kopieDerAelterenDatenbank();
    {
        Connection c(db);
        c.exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, PLANFAUSERKZ) values (10, 'Laser', 'OK')"));
        c.exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, PLANFAUSERKZ) values (7, 7, 'Meier', 'OK')"));
        // "Aktualisieren" has 13 characters and does not fit into 10. This shows that the copy
        // really is of the older kind, and the failed update leaves OK in the row.
        EXPECT_THROW(c.exec(QStringLiteral("update KOSTENST set PLANFAUSERKZ = 'Aktualisieren'")), std::exception);
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    for (const char* change : {"Spalte KOSTENST.PLANFAUSERKZ: Typ VARCHAR(20) wie im Schema (vorher VARCHAR(10))",
                               "Spalte PERSONAL.PLANFAUSERKZ: Typ VARCHAR(20) wie im Schema (vorher VARCHAR(10))"})
        EXPECT_TRUE(r.changes.contains(QString::fromUtf8(change))) << change << qPrintable(r.changes.join('\n'));
    // The upgrade goes from level 1 to the current level and so through the changes of the other
    // levels as well. A notice would tell of a difference it could not remove there either.
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    Connection c(db);
    EXPECT_EQ(c.rows(QStringLiteral("select KOSTENSTNR, KOSTBEZ, PLANFAUSERKZ from KOSTENST")), QStringList{"10|Laser|OK"});
    EXPECT_EQ(c.rows(QStringLiteral("select NR, NACHNAME, PLANFAUSERKZ from PERSONAL")), QStringList{"7|Meier|OK"});
    // The same update that failed before the upgrade must pass now.
    c.exec(QStringLiteral("update KOSTENST set PLANFAUSERKZ = 'Aktualisieren'"));
    c.exec(QStringLiteral("update PERSONAL set PLANFAUSERKZ = 'Aktualisieren'"));
    EXPECT_EQ(c.value(QStringLiteral("select PLANFAUSERKZ from PERSONAL")), QStringLiteral("Aktualisieren"));
    // Compares more than the two columns: tables, procedures, triggers, keys and the rest must
    // match a current database too.
    EXPECT_EQ(design(db), design(m_reference));
}

// An older database, where a mail type's assignment to an account holds 20
// characters of its name: the upgrade widens it to the 30 of the names and
// keeps the rows.
TEST_F(ProjectUpgrade, TheMailTypeOfAnAssignmentIsWidenedOnAnOlderDatabase)
{
    const QString db = kopieDerAelterenDatenbank();
    const QString lang = QStringLiteral("Auftragsbestaetigung Ausland");  // 28 characters
    {
        Connection c(db);
        c.exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, DEFAULT_KONTO) values (1, 'Rechnung', 'N')"));
        // 28 characters do not fit into 20. The update has no WHERE, as the table holds just the
        // row inserted above.
        EXPECT_THROW(c.exec(QStringLiteral("update SYSTEM_EMAIL_TYP set TYP = '%1'").arg(lang)), std::exception);
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte SYSTEM_EMAIL_TYP.TYP: Typ VARCHAR(30) wie im Schema (vorher "
                                                  "VARCHAR(20))")))
        << qPrintable(r.changes.join('\n'));
    Connection c(db);
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, TYP from SYSTEM_EMAIL_TYP")), QStringList{"1|Rechnung"});
    // The 28 characters are within the 30 of the widened column.
    c.exec(QStringLiteral("update SYSTEM_EMAIL_TYP set TYP = '%1'").arg(lang));
    EXPECT_EQ(c.value(QStringLiteral("select TYP from SYSTEM_EMAIL_TYP")), lang);
    EXPECT_EQ(design(db), design(m_reference));
}

// "ALTER SEQUENCE g RESTART WITH n" in the schema: the next number handed out
// is n, in a new database and in an upgraded one alike (Firebird 3 run
// as it stands would hand out n + 1).
TEST(SchemaUpgrade, ASequenceRestartedWithNHandsOutNNext)
{
    FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLog)
                                                  + QStringLiteral("CREATE SEQUENCE GEN_A;\n"));
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    // Built before data.sql is written, so in this database the sequence has not been restarted
    // yet.
    const QString alt = s.database(QStringLiteral("alt.fdb"));
    createDatabase(alt, s.dir());

    s.setLevel(2);
    s.write(QStringLiteral("01_a/data.sql"), QStringLiteral("ALTER SEQUENCE GEN_A RESTART WITH 12;\n"));
    const QString neu = s.database(QStringLiteral("neu.fdb"));
    // Created straight at level 2, as the counterpart to the upgraded one.
    createDatabase(neu, s.dir());
    const UpgradeResult r = upgradeDatabase(alt, s.dir());
    // The stored value lies one below the number wanted: "next value" adds 1 before it answers, so
    // RESTART WITH 12 becomes 11.
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Generator GEN_A auf 11 gesetzt"))) << qPrintable(r.changes.join('\n'));
    // Asking for the next value moves the sequence, so each database is asked just once.
    for (const QString& db : {neu, alt}) {
        SCOPED_TRACE(db.toStdString());
        EXPECT_EQ(Connection(db).value(QStringLiteral("select next value for GEN_A from rdb$database")),
                  QStringLiteral("12"));
    }
}

// A step that makes a text blob a number goes through a column of the new
// type: whole numbers are kept (blanks around them too), other texts become
// NULL, and the column keeps its place. A column of the new type left by a
// run that failed after it was added is taken as it is.
TEST(SchemaUpgrade, ATextBlobBecomesANumberKeepingItsWholeNumbers)
{
    for (const bool halbFertig : {false, true}) {
        SCOPED_TRACE(halbFertig ? "after a failed run" : "first run");
        // A new folder and database for each round, so the second does not start from an upgraded
        // one.
        ColumnSchema s;
        s.schema.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
        s.write(QStringLiteral(", GRUND BLOB SUB_TYPE TEXT, ZAHL INTEGER"), QString());
        createDatabase(s.db, s.schema.dir());
        {
            Connection c(s.db);
            int n = 0;
            // The list mixes whole numbers with other texts, null and a number too large for
            // INTEGER. The first arg() fills both %1 with the running number, so ZAHL repeats N
            // and shows that the values stay in their rows.
            for (const char* grund : {"'12'", "' 7 '", "'-3'", "'Grat'", "null", "'99999999999'", "'1.5'"})
                c.exec(QStringLiteral("insert into A (N, GRUND, ZAHL) values (%1, %2, %1)").arg(++n).arg(QLatin1String(grund)));
            // MV$GRUND is the name of the helper column that the conversion uses. Added by hand
            // here, it stands for a run that broke off after that point.
            if (halbFertig)
                c.exec(QStringLiteral("alter table A add MV$GRUND integer"));
        }
        s.schema.setLevel(2);
        s.write(QStringLiteral(", GRUND INTEGER, ZAHL INTEGER"), QString());
        s.schema.write(QStringLiteral("01_a/upgrade_2_grund.sql"), QStringLiteral("ALTER TABLE A ALTER GRUND TYPE INTEGER;\n"));
        const UpgradeResult r = upgradeDatabase(s.db, s.schema.dir());
        EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte A.GRUND: Typ INTEGER wie im Schema (vorher BLOB SUB_TYPE "
                                                      "TEXT)")))
            << qPrintable(r.changes.join('\n'));
        EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join('\n'));
        Connection c(s.db);
        // Row 2 loses its blanks and row 3 keeps its sign. Rows 4, 6 and 7 become null: Grat is no
        // number, 99999999999 exceeds 2147483647, and 1.5 is not whole. Row 5 was null before.
        EXPECT_EQ(c.rows(QStringLiteral("select N, GRUND, ZAHL from A order by N")),
                  (QStringList{"1|12|1", "2|7|2", "3|-3|3", "4|<null>|4", "5|<null>|5", "6|<null>|6", "7|<null>|7"}));
        // An added column goes to the end of its table, so GRUND in second place shows that the
        // position was restored. The list also shows that no MV$GRUND is left.
        EXPECT_EQ(c.rows(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = "
                                        "'A' order by rdb$field_position")),
                  (QStringList{"N", "GRUND", "ZAHL"}));
        EXPECT_FALSE(upgradeDatabase(s.db, s.schema.dir()).changed());
    }
}

// An older database, where a complaint's reason is a text (and the quality
// area with the reason's step is not there yet): the upgrade makes it the
// reason's number and keeps the rows.
TEST_F(ProjectUpgrade, TheComplaintReasonBecomesANumberOnAnOlderDatabase)
{
    const QString db = kopieDerAelterenDatenbank();
    {
        Connection c(db);
        // The reason '3' is a number written as text, the one in the next row is a word, so both
        // outcomes of the conversion are covered.
        c.exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, GRUND, PROBLEM) values (1, 800, 1, '3', "
                              "'Grat')"));
        c.exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, GRUND, PROBLEM) values (2, 800, 2, "
                              "'Maßfehler', 'zu kurz')"));
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    // Searches for the start of the entry and leaves open what follows BLOB. The count of 1 rules
    // out a second report of the same conversion.
    EXPECT_EQ(r.changes.filter(QStringLiteral("Spalte REKLAMATION.GRUND: Typ INTEGER wie im Schema (vorher BLOB")).size(), 1)
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    Connection c(db);
    // The word given as reason is lost, since an INTEGER column cannot hold it; the description in
    // PROBLEM stays.
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, GRUND, PROBLEM from REKLAMATION order by NUMMER")),
              (QStringList{"1|3|Grat", "2|<null>|zu kurz"}));
    // This covers the quality area too: the older schema was written without its folder, so the
    // upgrade had to add it.
    EXPECT_EQ(design(db), design(m_reference));
}

// An older database, where the outbox's order number EMAIL_NUMMER is an
// integer and cannot hold "{MV_10234}": the upgrade turns it into text and
// keeps the rows.
TEST_F(ProjectUpgrade, TheOutboxOrderNumberBecomesTextOnAnOlderDatabase)
{
    const QString db = kopieDerAelterenDatenbank();
    {
        Connection c(db);
        // A plain number fits the INTEGER column and must read back with the same digits once the
        // column holds text.
        c.exec(QStringLiteral("insert into MAILVERSAND (NUMMER, EMAIL_NUMMER, BELEGNUMMER) values (1, 10234, 4711)"));
        // Braces and letters cannot be converted to an INTEGER, so Firebird rejects the statement.
        EXPECT_THROW(c.exec(QStringLiteral("update MAILVERSAND set EMAIL_NUMMER = '{MV_10234}'")), std::exception);
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    // The new type is reported by the name of its domain, the former one by its plain type.
    EXPECT_TRUE(r.changes.contains(
        QStringLiteral("Spalte MAILVERSAND.EMAIL_NUMMER: Typ D_EMAIL_NUMMER wie im Schema (vorher INTEGER)")))
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    Connection c(db);
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, EMAIL_NUMMER, BELEGNUMMER from MAILVERSAND")),
              QStringList{"1|10234|4711"});
    c.exec(QStringLiteral("update MAILVERSAND set EMAIL_NUMMER = '{MV_10234}'"));
    EXPECT_EQ(c.value(QStringLiteral("select EMAIL_NUMMER from MAILVERSAND")), QStringLiteral("{MV_10234}"));
    EXPECT_EQ(design(db), design(m_reference));
}

// A step that makes a short text a text blob goes through a column of the
// new type as well: the texts are kept, NULL stays NULL, the column keeps its
// place, and a second run changes nothing.
TEST(SchemaUpgrade, AShortTextBecomesATextBlobKeepingItsTexts)
{
    ColumnSchema s;
    s.schema.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    s.write(QStringLiteral(", NOTIZ VARCHAR(250), ZAHL INTEGER"), QString());
    createDatabase(s.db, s.schema.dir());
    {
        Connection c(s.db);
        // The umlaut shows whether the character set survives the way from VARCHAR to the blob.
        c.exec(QStringLiteral("insert into A (N, NOTIZ, ZAHL) values (1, 'Rückruf bis Freitag', 1)"));
        c.exec(QStringLiteral("insert into A (N, NOTIZ, ZAHL) values (2, null, 2)"));
    }
    s.schema.setLevel(2);
    s.write(QStringLiteral(", NOTIZ BLOB SUB_TYPE TEXT, ZAHL INTEGER"), QString());
    // The sub type has to be named: without it Firebird would make a binary blob and not a text.
    s.schema.write(QStringLiteral("01_a/upgrade_2_notiz.sql"),
                   QStringLiteral("ALTER TABLE A ALTER NOTIZ TYPE BLOB SUB_TYPE TEXT;\n"));
    const UpgradeResult r = upgradeDatabase(s.db, s.schema.dir());
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte A.NOTIZ: Typ BLOB SUB_TYPE TEXT wie im Schema (vorher "
                                                  "VARCHAR(250))")))
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join('\n'));
    Connection c(s.db);
    EXPECT_EQ(c.rows(QStringLiteral("select N, NOTIZ, ZAHL from A order by N")),
              (QStringList{"1|Rückruf bis Freitag|1", "2|<null>|2"}));
    // NOTIZ between N and ZAHL means that the new column was moved to the place of the old one and
    // took over its name.
    EXPECT_EQ(c.rows(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = "
                                    "'A' order by rdb$field_position")),
              (QStringList{"N", "NOTIZ", "ZAHL"}));
    // 300 characters would not have fitted into VARCHAR(250), so the new type is really in use.
    c.exec(QStringLiteral("update A set NOTIZ = '%1' where N = 2").arg(QString(300, QLatin1Char('x'))));
    EXPECT_FALSE(upgradeDatabase(s.db, s.schema.dir()).changed());
}

// An older database, where a filed document's note is VARCHAR(250): the
// upgrade makes it a text blob and keeps the notes.
TEST_F(ProjectUpgrade, AFiledDocumentsNoteBecomesATextBlobOnAnOlderDatabase)
{
    // The column is declared in a file of 03_admin while its step lies in 17_documents, so this
    // also covers a step that works on a table from another folder.
    const QString db = kopieDerAelterenDatenbank();
    // The temporary connection is closed again before the upgrade opens the file.
    Connection(db).exec(QStringLiteral("insert into DOKUMENTE (NUMMER, DOKUBEZ, HINWEISTEXT) values (1, 'Notiz', "
                                       "'Rückruf bis Freitag')"));
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    EXPECT_TRUE(r.changes.contains(
        QStringLiteral("Spalte DOKUMENTE.HINWEISTEXT: Typ BLOB SUB_TYPE TEXT wie im Schema (vorher VARCHAR(250))")))
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    Connection c(db);
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, HINWEISTEXT from DOKUMENTE")), QStringList{"1|Rückruf bis Freitag"});
    EXPECT_EQ(design(db), design(m_reference));
}

// An older database, where an output preset's export folder, a report
// document's file and the nesting program's folders hold 100 characters: the
// upgrade widens them, keeps the rows, and a longer path is stored whole.
TEST_F(ProjectUpgrade, PathsOfTheUserAreWidenedOnAnOlderDatabase)
{
    const QString db = kopieDerAelterenDatenbank();
    // 221 characters in all, 21 of folder names and 200 to fill: too long for the former 100 and
    // well within 1000.
    const QString lang = QStringLiteral("/home/anna/Dokumente/") + QString(200, QLatin1Char('x'));
    {
        Connection c(db);
        c.exec(QStringLiteral("insert into REPORTLISTE (NUMMER, EXPORTVERZEICHNIS) values (1, '/export')"));
        // SYSTEM has its row already, so it is updated, while REPORTLISTE gets a new one.
        c.exec(QStringLiteral("update SYSTEM set TRUMPF_LST_VERZEICHNIS = '/tops/lst'"));
        // The failed update leaves '/export' in the row, which is read back after the upgrade.
        EXPECT_THROW(c.exec(QStringLiteral("update REPORTLISTE set EXPORTVERZEICHNIS = '%1'").arg(lang)), std::exception);
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    // Names one of the widened columns. The others are covered by the empty notices, the long
    // updates below and the comparison of the designs.
    EXPECT_TRUE(r.changes.contains(
        QStringLiteral("Spalte REPORTLISTE.EXPORTVERZEICHNIS: Typ VARCHAR(1000) wie im Schema (vorher VARCHAR(100))")))
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    Connection c(db);
    EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, EXPORTVERZEICHNIS from REPORTLISTE")), QStringList{"1|/export"});
    EXPECT_EQ(c.value(QStringLiteral("select first 1 TRUMPF_LST_VERZEICHNIS from SYSTEM")), QStringLiteral("/tops/lst"));
    // One arg() call replaces every %1 of a statement, so the long path goes into all six columns
    // of SYSTEM at once. They are the six that aelterenOrdnerSchreiben() set back to 100
    // characters.
    for (const char* sql : {"update REPORTLISTE set EXPORTVERZEICHNIS = '%1'", "update SYSTEM set TRUMPF_LST_VERZEICHNIS = '%1', "
                            "UEBERGABE_PFAD_AUFTRAG_TOPS = '%1', TRUMPF_WURZELVERZEICHNIS = '%1', "
                            "TRUMPF_TAFEL_PFADNAME = '%1', UEBERGABE_DATEI_AUFTRAG_TOPS = '%1', PFADEINRICHTEPLAN = '%1'"})
        c.exec(QString::fromLatin1(sql).arg(lang));
    // the history of an output keeps its file's whole path
    c.exec(QStringLiteral("execute procedure DOKUMENTE_RAVE_INS(1, '4711', 'Drucker', '%1', 'PDF', 'anna', null, null)")
               .arg(lang));
    // The row was written by the procedure and not by an insert, because its parameter has to be
    // wide enough as well as the column.
    EXPECT_EQ(c.value(QStringLiteral("select DATEINAME from DOKUMENTE_RAVE")), lang);
    EXPECT_EQ(design(db), design(m_reference));
}

// An older database still holds the mail accounts' scrambled passwords,
// which every login can read: the upgrade empties the column and keeps the
// accounts; from then on no password is stored there.
TEST_F(ProjectUpgrade, TheMailAccountsPasswordsAreEmptiedOnAnOlderDatabase)
{
    const QString db = kopieDerAelterenDatenbank();
    // The password is stored only because the older schema was written without
    // triggers_email_konten.sql.
    Connection(db).exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, "
                                       "EMAIL_BENUTZERNAME, EMAIL_PASSWORT) values (7, 'Rechnung', "
                                       "'rechnung@example.org', 'rechnung', 'Xq3!vZ')"));
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte SYSTEM_EMAIL.EMAIL_PASSWORT geleert (1 Zeile(n))")))
        << qPrintable(r.changes.join('\n'));
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join(QLatin1Char('\n')));
    {
        Connection c(db);
        // The coalesce shows null as '-', so an emptied password can be told from one set to an
        // empty text.
        EXPECT_EQ(c.rows(QStringLiteral("select NUMMER, EMAIL_KONTONAME, EMAIL_BENUTZERNAME, "
                                        "coalesce(EMAIL_PASSWORT, '-') from SYSTEM_EMAIL")),
                  QStringList{"7|Rechnung|rechnung|-"});
        // a program that still writes one (an older version) stores nothing
        c.exec(QStringLiteral("update SYSTEM_EMAIL set EMAIL_PASSWORT = 'neu'"));
        // Both ways of writing are tried: the update above on the existing account and this insert
        // of a new one.
        c.exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_PASSWORT) values (8, 'B', 'x')"));
        // count() of a column skips nulls: there are two accounts now, and 0 means that neither
        // has a password.
        EXPECT_EQ(c.value(QStringLiteral("select count(EMAIL_PASSWORT) from SYSTEM_EMAIL")), QStringLiteral("0"));
    }
    // Had one of the two writes been stored, this run would have had to empty the column again and
    // report a change.
    EXPECT_FALSE(upgradeDatabase(db, schemaDir(), {}, m_reference).changed());
    EXPECT_EQ(design(db), design(m_reference));
}

// An older database holds goods receipts valued at the price of one unit
// beside withdrawals valued at their whole quantity: the upgrade turns the
// receipts' values into the value of their quantity once, and leaves every
// other movement as it is.
TEST_F(ProjectUpgrade, AGoodsReceiptCarriesTheValueOfItsQuantityAfterTheUpgrade)
{
    const QString db = kopieDerAelterenDatenbank();
    {
        Connection c(db);
        // Row 1 is the one to convert, 10 pieces at the price of 1.98 each. Row 2 is a withdrawal
        // with a negative quantity, row 3 has another remark and must keep its value, and row 4
        // resembles row 1 but is valued at 0.
        for (const char* zeile : {"(1, 'M', '7', 10, 1.98, 'L', 'WE-Lief. LS-1 ')",
                                  "(2, 'M', '7', -4, 32, 'K', 'Auftrag 26003')",
                                  "(3, 'A', 'W-1', 200, 440, 'L', 'Wareneingang')",
                                  "(4, 'A', 'W-1', 5, 0, 'L', 'WE-Lief. LS-2 ')"})
            c.exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BEMERKUNG) "
                                  "values %1")
                       .arg(QLatin1String(zeile)));
    }
    const UpgradeResult r = upgradeDatabase(db, schemaDir(), {}, m_reference);
    EXPECT_EQ(r.levelBefore, kAelterStand);
    // Only row 1 is counted; the receipt with the value 0 does not show up as converted.
    EXPECT_TRUE(r.changes.contains(QStringLiteral("Spalte LAGERBEW.WERT umgerechnet (1 Zeile(n))")))
        << qPrintable(r.changes.join('\n'));
    // The values are in hundredths. Row 1 becomes 10 times 1.98, which is 19.80 and so 1980; the
    // others are their former values, 32 as 3200, 440 as 44000 and 0.
    const QStringList nachher{"1|1980", "2|3200", "3|44000", "4|0"};
    // Opens a new connection at each call, so it reads what the upgrade has committed. Whole
    // hundredths make the comparison independent of how a fraction is printed.
    const auto werte = [&db] {
        return Connection(db).rows(
            QStringLiteral("select NUMMER, cast(round(WERT * 100) as integer) from LAGERBEW order by NUMMER"));
    };
    EXPECT_EQ(werte(), nachher);
    // a second upgrade changes nothing
    EXPECT_FALSE(upgradeDatabase(db, schemaDir(), {}, m_reference).changed());
    // A second conversion would have made 198.00 out of 19.80, which would show here as 19800.
    EXPECT_EQ(werte(), nachher);
}
