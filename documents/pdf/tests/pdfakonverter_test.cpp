// The PDF/A converter as the program binds it: loaded for each conversion.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "documents/daten/pdfakonverter.h"
#include "documents/pdf/tests/pdftestdateien.h"
#include "schema/testing/testdatabase.h"

namespace {

// The library path is kept outside the fixture, so SetUp sets it afresh and TearDown empties it,
// whatever path a test left there.
class PdfaKonverter : public ::testing::Test {
protected:
    // Made absolute, so that loading does not depend on the working directory at the time of a
    // conversion.
    void SetUp() override { _PDFA_Bibliothek_Setzen(QFileInfo(QStringLiteral(MV_PDFA_BIBLIOTHEK)).absoluteFilePath()); }
    void TearDown() override { _PDFA_Bibliothek_Setzen(QString()); }

    // A file that cannot be opened gives an empty array, so a check for some content in it fails.
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The second file shows that a conversion still works after an earlier one in the same process.
TEST_F(PdfaKonverter, ConvertsInPlaceTwiceInARow)
{
    const QDir dir(mv::testing::ownTestDir());
    for (const char* name : {"eins.pdf", "zwei.pdf"}) {
        const QString pdf = dir.filePath(QLatin1String(name));
        pdftest::pdfSchreiben(pdf, {QStringLiteral("Rechnung 4711")});
        // Filled beforehand, so that the check below proves that success empties the text.
        QString text = QStringLiteral("alt");
        EXPECT_TRUE(_Convert_To_PDFA_1_4(pdf, text)) << text.toStdString();
        EXPECT_TRUE(text.isEmpty());
        // The name of the PDF/A output intent, which is searched for in the raw bytes of the file.
        EXPECT_TRUE(inhalt(pdf).contains("/GTS_PDFA1")) << name;
    }
}

TEST_F(PdfaKonverter, AFailureLeavesTheFileAsItWasWithAText)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.pdf"));
    {
        // The block closes the file, so its bytes are on disk before the converter reads it.
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A PDF header without any objects: the failure comes from the content, not from a missing
        // file.
        f.write("%PDF-1.4 kein Dokument");
    }
    QString text;
    EXPECT_FALSE(_Convert_To_PDFA_1_4(kaputt, text));
    EXPECT_FALSE(text.trimmed().isEmpty());
    EXPECT_EQ(inhalt(kaputt), QByteArray("%PDF-1.4 kein Dokument"));
    // A working file left beside the source would show up in this list.
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList{QStringLiteral("kaputt.pdf")});
}

TEST_F(PdfaKonverter, WithoutTheLibraryTheFixedTextAndALaterTry)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    pdftest::pdfSchreiben(pdf, {QStringLiteral("A")});
    // Replaces the path from SetUp with one where no file exists.
    _PDFA_Bibliothek_Setzen(dir.filePath(QStringLiteral("fehlt.so")));
    QString text;
    EXPECT_FALSE(_Convert_To_PDFA_1_4(pdf, text));
    EXPECT_EQ(text, QStringLiteral("Fehler in der Funktion _Convert_To_PDFA_1_4(). Adresse in DLL nicht gefunden."));
    // the library is looked for again on the next call
    _PDFA_Bibliothek_Setzen(QFileInfo(QStringLiteral(MV_PDFA_BIBLIOTHEK)).absoluteFilePath());
    EXPECT_TRUE(_Convert_To_PDFA_1_4(pdf, text)) << text.toStdString();
}

} // namespace
