/*
 * Pins down which names definitionen reads out of a source text and which of them
 * doppelteDefinitionen reports for a whole tree. The first test runs short snippets through the
 * parser without touching the disk. The second writes a small checkout into a temporary folder,
 * then compares the report line and the number of files read.
 */
#include "einedefinition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using mv::layers::definitionen;

namespace {

// The file name is a filler, since only the names are compared; they keep the order in which the
// text opens them.
QStringList namen(const QString& text)
{
    QStringList out;
    for (const auto& d : definitionen(text, QStringLiteral("x.h")))
        out << d.name;
    return out;
}

TEST(EineDefinition, NamesAtNamespaceScopeWithTheirNamespaces)
{
    struct Fall {
        const char* text;
        QStringList erwartet;
    };
    // Each expected list follows the text: a::b::S stands before a::R because b closes before R
    // opens.
    const Fall faelle[] = {
        {"struct A { int x; };", {"A"}},
        {"class B : public QObject { Q_OBJECT };", {"B"}},
        {"class EXPORT C final : D {};", {"C"}},
        {"enum class E : int { X, Y };", {"E"}},
        {"enum F { G };", {"F"}},
        {"union U { int i; float f; };", {"U"}},
        {"namespace mv::db { class T {}; }", {"mv::db::T"}},
        {"namespace a { namespace b { struct S {}; } struct R {}; }", {"a::b::S", "a::R"}},
        {"namespace { struct Eigen {}; } struct Offen {};", {"Offen"}},
        {"extern \"C\" { struct CStruct {}; }", {"CStruct"}},
        {"struct Aussen { struct Innen {}; enum K { L }; };", {"Aussen"}},
        // not definitions of a plain name
        {"struct Vorwaerts; class X;", {}},
        {"template <typename T> struct Schablone {};", {}},
        {"template <> struct std::hash<Q> {};", {}},
        {"struct A::Innen {};", {}},
        {"typedef struct { int x; } Alt;", {}},
        {"void f() { struct Lokal {}; }", {}},
        {"static const QMap<int, int> m = { {1, 2} }; struct Danach {};", {"Danach"}},
        // comments, strings and directives hide nothing and show nothing
        {"// struct Kommentar {};\n/* class Block {}; */ const char* s = \"struct Text {\"; struct Echt {};", {"Echt"}},
        {"#define M struct Makro {}\nstruct NachMakro {};", {"NachMakro"}},
        {"const char* r = R\"(struct Roh { )\"; struct NachRoh {};", {"NachRoh"}},
        {"int z = 1'000; struct NachZahl {};", {"NachZahl"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(namen(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(EineDefinition, OneNameInTwoFilesIsFoundAndTestCodeIsLeftOut)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // ASSERT_TRUE needs a function that returns void, as this lambda does; a failed open leaves
    // the lambda, not the test.
    const auto schreiben = [&](const QString& rel, const QByteArray& text) {
        const QString pfad = d.filePath(rel);
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    schreiben(QStringLiteral("controlling/filter.h"), "struct TFilter { int a; };\n");
    schreiben(QStringLiteral("partners/filter.h"), "\nstruct TFilter { QString b; };\n");
    schreiben(QStringLiteral("partners/ns.h"), "namespace p { struct TFilter {}; }\n");
    schreiben(QStringLiteral("partners/eigen.cpp"), "namespace { struct Hilfe {}; }\n");
    schreiben(QStringLiteral("orders/eigen.cpp"), "namespace { struct Hilfe {}; }\n");
    schreiben(QStringLiteral("orders/tests/fenster_test.cpp"), "class TFilter {};\n");
    schreiben(QStringLiteral("build/gen.h"), "struct TFilter {};\n");
    int dateien = 0;
    const auto doppelt = mv::layers::doppelteDefinitionen(d.path(), &dateien);
    // The TFilter in namespace p has the key p::TFilter, and both Hilfe sit in unnamed namespaces,
    // which record nothing.
    ASSERT_EQ(doppelt.size(), 1);
    EXPECT_EQ(doppelt[0].text(), QStringLiteral("TFilter: controlling/filter.h:1, partners/filter.h:2"));
    // Seven files are written; those under orders/tests and build are skipped before the count,
    // which leaves five.
    EXPECT_EQ(dateien, 5);
}

} // namespace
