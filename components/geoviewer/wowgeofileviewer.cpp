/*
 * Shows a GEO file as a widget or as an image, both drawn by malen from the parsed file and the
 * stored fit m_passung. m_auto decides whether einpassen may change that fit: a new file or border
 * sets it and fits at once, while a zoom fits one last time and then freezes the fit. Colours and
 * options take effect at the next paint and leave the fit alone.
 */
#include "components/geoviewer/wowgeofileviewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace mv::comp {

TwowGEOFileViewer::TwowGEOFileViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wowGEOFileViewer"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TwowGEOFileViewer::SetFilename(const QString& f)
{
    m_filename = f;
    // The result is not needed: a failed load leaves an empty file, for which malen paints
    // nothing.
    m_datei.Laden(f);
    // Has to be set before einpassen, which does nothing while the fit is frozen.
    m_auto = true;
    einpassen(width(), height());
    update();
}

void TwowGEOFileViewer::SetBorder(int b)
{
    m_border = b;
    m_auto = true;
    einpassen(width(), height());
    update();
}

void TwowGEOFileViewer::SetColor(TColor c)
{
    m_color = c;
    update();
}

void TwowGEOFileViewer::SetColorLaser(TColor c)
{
    m_colorLaser = c;
    update();
}

void TwowGEOFileViewer::SetColorKanten(TColor c)
{
    m_colorKanten = c;
    update();
}

void TwowGEOFileViewer::SetOptions(TwowGeoFileViewerOptions o)
{
    m_options = o;
    update();
}

void TwowGEOFileViewer::SetZoom(int z)
{
    // Stored before the fit so that the last automatic fit centres with the new zoom. Later zooms
    // change only the factor in malen; the offsets stay.
    m_zoom = z;
    if (m_auto) {
        einpassen(width(), height());
        m_auto = false;
    }
    update();
}

void TwowGEOFileViewer::einpassen(int W, int H)
{
    if (m_auto)
        GeoEinpassen(m_datei, W, H, m_border, m_zoom, m_passung);
}

void TwowGEOFileViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    einpassen(width(), height());
}

// A size of zero or less stands for the widget's own. The returned reference is to the member
// image, which the next call paints over.
const QImage& TwowGEOFileViewer::_Als_Bitmap(int Breite, int Hoehe)
{
    const int W = Breite > 0 ? Breite : width();
    const int H = Hoehe > 0 ? Hoehe : height();
    if (m_bitmap.size() != QSize(W, H))
        m_bitmap = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_ARGB32_Premultiplied);
    // The image is reused between calls and malen may return without painting, so old content has
    // to be cleared here.
    m_bitmap.fill(Qt::transparent);
    einpassen(W, H);
    QPainter p(&m_bitmap);
    malen(p, W, H);
    return m_bitmap;
}

void TwowGEOFileViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    malen(p, width(), height());
}

namespace {

// the angle of a point seen from a centre, in degrees as on the screen
// (counter-clockwise positive, y growing downward)
double winkel(double cx, double cy, double x, double y)
{
    // y is negated because it grows downward on the screen: a point straight below the centre
    // gives -90.
    return std::atan2(-(y - cy), x - cx) * 180.0 / M_PI;
}

} // namespace

void TwowGEOFileViewer::malen(QPainter& p, int W, int H) const
{
    // The same condition under which GeoEinpassen refuses, so m_passung is not used for a box it
    // could not be computed from.
    if (!m_datei.Zeichenbar())
        return;
    p.fillRect(0, 0, W, H, ToQColor(m_color));
    p.setBrush(Qt::NoBrush);

    const bool spiegelH = m_options & fvMirrorHorizontal;
    const bool spiegelV = m_options & fvMirrorVertical;
    // Pixels per hundredth including zoom: Scale 0.08 at zoom 50 gives 0.04.
    const double faktor = m_passung.Scale / 100.0 * m_zoom;
    const int minX = m_datei.MinX(), minY = m_datei.MinY();
    // Moves the box's minimum corner to the offsets, then mirrors within the whole drawing area:
    // at W 200, px 80 becomes 120.
    auto abbilden = [&](int x, int y) {
        int px = int(std::trunc((x - minX) * faktor)) + m_passung.OffsetX;
        int py = int(std::trunc((y - minY) * faktor)) + m_passung.OffsetY;
        if (spiegelH)
            px = W - px;
        if (spiegelV)
            py = H - py;
        return QPoint(px, py);
    };

    if (m_options & fvPoint) {
        p.setPen(QPen(QColor(255, 255, 255), 0));
        for (const TGeoPunkt& pt : m_datei.Punkte())
            p.drawPoint(abbilden(pt.X, pt.Y));
    }

    const QPen kantenStift(ToQColor(m_colorKanten), 0);
    const QPen laserStift(ToQColor(m_colorLaser), 0);
    for (const TGeoElement& e : m_datei.Elemente()) {
        if (e.Kante ? !(m_options & fvKanten) : !(m_options & fvLaser))
            continue;
        p.setPen(e.Kante ? kantenStift : laserStift);
        switch (e.Art) {
        case TGeoArt::Linie:
            p.drawLine(abbilden(e.X1, e.Y1), abbilden(e.X2, e.Y2));
            break;
        case TGeoArt::Kreis:
            // A mirror swaps the corners, so the rectangle has to be normalized before drawing.
            p.drawEllipse(QRect(abbilden(e.X1, e.Y1), abbilden(e.X2, e.Y2)).normalized());
            break;
        case TGeoArt::Bogen: {
            // Each mirror reverses the sense of rotation, and two cancel out.
            int richtung = e.Richtung;
            if (spiegelH)
                richtung = richtung == 1 ? 2 : 1;
            if (spiegelV)
                richtung = richtung == 1 ? 2 : 1;
            const QRectF r = QRectF(QPointF(abbilden(e.X1, e.Y1)), QPointF(abbilden(e.X2, e.Y2))).normalized();
            const QPoint s = abbilden(e.X3, e.Y3);
            const QPoint z = abbilden(e.X4, e.Y4);
            // Measured from the rectangle's centre, as drawArc does; with unequal start and end
            // distances this is not the arc's own centre point.
            const double a0 = winkel(r.center().x(), r.center().y(), s.x(), s.y());
            const double a1 = winkel(r.center().x(), r.center().y(), z.x(), z.y());
            // The sign of the span carries the direction. From right (0) to below (-90) it is -90:
            // clockwise keeps that quarter, counter-clockwise adds 360 and draws 270.
            double spanne = a1 - a0;
            if (s == z) {
                spanne = 360; // same start and end: the whole ellipse
            } else if (richtung == 2) { // counter-clockwise
                while (spanne <= 0)
                    spanne += 360;
            } else { // clockwise
                while (spanne >= 0)
                    spanne -= 360;
            }
            // drawArc counts in sixteenths of a degree, positive counter-clockwise, so -90 becomes
            // -1440.
            p.drawArc(r, int(std::lround(a0 * 16)), int(std::lround(spanne * 16)));
            break;
        }
        }
    }
}

void TwowGEOFileViewer::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // A press that is dragged out of the widget before release is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit OnClick();
}

void TwowGEOFileViewer::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    // Sent for any button. Qt also delivers the releases around a double click, so OnClick is
    // emitted for those of the left button too.
    emit OnDblClick();
}

} // namespace mv::comp
