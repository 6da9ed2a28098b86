// Rich text in cells: plain text and drawing through the program's RTF reader.
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

#include "components/util/helpers.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtfparser.h"

namespace mv::comp {

bool IsRTFText(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString RTFToPlainText(const QString& rtf)
{
    return mv::richtext::rtfToPlainText(rtf, QStringLiteral("\r\n"));
}

void DrawRTFText(QWidget* grid, QPainter& canvas, const QRect& rect, const QString& rtf)
{
    Q_UNUSED(grid);
    QTextDocument text;
    text.setDocumentMargin(0);
    text.setDefaultFont(canvas.font());
    mv::richtext::setRtf(&text, rtf);
    const QRect area = rect.adjusted(5, 0, 0, 0);
    text.setTextWidth(area.width());
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.translate(area.topLeft());
    text.drawContents(&canvas, QRectF(0, 0, area.width(), area.height()));
    canvas.restore();
}

} // namespace mv::comp
