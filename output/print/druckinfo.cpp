#include "output/print/druckinfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "output/print/raveprintdialog.h"

namespace {

QPointer<TfrmDruckinfo> g_fenster;
// since the waiting messages last ran for the window, or since it was made
QElapsedTimer g_gezeigt;
// the waiting messages run at most this often while the window is on the
// screen: each round costs a noticeable part of a short print
constexpr qint64 kZeigenAbstandMs = 100;

void trace(const QString& text, bool fehler = false)
{
    if (g_fenster && g_fenster->DruckDialog)
        g_fenster->DruckDialog->_Trace(text, fehler);
}

// runs one routine with its trace lines; errors become error lines
template <class F>
void routine(const char* name, F&& f)
{
    const QString n = QStringLiteral("RaveDruckInfo.") + QLatin1String(name) + QStringLiteral("()");
    trace(n + QStringLiteral(" Start: "));
    try {
        f();
    } catch (const std::exception& e) {
        trace(n + QStringLiteral(": \r\n") + QString::fromLocal8Bit(e.what()), true);
        return;
    }
    trace(n + QStringLiteral(" Ende: "));
}

// The text is set at once. A window on the screen paints it at once, so
// that it shows while the output blocks the program; the waiting messages
// run when the window is not on the screen yet (its showing is one of them)
// and otherwise at most every kZeigenAbstandMs. A window that is not shown
// paints nothing.
void label(QLabel* l, const QString& text)
{
    l->setText(text);
    if (!l->isVisible())
        return;
    const QWindow* fenster = l->window()->windowHandle();
    const bool sichtbar = fenster && fenster->isExposed();
    if (sichtbar)
        l->repaint();
    if (sichtbar && g_gezeigt.isValid() && g_gezeigt.elapsed() < kZeigenAbstandMs)
        return;
    QCoreApplication::processEvents();
    g_gezeigt.start();
}

} // namespace

TfrmDruckinfo::TfrmDruckinfo(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("frmDruckinfo"));
    setClassName(QStringLiteral("TfrmDruckinfo"));
    setCaption(QStringLiteral("Dokumentenausgabe ..."));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(474, 134);
    auto mach = [this](const char* name, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(28, top, 418, 24);
        return l;
    };
    lbl_Text1 = mach("lbl_Text1", 16);
    lbl_Text2 = mach("lbl_Text2", 48);
    lbl_Anzahl = mach("lbl_Anzahl", 84);
}

TfrmDruckinfo::~TfrmDruckinfo() = default;

void TfrmDruckinfo::doClose(mv::vcl::CloseAction& action)
{
    // closed by the user during a run: later calls find no window
    DruckDialog = nullptr;
    action = mv::vcl::CloseAction::Free;
    if (g_fenster == this)
        g_fenster = nullptr;
}

void _Create_DruckInfo(TRavePrintDialog* Dialog)
{
    if (g_fenster || !Dialog)
        return;
    Dialog->_Trace(QStringLiteral("TfrmDruckinfo.FormCreate() Start: "));
    try {
        auto* f = mv::vcl::createForm<TfrmDruckinfo>(nullptr);
        f->DruckDialog = Dialog;
        g_fenster = f;
        g_gezeigt.start();
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->geometry();
            f->move((r.width() - f->width()) / 2, r.height() - f->height() - 100);
        }
        f->show();
        f->raise();
    } catch (const std::exception& e) {
        Dialog->_Trace(QStringLiteral("RaveDruckInfo._Create_DruckInfo(): \r\n") + QString::fromLocal8Bit(e.what()),
                       true);
    }
}

void _Show_DruckInfo_Text1(const QString& Text)
{
    if (!g_fenster)
        return;
    routine("_Show_DruckInfo_Text1", [&] { label(g_fenster->lbl_Text1, Text); });
}

void _Show_DruckInfo_Text2(const QString& Text)
{
    if (!g_fenster)
        return;
    routine("_Show_DruckInfo_Text2", [&] { label(g_fenster->lbl_Text2, Text); });
}

void _Show_AnzahlReporte(int Fertig, int Gesamt)
{
    if (!g_fenster)
        return;
    routine("_Show_AnzahlReporte",
            [&] { label(g_fenster->lbl_Anzahl, QString::number(Fertig) + QStringLiteral(" / ") + QString::number(Gesamt)); });
}

void _destroy_DruckInfo()
{
    if (!g_fenster)
        return;
    TfrmDruckinfo* f = g_fenster;
    routine("_destroy_DruckInfo", [&] {
        g_fenster = nullptr;
        f->DruckDialog = nullptr;
        f->free();
    });
}

TfrmDruckinfo* DruckInfo() { return g_fenster; }
