/*
 * Checks the DXF reader from drawing text to finished shapes. The helpers of dxf_testhilfe.h build
 * small drawings as text, which go to dxfAusDaten from memory or to dxfLesen as a file; the tests
 * then compare number, order, points, extents, colour and text of the shapes. Drawings that must
 * be read from memory pass through lesenOk, while refusals call the reader directly to see its
 * result and error text. Shapes are expected in the order of the entities, so tests assert the
 * size before they index. Limits are handed over with each call, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "dxf_testhilfe.h"
#include "platform/cad/dxf.h"

#include <QFile>
#include <QTemporaryDir>

using namespace mv::cad;
using namespace mv::cad::testing;

namespace {

// Reports the reader's own error text when a valid drawing is refused, but returns all the same,
// since a fatal assertion cannot be used in a function with a result. The limits default to those
// of the viewer; a test passes its own to check a bound.
DxfZeichnung lesenOk(const QByteArray& daten, const DxfGrenzen& g = {})
{
    DxfZeichnung z;
    QString fehler;
    EXPECT_TRUE(dxfAusDaten(daten, z, fehler, g)) << fehler.toStdString();
    return z;
}

// Takes the lower left and the upper right corner in drawing units. With y upwards, top() of the
// rectangle is the smaller y and bottom() the larger. The tolerance of 1e-3 leaves room for curves
// that are drawn as chords and may end slightly inside the true curve.
void erwarteUmriss(const QRectF& r, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(r.left(), x0, 1e-3);
    EXPECT_NEAR(r.top(), y0, 1e-3);
    EXPECT_NEAR(r.right(), x1, 1e-3);
    EXPECT_NEAR(r.bottom(), y1, 1e-3);
}

} // namespace

TEST(DxfLesen, ReadsEveryKnownEntityAndSkipsTheRest)
{
    // Ten kinds of entity, of which eight give a shape. The HATCH has no boundary and the RAY is
    // not a known kind; both carry far coordinates so that they would show in the extents if they
    // were drawn.
    const QString e =
        linie(0, 0, 100, 50) +
        paare({{0, "CIRCLE"}, {10, "10"}, {20, "10"}, {40, "5"}}) +
        paare({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}}) +
        paare({{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}}) +
        paare({{0, "POLYLINE"}, {66, "1"}, {70, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"},
               {20, "3"}, {0, "VERTEX"}, {10, "4"}, {20, "3"}, {0, "SEQEND"}}) +
        paare({{0, "POINT"}, {10, "7"}, {20, "8"}}) +
        paare({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "Welle %%c20"}}) +
        paare({{0, "MTEXT"}, {10, "3"}, {20, "4"}, {40, "1"}, {3, "{\\fArial|b1;Hallo}"}, {1, "\\PWelt \\\\ Ende"}}) +
        paare({{0, "HATCH"}, {10, "9999"}, {20, "9999"}}) + paare({{0, "RAY"}, {10, "-500"}, {20, "-500"}});
    const DxfZeichnung z = lesenOk(datei(e));
    // Also proves that POLYLINE, whose corners are VERTEX entities of their own up to SEQEND,
    // gives one shape and not one for each corner.
    ASSERT_EQ(z.elemente.size(), 8);
    using A = DxfElement::Art;
    EXPECT_EQ(z.elemente[0].punkte, QPolygonF({QPointF(0, 0), QPointF(100, 50)}));
    EXPECT_TRUE(z.elemente[1].geschlossen);
    EXPECT_TRUE(z.elemente[3].geschlossen);
    EXPECT_EQ(z.elemente[3].punkte.size(), 3);
    EXPECT_EQ(z.elemente[4].punkte, QPolygonF({QPointF(1, 1), QPointF(2, 3), QPointF(4, 3)}));
    EXPECT_EQ(z.elemente[5].art, A::Punkt);
    EXPECT_EQ(z.elemente[6].art, A::Text);
    // The code %%c in a TEXT stands for the diameter sign.
    EXPECT_EQ(z.elemente[6].text, QStringLiteral("Welle Ø20"));
    EXPECT_DOUBLE_EQ(z.elemente[6].hoehe, 2.5);
    // A long MTEXT comes in pieces, group 3 before the closing group 1, and the pieces must be
    // joined in that order. The braces and the font change vanish, \P becomes a line break and a
    // doubled backslash a single one.
    EXPECT_EQ(z.elemente[7].text, QStringLiteral("Hallo\nWelt \\ Ende"));
    // the HATCH without boundary and the skipped RAY do not reach the extents
    const QRectF r = z.umriss();
    // The line from (0,0) to (100,50) encloses the other shapes. A RAY taken along would pull the
    // left edge to -500, the HATCH the right edge to 9999.
    EXPECT_NEAR(r.left(), 0, 1e-9);
    EXPECT_NEAR(r.right(), 100, 1e-9);
    EXPECT_NEAR(r.top(), 0, 1e-9);
    EXPECT_NEAR(r.bottom(), 50, 1e-9);
}

TEST(DxfLesen, ShapesTakeTheirExtents)
{
    struct Fall {
        const char* name;
        QString entity;
        double x0, y0, x1, y1;
    };
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees: over a chord
    // of length 2 the radius is 1 and the arc reaches y -1, with the sign turned y 1. The mirrored
    // circle has its centre at x 10 of an axis that points left, thus at -10, and with radius 1
    // spans -11 to -9. The mesh is followed by a line to show that reading goes on behind it.
    const Fall faelle[] = {
        {"circle", paare({{0, "CIRCLE"}, {10, "10"}, {20, "10"}, {40, "5"}}), 5, 5, 15, 15},
        {"quarter arc", paare({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"}}), 0, 0, 10, 10},
        // from 270 over 0 to 90 degrees: the right half
        {"arc over zero", paare({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "270"}, {51, "90"}}), 0, -10, 10, 10},
        // bulge 1: a half circle below the chord, counter-clockwise from (0,0) to (2,0)
        {"bulge", paare({{0, "LWPOLYLINE"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"}}),
         0, -1, 2, 0},
        {"negative bulge", paare({{0, "LWPOLYLINE"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "-1"}, {10, "2"},
                                  {20, "0"}}),
         0, 0, 2, 1},
        // extrusion (0,0,-1): the circle's own x axis points left
        {"mirrored circle", paare({{0, "CIRCLE"}, {10, "10"}, {20, "0"}, {40, "1"}, {230, "-1"}}), -11, -1, -9, 1},
        {"polyline mesh not drawn", paare({{0, "POLYLINE"}, {70, "16"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}}) +
                                        linie(0, 0, 1, 1),
         0, 0, 1, 1},
    };
    for (const Fall& f : faelle) {
        // Names the case in a failure message, which would otherwise show just the numbers from
        // the shared helper.
        SCOPED_TRACE(f.name);
        erwarteUmriss(lesenOk(datei(f.entity)).umriss(), f.x0, f.y0, f.x1, f.y1);
    }
}

// Curves and areas of drawings from other CAD programs: ellipses, splines,
// solids, leaders and hatches come as polylines within their extents.
TEST(DxfLesen, CurvesAndAreasBecomeShapesWithinTheirExtents)
{
    struct Fall {
        const char* name;
        QString entity;
        double x0, y0, x1, y1;
    };
    // The part that both hatch cases share, up to the count of one boundary path in group 91. A
    // case adds its path and then schraffurEnde; the order matters because the same group codes
    // mean different things before, within and after the path.
    const QString schraffurKopf = paare({{0, "HATCH"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"},
                                         {230, "1"}, {2, "SOLID"}, {70, "1"}, {71, "0"}, {91, "1"}});
    const QString schraffurEnde = paare({{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}});
    // The ellipse has a half axis of 10 and the ratio 0.5, so the other is 5. In the elliptic arc
    // the long axis points up, and a quarter turn counter-clockwise from it leads to x -5. The
    // spline at its middle weighs the control points 1/4, 1/2, 1/4, which gives y = 10 / 2 = 5.
    // The curve through fit points peaks at its middle point (3,4). The order of the cases counts:
    // the solid is taken again by its index below.
    const Fall faelle[] = {
        {"ellipse", paare({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {40, "0.5"}, {41, "0"},
                           {42, "6.283185307179586"}}),
         -10, -5, 10, 5},
        // major axis upwards, half of it from 0 to pi: the left half
        {"elliptic arc", paare({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "10"}, {40, "0.5"}, {41, "0"},
                                {42, "3.141592653589793"}}),
         -5, -10, 0, 10},
        // degree 2 on three control points: a parabola reaching half way up
        {"spline", paare({{0, "SPLINE"}, {70, "8"}, {71, "2"}, {72, "6"}, {73, "3"}, {74, "0"}, {40, "0"}, {40, "0"},
                          {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "5"},
                          {20, "10"}, {30, "0"}, {10, "10"}, {20, "0"}, {30, "0"}}),
         0, 0, 10, 5},
        {"spline by fit points", paare({{0, "SPLINE"}, {70, "8"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "3"}, {11, "0"},
                                        {21, "0"}, {31, "0"}, {11, "3"}, {21, "4"}, {31, "0"}, {11, "6"}, {21, "0"},
                                        {31, "0"}}),
         0, 0, 6, 4},
        {"solid", paare({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"}, {22, "3"}, {13, "4"},
                         {23, "3"}}),
         0, 0, 4, 3},
        {"leader", paare({{0, "LEADER"}, {71, "1"}, {72, "0"}, {76, "3"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "5"},
                          {20, "5"}, {30, "0"}, {10, "10"}, {20, "5"}, {30, "0"}}),
         0, 0, 10, 5},
        // a boundary polyline with a half circle below its first side
        {"hatch polyline boundary", schraffurKopf + paare({{92, "2"}, {72, "1"}, {73, "1"}, {93, "2"}, {10, "0"},
                                                            {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"}, {42, "0"}}) +
                                        schraffurEnde,
         0, -1, 2, 0},
        {"hatch edges", schraffurKopf + paare({{92, "1"}, {93, "3"}, {72, "1"}, {10, "0"}, {20, "0"}, {11, "6"}, {21, "0"},
                                               {72, "1"}, {10, "6"}, {20, "0"}, {11, "0"}, {21, "8"}, {72, "1"}, {10, "0"},
                                               {20, "8"}, {11, "0"}, {21, "0"}}) +
                            schraffurEnde,
         0, 0, 6, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DxfZeichnung z = lesenOk(datei(f.entity));
        // An empty drawing has null extents, and comparing those would hide the real cause behind
        // several wrong numbers.
        ASSERT_FALSE(z.leer());
        for (const DxfElement& e : z.elemente)
            EXPECT_GE(e.punkte.size(), 2);
        const QRectF r = z.umriss();
        // Wider than in erwarteUmriss, because the chords of larger curves may miss the outermost
        // point by more; 0.02 is still small against extents of 2 to 20 units.
        EXPECT_NEAR(r.left(), f.x0, 0.02);
        EXPECT_NEAR(r.top(), f.y0, 0.02);
        EXPECT_NEAR(r.right(), f.x1, 0.02);
        EXPECT_NEAR(r.bottom(), f.y1, 0.02);
    }
    // the corners of a solid go round it (its third and fourth swap places)
    const DxfZeichnung z = lesenOk(datei(faelle[4].entity));
    // Index 4 is the solid in the table above; a case inserted before it would shift this.
    ASSERT_EQ(z.elemente.size(), 1);
    EXPECT_TRUE(z.elemente[0].geschlossen);
    // The file lists (0,0), (4,0), (0,3), (4,3). Joined in that order the outline would cross
    // itself, so the last two are exchanged to run round the rectangle.
    EXPECT_EQ(z.elemente[0].punkte, QPolygonF({QPointF(0, 0), QPointF(4, 0), QPointF(4, 3), QPointF(0, 3)}));
}

TEST(DxfLesen, InsertsBlocksWithPointScaleRotationAndNesting)
{
    const QString bloecke = block("STRICH", linie(0, 0, 10, 0)) +
                            // base point 5,5: the inner insert lands at 0,0 of the outer block
                            block("AUSSEN", einfuegen("STRICH", 5, 5), 5, 5);
    {
        // The block is defined as STRICH and inserted as strich, so names must match without
        // regard to case. Its line of length 10 is scaled by 2, turned by 90 degrees and moved,
        // and so runs from (100,100) up to (100,120).
        const DxfZeichnung z = lesenOk(datei(einfuegen("strich", 100, 100, 2, 90), bloecke));
        ASSERT_EQ(z.elemente.size(), 1);
        erwarteUmriss(z.umriss(), 100, 100, 100, 120);
    }
    {
        // The base point (5,5) is subtracted from the inner insertion point (5,5), which leaves
        // the line at (0,0) to (10,0). Scaled by 3 and turned by 180 degrees it ends at (-30,0).
        // Without the base point the line would start at (-15,-15).
        const DxfZeichnung z = lesenOk(datei(einfuegen("AUSSEN", 0, 0, 3, 180) + einfuegen("FEHLT", 1, 1), bloecke));
        ASSERT_EQ(z.elemente.size(), 1); // a block that is not defined is skipped
        erwarteUmriss(z.umriss(), -30, 0, 0, 0);
    }
}

TEST(DxfLesen, ColoursComeFromIndexLayerAndBlock)
{
    // A negative colour marks a layer as switched off. Its lines are still read, with the absolute
    // value as colour index.
    const QString layer = paare({{0, "LAYER"}, {2, "KONTUR"}, {70, "0"}, {62, "5"}}) +
                          paare({{0, "LAYER"}, {2, "AUS"}, {70, "0"}, {62, "-3"}}); // switched off: colour 3
    const QString bloecke = block("B", linie(0, 0, 1, 1, 0)); // by block
    // 256 takes the colour of the layer and 0 that of the insertion. The order of this list is the
    // order of the checks below.
    const QString e = linie(0, 0, 1, 1, 1) + linie(0, 0, 1, 1, 256, "KONTUR") + linie(0, 0, 1, 1, 256, "AUS") +
                      linie(0, 0, 1, 1, 7) + linie(0, 0, 1, 1, 256, "UNBEKANNT") + einfuegen("B", 0, 0, 1, 0, 6);
    const DxfZeichnung z = lesenOk(datei(e, bloecke, layer));
    ASSERT_EQ(z.elemente.size(), 6);
    EXPECT_EQ(z.elemente[0].farbe, QColor(Qt::red));
    EXPECT_EQ(z.elemente[1].farbe, QColor(Qt::blue));
    EXPECT_EQ(z.elemente[2].farbe, QColor(Qt::green));
    EXPECT_EQ(z.elemente[3].farbe, QColor(Qt::black));
    // The layer UNBEKANNT is not in the tables, so there is no colour to take over and the line is
    // black.
    EXPECT_EQ(z.elemente[4].farbe, QColor(Qt::black));
    // The line in the block has colour 0 and thus gets the 6 of its insertion.
    EXPECT_EQ(z.elemente[5].farbe, QColor(Qt::magenta));
    // Beyond the basic colours the palette is just approximate, so this demands no exact value,
    // merely that two hues stay apart.
    EXPECT_NE(aciFarbe(10), aciFarbe(20));
}

TEST(DxfLesen, ReadsWindowsLineEndsAndOldCodePages)
{
    QByteArray d = datei(paare({{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "Maß"}}));
    // In UTF-8 the letter takes two bytes; here they become the single byte DF. Followed by a line
    // end that is not valid UTF-8, so the reader has to fall back on the old code page.
    d = d.replace("Maß", "Ma\xdf"); // Latin-1, not UTF-8
    // Done last and once: a second pass would double the carriage returns. The expected text then
    // also shows that no carriage return sticks to the value.
    d.replace("\n", "\r\n");
    const DxfZeichnung z = lesenOk(d);
    ASSERT_EQ(z.elemente.size(), 1);
    EXPECT_EQ(z.elemente[0].text, QStringLiteral("Maß"));
}

TEST(DxfLesen, RefusesBrokenAndHostileFiles)
{
    // Limits low enough for short texts to break them, which keeps the hostile cases small and
    // quick.
    DxfGrenzen klein;
    klein.maxElemente = 50;
    klein.maxTiefe = 4;
    klein.maxDateigroesse = 4096;

    // K0 inserts K1 and so on up to K4, which holds the line: five blocks in a chain, one more
    // than klein allows.
    QString kette; // blocks nested five deep
    for (int k = 0; k < 5; ++k)
        kette += block(QStringLiteral("K%1").arg(k), k == 4 ? linie(0, 0, 1, 1) : einfuegen(QStringLiteral("K%1").arg(k + 1), 0, 0));
    QString zehnMal; // every level inserts the next ten times: 10^4 lines
    // Z0 to Z2 insert the next block ten times and Z3 holds ten lines, so one insertion of Z0
    // gives 10 × 10 × 10 × 10 shapes from some forty entities.
    for (int k = 0; k < 4; ++k) {
        QString inhalt;
        for (int n = 0; n < 10; ++n)
            inhalt += k == 3 ? linie(n, 0, n, 1) : einfuegen(QStringLiteral("Z%1").arg(k + 1), n, 0);
        zehnMal += block(QStringLiteral("Z%1").arg(k), inhalt);
    }
    QString viele;
    // 51 points, one more than maxElemente, without any block involved.
    for (int n = 0; n < 51; ++n)
        viele += paare({{0, "POINT"}, {10, QString::number(n)}, {20, "0"}});

    struct Fall {
        const char* name;
        QByteArray daten;
    };
    // Texts with a NUL byte are given with their length, since without it QByteArray would stop at
    // the first NUL; the length has to be adapted when such a text is changed. The count
    // 18446744073709551617 is 2^64 + 1, which would turn into a harmless 1 if it wrapped round.
    // Several cases stop in mid-section, so the refusal may not depend on a complete file.
    const Fall faelle[] = {
        {"empty", QByteArray()},
        {"not a drawing", QByteArray("Hallo Welt\nzweite Zeile\n")},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22)},
        {"group code not a number", datei(linie(0, 0, 1, 1)).replace("\n10\n", "\nzehn\n")},
        {"coordinate not a number", datei(paare({{0, "LINE"}, {10, "abc"}, {20, "0"}}))},
        {"coordinate too large", datei(paare({{0, "LINE"}, {10, "1e300"}, {20, "0"}}))},
        {"coordinate nan", datei(paare({{0, "CIRCLE"}, {10, "nan"}, {20, "0"}, {40, "1"}}))},
        {"radius inf", datei(paare({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "inf"}}))},
        {"scale too large", datei(einfuegen("B", 0, 0, 1e7), block("B", linie(0, 0, 1, 1)))},
        {"scaled out of range", datei(einfuegen("B", 0, 0, 1e5), block("B", einfuegen("C", 0, 0, 1e5)) + block("C", linie(0, 0, 1, 1)))},
        {"block inserts itself", datei(einfuegen("SELBST", 0, 0), block("SELBST", einfuegen("SELBST", 1, 0) + linie(0, 0, 1, 1)))},
        {"nested too deep", datei(einfuegen("K0", 0, 0), kette)},
        {"too many after inserting", datei(einfuegen("Z0", 0, 0), zehnMal)},
        {"too many entities", datei(viele)},
        {"file too large", datei(QString(linie(0, 0, 1, 1)).repeated(100))},
        // counts the parser would size its arrays by
        {"polyline of a hundred million corners", datei(paare({{0, "LWPOLYLINE"}, {90, "100000000"}, {10, "1"}, {20, "1"}}))},
        {"spline of a hundred million knots", datei(paare({{0, "SPLINE"}, {71, "3"}, {72, "100000000"}, {73, "100000000"},
                                                     {10, "1"}, {20, "1"}}))},
        // a few bytes the parser took for gigabytes: a count with a trailing
        // letter (read up to the letter), an entity outside the entities
        // section, a count beyond what the file could list
        {"count with a trailing letter", QByteArray("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n99999999x\n0\nENDSEC\n")},
        {"spline count with a trailing letter", QByteArray("0\nSECTION\n2\nENTITIES\n0\nSPLINE\n73\n4000000z\n")},
        {"polyline in the header", QByteArray("0\nSECTION\n2\nHEADER\n0\nLWPOLYLINE\n90\n99999999\n")},
        {"leader in the tables", QByteArray("0\nSECTION\n2\nTABLES\n0\nLEADER\n76\n4000000\n0\nENDSEC\n")},
        {"hatch spline knots in the header", QByteArray("0\nSECTION\n2\nHEADER\n0\nHATCH\n95\n4000000\n")},
        {"count beyond the file", datei(paare({{0, "LWPOLYLINE"}, {90, "1000000"}, {10, "1"}, {20, "1"}}))},
        {"circle radius inf in the header", QByteArray("0\nSECTION\n2\nHEADER\n0\nCIRCLE\n10\n0\n20\n0\n40\ninf\n")},
        // a name dxflib reads up to a NUL byte: the spline it is there
        {"spline with a NUL byte in the objects",
         QByteArray("0\nSECTION\n2\nOBJECTS\n0\nSPLINE\0\n73\n2000000000\n", 44)},
        {"polyline with a NUL byte and more", QByteArray("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\0ab\n90\n99999999\n", 49)},
        {"count beyond the integers", datei(paare({{0, "LWPOLYLINE"}, {90, "18446744073709551617"}, {10, "1"}, {20, "1"}}))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DxfZeichnung z;
        // The drawing starts with one shape in it. Only then does the check for an empty drawing
        // show that a refusal clears what was there before, rather than leaving it untouched.
        z.elemente << DxfElement();
        QString fehler;
        EXPECT_FALSE(dxfAusDaten(f.daten, z, fehler, klein));
        EXPECT_FALSE(fehler.isEmpty());
        // refused by a bound, not by the memory running out
        EXPECT_FALSE(fehler.contains(QStringLiteral("Speicher"))) << fehler.toStdString();
        // A caller that overlooks the result must not go on showing an older or half-read drawing.
        EXPECT_TRUE(z.leer());
    }
    // within the limits the same kind of nesting is read
    DxfGrenzen genug;
    // The chain of five blocks passes at a depth of 5 and is refused above at 4, so the limit
    // itself is still allowed.
    genug.maxTiefe = 5;
    EXPECT_EQ(lesenOk(datei(einfuegen("K0", 0, 0), kette), genug).elemente.size(), 1);
    // The same drawing under the default limits: 10000 shapes are well below 500000, so inserting
    // many times over is not refused as such.
    EXPECT_EQ(lesenOk(datei(einfuegen("Z0", 0, 0), zehnMal)).elemente.size(), 10000);
    // a count as large as the file could list is read, also with the header's placeholders
    const DxfZeichnung z = lesenOk(datei(paare({{0, "LWPOLYLINE"}, {90, "12"}, {10, "0"}, {20, "0"}, {10, "5"},
                                                {20, "0"}, {10, "5"}, {20, "5"}}))
                                       .replace("$ACADVER\n1\nAC1015", "$EXTMIN\n10\n1e+20\n20\n1e+20"));
    // The count of 12 exceeds the three corners listed but not what a file of this size could
    // hold, so the corners decide. The 1e+20 in the header lies beyond maxKoordinate and must not
    // matter, because it belongs to no shape or block.
    ASSERT_EQ(z.elemente.size(), 1);
    EXPECT_EQ(z.elemente[0].punkte.size(), 3);
}

// A drawing file is read as large as it is: the size limit is a limit, not
// what every load takes from memory (a limit far beyond any memory still
// reads a small drawing), and a file beyond it is refused.
TEST(DxfLesen, AFileIsReadAsLargeAsItIs)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("teil.dxf"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray inhalt = datei(linie(0, 0, 10, 5));
    f.write(inhalt);
    // Closing writes out the buffered bytes; before that dxfLesen could find a shorter file.
    f.close();
    // The first limit equals the size of the file, which must still be enough. The last, 2^61
    // bytes, could not be allocated, so a reader that reserved its limit in advance would fail
    // here.
    for (const qint64 grenze : {qint64(inhalt.size()), qint64(64) << 20, qint64(1) << 61}) {
        SCOPED_TRACE(grenze);
        DxfGrenzen g;
        g.maxDateigroesse = grenze;
        DxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(dxfLesen(pfad, z, fehler, g)) << fehler.toStdString();
        EXPECT_EQ(z.elemente.size(), 1);
    }
    DxfGrenzen knapp;
    // One byte less than the file has, the nearest limit that must refuse it.
    knapp.maxDateigroesse = inhalt.size() - 1;
    DxfZeichnung z;
    QString fehler;
    EXPECT_FALSE(dxfLesen(pfad, z, fehler, knapp));
    // The start of the message is checked so that a refusal for another reason, such as a failed
    // read, does not pass for the size limit.
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei ist zu groß"))) << fehler.toStdString();
}

TEST(DxfLesen, MissingFileIsRefused)
{
    DxfZeichnung z;
    QString fehler;
    EXPECT_FALSE(dxfLesen(QStringLiteral("/nicht/vorhanden.dxf"), z, fehler));
    // The path has a slash between the two words, so a message that merely repeats it does not
    // satisfy this check; the reason itself must be named.
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht vorhanden")));
}
