/*
 * Runs the built converter library on real files and judges the outcome from the file itself, the
 * error text and the list of files left behind. Each test gets a fresh folder from the fixture,
 * writes its input there, and converts either through convertOnce or through a library object it
 * keeps loaded. The page facts and text read with the poppler tools before a conversion are the
 * yardstick for those read afterwards. The failure tests compare the whole error text and, where
 * there is an input file, its bytes.
 */
#include "pdffixtures.h"
#include "pdfalibrary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

using namespace mv::pdfa::testing;

namespace {

// Error texts are compared whole, as this prefix plus message plus path, so the CR LF at its end
// counts too.
const std::string prefix = "qvdll_convert_pdfa.dll: Version 1.0:\r\n";

// Gives the path in the bytes of the file system, the form the library takes and repeats in its
// error text.
std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A folder whose name has blanks, umlauts and a percent sign, as users' own
// filing folders do.
class PdfaConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // MV_TEST_WORKDIR moves the tests to another place; without it the system's temporary
        // folder is used. The temporary folder goes with m_temp, so nothing has to be cleared by
        // hand.
        const QString base = qEnvironmentVariable("MV_TEST_WORKDIR", QDir::tempPath());
        QDir().mkpath(base);
        m_temp = std::make_unique<QTemporaryDir>(base + QStringLiteral("/pdfa-XXXXXX"));
        ASSERT_TRUE(m_temp->isValid());
        // Ghostscript reads %d in an output name as a page number, so a path handed on without
        // care would miss this folder.
        m_folder = m_temp->path() + QStringLiteral("/Ablage Ärger 100%d");
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    QString file(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // Lists hidden files as well, so that a leftover with a leading dot is noticed. Subfolders are
    // not listed, which is why a test may create one and still expect an empty result.
    QStringList filesInFolder(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? m_folder : folder)
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Page count, size and rotation of every page.
    static QStringList pageFacts(const QString& path)
    {
        QStringList facts;
        // The page range makes pdfinfo print size and rotation page by page. The upper end only
        // has to lie beyond the last page of the samples, which have three.
        const QString info = pdfInfo(path, {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("99")});
        // Keeps the page count and the size and rotation lines and drops the rest, such as dates
        // and producer, which a conversion may change. The blanks are then squeezed, so "Pages:"
        // followed by padding and 3 becomes "Pages: 3", the form the tests look for.
        static const QRegularExpression wanted(QStringLiteral("^(Pages:|Page +\\d+ (size|rot):)"));
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (wanted.match(line).hasMatch())
                facts << line.simplified();
        return facts;
    }

    // Looks for three marks: part 1 in the XMP metadata, in either kind of quotes, the output
    // intent, and no encryption. The intent can be searched for in the raw bytes because PDF/A-1
    // rests on PDF 1.4, which has no compressed object streams.
    static void expectPdfA1(const QString& path)
    {
        const QString metadata = pdfInfo(path, {QStringLiteral("-meta")});
        EXPECT_TRUE(metadata.contains(QRegularExpression(QStringLiteral("pdfaid:part=['\"]1['\"]"))))
            << metadata.toStdString();
        EXPECT_TRUE(readAll(path).contains("/GTS_PDFA1")) << "no PDF/A output intent";
        EXPECT_TRUE(pdfInfo(path).contains(QStringLiteral("Encrypted:       no")));
    }

    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_folder;
};

TEST_F(PdfaConversion, ConvertsInPlaceKeepingPagesTextAndOrientation)
{
    const QString path = file(QStringLiteral("Lieferschein Nr. 4711 für Müller.pdf"));
    writeSamplePdf(path);
    // Owner may read and write, the group may read. Qt reports the rights of the owner and of the
    // current user separately, so both sets of flags are needed for the comparison at the end to
    // match.
    const QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                      | QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, rights));
    const QStringList pagesBefore = pageFacts(path);
    const QString textBefore = pdfText(path);
    // The sample is checked before the conversion, so that two empty results cannot pass as equal
    // afterwards.
    ASSERT_TRUE(pagesBefore.contains(QStringLiteral("Pages: 3")));
    ASSERT_TRUE(textBefore.contains(QStringLiteral("Größe: Übermaß")));

    const Outcome outcome = convertOnce(native(path));

    EXPECT_TRUE(outcome.converted);
    EXPECT_EQ(outcome.errorText, std::nullopt);
    expectPdfA1(path);
    EXPECT_EQ(pageFacts(path).join(QLatin1Char('\n')).toStdString(), pagesBefore.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(pdfText(path).toStdString(), textBefore.toStdString());
    EXPECT_EQ(QFile::permissions(path), rights);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Lieferschein Nr. 4711 für Müller.pdf")});
}

TEST_F(PdfaConversion, ReplacesAFileLeftUnderTheOutputNameAndConvertsAgain)
{
    const QString path = file(QStringLiteral("Rechnung.pdf"));
    writeSamplePdf(path);
    // A stale file under the output name must neither stop the conversion nor survive it. The
    // second run then converts a file that is already PDF/A.
    writeAll(file(QStringLiteral("Rechnung_PDFA.pdf")), "Rest eines abgebrochenen Laufs");
    const QString textBefore = pdfText(path);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Outcome outcome = convertOnce(native(path));
        EXPECT_TRUE(outcome.converted);
        EXPECT_EQ(outcome.errorText, std::nullopt);
        expectPdfA1(path);
        EXPECT_EQ(pdfText(path).toStdString(), textBefore.toStdString());
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Rechnung.pdf")});
    }
}

// Names that mean something else to Ghostscript (options, argument files,
// devices, page-number formats) or are no UTF-8 at all.
TEST_F(PdfaConversion, ConvertsFilesWhateverTheirNames)
{
    namespace fs = std::filesystem;
    const QString sample = file(QStringLiteral("Muster.tmp"));
    writeSamplePdf(sample);
    const fs::path folder = native(m_folder);
    const fs::path previous = fs::current_path();
    // The names below have to reach the library without a folder in front, as only then does the
    // "-", "@" or "%" stand first. The working folder belongs to the whole process and is put back
    // after the loop.
    fs::current_path(folder);

    // The first literal is split after \xFC because a hex escape takes in all hex digits that
    // follow, and the "f" of the next part is one.
    const std::string names[] = {
        (folder / "Pr\xFC" "fbericht Latin-1.pdf").string(),   // not UTF-8
        "-dNOSAFER.pdf",
        "@Liste.pdf",
        "%pipe%touch Eingeschleust.pdf",
        "Seite %d von %s",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::copy_file(native(sample), name);

        const Outcome outcome = convertOnce(name);

        EXPECT_TRUE(outcome.converted);
        EXPECT_EQ(outcome.errorText, std::nullopt);
        // The result is inspected under a plain name: the Latin-1 bytes would not survive the way
        // through QString, and pdfinfo would take a name with a leading dash for an option.
        fs::copy_file(name, native(file(QStringLiteral("Prüfling.tmp"))));
        expectPdfA1(file(QStringLiteral("Prüfling.tmp")));
        fs::remove(native(file(QStringLiteral("Prüfling.tmp"))));
        fs::remove(name);
    }
    fs::current_path(previous);
    // Only the sample may be left. A file named Eingeschleust.pdf would show that the %pipe% name
    // had been run as a command.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Muster.tmp")});
}

TEST_F(PdfaConversion, MissingFileIsReportedWithItsName)
{
    const std::string missing = native(file(QStringLiteral("Fehlt ganz.pdf")));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Ordner.pdf"))));
    const std::string folder = native(file(QStringLiteral("Ordner.pdf")));

    // A folder and an empty name count as missing files too, each reported with the name exactly
    // as it was passed.
    for (const std::string& name : {missing, folder, std::string()}) {
        SCOPED_TRACE(name);
        const Outcome outcome = convertOnce(name);
        EXPECT_FALSE(outcome.converted);
        EXPECT_EQ(outcome.errorText, prefix + "Datei nicht vorhanden: " + name);
    }
    EXPECT_TRUE(filesInFolder().isEmpty());

    // Null is allowed for both arguments: without a place for the error text only the result tells
    // of the failure, and a null file name is reported like an empty one.
    PdfaLibrary library;
    ASSERT_TRUE(library.loaded()) << library.loadError();
    EXPECT_FALSE(library.convert(nullptr, nullptr));
    EXPECT_FALSE(library.convert(missing.c_str(), nullptr));
    char* errorText = nullptr;
    EXPECT_FALSE(library.convert(nullptr, &errorText));
    EXPECT_STREQ(errorText, (prefix + "Datei nicht vorhanden: ").c_str());
    std::free(errorText);
}

TEST_F(PdfaConversion, InputThatCannotBeConvertedStaysUntouched)
{
    const QString sample = file(QStringLiteral("Muster.tmp"));
    writeSamplePdf(sample);
    const QByteArray pdf = readAll(sample);
    const QString protectedPdf = file(QStringLiteral("Geschützt.tmp"));
    writeProtectedPdf(sample, protectedPdf);
    const QByteArray encrypted = readAll(protectedPdf);
    QFile::remove(sample);
    QFile::remove(protectedPdf);
    // The first page's compressed content with a run of bytes overwritten:
    // a renderer can only show part of that page.
    QByteArray damaged = pdf;
    // The search starts at the first compressed stream. The damage begins 40 bytes after the start
    // of the word "stream", 33 bytes into the data, and replaces 100 bytes by 100, so the file
    // length and the offsets in the cross-reference table stay right.
    const qsizetype content = damaged.indexOf("stream\n", damaged.indexOf("/FlateDecode"));
    ASSERT_GT(content, 0);
    damaged.replace(content + 40, 100, QByteArray(100, 'A'));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Ablage.alt"))));

    // The expected error names the output file, not the input. "_PDFA" goes before the extension,
    // and the last case has none: the dot in "Ablage.alt" belongs to the folder and must not be
    // taken for one.
    struct Case {
        const char* what;
        QString name;
        QByteArray content;
        QString outputName;
    };
    const Case cases[] = {
        {"empty file", QStringLiteral("Leer.pdf"), "", QStringLiteral("Leer_PDFA.pdf")},
        {"plain text", QStringLiteral("Notiz.pdf"), "Dies ist kein PDF.\n", QStringLiteral("Notiz_PDFA.pdf")},
        {"PostScript program", QStringLiteral("Programm.pdf"),
         "%!PS\n/Helvetica findfont 20 scalefont setfont 72 72 moveto (PS) show showpage\n",
         QStringLiteral("Programm_PDFA.pdf")},
        {"PDF cut in half", QStringLiteral("Abgeschnitten.pdf"), pdf.left(pdf.size() / 2),
         QStringLiteral("Abgeschnitten_PDFA.pdf")},
        {"damaged page content", QStringLiteral("Beschädigt.pdf"), damaged,
         QStringLiteral("Beschädigt_PDFA.pdf")},
        {"PDF header and garbage", QStringLiteral("Kopf.pdf"), "%PDF-1.4\nkaputt\n%%EOF\n",
         QStringLiteral("Kopf_PDFA.pdf")},
        {"password-protected PDF", QStringLiteral("Geschützt.pdf"), encrypted,
         QStringLiteral("Geschützt_PDFA.pdf")},
        {"no extension in a folder with a dot", QStringLiteral("Ablage.alt/Brief"), pdf.left(pdf.size() / 2),
         QStringLiteral("Ablage.alt/Brief_PDFA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.name);
        writeAll(path, c.content);

        const Outcome outcome = convertOnce(native(path));

        EXPECT_FALSE(outcome.converted);
        EXPECT_EQ(outcome.errorText, prefix + "Datei nicht vorhanden: " + native(file(c.outputName)));
        // Compared as a truth value, so that a mismatch prints the short text and not two whole
        // PDF files.
        EXPECT_TRUE(readAll(path) == c.content) << "the input was changed";
        EXPECT_FALSE(QFile::exists(file(c.outputName)));
    }
    EXPECT_EQ(filesInFolder(file(QStringLiteral("Ablage.alt"))), QStringList{QStringLiteral("Brief")});
}

TEST_F(PdfaConversion, ConvertsSeveralFilesInOneLoadAndFromSeveralThreads)
{
    std::vector<std::string> paths;
    for (int n = 1; n <= 4; ++n) {
        const QString path = file(QStringLiteral("Beleg %1.pdf").arg(n));
        writeSamplePdf(path);
        paths.push_back(native(path));
    }

    PdfaLibrary library;
    ASSERT_TRUE(library.loaded()) << library.loadError();
    library.load(nullptr, "Moltrevo");
    EXPECT_TRUE(convertWith(library, paths[0].c_str()).converted);

    // The main thread has already converted the first of the four files, which leaves three slots.
    // Each thread writes only to its own, paths[1] to outcomes[0] and so on, so the vector needs
    // no lock; the index is captured by value because the loop goes on changing it.
    std::vector<Outcome> outcomes(paths.size() - 1);
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < paths.size(); ++i)
        threads.emplace_back([&, i] { outcomes[i - 1] = convertWith(library, paths[i].c_str()); });
    for (std::thread& thread : threads)
        thread.join();
    // All threads are joined before this call, as no conversion may still be running when the
    // library is freed and unloaded.
    library.free();

    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.converted);
        EXPECT_EQ(outcome.errorText, std::nullopt);
    }
    for (const std::string& path : paths)
        expectPdfA1(QFile::decodeName(path.c_str()));
    EXPECT_EQ(filesInFolder().size(), 4);
}

} // namespace
