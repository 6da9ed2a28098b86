// Per-user layouts of framework forms in the registry store: position,
// size, maximized state, grid layouts, active pages, and the reset.
#include "rahmen.h"

#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/forms/layoutspeicher.h"
#include "platform/win/registry.h"

using mv::vcl::createForm;
using mv::vcl::WindowState;
using mv::win::Registry;

namespace {

// Layouts are stored under the name of the form's class, so all instances of TFTestKunde share
// this key.
const QString kKunde = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestKunde");

// A form with the two things whose state is stored besides the position: a tab control and a grid.
// Both need object names, because their values in the registry are named after them.
class TFTestSeiten : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestSeiten(QWidget* owner) : TFQuorForm_MV(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        zQuorActivePageSave = saYes;
        resize(600, 400);
        seiten = new QTabWidget(this);
        seiten->setObjectName(QStringLiteral("pcKunde"));
        for (const char* n : {"tsAllgemein", "tsAdressen", "tsKonditionen"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(n));
            // The caption is the object name without its first two letters, "tsAdressen" becoming
            // "Adressen". The store keeps the object name, not the caption.
            seiten->addTab(w, QString::fromLatin1(n).mid(2));
        }
        grid = new mv::comp::TwowDBGrid(this);
        grid->setObjectName(QStringLiteral("grdKunden"));
        for (const char* n : {"KUNDENNR", "NAME", "ORT"}) {
            auto* c = grid->Columns().Add();
            c->SetName(QString::fromLatin1(n));
            c->SetTitle(QString::fromLatin1(n));
            c->MenuText = QString::fromLatin1(n);
        }
        grid->Columns().Update();
        // The active page is restored by this call on showing, so a test has to show the form
        // before it looks at the page.
        onShow = [this](mv::vcl::Form&) { _AktiveSeiten_Laden(); };
    }
    QTabWidget* seiten;
    mv::comp::TwowDBGrid* grid;
};

class LayoutTest : public FormRahmenTest {
protected:
    // opens, lets the test change it, closes: the layout is kept
    template <class T>
    T* oeffnen()
    {
        auto* f = createForm<T>(m_haupt);
        f->show();
        // Runs what showing the form has posted, so that a test changes a form that has settled.
        mv::vcl::processMessages();
        return f;
    }
    void schliessen(mv::vcl::Form* f)
    {
        ASSERT_TRUE(f->close());
        // Lets the close finish before a test reads the registry or opens the next form.
        abarbeiten();
    }
    // Gives an empty rectangle if the key cannot be opened, so a missing layout fails the
    // comparison in the test.
    QRect gespeichert(const QString& schluessel = kKunde)
    {
        Registry reg;
        QRect r;
        if (reg.openKeyReadOnly(schluessel))
            layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), r);
        return r;
    }
    // Writes a layout as if an earlier form had been closed with it. It must run before the form
    // is opened, which is when the layout is read.
    void speichern(const QRect& r, int maximiert = 0)
    {
        Registry reg;
        reg.openKey(kKunde, true);
        reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(r));
        reg.writeInteger(QStringLiteral("Maximized"), maximiert);
    }
};

} // namespace

// The order is x, y, width, height with four bytes each: 10 is 0a000000, -2 is feffffff in two's
// complement, 640 (0x280) is 80020000 and 258 (0x102) is 02010000. Data that is too short, here 12
// bytes, is refused.
TEST(LayoutSpeicher, PosSizeIsSixteenLittleEndianBytes)
{
    const QByteArray b = layoutspeicher::PosSize(QRect(10, -2, 640, 258));
    ASSERT_EQ(b.size(), 16);
    EXPECT_EQ(b.toHex(), QByteArray("0a000000feffffff8002000002010000"));
    QRect r;
    EXPECT_TRUE(layoutspeicher::PosSizeLesen(b, r));
    EXPECT_EQ(r, QRect(10, -2, 640, 258));
    EXPECT_FALSE(layoutspeicher::PosSizeLesen(b.left(12), r));
}

// A rectangle that fits is left alone, and one that sticks out is moved before it is cut: 900 +
// 300 ends 200 beyond the width of 1000, so x becomes 700, and 650 + 200 ends 150 beyond 700, so y
// becomes 500.
TEST(LayoutSpeicher, ClampingKeepsTheRectangleInsideTheArea)
{
    const QRect bereich(0, 0, 1000, 700);
    struct Fall {
        QRect ein, aus;
    };
    const Fall faelle[] = {
        {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},
        {QRect(-50, -10, 300, 200), QRect(0, 0, 300, 200)},
        {QRect(900, 650, 300, 200), QRect(700, 500, 300, 200)},
        {QRect(100, 100, 3000, 2000), QRect(0, 0, 1000, 700)},  // cut and moved to the corner
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(layoutspeicher::Klemmen(f.ein, bereich), f.aus) << f.ein.x();
}

TEST_F(LayoutTest, ClosingStoresTheLayoutAndReopeningRestoresIt)
{
    auto* f = oeffnen<TFTestKunde>();
    f->setBounds(QRect(40, 30, 520, 360));
    schliessen(f);
    EXPECT_EQ(gespeichert(), QRect(40, 30, 520, 360));
    {
        Registry reg;
        ASSERT_TRUE(reg.openKeyReadOnly(kKunde));
        EXPECT_EQ(reg.valueType(QStringLiteral("PosSize")), mv::win::RegistryValueType::Binary);
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(reg.readInteger(QStringLiteral("Maximized"), -1), 0);
    }
    auto* g = oeffnen<TFTestKunde>();
    EXPECT_EQ(g->bounds(), QRect(40, 30, 520, 360));
    // another class keeps its own
    auto* a = oeffnen<TFTestArtikel>();
    EXPECT_NE(a->bounds(), QRect(40, 30, 520, 360));
}

TEST_F(LayoutTest, MaximizedFormOpensMaximized)
{
    auto* f = oeffnen<TFTestKunde>();
    f->setFormWindowState(WindowState::Maximized);
    schliessen(f);
    auto* g = oeffnen<TFTestKunde>();
    EXPECT_EQ(g->formWindowState(), WindowState::Maximized);
}

TEST_F(LayoutTest, ZeroWidthKeepsTheDesignedOneAndHugeRectanglesAreCut)
{
    // The position is taken from the store, but a size of zero counts as not stored and leaves the
    // designed one.
    speichern(QRect(50, 60, 0, 0));
    auto* f = oeffnen<TFTestKunde>();
    const QRect r = f->bounds();
    EXPECT_EQ(r.topLeft(), QPoint(50, 60));
    EXPECT_GT(r.width(), 400);  // designed 500 client width
    schliessen(f);

    // Written only after the first form is closed, since closing stores that form's own layout and
    // would overwrite this one.
    speichern(QRect(300, 300, 5000, 4000));
    auto* g = oeffnen<TFTestKunde>();
    const QRect bereich = layoutspeicher::Bereich(*g);
    EXPECT_EQ(g->bounds(), QRect(0, 0, bereich.width(), bereich.height()));
}

TEST_F(LayoutTest, TinySavedSizesGrowToAUsableWindow)
{
    // Both sides lie below the smallest size a restored window gets, so 120 x 80 becomes 400 x
    // 350.
    speichern(QRect(10, 10, 120, 80));
    auto* f = oeffnen<TFTestKunde>();
    EXPECT_EQ(f->bounds().size(), QSize(400, 350));
}

TEST_F(LayoutTest, ResetDeletesTheKeyAndTheFormWritesNothingWhenClosed)
{
    auto* f = oeffnen<TFTestSeiten>();
    f->setBounds(QRect(20, 20, 600, 400));
    schliessen(f);
    const QString schluessel = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestSeiten");
    {
        Registry reg;
        // Makes sure both subkeys exist beforehand; otherwise their absence after the reset would
        // prove nothing.
        ASSERT_TRUE(reg.keyExists(schluessel + QStringLiteral("\\Grids")));
        ASSERT_TRUE(reg.keyExists(schluessel + QStringLiteral("\\ActivePages")));
    }
    auto* g = oeffnen<TFTestSeiten>();
    // "No" keeps everything
    m_boxen->answer(mv::vcl::mrNo);
    g->performSystemCommand(1124);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie dieses Formular ab dem nächsten Aufruf  wieder in der Standardansicht anzeigen?"));
    EXPECT_EQ(m_boxen->last().buttons, mv::vcl::mbYes | mv::vcl::mbNo);
    EXPECT_TRUE(Registry().keyExists(schluessel));

    m_boxen->answer(mv::vcl::mrYes);
    g->performSystemCommand(1124);
    EXPECT_FALSE(Registry().keyExists(schluessel));
    // Deleting the key is not enough, because closing the form would store the layout again. The
    // reset therefore also switches off saving for the form, its grids and its splitters, but
    // leaves the active pages on.
    EXPECT_EQ(g->zQuorFormSave, smNo);
    EXPECT_EQ(g->zQuorGridSave, sgNo);
    EXPECT_EQ(g->zQuorSplitterSave, spNo);
    EXPECT_EQ(g->zQuorActivePageSave, saYes);
    schliessen(g);
    // only the active pages are written again
    Registry reg;
    EXPECT_TRUE(reg.keyExists(schluessel + QStringLiteral("\\ActivePages")));
    EXPECT_FALSE(reg.keyExists(schluessel + QStringLiteral("\\Grids")));
    // Writing the ActivePages subkey brings the form's key back, so the test looks for the missing
    // PosSize and not for a missing key.
    ASSERT_TRUE(reg.openKeyReadOnly(schluessel));
    EXPECT_FALSE(reg.valueExists(QStringLiteral("PosSize")));
}

TEST_F(LayoutTest, ActivePagesComeBackWhenTheFormIsShown)
{
    auto* f = oeffnen<TFTestSeiten>();
    f->seiten->setCurrentIndex(2);
    schliessen(f);
    {
        Registry reg;
        ASSERT_TRUE(reg.openKeyReadOnly(
            QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestSeiten\\ActivePages")));
        EXPECT_EQ(reg.readString(QStringLiteral("pcKunde")), QStringLiteral("tsKonditionen"));
    }
    auto* g = oeffnen<TFTestSeiten>();
    EXPECT_EQ(g->seiten->currentWidget()->objectName(), QStringLiteral("tsKonditionen"));
    schliessen(g);

    // a page that no longer exists leaves the designed one
    {
        Registry reg;
        reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestSeiten\\ActivePages"), true);
        // Stands for a page that was removed or renamed after the layout had been stored.
        reg.writeString(QStringLiteral("pcKunde"), QStringLiteral("tsGibtEsNicht"));
    }
    auto* h = oeffnen<TFTestSeiten>();
    EXPECT_EQ(h->seiten->currentIndex(), 0);
}

TEST_F(LayoutTest, GridColumnLayoutsAreKeptPerForm)
{
    auto* f = oeffnen<TFTestSeiten>();
    f->grid->Columns().ColumnByName(QStringLiteral("NAME"))->SetWidth(222);
    // Reverses the display to ORT, NAME, KUNDENNR; the columns keep their places in the collection
    // and are still found by name.
    f->grid->Columns().DisplayOrder = {2, 1, 0};
    f->grid->Columns().ColumnByName(QStringLiteral("KUNDENNR"))->SetTitle(QStringLiteral("Nr."));
    schliessen(f);
    {
        Registry reg;
        ASSERT_TRUE(
            reg.openKeyReadOnly(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestSeiten\\Grids")));
        // The value's name is the class name without its leading T followed by the grid's object
        // name, so renaming either one loses the stored columns.
        EXPECT_TRUE(reg.readString(QStringLiteral("FTestSeitengrdKunden")).contains(QStringLiteral("\"ColumnOrder\"")));
    }
    auto* g = oeffnen<TFTestSeiten>();
    EXPECT_EQ(g->grid->Columns().ColumnByName(QStringLiteral("NAME"))->Width(), 222);
    EXPECT_EQ(g->grid->Columns().DisplayOrder, std::vector<int>({2, 1, 0}));
    EXPECT_EQ(g->grid->Columns().ColumnByName(QStringLiteral("KUNDENNR"))->Title(), QStringLiteral("Nr."));
}

#include "layout_test.moc"
