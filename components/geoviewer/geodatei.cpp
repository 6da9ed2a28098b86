/*
 * Turns the bytes of a GEO file into a table of points and a table of elements with one bounding
 * box, and computes the scale and offsets that place this box in a drawing area. Laden reads the
 * file and hands its bytes to Einlesen, which splits them into lines and steps from keyword to
 * keyword, resolving point numbers through m_nachNummer. The box grows while points, circles and
 * arcs are stored, so GeoEinpassen needs a finished parse. A refused file leaves the tables empty;
 * a file cut short keeps what came before the cut.
 */
#include "components/geoviewer/geodatei.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace mv::comp {

namespace {

// the lines of a text without their line ends and surrounding blanks
std::vector<QByteArrayView> zeilenVon(QByteArrayView text)
{
    std::vector<QByteArrayView> zeilen;
    zeilen.reserve(size_t(text.size() / 8) + 1);
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    while (anfang <= n) {
        qsizetype ende = anfang;
        while (ende < n && text[ende] != '\n')
            ++ende;
        // A line end at the very end of the text opens no further line. Blank lines inside the
        // text stay in the result, because Einlesen finds data lines by their distance from the
        // keyword.
        if (ende == n && anfang == n)
            break;
        zeilen.push_back(text.sliced(anfang, ende - anfang).trimmed());
        anfang = ende + 1;
    }
    return zeilen;
}

// the tokens of a data line, separated by blanks
std::vector<QByteArrayView> tokensVon(QByteArrayView zeile)
{
    std::vector<QByteArrayView> t;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (i < n) {
        while (i < n && (zeile[i] == ' ' || zeile[i] == '\t'))
            ++i;
        qsizetype j = i;
        while (j < n && zeile[j] != ' ' && zeile[j] != '\t')
            ++j;
        if (j > i)
            t.push_back(zeile.sliced(i, j - i));
        i = j;
    }
    return t;
}

// Expects a line already trimmed by zeilenVon: with a leading blank the token would come out
// empty.
QByteArrayView ersterToken(QByteArrayView zeile)
{
    qsizetype i = 0;
    while (i < zeile.size() && zeile[i] != ' ' && zeile[i] != '\t')
        ++i;
    return zeile.first(i);
}

// True when the whole token is an integer that fits an int; "1.5" and "" fail. wert counts only on
// true: "12x" sets it to 12 and still fails.
bool ganzzahl(QByteArrayView token, int& wert)
{
    if (!token.isEmpty() && token.front() == '\'')
        token = token.size() >= 2 ? token.sliced(1, token.size() - 2) : QByteArrayView();
    // from_chars accepts no leading plus, so it is taken off first.
    if (!token.isEmpty() && token.front() == '+')
        token = token.sliced(1);
    const auto r = std::from_chars(token.data(), token.data() + token.size(), wert);
    return r.ec == std::errc() && r.ptr == token.data() + token.size() && !token.isEmpty();
}

int abstand(int x1, int y1, int x2, int y2)
{
    // Doubles, because the square of a difference of 2e8 hundredths is far beyond int. The
    // fraction of the root is dropped: 707.1 becomes 707.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    return int(std::sqrt(dx * dx + dy * dy));
}

} // namespace

int TGeoDatei::Hundertstel(QByteArrayView t)
{
    if (!t.isEmpty() && t.front() == '\'')
        t = t.size() >= 2 ? t.sliced(1, t.size() - 2) : QByteArrayView();
    bool negativ = false;
    if (!t.isEmpty() && (t.front() == '-' || t.front() == '+')) {
        negativ = t.front() == '-';
        t = t.sliced(1);
    }
    // exact decimal arithmetic: "0.29" is 29 hundredths, not 28.999…
    long long ganz = 0;
    qsizetype i = 0;
    bool ziffern = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        // The cap keeps a long row of digits inside long long. It is still far above Grenze, so
        // Einlesen refuses such a number instead of storing a wrapped one.
        ganz = std::min<long long>(ganz * 10 + (t[i] - '0'), 100000000000LL);
        ziffern = true;
    }
    long long bruch = 0;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        int stellen = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            // Digits after the second are read but not used, which truncates: "12.349" gives ganz
            // 12 and bruch 34, together 1234.
            if (stellen < 2)
                bruch = bruch * 10 + (t[i] - '0');
            ++stellen;
            ziffern = true;
        }
        // A single decimal means tenths: "1.5" turns bruch from 5 into 50, and the result is 150.
        if (stellen == 1)
            bruch *= 10;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // a number with an exponent: through the floating-point value
        double wert = 0;
        // The sign was cut off above and has to be put back; from_chars takes only the point as
        // decimal sign, so a comma is replaced.
        const QByteArray s = (negativ ? QByteArray("-") : QByteArray()) + t.toByteArray().replace(',', '.');
        const auto r = std::from_chars(s.constData(), s.constData() + s.size(), wert);
        if (r.ec != std::errc())
            return 0;
        const double h = wert * 100.0;
        // The tiny push away from zero makes up for products such as 0.29 * 100, which lands just
        // under 29 in binary. The clamp must come before the cast, which is undefined for a double
        // outside the int range.
        return int(std::clamp(std::trunc(h + (h < 0 ? -1e-9 : 1e-9)), -2147483647.0, 2147483647.0));
    }
    if (!ziffern)
        return 0;
    const long long h = std::min<long long>(ganz * 100 + bruch, 2147483647LL);
    return int(negativ ? -h : h);
}

void TGeoDatei::Leeren()
{
    m_punkte.clear();
    m_nachNummer.clear();
    m_elemente.clear();
    m_minX = m_minY = 999999;
    m_maxX = m_maxY = -999999;
}

bool TGeoDatei::Laden(const QString& Pfad)
{
    Leeren();
    QFile f(Pfad);
    if (Pfad.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    // The bytes must outlive the parse, since lines and tokens are views into them; the tables
    // keep plain numbers.
    const QByteArray inhalt = f.readAll();
    return Einlesen(inhalt);
}

// Null for a number not defined so far. The pointer leads into m_punkte, so it must not be held
// across a push_back there.
const TGeoPunkt* TGeoDatei::punkt(int Nummer) const
{
    const auto it = m_nachNummer.find(Nummer);
    return it == m_nachNummer.end() ? nullptr : &m_punkte[size_t(it->second)];
}

void TGeoDatei::erweitern(int x, int y)
{
    m_minX = std::min(m_minX, x);
    m_minY = std::min(m_minY, y);
    m_maxX = std::max(m_maxX, x);
    m_maxY = std::max(m_maxY, y);
}

bool TGeoDatei::Einlesen(QByteArrayView Inhalt)
{
    Leeren();
    const auto imBereich = [](int v) { return v >= -Grenze && v <= Grenze; };
    const auto ablehnen = [this] {
        Leeren();
        return false;
    };
    const std::vector<QByteArrayView> z = zeilenVon(Inhalt);
    const size_t n = z.size();

    // first pass: sizes of the tables
    size_t punkte = 0, elemente = 0;
    // The counts are upper bounds, as elements outside a section and broken entries are counted
    // too; they serve only to reserve memory.
    for (size_t i = 0; i < n; ++i) {
        if (z[i] == "P")
            ++punkte;
        else if (z[i] == "LIN" || z[i] == "CIR" || z[i] == "ARC")
            ++elemente;
    }
    m_punkte.reserve(punkte);
    m_nachNummer.reserve(punkte);
    m_elemente.reserve(elemente);

    // a keyword whose data lines are missing at the end of the file ends the
    // parse; an element naming an undefined point is skipped
    bool inAbschnitt = false;
    bool kante = false;
    for (size_t i = 0; i < n; ++i) {
        const QByteArrayView zeile = z[i];
        if (zeile == "P") {
            // Both data lines, the number and the coordinates, must exist before they are indexed.
            if (i + 2 >= n)
                break;
            int nummer = 0;
            if (ganzzahl(ersterToken(z[i + 1]), nummer)) {
                const std::vector<QByteArrayView> xy = tokensVon(z[i + 2]);
                TGeoPunkt p;
                p.Nummer = nummer;
                p.X = xy.size() > 0 ? Hundertstel(xy[0]) : 0;
                p.Y = xy.size() > 1 ? Hundertstel(xy[1]) : 0;
                if (!imBereich(p.X) || !imBereich(p.Y))
                    return ablehnen();
                // With a duplicate number the first point stays the one that elements refer to;
                // the later one is still stored and still widens the box.
                m_nachNummer.try_emplace(nummer, int(m_punkte.size()));
                m_punkte.push_back(p);
                erweitern(p.X, p.Y);
            }
            // Skips the data lines even when the number was unreadable, so that they are not taken
            // for keywords; the loop's own step then moves past the last one.
            i += 2;
        } else if (zeile == "#~331") {
            inAbschnitt = true;
            kante = false;
        } else if (zeile == "#~371") {
            inAbschnitt = true;
            kante = true;
        } else if (zeile == "##~~") {
            inAbschnitt = false;
            kante = false;
        } else if (inAbschnitt && zeile == "LIN") {
            if (i + 2 >= n)
                break;
            // The line right after the keyword is passed over; the point numbers stand in the
            // second. Points must come before the elements that use them, since they are looked up
            // at once.
            const std::vector<QByteArrayView> t = tokensVon(z[i + 2]);
            int a = 0, b = 0;
            if (t.size() >= 2 && ganzzahl(t[0], a) && ganzzahl(t[1], b)) {
                const TGeoPunkt* s = punkt(a);
                const TGeoPunkt* e = punkt(b);
                if (s && e) {
                    TGeoElement el;
                    el.Art = TGeoArt::Linie;
                    el.Kante = kante;
                    el.X1 = s->X;
                    el.Y1 = s->Y;
                    el.X2 = e->X;
                    el.Y2 = e->Y;
                    m_elemente.push_back(el);
                }
            }
            i += 2;
        } else if (inAbschnitt && zeile == "CIR") {
            if (i + 3 >= n)
                break;
            int m = 0;
            const TGeoPunkt* c = ganzzahl(ersterToken(z[i + 2]), m) ? punkt(m) : nullptr;
            if (c) {
                const int r = Hundertstel(ersterToken(z[i + 3]));
                // Centre and radius are each within 1e8, so the corners below stay within 2e8.
                if (!imBereich(r))
                    return ablehnen();
                TGeoElement el;
                el.Art = TGeoArt::Kreis;
                el.Kante = kante;
                el.X1 = c->X - r;
                el.Y1 = c->Y - r;
                el.X2 = c->X + r;
                el.Y2 = c->Y + r;
                el.Radius = r;
                m_elemente.push_back(el);
                erweitern(el.X1, el.Y1);
                erweitern(el.X2, el.Y2);
            }
            i += 3;
        } else if (inAbschnitt && zeile == "ARC") {
            if (i + 3 >= n)
                break;
            const std::vector<QByteArrayView> t = tokensVon(z[i + 2]);
            int cm = 0, sm = 0, em = 0;
            if (t.size() >= 3 && ganzzahl(t[0], cm) && ganzzahl(t[1], sm) && ganzzahl(t[2], em)) {
                const TGeoPunkt* c = punkt(cm);
                const TGeoPunkt* s = punkt(sm);
                const TGeoPunkt* e = punkt(em);
                if (c && s && e) {
                    // The radii need no range check: between points inside the limit they are at
                    // most about 2.83e8, and the corners stay within int.
                    const int r1 = abstand(c->X, c->Y, s->X, s->Y);
                    const int r2 = abstand(c->X, c->Y, e->X, e->Y);
                    TGeoElement el;
                    el.Art = TGeoArt::Bogen;
                    el.Kante = kante;
                    // The start's distance sets the upper left corner and the end's distance the
                    // lower right one. Centre (500, 500) with distances 500 and 707 gives (0, 0)
                    // to (1207, 1207).
                    el.X1 = c->X - r1;
                    el.Y1 = c->Y - r1;
                    el.X2 = c->X + r2;
                    el.Y2 = c->Y + r2;
                    el.X3 = s->X;
                    el.Y3 = s->Y;
                    el.X4 = e->X;
                    el.Y4 = e->Y;
                    el.Radius = r1;
                    // Anything other than "-1", an empty line included, means direction 1.
                    el.Richtung = ersterToken(z[i + 3]) == "-1" ? 2 : 1;
                    m_elemente.push_back(el);
                    erweitern(el.X1, el.Y1);
                    erweitern(el.X2, el.Y2);
                }
            }
            i += 3;
        }
    }
    return true;
}

bool GeoEinpassen(const TGeoDatei& d, int W, int H, int Border, int Zoom, TGeoPassung& p)
{
    if (!d.Zeichenbar())
        return false;
    const double dx = double(d.MaxX()) - d.MinX();
    const double dy = double(d.MaxY()) - d.MinY();
    const double sx = (W - 2.0 * Border) / dx;
    const double sy = (H - 2.0 * Border) / dy;
    // The smaller scale wins so that both extents fit. Zoom is left out of Scale, since the
    // drawing code multiplies it in, but it does count in the centring.
    if (sx > sy) {
        p.Scale = sy;
        p.OffsetY = Border;
        // Example: 200 × 100 with border 10 and a box of 1000 × 1000 has sx 0.18 and sy 0.08. The
        // picture is 80 wide at zoom 100, so the offset is 10 + (200 - 80 - 20) / 2 = 60.
        p.OffsetX = Border + int(std::trunc((W - dx * p.Scale * Zoom / 100.0 - 2.0 * Border) / 2.0));
    } else {
        p.Scale = sx;
        p.OffsetX = Border;
        p.OffsetY = Border + int(std::trunc((H - dy * p.Scale * Zoom / 100.0 - 2.0 * Border) / 2.0));
    }
    return true;
}

} // namespace mv::comp
