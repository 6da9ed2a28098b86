/*
 * Implements a panel widget whose type decides its presets, its client area, its reaction to
 * clicks and the state it stores. Setters change a field and then queue a repaint or, where the
 * inner area is affected, call realign(), which renews the contents margins and docks the child
 * panels. Panels find each other through the Qt parent chain: a resized child lets its parent dock
 * again, and a container box folds its sections away. Once a form has been read,
 * InfoPanelsLoaded() restores stored state and ends the silent phase; the destructor saves the
 * state of splitters and movable boxes.
 */
#include "components/infopanel/infopanel.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMouseEvent>
#include <QToolTip>

#include "components/util/imagelist.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/workstation.h"

namespace mv::comp {

namespace {

// Shared by all panels and created on first use. An empty string means that no folder was set and
// the application's own folder applies.
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

// Shared by all panels. An empty function means that the network interfaces are examined instead.
std::function<bool()>& onlineFunction()
{
    static std::function<bool()> f;
    return f;
}

// any network interface besides the loopback that is up
bool systemOnline()
{
    // Linux lists its network interfaces in this directory, one entry each. If it does not exist,
    // the list is empty and the result is offline.
    QDir net(QStringLiteral("/sys/class/net"));
    const QStringList names = net.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        if (name == QLatin1String("lo"))
            continue;
        // The kernel ends the state with a line break, hence the trimming before the comparison.
        // States other than "up", such as "down" or "unknown", do not count as online.
        QFile state(net.filePath(name + QStringLiteral("/operstate")));
        if (state.open(QIODevice::ReadOnly) && state.readAll().trimmed() == "up")
            return true;
    }
    return false;
}

QFont makeFont(const QString& family, int pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Name of the dynamic property that keeps the German text of a menu entry. A renewed translation
// starts from it and not from the text already translated.
const char* const kGermanProperty = "_mvGermanText";

} // namespace

// The numeric value of the type is the index into the table, so names and enumeration have to be
// kept in the same order, and a new type needs its entry here.
QString PanelTypName(TPanelTyp t)
{
    static const char* const names[] = {
        "ptUnKnown", "ptStaticPanel", "ptDynamicPanel", "ptHeadLinePanel", "ptBorderPanel",
        "ptSubPanel", "ptWindowFooterPanel", "ptSplitterPanel", "ptFramePanel", "ptTitlePanel",
        "ptContainerBoxPanel", "ptSectionBoxPanel", "ptTextBoxPanel", "ptContextHelpPanel", "ptButtonPanel"};
    return QString::fromLatin1(names[int(t)]);
}

QString PanelStatusName(TPanelStatus s)
{
    return s == TPanelStatus::psExpanded ? QStringLiteral("psExpanded") : QStringLiteral("psCollapsed");
}

// --- construction ------------------------------------------------------------------

TInfoPanel::TInfoPanel(QWidget* parent) : QWidget(parent)
{
    m_titleFont = makeFont(QStringLiteral("Verdana"), 9, true, true);
    m_sideTitleFont = makeFont(QStringLiteral("Tahoma"), 14, true, false);
    resize(185, 80);
    // The panel takes no keyboard focus; mouse tracking delivers moves without a pressed button,
    // which the hover states depend on.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so the paint code has to fill the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A hidden widget gets its resize event only when it is shown, so the margins are computed
    // here for the time until then.
    updateClientMargins();
}

TInfoPanel::~TInfoPanel()
{
    // BeforeDestruction
    try {
        // The form may already be partly destroyed at this point. SaveState() therefore relies on
        // the form's class name remembered by LoadState() and does not look for the form again. No
        // exception may leave a destructor, hence the catch.
        SaveState();
    } catch (...) {
        // a store that cannot be written must not stop the form from closing
    }
    OnqvTranslateLanguage = nullptr;
    // Only a menu that belongs to this panel is deleted; a menu with another parent is left to its
    // owner.
    if (m_popup && m_popup->parent() == this)
        delete m_popup;
}

// --- program folder, online state ---------------------------------------------------

void TInfoPanel::SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

// The folder set by SetProgramFolder() has priority. ShowHelpPage() looks for the ini file below
// the result.
QString TInfoPanel::ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void TInfoPanel::SetOnlineStateFunction(std::function<bool()> f)
{
    onlineFunction() = std::move(f);
}

bool TInfoPanel::IsOnline()
{
    // An installed function replaces the check of the interfaces completely; its answer is not
    // combined with it.
    return onlineFunction() ? onlineFunction()() : systemOnline();
}

// --- small helpers ------------------------------------------------------------------------

void TInfoPanel::repaintNow()
{
    // The paint is merely queued, so several setters in a row lead to one repaint.
    update();
}

void TInfoPanel::realign()
{
    // The margins have to come first, because AlignControls() docks the children inside
    // contentsRect().
    updateClientMargins();
    AlignControls();
    update();
}

TInfoPanel* TInfoPanel::parentPanel() const
{
    // The result is null without a parent and also when the parent is some other widget.
    return qobject_cast<TInfoPanel*>(parentWidget());
}

// Finds the colour that a panel with ParentColor shows. If the parent is a panel that takes over
// its parent's colour as well, Color() leads on up the chain; a panel without a parent gets the
// button face colour.
TColor TInfoPanel::resolvedParentColor() const
{
    QWidget* p = parentWidget();
    if (!p)
        return clBtnFace;
    if (auto* panel = qobject_cast<TInfoPanel*>(p))
        return panel->Color();
    const QVariant declared = p->property("Color");
    // The second condition admits declared properties alone. A dynamic property that happens to be
    // called "Color" is ignored, and the palette decides.
    if (declared.isValid() && p->metaObject()->indexOfProperty("Color") >= 0)
        return TColor(declared.toInt());
    return FromQColor(p->palette().color(p->backgroundRole()));
}

QString TInfoPanel::TranslateText(const QString& german) const
{
    if (!OnqvTranslateLanguage)
        return german;
    QString result;
    OnqvTranslateLanguage(const_cast<TInfoPanel&>(*this), german, QString(), result);
    // A blank answer counts as not translated, so a missing entry shows the German text instead of
    // an empty one.
    return result.trimmed().isEmpty() ? german : result;
}

// --- role and preset -------------------------------------------------------------------------

void TInfoPanel::SetPanelTyp(TPanelTyp t)
{
    // the type alone; presets are the form designer's business and, at run
    // time, ApplyPanelTypDefaults
    m_panelTyp = t;
    // MoveBox may be set only on container boxes. SetMoveBox() keeps the same rule from the other
    // side.
    if (t != TPanelTyp::ptContainerBoxPanel)
        m_moveBox = false;
    checkTopSection();
    realign();
}

// Cursor, hint and link flag are switched together. The flag decides whether the help picture
// reacts to the mouse and whether a configured help page may be opened.
void TInfoPanel::helpLinkOn(bool on)
{
    m_helpLinkCursor = on ? Qt::PointingHandCursor : Qt::ArrowCursor;
    m_showHelpLinkHint = on;
    m_isHelpLink = on;
}

void TInfoPanel::noPictures()
{
    // An index of -1 means that there is no picture from the image list.
    m_imageListIndex = -1;
    m_showStandardImage = false;
    m_leftBitmapVisible = false;
}

// Only the top position in the expanded state differs between the types; the other three positions
// are 5.
void TInfoPanel::leftPicturesAt(int top)
{
    m_leftBitmapTop = top;
    m_leftBitmapLeft = 5;
    m_leftBitmapCollapsedTop = 5;
    m_leftBitmapCollapsedLeft = 5;
}

void TInfoPanel::titleFontSmall()
{
    m_titleFont = makeFont(QStringLiteral("MS Sans Serif"), 8, true, false);
    m_titleFontColor = RGBColor(58, 86, 107);
}

void TInfoPanel::textsCleared()
{
    m_caption.clear();
    m_title.clear();
    m_sideTitle.clear();
}

// Gives the panel the look of a type. The fields are mostly written directly and not through the
// setters, so that repaint and docking happen once at the end. A case sets just what matters to
// its type; fields it does not mention keep their former values.
void TInfoPanel::ApplyPanelTypDefaults(TPanelTyp t)
{
    m_panelTyp = t;
    if (t != TPanelTyp::ptContainerBoxPanel)
        m_moveBox = false;
    // The order is top, bottom, left, right, so lines(false, true, false, false) leaves the bottom
    // line alone.
    auto lines = [this](bool top, bool bottom, bool left, bool right) {
        m_lineTop = top;
        m_lineBottom = bottom;
        m_lineLeft = left;
        m_lineRight = right;
    };
    auto sections = [this](TColor a, TColor b, TColor c) {
        m_sectionBoxColor[0] = a;
        m_sectionBoxColor[1] = b;
        m_sectionBoxColor[2] = c;
    };
    auto ownColor = [this](TColor c) {
        m_color = c;
        // Without this, Color() would still return the parent's colour and the one just set would
        // not show.
        m_parentColor = false;
    };
    auto parentColorAndSideTitle = [this] {
        // The flag has to be set first, because Color() then yields the parent's colour. The side
        // title gets a copy, which does not follow when the parent changes its colour later.
        m_parentColor = true;
        m_sideTitleColor = Color();
    };
    auto offsets = [this](int bitmapTop, int top, int bottom, int left, int right) {
        m_offsetBitmapTop = bitmapTop;
        m_offsetTextTop = top;
        m_offsetTextBottom = bottom;
        m_offsetTextLeft = left;
        m_offsetTextRight = right;
    };
    auto gradient = [this](TGradientOrientation o) {
        m_gradient = true;
        m_gradientOrientation = o;
        m_gradientWidth = 150;
    };
    auto leftTextNoImage = [this](bool wordWrap) {
        m_wordWrap = wordWrap;
        m_alignment = TTextAlignment::taLeftJustify;
        m_imageListIndex = -1;
        m_showStandardImage = false;
    };
    auto sideTitleFont = [this] {
        m_sideTitleFont = makeFont(QStringLiteral("Tahoma"), 14, true, false);
        m_sideTitleFontColor = clWhite;
    };

    switch (t) {
    case TPanelTyp::ptUnKnown:
        break;
    case TPanelTyp::ptStaticPanel:
    case TPanelTyp::ptDynamicPanel:
        // Written directly so that the SetPanelStatus() call at the end of this case finds a
        // difference and really collapses a dynamic panel. For a static panel that call returns at
        // once, and the panel stays expanded.
        m_panelStatus = TPanelStatus::psExpanded;
        m_borderWidth = 1;
        ownColor(RGBColor(204, 217, 227));
        gradient(TGradientOrientation::goHorizontal);
        helpLinkOn(true);
        m_lineColor = RGBColor(58, 86, 107);
        offsets(30, 30, 10, 35, 50);
        m_sideTitleColor = RGBColor(124, 158, 184);
        sections(RGBColor(245, 249, 250), RGBColor(204, 217, 227), RGBColor(245, 249, 250));
        lines(false, true, false, false);
        sideTitleFont();
        m_sideTitleOffsetLeft = 5;
        m_titleFont = makeFont(QStringLiteral("Verdana"), 9, true, true);
        m_titleFontColor = RGBColor(45, 66, 81);
        leftPicturesAt(30);
        m_wordWrap = true;
        m_alignment = TTextAlignment::taLeftJustify;
        m_showStandardImage = true;
        // outside the designer the panel then collapses (dynamic panels)
        SetPanelStatus(TPanelStatus::psCollapsed);
        break;
    case TPanelTyp::ptHeadLinePanel:
        m_borderWidth = 1;
        ownColor(RGBColor(245, 249, 250));
        gradient(TGradientOrientation::goVertical);
        helpLinkOn(false);
        m_layout = TTextLayout::tlCenter;
        textsCleared();
        offsets(2, 2, 0, 5, 0);
        m_sideTitleColor = RGBColor(204, 217, 227);
        lines(true, true, false, false);
        titleFontSmall();
        leftPicturesAt(5);
        sections(RGBColor(245, 249, 250), RGBColor(204, 217, 227), RGBColor(245, 249, 250));
        leftTextNoImage(false);
        break;
    case TPanelTyp::ptSubPanel:
    case TPanelTyp::ptWindowFooterPanel:
        m_borderWidth = 1;
        ownColor(RGBColor(204, 217, 227));
        gradient(TGradientOrientation::goHorizontal);
        helpLinkOn(false);
        m_lineColor = RGBColor(58, 86, 107);
        offsets(5, 5, 10, 35, 50);
        m_sideTitleColor = RGBColor(124, 158, 184);
        sections(RGBColor(245, 249, 250), RGBColor(204, 217, 227), RGBColor(245, 249, 250));
        lines(true, false, false, false);
        sideTitleFont();
        m_sideTitleOffsetLeft = 5;
        leftPicturesAt(5);
        textsCleared();
        leftTextNoImage(true);
        break;
    case TPanelTyp::ptTitlePanel:
        m_borderWidth = 0;
        ownColor(RGBColor(245, 249, 250));
        gradient(TGradientOrientation::goVertical);
        helpLinkOn(false);
        offsets(2, 2, 0, 5, 0);
        m_offsetTitleTop = 4;
        m_offsetTitleBottom = 4;
        m_layout = TTextLayout::tlCenter;
        m_sideTitleColor = RGBColor(204, 217, 227);
        lines(true, true, false, false);
        titleFontSmall();
        m_sideTitle.clear();
        m_title.clear();
        leftPicturesAt(5);
        sections(RGBColor(245, 249, 250), RGBColor(204, 217, 227), RGBColor(245, 249, 250));
        leftTextNoImage(false);
        break;
    case TPanelTyp::ptContainerBoxPanel:
        m_borderWidth = 5;
        // Kept equal to the border above, so that unfolding has a matching width to return to.
        m_borderBeforeFold = 5;
        m_containerBorder = 0;
        ownColor(RGBColor(58, 86, 107));
        m_sideTitleColor = RGBColor(58, 86, 107);
        m_gradient = false;
        helpLinkOn(false);
        m_lineColor = RGBColor(58, 86, 107);
        lines(false, false, false, false);
        m_caption.clear();
        m_title.clear();
        sideTitleFont();
        noPictures();
        // Turns off both stores as part of the preset, after which LoadState() and SaveState()
        // return at once. Saving has to be enabled after the preset, not before it.
        DisableStateSaving();
        break;
    case TPanelTyp::ptSectionBoxPanel:
        // Assigned without SetAlign(), so the parent is not asked to dock here; the new side takes
        // effect the next time it does.
        m_align = TAlign::alTop;
        m_borderWidth = 1;
        m_containerBorder = 5;
        parentColorAndSideTitle();
        m_lineColor = RGBColor(248, 251, 252);
        sections(RGBColor(223, 232, 238), RGBColor(245, 249, 250), RGBColor(124, 158, 184));
        m_gradient = true;
        helpLinkOn(false);
        lines(true, true, true, true);
        m_offsetTitleTop = 3;
        m_offsetTitleBottom = 3;
        m_layout = TTextLayout::tlCenter;
        textsCleared();
        noPictures();
        m_offsetTextLeft = 5;
        // Family and style are changed in the existing font, so its size is kept, unlike in the
        // cases that build a new font.
        m_titleFont.setFamily(QStringLiteral("MS Sans Serif"));
        m_titleFont.setBold(true);
        m_titleFont.setItalic(false);
        m_titleFontColor = RGBColor(58, 86, 107);
        DisableStateSaving();
        break;
    case TPanelTyp::ptTextBoxPanel:
        noPictures();
        helpLinkOn(false);
        m_align = TAlign::alTop;
        ownColor(RGBColor(223, 232, 238));
        m_lineColor = RGBColor(184, 202, 216);
        // Has to follow ownColor(), so that the side title gets the new panel colour and not the
        // previous one.
        m_sideTitleColor = m_color;
        m_gradient = false;
        DisableStateSaving();
        m_titleFont = makeFont(QStringLiteral("MS Sans Serif"), 8, true, false);
        m_titleFontColor = RGBColor(45, 66, 81);
        m_fontColor = RGBColor(58, 86, 107);
        lines(false, true, false, false);
        m_offsetTextBottom = 0;
        m_offsetTextLeft = 5;
        m_offsetTextRight = 5;
        m_offsetTextTop = 20;
        m_offsetTitleTop = 5;
        m_offsetTitleBottom = 5;
        break;
    case TPanelTyp::ptContextHelpPanel:
        m_borderWidth = 1;
        SetPanelHeight(20);
        SetPanelWidth(24);
        parentColorAndSideTitle();
        m_gradient = false;
        helpLinkOn(true);
        // Hint and cursor are fixed for this type. The preset removes the pictures, so
        // MouseMoveTo() returns early and does not clear them again.
        setToolTip(TranslateText(QStringLiteral("Kontextsensitive Hilfe \u00F6ffnen")));
        setCursor(Qt::PointingHandCursor);
        m_lineColor = RGBColor(133, 165, 188);
        lines(false, false, false, false);
        textsCleared();
        noPictures();
        break;
    case TPanelTyp::ptButtonPanel:
        SetPanelHeight(56);
        m_borderWidth = 0;
        ownColor(RGBColor(245, 249, 250));
        m_lineColor = RGBColor(153, 179, 200);
        m_gradient = true;
        m_gradientMirrow = true;
        m_gradientWidth = 0;
        m_gradientOrientation = TGradientOrientation::goVertical;
        helpLinkOn(false);
        m_layout = TTextLayout::tlCenter;
        textsCleared();
        offsets(2, 2, 0, 5, 0);
        m_sideTitleColor = RGBColor(204, 217, 227);
        lines(false, false, false, false);
        titleFontSmall();
        leftPicturesAt(5);
        sections(RGBColor(233, 241, 250), RGBColor(199, 216, 237), RGBColor(233, 241, 250));
        leftTextNoImage(false);
        break;
    case TPanelTyp::ptBorderPanel:
    case TPanelTyp::ptSplitterPanel:
    case TPanelTyp::ptFramePanel:
        m_borderWidth = 1;
        parentColorAndSideTitle();
        m_gradient = false;
        helpLinkOn(false);
        m_lineColor = RGBColor(58, 86, 107);
        lines(true, true, true, true);
        textsCleared();
        noPictures();
        // Splitter and frame share the preset of the border panel and then drop its border and
        // lines again.
        if (t != TPanelTyp::ptBorderPanel) {
            m_borderWidth = 0;
            lines(false, false, false, false);
        }
        if (t == TPanelTyp::ptFramePanel)
            DisableStateSaving();
        break;
    }
    // The type may have changed, so the section's place at the top is checked again before
    // everything is laid out once.
    checkTopSection();
    realign();
}

// --- status ------------------------------------------------------------------------------

void TInfoPanel::SetPanelStatus(TPanelStatus s)
{
    // Other types have no collapsed state, and callers may call this for any panel without asking
    // for the type first.
    if (m_panelTyp != TPanelTyp::ptDynamicPanel && m_panelTyp != TPanelTyp::ptContainerBoxPanel)
        return;
    // A repeated call with the same status does nothing, so the callback is not raised twice.
    if (s == m_panelStatus)
        return;
    m_panelStatus = s;
    if (m_panelTyp == TPanelTyp::ptDynamicPanel) {
        if (s == TPanelStatus::psExpanded) {
            SetPanelHeight(m_heightExpanded);
        } else {
            // Lets pending events run before the panel shrinks. User input is held back, because a
            // click handled here would enter this method again while the height still belongs to
            // the old status.
            if (isVisible())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            SetPanelHeight(m_heightCollapsed);
        }
    } else if (m_moveBox) {
        // A container box without MoveBox just records the status; its size and its sections stay
        // as they are.
        foldContainer(s == TPanelStatus::psCollapsed);
    }
    // While the form is being read the change stays silent. FirstPaint() reports the status
    // reached by then.
    if (!m_reading && OnPanelStatusChanged)
        OnPanelStatusChanged(*this, s);
    repaintNow();
}

// Folds a container box to a narrow strip or opens it again. Width, border and the set of hidden
// children are remembered on folding, so every unfolding depends on the folding before it; the
// comparison in SetPanelStatus() keeps two foldings from following each other and storing the
// strip as the full size.
void TInfoPanel::foldContainer(bool fold)
{
    if (fold) {
        m_widthBeforeFold = width();
        m_borderBeforeFold = m_borderWidth;
        m_borderWidth = 50;
        // the sections disappear behind the wide border
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The popup menu is a child widget too, but like other windows it takes no room in the
            // box and must not be hidden or shown here.
            if (w == m_popup || w->isWindow())
                continue;
            // Children that the form had hidden already get no mark, so unfolding does not bring
            // them up. isHidden() asks for the widget's own setting and thus works before the form
            // is visible as well.
            if (!w->isHidden()) {
                w->setProperty("_mvFoldedAway", true);
                w->hide();
            }
        }
        SetPanelWidth(26);
    } else {
        m_borderWidth = m_borderBeforeFold;
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->property("_mvFoldedAway").toBool()) {
                // The mark is removed, so it cannot act on a later unfolding if the form hides the
                // child in the meantime.
                w->setProperty("_mvFoldedAway", QVariant());
                w->show();
            }
        }
        // Without a remembered width the panel keeps its present one instead of shrinking to
        // nothing.
        if (m_widthBeforeFold > 0)
            SetPanelWidth(m_widthBeforeFold);
    }
    realign();
}

void TInfoPanel::SetMoveBox(bool v)
{
    // Asking for it on another type has no effect, so the flag can be relied on to imply a
    // container box.
    m_moveBox = v && m_panelTyp == TPanelTyp::ptContainerBoxPanel;
    // Whether a section counts as the top one depends on this flag, so the sections have to check
    // again.
    notifyChildrenSized();
    update();
}

void TInfoPanel::notifyChildrenSized()
{
    for (TInfoPanel* child : findChildren<TInfoPanel*>(QString(), Qt::FindDirectChildrenOnly))
        child->checkTopSection();
}

// Finds out whether this section is the uppermost one in a movable container box, which makes its
// fold area react to clicks. With a border of 5 the first docked section lies at y = 5 and
// qualifies; the next one, below a section 100 high, lies at 105 and does not.
void TInfoPanel::checkTopSection()
{
    bool top = false;
    if (m_panelTyp == TPanelTyp::ptSectionBoxPanel) {
        TInfoPanel* parent = parentPanel();
        top = parent && parent->PanelTyp() == TPanelTyp::ptContainerBoxPanel && parent->MoveBox()
              && y() <= parent->BorderWidth();
    }
    // Called on every move and resize, so it repaints only when the answer has changed.
    if (top != m_topSection) {
        m_topSection = top;
        update();
    }
}

// --- texts --------------------------------------------------------------------------------

void TInfoPanel::SetTitle(const QString& v)
{
    m_title = v;
    repaintNow();
}

void TInfoPanel::SetCaption(const QString& v)
{
    m_caption = v;
    repaintNow();
}

void TInfoPanel::SetSideTitle(const QString& v)
{
    m_sideTitle = v;
    repaintNow();
}

// Chooses one of the ready-made side titles. The value is the index into the table, so both have
// to keep the same order. The translated text is stored as an ordinary side title, so a later
// change of language does not alter it.
void TInfoPanel::SetSideTitleTexte(TSideTitleTexte v)
{
    m_sideTitleTexte = v;
    static const char* const texts[] = {
        "",
        "I N F O",
        "O P T I O N E N",
        "W E I T E R E   I N F O",
        "W E I T E R E   O P T I O N E N",
        "F I L T E R",
        "F I L T E R E I N S T E L L U N G E N",
        "W E I T E R E   F I L T E R E I N S T E L L U N G E N",
        "M E N \u00DC",
    };
    // sttNone leaves the present side title alone, so that a text of one's own survives.
    if (v != TSideTitleTexte::sttNone)
        m_sideTitle = TranslateText(QString::fromUtf8(texts[int(v)]));
    repaintNow();
}

void TInfoPanel::SetxVersion(int v)
{
    // taken only while the form is read
    if (!m_loaded)
        m_xVersion = v;
}

// --- fonts and colours ------------------------------------------------------------------

void TInfoPanel::SetTitleFont(const QFont& f) { m_titleFont = f; repaintNow(); }
void TInfoPanel::SetTitleFontColor(TColor c) { m_titleFontColor = c; repaintNow(); }
void TInfoPanel::SetSideTitleFont(const QFont& f) { m_sideTitleFont = f; repaintNow(); }
void TInfoPanel::SetSideTitleFontColor(TColor c) { m_sideTitleFontColor = c; repaintNow(); }
void TInfoPanel::SetFontColor(TColor c) { m_fontColor = c; repaintNow(); }

// With ParentColor set, the panel's own colour is kept but not used, and it applies again when the
// flag is cleared.
TColor TInfoPanel::Color() const
{
    return m_parentColor ? resolvedParentColor() : m_color;
}

void TInfoPanel::SetColor(TColor c)
{
    m_color = c;
    // Choosing a colour ends the link to the parent, otherwise Color() would go on returning the
    // parent's.
    m_parentColor = false;
    repaintNow();
    // children that take this colour repaint with it
    for (TInfoPanel* child : findChildren<TInfoPanel*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->ParentColor())
            child->update();
}

void TInfoPanel::SetParentColor(bool v)
{
    m_parentColor = v;
    repaintNow();
}

void TInfoPanel::SetSideTitleColor(TColor c) { m_sideTitleColor = c; repaintNow(); }
void TInfoPanel::SetLineColor(TColor c) { m_lineColor = c; repaintNow(); }
void TInfoPanel::SetSectionBoxColor1(TColor c) { m_sectionBoxColor[0] = c; repaintNow(); }
void TInfoPanel::SetSectionBoxColor2(TColor c) { m_sectionBoxColor[1] = c; repaintNow(); }
void TInfoPanel::SetSectionBoxColor3(TColor c) { m_sectionBoxColor[2] = c; repaintNow(); }
void TInfoPanel::SetSideTitleOffsetLeft(int v) { m_sideTitleOffsetLeft = v; repaintNow(); }

void TInfoPanel::SetGradient(bool v) { m_gradient = v; repaintNow(); }
void TInfoPanel::SetGradientMirrow(bool v) { m_gradientMirrow = v; repaintNow(); }
void TInfoPanel::SetGradientWidth(int v) { m_gradientWidth = v; repaintNow(); }
void TInfoPanel::SetGradientOrientation(TGradientOrientation v) { m_gradientOrientation = v; repaintNow(); }

// Exchanges the two colours of the type's gradient in the stored fields themselves. Which pair
// that is depends on the type: the colour and the side title colour, or the second and third
// section colour; the first section colour keeps its place.
void TInfoPanel::swapColorPair()
{
    auto swapColorAndSide = [this] {
        // Read before the flag is cleared, so that a panel with ParentColor passes on the colour
        // it really shows. From then on it has a colour of its own.
        const TColor c = Color();
        m_color = m_sideTitleColor;
        m_parentColor = false;
        m_sideTitleColor = c;
    };
    auto swapSections = [this] { std::swap(m_sectionBoxColor[1], m_sectionBoxColor[2]); };
    switch (m_panelTyp) {
    case TPanelTyp::ptUnKnown:
        break;
    case TPanelTyp::ptStaticPanel:
    case TPanelTyp::ptDynamicPanel:
    case TPanelTyp::ptSubPanel:
    case TPanelTyp::ptWindowFooterPanel:
        // For these types the mirrored gradient uses the section colours, so the pair to exchange
        // depends on GradientMirrow at the time of the call.
        if (m_gradientMirrow)
            swapSections();
        else
            swapColorAndSide();
        break;
    case TPanelTyp::ptHeadLinePanel:
    case TPanelTyp::ptTitlePanel:
    case TPanelTyp::ptSectionBoxPanel:
    case TPanelTyp::ptButtonPanel:
        swapSections();
        break;
    case TPanelTyp::ptBorderPanel:
    case TPanelTyp::ptSplitterPanel:
    case TPanelTyp::ptFramePanel:
    case TPanelTyp::ptContainerBoxPanel:
    case TPanelTyp::ptTextBoxPanel:
    case TPanelTyp::ptContextHelpPanel:
        swapColorAndSide();
        break;
    }
}

void TInfoPanel::SetGradientInvert(bool v)
{
    m_gradientInvert = v;
    swapColorPair();
    repaintNow();
}

// --- lines, frame, bars -------------------------------------------------------------------

void TInfoPanel::SetLineTop(bool v) { m_lineTop = v; realign(); }
// The lines take a pixel each from the client area of most types, so switching one docks the
// children again and does not just repaint.
void TInfoPanel::SetLineBottom(bool v) { m_lineBottom = v; realign(); }
void TInfoPanel::SetLineLeft(bool v) { m_lineLeft = v; realign(); }
void TInfoPanel::SetLineRight(bool v) { m_lineRight = v; realign(); }
void TInfoPanel::SetBorderLineSide(TBorderLineSide v) { m_borderLineSide = v; repaintNow(); }
// A negative border would make the client area larger than the panel itself.
void TInfoPanel::SetBorderWidth(int v) { m_borderWidth = qMax(0, v); realign(); }
void TInfoPanel::SetContainerBorder(int v) { m_containerBorder = v; realign(); }
void TInfoPanel::SetHeightTitlePanel(int v) { m_heightTitlePanel = v; realign(); }

void TInfoPanel::SetInplaceBarOrientation(TInplaceBarOrientation v)
{
    if (v == m_inplaceBarOrientation)
        return;
    m_inplaceBarOrientation = v;
    // A new orientation turns the separating line on again, so a caller who wants no line has to
    // switch it off after choosing the orientation.
    m_inplaceBarShowLine = true;
    realign();
}

void TInfoPanel::SetInplaceBarSize(int v)
{
    if (v == m_inplaceBarSize)
        return;
    // A size of 0 means no bar; ClientRect() reserves room for positive sizes alone.
    m_inplaceBarSize = v;
    realign();
}

void TInfoPanel::SetInplaceBarColor(TColor c)
{
    if (c == m_inplaceBarColor)
        return;
    m_inplaceBarColor = c;
    repaintNow();
}

void TInfoPanel::SetInplaceBarShowLine(bool v)
{
    if (v == m_inplaceBarShowLine)
        return;
    m_inplaceBarShowLine = v;
    realign();
}

// --- text places ---------------------------------------------------------------------------

void TInfoPanel::SetAlignment(TTextAlignment v) { m_alignment = v; repaintNow(); }
void TInfoPanel::SetLayout(TTextLayout v)
{
    if (v == m_layout)
        return;
    m_layout = v;
    repaintNow();
}
void TInfoPanel::SetWordWrap(bool v) { m_wordWrap = v; repaintNow(); }
void TInfoPanel::SetOffsetBitmapTop(int v) { m_offsetBitmapTop = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTextTop(int v) { m_offsetTextTop = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTextBottom(int v) { m_offsetTextBottom = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTextLeft(int v) { m_offsetTextLeft = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTextRight(int v) { m_offsetTextRight = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTitleTop(int v) { m_offsetTitleTop = qMax(0, v); repaintNow(); }
void TInfoPanel::SetOffsetTitleBottom(int v) { m_offsetTitleBottom = qMax(0, v); repaintNow(); }

// --- pictures ----------------------------------------------------------------------------------

void TInfoPanel::SetImageList(TImageList* list)
{
    // A null list is ignored and the list set before stays in use.
    if (list)
        m_imageList = list;
    repaintNow();
}

void TInfoPanel::SetImageListIndex(int v) { m_imageListIndex = v; repaintNow(); }
void TInfoPanel::SetStandardImage(const QPixmap& p) { m_standardImage = p; repaintNow(); }
void TInfoPanel::SetStandardImageSmall(const QPixmap& p) { m_standardImageSmall = p; repaintNow(); }

void TInfoPanel::SetShowStandardImage(bool v)
{
    m_showStandardImage = v;
    // On a button panel the picture and the help link belong together, so showing or hiding the
    // picture switches the link as well.
    if (m_panelTyp == TPanelTyp::ptButtonPanel)
        helpLinkOn(v);
    repaintNow();
}

void TInfoPanel::SetLeftBitmap(const QPixmap& p)
{
    m_leftBitmap = p;
    // Setting a picture also makes it visible, so a call that hides it has to come afterwards.
    m_leftBitmapVisible = true;
    // The text moves to the right of the picture: a picture 16 pixels wide gives an offset of 26.
    // A text offset set earlier is overwritten.
    if (m_panelTyp == TPanelTyp::ptHeadLinePanel || m_panelTyp == TPanelTyp::ptButtonPanel)
        m_offsetTextLeft = p.width() + 10;
    repaintNow();
}

void TInfoPanel::SetLeftBitmapCollaped(const QPixmap& p)
{
    m_leftBitmapCollapsed = p;
    m_leftBitmapVisible = true;
    repaintNow();
}

void TInfoPanel::SetLeftBitmapTop(int v) { m_leftBitmapTop = v; repaintNow(); }
void TInfoPanel::SetLeftBitmapLeft(int v) { m_leftBitmapLeft = v; repaintNow(); }
void TInfoPanel::SetLeftBitmapCollapsedTop(int v) { m_leftBitmapCollapsedTop = v; repaintNow(); }
void TInfoPanel::SetLeftBitmapCollapsedLeft(int v) { m_leftBitmapCollapsedLeft = v; repaintNow(); }
void TInfoPanel::SetLeftBitmapVisible(bool v) { m_leftBitmapVisible = v; repaintNow(); }
void TInfoPanel::SetBoxImageOpen(const QPixmap& p) { m_boxImageOpen = p; repaintNow(); }
void TInfoPanel::SetBoxImageClose(const QPixmap& p) { m_boxImageClose = p; repaintNow(); }

// Stores a picture by its role without side effects; unlike SetLeftBitmapCollaped(), it does not
// make the left picture visible.
void TInfoPanel::AssignPicture(PictureRole role, const QPixmap& p)
{
    switch (role) {
    case PictureRole::StandardImage: m_standardImage = p; break;
    case PictureRole::StandardImageSmall: m_standardImageSmall = p; break;
    case PictureRole::LeftBitmapCollapsed: m_leftBitmapCollapsed = p; break;
    case PictureRole::BoxImageOpen: m_boxImageOpen = p; break;
    case PictureRole::BoxImageClose: m_boxImageClose = p; break;
    }
    repaintNow();
}

// --- help ----------------------------------------------------------------------------------------

namespace {
// the form (or frame) that holds the widget
QWidget* containingForm(const QWidget* w)
{
    // The search begins at the parent, and the nearest form or frame wins, so a panel inside a
    // frame belongs to the frame and not to the form around it.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<mv::vcl::Form*>(p) || p->metaObject()->indexOfClassInfo("VclFrame") >= 0)
            return p;
    }
    return nullptr;
}
} // namespace

// Opens the help page of the panel. A link with the http scheme is used as it stands; otherwise
// the address is put together from a folder in the ini file and a page name. If the configuration
// or the name is missing, nothing happens and no message appears.
void TInfoPanel::ShowHelpPage()
{
    QString address;
    bool online = false;
    if (m_helpLink.trimmed().startsWith(QLatin1String("http://"))) {
        address = m_helpLink;
        online = IsOnline();
    } else {
        if (m_iniFileName.isEmpty() || !m_isHelpLink)
            return;
        const QString iniPath = mv::win::localPath(ProgramFolder() + QLatin1Char('/') + m_iniFileName);
        if (!QFile::exists(iniPath))
            return;
        online = IsOnline();
        mv::win::IniFile ini(iniPath);
        // The ini file names one folder for each network state, so the same page can come from a
        // server or from the local disk.
        const QString folder = ini.readString(QStringLiteral("ONLINE_HILFE"),
                                              online ? QStringLiteral("Verzeichnis_OnLine")
                                                     : QStringLiteral("Verzeichnis_OffLine"),
                                              QString())
                                   .trimmed();
        if (folder.isEmpty())
            return;
        QString page = m_helpLink.trimmed();
        // Without a link the page is named after the form: an object name of "frmMain" leads to
        // "frmMain.htm". A form without a name has no page.
        if (page.isEmpty()) {
            QWidget* form = containingForm(this);
            const QString formName = form ? form->objectName() : QString();
            if (formName.isEmpty())
                return;
            page = formName + QStringLiteral(".htm");
        }
        address = folder;
        // The folder may be written with or without the final backslash.
        if (!address.endsWith(QLatin1Char('\\')))
            address += QLatin1Char('\\');
        address += page;
    }
    if (online) {
        // Web addresses need forward slashes, so the separators used for joining are turned round:
        // "server/help\\page.htm" becomes "server/help/page.htm".
        address.replace(QLatin1Char('\\'), QLatin1Char('/'));
    } else if (!QFile::exists(mv::win::localPath(address))) {
        mv::vcl::messageDlg(TranslateText(QStringLiteral("Die Hilfeseite ist nicht verf\u00FCgbar: ")) + QLatin1Char('\n')
                                + address,
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Lets the panel finish its pending repaints before another program comes up. Input is held
    // back, so a second click cannot open the page twice from in here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mv::win::shellOpen(address);
}

// --- registry state --------------------------------------------------------------------------

void TInfoPanel::DisableStateSaving()
{
    m_saveInRegistry = false;
    m_saveInIni = false;
}

// Builds the registry key of this panel; an empty result means that nothing can be stored. The
// path "Software\App", the form class "TMain" and the panel "Box1" give
// "\Software\App\TMain\InfoPanel\Box1", so panels of one form need different object names.
QString TInfoPanel::StateKey() const
{
    if (m_formClassName.isEmpty() || m_registryPath.isEmpty())
        return QString();
    QString path = m_registryPath;
    if (!path.startsWith(QLatin1Char('\\')))
        path.prepend(QLatin1Char('\\'));
    return path + QLatin1Char('\\') + m_formClassName + QStringLiteral("\\InfoPanel\\") + objectName();
}

void TInfoPanel::LoadState()
{
    if (!m_saveInRegistry)
        return;
    QWidget* form = containingForm(this);
    // Remembered for SaveState(), which runs in the destructor and can no longer ask the form. If
    // this method is left before, the name stays as it was, and with an empty name nothing is
    // saved.
    m_formClassName = form ? mv::vcl::componentClassName(form) : QString();
    const QString key = StateKey();
    if (key.isEmpty())
        return;
    mv::win::Registry reg;
    // Looking up and opening for reading leaves the registry unchanged, so a panel without a
    // stored state does not create a key.
    if (!reg.keyExists(key) || !reg.openKeyReadOnly(key))
        return;
    if (m_panelTyp == TPanelTyp::ptSplitterPanel) {
        QWidget* parent = parentWidget();
        if ((m_align == TAlign::alTop || m_align == TAlign::alBottom) && reg.valueExists(QStringLiteral("SplitterHeight"))) {
            int h = reg.readInteger(QStringLiteral("SplitterHeight"));
            // A stored size that would fill the parent is replaced by half of the parent: with 400
            // stored and a parent 300 high, the splitter gets 150. Otherwise nothing would be left
            // for the other side after the form became smaller.
            if (parent && h >= parent->height())
                h = parent->height() / 2;
            SetPanelHeight(h);
        } else if ((m_align == TAlign::alLeft || m_align == TAlign::alRight)
                   && reg.valueExists(QStringLiteral("SplitterWidth"))) {
            int w = reg.readInteger(QStringLiteral("SplitterWidth"));
            if (parent && w >= parent->width())
                w = parent->width() / 2;
            SetPanelWidth(w);
        }
    } else if (m_panelTyp == TPanelTyp::ptContainerBoxPanel && m_moveBox
               && reg.valueExists(QStringLiteral("MoveBoxStatus"))) {
        // Goes through SetPanelStatus(), so the box really folds. When called from Loaded(), the
        // width to return to is the one the form was read with, because only the status is stored.
        SetPanelStatus(reg.readInteger(QStringLiteral("MoveBoxStatus")) == 1 ? TPanelStatus::psCollapsed
                                                                             : TPanelStatus::psExpanded);
    }
}

void TInfoPanel::SaveState()
{
    if (!m_saveInRegistry || m_registryPath.isEmpty() || m_formClassName.isEmpty())
        return;
    // A splitter has a size of its own only when docked to one side, so without a side there is
    // nothing to store.
    const bool splitter = m_panelTyp == TPanelTyp::ptSplitterPanel && m_align != TAlign::alNone
                          && m_align != TAlign::alClient;
    const bool box = m_panelTyp == TPanelTyp::ptContainerBoxPanel && m_moveBox;
    if (!splitter && !box)
        return;
    mv::win::Registry reg;
    // The second argument allows the key to be created, which is needed the first time a form is
    // saved.
    if (!reg.openKey(StateKey(), true))
        return;
    if (splitter) {
        if (m_align == TAlign::alTop || m_align == TAlign::alBottom)
            reg.writeInteger(QStringLiteral("SplitterHeight"), height());
        else
            reg.writeInteger(QStringLiteral("SplitterWidth"), width());
    } else {
        reg.writeInteger(QStringLiteral("MoveBoxStatus"), m_panelStatus == TPanelStatus::psCollapsed ? 1 : 0);
    }
}

// --- life cycle --------------------------------------------------------------------------------

void TInfoPanel::Loaded()
{
    // A panel can be reached several times, through its own root and through one further up, but
    // its state is loaded once.
    if (m_loaded)
        return;
    LoadState();
    if (m_panelTyp == TPanelTyp::ptDynamicPanel) {
        // The height from the form becomes the expanded height if it is the larger one: 120 in the
        // form against 80 in the field gives 120. This has to happen before the panel collapses
        // below, since height() changes with it.
        if (m_panelStatus == TPanelStatus::psExpanded) {
            if (height() > m_heightExpanded)
                m_heightExpanded = height();
        } else if (m_heightExpanded < height()) {
            // The panel was read collapsed, so its height says nothing about the expanded one, and
            // 80 is used as a fallback.
            m_heightExpanded = 80;
        }
        // dynamic panels always open collapsed (silently: still reading)
        if (m_panelStatus == TPanelStatus::psExpanded)
            SetPanelStatus(TPanelStatus::psCollapsed);
        else
            SetPanelHeight(m_heightCollapsed);
    }
    // These flags come last, so that the status changes above do not raise the callback.
    m_loaded = true;
    m_reading = false;
}

void InfoPanelsLoaded(QWidget* root)
{
    if (!root)
        return;
    // findChildren() covers descendants at all depths but not the root itself, which may be a
    // panel too.
    if (auto* self = qobject_cast<TInfoPanel*>(root))
        self->Loaded();
    for (TInfoPanel* p : root->findChildren<TInfoPanel*>())
        p->Loaded();
}

// The argument is not used; the call serves to translate the existing menu again.
void TInfoPanel::SetUseTranslater(bool)
{
    if (m_popup)
        translatePopup(m_popup);
}

void TInfoPanel::translatePopup(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QVariant german = a->property(kGermanProperty);
        // Entries added by others carry no German text of their own; for them the present text is
        // what gets translated.
        a->setText(TranslateText(german.isValid() ? german.toString() : a->text()));
        if (a->menu())
            translatePopup(a->menu());
    }
}

void TInfoPanel::createPopup()
{
    // Calling this again replaces the panel's own menu; a menu with another parent is left alone.
    if (m_popup && m_popup->parent() == this)
        delete m_popup;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Pop_") + objectName());
    auto add = [this, menu](const QString& german, std::function<void()> action) {
        QAction* a = menu->addAction(TranslateText(german));
        // Keeps the German text beside the translated one for translatePopup().
        a->setProperty(kGermanProperty, german);
        connect(a, &QAction::triggered, this, [action] { action(); });
    };
    add(QStringLiteral("Verkleinern"), [this] { SetPanelStatus(TPanelStatus::psCollapsed); });
    add(QStringLiteral("Vergr\u00F6\u00DFern"), [this] { SetPanelStatus(TPanelStatus::psExpanded); });
    menu->addSeparator();
    add(QStringLiteral("Kopieren"), [this] { CopyToClipboard(); });
    menu->addSeparator();
    add(QStringLiteral("Online-Hilfe \u00F6ffnen"), [this] { ShowHelpPage(); });
    m_popup = menu;
}

void TInfoPanel::FirstPaint()
{
    if (m_firstPaintDone)
        return;
    // Set before anything else runs, so a paint triggered from the callback does not start all
    // this again.
    m_firstPaintDone = true;
    if (m_panelTyp == TPanelTyp::ptDynamicPanel)
        createPopup();
    // Status changes were silent while the form was read, so the status is reported here once,
    // when the form has had time to install its handler.
    if ((m_panelTyp == TPanelTyp::ptDynamicPanel || m_panelTyp == TPanelTyp::ptContainerBoxPanel)
        && OnPanelStatusChanged)
        OnPanelStatusChanged(*this, m_panelStatus);
}

void TInfoPanel::CopyToClipboard()
{
    // Title and text are separated by a blank line with Windows line ends; without a title the
    // text stands alone.
    mv::win::setClipboardText(m_title.isEmpty() ? m_caption
                                                : m_title + QStringLiteral("\r\n\r\n") + m_caption);
}

// --- alignment and geometry ---------------------------------------------------------------------

void TInfoPanel::SetAlign(TAlign v)
{
    m_align = v;
    // The docking is done by the parent, so it has to lay out all its children again when one
    // changes sides.
    if (TInfoPanel* p = parentPanel())
        p->AlignControls();
}

QRect TInfoPanel::ClientRect() const
{
    // the standard panel adjustment (the border), then the role's own
    QRect r = rect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    switch (m_panelTyp) {
    case TPanelTyp::ptTitlePanel: {
        // The title bar and one more pixel are taken from the top: with no border and a title
        // height of 20, the client area starts at y = 21.
        r.setTop(r.top() + m_heightTitlePanel + 1);
        if (m_lineBottom) r.setBottom(r.bottom() - 1);
        if (m_lineLeft) r.setLeft(r.left() + 1);
        if (m_lineRight) r.setRight(r.right() - 1);
        if (m_inplaceBarSize > 0) {
            // A visible separating line needs a pixel beside the bar. A left bar of size 10 thus
            // takes 11 pixels with the line and 10 without.
            const int line = m_inplaceBarShowLine ? 1 : 0;
            switch (m_inplaceBarOrientation) {
            case TInplaceBarOrientation::ibo_Left: r.setLeft(r.left() + m_inplaceBarSize + line); break;
            case TInplaceBarOrientation::ibo_Right: r.setRight(r.right() - m_inplaceBarSize - line); break;
            case TInplaceBarOrientation::ibo_Top: r.setTop(r.top() + m_inplaceBarSize - 1 + line); break;
            case TInplaceBarOrientation::ibo_Bottom: r.setBottom(r.bottom() - m_inplaceBarSize + 1 - line); break;
            case TInplaceBarOrientation::ibo_None: break;
            }
        }
        break;
    }
    case TPanelTyp::ptContainerBoxPanel:
        // Computed from the full height, so the border at the bottom is replaced and not added to:
        // a box 200 high with a ContainerBorder of 0 reaches down to row 199.
        r.setBottom(height() - m_containerBorder - 1);
        break;
    case TPanelTyp::ptSectionBoxPanel:
        r.setTop(r.top() + m_heightTitlePanel);
        r.setBottom(r.bottom() - m_containerBorder);
        break;
    default:
        if (m_lineTop) r.setTop(r.top() + 1);
        if (m_lineBottom) r.setBottom(r.bottom() - 1);
        if (m_lineLeft) r.setLeft(r.left() + 1);
        if (m_lineRight) r.setRight(r.right() - 1);
        break;
    }
    return r;
}

void TInfoPanel::updateClientMargins()
{
    const QRect c = ClientRect();
    const QRect r = rect();
    // Turns the client area into margins, so that Qt layouts and contentsRect() follow the same
    // rules. Right and bottom of a QRect are inclusive on both sides, so the plain difference is
    // right: 99 against 97 gives a margin of 2. An area reaching outside the panel counts as
    // margin 0.
    setContentsMargins(qMax(0, c.left() - r.left()), qMax(0, c.top() - r.top()), qMax(0, r.right() - c.right()),
                       qMax(0, r.bottom() - c.bottom()));
}

void TInfoPanel::SetPanelHeight(int h)
{
    QWidget* p = parentWidget();
    // A layout would override a plain resize(), so the height is fixed when the parent's layout
    // manages this panel. Otherwise the size is set directly and a parent panel docks its children
    // again.
    if (p && p->layout() && p->layout()->indexOf(this) >= 0)
        setFixedHeight(h);
    else
        resize(width(), h);
    updateGeometry();
    if (TInfoPanel* pp = parentPanel())
        pp->AlignControls();
}

void TInfoPanel::SetPanelWidth(int w)
{
    QWidget* p = parentWidget();
    if (p && p->layout() && p->layout()->indexOf(this) >= 0)
        setFixedWidth(w);
    else
        resize(w, height());
    updateGeometry();
    if (TInfoPanel* pp = parentPanel())
        pp->AlignControls();
}

QSize TInfoPanel::sizeHint() const
{
    // The present size is the wish, so a layout keeps what SetPanelHeight() and SetPanelWidth()
    // have set.
    return size();
}

void TInfoPanel::AlignControls()
{
    // A Qt layout takes precedence over docking. The flag stops a second run from starting inside
    // this one, since moving a child can lead back here while the remaining area is half used up.
    if (layout() || m_aligning)
        return;
    m_aligning = true;
    QRect area = contentsRect();
    const QList<TInfoPanel*> children = findChildren<TInfoPanel*>(QString(), Qt::FindDirectChildrenOnly);
    // Places the children of one side in child order, each taking its strip off the remaining
    // area. Hidden panels take no room, so their neighbours close up.
    auto place = [&](TAlign which) {
        for (TInfoPanel* c : children) {
            if (c->Align() != which || c->isHidden())
                continue;
            switch (which) {
            case TAlign::alTop:
                c->setGeometry(area.left(), area.top(), area.width(), c->height());
                area.setTop(area.top() + c->height());
                break;
            case TAlign::alBottom:
                // The bottom of a QRect is its last row, hence the correction by one: with a
                // bottom of 99 and a height of 20, the panel starts at 80 and the next one ends at
                // 79.
                c->setGeometry(area.left(), area.bottom() - c->height() + 1, area.width(), c->height());
                area.setBottom(area.bottom() - c->height());
                break;
            case TAlign::alLeft:
                c->setGeometry(area.left(), area.top(), c->width(), area.height());
                area.setLeft(area.left() + c->width());
                break;
            case TAlign::alRight:
                c->setGeometry(area.right() - c->width() + 1, area.top(), c->width(), area.height());
                area.setRight(area.right() - c->width());
                break;
            case TAlign::alClient:
                c->setGeometry(area);
                break;
            case TAlign::alNone:
                break;
            }
        }
    };
    // The order decides who gets the corners: top and bottom panels span the full width, left and
    // right share the height between them, and the client panel must come last to get the rest.
    place(TAlign::alTop);
    place(TAlign::alBottom);
    place(TAlign::alLeft);
    place(TAlign::alRight);
    place(TAlign::alClient);
    m_aligning = false;
}

void TInfoPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The margins depend on the new size and have to be renewed before the children are docked
    // into them.
    updateClientMargins();
    AlignControls();
    checkTopSection();
}

void TInfoPanel::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    checkTopSection();
    // a moved panel may change which section is on top
    if (TInfoPanel* p = parentPanel())
        p->notifyChildrenSized();
}

void TInfoPanel::childEvent(QChildEvent* e)
{
    QWidget::childEvent(e);
    if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
        // The event arrives in the middle of the change of parent, so docking is put off to the
        // event loop. With this panel as the context, the call is dropped if the panel is
        // destroyed before then.
        if (qobject_cast<TInfoPanel*>(e->child()))
            QMetaObject::invokeMethod(this, [this] { AlignControls(); notifyChildrenSized(); }, Qt::QueuedConnection);
    }
}

void TInfoPanel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ParentChange)
        update();
}

// --- mouse -----------------------------------------------------------------------------------------

namespace {
// The help picture reacts to the mouse only if there is a picture and the link is switched on.
// Both moves and clicks ask this first.
bool helpPictureActive(const TInfoPanel& p)
{
    return (p.ImageListIndex() != -1 || p.ShowStandardImage()) && p.IsHelpLink();
}
} // namespace

// Needed after a change of status, because the text and picture under the mouse are no longer
// where the state was determined.
void TInfoPanel::resetHover()
{
    m_hover = HoverState::None;
    m_lastHintState = HoverState::None;
    QToolTip::hideText();
}

void TInfoPanel::MouseMoveTo(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    if (!helpPictureActive(*this))
        return;
    HoverState state = HoverState::None;
    if (m_panelTyp == TPanelTyp::ptDynamicPanel && m_panelStatus == TPanelStatus::psCollapsed
        && m_readMoreRect.contains(pos))
        state = HoverState::ReadMore;
    // Tested after the text, so the help picture wins where both areas overlap.
    if (GetHelpIconRect().contains(pos))
        state = HoverState::HelpPicture;
    if (state != HoverState::None) {
        setCursor(m_helpLinkCursor);
        if (m_showHelpLinkHint) {
            setToolTip(state == HoverState::ReadMore
                           ? TranslateText(QStringLiteral("Hier klicken, und den vollst\u00E4ndigen Text lesen ..."))
                           : m_helpLinkHint);
            // The hint is shown on entering an area and not on every move inside it, which would
            // make it flicker.
            if (state != m_lastHintState && isVisible())
                QToolTip::showText(mapToGlobal(pos), toolTip(), this);
        }
        m_lastHintState = state;
    } else {
        m_lastHintState = HoverState::None;
        setToolTip(QString());
        QToolTip::hideText();
        unsetCursor();
    }
    // ClickAt() reads this state, so a click acts on what the mouse was last seen over.
    m_hover = state;
    if (OnMouseMove)
        OnMouseMove(*this, modifiers, pos.x(), pos.y());
}

void TInfoPanel::mouseMoveEvent(QMouseEvent* e)
{
    MouseMoveTo(e->position().toPoint(), e->modifiers());
    QWidget::mouseMoveEvent(e);
}

void TInfoPanel::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter(*this);
}

void TInfoPanel::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave(*this);
}

void TInfoPanel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // The widget that got the press also gets the release, even outside its area. Letting go
    // elsewhere thus cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        ClickAt(e->position().toPoint());
}

// Handles clicks on a section of a movable container box. From here the box can only be collapsed:
// folding hides the sections, and the click that opens it again goes to the box itself in
// ClickAt().
void TInfoPanel::sectionBoxClick(const QPoint& pos)
{
    TInfoPanel* box = parentPanel();
    if (!box || box->PanelTyp() != TPanelTyp::ptContainerBoxPanel || !box->MoveBox())
        return;
    const bool horizontal = pos.x() >= x() && pos.x() <= width();
    // The fold area counts on the top section alone; on other sections a click there is judged by
    // the strips below.
    if (m_topSection && m_foldRect.contains(pos)) {
        box->SetPanelStatus(TPanelStatus::psCollapsed);
    } else if (horizontal && pos.y() > height() - box->BorderWidth() && pos.y() <= height()) {
        box->SetPanelStatus(TPanelStatus::psCollapsed);
    } else if (horizontal && pos.y() >= 1 && pos.y() <= 20) {
        if (OnClick)
            OnClick(*this);
    }
}

// Decides what a click means, with the first match ending the search: section and context help
// panels have their own handling, then comes the help picture, then the status of boxes and
// dynamic panels. OnClick is raised here only for clicks that get past the help picture and
// container box branches.
void TInfoPanel::ClickAt(const QPoint& pos)
{
    if (m_panelTyp == TPanelTyp::ptSectionBoxPanel) {
        sectionBoxClick(pos);
        return;
    }
    if (m_panelTyp == TPanelTyp::ptContextHelpPanel) {
        ShowHelpPage();
        return;
    }
    // Checks the position itself, so a click that was not preceded by a mouse move still finds the
    // picture.
    if (helpPictureActive(*this) && GetHelpIconRect().contains(pos))
        m_hover = HoverState::HelpPicture;
    if (m_hover == HoverState::HelpPicture) {
        ShowHelpPage();
        update();
        return;
    }
    if (m_panelTyp == TPanelTyp::ptContainerBoxPanel) {
        if (m_moveBox)
            SetPanelStatus(m_panelStatus == TPanelStatus::psExpanded ? TPanelStatus::psCollapsed
                                                                     : TPanelStatus::psExpanded);
        return;
    }
    if (m_panelTyp == TPanelTyp::ptDynamicPanel) {
        // Collapsing changes the height, which a panel docked to the left, right or client area
        // does not control, since its parent sets it.
        if (m_align == TAlign::alNone || m_align == TAlign::alTop || m_align == TAlign::alBottom)
            SetPanelStatus(m_panelStatus == TPanelStatus::psExpanded ? TPanelStatus::psCollapsed
                                                                     : TPanelStatus::psExpanded);
        resetHover();
    }
    update();
    // Raised after the change of status, so the handler already sees the new one.
    if (OnClick)
        OnClick(*this);
}

void TInfoPanel::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu exists for dynamic panels once FirstPaint() has run. Without one, the base class
    // lets the event pass on to the parent.
    if (m_popup) {
        m_popup->popup(e->globalPos());
        e->accept();
        return;
    }
    QWidget::contextMenuEvent(e);
}

} // namespace mv::comp
