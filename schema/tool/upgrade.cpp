/*
 * Brings an existing Firebird database up to the state of a schema directory by comparing two
 * catalogues: that of the database and that of a reference database built from the same directory.
 * upgradeDatabase checks the arguments, gets the reference catalogue and hands it to Upgrade,
 * whose run() converts blobs, aligns the structure, then the routines, and last the base rows and
 * the recorded level. The scripts supply the statements to run, while the reference catalogue
 * decides whether they are needed. The current catalogue is shared by the steps and read again
 * after those that change what a later step compares, so their order matters. Differences that are
 * not adjusted become notices, and adjustments become change messages.
 */
#include "schema/tool/upgrade.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/db/database.h"
#include "schema/tool/catalogue.h"
#include "schema/tool/changetriggers.h"
#include "schema/tool/runner.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/script.h"

namespace mv::schema {

namespace {

using Key = std::pair<StatementKind, QString>;

// Accepts null, so the result of a catalogue lookup can go straight in: a missing relation and a
// view both give false.
bool isTable(const RelationInfo* r)
{
    return r && !r->isView();
}

// Gives the noun for the change messages of the kinds that routines() handles; other kinds give an
// empty string.
QString kindText(StatementKind k)
{
    switch (k) {
    case StatementKind::View: return QStringLiteral("Sicht");
    case StatementKind::Procedure: return QStringLiteral("Prozedur");
    case StatementKind::Function: return QStringLiteral("Funktion");
    case StatementKind::Trigger: return QStringLiteral("Trigger");
    default: return QString();
    }
}

// Works on the SQL text of a value, not on its result. insertWhereMissing needs this because such
// an expression yields a new number at each evaluation and so can't identify a row that is already
// there.
bool usesGenerator(const QString& value)
{
    // Blanks before the bracket and between the words may vary: "gen_id (G, 1)" and "next value
    // for G" both match, while a longer name such as MYGEN_ID( does not, because of the word
    // boundary.
    static const QRegularExpression re(QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(value).hasMatch();
}

// Serves one upgrade run: the maps and the result fill up along the way and are not reset, so
// run() is meant to be called once per object.
class Upgrade {
public:
    // Keeps only a reference to the reference catalogue, so the caller's object must outlive this
    // one.
    Upgrade(const QString& path, const QString& dir, const BuildOptions& options, const Catalogue& reference)
        : m_dir(dir), m_ref(reference), m_r(path, options, dir)
    {
    }

    UpgradeResult run(const QString& path)
    {
        // The catalogue has to be read before the level, since only it tells whether
        // UPDATEPROTOKOLL exists to be queried. Without that table levelBefore keeps its initial
        // value.
        m_before = readCatalogue(m_r);
        m_cur = m_before;
        m_result.level = schemaLevel(m_dir);
        if (isTable(m_cur.relation(QStringLiteral("UPDATEPROTOKOLL"))))
            m_result.levelBefore =
                m_r.scalar(QStringLiteral("select coalesce(max(TAETIGKEITNR), 0) from UPDATEPROTOKOLL")).toInt();
        // Comes before the first writing step, so a database newer than the schema is refused
        // untouched. With level 12 in the database and 11 in the schema the run ends here; equal
        // levels go on, and differences are still adjusted.
        if (m_result.levelBefore > m_result.level)
            throw SchemaError(path, QStringLiteral("die Datenbank hat den Stand %1, das Schema erst %2: sie wird nicht "
                                                   "verändert")
                                        .arg(m_result.levelBefore)
                                        .arg(m_result.level));
        blobConversions();
        // blobConversions has replaced columns, so both copies are stale. Read anew, they show the
        // converted types, and typeChanges then finds nothing left to do for those columns.
        m_before = readCatalogue(m_r);
        m_cur = m_before;
        collect();
        structure();
        routines();
        // Commits the structure before the rows are written, because the inserts in baseRows may
        // name columns added just now, which statements can't use until the commit.
        m_r.commitStep();
        baseRows();
        return m_result;
    }

private:
    // the statements and what they declare
    void collect()
    {
        // Reads the phases once and indexes them by declared object, table column and constraint
        // name, so later steps can find the statement belonging to a difference between the
        // catalogues. The maps use emplace: if a name is declared twice, the first statement
        // counts.
        for (const char* phase : kBuildPhases) {
            const QString name = QString::fromLatin1(phase);
            std::vector<ScriptStatement> statements = phaseStatements(m_dir, name);
            for (const ScriptStatement& s : statements) {
                const StatementHead h = headOf(s.sql);
                // Rows, generator values and ALTER TABLE declare no object of their own and stay
                // out of the index; they are still kept in m_phases.
                if (h.kind != StatementKind::Other && !h.name.isEmpty() && h.kind != StatementKind::Insert
                    && h.kind != StatementKind::SetGenerator && h.kind != StatementKind::AlterTable)
                    m_declared.emplace(Key{h.kind, h.name}, s);
                // An ALTER TABLE can declare columns and named constraints as well, so both kinds
                // of statement are searched.
                if (h.kind == StatementKind::Table || h.kind == StatementKind::AlterTable) {
                    for (const ColumnClause& c : declaredColumns(s.sql))
                        m_columns.emplace(std::pair{h.name, c.column}, std::pair{c.clause, s});
                    for (const QString& c : namedConstraints(s.sql))
                        m_constraintPlace.emplace(c, s);
                }
            }
            // The maps hold copies of the statements, so the list can be moved away once the loop
            // over it is done.
            m_phases[name] = std::move(statements);
        }
    }

    // Returns a pointer into m_declared, or null if the scripts don't declare the object. It stays
    // valid because the map is no longer changed after collect().
    const ScriptStatement* declared(StatementKind k, const QString& name) const
    {
        const auto it = m_declared.find(Key{k, name});
        return it == m_declared.end() ? nullptr : &it->second;
    }

    void change(const QString& text) { m_result.changes << text; }
    void notice(const QString& text) { m_result.notices << text; }

    // The queries passed in select the constant 1, so a null result can only mean that no row was
    // found, not that a row held NULL.
    bool anyRow(const QString& sql) { return !m_r.scalar(sql).isNull(); }

    // domains, generators, exceptions, tables, columns, keys and indices
    void structure()
    {
        // Creates what is missing in script order, domains before the tables that may use them.
        // Existing objects are compared by catalogue, and of these only the message of an
        // exception is changed here.
        for (const char* phase : {"domains", "tables", "constraints"}) {
            for (const ScriptStatement& s : m_phases[QString::fromLatin1(phase)]) {
                const StatementHead h = headOf(s.sql);
                switch (h.kind) {
                case StatementKind::Domain:
                    if (!m_cur.domains.count(h.name)) {
                        m_r.run(s);
                        change(QStringLiteral("Domäne %1 angelegt").arg(h.name));
                    } else if (m_ref.domains.count(h.name) && m_cur.domains[h.name] != m_ref.domains.at(h.name)) {
                        notice(QStringLiteral("Domäne %1: in der Datenbank %2, im Schema %3 – nicht geändert")
                                   .arg(h.name, m_cur.domains[h.name], m_ref.domains.at(h.name)));
                    }
                    break;
                case StatementKind::Table:
                    if (!m_cur.relation(h.name)) {
                        m_r.run(s);
                        change(QStringLiteral("Tabelle %1 angelegt").arg(h.name));
                    } else if (m_ref.relation(h.name)
                               && m_cur.relation(h.name)->relationType != m_ref.relation(h.name)->relationType) {
                        notice(QStringLiteral("Tabelle %1: Art der Tabelle weicht vom Schema ab – nicht geändert")
                                   .arg(h.name));
                    }
                    break;
                case StatementKind::Generator:
                    if (!m_cur.generators.count(h.name)) {
                        m_r.run(s);
                        change(QStringLiteral("Generator %1 angelegt").arg(h.name));
                    }
                    break;
                case StatementKind::Exception:
                    if (!m_cur.exceptions.count(h.name)) {
                        m_r.run(s);
                        change(QStringLiteral("Ausnahme %1 angelegt").arg(h.name));
                    } else if (m_ref.exceptions.count(h.name)
                               && m_cur.exceptions[h.name] != m_ref.exceptions.at(h.name)) {
                        // The script's own statement would fail on an exception that exists, so
                        // the text is rebuilt from the reference catalogue. Quotes are doubled for
                        // the SQL literal: "can't" becomes 'can''t'.
                        QString message = m_ref.exceptions.at(h.name);
                        m_r.run(s, QStringLiteral("CREATE OR ALTER EXCEPTION %1 '%2'")
                                       .arg(quoteName(h.name), message.replace(QLatin1Char('\''), QLatin1String("''"))));
                        change(QStringLiteral("Ausnahme %1: Meldung geändert").arg(h.name));
                    }
                    break;
                case StatementKind::Index:
                case StatementKind::AlterTable:
                    break;  // below, from the catalogues
                case StatementKind::Insert:
                case StatementKind::SetGenerator:
                    // Put off until baseRows, since the row may need columns that columns() has
                    // yet to add and that must be committed first.
                    m_deferred.push_back(s);
                    break;
                default:
                    // A kind of statement without a comparison above stops the upgrade instead of
                    // being skipped, so the database can't silently lag behind the script. Whoever
                    // adds a new kind to these phases must add a case here.
                    throw SchemaError(placeOf(m_dir, s),
                                      QStringLiteral("Anweisung kann beim Aktualisieren nicht abgeglichen werden"));
                }
            }
        }
        // Tables created above must be in the catalogue for the type steps; they already have the
        // new types, so those steps pass them by.
        m_cur = readCatalogue(m_r);
        typeChanges();
        m_cur = readCatalogue(m_r);
        // Must follow typeChanges and a fresh catalogue: compareColumn would otherwise report
        // types as different that have just been changed, and would skip the column's default and
        // NOT NULL.
        columns();
        m_cur = readCatalogue(m_r);
        // Needs the columns to be in place, since a key or check added here may refer to a column
        // that columns() has just added.
        constraints();
        indices();
    }

    // The column types the schema changed since the database's level: the
    // files "upgrade_<level>_<name>.sql" of the subsystem folders hold one
    // "ALTER TABLE t ALTER [COLUMN] c TYPE ..." per changed column; those of
    // a level above the database's run, each only where the column exists
    // and its type still differs from the schema's (a column built at the
    // new level, or changed by hand, is left alone).
    void typeChanges()
    {
        const QRegularExpression& file = upgradeFile();
        const QRegularExpression& alter = alterType();
        for (const ScriptStatement& s : phaseStatements(m_dir, QStringLiteral("upgrade"))) {
            // File name and statement form are checked before the level is compared, so a
            // malformed step is an error even for a database that would not need it.
            const QRegularExpressionMatch f = file.match(QFileInfo(s.file).fileName());
            if (!f.hasMatch())
                throw SchemaError(placeOf(m_dir, s), QStringLiteral("der Dateiname nennt keinen Stand "
                                                                    "(upgrade_<Stand>_<Name>.sql)"));
            const QRegularExpressionMatch leer = clearColumn().match(s.sql);
            const QRegularExpressionMatch a = alter.match(s.sql);
            const QRegularExpressionMatch zeilen = rowChange().match(s.sql);
            if (!a.hasMatch() && !leer.hasMatch() && !zeilen.hasMatch())
                throw SchemaError(placeOf(m_dir, s), QStringLiteral("nur ALTER TABLE … ALTER … TYPE oder "
                                                                    "UPDATE … SET … WHERE … ist hier erlaubt"));
            // The database's own level is already done: a file upgrade_12_x.sql is skipped at
            // level 12 and runs at level 11.
            if (f.captured(1).toInt() <= m_result.levelBefore)
                continue;
            // "UPDATE T SET C = NULL WHERE C IS NOT NULL" matches both patterns, so the clearing
            // form has to be excluded here; otherwise it would be put off as a change of values.
            if (zeilen.hasMatch() && !leer.hasMatch()) {
                // stored values of an older meaning: changed once, in the
                // transaction that records the new level
                const RelationInfo* cur = m_cur.relation(zeilen.captured(1).toUpper());
                // Only remembered here. Clearing a column twice does no harm, but converting
                // values twice would, so these statements run in baseRows, together with the level
                // that keeps them from running again.
                if (isTable(cur) && cur->column(zeilen.captured(2).toUpper()))
                    m_rowChanges.push_back(s);
                continue;
            }
            if (leer.hasMatch()) {
                // a column whose values must not stay (a secret moved out of
                // the database): emptied in every row, where it exists
                const QString table = leer.captured(1).toUpper();
                const QString column = leer.captured(2).toUpper();
                const RelationInfo* cur = m_cur.relation(table);
                if (!isTable(cur) || !cur->column(column))
                    continue;
                const int n = m_r.runCounted(s, s.sql, table);
                change(QStringLiteral("Spalte %1.%2 geleert (%3 Zeile(n))").arg(table, column).arg(n));
                continue;
            }
            // The patterns accept lower case, while the lookups are made with upper-case names,
            // hence the conversion of both captures.
            const QString table = a.captured(1).toUpper();
            const QString column = a.captured(2).toUpper();
            const RelationInfo* cur = m_cur.relation(table);
            const RelationInfo* ref = m_ref.relation(table);
            const ColumnInfo* cc = isTable(cur) ? cur->column(column) : nullptr;
            const ColumnInfo* rc = ref ? ref->column(column) : nullptr;
            // Columns missing on either side are left to columns(), and equal types need nothing.
            // Blob conversions have ended up equal by now, so their ALTER, which Firebird would
            // refuse, is never sent.
            if (!cc || !rc || cc->type == rc->type)
                continue;
            m_r.run(s, s.sql, table);
            change(QStringLiteral("Spalte %1.%2: Typ %3 wie im Schema (vorher %4)").arg(table, column, rc->type, cc->type));
        }
    }

    // A step that turns a text blob into a number or a short text, or a
    // short text into a text blob, cannot be an ALTER ... TYPE (Firebird
    // refuses it for blobs): the values go
    // through a column "MV$<column>" of the new type. It is added and
    // committed first (a column added in a transaction is unknown to its
    // statements until the commit); filling it, dropping the blob and naming
    // the new column after it, at the blob's position, belong to the
    // upgrade's one transaction. A run that failed after the first commit
    // leaves the filled-in column only, and the next run fills it again.
    // Numbers keep the texts that are whole numbers (blanks around them
    // allowed) and become NULL otherwise; short texts keep their beginning;
    // a text blob takes the text as it stands.
    void blobConversions()
    {
        // Holds what the second loop needs after the commit: the new type, the SQL expression that
        // computes the value from the old column, and the place in the table. Everything is worked
        // out before the first change.
        struct Conversion {
            ScriptStatement step;
            QString table, column, type, expression;
            int position = 0;
        };
        std::vector<Conversion> todo;
        for (const ScriptStatement& s : phaseStatements(m_dir, QStringLiteral("upgrade"))) {
            const QRegularExpressionMatch f = upgradeFile().match(QFileInfo(s.file).fileName());
            const QRegularExpressionMatch a = alterType().match(s.sql);
            // Runs before typeChanges and so meets steps that have not been checked yet; it passes
            // over those it can't handle and leaves the error message to that method.
            if (!f.hasMatch() || !a.hasMatch() || f.captured(1).toInt() <= m_result.levelBefore)
                continue;  // refused or skipped by typeChanges
            const QString table = a.captured(1).toUpper();
            const QString column = a.captured(2).toUpper();
            const ColumnInfo* cc = isTable(m_cur.relation(table)) ? m_cur.relation(table)->column(column) : nullptr;
            const RelationInfo* ref = m_ref.relation(table);
            const ColumnInfo* rc = ref ? ref->column(column) : nullptr;
            if (!cc || !rc || cc->type == rc->type)
                continue;
            const bool ausBlob = cc->type.startsWith(QLatin1String("BLOB"));
            const bool zuBlob = rc->type.startsWith(QLatin1String("BLOB"));
            // Only a change between blob and non-blob belongs here. If both sides are blobs or
            // neither is, typeChanges runs the ALTER from the file.
            if (ausBlob == zuBlob)
                continue;
            // Only the first 250 characters are looked at for a number, with blanks trimmed at
            // both ends.
            const QString text = QStringLiteral("TRIM(CAST(SUBSTRING(%1 FROM 1 FOR 250) AS VARCHAR(250)))")
                                     .arg(quoteName(column));
            QString expression;
            static const QRegularExpression number(QStringLiteral("^(SMALLINT|INTEGER|BIGINT)$"));
            static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)"));
            if (zuBlob) {
                // a text or number becomes a text blob as it stands
                expression = quoteName(column);
            } else if (number.match(rc->type).hasMatch()) {
                // The digit limit is the longest run that fits the type whatever the digits are,
                // so the CAST can't overflow: 9999 fits a SMALLINT (up to 32767), 999999999 an
                // INTEGER. A text with more digits doesn't match and becomes NULL, such as "12345"
                // for a SMALLINT.
                const int digits = rc->type == QLatin1String("SMALLINT") ? 4 : rc->type == QLatin1String("INTEGER") ? 9 : 18;
                expression = QStringLiteral("CASE WHEN %1 SIMILAR TO '[-+]?[0-9]{1,%2}' THEN CAST(%1 AS %3) END")
                                 .arg(text)
                                 .arg(digits)
                                 .arg(rc->type);
            } else if (const QRegularExpressionMatch v = varchar.match(rc->type); v.hasMatch()) {
                // For VARCHAR(40) this gives CAST(SUBSTRING("C" FROM 1 FOR 40) AS VARCHAR(40));
                // cutting first keeps longer texts from failing the cast.
                expression = QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR %2) AS %3)")
                                 .arg(quoteName(column), v.captured(1), rc->type);
            } else {
                // Thrown while the list is still being built, so no column has been added when an
                // unsupported target type stops the run.
                throw SchemaError(placeOf(m_dir, s), QStringLiteral("ein Textblob wird nur in eine Zahl oder einen "
                                                                    "VARCHAR umgesetzt"));
            }
            // Read now because the old column is dropped later. RDB$FIELD_POSITION counts from 0
            // and ALTER ... POSITION from 1, hence the + 1 below: a stored 2 becomes POSITION 3.
            const int position = m_r.scalar(QStringLiteral("select rdb$field_position from rdb$relation_fields where "
                                                           "rdb$relation_name = '%1' and rdb$field_name = '%2'")
                                                .arg(table, column))
                                     .toInt();
            todo.push_back({s, table, column, rc->type, expression, position + 1});
            change(QStringLiteral("Spalte %1.%2: Typ %3 wie im Schema (vorher %4)").arg(table, column, rc->type, cc->type));
        }
        if (todo.empty())
            return;
        for (const Conversion& c : todo) {
            const QString temp = QStringLiteral("MV$") + c.column;
            // An earlier run that stopped after the commit has left the column behind, and adding
            // it again would fail; it is reused and filled anew.
            if (!isTable(m_cur.relation(c.table)) || !m_cur.relation(c.table)->column(temp))
                m_r.run(c.step, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(quoteName(c.table), quoteName(temp), c.type),
                        c.table);
        }
        // One commit for all added columns, so that the UPDATE statements below can name them.
        m_r.commitStep();
        for (const Conversion& c : todo) {
            const QString temp = quoteName(QStringLiteral("MV$") + c.column);
            const QString t = quoteName(c.table);
            // The order is fixed: the values must be copied before the old column goes, and its
            // name is free for the new column only after the DROP. The position is set last, under
            // the final name.
            m_r.run(c.step, QStringLiteral("UPDATE %1 SET %2 = %3").arg(t, temp, c.expression), c.table);
            m_r.run(c.step, QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, quoteName(c.column)), c.table);
            m_r.run(c.step, QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(t, temp, quoteName(c.column)), c.table);
            m_r.run(c.step, QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(t, quoteName(c.column)).arg(c.position),
                    c.table);
        }
    }

    static const QRegularExpression& upgradeFile()
    {
        // Captures the level: "upgrade_41_texts.sql" gives 41. The underscore after the digits is
        // required.
        static const QRegularExpression re(QStringLiteral("^upgrade_(\\d+)_"));
        return re;
    }
    static const QRegularExpression& clearColumn()
    {
        // The back reference \2 demands that the WHERE tests the column being set. "SET C = NULL
        // WHERE C IS NOT NULL" matches, but "SET C = NULL WHERE ID = 5" does not and counts as a
        // row change instead, since it does not empty the whole column.
        static const QRegularExpression re(
            QStringLiteral("^\\s*UPDATE\\s+\"?([A-Z0-9_$]+)\"?\\s+SET\\s+\"?([A-Z0-9_$]+)\"?\\s*=\\s*NULL"
                           "(?:\\s+WHERE\\s+\"?\\2\"?\\s+IS\\s+NOT\\s+NULL)?\\s*;?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        return re;
    }
    static const QRegularExpression& rowChange()
    {
        // Requires a WHERE, so an UPDATE of every row with a computed value is refused by
        // typeChanges. The dot also matches line breaks because such statements may span several
        // lines. Only the first column after SET is captured, and the checks and messages refer to
        // that one.
        static const QRegularExpression re(
            QStringLiteral("^\\s*UPDATE\\s+\"?([A-Z0-9_$]+)\"?\\s+SET\\s+\"?([A-Z0-9_$]+)\"?\\s*=.+\\sWHERE\\s"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        return re;
    }
    static const QRegularExpression& alterType()
    {
        // Captures table and column and ends after TYPE; the new type in the file is not read, as
        // the comparison uses the type from the reference catalogue.
        static const QRegularExpression re(
            QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?([A-Z0-9_$]+)\"?\\s+ALTER\\s+(?:COLUMN\\s+)?\"?([A-Z0-9_$]+)\"?"
                           "\\s+TYPE\\s"),
            QRegularExpression::CaseInsensitiveOption);
        return re;
    }

    void columns()
    {
        // Goes through the schema's tables only, so tables and columns that exist just in the
        // database are neither dropped nor reported. Views are left to routines().
        for (const auto& [table, ref] : m_ref.relations) {
            const RelationInfo* cur = m_cur.relation(table);
            if (ref.isView() || !isTable(cur))
                continue;
            for (const ColumnInfo& rc : ref.columns) {
                const ColumnInfo* cc = cur->column(rc.name);
                if (!cc)
                    addColumn(table, rc);
                else
                    compareColumn(table, rc, *cc);
            }
        }
    }

    void addColumn(const QString& table, const ColumnInfo& rc)
    {
        const auto decl = m_columns.find({table, rc.name});
        if (decl == m_columns.end()) {
            notice(QStringLiteral("Spalte %1.%2: keine Anweisung im Schema gefunden – nicht ergänzt").arg(table, rc.name));
            return;
        }
        QString clause = decl->second.first;
        // Existing rows would get NULL in the new column and break NOT NULL at once. With a
        // default, or in an empty table, the clause stays whole. Only tables in m_before are asked
        // for rows, so a table created in this run is not queried.
        if (rc.notNull && rc.defaultValue.isEmpty() && m_before.relation(table)
            && anyRow(QStringLiteral("select first 1 1 from %1").arg(quoteName(table)))) {
            clause = withoutNotNull(clause);
            notice(QStringLiteral("Spalte %1.%2 ohne NOT NULL ergänzt: die Tabelle hat Zeilen und die Spalte keinen "
                                  "Vorgabewert")
                       .arg(table, rc.name));
        }
        m_r.run(decl->second.second, QStringLiteral("ALTER TABLE %1 ADD %2").arg(quoteName(table), clause), table);
        change(QStringLiteral("Spalte %1.%2 ergänzt").arg(table, rc.name));
    }

    void compareColumn(const QString& table, const ColumnInfo& rc, const ColumnInfo& cc)
    {
        // With a different type the column is reported and otherwise left alone, since a default
        // or NOT NULL from the schema may not suit the type it has.
        if (rc.type != cc.type) {
            notice(QStringLiteral("Spalte %1.%2: in der Datenbank %3, im Schema %4 – nicht geändert")
                       .arg(table, rc.name, cc.type, rc.type));
            return;
        }
        // A computed column has no default and no NOT NULL of its own to align.
        if (rc.type.startsWith(QLatin1String("COMPUTED BY")))
            return;
        const ScriptStatement place = placeOfTable(table);
        const QString alter = QStringLiteral("ALTER TABLE %1 ALTER %2 ").arg(quoteName(table), quoteName(rc.name));
        // A default that comes from the domain on both sides can't be mended at the column, so one
        // side must have its own. Own default 0 in the database against own default 1 in the
        // schema gives SET DEFAULT 1; if the schema's column has none of its own, DROP DEFAULT
        // lets the domain's apply again.
        if (rc.defaultValue != cc.defaultValue && (rc.ownDefault || cc.ownDefault)) {
            m_r.run(place, alter + (rc.ownDefault ? QStringLiteral("SET DEFAULT ") + rc.defaultValue
                                                  : QStringLiteral("DROP DEFAULT")),
                    table);
            change(QStringLiteral("Spalte %1.%2: Vorgabewert wie im Schema").arg(table, rc.name));
        }
        // Only NOT NULL set at the column itself is compared, not one from the domain. Setting it
        // needs a column without NULLs, so the rows are checked first; dropping it needs no check.
        if (rc.ownNotNull && !cc.ownNotNull) {
            if (anyRow(QStringLiteral("select first 1 1 from %1 where %2 is null")
                           .arg(quoteName(table), quoteName(rc.name)))) {
                notice(QStringLiteral("Spalte %1.%2 hat leere Werte – NOT NULL nicht gesetzt").arg(table, rc.name));
            } else {
                m_r.run(place, alter + QStringLiteral("SET NOT NULL"), table);
                change(QStringLiteral("Spalte %1.%2: NOT NULL gesetzt").arg(table, rc.name));
            }
        } else if (!rc.ownNotNull && cc.ownNotNull) {
            m_r.run(place, alter + QStringLiteral("DROP NOT NULL"), table);
            change(QStringLiteral("Spalte %1.%2: NOT NULL aufgehoben").arg(table, rc.name));
        }
    }

    ScriptStatement placeOfTable(const QString& table) const
    {
        const ScriptStatement* s = declared(StatementKind::Table, table);
        return s ? *s : ScriptStatement{QString(), m_dir, 0};
    }

    void constraints()
    {
        // Keys go first because a foreign key needs the primary or unique key it refers to; adding
        // in catalogue order could fail on a key that is still missing.
        for (const char* type : {"PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"}) {
            for (const ConstraintInfo& rc : m_ref.constraints) {
                if (rc.type != QLatin1String(type))
                    continue;
                const ConstraintInfo* cc = m_cur.match(rc);
                if (!cc) {
                    // A named constraint points to the statement that declares it, others to their
                    // table. Generated names can differ between two databases, so the table's name
                    // is passed along instead.
                    const auto named = m_constraintPlace.find(rc.name);
                    const ScriptStatement place =
                        named != m_constraintPlace.end() ? named->second : placeOfTable(rc.relation);
                    m_r.run(place, QStringLiteral("ALTER TABLE %1 ADD %2").arg(quoteName(rc.relation), rc.clause()),
                            rc.generatedName() ? rc.relation : rc.name);
                    change(QStringLiteral("%1: %2 ergänzt").arg(rc.relation, rc.definition()));
                } else if (cc->definition() != rc.definition()) {
                    notice(QStringLiteral("%1 %2: in der Datenbank %3, im Schema %4 – nicht geändert")
                               .arg(rc.relation, rc.name, cc->definition(), rc.definition()));
                }
            }
        }
    }

    void indices()
    {
        // Starts from the reference catalogue, so an index that exists only in the database stays.
        // One with another definition is reported, not rebuilt.
        for (const auto& [name, ri] : m_ref.indices) {
            const auto cc = m_cur.indices.find(name);
            if (cc == m_cur.indices.end()) {
                const ScriptStatement* s = declared(StatementKind::Index, name);
                if (!s) {
                    notice(QStringLiteral("Index %1: keine Anweisung im Schema gefunden – nicht angelegt").arg(name));
                    continue;
                }
                m_r.run(*s);
                change(QStringLiteral("Index %1 angelegt").arg(name));
            } else if (cc->second.relation != ri.relation || cc->second.definition() != ri.definition()) {
                notice(QStringLiteral("Index %1: in der Datenbank %2 %3, im Schema %4 %5 – nicht geändert")
                           .arg(name, cc->second.relation, cc->second.definition(), ri.relation, ri.definition()));
            }
        }
    }

    // Says whether the routine in the database must be replaced. Missing on either side counts as
    // different, so a new object takes the same path as a changed one. Sources are compared as
    // exact text, so a change in blanks alone is enough.
    bool differs(StatementKind k, const QString& name) const
    {
        switch (k) {
        case StatementKind::View: {
            const RelationInfo* r = m_ref.relation(name);
            const RelationInfo* c = m_cur.relation(name);
            if (!r || !c || c->viewSource != r->viewSource || c->columns.size() != r->columns.size())
                return true;
            // A view's source does not hold the column names from its header, so these are
            // compared one by one in order; the sizes were found equal above, which keeps the
            // index in range.
            for (size_t i = 0; i < r->columns.size(); ++i)
                if (r->columns[i].name != c->columns[i].name)
                    return true;
            return false;
        }
        case StatementKind::Procedure:
        case StatementKind::Function: {
            const auto& ref = k == StatementKind::Procedure ? m_ref.procedures : m_ref.functions;
            const auto& cur = k == StatementKind::Procedure ? m_cur.procedures : m_cur.functions;
            const auto r = ref.find(name);
            const auto c = cur.find(name);
            return r == ref.end() || c == cur.end() || r->second.source != c->second.source
                || r->second.signature != c->second.signature;
        }
        case StatementKind::Trigger: {
            const auto r = m_ref.triggers.find(name);
            const auto c = m_cur.triggers.find(name);
            return r == m_ref.triggers.end() || c == m_cur.triggers.end() || r->second.source != c->second.source
                || r->second.definition != c->second.definition;
        }
        default: return false;
        }
    }

    // Answers from m_cur, that is, as of the last time the catalogue was read, not after each
    // statement run since.
    bool exists(StatementKind k, const QString& name) const
    {
        switch (k) {
        case StatementKind::View: return m_cur.relation(name) != nullptr;
        case StatementKind::Procedure: return m_cur.procedures.count(name) > 0;
        case StatementKind::Function: return m_cur.functions.count(name) > 0;
        case StatementKind::Trigger: return m_cur.triggers.count(name) > 0;
        default: return false;
        }
    }

    // the statements of a phase that differ from the schema
    std::vector<std::pair<ScriptStatement, StatementHead>> differing(const QString& phase,
                                                                     std::initializer_list<StatementKind> kinds)
    {
        std::vector<std::pair<ScriptStatement, StatementHead>> out;
        for (const ScriptStatement& s : m_phases[phase]) {
            const StatementHead h = headOf(s.sql);
            // As in structure(), a statement of an unexpected kind stops the run, because
            // differs() would answer false for it and it would be dropped unnoticed.
            if (std::find(kinds.begin(), kinds.end(), h.kind) == kinds.end())
                throw SchemaError(placeOf(m_dir, s),
                                  QStringLiteral("Anweisung kann beim Aktualisieren nicht abgeglichen werden"));
            if (differs(h.kind, h.name))
                out.emplace_back(s, h);
        }
        return out;
    }

    void apply(const ScriptStatement& s, const StatementHead& h, const QString& sql)
    {
        // Must be asked before the statement runs. Stubs don't disturb the answer, since m_cur is
        // not read again in between: a new procedure is still reported as created.
        const bool existed = exists(h.kind, h.name);
        m_r.run(s, sql, h.name);
        change(QStringLiteral("%1 %2 %3").arg(kindText(h.kind), h.name,
                                              existed ? QStringLiteral("geändert") : QStringLiteral("angelegt")));
    }

    // views, procedures, functions and triggers: in the build's order
    void routines()
    {
        // All three lists are made before anything is changed, from the same state of the
        // catalogue; made later from a fresh one, the stubs would count as the database's state.
        const auto procedures =
            differing(QStringLiteral("procedures"), {StatementKind::Procedure, StatementKind::Function});
        const auto views = differing(QStringLiteral("views"), {StatementKind::View});
        const auto triggers = differing(QStringLiteral("triggers"), {StatementKind::Trigger});
        // Views may use procedures and functions, whose bodies may use views or each other. So the
        // routines first go in as stubs, then come the views, then the full bodies, and last the
        // triggers, which may use all of these. The stubs are not reported as changes.
        for (const auto& [s, h] : procedures)
            m_r.run(s, stubOf(s.sql), h.name);
        for (const auto& [s, h] : views)
            apply(s, h, asCreateOrAlter(s.sql));
        for (const auto& [s, h] : procedures)
            apply(s, h, asCreateOrAlter(s.sql));
        for (const auto& [s, h] : triggers)
            apply(s, h, asCreateOrAlter(s.sql));
        changeTriggersOfTables();
    }

    // the generated trigger of each table that notes the last change of its
    // records, as the schema's database has it, where missing or different
    void changeTriggersOfTables()
    {
        // The scripts' triggers have just been applied, so existence and differences have to be
        // judged from a fresh catalogue.
        m_cur = readCatalogue(m_r);
        const ScriptStatement place = changeTriggerPlace(m_dir);
        for (const GeneratedTrigger& t : changeTriggers(m_ref)) {
            // The list comes from the schema's tables; one that the database doesn't have as a
            // table is passed over, as a trigger can't be created for it.
            if (!isTable(m_cur.relation(t.relation)) || !differs(StatementKind::Trigger, t.name))
                continue;
            const bool existed = exists(StatementKind::Trigger, t.name);
            m_r.run(place, t.sql, t.name);
            change(QStringLiteral("%1 %2 %3").arg(kindText(StatementKind::Trigger), t.name,
                                                  existed ? QStringLiteral("geändert") : QStringLiteral("angelegt")));
        }
    }

    // the base rows where missing, generators raised, the level recorded
    void baseRows()
    {
        // Rows of the structure files come before those of the data phase, as in the scripts' own
        // order.
        std::vector<ScriptStatement> statements = m_deferred;
        for (const ScriptStatement& s : m_phases[QStringLiteral("data")])
            statements.push_back(s);
        std::map<QString, int> added;
        for (const ScriptStatement& s : statements) {
            const StatementHead h = headOf(s.sql);
            if (h.kind == StatementKind::Insert) {
                const QString sql = insertWhereMissing(s);
                if (!sql.isEmpty())
                    added[h.name] += m_r.runCounted(s, sql, h.name);
            } else if (h.kind == StatementKind::SetGenerator) {
                // gen_id with step 0 reads the value without moving the generator.
                const qint64 value =
                    m_r.scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(quoteName(h.name)))
                        .toLongLong();
                // Generators are only raised, since lowering one would hand out numbers already in
                // use: at 500 with 100 in the schema it stays, at 100 with 500 in the schema it is
                // set to 500.
                if (value < h.value) {
                    m_r.run(s, QStringLiteral("SET GENERATOR %1 TO %2").arg(quoteName(h.name)).arg(h.value), h.name);
                    change(QStringLiteral("Generator %1 auf %2 gesetzt").arg(h.name).arg(h.value));
                }
            } else {
                // Any other statement, such as an UPDATE, might overwrite what users have entered,
                // so it is reported and left to them.
                notice(QStringLiteral("%1: nicht angewandt – die Anweisung ändert vorhandene Daten")
                           .arg(placeOf(m_dir, s)));
            }
        }
        // Tables whose rows were all present have an entry with 0 and are not mentioned.
        for (const auto& [table, n] : added)
            if (n > 0)
                change(QStringLiteral("Grunddaten %1: %2 Zeile(n) ergänzt").arg(table).arg(n));
        for (const ScriptStatement& s : m_rowChanges) {
            const QRegularExpressionMatch z = rowChange().match(s.sql);
            const QString table = z.captured(1).toUpper();
            const int n = m_r.runCounted(s, s.sql, table);
            change(QStringLiteral("Spalte %1.%2 umgerechnet (%3 Zeile(n))").arg(table, z.captured(2).toUpper()).arg(n));
        }
        // Recorded last, so a failure further up leaves the old level and the next run takes the
        // upgrade steps again. A run at the same level also adds a line if it changed something.
        if (m_result.changed() || m_result.levelBefore < m_result.level) {
            const ScriptStatement level{QString(), m_dir + QStringLiteral("/LEVEL"), 1};
            m_r.run(level, QStringLiteral("INSERT INTO UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) "
                                          "VALUES (%1, '%1', 'Datenbank aktualisiert')")
                               .arg(m_result.level));
        }
        m_r.commitStep();
    }

    // "INSERT INTO T (...) SELECT ... WHERE NOT EXISTS (the row's key)";
    // empty when the row has no key to look for
    QString insertWhereMissing(const ScriptStatement& s)
    {
        // Turns the script's INSERT into one that can be repeated without doubling the row.
        // Existing rows are recognised by key only and keep their other values, even where these
        // differ from the schema.
        const InsertParts p = insertParts(s.sql);
        const RelationInfo* rel = m_ref.relation(p.table);
        if (!p.ok || !isTable(rel)) {
            notice(QStringLiteral("%1: nicht angewandt – die Form der Zeile ist nicht bekannt").arg(placeOf(m_dir, s)));
            return QString();
        }
        QStringList columns = p.columns;
        // An INSERT without a column list fills the table's columns in order; computed ones take
        // no value and are left out, so that the values line up.
        if (columns.isEmpty()) {
            for (const ColumnInfo& c : rel->columns)
                if (!c.type.startsWith(QLatin1String("COMPUTED BY")))
                    columns << c.name;
        }
        if (columns.size() != p.values.size()) {
            notice(QStringLiteral("%1: nicht angewandt – die Form der Zeile ist nicht bekannt").arg(placeOf(m_dir, s)));
            return QString();
        }
        std::map<QString, QString> value;
        for (qsizetype i = 0; i < columns.size(); ++i)
            value[columns[i]] = p.values[i];
        // A key identifies the row only if the statement gives a value for each of its columns and
        // none is drawn from a generator; otherwise the row would be inserted again at each
        // upgrade.
        auto usable = [&](const QStringList& key) {
            if (key.isEmpty())
                return false;
            for (const QString& c : key)
                if (!value.count(c) || usesGenerator(value[c]))
                    return false;
            return true;
        };
        QStringList key;
        // The primary key is tried first, then the unique keys. If ID comes from GEN_ID but a
        // unique CODE is given as 'A', CODE is used.
        std::vector<QStringList> candidates{m_ref.primaryKey(p.table)};
        for (const QStringList& u : m_ref.uniqueKeys(p.table))
            candidates.push_back(u);
        for (const QStringList& c : candidates) {
            if (usable(c)) {
                key = c;
                break;
            }
        }
        // Without a usable key, the first given column that is neither a blob nor filled by a
        // generator decides. A row with the same value in that column then counts as present.
        for (qsizetype i = 0; key.isEmpty() && i < columns.size(); ++i) {
            const ColumnInfo* c = rel->column(columns[i]);
            if (c && !c->type.startsWith(QLatin1String("BLOB")) && usable({columns[i]}))
                key = QStringList{columns[i]};
        }
        if (key.isEmpty()) {
            notice(QStringLiteral("%1: nicht angewandt – die Zeile hat keinen Schlüssel, an dem sie zu erkennen ist")
                       .arg(placeOf(m_dir, s)));
            return QString();
        }
        QStringList names, conditions;
        for (const QString& c : columns)
            names << quoteName(c);
        // With a plain "=" a NULL in the key would never be equal, so the row would not be found
        // and would be added again; IS NOT DISTINCT FROM treats two NULLs as equal.
        for (const QString& c : key)
            conditions << QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(quoteName(c), value[c]);
        // RDB$DATABASE holds exactly one row, so the SELECT gives one row or none. The texts go in
        // with a single arg() call, so a "%1" inside a value is not replaced.
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
            .arg(quoteName(p.table), names.join(QStringLiteral(", ")), p.values.join(QStringLiteral(", ")),
                 conditions.join(QStringLiteral(" AND ")));
    }

    QString m_dir;
    const Catalogue& m_ref;
    Runner m_r;
    // Read again after the blob conversions; addColumn uses it to tell tables that were there
    // before from those created in this run.
    Catalogue m_before;  // as found
    Catalogue m_cur;     // as changed so far
    UpgradeResult m_result;
    // Filled by collect(); structure(), routines() and baseRows() take their statements from here
    // by phase name.
    std::map<QString, std::vector<ScriptStatement>> m_phases;
    std::map<Key, ScriptStatement> m_declared;
    // From table and column to the column's clause and the statement it stands in; addColumn
    // builds its ALTER TABLE from the clause.
    std::map<std::pair<QString, QString>, std::pair<QString, ScriptStatement>> m_columns;
    std::map<QString, ScriptStatement> m_constraintPlace;
    std::vector<ScriptStatement> m_rowChanges;  // value changes of the upgrade files, run with the level
    std::vector<ScriptStatement> m_deferred;  // rows and generator values of the structure files
};

} // namespace

// A caller may pass the path of a reference database; if it is empty, one is built in a temporary
// directory that disappears when the function returns.
UpgradeResult upgradeDatabase(const QString& path, const QString& dir, const BuildOptions& options,
                              const QString& reference)
{
    if (!QFileInfo::exists(dir + QStringLiteral("/LEVEL")))
        throw SchemaError(dir, QStringLiteral("kein Schema-Verzeichnis (LEVEL fehlt)"));
    // Only a local path can be checked in the file system; with a remote name a wrong path shows
    // when the connection is opened.
    if (!mv::db::Database::isRemoteName(path)) {
        const QFileInfo info(path);
        if (info.isDir())
            throw SchemaError(path, QStringLiteral("ist ein Verzeichnis; bitte den Namen der Datenbankdatei angeben"));
        if (!info.exists())
            throw SchemaError(path, QStringLiteral("Datei existiert nicht"));
    }
    QTemporaryDir scratch;
    QString referencePath = reference;
    if (referencePath.isEmpty()) {
        if (!scratch.isValid())
            throw SchemaError(scratch.path(), QStringLiteral("kein temporäres Verzeichnis für den Vergleich"));
        referencePath = scratch.filePath(QStringLiteral("schema.fdb"));
        createScratchDatabase(referencePath, dir, options);
    }
    Catalogue ref;
    {
        // The inner block ends this Runner before the upgrade starts; from here on only the
        // catalogue read from the reference is needed.
        Runner r(referencePath, options, dir);
        ref = readCatalogue(r);
    }
    Upgrade upgrade(path, dir, options, ref);
    return upgrade.run(path);
}

} // namespace mv::schema
