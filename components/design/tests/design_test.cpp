/*
 * Checks the design from its values up to the painted controls: first a manager alone, with its
 * defaults, its stored lines and its presets, then a whole module applied to forms, panels,
 * buttons, grids and page tabs. The small widget classes at the top carry the class names and
 * properties the styling looks for, so their spelling matters. Tests on the DesignTest fixture get
 * a fresh module each, which announces itself in the global _data_Design and clears it when
 * deleted. Expected colours are mostly those of the Luna preset, which the STANDARD design holds.
 */
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "components/design/datadesign.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"

using namespace mv::comp;

// --- stand-ins for components of other libraries that a design styles by class name

class TwwDBGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int FooterColor MEMBER FooterColor)
    Q_PROPERTY(int TitleColor MEMBER TitleColor)
    Q_PROPERTY(int LineStyle MEMBER LineStyle)
    Q_PROPERTY(QFont TitleFont MEMBER TitleFont)
public:
    explicit TwwDBGrid(QWidget* parent) : QWidget(parent), LineColors(new LineColorsPart(this))
    {
        // LineColors is a plain member and no Qt property, so code that sees the grid as a QObject
        // can find the part only as a child, by this name.
        LineColors->setObjectName(QStringLiteral("LineColors"));
    }
    class LineColorsPart : public QObject {
    public:
        using QObject::QObject;
    };
    // All start at 0, so a colour expected later must have been written by the design.
    int Color = 0, FooterColor = 0, TitleColor = 0, LineStyle = 0;
    QFont TitleFont;
    QObject* LineColors;
};

// The design reaches these two through the meta-object, so the property names have to match those
// of the design's glow button record.
class GlowAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(int BorderColor MEMBER BorderColor)
    Q_PROPERTY(int ColorMirrorHot MEMBER ColorMirrorHot)
public:
    using QObject::QObject;
    int BorderColor = 0, ColorMirrorHot = 0;
};

class TAdvGlowButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool Transparent MEMBER Transparent)
    Q_PROPERTY(QObject* Appearance READ appearance)
public:
    explicit TAdvGlowButton(QWidget* parent) : QPushButton(parent), m_appearance(new GlowAppearance(this)) {}
    // Returned as a plain QObject to fit the property type; the test casts it back to read the
    // colours. The property has no setter, so a design has to write into this object and cannot
    // replace it.
    QObject* appearance() const { return m_appearance; }
    bool Transparent = false;

private:
    GlowAppearance* m_appearance;
};

// a label class of its own: not styled as TLabel
class TFarbLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

namespace {

// Reads the palette entry and not a painted pixel, so the form need not be shown.
QColor windowColour(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

struct DesignTest : public ::testing::Test {
    void SetUp() override { module = std::make_unique<T_data_Design>(); }
    // Does no harm after a test that has already dropped the module, since resetting an empty
    // pointer does nothing.
    void TearDown() override { module.reset(); }

    // The caller owns the form. The tests hold it in a local unique_ptr, so it is gone before
    // TearDown deletes the module.
    mv::vcl::Form* makeForm()
    {
        auto* form = new mv::vcl::Form();
        form->setClassName(QStringLiteral("TFTest"));
        form->setObjectName(QStringLiteral("FTest"));
        return form;
    }
    // The type defaults already bring colours, for example 204, 217, 227 on a static panel. Tests
    // use that value to see that a panel was not styled.
    TInfoPanel* panel(QWidget* parent, const QString& name, TPanelTyp typ)
    {
        auto* p = new TInfoPanel(parent);
        p->setObjectName(name);
        p->ApplyPanelTypDefaults(typ);
        return p;
    }
    std::unique_ptr<T_data_Design> module;
};

} // namespace

TEST(DesignManager, ANewManagerIsAllBlackWithButtonTextFonts)
{
    TqvDesignManager m;
    EXPECT_EQ(m.About(), QStringLiteral("Version 1.1"));
    EXPECT_EQ(m.Style(), TqvDesignManager::tqvNone);
    EXPECT_TRUE(m.DesignCategory().isEmpty());
    TDesign& d = *m.Design();
    // A new record has 0, which is black, for its colours and not a system colour; only the fonts
    // start with one.
    EXPECT_EQ(d.dForm->ColorBackground, 0);
    EXPECT_EQ(d.dForm->Font.Color, clBtnText);
    EXPECT_EQ(d.dwwGrid->TitleFont.Color, clBtnText);
    EXPECT_EQ(d.dInfoPanels->dStaticPanel->SideTitleFont.Color, clBtnText);
    EXPECT_EQ(d.dwwGrid->LineStyle, TdwwGrid::gls3D);
    EXPECT_EQ(d.dtmsGlowButtonAppearance->ColorHot, 0);
    EXPECT_FALSE(d.dwwDBComboBox->ButtonEffectsFlat);
    // The one font checked here that starts with clWindowText instead of clBtnText.
    EXPECT_EQ(d.dtmsAdvNavBar->CaptionFont.Color, clWindowText);
    // Ownership follows the tree: a panel record belongs to the panel group, and the design to its
    // manager.
    EXPECT_EQ(d.dInfoPanels->dStaticPanel->GetOwner(), d.dInfoPanels);
    EXPECT_EQ(d.GetOwner(), &m);
}

TEST(DesignManager, StoredValuesStandWhateverTheStyle)
{
    TqvDesignManager m;
    m.ApplyLunaPreset();
    m.SetDesignCategory(QStringLiteral("ANGEBOT"));
    // Two values are changed by hand on top of Luna, so the stored lines match no preset exactly.
    m.Design()->dForm->ColorBackground = RGBColor(1, 2, 3);
    m.Design()->dInfoPanels->dTitlePanel->TitleFont = TDesignFont::Make(QStringLiteral("Arial"), 10, clRed, fsBold);
    // The style now names Olive while the values are Luna's. If storing or loading the style
    // applied its preset, the background would turn into 234, 240, 207 and the check for 1, 2, 3
    // would fail.
    m.SetStyle(TqvDesignManager::tqvOffice2003Olive_1);
    QStringList stored = m.SaveToStrings();
    EXPECT_TRUE(stored.contains(QStringLiteral("Style=tqvOffice2003Olive_1")));
    // Enum values are stored by key and not by number.
    EXPECT_TRUE(stored.contains(QStringLiteral("Design.dwwGrid.LineStyle=gls3D")));

    TqvDesignManager loaded;
    loaded.LoadFromStrings(stored);
    EXPECT_EQ(loaded.Style(), TqvDesignManager::tqvOffice2003Olive_1);
    EXPECT_EQ(loaded.DesignCategory(), QStringLiteral("ANGEBOT"));
    EXPECT_EQ(loaded.Design()->dForm->ColorBackground, RGBColor(1, 2, 3));
    EXPECT_EQ(loaded.Design()->dInfoPanels->dTitlePanel->TitleFont,
              TDesignFont::Make(QStringLiteral("Arial"), 10, clRed, fsBold));
    // This is Luna's own button colour; the Olive scheme would give 255, 244, 204.
    EXPECT_EQ(loaded.Design()->dtmsGlowButtonAppearance->ColorHot, RGBColor(255, 253, 235));
    EXPECT_EQ(loaded.ValueByPath(QStringLiteral("Design.dwwCalendar.CalendarAttrTitleBackColor")).toInt(),
              RGBColor(33, 75, 133));
    // Comparing the full lists covers each stored property, also those without a check of their
    // own.
    EXPECT_EQ(loaded.SaveToStrings(), stored);

    // values are copied: changing the source later changes nothing
    TDesignFont f = TDesignFont::Make(QStringLiteral("Arial"), 9, clBlack);
    loaded.Design()->dForm->Font = f;
    f.Size = 20;
    EXPECT_EQ(loaded.Design()->dForm->Font.Size, 9);
}

TEST(DesignManager, PresetsTellingValues)
{
    TqvDesignManager m;
    // Set before the preset, because the Olive scheme would otherwise put its border colour 116,
    // 141, 73 here.
    m.Design()->dtmsMenuOfficeStyler->MenuBorderColor = RGBColor(9, 9, 9);
    m.ApplyOlivePreset();
    TDesign& d = *m.Design();
    EXPECT_EQ(d.dForm->ColorBackground, RGBColor(234, 240, 207));
    EXPECT_EQ(d.dwwGrid->ColorIndicator, RGBColor(43, 67, 39));
    EXPECT_EQ(d.dwwCalendar->CalendarAttrTitleBackColor, RGBColor(177, 192, 140));
    EXPECT_EQ(d.dInfoPanels->dSectionBoxPanel->LineColor, RGBColor(116, 141, 73));
    EXPECT_EQ(d.dtmsMenuOfficeStyler->MenuBorderColor, RGBColor(9, 9, 9));  // left alone
    EXPECT_EQ(d.dtmsAdvNavBar->CaptionFont.Color, clWhite);
    EXPECT_TRUE(d.dwwDBComboBox->ButtonEffectsTransparent);
    // The presets run one after the other on the same manager, so the checks also show that a new
    // one replaces the values of the last. The reference d stays good, as a preset writes into the
    // existing records.
    m.ApplySilverPreset();
    EXPECT_EQ(d.dForm->ColorBackground, clBtnFace);
    EXPECT_EQ(d.dwwGrid->ColorFixed, RGBColor(226, 226, 226));
    EXPECT_EQ(d.dwwGrid->ColorHighlight, RGBColor(226, 226, 226));
    EXPECT_EQ(d.dInfoPanels->dAllPanels->SideTitleColor, RGBColor(216, 216, 230));
    m.ApplyLunaPreset();
    EXPECT_EQ(d.dInfoPanels->dDynamicPanel->TitleFont,
              TDesignFont::Make(QStringLiteral("Verdana"), 9, clBtnText, fsBold | fsItalic));
    // The headline panel is not among the four that get Verdana and keeps the common bold title.
    EXPECT_EQ(d.dInfoPanels->dHeadlinePanel->TitleFont,
              TDesignFont::Make(QStringLiteral("MS Sans Serif"), 8, clBtnText, fsBold));
    EXPECT_EQ(d.dtmsAdvNavBar->CaptionFont, TDesignFont::Make(QStringLiteral("Tahoma"), 11, RGBColor(8, 55, 114), fsBold));
    // The root item has its own Luna colour; the scheme alone would leave 227, 239, 255.
    EXPECT_EQ(d.dtmsMenuOfficeStyler->dRootItem->Color, RGBColor(194, 219, 242));
    EXPECT_EQ(d.dtmsAdvOfficeHint->HintHelpLineColor, RGBColor(154, 198, 255));
}

TEST_F(DesignTest, TheModuleHoldsStandardAndTheIcons)
{
    EXPECT_EQ(_data_Design, module.get());
    // The lookup ignores case and outer spaces.
    TqvDesignManager* standard = module->FindDesignManager(QStringLiteral(" standard"));
    // ASSERT and not EXPECT, because the lines below use the pointer.
    ASSERT_EQ(standard, module->qvDesignManager_Angebot);
    // A new manager says 1.1, so this text shows that the module gave the manager its own value.
    EXPECT_EQ(standard->About(), QStringLiteral("Version 1.0"));
    EXPECT_EQ(standard->Style(), TqvDesignManager::tqvOffice2007Luna_1);
    EXPECT_EQ(module->FindDesignManager(QStringLiteral("ANDERS")), nullptr);
    // Numbers run from 0 to 59, which makes 59 the last icon with a meaning.
    EXPECT_EQ(module->IL_c_16_16->Count(), 60);
    EXPECT_EQ(DesignIconMeaning(3), QStringLiteral("Aktion abbrechen"));
    EXPECT_EQ(DesignIconMeaning(59), QStringLiteral("Ordner \u00F6ffnen"));
    EXPECT_EQ(module->ImageList_DokButton->Count(), 2);
    EXPECT_EQ(module->ImageList_DokButton->Width(), 45);
    EXPECT_FALSE(standard->Design()->dInfoPanels->StandardImage.isNull());
    EXPECT_TRUE(standard->Design()->dInfoPanels->BoxImageOpen.isNull());
    // Dropped by hand so that the cleared global can be checked while the test still runs.
    module.reset();
    EXPECT_EQ(_data_Design, nullptr);
}

TEST(DesignIcons, TheListEndsAtTheFirstMissingNumber)
{
    QWidget templ;
    // Number 5 is left out on purpose. The list takes 0 to 4 and stops, so the count is 5 and
    // image 6 is not reached.
    for (int n : {0, 1, 2, 3, 4, 6}) {
        auto* image = new QLabel(&templ);
        image->setObjectName(QStringLiteral("c_16_16_") + QString::number(n));
        // The widget is a QLabel, so the class name it should count as has to be set by hand.
        mv::vcl::setComponentClassName(image, QStringLiteral("TImage"));
        QPixmap pm(16, 16);
        pm.fill(Qt::red);
        image->setPixmap(pm);
    }
    TImageList list;
    EXPECT_EQ(T_data_Design::FillIconImageList(list, &templ), 5);
}

TEST_F(DesignTest, FormTakesStandardAndExcludedComponentsStayAlone)
{
    std::unique_ptr<mv::vcl::Form> form(makeForm());
    auto* kopf = panel(form.get(), QStringLiteral("ipKopf"), TPanelTyp::ptStaticPanel);
    auto* legende = panel(form.get(), QStringLiteral("ip_LegendeVollgedeckt"), TPanelTyp::ptStaticPanel);
    // A green that the STANDARD design does not use on panels, so a styled legend would show at
    // once.
    legende->SetColor(RGBColor(0, 200, 0));
    auto* label = new QLabel(QStringLiteral("Kunde"), kopf);
    label->setObjectName(QStringLiteral("lblKunde"));
    // Styling a label switches this flag off, so the flag tells later whether the label was
    // touched.
    label->setAutoFillBackground(true);
    auto* legendLabel = new QLabel(QStringLiteral("rot"), form.get());
    // Written in capitals while the exclusion list below says lblRot: names in that list match
    // without regard to case.
    legendLabel->setObjectName(QStringLiteral("LBLROT"));
    legendLabel->setAutoFillBackground(true);
    auto* own = new TFarbLabel(QStringLiteral("eigen"), form.get());
    own->setObjectName(QStringLiteral("lblEigen"));
    own->setAutoFillBackground(true);

    // nothing for an unknown category or an inactive design
    module->ApplyDesign(form.get(), true, QStringLiteral("GIBTSNICHT"), QString());
    module->ApplyDesign(form.get(), false, QStringLiteral("STANDARD"), QString());
    // Still the default of a static panel, so neither of the two calls above did anything.
    EXPECT_EQ(kopf->Color(), RGBColor(204, 217, 227));
    EXPECT_TRUE(label->autoFillBackground());

    // The list mixes both separators, stray spaces, an empty part and a name that no component
    // has; the unknown name must not disturb the others.
    module->ApplyDesign(form.get(), true, QStringLiteral(" standard"),
                        QStringLiteral(" ip_legendeVollgedeckt ;lblRot,, xyz"));
    EXPECT_EQ(windowColour(form.get()), QColor(245, 249, 250));
    // Changed from the default 204, 217, 227 to the panel colour of Luna.
    EXPECT_EQ(kopf->Color(), RGBColor(223, 232, 238));
    EXPECT_EQ(kopf->LineColor(), RGBColor(189, 206, 217));
    EXPECT_EQ(kopf->SectionBoxColor2(), RGBColor(174, 204, 249));
    // A static panel is one of the four whose title font is Verdana.
    EXPECT_EQ(kopf->TitleFont().family(), QStringLiteral("Verdana"));
    EXPECT_FALSE(kopf->StandardImage().isNull());
    EXPECT_FALSE(label->autoFillBackground());
    // excluded: the legend panel and label keep their colours
    EXPECT_EQ(legende->Color(), RGBColor(0, 200, 0));
    EXPECT_TRUE(legendLabel->autoFillBackground());
    // a class derived from the label class is not styled
    EXPECT_TRUE(own->autoFillBackground());

    // twice gives the same
    module->ApplyDesign(form.get(), true, QStringLiteral("STANDARD"), QString());
    EXPECT_EQ(kopf->Color(), RGBColor(223, 232, 238));
    EXPECT_EQ(kopf->SideTitleColor(), RGBColor(174, 204, 249));
}

TEST(DesignSplit, ExclusionListParts)
{
    QStringList list;
    T_data_Design::SplitComponentList(QStringLiteral(" a; B,, c ,"), list);
    // Order and case of the names are kept, spaces are trimmed and empty parts dropped, including
    // the one after the last comma.
    EXPECT_EQ(list, (QStringList{"a", "B", "c"}));
    EXPECT_TRUE(T_data_Design::SameClassName(QStringLiteral(" tinfopanel"), QStringLiteral("TInfoPanel ")));
    // Class names are compared whole, so a class that merely ends in Label is a different one.
    EXPECT_FALSE(T_data_Design::SameClassName(QStringLiteral("TLabel"), QStringLiteral("TqvcLabel")));
}

TEST_F(DesignTest, SectionPanelsByRole)
{
    std::unique_ptr<mv::vcl::Form> form(makeForm());
    auto* box = panel(form.get(), QStringLiteral("ipBox"), TPanelTyp::ptContainerBoxPanel);
    // Nested in the box and not placed on the form, because a section takes over the colour of its
    // parent.
    auto* section = panel(box, QStringLiteral("ipSection"), TPanelTyp::ptSectionBoxPanel);
    auto* help = panel(form.get(), QStringLiteral("ipHilfe"), TPanelTyp::ptContextHelpPanel);
    // Gets no type defaults and so has no role; the design has to leave it alone.
    auto* unknown = new TInfoPanel(form.get());
    unknown->setObjectName(QStringLiteral("ipUnbekannt"));
    unknown->SetColor(RGBColor(1, 1, 1));
    auto* dyn = panel(form.get(), QStringLiteral("ipDyn"), TPanelTyp::ptDynamicPanel);
    TdInfoPanels& ip = *module->qvDesignManager_Angebot->Design()->dInfoPanels;
    // Luna gives all panel roles the same colours, so they could not show which record was used.
    // The odd values here and below mark one record each. They change the live design, but the
    // next test gets a new module.
    ip.dContextHelpPanel->LineColor = RGBColor(7, 7, 7);
    ip.dSectionBoxPanel->SectionBoxColor1 = RGBColor(8, 8, 8);

    module->ApplyDesign(form.get(), true, QStringLiteral("STANDARD"), QString());
    EXPECT_TRUE(section->ParentColor());
    // The section follows its box, while its own record still supplies the box colours checked
    // next.
    EXPECT_EQ(section->Color(), box->Color());
    EXPECT_EQ(section->SectionBoxColor1(), RGBColor(8, 8, 8));
    EXPECT_EQ(section->TitleFont().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(help->LineColor(), RGBColor(7, 7, 7));
    EXPECT_EQ(unknown->Color(), RGBColor(1, 1, 1));
    EXPECT_TRUE(unknown->StandardImage().isNull());
    // the pictures go in without switching the left picture on
    EXPECT_FALSE(dyn->LeftBitmapCollaped().isNull());
    EXPECT_FALSE(dyn->LeftBitmapVisible());
}

TEST_F(DesignTest, GlowButtonsOnButtonPanelsBecomeTransparent)
{
    std::unique_ptr<mv::vcl::Form> form(makeForm());
    auto* footer = panel(form.get(), QStringLiteral("ipFuss"), TPanelTyp::ptButtonPanel);
    // The two buttons differ only in their parent: one sits on a button panel, the other directly
    // on the form.
    auto* onPanel = new TAdvGlowButton(footer);
    onPanel->setObjectName(QStringLiteral("btnOk"));
    auto* elsewhere = new TAdvGlowButton(form.get());
    elsewhere->setObjectName(QStringLiteral("btnAnders"));
    module->ApplyDesign(form.get(), true, QStringLiteral("STANDARD"), QString());
    EXPECT_TRUE(onPanel->Transparent);
    EXPECT_FALSE(elsewhere->Transparent);
    auto* appearance = static_cast<GlowAppearance*>(elsewhere->appearance());
    // Both values come from Luna's own button colours; the scheme alone would give 101, 147, 207
    // and 255, 244, 204.
    EXPECT_EQ(appearance->BorderColor, RGBColor(155, 185, 224));
    EXPECT_EQ(appearance->ColorMirrorHot, RGBColor(255, 218, 89));
}

TEST_F(DesignTest, GridsTheirFixedLookOrTheDesignsColoursButNoFonts)
{
    std::unique_ptr<mv::vcl::Form> form(makeForm());
    auto* own = new TwowDBGrid(form.get());
    own->setObjectName(QStringLiteral("grdListe"));
    // Kept from before the call, as the design does hold a title font and the test must show that
    // it is not used.
    const QFont ownTitleFont = own->TitleFont();
    auto* other = new TwwDBGrid(form.get());
    other->setObjectName(QStringLiteral("wwGrid"));
    const QFont otherTitleFont = other->TitleFont;
    module->ApplyDesign(form.get(), true, QStringLiteral("STANDARD"), QString());
    EXPECT_EQ(own->SplitColor, RGBColor(184, 202, 216));
    // Not the design's title colour, which is 234, 243, 247: this grid class gets a fixed look
    // instead of the design's grid record.
    EXPECT_EQ(own->TitleColor(), RGBColor(218, 228, 235));
    EXPECT_EQ(own->TitleGradient().Color2(), RGBColor(240, 247, 249));
    EXPECT_EQ(own->TitleGradient().Orientation(), TGradientOrientation::goHorizontal);
    EXPECT_EQ(own->BackColor2, RGBColor(240, 240, 240));
    EXPECT_EQ(own->ColumnIndicator.Color, clWhite);
    EXPECT_EQ(own->TitleLine.color(), QColor(184, 202, 216));
    EXPECT_EQ(own->TitleFont(), ownTitleFont);
    // The other grid class does take its colours from the design's record.
    EXPECT_EQ(other->TitleColor, RGBColor(234, 243, 247));
    // This is the footer colour of the preset, not the one for footer cells, which is 215, 226,
    // 234.
    EXPECT_EQ(other->FooterColor, RGBColor(223, 232, 238));
    EXPECT_EQ(other->LineStyle, int(TdwwGrid::gls3D));
    EXPECT_EQ(other->TitleFont, otherTitleFont);
}

TEST_F(DesignTest, ComponentsOfAnEmbeddedFormBelongToIt)
{
    std::unique_ptr<mv::vcl::Form> form(makeForm());
    auto* frame = new mv::vcl::Form();
    frame->setObjectName(QStringLiteral("FrameFilter"));
    // The frame becomes part of the outer form but stays a form itself, and that is where styling
    // the outer form stops.
    frame->embedIn(form.get());
    auto* inner = panel(frame, QStringLiteral("ipInnen"), TPanelTyp::ptStaticPanel);
    module->ApplyDesign(form.get(), true, QStringLiteral("STANDARD"), QString());
    // Still the static panel's default; a styled panel would have 223, 232, 238.
    EXPECT_EQ(inner->Color(), RGBColor(204, 217, 227));
}

TEST_F(DesignTest, PageTabsWithData)
{
    QTabWidget pager;
    pager.setObjectName(QStringLiteral("pgKostenstelle"));
    auto* page = new QWidget;
    // The page has no parent until now; addTab hands it to the tab widget, which deletes it later.
    pager.addTab(page, QStringLiteral("Zugewiesene Artikel"));
    auto* hidden = new QWidget;
    pager.addTab(hidden, QStringLiteral("Versteckt"));
    pager.setTabVisible(1, false);

    module->HighlightPageTab(QStringLiteral("STANDARD"), QString(), page, true);
    // This green marks a page that holds data. The method gets just the page and has to find the
    // tab widget and the index from it.
    EXPECT_EQ(pager.tabBar()->tabTextColor(0), QColor(0, 128, 0));
    module->HighlightPageTab(QStringLiteral("STANDARD"), QString(), page, false);
    EXPECT_NE(pager.tabBar()->tabTextColor(0), QColor(0, 128, 0));
    // The tab is no longer green after the call above, so this shows that an excluded tab widget
    // is not marked, again whatever the case of the name.
    module->HighlightPageTab(QStringLiteral("STANDARD"), QStringLiteral("PGKOSTENSTELLE"), page, true);
    EXPECT_NE(pager.tabBar()->tabTextColor(0), QColor(0, 128, 0));
    // A blank category means no design, so nothing is marked.
    module->HighlightPageTab(QStringLiteral(" "), QString(), page, true);
    EXPECT_NE(pager.tabBar()->tabTextColor(0), QColor(0, 128, 0));
    module->HighlightPageTab(QStringLiteral("X"), QString(), hidden, true);
    // A tab that is not visible stays unmarked even when its page has data.
    EXPECT_NE(pager.tabBar()->tabTextColor(1), QColor(0, 128, 0));
}

TEST(DesignEvent, TheBinderSeesTheModuleComeAndGo)
{
    QList<T_data_Design*> calls;
    // Set before the module exists, because creating the module is the first event to be seen. The
    // fixture is not used here, as it would create a module too early.
    T_data_Design::SetDesignEventBinder([&](T_data_Design* m) { calls.append(m); });
    auto* module = new T_data_Design();
    delete module;
    // The binder is static and its lambda refers to the local list, so it has to be removed; a
    // module created by a later test would otherwise write to a list that is gone.
    T_data_Design::SetDesignEventBinder(nullptr);
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 2);
    // Compares the address alone; the module itself is already deleted.
    EXPECT_EQ(calls[0], module);
    // Deleting the module reports null, which tells the binder to let go of it.
    EXPECT_EQ(calls[1], nullptr);
}

#include "design_test.moc"
