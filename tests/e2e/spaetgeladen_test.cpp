// The installed program starts, and finishes its start work, without the
// libraries it loads on first use: Poppler and qpdf (the PDF tools), Qt PDF
// (the PDF viewer) and the keychain library; the first use loads
// each and works.
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>

#include "core/main/haupt.h"
#include "documents/daten/pdfdateien.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/testing/geladen.h"
#include "platform/win/keychain/keychain.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/installation.h"

namespace {

// a process of its own: the death test runs this test anew in a fresh process
class SpaetGeladenDeathTest : public mv::e2e::Installation {
protected:
    // the program started, its start work done; ends the process when not
    void gestartet()
    {
        starten();
        if (::testing::Test::HasFatalFailure() || !haupt()) {
            std::fputs("the program did not start\n", stderr);
            std::_Exit(4);
        }
        QElapsedTimer uhr;
        uhr.start();
        do
            mv::vcl::processMessages();
        while (haupt()->Startarbeit_Offen() && uhr.elapsed() < mv::e2e::kGeduldMs);
    }
};

// a PDF file of two pages, "1" and "2"
QString zweiSeiten()
{
    const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("zwei.pdf"));
    {
        QPdfWriter w(pdf);
        QPainter p(&w);
        p.drawText(QPointF(40, 80), QStringLiteral("1"));
        w.newPage();
        p.drawText(QPointF(40, 80), QStringLiteral("2"));
    }
    return pdf;
}

TEST_F(SpaetGeladenDeathTest, ErstDerErsteAufrufLaedtPopplerUndQpdf)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString pdf = zweiSeiten();
    EXPECT_EXIT(
        {
            gestartet();
            if (mv::testing::bibliothekGeladen("libpoppler") || mv::testing::bibliothekGeladen("libqpdf")) {
                std::fputs("Poppler or qpdf loaded by the start\n", stderr);
                std::_Exit(1);
            }
            const int seiten = _PDF_Seitenzahl(pdf);
            if (seiten != 2) {
                std::fprintf(stderr, "%d pages instead of 2\n", seiten);
                std::_Exit(2);
            }
            if (!mv::testing::bibliothekGeladen("libpoppler") || !mv::testing::bibliothekGeladen("libqpdf")) {
                std::fputs("the first call did not load Poppler and qpdf\n", stderr);
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SpaetGeladenDeathTest, ErstDieErsteAnzeigeLaedtQtPdfUndDerErsteSchluesselDenSchluesselbund)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString pdf = zweiSeiten();
    EXPECT_EXIT(
        {
            gestartet();
            if (mv::testing::bibliothekGeladen("libQt6Pdf") || mv::testing::bibliothekGeladen("libqt6keychain")) {
                std::fputs("Qt PDF or the keychain library loaded by the start\n", stderr);
                std::_Exit(1);
            }
            mv::pdf::PdfViewer viewer;
            if (!viewer.load(pdf) || viewer.pageCount() != 2) {
                std::fputs("the viewer did not show the file\n", stderr);
                std::_Exit(2);
            }
            if (!mv::testing::bibliothekGeladen("libQt6Pdf")) {
                std::fputs("the viewer showed the file without Qt PDF\n", stderr);
                std::_Exit(3);
            }
            mv::win::readStoredPassword(QStringLiteral("Moltrevo Test"), QStringLiteral("niemand@nirgends"));
            if (!mv::testing::bibliothekGeladen("libqt6keychain")) {
                std::fputs("the first password read did not load the keychain library\n", stderr);
                std::_Exit(5);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
