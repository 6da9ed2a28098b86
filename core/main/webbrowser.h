#pragma once
// TWebBrowser: the browser panes of the main window's news area and of the
// welcome window. Pages in files (a path or a "file:" address) are shown
// here; an internet address is offered as a link that opens in the desktop's
// browser, and the page view keeps the address. A page that cannot be
// loaded stays empty; errors are never raised.
#include <QTextBrowser>

class TWebBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget* parent = nullptr);

    // navigates to the address (trimmed; empty: nothing)
    void Navigate(const QString& adresse);
    // the address last navigated to
    QString LocationURL() const { return m_adresse; }
    // loads the page again, ignoring what was kept of it
    void Refresh();
    // a page is loaded (the document of the browser)
    bool HatDokument() const { return !m_adresse.isEmpty(); }
    // the border of the page's body
    void SetRahmen(bool mitRahmen);
    bool Rahmen() const { return m_rahmen; }

    // a completed load of a page
    std::function<void(TWebBrowser&)> OnDocumentComplete;

private:
    void laden();
    QString m_adresse;
    bool m_rahmen = true;
};
