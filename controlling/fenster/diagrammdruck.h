#pragma once
// The print preview of a chart, landscape, the chart drawn over the page.
#include <QString>
#include <functional>

class QPainter;
class QRectF;
class QWidget;
class TSaeulendiagramm;

void _Vorschau_Drucken(QWidget* Besitzer, const QString& Titel,
                       const std::function<void(QPainter&, const QRectF&)>& Zeichnen);
void _Diagramm_Drucken(TSaeulendiagramm* Diagramm, const QString& Titel, QWidget* Besitzer);
