#include "launcher/bild.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// a flat sheet-metal part: a plate with rounded corners and punched holes
void blech(QPainter& p, const QRectF& r, qreal winkel, const QColor& farbe)
{
    p.save();
    p.translate(r.center());
    p.rotate(winkel);
    const QRectF k(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    QPainterPath teil;
    teil.addRoundedRect(k, 10, 10);
    const qreal loch = qMin(k.width(), k.height()) * 0.12;
    for (int i = 0; i < 3; ++i) {
        const qreal x = k.left() + k.width() * (0.22 + 0.28 * i);
        teil.addEllipse(QPointF(x, k.top() + k.height() * 0.3), loch, loch);
    }
    teil.addRoundedRect(QRectF(k.left() + k.width() * 0.15, k.top() + k.height() * 0.58, k.width() * 0.7,
                               k.height() * 0.18),
                        6, 6);
    teil.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(farbe.lighter(140), 1.2));
    p.setBrush(farbe);
    p.drawPath(teil);
    p.restore();
}

// a gear wheel outline
void zahnrad(QPainter& p, const QPointF& mitte, qreal radius, int zaehne, const QColor& farbe)
{
    QPainterPath rad;
    const qreal innen = radius * 0.82;
    for (int i = 0; i < zaehne * 4; ++i) {
        const qreal w = 2 * M_PI * i / (zaehne * 4);
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? radius : innen;
        const QPointF pt(mitte.x() + r * qCos(w), mitte.y() + r * qSin(w));
        if (i == 0)
            rad.moveTo(pt);
        else
            rad.lineTo(pt);
    }
    rad.closeSubpath();
    rad.addEllipse(mitte, radius * 0.35, radius * 0.35);
    rad.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(rad);
}

} // namespace

QPixmap _Launcher_Bild(const QSize& groesse)
{
    QPixmap bild(groesse);
    const int w = groesse.width();
    const int h = groesse.height();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient hintergrund(0, 0, w, h);
    hintergrund.setColorAt(0.0, QColor(34, 52, 66));
    hintergrund.setColorAt(0.55, QColor(58, 86, 107));
    hintergrund.setColorAt(1.0, QColor(96, 132, 158));
    p.fillRect(bild.rect(), hintergrund);

    // the drawn parts, faint, on the right
    zahnrad(p, QPointF(w * 0.83, h * 0.30), h * 0.30, 12, QColor(255, 255, 255, 26));
    zahnrad(p, QPointF(w * 0.63, h * 0.14), h * 0.15, 9, QColor(255, 255, 255, 20));
    blech(p, QRectF(w * 0.58, h * 0.40, w * 0.34, h * 0.30), -12, QColor(204, 217, 227, 46));
    blech(p, QRectF(w * 0.70, h * 0.60, w * 0.26, h * 0.22), 8, QColor(204, 217, 227, 34));

    // a light band along the right edge towards the panels
    QLinearGradient kante(w - 6, 0, w, 0);
    kante.setColorAt(0, QColor(255, 255, 255, 0));
    kante.setColorAt(1, QColor(255, 255, 255, 60));
    p.fillRect(QRect(w - 6, 0, 6, h), kante);

    // the product's name
    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(qRound(h * 0.19));
    name.setBold(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(name);
    p.setPen(QColor(255, 255, 255));
    const QRect nameRect(28, qRound(h * 0.52), w - 40, qRound(h * 0.24));
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Moltrevo"));

    // an accent line and the subtitle
    p.fillRect(QRect(30, nameRect.bottom() + 4, 64, 3), QColor(255, 178, 84));
    QFont zusatz(QStringLiteral("Sans Serif"));
    zusatz.setPixelSize(qRound(h * 0.055));
    p.setFont(zusatz);
    p.setPen(QColor(214, 226, 235));
    p.drawText(QRect(30, nameRect.bottom() + 14, w - 40, qRound(h * 0.09)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ERP für die Auftragsfertigung"));
    return bild;
}
