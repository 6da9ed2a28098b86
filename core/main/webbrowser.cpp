/*
 * Shows a local page's content in the text view and turns an address it does not read as a file
 * into a clickable link. Navigate stores the address and Refresh uses it again; both end in laden,
 * which reads the file anew on each call and then reports through OnDocumentComplete.
 */
#include "core/main/webbrowser.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/win/files.h"
#include "platform/win/shell.h"

TWebBrowser::TWebBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Otherwise QTextBrowser would follow a clicked link itself and replace the page.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // links leave for the desktop's handler; only addresses and documents
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
            || url.scheme() == QLatin1String("mailto"))
            mv::win::shellLauncher().openUrl(url);
    });
}

void TWebBrowser::Navigate(const QString& adresse)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return;
    m_adresse = a;
    laden();
}

void TWebBrowser::Refresh()
{
    if (!m_adresse.isEmpty())
        laden();
}

void TWebBrowser::SetRahmen(bool mitRahmen)
{
    m_rahmen = mitRahmen;
    setFrameShape(mitRahmen ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TWebBrowser::laden()
{
    const QUrl url = QUrl::fromUserInput(m_adresse);
    QString datei;
    if (url.isLocalFile())
        datei = url.toLocalFile();
    else if (!m_adresse.contains(QLatin1String("://")))
        datei = m_adresse;
    if (!datei.isEmpty()) {
        QFile f(mv::win::localPath(datei));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhalt = f.readAll();
            // Set before the content, so that relative images and styles are found beside the
            // page.
            setSearchPaths({QFileInfo(f.fileName()).absolutePath()});
            if (Qt::mightBeRichText(QString::fromUtf8(inhalt.left(512))))
                setHtml(QString::fromUtf8(inhalt));
            else
                setPlainText(QString::fromUtf8(inhalt));
        } else {
            clear();
        }
    } else {
        const QString e = m_adresse.toHtmlEscaped();
        setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(e));
    }
    // Reached after a failed load too, when the view has just been cleared.
    if (OnDocumentComplete)
        OnDocumentComplete(*this);
}
