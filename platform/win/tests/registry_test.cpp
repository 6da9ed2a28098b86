/*
 * Checks a registry kept in a JSON file: what one Registry object writes must be found by another,
 * in the same process or in a second one. Values are read and written in the key opened last, and
 * a path without a leading backslash is taken relative to that key. Each RegistryTest has a
 * temporary folder of its own, so the tests share no store. The last test starts several
 * RegistryChild processes that write into one file at the same time as the parent.
 */
#include <gtest/gtest.h>

#include "childprocess.h"
#include "platform/win/error.h"
#include "platform/win/registry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

using namespace mv::win;
using mv::win::testing::startChildTest;

namespace {

const QString kForm = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFAuftrag");

// Packs four 32-bit numbers in little-endian order at offsets 0, 4, 8 and 12, whatever the byte
// order of the machine. A left of 10 gives the bytes 0A 00 00 00, a height of -1 gives FF FF FF
// FF.
QByteArray posSize(qint32 left, qint32 top, qint32 width, qint32 height)
{
    QByteArray b(16, '\0');
    qToLittleEndian(left, b.data());
    qToLittleEndian(top, b.data() + 4);
    qToLittleEndian(width, b.data() + 8);
    qToLittleEndian(height, b.data() + 12);
    return b;
}

class RegistryTest : public ::testing::Test {
protected:
    // The folders config/moltrevo do not exist at first, so a test that writes also shows that the
    // store creates them.
    QString storeFile() const { return m_dir.filePath(QStringLiteral("config/moltrevo/registry.json")); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RegistryTest, FormLayoutKeysAndValuesRoundTrip)
{
    {
        Registry reg(storeFile());
        ASSERT_TRUE(reg.openKey(kForm, true));
        EXPECT_EQ(reg.currentPath(), kForm);
        reg.writeInteger(QStringLiteral("Maximized"), 0);
        reg.writeBinary(QStringLiteral("PosSize"), posSize(10, 20, 800, -1));
        ASSERT_TRUE(reg.openKey(QStringLiteral("ActivePages"), true));  // relative to the open key
        reg.writeString(QStringLiteral("pgc_Auftrag"), QStringLiteral("tsh_Positionen"));
        // kForm begins with a backslash, so this path starts at the root and does not end up below
        // ActivePages, which is open at this point.
        ASSERT_TRUE(reg.openKey(kForm + QStringLiteral("\\InfoPanel\\pnl_Kopf"), true));
        reg.writeInteger(QStringLiteral("SplitterHeight"), 240);
        reg.writeString(QStringLiteral("Notiz"), QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
        // The object is still alive: the file is written without waiting for its destructor.
        EXPECT_TRUE(QFile::exists(storeFile()));
    }

    Registry reg(storeFile());  // another object reads the file
    // Keys are found in any case, but currentPath() gives the path back as it was asked for, not
    // as it is stored.
    ASSERT_TRUE(reg.openKey(kForm.toUpper(), false));
    EXPECT_EQ(reg.currentPath(), kForm.toUpper());
    EXPECT_EQ(reg.valueNames(), (QStringList{"Maximized", "PosSize"}));
    EXPECT_EQ(reg.subKeyNames(), (QStringList{"ActivePages", "InfoPanel"}));
    EXPECT_TRUE(reg.hasSubKeys());
    EXPECT_TRUE(reg.valueExists(QStringLiteral("maximized")));
    EXPECT_EQ(reg.valueType(QStringLiteral("Maximized")), RegistryValueType::Integer);
    EXPECT_EQ(reg.valueType(QStringLiteral("PosSize")), RegistryValueType::Binary);
    EXPECT_EQ(reg.valueType(QStringLiteral("Nothing")), RegistryValueType::None);
    // The fallbacks here and in the next line differ from the stored 0, so a value that was not
    // found would show.
    EXPECT_EQ(reg.readInteger(QStringLiteral("Maximized"), 7), 0);
    EXPECT_FALSE(reg.readBool(QStringLiteral("Maximized"), true));
    EXPECT_EQ(reg.readBinary(QStringLiteral("PosSize")), posSize(10, 20, 800, -1));
    // another kind than asked: the fallback
    EXPECT_EQ(reg.readString(QStringLiteral("Maximized"), QStringLiteral("fb")), QStringLiteral("fb"));
    EXPECT_EQ(reg.readInteger(QStringLiteral("PosSize"), -5), -5);
    EXPECT_TRUE(reg.readBinary(QStringLiteral("Maximized")).isEmpty());

    // Relative to the form key, which was itself opened in upper case; neither part has to match
    // the stored spelling.
    ASSERT_TRUE(reg.openKey(QStringLiteral("infopanel\\PNL_KOPF"), false));
    EXPECT_EQ(reg.readInteger(QStringLiteral("splitterheight"), 0), 240);
    EXPECT_EQ(reg.readString(QStringLiteral("Notiz")), QStringLiteral("Gr\u00fc\u00dfe \u20ac"));

    // a value written again with another kind replaces the old one, spelling kept
    reg.writeString(QStringLiteral("SPLITTERHEIGHT"), QStringLiteral("x"));
    // The names come in the order of first writing, and a rewritten value keeps its place; sorted,
    // Notiz would stand before SplitterHeight.
    EXPECT_EQ(reg.valueNames(), (QStringList{"SplitterHeight", "Notiz"}));
    EXPECT_EQ(reg.valueType(QStringLiteral("SplitterHeight")), RegistryValueType::String);
    reg.writeBool(QStringLiteral("Aktiv"), true);
    // A bool is stored as an integer, true as 1, so both kinds of read work on it.
    EXPECT_EQ(reg.readInteger(QStringLiteral("Aktiv")), 1);
}

TEST_F(RegistryTest, OpeningWithoutCreateAndReadOnly)
{
    Registry reg(storeFile());
    EXPECT_FALSE(reg.openKey(kForm, false));
    EXPECT_EQ(reg.currentPath(), QString());
    EXPECT_FALSE(reg.keyExists(kForm));
    EXPECT_FALSE(QFile::exists(storeFile()));  // looking creates nothing
    // With no key open the question is answered with false and does not throw.
    EXPECT_FALSE(reg.valueExists(QStringLiteral("Maximized")));

    ASSERT_TRUE(reg.openKey(kForm, true));
    reg.writeInteger(QStringLiteral("Maximized"), 1);
    reg.closeKey();
    EXPECT_EQ(reg.currentPath(), QString());
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software\\Moltrevo")));  // relative to the root

    ASSERT_TRUE(reg.openKeyReadOnly(kForm));
    EXPECT_EQ(reg.readInteger(QStringLiteral("Maximized")), 1);
    // Read-only access belongs to the opened key: the same object could write before, and now both
    // writing and deleting throw although the value exists.
    EXPECT_THROW(reg.writeInteger(QStringLiteral("Maximized"), 0), Error);
    EXPECT_THROW(reg.deleteValue(QStringLiteral("Maximized")), Error);
    EXPECT_FALSE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Nothing")));
    EXPECT_EQ(reg.currentPath(), kForm);  // a failed open keeps the open key
}

TEST_F(RegistryTest, DeleteKeyRemovesSubkeysAndDeleteValueOneValue)
{
    Registry reg(storeFile());
    ASSERT_TRUE(reg.openKey(kForm + QStringLiteral("\\Grids"), true));
    reg.writeString(QStringLiteral("grdPositionen"), QStringLiteral("POS;;10"));
    ASSERT_TRUE(reg.openKey(kForm + QStringLiteral("\\InfoPanel\\pnl_A"), true));
    reg.writeInteger(QStringLiteral("MoveBoxStatus"), 1);
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFArtikel"), true));
    reg.writeInteger(QStringLiteral("Maximized"), 1);
    reg.writeInteger(QStringLiteral("Other"), 2);

    // The name is matched in any case; the second call returns false because the value is already
    // gone.
    EXPECT_TRUE(reg.deleteValue(QStringLiteral("other")));
    EXPECT_FALSE(reg.deleteValue(QStringLiteral("other")));
    EXPECT_EQ(reg.valueNames(), QStringList{QStringLiteral("Maximized")});

    reg.closeKey();
    // One call in lower case removes the form key with Grids and InfoPanel below it. TFArtikel,
    // its neighbour under Formulare, must survive, which the list of subkeys further down
    // confirms.
    EXPECT_TRUE(reg.deleteKey(kForm.toLower()));
    EXPECT_FALSE(reg.keyExists(kForm));
    EXPECT_FALSE(reg.keyExists(kForm + QStringLiteral("\\InfoPanel\\pnl_A")));
    EXPECT_FALSE(reg.deleteKey(kForm));
    EXPECT_FALSE(reg.deleteKey(QStringLiteral("\\")));  // not the root
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare"), false));
    EXPECT_EQ(reg.subKeyNames(), QStringList{QStringLiteral("TFArtikel")});

    // writing into a key that was deleted meanwhile creates it again
    Registry other(storeFile());
    ASSERT_TRUE(other.openKey(kForm, true));
    // Relative to Formulare, still open in reg. The object named other keeps its key open while
    // that key disappears from the store.
    reg.deleteKey(QStringLiteral("TFAuftrag"));
    other.writeInteger(QStringLiteral("Maximized"), 0);
    EXPECT_TRUE(reg.keyExists(kForm));
}

TEST_F(RegistryTest, UpdateWritesTheFileOnceAtTheEnd)
{
    Registry reg(storeFile());
    ASSERT_TRUE(reg.openKey(kForm, true));
    // From here until endUpdate() writes stay in memory, which saves writing the file once for
    // each of the 50 values.
    reg.beginUpdate();
    for (int i = 0; i < 50; ++i)
        reg.writeString(QStringLiteral("Spalte%1").arg(i), QStringLiteral("FELD%1;;80").arg(i));
    EXPECT_EQ(reg.valueNames().size(), 50);  // this process sees them at once
    QFile f(storeFile());
    // Creating the key has already written the file, so it can be opened although the update is
    // still running.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Spalte0"));
    // The same QFile is opened again after the update, and opening one that is still open fails.
    f.close();
    reg.endUpdate();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Spalte49"));
}

TEST_F(RegistryTest, UnreadableStoreIsKeptAsideAndStartedAnew)
{
    // No Registry has run yet to create the folder, and the broken file has to be there before the
    // first one looks.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).absolutePath()));
    {
        QFile f(storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
    }
    Registry reg(storeFile());
    // Broken content counts as an empty store; it does not make the call fail.
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software")));
    ASSERT_TRUE(reg.openKey(kForm, true));
    reg.writeInteger(QStringLiteral("Maximized"), 1);
    EXPECT_TRUE(QFile::exists(storeFile() + QStringLiteral(".corrupt")));
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // fromJson() returns a null document for text that does not parse, so this shows that the new
    // file is valid JSON.
    EXPECT_FALSE(QJsonDocument::fromJson(f.readAll()).isNull());
}

TEST_F(RegistryTest, DefaultStoreIsInTheUsersConfigurationFolder)
{
    // An empty name brings back the built-in location. The setting is static and holds for the
    // whole process, so the test resets it at the end too; later objects would otherwise use a
    // path in the deleted temporary folder.
    Registry::setDefaultStoreFile(QString());
    EXPECT_EQ(Registry::defaultStoreFile(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/moltrevo/registry.json"));
    Registry::setDefaultStoreFile(storeFile());
    Registry reg;
    EXPECT_EQ(reg.storeFile(), storeFile());
    Registry::setDefaultStoreFile(QString());
}

// Child side of the next test: writes its own values into one shared key.
TEST(RegistryChild, WritesItsValues)
{
    if (!qEnvironmentVariableIsSet("MV_TEST_CHILD_REGISTRY"))
        GTEST_SKIP() << "runs only as a second process of the registry tests";
    Registry reg(qEnvironmentVariable("MV_TEST_CHILD_REGISTRY"));
    const QString id = qEnvironmentVariable("MV_TEST_CHILD_ID");
    for (int i = 0; i < 25; ++i) {
        // The round before left a Sub key open, so the form key is opened again by its full path.
        // Process 3 writes P3_0 to P3_24 here and creates Sub3 beside them.
        ASSERT_TRUE(reg.openKey(kForm, true));
        reg.writeInteger(QStringLiteral("P%1_%2").arg(id).arg(i), i);
        ASSERT_TRUE(reg.openKey(kForm + QStringLiteral("\\Sub") + id, true));
    }
}

TEST_F(RegistryTest, ProgramsWritingAtTheSameTimeLoseNothing)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (int id = 0; id < 4; ++id)
        children.push_back(startChildTest(QStringLiteral("RegistryChild.WritesItsValues"),
                                          {{QStringLiteral("MV_TEST_CHILD_REGISTRY"), storeFile()},
                                           {QStringLiteral("MV_TEST_CHILD_ID"), QString::number(id)}}));
    // The parent writes into the same key while the children run, so there are five writers in
    // all.
    Registry reg(storeFile());
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(reg.openKey(kForm, true));
        reg.writeInteger(QStringLiteral("Main_%1").arg(i), i);
    }
    for (auto& c : children) {
        ASSERT_TRUE(c->waitForFinished(60000));
        // The exit code carries the child's own assertions. A child that skipped its test could
        // also end with 0, but its values would then be missing from the count below.
        EXPECT_EQ(c->exitCode(), 0) << c->readAllStandardOutput().toStdString();
    }
    ASSERT_TRUE(reg.openKey(kForm, false));
    // Four children and the parent with 25 differently named values each make 125. A writer that
    // saved an outdated copy of the file would wipe out values of the others and lower the number.
    EXPECT_EQ(reg.valueNames().size(), 5 * 25);
    EXPECT_EQ(reg.subKeyNames().size(), 4);
    EXPECT_EQ(reg.readInteger(QStringLiteral("P3_24"), -1), 24);
}
