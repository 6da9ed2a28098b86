// The PDF tools module: loaded on the first call that needs it, and a module
// that is missing or not ours is reported without changing any file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "documents/daten/pdfdateien.h"
#include "documents/pdf/tests/pdftestdateien.h"
#include "documents/pdf/werkzeuge/laden.h"
#include "platform/testing/geladen.h"
#include "schema/testing/testdatabase.h"

namespace {

QStringList& meldungen()
{
    static QStringList m;
    return m;
}

void meldungMerken(QtMsgType, const QMessageLogContext&, const QString& text)
{
    meldungen() << text;
}

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A process of its own (the death test runs this test anew in a fresh
// process): linking the PDF tools loads neither Poppler nor qpdf; the first
// call loads both and works.
TEST(PdfWerkzeugeModulDeathTest, PopplerAndQpdfAreLoadedOnTheFirstCall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("erster.pdf"));
    pdftest::pdfSchreiben(pdf, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EXIT(
        {
            if (mv::testing::bibliothekGeladen("libpoppler") || mv::testing::bibliothekGeladen("libqpdf")) {
                std::fputs("Poppler or qpdf loaded before the first call\n", stderr);
                std::_Exit(1);
            }
            const int seiten = _PDF_Seitenzahl(pdf);
            if (seiten != 2) {
                std::fprintf(stderr, "%d pages instead of 2\n", seiten);
                std::_Exit(2);
            }
            if (!mv::testing::bibliothekGeladen("libpoppler") || !mv::testing::bibliothekGeladen("libqpdf")) {
                std::fputs("the module did not load Poppler and qpdf\n", stderr);
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

class PdfWerkzeugeModul : public ::testing::Test {
protected:
    void SetUp() override
    {
        meldungen().clear();
        m_vorher = qInstallMessageHandler(meldungMerken);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_vorher);
        pdfWerkzeugeBibliothekSetzen(QString());
    }

private:
    QtMessageHandler m_vorher = nullptr;
};

// a file that does not exist, and a library without the module's entry point
TEST_F(PdfWerkzeugeModul, WithoutTheModuleNothingIsFoundOrChangedAndTheReasonIsLogged)
{
    const QDir dir(mv::testing::ownTestDir());
    const QString a = dir.filePath(QStringLiteral("a.pdf")), ziel = dir.filePath(QStringLiteral("ziel.pdf"));
    pdftest::pdfSchreiben(a, {QStringLiteral("#!*%CoMeBl_B%*!# X #!*%CoMeBl_E%*!#")});
    pdftest::pdfSchreiben(ziel, {QStringLiteral("Z")});
    const QByteArray zielVorher = inhalt(ziel);

    const struct {
        QString modul;
        QString grund;
    } faelle[] = {
        {dir.filePath(QStringLiteral("fehlt/libmv_pdfwerkzeuge.so")), QStringLiteral("No such file")},
        {QFileInfo(QStringLiteral(MV_PDFA_BIBLIOTHEK)).absoluteFilePath(),
         QStringLiteral("das Modul passt nicht zu diesem Programm")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modul.toStdString());
        meldungen().clear();
        pdfWerkzeugeBibliothekSetzen(f.modul);

        EXPECT_EQ(_PDF_Seitenzahl(a), 0);
        EXPECT_EQ(_PDF_Seitentext(a, 0), QString());
        QString z = ziel;
        EXPECT_FALSE(_PDF_Dateien_Zusammenfuehren({a}, z));
        EXPECT_EQ(inhalt(ziel), zielVorher);
        QStringList gruppen{QStringLiteral("alt")}, seiten{QStringLiteral("1")};
        _PDF_Textmarken_Ermitteln(a, gruppen, seiten);
        EXPECT_TRUE(gruppen.isEmpty());
        EXPECT_TRUE(seiten.isEmpty());
        QStringList dateien;
        _PDF_Aufteilen(a, {QStringLiteral("X")}, dateien, {QStringLiteral("1")});
        EXPECT_EQ(dateien, QStringList{QString()});
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a_X.pdf"))));
        EXPECT_EQ(dir.entryList({QStringLiteral("*.pdf")}, QDir::Files),
                  (QStringList{QStringLiteral("a.pdf"), QStringLiteral("ziel.pdf")}));

        // every call says why, naming the module
        ASSERT_EQ(meldungen().size(), 5);
        for (const QString& m : meldungen()) {
            EXPECT_TRUE(m.startsWith(QStringLiteral("Die PDF-Werkzeuge (") + f.modul + QStringLiteral(") sind nicht "
                                                                                                   "verfügbar: ")))
                << m.toStdString();
            EXPECT_TRUE(m.contains(f.grund)) << m.toStdString();
        }
    }

    // the module beside the program again: the calls work
    pdfWerkzeugeBibliothekSetzen(QString());
    EXPECT_EQ(_PDF_Seitenzahl(a), 1);
    QStringList gruppen, seiten;
    _PDF_Textmarken_Ermitteln(a, gruppen, seiten);
    EXPECT_EQ(gruppen, QStringList{QStringLiteral("X")});
}

} // namespace
