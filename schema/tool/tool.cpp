/*
 * Command line front end for creating, filling and upgrading a database. runTool reads the options
 * and words, picks the schema folder that belongs to the database, and hands over to
 * createDatabase, addDemoData or upgradeDatabase. Results go to `out` and problems to `err`. The
 * return value is meant as the exit code: 0 for success or help, 1 for a schema or database error,
 * 2 for a wrong call.
 */
#include "schema/tool/tool.h"

#include <QFileInfo>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/upgrade.h"

namespace mv::schema {

namespace {

const char* const kUsage =
    "Aufruf: moltrevo-db create  PFAD [--user NAME] [--password KENNWORT]\n"
    "        moltrevo-db demo    PFAD [--user NAME] [--password KENNWORT]\n"
    "        moltrevo-db upgrade PFAD [--user NAME] [--password KENNWORT]\n"
    "        moltrevo-db create|demo|upgrade --archiv PFAD [--user NAME] [--password KENNWORT]\n"
    "  create   legt eine neue Datenbank aus dem Schema an\n"
    "  demo     legt die Datenbank an, falls sie fehlt, und ergänzt die Demo-Firma\n"
    "  upgrade  bringt eine Datenbank auf den Stand des Schemas; alle Daten bleiben erhalten\n"
    "  PFAD     Datei (eingebettet) oder host:pfad (Firebird-Server)\n"
    "  --archiv PFAD  die Datenbank des Dokumentenarchivs (eigenes Schema) statt der Hauptdatenbank\n"
    "  Kennwort auch über die Umgebungsvariable MV_DB_PASSWORD\n";

// Returns the exit code so that a check in runTool can report and leave in one statement.
int wrongCall(QTextStream& err, const QString& problem)
{
    err << problem << "\n\n" << kUsage;
    err.flush();
    return 2;
}

void upgrade(const QString& path, const QString& dir, const BuildOptions& options, QTextStream& out)
{
    const UpgradeResult r = upgradeDatabase(path, dir, options);
    for (const QString& c : r.changes)
        out << "  " << c << '\n';
    for (const QString& n : r.notices)
        out << "  Hinweis: " << n << '\n';
    // Both tests are needed: with no changes listed but the level going from 6 to 7, the database
    // still counts as updated. The path is filled in last, so a percent sign in it is not taken
    // for a placeholder.
    if (!r.changed() && r.levelBefore == r.level)
        out << QStringLiteral("Datenbank ist auf dem aktuellen Stand %1, nichts geändert: %2\n").arg(r.level).arg(path);
    else
        out << QStringLiteral("Datenbank aktualisiert von Stand %1 auf %2: %3\n").arg(r.levelBefore).arg(r.level).arg(path);
}

} // namespace

int runTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    BuildOptions options;
    // Read before the arguments, so that --password overrides it; an empty variable counts as
    // unset.
    const QByteArray envPassword = qgetenv("MV_DB_PASSWORD");
    if (!envPassword.isEmpty())
        options.password = QString::fromLocal8Bit(envPassword);
    QStringList positional;
    QString archiv;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("help")) {
            out << kUsage;
            out.flush();
            return 0;
        }
        // The next word is taken as the value whatever it looks like: after --user even "--help"
        // is a name. If an option is repeated, the last value wins.
        if (a == QLatin1String("--user") || a == QLatin1String("--password")) {
            if (i + 1 >= arguments.size())
                return wrongCall(err, QStringLiteral("Nach %1 fehlt der Wert.").arg(a));
            (a == QLatin1String("--user") ? options.user : options.password) = arguments[++i];
        } else if (a == QLatin1String("--archiv")) {
            if (i + 1 >= arguments.size())
                return wrongCall(err, QStringLiteral("Nach %1 fehlt der Wert.").arg(a));
            archiv = arguments[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return wrongCall(err, QStringLiteral("Unbekannte Option: %1").arg(a));
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty())
        return wrongCall(err, QStringLiteral("Es fehlt der Befehl."));
    const QString command = positional[0];
    if (command != QLatin1String("create") && command != QLatin1String("demo") && command != QLatin1String("upgrade"))
        return wrongCall(err, QStringLiteral("Unbekannter Befehl: %1").arg(command));
    // the archive's database comes with --archiv, the main database as the second word
    const int angaben = archiv.isEmpty() ? 2 : 1;
    // "create PFAD" has two words, "create --archiv PFAD" only one, since the path was taken with
    // the option. An empty --archiv value counts as not given.
    if (positional.size() < angaben)
        return wrongCall(err, QStringLiteral("Es fehlt der Pfad der Datenbank."));
    if (positional.size() > angaben)
        return wrongCall(err,
                         QStringLiteral("Zu viele Angaben: %1").arg(positional.mid(angaben).join(QLatin1Char(' '))));
    // Path and folder must be chosen by the same test, or one database would be handled with the
    // other's schema.
    const QString path = archiv.isEmpty() ? positional[1] : archiv;
    const QString dir = archiv.isEmpty() ? schemaDir() : archivSchemaDir();
    try {
        if (command == QLatin1String("create")) {
            createDatabase(path, dir, options);
            out << QStringLiteral("Datenbank angelegt: %1\n").arg(path);
        } else if (command == QLatin1String("demo")) {
            // The file test looks at the local disk and says nothing about a server's database, so
            // a remote one has to exist already. Creation is complete before the demo rows start;
            // if those fail, the next run finds the file and goes straight to addDemoData.
            if (!mv::db::Database::isRemoteName(path) && !QFileInfo::exists(path)) {
                createDatabase(path, dir, options);
                out << QStringLiteral("Datenbank angelegt: %1\n").arg(path);
            }
            if (addDemoData(path, dir, options))
                out << QStringLiteral("Demodaten ergänzt: %1\n").arg(path);
            else
                out << QStringLiteral("Demodaten sind bereits vorhanden: %1\n").arg(path);
        } else {
            upgrade(path, dir, options, out);
        }
    } catch (const SchemaError& e) {
        // Flushed first so that messages already written appear before the error when both streams
        // share a terminal.
        out.flush();
        err << QStringLiteral("Fehler: %1\n").arg(QString::fromStdString(e.what()));
        err.flush();
        return 1;
    } catch (const mv::db::Error& e) {
        out.flush();
        // The text of a SchemaError already names its place; here the path is added. Passing both
        // to one arg() call keeps a "%2" in the path from being replaced.
        err << QStringLiteral("Fehler: %1: %2\n").arg(path, e.message());
        err.flush();
        return 1;
    }
    out.flush();
    return 0;
}

} // namespace mv::schema
