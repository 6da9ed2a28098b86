// moltrevo-db: creates a Moltrevo database from the schema and adds the demo firm.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/text/localzone.h"
#include "schema/tool/schemabuilder.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "Aufruf: moltrevo-db create PFAD [--user NAME] [--password KENNWORT]\n"
                 "        moltrevo-db demo PFAD   [--user NAME] [--password KENNWORT]\n"
                 "  create  legt eine neue Datenbank aus dem Schema an\n"
                 "  demo    legt die Datenbank an, falls sie fehlt, und ergänzt die Demo-Firma\n"
                 "  PFAD    Datei (eingebettet) oder host:pfad (Firebird-Server)\n"
                 "  Kennwort auch über die Umgebungsvariable MV_DB_PASSWORD\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    mv::schema::BuildOptions options;
    const QByteArray envPassword = qgetenv("MV_DB_PASSWORD");
    if (!envPassword.isEmpty())
        options.password = QString::fromLocal8Bit(envPassword);
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--user") && i + 1 < args.size())
            options.user = args[++i];
        else if (args[i] == QLatin1String("--password") && i + 1 < args.size())
            options.password = args[++i];
        else
            positional << args[i];
    }
    if (positional.size() != 2)
        return usage();
    const QString command = positional[0];
    const QString path = positional[1];
    const QString dir = mv::schema::schemaDir();
    try {
        if (command == QLatin1String("create")) {
            mv::schema::createDatabase(path, dir, options);
            std::printf("Datenbank angelegt: %s\n", qPrintable(path));
        } else if (command == QLatin1String("demo")) {
            const bool remote = mv::db::Database::isRemoteName(path);
            if (!remote && !QFileInfo::exists(path)) {
                mv::schema::createDatabase(path, dir, options);
                std::printf("Datenbank angelegt: %s\n", qPrintable(path));
            }
            if (mv::schema::addDemoData(path, dir, options))
                std::printf("Demodaten ergänzt: %s\n", qPrintable(path));
            else
                std::printf("Demodaten sind bereits vorhanden: %s\n", qPrintable(path));
        } else {
            return usage();
        }
    } catch (const mv::schema::SchemaError& e) {
        std::fprintf(stderr, "Fehler: %s\n", e.what());
        return 1;
    } catch (const mv::db::Error& e) {
        std::fprintf(stderr, "Fehler: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
