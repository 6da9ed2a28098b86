/*
 * Exercises the JSON component from outside: trees are filled through path-addressed setters or
 * read from text, then checked through getters, the tree itself and the text written back. One
 * fixture pairs a series of setter calls with the exact text they must yield, so writer and reader
 * are held to the same characters. Later tests cover lookups, both input formats, unsupported
 * value types and nesting limits. Where a notice is expected or must be absent, a message log is
 * created before the component so that the texts shown during the test can be compared.
 */
#include <gtest/gtest.h>

#include "components/json/wowjson.h"
#include "components/util/errors.h"
#include "platform/vcl/scriptedmessages.h"

using namespace mv::comp;

namespace {

// Create it before the calls whose notices matter. texts() lists the messages in the order shown,
// and the tests compare that list as a whole or by index.
struct MessageLog {
    mv::vcl::ScriptedMessages script;
    QStringList texts() const { return script.texts(); }
};

// Builds the tree that kFixtureText spells out. Entries keep the order in which they were first
// set, so a call moved, added or removed here needs the same change in the text below.
void fillFixture(TwowJSON& j)
{
    j.SetValue(QString(), QStringLiteral("TitleHeight"), 40);
    j.SetValue(QString(), QStringLiteral("Faktor"), 12.5);
    // Puts the characters that need escaping into one value: quotes, a carriage return with line
    // feed, a tab and a backslash. The "%41" at the end must pass through as three plain
    // characters.
    j.SetValue(QString(), QStringLiteral("Name"), QStringLiteral("Müller \"Alt\"\r\nTab\there\\x 100%41"));
    j.SetValue(QString(), QStringLiteral("Aktiv"), true);
    j.SetValue(QString(), QStringLiteral("Datum"), QDate(2024, 3, 1));
    j.SetValue(QString(), QStringLiteral("Zeit"), QDateTime(QDate(2024, 3, 1), QTime(12, 0, 5)));
    j.SetValue(QString(), QStringLiteral("Liste"), QVariantList{1, 2.5, QStringLiteral("a\"b"), false});
    // Neither Columns nor _KUNDE exists yet; setting a value creates the objects along the path.
    // Names taken from a path are stored in upper case, so the text shows "COLUMNS", while the
    // entry name "Width" keeps its spelling.
    j.SetValue(QStringLiteral("Columns/_KUNDE"), QStringLiteral("Width"), 120);
    j.SetValue(QStringLiteral("Columns/_KUNDE/GroupInfo"), QStringLiteral("Calculate"), QStringLiteral("SUM"));
    // An empty list must still leave an entry, written as [], and not vanish from the text.
    j.SetValue(QString(), QStringLiteral("Leer"), QVariantList{});
    j.SetValue(QString(), QStringLiteral("Gross"), 1e20);
    j.SetValue(QString(), QStringLiteral("Minus"), -0.25);
}

const char* const kFixtureText =
    "{\r\n"
    "  \"TitleHeight\": 40,\r\n"
    "  \"Faktor\": 12.5,\r\n"
    "  \"Name\": \"Müller \\gAlt\\g\\n\\u010Tab\\there\\\\x 100%41\",\r\n"
    "  \"Aktiv\": true,\r\n"
    "  \"Datum\": \"01.03.2024\",\r\n"
    "  \"Zeit\": \"01.03.2024 12:00:05\",\r\n"
    "  \"Liste\": [1, 2.5, \"a\\gb\", false],\r\n"
    "  \"COLUMNS\": {\r\n"
    "    \"_KUNDE\": {\r\n"
    "      \"Width\": 120,\r\n"
    "      \"GROUPINFO\": {\r\n"
    "        \"Calculate\": \"SUM\"\r\n"
    "      }\r\n"
    "    }\r\n"
    "  },\r\n"
    "  \"Leer\": [],\r\n"
    "  \"Gross\": 1E20,\r\n"
    "  \"Minus\": -0.25\r\n"
    "}";

} // namespace

// Compares whole strings, so a changed blank, line end or number format fails here. Texts already
// saved depend on this form.
TEST(Json, WriterOutputIsByteExact)
{
    TwowJSON j;
    fillFixture(j);
    EXPECT_EQ(j.SaveToString(), QString::fromUtf8(kFixtureText));
    // the options change nothing in the text
    j.SetUseCRLF(false);
    j.SetUseTabs(true);
    j.SetStructur(false);
    j.RealJSON = false;
    EXPECT_EQ(j.SaveToString(), QString::fromUtf8(kFixtureText));
}

// Loading the fixture text and saving it again must give the same characters, although the kinds
// in the tree are not the ones fillFixture stored: dates come back as texts.
TEST(Json, ReaderRoundTrip)
{
    TwowJSON j;
    j.LoadFromString(QString::fromUtf8(kFixtureText));
    EXPECT_EQ(j.SaveToString(), QString::fromUtf8(kFixtureText));
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("Name")).toString(),
              QStringLiteral("Müller \"Alt\"\r\nTab\there\\x 100%41"));
    // The entry was written as "TitleHeight"; the lookup folds letter case, so the lower-case name
    // finds it.
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("titleheight")).toInt(), 40);
    EXPECT_DOUBLE_EQ(j.GetValue(QString(), QStringLiteral("Faktor")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(j.GetValue(QString(), QStringLiteral("Gross")).toDouble(), 1e20);
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("Aktiv")).toBool(), true);
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("Aktiv")), int(jkBoolean));
    // a date-time written between quotes reads back as a text of the same characters
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("Zeit")), int(jkText));
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("Zeit")).toString(), QStringLiteral("01.03.2024 12:00:05"));
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("Liste")), int(jkArray));
    const QVariantList list = j.GetValue(QString(), QStringLiteral("Liste")).toList();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].toInt(), 1);
    EXPECT_DOUBLE_EQ(list[1].toDouble(), 2.5);
    EXPECT_EQ(list[2].toString(), QStringLiteral("a\"b"));
    EXPECT_EQ(list[3].toBool(), false);
    // A leading slash is accepted and adds no level of its own. Path segments and the entry name
    // are both matched without regard to case.
    EXPECT_EQ(j.GetValue(QStringLiteral("/columns/_kunde/groupinfo"), QStringLiteral("CALCULATE")).toString(),
              QStringLiteral("SUM"));
}

// Each text is checked twice: straight from the tree, which proves that Escape and Unescape cancel
// out, and after saving and loading, which proves that the reader does not touch the escaped form.
TEST(Json, StoredTextsComeBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("%41"), QStringLiteral("100%FF Rabatt"), QStringLiteral("Zeile 1\nZeile 2"),
        QStringLiteral("C:\\Pfad\\u123"), QStringLiteral("\\g kein Anführungszeichen"),
        QStringLiteral("Tab\tund \"Zitat\""), QString(QChar(1)) + QStringLiteral("x"),
    };
    for (const QString& t : texts) {
        TwowJSON j;
        j.SetValue(QStringLiteral("A"), QStringLiteral("Text"), t);
        EXPECT_EQ(j.GetValue(QStringLiteral("A"), QStringLiteral("Text")).toString(), t);
        TwowJSON back;
        back.LoadFromString(j.SaveToString());
        EXPECT_EQ(back.GetValue(QStringLiteral("A"), QStringLiteral("Text")).toString(), t) << t.toStdString();
    }
    EXPECT_EQ(TJSONObject::Unescape(QStringLiteral("a\\u065b")), QStringLiteral("aAb"));
}

// Covers how names are found and created, first through the component and then directly on the
// root. Only calls through the component raise OnChanged; those on Root() bypass it.
TEST(Json, PathsAndLookups)
{
    TwowJSON j;
    int changes = 0;
    j.OnChanged = [&](TwowJSON&) { ++changes; };
    j.SetValue(QStringLiteral("Columns"), QStringLiteral("Width"), 100);
    j.SetValue(QStringLiteral("columns"), QStringLiteral("width"), 120);
    // Overwriting counts as a change like creating does, so two calls give two events although
    // only one entry results.
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(j.Root().Count(), 1);
    EXPECT_EQ(j.Root().Entries[0].Name, QStringLiteral("COLUMNS"));
    EXPECT_EQ(j.Root().Entries[0].Object->Count(), 1);
    // The second SetValue used "width" but found the existing entry, which keeps the spelling of
    // its first writing.
    EXPECT_EQ(j.Root().Entries[0].Object->Entries[0].Name, QStringLiteral("Width"));
    EXPECT_EQ(j.GetValue(QStringLiteral("COLUMNS"), QStringLiteral("WIDTH")).toInt(), 120);
    // a name holding only an object gives the default; a missing path an empty value
    EXPECT_EQ(j.GetValueDef(QString(), QStringLiteral("Columns"), 7).toInt(), 7);
    // Here the path itself is missing, so the result is an invalid QVariant and not the 0 that the
    // component passes as default for a missing name.
    EXPECT_FALSE(j.GetValue(QStringLiteral("Fehlt"), QStringLiteral("Width")).isValid());
    EXPECT_TRUE(j.ValueExists(QString(), QStringLiteral("columns")));
    EXPECT_FALSE(j.ValueExists(QStringLiteral("fehlt"), QStringLiteral("x")));
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("Columns")), int(jkObject));
    // 0 is also the value of jkText, so GetKind cannot tell a missing name from a text entry.
    // ValueExists can.
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("nix")), 0);

    // occurrence suffix: the second object of a name
    TJSONObject& root = j.Root();
    // With reuse false a second object of the same name is appended instead of the first being
    // returned, which is what makes the ":n" suffix necessary.
    root.AddObject(QString(), QStringLiteral("Pos"), false)->SetValue(QString(), QStringLiteral("Nr"), 1);
    root.AddObject(QString(), QStringLiteral("Pos"), false)->SetValue(QString(), QStringLiteral("Nr"), 2);
    // The suffix counts from 1: "Pos:2" reaches the object with Nr 2, and "Pos" without a suffix
    // the first one.
    EXPECT_EQ(root.GetValue(QStringLiteral("Pos:2"), QStringLiteral("Nr"), 0).toInt(), 2);
    EXPECT_EQ(root.GetValue(QStringLiteral("Pos"), QStringLiteral("Nr"), 0).toInt(), 1);
    // A suffix that is not a number raises ConvertError instead of being treated as a missing
    // path.
    EXPECT_THROW(root.GetValue(QStringLiteral("Pos:x"), QStringLiteral("Nr"), 0), ConvertError);
    // AddObject below a missing path creates nothing
    EXPECT_EQ(root.AddObject(QStringLiteral("Fehlt"), QStringLiteral("X"), true), nullptr);
    // GetObject: the last of that name; none found gives the object reached
    EXPECT_EQ(root.GetObject(QStringLiteral("Pos"))->GetValue(QString(), QStringLiteral("Nr"), 0).toInt(), 2);
    // Nix does not exist below Columns, so GetObject returns the Columns object and not null.
    // Callers cannot use the result as proof that the full path exists.
    EXPECT_EQ(root.GetObject(QStringLiteral("Columns/Nix")), root.GetObject(QStringLiteral("Columns")));

    // PutObject hands the object over
    auto* obj = new TJSONObject();
    // The object is filled before it is handed over. The tree then holds this very object, so obj
    // stays usable for the Parent check below but must not be deleted here.
    obj->SetValue(QString(), QStringLiteral("A"), QStringLiteral("x"));
    j.PutObject(QStringLiteral("State"), QStringLiteral("Grid"), obj);
    EXPECT_EQ(j.GetValue(QStringLiteral("State/Grid"), QStringLiteral("A")).toString(), QStringLiteral("x"));
    EXPECT_EQ(obj->Parent, j.GetObject(QStringLiteral("STATE")));
}

// A short is not among the types the setters take. The notice carries the type code, with a
// sentence for a single value and as the bare number for an array element.
TEST(Json, UnsupportedTypesShowTheTypeCode)
{
    MessageLog log;
    TwowJSON j;
    j.SetValue(QString(), QStringLiteral("A"), QVariant::fromValue(short(3)));
    j.SetValue(QString(), QStringLiteral("B"), QVariantList{QVariant::fromValue(short(1)), 2});
    // Stops the test if a notice is missing, since the next lines index into the list.
    ASSERT_EQ(log.texts().size(), 2);
    EXPECT_EQ(log.texts()[0], QStringLiteral("JSON: Unzulässiger Datentyp: 2"));
    EXPECT_EQ(log.texts()[1], QStringLiteral("2"));
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("A")), int(jkText));
}

TEST(Json, ReaderEdgeCases)
{
    MessageLog log;
    TwowJSON j;
    // After the brace comes no double quote, so "{}" goes to the reader of the older format. It
    // has to accept an empty object without a notice.
    j.LoadFromString(QStringLiteral("{}"));
    EXPECT_EQ(j.Root().Count(), 0);
    EXPECT_EQ(j.SaveToString(), QStringLiteral("{\r\n}"));
    j.LoadFromString(QStringLiteral("{\r\n}"));
    EXPECT_EQ(j.Root().Count(), 0);

    // unquoted date reads as date-time; null; nested arrays and objects in arrays
    j.LoadFromString(QStringLiteral("{ \"d\": 01.03.2024 10:30:00, \"n\": NULL, \"a\": [{\"x\": 1}, [1, 2], \"s, t\"], \"o\": {\"p\": {\"q\": \"}\"}}}"));
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("d")), int(jkDateTime));
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("d")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("n")), int(jkNull));
    // The closing brace inside the quotes belongs to the text and must not end the object, just as
    // the comma in "s, t" must not split the array element.
    EXPECT_EQ(j.GetValue(QStringLiteral("o/p"), QStringLiteral("q")).toString(), QStringLiteral("}"));
    const QVariantList a = j.GetValue(QString(), QStringLiteral("a")).toList();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[2].toString(), QStringLiteral("s, t"));
    EXPECT_TRUE(log.texts().isEmpty());

    // a tab as second character selects the older format
    j.LoadFromString(QStringLiteral("{\t\"a\": 1}"));
    // Only blanks, carriage returns and line feeds are dropped before the format is chosen. The
    // tab stays in second place, so the quoted name reaches the older reader, which rejects it.
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("JSON-Struktur fehlerhaft")});
    EXPECT_EQ(j.Root().Count(), 0);
}

// In this format names are unquoted, a semicolon ends each entry and separates array elements, and
// the decimal sign is a comma.
TEST(Json, OlderFormat)
{
    MessageLog log;
    TwowJSON j;
    j.LoadFromString(QStringLiteral("{ A:1; B:1,5; C:1.5; D:\"Text; mit\"; E:[1;2,5;\"x\";true]; "
                                    "F:{ G:2; }; H:true; I:24.12.2024; }"));
    EXPECT_TRUE(log.texts().isEmpty());
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("A")).toInt(), 1);
    EXPECT_DOUBLE_EQ(j.GetValue(QString(), QStringLiteral("B")).toDouble(), 1.5);
    EXPECT_EQ(j.GetKind(QString(), QStringLiteral("C")), int(jkText));
    // A number with a point is kept as an empty text without a notice. The entry does exist: a
    // missing name would give the default 0, which reads as "0".
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("C")).toString(), QString());
    EXPECT_EQ(j.GetValue(QString(), QStringLiteral("D")).toString(), QStringLiteral("Text; mit"));
    const QVariantList e = j.GetValue(QString(), QStringLiteral("E")).toList();
    ASSERT_EQ(e.size(), 4);
    // The comma in 2,5 is a decimal sign, so the array [1;2,5;"x";true] has four elements and not
    // five.
    EXPECT_DOUBLE_EQ(e[1].toDouble(), 2.5);
    EXPECT_EQ(e[2].toString(), QStringLiteral("x"));
    EXPECT_EQ(j.GetValue(QStringLiteral("F"), QStringLiteral("G")).toInt(), 2);
}

// Thirty nested objects put X on level 31, which at two blanks a level would be 62. The writer
// stops at 50, and the reader must still find the right depth from the braces.
TEST(Json, DeepNestingKeepsFiftyBlanks)
{
    TwowJSON j;
    QString path;
    for (int i = 0; i < 30; ++i)
        path += QStringLiteral("/L%1").arg(i);
    j.SetValue(path, QStringLiteral("X"), 1);
    const QString text = j.SaveToString();
    EXPECT_TRUE(text.contains(QString(50, u' ') + QStringLiteral("\"X\": 1")));
    EXPECT_FALSE(text.contains(QString(51, u' ')));
    TwowJSON back;
    back.LoadFromString(text);
    EXPECT_EQ(back.GetValue(path, QStringLiteral("x")).toInt(), 1);
}

TEST(Json, UnreadableTextsGiveAnEmptyTreeAndOneNotice)
{
    // Builds a text with n objects nested below the root and b in the innermost, in either format.
    // The root does not count towards n, so n = MaxDepth is the last value that reads.
    const auto tief = [](int n, bool json) {
        return json ? QStringLiteral("{") + QStringLiteral("\"a\": {").repeated(n) + QStringLiteral("\"b\": 1")
                          + QStringLiteral("}").repeated(n) + QStringLiteral("}")
                    : QStringLiteral("{ ") + QStringLiteral("a:{ ").repeated(n) + QStringLiteral("b:1; ")
                          + QStringLiteral("} ").repeated(n) + QStringLiteral("}");
    };
    // Starts with bad values: trailing or leading letters, a day that does not exist, a number
    // with two points. After these come the nesting cases, then a bad value in the older format.
    const QString texte[] = {
        QStringLiteral("{\"a\": 1, \"b\": 1x}"),
        QStringLiteral("{\"a\": 1, \"b\": x1}"),
        QStringLiteral("{\"o\": {\"d\": 31.02.2024}}"),
        QStringLiteral("{\"r\": [1, 2.5.1]}"),
        // nesting that would overflow the stack
        tief(20000, true),
        QStringLiteral("{\"a\": ") + QStringLiteral("[").repeated(20000) + QStringLiteral("]").repeated(20000)
            + QStringLiteral("}"),
        tief(TJSONObject::MaxDepth + 1, true),
        tief(20000, false),
        tief(TJSONObject::MaxDepth + 1, false),
        QStringLiteral("{ a:1; b:1x; }"),
    };
    for (const QString& text : texte) {
        MessageLog log;
        TwowJSON j;
        // Gives the tree a former content, so the test can tell that a failed load empties it and
        // does not leave the old entries.
        j.SetValue(QString(), QStringLiteral("alt"), 1);
        int changes = 0;
        j.OnChanged = [&](TwowJSON&) { ++changes; };
        EXPECT_FALSE(j.LoadFromString(text)) << text.left(60).toStdString();
        // Must stay ahead of the LoadJSONText call below, which reads the same bad text again
        // while this log is still alive.
        EXPECT_EQ(log.texts(), QStringList{QStringLiteral("JSON-Struktur fehlerhaft")}) << text.left(60).toStdString();
        EXPECT_FALSE(j.ValueExists(QString(), QStringLiteral("alt")));
        // A failed load raises OnChanged exactly once, because the tree has changed: it is now
        // empty. The handler was set after the SetValue above, so that call is not counted.
        EXPECT_EQ(changes, 1);
        // the plain reader says the same
        TJSONObject root;
        EXPECT_FALSE(LoadJSONText(root, text));
    }
    // as deep as allowed still reads, in both formats
    QString pfad;
    // One segment per nested object, 200 in all, so the lookup walks down to the innermost one
    // that holds b.
    for (int i = 0; i < TJSONObject::MaxDepth; ++i)
        pfad += QStringLiteral("/a");
    for (bool json : {true, false}) {
        MessageLog log;
        TwowJSON j;
        EXPECT_TRUE(j.LoadFromString(tief(TJSONObject::MaxDepth, json)));
        EXPECT_TRUE(log.texts().isEmpty());
        EXPECT_EQ(j.GetValue(pfad, QStringLiteral("b")).toInt(), 1);
    }
}
