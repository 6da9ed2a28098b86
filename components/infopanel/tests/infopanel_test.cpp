/*
 * Checks the section panel through its public calls: role presets, folding, stored state, help
 * pages, gradients, shortened captions, translation and the client area. The fixture points the
 * registry store, the program folder, the shell launcher and the message boxes at a temporary
 * folder and at lists in memory, and the tests read the outcome back from there. Tests on a form
 * keep a fixed order: build the form, name the panel, apply the role preset, set the single
 * properties, then call InfoPanelsLoaded. Painting with RenderToImage is a step of its own,
 * because the first paint raises the pending status event. Deleting the form ends a session, after
 * which stored values are read back or the form is built again.
 */
#include <QMenu>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "components/infopanel/infopanel.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/form.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/workstation.h"

using namespace mv::comp;

namespace {

// Takes the place of the real shell, so no browser or program starts. Both calls report success;
// only openUrl leaves a trace, in call order, and the help page test counts these entries.
class RecordingLauncher : public mv::win::ShellLauncher {
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return true; }
};

// GoogleTest makes a new fixture object for each test, so the folder, the lists and the online
// flag start fresh. The hooks set here are global and point into this object, which is why
// TearDown has to take them out again.
class InfoPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its folder; TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        mv::win::Registry::setDefaultStoreFile(dir.filePath(QStringLiteral("registry.json")));
        mv::win::setShellLauncher(&launcher);
        // Answers each message with mrOk at once and keeps its text, so a test neither waits for a
        // dialog nor loses what it said.
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& r) {
            messages.append(r.text);
            return int(mv::vcl::mrOk);
        });
        TInfoPanel::SetProgramFolder(dir.path());
        // The function reads the member at the time of the call, so a test can switch between
        // online and offline midway by setting the flag.
        TInfoPanel::SetOnlineStateFunction([this] { return online; });
    }
    // Runs before the fixture object is destroyed. Without the resets the launcher pointer and the
    // two functions that captured this would dangle when the next user of the hooks calls them.
    void TearDown() override
    {
        mv::win::Registry::setDefaultStoreFile(QString());
        mv::win::setShellLauncher(nullptr);
        mv::vcl::setMessageAnswerer(nullptr);
        TInfoPanel::SetProgramFolder(QString());
        TInfoPanel::SetOnlineStateFunction(nullptr);
    }
    // Writes the ini file into the folder that SetUp gave as the program folder. The text goes out
    // as Latin-1, so the folder names must fit into that character set. The file is flushed and
    // closed when f leaves the scope, before the caller goes on. A failed open ends this helper
    // only, not the calling test.
    void writeIni(const QString& onlineFolder, const QString& offlineFolder)
    {
        QFile f(dir.filePath(QStringLiteral("Haupt.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ONLINE_HILFE]\r\nVerzeichnis_OnLine=" + onlineFolder.toLatin1() + "\r\nVerzeichnis_OffLine="
                + offlineFolder.toLatin1() + "\r\n");
    }
    // a form of class TFTest named FTest
    mv::vcl::Form* makeForm()
    {
        // The caller deletes the form, and with it the panels made as its children. Both names
        // matter to the tests: the class name TFTest is part of the registry key, the object name
        // FTest becomes the name of the default help page.
        auto* form = new mv::vcl::Form();
        form->setClassName(QStringLiteral("TFTest"));
        form->setObjectName(QStringLiteral("FTest"));
        form->resize(600, 400);
        return form;
    }

    QTemporaryDir dir;
    RecordingLauncher launcher;
    QStringList messages;
    bool online = false;
};

} // namespace

TEST_F(InfoPanelTest, APanelWithoutKindShowsItsCaption)
{
    // two panels without a kind differ by their captions only: each shows
    // its own text, not one hint for all
    TInfoPanel a, b;
    // Both get the same size, because images of different sizes compare as unequal and the check
    // would then pass without any caption being drawn.
    for (TInfoPanel* p : {&a, &b})
        p->resize(300, 60);
    a.SetCaption(QStringLiteral("Lieferschein"));
    b.SetCaption(QStringLiteral("Rechnung"));
    ASSERT_EQ(a.PanelTyp(), TPanelTyp::ptUnKnown);
    EXPECT_NE(a.grab().toImage(), b.grab().toImage());
}

TEST_F(InfoPanelTest, PresetsOfTheRoles)
{
    // One row per role with the values expected after the preset. The color field counts only
    // where parentColor is false; the rows with -2 are compared with the parent's colour instead.
    struct Case {
        TPanelTyp typ;
        TColor color;
        bool parentColor;
        bool top, bottom, left, right;
        bool isHelpLink;
        bool showStandardImage;
        bool saveInRegistry;
        int borderWidth;
    };
    const Case cases[] = {
        {TPanelTyp::ptStaticPanel, RGBColor(204, 217, 227), false, false, true, false, false, true, true, true, 1},
        {TPanelTyp::ptHeadLinePanel, RGBColor(245, 249, 250), false, true, true, false, false, false, false, true, 1},
        {TPanelTyp::ptSubPanel, RGBColor(204, 217, 227), false, true, false, false, false, false, false, true, 1},
        {TPanelTyp::ptTitlePanel, RGBColor(245, 249, 250), false, true, true, false, false, false, false, true, 0},
        {TPanelTyp::ptContainerBoxPanel, RGBColor(58, 86, 107), false, false, false, false, false, false, false,
         false, 5},
        {TPanelTyp::ptSectionBoxPanel, -2, true, true, true, true, true, false, false, false, 1},
        {TPanelTyp::ptTextBoxPanel, RGBColor(223, 232, 238), false, false, true, false, false, false, false, false,
         0},
        {TPanelTyp::ptContextHelpPanel, -2, true, false, false, false, false, true, false, true, 1},
        {TPanelTyp::ptButtonPanel, RGBColor(245, 249, 250), false, false, false, false, false, false, false, true,
         0},
        {TPanelTyp::ptBorderPanel, -2, true, true, true, true, true, false, false, true, 1},
        {TPanelTyp::ptSplitterPanel, -2, true, false, false, false, false, false, false, true, 0},
        {TPanelTyp::ptFramePanel, -2, true, false, false, false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // The rows share the same checks, so the role name is added to a failure message to tell
        // which row it came from.
        SCOPED_TRACE(PanelTypName(c.typ).toStdString());
        TInfoPanel parent;
        // A colour that no row of the table uses, so a panel showing it can only have taken it
        // from the parent.
        parent.SetColor(RGBColor(1, 2, 3));
        auto* p = new TInfoPanel(&parent);
        p->SetTitle(QStringLiteral("T"));
        p->ApplyPanelTypDefaults(c.typ);
        EXPECT_EQ(p->PanelTyp(), c.typ);
        EXPECT_EQ(p->ParentColor(), c.parentColor);
        EXPECT_EQ(p->Color(), c.parentColor ? RGBColor(1, 2, 3) : c.color);
        EXPECT_EQ(p->LineTop(), c.top);
        EXPECT_EQ(p->LineBottom(), c.bottom);
        EXPECT_EQ(p->LineLeft(), c.left);
        EXPECT_EQ(p->LineRight(), c.right);
        EXPECT_EQ(p->IsHelpLink(), c.isHelpLink);
        EXPECT_EQ(p->ShowStandardImage(), c.showStandardImage);
        EXPECT_EQ(p->SaveInRegistry(), c.saveInRegistry);
        EXPECT_EQ(p->BorderWidth(), c.borderWidth);
        // A role that follows its parent takes the parent's colour for the side title as well, not
        // just for the background.
        if (c.parentColor) {
            EXPECT_EQ(p->SideTitleColor(), RGBColor(1, 2, 3));
        }
    }
}

// The texts are set before the preset is applied, because the point is what the preset clears and
// what it keeps: the title panel loses title and side title, while the caption stays.
TEST_F(InfoPanelTest, PresetTextsAndFonts)
{
    TInfoPanel p;
    p.SetCaption(QStringLiteral("Text"));
    p.SetTitle(QStringLiteral("Titel"));
    p.SetSideTitle(QStringLiteral("S"));
    p.ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
    // the title panel keeps its caption
    EXPECT_EQ(p.Caption(), QStringLiteral("Text"));
    EXPECT_TRUE(p.Title().isEmpty());
    EXPECT_TRUE(p.SideTitle().isEmpty());
    EXPECT_EQ(p.TitleFont().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(p.TitleFont().pointSize(), 8);
    EXPECT_EQ(p.TitleFontColor(), RGBColor(58, 86, 107));
    EXPECT_EQ(p.Layout(), TTextLayout::tlCenter);

    TInfoPanel s;
    s.SetCaption(QStringLiteral("x"));
    s.ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
    EXPECT_EQ(s.Caption(), QStringLiteral("x"));
    EXPECT_EQ(s.TitleFont().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(s.TitleFont().italic());
    EXPECT_EQ(s.SideTitleFontColor(), clWhite);
    EXPECT_EQ(s.OffsetTextLeft(), 35);
    EXPECT_EQ(s.SectionBoxColor1(), RGBColor(245, 249, 250));
    // only dynamic panels take a status: the static one stays expanded
    EXPECT_EQ(s.PanelStatus(), TPanelStatus::psExpanded);

    TInfoPanel b;
    b.ApplyPanelTypDefaults(TPanelTyp::ptButtonPanel);
    EXPECT_EQ(b.height(), 56);
    EXPECT_TRUE(b.GradientMirrow());
    b.SetShowStandardImage(true);  // switches the help link of a button panel
    EXPECT_TRUE(b.IsHelpLink());
    EXPECT_EQ(b.HelpLinkCursor(), Qt::PointingHandCursor);
}

// Follows a dynamic panel from loading to expanding. While the form is being read, setting the
// height to 120 leaves HeightExpanded at 80. InfoPanelsLoaded then takes the 120 as the expanded
// height and folds the panel to 24, and expanding later brings the 120 back.
TEST_F(InfoPanelTest, DynamicPanelStoredExpandedOpensCollapsedAndExpandsToItsHeight)
{
    auto* form = makeForm();
    auto* p = new TInfoPanel(form);
    p->setObjectName(QStringLiteral("ipInfo"));
    p->ApplyPanelTypDefaults(TPanelTyp::ptDynamicPanel);
    p->SetCaption(QStringLiteral("Ein langer Text"));
    // as stored in the form: expanded, 120 high, HeightExpanded 80
    p->SetPanelStatus(TPanelStatus::psExpanded);
    p->SetPanelHeight(120);
    EXPECT_EQ(p->HeightExpanded(), 80);
    QList<TPanelStatus> events;
    // Connected before InfoPanelsLoaded, so an event raised during loading would be noticed. None
    // is expected there: the first paint reports the folded state once, the second paint adds
    // nothing, and after that a status change reports itself at once.
    p->OnPanelStatusChanged = [&](TInfoPanel&, TPanelStatus s) { events.append(s); };

    InfoPanelsLoaded(form);
    EXPECT_EQ(p->PanelStatus(), TPanelStatus::psCollapsed);
    EXPECT_EQ(p->height(), 24);
    EXPECT_EQ(p->HeightExpanded(), 120);
    EXPECT_TRUE(events.isEmpty());

    p->RenderToImage();  // the first paint
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0], TPanelStatus::psCollapsed);
    p->RenderToImage();
    EXPECT_EQ(events.size(), 1);

    p->SetPanelStatus(TPanelStatus::psExpanded);
    EXPECT_EQ(p->height(), 120);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1], TPanelStatus::psExpanded);
    delete form;
}

// InfoPanelsLoaded is not called for this panel, so it stays in the reading state. A status change
// still alters the height straight away, to 24, but the event waits for the first paint.
TEST_F(InfoPanelTest, PanelMadeInCodeAfterTheFormIsNotCollapsedAndRaisesOnlyTheFirstPaintEvent)
{
    TInfoPanel p;
    p.SetPanelTyp(TPanelTyp::ptDynamicPanel);
    int events = 0;
    p.OnPanelStatusChanged = [&](TInfoPanel&, TPanelStatus) { ++events; };
    p.SetPanelStatus(TPanelStatus::psCollapsed);
    EXPECT_EQ(p.height(), 24);
    EXPECT_EQ(events, 0);  // the reading flag stays set
    p.RenderToImage();
    EXPECT_EQ(events, 1);
}

// A loaded dynamic panel starts collapsed, so one click shows the rule: with alNone, alTop or
// alBottom it ends expanded, with the other three it stays collapsed. OnClick is raised once in
// either case.
TEST_F(InfoPanelTest, ClickTogglesOnlyPanelsAlignedNoneTopOrBottom)
{
    for (TAlign align : {TAlign::alNone, TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                         TAlign::alClient}) {
        auto* form = makeForm();
        auto* p = new TInfoPanel(form);
        p->setObjectName(QStringLiteral("ipDyn"));
        p->ApplyPanelTypDefaults(TPanelTyp::ptDynamicPanel);
        p->SetAlign(align);
        p->SetPanelWidth(400);
        InfoPanelsLoaded(form);
        p->RenderToImage();
        int clicks = 0;
        p->OnClick = [&](TInfoPanel&) { ++clicks; };
        p->ClickAt(QPoint(100, 10));
        const bool toggles = align == TAlign::alNone || align == TAlign::alTop || align == TAlign::alBottom;
        EXPECT_EQ(p->PanelStatus(), toggles ? TPanelStatus::psExpanded : TPanelStatus::psCollapsed) << int(align);
        EXPECT_EQ(clicks, 1);
        // the popup menu works whatever the alignment
        ASSERT_NE(p->Popup(), nullptr);
        EXPECT_EQ(p->Popup()->objectName(), QStringLiteral("Pop_ipDyn"));
        const QList<QAction*> actions = p->Popup()->actions();
        // The six entries are four commands and two separators, so the index of an action is not
        // the number of its command.
        ASSERT_EQ(actions.size(), 6);
        // Expanding comes first and collapsing second, so the sequence ends in the same states
        // whether or not the click above had already expanded the panel.
        actions[1]->trigger();  // Vergrößern
        EXPECT_EQ(p->PanelStatus(), TPanelStatus::psExpanded);
        actions[0]->trigger();  // Verkleinern
        EXPECT_EQ(p->PanelStatus(), TPanelStatus::psCollapsed);
        delete form;
    }
}

// The setters ignore a request that does not suit the role instead of failing: the title panel
// stays expanded and the frame panel does not become a move box.
TEST_F(InfoPanelTest, StatusOnlyForDynamicPanelsAndContainerBoxes)
{
    TInfoPanel title;
    title.ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
    title.SetPanelStatus(TPanelStatus::psCollapsed);
    EXPECT_EQ(title.PanelStatus(), TPanelStatus::psExpanded);

    TInfoPanel frame;
    frame.ApplyPanelTypDefaults(TPanelTyp::ptFramePanel);
    frame.SetMoveBox(true);
    EXPECT_FALSE(frame.MoveBox());
}

// Folding narrows the box from 180 to 26, raises its border from 5 to 50 and hides the section;
// unfolding restores all three. The section's y of 5 is the border width of the unfolded box.
TEST_F(InfoPanelTest, ContainerBoxFoldsToAStripAndUnfolds)
{
    TInfoPanel parent;
    parent.resize(500, 300);
    auto* box = new TInfoPanel(&parent);
    box->ApplyPanelTypDefaults(TPanelTyp::ptContainerBoxPanel);
    box->SetAlign(TAlign::alLeft);
    box->SetMoveBox(true);
    box->SetPanelWidth(180);
    auto* section = new TInfoPanel(box);
    section->ApplyPanelTypDefaults(TPanelTyp::ptSectionBoxPanel);
    section->SetPanelHeight(60);
    // Arranges the children at once, so the section's position can be read although the parent is
    // not shown.
    box->AlignControls();
    EXPECT_EQ(section->y(), 5);
    EXPECT_TRUE(section->IsTopSection());

    box->SetPanelStatus(TPanelStatus::psCollapsed);
    EXPECT_EQ(box->width(), 26);
    EXPECT_EQ(box->BorderWidth(), 50);
    EXPECT_TRUE(section->isHidden());
    box->SetPanelStatus(TPanelStatus::psExpanded);
    EXPECT_EQ(box->width(), 180);
    EXPECT_EQ(box->BorderWidth(), 5);
    EXPECT_FALSE(section->isHidden());

    // a click on the box itself toggles it
    box->ClickAt(QPoint(2, 100));
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psCollapsed);
    box->ClickAt(QPoint(2, 100));
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psExpanded);

    // the fold picture of the top section folds the box; a click into the
    // title band raises the section's click
    section->RenderToImage();
    const QRect fold = section->FoldPictureRect();
    // An invalid rectangle has no useful centre to click on, so the test stops here in that case.
    ASSERT_TRUE(fold.isValid());
    int sectionClicks = 0;
    section->OnClick = [&](TInfoPanel&) { ++sectionClicks; };
    // The point lies in the section's title band but off the fold picture, so it counts as a click
    // on the section and leaves the box alone. The click on the picture further down does the
    // opposite: the box folds and the count stays at 1.
    section->ClickAt(QPoint(5, 10));
    EXPECT_EQ(sectionClicks, 1);
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psExpanded);
    section->ClickAt(fold.center());
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psCollapsed);
    EXPECT_EQ(sectionClicks, 1);
}

TEST_F(InfoPanelTest, ContainerBoxStateSurvivesClosingAndReopeningTheForm)
{
    // Builds the same form again for each session. The name and the properties are set before
    // InfoPanelsLoaded, since the stored state has to win over them once loading is done. The box
    // belongs to the form, so after delete form the caller's pointer is invalid until the next
    // build sets it.
    auto build = [this](TInfoPanel*& box) {
        auto* form = makeForm();
        box = new TInfoPanel(form);
        box->setObjectName(QStringLiteral("ipContainer"));
        box->ApplyPanelTypDefaults(TPanelTyp::ptContainerBoxPanel);
        box->SetAlign(TAlign::alLeft);
        box->SetMoveBox(true);
        box->SetSaveInRegistry(true);  // off by the preset, on in the form
        box->SetPanelWidth(200);
        InfoPanelsLoaded(form);
        return form;
    };
    // stored folded: reopens folded
    TInfoPanel* box = nullptr;
    auto* form = build(box);
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psExpanded);
    EXPECT_EQ(box->StateKey(), QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTest\\InfoPanel\\ipContainer"));
    box->SetPanelStatus(TPanelStatus::psCollapsed);
    delete form;
    {
        mv::win::Registry reg;
        ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTest\\InfoPanel\\ipContainer"), false));
        // The default of -1 tells a missing value from a stored one; folded is stored as 1.
        EXPECT_EQ(reg.readInteger(QStringLiteral("MoveBoxStatus"), -1), 1);
    }
    form = build(box);
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psCollapsed);
    EXPECT_EQ(box->width(), 26);
    // stored expanded: reopens expanded
    box->SetPanelStatus(TPanelStatus::psExpanded);
    delete form;
    form = build(box);
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psExpanded);
    EXPECT_EQ(box->width(), 200);
    // the layout store switches saving off before it deletes the key
    box->SetPanelStatus(TPanelStatus::psCollapsed);
    // The box was folded just before, yet it reopens expanded: once saving is off, the deletion of
    // the form no longer stores the new state, and the expanded state of the session before
    // remains.
    box->DisableStateSaving();
    delete form;
    form = build(box);
    EXPECT_EQ(box->PanelStatus(), TPanelStatus::psExpanded);
    delete form;
}

// The host is 400 high. A stored 150 fits and is taken as it is; 400, as high as the host itself,
// and 600 do not, so the panel gets 400 / 2 = 200.
TEST_F(InfoPanelTest, SplitterPanelTakesStoredHeightOrHalfTheParent)
{
    struct Case {
        int stored;
        int expected;
    };
    for (const Case& c : {Case{150, 150}, Case{400, 200}, Case{600, 200}}) {
        {
            // The value must be in the store before the form is loaded. The inner block closes the
            // key before the panel opens it.
            mv::win::Registry reg;
            ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTest\\InfoPanel\\ipSplit"), true));
            reg.writeInteger(QStringLiteral("SplitterHeight"), c.stored);
        }
        auto* form = makeForm();
        auto* host = new TInfoPanel(form);
        host->resize(500, 400);
        auto* split = new TInfoPanel(host);
        split->setObjectName(QStringLiteral("ipSplit"));
        split->ApplyPanelTypDefaults(TPanelTyp::ptSplitterPanel);
        split->SetAlign(TAlign::alTop);
        // The 100 differs from each expected height, so a match shows that loading has replaced
        // it.
        split->SetPanelHeight(100);
        InfoPanelsLoaded(form);
        EXPECT_EQ(split->height(), c.expected) << c.stored;
        // A height changed after loading is found in the store once the form is deleted. The next
        // round overwrites the 123 with its own start value.
        split->SetPanelHeight(123);
        delete form;
        mv::win::Registry reg;
        ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTest\\InfoPanel\\ipSplit"), false));
        EXPECT_EQ(reg.readInteger(QStringLiteral("SplitterHeight")), 123);
    }
}

TEST_F(InfoPanelTest, HelpPageOfflineOnlineAndMissing)
{
    QDir(dir.path()).mkpath(QStringLiteral("hilfe"));
    // The folder is written with backslashes on each platform, so the expected local path with
    // forward slashes also checks that the panel converts them.
    const QString offline = QDir::toNativeSeparators(dir.filePath(QStringLiteral("hilfe"))).replace('/', '\\');
    writeIni(QStringLiteral("http://hilfe.example/seiten"), offline);
    QFile page(dir.filePath(QStringLiteral("hilfe/auftrag.htm")));
    // Opening for writing creates an empty file, which is enough, as the panel only hands the path
    // to the launcher.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    auto* form = makeForm();
    auto* p = new TInfoPanel(form);
    p->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);

    // offline, a bare page that exists
    p->SetHelpLink(QStringLiteral("auftrag.htm"));
    p->ShowHelpPage();
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0].toLocalFile(), dir.filePath(QStringLiteral("hilfe/auftrag.htm")));
    EXPECT_TRUE(messages.isEmpty());

    // offline, the page of the form (its component name) is missing
    p->SetHelpLink(QString());
    p->ShowHelpPage();
    EXPECT_EQ(launcher.opened.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Hilfeseite ist nicht verf\u00FCgbar: \n")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\\FTest.htm")));

    // online: the address with slashes
    online = true;
    p->ShowHelpPage();
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(launcher.opened[1].toString(), QStringLiteral("http://hilfe.example/seiten/FTest.htm"));

    // an "http://" link offline counts as missing
    online = false;
    p->SetHelpLink(QStringLiteral("http://hilfe.example/x.htm"));
    p->ShowHelpPage();
    EXPECT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(messages.size(), 2);

    // no help link: nothing
    p->SetHelpLink(QStringLiteral("auftrag.htm"));
    p->SetIsHelpLink(false);
    p->ShowHelpPage();
    EXPECT_EQ(launcher.opened.size(), 2);
    delete form;
}

TEST_F(InfoPanelTest, GradientInvertSwapsTheRolesColourPair)
{
    TInfoPanel s;
    s.ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
    const TColor color = s.Color(), side = s.SideTitleColor();
    s.SetGradientInvert(true);
    EXPECT_EQ(s.Color(), side);
    EXPECT_EQ(s.SideTitleColor(), color);
    // The setter swaps on each call and does not compare with the value it had: true twice leads
    // back to the first pair, and false on the headline panel swaps as well.
    s.SetGradientInvert(true);
    EXPECT_EQ(s.Color(), color);
    EXPECT_EQ(s.SideTitleColor(), side);

    TInfoPanel h;
    h.ApplyPanelTypDefaults(TPanelTyp::ptHeadLinePanel);
    const TColor c2 = h.SectionBoxColor2(), c3 = h.SectionBoxColor3();
    h.SetGradientInvert(false);
    EXPECT_EQ(h.SectionBoxColor2(), c3);
    EXPECT_EQ(h.SectionBoxColor3(), c2);

    // A panel without a role has no colour pair to swap, so its colour stays.
    TInfoPanel u;
    u.SetColor(RGBColor(1, 1, 1));
    u.SetGradientInvert(true);
    EXPECT_EQ(u.Color(), RGBColor(1, 1, 1));
}

// The area is cut into 64 bands whatever its size. At 32 pixels the step is 0.5, so the offsets
// 0.5, 1.5, 2.5 and 3.5 round to 0, 2, 2 and 4, and several bands start on the same row. Rounding
// halves up would give 1, 2, 3, 4 instead.
TEST_F(InfoPanelTest, GradientBandsAre64RoundedHalfToEven)
{
    auto offsets = [](const QList<TInfoPanel::GradientBand>& bands) {
        QList<int> o;
        for (const auto& b : bands)
            o.append(b.rect.top());
        return o;
    };
    const auto small = TInfoPanel::GradientBands(clBlack, clWhite, TGradientOrientation::goVertical, QRect(0, 0, 10, 32));
    ASSERT_EQ(small.size(), 64);
    EXPECT_EQ(offsets(small).mid(0, 9), (QList<int>{0, 0, 1, 2, 2, 2, 3, 4, 4}));
    EXPECT_EQ(small[0].rect.height(), 1);
    const auto big = TInfoPanel::GradientBands(clBlack, clWhite, TGradientOrientation::goVertical, QRect(0, 0, 10, 640));
    EXPECT_EQ(offsets(big).mid(0, 3), (QList<int>{0, 10, 20}));
    // With a step of 10 each band is 11 high and overlaps the next by a row, which leaves no gaps.
    // The last one starts at 630 and is cut at the edge, row 639.
    EXPECT_EQ(big[0].rect.height(), 11);
    EXPECT_EQ(big[63].rect.bottom(), 639);
    // the end colour is never reached
    EXPECT_EQ(big[63].color, QColor(251, 251, 251));
    EXPECT_EQ(big[0].color, QColor(0, 0, 0));
}

TEST_F(InfoPanelTest, CollapsedCaptionIsShortenedWithReadMoreLink)
{
    TInfoPanel p;
    p.resize(400, 24);
    p.ApplyPanelTypDefaults(TPanelTyp::ptDynamicPanel);
    p.SetCaption(QStringLiteral("Kurz"));
    p.RenderToImage();
    EXPECT_FALSE(p.CaptionShortened());
    EXPECT_FALSE(p.ReadMoreRect().isValid());
    // With a caption that fits there is no link to hit, so the mouse in the middle of the panel
    // changes nothing.
    p.MouseMoveTo(QPoint(200, 10));
    EXPECT_EQ(p.Hover(), TInfoPanel::HoverState::None);

    p.SetCaption(QString(200, QLatin1Char('W')));
    // The paint decides about shortening and places the link, so the new caption must be rendered
    // before the link rectangle is read.
    p.RenderToImage();
    EXPECT_TRUE(p.CaptionShortened());
    ASSERT_TRUE(p.ReadMoreRect().isValid());
    p.MouseMoveTo(p.ReadMoreRect().center());
    EXPECT_EQ(p.Hover(), TInfoPanel::HoverState::ReadMore);
    EXPECT_EQ(p.toolTip(), QStringLiteral("Hier klicken, und den vollst\u00E4ndigen Text lesen ..."));
    p.MouseMoveTo(p.GetHelpIconRect().center());
    EXPECT_EQ(p.Hover(), TInfoPanel::HoverState::HelpPicture);
    EXPECT_EQ(p.toolTip(), QStringLiteral("Hilfe f\u00FCr dieses Formular aufrufen"));

    // too long even for one character plus " ...": unshortened
    const QFontMetrics fm(p.font());
    // The flag was still true from the last paint; the call must reset it when it returns the text
    // as it came.
    EXPECT_EQ(p.ShortenText(fm, 1, QStringLiteral("Text")), QStringLiteral("Text"));
    EXPECT_FALSE(p.CaptionShortened());
}

// With the three section colours at 0 the headline shows its plain background, and even the title
// that is set leaves no mark on the sampled pixels.
TEST_F(InfoPanelTest, HeadlineWithoutSectionColoursPaintsOnlyItsColour)
{
    TInfoPanel p;
    p.resize(120, 30);
    p.ApplyPanelTypDefaults(TPanelTyp::ptHeadLinePanel);
    p.SetSectionBoxColor1(0);
    p.SetSectionBoxColor2(0);
    p.SetSectionBoxColor3(0);
    p.SetTitle(QStringLiteral("Titel"));
    const QImage img = p.RenderToImage();
    const QColor bg(245, 249, 250);
    // Every third pixel in both directions is enough to find drawn text, and the assertion stops
    // at the first deviation instead of reporting hundreds.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            ASSERT_EQ(QColor(img.pixel(x, y)), bg) << x << "," << y;
    // a mirrored button panel runs light - dark - light
    TInfoPanel b;
    b.resize(200, 56);
    b.ApplyPanelTypDefaults(TPanelTyp::ptButtonPanel);
    const QImage bi = b.RenderToImage();
    // Rows 0, 28 and 55 are the top, the middle and the last row of the 56 pixels. The tolerance
    // of 1 absorbs the rounding of the gradient steps.
    EXPECT_NEAR(QColor(bi.pixel(100, 0)).red(), 233, 1);
    EXPECT_NEAR(QColor(bi.pixel(100, 28)).red(), 199, 1);
    EXPECT_NEAR(QColor(bi.pixel(100, 55)).red(), 233, 1);
}

TEST_F(InfoPanelTest, TranslationHookAndFallback)
{
    TInfoPanel p;
    p.ApplyPanelTypDefaults(TPanelTyp::ptDynamicPanel);
    // Translates one text and answers the others with blanks. An answer of blanks only counts as
    // no translation, so those menu entries keep their German text.
    p.OnqvTranslateLanguage = [](TInfoPanel&, const QString& text, const QString&, QString& out) {
        if (text == QLatin1String("Kopieren"))
            out = QStringLiteral("Copy");
        else
            out = QStringLiteral("  ");
    };
    p.SetSideTitleTexte(TSideTitleTexte::sttFilter);
    EXPECT_EQ(p.SideTitle(), QStringLiteral("F I L T E R"));
    p.RenderToImage();
    ASSERT_NE(p.Popup(), nullptr);
    QStringList captions;
    for (QAction* a : p.Popup()->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Verkleinern"), QStringLiteral("Vergr\u00F6\u00DFern"),
                                     QStringLiteral("Copy"), QStringLiteral("Online-Hilfe \u00F6ffnen")}));
    p.OnqvTranslateLanguage = [](TInfoPanel&, const QString& text, const QString&, QString& out) {
        out = text.toUpper();
    };
    // Setting this to true works as a command: the existing popup menu is translated again with
    // the new hook, and the property itself reads false afterwards. Entry 3 is the copy command,
    // as a separator sits at 2.
    p.SetUseTranslater(true);
    EXPECT_EQ(p.Popup()->actions()[3]->text(), QStringLiteral("KOPIEREN"));
    EXPECT_FALSE(p.UseTranslater());
}

TEST_F(InfoPanelTest, CopyToClipboardAndFixedTexts)
{
    TInfoPanel p;
    p.SetTitle(QStringLiteral("Titel"));
    p.SetCaption(QStringLiteral("Text"));
    // Title and caption are joined by a blank line with Windows line ends. With an empty title the
    // blank line goes too, and only the caption is copied.
    p.CopyToClipboard();
    EXPECT_EQ(mv::win::clipboardText(), QStringLiteral("Titel\r\n\r\nText"));
    p.SetTitle(QString());
    p.CopyToClipboard();
    EXPECT_EQ(mv::win::clipboardText(), QStringLiteral("Text"));
    // The setter takes any text and drops it; the version text stays fixed.
    p.SetAbout(QStringLiteral("x"));
    EXPECT_EQ(p.About(), QStringLiteral("Version 6.3"));
    EXPECT_EQ(p.xVersion(), 6);
}

TEST_F(InfoPanelTest, ClientAreaOfTitleAndSectionPanels)
{
    TInfoPanel t;
    t.resize(200, 100);
    t.ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
    // band 20 + 1, bottom line
    EXPECT_EQ(t.contentsRect(), QRect(0, 21, 200, 78));
    t.SetInplaceBarOrientation(TInplaceBarOrientation::ibo_Left);  // also switches the line on
    EXPECT_TRUE(t.InplaceBarShowLine());
    // The bar takes 31 pixels on the left, so the width falls from 200 to 169, while top and
    // height keep their values: 100 - 21 - 1 = 78.
    EXPECT_EQ(t.contentsRect(), QRect(31, 21, 169, 78));

    TInfoPanel s;
    s.resize(200, 100);
    s.ApplyPanelTypDefaults(TPanelTyp::ptSectionBoxPanel);
    // border 1, title band 20, container border 5
    EXPECT_EQ(s.contentsRect(), QRect(1, 21, 198, 73));

    // children in a layout fill the client area
    auto* lay = new QVBoxLayout(&t);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget;
    lay->addWidget(child);
    t.show();
    // Lays out the child now, without waiting for the event loop. With margins of 0 its geometry
    // must equal the client area, here still the one beside the left bar.
    lay->activate();
    EXPECT_EQ(child->geometry(), t.contentsRect());
}
