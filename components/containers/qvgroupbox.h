#pragma once
// TqvGroupBox: a group box with a rounded border and its own border and
// title colours.
#include <QGroupBox>

#include "components/util/colors.h"

namespace mv::comp {

class TqvGroupBox : public QGroupBox {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvGroupBox")
public:
    explicit TqvGroupBox(QWidget* parent = nullptr);
    explicit TqvGroupBox(const QString& caption, QWidget* parent = nullptr);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor c);
    TColor TitleFontColor() const { return m_titleFontColor; }
    void SetTitleFontColor(TColor c);
    // the control's colour (the parent's when not set)
    TColor Color() const;
    void SetColor(TColor c);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void updateMargins();
    TColor m_borderColor = RGBColor(58, 86, 107);
    TColor m_titleFontColor = RGBColor(58, 86, 107);
    TColor m_color = clNone;
};

} // namespace mv::comp
