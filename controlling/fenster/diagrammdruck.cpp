/*
 * Brings a chart to paper by way of the print preview. The preview asks for its page, and a
 * drawing function handed in by the caller paints into the printable area.
 */
#include "controlling/fenster/diagrammdruck.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "components/diagramme/saeulendiagramm.h"

void _Vorschau_Drucken(QWidget* Besitzer, const QString& Titel,
                       const std::function<void(QPainter&, const QRectF&)>& Zeichnen)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog vorschau(&drucker, Besitzer);
    vorschau.setObjectName(QStringLiteral("ChartPreviewer"));
    vorschau.setWindowTitle(Titel);
    // The preview can ask for the page repeatedly, for instance after a change of orientation.
    // Holding the drawing function by reference works because exec() returns only once the dialog
    // is closed.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&Zeichnen](QPrinter* p) {
        QPainter maler(p);
        const QRectF seite = p->pageLayout().paintRectPixels(p->resolution());
        Zeichnen(maler, QRectF(QPointF(0, 0), seite.size()));
    });
    vorschau.exec();
}

void _Diagramm_Drucken(TSaeulendiagramm* Diagramm, const QString& Titel, QWidget* Besitzer)
{
    _Vorschau_Drucken(Besitzer, Titel, [Diagramm](QPainter& p, const QRectF& ziel) { Diagramm->Zeichnen(p, ziel); });
}

void _Diagrammansicht_Zeichnen(QChartView* Ansicht, QPainter& P, const QRectF& Ziel)
{
    // laid out at a screen size of the target's proportions (a page of a
    // chart not shown, or a small one, keeps its texts), then scaled
    QChart* c = Ansicht->chart();
    const QRectF vorher = c->geometry();
    // A target of 6000 x 4000 gives a layout of 1200 x 800, which the render call then enlarges
    // five times.
    const QRectF flaeche(QPointF(0, 0), Ziel.size().scaled(QSizeF(1200, 1200), Qt::KeepAspectRatio));
    c->setGeometry(flaeche);
    if (QGraphicsLayout* l = c->layout())
        l->activate();
    // A posted layout request would otherwise wait for the event loop and come after the drawing.
    QCoreApplication::sendPostedEvents(c, QEvent::LayoutRequest);
    Ansicht->scene()->render(&P, Ziel, flaeche);
    c->setGeometry(vorher);
}
