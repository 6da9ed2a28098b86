/*
 * Shows a finished Document in a dialog, one page at a time, with page navigation, zoom steps and
 * two fit modes. Page index, zoom factor and fit mode are the state; the handlers change them and
 * then call updateControls(), which brings the buttons and boxes in line and hands page and scale
 * to the drawing widget. Because setting those boxes fires their change signals, a flag marks such
 * updates so that the handlers ignore them. Printing is left to a callback the owner installs.
 */
#include "platform/report/preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/document.h"

namespace mv::report {

// The drawn page inside the scroll area.
class PreviewPage : public QWidget {
public:
    explicit PreviewPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PreviewPage")); }

    // Hides QWidget's show() without arguments. The document is kept as a plain pointer, so the
    // caller must keep it alive; the window does so through its shared pointer. The fixed size is
    // what makes the scroll area scroll: A4 at 96 dpi and zoom 1 gives 793 + 24 by 1122 + 24
    // pixels.
    void show(const Document* doc, int page, double pxPerMm)
    {
        m_doc = doc;
        m_page = page;
        m_pxPerMm = pxPerMm;
        const QSize size(int(doc->pageSize.width() * pxPerMm) + 2 * kBorder,
                         int(doc->pageSize.height() * pxPerMm) + 2 * kBorder);
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        // Until show() has supplied a document only the dark background is painted.
        if (!m_doc)
            return;
        const QRectF paper(kBorder, kBorder, m_doc->pageSize.width() * m_pxPerMm, m_doc->pageSize.height() * m_pxPerMm);
        p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        p.fillRect(paper, Qt::white);
        // The Document paints from its own top-left corner, so the origin moves to the sheet, and
        // the clip keeps elements that reach past the page edge off the border.
        p.translate(paper.topLeft());
        p.setClipRect(QRectF(QPointF(0, 0), paper.size()));
        m_doc->paintPage(p, m_page, m_pxPerMm);
    }

private:
    static constexpr int kBorder = 12;
    const Document* m_doc = nullptr;
    int m_page = 0;
    double m_pxPerMm = 1;
};

namespace {

QToolButton* navButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// Must stay in ascending order: zoomIn() takes the first larger step, zoomOut() searches from the
// end for the first smaller one.
const double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

} // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const Document> doc, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    resize(925, 750);

    auto* bar = new QHBoxLayout;
    m_first = navButton(QStringLiteral("|<"), QStringLiteral("Erste Seite"), this);
    m_prev = navButton(QStringLiteral("<"), QStringLiteral("Vorige Seite"), this);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spinSeite"));
    m_pageOf = new QLabel(this);
    m_next = navButton(QStringLiteral(">"), QStringLiteral("Nächste Seite"), this);
    m_last = navButton(QStringLiteral(">|"), QStringLiteral("Letzte Seite"), this);
    auto* zoomOutButton = navButton(QStringLiteral("-"), QStringLiteral("Verkleinern"), this);
    auto* zoomInButton = navButton(QStringLiteral("+"), QStringLiteral("Vergrößern"), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    // The negative data values mark the fit modes, while real zoom factors are positive.
    // updateControls() relies on these two entries being at index 0 and 1.
    m_zoomBox->addItem(QStringLiteral("Ganze Seite"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Seitenbreite"), -2.0);
    for (double z : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(int(z * 100)), z);
    m_printButton = new QPushButton(QStringLiteral("Drucken"), this);
    m_printButton->setObjectName(QStringLiteral("btnDrucken"));
    // Stays hidden until setPrintHandler() receives a callable handler.
    m_printButton->setVisible(false);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("btnSchliessen"));

    bar->addWidget(m_first);
    bar->addWidget(m_prev);
    bar->addWidget(new QLabel(QStringLiteral("Seite"), this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageOf);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(zoomOutButton);
    bar->addWidget(m_zoomBox);
    bar->addWidget(zoomInButton);
    bar->addStretch();
    bar->addWidget(m_printButton);
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PreviewPage(m_scroll);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    // The signals are connected after the zoom box has been filled, since adding its first entry
    // already changes the current index.
    connect(m_first, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(m_prev, &QToolButton::clicked, this, [this] { previousPage(); });
    connect(m_next, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(m_last, &QToolButton::clicked, this, [this] { lastPage(); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        // The box counts from 1, the page index from 0.
        if (!m_updating)
            setCurrentPage(v - 1);
    });
    connect(zoomInButton, &QToolButton::clicked, this, [this] { zoomIn(); });
    connect(zoomOutButton, &QToolButton::clicked, this, [this] { zoomOut(); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_updating || i < 0)
            return;
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z == -1.0)
            fitPage();
        else if (z == -2.0)
            fitWidth();
        else
            setZoom(z);
    });
    connect(m_printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    applyFit();
    updateControls();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pageCount() const
{
    return m_doc->pageCount();
}

void PreviewWindow::setCurrentPage(int index)
{
    // Without pages the upper limit below would be -1, which is not a valid range for clamp.
    if (pageCount() == 0)
        return;
    m_page = std::clamp(index, 0, pageCount() - 1);
    updateControls();
}

double PreviewWindow::pixelsPerMm() const
{
    // Falls back to 96 dpi when the widget reports none. At 96 dpi and zoom 1.5 the result is
    // about 5.67 pixels per millimetre.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return dpi / 25.4 * m_zoom;
}

void PreviewWindow::setZoom(double factor)
{
    // An explicit factor ends the fit mode; otherwise the next resize would overwrite it.
    m_fit = Fit::None;
    m_zoom = std::clamp(factor, 0.1, 8.0);
    updateControls();
}

void PreviewWindow::zoomIn()
{
    // Also works from a factor between the steps, as a fit leaves it: 0.87 goes to 1.0. The small
    // tolerance keeps a rounding difference from selecting the current step again. From 4.0
    // upwards nothing happens.
    for (double z : kZoomSteps)
        if (z > m_zoom + 1e-6) {
            setZoom(z);
            return;
        }
}

void PreviewWindow::zoomOut()
{
    // The index is signed so that the loop can end below 0. From 0.87 this goes to 0.75; at 0.25
    // or less the zoom stays.
    for (int i = int(std::size(kZoomSteps)) - 1; i >= 0; --i)
        if (kZoomSteps[i] < m_zoom - 1e-6) {
            setZoom(kZoomSteps[i]);
            return;
        }
}

void PreviewWindow::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
    updateControls();
}

void PreviewWindow::fitPage()
{
    m_fit = Fit::Page;
    applyFit();
    updateControls();
}

// Only computes m_zoom; callers follow with updateControls() to make it visible.
void PreviewWindow::applyFit()
{
    if (m_fit == Fit::None)
        return;
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // The 30 pixels cover the page widget's border of 12 on both sides and leave a little room to
    // spare.
    const QSize area = m_scroll->viewport()->size() - QSize(30, 30);
    const double perMm = dpi / 25.4;
    const double zw = area.width() / (m_doc->pageSize.width() * perMm);
    const double zh = area.height() / (m_doc->pageSize.height() * perMm);
    // The whole page needs the smaller of the two factors. For A4 at 96 dpi and an area of 800 x
    // 600, width gives about 1.01 and height about 0.53, so the page fit uses 0.53. The lower
    // limit also catches a viewport smaller than the deducted margin.
    m_zoom = std::clamp(m_fit == Fit::Width ? zw : std::min(zw, zh), 0.1, 8.0);
}

void PreviewWindow::setPrintHandler(std::function<void(PreviewWindow&)> handler)
{
    m_printHandler = std::move(handler);
    // An empty function hides the button again.
    m_printButton->setVisible(bool(m_printHandler));
}

void PreviewWindow::print()
{
    if (m_printHandler)
        m_printHandler(*this);
}

void PreviewWindow::updateControls()
{
    // Set before the first change to the boxes: a new range or value would otherwise call
    // setCurrentPage(), and a new zoom index would start a fit or setZoom() from within this
    // update.
    m_updating = true;
    const int n = pageCount();
    m_pageBox->setRange(n > 0 ? 1 : 0, std::max(1, n));
    m_pageBox->setValue(m_page + 1);
    m_pageOf->setText(QStringLiteral("von %1").arg(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < n - 1);
    m_last->setEnabled(m_page < n - 1);
    // Finds the entry for the current state. Fixed factors are compared from index 2 on, past the
    // two fit entries, with a tolerance for rounding.
    int zi = -1;
    if (m_fit == Fit::Page)
        zi = 0;
    else if (m_fit == Fit::Width)
        zi = 1;
    else
        for (int i = 2; i < m_zoomBox->count(); ++i)
            if (std::abs(m_zoomBox->itemData(i).toDouble() - m_zoom) < 1e-6)
                zi = i;
    // A factor without an entry of its own is shown as placeholder text with no selection, for
    // example 1.1 as "110 %".
    if (zi < 0) {
        m_zoomBox->setEditable(false);
        m_zoomBox->setCurrentIndex(-1);
        m_zoomBox->setPlaceholderText(QStringLiteral("%1 %").arg(int(std::lround(m_zoom * 100))));
    } else {
        m_zoomBox->setCurrentIndex(zi);
    }
    m_updating = false;
    m_view->show(m_doc.get(), m_page, pixelsPerMm());
}

void PreviewWindow::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        // Home and End turn pages only together with Ctrl; alone they go on to QDialog, as do the
        // keys not listed here, so Escape still closes the window.
        if (e->modifiers() & Qt::ControlModifier) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            lastPage();
            return;
        }
        break;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void PreviewWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A fit follows the window size, while a fixed zoom factor stays as chosen.
    if (m_fit != Fit::None) {
        applyFit();
        updateControls();
    }
}

} // namespace mv::report
