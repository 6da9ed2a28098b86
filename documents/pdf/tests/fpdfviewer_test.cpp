// The PDF viewer window as its callers use it: made once per variable,
// embedded or on its own, its tools as asked, the page and size in the
// status line, the open dialog, turning and closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "documents/pdf/fpdfviewer.h"
#include "documents/pdf/pdfbedienung.h"
#include "documents/pdf/tests/pdftestdateien.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

namespace {

class PdfViewerFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = QDir(mv::testing::ownTestDir());
        m_rechnung = m_dir.filePath(QStringLiteral("Rechnung_4711.pdf"));
        pdftest::pdfSchreiben(m_rechnung, {QStringLiteral("Rechnung 4711")});
        m_drei = m_dir.filePath(QStringLiteral("drei.pdf"));
        pdftest::pdfSchreiben(m_drei, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        m_host.resize(700, 900);
        m_host.show();
    }
    void TearDown() override { delete m_viewer; }

    // as the previews call it: tools without open and close
    void vorschau(const QString& datei, QWidget* panel)
    {
        _PDF_Viewer_Anzeigen(m_viewer, &m_host, panel, true, false, true, true, true, true, false, false, true, datei);
    }

    QDir m_dir;
    QString m_rechnung, m_drei;
    QWidget m_host;
    TFPDF_Viewer* m_viewer = nullptr;
    mv::vcl::ScriptedMessages m_boxen;
};

TEST_F(PdfViewerFenster, OneViewerPerVariableWithPageAndSize)
{
    vorschau(m_rechnung, &m_host);
    ASSERT_NE(m_viewer, nullptr);
    TFPDF_Viewer* erster = m_viewer;
    EXPECT_EQ(m_viewer->className(), QStringLiteral("TFPDF_Viewer"));
    EXPECT_EQ(m_viewer->parentWidget(), &m_host);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("1 / 1    "));
    EXPECT_EQ(m_viewer->Lbl_PageSize->text(), QStringLiteral("210 x 297 mm"));
    EXPECT_EQ(m_viewer->Dateiname, m_rechnung);
    EXPECT_TRUE(m_viewer->Control->detailDrawing());
    EXPECT_EQ(m_viewer->Control->background(), QColor(245, 249, 250));
    // the preview's tools: no open and close, the rest shown
    EXPECT_TRUE(m_viewer->Pnl_FileOpenClose->isHidden());
    for (QWidget* g : {m_viewer->IP_Button_Panel, m_viewer->Pnl_Print, m_viewer->Pnl_Zoom, m_viewer->Pnl_Rotate,
                       m_viewer->Pnl_Page})
        EXPECT_FALSE(g->isHidden()) << g->objectName().toStdString();
    EXPECT_FALSE(m_viewer->AdvGlowBtn_FileOpen->isEnabled());
    EXPECT_TRUE(m_viewer->AdvGlowBtn_Print->isEnabled());

    // the second file goes into the same viewer
    vorschau(m_drei, &m_host);
    EXPECT_EQ(m_viewer, erster);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("1 / 3    "));
    m_viewer->Blaettern(2);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("2 / 3    "));
    EXPECT_EQ(m_viewer->AktuelleSeite, 2);
    m_viewer->Blaettern(3);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("3 / 3    "));

    // an empty name closes the document and leaves the viewer empty
    vorschau(QString(), &m_host);
    EXPECT_EQ(m_viewer->Control->pageCount(), 0);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("0 / 0    "));
}

TEST_F(PdfViewerFenster, AWindowOfItsOwnKeepsItsFirstCaption)
{
    _PDF_Viewer_Anzeigen(m_viewer, &m_host, nullptr, false, false, false, false, false, false, false, false, false,
                         m_rechnung);
    ASSERT_NE(m_viewer, nullptr);
    EXPECT_TRUE(m_viewer->isWindow());
    EXPECT_TRUE(m_viewer->isVisible());
    EXPECT_EQ(m_viewer->caption(), m_rechnung);
    EXPECT_TRUE(m_viewer->IP_Button_Panel->isHidden());
    EXPECT_FALSE(m_viewer->AdvPM_Viewer_Zoom->menuAction()->isVisible());
    _PDF_Viewer_Anzeigen(m_viewer, &m_host, nullptr, false, false, false, false, false, false, false, false, false,
                         m_drei);
    EXPECT_EQ(m_viewer->caption(), m_rechnung);
    EXPECT_EQ(m_viewer->Control->pageCount(), 3);

    // closing the window closes the document; the window stays for its caller
    m_viewer->close();
    EXPECT_FALSE(m_viewer->isVisible());
    EXPECT_EQ(m_viewer->Control->pageCount(), 0);
    _PDF_Viewer_Anzeigen(m_viewer, &m_host, nullptr, false, false, false, false, false, false, false, false, false,
                         m_rechnung);
    EXPECT_TRUE(m_viewer->isVisible());
    EXPECT_EQ(m_viewer->Control->pageCount(), 1);
}

TEST_F(PdfViewerFenster, OpeningAgainAndTheOpenDialog)
{
    _PDF_Viewer_Anzeigen(m_viewer, &m_host, &m_host, true, true, true, true, true, true, true, true, true, m_drei);
    QStringList gefragt;
    m_viewer->DateiWaehlen = [&](const QString& start) {
        gefragt << start;
        return m_rechnung;
    };
    m_viewer->AdvGlowBtn_FileOpen->click();
    EXPECT_EQ(gefragt, QStringList{m_dir.absolutePath()});
    EXPECT_EQ(m_viewer->Dateiname, m_rechnung);
    EXPECT_EQ(m_viewer->Control->pageCount(), 1);
    m_viewer->AdvGlowBtn_FileClose->click();
    EXPECT_EQ(m_viewer->Control->pageCount(), 0);
    m_viewer->Dokument_Erneut_Oeffnen();
    EXPECT_EQ(m_viewer->Control->pageCount(), 1);

    // cancelled: nothing loaded, nothing to open again
    m_viewer->DateiWaehlen = [](const QString&) { return QString(); };
    m_viewer->Dokument_Schliessen();
    m_viewer->Dokument_Oeffnen();
    EXPECT_EQ(m_viewer->Dateiname, QString());
    m_viewer->Dokument_Erneut_Oeffnen();
    EXPECT_EQ(m_viewer->Control->pageCount(), 0);
}

TEST_F(PdfViewerFenster, TurningTheCurrentPageAndDetailDrawing)
{
    vorschau(m_drei, &m_host);
    m_viewer->AdvGlowBtn_Rotate->click();
    ASSERT_EQ(m_boxen.count(), 1);
    EXPECT_EQ(m_boxen.last().text, QString::fromUtf8(PDF_Keine_Seite_Ausgewaehlt));
    m_viewer->Blaettern(2);
    m_viewer->Aktuelle_Seite_Auswaehlen();
    EXPECT_EQ(m_viewer->Control->selectedPages(), QList<int>{1});
    m_viewer->AdvGlowBtn_Rotate->click();
    EXPECT_EQ(m_viewer->Control->rotation(1), 90);
    // the context menu's "Drehen": left 90° turns it back
    m_viewer->AdvPM_Viewer_Drehen->actions().at(0)->trigger();
    EXPECT_EQ(m_viewer->Control->rotation(1), 0);
    m_viewer->Seitenauswahl_Aufheben();
    EXPECT_EQ(m_viewer->Control->selectedCount(), 0);
    // zoom from the tool bar's menu: "Seitenbreite"
    m_viewer->AdvPM_Zoom->actions().at(3)->trigger();
    EXPECT_EQ(m_viewer->Control->zoomMode(), mv::pdf::ZoomMode::FitWidth);

    // detail drawing turned over loads the file again (first page)
    m_viewer->Detailzeichnen_Umschalten();
    EXPECT_FALSE(m_viewer->Control->detailDrawing());
    EXPECT_EQ(m_viewer->Control->pageCount(), 3);
    EXPECT_EQ(m_viewer->Lbl_Page->text(), QStringLiteral("1 / 3    "));
}

} // namespace
