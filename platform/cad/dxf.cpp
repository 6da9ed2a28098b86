#include "platform/cad/dxf.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>

namespace mv::cad {

namespace {

struct Abbruch {
    QString text;
};

struct Paar {
    int code = 0;
    QString wert;
    int zeile = 0; // line of the group code, from 1
};

constexpr int Bogenteile = 96; // segments of a full circle
constexpr int Standardfarbe = 7;
constexpr int MaxTextlaenge = 4000; // characters of one text shown

// one shape or insertion as the file states it, in the coordinates of its
// block (or of the drawing)
struct Objekt {
    DxfElement element;
    int aci = 256; // 256 by layer, 0 by block
    QString layer;
    bool istInsert = false;
    QString block;
    QTransform lage; // insertion: block coordinates -> coordinates of the owner
    // a dimension: its block when the file has it, else these shapes worked
    // out from its definition points
    QList<DxfElement> ersatz;
    QString bildRef; // a picture: the handle of its definition (file name)
};

struct Block {
    QPointF basis;
    QList<Objekt> objekte;
};

QString textOhneSteuerzeichen(QString t)
{
    t.replace(QStringLiteral("%%d"), QStringLiteral("°"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%%c"), QStringLiteral("Ø"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%%p"), QStringLiteral("±"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%%u"), QString(), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%%o"), QString(), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%%%"), QStringLiteral("%"));
    // \U+00E4 escapes of older files
    static const QRegularExpression unicode(QStringLiteral("\\\\U\\+([0-9A-Fa-f]{4})"));
    QString aus;
    qsizetype pos = 0;
    auto it = unicode.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        aus += t.mid(pos, m.capturedStart() - pos);
        aus += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        pos = m.capturedEnd();
    }
    aus += t.mid(pos);
    return aus;
}

// MTEXT formatting codes reduced to the plain text
QString mtextKlartext(QString t)
{
    t.replace(QStringLiteral("\\\\"), QStringLiteral("\x01"));
    t.replace(QStringLiteral("\\{"), QStringLiteral("\x02"));
    t.replace(QStringLiteral("\\}"), QStringLiteral("\x03"));
    t.replace(QStringLiteral("\\P"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\\~"), QStringLiteral(" "));
    static const QRegularExpression mitWert(QStringLiteral("\\\\[ACFHQTWfpa][^;]*;"));
    static const QRegularExpression stapel(QStringLiteral("\\\\S([^;]*);"));
    static const QRegularExpression schalter(QStringLiteral("\\\\[LlOoKkN]"));
    t.remove(mitWert);
    t.replace(stapel, QStringLiteral("\\1"));
    t.remove(schalter);
    t.remove(QLatin1Char('{'));
    t.remove(QLatin1Char('}'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('\\'));
    t.replace(QLatin1Char('\x02'), QLatin1Char('{'));
    t.replace(QLatin1Char('\x03'), QLatin1Char('}'));
    return textOhneSteuerzeichen(t);
}

void bogenAnfuegen(QPolygonF& p, QPointF mitte, double radius, double startRad, double winkelRad)
{
    const int teile = std::max(2, static_cast<int>(std::ceil(std::abs(winkelRad) / (2 * std::numbers::pi) * Bogenteile)));
    for (int k = 0; k <= teile; ++k) {
        const double a = startRad + winkelRad * k / teile;
        p << QPointF(mitte.x() + radius * std::cos(a), mitte.y() + radius * std::sin(a));
    }
}

// the arc of a polyline segment from a to b with the given bulge (tangent of
// a quarter of the included angle, positive counter-clockwise); b itself is
// not added
void wolbungAnfuegen(QPolygonF& p, QPointF a, QPointF b, double wolbung)
{
    const double sehne = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (std::abs(wolbung) < 1e-9 || sehne <= 0) {
        p << a;
        return;
    }
    const double winkel = 4 * std::atan(wolbung);
    const QPointF mitteSehne = (a + b) / 2;
    const QPointF links(-(b.y() - a.y()) / sehne, (b.x() - a.x()) / sehne);
    const double abstand = (sehne / 2) / std::tan(winkel / 2);
    const QPointF mitte = mitteSehne + links * abstand;
    const double radius = std::hypot(a.x() - mitte.x(), a.y() - mitte.y());
    const double start = std::atan2(a.y() - mitte.y(), a.x() - mitte.x());
    QPolygonF bogen;
    bogenAnfuegen(bogen, mitte, radius, start, winkel);
    bogen.removeLast();
    p << bogen;
}

// Group codes whose values are numbers (coordinates, sizes, angles, scales):
// each must be a finite number within the coordinate limit.
bool istZahlcode(int code)
{
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239)
           || (code >= 1010 && code <= 1059);
}

// Group codes of counts and flags: dxflib sizes its arrays by counts as the
// file states them, so none may exceed the points a drawing may have.
bool istZaehlcode(int code)
{
    return (code >= 70 && code <= 79) || (code >= 90 && code <= 99);
}

bool istAbschnitt(const Paar& p)
{
    return p.code == 0 && p.wert == QLatin1String("SECTION");
}

// the entities dxflib hands on in whatever section they stand
bool istForm(const QString& objekt)
{
    static const QStringList formen{
        QStringLiteral("LINE"),   QStringLiteral("CIRCLE"), QStringLiteral("ARC"),    QStringLiteral("ELLIPSE"),
        QStringLiteral("LWPOLYLINE"), QStringLiteral("POLYLINE"), QStringLiteral("VERTEX"), QStringLiteral("SPLINE"),
        QStringLiteral("SOLID"),  QStringLiteral("TRACE"),  QStringLiteral("LEADER"), QStringLiteral("HATCH"),
        QStringLiteral("POINT"),  QStringLiteral("TEXT"),   QStringLiteral("MTEXT"),  QStringLiteral("INSERT"),
        QStringLiteral("BLOCK"),  QStringLiteral("3DFACE"), QStringLiteral("DIMENSION"), QStringLiteral("ATTRIB"),
        QStringLiteral("ATTDEF"), QStringLiteral("XLINE"),  QStringLiteral("RAY"),    QStringLiteral("IMAGE")};
    return formen.contains(objekt);
}

// the group codes by whose counts dxflib sizes its arrays (and the lists of
// a hatch's boundaries), for the entity that carries them
bool istArraygroesse(const QString& objekt, int code)
{
    if (objekt == QLatin1String("LWPOLYLINE"))
        return code == 90;
    if (objekt == QLatin1String("SPLINE"))
        return code == 72 || code == 73 || code == 74;
    if (objekt == QLatin1String("LEADER"))
        return code == 76;
    if (objekt == QLatin1String("HATCH"))
        return code == 91 || (code >= 93 && code <= 98);
    return false;
}

// a count as dxflib reads it (strtol: blanks, a sign, the digits up to the
// first other character, so "99999999x" counts 99999999), saturated
qint64 zaehlwert(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negativ = s[i++] == QLatin1Char('-');
    qint64 v = 0;
    constexpr qint64 kSatt = qint64(1) << 60;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i)
        v = std::min(kSatt, v * 10 + (s[i].unicode() - '0'));
    return negativ ? -v : v;
}

// What dxflib is handed is checked first: a text DXF file starting with a
// section; the numbers of its shapes (in the shape sections, and of any
// entity wherever it stands) numbers within range; no count beyond the
// limit; and no count dxflib sizes an array by beyond what the file could
// list (a quarter of its bytes), so that its memory stays bounded by the
// file's size.
void pruefen(const QList<Paar>& paare, const DxfGrenzen& g, qint64 bytes)
{
    qsizetype i = 0;
    while (i < paare.size() && paare[i].code == 999)
        ++i;
    if (i >= paare.size() || paare[i].code != 0 || paare[i].wert != QLatin1String("SECTION"))
        throw Abbruch{QStringLiteral("Die Datei ist keine DXF-Zeichnung im Textformat.")};
    const qint64 hoechstens = std::max<qint64>(g.maxPunkte, 65535);
    const qint64 arrayHoechstens = std::min(hoechstens, std::max<qint64>(bytes / 4, 16));
    const auto zuViel = [](const Paar& p) {
        return Abbruch{QStringLiteral("Die Anzahl in Zeile %1 liegt außerhalb des zulässigen Bereichs.").arg(p.zeile + 2)};
    };
    // the values of the shapes and blocks; other sections hold placeholders
    // (1e20 extents of an empty drawing) dxflib keeps to itself
    bool formen = false;
    QString objekt;   // what the last code 0 (or 9, a variable) began
    for (qsizetype k = i; k < paare.size(); ++k) {
        const Paar& p = paare[k];
        if (p.code == 0 || p.code == 9) {
            objekt = p.wert;
            continue;
        }
        if (p.code == 2 && k > 0 && istAbschnitt(paare[k - 1]))
            formen = p.wert == QLatin1String("ENTITIES") || p.wert == QLatin1String("BLOCKS");
        if (istArraygroesse(objekt, p.code) && std::abs(zaehlwert(p.wert)) > arrayHoechstens)
            throw zuViel(p);
        if (!formen && !istForm(objekt))
            continue;
        if (istZahlcode(p.code)) {
            bool ok = false;
            const double v = p.wert.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                throw Abbruch{QStringLiteral("Ungültige Zahl \"%1\" in Zeile %2.").arg(p.wert.left(40)).arg(p.zeile + 2)};
            if (std::abs(v) > g.maxKoordinate)
                throw Abbruch{QStringLiteral("Der Wert in Zeile %1 liegt außerhalb des zulässigen Bereichs.").arg(p.zeile + 2)};
        } else if (istZaehlcode(p.code) && std::abs(zaehlwert(p.wert)) > hoechstens) {
            throw zuViel(p);
        }
    }
}

// texts of files of AutoCAD 2007 and later are UTF-8, older ones a Windows
// code page
QString textAus(const std::string& roh)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArray bytes = QByteArray::fromStdString(roh);
    QString t = utf8.decode(bytes);
    if (utf8.hasError())
        t = QString::fromLatin1(bytes);
    return t;
}

// the points of a B-spline (rational with weights) of the given degree; the
// knots are clamped and uniform when the file's do not fit
QPolygonF splinePunkte(int grad, const QList<QPointF>& ecken, const QList<double>& gewichte, QList<double> knoten,
                       int teileJeEcke)
{
    const qsizetype n = ecken.size();
    if (grad < 1 || n <= grad)
        return QPolygonF(ecken);
    if (knoten.size() != n + grad + 1 || !std::is_sorted(knoten.begin(), knoten.end())) {
        knoten.clear();
        for (qsizetype k = 0; k < n + grad + 1; ++k)
            knoten << double(std::clamp<qsizetype>(k - grad, 0, n - grad));
    }
    const double u0 = knoten[grad];
    const double u1 = knoten[n];
    QPolygonF aus;
    if (!(u1 > u0))
        return QPolygonF(ecken);
    const int teile = std::max<int>(2, int(n) * teileJeEcke);
    QList<QPointF> d(grad + 1);
    QList<double> w(grad + 1);
    for (int s = 0; s <= teile; ++s) {
        const double u = s == teile ? u1 : u0 + (u1 - u0) * s / teile;
        qsizetype k = grad;
        while (k < n - 1 && knoten[k + 1] <= u)
            ++k;
        // de Boor in homogeneous coordinates
        for (int j = 0; j <= grad; ++j) {
            const qsizetype idx = k - grad + j;
            w[j] = gewichte.value(idx, 1.0);
            d[j] = ecken[idx] * w[j];
        }
        for (int r = 1; r <= grad; ++r)
            for (int j = grad; j >= r; --j) {
                const qsizetype idx = k - grad + j;
                const double nenner = knoten[idx + grad - r + 1] - knoten[idx];
                const double a = nenner > 0 ? (u - knoten[idx]) / nenner : 0;
                d[j] = d[j - 1] * (1 - a) + d[j] * a;
                w[j] = w[j - 1] * (1 - a) + w[j] * a;
            }
        aus << (w[grad] != 0 ? d[grad] / w[grad] : d[grad]);
    }
    return aus;
}

// the angle from a to b counter-clockwise, in (0, 2 pi]
double spanneRad(double a, double b)
{
    const double spanne = std::fmod(b - a, 2 * std::numbers::pi);
    return spanne <= 1e-9 ? spanne + 2 * std::numbers::pi : spanne;
}

// the value a dimension shows: measured, with at most two decimals and no
// trailing zeros
QString massZahl(double wert)
{
    QString t = QString::number(std::round(wert * 100) / 100, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// the text of a dimension: empty or "<>" is the measured value, "<>" inside
// a text stands for it, a single blank hides the text
QString massText(const QString& roh, const QString& gemessen)
{
    if (roh.isEmpty())
        return gemessen;
    if (roh == QLatin1String(" "))
        return {};
    QString t = roh;
    t.replace(QStringLiteral("<>"), gemessen);
    return mtextKlartext(t);
}

DxfElement strecke(QPointF a, QPointF b)
{
    DxfElement e;
    e.punkte << a << b;
    return e;
}

// an open arrow head at the tip, pointing from where it comes
void pfeilAnfuegen(QList<DxfElement>& aus, QPointF spitze, QPointF von, double groesse)
{
    const QPointF d = von - spitze;
    const double laenge = std::hypot(d.x(), d.y());
    if (laenge <= 0 || groesse <= 0)
        return;
    const QPointF r = d / laenge * groesse;
    const QPointF n(-r.y() / 3, r.x() / 3);
    DxfElement e;
    e.punkte << spitze + r + n << spitze << spitze + r - n;
    aus << e;
}

// a text centred on the middle point, as dimensions place theirs
DxfElement massTextElement(const QString& text, QPointF mitte, double hoehe, double drehungGrad)
{
    DxfElement e;
    e.art = DxfElement::Art::Text;
    e.text = text;
    e.hoehe = hoehe;
    e.drehung = drehungGrad;
    const double a = drehungGrad * std::numbers::pi / 180;
    const QPointF x(std::cos(a), std::sin(a));
    const QPointF y(-std::sin(a), std::cos(a));
    const double breite = 0.7 * hoehe * static_cast<double>(text.size());
    e.punkte << mitte - x * (breite / 2) - y * (hoehe / 2);
    return e;
}

// the point projected onto the line through p in direction r (a unit vector)
QPointF lot(QPointF punkt, QPointF p, QPointF r)
{
    const QPointF d = punkt - p;
    return p + r * (d.x() * r.x() + d.y() * r.y());
}

// The drawing model built from what dxflib reads: layers, blocks and the
// shapes of the drawing, each with its colour; blocks are inserted when the
// file is read to its end.
class Aufbau : public DL_CreationAdapter {
public:
    explicit Aufbau(const DxfGrenzen& g) : m_g(g), m_ziel(&m_modell) {}

    void ergebnis(DxfZeichnung& z)
    {
        abschliessen();
        z.elemente.clear();
        ausbreiten(m_modell, QTransform(), aciFarbe(Standardfarbe), 0, z.elemente);
    }

    // --- tables and blocks ---------------------------------------------------------------
    void addLayer(const DL_LayerData& d) override
    {
        m_layer.insert(textAus(d.name).toUpper(), std::abs(attributes.getColor()));
    }
    void addBlock(const DL_BlockData& d) override
    {
        abschliessen();
        Block& b = m_bloecke[textAus(d.name).toUpper()];
        b.basis = QPointF(d.bpx, d.bpy);
        b.objekte.clear();
        m_ziel = &b.objekte;
    }
    void endBlock() override
    {
        abschliessen();
        m_ziel = &m_modell;
    }
    // (dxflib also ends a "section" after every entity: no end of a shape)
    void endSequence() override { abschliessen(); }

    // --- shapes ----------------------------------------------------------------------------
    void addPoint(const DL_PointData& d) override
    {
        Objekt o = neu(DxfElement::Art::Punkt);
        o.element.punkte << QPointF(d.x, d.y);
        fertig(o);
    }
    void addLine(const DL_LineData& d) override
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        o.element.punkte << QPointF(d.x1, d.y1) << QPointF(d.x2, d.y2);
        fertig(o);
    }
    void addCircle(const DL_CircleData& d) override
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        bogenAnfuegen(o.element.punkte, QPointF(d.cx, d.cy), d.radius, 0, 2 * std::numbers::pi);
        o.element.punkte.removeLast();
        o.element.geschlossen = true;
        fertig(o);
    }
    void addArc(const DL_ArcData& d) override
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        double spanne = std::fmod(d.angle2 - d.angle1, 360.0);
        if (spanne <= 0)
            spanne += 360;
        bogenAnfuegen(o.element.punkte, QPointF(d.cx, d.cy), d.radius, d.angle1 * std::numbers::pi / 180,
                      spanne * std::numbers::pi / 180);
        fertig(o);
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        const double spanne = spanneRad(d.angle1, d.angle2);
        ellipseAnfuegen(o.element.punkte, QPointF(d.cx, d.cy), QPointF(d.mx, d.my), d.ratio, d.angle1, spanne);
        fertig(o);
    }
    void addTrace(const DL_TraceData& d) override { viereck(d); }
    void addSolid(const DL_SolidData& d) override { viereck(d); }

    void addPolyline(const DL_PolylineData& d) override
    {
        // meshes and polyface meshes are 3D surfaces: not drawn
        linienzugBeginnen((d.flags & (16 | 64)) == 0, d.flags & 1);
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_offen != Offen::Linienzug)
            return;
        m_ecken << QPointF(d.x, d.y);
        m_wolbungen << d.bulge;
        punkteZaehlen(1);
    }

    void addSpline(const DL_SplineData& d) override
    {
        m_spline = neu(DxfElement::Art::Linienzug); // ends the shape before
        m_splineGrad = int(d.degree);
        m_spline.element.geschlossen = d.flags & 1;
        m_knoten.clear();
        m_passpunkte.clear();
        m_offen = Offen::Spline;
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (m_offen != Offen::Spline)
            return;
        m_ecken << QPointF(d.x, d.y);
        m_wolbungen << (d.w > 0 ? d.w : 1.0);
        punkteZaehlen(1);
    }
    void addFitPoint(const DL_FitPointData& d) override
    {
        if (m_offen != Offen::Spline)
            return;
        m_passpunkte << QPointF(d.x, d.y);
        punkteZaehlen(1);
    }
    void addKnot(const DL_KnotData& d) override
    {
        if (m_offen == Offen::Spline)
            m_knoten << d.k;
    }

    void addLeader(const DL_LeaderData&) override { linienzugBeginnen(true, false); }
    void addLeaderVertex(const DL_LeaderVertexData& d) override
    {
        if (m_offen != Offen::Linienzug)
            return;
        m_ecken << QPointF(d.x, d.y);
        m_wolbungen << 0.0;
        punkteZaehlen(1);
    }

    // a hatch is drawn by its boundary
    void addHatch(const DL_HatchData&) override
    {
        m_schraffur = neu(DxfElement::Art::Linienzug);
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override
    {
        Objekt o = m_schraffur;
        QPolygonF& p = o.element.punkte;
        if (!d.vertices.empty()) {
            QList<QPointF> ecken;
            QList<double> wolbungen;
            for (const auto& v : d.vertices) {
                if (v.size() < 2)
                    continue;
                ecken << QPointF(v[0], v[1]);
                wolbungen << (v.size() > 2 ? v[2] : 0.0);
            }
            o.element.geschlossen = true;
            linienzugBauen(o.element, ecken, wolbungen);
        } else if (d.type == 1) {
            p << QPointF(d.x1, d.y1) << QPointF(d.x2, d.y2);
        } else if (d.type == 2) {
            const double spanne = spanneRad(d.angle1, d.angle2);
            bogenAnfuegen(p, QPointF(d.cx, d.cy), d.radius, d.ccw ? d.angle1 : -d.angle1, d.ccw ? spanne : -spanne);
        } else if (d.type == 3) {
            const double spanne = spanneRad(d.angle1, d.angle2);
            ellipseAnfuegen(p, QPointF(d.cx, d.cy), QPointF(d.mx, d.my), d.ratio, d.ccw ? d.angle1 : -d.angle1,
                            d.ccw ? spanne : -spanne);
        } else if (d.type == 4) {
            QList<QPointF> ecken;
            for (const auto& c : d.controlPoints)
                if (c.size() >= 2)
                    ecken << QPointF(c[0], c[1]);
            p = splinePunkte(int(d.degree), ecken, QList<double>(d.weights.begin(), d.weights.end()),
                             QList<double>(d.knots.begin(), d.knots.end()), 8);
        }
        if (p.size() >= 2) {
            punkteZaehlen(p.size());
            fertig(o);
        }
    }

    // --- texts and insertions --------------------------------------------------------------
    void addText(const DL_TextData& d) override
    {
        Objekt o = neu(DxfElement::Art::Text);
        o.element.text = textOhneSteuerzeichen(textAus(d.text));
        o.element.hoehe = std::abs(d.height);
        o.element.drehung = std::fmod(d.angle * 180 / std::numbers::pi, 360.0);
        // aligned texts stand at their alignment point
        o.element.punkte << ((d.hJustification != 0 || d.vJustification != 0) ? QPointF(d.apx, d.apy)
                                                                               : QPointF(d.ipx, d.ipy));
        fertig(o);
    }
    void addMTextChunk(const std::string& text) override { m_mtextTeile += text; }
    void addMText(const DL_MTextData& d) override
    {
        Objekt o = neu(DxfElement::Art::Text);
        DxfElement& e = o.element;
        e.hoehe = std::abs(d.height);
        e.drehung = std::fmod(d.angle, 360.0); // degrees here, unlike a TEXT's
        if (d.dirx != 0 || d.diry != 0)
            e.drehung = std::atan2(d.diry, d.dirx) * 180 / std::numbers::pi;
        e.text = mtextKlartext(textAus(m_mtextTeile + d.text));
        m_mtextTeile.clear();
        // the insertion point is the top left corner: the first line's
        // base line lies one text height below it
        const double a = e.drehung * std::numbers::pi / 180;
        e.punkte << QPointF(d.ipx, d.ipy) + QPointF(std::sin(a), -std::cos(a)) * e.hoehe;
        fertig(o);
    }
    void addInsert(const DL_InsertData& d) override
    {
        if (std::abs(d.sx) > m_g.maxSkalierung || std::abs(d.sy) > m_g.maxSkalierung)
            abbrechen(QStringLiteral("Ein Block wird zu stark vergrößert eingefügt."));
        Objekt o = neu(DxfElement::Art::Linienzug);
        o.istInsert = true;
        o.block = textAus(d.name).toUpper();
        o.lage.translate(d.ipx, d.ipy);
        o.lage.rotate(d.angle);
        o.lage.scale(d.sx, d.sy);
        if (gespiegelt())
            o.lage = o.lage * QTransform(-1, 0, 0, 1, 0, 0);
        fertig(o, false);
    }

    // a 3D face is drawn by its visible edges (flags 1, 2, 4, 8 hide the
    // first to fourth edge); a fourth corner equal to the third makes a
    // triangle
    void add3dFace(const DL_3dFaceData& d) override
    {
        QPolygonF ecken;
        for (int k = 0; k < 4; ++k)
            if (k < 3 || QPointF(d.x[k], d.y[k]) != QPointF(d.x[2], d.y[2]))
                ecken << QPointF(d.x[k], d.y[k]);
        const int verborgen = m_dxf ? m_dxf->getIntValue(70, 0) & 15 : 0;
        if (verborgen == 0) {
            Objekt o = neu(DxfElement::Art::Linienzug);
            o.element.punkte = ecken;
            o.element.geschlossen = true;
            fertig(o);
            return;
        }
        for (qsizetype k = 0; k < ecken.size(); ++k) {
            // the edge from corner 3 back to 1 of a triangle is the fourth's flag
            const int kante = (ecken.size() == 3 && k == 2) ? 3 : int(k);
            if (verborgen & (1 << kante))
                continue;
            Objekt o = neu(DxfElement::Art::Linienzug);
            o.element.punkte << ecken[k] << ecken[(k + 1) % ecken.size()];
            fertig(o);
        }
    }

    // --- dimensions: the block the file drew for it ("*D1"), else lines,
    // arrows and the text worked out from the definition points -------------------------------
    void addDimLinear(const DL_DimensionData& d, const DL_DimLinearData& l) override
    {
        const double a = l.angle * std::numbers::pi / 180;
        massLinie(d, QPointF(l.dpx1, l.dpy1), QPointF(l.dpx2, l.dpy2), QPointF(std::cos(a), std::sin(a)));
    }
    void addDimAlign(const DL_DimensionData& d, const DL_DimAlignedData& l) override
    {
        const QPointF p1(l.epx1, l.epy1), p2(l.epx2, l.epy2);
        const QPointF r = p2 - p1;
        const double laenge = std::hypot(r.x(), r.y());
        massLinie(d, p1, p2, laenge > 0 ? r / laenge : QPointF(1, 0));
    }
    void addDimRadial(const DL_DimensionData& d, const DL_DimRadialData& r) override
    {
        const QPointF mitte(d.dpx, d.dpy), rand(r.dpx, r.dpy);
        QList<DxfElement> teile{strecke(mitte, rand)};
        pfeilAnfuegen(teile, rand, mitte, pfeilgroesse(d));
        masstextAnfuegen(teile, d, QStringLiteral("R") + massZahl(abstand(mitte, rand)), 0);
        bemassung(std::move(teile));
    }
    void addDimDiametric(const DL_DimensionData& d, const DL_DimDiametricData& r) override
    {
        const QPointF gegen(d.dpx, d.dpy), rand(r.dpx, r.dpy);
        QList<DxfElement> teile{strecke(gegen, rand)};
        pfeilAnfuegen(teile, rand, gegen, pfeilgroesse(d));
        pfeilAnfuegen(teile, gegen, rand, pfeilgroesse(d));
        masstextAnfuegen(teile, d, QStringLiteral("Ø") + massZahl(abstand(gegen, rand)), 0);
        bemassung(std::move(teile));
    }
    void addDimAngular(const DL_DimensionData& d, const DL_DimAngular2LData& w) override
    {
        // the angle between the two lines (13 to 14 and 15 to 10)
        const double a1 = std::atan2(w.dpy2 - w.dpy1, w.dpx2 - w.dpx1);
        const double a2 = std::atan2(d.dpy - w.dpy3, d.dpx - w.dpx3);
        double grad = std::abs(std::fmod((a2 - a1) * 180 / std::numbers::pi, 360.0));
        if (grad > 180)
            grad = 360 - grad;
        QList<DxfElement> teile;
        masstextAnfuegen(teile, d, massZahl(grad) + QStringLiteral("°"), 0);
        bemassung(std::move(teile));
    }
    void addDimAngular3P(const DL_DimensionData& d, const DL_DimAngular3PData& w) override
    {
        const QPointF scheitel(w.dpx3, w.dpy3);
        const double radius = abstand(scheitel, QPointF(d.dpx, d.dpy));
        const double a1 = std::atan2(w.dpy1 - w.dpy3, w.dpx1 - w.dpx3);
        const double a2 = std::atan2(w.dpy2 - w.dpy3, w.dpx2 - w.dpx3);
        const double spanne = spanneRad(a1, a2);
        QList<DxfElement> teile;
        if (radius > 0) {
            DxfElement bogen;
            bogenAnfuegen(bogen.punkte, scheitel, radius, a1, spanne);
            punkteZaehlen(bogen.punkte.size());
            teile << bogen;
        }
        masstextAnfuegen(teile, d, massZahl(spanne * 180 / std::numbers::pi) + QStringLiteral("°"), 0);
        bemassung(std::move(teile));
    }
    void addDimOrdinate(const DL_DimensionData& d, const DL_DimOrdinateData& o) override
    {
        const QPointF punkt(o.dpx1, o.dpy1), ende(o.dpx2, o.dpy2);
        const double wert = o.xtype ? o.dpx1 - d.dpx : o.dpy1 - d.dpy;
        QList<DxfElement> teile{strecke(punkt, ende)};
        masstextAnfuegen(teile, d, massZahl(wert), o.xtype ? 90 : 0);
        bemassung(std::move(teile));
    }

    // --- pictures: the frame of width × height pixels along the vectors of
    // one pixel, filled with the file the definition names when it lies in
    // the drawing's folder ---------------------------------------------------------------------
    void addImage(const DL_ImageData& d) override
    {
        Objekt o = neu(DxfElement::Art::Bild);
        const QPointF p(d.ipx, d.ipy);
        const QPointF u = QPointF(d.ux, d.uy) * std::clamp(d.width, 0, 1 << 20);
        const QPointF v = QPointF(d.vx, d.vy) * std::clamp(d.height, 0, 1 << 20);
        o.element.punkte << p << p + u << p + u + v << p + v;
        o.element.geschlossen = true;
        o.bildRef = QString::fromStdString(d.ref).toUpper();
        fertig(o);
    }
    void linkImage(const DL_ImageDefData& d) override
    {
        m_bilddateien.insert(QString::fromStdString(d.ref).toUpper(), textAus(d.file));
    }

    void setDxf(DL_Dxf* dxf) { m_dxf = dxf; }
    void setOrdner(const QString& ordner) { m_ordner = ordner; }

private:
    enum class Offen { Nichts, Linienzug, Spline };

    static double abstand(QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }
    static double pfeilgroesse(const DL_DimensionData& d) { return 2.5 * textfaktor(d); }
    static double textfaktor(const DL_DimensionData& d)
    {
        return std::isfinite(d.dimScale) && d.dimScale > 0 && d.dimScale < 1e6 ? d.dimScale : 1.0;
    }

    // the text at the dimension's middle point, turned by its own rotation
    // (code 53) from the given direction
    void masstextAnfuegen(QList<DxfElement>& teile, const DL_DimensionData& d, const QString& gemessen,
                          double richtungGrad)
    {
        const QString t = massText(textAus(d.text), gemessen);
        if (t.isEmpty())
            return;
        const double drehung = std::fmod(richtungGrad + (std::isfinite(d.angle) ? d.angle : 0), 360.0);
        teile << massTextElement(t.left(MaxTextlaenge), QPointF(d.mpx, d.mpy), 2.5 * textfaktor(d), drehung);
    }

    // a linear or aligned dimension: the dimension line through the
    // definition point in direction r, the extension lines from the two
    // measured points to it, arrows and the distance along r
    void massLinie(const DL_DimensionData& d, QPointF p1, QPointF p2, QPointF r)
    {
        const QPointF linie(d.dpx, d.dpy);
        const QPointF f1 = lot(p1, linie, r);
        const QPointF f2 = lot(p2, linie, r);
        QList<DxfElement> teile{strecke(p1, f1), strecke(p2, f2), strecke(f1, f2)};
        pfeilAnfuegen(teile, f1, f2, pfeilgroesse(d));
        pfeilAnfuegen(teile, f2, f1, pfeilgroesse(d));
        const QPointF mass = f2 - f1;
        double richtung = std::atan2(r.y(), r.x()) * 180 / std::numbers::pi;
        // text reads from left to right
        if (richtung > 90.001 || richtung <= -90)
            richtung += 180;
        masstextAnfuegen(teile, d, massZahl(std::hypot(mass.x(), mass.y())), richtung);
        bemassung(std::move(teile));
    }

    void bemassung(QList<DxfElement> teile)
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        o.istInsert = true;
        o.block = m_dxf ? textAus(m_dxf->getStringValue(2, "")).toUpper() : QString();
        if (gespiegelt())
            for (DxfElement& e : teile) {
                for (QPointF& q : e.punkte)
                    q.setX(-q.x());
                if (e.art == DxfElement::Art::Text)
                    e.drehung = 180 - e.drehung;
            }
        o.ersatz = std::move(teile);
        fertig(o, false);
    }

    // the picture of a definition: read once, from the drawing's folder only
    // (the file's own name, no links, a sensible size); a null image when
    // it is not there
    QImage bildVon(const QString& ref)
    {
        const auto schon = m_bilder.constFind(ref);
        if (schon != m_bilder.constEnd())
            return schon.value();
        QImage bild;
        const QString datei = m_bilddateien.value(ref);
        const QString name = datei.mid(std::max(datei.lastIndexOf(QLatin1Char('/')), datei.lastIndexOf(QLatin1Char('\\'))) + 1);
        if (!m_ordner.isEmpty() && !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
            && m_bilder.size() < 64) {
            const QFileInfo info(QDir(m_ordner).filePath(name));
            if (info.isFile() && !info.isSymLink()) {
                QImageReader leser(info.filePath());
                const QSize groesse = leser.size();
                if (groesse.isValid() && qint64(groesse.width()) * groesse.height() <= 25'000'000)
                    bild = leser.read();
            }
        }
        m_bilder.insert(ref, bild);
        return bild;
    }

    [[noreturn]] static void abbrechen(const QString& text) { throw Abbruch{text}; }

    Objekt neu(DxfElement::Art art)
    {
        abschliessen();
        Objekt o;
        o.element.art = art;
        o.aci = attributes.getColor();
        o.layer = textAus(attributes.getLayer());
        return o;
    }

    bool gespiegelt()
    {
        const DL_Extrusion* x = getExtrusion();
        return x && x->getDirection() && x->getDirection()[2] < 0;
    }

    void fertig(Objekt& o, bool spiegeln = true)
    {
        DxfElement& e = o.element;
        e.text.truncate(MaxTextlaenge);
        if (spiegeln && gespiegelt()) {
            // extrusion direction (0, 0, -1): the entity's own x axis points
            // to the left of the drawing
            for (QPointF& q : e.punkte)
                q.setX(-q.x());
            if (e.art == DxfElement::Art::Text)
                e.drehung = 180 - e.drehung;
        }
        for (const QPointF& q : std::as_const(e.punkte))
            if (!std::isfinite(q.x()) || !std::isfinite(q.y()) || std::abs(q.x()) > m_g.maxKoordinate
                || std::abs(q.y()) > m_g.maxKoordinate)
                abbrechen(QStringLiteral("Ein Element liegt außerhalb des zulässigen Bereichs."));
        if (++m_objekte > m_g.maxElemente)
            abbrechen(
                QStringLiteral("Die Zeichnung enthält zu viele Elemente (höchstens %1).").arg(m_g.maxElemente));
        *m_ziel << o;
    }

    // a polyline or leader whose corners follow
    void linienzugBeginnen(bool zeichnen, bool geschlossen)
    {
        m_linienzug = neu(DxfElement::Art::Linienzug);
        m_linienzugAktiv = zeichnen;
        m_linienzug.element.geschlossen = geschlossen;
        m_offen = Offen::Linienzug;
    }

    // the polyline, leader or spline whose points came so far
    void abschliessen()
    {
        const Offen offen = std::exchange(m_offen, Offen::Nichts);
        if (offen == Offen::Linienzug && m_linienzugAktiv && !m_ecken.isEmpty()) {
            linienzugBauen(m_linienzug.element, m_ecken, m_wolbungen);
            fertig(m_linienzug);
        } else if (offen == Offen::Spline) {
            QPolygonF p = m_ecken.isEmpty() ? QPolygonF(m_passpunkte)
                                            : splinePunkte(m_splineGrad, m_ecken, m_wolbungen, m_knoten, 8);
            if (p.size() >= 2) {
                punkteZaehlen(p.size());
                m_spline.element.punkte = p;
                fertig(m_spline);
            }
        }
        m_ecken.clear();
        m_wolbungen.clear();
    }

    void viereck(const DL_TraceData& d)
    {
        Objekt o = neu(DxfElement::Art::Linienzug);
        // the corners in the file's order 1, 2, 4, 3 go round the shape
        for (int k : {0, 1, 3, 2})
            o.element.punkte << QPointF(d.x[k], d.y[k]);
        o.element.geschlossen = true;
        fertig(o);
    }

    static void ellipseAnfuegen(QPolygonF& p, QPointF mitte, QPointF achse, double verhaeltnis, double start,
                                double spanne)
    {
        const QPointF neben(-achse.y() * verhaeltnis, achse.x() * verhaeltnis);
        const int teile = std::max(2, static_cast<int>(std::ceil(std::abs(spanne) / (2 * std::numbers::pi) * Bogenteile)));
        for (int k = 0; k <= teile; ++k) {
            const double t = start + spanne * k / teile;
            p << mitte + achse * std::cos(t) + neben * std::sin(t);
        }
    }

    void punkteZaehlen(qsizetype n)
    {
        m_punkte += n;
        if (m_punkte > m_g.maxPunkte)
            throw Abbruch{QStringLiteral("Die Zeichnung enthält zu viele Punkte (höchstens %1).").arg(m_g.maxPunkte)};
    }

    void linienzugBauen(DxfElement& e, const QList<QPointF>& ecken, const QList<double>& wolbungen)
    {
        const qsizetype n = ecken.size();
        for (qsizetype k = 0; k < n; ++k) {
            const bool letzte = k + 1 == n;
            if (letzte && !e.geschlossen) {
                e.punkte << ecken[k];
                break;
            }
            const qsizetype vor = e.punkte.size();
            wolbungAnfuegen(e.punkte, ecken[k], ecken[letzte ? 0 : k + 1], wolbungen[k]);
            punkteZaehlen(e.punkte.size() - vor - 1);
        }
    }

    QColor farbeVon(const Objekt& o, const QColor& blockfarbe) const
    {
        if (o.aci == 0)
            return blockfarbe;
        if (o.aci >= 1 && o.aci <= 255)
            return aciFarbe(o.aci);
        const auto it = m_layer.constFind(o.layer.toUpper());
        return aciFarbe(it == m_layer.constEnd() ? Standardfarbe : it.value());
    }

    void ausbreiten(const QList<Objekt>& objekte, const QTransform& t, const QColor& blockfarbe, int tiefe,
                    QList<DxfElement>& aus)
    {
        for (const Objekt& o : objekte) {
            // a block inserted many times in blocks inserted many times: the
            // work is bounded even when nothing is drawn
            if (++m_besucht > 4LL * m_g.maxElemente)
                throw Abbruch{QStringLiteral("Die Zeichnung enthält zu viele Elemente (höchstens %1).").arg(m_g.maxElemente)};
            const QColor farbe = farbeVon(o, blockfarbe);
            if (o.istInsert) {
                const auto b = m_bloecke.constFind(o.block);
                if (b == m_bloecke.constEnd()) {
                    // a dimension without its block
                    for (DxfElement e : o.ersatz) {
                        e.farbe = farbe;
                        uebernehmen(std::move(e), t, tiefe, aus);
                    }
                    continue;
                }
                if (tiefe + 1 > m_g.maxTiefe)
                    throw Abbruch{QStringLiteral("Die Blöcke der Zeichnung sind zu tief verschachtelt (höchstens %1 Ebenen).")
                                      .arg(m_g.maxTiefe)};
                QTransform lokal = QTransform::fromTranslate(-b->basis.x(), -b->basis.y()) * o.lage;
                ausbreiten(b->objekte, lokal * t, farbe, tiefe + 1, aus);
                continue;
            }
            DxfElement e = o.element;
            e.farbe = farbe;
            if (e.art == DxfElement::Art::Bild)
                e.bild = bildVon(o.bildRef);
            uebernehmen(std::move(e), t, tiefe, aus);
        }
    }

    // one shape into the drawing, in the coordinates of the drawing
    void uebernehmen(DxfElement e, const QTransform& t, int tiefe, QList<DxfElement>& aus)
    {
        if (!t.isIdentity()) {
            if (e.art == DxfElement::Art::Text) {
                const QPointF p = e.punkte.value(0);
                const double a = e.drehung * std::numbers::pi / 180;
                const QPointF d = t.map(p + QPointF(std::cos(a), std::sin(a))) - t.map(p);
                e.drehung = std::atan2(d.y(), d.x()) * 180 / std::numbers::pi;
                e.hoehe *= std::sqrt(std::abs(t.determinant()));
            }
            e.punkte = t.map(e.punkte);
        }
        for (const QPointF& q : std::as_const(e.punkte))
            if (!std::isfinite(q.x()) || !std::isfinite(q.y()) || std::abs(q.x()) > m_g.maxKoordinate ||
                std::abs(q.y()) > m_g.maxKoordinate)
                throw Abbruch{QStringLiteral("Ein eingefügter Block liegt außerhalb des zulässigen Bereichs.")};
        if (aus.size() >= m_g.maxElemente)
            throw Abbruch{QStringLiteral("Die Zeichnung enthält zu viele Elemente (höchstens %1).").arg(m_g.maxElemente)};
        if (tiefe > 0)
            punkteZaehlen(e.punkte.size());
        aus << std::move(e);
    }

    const DxfGrenzen& m_g;
    QHash<QString, int> m_layer;
    QHash<QString, Block> m_bloecke;
    QList<Objekt> m_modell;
    QList<Objekt>* m_ziel;
    Offen m_offen = Offen::Nichts;
    Objekt m_linienzug;
    bool m_linienzugAktiv = false;
    Objekt m_spline;
    int m_splineGrad = 3;
    Objekt m_schraffur;
    QList<QPointF> m_ecken;
    QList<double> m_wolbungen; // bulges of a polyline, weights of a spline
    QList<double> m_knoten;
    QList<QPointF> m_passpunkte;
    std::string m_mtextTeile;
    qint64 m_punkte = 0;
    qint64 m_objekte = 0;
    qint64 m_besucht = 0;
    DL_Dxf* m_dxf = nullptr;
    QString m_ordner;                      // the drawing's folder, for its pictures
    QHash<QString, QString> m_bilddateien; // picture definition -> file as the drawing names it
    QHash<QString, QImage> m_bilder;
};

QList<Paar> paareLesen(const QByteArray& daten)
{
    if (daten.startsWith("AutoCAD Binary DXF"))
        throw Abbruch{QStringLiteral("Binäre DXF-Dateien werden nicht unterstützt.")};
    // files of AutoCAD 2007 and later are UTF-8, older ones a Windows code page
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(daten);
    if (utf8.hasError())
        text = QString::fromLatin1(daten);
    text.remove(QLatin1Char('\r'));
    const QList<QStringView> zeilen = QStringView(text).split(QLatin1Char('\n'));
    QList<Paar> paare;
    paare.reserve(zeilen.size() / 2);
    for (qsizetype z = 0; z + 1 < zeilen.size(); z += 2) {
        bool ok = false;
        const int code = zeilen[z].trimmed().toInt(&ok);
        if (!ok) {
            if (zeilen[z].trimmed().isEmpty() && z + 2 >= zeilen.size())
                break;
            throw Abbruch{QStringLiteral("Die Datei ist keine DXF-Zeichnung im Textformat (Zeile %1).").arg(z + 1)};
        }
        QString wert = zeilen[z + 1].toString();
        // dxflib keeps its values as C strings: a NUL byte ends the value it
        // compares and counts ("SPLINE\0x" is a spline there), so it ends it
        // here as well
        const qsizetype nul = wert.indexOf(QChar(u'\0'));
        if (nul >= 0)
            wert.truncate(nul);
        // values keep leading blanks of texts, names and keywords lose the rest
        if (code == 1 || code == 3)
            while (wert.endsWith(QLatin1Char(' ')))
                wert.chop(1);
        else
            wert = wert.trimmed();
        paare.append(Paar{code, wert, static_cast<int>(z)});
    }
    return paare;
}

} // namespace

QRectF DxfZeichnung::umriss() const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool erster = true;
    auto nehmen = [&](QPointF p) {
        if (erster) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            erster = false;
            return;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    };
    for (const DxfElement& e : elemente) {
        for (const QPointF& p : e.punkte)
            nehmen(p);
        if (e.art == DxfElement::Art::Text && !e.punkte.isEmpty()) {
            // roughly the box of the text
            qsizetype laengste = 0;
            const auto zeilen = QStringView(e.text).split(QLatin1Char('\n'));
            for (const auto& z : zeilen)
                laengste = std::max(laengste, z.size());
            const double a = e.drehung * std::numbers::pi / 180;
            const QPointF x(std::cos(a), std::sin(a));
            const QPointF y(-std::sin(a), std::cos(a));
            const QPointF p = e.punkte.first();
            const double breite = 0.7 * e.hoehe * static_cast<double>(laengste);
            nehmen(p + x * breite);
            nehmen(p + y * e.hoehe);
            nehmen(p - y * (1.5 * e.hoehe * static_cast<double>(zeilen.size() - 1)));
        }
    }
    if (erster)
        return {};
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

namespace {

bool lesen(const QByteArray& daten, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g, const QString& ordner)
{
    z = DxfZeichnung();
    fehler.clear();
    try {
        if (daten.size() > g.maxDateigroesse)
            throw Abbruch{QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(g.maxDateigroesse / (1024 * 1024))};
        pruefen(paareLesen(daten), g, daten.size());
        std::istringstream strom(daten.toStdString());
        Aufbau aufbau(g);
        aufbau.setOrdner(ordner);
        DL_Dxf dxf;
        aufbau.setDxf(&dxf);
        dxf.in(strom, &aufbau);
        aufbau.ergebnis(z);
        return true;
    } catch (const Abbruch& a) {
        z = DxfZeichnung();
        fehler = a.text;
        return false;
    } catch (const std::bad_alloc&) {
        z = DxfZeichnung();
        fehler = QStringLiteral("Für die Zeichnung reicht der Speicher nicht.");
        return false;
    }
}

} // namespace

bool dxfAusDaten(const QByteArray& daten, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g)
{
    return lesen(daten, z, fehler, g, QString());
}

bool dxfLesen(const QString& pfad, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g)
{
    z = DxfZeichnung();
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        fehler = QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(pfad);
        return false;
    }
    if (info.size() > g.maxDateigroesse) {
        fehler = QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(g.maxDateigroesse / (1024 * 1024));
        return false;
    }
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, f.errorString());
        return false;
    }
    // what the file holds, in pieces, never more than one byte beyond the
    // limit (a file that grew since its size was asked is still refused)
    QByteArray daten;
    constexpr qint64 kStueck = 1 << 20;
    while (daten.size() <= g.maxDateigroesse) {
        const QByteArray stueck = f.read(std::min(kStueck, g.maxDateigroesse + 1 - qint64(daten.size())));
        if (stueck.isEmpty())
            break;
        daten += stueck;
    }
    return lesen(daten, z, fehler, g, info.absolutePath());
}

QColor aciFarbe(int index)
{
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: break;
    }
    if (index >= 10 && index <= 249) {
        // 24 hues of ten shades: even shades full, odd ones pale, darker
        // towards the end of each ten
        const int farbton = (index - 10) / 10 * 15;
        const int stufe = index % 10;
        static const int hell[] = {255, 255, 204, 204, 153, 153, 127, 127, 76, 76};
        const int v = hell[stufe];
        const int s = stufe % 2 == 0 ? 255 : 127;
        return QColor::fromHsv(farbton, s, v);
    }
    if (index >= 250 && index <= 255)
        return QColor::fromHsv(0, 0, 51 + (index - 250) * 41);
    return QColor(0, 0, 0); // 7 and anything unknown: black on the white sheet
}

} // namespace mv::cad
