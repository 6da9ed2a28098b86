#pragma once
// The operations on a shown PDF viewer control that the viewer window and
// the previews of other windows use. Each does nothing without a control.
#include <QColor>

namespace mv::pdf {
class PdfViewer;
}

// turns the selected pages: 0 left 90°, 1 right 90°, 2 by 180° (other
// values nothing); without a selected page the user is asked to select one
void _PDF_Seiten_Drehen(mv::pdf::PdfViewer* Control, int Richtung);
void _PDF_Hintergrund_Setzen(mv::pdf::PdfViewer* Control, const QColor& Farbe);
// closes the shown document
void _PDF_Viewer_Schliessen(mv::pdf::PdfViewer* Control);
// 0 100 %, 1 smaller, 2 larger, 3 page width, 4 page height, 5 two pages,
// 6 page preview (other values nothing)
void _PDF_Zoom(mv::pdf::PdfViewer* Control, int Modus);
// 0 first, 1 previous, 2 next, 3 last page, 4 the page Seite (0-based)
void _PDF_Blaettern(mv::pdf::PdfViewer* Control, int Schritt, int Seite = 0);
void _PDF_Druckereinstellung(mv::pdf::PdfViewer* Control);
void _PDF_Viewer_Drucken_Dialog(mv::pdf::PdfViewer* Control);
// detail drawing on or off; with Umschalten the opposite of its state
void _PDF_Detailzeichnen(mv::pdf::PdfViewer* Control, bool Ein, bool Umschalten);
// the number of selected pages (0 without a control)
int _PDF_Anzahl_Ausgewaehlt(mv::pdf::PdfViewer* Control);

// the text shown when pages are to be turned but none is selected
inline const char* const PDF_Keine_Seite_Ausgewaehlt =
    "Bitte selektieren Sie zunächst mit der rechten Maustaste die gewünschte(n) Seite(n).";
