#pragma once
// The PDF preview of the mail windows: the document area's viewer window
// (IPdfVorschau), embedded without a frame into a panel of the window.
#include <QPointer>
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

class TPdfVorschau {
public:
    // Owner owns the viewer
    explicit TPdfVorschau(QWidget* Owner);

    // closes the shown document and shows Datei; the first call embeds the
    // viewer into Panel. True when the file is now shown.
    bool zeigen(QWidget* Panel, const QString& Datei);
    // closes the shown document (nothing when no viewer was made yet)
    void schliessen();
    // the viewer, made on the first zeigen (null before and without it)
    mv::vcl::Form* viewer() const { return m_viewer; }

private:
    QWidget* m_owner;
    QPointer<mv::vcl::Form> m_viewer;
};
