// 3D faces, dimensions and pictures of a drawing: read into shapes and drawn.
#include <gtest/gtest.h>

#include "dxf_testhilfe.h"
#include "platform/cad/dxf.h"
#include "platform/cad/zeichnungsviewer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace mv::cad;
using namespace mv::cad::testing;

namespace {

using Art = DxfElement::Art;

// A failed read is reported but does not stop the test, because EXPECT works in a function that
// returns a value while ASSERT needs a void one. The caller then gets whatever the reader left in
// z, so a test should assert the number of shapes before it indexes them.
DxfZeichnung flaechenLesen(const QByteArray& daten)
{
    DxfZeichnung z;
    QString fehler;
    EXPECT_TRUE(dxfAusDaten(daten, z, fehler)) << fehler.toStdString();
    return z;
}

// Keeps the order of the shapes and leaves out those that are not texts. Comparing the result with
// a whole list therefore checks the number, order and wording of the texts at once, and an empty
// list proves that no text was made.
QStringList texte(const DxfZeichnung& z)
{
    QStringList t;
    for (const DxfElement& e : z.elemente)
        if (e.art == Art::Text)
            t << e.text;
    return t;
}

// a linear dimension of the two points (0,0) and (50,0), its line at y 20
QString linearMass(const QString& text, const QString& block = {})
{
    // The block name, group 2, is added only when one is given, so that the same definition points
    // can be read with a drawn block and without.
    Paare p{{0, "DIMENSION"}, {8, "0"}};
    if (!block.isEmpty())
        p.push_back({2, block});
    // Groups 13/23 and 14/24 are the two measured points (0,0) and (50,0). Group 10/20, the point
    // (50,20), puts the dimension line at y 20, group 11/21 is the middle of the text, and group
    // 50 with 0 degrees measures along x, which gives 50.
    const Paare rest{{10, "50"}, {20, "20"}, {30, "0"}, {11, "25"}, {21, "23"}, {31, "0"}, {70, "0"}, {1, text},
                     {100, "AcDbAlignedDimension"}, {13, "0"}, {23, "0"}, {33, "0"}, {14, "50"}, {24, "0"}, {34, "0"},
                     {50, "0"}, {100, "AcDbRotatedDimension"}};
    p.insert(p.end(), rest.begin(), rest.end());
    return paare(p);
}

// Looks for a line of exactly two points and accepts it in either direction. The side of a closed
// shape does not count: a face kept as one outline of four corners has no such line, while a face
// split into its visible edges has.
bool hatStrecke(const DxfZeichnung& z, QPointF a, QPointF b)
{
    // Distance instead of equality, because computed end points may be off by rounding; 1e-6
    // drawing units are far below the lengths used here.
    auto nah = [](QPointF p, QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()) < 1e-6; };
    for (const DxfElement& e : z.elemente)
        if (e.art == Art::Linienzug && e.punkte.size() == 2
            && ((nah(e.punkte[0], a) && nah(e.punkte[1], b)) || (nah(e.punkte[0], b) && nah(e.punkte[1], a))))
            return true;
    return false;
}

} // namespace

// Bits 1, 2, 4 and 8 of group 70 hide the first to fourth edge. With none hidden the face is one
// closed shape; with some hidden the rest come as separate lines, so 1 | 4 leaves two lines and 15
// leaves nothing.
TEST(DxfFlaechen, ThreeDFacesAreDrawnByTheirVisibleEdges)
{
    const struct {
        const char* fall;
        // With "0" the fourth corner is (0,10) and the outline has four corners. With "10" it
        // falls on the third, (10,10), and the outline must have three corners instead of a
        // doubled one.
        QString vierte; // x of the fourth corner (y 10)
        int flags;
        int linienzuege;
        int ecken; // corners of the one closed shape (0: separate edges)
    } faelle[] = {
        {"quad", "0", 0, 1, 4},
        {"triangle: fourth corner on the third", "10", 0, 1, 3},
        {"first and third edge hidden", "0", 1 | 4, 2, 0},
        {"every edge hidden", "0", 15, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The third and fourth corner lie at height 5, the others at 0. The expected points have x
        // and y alone, so the height must not alter the outline.
        const DxfZeichnung z = flaechenLesen(datei(paare({{0, "3DFACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                                                    {11, "10"}, {21, "0"}, {31, "0"}, {12, "10"}, {22, "10"},
                                                    {32, "5"}, {13, f.vierte}, {23, "10"}, {33, "5"},
                                                    {70, QString::number(f.flags)}})));
        // Must be an ASSERT: the checks below index elemente[0], which does not exist when fewer
        // shapes came back.
        ASSERT_EQ(z.elemente.size(), f.linienzuege);
        if (f.ecken > 0) {
            EXPECT_TRUE(z.elemente[0].geschlossen);
            EXPECT_EQ(z.elemente[0].punkte.size(), f.ecken);
            EXPECT_EQ(z.elemente[0].punkte[2], QPointF(10, 10));
        }
    }
    // the visible second and fourth edge of the quad
    const DxfZeichnung z = flaechenLesen(datei(paare({{0, "3DFACE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "10"},
                                                {22, "10"}, {13, "0"}, {23, "10"}, {70, "5"}})));
    // Flag 5 is 1 + 4, so the edges from (0,0) to (10,0) and from (10,10) to (0,10) are hidden.
    // The fourth edge runs from the last corner back to the first.
    EXPECT_TRUE(hatStrecke(z, QPointF(10, 0), QPointF(10, 10)));
    EXPECT_TRUE(hatStrecke(z, QPointF(0, 10), QPointF(0, 0)));
    EXPECT_FALSE(hatStrecke(z, QPointF(0, 0), QPointF(10, 0)));
}

// Without a block the reader has to work out lines, arrows and text itself. An empty text and "<>"
// both stand for the measured value, "<>" inside a longer text is replaced in place, and a single
// blank hides the text.
TEST(DxfBemassung, LinearDimensionsWithoutTheirBlockAreWorkedOut)
{
    const struct {
        const char* fall;
        QString text;
        QStringList erwartet;
    } faelle[] = {
        {"measured", "", {"50"}},
        {"placeholder", "<>", {"50"}},
        {"inside a text", "L=<> mm", {"L=50 mm"}},
        {"own text", "ca. 5 cm", {"ca. 5 cm"}},
        {"hidden", " ", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const DxfZeichnung z = flaechenLesen(datei(linearMass(f.text)));
        // For the blank text the expected list is empty, yet the lines and arrows checked below
        // must still be there: hiding the text does not hide the dimension.
        EXPECT_EQ(texte(z), f.erwartet);
        // extension lines up to the dimension line, the dimension line itself
        EXPECT_TRUE(hatStrecke(z, QPointF(0, 0), QPointF(0, 20)));
        EXPECT_TRUE(hatStrecke(z, QPointF(50, 0), QPointF(50, 20)));
        EXPECT_TRUE(hatStrecke(z, QPointF(0, 20), QPointF(50, 20)));
        // an arrow at each end (three corners meeting the line's end)
        int pfeile = 0;
        // An arrow is recognised by its three corners with the middle one at its tip, here (0,20)
        // or (50,20). The extension and dimension lines have two points and are not counted.
        for (const DxfElement& e : z.elemente)
            if (e.punkte.size() == 3 && (e.punkte[1] == QPointF(0, 20) || e.punkte[1] == QPointF(50, 20)))
                ++pfeile;
        EXPECT_EQ(pfeile, 2);
    }
    // the text stands centred on its middle point (25, 23)
    const DxfZeichnung z = flaechenLesen(datei(linearMass("")));
    // Drawing units have y upwards while QRectF calls the smaller y top, so top() is the lowest
    // point, 0 at the measured points, and bottom() the highest. A text centred on y 23 must reach
    // above 23, but by less than 3 units.
    const QRectF r = z.umriss();
    EXPECT_NEAR(r.top(), 0, 1e-9);
    EXPECT_GT(r.bottom(), 23);
    EXPECT_LT(r.bottom(), 26);
}

// The block's text "50,00" differs from the "50" the reader would work out, so the result shows
// which source was used.
TEST(DxfBemassung, TheBlockTheFileDrewStandsForTheDimension)
{
    // the block holds exactly what the drawing program drew: only it is used
    const QString bloecke = block("*D1", linie(0, 20, 50, 20, 1) + paare({{0, "TEXT"}, {10, "20"}, {20, "21"},
                                                                          {40, "3"}, {1, "50,00"}}));
    const DxfZeichnung z = flaechenLesen(datei(linearMass("", "*D1"), bloecke));
    // Two shapes, the line and the text of the block. More would mean that worked-out lines or
    // arrows were added to the drawn ones.
    ASSERT_EQ(z.elemente.size(), 2);
    EXPECT_EQ(texte(z), QStringList{"50,00"});
    EXPECT_TRUE(hatStrecke(z, QPointF(0, 20), QPointF(50, 20)));
    // The line comes first in the block, so it is the first shape, and it keeps its own colour
    // index 1.
    EXPECT_EQ(z.elemente[0].farbe, aciFarbe(1));

    // a block name the file does not define: worked out as without one
    const DxfZeichnung ohne = flaechenLesen(datei(linearMass("", "*D7")));
    // No blocks are passed here, so "*D7" leads nowhere. The reader falls back on the definition
    // points and gets 50 instead of dropping the dimension.
    EXPECT_EQ(texte(ohne), QStringList{"50"});
}

// The values follow from the points: (0,0) to (3,4) is 5, centre (0,0) to (6,8) is a radius of 10,
// (-10,0) to (10,0) is a diameter of 20, and the directions to (10,0) and (0,10) from (0,0)
// enclose 90 degrees. The ordinate takes the x of its point, 12.345, rounded to two decimals.
TEST(DxfBemassung, EveryKindOfDimensionShowsItsValue)
{
    const struct {
        const char* fall;
        Paare paare;
        QString text;
    } faelle[] = {
        {"aligned, on a slope",
         {{0, "DIMENSION"}, {10, "-3"}, {20, "4"}, {11, "1"}, {21, "3"}, {70, "1"}, {1, ""}, {100, "AcDbAlignedDimension"},
          {13, "0"}, {23, "0"}, {14, "3"}, {24, "4"}},
         "5"},
        {"radius",
         {{0, "DIMENSION"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}, {70, "4"}, {1, ""}, {100, "AcDbRadialDimension"},
          {15, "6"}, {25, "8"}, {40, "0"}},
         "R10"},
        {"diameter",
         {{0, "DIMENSION"}, {10, "-10"}, {20, "0"}, {11, "0"}, {21, "2"}, {70, "3"}, {1, ""},
          {100, "AcDbDiametricDimension"}, {15, "10"}, {25, "0"}, {40, "0"}},
         "Ø20"},
        {"angle of three points",
         {{0, "DIMENSION"}, {10, "7"}, {20, "7"}, {11, "8"}, {21, "8"}, {70, "5"}, {1, ""},
          {100, "AcDb3PointAngularDimension"}, {13, "10"}, {23, "0"}, {14, "0"}, {24, "10"}, {15, "0"}, {25, "0"}},
         "90°"},
        {"ordinate in x",
         {{0, "DIMENSION"}, {10, "0"}, {20, "0"}, {11, "12.5"}, {21, "30"}, {70, QString::number(6 | 64)}, {1, ""},
          {100, "AcDbOrdinateDimension"}, {13, "12.345"}, {23, "5"}, {14, "12.5"}, {24, "25"}},
         "12.35"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const DxfZeichnung z = flaechenLesen(datei(paare(f.paare)));
        EXPECT_EQ(texte(z), QStringList{f.text});
        // A text alone would pass the check above, so this makes sure that the dimension is drawn
        // as well.
        EXPECT_GE(z.elemente.size(), 2); // at least a line or arc besides the text
    }
}

TEST(DxfBilder, APictureFillsItsFrameFromTheDrawingsFolderOnly)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QImage rot(4, 2, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(ordner.filePath("foto.png")));
    QTemporaryDir anderswo;
    ASSERT_TRUE(rot.save(anderswo.filePath("fremd.png")));
    // The link lies in the drawing's folder but its target does not. The picture behind it is
    // valid, so a missing picture in that case can only come from the link being refused.
    ASSERT_TRUE(QFile::link(anderswo.filePath("fremd.png"), ordner.filePath("verweis.png")));

    // a picture of 4 × 2 pixels, each pixel 25 drawing units wide, at (100, 50)
    auto zeichnung = [](const QString& datei) {
        // The IMAGE names its IMAGEDEF by handle, 340 to 5, both "3B", and the definition follows
        // in a later section. The frame is the pixel size times the pixel vectors: 4 × 25 = 100
        // wide and 2 × 25 = 50 high, from (100,50) to (200,100).
        const QString s =
            paare({{0, "SECTION"}, {2, "ENTITIES"}, {0, "IMAGE"}, {5, "2A"}, {8, "0"}, {10, "100"}, {20, "50"}, {30, "0"},
                   {11, "25"}, {21, "0"}, {31, "0"}, {12, "0"}, {22, "25"}, {32, "0"}, {13, "4"}, {23, "2"},
                   {340, "3B"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "IMAGEDEF"}, {5, "3B"},
                   {1, datei}, {10, "4"}, {20, "2"}, {0, "ENDSEC"}, {0, "EOF"}});
        return s.toUtf8();
    };
    const struct {
        const char* fall;
        QString datei;
        bool bild;
    } faelle[] = {
        {"beside the drawing", "foto.png", true},
        {"a path of the drawing's program: its name beside the drawing", "C:\\Zeichnungen\\Bilder\\foto.png", true},
        {"a folder above", "../foto.png", true},
        {"a link", "verweis.png", false},
        {"missing", "fehlt.png", false},
        {"elsewhere by an absolute path", anderswo.filePath("fremd.png"), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString pfad = ordner.filePath("bild.dxf");
        QFile datei(pfad);
        // Each case writes the same path again, hence Truncate: a shorter drawing must not keep
        // the tail of a longer one. The file is closed before reading so that the buffered bytes
        // are on disk.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(zeichnung(f.datei));
        datei.close();
        DxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(dxfLesen(pfad, z, fehler)) << fehler.toStdString();
        ASSERT_EQ(z.elemente.size(), 1);
        const DxfElement& e = z.elemente[0];
        EXPECT_EQ(e.art, Art::Bild);
        EXPECT_EQ(e.punkte, QPolygonF({QPointF(100, 50), QPointF(200, 50), QPointF(200, 100), QPointF(100, 100)}));
        // A picture that is missing or refused is no error: the drawing is read, the frame has its
        // full size, and just the image stays null.
        EXPECT_EQ(!e.bild.isNull(), f.bild);
    }
    // read from memory there is no folder: the frame alone
    DxfZeichnung z = flaechenLesen(zeichnung("foto.png"));
    ASSERT_EQ(z.elemente.size(), 1);
    EXPECT_TRUE(z.elemente[0].bild.isNull());
}

TEST(DxfBilder, TheViewerDrawsFacesDimensionsAndPictures)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QImage rot(4, 2, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(ordner.filePath("foto.png")));
    // a red picture on the left (0..100 × 0..50), a 3D face on the right
    // (150..200 × 0..50), a dimension of the face's width above it
    const QString s =
        paare({{0, "SECTION"}, {2, "ENTITIES"}, {0, "IMAGE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "25"}, {21, "0"},
               {12, "0"}, {22, "25"}, {13, "4"}, {23, "2"}, {340, "3B"}, {0, "3DFACE"}, {8, "0"}, {10, "150"},
               {20, "0"}, {11, "200"}, {21, "0"}, {12, "200"}, {22, "50"}, {13, "150"}, {23, "50"}, {0, "DIMENSION"},
               {8, "0"}, {10, "200"}, {20, "80"}, {11, "175"}, {21, "85"}, {70, "0"}, {1, ""},
               {100, "AcDbAlignedDimension"}, {13, "150"}, {23, "50"}, {14, "200"}, {24, "50"}, {50, "0"},
               {100, "AcDbRotatedDimension"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "IMAGEDEF"},
               {5, "3B"}, {1, "foto.png"}, {0, "ENDSEC"}, {0, "EOF"}});
    const QString pfad = ordner.filePath("ansicht.dxf");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(s.toUtf8());
    datei.close();

    ZeichnungsViewer viewer;
    ASSERT_TRUE(viewer.Datei_Laden(pfad)) << viewer.fehlertext().toStdString();
    // The left edge comes from the picture at x 0 and the right one from the face at 200. The text
    // is centred on y 85, so the extents must reach above that.
    const QRectF umriss = viewer.zeichnung().umriss();
    EXPECT_NEAR(umriss.left(), 0, 1e-9);
    EXPECT_NEAR(umriss.right(), 200, 1e-9);
    EXPECT_GT(umriss.bottom(), 85);
    // drawing units to pixels of a 400 × 400 picture (2 % margin, y upwards)
    const QImage b = viewer.Bild(QSize(400, 400));
    // A margin of 2 % on both sides leaves 384 of 400 pixels for the longer side. With a width of
    // 200 as the longer side that is 1.92 pixels per unit, so x 50 lands at 200 + (50 - 100) ×
    // 1.92 = 104.
    const double m = 384.0 / std::max(umriss.width(), umriss.height());
    auto punkt = [&](double x, double y) {
        return QPoint(int(200 + (x - umriss.center().x()) * m), int(200 + (umriss.center().y() - y) * m));
    };
    auto pixel = [&](double x, double y) { return b.pixelColor(punkt(x, y)); };
    const QColor mitteBild = pixel(50, 25);
    EXPECT_GT(mitteBild.red(), 200);
    EXPECT_LT(mitteBild.green(), 60);
    // inside the face stays white, its left edge carries ink
    EXPECT_GT(qGray(pixel(175, 25).rgb()), 200);
    // The edge at x 150 may fall a pixel beside the computed point through rounding and smoothing,
    // so one dark pixel among the nine around it is enough.
    bool kante = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p = punkt(150, 25) + QPoint(dx, dy);
            kante = kante || (b.valid(p) && qGray(b.pixel(p)) < 128);
        }
    EXPECT_TRUE(kante);
    // the measured width reached the drawing as a text
    EXPECT_EQ(texte(viewer.zeichnung()), QStringList{"50"});
}
