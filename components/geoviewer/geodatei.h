#pragma once
// A TRUMPF ToPs GEO part file as the GEO viewer draws it: the points ("P"),
// and the lines, circles and arcs of the laser-contour ("#~331") and edge
// ("#~371") sections, in hundredths of the file's unit, with their bounding
// box; and the fit of that box into a drawing area.
#include <QByteArrayView>
#include <QString>
#include <unordered_map>
#include <vector>

namespace mv::comp {

struct TGeoPunkt {
    int Nummer = 0;
    int X = 0;
    int Y = 0;
};

enum class TGeoArt : unsigned char { Linie = 1, Kreis = 3, Bogen = 4 };

// a line runs from P1 to P2; a circle lies in the square P1–P2 (centre ∓
// radius); an arc lies on the ellipse of the rectangle P1–P2 and runs from
// P3 to P4, clockwise for direction 1, counter-clockwise for 2
struct TGeoElement {
    TGeoArt Art = TGeoArt::Linie;
    bool Kante = false; // edge, otherwise laser contour
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
    int Radius = 0;
    int Richtung = 1;
};

class TGeoDatei {
public:
    // a coordinate or radius of a file lies within ± this many hundredths
    // (± 1 000 000 of the file's unit); a file beyond it is refused, so that
    // no sum or difference of two of them leaves the int range
    static constexpr int Grenze = 100000000;

    // empties the tables; reads and parses the file when it exists (false when
    // it does not or cannot be read, or is refused)
    bool Laden(const QString& Pfad);
    // parses a file's text (_GEO_Einlesen); false (and the tables empty) when
    // a coordinate or radius lies beyond the limit
    bool Einlesen(QByteArrayView Inhalt);
    void Leeren();

    const std::vector<TGeoPunkt>& Punkte() const { return m_punkte; }
    const std::vector<TGeoElement>& Elemente() const { return m_elemente; }
    int MinX() const { return m_minX; }
    int MinY() const { return m_minY; }
    int MaxX() const { return m_maxX; }
    int MaxY() const { return m_maxY; }
    // both extents above zero: something to fit and draw (an empty file has
    // its box still at the start values, negative extents)
    bool Zeichenbar() const { return m_maxX - m_minX > 0 && m_maxY - m_minY > 0; }

    // a number of the file as stored: × 100, truncated toward zero; a token in
    // apostrophes loses them; the decimal point whatever the locale
    static int Hundertstel(QByteArrayView Token);

private:
    const TGeoPunkt* punkt(int Nummer) const;
    void erweitern(int x, int y);

    std::vector<TGeoPunkt> m_punkte;
    std::unordered_map<int, int> m_nachNummer; // number → index of its first point
    std::vector<TGeoElement> m_elemente;
    int m_minX = 999999, m_minY = 999999, m_maxX = -999999, m_maxY = -999999;
};

// the fit of a file's box into a drawing area of W × H pixels
struct TGeoPassung {
    double Scale = 0; // pixels per hundredth at zoom 100
    int OffsetX = 0;
    int OffsetY = 0;
};

// the fit for W × H with a border; false (and the fit unchanged) when an
// extent of the box is zero
bool GeoEinpassen(const TGeoDatei& Datei, int W, int H, int Border, int Zoom, TGeoPassung& Passung);

} // namespace mv::comp
