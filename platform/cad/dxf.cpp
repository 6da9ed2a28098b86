#include "platform/cad/dxf.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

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

class Leser {
public:
    Leser(const QList<Paar>& paare, const DxfGrenzen& g) : m_p(paare), m_g(g) {}

    void lesen(DxfZeichnung& z)
    {
        int i = 0;
        while (i < m_p.size() && m_p[i].code == 999)
            ++i;
        if (i >= m_p.size() || m_p[i].code != 0 || m_p[i].wert != QLatin1String("SECTION"))
            throw Abbruch{QStringLiteral("Die Datei ist keine DXF-Zeichnung im Textformat.")};
        QString abschnitt;
        Block* block = nullptr;
        while (i < m_p.size()) {
            const Paar& p = m_p[i];
            if (p.code != 0) {
                ++i;
                continue;
            }
            if (p.wert == QLatin1String("EOF"))
                break;
            if (p.wert == QLatin1String("SECTION")) {
                ++i;
                abschnitt = i < m_p.size() && m_p[i].code == 2 ? m_p[i].wert : QString();
                continue;
            }
            if (p.wert == QLatin1String("ENDSEC")) {
                abschnitt.clear();
                block = nullptr;
                ++i;
                continue;
            }
            if (abschnitt == QLatin1String("TABLES") && p.wert == QLatin1String("LAYER")) {
                i = layerLesen(i);
                continue;
            }
            if (abschnitt == QLatin1String("BLOCKS")) {
                if (p.wert == QLatin1String("BLOCK")) {
                    i = blockKopfLesen(i, block);
                    continue;
                }
                if (p.wert == QLatin1String("ENDBLK")) {
                    block = nullptr;
                    i = naechstes(i);
                    continue;
                }
                if (block) {
                    i = objektLesen(i, block->objekte);
                    continue;
                }
            }
            if (abschnitt == QLatin1String("ENTITIES")) {
                i = objektLesen(i, m_modell);
                continue;
            }
            i = naechstes(i);
        }
        z.elemente.clear();
        ausbreiten(m_modell, QTransform(), aciFarbe(Standardfarbe), 0, z.elemente);
    }

private:
    // index of the next group code 0 after i
    int naechstes(int i) const
    {
        ++i;
        while (i < m_p.size() && m_p[i].code != 0)
            ++i;
        return i;
    }

    double zahl(const Paar& p) const
    {
        bool ok = false;
        const double v = p.wert.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw Abbruch{QStringLiteral("Ungültige Zahl \"%1\" in Zeile %2.").arg(p.wert.left(40)).arg(p.zeile + 1)};
        if (std::abs(v) > m_g.maxKoordinate)
            throw Abbruch{QStringLiteral("Der Wert in Zeile %1 liegt außerhalb des zulässigen Bereichs.").arg(p.zeile + 1)};
        return v;
    }

    int ganzzahl(const Paar& p) const
    {
        bool ok = false;
        const int v = p.wert.trimmed().toInt(&ok);
        return ok ? v : 0;
    }

    void punkteZaehlen(qsizetype n)
    {
        m_punkte += n;
        if (m_punkte > m_g.maxPunkte)
            throw Abbruch{QStringLiteral("Die Zeichnung enthält zu viele Punkte (höchstens %1).").arg(m_g.maxPunkte)};
    }

    int layerLesen(int i)
    {
        const int ende = naechstes(i);
        QString name;
        int farbe = Standardfarbe;
        for (int k = i + 1; k < ende; ++k) {
            if (m_p[k].code == 2)
                name = m_p[k].wert;
            else if (m_p[k].code == 62)
                farbe = ganzzahl(m_p[k]);
        }
        m_layer.insert(name.toUpper(), std::abs(farbe));
        return ende;
    }

    int blockKopfLesen(int i, Block*& block)
    {
        const int ende = naechstes(i);
        QString name;
        QPointF basis;
        for (int k = i + 1; k < ende; ++k) {
            switch (m_p[k].code) {
            case 2: name = m_p[k].wert; break;
            case 10: basis.setX(zahl(m_p[k])); break;
            case 20: basis.setY(zahl(m_p[k])); break;
            default: break;
            }
        }
        Block& b = m_bloecke[name.toUpper()];
        b.basis = basis;
        b.objekte.clear();
        block = &b;
        return ende;
    }

    // reads the entity at i into ziel (unknown ones are skipped); returns the
    // index after it
    int objektLesen(int i, QList<Objekt>& ziel)
    {
        const QString& art = m_p[i].wert;
        int ende = naechstes(i);
        Objekt o;
        bool gespiegelt = false;
        // properties every entity shares
        for (int k = i + 1; k < ende; ++k) {
            if (m_p[k].code == 8)
                o.layer = m_p[k].wert;
            else if (m_p[k].code == 62)
                o.aci = ganzzahl(m_p[k]);
            else if (m_p[k].code == 230)
                gespiegelt = zahl(m_p[k]) < 0;
        }
        DxfElement& e = o.element;
        bool gelesen = true;
        if (art == QLatin1String("LINE")) {
            QPointF a, b;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 10: a.setX(zahl(m_p[k])); break;
                case 20: a.setY(zahl(m_p[k])); break;
                case 11: b.setX(zahl(m_p[k])); break;
                case 21: b.setY(zahl(m_p[k])); break;
                default: break;
                }
            }
            e.punkte << a << b;
            gespiegelt = false; // LINE is in world coordinates
        } else if (art == QLatin1String("CIRCLE") || art == QLatin1String("ARC")) {
            QPointF m;
            double r = 0, start = 0, endw = 360;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 10: m.setX(zahl(m_p[k])); break;
                case 20: m.setY(zahl(m_p[k])); break;
                case 40: r = std::abs(zahl(m_p[k])); break;
                case 50: start = std::fmod(zahl(m_p[k]), 360.0); break;
                case 51: endw = std::fmod(zahl(m_p[k]), 360.0); break;
                default: break;
                }
            }
            if (art == QLatin1String("CIRCLE")) {
                bogenAnfuegen(e.punkte, m, r, 0, 2 * std::numbers::pi);
                e.punkte.removeLast();
                e.geschlossen = true;
            } else {
                double winkel = endw - start;
                if (winkel <= 0)
                    winkel += 360;
                bogenAnfuegen(e.punkte, m, r, start * std::numbers::pi / 180, winkel * std::numbers::pi / 180);
            }
        } else if (art == QLatin1String("LWPOLYLINE")) {
            QList<QPointF> ecken;
            QList<double> wolbungen;
            int flags = 0;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 70: flags = ganzzahl(m_p[k]); break;
                case 10:
                    punkteZaehlen(1);
                    ecken << QPointF(zahl(m_p[k]), 0);
                    wolbungen << 0;
                    break;
                case 20:
                    if (!ecken.isEmpty())
                        ecken.last().setY(zahl(m_p[k]));
                    break;
                case 42:
                    if (!wolbungen.isEmpty())
                        wolbungen.last() = std::clamp(zahl(m_p[k]), -1e6, 1e6);
                    break;
                default: break;
                }
            }
            e.geschlossen = flags & 1;
            linienzugBauen(e, ecken, wolbungen);
        } else if (art == QLatin1String("POLYLINE")) {
            int flags = 0;
            for (int k = i + 1; k < ende; ++k)
                if (m_p[k].code == 70)
                    flags = ganzzahl(m_p[k]);
            QList<QPointF> ecken;
            QList<double> wolbungen;
            // the VERTEX rows up to SEQEND belong to it
            while (ende < m_p.size() && m_p[ende].wert == QLatin1String("VERTEX")) {
                const int v = ende;
                ende = naechstes(v);
                QPointF p;
                double w = 0;
                int vflags = 0;
                for (int k = v + 1; k < ende; ++k) {
                    switch (m_p[k].code) {
                    case 10: p.setX(zahl(m_p[k])); break;
                    case 20: p.setY(zahl(m_p[k])); break;
                    case 42: w = std::clamp(zahl(m_p[k]), -1e6, 1e6); break;
                    case 70: vflags = ganzzahl(m_p[k]); break;
                    default: break;
                    }
                }
                // faces of a polyface mesh and frame points of a spline are
                // not corners of the line
                if (vflags & (16 | 128))
                    continue;
                punkteZaehlen(1);
                ecken << p;
                wolbungen << w;
            }
            if (ende < m_p.size() && m_p[ende].wert == QLatin1String("SEQEND"))
                ende = naechstes(ende);
            // meshes (16, 64) are 3D surfaces: not drawn
            if (flags & (16 | 64))
                gelesen = false;
            e.geschlossen = flags & 1;
            if (gelesen)
                linienzugBauen(e, ecken, wolbungen);
        } else if (art == QLatin1String("POINT")) {
            QPointF p;
            for (int k = i + 1; k < ende; ++k) {
                if (m_p[k].code == 10)
                    p.setX(zahl(m_p[k]));
                else if (m_p[k].code == 20)
                    p.setY(zahl(m_p[k]));
            }
            e.art = DxfElement::Art::Punkt;
            e.punkte << p;
            gespiegelt = false;
        } else if (art == QLatin1String("TEXT")) {
            QPointF p1, p2;
            int h = 0, v = 0;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 1: e.text = textOhneSteuerzeichen(m_p[k].wert); break;
                case 10: p1.setX(zahl(m_p[k])); break;
                case 20: p1.setY(zahl(m_p[k])); break;
                case 11: p2.setX(zahl(m_p[k])); break;
                case 21: p2.setY(zahl(m_p[k])); break;
                case 40: e.hoehe = std::abs(zahl(m_p[k])); break;
                case 50: e.drehung = std::fmod(zahl(m_p[k]), 360.0); break;
                case 72: h = ganzzahl(m_p[k]); break;
                case 73: v = ganzzahl(m_p[k]); break;
                default: break;
                }
            }
            e.art = DxfElement::Art::Text;
            e.punkte << ((h != 0 || v != 0) ? p2 : p1);
        } else if (art == QLatin1String("MTEXT")) {
            QPointF p;
            QString text;
            QString schluss;
            QPointF richtung;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 1: schluss = m_p[k].wert; break;
                case 3: text += m_p[k].wert; break;
                case 10: p.setX(zahl(m_p[k])); break;
                case 20: p.setY(zahl(m_p[k])); break;
                case 11: richtung.setX(zahl(m_p[k])); break;
                case 21: richtung.setY(zahl(m_p[k])); break;
                case 40: e.hoehe = std::abs(zahl(m_p[k])); break;
                case 50: e.drehung = std::fmod(zahl(m_p[k]), 360.0); break;
                default: break;
                }
            }
            if (!richtung.isNull())
                e.drehung = std::atan2(richtung.y(), richtung.x()) * 180 / std::numbers::pi;
            e.art = DxfElement::Art::Text;
            e.text = mtextKlartext(text + schluss);
            // the insertion point is the top left corner: the first line's
            // base line lies one text height below it
            const double a = e.drehung * std::numbers::pi / 180;
            e.punkte << p + QPointF(std::sin(a), -std::cos(a)) * e.hoehe;
        } else if (art == QLatin1String("INSERT")) {
            QPointF p;
            double sx = 1, sy = 1, drehung = 0;
            for (int k = i + 1; k < ende; ++k) {
                switch (m_p[k].code) {
                case 2: o.block = m_p[k].wert.toUpper(); break;
                case 10: p.setX(zahl(m_p[k])); break;
                case 20: p.setY(zahl(m_p[k])); break;
                case 41: sx = zahl(m_p[k]); break;
                case 42: sy = zahl(m_p[k]); break;
                case 50: drehung = std::fmod(zahl(m_p[k]), 360.0); break;
                default: break;
                }
            }
            if (std::abs(sx) > m_g.maxSkalierung || std::abs(sy) > m_g.maxSkalierung)
                throw Abbruch{QStringLiteral("Ein Block wird zu stark vergrößert eingefügt.")};
            o.istInsert = true;
            o.lage.translate(p.x(), p.y());
            o.lage.rotate(drehung);
            o.lage.scale(sx, sy);
            if (gespiegelt)
                o.lage = o.lage * QTransform(-1, 0, 0, 1, 0, 0);
            gespiegelt = false;
        } else {
            gelesen = false;
        }
        if (!gelesen)
            return ende;
        e.text.truncate(MaxTextlaenge);
        if (gespiegelt) {
            // extrusion direction (0, 0, -1): the entity's own x axis points
            // to the left of the drawing
            for (QPointF& q : e.punkte)
                q.setX(-q.x());
            if (e.art == DxfElement::Art::Text)
                e.drehung = 180 - e.drehung;
        }
        if (++m_objekte > m_g.maxElemente)
            throw Abbruch{QStringLiteral("Die Zeichnung enthält zu viele Elemente (höchstens %1).").arg(m_g.maxElemente)};
        ziel << o;
        return ende;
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
                if (b == m_bloecke.constEnd())
                    continue;
                if (tiefe + 1 > m_g.maxTiefe)
                    throw Abbruch{QStringLiteral("Die Blöcke der Zeichnung sind zu tief verschachtelt (höchstens %1 Ebenen).")
                                      .arg(m_g.maxTiefe)};
                QTransform lokal = QTransform::fromTranslate(-b->basis.x(), -b->basis.y()) * o.lage;
                ausbreiten(b->objekte, lokal * t, farbe, tiefe + 1, aus);
                continue;
            }
            DxfElement e = o.element;
            e.farbe = farbe;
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
    }

    const QList<Paar>& m_p;
    const DxfGrenzen& m_g;
    QHash<QString, int> m_layer;
    QHash<QString, Block> m_bloecke;
    QList<Objekt> m_modell;
    qint64 m_punkte = 0;
    qint64 m_objekte = 0;
    qint64 m_besucht = 0;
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

bool dxfAusDaten(const QByteArray& daten, DxfZeichnung& z, QString& fehler, const DxfGrenzen& g)
{
    z = DxfZeichnung();
    fehler.clear();
    try {
        if (daten.size() > g.maxDateigroesse)
            throw Abbruch{QStringLiteral("Die Datei ist zu groß (höchstens %1 MB).").arg(g.maxDateigroesse / (1024 * 1024))};
        const QList<Paar> paare = paareLesen(daten);
        Leser(paare, g).lesen(z);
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
    return dxfAusDaten(daten, z, fehler, g);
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
