// The appearance records (see designrecords.h).
#include "components/design/designrecords.h"

namespace mv::comp {

// Only the colour departs from the TDesignFont defaults, which give clWindowText; the face "MS
// Sans Serif", size 8 and style 0 remain. The assignment runs after the member defaults, so it
// wins.
TdForm::TdForm(QObject* owner) : TDesignRecord(owner)
{
    Font.Color = clBtnText;
}

// The three fonts are separate values, so each needs its own assignment. A font added to this
// class would start in clWindowText unless it is set here as well.
TdwwGrid::TdwwGrid(QObject* owner) : TDesignRecord(owner)
{
    Font.Color = clBtnText;
    TitleFont.Color = clBtnText;
    SideTitleFont.Color = clBtnText;
}

// Both flags get false from the initialisers in the class, so the body has nothing to do. The same
// holds for the other empty bodies below whose classes hold only plain values.
TdwwDBComboBox::TdwwDBComboBox(QObject* owner) : TDesignRecord(owner)
{
}

TdwwCalendar::TdwwCalendar(QObject* owner) : TDesignRecord(owner)
{
}

// Runs fifteen times for one design, once for each panel that TdInfoPanels creates, so these
// defaults apply to all of them.
TdInfoPanel::TdInfoPanel(QObject* owner) : TDesignRecord(owner)
{
    Font.Color = clBtnText;
    TitleFont.Color = clBtnText;
    SideTitleFont.Color = clBtnText;
}

// Creates fifteen separate TdInfoPanel objects with this record as owner, so they are deleted with
// it. Passing this is possible here because the QObject base is constructed before the members.
// The five pictures are not mentioned and start as null pixmaps.
TdInfoPanels::TdInfoPanels(QObject* owner) : TDesignRecord(owner), dAllPanels(new TdInfoPanel(this)), dStaticPanel(new TdInfoPanel(this)), dDynamicPanel(new TdInfoPanel(this)), dSubPanel(new TdInfoPanel(this)), dHeadlinePanel(new TdInfoPanel(this)), dButtonPanel(new TdInfoPanel(this)), dBorderPanel(new TdInfoPanel(this)), dSplitterPanel(new TdInfoPanel(this)), dFramePanel(new TdInfoPanel(this)), dTitlePanel(new TdInfoPanel(this)), dWindowFooterPanel(new TdInfoPanel(this)), dContainerBoxPanel(new TdInfoPanel(this)), dSectionBoxPanel(new TdInfoPanel(this)), dTextBoxPanel(new TdInfoPanel(this)), dContextHelpPanel(new TdInfoPanel(this))
{
}

// A design holds three records of this class: one directly under TDesign and two under
// TdtmsAdvToolBarOfficeStyler. They share no values.
TdtmsGlowButtonAppearance::TdtmsGlowButtonAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsOfficePage_PageAppearance::TdtmsOfficePage_PageAppearance(QObject* owner) : TDesignRecord(owner)
{
}

// Used both directly under TDesign and as TabAppearance of TdtmsAdvToolBarOfficeStyler.
TdtmsOfficePage_TabAppearance::TdtmsOfficePage_TabAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsAdvSplitter_Appearance::TdtmsAdvSplitter_Appearance(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_Background::TdAdvMenuOfficeStyle_Background(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_ButtonAppearance::TdAdvMenuOfficeStyle_ButtonAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_IconBar::TdAdvMenuOfficeStyle_IconBar(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_RootItem::TdAdvMenuOfficeStyle_RootItem(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_SelectedItem::TdAdvMenuOfficeStyle_SelectedItem(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_Separator::TdAdvMenuOfficeStyle_Separator(QObject* owner) : TDesignRecord(owner)
{
}

TdAdvMenuOfficeStyle_SideBar::TdAdvMenuOfficeStyle_SideBar(QObject* owner) : TDesignRecord(owner)
{
}

// Creates one record for each of the seven menu parts. MenuBorderColor is the only value of its
// own and keeps its 0.
TdtmsMenuOfficeStyler::TdtmsMenuOfficeStyler(QObject* owner) : TDesignRecord(owner), dBackground(new TdAdvMenuOfficeStyle_Background(this)), dButtonAppearance(new TdAdvMenuOfficeStyle_ButtonAppearance(this)), dIconBar(new TdAdvMenuOfficeStyle_IconBar(this)), dRootItem(new TdAdvMenuOfficeStyle_RootItem(this)), dSelectedItem(new TdAdvMenuOfficeStyle_SelectedItem(this)), dSeparator(new TdAdvMenuOfficeStyle_Separator(this)), dSideBar(new TdAdvMenuOfficeStyle_SideBar(this))
{
}

TdtmsStatusBarPanelAppearance::TdtmsStatusBarPanelAppearance(QObject* owner) : TDesignRecord(owner)
{
}

// The dark and the light variant are two objects of one class and start out identical; they differ
// only once values are written.
TdtmsAdvOfficeStatusBarOfficeStyler::TdtmsAdvOfficeStatusBarOfficeStyler(QObject* owner) : TDesignRecord(owner), PanelAppearanceDark(new TdtmsStatusBarPanelAppearance(this)), PanelAppearanceLight(new TdtmsStatusBarPanelAppearance(this))
{
}

// No font colour is set here, so CaptionFont and SectionFont stay in clWindowText, unlike the
// fonts of the form, grid and panel records.
TdtmsAdvNavBar::TdtmsAdvNavBar(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_ButtonAppearance::TdtmsTBOS_ButtonAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_CaptionAppearance::TdtmsTBOS_CaptionAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_Color::TdtmsTBOS_Color(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_ContainerAppearance::TdtmsTBOS_ContainerAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_DockColor::TdtmsTBOS_DockColor(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_PageAppearance::TdtmsTBOS_PageAppearance(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_TabAppearance::TdtmsTBOS_TabAppearance(QObject* owner) : TDesignRecord(owner)
{
}

// Color and ColorHot are records here, so they have to be created. The two border colours are
// plain values with defaults in the class.
TdtmsTBOS_ToolBarAppearance::TdtmsTBOS_ToolBarAppearance(QObject* owner) : TDesignRecord(owner), Color(new TdtmsTBOS_DockColor(this)), ColorHot(new TdtmsTBOS_DockColor(this))
{
}

// The third level below TDesign. Its ToolBarAppearance creates two more records in turn, which
// makes this the deepest branch of the tree.
TdtmsTBOS_GroupAppearance::TdtmsTBOS_GroupAppearance(QObject* owner) : TDesignRecord(owner), CaptionAppearance(new TdtmsTBOS_CaptionAppearance(this)), PageAppearance(new TdtmsTBOS_PageAppearance(this)), TabAppearance(new TdtmsTBOS_TabAppearance(this)), ToolBarAppearance(new TdtmsTBOS_ToolBarAppearance(this))
{
}

TdtmsTBOS_PagerCaption::TdtmsTBOS_PagerCaption(QObject* owner) : TDesignRecord(owner)
{
}

TdtmsTBOS_QATAppearance::TdtmsTBOS_QATAppearance(QObject* owner) : TDesignRecord(owner)
{
}

// Creates thirteen sub-records. TabAppearance is of the TdtmsOfficePage_TabAppearance class,
// whereas the group record inside GroupAppearance uses TdtmsTBOS_TabAppearance for the member of
// the same name.
TdtmsAdvToolBarOfficeStyler::TdtmsAdvToolBarOfficeStyler(QObject* owner) : TDesignRecord(owner), ButtonAppearance(new TdtmsTBOS_ButtonAppearance(this)), CaptionAppearance(new TdtmsTBOS_CaptionAppearance(this)), Color(new TdtmsTBOS_Color(this)), ColorHot(new TdtmsTBOS_Color(this)), CompactGlowButtonAppearance(new TdtmsGlowButtonAppearance(this)), ContainerAppearance(new TdtmsTBOS_ContainerAppearance(this)), DocColor(new TdtmsTBOS_DockColor(this)), GlowButtonAppearance(new TdtmsGlowButtonAppearance(this)), GroupAppearance(new TdtmsTBOS_GroupAppearance(this)), PageAppearance(new TdtmsTBOS_PageAppearance(this)), PagerCaption(new TdtmsTBOS_PagerCaption(this)), QATAppearance(new TdtmsTBOS_QATAppearance(this)), TabAppearance(new TdtmsOfficePage_TabAppearance(this))
{
}

TdtmsAdvOfficeHint::TdtmsAdvOfficeHint(QObject* owner) : TDesignRecord(owner)
{
}

// One call builds the whole tree: this record, fourteen direct sub-records, and below them 15 info
// panels, 7 menu parts, 2 status bar panels and 19 tool bar records, 58 objects in all. Deleting
// the TDesign deletes the others through QObject ownership.
TDesign::TDesign(QObject* owner) : TDesignRecord(owner), dForm(new TdForm(this)), dwwGrid(new TdwwGrid(this)), dwwDBComboBox(new TdwwDBComboBox(this)), dwwCalendar(new TdwwCalendar(this)), dInfoPanels(new TdInfoPanels(this)), dtmsGlowButtonAppearance(new TdtmsGlowButtonAppearance(this)), dtmsOfficePage_PageAppearance(new TdtmsOfficePage_PageAppearance(this)), dtmsOfficePage_TabAppearance(new TdtmsOfficePage_TabAppearance(this)), dtmsAdvSplitter_Appearance(new TdtmsAdvSplitter_Appearance(this)), dtmsMenuOfficeStyler(new TdtmsMenuOfficeStyler(this)), dtmsStatusBarOfficeStyler(new TdtmsAdvOfficeStatusBarOfficeStyler(this)), dtmsAdvNavBar(new TdtmsAdvNavBar(this)), dtmsAdvToolBarOfficeStyler(new TdtmsAdvToolBarOfficeStyler(this)), dtmsAdvOfficeHint(new TdtmsAdvOfficeHint(this))
{
}

} // namespace mv::comp
