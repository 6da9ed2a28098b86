/*
 * Builds a database from a schema directory and adds the demo rows to an existing one. build
 * creates the database, then commits the structure and the base rows in two transactions through a
 * Runner. A local database grows under a temporary name and gets its final one only when complete.
 * On a SchemaError the partial database is dropped, and the error is passed on with the user's
 * path in it.
 */
#include "schema/tool/schemabuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "schema/tool/catalogue.h"
#include "schema/tool/changetriggers.h"
#include "schema/tool/runner.h"

namespace mv::schema {

namespace {

void runPhase(Runner& r, const QString& dir, const QString& phase)
{
    for (const ScriptStatement& s : phaseStatements(dir, phase)) {
        // a generator's value as the tool reads it (see StatementHead::value)
        const StatementHead h = headOf(s.sql);
        if (h.kind == StatementKind::SetGenerator)
            r.run(s, QStringLiteral("SET GENERATOR %1 TO %2").arg(quoteName(h.name)).arg(h.value), h.name);
        else
            r.run(s);
    }
}

// the structure: one transaction
void buildStructure(Runner& r, const QString& dir)
{
    // The order matters: tables use the domains, and constraints refer to the tables.
    runPhase(r, dir, QStringLiteral("domains"));
    runPhase(r, dir, QStringLiteral("tables"));
    runPhase(r, dir, QStringLiteral("constraints"));
    // procedures with empty bodies first, so views and procedures can refer to them
    const std::vector<ScriptStatement> procedures = phaseStatements(dir, QStringLiteral("procedures"));
    for (const ScriptStatement& s : procedures) {
        // A statement without a stub is skipped here and runs only in the second pass, after the
        // views.
        const QString stub = stubOf(s.sql);
        if (!stub.isEmpty())
            r.run(s, stub);
    }
    runPhase(r, dir, QStringLiteral("views"));
    // a plain CREATE would meet its own stub
    for (const ScriptStatement& s : procedures)
        r.run(s, asCreateOrAlter(s.sql));
    runPhase(r, dir, QStringLiteral("triggers"));
    // each table's trigger noting the last change of its records
    const ScriptStatement place = changeTriggerPlace(dir);
    // The catalogue is read inside the still uncommitted transaction, so the tables and primary
    // keys must have been run before this point.
    for (const GeneratedTrigger& t : changeTriggers(readCatalogue(r)))
        r.run(place, t.sql, t.name);
    r.commitStep();
}

// the base rows and the level: a second transaction
void fillBaseRows(Runner& r, const QString& dir)
{
    // Needs the structure committed first, because Firebird cannot fill a table that was created
    // in the same open transaction.
    runPhase(r, dir, QStringLiteral("data"));
    const ScriptStatement level{QString(), dir + QStringLiteral("/LEVEL"), 1};
    // arg replaces both %1 markers, so level 12 is stored as the number 12 and the text '12'.
    r.run(level, QStringLiteral("INSERT INTO UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) VALUES (%1, '%1', "
                                "'Datenbank angelegt')")
                     .arg(schemaLevel(dir)));
    r.commitStep();
}

// the user's name for the file in place of the temporary one
QString named(QString text, const QString& temporary, const QString& path)
{
    // For example, "x.fdb.part" in a message becomes "x.fdb"; a remote target already has the
    // user's name.
    return temporary == path ? text : text.replace(temporary, path);
}

void build(const QString& path, const QString& dir, const BuildOptions& options, bool durable)
{
    if (!QFileInfo::exists(dir + QStringLiteral("/LEVEL")))
        throw SchemaError(dir, QStringLiteral("kein Schema-Verzeichnis (LEVEL fehlt)"));
    // A remote name says nothing about the local file system, so the file checks, the temporary
    // name and the rename are for local paths only.
    const bool remote = mv::db::Database::isRemoteName(path);
    if (!remote) {
        const QFileInfo info(path);
        if (info.isDir())
            throw SchemaError(path, QStringLiteral("ist ein Verzeichnis; bitte den Namen der Datenbankdatei angeben"));
        if (info.exists())
            throw SchemaError(path, QStringLiteral("Datei existiert bereits"));
        if (!info.dir().exists())
            throw SchemaError(path, QStringLiteral("das Verzeichnis %1 existiert nicht").arg(info.dir().path()));
    }
    const QString target = remote ? path : path + QStringLiteral(".part");
    // Clears what an interrupted earlier run may have left under the temporary name.
    if (!remote)
        QFile::remove(target);
    try {
        mv::db::Database::createDatabase(target, options.user, options.password, options.pageSize);
    } catch (const mv::db::Error& e) {
        throw SchemaError(path, named(e.message(), target, path));
    }
    try {
        {
            // Built with forced writes off. The block closes this connection before the next one
            // opens or the file is renamed.
            Runner r(target, options, dir, 0);
            buildStructure(r, dir);
            fillBaseRows(r, dir);
        }
        // Opening and closing this unnamed Runner is all that is needed: its connection parameter
        // switches forced writes on.
        if (durable)
            Runner(target, options, dir, 1);
    } catch (const SchemaError& e) {
        // A failure to drop is swallowed so that the original error is the one reported; the file
        // is then removed directly if it is local.
        try {
            mv::db::Database d;
            d.setDatabaseName(target);
            d.setParams(connectionParams(options));
            d.dropDatabase();
        } catch (...) {
        }
        if (!remote)
            QFile::remove(target);
        throw SchemaError(named(e.where(), target, path), named(e.message(), target, path));
    }
    // QFile::rename does not overwrite, so a file that has appeared at the path since the check is
    // kept and the build fails.
    if (!remote && !QFile::rename(target, path)) {
        QFile::remove(target);
        throw SchemaError(path, QStringLiteral("Datei kann nicht angelegt werden"));
    }
}

} // namespace

void createDatabase(const QString& path, const QString& dir, const BuildOptions& options)
{
    build(path, dir, options, true);
}

void createScratchDatabase(const QString& path, const QString& dir, const BuildOptions& options)
{
    // Differs from createDatabase only in leaving forced writes off.
    build(path, dir, options, false);
}

bool addDemoData(const QString& path, const QString& dir, const BuildOptions& options)
{
    if (!mv::db::Database::isRemoteName(path) && QFileInfo(path).isDir())
        throw SchemaError(path, QStringLiteral("ist ein Verzeichnis; bitte den Namen der Datenbankdatei angeben"));
    Runner r(path, options, dir);
    // The 'Demodaten' row marks a database that already has the demo firm; returning here changes
    // nothing.
    if (r.scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEIT = 'Demodaten'")).toInt() > 0)
        return false;
    runPhase(r, dir, QStringLiteral("demo"));
    const ScriptStatement mark{QString(), dir + QStringLiteral("/LEVEL"), 1};
    // at the database's own level: adding the demo firm upgrades nothing
    r.run(mark, QStringLiteral("INSERT INTO UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) "
                               "SELECT coalesce(max(TAETIGKEITNR), 0), coalesce(max(TAETIGKEITNR), 0), 'Demodaten' "
                               "FROM UPDATEPROTOKOLL"));
    // The demo rows and their mark are committed together, so a failed run leaves neither and can
    // be repeated.
    r.commitStep();
    return true;
}

} // namespace mv::schema
