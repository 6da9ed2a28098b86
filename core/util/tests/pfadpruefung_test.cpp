// Paths taken from rows: below the configured roots only, no link followed,
// regular files only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "core/util/pfadpruefung.h"
#include "core/util/tests/qstring_druck.h"

namespace {

// Builds a fresh tree for each test: the root "edi" with one ordinary file, and beside it, in the
// same temporary folder, files that must stay out of reach. Below the root lie several entries
// that lead out of it or are no ordinary file.
class PfadPruefung : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-built tree.
        ASSERT_TRUE(m_tmp.isValid());
        m_wurzel = m_tmp.filePath(QStringLiteral("edi"));
        ASSERT_TRUE(QDir().mkpath(m_wurzel + QStringLiteral("/kunde/ein")));
        schreiben(m_wurzel + QStringLiteral("/kunde/ein/a.edi"), "UNA");
        // beside the root: the installation's secrets
        schreiben(m_tmp.filePath(QStringLiteral("Haupt.ini")), "[Haupt]");
        schreiben(m_tmp.filePath(QStringLiteral("passwort")), "geheim");
        // One link names a file outside the root directly, the other ("oben") names the folder
        // above it, so edi/kunde/oben/passwort would reach the same file through a folder in the
        // middle of the path.
        ASSERT_TRUE(QFile::link(m_tmp.filePath(QStringLiteral("passwort")), m_wurzel + QStringLiteral("/kunde/ein/link.edi")));
        ASSERT_TRUE(QFile::link(m_tmp.path(), m_wurzel + QStringLiteral("/kunde/oben")));
        // a second name of the secret file below the root (a hard link)
        ASSERT_EQ(::link(QFile::encodeName(m_tmp.filePath(QStringLiteral("passwort"))).constData(),
                         QFile::encodeName(m_wurzel + QStringLiteral("/kunde/ein/hart.edi")).constData()),
                  0);
        // A named pipe. A plain blocking open for reading would wait for a writer, so a test that
        // hangs here points to the order of type check and open.
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_wurzel + QStringLiteral("/kunde/ein/rohr.edi")).constData(), 0600), 0);
    }
    // Must return void, because ASSERT_TRUE leaves the function with a plain return.
    static void schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QTemporaryDir m_tmp;
    QString m_wurzel;
};

TEST_F(PfadPruefung, OnlyRegularFilesBelowTheRootAreRead)
{
    // The rows cover three ways out of the root. Three ".." steps from edi/kunde/ein end in the
    // temporary folder. "edi-nachbar" only shares its first letters with the root, so whole folder
    // names must be compared. That path does not exist either, yet the expected reason is the
    // root, so the root test has to come before the test for existence.
    const struct {
        const char* pfad;  // below the temporary folder
        const char* grund; // part of the reason; empty: read
    } faelle[] = {
        {"edi/kunde/ein/a.edi", ""},
        {"edi/kunde/ein/./a.edi", ""},
        {"edi/kunde/ein/../../../Haupt.ini", "außerhalb der freigegebenen Ordner"},
        {"edi/../passwort", "außerhalb der freigegebenen Ordner"},
        {"passwort", "außerhalb der freigegebenen Ordner"},
        {"edi-nachbar/x", "außerhalb der freigegebenen Ordner"},
        {"edi/kunde/ein/link.edi", "ist ein symbolischer Link"},
        {"edi/kunde/oben/passwort", "ist ein symbolischer Link"},
        {"edi/kunde/ein/hart.edi", "weitere Namen"},
        {"edi/kunde/ein/rohr.edi", "keine gewöhnliche Datei"},
        {"edi/kunde/ein", "keine gewöhnliche Datei"},
        {"edi/kunde/ein/fehlt.edi", "nicht vorhanden"},
    };
    for (const auto& f : faelle) {
        QByteArray inhalt;
        QString grund;
        // The root list holds just m_wurzel, while the path is built from the folder above it, so
        // rows can name places on both sides.
        const bool ok = pfadpruefung::dateiLesen(m_tmp.path() + QLatin1Char('/') + QLatin1String(f.pfad), {m_wurzel}, inhalt, &grund);
        if (!*f.grund) {
            EXPECT_TRUE(ok) << f.pfad << " " << grund.toStdString();
            EXPECT_EQ(inhalt, QByteArray("UNA"));
        } else {
            // A refused path must leave the content empty, and the reason may not quote what the
            // file holds.
            EXPECT_FALSE(ok) << f.pfad;
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << f.pfad << ": " << grund.toStdString();
            EXPECT_TRUE(inhalt.isEmpty()) << f.pfad;
            EXPECT_FALSE(grund.contains(QLatin1String("geheim")));
        }
    }
}

TEST_F(PfadPruefung, FoldersBelowTheRootAndMadeOnlyThere)
{
    // A folder that does not exist yet is accepted when it would lie below the root
    // (edi/kunde/neu/aus). An existing file is no folder, and anything behind the link "oben" is
    // refused even if the last part is missing.
    const struct {
        const char* pfad;
        bool gilt;
    } faelle[] = {
        {"edi", true},                 {"edi/kunde/ein", true}, {"edi/kunde/neu/aus", true},
        {"edi/kunde/oben", false},     {"edi/kunde/oben/x", false}, {"edi/..", false},
        {"", false},                   {"edi/kunde/ein/a.edi", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(!pfadpruefung::ordnerUnterWurzel(m_tmp.path() + QLatin1Char('/') + QLatin1String(f.pfad), {m_wurzel}).isEmpty()
                      && *f.pfad,
                  f.gilt)
            << f.pfad;
    // a relative path against its base
    EXPECT_EQ(pfadpruefung::sauber(QStringLiteral("kunde/../kunde/ein"), m_wurzel), m_wurzel + QStringLiteral("/kunde/ein"));

    QString grund;
    // Two missing levels, "aus" and "erledigt", are created in one call.
    EXPECT_TRUE(pfadpruefung::ordnerAnlegen(m_wurzel + QStringLiteral("/kunde/aus/erledigt"), {m_wurzel}, &grund))
        << grund.toStdString();
    EXPECT_TRUE(QFileInfo(m_wurzel + QStringLiteral("/kunde/aus/erledigt")).isDir());
    // "oben" points to the temporary folder, so following it would create "neu" there; that is why
    // the next check looks in m_tmp and not below the root.
    EXPECT_FALSE(pfadpruefung::ordnerAnlegen(m_wurzel + QStringLiteral("/kunde/oben/neu"), {m_wurzel}, &grund));
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath(QStringLiteral("neu"))));
    // Refusal has to come before any folder is made, hence the look at the disk after the answer.
    EXPECT_FALSE(pfadpruefung::ordnerAnlegen(m_tmp.filePath(QStringLiteral("anderswo")), {m_wurzel}, &grund));
    EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath(QStringLiteral("anderswo"))));
}

TEST_F(PfadPruefung, ARootThatIsItselfALinkIsTheConfiguredFolder)
{
    const QString verweis = m_tmp.filePath(QStringLiteral("edi-link"));
    ASSERT_TRUE(QFile::link(m_wurzel, verweis));
    QByteArray inhalt;
    QString grund;
    // The link is accepted here because it is the root itself; links below the root are still
    // refused.
    EXPECT_TRUE(pfadpruefung::dateiLesen(verweis + QStringLiteral("/kunde/ein/a.edi"), {verweis}, inhalt, &grund))
        << grund.toStdString();
    // Root given as a link, path given through the real folder: both have to be resolved to the
    // same place before they are compared.
    EXPECT_TRUE(pfadpruefung::dateiLesen(m_wurzel + QStringLiteral("/kunde/ein/a.edi"), {verweis}, inhalt, &grund))
        << grund.toStdString();
    // Two spellings of one file are equal once ".." is worked out. The symbolic link in the next
    // check counts as different from its target, since it is not followed.
    EXPECT_TRUE(pfadpruefung::gleicheDatei(m_wurzel + QStringLiteral("/kunde/ein/a.edi"),
                                           m_wurzel + QStringLiteral("/kunde/../kunde/ein/a.edi")));
    EXPECT_FALSE(pfadpruefung::gleicheDatei(m_wurzel + QStringLiteral("/kunde/ein/link.edi"), m_tmp.filePath(QStringLiteral("passwort"))));
}

} // namespace
