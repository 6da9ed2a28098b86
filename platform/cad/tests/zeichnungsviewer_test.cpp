/*
 * Exercises the viewer from outside: files are written to a temporary folder, loaded, and the
 * result is judged by the pixels of a rendered image, the viewer's state or the files it produces.
 * Most drawing checks share one L-shaped drawing, whose missing top and right edges make a wrong
 * turn or a flipped axis visible. Failing input is run through tables of cases, each with a trace
 * name. The last test makes its calls through Qt's meta-object system instead of directly.
 */
#include <gtest/gtest.h>

#include "dxf_testhilfe.h"
#include "platform/cad/zeichnungsviewer.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>

using namespace mv::cad;
using namespace mv::cad::testing;

namespace {

// gtest builds a new fixture for each test, so every test starts with an empty folder and a viewer
// at zoom 1 without a drawing.
class ViewerTest : public ::testing::Test {
protected:
    // Returns the full path, ready for Datei_Laden. The file is closed and flushed when f goes out
    // of scope, so its content is complete by the time the caller has the path.
    QString schreiben(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_ordner.filePath(name);
        QFile f(pfad);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // do not compile in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // an L: up the left edge, along the bottom edge
    QString winkel() { return schreiben(QStringLiteral("winkel.dxf"), datei(linie(0, 100, 0, 0) + linie(0, 0, 100, 0))); }

    static bool dunkel(const QImage& b, int x, int y)
    {
        // any of the neighbouring pixels: anti-aliasing spreads a line
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < 128)
                    return true;
        // Pixels outside the image count as not dark, so probes at the border are allowed.
        return false;
    }

    // Declared before the viewer and therefore destroyed after it: the folder outlives the viewer
    // that loaded files from it.
    QTemporaryDir m_ordner;
    ZeichnungsViewer m_viewer;
};

} // namespace

TEST_F(ViewerTest, DrawsInkWhereTheLinesAre)
{
    ASSERT_TRUE(m_viewer.Datei_Laden(winkel())) << m_viewer.fehlertext().toStdString();
    EXPECT_EQ(m_viewer.inhalt(), ZeichnungsViewer::Inhalt::Dxf);
    EXPECT_EQ(m_viewer.zeichnung().elemente.size(), 2);
    const QImage b = m_viewer.Bild(QSize(200, 200));
    // 2 % margin: the drawing spans 4..196; y runs upwards in the drawing
    EXPECT_TRUE(dunkel(b, 100, 196));  // bottom edge
    EXPECT_TRUE(dunkel(b, 4, 100));    // left edge
    EXPECT_FALSE(dunkel(b, 100, 100)); // inside
    EXPECT_FALSE(dunkel(b, 196, 4));   // top right corner
    EXPECT_FALSE(dunkel(b, 100, 4));   // no top edge

    // turned right: the bottom edge becomes the left, the left edge the top
    EXPECT_TRUE(m_viewer.Befehl(9));
    EXPECT_EQ(m_viewer.drehung(), 90);
    // Rendered again because b is a finished image and does not follow the rotation.
    const QImage r = m_viewer.Bild(QSize(200, 200));
    EXPECT_TRUE(dunkel(r, 4, 100));
    EXPECT_TRUE(dunkel(r, 100, 4));
    EXPECT_FALSE(dunkel(r, 100, 196));
    // Command 10 turns back by a quarter: 90 becomes 0, and the next call wraps from 0 to 270
    // instead of going negative.
    EXPECT_TRUE(m_viewer.Befehl(10));
    EXPECT_EQ(m_viewer.drehung(), 0);
    EXPECT_TRUE(m_viewer.Befehl(10));
    EXPECT_EQ(m_viewer.drehung(), 270);
}

TEST_F(ViewerTest, CommandsZoomFitAndRefuse3D)
{
    ASSERT_TRUE(m_viewer.Datei_Laden(winkel()));
    EXPECT_TRUE(m_viewer.Befehl(2));
    // One step gives 1.25. The bottom edge lies 96 pixels below the centre, so it moves to 100 +
    // 96 * 1.25 = 220, outside the 200 pixel picture.
    EXPECT_GT(m_viewer.zoom(), 1);
    // zoomed in around the centre: the bottom edge leaves the picture
    EXPECT_FALSE(dunkel(m_viewer.Bild(QSize(200, 200)), 100, 196));
    // Two steps are needed to get below 1: 1.25 goes to 1 and then to 0.8.
    EXPECT_TRUE(m_viewer.Befehl(3));
    EXPECT_TRUE(m_viewer.Befehl(3));
    EXPECT_LT(m_viewer.zoom(), 1);
    EXPECT_TRUE(m_viewer.Befehl(4));
    EXPECT_DOUBLE_EQ(m_viewer.zoom(), 1);
    for (int i = 0; i < 200; ++i)
        m_viewer.Befehl(2);
    // Unlimited, 200 steps would reach 1.25 to the power of 200; the limit already takes effect at
    // the 38th step from 1.
    EXPECT_LE(m_viewer.zoom(), 4096);

    EXPECT_FALSE(m_viewer.Befehl(17));
    EXPECT_TRUE(m_viewer.hinweis().contains(QStringLiteral("3D")));
    // An unknown number is refused without a text, and the hint left by command 17 must be gone as
    // well.
    EXPECT_FALSE(m_viewer.Befehl(99));
    EXPECT_TRUE(m_viewer.hinweis().isEmpty());
}

TEST_F(ViewerTest, LoadsPicturesAndRefusesWhatItCannotRead)
{
    QImage rot(40, 20, QImage::Format_RGB32);
    rot.fill(Qt::red);
    const QString png = m_ordner.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(rot.save(png));
    ASSERT_TRUE(m_viewer.Datei_Laden(png));
    EXPECT_EQ(m_viewer.inhalt(), ZeichnungsViewer::Inhalt::Bild);
    EXPECT_EQ(m_viewer.datei(), png);
    // The 40 x 20 picture is scaled by 96 / 40 = 2.4 to 96 x 48 and centred, so it covers rows 26
    // to 74 and the probe at 50, 50 hits red.
    EXPECT_EQ(QColor(m_viewer.Bild(QSize(100, 100)).pixel(50, 50)), QColor(Qt::red));

    struct Fall {
        const char* name;
        QString pfad;
    };
    // The first three cases fail the check for an existing file, the broken drawing fails in the
    // DXF reader, and the other two fail in the picture reader, which receives everything without
    // the dxf suffix.
    const Fall faelle[] = {
        {"missing", m_ordner.filePath(QStringLiteral("fehlt.dxf"))},
        {"empty name", QString()},
        {"folder", m_ordner.path()},
        {"broken picture", schreiben(QStringLiteral("kaputt.png"), "kein Bild")},
        {"broken drawing", schreiben(QStringLiteral("kaputt.dxf"), "kein DXF")},
        {"unknown format", schreiben(QStringLiteral("x.doc"), "Text")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A good picture is loaded before each case; otherwise the check for an empty viewer would
        // pass without the failed load having cleared anything.
        ASSERT_TRUE(m_viewer.Datei_Laden(png));
        EXPECT_FALSE(m_viewer.Datei_Laden(f.pfad));
        EXPECT_FALSE(m_viewer.fehlertext().isEmpty());
        // the earlier drawing is gone, not shown under the new name
        EXPECT_EQ(m_viewer.inhalt(), ZeichnungsViewer::Inhalt::Leer);
        EXPECT_TRUE(m_viewer.datei().isEmpty());
    }
}

TEST_F(ViewerTest, SavesTheDrawingAsPngOfTheGivenSize)
{
    const QString ziel = m_ordner.filePath(QStringLiteral("DruckDXF1.png"));
    EXPECT_FALSE(m_viewer.Als_Bild_Speichern(ziel, 300, 200)); // nothing loaded
    ASSERT_TRUE(m_viewer.Datei_Laden(winkel()));
    ASSERT_TRUE(m_viewer.Als_Bild_Speichern(ziel, 300, 200)) << m_viewer.fehlertext().toStdString();
    QImageReader leser(ziel);
    EXPECT_EQ(leser.format(), QByteArray("png"));
    const QImage b = leser.read();
    EXPECT_EQ(b.size(), QSize(300, 200));
    // At 300 x 200 the height decides the scale: 192 / 100 = 1.92. The drawing spans 54 to 246
    // across and 4 to 196 down, so this probe lies in the middle of the bottom edge.
    EXPECT_TRUE(dunkel(b, 150, 196));

    struct Fall {
        const char* name;
        QString pfad;
        int breite, hoehe;
    };
    // The drawing stays loaded throughout, so each refusal comes from the path or the size. The
    // first three fail before rendering, the sizes because Bild returns a null image.
    const Fall faelle[] = {
        {"missing folder", m_ordner.filePath(QStringLiteral("fehlt/x.png")), 100, 100},
        {"a folder", m_ordner.path(), 100, 100},
        {"empty name", QString(), 100, 100},
        {"zero size", ziel, 0, 100},
        {"negative size", ziel, 100, -5},
        {"too large", ziel, ZeichnungsViewer::MaxBildseite + 1, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(m_viewer.Als_Bild_Speichern(f.pfad, f.breite, f.hoehe));
        EXPECT_FALSE(m_viewer.fehlertext().isEmpty());
    }
}

TEST_F(ViewerTest, PrintsAndKeepsTheSettingsFile)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_ordner.filePath(QStringLiteral("druck.pdf"));
    drucker.setOutputFileName(pdf);
    EXPECT_FALSE(m_viewer.Drucken(drucker)); // nothing loaded
    ASSERT_TRUE(m_viewer.Datei_Laden(winkel()));
    EXPECT_TRUE(m_viewer.Drucken(drucker));
    // Drucken ends its painter before returning, so the PDF is complete and can be read while the
    // printer object still exists.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    m_viewer.Einstellungsdatei_Setzen(QStringLiteral("/opt/moltrevo/HAUPT.ini"));
    EXPECT_EQ(m_viewer.einstellungsdatei(), QStringLiteral("/opt/moltrevo/HAUPT.ini"));
    m_viewer.Datei_Schliessen();
    EXPECT_EQ(m_viewer.inhalt(), ZeichnungsViewer::Inhalt::Leer);
    // The settings path belongs to the viewer and not to the drawing, so closing must leave it
    // alone.
    EXPECT_EQ(m_viewer.einstellungsdatei(), QStringLiteral("/opt/moltrevo/HAUPT.ini"));
}

TEST_F(ViewerTest, OperationsAnswerByName)
{
    // the windows hold the viewer as a plain widget and call it by name
    QWidget* w = &m_viewer;
    bool geladen = false;
    // invokeMethod returning true only says that the method was found and called; its own result
    // arrives in geladen. The direct connection runs the call at once, which the return value
    // needs. Names and argument types are matched at run time, so renaming an operation breaks
    // such callers without a compile error.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Datei_Laden", Qt::DirectConnection, Q_RETURN_ARG(bool, geladen),
                                          Q_ARG(QString, winkel())));
    EXPECT_TRUE(geladen);
    bool ok = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Befehl", Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(int, 9)));
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_viewer.drehung(), 90);
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Datei_Schliessen", Qt::DirectConnection));
    EXPECT_EQ(m_viewer.inhalt(), ZeichnungsViewer::Inhalt::Leer);
}
