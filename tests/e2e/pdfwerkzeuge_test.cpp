// The installed program starts, and finishes its start work, without Poppler
// and qpdf; its first call of the PDF tools loads them and works.
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>

#include "core/main/haupt.h"
#include "documents/pdf/pdfdateien.h"
#include "platform/testing/geladen.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "tests/e2e/installation.h"

namespace {

// a process of its own: the death test runs this test anew in a fresh process
class PdfWerkzeugeDeathTest : public mv::e2e::Installation {};

TEST_F(PdfWerkzeugeDeathTest, ErstDerErsteAufrufLaedtPopplerUndQpdf)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("zwei.pdf"));
    {
        QPdfWriter w(pdf);
        QPainter p(&w);
        p.drawText(QPointF(40, 80), QStringLiteral("1"));
        w.newPage();
        p.drawText(QPointF(40, 80), QStringLiteral("2"));
    }
    EXPECT_EXIT(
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
            while (haupt()->Startarbeit_Offen() && uhr.elapsed() < 10000);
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

} // namespace
