// The operations of a shown PDF viewer control, as the viewer window and the
// previews call them with their numbers.
#include <gtest/gtest.h>

#include <QDir>

#include "documents/pdf/pdfbedienung.h"
#include "documents/pdf/tests/pdftestdateien.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

using mv::pdf::PdfViewer;
using mv::pdf::ZoomMode;

namespace {

// A shown viewer with four pages loaded, so page indexes run from 0 to 3. m_boxen records the
// message boxes, whose number and text the tests check.
class PdfBedienung : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString datei = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("vier.pdf"));
        pdftest::pdfSchreiben(datei, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        m_viewer.resize(500, 700);
        m_viewer.show();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // viewer.
        ASSERT_TRUE(m_viewer.load(datei));
    }
    PdfViewer m_viewer;
    mv::vcl::ScriptedMessages m_boxen;
};

TEST_F(PdfBedienung, ZoomModesAndPageSteps)
{
    // The order of the rows counts, as the mode carries over from one to the next. Codes 2 and 1
    // each start from a fitted mode and must end in Custom; the unknown 7 must keep the Custom of
    // the row before it.
    const struct {
        int modus;
        ZoomMode erwartet;
    } zooms[] = {{0, ZoomMode::Percent100}, {3, ZoomMode::FitWidth},  {4, ZoomMode::FitHeight},
                 {5, ZoomMode::TwoPages},   {6, ZoomMode::Preview},   {2, ZoomMode::Custom},
                 {4, ZoomMode::FitHeight},  {1, ZoomMode::Custom},    {7, ZoomMode::Custom}};
    for (const auto& z : zooms) {
        _PDF_Zoom(&m_viewer, z.modus);
        EXPECT_EQ(m_viewer.zoomMode(), z.erwartet) << z.modus;
    }
    _PDF_Zoom(&m_viewer, 4);
    // Each row goes on from the page the last one left: from 0 the steps lead to 1, 3, 2, 0 and 2,
    // and the unknown step 9 stays on 2.
    const struct {
        int schritt, seite, danach;
    } schritte[] = {{2, 0, 1}, {3, 0, 3}, {1, 0, 2}, {0, 0, 0}, {4, 2, 2}, {9, 0, 2}};
    for (const auto& s : schritte) {
        _PDF_Blaettern(&m_viewer, s.schritt, s.seite);
        EXPECT_EQ(m_viewer.currentPage(), s.danach) << s.schritt;
    }
}

TEST_F(PdfBedienung, TurningAsksForASelectedPage)
{
    // Nothing is selected yet, so the message comes and page 0 keeps its rotation.
    _PDF_Seiten_Drehen(&m_viewer, 1);
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QString::fromUtf8(PDF_Keine_Seite_Ausgewaehlt));
    EXPECT_EQ(m_viewer.rotation(0), 0);

    m_viewer.selectPage(0);
    EXPECT_EQ(_PDF_Anzahl_Ausgewaehlt(&m_viewer), 1);
    // The turns add up and wrap at 360: 0 - 90 gives 270, 270 + 90 gives 0, 0 + 180 gives 180, and
    // the unknown 3 leaves 180.
    const struct {
        int richtung, drehung;
    } faelle[] = {{0, 270}, {1, 0}, {2, 180}, {3, 180}};
    for (const auto& f : faelle) {
        _PDF_Seiten_Drehen(&m_viewer, f.richtung);
        EXPECT_EQ(m_viewer.rotation(0), f.drehung) << f.richtung;
    }
    // Still the one message from the start: with a selection even the unknown direction asks
    // nothing.
    EXPECT_EQ(m_boxen.count(), 1);
}

TEST_F(PdfBedienung, DetailDrawingBackgroundClosing)
{
    // Set off, then toggled on with Ein false, then toggled off with Ein true: when toggling, Ein
    // has no say.
    _PDF_Detailzeichnen(&m_viewer, false, false);
    EXPECT_FALSE(m_viewer.detailDrawing());
    _PDF_Detailzeichnen(&m_viewer, false, true);
    EXPECT_TRUE(m_viewer.detailDrawing());
    _PDF_Detailzeichnen(&m_viewer, true, true);
    EXPECT_FALSE(m_viewer.detailDrawing());
    _PDF_Hintergrund_Setzen(&m_viewer, QColor(245, 249, 250));
    EXPECT_EQ(m_viewer.background(), QColor(245, 249, 250));
    _PDF_Viewer_Schliessen(&m_viewer);
    EXPECT_EQ(m_viewer.pageCount(), 0);

    // without a control nothing happens
    _PDF_Seiten_Drehen(nullptr, 1);
    _PDF_Zoom(nullptr, 3);
    _PDF_Blaettern(nullptr, 2);
    _PDF_Detailzeichnen(nullptr, true, true);
    _PDF_Viewer_Schliessen(nullptr);
    EXPECT_EQ(_PDF_Anzahl_Ausgewaehlt(nullptr), 0);
    // Turning without a control returns before the selection is looked at, so not even the message
    // appears.
    EXPECT_EQ(m_boxen.count(), 0);
}

} // namespace
