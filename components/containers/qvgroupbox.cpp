/*
 * Paints a group box entirely by hand: a filled, rounded frame whose top edge runs through the
 * middle of the caption line. The setters store a colour and ask for a repaint, and paintEvent
 * reads the stored values. The contents margins follow the font height, so a layout inside stays
 * clear of caption and frame.
 */
#include "components/containers/qvgroupbox.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace mv::comp {

TqvGroupBox::TqvGroupBox(QWidget* parent) : QGroupBox(parent)
{
    updateMargins();
}

TqvGroupBox::TqvGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    updateMargins();
}

void TqvGroupBox::SetBorderColor(TColor c)
{
    m_borderColor = c;
    update();
}

void TqvGroupBox::SetTitleFontColor(TColor c)
{
    m_titleFontColor = c;
    update();
}

TColor TqvGroupBox::Color() const
{
    if (m_color != clNone)
        return m_color;
    const QWidget* p = parentWidget();
    return FromQColor((p ? p : this)->palette().color(QPalette::Window));
}

void TqvGroupBox::SetColor(TColor c)
{
    m_color = c;
    update();
}

void TqvGroupBox::updateMargins()
{
    // room for the title line and the rounded frame
    const int h = QFontMetrics(font()).height();
    // With a font height of 16 the contents start 20 pixels below the top.
    setContentsMargins(6, h + 4, 6, 6);
}

void TqvGroupBox::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    // A new font changes the caption height that the top margin is computed from.
    if (e->type() == QEvent::FontChange)
        updateMargins();
}

void TqvGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int h = fm.height();
    const QColor colour = ToQColor(Color());
    QPainterPath path;
    // The half pixels centre the one-pixel line on a pixel row: with h = 16 the top edge lies at
    // 9.5 and the bottom edge at height() - 0.5.
    path.addRoundedRect(QRectF(0.5, h / 2 + 1 + 0.5, width() - 1, height() - (h / 2 + 1) - 1), 4, 4);
    p.fillPath(path, colour);
    p.setPen(ToQColor(m_borderColor));
    p.drawPath(path);
    const QString caption = title();
    if (!caption.isEmpty()) {
        const QString text = QLatin1Char(' ') + caption + QLatin1Char(' ');
        const int w = fm.horizontalAdvance(text);
        const int x = layoutDirection() == Qt::RightToLeft ? width() - w - 8 : 8;
        const QRect r(x, 0, w, h);
        // Painted after the frame, so that it covers the line behind the caption.
        p.fillRect(r, colour);
        p.setPen(ToQColor(m_titleFontColor));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

} // namespace mv::comp
