// The shared pictures of all section panels: help pictures for expanded and
// collapsed panels and the open and close pictures of the container fold
// button. Our own artwork, drawn once, transparent around the figure.
#include <QPainter>
#include <QPainterPath>

#include "components/infopanel/infopanel.h"

namespace mv::comp {

namespace {

// The circle is 2 pixels smaller than the shorter side, which leaves a pixel around it for the pen
// and its smoothing. For 22 x 20 that gives d = 18 with the corner at (2, 1) and a question mark
// of int(12.96) = 12 pixels.
QPixmap helpPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = qMin(w, h) - 2;
    const QRectF circle((w - d) / 2.0, (h - d) / 2.0, d, d);
    // The gradient centre lies up and left of the circle's own, so the light spot sits there and
    // the lower right rim reaches the dark colour.
    QRadialGradient g(circle.center() - QPointF(d / 5.0, d / 5.0), d * 0.75);
    g.setColorAt(0, QColor(120, 170, 230));
    g.setColorAt(1, QColor(33, 75, 133));
    p.setBrush(g);
    p.setPen(QPen(QColor(24, 55, 100), 1));
    p.drawEllipse(circle);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(int(d * 0.72));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

// a double chevron pointing right (open) or left (close)
QPixmap foldPicture(bool pointRight)
{
    QPixmap pm(16, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(245, 249, 250));
    p.setPen(QPen(QColor(58, 86, 107), 1));
    // The half pixel puts the 1 pixel pen on pixel centres, so the straight edges stay sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
    p.setPen(QPen(QColor(33, 75, 133), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 2; ++k) {
        // The two chevrons span 4.5 to 7.5 and 8.5 to 11.5, which centres the pair on x = 8 of 16.
        const double x = 4.5 + k * 4;
        QPainterPath path;
        if (pointRight) {
            path.moveTo(x, 4);
            path.lineTo(x + 3, 7.5);
            path.lineTo(x, 11);
        } else {
            path.moveTo(x + 3, 4);
            path.lineTo(x, 7.5);
            path.lineTo(x + 3, 11);
        }
        p.drawPath(path);
    }
    return pm;
}

} // namespace

TInfoPanelRes::TInfoPanelRes()
    : m_helpLarge(helpPicture(32, 32)), m_helpSmall(helpPicture(22, 20)), m_open(foldPicture(true)),
      m_close(foldPicture(false))
{
}

TInfoPanelRes& TInfoPanelRes::instance()
{
    // Made on the first call, which must come after the QGuiApplication exists, because pixmaps
    // need it.
    static TInfoPanelRes res;
    return res;
}

// The match is exact, case included; an unknown or empty name gives a null pixmap.
QPixmap TInfoPanelRes::Picture(const QString& name) const
{
    if (name == QLatin1String("IP_BITMAP_HILFE_2000_LARGE"))
        return m_helpLarge;
    if (name == QLatin1String("IP_BITMAP_HILFE_2000_SMALL"))
        return m_helpSmall;
    if (name == QLatin1String("IP_CONTAINER_BOX_2000_OPEN"))
        return m_open;
    if (name == QLatin1String("IP_CONTAINER_BOX_2000_CLOSE"))
        return m_close;
    return QPixmap();
}

} // namespace mv::comp
