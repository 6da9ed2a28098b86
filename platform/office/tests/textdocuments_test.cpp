// Templates filled by the headless office: bookmarks take their texts,
// names the template lacks are skipped, the template stays as it was, the
// target's extension names its format.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/office/error.h"
#include "platform/office/textdocuments.h"

namespace {

TEST(TextDocuments, ATemplateIsFilledAndStoredUnderANewName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vorlage = dir.filePath(QStringLiteral("vorlage.fodt"));
    QFile f(vorlage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>
<text:p>Kunde: <text:bookmark-start text:name="AName"/>[AName]<text:bookmark-end text:name="AName"/></text:p>
<text:p>Datum: <text:bookmark-start text:name="ADatum"/>[ADatum]<text:bookmark-end text:name="ADatum"/></text:p>
</office:text></office:body></office:document>
)");
    f.close();
    for (const char* ziel : {"bericht.doc", "bericht.odt"}) {
        SCOPED_TRACE(ziel);
        const QString datei = dir.filePath(QLatin1String(ziel));
        const QStringList gefuellt = mv::office::fillTemplate(
            vorlage, datei, {{QStringLiteral("AName"), QStringLiteral("Müller & Söhne")}, {QStringLiteral("Fehlt"), QStringLiteral("x")}});
        EXPECT_EQ(gefuellt, QStringList{QStringLiteral("AName")});
        const QString text = mv::office::documentText(datei);
        EXPECT_TRUE(text.contains(QStringLiteral("Kunde: Müller & Söhne"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("[ADatum]"))) << text.toStdString();
    }
    EXPECT_TRUE(mv::office::documentText(vorlage).contains(QStringLiteral("[AName]")));
    EXPECT_THROW(mv::office::fillTemplate(vorlage, dir.filePath(QStringLiteral("x.exe")), {}), mv::office::OfficeError);
    EXPECT_THROW(mv::office::fillTemplate(dir.filePath(QStringLiteral("fehlt.doc")), dir.filePath(QStringLiteral("y.doc")), {}),
                 mv::office::OfficeError);
}

// pages of a PDF as its page objects count them
int seiten(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString inhalt = QString::fromLatin1(f.readAll());
    if (!inhalt.startsWith(QLatin1String("%PDF")))
        return -1;
    return int(inhalt.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

TEST(TextDocuments, WordProcessorDocumentsBecomePdfPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // two pages of rich text, and the same as Word and OpenDocument files
    const QString rtf = dir.filePath(QStringLiteral("zwei.rtf"));
    {
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Seite eins\\par\\page Seite zwei\\par}");
    }
    const QString docx = dir.filePath(QStringLiteral("zwei.docx"));
    const QString odt = dir.filePath(QStringLiteral("zwei.odt"));
    mv::office::fillTemplate(rtf, docx, {});
    mv::office::fillTemplate(rtf, odt, {});
    for (const QString& datei : {rtf, docx, odt}) {
        SCOPED_TRACE(datei.toStdString());
        const QString alle = datei + QStringLiteral(".pdf");
        const QString erste = datei + QStringLiteral(".1.pdf");
        mv::office::convertToPdf(datei, alle);
        mv::office::convertToPdf(datei, erste, QStringLiteral("1"));
        EXPECT_EQ(seiten(alle), 2);
        EXPECT_EQ(seiten(erste), 1);
    }

    // no text document, no document: refused, no PDF left behind
    const QString mappe = dir.filePath(QStringLiteral("mappe.pdf"));
    EXPECT_THROW(mv::office::convertToPdf(QStringLiteral(MV_OFFICE_FIXTURES "/workbook.xls"), mappe), mv::office::OfficeError);
    EXPECT_THROW(mv::office::convertToPdf(dir.filePath(QStringLiteral("fehlt.docx")), mappe), mv::office::OfficeError);
    EXPECT_FALSE(QFile::exists(mappe));
}

} // namespace
