#pragma once
// TInfoPanel: the titled, side-titled section panel that structures the
// business forms. One class serves fifteen roles chosen by PanelTyp (an
// information box with a long text, a dynamic box that collapses to one line,
// title bands over groups of controls, frames, footers, a folding container
// with its section boxes, a context-help button …). The panel paints itself
// (infopanelpaint.cpp), keeps a few states per user, form and panel in the
// registry store, opens a help page for its form and lets the dictionary
// translate its fixed German texts through OnqvTranslateLanguage.
//
// Set-up as a form does it:
//
//   auto* p = new TInfoPanel(form);
//   p->setObjectName("ipKopf");
//   p->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);  // the preset of the role
//   p->SetTitle("Auftrag");
//   p->SetCaption("Hier erfassen Sie …");
//   ...
//   InfoPanelsLoaded(form);   // once the form has made its components:
//                             // registry states, first collapse
//
// Panels the form makes in its constructor count as "read from the form"
// once InfoPanelsLoaded has run for the form (the framework's create step
// calls it); panels made later never pass Loaded, load no state and are not
// collapsed automatically.
//
// Child controls: the client area for children is the contents rectangle
// (AdjustClientRect); children placed in a QLayout on the panel fill it, and
// child panels with an Align other than alNone are arranged VCL-style when
// the panel has no layout.
#include <QFont>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "components/infopanel/infopaneltypes.h"
#include "components/util/colors.h"
#include "components/util/gradient.h"
#include "components/util/imagelist.h"

class QPainter;

namespace mv::comp {

class TInfoPanel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TInfoPanel")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString SideTitle READ SideTitle WRITE SetSideTitle)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int LineColor READ LineColor WRITE SetLineColor)
    Q_PROPERTY(int SectionBoxColor1 READ SectionBoxColor1 WRITE SetSectionBoxColor1)
    Q_PROPERTY(int SectionBoxColor2 READ SectionBoxColor2 WRITE SetSectionBoxColor2)
    Q_PROPERTY(int SectionBoxColor3 READ SectionBoxColor3 WRITE SetSectionBoxColor3)
    Q_PROPERTY(int SideTitleColor READ SideTitleColor WRITE SetSideTitleColor)
    Q_PROPERTY(int InplaceBarColor READ InplaceBarColor WRITE SetInplaceBarColor)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TInfoPanel(QWidget* parent = nullptr);
    ~TInfoPanel() override;
    virtual QString className() const { return QStringLiteral("TInfoPanel"); }

    // --- role -----------------------------------------------------------------
    TPanelTyp PanelTyp() const { return m_panelTyp; }
    // stores the role only (the preset is ApplyPanelTypDefaults)
    void SetPanelTyp(TPanelTyp t);
    // stores the role and applies its preset (colours, fonts, lines, margins …)
    void ApplyPanelTypDefaults(TPanelTyp t);

    // --- status -----------------------------------------------------------------
    TPanelStatus PanelStatus() const { return m_panelStatus; }
    // dynamic panels collapse/expand, folding container boxes fold; other
    // roles ignore the write
    void SetPanelStatus(TPanelStatus s);
    int HeightCollapsed() const { return m_heightCollapsed; }
    void SetHeightCollapsed(int v) { m_heightCollapsed = v; }
    int HeightExpanded() const { return m_heightExpanded; }
    void SetHeightExpanded(int v) { m_heightExpanded = v; }
    bool MoveBox() const { return m_moveBox; }
    void SetMoveBox(bool v);

    // --- texts -------------------------------------------------------------------
    QString Title() const { return m_title; }
    void SetTitle(const QString& v);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    QString SideTitle() const { return m_sideTitle; }
    void SetSideTitle(const QString& v);
    TSideTitleTexte SideTitleTexte() const { return m_sideTitleTexte; }
    void SetSideTitleTexte(TSideTitleTexte v);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& v) { setToolTip(v); }
    QString About() const { return QStringLiteral("Version 6.3"); }
    void SetAbout(const QString&) {}
    // form-file version of the panel
    int xVersion() const { return m_xVersion; }
    void SetxVersion(int v);

    // --- fonts ---------------------------------------------------------------------
    // the caption's font is the widget's font()
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& f);
    TColor TitleFontColor() const { return m_titleFontColor; }
    void SetTitleFontColor(TColor c);
    QFont SideTitleFont() const { return m_sideTitleFont; }
    void SetSideTitleFont(const QFont& f);
    TColor SideTitleFontColor() const { return m_sideTitleFontColor; }
    void SetSideTitleFontColor(TColor c);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);

    // --- colours ---------------------------------------------------------------------
    // the own colour, or the parent's while ParentColor is set
    TColor Color() const;
    // sets the own colour (ParentColor becomes false)
    void SetColor(TColor c);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool v);
    TColor SideTitleColor() const { return m_sideTitleColor; }
    void SetSideTitleColor(TColor c);
    TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor c);
    TColor SectionBoxColor1() const { return m_sectionBoxColor[0]; }
    void SetSectionBoxColor1(TColor c);
    TColor SectionBoxColor2() const { return m_sectionBoxColor[1]; }
    void SetSectionBoxColor2(TColor c);
    TColor SectionBoxColor3() const { return m_sectionBoxColor[2]; }
    void SetSectionBoxColor3(TColor c);
    int SideTitleOffsetLeft() const { return m_sideTitleOffsetLeft; }
    void SetSideTitleOffsetLeft(int v);

    // --- gradients -------------------------------------------------------------------
    bool Gradient() const { return m_gradient; }
    void SetGradient(bool v);
    bool GradientMirrow() const { return m_gradientMirrow; }
    void SetGradientMirrow(bool v);
    bool GradientInvert() const { return m_gradientInvert; }
    // every write swaps a colour pair of the role
    void SetGradientInvert(bool v);
    int GradientWidth() const { return m_gradientWidth; }
    void SetGradientWidth(int v);
    // goVertical or goHorizontal
    TGradientOrientation GradientOrientation() const { return m_gradientOrientation; }
    void SetGradientOrientation(TGradientOrientation v);

    // --- lines and frame ------------------------------------------------------------
    bool LineTop() const { return m_lineTop; }
    void SetLineTop(bool v);
    bool LineBottom() const { return m_lineBottom; }
    void SetLineBottom(bool v);
    bool LineLeft() const { return m_lineLeft; }
    void SetLineLeft(bool v);
    bool LineRight() const { return m_lineRight; }
    void SetLineRight(bool v);
    TBorderLineSide BorderLineSide() const { return m_borderLineSide; }
    void SetBorderLineSide(TBorderLineSide v);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int v);
    int ContainerBorder() const { return m_containerBorder; }
    void SetContainerBorder(int v);
    int HeightTitlePanel() const { return m_heightTitlePanel; }
    void SetHeightTitlePanel(int v);

    // --- in-place bar of title panels ------------------------------------------------
    TInplaceBarOrientation InplaceBarOrientation() const { return m_inplaceBarOrientation; }
    void SetInplaceBarOrientation(TInplaceBarOrientation v);
    int InplaceBarSize() const { return m_inplaceBarSize; }
    void SetInplaceBarSize(int v);
    TColor InplaceBarColor() const { return m_inplaceBarColor; }
    void SetInplaceBarColor(TColor c);
    bool InplaceBarShowLine() const { return m_inplaceBarShowLine; }
    void SetInplaceBarShowLine(bool v);

    // --- text places -------------------------------------------------------------------
    TTextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TTextAlignment v);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    int OffsetBitmapTop() const { return m_offsetBitmapTop; }
    void SetOffsetBitmapTop(int v);
    int OffsetTextTop() const { return m_offsetTextTop; }
    void SetOffsetTextTop(int v);
    int OffsetTextBottom() const { return m_offsetTextBottom; }
    void SetOffsetTextBottom(int v);
    int OffsetTextLeft() const { return m_offsetTextLeft; }
    void SetOffsetTextLeft(int v);
    int OffsetTextRight() const { return m_offsetTextRight; }
    void SetOffsetTextRight(int v);
    int OffsetTitleTop() const { return m_offsetTitleTop; }
    void SetOffsetTitleTop(int v);
    int OffsetTitleBottom() const { return m_offsetTitleBottom; }
    void SetOffsetTitleBottom(int v);

    // --- pictures ----------------------------------------------------------------------
    TImageList* ImageList() const { return m_imageList; }
    // no list keeps the current one
    void SetImageList(TImageList* list);
    int ImageListIndex() const { return m_imageListIndex; }
    void SetImageListIndex(int v);
    QPixmap StandardImage() const { return m_standardImage; }
    void SetStandardImage(const QPixmap& p);
    QPixmap StandardImageSmall() const { return m_standardImageSmall; }
    void SetStandardImageSmall(const QPixmap& p);
    bool ShowStandardImage() const { return m_showStandardImage; }
    void SetShowStandardImage(bool v);
    QPixmap LeftBitmap() const { return m_leftBitmap; }
    void SetLeftBitmap(const QPixmap& p);
    QPixmap LeftBitmapCollaped() const { return m_leftBitmapCollapsed; }
    void SetLeftBitmapCollaped(const QPixmap& p);
    int LeftBitmapTop() const { return m_leftBitmapTop; }
    void SetLeftBitmapTop(int v);
    int LeftBitmapLeft() const { return m_leftBitmapLeft; }
    void SetLeftBitmapLeft(int v);
    int LeftBitmapCollapsedTop() const { return m_leftBitmapCollapsedTop; }
    void SetLeftBitmapCollapsedTop(int v);
    int LeftBitmapCollapsedLeft() const { return m_leftBitmapCollapsedLeft; }
    void SetLeftBitmapCollapsedLeft(int v);
    bool LeftBitmapVisible() const { return m_leftBitmapVisible; }
    void SetLeftBitmapVisible(bool v);
    // the panel's own pictures of the container fold button (the design sets
    // them; empty: the shared ones)
    QPixmap BoxImageOpen() const { return m_boxImageOpen; }
    void SetBoxImageOpen(const QPixmap& p);
    QPixmap BoxImageClose() const { return m_boxImageClose; }
    void SetBoxImageClose(const QPixmap& p);
    // copies a picture into the panel's picture of that role, without the
    // side effects of the property writers (LeftBitmapVisible stays)
    enum class PictureRole { StandardImage, StandardImageSmall, LeftBitmapCollapsed, BoxImageOpen, BoxImageClose };
    void AssignPicture(PictureRole role, const QPixmap& p);

    // --- help --------------------------------------------------------------------------
    QString HelpLink() const { return m_helpLink; }
    void SetHelpLink(const QString& v) { m_helpLink = v; }
    QString HelpLinkHint() const { return m_helpLinkHint; }
    void SetHelpLinkHint(const QString& v) { m_helpLinkHint = v; }
    Qt::CursorShape HelpLinkCursor() const { return m_helpLinkCursor; }
    void SetHelpLinkCursor(Qt::CursorShape v) { m_helpLinkCursor = v; }
    bool ShowHelpLinkHint() const { return m_showHelpLinkHint; }
    void SetShowHelpLinkHint(bool v) { m_showHelpLinkHint = v; }
    QString IniFileName() const { return m_iniFileName; }
    void SetIniFileName(const QString& v) { m_iniFileName = v; }
    bool IsHelpLink() const { return m_isHelpLink; }
    void SetIsHelpLink(bool v) { m_isHelpLink = v; }
    // opens the help page of the panel (its HelpLink, else "<form name>.htm"
    // in the help folder named by the INI file)
    void ShowHelpPage();

    // --- registry state ----------------------------------------------------------------
    QString RegistryPath() const { return m_registryPath; }
    void SetRegistryPath(const QString& v) { m_registryPath = v; }
    bool SaveInRegistry() const { return m_saveInRegistry; }
    void SetSaveInRegistry(bool v) { m_saveInRegistry = v; }
    bool SaveInIni() const { return m_saveInIni; }
    void SetSaveInIni(bool v) { m_saveInIni = v; }
    // SaveInRegistry and SaveInIni off: closing the form writes nothing back
    void DisableStateSaving();
    // the registry key of the panel's state ("\Software\…\<form class>\InfoPanel\<name>"),
    // empty while no containing form is known
    QString StateKey() const;

    // --- misc ---------------------------------------------------------------------------
    bool Buffered() const { return m_buffered; }
    void SetBuffered(bool v) { m_buffered = v; }
    bool UseTranslater() const { return false; }
    // any write translates the popup menu's captions again
    void SetUseTranslater(bool v);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign v);
    // Title, CR LF CR LF and Caption (only Caption without a title) to the clipboard
    void CopyToClipboard();
    // passes a fixed German text through OnqvTranslateLanguage
    QString TranslateText(const QString& german) const;

    // --- life cycle as a form drives it ---------------------------------------------
    // the end of reading the form: registry state, first collapse of dynamic
    // panels; the reading flag is cleared (runs once)
    void Loaded();
    bool IsReading() const { return m_reading; }
    bool IsLoaded() const { return m_loaded; }
    // writes the registry state (also run when the panel is destroyed)
    void SaveState();
    // the class name of the containing form, found when the state was loaded
    QString FormClassName() const { return m_formClassName; }

    // --- geometry ----------------------------------------------------------------------
    // the client area for children (AdjustClientRect)
    QRect ClientRect() const;
    // height and width as the form sets them (a panel inside a layout keeps them fixed)
    void SetPanelHeight(int h);
    void SetPanelWidth(int w);
    // arranges the aligned child panels in the client area (no layout set)
    void AlignControls();

    // --- painting (infopanelpaint.cpp) ------------------------------------------------
    // the help-picture rectangle, also used for hovering
    QRect GetHelpIconRect() const;
    // read-more rectangle of a collapsed dynamic panel (set by painting)
    QRect ReadMoreRect() const { return m_readMoreRect; }
    bool CaptionShortened() const { return m_shortened; }
    QRect FoldPictureRect() const { return m_foldRect; }
    // the top section of a folding container box
    bool IsTopSection() const { return m_topSection; }
    // 64 bands from start towards end colour; end colour never reached
    static void DrawGradient(QPainter& canvas, TColor start, TColor end, TGradientOrientation orientation,
                             const QRect& rect);
    // the bands DrawGradient fills (for checks)
    struct GradientBand {
        QRect rect;
        QColor color;
    };
    static QList<GradientBand> GradientBands(TColor start, TColor end, TGradientOrientation orientation,
                                             const QRect& rect);
    // the first n characters plus " ..." that fit, or the text unchanged
    QString ShortenText(const QFontMetrics& fm, int width, const QString& text);
    // paints the panel into an image of its size (as the screen shows it)
    QImage RenderToImage();

    // --- events ---------------------------------------------------------------------------
    std::function<void(TInfoPanel& sender, TPanelStatus status)> OnPanelStatusChanged;
    // (sender, German text, arguments, out: translated text)
    std::function<void(TInfoPanel& sender, const QString& text, const QString& args, QString& newText)>
        OnqvTranslateLanguage;
    std::function<void(TInfoPanel& sender)> OnClick;
    std::function<void(TInfoPanel& sender)> OnMouseEnter;
    std::function<void(TInfoPanel& sender)> OnMouseLeave;
    std::function<void(TInfoPanel& sender, Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;

    // --- input as the mouse gives it (also for tests) ------------------------------------
    // a click at a point of the panel
    void ClickAt(const QPoint& pos);
    // a mouse move to a point of the panel
    void MouseMoveTo(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    enum class HoverState { None, ReadMore, HelpPicture };
    HoverState Hover() const { return m_hover; }
    // the dynamic panel's own popup menu ("Pop_" + name), made at the first paint
    QMenu* Popup() const { return m_popup; }
    // the one-time work of the first paint (popup menu, OnPanelStatusChanged)
    void FirstPaint();

    // Tests: the program folder that holds the INI file (default: the
    // program's own folder); the online test for help pages.
    static void SetProgramFolder(const QString& folder);
    static QString ProgramFolder();
    static void SetOnlineStateFunction(std::function<bool()> f);
    static bool IsOnline();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    QSize sizeHint() const override;

private:
    friend class TInfoPanelPainter;
    void repaintNow();
    void realign();
    void updateClientMargins();
    void LoadState();
    void foldContainer(bool fold);
    void checkTopSection();
    void notifyChildrenSized();
    void sectionBoxClick(const QPoint& pos);
    void createPopup();
    void translatePopup(QMenu* menu);
    void resetHover();
    TInfoPanel* parentPanel() const;
    TColor resolvedParentColor() const;
    void helpLinkOn(bool on);
    void noPictures();
    void leftPicturesAt(int top);
    void titleFontSmall();
    void textsCleared();
    void swapColorPair();

    TPanelTyp m_panelTyp = TPanelTyp::ptUnKnown;
    TPanelStatus m_panelStatus = TPanelStatus::psExpanded;
    int m_heightCollapsed = 24;
    int m_heightExpanded = 80;
    bool m_moveBox = false;

    QString m_title, m_caption, m_sideTitle;
    TSideTitleTexte m_sideTitleTexte = TSideTitleTexte::sttNone;
    int m_xVersion = 6;

    QFont m_titleFont, m_sideTitleFont;
    TColor m_titleFontColor = RGBColor(45, 66, 81);
    TColor m_sideTitleFontColor = clWhite;
    TColor m_fontColor = clBlack;

    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TColor m_sideTitleColor = RGBColor(124, 158, 184);
    TColor m_lineColor = RGBColor(58, 86, 107);
    TColor m_sectionBoxColor[3] = {0, 0, 0};
    int m_sideTitleOffsetLeft = 5;

    bool m_gradient = true;
    bool m_gradientMirrow = false;
    bool m_gradientInvert = false;
    int m_gradientWidth = 150;
    TGradientOrientation m_gradientOrientation = TGradientOrientation::goHorizontal;

    bool m_lineTop = false, m_lineBottom = true, m_lineLeft = false, m_lineRight = false;
    TBorderLineSide m_borderLineSide = TBorderLineSide::bls_Outer;
    int m_borderWidth = 0;
    int m_containerBorder = 5;
    int m_heightTitlePanel = 20;

    TInplaceBarOrientation m_inplaceBarOrientation = TInplaceBarOrientation::ibo_None;
    int m_inplaceBarSize = 30;
    TColor m_inplaceBarColor = RGBColor(204, 217, 227);
    bool m_inplaceBarShowLine = false;

    TTextAlignment m_alignment = TTextAlignment::taLeftJustify;
    TTextLayout m_layout = TTextLayout::tlTop;
    bool m_wordWrap = true;
    int m_offsetBitmapTop = 0;
    int m_offsetTextTop = 30, m_offsetTextBottom = 10, m_offsetTextLeft = 35, m_offsetTextRight = 50;
    int m_offsetTitleTop = 10, m_offsetTitleBottom = 10;

    QPointer<TImageList> m_imageList;
    int m_imageListIndex = -1;
    QPixmap m_standardImage, m_standardImageSmall;
    bool m_showStandardImage = true;
    QPixmap m_leftBitmap, m_leftBitmapCollapsed;
    int m_leftBitmapTop = 30, m_leftBitmapLeft = 5;
    int m_leftBitmapCollapsedTop = 5, m_leftBitmapCollapsedLeft = 5;
    bool m_leftBitmapVisible = false;
    QPixmap m_boxImageOpen, m_boxImageClose;

    QString m_helpLink;
    QString m_helpLinkHint = QStringLiteral("Hilfe f\u00FCr dieses Formular aufrufen");
    Qt::CursorShape m_helpLinkCursor = Qt::PointingHandCursor;
    bool m_showHelpLinkHint = true;
    QString m_iniFileName = QStringLiteral("Haupt.ini");
    bool m_isHelpLink = true;

    QString m_registryPath = QStringLiteral("Software\\Moltrevo\\Ansicht\\Formulare");
    bool m_saveInRegistry = true;
    bool m_saveInIni = true;
    bool m_buffered = true;
    TAlign m_align = TAlign::alNone;

    // state
    HoverState m_hover = HoverState::None;
    HoverState m_lastHintState = HoverState::None;
    QString m_formClassName;
    int m_widthBeforeFold = 0;
    int m_borderBeforeFold = 5;
    bool m_topSection = false;
    QRect m_readMoreRect;
    QRect m_foldRect;
    bool m_shortened = false;
    QPointer<QMenu> m_popup;
    bool m_firstPaintDone = false;
    bool m_reading = true;
    bool m_loaded = false;
    bool m_aligning = false;
};

// Ends the reading of a form for every section panel below root (in creation
// order): what the framework's create step calls once the form has made its
// components.
void InfoPanelsLoaded(QWidget* root);

// The one program-wide set of shared pictures (own artwork of the stated
// sizes): "IP_BITMAP_HILFE_2000_LARGE" 32×32, "IP_BITMAP_HILFE_2000_SMALL"
// 22×20, "IP_CONTAINER_BOX_2000_OPEN" and "IP_CONTAINER_BOX_2000_CLOSE" 16×15.
class TInfoPanelRes {
public:
    static TInfoPanelRes& instance();
    const QPixmap& HelpLarge() const { return m_helpLarge; }
    const QPixmap& HelpSmall() const { return m_helpSmall; }
    const QPixmap& BoxOpen() const { return m_open; }
    const QPixmap& BoxClose() const { return m_close; }
    // by resource name; an empty picture for an unknown name
    QPixmap Picture(const QString& resourceName) const;

private:
    TInfoPanelRes();
    QPixmap m_helpLarge, m_helpSmall, m_open, m_close;
};

} // namespace mv::comp
