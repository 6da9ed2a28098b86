/*
 * Finds the schema folder on disk and turns its files into statements for the build. The folder
 * functions supply `dir`; phaseFiles lists a phase's files in a fixed order, and phaseStatements
 * reads and splits them, leaving the file path and line in each statement so that placeOf can name
 * it later. schemaLevel and schemaFingerprint describe the same folder as a number and as a hash.
 */
#include "schema/tool/schemafiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "schema/tool/basics.h"
#include "schema/tool/changetriggers.h"

namespace mv::schema {

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SchemaError(path, QStringLiteral("Datei kann nicht gelesen werden"));
    return QString::fromUtf8(f.readAll());
}

} // namespace

// what() carries "where: message" for callers that just print it; the two parts are also kept
// apart.
SchemaError::SchemaError(const QString& where, const QString& message)
    : std::runtime_error((where + QStringLiteral(": ") + message).toStdString()), m_where(where), m_message(message)
{
}

QString schemaDir()
{
    // A folder from the environment is taken unchecked. The later candidates must hold a LEVEL
    // file to count as a schema folder, and if neither does, the built path is returned anyway.
    const QByteArray env = qgetenv("MV_SCHEMA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // the checkout's schema beside the build tree the program was built in,
    // then an installed one
    const QString programme = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString built = QDir::cleanPath(programme + QStringLiteral("/" MV_SCHEMA_VON_PROGRAMM));
    if (QFileInfo::exists(built + QStringLiteral("/LEVEL")))
        return built;
    const QString installed = programme + QStringLiteral("/../share/moltrevo/schema");
    if (QFileInfo::exists(installed + QStringLiteral("/LEVEL")))
        return QDir(installed).canonicalPath();
    return built;
}

QString archivSchemaDir()
{
    const QByteArray env = qgetenv("MV_ARCHIV_SCHEMA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString programme = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString built = QDir::cleanPath(programme + QStringLiteral("/" MV_ARCHIV_SCHEMA_VON_PROGRAMM));
    if (QFileInfo::exists(built + QStringLiteral("/LEVEL")))
        return built;
    const QString installed = programme + QStringLiteral("/../share/moltrevo/archiv-schema");
    if (QFileInfo::exists(installed + QStringLiteral("/LEVEL")))
        return QDir(installed).canonicalPath();
    return built;
}

// A missing or unreadable file and a text that is no number both give 0; trimming lets "12\n" read
// as 12.
int schemaLevel(const QString& dir)
{
    QFile f(dir + QStringLiteral("/LEVEL"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(f.readAll()).trimmed().toInt();
}

// Names are sorted so that the same files hash alike on each run.
QString schemaFingerprint(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDir root(dir);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir sub(root.filePath(folder));
        for (const QString& f : sub.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << sub.filePath(f);
    }
    files << root.filePath(QStringLiteral("LEVEL"));
    for (const QString& f : files) {
        // The relative path goes in before the contents: renaming or moving a script changes the
        // fingerprint, moving the whole schema folder does not.
        h.addData(root.relativeFilePath(f).toUtf8());
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            h.addData(file.readAll());
    }
    // The form of the change triggers comes from code, not from a script, so it is hashed as well.
    h.addData(changeTriggerForm());
    return QString::fromLatin1(h.result().toHex().left(16));
}

// The phase is matched as a prefix, so "tables" finds tables.sql and tables_2.sql. A new phase
// name must therefore not begin with an existing one.
QStringList phaseFiles(const QString& dir, const QString& phase)
{
    QStringList out;
    QDir root(dir);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        QDir sub(root.filePath(folder));
        const QStringList files = sub.entryList({phase + QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            out << sub.filePath(f);
    }
    return out;
}

std::vector<ScriptStatement> phaseStatements(const QString& dir, const QString& phase)
{
    std::vector<ScriptStatement> out;
    for (const QString& file : phaseFiles(dir, phase))
        for (ScriptStatement& s : splitScript(readText(file), file))
            out.push_back(std::move(s));
    return out;
}

QString placeOf(const QString& dir, const ScriptStatement& s)
{
    // A statement without a line (0) gets the file alone, else for example
    // "schema/03_admin/tables.sql:12".
    QString place = QStringLiteral("schema/") + QDir(dir).relativeFilePath(s.file);
    if (s.line > 0)
        place += QLatin1Char(':') + QString::number(s.line);
    return place;
}

} // namespace mv::schema
