/*
 * Saves pen settings and reports a real change through OnChange; an equal value returns early.
 */
#include "components/timegrid/sslinestyle.h"

void TssLineStyle::SetStyle(Qt::PenStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    changed();
}

void TssLineStyle::SetWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    changed();
}

void TssLineStyle::SetColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    changed();
}

QPen TssLineStyle::Pen() const
{
    QPen pen(m_color);
    pen.setStyle(m_style);
    // Width() may hold a negative number; the pen gets 0 instead.
    pen.setWidth(m_width < 0 ? 0 : m_width);
    return pen;
}

void TssLineStyle::changed()
{
    if (OnChange)
        OnChange();
}
