// The form companion TqvFormData and its server.
#include "rahmen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "core/forms/formdata.h"
#include "platform/win/registry.h"

using mv::vcl::createForm;
using mv::vcl::Form;

namespace {

// a plain form with a companion, its own handlers set first
class TFTestLagerplatz : public Form {
    Q_OBJECT
public:
    // The form's own handlers are assigned before the companion is created, and the test of the
    // order depends on that: the companion's work has to show up in the log ahead of these
    // entries. Only the pointer to the log is kept, so the list must outlive the form.
    explicit TFTestLagerplatz(QStringList* log, QWidget* owner = nullptr) : Form(owner), m_log(log)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        resize(450, 300);
        onCreate = [this](Form&) { *m_log << QStringLiteral("eigenes Create"); };
        onShow = [this](Form&) { *m_log << QStringLiteral("eigenes Show"); };
        // Closing releases the form, so a pointer to it must not be used once close() and the
        // waiting events have run.
        onClose = [](Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
        formData = new TqvFormData(this);
        formData->setObjectName(QStringLiteral("qvFormData"));
    }
    TqvFormData* formData;

private:
    QStringList* m_log;
};

// A form on the base class that brings a system menu of its own; the server's OnSetWindowSysMenu
// handler in the fixture tells it apart from a plain form.
class TFTestMitBasis : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestMitBasis(QWidget* owner = nullptr) : TFQuorForm_MV(owner)
    {
        formData = new TqvFormData(this);
    }
    TqvFormData* formData;
};

// Gives each test a server whose events write a word into one shared log. Comparing the whole list
// checks which services were called and in which order, so tests clear the log before the step
// they want to look at.
class FormDataTest : public FormRahmenTest {
protected:
    void SetUp() override
    {
        FormRahmenTest::SetUp();
        server = new TqvFormData_Server(m_haupt);
        // Builds a handler that logs the given word and checks its arguments: both companion
        // pointers must be the same object, and the widget must be that companion's owner. The
        // name is captured by value because the handler lives on after merke has returned.
        auto merke = [this](const QString& name) {
            return [this, name](TqvFormData* s, QWidget* o, TqvFormData* fd) {
                log << name;
                EXPECT_EQ(s, fd);
                EXPECT_EQ(o, fd->OwnerControl());
            };
        };
        server->OnUserEinstellungen_Laden = merke(QStringLiteral("Laden"));
        server->OnUserEinstellungen_Speichern = merke(QStringLiteral("Speichern"));
        server->OnAppGuard_Form_Einstellen = merke(QStringLiteral("Rechte"));
        server->OnDesignManager_Form_Einstellen = merke(QStringLiteral("Design"));
        server->OnAnzeigeZurueckSetzen = merke(QStringLiteral("1126"));
        server->OnAnzeigeOffeneTbl = merke(QStringLiteral("1129"));
        server->OnMS_RegisterObject = merke(QStringLiteral("1131"));
        server->OnMS_WoerterBuch_Oeffnen_Object = merke(QStringLiteral("1132"));
        server->OnMS_WoerterBuch_Oeffnen = merke(QStringLiteral("1133"));
        server->OnMS_WoerterBuch_NeuLaden = merke(QStringLiteral("1134"));
        // Logs the name it is handed instead of a fixed word, which is how the rft_ entries get
        // into the log.
        server->OnRegisterForm = [this](TqvFormData*, TqvFormData*, TRegisterFormTyps, const QString& name) {
            log << name;
        };
        // The cast gives null for a plain form, so weiter becomes true and the companion adds its
        // entries; for a TFQuorForm_MV it becomes false and the menu stays with the form.
        server->OnSetWindowSysMenu = [](TqvFormData*, QWidget* o, TqvFormData*, bool& weiter) {
            weiter = !qobject_cast<TFQuorForm_MV*>(o);
        };
    }
    // The forms go first because their companions still call the server when a form ends, to save
    // and to report the destruction. The server follows, and the base fixture with the main window
    // comes last.
    void TearDown() override
    {
        formenFreigeben();
        delete server;
        FormRahmenTest::TearDown();
    }
    // The ids in menu order, so that a comparison covers the position of an entry as well as its
    // presence.
    static QList<int> ids(const Form& f)
    {
        QList<int> l;
        for (const mv::vcl::SystemMenuItem& i : f.systemMenuItems())
            l << i.id;
        return l;
    }
    TqvFormData_Server* server = nullptr;
    QStringList log;
};

} // namespace

TEST_F(FormDataTest, CompanionRunsBeforeTheFormsOwnCreateAndFirstShowAndSavesWhenTheFormGoes)
{
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    EXPECT_EQ(f->formData->Server(), server);
    EXPECT_EQ(f->formData->OwnerKlassenName(), QStringLiteral("TFTestLagerplatz"));
    // The settings are loaded before the form's own create handler runs, so that handler comes
    // last in the list.
    EXPECT_EQ(log, QStringList({QStringLiteral("rft_OnCreate"), QStringLiteral("rft_OnAfterConstruction"),
                                QStringLiteral("Laden"), QStringLiteral("eigenes Create")}));
    log.clear();
    f->show();
    EXPECT_EQ(log, QStringList({QStringLiteral("Rechte"), QStringLiteral("Design"), QStringLiteral("eigenes Show")}));
    // later shows reach only the form's own handler
    log.clear();
    f->hide();
    f->show();
    EXPECT_EQ(log, QStringList({QStringLiteral("eigenes Show")}));
    log.clear();
    f->close();
    // The release follows the close, so the log is read only after the waiting events have run. By
    // then the settings were saved first and the destruction reported second.
    abarbeiten();
    EXPECT_EQ(log, QStringList({QStringLiteral("Speichern"), QStringLiteral("rft_OnBeforeDestruction")}));
}

TEST_F(FormDataTest, SystemMenuEntriesAndCommands)
{
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    EXPECT_TRUE(f->formData->EigeneMenueEintraege());
    EXPECT_EQ(ids(*f), QList<int>({0, 1126, 0, 1131, 1132, 1133, 1134, 0, 1129, 1130}));
    EXPECT_EQ(f->systemMenuItem(1130)->text, QStringLiteral("SQL-Befehl und Parameter anzeigen"));
    QList<int> beimFormular;
    // Puts a handler around the one already installed. The old one is copied into the capture
    // before the assignment replaces it and is called first; without that call the companion would
    // see no command. What it leaves unhandled is noted, so of the seven ids sent only 555 ends up
    // in beimFormular.
    f->onSystemCommand = [&, vorher = f->onSystemCommand](Form& form, int id, bool& handled) {
        if (vorher)
            vorher(form, id, handled);
        if (!handled)
            beimFormular << id;
    };
    log.clear();
    for (int id : {1126, 1129, 1131, 1132, 1133, 1134, 555})
        f->performSystemCommand(id);
    EXPECT_EQ(log, QStringList({QStringLiteral("1126"), QStringLiteral("1129"), QStringLiteral("1131"),
                                QStringLiteral("1132"), QStringLiteral("1133"), QStringLiteral("1134")}));
    EXPECT_EQ(beimFormular, QList<int>({555}));
    // This command is a toggle the companion keeps itself: the first call switches SQL_Anzeige on
    // and checks the entry, the second switches it off again.
    f->performSystemCommand(1130);
    EXPECT_TRUE(f->formData->SQL_Anzeige());
    EXPECT_TRUE(f->systemMenuItem(1130)->checked);
    f->performSystemCommand(1130);
    EXPECT_FALSE(f->formData->SQL_Anzeige());
}

TEST_F(FormDataTest, SwitchesOffOnEitherSideSkipTheService)
{
    // The switches are set before the form is created, because the menu is already built when
    // createForm returns. Without the language service the ids 1131 to 1134 and one 0 drop out,
    // which shortens the list from ten entries to five.
    server->Active_Mehrsprachigkeit = false;
    server->Active_AppGuard = false;
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    EXPECT_EQ(ids(*f), QList<int>({0, 1126, 0, 1129, 1130}));
    // The command is sent although its entry is missing: a service switched off must ignore the
    // command too, not just hide it.
    f->performSystemCommand(1131);
    f->show();
    EXPECT_FALSE(log.contains(QStringLiteral("1131")));
    EXPECT_FALSE(log.contains(QStringLiteral("Rechte")));
    EXPECT_TRUE(log.contains(QStringLiteral("Design")));

    // no system-menu entries, but settings are still loaded and saved
    struct TFOhneMenu : Form {
        TFOhneMenu() : Form(nullptr)
        {
            fd = new TqvFormData(this);
            // Switched off in the constructor, so that it is in force before the form's creation
            // is finished. It concerns this one companion, while the switches above belong to the
            // server.
            fd->Active_SystemMenu = false;
        }
        TqvFormData* fd;
    };
    log.clear();
    auto* g = createForm<TFOhneMenu>();
    EXPECT_TRUE(g->systemMenuItems().isEmpty());
    EXPECT_FALSE(g->fd->EigeneMenueEintraege());
    EXPECT_TRUE(log.contains(QStringLiteral("Laden")));
    // The log is checked without running events first, so the save has to happen within free()
    // itself.
    g->free();
    EXPECT_TRUE(log.contains(QStringLiteral("Speichern")));
}

// The ids 1126, 1129 and 1130 occur both in the form's menu and among the companion's commands.
// Sending them shows who answers: the server logs neither of its two, and the companion's
// SQL_Anzeige stays off.
TEST_F(FormDataTest, OnABaseFormTheCompanionLeavesTheMenuToTheForm)
{
    auto* f = createForm<TFTestMitBasis>(m_haupt);
    EXPECT_FALSE(f->formData->EigeneMenueEintraege());
    EXPECT_EQ(ids(*f), QList<int>({0, 1124, 0, 1127, 1128, 1129, 1130, 0, 1125, 1126}));
    log.clear();
    f->performSystemCommand(1130);
    f->performSystemCommand(1126);
    f->performSystemCommand(1129);
    EXPECT_FALSE(log.contains(QStringLiteral("1126")));
    EXPECT_FALSE(log.contains(QStringLiteral("1129")));
    EXPECT_FALSE(f->formData->SQL_Anzeige());
}

TEST_F(FormDataTest, UnboundCompanionsBindToTheServerOnceOneFindsIt)
{
    delete server;
    // Set to null so that the delete in TearDown does nothing if the test ends before a new server
    // exists.
    server = nullptr;
    auto* a = createForm<TFTestLagerplatz>(&log, m_haupt);
    auto* b = createForm<TFTestLagerplatz>(&log, m_haupt);
    EXPECT_EQ(a->formData->Server(), nullptr);
    EXPECT_TRUE(a->systemMenuItems().isEmpty());
    // Without a server nothing is loaded or registered; just the forms' own create handlers have
    // run.
    EXPECT_EQ(log, QStringList({QStringLiteral("eigenes Create"), QStringLiteral("eigenes Create")}));
    server = new TqvFormData_Server(m_haupt);
    // The third form is the one that finds the new server. The two older companions, created while
    // there was none, must be bound along with it and are therefore checked only after this line.
    auto* c = createForm<TFTestLagerplatz>(&log, m_haupt);
    EXPECT_EQ(a->formData->Server(), server);
    EXPECT_EQ(b->formData->Server(), server);
    EXPECT_EQ(c->formData->Server(), server);
}

// A number never set reads as -1, and setting 0 clears it: after 17 the group number goes back to
// -1, not to 0 and not to the old value.
TEST_F(FormDataTest, ArchiveNumbersZeroMeansNone)
{
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    TqvFormData& fd = *f->formData;
    EXPECT_EQ(fd.DMS_Gruppen_Nr(), -1);
    fd.SetDMS_Gruppen_Nr(17);
    EXPECT_EQ(fd.DMS_Gruppen_Nr(), 17);
    fd.SetDMS_Gruppen_Nr(0);
    EXPECT_EQ(fd.DMS_Gruppen_Nr(), -1);
    fd.SetDMS_Vorgang_Nr(0);
    EXPECT_EQ(fd.DMS_Vorgang_Nr(), -1);
    EXPECT_EQ(fd.Design_CategoryName, QStringLiteral("STANDARD"));
    EXPECT_EQ(fd.ESB_Width_Min, 59);
    EXPECT_EQ(fd.ESB_Width_Open, 450);
    EXPECT_EQ(fd.ESB_Owner.data(), f);
}

TEST_F(FormDataTest, SideBarRefreshWaitsForTheLastChange)
{
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    int anzahl = 0;
    f->formData->OnESBAktualisieren = [&](TqvFormData*) { ++anzahl; };
    f->formData->ESB_Timer_Aktualisieren_Interval = 400;
    // the companion's wait is its single-shot timer: driven by its signal,
    // not by the clock
    QTimer* wartezeit = nullptr;
    // Finds the timer by its single-shot property, not by name. With a second single-shot timer
    // below the companion the loop would keep the last one found, which might be the wrong one.
    for (QTimer* t : f->formData->findChildren<QTimer*>())
        if (t->isSingleShot())
            wartezeit = t;
    ASSERT_NE(wartezeit, nullptr);
    int abgelaufen = 0;
    QEventLoop schleife;
    // quit() only marks the loop as ended. The other slots of the same timeout still run before
    // exec() returns, so the refresh is already counted when the checks follow.
    QObject::connect(wartezeit, &QTimer::timeout, &schleife, [&] {
        ++abgelaufen;
        schleife.quit();
    });
    // five changes: each one restarts the wait with the interval, nothing is
    // refreshed yet
    for (int i = 0; i < 5; ++i) {
        f->formData->ESB_Aktualisieren(1);
        EXPECT_TRUE(wartezeit->isActive());
        EXPECT_EQ(wartezeit->interval(), 400);
        // No events are processed inside this loop, so the timer cannot fire here however slowly
        // the test runs.
        EXPECT_EQ(anzahl, 0);
    }
    // the wait ends once: one refresh for the five changes
    // (the guard only ends a wait that never comes)
    QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
    schleife.exec();
    // Tells the two ways out of the loop apart: had the 60-second guard ended it, this count would
    // still be 0.
    EXPECT_EQ(abgelaufen, 1);
    EXPECT_EQ(anzahl, 1);
    EXPECT_FALSE(wartezeit->isActive());
    // mode 0 refreshes at once and drops a waiting refresh
    f->formData->ESB_Aktualisieren(1);
    EXPECT_TRUE(wartezeit->isActive());
    f->formData->ESB_Aktualisieren(0);
    // The count goes from 1 to 2 while abgelaufen stays at 1, so this refresh came from the call
    // itself and not from the timer.
    EXPECT_EQ(anzahl, 2);
    EXPECT_FALSE(wartezeit->isActive());
    EXPECT_EQ(abgelaufen, 1);
}

TEST_F(FormDataTest, LayoutStoreKeepsTheLayoutOfFormsWithACompanion)
{
    // Replaces the logging handlers with the real layout store. This has to happen before
    // createForm, which already triggers the loading.
    server->OnUserEinstellungen_Laden = [](TqvFormData*, QWidget*, TqvFormData* fd) {
        MDIUserEinstellungen_MV->_FormData_Laden(fd);
    };
    server->OnUserEinstellungen_Speichern = [](TqvFormData*, QWidget*, TqvFormData* fd) {
        MDIUserEinstellungen_MV->_FormData_Speichern(fd);
    };
    auto* f = createForm<TFTestLagerplatz>(&log, m_haupt);
    f->show();
    f->setBounds(QRect(33, 44, 480, 310));
    f->close();
    abarbeiten();
    auto* g = createForm<TFTestLagerplatz>(&log, m_haupt);
    g->show();
    EXPECT_EQ(g->bounds(), QRect(33, 44, 480, 310));

    // the reset switches the companion off, so closing writes nothing again
    m_boxen->answer(mv::vcl::mrYes);
    MDIUserEinstellungen_MV->_Anzeige_Zuruecksetzen(g);
    const QString schluessel = QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestLagerplatz");
    EXPECT_FALSE(mv::win::Registry().keyExists(schluessel));
    g->close();
    abarbeiten();
    mv::win::Registry reg;
    // The key may be gone or may have been created again by something else; both are accepted as
    // long as no PosSize is in it. If the key cannot be opened, the value is not asked for.
    EXPECT_FALSE(reg.openKeyReadOnly(schluessel) && reg.valueExists(QStringLiteral("PosSize")));
}

#include "formdata_test.moc"
