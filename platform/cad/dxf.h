#pragma once
// Reading ASCII DXF drawings into plain shapes for the drawing viewer.
//
// The file is parsed by dxflib; read are the ENTITIES section and the blocks
// the drawing inserts: LINE, CIRCLE, ARC, ELLIPSE (and elliptic arcs),
// LWPOLYLINE and POLYLINE with bulges (meshes are skipped), SPLINE (by its
// control points, weights and knots, or through its fit points), SOLID and
// TRACE, LEADER, the boundary of a HATCH, POINT, TEXT, MTEXT (as plain text)
// and INSERT (insertion point, scale, rotation; nested blocks as well),
// 3DFACE (its visible edges), DIMENSION (the block the file drew for it, or
// without one its lines, arrows and measured text worked out from the
// definition points) and IMAGE (its frame, filled with the picture when its
// file lies in the drawing's folder; only the file name of the path the
// drawing gives counts, links are not followed).
// Circles, arcs, ellipses, splines and bulges become polylines. Colours come
// from the AutoCAD colour index of the entity, its layer or the inserting
// block. Every other entity (XLINE, RAY, ...) is skipped.
//
// The reader trusts nothing in the file: before dxflib sees it, every number
// of its shapes and blocks must be a finite number within range and no count
// may exceed the points a drawing may have; its size, the number of shapes
// and points after every block is inserted and the depth of nested blocks
// are limited, and a file beyond a limit is refused with a German error text.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace mv::cad {

struct DxfGrenzen {
    qint64 maxDateigroesse = 64LL * 1024 * 1024; // bytes
    int maxElemente = 500000;                    // shapes after inserting blocks
    qint64 maxPunkte = 5000000;                  // points of all shapes together
    int maxTiefe = 16;                           // blocks inside blocks
    double maxKoordinate = 1e9;                  // absolute value of any coordinate
    double maxSkalierung = 1e6;                  // absolute value of an insertion scale
};

struct DxfElement {
    enum class Art { Linienzug, Punkt, Text, Bild };
    Art art = Art::Linienzug;
    QPolygonF punkte;          // Linienzug: the corners; Punkt, Text: the position;
                               // Bild: the corners of its frame from the lower left,
                               // counter-clockwise
    bool geschlossen = false;  // Linienzug: the last corner joins the first
    QString text;              // Text: lines separated by '\n'
    double hoehe = 0;          // Text: height in drawing units
    double drehung = 0;        // Text: degrees, counter-clockwise
    QColor farbe = Qt::black;
    QImage bild;               // Bild: the picture (null: only the frame is drawn)
};

struct DxfZeichnung {
    QList<DxfElement> elemente;
    QRectF umriss() const; // extents in drawing units (y up); empty drawing: null
    bool leer() const { return elemente.isEmpty(); }
};

// false with the reason in fehler when the file cannot be read or breaks a
// limit; pictures are looked for in the folder of the file (dxfAusDaten:
// frames only)
bool dxfLesen(const QString& pfad, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g = {});
bool dxfAusDaten(const QByteArray& daten, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g = {});

// the colour of an AutoCAD colour index, roughly; 7 (white on black) is black
// here because the viewer draws on white
QColor aciFarbe(int index);

} // namespace mv::cad
