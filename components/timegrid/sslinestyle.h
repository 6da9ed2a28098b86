#pragma once
// Pen of the time grid's cell borders: style, width and colour. Every change
// calls OnChange, through which the owning control repaints.
#include <QColor>
#include <QPen>
#include <functional>

class TssLineStyle {
public:
    Qt::PenStyle Style() const { return m_style; }
    void SetStyle(Qt::PenStyle style);
    int Width() const { return m_width; }
    void SetWidth(int width);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    // The pen to draw with (never cosmetic-scaled: width in pixels).
    QPen Pen() const;

    std::function<void()> OnChange;

private:
    void changed();

    Qt::PenStyle m_style = Qt::SolidLine;
    int m_width = 1;
    QColor m_color = Qt::black;
};
