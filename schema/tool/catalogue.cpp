/*
 * Reads the user objects of a Firebird database from its RDB$ system tables into a Catalogue, and
 * turns types, defaults, keys and parameters into SQL-like text, so that two schemas can be
 * compared as strings. The lookups for character sets and collations are loaded first, because
 * each type text depends on them; after that relations come before their columns, index segments
 * before indices and constraints, and routines before their parameters. Rows are read by position,
 * so the select lists and the offsets handed to the text helpers must change together. The
 * remaining methods search a filled catalogue or write a constraint or index back as SQL.
 */
#include "schema/tool/catalogue.h"

#include <tuple>

#include "schema/tool/runner.h"
#include "schema/tool/script.h"

namespace mv::schema {

namespace {

// System names can come back padded with blanks. Trimming here lets them serve as map keys and
// compare equal; a NULL becomes an empty string, which the callers read as "not set".
QString str(const QVariant& v)
{
    return v.toString().trimmed();
}

// the columns of RDB$FIELDS that make a type, as selected by kTypeColumns
const char* const kTypeColumns = "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, "
                                 "f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_LENGTH, f.RDB$CHARACTER_SET_ID, "
                                 "f.RDB$COLLATION_ID, f.RDB$COMPUTED_SOURCE, f.RDB$DEFAULT_SOURCE, f.RDB$NULL_FLAG";

// Filled by readCatalogue before the first typeText call. A collation id is unique just within its
// character set, hence the pair (character set, collation) as key.
struct Names {
    std::map<int, QString> charsets;
    std::map<std::pair<int, int>, QString> collations;
    QString defaultCharset;
};

// The type of a field as SQL text; `collation` overrides the field's own
// (a column's collation), -1 none.
QString typeText(const QVariantList& row, int at, const Names& names, int collation = -1)
{
    // Offsets from `at` follow the order of kTypeColumns. The last two, at + 9 (default) and at +
    // 10 (null flag), are not used here; the callers read them from the same row.
    const int type = row[at].toInt();
    const int sub = row[at + 1].toInt();
    const int length = row[at + 2].toInt();
    const int scale = row[at + 3].toInt();
    const int precision = row[at + 4].toInt();
    // The length is in bytes, the character length in characters: a VARCHAR(10) with four bytes
    // per character has length 40 but must be written as 10.
    const int charLength = row[at + 5].isNull() ? length : row[at + 5].toInt();
    const int charset = row[at + 6].isNull() ? -1 : row[at + 6].toInt();
    if (collation < 0)
        collation = row[at + 7].isNull() ? 0 : row[at + 7].toInt();
    const QString computed = str(row[at + 8]);
    auto charsetText = [&]() {
        QString t;
        const auto cs = names.charsets.find(charset);
        // The database's default character set is left out, as a declaration without the clause
        // means the same. The text therefore depends on that default.
        if (charset >= 0 && cs != names.charsets.end() && cs->second != names.defaultCharset)
            t += QStringLiteral(" CHARACTER SET ") + cs->second;
        // Collation 0 is the character set's own default and is not written. A column that passes
        // 0 thus also hides the collation of its field.
        const auto co = names.collations.find({charset, collation});
        if (collation > 0 && co != names.collations.end())
            t += QStringLiteral(" COLLATE ") + co->second;
        return t;
    };
    QString out;
    switch (type) {
    case 7:
    case 8:
    case 16:
        // Exact numerics are stored as scaled integers with a negative scale: type 8, sub-type 1,
        // precision 9, scale -2 gives NUMERIC(9,2). A negative scale with sub-type 0 is also
        // written as NUMERIC, since a plain integer name would lose the decimals.
        if (sub == 1 || sub == 2 || scale < 0)
            out = QStringLiteral("%1(%2,%3)")
                      .arg(sub == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                      .arg(precision)
                      .arg(-scale);
        else
            out = type == 7 ? QStringLiteral("SMALLINT") : type == 8 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
        break;
    case 10: out = QStringLiteral("FLOAT"); break;
    case 27: out = QStringLiteral("DOUBLE PRECISION"); break;
    case 12: out = QStringLiteral("DATE"); break;
    case 13: out = QStringLiteral("TIME"); break;
    case 35: out = QStringLiteral("TIMESTAMP"); break;
    case 23: out = QStringLiteral("BOOLEAN"); break;
    case 14: out = QStringLiteral("CHAR(%1)").arg(charLength) + charsetText(); break;
    case 37: out = QStringLiteral("VARCHAR(%1)").arg(charLength) + charsetText(); break;
    case 261:
        out = sub == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") + charsetText()
                       : QStringLiteral("BLOB SUB_TYPE %1").arg(sub);
        break;
    // A type not listed above keeps its raw numbers, so type 24, sub-type 0, length 16 becomes
    // "TYPE 24/0/16". That is no valid SQL, but two different types still compare as different.
    default: out = QStringLiteral("TYPE %1/%2/%3").arg(type).arg(sub).arg(length); break;
    }
    // The expression replaces the type worked out above, so a computed field is compared by its
    // source and not by its resulting type.
    if (!computed.isEmpty())
        out = QStringLiteral("COMPUTED BY ") + computed;
    return out;
}

// "DEFAULT 'x'" as stored -> "'x'"
QString defaultExpression(const QVariant& source)
{
    QString s = str(source);
    // The 7 is the length of DEFAULT. Source stored without the keyword passes through unchanged,
    // and NULL gives an empty string, meaning no default.
    if (s.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        s = s.mid(7).trimmed();
    return s;
}

// Firebird creates a domain named like RDB$12 for each type written inline. Such numbers differ
// between databases, so callers spell out the type instead of using the name.
bool isUserDomain(const QString& name)
{
    return !name.startsWith(QLatin1String("RDB$"));
}

// "[TYPE OF] type|domain [NOT NULL] [DEFAULT x]" of a routine's parameter;
// `at` is where the parameter's own columns start: field source,
// mechanism, null flag, default source, relation, field, then the type columns
QString parameterText(const QVariantList& row, int at, const Names& names)
{
    const QString source = str(row[at]);
    const int mechanism = row[at + 1].toInt();
    const QString relation = str(row[at + 4]);
    QString t;
    // The column reference is tested first, because such a parameter also has a field source that
    // would otherwise be written in its place. Relation CUSTOMER with field NAME gives "TYPE OF
    // COLUMN CUSTOMER.NAME".
    if (!relation.isEmpty())
        t = QStringLiteral("TYPE OF COLUMN ") + relation + QLatin1Char('.') + str(row[at + 5]);
    else if (isUserDomain(source))
        t = (mechanism == 1 ? QStringLiteral("TYPE OF ") : QString()) + source;
    else
        t = typeText(row, at + 6, names);
    // This is the parameter's own null flag. The one of its domain, at + 16, is left alone, since
    // it belongs to the domain's text.
    if (row[at + 2].toInt() == 1)
        t += QStringLiteral(" NOT NULL");
    const QString def = defaultExpression(row[at + 3]);
    if (!def.isEmpty())
        t += QStringLiteral(" DEFAULT ") + def;
    return t;
}

} // namespace

// Exact, case-sensitive search. The pointer leads into `columns` and is invalid once that list
// changes; null means no such column.
const ColumnInfo* RelationInfo::column(const QString& name) const
{
    for (const ColumnInfo& c : columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Leaves out the index name and relation, so a caller that compares definitions must check those
// itself. A unique descending index on A and B gives "UNIQUE DESC (A, B)"; an expression takes the
// place of the column list.
QString IndexInfo::definition() const
{
    QString d;
    if (unique)
        d += QStringLiteral("UNIQUE ");
    if (descending)
        d += QStringLiteral("DESC ");
    if (!expression.isEmpty())
        return d + QStringLiteral("COMPUTED BY ") + expression;
    return d + QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// match() compares the unquoted form, clause() writes the quoted one into SQL. Column order
// counts: UNIQUE (A, B) and UNIQUE (B, A) are different texts. A CHECK returns its stored source,
// whatever `quoted` says.
QString ConstraintInfo::definition(bool quoted) const
{
    auto n = [quoted](const QString& name) { return quoted ? quoteName(name) : name; };
    auto list = [&](const QStringList& names) {
        QStringList out;
        for (const QString& c : names)
            out << n(c);
        return QLatin1Char('(') + out.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    if (type == QLatin1String("CHECK"))
        return check;
    if (type != QLatin1String("FOREIGN KEY"))
        return type + QLatin1Char(' ') + list(columns);
    QString d = QStringLiteral("FOREIGN KEY ") + list(columns) + QStringLiteral(" REFERENCES ") + n(refRelation)
        + QLatin1Char(' ') + list(refColumns);
    // readCatalogue leaves a rule empty for RESTRICT, so a foreign key without rules ends after
    // its referenced columns.
    if (!onUpdate.isEmpty())
        d += QStringLiteral(" ON UPDATE ") + onUpdate;
    if (!onDelete.isEmpty())
        d += QStringLiteral(" ON DELETE ") + onDelete;
    return d;
}

QString ConstraintInfo::clause() const
{
    QString c;
    if (!generatedName())
        c = QStringLiteral("CONSTRAINT ") + quoteName(name) + QLatin1Char(' ');
    c += definition(true);
    // DESC can be written only together with an index name. A descending key PK_T whose index has
    // no name of its own therefore repeats the constraint's name: USING DESC INDEX with PK_T. The
    // direction is not part of definition(), so match() does not see it.
    if (!indexName.isEmpty() || (descending && !generatedName()))
        c += QStringLiteral(" USING ") + (descending ? QStringLiteral("DESC ") : QString()) + QStringLiteral("INDEX ")
            + quoteName(indexName.isEmpty() ? name : indexName);
    return c;
}

const RelationInfo* Catalogue::relation(const QString& name) const
{
    const auto it = relations.find(name);
    return it == relations.end() ? nullptr : &it->second;
}

const ConstraintInfo* Catalogue::match(const ConstraintInfo& c) const
{
    // A hit by name is returned even if the definition differs; the caller has to compare the two.
    // Generated names are skipped, as they say nothing across databases.
    if (!c.generatedName()) {
        for (const ConstraintInfo& o : constraints)
            if (o.name == c.name)
                return &o;
    }
    // Also reached by a named constraint whose name was not found, so a renamed constraint still
    // finds its counterpart. Of several equal ones the first is returned.
    for (const ConstraintInfo& o : constraints)
        if (o.relation == c.relation && o.type == c.type && o.definition() == c.definition())
            return &o;
    return nullptr;
}

// Columns come in key order; an empty list means that the relation has no primary key or is
// unknown.
QStringList Catalogue::primaryKey(const QString& relation) const
{
    for (const ConstraintInfo& c : constraints)
        if (c.relation == relation && c.type == QLatin1String("PRIMARY KEY"))
            return c.columns;
    return {};
}

std::vector<QStringList> Catalogue::uniqueKeys(const QString& relation) const
{
    std::vector<QStringList> out;
    for (const ConstraintInfo& c : constraints)
        if (c.relation == relation && c.type == QLatin1String("UNIQUE"))
            out.push_back(c.columns);
    // `indices` holds no index that backs a constraint, so a UNIQUE constraint is not listed
    // twice. Expression indices have no columns to offer and are passed over. The primary key is
    // not included either; see primaryKey().
    for (const auto& [name, i] : indices)
        if (i.relation == relation && i.unique && i.expression.isEmpty())
            out.push_back(i.columns);
    return out;
}

Catalogue readCatalogue(Runner& r)
{
    Catalogue cat;
    Names names;
    // Must be set before the first typeText call, otherwise the default character set would be
    // spelled out in each text type.
    cat.charset = names.defaultCharset = str(r.scalar(QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")));
    for (const QVariantList& row : r.rows(QStringLiteral("select RDB$CHARACTER_SET_ID, RDB$CHARACTER_SET_NAME from RDB$CHARACTER_SETS")))
        names.charsets[row[0].toInt()] = str(row[1]);
    for (const QVariantList& row :
         r.rows(QStringLiteral("select RDB$CHARACTER_SET_ID, RDB$COLLATION_ID, RDB$COLLATION_NAME from RDB$COLLATIONS")))
        names.collations[{row[0].toInt(), row[1].toInt()}] = str(row[2]);
    const QString types = QString::fromLatin1(kTypeColumns);

    // domains
    for (const QVariantList& row : r.rows(QStringLiteral("select f.RDB$FIELD_NAME, f.RDB$VALIDATION_SOURCE, ") + types
                                          + QStringLiteral(" from RDB$FIELDS f where coalesce(f.RDB$SYSTEM_FLAG, 0) = 0 "
                                                           "and f.RDB$FIELD_NAME not starting with 'RDB$'"))) {
        // Two columns precede the type columns, hence offset 2, with the default at 2 + 9 and the
        // null flag at 2 + 10. The result reads like "VARCHAR(40) DEFAULT 'x' NOT NULL CHECK
        // (VALUE <> '')".
        QString d = typeText(row, 2, names);
        const QString def = defaultExpression(row[2 + 9]);
        if (!def.isEmpty())
            d += QStringLiteral(" DEFAULT ") + def;
        if (row[2 + 10].toInt() == 1)
            d += QStringLiteral(" NOT NULL");
        if (!str(row[1]).isEmpty())
            d += QLatin1Char(' ') + str(row[1]);
        cat.domains[str(row[0])] = d;
    }

    // tables and views with their columns
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$RELATION_NAME, coalesce(RDB$RELATION_TYPE, iif(RDB$VIEW_BLR is null, 0, 1)), RDB$VIEW_SOURCE "
             "from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"))) {
        RelationInfo& rel = cat.relations[str(row[0])];
        rel.name = str(row[0]);
        // Where the stored type is NULL, the query falls back to 1 for a view and 0 for a table.
        rel.relationType = row[1].toInt();
        rel.viewSource = str(row[2]);
    }
    for (const QVariantList& row : r.rows(
             QStringLiteral("select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_SOURCE, rf.RDB$DEFAULT_SOURCE, "
                            "rf.RDB$NULL_FLAG, rf.RDB$COLLATION_ID, ")
             + types
             + QStringLiteral(" from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                              "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                              "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
                              "order by rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"))) {
        // Uses find and not [], so a column row without a relation from the query above adds no
        // empty entry.
        const auto rel = cat.relations.find(str(row[0]));
        if (rel == cat.relations.end())
            continue;
        ColumnInfo c;
        c.name = str(row[1]);
        const QString source = str(row[2]);
        // A column on a user domain keeps just the domain's name; a change inside the domain shows
        // up in `domains`. For an inline type, the column's own collation overrides the field's.
        c.type = isUserDomain(source) ? source : typeText(row, 6, names, row[5].isNull() ? -1 : row[5].toInt());
        c.ownDefault = !str(row[3]).isEmpty();
        // The effective default and null flag fall back to the domain's, at 6 + 9 and 6 + 10.
        // ownDefault and ownNotNull record whether the column itself declares them.
        c.defaultValue = c.ownDefault ? defaultExpression(row[3]) : defaultExpression(row[6 + 9]);
        c.ownNotNull = row[4].toInt() == 1;
        c.notNull = c.ownNotNull || row[6 + 10].toInt() == 1;
        rel->second.columns.push_back(c);
    }

    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
        cat.generators.insert(str(row[0]));
    // The message is not trimmed, unlike the names, so blanks at its ends count as a difference.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$EXCEPTION_NAME, RDB$MESSAGE from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
        cat.exceptions[str(row[0])] = row[1].toString();

    // indices: segments, then the indices of no constraint, then constraints
    std::map<QString, QStringList> segments;
    // Ordering by position keeps the columns in key order, on which definition() depends. An index
    // missing here, such as one on an expression, later gets an empty list.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$INDEX_NAME, RDB$FIELD_NAME from RDB$INDEX_SEGMENTS order by RDB$INDEX_NAME, RDB$FIELD_POSITION")))
        segments[str(row[0])] << str(row[1]);
    // Indices that back a constraint are excluded, since they are created along with it and are
    // described by the constraint's clause.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, i.RDB$EXPRESSION_SOURCE "
             "from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and not exists "
             "(select 1 from RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"))) {
        IndexInfo i;
        i.name = str(row[0]);
        i.relation = str(row[1]);
        i.unique = row[2].toInt() == 1;
        i.descending = row[3].toInt() == 1;
        i.columns = segments[i.name];
        i.expression = str(row[4]);
        cat.indices[i.name] = i;
    }
    std::map<QString, std::pair<QString, QStringList>> keys;  // constraint -> relation, columns
    std::map<QString, QString> checks;
    // Firebird backs a CHECK with two triggers, one for insert and one for update, holding the
    // same source. The second row simply overwrites the first.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select cc.RDB$CONSTRAINT_NAME, t.RDB$TRIGGER_SOURCE from RDB$CHECK_CONSTRAINTS cc "
             "join RDB$RELATION_CONSTRAINTS c on c.RDB$CONSTRAINT_NAME = cc.RDB$CONSTRAINT_NAME "
             "join RDB$TRIGGERS t on t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
             "where c.RDB$CONSTRAINT_TYPE = 'CHECK'")))
        checks[str(row[0])] = str(row[1]);
    // NOT NULL constraints are not fetched, as the columns' null flags cover them. The left joins
    // keep rows with no index (CHECK) or no reference (keys).
    const auto constraintRows = r.rows(QStringLiteral(
        "select c.RDB$CONSTRAINT_NAME, c.RDB$RELATION_NAME, c.RDB$CONSTRAINT_TYPE, c.RDB$INDEX_NAME, i.RDB$INDEX_TYPE, "
        "rc.RDB$CONST_NAME_UQ, rc.RDB$UPDATE_RULE, rc.RDB$DELETE_RULE from RDB$RELATION_CONSTRAINTS c "
        "left join RDB$INDICES i on i.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "left join RDB$REF_CONSTRAINTS rc on rc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
        "where c.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY', 'CHECK') "
        "order by c.RDB$RELATION_NAME, c.RDB$CONSTRAINT_NAME"));
    // A separate pass, because a foreign key can sort before the key it refers to: a constraint of
    // CHILD is read before the primary key of PARENT.
    for (const QVariantList& row : constraintRows)
        keys[str(row[0])] = {str(row[1]), segments[str(row[3])]};
    for (const QVariantList& row : constraintRows) {
        ConstraintInfo c;
        c.name = str(row[0]);
        c.relation = str(row[1]);
        c.type = str(row[2]);
        c.columns = segments[str(row[3])];
        const QString index = str(row[3]);
        // An index name is kept only when it was chosen separately. One equal to the constraint's,
        // or generated like RDB$PRIMARY7, would only add noise to the clause.
        if (!index.isEmpty() && index != c.name && !index.startsWith(QLatin1String("RDB$")))
            c.indexName = index;
        c.descending = row[4].toInt() == 1;
        if (c.type == QLatin1String("CHECK")) {
            c.check = checks[c.name];
        } else if (c.type == QLatin1String("FOREIGN KEY")) {
            std::tie(c.refRelation, c.refColumns) = keys[str(row[5])];
            const QString onUpdate = str(row[6]), onDelete = str(row[7]);
            // Firebird stores RESTRICT when no rule was declared, so it is turned into an empty
            // rule and clause() writes nothing.
            if (onUpdate != QLatin1String("RESTRICT"))
                c.onUpdate = onUpdate;
            if (onDelete != QLatin1String("RESTRICT"))
                c.onDelete = onDelete;
        }
        cat.constraints.push_back(c);
    }

    // procedures and functions with their parameters
    const QString paramColumns = QStringLiteral("p.RDB$FIELD_SOURCE, p.%1, p.RDB$NULL_FLAG, p.RDB$DEFAULT_SOURCE, "
                                                "p.RDB$RELATION_NAME, p.RDB$FIELD_NAME, ")
        + types;
    // Routines inside packages are left out; the map is keyed by the bare name, which may occur
    // again in a package.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE, RDB$PROCEDURE_TYPE from RDB$PROCEDURES "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null"))) {
        RoutineInfo& p = cat.procedures[str(row[0])];
        p.name = str(row[0]);
        p.source = str(row[1]);
        p.signature = QStringLiteral("type %1").arg(row[2].toInt());
    }
    // Three columns precede those parameterText expects, hence offset 3; the %1 in paramColumns
    // takes the name of the mechanism column, which differs for functions. Sorting by parameter
    // type puts inputs first, giving "type 1; in A_ID INTEGER; out A_NAME VARCHAR(40)".
    for (const QVariantList& row : r.rows(
             QStringLiteral("select p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NAME, ")
             + paramColumns.arg(QStringLiteral("RDB$PARAMETER_MECHANISM"))
             + QStringLiteral(" from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                              "where p.RDB$PACKAGE_NAME is null "
                              "order by p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER"))) {
        const auto p = cat.procedures.find(str(row[0]));
        if (p != cat.procedures.end())
            p->second.signature += (row[1].toInt() == 0 ? QStringLiteral("; in ") : QStringLiteral("; out "))
                + str(row[2]) + QLatin1Char(' ') + parameterText(row, 3, names);
    }
    // The legacy flag marks external functions declared in the old style, which have no PSQL
    // source to compare.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE, RDB$DETERMINISTIC_FLAG from RDB$FUNCTIONS "
             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null and coalesce(RDB$LEGACY_FLAG, 0) = 0"))) {
        RoutineInfo& f = cat.functions[str(row[0])];
        f.name = str(row[0]);
        f.source = str(row[1]);
        f.signature = QStringLiteral("deterministic %1").arg(row[2].toInt());
    }
    for (const QVariantList& row : r.rows(
             QStringLiteral("select p.RDB$FUNCTION_NAME, p.RDB$ARGUMENT_POSITION, p.RDB$ARGUMENT_NAME, ")
             + paramColumns.arg(QStringLiteral("RDB$ARGUMENT_MECHANISM"))
             + QStringLiteral(" from RDB$FUNCTION_ARGUMENTS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                              "where p.RDB$PACKAGE_NAME is null order by p.RDB$FUNCTION_NAME, p.RDB$ARGUMENT_POSITION"))) {
        // The return value is an argument too, at position 0 and usually without a name, so the
        // signature begins like "deterministic 0; 0  INTEGER; 1 A_X INTEGER".
        const auto f = cat.functions.find(str(row[0]));
        if (f != cat.functions.end())
            f->second.signature += QStringLiteral("; %1 ").arg(row[1].toInt()) + str(row[2]) + QLatin1Char(' ')
                + parameterText(row, 3, names);
    }

    // The system flag also filters out the triggers behind CHECK constraints, which were read
    // above as part of the constraint.
    for (const QVariantList& row : r.rows(QStringLiteral(
             "select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, "
             "RDB$TRIGGER_SOURCE from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"))) {
        TriggerInfo& t = cat.triggers[str(row[0])];
        t.name = str(row[0]);
        // The relation is empty for a database trigger. The type is read as 64 bits because the
        // event masks of DDL triggers do not fit an int.
        t.definition = QStringLiteral("%1 type %2 position %3 inactive %4")
                           .arg(str(row[1]))
                           .arg(row[2].toLongLong())
                           .arg(row[3].toInt())
                           .arg(row[4].toInt());
        t.source = str(row[5]);
    }
    return cat;
}

} // namespace mv::schema
