/*
 * Decides by the first and last visible characters whether a text is RTF, markup or plain, and
 * returns HTML for it.
 */
#include "platform/report/richtext.h"

#include <QTextDocument>

#include "platform/richtext/rtf.h"

namespace mv::report {

QString richTextToHtml(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("{\\rtf"))) {
        QTextDocument doc;
        mv::richtext::setRtf(&doc, text);
        return doc.toHtml();
    }
    if (trimmed.startsWith(u'<') && trimmed.endsWith(u'>'))
        return text;
    QString html = text.toHtmlEscaped();
    // The pair goes first; the single replacements below would otherwise turn one line end into
    // two breaks.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(u'\n', QLatin1String("<br>"));
    html.replace(u'\r', QLatin1String("<br>"));
    return html;
}

} // namespace mv::report
