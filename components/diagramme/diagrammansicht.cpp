#include "components/diagramme/diagrammansicht.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace {
// the longer side of the layout: about a chart's size on a screen, where
// its fonts were made to be read
constexpr double kBildschirmSeite = 1200;
} // namespace

void _Diagrammansicht_Zeichnen(QChartView* Ansicht, QPainter& P, const QRectF& Ziel)
{
    if (!Ansicht || Ziel.isEmpty())
        return;
    QChart* c = Ansicht->chart();
    const QRectF vorher = c->geometry();
    const QRectF flaeche(QPointF(0, 0),
                         Ziel.size().scaled(QSizeF(kBildschirmSeite, kBildschirmSeite), Qt::KeepAspectRatio));
    c->setGeometry(flaeche);
    // title and axes are laid out on the next turn of the event loop: the
    // page needs them now
    if (QGraphicsLayout* l = c->layout())
        l->activate();
    QCoreApplication::sendPostedEvents(c, QEvent::LayoutRequest);
    Ansicht->scene()->render(&P, Ziel, flaeche);
    c->setGeometry(vorher);
    if (QGraphicsLayout* l = c->layout())
        l->activate();
}
