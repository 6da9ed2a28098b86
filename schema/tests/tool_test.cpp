// The command line of moltrevo-db: wrong calls, help and the messages about
// the path, which always name the user's file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "schema/tests/schemafixture.h"
#include "schema/tool/tool.h"

namespace {

// The outcome of one call of the tool. The cases below expect code 0 for help, 1 when the path is
// refused and 2 when the call itself is wrong.
struct ToolRun {
    int code;
    QString out;
    QString err;
};

// Calls runTool in this process with two strings in place of the console. QTextStream appends
// straight to a QString, so both strings are complete once runTool returns and need no flush
// before they are copied.
ToolRun run(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = mv::schema::runTool(args, o, e);
    return {code, out, err};
}

} // namespace

TEST(SchemaTool, CallsAndTheirAnswers)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString existing = dir.filePath(QStringLiteral("da.fdb"));
    // An empty file is enough: the case with create only needs the path to be taken.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString missing = dir.filePath(QStringLiteral("fehlt.fdb"));
    // The folder ordner is not made, so create meets a path whose parent does not exist.
    const QString noFolder = dir.filePath(QStringLiteral("ordner/x.fdb"));
    // /proc exists on Linux but takes no new files, not even from root: the folder is there and
    // the writing fails.
    const QString unwritable = QStringLiteral("/proc/moltrevo-test.fdb");

    struct Case {
        QStringList args;
        int code;
        bool onOut;  // the text on the output, else on the error output
        QString text;
    };
    const Case cases[] = {
        {{"foo", "x.fdb"}, 2, false, "Unbekannter Befehl: foo"},
        {{}, 2, false, "Es fehlt der Befehl."},
        {{"create"}, 2, false, "Es fehlt der Pfad der Datenbank."},
        {{"create", "a.fdb", "b.fdb"}, 2, false, "Zu viele Angaben: b.fdb"},
        {{"create", "a.fdb", "--user"}, 2, false, "Nach --user fehlt der Wert."},
        {{"create", "a.fdb", "--schnell"}, 2, false, "Unbekannte Option: --schnell"},
        // the archive's database is named by --archiv, not as a second word
        {{"create", "--archiv"}, 2, false, "Nach --archiv fehlt der Wert."},
        {{"create", "a.fdb", "--archiv", "b.fdb"}, 2, false, "Zu viele Angaben: a.fdb"},
        {{"demo", "--archiv", folder}, 1, false, folder + ": ist ein Verzeichnis"},
        {{"--help"}, 0, true, "moltrevo-db upgrade PFAD"},
        {{"upgrade", "-h"}, 0, true, "Aufruf:"},
        {{"create", folder}, 1, false, folder + ": ist ein Verzeichnis"},
        {{"demo", folder}, 1, false, folder + ": ist ein Verzeichnis"},
        {{"upgrade", folder}, 1, false, folder + ": ist ein Verzeichnis"},
        {{"create", existing}, 1, false, existing + ": Datei existiert bereits"},
        {{"upgrade", missing}, 1, false, missing + ": Datei existiert nicht"},
        {{"create", noFolder}, 1, false, noFolder + ": das Verzeichnis"},
        {{"create", unwritable}, 1, false, unwritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(QLatin1Char(' '))));
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        // On a failure both texts are printed, since the expected one may have gone to the other
        // stream.
        EXPECT_TRUE((c.onOut ? r.out : r.err).contains(c.text)) << qPrintable(r.out + r.err);
        // a wrong call shows how to call; no message names the file being built
        EXPECT_EQ(r.err.contains(QStringLiteral("Aufruf:")), c.code == 2) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains(QStringLiteral(".part"))) << qPrintable(r.err);
    }
    // Checked after all cases: the refused create left no half-built file behind, and the refused
    // upgrade did not create the database it was asked for.
    EXPECT_FALSE(QFile::exists(unwritable + QStringLiteral(".part")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(SchemaTool, UpgradeTellsWhatItDidOrThatNothingChanged)
{
    mv::schema::testing::FixtureSchema s;
    s.write(QStringLiteral("01_a/tables.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLog));
    s.write(QStringLiteral("01_a/triggers.sql"), QString::fromLatin1(mv::schema::testing::kUpdateLogTrigger));
    const QByteArray before = qgetenv("MV_SCHEMA_DIR");
    // The arguments name only the database, so the fixture's folder reaches the tool through the
    // environment.
    qputenv("MV_SCHEMA_DIR", s.dir().toLocal8Bit());
    const QString db = s.database(QStringLiteral("neu.fdb"));
    ToolRun r = run({QStringLiteral("create"), db});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);

    // The schema moves ahead only now: the database above was created at level 1, so the upgrade
    // has a new table and a new level to find.
    s.setLevel(2);
    s.write(QStringLiteral("01_a/tables_neu.sql"), QStringLiteral("CREATE TABLE NEU (N INTEGER);"));
    r = run({QStringLiteral("upgrade"), db});
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    // The whole output is compared: one indented line for the change, then the summary with both
    // levels and the path.
    EXPECT_EQ(r.out, QStringLiteral("  Tabelle NEU angelegt\nDatenbank aktualisiert von Stand 1 auf 2: %1\n").arg(db));

    r = run({QStringLiteral("upgrade"), db});
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("Datenbank ist auf dem aktuellen Stand 2, nichts geändert: %1\n").arg(db));
    EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
    qputenv("MV_SCHEMA_DIR", before);
}
