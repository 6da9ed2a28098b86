/*
 * Writes the PDF files the tests feed to the converter and reads facts and text back with the
 * poppler tools. The plain sample is drawn with Qt, and the encrypted one is made from it by
 * Ghostscript. A failed ASSERT in the writing helpers only leaves the helper, and the calling test
 * goes on. The reading helpers that run a tool record a failure and return an empty string.
 */
#include "pdffixtures.h"

#include <ghostscript/iapi.h>

#include <dlfcn.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv::pdfa::testing {

void writeSamplePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Lieferschein 4711"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));

    painter.drawText(300, 600, QStringLiteral("Lieferschein 4711 für Müller & Söhne"));
    painter.drawText(300, 900, QStringLiteral("Größe: Übermaß 12,5 mm – „Straße“ ÄÖÜ äöü ß für 12,50 €"));

    // The new orientation applies from the next page on, so it has to be set before newPage().
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.newPage();
    painter.drawText(300, 600, QStringLiteral("Seite 2 quer: Prüfprotokoll"));

    writer.setPageOrientation(QPageLayout::Portrait);
    writer.newPage();
    painter.save();
    painter.translate(900, 600);
    painter.rotate(90);
    // After the turn by 90 degrees the negative y of the text points to the right on the page:
    // line index 2 has y = -600 and lands at x = 900 + 600 = 1500.
    for (int line = 0; line < 12; ++line)
        painter.drawText(0, -line * 300, QStringLiteral("Gedrehte Zeile %1 mit Wörtern").arg(line + 1));
    painter.restore();
    ASSERT_TRUE(painter.end());
}

void writeProtectedPdf(const QString& source, const QString& path)
{
    // Ghostscript is bound only for this and released again, so that the
    // conversions load and unload it with the converter as in the program.
    void* library = dlopen(GHOSTSCRIPT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using NewInstance = int (*)(void**, void*);
    using ArgEncoding = int (*)(void*, int);
    using InitWithArgs = int (*)(void*, int, char**);
    using Exit = int (*)(void*);
    using DeleteInstance = void (*)(void*);
    const auto newInstance = reinterpret_cast<NewInstance>(dlsym(library, "gsapi_new_instance"));
    const auto argEncoding = reinterpret_cast<ArgEncoding>(dlsym(library, "gsapi_set_arg_encoding"));
    const auto initWithArgs = reinterpret_cast<InitWithArgs>(dlsym(library, "gsapi_init_with_args"));
    const auto exit = reinterpret_cast<Exit>(dlsym(library, "gsapi_exit"));
    const auto deleteInstance = reinterpret_cast<DeleteInstance>(dlsym(library, "gsapi_delete_instance"));
    ASSERT_TRUE(newInstance && argEncoding && initWithArgs && exit && deleteInstance);

    // Ghostscript treats the output name as a format, so each percent sign is doubled: "100%d" is
    // passed as "100%%d".
    const QString output = QString(path).replace(QStringLiteral("%"), QStringLiteral("%%"));
    // Only an owner password is set, so the file is encrypted and yet opens without a password, as
    // the pdfinfo check at the end needs.
    std::vector<std::string> args = {
        "fixture", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-sDEVICE=pdfwrite",
        "-sOwnerPassword=geheim", "-dEncryptionR=3", "-dKeyLength=128", "-dPermissions=-3904",
        "-sOutputFile=" + QFile::encodeName(output).toStdString(),
        QFile::encodeName(source).toStdString()};
    // The pointers lead into the strings of args, which therefore must not change or go away
    // before the call.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    void* gs = nullptr;
    int code = newInstance(&gs, nullptr);
    if (code >= 0) {
        // The encoding has to be set between creating the instance and passing the arguments, as
        // it governs how these are read.
        argEncoding(gs, GS_ARG_ENCODING_UTF8);
        code = initWithArgs(gs, int(argv.size()), argv.data());
        exit(gs);
        deleteInstance(gs);
    }
    dlclose(library);
    // Checked only after the instance and the library are released, because a failed ASSERT
    // returns at once.
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(pdfInfo(path).contains(QStringLiteral("Encrypted:       yes")));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

namespace {

QString run(const QString& tool, const QStringList& args)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing (Debian package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(program, args);
    // Covers a tool that does not start, one that runs longer than 30 seconds and one that reports
    // an error.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfInfo(const QString& path, const QStringList& options)
{
    return run(QStringLiteral("pdfinfo"), options + QStringList{path});
}

QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                             QStringLiteral("-")});
}

} // namespace mv::pdfa::testing
