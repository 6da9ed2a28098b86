#pragma once
// The print preview of a chart, landscape, the chart drawn over the page.
#include <QString>
#include <functional>

class QChartView;
class QPainter;
class QRectF;
class QWidget;
class TSaeulendiagramm;

void _Vorschau_Drucken(QWidget* Besitzer, const QString& Titel,
                       const std::function<void(QPainter&, const QRectF&)>& Zeichnen);
void _Diagramm_Drucken(TSaeulendiagramm* Diagramm, const QString& Titel, QWidget* Besitzer);
// a chart view laid out anew (a chart changed just before is drawn as it
// is now) and drawn into the rectangle
void _Diagrammansicht_Zeichnen(QChartView* Ansicht, QPainter& P, const QRectF& Ziel);
