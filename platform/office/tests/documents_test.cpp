/*
 * Runs openDocument() against real files in a temporary folder, with a launcher that records calls
 * instead of starting anything. The table covers each refusal that comes before the launcher, and
 * the recorded URLs then prove which paths got through. The launcher's own refusal is tested last,
 * by switching its answer.
 */
#include <gtest/gtest.h>

#include "platform/office/documents.h"
#include "platform/win/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mv::office;

namespace {

// Returns `answer` from both calls and notes what was asked, so a test can tell opening a document
// from starting a program.
struct RecordingLauncher : mv::win::ShellLauncher {
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return answer;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        programs << program;
        return answer;
    }
    bool answer = true;
    QList<QUrl> urls;
    QStringList programs;
};

} // namespace

TEST(OpenDocumentTest, HandsOnlyDocumentsToTheDesktop)
{
    RecordingLauncher launcher;
    mv::win::setShellLauncher(&launcher);
    QTemporaryDir dir;
    auto make = [&](const char* name, const QByteArray& content, bool executable) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    };
    const QString doc = make("Bericht.docx", "PK", false);
    // Has an accepted suffix, so only the executable bit can get it refused; the .desktop file
    // below is the reverse case, refused by its suffix alone.
    const QString script = make("Bericht.doc", "#!/bin/sh\necho x\n", true);
    const QString launcherFile = make("Bericht.desktop", "[Desktop Entry]\nExec=sh\n", false);
    // A folder with a document's suffix must come out as Missing.
    QDir(dir.path()).mkdir(QStringLiteral("Ordner.doc"));

    struct Case {
        QString path;
        OpenResult result;
    };
    const Case cases[] = {
        {doc, OpenResult::Opened},
        {QString(doc).replace(QLatin1Char('/'), QLatin1Char('\\')), OpenResult::Opened},
        {dir.filePath(QStringLiteral("fehlt.docx")), OpenResult::Missing},
        {dir.filePath(QStringLiteral("Ordner.doc")), OpenResult::Missing},
        {QString(), OpenResult::Missing},
        {script, OpenResult::NotADocument},
        {launcherFile, OpenResult::NotADocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(int(openDocument(c.path, textDocumentKinds())), int(c.result));
    }
    // Two of the seven cases reach the launcher, the "/" and the "\" spelling of one path, and
    // both must give the same URL.
    EXPECT_EQ(launcher.urls, (QList<QUrl>{QUrl::fromLocalFile(doc), QUrl::fromLocalFile(doc)}));
    EXPECT_TRUE(launcher.programs.isEmpty());
    // a document is not a workbook
    EXPECT_EQ(openDocument(doc, workbookKinds()), OpenResult::NotADocument);

    launcher.answer = false;
    EXPECT_EQ(openDocument(doc, textDocumentKinds()), OpenResult::NoProgram);
    // The launcher is a local object, so it is unregistered before it goes out of scope.
    mv::win::setShellLauncher(nullptr);
}
