#pragma once
// TqvNoteBook: a page control without tabs. Exactly one page shows; the form
// switches pages in code (ActivePage, ActivePageIndex, SelectNextPage) or the
// user with Ctrl+Tab / Ctrl+Shift+Tab.
//
//   auto* nb = new TqvNoteBook(panel);
//   auto* daten = new TqvNotebookPage(nb);   // joins the notebook's pages
//   auto* filter = new TqvNotebookPage(nb);
//   nb->SetActivePage(filter);
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "components/util/colors.h"
#include "components/util/imagelist.h"

namespace mv::comp {

class TqvCustomNoteBook;

class TqvNotebookPage : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvNotebookPage")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    // joins the notebook's page list (none: a loose page)
    explicit TqvNotebookPage(TqvCustomNoteBook* notebook = nullptr);
    ~TqvNotebookPage() override;

    TqvCustomNoteBook* NoteBook() const { return m_notebook; }
    // leaves the old notebook's list and joins the new one's
    void SetNoteBook(TqvCustomNoteBook* notebook);
    // makes the page the active page of its notebook
    void Activate();

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& v) { m_caption = v; }
    int Data = 0;
    int ImageIndex = -1;
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool v);
    // the page may be chosen by SelectNextPage (a hidden page is skipped);
    // the page's widget visibility only tells which page is active
    bool PageVisible() const { return m_pageVisible; }
    void SetPageVisible(bool v) { m_pageVisible = v; }
    // position in the page list; beyond the last raises "Notebook-Sheet Index-Fehler"
    int PageOrderIndex() const;
    void SetPageOrderIndex(int index);

    std::function<void(TqvNotebookPage&)> OnEnter, OnExit, OnResize;
    std::function<void(TqvNotebookPage& sheet)> OnDestroy;
    // kept with the form; never raised
    std::function<void(TqvNotebookPage& sheet, bool& canClose)> OnQueryClosePage;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class TqvCustomNoteBook;
    TqvCustomNoteBook* m_notebook = nullptr;
    QString m_caption;
    TColor m_color = clBtnFace;
    bool m_parentColor = true;
    bool m_pageVisible = true;
};

class TqvCustomNoteBook : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvCustomNoteBook")
public:
    enum class TBorderStyle { bsNone, bsSingle };

    explicit TqvCustomNoteBook(QWidget* parent = nullptr);
    ~TqvCustomNoteBook() override;

    QString About() const { return QStringLiteral("Version 1.1"); }
    TqvNotebookPage* ActivePage() const { return m_active; }
    void SetActivePage(TqvNotebookPage* page);
    // -1 without an active page
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    int PageCount() const { return int(m_pages.size()); }
    TqvNotebookPage* Page(int index) const;
    const QList<TqvNotebookPage*>& Pages() const { return m_pages; }
    void SelectNextPage(bool forward);
    TqvNotebookPage* FindNextPage(TqvNotebookPage* page, bool forward) const;
    // every page laid out once (first, last, first, the active one), silently
    void RefreshPages();
    // activates the page that holds the control
    void ShowControl(QWidget* control);

    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle s);
    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* list);

    std::function<void(TqvCustomNoteBook&, int newPageIndex, bool& allowChange)> OnPageChanging;
    std::function<void(TqvCustomNoteBook&)> OnPageChanged;
    std::function<void(TqvCustomNoteBook&)> OnResize;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    friend class TqvNotebookPage;
    void insertPage(TqvNotebookPage* page);
    void removePage(TqvNotebookPage* page);
    void movePage(TqvNotebookPage* page, int index);
    void placePage(TqvNotebookPage* page);

    QList<TqvNotebookPage*> m_pages;
    TqvNotebookPage* m_active = nullptr;
    TColor m_color = clBtnFace;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;
    QPointer<TImageList> m_images;
    bool m_silent = false;
    bool m_destroying = false;
};

class TqvNoteBook : public TqvCustomNoteBook {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvNoteBook")
public:
    using TqvCustomNoteBook::TqvCustomNoteBook;
};

} // namespace mv::comp
