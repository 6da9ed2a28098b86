/*
 * Declares the record classes that make up one design, with TDesign as the root that creates the
 * rest. Each public field is also a Qt property, so code can use it directly while TDesignRecord
 * reaches it by reflection for listing, bulk setting and copying. The order of the Q_PROPERTY
 * lines decides which list entry SetAll writes to which field, so moving, inserting or removing
 * one shifts the values after it. The order of the fields has no such effect. Records announce no
 * changes: whoever changes a value must see to it that it is applied.
 */
#pragma once
// The appearance records of a design: a tree of value objects (TDesign at
// the top) holding colours, flags, fonts and pictures for every kind of
// component the forms use. Each record owns its sub-records and names its
// owner; property paths such as "Design.dInfoPanels.dStaticPanel.TitleFont"
// reach every value (the stored form of a design, TqvDesignManager).
//
// Values after construction: every colour 0 (black), every flag false; the
// fonts of TdForm, TdwwGrid and TdInfoPanel in clBtnText; LineStyle gls3D.
#include "components/design/designrecord.h"

namespace mv::comp {

// The smallest record with a font; SetAll takes two values, the colour and then the font. Like its
// siblings it carries its class name as "VclClass" class info, which can be read from the meta
// object at run time. That text is a plain literal and does not follow a renamed class.
class TdForm : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdForm")
    Q_PROPERTY(int ColorBackground MEMBER ColorBackground)
    Q_PROPERTY(mv::comp::TDesignFont Font MEMBER Font)
public:
    // The owner becomes the QObject parent and is what GetOwner returns. With a null owner the
    // record stands alone and the creator has to delete it.
    explicit TdForm(QObject* owner);
    // The property is declared as int while the field is a TColor, so reflection hands colours
    // around as plain integers.
    TColor ColorBackground = 0;
    // Held by value, so a record's font is never shared with another record. Reading the property
    // gives a copy: to change only the size through reflection, read the font, change it and write
    // the whole font back.
    TDesignFont Font;
};

// SetAll takes fifteen values here: eleven colours at positions 0 to 10, LineStyle at 11 and the
// three fonts at 12 to 14.
class TdwwGrid : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdwwGrid")
public:
    // The numeric values are 0, 1 and 2 by position. Inserting a name in front would change the
    // meaning of any number kept for LineStyle.
    enum TwwGridLineStyle { glsSingle, gls3D, glsDynamic };
    // Registers the enum with Qt's meta system, so its names can be looked up and its values
    // converted. It also ties the enum to this class, which is why isRecordProperty has to check
    // for a pointer as well.
    Q_ENUM(TwwGridLineStyle)
private:
    // The property macros expand to nothing for the compiler and are read by moc only. No member
    // is private because of this section, and the properties stay open to reflection.
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorIndicator MEMBER ColorIndicator)
    Q_PROPERTY(int ColorData MEMBER ColorData)
    Q_PROPERTY(int ColorFixed MEMBER ColorFixed)
    Q_PROPERTY(int ColorHighlight MEMBER ColorHighlight)
    Q_PROPERTY(int ColorShadow MEMBER ColorShadow)
    Q_PROPERTY(int ColorTitle MEMBER ColorTitle)
    Q_PROPERTY(int ColorFooterCell MEMBER ColorFooterCell)
    Q_PROPERTY(int ColorFooter MEMBER ColorFooter)
    Q_PROPERTY(int ColorActiveRecord MEMBER ColorActiveRecord)
    Q_PROPERTY(int ColorAlternatingRow MEMBER ColorAlternatingRow)
    Q_PROPERTY(TwwGridLineStyle LineStyle MEMBER LineStyle)
    Q_PROPERTY(mv::comp::TDesignFont Font MEMBER Font)
    Q_PROPERTY(mv::comp::TDesignFont TitleFont MEMBER TitleFont)
    Q_PROPERTY(mv::comp::TDesignFont SideTitleFont MEMBER SideTitleFont)
public:
    // Puts the three fonts into clBtnText; the other members keep the initial values given below.
    explicit TdwwGrid(QObject* owner);
    TColor Color = 0;
    TColor ColorIndicator = 0;
    TColor ColorData = 0;
    TColor ColorFixed = 0;
    TColor ColorHighlight = 0;
    TColor ColorShadow = 0;
    TColor ColorTitle = 0;
    TColor ColorFooterCell = 0;
    TColor ColorFooter = 0;
    TColor ColorActiveRecord = 0;
    TColor ColorAlternatingRow = 0;
    // The one value in these records that does not start at zero or false; gls3D is number 1.
    TwwGridLineStyle LineStyle = gls3D;
    // The three fonts are independent. A change to Font does not carry over to TitleFont or
    // SideTitleFont.
    TDesignFont Font;
    TDesignFont TitleFont;
    TDesignFont SideTitleFont;
};

// Holds two flags and no colours; SetAll expects ButtonEffectsFlat first and
// ButtonEffectsTransparent second.
class TdwwDBComboBox : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdwwDBComboBox")
    Q_PROPERTY(bool ButtonEffectsFlat MEMBER ButtonEffectsFlat)
    Q_PROPERTY(bool ButtonEffectsTransparent MEMBER ButtonEffectsTransparent)
public:
    explicit TdwwDBComboBox(QObject* owner);
    // The two flags do not exclude each other here; the record accepts any combination.
    bool ButtonEffectsFlat = false;
    bool ButtonEffectsTransparent = false;
};

// Five colours and nothing else. The common prefix CalendarAttr is part of the property name, so a
// lookup by name needs the full form, such as CalendarAttrTextColor.
class TdwwCalendar : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdwwCalendar")
    Q_PROPERTY(int CalendarAttrMonthBackColor MEMBER CalendarAttrMonthBackColor)
    Q_PROPERTY(int CalendarAttrTextColor MEMBER CalendarAttrTextColor)
    Q_PROPERTY(int CalendarAttrTitleBackColor MEMBER CalendarAttrTitleBackColor)
    Q_PROPERTY(int CalendarAttrTitleTextColor MEMBER CalendarAttrTitleTextColor)
    Q_PROPERTY(int CalendarAttrTrailingTextColor MEMBER CalendarAttrTrailingTextColor)
public:
    explicit TdwwCalendar(QObject* owner);
    TColor CalendarAttrMonthBackColor = 0;
    TColor CalendarAttrTextColor = 0;
    TColor CalendarAttrTitleBackColor = 0;
    TColor CalendarAttrTitleTextColor = 0;
    TColor CalendarAttrTrailingTextColor = 0;
};

// Settings of one kind of panel; TdInfoPanels holds fifteen of these. SetAll takes nine values:
// the six colours at positions 0 to 5, then Font, TitleFont and SideTitleFont. Since the class is
// the same throughout, AssignFrom can copy one panel kind onto another.
class TdInfoPanel : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdInfoPanel")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int LineColor MEMBER LineColor)
    Q_PROPERTY(int SectionBoxColor1 MEMBER SectionBoxColor1)
    Q_PROPERTY(int SectionBoxColor2 MEMBER SectionBoxColor2)
    Q_PROPERTY(int SectionBoxColor3 MEMBER SectionBoxColor3)
    Q_PROPERTY(int SideTitleColor MEMBER SideTitleColor)
    Q_PROPERTY(mv::comp::TDesignFont Font MEMBER Font)
    Q_PROPERTY(mv::comp::TDesignFont TitleFont MEMBER TitleFont)
    Q_PROPERTY(mv::comp::TDesignFont SideTitleFont MEMBER SideTitleFont)
public:
    // Sets the colour of the three fonts to clBtnText. The six panel colours stay 0 until a design
    // fills them.
    explicit TdInfoPanel(QObject* owner);
    TColor Color = 0;
    TColor LineColor = 0;
    // The three section box colours are separate fields rather than an array, because a property
    // can only name a single member.
    TColor SectionBoxColor1 = 0;
    TColor SectionBoxColor2 = 0;
    TColor SectionBoxColor3 = 0;
    TColor SideTitleColor = 0;
    TDesignFont Font;
    TDesignFont TitleFont;
    TDesignFont SideTitleFont;
};

// Groups the fifteen panel kinds and five pictures. Its only plain values are pictures, and SetAll
// skips those, so calling it on this record changes nothing; the colours have to be set on each
// panel. AssignFrom copies both the pictures and the panels.
class TdInfoPanels : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdInfoPanels")
    Q_PROPERTY(mv::comp::TdInfoPanel* dAllPanels MEMBER dAllPanels CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dStaticPanel MEMBER dStaticPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dDynamicPanel MEMBER dDynamicPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dSubPanel MEMBER dSubPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dHeadlinePanel MEMBER dHeadlinePanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dButtonPanel MEMBER dButtonPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dBorderPanel MEMBER dBorderPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dSplitterPanel MEMBER dSplitterPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dFramePanel MEMBER dFramePanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dTitlePanel MEMBER dTitlePanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dWindowFooterPanel MEMBER dWindowFooterPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dContainerBoxPanel MEMBER dContainerBoxPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dSectionBoxPanel MEMBER dSectionBoxPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dTextBoxPanel MEMBER dTextBoxPanel CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanel* dContextHelpPanel MEMBER dContextHelpPanel CONSTANT)
    Q_PROPERTY(QPixmap StandardImage READ readStandardImage WRITE writeStandardImage)
    Q_PROPERTY(QPixmap StandardImageSmall READ readStandardImageSmall WRITE writeStandardImageSmall)
    Q_PROPERTY(QPixmap LeftBitmapCollapsed READ readLeftBitmapCollapsed WRITE writeLeftBitmapCollapsed)
    Q_PROPERTY(QPixmap BoxImageOpen READ readBoxImageOpen WRITE writeBoxImageOpen)
    Q_PROPERTY(QPixmap BoxImageClose READ readBoxImageClose WRITE writeBoxImageClose)
public:
    // Creates the panels in the initialiser list. A new panel pointer has to be added there too,
    // because the pointers below have no default and would otherwise be indeterminate.
    explicit TdInfoPanels(QObject* owner);
    // An ordinary panel record like its siblings. Nothing in this class passes its values on to
    // the other panels, so writing here leaves dStaticPanel and the rest as they were.
    TdInfoPanel* dAllPanels;
    // The panel pointers are set once and declared CONSTANT, which promises that they stay the
    // same for the life of the record. Change the contents, for example with AssignFrom, and do
    // not replace or delete the object.
    TdInfoPanel* dStaticPanel;
    TdInfoPanel* dDynamicPanel;
    TdInfoPanel* dSubPanel;
    TdInfoPanel* dHeadlinePanel;
    TdInfoPanel* dButtonPanel;
    TdInfoPanel* dBorderPanel;
    TdInfoPanel* dSplitterPanel;
    TdInfoPanel* dFramePanel;
    TdInfoPanel* dTitlePanel;
    TdInfoPanel* dWindowFooterPanel;
    TdInfoPanel* dContainerBoxPanel;
    TdInfoPanel* dSectionBoxPanel;
    TdInfoPanel* dTextBoxPanel;
    TdInfoPanel* dContextHelpPanel;
    // Null until a design loads a picture, so code that draws it should be ready for isNull().
    QPixmap StandardImage;
    // The pictures go through read and write functions, unlike the other values. For a MEMBER
    // property moc generates a comparison before the write, and QPixmap has no comparison
    // operator.
    QPixmap readStandardImage() const { return StandardImage; }
    // Replaces the picture without comparing it first. Assigning a pixmap is cheap, because Qt
    // shares the pixel data until one side is changed.
    void writeStandardImage(const QPixmap& v) { StandardImage = v; }
    QPixmap StandardImageSmall;
    QPixmap readStandardImageSmall() const { return StandardImageSmall; }
    void writeStandardImageSmall(const QPixmap& v) { StandardImageSmall = v; }
    QPixmap LeftBitmapCollapsed;
    QPixmap readLeftBitmapCollapsed() const { return LeftBitmapCollapsed; }
    void writeLeftBitmapCollapsed(const QPixmap& v) { LeftBitmapCollapsed = v; }
    QPixmap BoxImageOpen;
    QPixmap readBoxImageOpen() const { return BoxImageOpen; }
    void writeBoxImageOpen(const QPixmap& v) { BoxImageOpen = v; }
    QPixmap BoxImageClose;
    QPixmap readBoxImageClose() const { return BoxImageClose; }
    void writeBoxImageClose(const QPixmap& v) { BoxImageClose = v; }
};

// Twenty-five colours for one button look. The states come in a different order in each group:
// borders run normal, Hot, Down, Checked, Disabled; the Color group runs normal, Checked,
// Disabled, Down, Hot; the ColorMirror group follows the border order again. In a SetAll list
// ColorChecked is therefore at position 7 and ColorMirrorChecked at 21.
class TdtmsGlowButtonAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsGlowButtonAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int BorderColorDown MEMBER BorderColorDown)
    Q_PROPERTY(int BorderColorChecked MEMBER BorderColorChecked)
    Q_PROPERTY(int BorderColorDisabled MEMBER BorderColorDisabled)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int ColorChecked MEMBER ColorChecked)
    Q_PROPERTY(int ColorCheckedTo MEMBER ColorCheckedTo)
    Q_PROPERTY(int ColorDisabled MEMBER ColorDisabled)
    Q_PROPERTY(int ColorDisabledTo MEMBER ColorDisabledTo)
    Q_PROPERTY(int ColorDown MEMBER ColorDown)
    Q_PROPERTY(int ColorDownTo MEMBER ColorDownTo)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorMirrorHot MEMBER ColorMirrorHot)
    Q_PROPERTY(int ColorMirrorHotTo MEMBER ColorMirrorHotTo)
    Q_PROPERTY(int ColorMirrorDown MEMBER ColorMirrorDown)
    Q_PROPERTY(int ColorMirrorDownTo MEMBER ColorMirrorDownTo)
    Q_PROPERTY(int ColorMirrorChecked MEMBER ColorMirrorChecked)
    Q_PROPERTY(int ColorMirrorCheckedTo MEMBER ColorMirrorCheckedTo)
    Q_PROPERTY(int ColorMirrorDisabled MEMBER ColorMirrorDisabled)
    Q_PROPERTY(int ColorMirrorDisabledTo MEMBER ColorMirrorDisabledTo)
public:
    explicit TdtmsGlowButtonAppearance(QObject* owner);
    // Borders have one colour per state and no To partner, so this group takes five positions, 0
    // to 4.
    TColor BorderColor = 0;
    TColor BorderColorHot = 0;
    TColor BorderColorDown = 0;
    TColor BorderColorChecked = 0;
    TColor BorderColorDisabled = 0;
    // From here on the colours come in pairs, the second with the ending To. The halves are
    // independent: setting Color leaves ColorTo at its old value, which is 0 in a new record.
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor ColorChecked = 0;
    TColor ColorCheckedTo = 0;
    TColor ColorDisabled = 0;
    TColor ColorDisabledTo = 0;
    TColor ColorDown = 0;
    TColor ColorDownTo = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    // Start of the second block of ten, positions 15 to 24, with the same five states as the block
    // above.
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorMirrorHot = 0;
    TColor ColorMirrorHotTo = 0;
    TColor ColorMirrorDown = 0;
    TColor ColorMirrorDownTo = 0;
    TColor ColorMirrorChecked = 0;
    TColor ColorMirrorCheckedTo = 0;
    TColor ColorMirrorDisabled = 0;
    TColor ColorMirrorDisabledTo = 0;
};

// Five colours with BorderColor last. TdtmsTBOS_PageAppearance has the border first and two
// colours more, so a value list made for one of them does not fit the other.
class TdtmsOfficePage_PageAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsOfficePage_PageAppearance")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
public:
    explicit TdtmsOfficePage_PageAppearance(QObject* owner);
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor BorderColor = 0;
};

// Thirty-four colours for tabs. Apart from the BackGround_ pair at the end it has the same names
// as TdtmsTBOS_TabAppearance, but in another order and as an unrelated class. AssignFrom between
// the two copies nothing, so values would have to be carried over by property name.
class TdtmsOfficePage_TabAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsOfficePage_TabAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int BorderColorSelected MEMBER BorderColorSelected)
    Q_PROPERTY(int BorderColorSelectedHot MEMBER BorderColorSelectedHot)
    Q_PROPERTY(int BorderColorDisabled MEMBER BorderColorDisabled)
    Q_PROPERTY(int BorderColorDown MEMBER BorderColorDown)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int ColorSelected MEMBER ColorSelected)
    Q_PROPERTY(int ColorSelectedTo MEMBER ColorSelectedTo)
    Q_PROPERTY(int ColorDisabled MEMBER ColorDisabled)
    Q_PROPERTY(int ColorDisabledTo MEMBER ColorDisabledTo)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorMirrorHot MEMBER ColorMirrorHot)
    Q_PROPERTY(int ColorMirrorHotTo MEMBER ColorMirrorHotTo)
    Q_PROPERTY(int ColorMirrorSelected MEMBER ColorMirrorSelected)
    Q_PROPERTY(int ColorMirrorSelectedTo MEMBER ColorMirrorSelectedTo)
    Q_PROPERTY(int ColorMirrorDisabled MEMBER ColorMirrorDisabled)
    Q_PROPERTY(int ColorMirrorDisabledTo MEMBER ColorMirrorDisabledTo)
    Q_PROPERTY(int TextColor MEMBER TextColor)
    Q_PROPERTY(int TextColorHot MEMBER TextColorHot)
    Q_PROPERTY(int TextColorSelected MEMBER TextColorSelected)
    Q_PROPERTY(int TextColorDisabled MEMBER TextColorDisabled)
    Q_PROPERTY(int ShadowColor MEMBER ShadowColor)
    Q_PROPERTY(int HighLightColor MEMBER HighLightColor)
    Q_PROPERTY(int HighLightColorHot MEMBER HighLightColorHot)
    Q_PROPERTY(int HighLightColorSelected MEMBER HighLightColorSelected)
    Q_PROPERTY(int HighLightColorSelectedHot MEMBER HighLightColorSelectedHot)
    Q_PROPERTY(int HighLightColorDown MEMBER HighLightColorDown)
    Q_PROPERTY(int BackGround_Color MEMBER BackGround_Color)
    Q_PROPERTY(int BackGround_ColorTo MEMBER BackGround_ColorTo)
public:
    explicit TdtmsOfficePage_TabAppearance(QObject* owner);
    // Six border states, with both Selected and SelectedHot. The fill colours below have no
    // SelectedHot and no Down variant.
    TColor BorderColor = 0;
    TColor BorderColorHot = 0;
    TColor BorderColorSelected = 0;
    TColor BorderColorSelectedHot = 0;
    TColor BorderColorDisabled = 0;
    TColor BorderColorDown = 0;
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor ColorSelected = 0;
    TColor ColorSelectedTo = 0;
    TColor ColorDisabled = 0;
    TColor ColorDisabledTo = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    // The mirror block at positions 14 to 21 runs normal, Hot, Selected, Disabled, whereas the
    // fill block above runs normal, Selected, Disabled, Hot.
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorMirrorHot = 0;
    TColor ColorMirrorHotTo = 0;
    TColor ColorMirrorSelected = 0;
    TColor ColorMirrorSelectedTo = 0;
    TColor ColorMirrorDisabled = 0;
    TColor ColorMirrorDisabledTo = 0;
    // Text has four states and no Down variant.
    TColor TextColor = 0;
    TColor TextColorHot = 0;
    TColor TextColorSelected = 0;
    TColor TextColorDisabled = 0;
    TColor ShadowColor = 0;
    TColor HighLightColor = 0;
    TColor HighLightColorHot = 0;
    TColor HighLightColorSelected = 0;
    TColor HighLightColorSelectedHot = 0;
    TColor HighLightColorDown = 0;
    // The underscore stands where the path would otherwise go one level deeper: BackGround_Color
    // is a plain value of this record, not the member of a sub-record. The pair takes positions 32
    // and 33.
    TColor BackGround_Color = 0;
    TColor BackGround_ColorTo = 0;
};

// Seven colours in alphabetical order. That separates the pair Color and ColorTo: they are at
// positions 2 and 5 with the two Hot colours between them.
class TdtmsAdvSplitter_Appearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsAdvSplitter_Appearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int MainColor MEMBER MainColor)
public:
    explicit TdtmsAdvSplitter_Appearance(QObject* owner);
    TColor BorderColor = 0;
    TColor BorderColorHot = 0;
    TColor Color = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    // Partner of Color, three fields further up; take care not to mix it up with ColorHotTo
    // directly above.
    TColor ColorTo = 0;
    TColor MainColor = 0;
};

// One colour pair. It has the same shape as TdAdvMenuOfficeStyle_Separator and TdtmsTBOS_DockColor
// but is a class of its own, so AssignFrom does not copy between them.
class TdAdvMenuOfficeStyle_Background : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_Background")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
public:
    explicit TdAdvMenuOfficeStyle_Background(QObject* owner);
    TColor Color = 0;
    TColor ColorTo = 0;
};

// Three states with three colours each: border, Color and ColorTo. The order within a state is the
// same throughout, so a Down value sits three positions after its normal one and a Hover value
// six: Color is at 1, DownColor at 4 and HoverColor at 7.
class TdAdvMenuOfficeStyle_ButtonAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_ButtonAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int DownBorderColor MEMBER DownBorderColor)
    Q_PROPERTY(int DownColor MEMBER DownColor)
    Q_PROPERTY(int DownColorTo MEMBER DownColorTo)
    Q_PROPERTY(int HoverBorderColor MEMBER HoverBorderColor)
    Q_PROPERTY(int HoverColor MEMBER HoverColor)
    Q_PROPERTY(int HoverColorTo MEMBER HoverColorTo)
public:
    explicit TdAdvMenuOfficeStyle_ButtonAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor Color = 0;
    TColor ColorTo = 0;
    // The state stands in front of the name here (DownBorderColor), while the button record of the
    // tool bar writes BorderDownColor. Lookups by name need the exact form of each class.
    TColor DownBorderColor = 0;
    TColor DownColor = 0;
    TColor DownColorTo = 0;
    TColor HoverBorderColor = 0;
    TColor HoverColor = 0;
    TColor HoverColorTo = 0;
};

// Nine colours: three for Check, the pair of the bar itself, three for Radio and the separator.
// The pair is in the middle, at positions 3 and 4.
class TdAdvMenuOfficeStyle_IconBar : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_IconBar")
    Q_PROPERTY(int CheckBorder MEMBER CheckBorder)
    Q_PROPERTY(int CheckColor MEMBER CheckColor)
    Q_PROPERTY(int CheckColorTo MEMBER CheckColorTo)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int RadioBorder MEMBER RadioBorder)
    Q_PROPERTY(int RadioColor MEMBER RadioColor)
    Q_PROPERTY(int RadioColorTo MEMBER RadioColorTo)
    Q_PROPERTY(int SeparatorColor MEMBER SeparatorColor)
public:
    explicit TdAdvMenuOfficeStyle_IconBar(QObject* owner);
    // The Check and Radio groups have the same build, so a Radio value lies five positions after
    // its Check counterpart: CheckBorder is at 0 and RadioBorder at 5.
    TColor CheckBorder = 0;
    TColor CheckColor = 0;
    TColor CheckColorTo = 0;
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor RadioBorder = 0;
    TColor RadioColor = 0;
    TColor RadioColorTo = 0;
    TColor SeparatorColor = 0;
};

// Fourteen colours: a pair for the normal state, then six each for Hover and Selected in the same
// inner order. A Selected value is thus six positions after its Hover counterpart, for example
// HoverTextColor at 7 and SelectedTextColor at 13.
class TdAdvMenuOfficeStyle_RootItem : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_RootItem")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int HoverBorderColor MEMBER HoverBorderColor)
    Q_PROPERTY(int HoverColor MEMBER HoverColor)
    Q_PROPERTY(int HoverColorMirror MEMBER HoverColorMirror)
    Q_PROPERTY(int HoverColorMirrorTo MEMBER HoverColorMirrorTo)
    Q_PROPERTY(int HoverColorTo MEMBER HoverColorTo)
    Q_PROPERTY(int HoverTextColor MEMBER HoverTextColor)
    Q_PROPERTY(int SelectedBorderColor MEMBER SelectedBorderColor)
    Q_PROPERTY(int SelectedColor MEMBER SelectedColor)
    Q_PROPERTY(int SelectedColorMirror MEMBER SelectedColorMirror)
    Q_PROPERTY(int SelectedColorMirrorTo MEMBER SelectedColorMirrorTo)
    Q_PROPERTY(int SelectedColorTo MEMBER SelectedColorTo)
    Q_PROPERTY(int SelectedTextColor MEMBER SelectedTextColor)
public:
    explicit TdAdvMenuOfficeStyle_RootItem(QObject* owner);
    // The normal state has only this pair. It has no border, mirror or text colour in this record,
    // unlike the two other states.
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor HoverBorderColor = 0;
    TColor HoverColor = 0;
    // The mirror pair stands between HoverColor and HoverColorTo, so the To partner of HoverColor
    // is three fields further on, not the next one.
    TColor HoverColorMirror = 0;
    TColor HoverColorMirrorTo = 0;
    TColor HoverColorTo = 0;
    TColor HoverTextColor = 0;
    TColor SelectedBorderColor = 0;
    TColor SelectedColor = 0;
    TColor SelectedColorMirror = 0;
    TColor SelectedColorMirrorTo = 0;
    TColor SelectedColorTo = 0;
    TColor SelectedTextColor = 0;
};

// Eleven colours. The Check and Radio fields have the same names as those of
// TdAdvMenuOfficeStyle_IconBar but are separate values, so both records have to be set for the two
// to match.
class TdAdvMenuOfficeStyle_SelectedItem : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_SelectedItem")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int CheckBorder MEMBER CheckBorder)
    Q_PROPERTY(int CheckColor MEMBER CheckColor)
    Q_PROPERTY(int CheckColorTo MEMBER CheckColorTo)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int RadioBorder MEMBER RadioBorder)
    Q_PROPERTY(int RadioColor MEMBER RadioColor)
    Q_PROPERTY(int RadioColorTo MEMBER RadioColorTo)
public:
    explicit TdAdvMenuOfficeStyle_SelectedItem(QObject* owner);
    TColor BorderColor = 0;
    TColor CheckBorder = 0;
    TColor CheckColor = 0;
    TColor CheckColorTo = 0;
    // Color, its mirror pair and ColorTo take positions 4 to 7, with ColorTo after the mirror
    // colours.
    TColor Color = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorTo = 0;
    TColor RadioBorder = 0;
    TColor RadioColor = 0;
    TColor RadioColorTo = 0;
};

// A colour pair of its own; TdAdvMenuOfficeStyle_IconBar keeps its SeparatorColor separately, and
// neither changes the other.
class TdAdvMenuOfficeStyle_Separator : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_Separator")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
public:
    explicit TdAdvMenuOfficeStyle_Separator(QObject* owner);
    TColor Color = 0;
    TColor ColorTo = 0;
};

// Eight colours. Background_ and Image_ are name prefixes inside a flat record, so SetAll reaches
// these values directly without a sub-record.
class TdAdvMenuOfficeStyle_SideBar : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdAdvMenuOfficeStyle_SideBar")
    Q_PROPERTY(int Background_Color MEMBER Background_Color)
    Q_PROPERTY(int Background_ColorTo MEMBER Background_ColorTo)
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Image_Color MEMBER Image_Color)
    Q_PROPERTY(int Image_ColorTo MEMBER Image_ColorTo)
    Q_PROPERTY(int ShadowColor MEMBER ShadowColor)
    Q_PROPERTY(int SplitterColor MEMBER SplitterColor)
    Q_PROPERTY(int SplitterColorTo MEMBER SplitterColorTo)
public:
    explicit TdAdvMenuOfficeStyle_SideBar(QObject* owner);
    TColor Background_Color = 0;
    TColor Background_ColorTo = 0;
    TColor BorderColor = 0;
    TColor Image_Color = 0;
    TColor Image_ColorTo = 0;
    // Single colour between pairs: ShadowColor and BorderColor have no To partner, while the other
    // names come in twos.
    TColor ShadowColor = 0;
    TColor SplitterColor = 0;
    TColor SplitterColorTo = 0;
};

// Joins the seven menu records. Its own value list has just one entry, MenuBorderColor, so SetAll
// here takes one value and the colours of the parts need a call on each part.
class TdtmsMenuOfficeStyler : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsMenuOfficeStyler")
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_Background* dBackground MEMBER dBackground CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_ButtonAppearance* dButtonAppearance MEMBER dButtonAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_IconBar* dIconBar MEMBER dIconBar CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_RootItem* dRootItem MEMBER dRootItem CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_SelectedItem* dSelectedItem MEMBER dSelectedItem CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_Separator* dSeparator MEMBER dSeparator CONSTANT)
    Q_PROPERTY(mv::comp::TdAdvMenuOfficeStyle_SideBar* dSideBar MEMBER dSideBar CONSTANT)
    Q_PROPERTY(int MenuBorderColor MEMBER MenuBorderColor)
public:
    // Creates the seven parts with this record as owner; none of the pointers below is null
    // afterwards.
    explicit TdtmsMenuOfficeStyler(QObject* owner);
    TdAdvMenuOfficeStyle_Background* dBackground;
    TdAdvMenuOfficeStyle_ButtonAppearance* dButtonAppearance;
    TdAdvMenuOfficeStyle_IconBar* dIconBar;
    TdAdvMenuOfficeStyle_RootItem* dRootItem;
    TdAdvMenuOfficeStyle_SelectedItem* dSelectedItem;
    TdAdvMenuOfficeStyle_Separator* dSeparator;
    TdAdvMenuOfficeStyle_SideBar* dSideBar;
    // Declared after the seven records but at position 0 for SetAll, because sub-records are not
    // counted among the values.
    TColor MenuBorderColor = 0;
};

// Eighteen colours for three states: normal, Down and Hot. Most groups are sorted by name, which
// puts ColorMirrorTo and ColorTo after the state colours, at positions 13 and 14.
class TdtmsStatusBarPanelAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsStatusBarPanelAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorDown MEMBER BorderColorDown)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorDown MEMBER ColorDown)
    Q_PROPERTY(int ColorDownTo MEMBER ColorDownTo)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorDown MEMBER ColorMirrorDown)
    Q_PROPERTY(int ColorMirrorDownTo MEMBER ColorMirrorDownTo)
    Q_PROPERTY(int ColorMirrorHot MEMBER ColorMirrorHot)
    Q_PROPERTY(int ColorMirrorHotTo MEMBER ColorMirrorHotTo)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int TextColor MEMBER TextColor)
    Q_PROPERTY(int TextColorDown MEMBER TextColorDown)
    Q_PROPERTY(int TextColorHot MEMBER TextColorHot)
public:
    explicit TdtmsStatusBarPanelAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor BorderColorDown = 0;
    TColor BorderColorHot = 0;
    // Its partner ColorTo is at position 14, while Color is at 3. A list written in visual pairs
    // would put the wrong colours into the fields between them.
    TColor Color = 0;
    TColor ColorDown = 0;
    TColor ColorDownTo = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorDown = 0;
    TColor ColorMirrorDownTo = 0;
    TColor ColorMirrorHot = 0;
    TColor ColorMirrorHotTo = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorTo = 0;
    // Text colours exist for the same three states as borders and fills, so a state can be set
    // completely.
    TColor TextColor = 0;
    TColor TextColorDown = 0;
    TColor TextColorHot = 0;
};

// One border colour of its own and two panel records of the same class. As the classes match, one
// variant can be filled first and copied to the other with AssignFrom.
class TdtmsAdvOfficeStatusBarOfficeStyler : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsAdvOfficeStatusBarOfficeStyler")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(mv::comp::TdtmsStatusBarPanelAppearance* PanelAppearanceDark MEMBER PanelAppearanceDark CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsStatusBarPanelAppearance* PanelAppearanceLight MEMBER PanelAppearanceLight CONSTANT)
public:
    explicit TdtmsAdvOfficeStatusBarOfficeStyler(QObject* owner);
    TColor BorderColor = 0;
    // Dark and light are only names here. The record does not choose between them; that is up to
    // the code that reads it.
    TdtmsStatusBarPanelAppearance* PanelAppearanceDark;
    TdtmsStatusBarPanelAppearance* PanelAppearanceLight;
};

// Thirty colours followed by two fonts at positions 30 and 31. The order follows no alphabet, and
// two pairs are turned round, so copy it from the property lines instead of deriving it from the
// names.
class TdtmsAdvNavBar : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsAdvNavBar")
    Q_PROPERTY(int ActiveColor MEMBER ActiveColor)
    Q_PROPERTY(int ActiveColorTo MEMBER ActiveColorTo)
    Q_PROPERTY(int DefaultTabColor MEMBER DefaultTabColor)
    Q_PROPERTY(int DefaultTabColorTo MEMBER DefaultTabColorTo)
    Q_PROPERTY(int DefaultTextColor MEMBER DefaultTextColor)
    Q_PROPERTY(int SplitterColor MEMBER SplitterColor)
    Q_PROPERTY(int SplitterColorTo MEMBER SplitterColorTo)
    Q_PROPERTY(int HoverTabColor MEMBER HoverTabColor)
    Q_PROPERTY(int HoverTabColorTo MEMBER HoverTabColorTo)
    Q_PROPERTY(int DownTabColorTo MEMBER DownTabColorTo)
    Q_PROPERTY(int DownTabColor MEMBER DownTabColor)
    Q_PROPERTY(int CaptionColor MEMBER CaptionColor)
    Q_PROPERTY(int CaptionColorTo MEMBER CaptionColorTo)
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int SectionColorTo MEMBER SectionColorTo)
    Q_PROPERTY(int SectionColor MEMBER SectionColor)
    Q_PROPERTY(int DownTextColor MEMBER DownTextColor)
    Q_PROPERTY(int HoverTextColor MEMBER HoverTextColor)
    Q_PROPERTY(int HoverTabMirrorColor MEMBER HoverTabMirrorColor)
    Q_PROPERTY(int HoverTabMirrorColorTo MEMBER HoverTabMirrorColorTo)
    Q_PROPERTY(int DownTabMirrorColor MEMBER DownTabMirrorColor)
    Q_PROPERTY(int DownTabMirrorColorTo MEMBER DownTabMirrorColorTo)
    Q_PROPERTY(int ActiveMirrorColor MEMBER ActiveMirrorColor)
    Q_PROPERTY(int ActiveMirrorColorTo MEMBER ActiveMirrorColorTo)
    Q_PROPERTY(int DefaultTabMirrorColor MEMBER DefaultTabMirrorColor)
    Q_PROPERTY(int DefaultTabMirrorColorTo MEMBER DefaultTabMirrorColorTo)
    Q_PROPERTY(int CollapsedDownColor MEMBER CollapsedDownColor)
    Q_PROPERTY(int CollapsedDownColorTo MEMBER CollapsedDownColorTo)
    Q_PROPERTY(int CollapsedHoverColor MEMBER CollapsedHoverColor)
    Q_PROPERTY(int CollapsedHoverColorTo MEMBER CollapsedHoverColorTo)
    Q_PROPERTY(mv::comp::TDesignFont CaptionFont MEMBER CaptionFont)
    Q_PROPERTY(mv::comp::TDesignFont SectionFont MEMBER SectionFont)
public:
    explicit TdtmsAdvNavBar(QObject* owner);
    // The state colours of a tab are spread over the record: the Active pair is at positions 0 and
    // 1, its mirror pair at 22 and 23.
    TColor ActiveColor = 0;
    TColor ActiveColorTo = 0;
    TColor DefaultTabColor = 0;
    TColor DefaultTabColorTo = 0;
    TColor DefaultTextColor = 0;
    TColor SplitterColor = 0;
    TColor SplitterColorTo = 0;
    TColor HoverTabColor = 0;
    TColor HoverTabColorTo = 0;
    // Here the To half comes first: DownTabColorTo is at position 9 and DownTabColor at 10.
    // Swapping them would look tidier and would exchange the two colours in each positional list.
    TColor DownTabColorTo = 0;
    TColor DownTabColor = 0;
    TColor CaptionColor = 0;
    TColor CaptionColorTo = 0;
    TColor BorderColor = 0;
    // Turned round in the same way: SectionColorTo is at position 14 and SectionColor at 15.
    TColor SectionColorTo = 0;
    TColor SectionColor = 0;
    TColor DownTextColor = 0;
    TColor HoverTextColor = 0;
    TColor HoverTabMirrorColor = 0;
    TColor HoverTabMirrorColorTo = 0;
    TColor DownTabMirrorColor = 0;
    TColor DownTabMirrorColorTo = 0;
    TColor ActiveMirrorColor = 0;
    TColor ActiveMirrorColorTo = 0;
    TColor DefaultTabMirrorColor = 0;
    TColor DefaultTabMirrorColorTo = 0;
    TColor CollapsedDownColor = 0;
    TColor CollapsedDownColorTo = 0;
    TColor CollapsedHoverColor = 0;
    TColor CollapsedHoverColorTo = 0;
    // Keeps the default clWindowText, since the constructor does not touch it. The same goes for
    // SectionFont.
    TDesignFont CaptionFont;
    TDesignFont SectionFont;
};

// Sixteen colours for the states normal, Checked, Down and Hot, sorted by name. For borders this
// puts Checked before normal: BorderCheckedColor is at position 0 and BorderColor at 1.
class TdtmsTBOS_ButtonAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_ButtonAppearance")
    Q_PROPERTY(int BorderCheckedColor MEMBER BorderCheckedColor)
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderDownColor MEMBER BorderDownColor)
    Q_PROPERTY(int BorderHotColor MEMBER BorderHotColor)
    Q_PROPERTY(int CaptionTextColor MEMBER CaptionTextColor)
    Q_PROPERTY(int CaptionTextColorChecked MEMBER CaptionTextColorChecked)
    Q_PROPERTY(int CaptionTextColorDown MEMBER CaptionTextColorDown)
    Q_PROPERTY(int CaptionTextColorHot MEMBER CaptionTextColorHot)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorChecked MEMBER ColorChecked)
    Q_PROPERTY(int ColorCheckedTo MEMBER ColorCheckedTo)
    Q_PROPERTY(int ColorDown MEMBER ColorDown)
    Q_PROPERTY(int ColorDownTo MEMBER ColorDownTo)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
public:
    explicit TdtmsTBOS_ButtonAppearance(QObject* owner);
    TColor BorderCheckedColor = 0;
    TColor BorderColor = 0;
    TColor BorderDownColor = 0;
    TColor BorderHotColor = 0;
    // The caption colours carry the state at the end, the border colours in the middle. Both forms
    // are property names and have to be used exactly as written.
    TColor CaptionTextColor = 0;
    TColor CaptionTextColorChecked = 0;
    TColor CaptionTextColorDown = 0;
    TColor CaptionTextColorHot = 0;
    // Position 8, with its partner ColorTo at the very end at 15.
    TColor Color = 0;
    TColor ColorChecked = 0;
    TColor ColorCheckedTo = 0;
    TColor ColorDown = 0;
    TColor ColorDownTo = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    TColor ColorTo = 0;
};

// Eight colours in a normal and a Hot form. The class is used twice, for the tool bar styler
// itself and within its GroupAppearance, and the two objects are independent.
class TdtmsTBOS_CaptionAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_CaptionAppearance")
    Q_PROPERTY(int CaptionBorderColor MEMBER CaptionBorderColor)
    Q_PROPERTY(int CaptionBorderColorHot MEMBER CaptionBorderColorHot)
    Q_PROPERTY(int CaptionColor MEMBER CaptionColor)
    Q_PROPERTY(int CaptionColorHot MEMBER CaptionColorHot)
    Q_PROPERTY(int CaptionColorHotTo MEMBER CaptionColorHotTo)
    Q_PROPERTY(int CaptionColorTo MEMBER CaptionColorTo)
    Q_PROPERTY(int CaptionTextColor MEMBER CaptionTextColor)
    Q_PROPERTY(int CaptionTextColorHot MEMBER CaptionTextColorHot)
public:
    explicit TdtmsTBOS_CaptionAppearance(QObject* owner);
    TColor CaptionBorderColor = 0;
    TColor CaptionBorderColorHot = 0;
    TColor CaptionColor = 0;
    TColor CaptionColorHot = 0;
    TColor CaptionColorHotTo = 0;
    TColor CaptionColorTo = 0;
    TColor CaptionTextColor = 0;
    TColor CaptionTextColorHot = 0;
};

// Six colours in two sets, the plain pair and four with the prefix Mirror_. The tool bar styler
// has two such records, Color and ColorHot, so a path there reads Color.Color for the first value.
class TdtmsTBOS_Color : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_Color")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int Mirror_Color MEMBER Mirror_Color)
    Q_PROPERTY(int Mirror_ColorMirror MEMBER Mirror_ColorMirror)
    Q_PROPERTY(int Mirror_ColorMirrorTo MEMBER Mirror_ColorMirrorTo)
    Q_PROPERTY(int Mirror_ColorTo MEMBER Mirror_ColorTo)
public:
    explicit TdtmsTBOS_Color(QObject* owner);
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor Mirror_Color = 0;
    TColor Mirror_ColorMirror = 0;
    TColor Mirror_ColorMirrorTo = 0;
    TColor Mirror_ColorTo = 0;
};

// A record with a single colour. It is still a record of its own, so its value is reached as
// ContainerAppearance.LineColor and needs its own SetAll call with one entry.
class TdtmsTBOS_ContainerAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_ContainerAppearance")
    Q_PROPERTY(int LineColor MEMBER LineColor)
public:
    explicit TdtmsTBOS_ContainerAppearance(QObject* owner);
    TColor LineColor = 0;
};

// A plain colour pair used in three places: DocColor of the tool bar styler, and Color and
// ColorHot of TdtmsTBOS_ToolBarAppearance. The states are separate objects here, not extra fields.
class TdtmsTBOS_DockColor : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_DockColor")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
public:
    explicit TdtmsTBOS_DockColor(QObject* owner);
    TColor Color = 0;
    TColor ColorTo = 0;
};

// Seven colours with the border first. It is used directly by the tool bar styler and again within
// GroupAppearance; AssignFrom works between these two, but not with
// TdtmsOfficePage_PageAppearance.
class TdtmsTBOS_PageAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_PageAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int HighLightColor MEMBER HighLightColor)
    Q_PROPERTY(int ShadowColor MEMBER ShadowColor)
public:
    explicit TdtmsTBOS_PageAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor Color = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorTo = 0;
    TColor HighLightColor = 0;
    TColor ShadowColor = 0;
};

// Thirty-two colours, sorted by name. The pair Color and ColorTo is therefore at positions 6 and
// 21, while TdtmsOfficePage_TabAppearance has it at 6 and 7. Only the group record uses this
// class.
class TdtmsTBOS_TabAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_TabAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorDisabled MEMBER BorderColorDisabled)
    Q_PROPERTY(int BorderColorDown MEMBER BorderColorDown)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int BorderColorSelected MEMBER BorderColorSelected)
    Q_PROPERTY(int BorderColorSelectedHot MEMBER BorderColorSelectedHot)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorDisabled MEMBER ColorDisabled)
    Q_PROPERTY(int ColorDisabledTo MEMBER ColorDisabledTo)
    Q_PROPERTY(int ColorHot MEMBER ColorHot)
    Q_PROPERTY(int ColorHotTo MEMBER ColorHotTo)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorDisabled MEMBER ColorMirrorDisabled)
    Q_PROPERTY(int ColorMirrorDisabledTo MEMBER ColorMirrorDisabledTo)
    Q_PROPERTY(int ColorMirrorHot MEMBER ColorMirrorHot)
    Q_PROPERTY(int ColorMirrorHotTo MEMBER ColorMirrorHotTo)
    Q_PROPERTY(int ColorMirrorSelected MEMBER ColorMirrorSelected)
    Q_PROPERTY(int ColorMirrorSelectedTo MEMBER ColorMirrorSelectedTo)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorSelected MEMBER ColorSelected)
    Q_PROPERTY(int ColorSelectedTo MEMBER ColorSelectedTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int HighLightColor MEMBER HighLightColor)
    Q_PROPERTY(int HighLightColorDown MEMBER HighLightColorDown)
    Q_PROPERTY(int HighLightColorHot MEMBER HighLightColorHot)
    Q_PROPERTY(int HighLightColorSelected MEMBER HighLightColorSelected)
    Q_PROPERTY(int HighLightColorSelectedHot MEMBER HighLightColorSelectedHot)
    Q_PROPERTY(int ShadowColor MEMBER ShadowColor)
    Q_PROPERTY(int TextColor MEMBER TextColor)
    Q_PROPERTY(int TextColorDisabled MEMBER TextColorDisabled)
    Q_PROPERTY(int TextColorHot MEMBER TextColorHot)
    Q_PROPERTY(int TextColorSelected MEMBER TextColorSelected)
public:
    explicit TdtmsTBOS_TabAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor BorderColorDisabled = 0;
    TColor BorderColorDown = 0;
    TColor BorderColorHot = 0;
    TColor BorderColorSelected = 0;
    TColor BorderColorSelectedHot = 0;
    TColor Color = 0;
    TColor ColorDisabled = 0;
    TColor ColorDisabledTo = 0;
    TColor ColorHot = 0;
    TColor ColorHotTo = 0;
    // The mirror colours run from position 11 to 18, with ColorMirrorTo after the state variants.
    TColor ColorMirror = 0;
    TColor ColorMirrorDisabled = 0;
    TColor ColorMirrorDisabledTo = 0;
    TColor ColorMirrorHot = 0;
    TColor ColorMirrorHotTo = 0;
    TColor ColorMirrorSelected = 0;
    TColor ColorMirrorSelectedTo = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorSelected = 0;
    TColor ColorSelectedTo = 0;
    TColor ColorTo = 0;
    TColor HighLightColor = 0;
    TColor HighLightColorDown = 0;
    TColor HighLightColorHot = 0;
    TColor HighLightColorSelected = 0;
    TColor HighLightColorSelectedHot = 0;
    TColor ShadowColor = 0;
    // Same four text states as in the other tab class, but sorted differently: normal, Disabled,
    // Hot, Selected.
    TColor TextColor = 0;
    TColor TextColorDisabled = 0;
    TColor TextColorHot = 0;
    TColor TextColorSelected = 0;
};

// Two border colours and two sub-records. SetAll takes only the borders, and the four fill colours
// are set through Color and ColorHot.
class TdtmsTBOS_ToolBarAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_ToolBarAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(mv::comp::TdtmsTBOS_DockColor* Color MEMBER Color CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_DockColor* ColorHot MEMBER ColorHot CONSTANT)
public:
    explicit TdtmsTBOS_ToolBarAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor BorderColorHot = 0;
    // A pointer to a record, although the same name is a plain colour in many other classes.
    // Generic code should ask SubRecords and ValueProperties and not go by the name.
    TdtmsTBOS_DockColor* Color;
    TdtmsTBOS_DockColor* ColorHot;
};

// Six colours of its own and four sub-records. AssignFrom descends through them, and through
// ToolBarAppearance into its two colour records, so one call copies the whole group.
class TdtmsTBOS_GroupAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_GroupAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int TextColor MEMBER TextColor)
    Q_PROPERTY(mv::comp::TdtmsTBOS_CaptionAppearance* CaptionAppearance MEMBER CaptionAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_PageAppearance* PageAppearance MEMBER PageAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_TabAppearance* TabAppearance MEMBER TabAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_ToolBarAppearance* ToolBarAppearance MEMBER ToolBarAppearance CONSTANT)
public:
    // Creates the four sub-records below; the six colours get their 0 here in the class.
    explicit TdtmsTBOS_GroupAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor Color = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorTo = 0;
    TColor TextColor = 0;
    TdtmsTBOS_CaptionAppearance* CaptionAppearance;
    TdtmsTBOS_PageAppearance* PageAppearance;
    TdtmsTBOS_TabAppearance* TabAppearance;
    TdtmsTBOS_ToolBarAppearance* ToolBarAppearance;
};

// Six colours with the same names and order as the group record's own values. SetAll can take the
// same list for both, but AssignFrom refuses the pair because the classes differ.
class TdtmsTBOS_PagerCaption : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_PagerCaption")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int TextColor MEMBER TextColor)
public:
    explicit TdtmsTBOS_PagerCaption(QObject* owner);
    TColor BorderColor = 0;
    TColor Color = 0;
    TColor ColorMirror = 0;
    TColor ColorMirrorTo = 0;
    TColor ColorTo = 0;
    TColor TextColor = 0;
};

// Six colours in two sets of three with the same inner order: a FullSize value lies three
// positions after its counterpart, BorderColor at 0 and FullSizeBorderColor at 3.
class TdtmsTBOS_QATAppearance : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsTBOS_QATAppearance")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int ColorTo MEMBER ColorTo)
    Q_PROPERTY(int FullSizeBorderColor MEMBER FullSizeBorderColor)
    Q_PROPERTY(int FullSizeColor MEMBER FullSizeColor)
    Q_PROPERTY(int FullSizeColorTo MEMBER FullSizeColorTo)
public:
    explicit TdtmsTBOS_QATAppearance(QObject* owner);
    TColor BorderColor = 0;
    TColor Color = 0;
    TColor ColorTo = 0;
    TColor FullSizeBorderColor = 0;
    TColor FullSizeColor = 0;
    TColor FullSizeColorTo = 0;
};

// The largest branch of a design: nine colours of its own and thirteen sub-records, nineteen
// records below it in total. SetAll here takes the nine colours; each sub-record is filled by its
// own call.
class TdtmsAdvToolBarOfficeStyler : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsAdvToolBarOfficeStyler")
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderColorHot MEMBER BorderColorHot)
    Q_PROPERTY(int FloatingWindowBorderColor MEMBER FloatingWindowBorderColor)
    Q_PROPERTY(int RightHandleColor MEMBER RightHandleColor)
    Q_PROPERTY(int RightHandleColorDown MEMBER RightHandleColorDown)
    Q_PROPERTY(int RightHandleColorDownTo MEMBER RightHandleColorDownTo)
    Q_PROPERTY(int RightHandleColorHot MEMBER RightHandleColorHot)
    Q_PROPERTY(int RightHandleColorHotTo MEMBER RightHandleColorHotTo)
    Q_PROPERTY(int RightHandleColorTo MEMBER RightHandleColorTo)
    Q_PROPERTY(mv::comp::TdtmsTBOS_ButtonAppearance* ButtonAppearance MEMBER ButtonAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_CaptionAppearance* CaptionAppearance MEMBER CaptionAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_Color* Color MEMBER Color CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_Color* ColorHot MEMBER ColorHot CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsGlowButtonAppearance* CompactGlowButtonAppearance MEMBER CompactGlowButtonAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_ContainerAppearance* ContainerAppearance MEMBER ContainerAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_DockColor* DocColor MEMBER DocColor CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsGlowButtonAppearance* GlowButtonAppearance MEMBER GlowButtonAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_GroupAppearance* GroupAppearance MEMBER GroupAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_PageAppearance* PageAppearance MEMBER PageAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_PagerCaption* PagerCaption MEMBER PagerCaption CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsTBOS_QATAppearance* QATAppearance MEMBER QATAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsOfficePage_TabAppearance* TabAppearance MEMBER TabAppearance CONSTANT)
public:
    explicit TdtmsAdvToolBarOfficeStyler(QObject* owner);
    TColor BorderColor = 0;
    TColor BorderColorHot = 0;
    TColor FloatingWindowBorderColor = 0;
    // The handle colours take positions 3 to 8 in the order normal, Down, DownTo, Hot, HotTo, To,
    // so RightHandleColorTo closes the list and does not follow its partner.
    TColor RightHandleColor = 0;
    TColor RightHandleColorDown = 0;
    TColor RightHandleColorDownTo = 0;
    TColor RightHandleColorHot = 0;
    TColor RightHandleColorHotTo = 0;
    TColor RightHandleColorTo = 0;
    TdtmsTBOS_ButtonAppearance* ButtonAppearance;
    TdtmsTBOS_CaptionAppearance* CaptionAppearance;
    // Color and ColorHot are TdtmsTBOS_Color records with six colours each, not the
    // TdtmsTBOS_DockColor pair that ToolBarAppearance uses under the same names.
    TdtmsTBOS_Color* Color;
    TdtmsTBOS_Color* ColorHot;
    // Separate from GlowButtonAppearance below and from the design's own dtmsGlowButtonAppearance.
    // The three have one class, so AssignFrom can bring them to the same look.
    TdtmsGlowButtonAppearance* CompactGlowButtonAppearance;
    TdtmsTBOS_ContainerAppearance* ContainerAppearance;
    TdtmsTBOS_DockColor* DocColor;
    TdtmsGlowButtonAppearance* GlowButtonAppearance;
    TdtmsTBOS_GroupAppearance* GroupAppearance;
    TdtmsTBOS_PageAppearance* PageAppearance;
    TdtmsTBOS_PagerCaption* PagerCaption;
    TdtmsTBOS_QATAppearance* QATAppearance;
    // Has the same class as the design's dtmsOfficePage_TabAppearance, so the two can be copied
    // onto each other. GroupAppearance.TabAppearance is of another class and cannot take part.
    TdtmsOfficePage_TabAppearance* TabAppearance;
};

// Three colours: the pair HintColor and HintColorTo, then HintHelpLineColor.
class TdtmsAdvOfficeHint : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TdtmsAdvOfficeHint")
    Q_PROPERTY(int HintColor MEMBER HintColor)
    Q_PROPERTY(int HintColorTo MEMBER HintColorTo)
    Q_PROPERTY(int HintHelpLineColor MEMBER HintHelpLineColor)
public:
    explicit TdtmsAdvOfficeHint(QObject* owner);
    TColor HintColor = 0;
    TColor HintColorTo = 0;
    TColor HintHelpLineColor = 0;
};

// Root of the tree. It has no plain values, so ValueProperties is empty and SetAll does nothing;
// SubRecords gives the fourteen branches in the order of the property lines. AssignFrom on this
// record copies a complete design with one call, pictures and nested records included. A new
// branch needs three edits: the property, the pointer and its creation in the constructor.
class TDesign : public TDesignRecord {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDesign")
    Q_PROPERTY(mv::comp::TdForm* dForm MEMBER dForm CONSTANT)
    Q_PROPERTY(mv::comp::TdwwGrid* dwwGrid MEMBER dwwGrid CONSTANT)
    Q_PROPERTY(mv::comp::TdwwDBComboBox* dwwDBComboBox MEMBER dwwDBComboBox CONSTANT)
    Q_PROPERTY(mv::comp::TdwwCalendar* dwwCalendar MEMBER dwwCalendar CONSTANT)
    Q_PROPERTY(mv::comp::TdInfoPanels* dInfoPanels MEMBER dInfoPanels CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsGlowButtonAppearance* dtmsGlowButtonAppearance MEMBER dtmsGlowButtonAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsOfficePage_PageAppearance* dtmsOfficePage_PageAppearance MEMBER dtmsOfficePage_PageAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsOfficePage_TabAppearance* dtmsOfficePage_TabAppearance MEMBER dtmsOfficePage_TabAppearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsAdvSplitter_Appearance* dtmsAdvSplitter_Appearance MEMBER dtmsAdvSplitter_Appearance CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsMenuOfficeStyler* dtmsMenuOfficeStyler MEMBER dtmsMenuOfficeStyler CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsAdvOfficeStatusBarOfficeStyler* dtmsStatusBarOfficeStyler MEMBER dtmsStatusBarOfficeStyler CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsAdvNavBar* dtmsAdvNavBar MEMBER dtmsAdvNavBar CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsAdvToolBarOfficeStyler* dtmsAdvToolBarOfficeStyler MEMBER dtmsAdvToolBarOfficeStyler CONSTANT)
    Q_PROPERTY(mv::comp::TdtmsAdvOfficeHint* dtmsAdvOfficeHint MEMBER dtmsAdvOfficeHint CONSTANT)
public:
    // Builds the whole tree at once, so the branches can be used right after construction. The
    // owner is not another record here but the object that manages the design.
    explicit TDesign(QObject* owner);
    // The branches belong to this record and are deleted with it. Keep no pointer to one of them
    // beyond the life of the design.
    TdForm* dForm;
    TdwwGrid* dwwGrid;
    TdwwDBComboBox* dwwDBComboBox;
    TdwwCalendar* dwwCalendar;
    TdInfoPanels* dInfoPanels;
    TdtmsGlowButtonAppearance* dtmsGlowButtonAppearance;
    TdtmsOfficePage_PageAppearance* dtmsOfficePage_PageAppearance;
    TdtmsOfficePage_TabAppearance* dtmsOfficePage_TabAppearance;
    TdtmsAdvSplitter_Appearance* dtmsAdvSplitter_Appearance;
    TdtmsMenuOfficeStyler* dtmsMenuOfficeStyler;
    // Member and class name differ here: paths use dtmsStatusBarOfficeStyler, while the class is
    // TdtmsAdvOfficeStatusBarOfficeStyler. A path built from the class name would not be found.
    TdtmsAdvOfficeStatusBarOfficeStyler* dtmsStatusBarOfficeStyler;
    TdtmsAdvNavBar* dtmsAdvNavBar;
    TdtmsAdvToolBarOfficeStyler* dtmsAdvToolBarOfficeStyler;
    TdtmsAdvOfficeHint* dtmsAdvOfficeHint;
};

} // namespace mv::comp
