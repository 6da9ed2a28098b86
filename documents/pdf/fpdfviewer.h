#pragma once
// TFPDF_Viewer: one PDF document in the viewer control, with the tool bar
// (open and close, print, zoom, turning, page steps), the context menu and
// the status line with the page number and the page size. Either embedded
// without a frame into a panel of another window (previews) or a window of
// its own with the file name as its caption. Callers keep one variable per
// host and call _PDF_Viewer_Anzeigen, which makes the viewer once, chooses
// the tools shown and loads the file.
#include <QString>
#include <functional>

#include "core/forms/quorform_mv.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
namespace mv::pdf {
class PdfViewer;
}

class TFPDF_Viewer : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFPDF_Viewer(QWidget* owner = nullptr);
    ~TFPDF_Viewer() override;

    // the page the control reported last, and the file last loaded
    int AktuelleSeite = 0;
    QString Dateiname;

    // The preview other areas' windows embed (they reach the viewer by its
    // class name): the first call embeds it without a frame into HostPanel,
    // with zoom, page steps and print; every call closes the shown document
    // and loads FileName. True when the file is now shown.
    Q_INVOKABLE bool Vorschau_Zeigen(QWidget* HostPanel, const QString& FileName);

    // --- actions of the tool bar and the menus -------------------------------------------
    Q_INVOKABLE void Dokument_Schliessen();
    // the open dialog; a chosen file is remembered and loaded
    void Dokument_Oeffnen();
    // the remembered file again (nothing when there is none)
    void Dokument_Erneut_Oeffnen();
    void Drucken();
    void Druckereinstellung();
    // 0 100 %, 1 smaller, 2 larger, 3 page width, 4 page height, 5 two pages, 6 preview
    void Zoom(int Modus);
    // 0 left 90°, 1 right 90°, 2 by 180°
    void Drehen(int Richtung);
    // 0 first, 1 previous, 2 next, 3 last page
    void Blaettern(int Schritt);
    // detail drawing turned over, the remembered file loaded again
    void Detailzeichnen_Umschalten();
    void Aktuelle_Seite_Auswaehlen();
    void Seitenauswahl_Aufheben();
    // the status line after the control reported a page (1-based, 0: none)
    void Seite_Gewechselt(int Seite);

    // the open dialog (start folder; the chosen file, empty when cancelled);
    // tests set it
    std::function<QString(const QString& Start)> DateiWaehlen;

    mv::pdf::PdfViewer* Control = nullptr;
    QWidget* IP_PDF_Viewer;
    QWidget* IP_Button_Panel;
    QWidget* Pnl_FileOpenClose;
    QWidget* Pnl_Print;
    QWidget* Pnl_Zoom;
    QWidget* Pnl_Rotate;
    QWidget* Pnl_Page;
    QToolButton* AdvGlowBtn_FileClose;
    QToolButton* AdvGlowBtn_FileOpen;
    QToolButton* AdvGlowBtn_Print;
    QToolButton* AdvGlowBtn_ZoomOut;
    QToolButton* AdvGlowBtn_ZoomIn;
    QToolButton* AdvGlowBtn_PageWidth;
    QToolButton* AdvGlowBtn_PageHeight;
    QToolButton* AdvGlowBtn_Rotate;
    QToolButton* AdvGlowBtn_NextPage;
    QMenu* AdvPM_Oeffnen;
    QMenu* AdvPM_Print;
    QMenu* AdvPM_Zoom;
    QMenu* AdvPM_Rotation;
    QMenu* AdvPM_Seite;
    QMenu* AdvPM_Viewer;
    QMenu* AdvPM_Viewer_Zoom;
    QMenu* AdvPM_Viewer_Drehen;
    QLabel* LinkLbl_Detailzeichnen;
    QLabel* Lbl_PageSize;
    QLabel* Lbl_Page;

protected:
    void doClose(mv::vcl::CloseAction& Action) override;

private:
    bool m_vorschauEingerichtet = false;
    // a tool-bar button: a short caption, the full hint as its tip (the bar
    // fits a window of 800 pixels)
    QToolButton* knopf(QWidget* gruppe, const char* name, const QString& text, const QString& hinweis);
    QMenu* zoomMenue(QWidget* eltern, const char* name);
    QMenu* drehMenue(QWidget* eltern, const char* name);
};

// Shows FileName in the viewer of the variable Viewer: made the first time
// (owned by Owner; embedded without a frame filling HostPanel, or a window
// of its own captioned with the file name), with the tool bar and its groups
// shown and the open, close and print buttons enabled as given; the shown
// document is closed, a non-blank file name loaded. A viewer that is not the
// active window is shown and brought to the front.
void _PDF_Viewer_Anzeigen(TFPDF_Viewer*& Viewer, QWidget* Owner, QWidget* HostPanel, bool ShowToolbar,
                          bool ShowOpenClose, bool ShowPrint, bool ShowZoom, bool ShowRotate, bool ShowPage,
                          bool EnableOpen, bool EnableClose, bool EnablePrint, const QString& FileName);
// the viewer control of the window, made once, filling the panel
void _PDF_Viewer_Control_Anlegen(mv::pdf::PdfViewer*& Control, TFPDF_Viewer* ViewerForm, QWidget* Panel);
// the open dialog for one PDF, starting in StartFolder; FileName is the
// answer (empty when cancelled)
void _PDF_Datei_Auswaehlen(mv::pdf::PdfViewer* Control, TFPDF_Viewer* ViewerForm, const QString& StartFolder,
                           QString& FileName);
void _PDF_Viewer_Drucken(TFPDF_Viewer* Viewer);
void _PDF_Viewer_Dokument_Schliessen(TFPDF_Viewer* Viewer);
