/*
 * Generates one AFTER UPDATE trigger for each keyed table of a catalogue. changeTriggers picks the
 * tables and fills kForm with the trigger's name, the quoted table, the table's name as a literal
 * and the key expression. changeTriggerForm returns the same template with sample output of the
 * key and name helpers, so a change to their rules alters the schema's fingerprint too.
 */
#include "schema/tool/changetriggers.h"

#include "schema/tool/catalogue.h"
#include "schema/tool/schemafiles.h"

namespace mv::schema {

namespace {

const QString kTable = QStringLiteral("SATZAENDERUNG");
constexpr int kNameLimit = 31;

// the trigger: its name, the table (quoted), the table's name as a
// literal, the key as text
const char* const kForm = "CREATE OR ALTER TRIGGER %1\n"
                          "ACTIVE AFTER UPDATE ON %2\n"
                          "AS\n"
                          "BEGIN\n"
                          "  UPDATE OR INSERT INTO SATZAENDERUNG (TABELLE, SCHLUESSEL, GEAENDERT_VON, GEAENDERT_AM)\n"
                          "  VALUES (%3, %4, CURRENT_USER, CURRENT_TIMESTAMP)\n"
                          "  MATCHING (TABELLE, SCHLUESSEL);\n"
                          "END";

// FNV-1a over the name's bytes: the same on every machine and run
quint32 checksum(const QString& text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        // Through quint8, since a plain char may be signed and would then flip the upper bits as
        // well for non-ASCII bytes.
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// the key as text: "TRIM(CAST(NEW.A AS VARCHAR(100)))", compound keys
// joined by '|' and cut to the column's 100 characters
QString keyExpression(const QStringList& key)
{
    QStringList parts;
    for (const QString& column : key)
        parts << QStringLiteral("TRIM(CAST(NEW.%1 AS VARCHAR(100)))").arg(quoteName(column));
    if (parts.size() == 1)
        return parts.first();
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 100)").arg(parts.join(QStringLiteral(" || '|' || ")));
}

} // namespace

QByteArray changeTriggerForm()
{
    // The samples take the longer branches: a two-column key goes through SUBSTRING, and the
    // 32-character name gets a checksum.
    return QByteArray(kForm) + keyExpression({QStringLiteral("A"), QStringLiteral("B")}).toUtf8()
        + changeTriggerName(QStringLiteral("A_TABLE_NAME_LONGER_THAN_FIFTEEN")).toUtf8();
}

QString changeTriggerName(const QString& table)
{
    const QString plain = table + QStringLiteral("_AU_") + kTable;
    if (plain.size() <= kNameLimit)
        return plain;
    // The suffix of a plain name takes 17 characters, so tables of up to 14 keep it. For longer
    // ones this tail takes 5 + 8 = 13, which leaves the first 18 characters of the table's name
    // and gives exactly 31.
    const QString tail = QStringLiteral("_SAE_") + QStringLiteral("%1").arg(checksum(table), 8, 16, QLatin1Char('0')).toUpper();
    return table.left(kNameLimit - int(tail.size())) + tail;
}

std::vector<GeneratedTrigger> changeTriggers(const Catalogue& catalogue)
{
    std::vector<GeneratedTrigger> out;
    const RelationInfo* target = catalogue.relation(kTable);
    // Without the target as a plain table the triggers' bodies could not compile, so none are
    // made.
    if (!target || target->relationType != 0)
        return out;
    for (const auto& [name, relation] : catalogue.relations) {
        // tables only: no views, no external or transaction-local tables
        if (relation.relationType != 0 || name == kTable)
            continue;
        const QStringList key = catalogue.primaryKey(name);
        if (key.isEmpty())
            continue;
        const QString trigger = changeTriggerName(name);
        // One arg call with four values replaces them in a single pass, so a percent sign in a
        // name is not taken for a marker.
        out.push_back({trigger, name,
                       QString::fromLatin1(kForm).arg(quoteName(trigger), quoteName(name), literal(name),
                                                      keyExpression(key))});
    }
    return out;
}

ScriptStatement changeTriggerPlace(const QString& dir)
{
    for (const ScriptStatement& s : phaseStatements(dir, QStringLiteral("tables"))) {
        const StatementHead h = headOf(s.sql);
        if (h.kind == StatementKind::Table && h.name == kTable)
            return {QString(), s.file, s.line};
    }
    return {QString(), dir, 0};
}

} // namespace mv::schema
