#include "zeilenschreiben.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using mv::layers::ganzeZeilen;

namespace {

QStringList gefunden(const QString& text)
{
    QStringList out;
    for (const auto& g : ganzeZeilen(text, QStringLiteral("x.cpp")))
        out << QStringLiteral("%1 %2").arg(g.line).arg(g.table);
    return out;
}

// What counts as a whole-row write, and what does not: a dataset's modify
// statement (however its text is built), an update of two or more columns
// each from the parameter of its name by the key as read (also across
// adjacent and QStringLiteral pieces and lines); not an update of one
// column, of computed values, by a key as it is now, nor text in comments.
TEST(Zeilenschreiben, WholeRowWritesAndWhatIsNoneOfThem)
{
    struct Fall {
        const char* name;
        const char* text;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"a dataset's modify statement", "q->setModifySql(text);", {"1 setModifySql"}},
        {"its text built elsewhere", "void f()\n{\n    q.setModifySql (QStringLiteral(\"update T set \") + s);\n}",
         {"3 setModifySql"}},
        {"every column from its parameter by the old key",
         "x(QStringLiteral(\"update KOSTRES set KOSTST = :KOSTST, \"\n   \"ARBGANG = :ARBGANG where NUMMER = :OLD_NUMMER\"), w);",
         {"1 KOSTRES"}},
        {"pieces joined by +",
         "ausfuehren(t, QStringLiteral(\"update ZEIT set A = :A, \") + QStringLiteral(\"b = :B where ZEITNR = :old_ZEITNR\"));",
         {"1 ZEIT"}},
        {"a raw string", "s = R\"(update T set A = :A, B = :B where N = :OLD_N)\";", {"1 T"}},
        {"one column", "x(\"update T set A = :A where N = :OLD_N\");", {}},
        {"a computed value", "x(\"update T set A = A + :M, B = :B where N = :OLD_N\");", {}},
        {"a parameter of another name", "x(\"update T set A = :X, B = :B where N = :OLD_N\");", {}},
        {"by the key as it is now", "x(\"update T set A = :A, B = :B where N = :N\");", {}},
        {"only the changed columns' write", "q->setChangedColumnsWrite(t, k, c);", {}},
        {"in comments", "// q->setModifySql(\"update T set A = :A, B = :B where N = :OLD_N\");\n/* setModifySql( */", {}},
        {"two statements", "a(\"update T set A = :A, \");\nb(\"B = :B where N = :OLD_N\");", {}},
        {"after includes and a function's head",
         "#include \"a.h\"\n#include \"b.h\"\nvoid f()\n{\n    q(\"update T set A = :A, B = :B where N = :OLD_N\");\n}",
         {"5 T"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(gefunden(QString::fromUtf8(f.text)), f.erwartet) << f.name;
}

// The list names the places still to be moved: the check tolerates those
// only, and names those no longer found.
TEST(Zeilenschreiben, TheListToleratesItsPlacesAndNamesThoseGone)
{
    const QList<mv::layers::GanzeZeile> gefunden{{QStringLiteral("a/x.cpp"), 3, QStringLiteral("KOSTRES")},
                                                 {QStringLiteral("b/y.cpp"), 9, QStringLiteral("setModifySql")}};
    QStringList erledigt;
    const auto falsch = mv::layers::nichtErlaubt(
        gefunden, QStringLiteral("# Kommentar\na/x.cpp KOSTRES\n c/z.cpp ZEIT  # gone\n"), &erledigt);
    ASSERT_EQ(falsch.size(), 1);
    EXPECT_EQ(falsch.first().text(),
              QStringLiteral("b/y.cpp:9: setModifySql (ein Datensatz schreibt jede Spalte seiner Anweisung)"));
    EXPECT_EQ(erledigt, QStringList{QStringLiteral("c/z.cpp ZEIT")});
}

// A checkout's sources are searched, not its tests, build trees nor the
// database layer.
TEST(Zeilenschreiben, SourcesBelowTheRootButNotTestsBuildTreesOrTheDatabaseLayer)
{
    QTemporaryDir wurzel;
    ASSERT_TRUE(wurzel.isValid());
    const QByteArray schreibt = "void f() { q->setModifySql(s); }\n";
    for (const char* datei : {"area/daten/a.cpp", "area/tests/a_test.cpp", "build/x/a.cpp", "platform/db/query.cpp",
                              "core/testing/hilfe.h"}) {
        const QString pfad = QDir(wurzel.path()).filePath(QLatin1String(datei));
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(schreibt);
    }
    int dateien = 0;
    const auto g = mv::layers::ganzeZeilenUnter(wurzel.path(), &dateien);
    EXPECT_EQ(dateien, 1);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g.first().file, QStringLiteral("area/daten/a.cpp"));
}

} // namespace
