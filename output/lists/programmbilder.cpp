/*
 * Draws small 16 by 16 pixel icons in code, chosen by name, and keeps each finished picture for
 * later calls. Programmbild looks in its cache first and calls zeichne only for a name not seen
 * before; zeichne picks the shape and leaves arrows, crosses and bars to the helpers. A name
 * without a drawing gives a fully transparent picture, not an error.
 */
#include "output/lists/programmbilder.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kDunkel(33, 75, 133);
const QColor kRot(190, 40, 40);
const QColor kGruen(40, 140, 60);

// The y axis points down, so the tip at y = 2 is the top. The second outline is the first one
// mirrored by y = 16 - y: 2 becomes 14 and 9 becomes 7. A changed point needs its counterpart
// changed as well.
void pfeil(QPainter& p, bool hoch, const QColor& farbe)
{
    QPainterPath path;
    if (hoch) {
        path.moveTo(8, 2);
        path.lineTo(14, 9);
        path.lineTo(10, 9);
        path.lineTo(10, 14);
        path.lineTo(6, 14);
        path.lineTo(6, 9);
        path.lineTo(2, 9);
    } else {
        path.moveTo(8, 14);
        path.lineTo(14, 7);
        path.lineTo(10, 7);
        path.lineTo(10, 2);
        path.lineTo(6, 2);
        path.lineTo(6, 7);
        path.lineTo(2, 7);
    }
    path.closeSubpath();
    p.setBrush(farbe);
    p.setPen(QPen(farbe.darker(140), 1));
    p.drawPath(path);
}

// The pen is 2.2 wide with round caps, so the strokes reach about 1.1 beyond the rectangle;
// callers leave that margin to the edge.
void kreuz(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kRot, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void balken(QPainter& p, bool absteigend)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kDunkel);
    for (int i = 0; i < 4; ++i) {
        // Going down, the widths are 12, 9, 6, 3 when descending and 3, 6, 9, 12 otherwise. Bars 2
        // high in steps of 3 leave a gap of one pixel.
        const int w = absteigend ? 12 - 3 * i : 3 + 3 * i;
        p.drawRect(2, 2 + 3 * i, w, 2);
    }
}

QPixmap zeichne(const QString& name)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QString n = name.toUpper();
    if (n == QLatin1String("IMG_ENTFERNEN") || n == QLatin1String("IMG_DELETE")) {
        kreuz(p, QRectF(4, 4, 8, 8));
    } else if (n == QLatin1String("IMG_ALLEENTFERNEN")) {
        kreuz(p, QRectF(2, 2, 7, 7));
        kreuz(p, QRectF(7, 7, 7, 7));
    } else if (n == QLatin1String("IMG_NACHOBEN")) {
        pfeil(p, true, kGruen);
    } else if (n == QLatin1String("IMG_NACHUNTEN")) {
        pfeil(p, false, kGruen);
    } else if (n == QLatin1String("IMG_DESC")) {
        balken(p, true);
    } else if (n == QLatin1String("IMG_ASC")) {
        balken(p, false);
    } else if (n == QLatin1String("IMG_SAVE")) {
        p.setBrush(kDunkel);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 8, 5));
        p.drawRect(QRectF(5, 10, 6, 4));
    } else if (n == QLatin1String("IMG_SELECT")) {
        p.setBrush(kDunkel);
        p.setPen(Qt::NoPen);
        QPainterPath path;
        path.moveTo(3, 6);
        path.lineTo(13, 6);
        path.lineTo(8, 11);
        path.closeSubpath();
        p.drawPath(path);
    } else if (n == QLatin1String("IMG_NEW")) {
        p.setPen(QPen(kDunkel, 1));
        p.setBrush(Qt::white);
        // The half-pixel coordinates centre the one-pixel outline on whole pixels, which keeps it
        // sharp under antialiasing.
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
    } else if (n == QLatin1String("IMG_COPY")) {
        p.setPen(QPen(kDunkel, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 8, 10));
        p.drawRect(QRectF(5.5, 4.5, 8, 10));
    } else if (n == QLatin1String("IMG_PRIVAT")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDunkel);
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.drawRoundedRect(QRectF(3, 8.5, 10, 6), 3, 3);
    } else if (n == QLatin1String("IMG_ALLE")) {
        p.setPen(Qt::NoPen);
        // The lighter figure is drawn first so that the darker one covers it where they meet.
        p.setBrush(kDunkel.lighter(150));
        p.drawEllipse(QRectF(1, 2, 5, 5));
        p.drawRoundedRect(QRectF(0, 8, 7, 6), 3, 3);
        p.setBrush(kDunkel);
        p.drawEllipse(QRectF(8, 2, 5, 5));
        p.drawRoundedRect(QRectF(7, 8, 8, 6), 3, 3);
    }
    return pm;
}

} // namespace

QPixmap Programmbild(const QString& name)
{
    // The key is the name as passed, while zeichne ignores case, so two spellings hold two equal
    // pictures. Unknown names are cached as well. QPixmap needs a running GUI application, and the
    // cache has no lock, so calls belong in the GUI thread.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, zeichne(name));
    return *it;
}
