#pragma once
// TwowTaskBar: the bar across the top of the main window's client area with
// one button per open business form (MDI child). It follows the forms by
// itself: a 100 ms timer marks the active form's button, copies captions
// and drops the buttons of vanished forms; new MDI children are noticed as
// their sub-windows join the MDI area. Hovering a button shows a scaled
// screenshot of the form after a delay; a click brings the form to the
// front; the right mouse button offers "In den Vordergrund", "Ausdocken" /
// "Andocken" (a free-floating window on another monitor and back),
// "Minimieren", "Schließen" and "Alle Schließen".
//
// The main window places it above its MDI area:
//   auto* bar = new TwowTaskBar(mainForm);     // parent: the main form
//   bar->setObjectName("wowTaskBar_Moltrevo");
//   bar->SetButtonHeight(30); bar->SetButtonSpace(5);
//   bar->ScreenshotDelay = 1000; bar->setFixedHeight(40);
//   mainForm->layout()->insertWidget(0, bar); bar->Loaded();
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <functional>

#include "platform/vcl/form.h"

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace mv::comp {

class TwowTaskBar;
using TTaskBarItemEvent = std::function<void(QObject* Sender, int ItemIndex)>;

class TwowTaskBarButton : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowTaskBarButton")
public:
    explicit TwowTaskBarButton(TwowTaskBar* bar);

    int ItemIdx = -1;
    bool Down() const { return m_down; }
    void SetDown(bool v);
    bool UnDocked() const { return m_undocked; }
    void SetUnDocked(bool v);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    bool Hover() const { return m_hover; }

    TTaskBarItemEvent OnMouseEnter, OnMouseLeave, OnClick;
    // the colour the button is filled with now
    QColor FillColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TwowTaskBar* m_bar;
    bool m_down = false;
    bool m_undocked = false;
    bool m_hover = false;
    bool m_pressed = false;
    QString m_caption;
};

// one open form with its button
struct TwowTaskBarItem {
    QPointer<mv::vcl::Form> Form;
    TwowTaskBarButton* Button = nullptr;
    qint64 Handle = 0;
    bool Alive = false;
    bool UnDocked = false;
    QRect Bounds;
    bool Maximized = false;
    std::function<void(mv::vcl::Form&)> OnActivate, OnDeactivate, OnShow;
    QList<mv::vcl::SystemMenuItem> SystemMenu;
    // the form's own system-command handler while the bar watches for the
    // dock command of an undocked form
    std::function<void(mv::vcl::Form&, int, bool&)> OnSystemCommand;
    bool SystemCommandWatched = false;
};

class TwowTaskBar : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowTaskBar")
public:
    // the command that docks an undocked form (its system menu)
    static constexpr int cmdAndocken = 1315;

    explicit TwowTaskBar(QWidget* parent = nullptr);
    ~TwowTaskBar() override;

    // --- properties -------------------------------------------------------------
    int MaxButtonWidth = 200;
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int v);
    int ButtonSpace() const { return m_buttonSpace; }
    void SetButtonSpace(int v);
    bool ModifySystemMenu = true;
    int FormCount() const { return int(m_items.size()); }
    int MaxScreenshotHeight = 250;
    int MaxScreenshotWidth = 400;
    int ScreenshotDelay = 2500;
    QColor ButtonColorInaktiv{202, 216, 245};
    QColor ButtonColorAktiv{255, 255, 255};
    QColor ButtonColorHover{225, 240, 245};
    QColor ButtonColorUndocked{0, 255, 255};
    TTaskBarItemEvent OnButtonClick;

    // --- entries -------------------------------------------------------------------
    // position of the new entry, -1 while docking or undocking
    int AddForm(mv::vcl::Form* form);
    void RemoveItem(int position);
    int IndexOfHandle(qint64 handle) const;
    const TwowTaskBarItem& Item(int position) const { return *m_items.at(position); }

    // --- work ---------------------------------------------------------------------------
    void SyncWithMDIChildren();
    void UpdateButtons();
    void ArrangeButtons();
    void UndockForm(int position);
    void DockForm(int position);
    void CloseAllForms();
    // names and places the preview panel (once the bar has its parent)
    void Loaded();

    // --- buttons (as the mouse works them) ---------------------------------------
    void ButtonClick(int position);
    void ShowPreview(int position);
    void HidePreview();
    // rebuilds the shared popup menu for the button (items carry its position)
    QMenu* PopupMenuFor(int position);
    QMenu* PopupMenu() const { return m_popup; }
    // the preview panel and its parts
    QWidget* PreviewPanel() const { return m_preview; }
    QLabel* PreviewImage() const { return m_previewImage; }
    QLabel* PreviewLabel() const { return m_previewLabel; }
    bool PreviewTimerActive() const;
    // the form's client area as a picture
    static QPixmap TakeScreenshot(mv::vcl::Form* form);
    // lays out image and panel for a picture of that size (see the source)
    void PlacePreview(int position, const QSize& picture);

    // the monitors (work areas) used for undocking; default: the screens
    std::function<QList<QRect>()> Monitors;
    // the form whose MDI children the bar shows (the nearest form above it)
    mv::vcl::Form* ParentForm() const;
    bool Busy() const { return m_busy; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TwowTaskBarButton;
    void buttonRightPress(int position, const QPoint& globalPos);
    void watchMdiArea();
    void saveHandlers(TwowTaskBarItem& item);
    void restoreHandlers(TwowTaskBarItem& item);
    void restoreSystemMenu(TwowTaskBarItem& item, bool addDockCommand);
    void watchSystemCommand(TwowTaskBarItem& item, bool on);
    void previewTimeout();
    // hides the preview when the mouse no longer rests on its button
    void previewMitMaus();

    QList<TwowTaskBarItem*> m_items;
    int m_buttonHeight = 45;
    int m_buttonSpace = 10;
    QTimer* m_syncTimer;
    QTimer* m_previewTimer;
    QMenu* m_popup;
    QWidget* m_preview = nullptr;
    QLabel* m_previewImage = nullptr;
    QLabel* m_previewLabel = nullptr;
    // the button whose form the preview shows (or is about to show)
    QPointer<TwowTaskBarButton> m_previewButton;
    QPointer<QWidget> m_watched;
    QPointer<QMdiArea> m_watchedArea;
    bool m_busy = false;
    bool m_syncQueued = false;
};

} // namespace mv::comp
