// The three colour presets of a design. Luna gives exactly the stored
// design "STANDARD"; the colours of the stylers (menus, status bars,
// navigation bars, toolbars) beyond the telling values follow one scheme per
// preset, set by the kind of each colour (border, hot, down, text …).
#include "components/design/qvdesignmanager.h"

namespace mv::comp {

namespace {

constexpr TColor rgb(int r, int g, int b) { return RGBColor(r, g, b); }

// The tables below fill these 17 members by position, and as all of them are TColor the compiler
// cannot notice two swapped values. A member ending in To is the partner that schemeColor picks
// for property names ending in "to".
struct Scheme {
    TColor light, lightTo, mid, border, text, caption;
    TColor hot, hotTo, hotBorder, down, downTo, downBorder, checked, checkedTo, selected, selectedTo;
    TColor shadow;
};

// The ten colours from hot to selectedTo are the same in all three tables; the presets differ in
// the six before them and in shadow.
const Scheme kLuna{rgb(227, 239, 255), rgb(175, 210, 255), rgb(194, 219, 242), rgb(101, 147, 207),
                   rgb(21, 66, 139),   rgb(8, 55, 114),    rgb(255, 244, 204), rgb(255, 208, 145),
                   rgb(219, 206, 153), rgb(241, 175, 118), rgb(243, 144, 65),  rgb(123, 102, 69),
                   rgb(251, 219, 181), rgb(254, 199, 120), rgb(255, 231, 162), rgb(255, 215, 77),
                   rgb(86, 127, 176)};
const Scheme kOlive{rgb(234, 240, 207), rgb(198, 211, 173), rgb(202, 214, 177), rgb(116, 141, 73),
                    rgb(53, 74, 27),    rgb(65, 86, 38),    rgb(255, 244, 204), rgb(255, 208, 145),
                    rgb(219, 206, 153), rgb(241, 175, 118), rgb(243, 144, 65),  rgb(123, 102, 69),
                    rgb(251, 219, 181), rgb(254, 199, 120), rgb(255, 231, 162), rgb(255, 215, 77),
                    rgb(96, 119, 66)};
const Scheme kSilver{rgb(243, 243, 247), rgb(216, 216, 230), rgb(219, 219, 230), rgb(118, 116, 146),
                     rgb(76, 83, 92),    rgb(76, 83, 92),    rgb(255, 244, 204), rgb(255, 208, 145),
                     rgb(219, 206, 153), rgb(241, 175, 118), rgb(243, 144, 65),  rgb(123, 102, 69),
                     rgb(251, 219, 181), rgb(254, 199, 120), rgb(255, 231, 162), rgb(255, 215, 77),
                     rgb(124, 124, 148)};

// the colour of a styler value by its kind
TColor schemeColor(const Scheme& s, const QString& name)
{
    // The first test that hits decides, so the order of the tests below is part of the rule. Names
    // mix upper and lower case, hence the lower-case copy.
    const QString n = name.toLower();
    // Marks the second colour of a pair: ColorHotTo gives hotTo, ColorHot gives hot.
    const bool to = n.endsWith(QLatin1String("to"));
    // Text goes before the states, so TextColorHot takes the scheme's text colour and not the hot
    // fill.
    if (n.contains(QLatin1String("text")))
        return n.contains(QLatin1String("disabled")) ? clGray : s.text;
    // Borders go before the states too, otherwise BorderColorHot would take the hot fill instead
    // of hotBorder. Borders have no To partner, so that ending is ignored in this branch.
    if (n.contains(QLatin1String("border")) || n.contains(QLatin1String("splitter"))
        || n.contains(QLatin1String("separator")) || n.contains(QLatin1String("line"))) {
        if (n.contains(QLatin1String("hot")) || n.contains(QLatin1String("hover")))
            return s.hotBorder;
        if (n.contains(QLatin1String("down")) || n.contains(QLatin1String("checked")))
            return s.downBorder;
        if (n.contains(QLatin1String("disabled")))
            return clGray;
        return s.border;
    }
    if (n.contains(QLatin1String("disabled")))
        return to ? rgb(242, 242, 242) : rgb(232, 232, 232);
    // ColorMirrorHot is caught here, ahead of the mirror test, and becomes hot.
    if (n.contains(QLatin1String("hot")) || n.contains(QLatin1String("hover")))
        return to ? s.hotTo : s.hot;
    if (n.contains(QLatin1String("down")))
        return to ? s.downTo : s.down;
    if (n.contains(QLatin1String("checked")) || n.contains(QLatin1String("check")) || n.contains(QLatin1String("radio")))
        return to ? s.checkedTo : s.checked;
    if (n.contains(QLatin1String("selected")) || n.contains(QLatin1String("active")))
        return to ? s.selectedTo : s.selected;
    if (n.contains(QLatin1String("shadow")))
        return s.shadow;
    if (n.contains(QLatin1String("highlight")))
        return clWhite;
    if (n.contains(QLatin1String("caption")))
        return to ? s.lightTo : s.mid;
    if (n.contains(QLatin1String("mirror")))
        return to ? s.lightTo : s.mid;
    if (n.contains(QLatin1String("main")))
        return clBtnFace;
    // A name without a known word ends here: Color becomes light and ColorTo becomes lightTo.
    return to ? s.lightTo : s.light;
}

// every colour of a record (and its sub-records) from the scheme
void fillScheme(TDesignRecord& r, const Scheme& s)
{
    // Colours are plain int properties, and the type is all that marks them. Fonts, flags,
    // pictures and enums are passed over, but an int property that is no colour would be
    // overwritten as well.
    for (const QMetaProperty& p : r.ValueProperties())
        if (p.metaType().id() == QMetaType::Int && !p.isEnumType())
            p.write(&r, schemeColor(s, QString::fromLatin1(p.name())));
    for (const auto& [name, sub] : r.SubRecords())
        if (sub)
            fillScheme(*sub, s);
}

// apply() sets the panel colours through this list alone, so a panel record left out of it would
// keep its old colours in each preset.
QList<TdInfoPanel*> panels(TdInfoPanels& ip)
{
    return {ip.dAllPanels,     ip.dStaticPanel,       ip.dDynamicPanel,      ip.dSubPanel,
            ip.dHeadlinePanel, ip.dButtonPanel,       ip.dBorderPanel,       ip.dSplitterPanel,
            ip.dFramePanel,    ip.dTitlePanel,        ip.dWindowFooterPanel, ip.dContainerBoxPanel,
            ip.dSectionBoxPanel, ip.dTextBoxPanel,    ip.dContextHelpPanel};
}

// Filled by position from the brace lists in the three Apply methods: the scheme, then 21 colours
// in the order declared here. The scheme is a reference, so it must outlive the call, as the
// constants above do.
struct PresetValues {
    const Scheme& scheme;
    TColor formBackground;
    TColor gridColor, indicator, data, fixed, highlight, shadow, title, footerCell, footer;
    TColor calMonthBack, calTitleBack, calTitleText, calTrailing;
    TColor panel, line, sb1, sb2, sb3, side;
    TColor navCaption;
};

// Works from the general to the special: one set of values for all panels, one scheme for all
// stylers, each followed by its exceptions. An exception moved above its loop would be
// overwritten.
void apply(TDesign& d, const PresetValues& v)
{
    const TDesignFont plain = TDesignFont::Make(QStringLiteral("MS Sans Serif"), 8, clWindowText);
    d.dForm->ColorBackground = v.formBackground;
    d.dForm->Font = plain;

    TdwwGrid& g = *d.dwwGrid;
    // The list has no names, so the order counts: nine colours of the preset, clNone twice, the
    // line style and three fonts.
    g.SetAll({v.gridColor, v.indicator, v.data, v.fixed, v.highlight, v.shadow, v.title, v.footerCell, v.footer,
              clNone, clNone, int(TdwwGrid::gls3D), QVariant::fromValue(plain), QVariant::fromValue(plain),
              QVariant::fromValue(plain)});
    d.dwwDBComboBox->SetAll({true, true});
    d.dwwCalendar->SetAll({v.calMonthBack, clWindowText, v.calTitleBack, v.calTitleText, v.calTrailing});

    const TDesignFont font = TDesignFont::Make(QStringLiteral("MS Sans Serif"), 8, clBtnText);
    const TDesignFont title = TDesignFont::Make(QStringLiteral("MS Sans Serif"), 8, clBtnText, fsBold);
    const TDesignFont side = TDesignFont::Make(QStringLiteral("Tahoma"), 14, clBtnText, fsBold);
    for (TdInfoPanel* p : panels(*d.dInfoPanels))
        p->SetAll({v.panel, v.line, v.sb1, v.sb2, v.sb3, v.side, QVariant::fromValue(font),
                   QVariant::fromValue(title), QVariant::fromValue(side)});
    const TDesignFont verdana = TDesignFont::Make(QStringLiteral("Verdana"), 9, clBtnText, fsBold | fsItalic);
    // Has to follow the loop above, which gives each panel the bold MS Sans Serif title. Only
    // these four end up with Verdana.
    for (TdInfoPanel* p : {d.dInfoPanels->dDynamicPanel, d.dInfoPanels->dStaticPanel, d.dInfoPanels->dSubPanel,
                           d.dInfoPanels->dWindowFooterPanel})
        p->TitleFont = verdana;

    // the stylers by their scheme; the menu's border colour stays
    const TColor menuBorder = d.dtmsMenuOfficeStyler->MenuBorderColor;
    // The element type is spelled out because the records have different classes, and a bare brace
    // list could not be deduced to their common base.
    for (TDesignRecord* r : std::initializer_list<TDesignRecord*>{
             d.dtmsGlowButtonAppearance, d.dtmsOfficePage_PageAppearance, d.dtmsOfficePage_TabAppearance,
             d.dtmsAdvSplitter_Appearance, d.dtmsMenuOfficeStyler, d.dtmsStatusBarOfficeStyler,
             d.dtmsAdvNavBar, d.dtmsAdvToolBarOfficeStyler, d.dtmsAdvOfficeHint})
        fillScheme(*r, v.scheme);
    // The name contains "border", so fillScheme has just written the scheme's border colour over
    // it; the value saved before the loop goes back.
    d.dtmsMenuOfficeStyler->MenuBorderColor = menuBorder;
    d.dtmsAdvSplitter_Appearance->MainColor = clBtnFace;
    // fillScheme writes ints and leaves fonts alone, so the navigation bar gets its two fonts
    // here.
    d.dtmsAdvNavBar->SectionFont = plain;
    d.dtmsAdvNavBar->CaptionFont = TDesignFont::Make(QStringLiteral("Tahoma"), 11, v.navCaption, fsBold);
}

} // namespace

// Fills values and leaves Style() as it was; a caller that wants the style to match has to set it
// as well.
void TqvDesignManager::ApplyLunaPreset()
{
    TDesign& d = *m_design;
    // The first colour is the form background, the last one the navigation bar caption. The shared
    // part has to run first, because the lines after it replace scheme colours with special ones.
    apply(d, {kLuna, rgb(245, 249, 250), clWindow, rgb(49, 47, 81), rgb(81, 85, 140), rgb(234, 243, 247),
              clBtnHighlight, rgb(184, 202, 216), rgb(234, 243, 247), rgb(215, 226, 234), rgb(223, 232, 238),
              rgb(245, 249, 250), rgb(33, 75, 133), clWhite, rgb(204, 217, 227), rgb(223, 232, 238),
              rgb(189, 206, 217), rgb(223, 232, 238), rgb(174, 204, 249), rgb(218, 232, 252), rgb(174, 204, 249),
              rgb(8, 55, 114)});
    // Replaces what the scheme gave: BorderColor goes from 101, 147, 207 to 155, 185, 224 and
    // ColorHot from 255, 244, 204 to 255, 253, 235.
    d.dtmsGlowButtonAppearance->SetAll(
        {rgb(155, 185, 224), rgb(219, 206, 153), rgb(123, 102, 69), rgb(123, 102, 69), clGray, rgb(200, 219, 238),
         rgb(201, 221, 246), rgb(251, 219, 181), rgb(254, 199, 120), rgb(242, 242, 242), rgb(242, 242, 242),
         rgb(241, 175, 118), rgb(243, 144, 65), rgb(255, 253, 235), rgb(255, 236, 172), rgb(192, 212, 237),
         rgb(208, 225, 247), rgb(255, 218, 89), rgb(255, 233, 164), rgb(241, 114, 14), rgb(253, 159, 76),
         rgb(253, 235, 159), rgb(254, 180, 86), rgb(182, 182, 182), rgb(242, 242, 242)});
    d.dtmsOfficePage_PageAppearance->SetAll(
        {rgb(233, 241, 250), rgb(233, 241, 250), rgb(233, 241, 250), rgb(233, 241, 250), rgb(141, 178, 227)});
    TdtmsOfficePage_TabAppearance& tab = *d.dtmsOfficePage_TabAppearance;
    // Members not named in this block keep their scheme colour. Without this line Color would stay
    // at the scheme's light, 227, 239, 255.
    tab.Color = clBtnFace;
    tab.ColorTo = clWhite;
    tab.ColorSelected = rgb(240, 246, 254);
    tab.ColorSelectedTo = rgb(233, 241, 250);
    tab.TextColor = tab.TextColorHot = tab.TextColorSelected = rgb(21, 66, 139);
    tab.TextColorDisabled = clGray;
    tab.BackGround_Color = rgb(233, 241, 250);
    tab.BackGround_ColorTo = clNone;
    d.dtmsAdvSplitter_Appearance->SetAll({clNone, clNone, clWhite, clWhite, clGray, clSilver, clBtnFace});
    d.dtmsAdvOfficeHint->SetAll({clWhite, rgb(202, 217, 239), rgb(154, 198, 255)});
    // A property called just Color gets light from the scheme; the root item takes 194, 219, 242
    // instead, the same tone as the scheme's mid.
    d.dtmsMenuOfficeStyler->dRootItem->Color = rgb(194, 219, 242);
    d.dtmsStatusBarOfficeStyler->BorderColor = rgb(86, 127, 176);
    // The scheme had matched "active" here and written selected, 255, 231, 162.
    d.dtmsAdvNavBar->ActiveColor = rgb(255, 217, 170);
    d.dtmsAdvToolBarOfficeStyler->BorderColor = rgb(183, 200, 215);
}

void TqvDesignManager::ApplyOlivePreset()
{
    // No special colours follow, so the stylers show the plain scheme. Nothing of an earlier Luna
    // preset remains either, because its special colours sit in records that fillScheme rewrites.
    apply(*m_design, {kOlive, rgb(234, 240, 207), clWindow, rgb(43, 67, 39), rgb(177, 192, 140), rgb(234, 240, 207),
                      clBtnHighlight, rgb(177, 192, 140), rgb(234, 240, 207), rgb(220, 228, 190),
                      rgb(234, 240, 207), rgb(245, 249, 250), rgb(177, 192, 140), clWhite, rgb(234, 240, 207),
                      rgb(234, 240, 207), rgb(116, 141, 73), rgb(234, 240, 207), rgb(198, 211, 173),
                      rgb(234, 240, 207), rgb(202, 214, 177), clWhite});
}

void TqvDesignManager::ApplySilverPreset()
{
    // The form background is the system colour clBtnFace, where the other two presets give a fixed
    // tone. Fixed cells and highlight share 226, 226, 226.
    apply(*m_design, {kSilver, clBtnFace, clWindow, rgb(57, 57, 70), rgb(124, 124, 148), rgb(226, 226, 226),
                      rgb(226, 226, 226), rgb(124, 124, 148), rgb(235, 235, 235), rgb(226, 226, 226),
                      rgb(235, 235, 235), rgb(243, 243, 247), rgb(124, 124, 148), rgb(243, 243, 247),
                      rgb(216, 216, 230), rgb(234, 234, 240), rgb(118, 116, 146), rgb(234, 234, 240),
                      rgb(219, 219, 230), rgb(234, 234, 240), rgb(216, 216, 230), clWhite});
}

} // namespace mv::comp
