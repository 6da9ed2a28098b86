/*
 * Pins down how IniFile and MemIniFile read, write and share INI files, down to the exact bytes on
 * disk. The fixture gives each of its tests a temporary folder; most tests put bytes there or
 * write through the class, then compare the values read back, the raw file, or both. The last test
 * starts this same program three times as child processes, each running only the child test, to
 * check that simultaneous writers keep each other's keys.
 */
#include <gtest/gtest.h>

#include "childprocess.h"
#include "platform/win/error.h"
#include "platform/win/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mv::win;

namespace {

// Opened without text mode, so CR LF and the encoded bytes arrive unchanged. A file that cannot be
// opened gives the same result as an empty one.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves only this helper; the calling test is marked as failed but runs on. The file
// is flushed and closed when f goes out of scope, before the caller opens it through IniFile.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The test framework builds a new fixture for each test, so the same file name in two tests means
// two different files. The folder is removed with the fixture.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesTheCallersDefaults)
{
    IniFile ini(path(QStringLiteral("Haupt.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Haupt"), QStringLiteral("Database"), QStringLiteral("Daten\\MV.FDB")),
              QStringLiteral("Daten\\MV.FDB"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Haupt"), QStringLiteral("KdNr"), 99999), 99999);
    EXPECT_TRUE(ini.readBool(QStringLiteral("X"), QStringLiteral("Y"), true));
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("X"), QStringLiteral("Y"), 1.5), 1.5);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Haupt"), QStringLiteral("Database")));
    EXPECT_FALSE(QFile::exists(ini.fileName()));  // reading creates nothing
}

// Checks the written bytes first, then reads them through a second object, so the values must come
// from the file and not from the memory of the writer.
TEST_F(IniFileTest, RoundTripWritesWindows1252WithCrLfAndReadsWithoutCase)
{
    const QString file = path(QStringLiteral("Haupt.ini"));
    {
        IniFile ini(file);
        ini.writeString(QStringLiteral("Haupt"), QStringLiteral("Database"), QStringLiteral("server:/daten/MV.FDB"));
        ini.writeString(QStringLiteral("Haupt"), QStringLiteral("Pfad_Maengelruege"),
                        QStringLiteral("C:\\Moltrevo\\M\u00e4ngelr\u00fcge\\"));
        ini.writeInteger(QStringLiteral("FORMULARE"), QStringLiteral("Anzahl"), 12);
        ini.writeBool(QStringLiteral("Plantafel"), QStringLiteral("Aktiv"), true);
        ini.writeFloat(QStringLiteral("Plantafel"), QStringLiteral("Faktor"), 2.5);
        ini.writeString(QStringLiteral("HAUPT"), QStringLiteral("KDNR"), QStringLiteral("4711"));  // same section
    }
    // The last write used "HAUPT" and still lands in [Haupt], ahead of the sections created before
    // it. The umlauts are single bytes (E4, FC), true is stored as 1, and 2.5 is stored with a
    // decimal comma.
    EXPECT_EQ(readBytes(file),
              QByteArray("[Haupt]\r\nDatabase=server:/daten/MV.FDB\r\n"
                         "Pfad_Maengelruege=C:\\Moltrevo\\M\xe4ngelr\xfc" "ge\\\r\nKDNR=4711\r\n"
                         "[FORMULARE]\r\nAnzahl=12\r\n"
                         "[Plantafel]\r\nAktiv=1\r\nFaktor=2,5\r\n"));

    IniFile ini(file);
    EXPECT_EQ(ini.readString(QStringLiteral("haupt"), QStringLiteral("pfad_maengelruege"), QString()),
              QStringLiteral("C:\\Moltrevo\\M\u00e4ngelr\u00fcge\\"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Haupt"), QStringLiteral("KdNr"), 99999), 4711);
    EXPECT_EQ(ini.readInteger(QStringLiteral("formulare"), QStringLiteral("ANZAHL"), 0), 12);
    EXPECT_TRUE(ini.readBool(QStringLiteral("Plantafel"), QStringLiteral("Aktiv"), false));
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("Plantafel"), QStringLiteral("Faktor"), 0), 2.5);
    EXPECT_EQ(ini.sections(), (QStringList{"Haupt", "FORMULARE", "Plantafel"}));
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("HAUPT")), (QStringList{"Database", "Pfad_Maengelruege", "KDNR"}));
    EXPECT_EQ(ini.sectionValues(QStringLiteral("plantafel")), (QStringList{"Aktiv=1", "Faktor=2,5"}));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("formulare")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("FORMULARE"), QStringLiteral("anzahl")));

    // The three changes use another case than the file. Afterwards the line reads "Anzahl=3" in
    // its old spelling, Database is gone, and [Plantafel] has disappeared together with its
    // header.
    ini.writeInteger(QStringLiteral("formulare"), QStringLiteral("anzahl"), 3);  // keeps the written spelling
    ini.deleteKey(QStringLiteral("haupt"), QStringLiteral("database"));
    ini.eraseSection(QStringLiteral("PLANTAFEL"));
    EXPECT_EQ(readBytes(file),
              QByteArray("[Haupt]\r\n"
                         "Pfad_Maengelruege=C:\\Moltrevo\\M\xe4ngelr\xfc" "ge\\\r\nKDNR=4711\r\n"
                         "[FORMULARE]\r\nAnzahl=3\r\n"));
}

TEST_F(IniFileTest, ReadsFilesAsWindowsDoes)
{
    const QString file = path(QStringLiteral("Plantafel.ini"));
    // Each line is a case of its own: text before any section, blanks around names, closed and
    // unclosed quotes, a line without "=", number formats, a repeated key and a repeated section
    // header. Apart from the last line they end in a bare LF, which matters for the check after
    // the write below.
    writeBytes(file, "orphan=ignored\n"
                     "; comment\n"
                     "[ Daten ]\n"
                     "  Name  =  M\xfcller GmbH  \n"
                     "Quoted=\"  with blanks  \"\n"
                     "Single='x'\n"
                     "Half=\"open\n"
                     "Empty=\n"
                     "NoEquals\n"
                     "Hex=$1F\n"
                     "Hex2=0x10\n"
                     "AllBits=$FFFFFFFF\n"
                     "Neg= -12 \n"
                     "Big=99999999999\n"
                     "Text=abc\n"
                     "Flag=J\n"
                     "Zero=0\n"
                     "Komma=1,25\n"
                     "Punkt=1.25\n"
                     "Name=second\n"
                     "\n"
                     "[daten]\n"
                     "Extra=from the second header\r\n");
    IniFile ini(file);
    const QString s = QStringLiteral("DATEN");
    // The fallbacks "<def>" and -99 do not occur in the file, so getting one back proves that the
    // value was missing or not usable.
    auto str = [&](const char* key) { return ini.readString(s, QString::fromLatin1(key), QStringLiteral("<def>")); };
    auto num = [&](const char* key) { return ini.readInteger(s, QString::fromLatin1(key), -99); };
    EXPECT_EQ(str("orphan"), QStringLiteral("<def>"));
    EXPECT_EQ(str("; comment"), QStringLiteral("<def>"));
    EXPECT_EQ(str("name"), QStringLiteral("M\u00fcller GmbH"));  // the first of two wins
    EXPECT_EQ(str("Quoted"), QStringLiteral("  with blanks  "));
    EXPECT_EQ(str("Single"), QStringLiteral("x"));
    EXPECT_EQ(str("Half"), QStringLiteral("\"open"));
    // Qt treats a null and an empty text as equal, so this only rules out the fallback.
    EXPECT_EQ(str("Empty"), QString());  // present but empty: not the default
    EXPECT_EQ(str("NoEquals"), QStringLiteral("<def>"));
    EXPECT_EQ(str("Extra"), QStringLiteral("from the second header"));
    EXPECT_EQ(num("Hex"), 31);
    EXPECT_EQ(num("Hex2"), 16);
    // $FFFFFFFF is 4294967295, which as a signed 32-bit number is -1. The decimal 99999999999 also
    // exceeds 32 bits but is not wrapped: it counts as unusable and gives the fallback.
    EXPECT_EQ(num("AllBits"), -1);
    EXPECT_EQ(num("Neg"), -12);
    EXPECT_EQ(num("Big"), -99);
    EXPECT_EQ(num("Text"), -99);
    EXPECT_EQ(num("Empty"), -99);
    // Asked with both fallbacks, because a single check could not tell "J read as yes" from "J
    // ignored".
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Flag"), true));  // not a number: the default
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Flag"), false));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Zero"), true));
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("Komma"), 0), 1.25);
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("Punkt"), 0), 1.25);
    // Both headers count as one section, named as the first one spells it, without the inner
    // blanks.
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Daten")});
    // Sixteen different names have an "=": fifteen under the first header, with Name counted once,
    // and Extra under the second. NoEquals does not count.
    EXPECT_EQ(ini.sectionKeys(s).size(), 16);

    // a write keeps comments, orphans and the other lines as they were
    ini.writeString(s, QStringLiteral("Neu"), QStringLiteral("1"));
    const QByteArray after = readBytes(file);
    // The untouched lines keep their text, including the blanks around "Name", but their ends have
    // become CR LF.
    EXPECT_TRUE(after.startsWith("orphan=ignored\r\n; comment\r\n[ Daten ]\r\n  Name  =  M\xfcller GmbH  \r\n"));
    // The new key goes behind the last filled line under the first header, before the blank line,
    // and not to the end of the merged section.
    EXPECT_TRUE(after.contains("Name=second\r\nNeu=1\r\n\r\n[daten]\r\n"));
}

// Only the part below the temporary folder changes its case; the folder's own path is used as it
// is. fileName() must report the spelling found on disk, not the one passed in.
TEST_F(IniFileTest, PathsWithBackslashesAndAnotherCaseFindTheFile)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Programm/Ini")));
    writeBytes(path(QStringLiteral("Programm/Ini/Haupt.ini")), "[Haupt]\r\nKdNr=4711\r\n");
    // as "/INI" hands it over: upper-cased, with backslashes
    QString windowsPath = m_dir.path() + QStringLiteral("\\PROGRAMM\\INI\\HAUPT.INI");
    IniFile ini(windowsPath);
    EXPECT_EQ(ini.fileName(), path(QStringLiteral("Programm/Ini/Haupt.ini")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("HAUPT"), QStringLiteral("KDNR"), 0), 4711);

    // a new file in an existing folder of another case goes to that folder
    IniFile created(m_dir.path() + QStringLiteral("\\programm\\ini\\Neu.ini"));
    created.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    // On a file system that respects case, this fails if the file went to a separate
    // "programm/ini" folder.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Programm/Ini/Neu.ini"))));
}

// Both objects stay alive and write in turn, so each one's earlier reading is out of date when it
// is used again. The third write is the critical one: it must keep B, which the first object did
// not write itself.
TEST_F(IniFileTest, SeesChangesOfOthersAndKeepsThemWhenWriting)
{
    const QString file = path(QStringLiteral("Shared.ini"));
    IniFile first(file);
    IniFile second(file);
    first.writeString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(second.readString(QStringLiteral("S"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    second.writeString(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(first.readString(QStringLiteral("S"), QStringLiteral("B"), QString()), QStringLiteral("2"));
    first.writeString(QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("3"));
    EXPECT_EQ(IniFile(file).sectionKeys(QStringLiteral("S")), (QStringList{"A", "B", "C"}));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotStartASection)
{
    const QString file = path(QStringLiteral("Filter.ini"));
    IniFile ini(file);
    // Each CR and each LF becomes one blank, so a CR LF pair turns into two. Written unchanged,
    // the text would add a [Haupt] section with a Database entry of its own.
    ini.writeString(QStringLiteral("FILTER"), QStringLiteral("edt_Name"), QStringLiteral("a\r\n[Haupt]\r\nDatabase=x"));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("FILTER")});
    EXPECT_EQ(ini.readString(QStringLiteral("FILTER"), QStringLiteral("edt_Name"), QString()),
              QStringLiteral("a  [Haupt]  Database=x"));
}

// The folder is not created on the way. The read afterwards shows that the rejected value does not
// linger in the object either.
TEST_F(IniFileTest, UnwritableFileRaisesError)
{
    IniFile ini(path(QStringLiteral("missing-folder/x.ini")));
    EXPECT_THROW(ini.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), Error);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
}

// The byte order mark decides the encoding for reading and for writing: the new umlaut must be
// stored as C3 B6, where a file without the mark would get the single byte F6. The mark itself
// must survive the write.
TEST_F(IniFileTest, Utf8FileWithByteOrderMarkStaysUtf8)
{
    const QString file = path(QStringLiteral("utf8.ini"));
    writeBytes(file, "\xEF\xBB\xBF[Firma]\nName=M\xC3\xBCller\n");
    IniFile ini(file);
    EXPECT_EQ(ini.readString(QStringLiteral("Firma"), QStringLiteral("Name"), QString()), QStringLiteral("M\u00fcller"));
    ini.writeString(QStringLiteral("Firma"), QStringLiteral("Ort"), QStringLiteral("K\u00f6ln"));
    EXPECT_EQ(readBytes(file), QByteArray("\xEF\xBB\xBF[Firma]\r\nName=M\xC3\xBCller\r\nOrt=K\xC3\xB6ln\r\n"));
}

TEST_F(IniFileTest, MemIniFileHoldsTextInMemoryUntilUpdateFile)
{
    MemIniFile mem;
    mem.setText(QStringLiteral("[RECENT_FILTER]\nedt_Kunde=\"M\u00fcller\"\nchk_Offen=J\n"));
    // The in-memory class returns the quotes as part of the value, whereas IniFile strips a closed
    // pair.
    EXPECT_EQ(mem.readString(QStringLiteral("recent_filter"), QStringLiteral("EDT_KUNDE"), QString()),
              QStringLiteral("\"M\u00fcller\""));  // quotes kept
    mem.writeString(QStringLiteral("EXPAND_STATUS"), QStringLiteral("Kunde"), QStringLiteral("1"));
    EXPECT_EQ(mem.lines(), (QStringList{"[RECENT_FILTER]", "edt_Kunde=\"M\u00fcller\"", "chk_Offen=J",
                                        "[EXPAND_STATUS]", "Kunde=1"}));
    EXPECT_THROW(mem.updateFile(), Error);  // no file

    const QString file = path(QStringLiteral("Mapping.ini"));
    writeBytes(file, "[MAPPING]\r\nA=1\r\n");
    MemIniFile mapped(file);
    mapped.writeString(QStringLiteral("MAPPING"), QStringLiteral("B"), QStringLiteral("\u00e4"));
    EXPECT_EQ(readBytes(file), QByteArray("[MAPPING]\r\nA=1\r\n"));  // not yet
    mapped.updateFile();
    EXPECT_EQ(readBytes(file), QByteArray("[MAPPING]\r\nA=1\r\nB=\xe4\r\n"));

    mapped.setLines({QStringLiteral("[X]"), QStringLiteral("Y=2")});
    EXPECT_EQ(mapped.text(), QStringLiteral("[X]\r\nY=2\r\n"));
    // The lines set just before have no [MAPPING] section, so finding B again proves that rename
    // with true has read the file anew and replaced the text in memory.
    mapped.rename(file, true);
    EXPECT_EQ(mapped.readString(QStringLiteral("mapping"), QStringLiteral("b"), QString()), QStringLiteral("\u00e4"));
}

// Child side of the next test: writes its own keys into one shared file.
TEST(IniFileChild, WritesItsKeys)
{
    // In an ordinary run of all tests the variable is missing and the test skips itself; the
    // parent test sets it for its children.
    if (!qEnvironmentVariableIsSet("MV_TEST_CHILD_INI"))
        GTEST_SKIP() << "runs only as a second process of the INI file tests";
    IniFile ini(qEnvironmentVariable("MV_TEST_CHILD_INI"));
    const QString id = qEnvironmentVariable("MV_TEST_CHILD_ID");
    // The id in the name keeps the children's keys apart (P0_0 to P0_149, P1_0 and so on), so a
    // missing key can only be a lost write. Writing them one by one gives the processes many
    // chances to collide.
    for (int i = 0; i < 150; ++i)
        ini.writeInteger(QStringLiteral("Programme"), QStringLiteral("P%1_%2").arg(id).arg(i), i);
}

TEST_F(IniFileTest, ThreeProgramsWritingAtTheSameTimeKeepEveryKey)
{
    const QString file = path(QStringLiteral("Haupt.ini"));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int id = 0; id < 3; ++id)
        children.push_back(mv::win::testing::startChildTest(
            QStringLiteral("IniFileChild.WritesItsKeys"),
            {{QStringLiteral("MV_TEST_CHILD_INI"), file}, {QStringLiteral("MV_TEST_CHILD_ID"), QString::number(id)}}));
    // The waiting begins only after all three have been started, so that they run side by side.
    // The child's output is added to a failure because its own failed checks appear only there.
    for (auto& c : children) {
        ASSERT_TRUE(c->waitForFinished(60000));
        EXPECT_EQ(c->exitCode(), 0) << c->readAllStandardOutput().toStdString();
    }
    IniFile ini(file);
    // Three children with 150 keys each make 450. The exit code would not reveal a child that
    // skipped its test, since a skipped test also ends with 0; the count does.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("Programme")).size(), 450);
    // Samples the first, a middle and the last key of each child; the fallback -1 is never
    // written, so it stands for a missing key.
    for (int id = 0; id < 3; ++id)
        for (int i : {0, 77, 149})
            EXPECT_EQ(ini.readInteger(QStringLiteral("Programme"), QStringLiteral("P%1_%2").arg(id).arg(i), -1), i);
}
