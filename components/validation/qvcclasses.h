#pragma once
// The small shared classes of the input-control family: the result that
// validation fills, a persistent base that knows its control, the object a
// combo-box item may carry, and the appearance record through which a
// composite panel exposes the look of its inner section panel.
#include <QObject>
#include <QPointer>
#include <QString>

#include "components/infopanel/infopanel.h"

namespace mv::comp {

class TqvValidateResult {
public:
    bool Valid = true;
    QString Text;

    void Reset()
    {
        Valid = true;
        Text.clear();
    }
    QString GetText() const { return Text; }
    // text := text + CR LF + line (so the first line also begins with CR LF)
    void AddText(const QString& line) { Text += QStringLiteral("\r\n") + line; }
};

// A persistent object that belongs to a control and names it as its owner.
class TqvPersistent : public QObject {
    Q_OBJECT
public:
    explicit TqvPersistent(QObject* control) : QObject(control), m_control(control) {}
    QObject* GetOwner() const { return m_control; }

private:
    QPointer<QObject> m_control;
};

// Data an item of a combo box may carry; the combo box owns it.
class TqvValueObject : public QObject {
    Q_OBJECT
public:
    explicit TqvValueObject(QObject* parent = nullptr) : QObject(parent) {}
    QVariant Value;
};

// The four border lines of the panel: writers set the panel's lines at once,
// readers give the panel's current state.
class TqvcLines : public QObject {
    Q_OBJECT
public:
    explicit TqvcLines(TInfoPanel* panel);

    bool Left() const;
    void SetLeft(bool v);
    bool Top() const;
    void SetTop(bool v);
    bool Right() const;
    void SetRight(bool v);
    bool Bottom() const;
    void SetBottom(bool v);
    // only from another TqvcLines: the four flags through the writers
    void Assign(const QObject* source);

    // the stored copies
    bool StoredLeft = false, StoredTop = false, StoredRight = false, StoredBottom = true;

private:
    QPointer<TInfoPanel> m_panel;
};

// The look of a composite panel's inner section panel as one property.
class TqvcInfoPanelAppearance : public QObject {
    Q_OBJECT
public:
    explicit TqvcInfoPanelAppearance(TInfoPanel* panel);

    TInfoPanel* Panel() const { return m_panel; }
    TqvcLines& Lines() { return *m_lines; }

    TColor Color() const;
    void SetColor(TColor v);
    TColor InplaceBarColor() const;
    void SetInplaceBarColor(TColor v);
    TColor LineColor() const;
    void SetLineColor(TColor v);
    TColor SectionBoxColor1() const;
    void SetSectionBoxColor1(TColor v);
    TColor SectionBoxColor2() const;
    void SetSectionBoxColor2(TColor v);
    TColor SectionBoxColor3() const;
    void SetSectionBoxColor3(TColor v);
    TColor SideTitleColor() const;
    void SetSideTitleColor(TColor v);
    bool Gradient() const;
    void SetGradient(bool v);
    bool GradientInvert() const;
    void SetGradientInvert(bool v);
    bool GradientMirrow() const;
    void SetGradientMirrow(bool v);
    TGradientOrientation GradientOrientation() const;
    void SetGradientOrientation(TGradientOrientation v);
    int GradientWidth() const;
    void SetGradientWidth(int v);
    int HeightTitlePanel() const;
    void SetHeightTitlePanel(int v);
    TInplaceBarOrientation InplaceBarOrientation() const;
    void SetInplaceBarOrientation(TInplaceBarOrientation v);
    bool InplaceBarShowLine() const;
    void SetInplaceBarShowLine(bool v);
    int InplaceBarSize() const;
    void SetInplaceBarSize(int v);

    // only from another appearance record: its panel's seven colours onto
    // this panel (gradient, sizes and lines stay)
    void Assign(const QObject* source);
    // the stored copies onto another panel: lines, colours, gradient, title
    // height, in-place bar
    void ApplyTo(TInfoPanel* panel) const;

private:
    struct Stored {
        TColor Color = clBtnFace, InplaceBarColor = RGBColor(204, 217, 227), LineColor = RGBColor(58, 86, 107);
        TColor SectionBoxColor1 = 0, SectionBoxColor2 = 0, SectionBoxColor3 = 0;
        TColor SideTitleColor = RGBColor(124, 158, 184);
        bool Gradient = true, GradientInvert = false, GradientMirrow = false;
        TGradientOrientation GradientOrientation = TGradientOrientation::goHorizontal;
        int GradientWidth = 150, HeightTitlePanel = 20;
        TInplaceBarOrientation InplaceBarOrientation = TInplaceBarOrientation::ibo_None;
        bool InplaceBarShowLine = false;
        int InplaceBarSize = 30;
    } m_stored;
    QPointer<TInfoPanel> m_panel;
    TqvcLines* m_lines;
};

} // namespace mv::comp
