#include "components/validation/qvcclasses.h"

namespace mv::comp {

// --- lines ----------------------------------------------------------------------------

TqvcLines::TqvcLines(TInfoPanel* panel) : QObject(panel), m_panel(panel)
{
    if (panel) {
        StoredLeft = panel->LineLeft();
        StoredTop = panel->LineTop();
        StoredRight = panel->LineRight();
        StoredBottom = panel->LineBottom();
    }
}

bool TqvcLines::Left() const { return m_panel ? m_panel->LineLeft() : StoredLeft; }
bool TqvcLines::Top() const { return m_panel ? m_panel->LineTop() : StoredTop; }
bool TqvcLines::Right() const { return m_panel ? m_panel->LineRight() : StoredRight; }
bool TqvcLines::Bottom() const { return m_panel ? m_panel->LineBottom() : StoredBottom; }

void TqvcLines::SetLeft(bool v)
{
    StoredLeft = v;
    if (m_panel)
        m_panel->SetLineLeft(v);
}

void TqvcLines::SetTop(bool v)
{
    StoredTop = v;
    if (m_panel)
        m_panel->SetLineTop(v);
}

void TqvcLines::SetRight(bool v)
{
    StoredRight = v;
    if (m_panel)
        m_panel->SetLineRight(v);
}

void TqvcLines::SetBottom(bool v)
{
    StoredBottom = v;
    if (m_panel)
        m_panel->SetLineBottom(v);
}

void TqvcLines::Assign(const QObject* source)
{
    const auto* other = qobject_cast<const TqvcLines*>(source);
    if (!other)
        return;
    SetLeft(other->Left());
    SetTop(other->Top());
    SetRight(other->Right());
    SetBottom(other->Bottom());
}

// --- appearance -------------------------------------------------------------------------

TqvcInfoPanelAppearance::TqvcInfoPanelAppearance(TInfoPanel* panel)
    : QObject(panel), m_panel(panel), m_lines(new TqvcLines(panel))
{
    m_lines->setParent(this);
    if (panel) {
        m_stored.Color = panel->Color();
        m_stored.InplaceBarColor = panel->InplaceBarColor();
        m_stored.LineColor = panel->LineColor();
        m_stored.SectionBoxColor1 = panel->SectionBoxColor1();
        m_stored.SectionBoxColor2 = panel->SectionBoxColor2();
        m_stored.SectionBoxColor3 = panel->SectionBoxColor3();
        m_stored.SideTitleColor = panel->SideTitleColor();
        m_stored.Gradient = panel->Gradient();
        m_stored.GradientInvert = panel->GradientInvert();
        m_stored.GradientMirrow = panel->GradientMirrow();
        m_stored.GradientOrientation = panel->GradientOrientation();
        m_stored.GradientWidth = panel->GradientWidth();
        m_stored.HeightTitlePanel = panel->HeightTitlePanel();
        m_stored.InplaceBarOrientation = panel->InplaceBarOrientation();
        m_stored.InplaceBarShowLine = panel->InplaceBarShowLine();
        m_stored.InplaceBarSize = panel->InplaceBarSize();
    }
}

#define MV_APPEARANCE_VALUE(Type, Name)                                  \
    Type TqvcInfoPanelAppearance::Name() const                           \
    {                                                                    \
        return m_panel ? m_panel->Name() : m_stored.Name;                \
    }                                                                    \
    void TqvcInfoPanelAppearance::Set##Name(Type v)                      \
    {                                                                    \
        m_stored.Name = v;                                               \
        if (m_panel)                                                     \
            m_panel->Set##Name(v);                                       \
    }

MV_APPEARANCE_VALUE(TColor, Color)
MV_APPEARANCE_VALUE(TColor, InplaceBarColor)
MV_APPEARANCE_VALUE(TColor, LineColor)
MV_APPEARANCE_VALUE(TColor, SectionBoxColor1)
MV_APPEARANCE_VALUE(TColor, SectionBoxColor2)
MV_APPEARANCE_VALUE(TColor, SectionBoxColor3)
MV_APPEARANCE_VALUE(TColor, SideTitleColor)
MV_APPEARANCE_VALUE(bool, Gradient)
MV_APPEARANCE_VALUE(bool, GradientInvert)
MV_APPEARANCE_VALUE(bool, GradientMirrow)
MV_APPEARANCE_VALUE(TGradientOrientation, GradientOrientation)
MV_APPEARANCE_VALUE(int, GradientWidth)
MV_APPEARANCE_VALUE(int, HeightTitlePanel)
MV_APPEARANCE_VALUE(TInplaceBarOrientation, InplaceBarOrientation)
MV_APPEARANCE_VALUE(bool, InplaceBarShowLine)
MV_APPEARANCE_VALUE(int, InplaceBarSize)

#undef MV_APPEARANCE_VALUE

void TqvcInfoPanelAppearance::Assign(const QObject* source)
{
    const auto* other = qobject_cast<const TqvcInfoPanelAppearance*>(source);
    if (!other || !other->m_panel || !m_panel)
        return;
    const TInfoPanel& from = *other->m_panel;
    m_panel->SetColor(from.Color());
    m_panel->SetInplaceBarColor(from.InplaceBarColor());
    m_panel->SetLineColor(from.LineColor());
    m_panel->SetSectionBoxColor1(from.SectionBoxColor1());
    m_panel->SetSectionBoxColor2(from.SectionBoxColor2());
    m_panel->SetSectionBoxColor3(from.SectionBoxColor3());
    m_panel->SetSideTitleColor(from.SideTitleColor());
}

void TqvcInfoPanelAppearance::ApplyTo(TInfoPanel* panel) const
{
    if (!panel)
        return;
    panel->SetLineLeft(m_lines->StoredLeft);
    panel->SetLineTop(m_lines->StoredTop);
    panel->SetLineRight(m_lines->StoredRight);
    panel->SetLineBottom(m_lines->StoredBottom);
    panel->SetColor(m_stored.Color);
    panel->SetInplaceBarColor(m_stored.InplaceBarColor);
    panel->SetLineColor(m_stored.LineColor);
    panel->SetSectionBoxColor1(m_stored.SectionBoxColor1);
    panel->SetSectionBoxColor2(m_stored.SectionBoxColor2);
    panel->SetSectionBoxColor3(m_stored.SectionBoxColor3);
    panel->SetSideTitleColor(m_stored.SideTitleColor);
    panel->SetGradient(m_stored.Gradient);
    panel->SetGradientMirrow(m_stored.GradientMirrow);
    panel->SetGradientOrientation(m_stored.GradientOrientation);
    panel->SetGradientWidth(m_stored.GradientWidth);
    panel->SetHeightTitlePanel(m_stored.HeightTitlePanel);
    panel->SetInplaceBarOrientation(m_stored.InplaceBarOrientation);
    panel->SetInplaceBarShowLine(m_stored.InplaceBarShowLine);
    panel->SetInplaceBarSize(m_stored.InplaceBarSize);
}

} // namespace mv::comp
