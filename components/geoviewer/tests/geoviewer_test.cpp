/*
 * Checks the GEO parser, the fit and the viewer widget with small files put together from text
 * snippets. The helpers punkt, linie and bogen build the entries, and the fixture writes them to a
 * temporary file that Laden or SetFilename reads back. Parser tests compare stored hundredths,
 * while painting tests render through _Als_Bitmap and look at single pixels or count them per
 * quadrant. The expected pixels depend on the viewer's default border and colours wherever a test
 * does not set them.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "components/geoviewer/geodatei.h"
#include "components/geoviewer/wowgeofileviewer.h"

using namespace mv::comp;

namespace {

// Ends lines with CR LF, so the parser's trimming is exercised as well; the limit cases further
// down use a bare LF.
QByteArray punkt(int nr, const char* xy)
{
    return "P\r\n" + QByteArray::number(nr) + "\r\n" + xy + "\r\n";
}

// The "1 0" line fills the place that the parser passes over; the two point numbers have to stand
// in the line after it.
QByteArray linie(int a, int b)
{
    return "LIN\r\n1 0\r\n" + QByteArray::number(a) + " " + QByteArray::number(b) + "\r\n";
}

QByteArray bogen(int c, int s, int e, const char* richtung)
{
    return "ARC\r\n1 0\r\n" + QByteArray::number(c) + " " + QByteArray::number(s) + " " + QByteArray::number(e) +
           "\r\n" + richtung + "\r\n";
}

// pixels of an image that differ from the background, per quadrant around a centre
struct Quadranten {
    int obenLinks = 0, obenRechts = 0, untenLinks = 0, untenRechts = 0;
};

// hintergrund must match the painted background exactly. On an image where nothing was painted,
// the transparent pixels would all count as drawn.
Quadranten zaehlen(const QImage& bild, QPoint mitte, QRgb hintergrund)
{
    Quadranten q;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            // a band around the axes belongs to no quadrant (the arc's ends)
            if (std::abs(x - mitte.x()) <= 2 || std::abs(y - mitte.y()) <= 2)
                continue;
            if (bild.pixel(x, y) == hintergrund)
                continue;
            (y < mitte.y() ? (x < mitte.x() ? q.obenLinks : q.obenRechts)
                           : (x < mitte.x() ? q.untenLinks : q.untenRechts))++;
        }
    return q;
}

class GeoDateiTest : public ::testing::Test {
protected:
    // Each call overwrites the same file, so a test can load only the content written last. The
    // QFile closes when the function returns, which puts the bytes on disk before the caller opens
    // the path.
    QString schreiben(const QByteArray& inhalt)
    {
        const QString pfad = dir.filePath(QStringLiteral("teil.geo"));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        return pfad;
    }
    QTemporaryDir dir;
};

} // namespace

TEST(GeoZahlen, NumbersBecomeHundredthsTruncatedTowardZeroWhateverTheLocale)
{
    // German writes a decimal comma, so a conversion that followed the default locale would
    // misread "12.349".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* token;
        int erwartet;
    } faelle[] = {
        {"12.349", 1234}, {"12.341", 1234}, {"-12.349", -1234}, {"0.29", 29},  {"1.5", 150},
        {"3", 300},       {"'5.5'", 550},   {"-0.001", 0},      {"1e2", 10000}, {"", 0},
    };
    // EXPECT rather than ASSERT, so that a failing case does not leave the function before the
    // locale is set back.
    for (const auto& f : faelle)
        EXPECT_EQ(TGeoDatei::Hundertstel(QByteArrayView(f.token)), f.erwartet) << f.token;
    QLocale::setDefault(QLocale::c());
}

TEST_F(GeoDateiTest, SectionsDecideWhatIsDrawnAndAsWhat)
{
    // Four elements remain: the laser line, the edge circle and the two arcs. The "#~331" after
    // "##~~" must also clear the edge flag, which the first arc checks.
    const QByteArray inhalt = punkt(1, "0 0") + punkt(2, "10.0 0") + punkt(3, "10.0 5.0") + punkt(4, "5.0 5.0") +
                              linie(1, 2) +            // before any section: ignored
                              "#~331\r\n" + linie(1, 2) + // laser
                              "#~371\r\n" + "CIR\r\n1 0\r\n4 0\r\n2.5 0\r\n" + // edge circle around 4
                              linie(2, 9) +                                     // undefined point: skipped
                              "##~~\r\n" + linie(2, 3) +                        // after the end: ignored
                              "#~331\r\n" + bogen(4, 3, 1, "-1") + bogen(4, 1, 3, "1");
    TGeoDatei d;
    ASSERT_TRUE(d.Laden(schreiben(inhalt)));
    ASSERT_EQ(d.Punkte().size(), 4u);
    ASSERT_EQ(d.Elemente().size(), 4u);

    const TGeoElement& l = d.Elemente()[0];
    EXPECT_EQ(l.Art, TGeoArt::Linie);
    EXPECT_FALSE(l.Kante);
    EXPECT_EQ(QList<int>({l.X1, l.Y1, l.X2, l.Y2}), QList<int>({0, 0, 1000, 0}));

    const TGeoElement& k = d.Elemente()[1];
    EXPECT_EQ(k.Art, TGeoArt::Kreis);
    EXPECT_TRUE(k.Kante);
    // Centre (500, 500) and radius 250 give the square from 250 to 750.
    EXPECT_EQ(QList<int>({k.X1, k.Y1, k.X2, k.Y2, k.Radius}), QList<int>({250, 250, 750, 750, 250}));

    const TGeoElement& b = d.Elemente()[2];
    EXPECT_EQ(b.Art, TGeoArt::Bogen);
    EXPECT_FALSE(b.Kante) << "a new laser section after the end";
    EXPECT_EQ(b.Richtung, 2) << "\"-1\" turns the other way";
    // This arc runs the other way between the same points: its start lies 707 from the centre and
    // its end 500, so its rectangle goes from -207 to 1000. That is where the minimum of the box
    // below comes from, while the maximum of 1207 belongs to the first arc.
    EXPECT_EQ(d.Elemente()[3].Richtung, 1);
    // centre (500, 500), start (1000, 500) at 500, end (0, 0) at 707
    EXPECT_EQ(QList<int>({b.X1, b.Y1, b.X2, b.Y2, b.X3, b.Y3, b.X4, b.Y4}),
              QList<int>({0, 0, 1207, 1207, 1000, 500, 0, 0}));
    // the box: the points and the arcs' rectangles
    EXPECT_EQ(QList<int>({d.MinX(), d.MinY(), d.MaxX(), d.MaxY()}), QList<int>({-207, -207, 1207, 1207}));
}

TEST_F(GeoDateiTest, AMissingFileOrACutFileLeavesWhatWasReadAndNoCrash)
{
    TGeoDatei d;
    EXPECT_FALSE(d.Laden(dir.filePath(QStringLiteral("fehlt.geo"))));
    EXPECT_TRUE(d.Punkte().empty());
    EXPECT_FALSE(d.Zeichenbar());

    // each keyword cut before its data lines
    for (const QByteArray& ende : {QByteArray("P\r\n7"), QByteArray("#~331\r\nLIN\r\n1 0"),
                                   QByteArray("#~331\r\nCIR\r\n1 0\r\n1"), QByteArray("#~331\r\nARC\r\n1 0\r\n1 1 2")}) {
        // A cut file still counts as loaded. d is reused, so the count of 2 also shows that each
        // load empties the tables first.
        ASSERT_TRUE(d.Laden(schreiben(punkt(1, "0 0") + punkt(2, "1 1") + ende)));
        EXPECT_EQ(d.Punkte().size(), 2u) << ende.constData();
        EXPECT_TRUE(d.Elemente().empty()) << ende.constData();
    }
}

// a few bytes whose numbers would overflow the box, a circle's or an arc's
// arithmetic: the file is refused and nothing of it is kept
TEST_F(GeoDateiTest, AFileWithNumbersBeyondTheLimitIsRefused)
{
    // The numbers are refused at different stages. 3e7 becomes more than 2^31 hundredths, is
    // clamped to 2147483647 and fails as a coordinate; 9e99 is clamped likewise but fails as a
    // radius, when a valid point is already stored, so that case shows the tables being emptied
    // again. 1000000.01 is 100000001 hundredths, one above the limit.
    const struct {
        const char* fall;
        QByteArray inhalt;
    } faelle[] = {
        {"the box's extent", "P\n1\n3e7 3e7\nP\n2\n-3e7 -3e7\n"},
        {"a circle round the largest point", "P\n1\n21474836.47 0\n#~331\nCIR\n1\n1\n5\n"},
        {"a huge radius", "P\n1\n0 0\n#~331\nCIR\n1\n1\n9e99\n"},
        {"an arc between far points", "P\n1\n-2e7 -2e7\nP\n2\n2e7 2e7\n#~331\nARC\n1\n1 2 2\n1\n"},
        {"a coordinate just beyond", "P\n1\n1000000.01 0\n"},
    };
    for (const auto& f : faelle) {
        TGeoDatei d;
        EXPECT_FALSE(d.Laden(schreiben(f.inhalt))) << f.fall;
        EXPECT_TRUE(d.Punkte().empty()) << f.fall;
        EXPECT_TRUE(d.Elemente().empty()) << f.fall;
        EXPECT_FALSE(d.Zeichenbar()) << f.fall;
    }
    // the limit itself is read
    TGeoDatei d;
    // Centre 1e8 plus radius 1e8 gives the maximum of 2e8; the minimum of -1e8 comes from the
    // first point, as the circle's left side is at 0.
    ASSERT_TRUE(d.Laden(schreiben(punkt(1, "-1000000 -1000000") + punkt(2, "1000000 1000000") +
                                  "#~331\r\nCIR\r\n1 0\r\n2 0\r\n1000000 0\r\n")));
    EXPECT_EQ(d.Elemente().size(), 1u);
    EXPECT_EQ(QList<int>({d.MinX(), d.MaxX()}), QList<int>({-100000000, 200000000}));
    EXPECT_TRUE(d.Zeichenbar());
}

TEST(GeoEinpassung, TheWiderAreaCentresHorizontallyTheHigherVertically)
{
    TGeoDatei d;
    d.Einlesen(punkt(1, "0 0") + punkt(2, "10 10")); // dx = dy = 1000 hundredths
    TGeoPassung p;
    // The scales are 180 / 1000 across and 80 / 1000 down. The smaller one, 0.08, gives a picture
    // 80 wide, and 100 of the remaining 120 pixels are split evenly beyond the borders.
    ASSERT_TRUE(GeoEinpassen(d, 200, 100, 10, 100, p));
    EXPECT_DOUBLE_EQ(p.Scale, 0.08);
    EXPECT_EQ(p.OffsetX, 60);
    EXPECT_EQ(p.OffsetY, 10);

    ASSERT_TRUE(GeoEinpassen(d, 100, 200, 10, 100, p));
    EXPECT_DOUBLE_EQ(p.Scale, 0.08);
    EXPECT_EQ(p.OffsetX, 10);
    EXPECT_EQ(p.OffsetY, 60);

    // zoom 50 centres the smaller picture
    ASSERT_TRUE(GeoEinpassen(d, 200, 100, 10, 50, p));
    // Scale stays 0.08 and zoom halves the picture to 40 pixels, which makes the offset 80.
    EXPECT_EQ(p.OffsetX, 10 + (200 - 40 - 20) / 2);

    TGeoDatei flach;
    flach.Einlesen(punkt(1, "0 0") + punkt(2, "10 0"));
    // Start values that no fit here would produce, so that a write before the refusal would show.
    TGeoPassung unveraendert{1.5, 3, 4};
    EXPECT_FALSE(GeoEinpassen(flach, 200, 100, 10, 100, unveraendert));
    EXPECT_DOUBLE_EQ(unveraendert.Scale, 1.5);
}

TEST_F(GeoDateiTest, NothingIsPaintedForAPointOrALine)
{
    TwowGEOFileViewer v;
    for (const QByteArray& inhalt :
         {punkt(1, "3 3"), punkt(1, "0 0") + punkt(2, "10 0"), punkt(1, "0 0") + punkt(2, "0 10")}) {
        v.SetFilename(schreiben(inhalt));
        // The image is cleared to transparent before painting, so a pixel of 0 proves that the
        // background fill was not reached.
        const QImage& bild = v._Als_Bitmap(50, 50);
        EXPECT_EQ(bild.pixel(25, 25), qRgba(0, 0, 0, 0)) << "not even the background";
    }
}

TEST_F(GeoDateiTest, ArcsTurnAsTheFileSaysAndTheMirrorsTurnThemBack)
{
    // centre 1 at (10, 10); start 2 to its right, end 3 below it (y grows downward)
    const QByteArray kopf = punkt(1, "10 10") + punkt(2, "20 10") + punkt(3, "10 20") + "#~331\r\n";
    TwowGEOFileViewer v;
    const QRgb grund = qRgb(0x4A, 0x4A, 0x4A);
    // Both distances are 10, so the arc's rectangle is the whole box, 2000 × 2000 hundredths, and
    // its centre falls on the middle of the 100 × 100 image. A mirror maps 50 to 100 - 50, so the
    // centre stays put in all cases.
    const QPoint mitte(50, 50);
    const struct {
        const char* richtung;
        TwowGeoFileViewerOptions spiegel;
        bool leer; // which quadrant stays empty: the quarter the arc does not pass
        // Pointers to members let each case name the quadrant that must stay empty and the one
        // opposite, which the arc must cross.
        int Quadranten::*leerer;
        int Quadranten::*gegenueber;
    } faelle[] = {
        // clockwise from right to bottom: the quarter below right only
        {"1", 0, false, &Quadranten::obenLinks, &Quadranten::untenRechts},
        // "-1": counter-clockwise over the top: all but the quarter below right
        {"-1", 0, true, &Quadranten::untenRechts, &Quadranten::obenLinks},
        // mirrored left-right, drawn clockwise: the mirror picture, below left empty
        {"-1", fvMirrorHorizontal, true, &Quadranten::untenLinks, &Quadranten::obenRechts},
        // both mirrors: counter-clockwise again, above left empty
        {"-1", fvMirrorHorizontal | fvMirrorVertical, true, &Quadranten::obenLinks, &Quadranten::untenRechts},
    };
    for (const auto& f : faelle) {
        // The path is the same in each case; SetFilename reads the file again even when the name
        // has not changed.
        v.SetFilename(schreiben(kopf + bogen(1, 2, 3, f.richtung)));
        // SetOptions replaces the whole set, so the laser flag has to be passed along with the
        // mirrors or the arc would not be drawn.
        v.SetOptions(fvLaser | fvKanten | f.spiegel);
        const Quadranten q = zaehlen(v._Als_Bitmap(100, 100), mitte, grund);
        SCOPED_TRACE(testing::Message() << f.richtung << " mirrors " << f.spiegel);
        EXPECT_EQ(q.*f.leerer, 0);
        EXPECT_GT(q.*f.gegenueber, 20);
        const int summe = q.obenLinks + q.obenRechts + q.untenLinks + q.untenRechts;
        // Three quarters of a circle hold about three times the pixels of one; asking for more
        // than twice leaves room for uneven rasterising. A single quarter must account for all the
        // pixels counted.
        if (f.leer)
            EXPECT_GT(summe, 2 * (q.*f.gegenueber)) << "three quarters";
        else
            EXPECT_EQ(summe, q.*f.gegenueber) << "one quarter";
    }
}

TEST_F(GeoDateiTest, OptionsChooseContoursAndEdgesInTheirColours)
{
    // a laser line along the top, an edge line along the bottom, points at the corners
    const QByteArray inhalt = punkt(1, "0 0") + punkt(2, "10 0") + punkt(3, "0 10") + punkt(4, "10 10") +
                              "#~331\r\n" + linie(1, 2) + "#~371\r\n" + linie(3, 4) + "##~~\r\n";
    TwowGEOFileViewer v;
    v.SetFilename(schreiben(inhalt));
    // Only the laser colour is set here; the edge and background colours expected below are the
    // viewer's defaults.
    v.SetColorLaser(RGBColor(255, 0, 0));
    const QRgb laser = qRgb(255, 0, 0), kante = qRgb(0, 0x80, 0xC0), grund = qRgb(0x4A, 0x4A, 0x4A);
    // fitted into 100 × 100 with border 10: the top at y 10, the bottom at y 90
    const struct {
        TwowGeoFileViewerOptions optionen;
        QRgb oben, unten;
    } faelle[] = {
        {fvLaser | fvKanten, laser, kante},
        {fvLaser, laser, grund},
        {fvKanten, grund, kante},
        {0, grund, grund},
    };
    for (const auto& f : faelle) {
        v.SetOptions(f.optionen);
        const QImage& bild = v._Als_Bitmap(100, 100);
        EXPECT_EQ(bild.pixel(50, 10), f.oben) << f.optionen;
        EXPECT_EQ(bild.pixel(50, 90), f.unten) << f.optionen;
        EXPECT_EQ(bild.pixel(50, 50), grund);
    }
    v.SetOptions(fvPoint);
    // The point (1000, 1000) lands at 10 + 1000 * 0.08 = 90 on both axes.
    EXPECT_EQ(v._Als_Bitmap(100, 100).pixel(90, 90), qRgb(255, 255, 255));
}

TEST_F(GeoDateiTest, ZoomFreezesTheFitUntilANewFileOrBorder)
{
    TwowGEOFileViewer v;
    // The size must be set before the file, because SetFilename fits to the widget's current width
    // and height.
    v.resize(200, 100);
    v.SetFilename(schreiben(punkt(1, "0 0") + punkt(2, "10 10")));
    EXPECT_TRUE(v.AutomatischEinpassen());
    EXPECT_EQ(v.Passung().OffsetX, 60);
    // The picture shrinks to 40 pixels, and 10 + (200 - 40 - 20) / 2 gives 80.
    v.SetZoom(50);
    EXPECT_FALSE(v.AutomatischEinpassen());
    EXPECT_EQ(v.Passung().OffsetX, 80) << "fitted once more with the zoom";
    v.resize(400, 100);
    EXPECT_EQ(v.Passung().OffsetX, 80) << "kept while frozen";
    // Setting a border starts the automatic fit again even if the value is the same. It uses the
    // new width of 400 and the zoom of 50 that is still in force, which gives 180.
    v.SetBorder(10);
    EXPECT_TRUE(v.AutomatischEinpassen());
    EXPECT_EQ(v.Passung().OffsetX, 10 + (400 - 40 - 20) / 2);
}
