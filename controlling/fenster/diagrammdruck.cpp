#include "controlling/fenster/diagrammdruck.h"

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
