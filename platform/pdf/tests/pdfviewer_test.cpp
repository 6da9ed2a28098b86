// The PDF viewer control on files written by Qt: pages, text, steps with
// their page notices, zoom, selected and turned pages, detail drawing and
// printing into a PDF file.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/pdf/pages/loader.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/testing/geladen.h"

using mv::pdf::PdfViewer;
using mv::pdf::ZoomMode;

namespace {

class Viewer : public ::testing::Test {
protected:
    // one page a text: A4 portrait, the last one A4 landscape when asked
    QString pdf(const QStringList& texte, bool letzteQuer = false)
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("d%1.pdf").arg(++m_nr));
        QPdfWriter w(pfad);
        w.setResolution(72);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (qsizetype i = 0; i < texte.size(); ++i) {
            if (i > 0) {
                if (letzteQuer && i == texte.size() - 1)
                    w.setPageOrientation(QPageLayout::Landscape);
                w.newPage();
            }
            p.drawText(QPointF(40, 80), texte[i]);
        }
        p.end();
        return pfad;
    }

    void SetUp() override
    {
        QObject::connect(&m_viewer, &PdfViewer::pageChanged, [this](int seite) { m_gemeldet << seite; });
        m_viewer.resize(600, 800);
        m_viewer.show();
    }

    // the pages the viewer reported since the last call
    QList<int> gemeldet() { return std::exchange(m_gemeldet, {}); }

    QTemporaryDir m_ordner;
    int m_nr = 0;
    PdfViewer m_viewer;
    QList<int> m_gemeldet;
};

TEST_F(Viewer, LoadsShowsTextAndSizesAndCloses)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("Rechnung 4711"), QStringLiteral("Seite zwei"), QStringLiteral("quer")},
                                  true)));
    EXPECT_EQ(m_viewer.pageCount(), 3);
    EXPECT_EQ(m_viewer.currentPage(), 0);
    EXPECT_EQ(gemeldet(), QList<int>{1});
    EXPECT_TRUE(m_viewer.pageText(0).contains(QStringLiteral("Rechnung 4711")));
    EXPECT_TRUE(m_viewer.pageText(1).contains(QStringLiteral("Seite zwei")));
    EXPECT_EQ(m_viewer.pageText(3), QString());
    // A4 in points, portrait and landscape
    EXPECT_NEAR(m_viewer.pageSizePoints(0).width(), 595, 1);
    EXPECT_NEAR(m_viewer.pageSizePoints(0).height(), 842, 1);
    EXPECT_NEAR(m_viewer.pageSizePoints(2).width(), 842, 1);

    m_viewer.closeDocument();
    EXPECT_EQ(m_viewer.pageCount(), 0);
    EXPECT_EQ(m_viewer.currentPage(), -1);
    EXPECT_EQ(gemeldet(), QList<int>{0});
    EXPECT_FALSE(m_viewer.pageSizePoints(0).isValid());

    // a file that is no PDF leaves the viewer empty
    QFile kein(m_ordner.filePath(QStringLiteral("kein.pdf")));
    ASSERT_TRUE(kein.open(QIODevice::WriteOnly));
    kein.write("kein PDF");
    kein.close();
    EXPECT_FALSE(m_viewer.load(kein.fileName()));
    EXPECT_EQ(m_viewer.pageCount(), 0);
    EXPECT_FALSE(m_viewer.load(m_ordner.filePath(QStringLiteral("fehlt.pdf"))));
}

TEST_F(Viewer, StepsThroughThePages)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})));
    m_viewer.setZoomMode(ZoomMode::FitHeight);
    gemeldet();
    const struct {
        void (PdfViewer::*schritt)();
        int seite;   // 0-based afterwards
    } schritte[] = {{&PdfViewer::nextPage, 1},     {&PdfViewer::nextPage, 2},  {&PdfViewer::lastPage, 3},
                    {&PdfViewer::nextPage, 3},     {&PdfViewer::previousPage, 2}, {&PdfViewer::firstPage, 0},
                    {&PdfViewer::previousPage, 0}};
    for (const auto& s : schritte) {
        (m_viewer.*s.schritt)();
        EXPECT_EQ(m_viewer.currentPage(), s.seite);
    }
    // a step that stays on its page says nothing
    EXPECT_EQ(gemeldet(), (QList<int>{2, 3, 4, 3, 1}));
    m_viewer.goToPage(2);
    EXPECT_EQ(m_viewer.currentPage(), 2);
}

TEST_F(Viewer, Zoom)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("1"), QStringLiteral("2")})));
    const double bildschirm = m_viewer.logicalDpiX() / 72.0;
    m_viewer.setZoomMode(ZoomMode::Percent100);
    EXPECT_DOUBLE_EQ(m_viewer.zoomFactor(), bildschirm);
    m_viewer.zoomIn();
    EXPECT_EQ(m_viewer.zoomMode(), ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(m_viewer.zoomFactor(), bildschirm * 1.25);
    m_viewer.zoomOut();
    m_viewer.zoomOut();
    EXPECT_DOUBLE_EQ(m_viewer.zoomFactor(), bildschirm / 1.25);
    // the fitting modes follow the view's size (less the margins and the
    // spaces between the pages of a row)
    const struct {
        ZoomMode modus;
        int spalten;
    } breiten[] = {{ZoomMode::FitWidth, 1}, {ZoomMode::TwoPages, 2}, {ZoomMode::Preview, 4}};
    for (const auto& b : breiten) {
        m_viewer.setZoomMode(b.modus);
        const int frei = m_viewer.viewport()->width() - 16 - (b.spalten - 1) * 8;
        EXPECT_NEAR(b.spalten * 595.3 * m_viewer.zoomFactor(), frei, 1) << b.spalten;
    }
    m_viewer.setZoomMode(ZoomMode::FitHeight);
    EXPECT_LE(841.9 * m_viewer.zoomFactor(), m_viewer.viewport()->height() - 16 + 0.5);
}

TEST_F(Viewer, TurnsTheSelectedPagesOnly)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})));
    m_viewer.rotateSelected(90);
    EXPECT_EQ(m_viewer.rotation(0), 0);
    m_viewer.selectPage(1);
    m_viewer.selectPage(2);
    m_viewer.selectPage(7);
    EXPECT_EQ(m_viewer.selectedPages(), (QList<int>{1, 2}));
    const struct {
        int grad;
        int drehung;   // of the selected pages afterwards
    } faelle[] = {{90, 90}, {180, 270}, {90, 0}, {-90, 270}, {45, 270}};
    for (const auto& f : faelle) {
        m_viewer.rotateSelected(f.grad);
        EXPECT_EQ(m_viewer.rotation(1), f.drehung) << f.grad;
        EXPECT_EQ(m_viewer.rotation(2), f.drehung) << f.grad;
        EXPECT_EQ(m_viewer.rotation(0), 0);
    }
    // a turned page shows its sides exchanged
    EXPECT_NEAR(m_viewer.pageSizePoints(1).width(), 842, 1);
    const QImage quer = m_viewer.renderPage(1, QSize(421, 298));
    EXPECT_EQ(quer.size(), QSize(421, 298));
    m_viewer.clearSelection();
    EXPECT_EQ(m_viewer.selectedCount(), 0);
    // a new document starts unturned
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("neu"), QStringLiteral("neu")})));
    EXPECT_EQ(m_viewer.rotation(1), 0);
}

TEST_F(Viewer, DetailDrawingAndBackground)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("Text")})));
    EXPECT_TRUE(m_viewer.detailDrawing());
    const QImage fein = m_viewer.renderPage(0, QSize(595, 842));
    m_viewer.setDetailDrawing(false);
    EXPECT_FALSE(m_viewer.detailDrawing());
    const QImage grob = m_viewer.renderPage(0, QSize(595, 842));
    // the text is drawn either way, smoothed only with detail drawing
    EXPECT_FALSE(grob.isNull());
    EXPECT_NE(fein, grob);
    m_viewer.setBackground(QColor(245, 249, 250));
    EXPECT_EQ(m_viewer.background(), QColor(245, 249, 250));
}

TEST_F(Viewer, PrintsEveryPageOrTheRange)
{
    ASSERT_TRUE(m_viewer.load(pdf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})));
    const struct {
        int von, bis, seiten;
    } faelle[] = {{0, 0, 3}, {2, 3, 2}, {3, 9, 1}};
    for (const auto& f : faelle) {
        QPrinter drucker(QPrinter::ScreenResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        const QString aus = m_ordner.filePath(QStringLiteral("druck%1-%2.pdf").arg(f.von).arg(f.bis));
        drucker.setOutputFileName(aus);
        if (f.von > 0)
            drucker.setFromTo(f.von, f.bis);
        ASSERT_TRUE(m_viewer.print(drucker));
        PdfViewer gedruckt;
        ASSERT_TRUE(gedruckt.load(aus));
        EXPECT_EQ(gedruckt.pageCount(), f.seiten) << f.von << "-" << f.bis;
    }
    m_viewer.closeDocument();
    QPrinter drucker;
    EXPECT_FALSE(m_viewer.print(drucker));
}

QStringList& warnungen()
{
    static QStringList w;
    return w;
}

void warnungMerken(QtMsgType, const QMessageLogContext&, const QString& text)
{
    warnungen() << text;
}

// A process of its own (the death test runs this test anew in a fresh
// process): a viewer, even shown, does not load Qt PDF; its first document
// does, and is shown.
class ViewerDeathTest : public Viewer {};

TEST_F(ViewerDeathTest, QtPdfIsLoadedWithTheFirstDocument)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString datei = pdf({QStringLiteral("eins"), QStringLiteral("zwei")});
    EXPECT_EXIT(
        {
            // the child ends without destructors: it removes its own copy
            // of the fixture's folder first
            const auto ende = [this](int code) {
                m_ordner.remove();
                std::_Exit(code);
            };
            PdfViewer viewer;
            viewer.show();
            if (mv::testing::bibliothekGeladen("libQt6Pdf")) {
                std::fputs("Qt PDF loaded before the first document\n", stderr);
                ende(1);
            }
            if (!viewer.load(datei) || viewer.pageCount() != 2 || !viewer.pageText(1).contains(QStringLiteral("zwei"))) {
                std::fputs("the first document was not shown\n", stderr);
                ende(2);
            }
            if (!mv::testing::bibliothekGeladen("libQt6Pdf")) {
                std::fputs("the document was read without Qt PDF\n", stderr);
                ende(3);
            }
            ende(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// a file that does not exist, and a library without the module's entry
// point (the C library's maths): nothing is shown, and the reason is logged naming the module
TEST_F(Viewer, WithoutTheModuleNothingIsShownAndTheReasonIsLogged)
{
    const QString datei = pdf({QStringLiteral("A")});
    const struct {
        QString modul;
        QString grund;
    } faelle[] = {
        {m_ordner.filePath(QStringLiteral("fehlt/libmv_pdfpages.so")), QStringLiteral("No such file")},
        {QStringLiteral("libm.so.6"), QStringLiteral("das Modul passt nicht zu diesem Programm")},
    };
    const QtMessageHandler vorher = qInstallMessageHandler(warnungMerken);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modul.toStdString());
        warnungen().clear();
        mv::pdf::setPdfPagesLibrary(f.modul);
        PdfViewer viewer;
        gemeldet();
        EXPECT_FALSE(viewer.load(datei));
        EXPECT_EQ(viewer.pageCount(), 0);
        EXPECT_EQ(viewer.currentPage(), -1);
        EXPECT_EQ(viewer.pageText(0), QString());
        ASSERT_EQ(warnungen().size(), 1);
        EXPECT_TRUE(warnungen().front().contains(f.modul)) << warnungen().front().toStdString();
        EXPECT_TRUE(warnungen().front().contains(f.grund)) << warnungen().front().toStdString();
    }
    qInstallMessageHandler(vorher);
    // the module beside the program again: the same file is shown
    mv::pdf::setPdfPagesLibrary(QString());
    PdfViewer viewer;
    EXPECT_TRUE(viewer.load(datei));
    EXPECT_EQ(viewer.pageCount(), 1);
}

} // namespace
