/*
 * Builds a PDF viewer form around one PdfViewer control and turns clicks and menu choices into
 * calls on it. The constructor lays out the tool bar, document area and status line, then creates
 * Control. _PDF_Viewer_Anzeigen and Vorschau_Zeigen run einrichten the first time and laden on
 * each call, so the choice of tools counts only once while the file can change. Commands pass
 * through short member methods to the _PDF_ functions or to Control itself. Page changes come back
 * through pageChanged to Seite_Gewechselt, which fills the status line. Dateiname keeps the file
 * name for loading it again.
 */
#include "documents/pdf/fpdfviewer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "documents/pdf/pdfbedienung.h"
#include "platform/pdf/pdfviewer.h"

using fensterbau::benannt;

namespace {

const QColor kHintergrund(245, 249, 250);

QAction* eintrag(QMenu* m, const QString& text, std::function<void()> tun)
{
    QAction* a = m->addAction(text);
    // The menu is the context object, so the connection ends with the menu. The callbacks capture
    // the viewer, and the menus passed in are its children or grandchildren.
    QObject::connect(a, &QAction::triggered, m, [tun = std::move(tun)] { tun(); });
    return a;
}

// a tool-bar group: a row of buttons on a panel of its own
QWidget* gruppe(QWidget* eltern, QHBoxLayout* leiste, const char* name)
{
    auto* g = benannt(new QWidget(eltern), name);
    auto* l = new QHBoxLayout(g);
    // The margin on the right sets the group off from the next one.
    l->setContentsMargins(0, 0, 6, 0);
    l->setSpacing(2);
    leiste->addWidget(g);
    return g;
}

} // namespace

// The lambdas below read Control when they run, not when they are connected, so they may be set up
// while it is still null. The pageChanged signal is not connected here but in einrichten; the two
// status labels stay empty until then.
TFPDF_Viewer::TFPDF_Viewer(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FPDF_Viewer"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(800, 900);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    // the tool bar
    IP_Button_Panel = benannt(new QWidget(this), "IP_Button_Panel");
    auto* leiste = new QHBoxLayout(IP_Button_Panel);
    leiste->setContentsMargins(4, 2, 4, 2);
    Pnl_FileOpenClose = gruppe(IP_Button_Panel, leiste, "Pnl_FileOpenClose");
    AdvGlowBtn_FileClose = knopf(Pnl_FileOpenClose, "AdvGlowBtn_FileClose", QStringLiteral("Schließen"),
                                 QStringLiteral("Dokument schließen"));
    AdvGlowBtn_FileOpen = knopf(Pnl_FileOpenClose, "AdvGlowBtn_FileOpen", QStringLiteral("Öffnen"),
                                QStringLiteral("Dokument öffnen"));
    AdvPM_Oeffnen = benannt(new QMenu(this), "AdvPM_Oeffnen");
    eintrag(AdvPM_Oeffnen, QStringLiteral("Dokument öffnen"), [this] { Dokument_Oeffnen(); });
    eintrag(AdvPM_Oeffnen, QStringLiteral("Dokument erneut öffnen"), [this] { Dokument_Erneut_Oeffnen(); });
    AdvGlowBtn_FileOpen->setMenu(AdvPM_Oeffnen);

    Pnl_Print = gruppe(IP_Button_Panel, leiste, "Pnl_Print");
    AdvGlowBtn_Print = knopf(Pnl_Print, "AdvGlowBtn_Print", QStringLiteral("Drucken"),
                             QStringLiteral("Dokument drucken (Druckereinstellung)"));
    AdvPM_Print = benannt(new QMenu(this), "AdvPM_Print");
    eintrag(AdvPM_Print, QStringLiteral("Drucken"), [this] { Drucken(); });
    eintrag(AdvPM_Print, QStringLiteral("Druckereinstellung"), [this] { Druckereinstellung(); });
    AdvGlowBtn_Print->setMenu(AdvPM_Print);

    Pnl_Zoom = gruppe(IP_Button_Panel, leiste, "Pnl_Zoom");
    AdvGlowBtn_ZoomOut = knopf(Pnl_Zoom, "AdvGlowBtn_ZoomOut", QStringLiteral("−"),
                               QStringLiteral("Dokumentenansicht verkleinern"));
    AdvGlowBtn_ZoomIn = knopf(Pnl_Zoom, "AdvGlowBtn_ZoomIn", QStringLiteral("+"),
                              QStringLiteral("Dokumentenansicht vergrößern"));
    for (QToolButton* b : {AdvGlowBtn_ZoomOut, AdvGlowBtn_ZoomIn}) {
        // While held down, the button emits clicked repeatedly, so one long press zooms on in
        // steps 400 ms apart after the initial delay.
        b->setAutoRepeat(true);
        b->setAutoRepeatInterval(400);
    }
    AdvGlowBtn_PageWidth = knopf(Pnl_Zoom, "AdvGlowBtn_PageWidth", QStringLiteral("Seitenbreite"),
                                 QStringLiteral("Dokumentenansicht auf Seitenbreite einstellen"));
    AdvGlowBtn_PageHeight = knopf(Pnl_Zoom, "AdvGlowBtn_PageHeight", QStringLiteral("Seitenhöhe"),
                                  QStringLiteral("Dokumentenansicht auf Seitenhöhe einstellen (Navigation)"));
    AdvPM_Zoom = zoomMenue(this, "AdvPM_Zoom");
    AdvGlowBtn_PageHeight->setMenu(AdvPM_Zoom);

    Pnl_Rotate = gruppe(IP_Button_Panel, leiste, "Pnl_Rotate");
    AdvGlowBtn_Rotate = knopf(Pnl_Rotate, "AdvGlowBtn_Rotate", QStringLiteral("Drehen"),
                              QStringLiteral("Ansicht der ausgewählte Seite drehen (Rotation)"));
    AdvPM_Rotation = drehMenue(this, "AdvPM_Rotation");
    AdvGlowBtn_Rotate->setMenu(AdvPM_Rotation);

    Pnl_Page = gruppe(IP_Button_Panel, leiste, "Pnl_Page");
    AdvGlowBtn_NextPage = knopf(Pnl_Page, "AdvGlowBtn_NextPage", QStringLiteral("Nächste Seite"),
                                QStringLiteral("Nächste Seite anzeigen (Navigation)"));
    AdvGlowBtn_NextPage->setAutoRepeat(true);
    AdvGlowBtn_NextPage->setAutoRepeatInterval(700);
    AdvPM_Seite = benannt(new QMenu(this), "AdvPM_Seite");
    eintrag(AdvPM_Seite, QStringLiteral("Erste Seite"), [this] { Blaettern(0); });
    // The numbers are Blaettern's step codes, not positions in the menu: next (2) is listed before
    // previous (1), so they run 0, 2, 1, 3.
    eintrag(AdvPM_Seite, QStringLiteral("Nächste Seite"), [this] { Blaettern(2); });
    eintrag(AdvPM_Seite, QStringLiteral("Vorherige Seite"), [this] { Blaettern(1); });
    eintrag(AdvPM_Seite, QStringLiteral("Letzte Seite"), [this] { Blaettern(3); });
    AdvGlowBtn_NextPage->setMenu(AdvPM_Seite);
    // The stretch takes the spare width, which keeps the groups packed to the left, also when some
    // of them are hidden.
    leiste->addStretch(1);
    haupt->addWidget(IP_Button_Panel);

    connect(AdvGlowBtn_FileClose, &QToolButton::clicked, this, [this] { Dokument_Schliessen(); });
    connect(AdvGlowBtn_FileOpen, &QToolButton::clicked, this, [this] { Dokument_Oeffnen(); });
    connect(AdvGlowBtn_Print, &QToolButton::clicked, this, [this] { Drucken(); });
    // The codes must match those of the menu entries: Zoom(3) here is the same command as
    // "Seitenbreite", the fourth entry in zoomMenue.
    connect(AdvGlowBtn_ZoomOut, &QToolButton::clicked, this, [this] { Zoom(1); });
    connect(AdvGlowBtn_ZoomIn, &QToolButton::clicked, this, [this] { Zoom(2); });
    connect(AdvGlowBtn_PageWidth, &QToolButton::clicked, this, [this] { Zoom(3); });
    connect(AdvGlowBtn_PageHeight, &QToolButton::clicked, this, [this] { Zoom(4); });
    connect(AdvGlowBtn_Rotate, &QToolButton::clicked, this, [this] { Drehen(1); });
    connect(AdvGlowBtn_NextPage, &QToolButton::clicked, this, [this] { Blaettern(2); });

    // the document with its context menu
    IP_PDF_Viewer = benannt(new QWidget(this), "IP_PDF_Viewer");
    auto* flaeche = new QVBoxLayout(IP_PDF_Viewer);
    flaeche->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the document area the spare height; the tool bar and status line are
    // added without one.
    haupt->addWidget(IP_PDF_Viewer, 1);
    AdvPM_Viewer = benannt(new QMenu(this), "AdvPM_Viewer");
    eintrag(AdvPM_Viewer, QStringLiteral("Aktuelle Seite auswählen"), [this] { Aktuelle_Seite_Auswaehlen(); });
    eintrag(AdvPM_Viewer, QStringLiteral("Seitenauswahl aufheben"), [this] { Seitenauswahl_Aufheben(); });
    AdvPM_Viewer_Zoom = zoomMenue(AdvPM_Viewer, "AdvPM_Viewer_Zoom");
    AdvPM_Viewer_Zoom->setTitle(QStringLiteral("Zoom"));
    AdvPM_Viewer->addMenu(AdvPM_Viewer_Zoom);
    AdvPM_Viewer_Drehen = drehMenue(AdvPM_Viewer, "AdvPM_Viewer_Drehen");
    AdvPM_Viewer_Drehen->setTitle(QStringLiteral("Drehen"));
    AdvPM_Viewer->addMenu(AdvPM_Viewer_Drehen);
    // With this policy Qt emits customContextMenuRequested instead of calling the widget's own
    // context menu handler.
    IP_PDF_Viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of IP_PDF_Viewer, while popup expects screen
    // coordinates.
    connect(IP_PDF_Viewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { AdvPM_Viewer->popup(IP_PDF_Viewer->mapToGlobal(p)); });

    // the status line
    auto* status = benannt(new QWidget(this), "IP_Status");
    auto* zeile = new QHBoxLayout(status);
    zeile->setContentsMargins(6, 2, 6, 2);
    LinkLbl_Detailzeichnen = benannt(new QLabel(status), "LinkLbl_Detailzeichnen");
    // The target "detail" is only a marker that makes the text clickable. QLabel does not open
    // links itself by default but emits linkActivated, and the handler ignores the target.
    LinkLbl_Detailzeichnen->setText(QStringLiteral("<a href=\"detail\">Detailzeichnen ein-/ausschalten</a>"));
    LinkLbl_Detailzeichnen->setToolTip(
        QStringLiteral("Bei eingeschalteter Detailzeichnung werden Objekte und Schriften \r\ndes PDF-Dokuments "
                       "detaillierter dargestellt. Diese Einstellung \r\nbedingt eine Verzögerung des Seitenaufbau."));
    connect(LinkLbl_Detailzeichnen, &QLabel::linkActivated, this, [this] { Detailzeichnen_Umschalten(); });
    Lbl_PageSize = benannt(new QLabel(status), "Lbl_PageSize");
    Lbl_Page = benannt(new QLabel(status), "Lbl_Page");
    zeile->addWidget(LinkLbl_Detailzeichnen);
    zeile->addStretch(1);
    zeile->addWidget(Lbl_PageSize);
    zeile->addWidget(Lbl_Page);
    haupt->addWidget(status);

    // Must come after IP_PDF_Viewer has its layout, because the control is added to that layout.
    // The calls below already need Control.
    _PDF_Viewer_Control_Anlegen(Control, this, IP_PDF_Viewer);
    _PDF_Hintergrund_Setzen(Control, kHintergrund);
    Control->setFocus();
}

// Nothing is deleted by hand: the widgets and menus hang below the form in Qt's parent tree and go
// with it.
TFPDF_Viewer::~TFPDF_Viewer() = default;

// The group must already have a layout, as the panels made by gruppe() do. The hint also serves as
// accessible name, since a caption such as "+" tells a screen reader little.
QToolButton* TFPDF_Viewer::knopf(QWidget* gruppe, const char* name, const QString& text, const QString& hinweis)
{
    auto* b = benannt(new QToolButton(gruppe), name);
    b->setText(text);
    b->setToolTip(hinweis);
    b->setAccessibleName(hinweis);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click on the button itself runs its command, and only the arrow beside it opens the menu.
    // So "Drucken" prints with one click while "Druckereinstellung" is reached by the arrow.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    gruppe->layout()->addWidget(b);
    return b;
}

// An entry's position in texte is its Zoom mode: "2 Seiten" stands at index 5 and calls Zoom(5).
// Reordering the texts would change what the entries do, and a new text needs the loop bound
// raised as well.
QMenu* TFPDF_Viewer::zoomMenue(QWidget* eltern, const char* name)
{
    auto* m = benannt(new QMenu(eltern), name);
    const QString texte[] = {QStringLiteral("Zoom 100 %"),  QStringLiteral("Verkleinern"), QStringLiteral("Vergrößern"),
                             QStringLiteral("Seitenbreite"), QStringLiteral("Seitenhöhe"),  QStringLiteral("2 Seiten"),
                             QStringLiteral("Seitenvorschau")};
    for (int i = 0; i < 7; ++i)
        eintrag(m, texte[i], [this, i] { Zoom(i); });
    return m;
}

QMenu* TFPDF_Viewer::drehMenue(QWidget* eltern, const char* name)
{
    auto* m = benannt(new QMenu(eltern), name);
    eintrag(m, QStringLiteral("Links 90 °"), [this] { Drehen(0); });
    eintrag(m, QStringLiteral("Rechts 90 °"), [this] { Drehen(1); });
    eintrag(m, QStringLiteral("Rechts 180 °"), [this] { Drehen(2); });
    return m;
}

// Dateiname is left as it is, so Dokument_Erneut_Oeffnen can bring the closed document back.
void TFPDF_Viewer::Dokument_Schliessen()
{
    _PDF_Viewer_Schliessen(Control);
}

void TFPDF_Viewer::Dokument_Oeffnen()
{
    // The start folder is worked out as a string of its own before the answer is written to
    // Dateiname. With "/daten/a.pdf" remembered, the dialog starts in "/daten".
    _PDF_Datei_Auswaehlen(Control, this, QFileInfo(Dateiname).absolutePath(), Dateiname);
    if (!Dateiname.trimmed().isEmpty())
        Control->load(Dateiname);
}

void TFPDF_Viewer::Dokument_Erneut_Oeffnen()
{
    if (!Dateiname.trimmed().isEmpty())
        Control->load(Dateiname);
}

void TFPDF_Viewer::Drucken()
{
    _PDF_Viewer_Drucken_Dialog(Control);
}

void TFPDF_Viewer::Druckereinstellung()
{
    _PDF_Druckereinstellung(Control);
}

void TFPDF_Viewer::Zoom(int Modus)
{
    _PDF_Zoom(Control, Modus);
}

void TFPDF_Viewer::Drehen(int Richtung)
{
    _PDF_Seiten_Drehen(Control, Richtung);
}

void TFPDF_Viewer::Blaettern(int Schritt)
{
    _PDF_Blaettern(Control, Schritt);
}

void TFPDF_Viewer::Detailzeichnen_Umschalten()
{
    _PDF_Detailzeichnen(Control, true, true);
    if (!Dateiname.isEmpty())
        Control->load(Dateiname);
}

void TFPDF_Viewer::Aktuelle_Seite_Auswaehlen()
{
    // Cleared first, so that pages selected earlier do not stay selected beside the current one.
    Control->clearSelection();
    Control->selectPage(Control->currentPage());
}

void TFPDF_Viewer::Seitenauswahl_Aufheben()
{
    Control->clearSelection();
    // Schedules a repaint, so that the selection marks disappear from the screen.
    Control->viewport()->update();
}

// Connected to the control's pageChanged by einrichten. The label shows the reported number, but
// the page size is asked for with currentPage(), where a negative value means that there is no
// page to measure.
void TFPDF_Viewer::Seite_Gewechselt(int Seite)
{
    AktuelleSeite = Seite;
    Lbl_Page->setText(QString::number(Seite) + QStringLiteral(" / ") + QString::number(Control->pageCount())
                      + QStringLiteral("    "));
    const int gezeigt = Control->currentPage();
    if (gezeigt < 0)
        return;
    // points to millimetres, whole numbers with the thousands separator
    const QSizeF s = Control->pageSizePoints(gezeigt) * 25.4 / 72.0;
    const QLocale deutsch(QLocale::German);
    Lbl_PageSize->setText(deutsch.toString(qRound64(s.width())) + QStringLiteral(" x ")
                          + deutsch.toString(qRound64(s.height())) + QStringLiteral(" mm"));
}

void TFPDF_Viewer::doClose(mv::vcl::CloseAction& Action)
{
    // The base class comes first because it may change Action, and the test below has to see the
    // value it leaves.
    TFQuorForm_MV::doClose(Action);
    _PDF_Viewer_Schliessen(Control);
    // the caller keeps the viewer in its variable: it stays until its owner goes
    if (Action == mv::vcl::CloseAction::Free || Action == mv::vcl::CloseAction::Minimize)
        Action = mv::vcl::CloseAction::Hide;
}

// Control is a reference to the caller's pointer and is filled only while null, so a second call
// keeps the existing control. Panel must already have a layout; this is not checked.
void _PDF_Viewer_Control_Anlegen(mv::pdf::PdfViewer*& Control, TFPDF_Viewer* ViewerForm, QWidget* Panel)
{
    if (Control || !ViewerForm || !Panel)
        return;
    Control = benannt(new mv::pdf::PdfViewer(Panel), "PDF_Control");
    Panel->layout()->addWidget(Control);
}

void _PDF_Datei_Auswaehlen(mv::pdf::PdfViewer* Control, TFPDF_Viewer* ViewerForm, const QString& StartFolder,
                           QString& FileName)
{
    if (!Control || !ViewerForm)
        return;
    // A DateiWaehlen that is set replaces the dialog completely. When the check above returns
    // early, FileName keeps its old value.
    FileName = ViewerForm->DateiWaehlen
        ? ViewerForm->DateiWaehlen(StartFolder)
        : QFileDialog::getOpenFileName(ViewerForm, QStringLiteral("Datei öffnen"), StartFolder,
                                       QStringLiteral("PDF Files (*.PDF *.pdf)"), nullptr,
                                       QFileDialog::Options());
}

void _PDF_Viewer_Drucken(TFPDF_Viewer* Viewer)
{
    // The caller's variable is null until the viewer is first shown; there is nothing to print
    // then.
    if (Viewer)
        _PDF_Viewer_Drucken_Dialog(Viewer->Control);
}

void _PDF_Viewer_Dokument_Schliessen(TFPDF_Viewer* Viewer)
{
    if (Viewer)
        _PDF_Viewer_Schliessen(Viewer->Control);
}

namespace {

// the viewer made for its host: embedded without a frame filling HostPanel
// (else captioned with the file name), with the tools shown and enabled as given
void einrichten(TFPDF_Viewer* v, QWidget* HostPanel, bool ShowToolbar, bool ShowOpenClose, bool ShowPrint,
                bool ShowZoom, bool ShowRotate, bool ShowPage, bool EnableOpen, bool EnableClose, bool EnablePrint,
                const QString& FileName)
{
    if (HostPanel) {
        // A host that brings its own layout keeps it, margins included; otherwise one without
        // margins is made, so that the viewer reaches the edges of the panel.
        if (!HostPanel->layout()) {
            auto* l = new QVBoxLayout(HostPanel);
            l->setContentsMargins(0, 0, 0, 0);
        }
        v->embedIn(HostPanel);
        HostPanel->layout()->addWidget(v);
    } else {
        v->setCaption(FileName);
    }
    _PDF_Hintergrund_Setzen(v->Control, kHintergrund);
    // Mode 4 is page height, the view a new viewer starts with.
    _PDF_Zoom(v->Control, 4);
    v->IP_Button_Panel->setVisible(ShowToolbar);
    v->Pnl_FileOpenClose->setVisible(ShowOpenClose);
    v->Pnl_Print->setVisible(ShowPrint);
    v->Pnl_Zoom->setVisible(ShowZoom);
    // menuAction is the submenu's entry in the context menu. It has to be hidden along with the
    // tool-bar group, or zooming would still be offered there; turning is handled the same way
    // below.
    v->AdvPM_Viewer_Zoom->menuAction()->setVisible(ShowZoom);
    v->Pnl_Rotate->setVisible(ShowRotate);
    v->AdvPM_Viewer_Drehen->menuAction()->setVisible(ShowRotate);
    v->Pnl_Page->setVisible(ShowPage);
    // A disabled button does not open its drop-down menu either, so the menu entries need no
    // handling of their own.
    v->AdvGlowBtn_FileOpen->setEnabled(EnableOpen);
    v->AdvGlowBtn_FileClose->setEnabled(EnableClose);
    v->AdvGlowBtn_Print->setEnabled(EnablePrint);
    _PDF_Detailzeichnen(v->Control, false, false);
    // Connected before laden runs, so that the page reported for the first file reaches the status
    // line. Running einrichten twice on one viewer would connect the signal twice. With v as
    // context the connection ends when the viewer is destroyed.
    QObject::connect(v->Control, &mv::pdf::PdfViewer::pageChanged, v, [v](int seite) { v->Seite_Gewechselt(seite); });
}

// the shown document closed, a non-blank file name loaded, the viewer brought to the front
void laden(TFPDF_Viewer* Viewer, const QString& FileName)
{
    // Closing comes before the name is tested, so a blank FileName leaves the viewer without a
    // document and Dateiname unchanged.
    _PDF_Viewer_Schliessen(Viewer->Control);
    if (!FileName.trimmed().isEmpty()) {
        Viewer->Dateiname = FileName;
        Viewer->Control->load(FileName);
        _PDF_Detailzeichnen(Viewer->Control, true, false);
    }
    // For an embedded viewer, window() is the top-level window of its host. If that is active and
    // the viewer visible, nothing is raised. A viewer hidden by doClose fails the second test and
    // is shown again.
    if (QApplication::activeWindow() != Viewer->window() || !Viewer->isVisible()) {
        Viewer->show();
        Viewer->bringToFront();
    }
}

} // namespace

void _PDF_Viewer_Anzeigen(TFPDF_Viewer*& Viewer, QWidget* Owner, QWidget* HostPanel, bool ShowToolbar,
                          bool ShowOpenClose, bool ShowPrint, bool ShowZoom, bool ShowRotate, bool ShowPage,
                          bool EnableOpen, bool EnableClose, bool EnablePrint, const QString& FileName)
{
    // Viewer refers to the caller's variable, so the new form is stored there and later calls skip
    // this block. Those calls also ignore Owner, HostPanel and the flags. doClose turns Free into
    // Hide, so closing the window does not destroy the form behind this pointer.
    if (!Viewer) {
        Viewer = mv::vcl::createForm<TFPDF_Viewer>(Owner);
        einrichten(Viewer, HostPanel, ShowToolbar, ShowOpenClose, ShowPrint, ShowZoom, ShowRotate, ShowPage,
                   EnableOpen, EnableClose, EnablePrint, FileName);
    }
    laden(Viewer, FileName);
}

bool TFPDF_Viewer::Vorschau_Zeigen(QWidget* HostPanel, const QString& FileName)
{
    if (!m_vorschauEingerichtet) {
        m_vorschauEingerichtet = true;
        // In parameter order: tool bar shown, open/close hidden, print and zoom shown, rotate
        // hidden, page steps shown; then open and close disabled, print enabled.
        einrichten(this, HostPanel, true, false, true, true, false, true, false, false, true, FileName);
    }
    laden(this, FileName);
    // Dateiname is set before the load and would say nothing about its success, so the control is
    // asked for its own file name.
    return !FileName.trimmed().isEmpty() && Control && !Control->fileName().isEmpty();
}
