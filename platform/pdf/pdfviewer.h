#pragma once
// The PDF viewer control of the program: shows the pages of one PDF file
// (rendered by Qt PDF, which is loaded with the first document) in a
// scrolling area, one below the other, two side by side or as a page
// preview; zooms (100 %, in and out, page width, page
// height), steps through the pages, turns selected pages, prints through the
// print dialog, and tells which page is current. The right mouse button
// selects and deselects the page under it. Detail drawing off renders text,
// pictures and lines without smoothing (faster on large drawings).
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QAbstractScrollArea>
#include <memory>

class QPrinter;

namespace mv::pdf {

class PdfPages;

enum class ZoomMode {
    Percent100,  // the page at its size on the screen
    Custom,      // after zooming in or out
    FitWidth,    // the widest page fills the width
    FitHeight,   // the tallest page fills the height
    TwoPages,    // two pages side by side fill the width
    Preview      // four pages a row fill the width
};

class PdfViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // --- the document ---------------------------------------------------------------
    // false (and nothing shown) when the file cannot be read
    bool load(const QString& file);
    void closeDocument();
    QString fileName() const { return m_file; }
    int pageCount() const;
    // the text of a page (0-based)
    QString pageText(int page) const;
    // the size of a page in points as it is shown (turned); invalid without
    QSizeF pageSizePoints(int page) const;

    // --- pages ----------------------------------------------------------------------
    // the current page (0-based, -1 without a document): the page at the
    // upper third of the view
    int currentPage() const { return m_current; }
    void goToPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    // --- zoom -----------------------------------------------------------------------
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }
    void zoomIn();
    void zoomOut();
    // screen pixels per point
    double zoomFactor() const { return m_zoom; }

    // --- selection and turning ----------------------------------------------------------
    QList<int> selectedPages() const;
    int selectedCount() const { return int(m_selected.size()); }
    void clearSelection();
    void selectPage(int page);
    // turns the selected pages by -90, 90 or 180 degrees
    void rotateSelected(int degrees);
    // degrees clockwise of a page: 0, 90, 180, 270
    int rotation(int page) const { return m_rotation.value(page, 0); }

    // --- look -------------------------------------------------------------------------
    void setBackground(const QColor& colour);
    QColor background() const { return m_background; }
    bool detailDrawing() const { return m_detail; }
    void setDetailDrawing(bool on);

    // --- printing -----------------------------------------------------------------------
    // prints the pages (the printer's page range when it has one) fitted on
    // its pages; false without a document or when the printer refuses
    bool print(QPrinter& printer);
    // the page set-up of the viewer's printer (its dialog)
    void printerSetup();
    // the print dialog for the viewer's printer, then the print; false when
    // cancelled or nothing was printed
    bool printWithDialog();
    QPrinter& printer();

    // a page as the viewer shows it (turned, with the detail setting)
    QImage renderPage(int page, const QSize& size);

signals:
    // the current page changed (1-based); also after loading and closing (0)
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void relayout();
    void updateCurrent();
    QRect pageRect(int page) const;    // in content coordinates
    int pageAt(const QPoint& viewportPos) const;
    int columns() const;

    std::unique_ptr<PdfPages> m_doc; // made with the first document
    std::unique_ptr<QPrinter> m_printer;
    QString m_file;
    ZoomMode m_mode = ZoomMode::FitHeight;
    double m_zoom = 1;
    QList<QRect> m_rects;
    QSize m_contentSize;
    int m_current = -1;
    QSet<int> m_selected;
    QHash<int, int> m_rotation;
    QHash<int, QImage> m_cache;
    QColor m_background = Qt::lightGray;
    bool m_detail = true;
};

} // namespace mv::pdf
