// The component list of the object inspector over a small test form: paths,
// owners and parents (an embedded form owns its controls), grid columns,
// menus with an unnamed sub-item, refused controls and an entry recorded
// before its parent.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "admin/rights/komponentenliste.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "platform/vcl/form.h"

namespace {

// The button is created with the frame as its parent object, not the outer form, so the list is
// expected to name Frame1 as its owner and Frame1.btnImFrame as its path.
class TFRahmenTest : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFRahmenTest(QWidget* owner = nullptr) : Form(owner)
    {
        setObjectName(QStringLiteral("Frame1"));
        auto* b = new QPushButton(QStringLiteral("Im Rahmen"), this);
        b->setObjectName(QStringLiteral("btnImFrame"));
    }
};

// The constructor builds the whole form the tests look into. The object names matter here, because
// the expected paths are made of them; renaming a component means changing the paths in the tests.
class TFTest : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFTest(QWidget* owner = nullptr) : Form(owner)
    {
        setObjectName(QStringLiteral("FTest"));
        setCaption(QStringLiteral("Testformular"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOk"));
        // The panel is the parent of btnAbbrechen but not its owner in the list: the button is
        // expected at FTest.btnAbbrechen with FTest.pnlUnten as its parent. That keeps the two
        // relations apart in the checks.
        pnlUnten = new QWidget(this);
        pnlUnten->setObjectName(QStringLiteral("pnlUnten"));
        auto* ab = new QPushButton(QStringLiteral("Abbrechen"), pnlUnten);
        ab->setObjectName(QStringLiteral("btnAbbrechen"));
        grdX = new mv::comp::TwowDBGrid(this);
        grdX->setObjectName(QStringLiteral("grdX"));
        // grdX gets one column and grdY none, so a column found under grdY can only come from the
        // handler of the test that adds it.
        auto* c = grdX->Columns().Add();
        c->SetFieldName(QStringLiteral("MENGE"));
        c->SetTitle(QStringLiteral("Menge"));
        grdY = new mv::comp::TwowDBGrid(this);
        grdY->setObjectName(QStringLiteral("grdY"));
        auto* rahmen = new TFRahmenTest();
        rahmen->embedIn(this);
        pmMenu = new QMenu(this);
        pmMenu->setObjectName(QStringLiteral("pmMenu"));
        // The ampersand marks the shortcut letter; the list is expected to show the text without
        // it, as "Aktion A".
        mnuA = pmMenu->addAction(QStringLiteral("&Aktion A"));
        mnuA->setObjectName(QStringLiteral("mnuA"));
        // Hidden here so that a later isVisible() shows that Build has made it visible.
        mnuA->setVisible(false);
        QMenu* unter = new QMenu(pmMenu);
        mnuA->setMenu(unter);
        unter->addAction(QStringLiteral("A1"))->setObjectName(QStringLiteral("mnuA1"));
        unter->addAction(QStringLiteral("ohne Namen"));
        unter->addAction(QStringLiteral("A3"))->setObjectName(QStringLiteral("mnuA3"));
        // This action hangs on the form itself and in no menu, yet it is expected in the list as a
        // TMenuItem directly under the form.
        aktSpeichern = new QAction(QStringLiteral("Speichern"), this);
        aktSpeichern->setObjectName(QStringLiteral("Action_Speichern"));
    }
    QWidget* pnlUnten;
    mv::comp::TwowDBGrid* grdX;
    mv::comp::TwowDBGrid* grdY;
    QMenu* pmMenu;
    QAction* mnuA;
    QAction* aktSpeichern;
};

// the columns of every data grid, as the inspector adds them
void spaltenAnfuegen(TqvAppGuardComponentList& l, QObject* k)
{
    if (auto* g = qobject_cast<mv::comp::TwowDBGrid*>(k))
        for (int i = 0; i < g->Columns().Count(); ++i)
            l.AddGridColumn(g, g->Columns()[i]->FieldName(), QString(), false, g->Columns()[i]->Title(), 60);
}

class KomponentenlisteTest : public ::testing::Test {
protected:
    void SetUp() override { m_form = mv::vcl::createForm<TFTest>(nullptr); }
    void TearDown() override
    {
        // The QPointer turns null when the form is destroyed, so a form that is already gone is
        // not freed again.
        if (m_form)
            m_form->free();
    }
    QPointer<TFTest> m_form;
    TqvAppGuardComponentList m_liste;
};

QString elternPfad(const TqvAppGuardComponentItem* e)
{
    return e->Parent ? e->Parent->Path : QStringLiteral("<Wurzel>");
}

} // namespace

TEST_F(KomponentenlisteTest, PathsOwnersAndParents)
{
    // Set before Build, which calls the handler while it records the components; set afterwards,
    // the column MENGE would be missing from the list.
    m_liste.OnGetGridSpalten = spaltenAnfuegen;
    ASSERT_TRUE(m_liste.Build(m_form, m_form, false));
    struct Fall {
        const char* pfad;
        const char* name;
        const char* klasse;
        const char* besitzer;
        const char* eltern;
        const char* text;
    };
    // The form has no owner, so its path is an empty name, the dot and FTest, which gives .FTest.
    // A grid column has a short path with just the field name, FTest.MENGE, while its Name carries
    // the grid as well: <TS> grdX.MENGE.
    const Fall faelle[] = {
        {".FTest", "FTest", "TFTest", "", "<Wurzel>", "Testformular"},
        {"FTest.btnOk", "btnOk", "TButton", "FTest", ".FTest", "OK"},
        {"FTest.btnAbbrechen", "btnAbbrechen", "TButton", "FTest", "FTest.pnlUnten", "Abbrechen"},
        {"FTest.MENGE", "<TS> grdX.MENGE", "_TqvGridCol", "FTest", "FTest.grdX", "Menge"},
        {"FTest.Frame1", "Frame1", "TFRahmenTest", "FTest", ".FTest", ""},
        {"Frame1.btnImFrame", "btnImFrame", "TButton", "Frame1", "FTest.Frame1", "Im Rahmen"},
        {"FTest.pmMenu", "pmMenu", "TPopupMenu", "FTest", ".FTest", ""},
        {"FTest.mnuA", "mnuA", "TMenuItem", "FTest", "FTest.pmMenu", "Aktion A"},
        {"FTest.mnuA1", "mnuA1", "TMenuItem", "FTest", "FTest.mnuA", "A1"},
        {"FTest.Action_Speichern", "Action_Speichern", "TMenuItem", "FTest", ".FTest", "Speichern"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const TqvAppGuardComponentItem* e = m_liste.FindByPath(QLatin1String(f.pfad));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name, QLatin1String(f.name));
        EXPECT_EQ(e->ClassName, QLatin1String(f.klasse));
        EXPECT_EQ(e->OwnerName, QLatin1String(f.besitzer));
        EXPECT_EQ(elternPfad(e), QLatin1String(f.eltern));
        EXPECT_EQ(e->DisplayText, QString::fromUtf8(f.text));
        EXPECT_EQ(m_liste.FindByNumber(e->Number.toInt()), e);
    }
    EXPECT_EQ(m_liste.FindByPath(QStringLiteral("Frame1.btnImFrame"))->OwnerClassName, QStringLiteral("TFRahmenTest"));
    EXPECT_EQ(m_liste.FindByPath(QStringLiteral("FTest.btnOK")), nullptr) << "paths compare with case";
    // every entry is reached from a root exactly once
    int erreicht = 0;
    std::function<void(const TqvAppGuardComponentItem*)> gehen = [&](const TqvAppGuardComponentItem* e) {
        ++erreicht;
        for (const auto* k : e->Children)
            gehen(k);
    };
    for (const auto* w : m_liste.Roots())
        gehen(w);
    // An entry missing from the tree makes the sum smaller, one hanging under two parents makes it
    // larger.
    EXPECT_EQ(erreicht, m_liste.Count());
    EXPECT_EQ(m_liste.Roots().first()->Path, QStringLiteral(".FTest"));
}

TEST_F(KomponentenlisteTest, UnnamedSubItemLeavesANumberGapAndTopItemsBecomeVisible)
{
    ASSERT_TRUE(m_liste.Build(m_form, m_form, false));
    const auto* a1 = m_liste.FindByPath(QStringLiteral("FTest.mnuA1"));
    const auto* a3 = m_liste.FindByPath(QStringLiteral("FTest.mnuA3"));
    ASSERT_TRUE(a1 && a3);
    // With n as the number of mnuA1, the unnamed action uses up n + 1 and mnuA3 gets n + 2,
    // although nothing is listed under n + 1.
    EXPECT_EQ(a3->Number.toInt(), a1->Number.toInt() + 2);
    EXPECT_EQ(m_liste.FindByNumber(a1->Number.toInt() + 1), nullptr);
    EXPECT_TRUE(m_form->mnuA->isVisible());
    for (const auto& e : m_liste.Items())
        EXPECT_FALSE(e->Name.isEmpty() && e->ParentName == QLatin1String("mnuA")) << "the unnamed item is listed";
}

TEST_F(KomponentenlisteTest, AChildRecordedBeforeItsParentLandsUnderIt)
{
    // the handler adds a column of grdY while the form is recorded, before grdY
    m_liste.OnGetGridSpalten = [this](TqvAppGuardComponentList& l, QObject* k) {
        // Answers for the form alone, so the column is added once and at a moment when grdY has no
        // entry to hang it under.
        if (k == m_form)
            l.AddGridColumn(m_form->grdY, QStringLiteral("PREIS"), QString(), false, QString(), 50);
    };
    ASSERT_TRUE(m_liste.Build(m_form, m_form, false));
    const auto* spalte = m_liste.FindByPath(QStringLiteral("FTest.PREIS"));
    const auto* grid = m_liste.FindByPath(QStringLiteral("FTest.grdY"));
    ASSERT_TRUE(spalte && grid);
    // The smaller number proves that the column was recorded first; otherwise the checks below
    // would pass without the late linking.
    EXPECT_LT(spalte->Number.toInt(), grid->Number.toInt());
    EXPECT_EQ(spalte->Parent, grid);
    EXPECT_TRUE(grid->Children.contains(spalte));
    EXPECT_FALSE(m_liste.Roots().contains(spalte));
    EXPECT_EQ(spalte->DisplayText, QStringLiteral("PREIS")) << "no title: the field name";
}

TEST_F(KomponentenlisteTest, RefusedControlsAndTheirOwnedComponents)
{
    QStringList sichtbarGemacht;
    // Refuses one component that is merely a parent and one that is an owner, because the list
    // treats their children differently.
    m_liste.OnDoAddControl = [](QObject* k) {
        return k->objectName() != QLatin1String("pnlUnten") && k->objectName() != QLatin1String("Frame1");
    };
    m_liste.OnSetVisible = [&](QObject* k) { sichtbarGemacht << k->objectName(); };
    ASSERT_TRUE(m_liste.Build(m_form, m_form, false));
    EXPECT_EQ(m_liste.FindByPath(QStringLiteral("FTest.pnlUnten")), nullptr);
    // the frame owns its button: gone with it; the panel only parents its
    // button, which stays and, its parent missing, ends as a root
    EXPECT_EQ(m_liste.FindByPath(QStringLiteral("Frame1.btnImFrame")), nullptr);
    const auto* ab = m_liste.FindByPath(QStringLiteral("FTest.btnAbbrechen"));
    ASSERT_NE(ab, nullptr);
    // An entry left without its parent is put behind the other roots.
    EXPECT_EQ(m_liste.Roots().last(), ab);
    EXPECT_FALSE(sichtbarGemacht.contains(QStringLiteral("pnlUnten")));
    EXPECT_TRUE(sichtbarGemacht.contains(QStringLiteral("btnOk")));

    // The handler still refuses the same two, but with this flag they are listed and marked as not
    // changeable. The second Build starts afresh, so the panel's button gets its parent back and
    // the frame's button returns.
    m_liste.ZeigeGeschuetzteKomponenten = true;
    ASSERT_TRUE(m_liste.Build(m_form, m_form, false));
    const auto* pnl = m_liste.FindByPath(QStringLiteral("FTest.pnlUnten"));
    ASSERT_NE(pnl, nullptr);
    EXPECT_FALSE(pnl->Changeable);
    EXPECT_EQ(m_liste.FindByPath(QStringLiteral("FTest.btnAbbrechen"))->Parent, pnl);
    EXPECT_NE(m_liste.FindByPath(QStringLiteral("Frame1.btnImFrame")), nullptr);
    // The text given is not taken over: About() keeps its answer, while the flag is set back.
    m_liste.SetAbout(QStringLiteral("x"));
    EXPECT_FALSE(m_liste.ZeigeGeschuetzteKomponenten);
    EXPECT_EQ(m_liste.About(), QStringLiteral("Version 1.0"));
    EXPECT_FALSE(m_liste.Build(nullptr, m_form, false));
}

#include "komponentenliste_test.moc"
