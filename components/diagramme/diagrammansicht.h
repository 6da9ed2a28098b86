#pragma once
// A chart view drawn into any rectangle (a printed page, a part of one):
// the chart is laid out anew at a screen size of the rectangle's
// proportions and then scaled into it, so that its texts keep their size
// relative to the rectangle, whatever size the view has on the screen (or
// has not, when it was never shown). A chart changed just before is drawn
// as it is now.
class QChartView;
class QPainter;
class QRectF;

void _Diagrammansicht_Zeichnen(QChartView* Ansicht, QPainter& P, const QRectF& Ziel);
