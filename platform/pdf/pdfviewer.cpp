#include "platform/pdf/pdfviewer.h"

#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

#include "platform/pdf/pages/loader.h"

namespace mv::pdf {

namespace {

constexpr int kMargin = 8;
constexpr int kSpacing = 8;
constexpr double kStep = 1.25;

} // namespace

PdfViewer::PdfViewer(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

PdfViewer::~PdfViewer() = default;

bool PdfViewer::load(const QString& file)
{
    closeDocument();
    // the PDF module is loaded with the first document
    if (!m_doc)
        m_doc = createPdfPages();
    if (!m_doc || !m_doc->load(file))
        return false;
    m_file = file;
    relayout();
    goToPage(0);
    return true;
}

void PdfViewer::closeDocument()
{
    const bool hadDocument = m_current >= 0 || !m_file.isEmpty();
    if (m_doc)
        m_doc->close();
    m_file.clear();
    m_selected.clear();
    m_rotation.clear();
    m_cache.clear();
    relayout();
    m_current = -1;
    viewport()->update();
    if (hadDocument)
        emit pageChanged(0);
}

int PdfViewer::pageCount() const
{
    return m_file.isEmpty() ? 0 : m_doc->pageCount();
}

QString PdfViewer::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return QString();
    return m_doc->pageText(page);
}

QSizeF PdfViewer::pageSizePoints(int page) const
{
    if (page < 0 || page >= pageCount())
        return QSizeF();
    const QSizeF s = m_doc->pagePointSize(page);
    return rotation(page) % 180 ? s.transposed() : s;
}

int PdfViewer::columns() const
{
    switch (m_mode) {
    case ZoomMode::TwoPages:
        return 2;
    case ZoomMode::Preview:
        return 4;
    default:
        return 1;
    }
}

void PdfViewer::relayout()
{
    m_rects.clear();
    const int n = pageCount();
    if (n == 0) {
        m_contentSize = QSize();
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    double maxW = 1, maxH = 1;
    for (int i = 0; i < n; ++i) {
        const QSizeF s = pageSizePoints(i);
        maxW = std::max(maxW, s.width());
        maxH = std::max(maxH, s.height());
    }
    const double screen = logicalDpiX() / 72.0;
    const int cols = columns();
    const double width = std::max(50, viewport()->width() - 2 * kMargin - (cols - 1) * kSpacing);
    const double height = std::max(50, viewport()->height() - 2 * kMargin);
    switch (m_mode) {
    case ZoomMode::Percent100:
        m_zoom = screen;
        break;
    case ZoomMode::Custom:
        break;
    case ZoomMode::FitWidth:
    case ZoomMode::TwoPages:
    case ZoomMode::Preview:
        m_zoom = width / (cols * maxW);
        break;
    case ZoomMode::FitHeight:
        m_zoom = std::min(height / maxH, width / maxW);
        break;
    }
    m_zoom = std::clamp(m_zoom, 0.05 * screen, 10 * screen);
    const int colWidth = qRound(maxW * m_zoom);
    int y = kMargin;
    for (int row = 0; row * cols < n; ++row) {
        int rowHeight = 0;
        for (int c = 0; c < cols && row * cols + c < n; ++c) {
            const QSizeF s = pageSizePoints(row * cols + c) * m_zoom;
            const QSize px(qRound(s.width()), qRound(s.height()));
            const int x = kMargin + c * (colWidth + kSpacing) + (colWidth - px.width()) / 2;
            m_rects << QRect(QPoint(x, y), px);
            rowHeight = std::max(rowHeight, px.height());
        }
        y += rowHeight + kSpacing;
    }
    m_contentSize = QSize(2 * kMargin + cols * colWidth + (cols - 1) * kSpacing, y - kSpacing + kMargin);
    horizontalScrollBar()->setRange(0, std::max(0, m_contentSize.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, m_contentSize.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

QRect PdfViewer::pageRect(int page) const
{
    return page >= 0 && page < m_rects.size() ? m_rects[page] : QRect();
}

int PdfViewer::pageAt(const QPoint& viewportPos) const
{
    const QPoint p = viewportPos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(p))
            return i;
    return -1;
}

void PdfViewer::updateCurrent()
{
    int current = -1;
    if (!m_rects.isEmpty()) {
        // the page at the upper third of the view, else the last one above it
        const int probe = verticalScrollBar()->value() + viewport()->height() / 3;
        current = 0;
        for (int i = 0; i < m_rects.size(); ++i)
            if (m_rects[i].top() <= probe)
                current = i - i % columns();
    }
    if (current != m_current) {
        m_current = current;
        emit pageChanged(current + 1);
    }
}

void PdfViewer::goToPage(int page)
{
    const int n = pageCount();
    if (n == 0)
        return;
    page = std::clamp(page, 0, n - 1);
    const QSignalBlocker quiet(verticalScrollBar());
    verticalScrollBar()->setValue(pageRect(page).top() - kMargin);
    viewport()->update();
    if (page != m_current) {
        m_current = page;
        emit pageChanged(page + 1);
    }
}

void PdfViewer::firstPage()
{
    goToPage(0);
}

void PdfViewer::previousPage()
{
    goToPage(m_current - columns());
}

void PdfViewer::nextPage()
{
    goToPage(m_current + columns());
}

void PdfViewer::lastPage()
{
    goToPage(pageCount() - 1);
}

void PdfViewer::setZoomMode(ZoomMode mode)
{
    const int page = m_current;
    m_mode = mode;
    m_cache.clear();
    relayout();
    if (page >= 0)
        goToPage(page);
}

void PdfViewer::zoomIn()
{
    m_zoom *= kStep;
    setZoomMode(ZoomMode::Custom);
}

void PdfViewer::zoomOut()
{
    m_zoom /= kStep;
    setZoomMode(ZoomMode::Custom);
}

QList<int> PdfViewer::selectedPages() const
{
    QList<int> pages(m_selected.begin(), m_selected.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

void PdfViewer::clearSelection()
{
    m_selected.clear();
    viewport()->update();
}

void PdfViewer::selectPage(int page)
{
    if (page < 0 || page >= pageCount())
        return;
    m_selected.insert(page);
    viewport()->update();
}

void PdfViewer::rotateSelected(int degrees)
{
    if (degrees != -90 && degrees != 90 && degrees != 180)
        return;
    for (const int page : std::as_const(m_selected)) {
        m_rotation[page] = (m_rotation.value(page, 0) + degrees + 360) % 360;
        m_cache.remove(page);
    }
    const int page = m_current;
    relayout();
    if (page >= 0)
        goToPage(page);
}

void PdfViewer::setBackground(const QColor& colour)
{
    m_background = colour;
    viewport()->update();
}

void PdfViewer::setDetailDrawing(bool on)
{
    if (m_detail == on)
        return;
    m_detail = on;
    m_cache.clear();
    viewport()->update();
}

QImage PdfViewer::renderPage(int page, const QSize& size)
{
    if (page < 0 || page >= pageCount() || size.isEmpty())
        return QImage();
    return m_doc->render(page, size, rotation(page), m_detail);
}

QPrinter& PdfViewer::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PdfViewer::print(QPrinter& printer)
{
    const int n = pageCount();
    if (n == 0)
        return false;
    int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    int to = printer.toPage() > 0 ? printer.toPage() - 1 : n - 1;
    from = std::clamp(from, 0, n - 1);
    to = std::clamp(to, from, n - 1);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage())
            return false;
        const QSizeF s = pageSizePoints(page).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
        const QSize px(qRound(s.width()), qRound(s.height()));
        p.drawImage(QRect(QPoint(0, 0), px), renderPage(page, px));
    }
    return p.end();
}

void PdfViewer::printerSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

bool PdfViewer::printWithDialog()
{
    if (pageCount() == 0)
        return false;
    QPrintDialog dialog(&printer(), this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return print(printer());
}

void PdfViewer::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_background);
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect visible = viewport()->rect().translated(offset);
    for (int i = 0; i < m_rects.size(); ++i) {
        const QRect r = m_rects[i];
        if (!r.intersects(visible))
            continue;
        QImage& image = m_cache[i];
        if (image.size() != r.size())
            image = renderPage(i, r.size());
        const QRect target = r.translated(-offset);
        p.fillRect(target, Qt::white);
        p.drawImage(target, image);
        if (m_selected.contains(i)) {
            p.setPen(QPen(QColor(0, 120, 215), 3));
            p.drawRect(target.adjusted(1, 1, -2, -2));
        }
    }
}

void PdfViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int page = m_current;
    relayout();
    if (page >= 0)
        goToPage(page);
}

void PdfViewer::scrollContentsBy(int, int)
{
    viewport()->update();
    updateCurrent();
}

void PdfViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const int page = pageAt(event->position().toPoint());
        if (page >= 0) {
            if (m_selected.contains(page))
                m_selected.remove(page);
            else
                m_selected.insert(page);
            viewport()->update();
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

} // namespace mv::pdf
