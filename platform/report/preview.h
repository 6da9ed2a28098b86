#pragma once
// The preview window of a rendered report: one page at a time with zoom,
// page navigation and, when allowed, a print button.
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace mv::report {

class Document;
class PreviewPage;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(std::shared_ptr<const Document> doc, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Document& document() const { return *m_doc; }
    int pageCount() const;
    // 0-based
    int currentPage() const { return m_page; }
    void setCurrentPage(int index);
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }

    // 1.0 = 100 % (the page in its real size on the screen)
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    // printing from the preview: the button is shown when a handler is set
    void setPrintHandler(std::function<void(PreviewWindow&)> handler);
    bool printAllowed() const { return bool(m_printHandler); }
    // what the print button does
    void print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Fit { None, Width, Page };
    void updateControls();
    void applyFit();
    double pixelsPerMm() const;

    std::shared_ptr<const Document> m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Page;
    std::function<void(PreviewWindow&)> m_printHandler;
    PreviewPage* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageOf = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_printButton = nullptr;
    bool m_updating = false;
};

} // namespace mv::report
