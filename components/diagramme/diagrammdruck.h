#pragma once
// Printing a chart: the page drawn by the caller (a chart view through
// _Diagrammansicht_Zeichnen, or several charts side by side) over the
// printable area of a landscape page, shown first in the modal preview
// TFDiagrammVorschau, which prints it on the printer the user picks.
#include <functional>
#include <memory>

#include "components/diagramme/diagrammansicht.h"
#include "platform/vcl/form.h"

class QAction;
class QChartView;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QRectF;

// draws the chart page into the rectangle (the page's printable area)
using TDiagrammseite = std::function<void(QPainter&, const QRectF&)>;

// the page on the printer: one page, drawn over its printable area
void _Diagrammseite_Drucken(QPrinter* Drucker, const TDiagrammseite& Zeichnen);

// TFDiagrammVorschau: the preview of a chart page with the window title the
// caller gives ("Auswertung drucken"), landscape; the tool bar fits the
// page, zooms, turns it and prints it through the system's print dialog.
class TFDiagrammVorschau : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFDiagrammVorschau")
public:
    TFDiagrammVorschau(const QString& Titel, TDiagrammseite Zeichnen, QWidget* owner = nullptr);
    ~TFDiagrammVorschau() override;

    QPrinter* Drucker() const { return m_drucker.get(); }
    // the page on another printer (a file, a test), as the preview shows it
    void Seite_Drucken(QPrinter* Drucker) const;
    // "Drucken": the system's print dialog, then the page
    void Drucken();

    QPrintPreviewWidget* Vorschau;
    QAction* act_Seitenbreite;
    QAction* act_GanzeSeite;
    QAction* act_Vergroessern;
    QAction* act_Verkleinern;
    QAction* act_Hochformat;
    QAction* act_Querformat;
    QAction* act_Drucken;
    QAction* act_Schliessen;

private:
    TDiagrammseite m_zeichnen;
    std::unique_ptr<QPrinter> m_drucker;
};

// the preview of a chart page, modal, owned by Besitzer
void _Vorschau_Drucken(QWidget* Besitzer, const QString& Titel, const TDiagrammseite& Zeichnen);
// the preview of one chart view over the whole page
void _Diagramm_Drucken(QChartView* Diagramm, const QString& Titel, QWidget* Besitzer);
