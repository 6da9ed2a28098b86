/*
 * Turns plain integer codes into calls on a PdfViewer, so that callers need not know its methods
 * or ZoomMode. The functions hold no state of their own: selection, page, zoom and detail drawing
 * live in the control, and each call reads or changes them there. A code without a case falls to
 * the empty default and leaves the control as it is.
 */
#include "documents/pdf/pdfbedienung.h"

#include "platform/pdf/pdfviewer.h"
#include "platform/vcl/messages.h"

using mv::pdf::PdfViewer;
using mv::pdf::ZoomMode;

void _PDF_Seiten_Drehen(PdfViewer* Control, int Richtung)
{
    if (!Control)
        return;
    // Checked before the direction, so an unknown Richtung without a selected page brings up the
    // message too.
    if (Control->selectedCount() == 0) {
        mv::vcl::messageDlg(QString::fromUtf8(PDF_Keine_Seite_Ausgewaehlt), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // The angles add to the page's present rotation: a page at 0 turned left stands at 270, and
    // turned right again it is back at 0.
    switch (Richtung) {
    case 0:
        Control->rotateSelected(-90);
        break;
    case 1:
        Control->rotateSelected(90);
        break;
    case 2:
        Control->rotateSelected(180);
        break;
    default:
        break;
    }
}

void _PDF_Hintergrund_Setzen(PdfViewer* Control, const QColor& Farbe)
{
    if (Control)
        Control->setBackground(Farbe);
}

void _PDF_Viewer_Schliessen(PdfViewer* Control)
{
    if (Control)
        Control->closeDocument();
}

void _PDF_Zoom(PdfViewer* Control, int Modus)
{
    if (!Control)
        return;
    switch (Modus) {
    case 0:
        Control->setZoomMode(ZoomMode::Percent100);
        break;
    // The relative steps leave the fixed modes; the control then reports ZoomMode::Custom.
    case 1:
        Control->zoomOut();
        break;
    case 2:
        Control->zoomIn();
        break;
    case 3:
        Control->setZoomMode(ZoomMode::FitWidth);
        break;
    case 4:
        Control->setZoomMode(ZoomMode::FitHeight);
        break;
    case 5:
        Control->setZoomMode(ZoomMode::TwoPages);
        break;
    case 6:
        Control->setZoomMode(ZoomMode::Preview);
        break;
    default:
        break;
    }
}

void _PDF_Blaettern(PdfViewer* Control, int Schritt, int Seite)
{
    if (!Control)
        return;
    switch (Schritt) {
    case 0:
        Control->firstPage();
        break;
    case 1:
        Control->previousPage();
        break;
    case 2:
        Control->nextPage();
        break;
    case 3:
        Control->lastPage();
        break;
    // The one step that reads Seite: 2 goes to the third page.
    case 4:
        Control->goToPage(Seite);
        break;
    default:
        break;
    }
}

void _PDF_Druckereinstellung(PdfViewer* Control)
{
    if (Control)
        Control->printerSetup();
}

void _PDF_Viewer_Drucken_Dialog(PdfViewer* Control)
{
    if (Control)
        Control->printWithDialog();
}

void _PDF_Detailzeichnen(PdfViewer* Control, bool Ein, bool Umschalten)
{
    // With Umschalten set, Ein is ignored: (true, true) switches the drawing off if it was on.
    if (Control)
        Control->setDetailDrawing(Umschalten ? !Control->detailDrawing() : Ein);
}

int _PDF_Anzahl_Ausgewaehlt(PdfViewer* Control)
{
    return Control ? Control->selectedCount() : 0;
}
