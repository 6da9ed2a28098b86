// The open-forms register in table FORMULARE for both base forms, and the
// older base form's own layout handling.
#include <gtest/gtest.h>

#include <QSplitter>
#include <QTemporaryDir>

#include "core/data/dataglobal.h"
#include "core/forms/formsteuerung.h"
#include "core/forms/layoutspeicher.h"
#include "core/forms/quorform.h"
#include "core/globals.h"
#include "rahmen.h"
#include "platform/db/transaction.h"
#include "platform/win/registry.h"
#include "schema/testing/testdatabase.h"

using mv::vcl::createForm;
using mv::win::Registry;

namespace {

// Form on the older base class with a splitter of three panes, whose two positions the layout
// tests save and read back.
class TFTestAlt : public TFQuorForm {
    Q_OBJECT
public:
    explicit TFTestAlt(QWidget* owner = nullptr) : TFQuorForm(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        resize(500, 300);
        splitter = new QSplitter(this);
        // The name becomes part of the registry key, Splitter\spHaupt below the key of the form.
        splitter->setObjectName(QStringLiteral("spHaupt"));
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        splitter->resize(400, 200);
        // The sizes add up to 388 of the 400 pixels, which leaves 12 for the two handles.
        splitter->setSizes({100, 100, 188});
    }
    QSplitter* splitter;
};

// Repeats the frame of FormRahmenTest on top of the database fixture and adds a data module, so
// that opening and closing forms writes real rows to FORMULARE.
class RegisterTest : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
        m_boxen = std::make_unique<mv::vcl::ScriptedMessages>();
        // The recorded reports are shared between tests. Old ones are cleared so that a later
        // check for an empty list speaks for the current test alone.
        FehlerFensterAufzeichnung::berichte().clear();
        // With read_committed the transaction sees what others have committed meanwhile, and
        // nowait makes a lock conflict fail at once instead of hanging the test.
        m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        m_dg = std::make_unique<T_dataGlobal>();
        // The global is a plain pointer to the object m_dg owns, so TearDown has to set it back to
        // nullptr once that object is gone.
        _dataGlobal = m_dg.get();
        m_dg->setHauptDatenbank(m_db.get(), m_tr.get());
        m_dg->setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
        m_dg->setOffeneTabellenFenster([this](QObject* f) { offeneTabellen << f; });
        // The login name is written to the column BENUTZER of a form's row, where the first test
        // looks for it.
        Anmeldename = QStringLiteral("MEIER");
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
        // FormRahmenTest passes nullptr here; these tests pass the data module, because the
        // register needs its database.
        _Formularsteuerung_Erzeugen(_dataGlobal);
    }
    void TearDown() override
    {
        // Forms remove their rows when they are destroyed, so they go while the control, the data
        // module and the database still exist.
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (f != m_haupt && !f->isReleased())
                f->free();
        FormRahmenTest::abarbeiten();
        m_haupt->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        // The control was created with the data module and is therefore released before it.
        _Formularsteuerung_Freigeben();
        m_dg.reset();
        _dataGlobal = nullptr;
        Anmeldename.clear();
        m_boxen.reset();
        Registry::setDefaultStoreFile(QString());
        DatabaseTest::TearDown();
    }
    int zeilen() { return scalar(QStringLiteral("select count(*) from FORMULARE")).toInt(); }

    QTemporaryDir m_dir;
    std::unique_ptr<T_dataGlobal> m_dg;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_boxen;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    QList<QObject*> offeneTabellen;
};

} // namespace

// Follows the rows of framework forms: one is written at set-up and removed at destruction, and a
// form refused by the limit gets none.
TEST_F(RegisterTest, FrameworkFormsHaveARowFromSetUpToDestruction)
{
    _Formularlimit_Setzen(2);
    EXPECT_EQ(_dataGlobal->Formulare_Max, 2);
    auto* a = createForm<TFTestKunde>(m_haupt);
    auto* b = createForm<TFTestArtikel>(m_haupt);
    ASSERT_EQ(zeilen(), 2);
    // The tag of the form is the NUMMER of its row, which is how the test finds the row again.
    EXPECT_EQ(scalar(QStringLiteral("select FORMULAR from FORMULARE where NUMMER = %1").arg(a->tag())).toString(),
              QStringLiteral("TFTestKunde"));
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from FORMULARE where NUMMER = %1").arg(b->tag())).toString(),
              QStringLiteral("MEIER"));
    // The row holds 1 although two forms are open, so ANZAHL is not the total of open forms.
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from FORMULARE where NUMMER = %1").arg(b->tag())).toInt(), 1);
    auto* c = createForm<TFTestKunde>(m_haupt);
    // The limit of 2 is used up by a and b. The third form is refused and the table keeps its two
    // rows.
    EXPECT_TRUE(c->Abgewiesen());
    EXPECT_EQ(zeilen(), 2);
    a->close();
    // After close() the row goes with the deletion from the queue, whereas free() below removes it
    // before it returns.
    FormRahmenTest::abarbeiten();
    EXPECT_EQ(zeilen(), 1);
    b->free();
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

TEST_F(RegisterTest, OlderFormsCountAgainstTheDataModulesLimitAndARefusedOneUntilItGoes)
{
    _Formularlimit_Setzen(2);
    auto* a = createForm<TFTestAlt>(m_haupt);
    auto* b = createForm<TFTestAlt>(m_haupt);
    EXPECT_FALSE(a->isReleased());
    // Older forms are counted in the data module, not in the form control, whose count stays at 0.
    EXPECT_EQ(_dataGlobal->Formulare_Anzahl, 2);
    EXPECT_EQ(zeilen(), 2);
    // framework forms are counted apart
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 0);
    auto* c = createForm<TFTestAlt>(m_haupt);
    EXPECT_TRUE(c->isReleased());
    // The refused form is already released but still counted, so the count is 3 against a limit of
    // 2. It falls back to 2 when the queue deletes the form; no row was written for it.
    EXPECT_EQ(_dataGlobal->Formulare_Anzahl, 3);
    FormRahmenTest::abarbeiten();
    EXPECT_EQ(_dataGlobal->Formulare_Anzahl, 2);
    EXPECT_EQ(zeilen(), 2);
    a->free();
    b->free();
    EXPECT_EQ(_dataGlobal->Formulare_Anzahl, 0);
    EXPECT_EQ(zeilen(), 0);
}

// Runs through saving, restoring, closing unchanged and saving the position alone, using one
// registry key for four forms in turn.
TEST_F(RegisterTest, OlderFormKeepsPositionAndSplittersAndWritesOnlyWhatChanged)
{
    const QString schluessel = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestAlt");
    auto* f = createForm<TFTestAlt>(m_haupt);
    f->show();
    EXPECT_EQ(f->systemMenuItem(61952)->text, QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
    EXPECT_EQ(f->systemMenuItem(61954)->text, QStringLiteral("offene Tabellen anzeigen"));
    // This entry separates the others by a text of dashes and has an id of its own, unlike the 0
    // entries of the framework form.
    EXPECT_EQ(f->systemMenuItem(61953)->text, QStringLiteral("-------------------------------------------"));
    // PosSize is written only after a move or a change of size, so the bounds are changed here.
    f->setBounds(QRect(30, 40, 520, 330));
    f->splitter->setSizes({150, 80, 158});
    // The splitter may adjust the sizes it is given, so the positions it really has are read, and
    // that before the form is freed.
    const QList<int> positionen = TFQuorForm::SplitterPositionen(f->splitter);
    f->free();
    {
        Registry reg;
        ASSERT_TRUE(reg.openKeyReadOnly(schluessel));
        QRect r;
        ASSERT_TRUE(layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), r));
        EXPECT_EQ(r, QRect(30, 40, 520, 330));
        // The default is true, so a missing value would fail this check just as a wrong one would.
        EXPECT_FALSE(reg.readBool(QStringLiteral("Maximized"), true));
        ASSERT_TRUE(reg.openKeyReadOnly(schluessel + QStringLiteral("\\Splitter\\spHaupt")));
        EXPECT_EQ(reg.readInteger(QStringLiteral("SplitterMainPos")), positionen[0]);
        EXPECT_EQ(reg.readInteger(QStringLiteral("Splitter2Pos")), positionen[1]);
    }
    auto* g = createForm<TFTestAlt>(m_haupt);
    g->show();
    EXPECT_EQ(g->bounds(), QRect(30, 40, 520, 330));
    // After the reload only the first of the two positions is compared.
    EXPECT_EQ(TFQuorForm::SplitterPositionen(g->splitter).mid(0, 1), positionen.mid(0, 1));
    // neither moved nor resized: PosSize is not written again
    {
        Registry reg;
        reg.openKey(schluessel, true);
        // With the value removed, a write by the closing form would show as a new PosSize.
        reg.deleteValue(QStringLiteral("PosSize"));
    }
    g->free();
    {
        Registry reg;
        reg.openKeyReadOnly(schluessel);
        EXPECT_FALSE(reg.valueExists(QStringLiteral("PosSize")));
    }
    // position only: width and height are stored as 0 and the designed size stays
    auto* h = createForm<TFTestAlt>(m_haupt);
    // Set after the form was created, so it takes effect when saving: bounds of 70, 80, 300, 200
    // are stored as 70, 80, 0, 0.
    h->zQuorFormSave = smPos;
    h->setBounds(QRect(70, 80, 300, 200));
    h->free();
    {
        Registry reg;
        reg.openKeyReadOnly(schluessel);
        QRect r;
        ASSERT_TRUE(layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), r));
        EXPECT_EQ(r, QRect(70, 80, 0, 0));
    }
}

TEST_F(RegisterTest, OlderFormResetAndOpenTables)
{
    const QString schluessel = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestAlt");
    auto* f = createForm<TFTestAlt>(m_haupt);
    // The change makes the form write PosSize on destruction, so there is a key for the reset to
    // delete.
    f->setBounds(QRect(30, 40, 520, 330));
    f->free();
    ASSERT_TRUE(Registry().keyExists(schluessel));
    auto* g = createForm<TFTestAlt>(m_haupt);
    g->performSystemCommand(61954);
    // The command hands the form itself to the window callback bound in SetUp.
    EXPECT_EQ(offeneTabellen, QList<QObject*>({g}));
    // The answer is scripted before the command, because the reset asks its question while the
    // command runs.
    m_boxen->answer(mv::vcl::mrYes);
    g->performSystemCommand(61952);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Wollen Sie dieses Formular ab dem nächsten Aufruf wieder\nin der Standard-Ansicht sehen?"));
    EXPECT_FALSE(Registry().keyExists(schluessel));
    // A change after the reset would normally be saved. It must not be this time, or the next call
    // would not show the standard view.
    g->setBounds(QRect(1, 2, 300, 300));
    g->free();
    Registry reg;
    // Passes when the key is missing and also when it exists without PosSize, since other values
    // may be written under it on closing.
    EXPECT_FALSE(reg.openKeyReadOnly(schluessel) && reg.valueExists(QStringLiteral("PosSize")));
}

#include "register_test.moc"
