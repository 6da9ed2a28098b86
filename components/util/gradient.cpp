#include "components/util/gradient.h"

#include <QPainter>
#include <cmath>

#include "platform/vcl/messages.h"

namespace mv::comp {

TGradient::TGradient(QWidget* grid, QObject* parent) : QObject(parent), m_grid(grid) {}

void TGradient::changed()
{
    if (m_grid)
        m_grid->update();
}

void TGradient::SetOrientation(TGradientOrientation v) { m_orientation = v; changed(); }
void TGradient::SetColor1(TColor v) { m_color1 = v; changed(); }
void TGradient::SetColor2(TColor v) { m_color2 = v; changed(); }
void TGradient::SetSwapColors(bool v) { m_swap = v; changed(); }

void TGradient::Assign(const TGradient& source)
{
    m_orientation = source.m_orientation;
    m_color1 = source.m_color1;
    m_color2 = source.m_color2;
    m_swap = source.m_swap;
}

QColor TGradient::StepColor(int i, int len) const
{
    TColor s = ColorToRGB(m_color1), e = ColorToRGB(m_color2);
    if (m_swap)
        std::swap(s, e);
    if (len <= 0)
        return ToQColor(s);
    auto step = [i, len](int a, int b) {
        return std::clamp(int(std::nearbyint(a + double(i) * double(b - a) / double(len))), 0, 255);
    };
    return QColor(step(GetRValue(s), GetRValue(e)), step(GetGValue(s), GetGValue(e)),
                  step(GetBValue(s), GetBValue(e)));
}

void TGradient::Draw(QPainter& canvas, const QRect& rect) const
{
    try {
        canvas.save();
        canvas.setPen(Qt::NoPen);
        const int left = rect.left(), top = rect.top();
        const int width = rect.width(), height = rect.height();
        switch (m_orientation) {
        case TGradientOrientation::goNone:
            canvas.fillRect(rect, canvas.brush());
            break;
        case TGradientOrientation::goVertical:
            for (int i = 0; i < height; ++i)
                canvas.fillRect(QRect(left, top + i, width, 1), StepColor(i, height));
            break;
        case TGradientOrientation::goHorizontal:
            for (int i = 0; i < width; ++i)
                canvas.fillRect(QRect(left + i, top, 1, height), StepColor(i, width));
            break;
        case TGradientOrientation::goVerticalMirror: {
            if (height <= 0)
                break;
            const int n = int(std::nearbyint(height / 3.0));
            const int bottom = top + height;
            for (int i = 0; i <= n; ++i) {
                const QColor c = StepColor(3 * i, height);
                canvas.fillRect(QRect(left, top + i, width, 1), c);
                canvas.fillRect(QRect(left, bottom - i - 1, width, 1), c);
            }
            if (bottom - n > top + n)
                canvas.fillRect(QRect(left, top + n, width, bottom - n - (top + n)), StepColor(3 * n, height));
            break;
        }
        case TGradientOrientation::goHorizontalMirror: {
            if (width <= 0)
                break;
            const int n = int(std::nearbyint(width / 3.0));
            const int right = left + width;
            for (int i = 0; i <= n; ++i) {
                const QColor c = StepColor(3 * i, width);
                canvas.fillRect(QRect(left + i, top, 1, height), c);
                canvas.fillRect(QRect(right - i - 1, top, 1, height), c);
            }
            if (right - n > left + n)
                canvas.fillRect(QRect(left + n, top, right - n - (left + n), height), StepColor(3 * n, width));
            break;
        }
        }
        canvas.restore();
    } catch (const std::exception& e) {
        canvas.restore();
        mv::vcl::showMessage(QString::fromLocal8Bit(e.what()));
    }
}

TwowTransparentPanel::TwowTransparentPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

} // namespace mv::comp
