/*
 * Checks how shellOpen and startProgram choose between the desktop handler, starting a program and
 * an error code, and how localPath turns a path in Windows notation into one that exists here.
 * ShellTest puts a RecordingLauncher in place of the real launcher, so nothing is opened and the
 * tests compare what would have been passed on. One test goes back to the real launcher and runs a
 * shell. The Files tests build small folder trees and need no launcher.
 */
#include <gtest/gtest.h>

#include "childprocess.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/workstation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

using namespace mv::win;

namespace {

// Notes each call and returns the preset answer. The entries are added even when answer is false.
// programs, args and folders grow together, so one index in all three belongs to one call.
struct RecordingLauncher : ShellLauncher {
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return answer;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       qint64* pid) override
    {
        programs << program;
        args << arguments;
        folders << workingFolder;
        // The caller may pass no pid; the fixed number lets a test see that it was handed through.
        if (pid)
            *pid = 4711;
        return answer;
    }
    bool answer = true;
    QList<QUrl> urls;
    QStringList programs, folders;
    QList<QStringList> args;
};

class ShellTest : public ::testing::Test {
protected:
    // The launcher is a member of the fixture, so TearDown has to withdraw the pointer before the
    // fixture is destroyed.
    void SetUp() override { setShellLauncher(&m_launcher); }
    void TearDown() override { setShellLauncher(nullptr); }

    // Creates missing folders on the way. For executable it adds only the owner's execute bit to
    // the permissions the file already has.
    QString makeFile(const QString& name, const QByteArray& content, bool executable = false)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

    RecordingLauncher m_launcher;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ShellTest, AddressesGoToTheDesktopHandler)
{
    EXPECT_EQ(shellOpen(QStringLiteral("https://example.org/hilfe/TFAuftrag.htm")), ShellOk);
    EXPECT_EQ(shellOpen(QStringLiteral(" www.example.org ")), ShellOk);
    EXPECT_EQ(shellOpen(QStringLiteral("mailto:info@example.org")), ShellOk);
    ASSERT_EQ(m_launcher.urls.size(), 3);
    EXPECT_EQ(m_launcher.urls[0], QUrl(QStringLiteral("https://example.org/hilfe/TFAuftrag.htm")));
    EXPECT_EQ(m_launcher.urls[1], QUrl(QStringLiteral("http://www.example.org")));
    EXPECT_EQ(m_launcher.urls[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(m_launcher.programs.isEmpty());

    // When the launcher refuses an address, the result says that no program is associated with it.
    m_launcher.answer = false;
    EXPECT_EQ(shellOpen(QStringLiteral("https://example.org")), ShellNoAssociation);
}

TEST_F(ShellTest, FilesAreOpenedByPathInEitherNotationOrReportedMissing)
{
    const QString doc = makeFile(QStringLiteral("Programm/Info.rtf"), "{\\rtf1 x}");
    // Mixes both separators and differs in case from Programm/Info.rtf; the launcher must still
    // receive the URL of the file as it is spelled on disk.
    const QString windowsPath = m_dir.path() + QStringLiteral("\\programm\\INFO.RTF");
    EXPECT_EQ(shellOpen(windowsPath), ShellOk);
    EXPECT_EQ(shellOpen(QUrl::fromLocalFile(doc).toString()), ShellOk);
    EXPECT_EQ(shellOpen(m_dir.filePath(QStringLiteral("Programm"))), ShellOk);  // a folder
    ASSERT_EQ(m_launcher.urls.size(), 3);
    EXPECT_EQ(m_launcher.urls[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(m_launcher.urls[1], QUrl::fromLocalFile(doc));

    // a document that happens to be marked executable is still only opened
    const QString marked = makeFile(QStringLiteral("Rechnung.pdf"), "%PDF-1.4", true);
    EXPECT_EQ(shellOpen(marked), ShellOk);
    EXPECT_EQ(m_launcher.urls.last(), QUrl::fromLocalFile(marked));
    EXPECT_TRUE(m_launcher.programs.isEmpty());

    // The folder exists and only the file is missing, which gives ShellFileNotFound. In the next
    // line the folder is missing too, which gives ShellPathNotFound.
    EXPECT_EQ(shellOpen(m_dir.filePath(QStringLiteral("Fehlt.pdf"))), ShellFileNotFound);
    EXPECT_EQ(shellOpen(m_dir.path() + QStringLiteral("\\Fehlt\\Fehlt.pdf")), ShellPathNotFound);
    EXPECT_EQ(shellOpen(QString()), ShellFileNotFound);
    // Three opened at the start and the PDF make four: none of the failed calls reached the
    // launcher.
    EXPECT_EQ(m_launcher.urls.size(), 4);
}

TEST_F(ShellTest, ProgramFilesAreStartedWithParametersAndFolder)
{
    const QString script = makeFile(QStringLiteral("bin/MV_EMail"), "#!/bin/sh\nexit 0\n", true);
    // The arguments travel as a list, so the blank in the second one does not split it.
    EXPECT_EQ(shellOpen(script, {QStringLiteral("/MAIL=12"), QStringLiteral("Moltrevo GmbH")}), ShellOk);
    ASSERT_EQ(m_launcher.programs.size(), 1);
    EXPECT_EQ(m_launcher.programs[0], script);
    EXPECT_EQ(m_launcher.args[0], (QStringList{"/MAIL=12", "Moltrevo GmbH"}));
    // No working folder was given, so the program's own folder is used.
    EXPECT_EQ(m_launcher.folders[0], m_dir.filePath(QStringLiteral("bin")));
    EXPECT_TRUE(m_launcher.urls.isEmpty());

    qint64 pid = 0;
    EXPECT_EQ(startProgram(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("true")}, m_dir.path(), &pid),
              ShellOk);
    // A bare program name is resolved to a full path before the launcher sees it.
    EXPECT_TRUE(m_launcher.programs.last().endsWith(QStringLiteral("/sh")));
    EXPECT_EQ(m_launcher.folders.last(), m_dir.path());
    EXPECT_EQ(pid, 4711);

    const QString plain = makeFile(QStringLiteral("daten.txt"), "x");
    // The file exists but has no execute bit. startProgram refuses it and does not fall back to
    // opening it as a document.
    EXPECT_EQ(startProgram(plain, {}), ShellAccessDenied);
    EXPECT_EQ(startProgram(QStringLiteral("kein-solches-programm-xyz"), {}), ShellFileNotFound);
    // A missing working folder is an error of its own, even though the program could be found.
    EXPECT_EQ(startProgram(script, {}, m_dir.filePath(QStringLiteral("fehlt"))), ShellPathNotFound);
    m_launcher.answer = false;
    // A launcher that refuses to start a program gives ShellAccessDenied, unlike a refused
    // address.
    EXPECT_EQ(startProgram(script, {}), ShellAccessDenied);
}

TEST_F(ShellTest, TheDesktopLauncherStartsAProgramWithItsArgumentsAsGiven)
{
    setShellLauncher(nullptr);  // the real one; starts no desktop handler here
    const QString out = m_dir.filePath(QStringLiteral("out.txt"));
    // each argument reaches the program unchanged, blanks and quotes included
    EXPECT_EQ(startProgram(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"), QStringLiteral("printf '%s|%s' \"$1\" \"$(pwd)\" > out.txt"),
                            QStringLiteral("sh"), QStringLiteral("a \"b\" c")},
                           m_dir.path()),
              ShellOk);
    // startProgram returns without waiting for the program to end, so the test polls for the
    // output file for up to ten seconds.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(out) && t.elapsed() < 10000)
        QThread::msleep(20);
    // The shell creates out.txt before printf writes into it, so the file can be seen while it is
    // still empty.
    QThread::msleep(100);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The argument sh after the script becomes $0, so the quoted text is $1. The folder is
    // compared with its links resolved, as the temporary path may contain one.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("a \"b\" c|") + QDir(m_dir.path()).canonicalPath());
}

TEST(Workstation, NamesAndClipboard)
{
    const QString host = QSysInfo::machineHostName();
    EXPECT_FALSE(computerName().isEmpty());
    // The computer name is the start of the host name without a domain: for a host pc7.lan, pc7
    // passes and pc7.lan does not.
    EXPECT_TRUE(host.startsWith(computerName()));
    EXPECT_FALSE(computerName().contains(QLatin1Char('.')));
    EXPECT_FALSE(userName().isEmpty());

    // The ü shows that text beyond ASCII comes back unchanged.
    setClipboardText(QStringLiteral("Auftrag 4711 \u00fc"));
    EXPECT_EQ(clipboardText(), QStringLiteral("Auftrag 4711 \u00fc"));
}

TEST(Files, LocalPathTakesEitherSeparatorAndTheExistingCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Daten/Reports"));
    const QString base = dir.path();
    struct Case { QString in, out; };
    // Parts that exist take their spelling from the disk, the rest stays as written: in
    // \daten\Neu\Datei.txt only daten is found and becomes Daten. A separator at the end is kept
    // as a slash, and an empty path stays empty.
    const Case cases[] = {
        {base + QStringLiteral("\\DATEN\\reports\\"), base + QStringLiteral("/Daten/Reports/")},
        {base + QStringLiteral("/daten/REPORTS"), base + QStringLiteral("/Daten/Reports")},
        {base + QStringLiteral("\\daten\\Neu\\Datei.txt"), base + QStringLiteral("/Daten/Neu/Datei.txt")},
        {base + QStringLiteral("/Daten"), base + QStringLiteral("/Daten")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localPath(c.in), c.out) << c.in.toStdString();
}

TEST(Files, LocalPathFollowsTheCaseUnderWhichThePathExists)
{
    // two folders of one name in different case, the file in only one of
    // them: an upper-cased path finds it whichever is listed first
    QTemporaryDir dir;
    const QString base = dir.path();
    QDir(base).mkpath(QStringLiteral("Moltrevo/MV_DMS"));
    QDir(base).mkpath(QStringLiteral("moltrevo/User"));
    // This third folder stays empty. It matches /MOLTREVO exactly, so a search that settled on the
    // first fitting folder would stop here and miss Haupt.ini. The test needs a file system that
    // tells upper from lower case.
    QDir(base).mkpath(QStringLiteral("MOLTREVO"));
    QFile ini(base + QStringLiteral("/moltrevo/Haupt.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    struct Case { QString in, out; };
    // The whole path decides, not the single folder: /moltrevo/mv_dms leads to Moltrevo although
    // moltrevo exists as written, because only Moltrevo holds MV_DMS.
    const Case cases[] = {
        {base + QStringLiteral("/MOLTREVO/HAUPT.INI"), base + QStringLiteral("/moltrevo/Haupt.ini")},
        {base + QStringLiteral("\\Moltrevo\\haupt.ini"), base + QStringLiteral("/moltrevo/Haupt.ini")},
        {base + QStringLiteral("/MOLTREVO/USER/"), base + QStringLiteral("/moltrevo/User/")},
        {base + QStringLiteral("/moltrevo/mv_dms"), base + QStringLiteral("/Moltrevo/MV_DMS")},
        // the name as written wins where the path exists in it
        {base + QStringLiteral("/MOLTREVO"), base + QStringLiteral("/MOLTREVO")},
        // found nowhere: the rest as written below the existing part
        {base + QStringLiteral("/moltrevo/Neu/Datei.txt"), base + QStringLiteral("/moltrevo/Neu/Datei.txt")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localPath(c.in), c.out) << c.in.toStdString();
}

TEST(Files, ARelativePathIsFoundBelowItsBaseInAnyCase)
{
    // the base holds the folders; the working folder holds one of the same
    // name in another case, which a relative name must not reach
    QTemporaryDir dir, arbeit;
    const QString base = dir.path() + QStringLiteral("/Basis");
    QDir().mkpath(base + QStringLiteral("/EDI/Kunde/orders"));
    QDir().mkpath(arbeit.path() + QStringLiteral("/edi/kunde/ORDERS"));
    const QString vorher = QDir::currentPath();
    // The working folder belongs to the whole process, so it is set back at the end for the tests
    // that follow.
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    struct Case { QString in, base, out; };
    // A base that ends in a slash gives no double slash in the result. In the last case the result
    // stays relative and takes its spelling from the working folder.
    const Case cases[] = {
        {QStringLiteral("edi\\kunde\\ORDERS"), base, base + QStringLiteral("/EDI/Kunde/orders")},
        {QStringLiteral("EDI/Kunde/orders/"), base + QLatin1Char('/'), base + QStringLiteral("/EDI/Kunde/orders/")},
        {QStringLiteral("edi/KUNDE/neu/a.edi"), base, base + QStringLiteral("/EDI/Kunde/neu/a.edi")},
        {QStringLiteral("fehlt"), base, base + QStringLiteral("/fehlt")},
        // an absolute path does not depend on the base
        {base + QStringLiteral("/edi"), dir.path(), base + QStringLiteral("/EDI")},
        // without a base: below the working folder, as before
        {QStringLiteral("EDI/KUNDE/orders"), QString(), QStringLiteral("edi/kunde/ORDERS")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localPath(c.in, c.base), c.out) << c.in.toStdString();
    QDir::setCurrent(vorher);
}
