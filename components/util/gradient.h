#pragma once
// TGradient fills a rectangle with a colour gradient (grid title and footer
// bands, progress columns); TwowTransparentPanel is a panel without a
// background of its own (the grid's in-place editors sit on one).
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "components/util/colors.h"

class QPainter;

namespace mv::comp {

enum class TGradientOrientation { goNone, goVertical, goHorizontal, goVerticalMirror, goHorizontalMirror };

class TGradient : public QObject {
    Q_OBJECT
public:
    // grid: the control repainted by every change (none for progress columns)
    explicit TGradient(QWidget* grid = nullptr, QObject* parent = nullptr);

    TGradientOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TGradientOrientation v);
    TColor Color1() const { return m_color1; }
    void SetColor1(TColor v);
    TColor Color2() const { return m_color2; }
    void SetColor2(TColor v);
    bool SwapColors() const { return m_swap; }
    void SetSwapColors(bool v);

    // copies all four values without repainting
    void Assign(const TGradient& source);

    // fills the rectangle; goNone uses the canvas's current brush
    void Draw(QPainter& canvas, const QRect& rect) const;

    // the colour at step i of a run of length len (for tests and callers
    // that draw a band themselves)
    QColor StepColor(int i, int len) const;

private:
    void changed();

    QPointer<QWidget> m_grid;
    TGradientOrientation m_orientation = TGradientOrientation::goNone;
    TColor m_color1 = clBlack;
    TColor m_color2 = clBlack;
    bool m_swap = false;
};

class TwowTransparentPanel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowTransparentPanel")
public:
    explicit TwowTransparentPanel(QWidget* parent = nullptr);
    Q_INVOKABLE virtual QString className() const { return QStringLiteral("TwowTransparentPanel"); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace mv::comp
