// The framework base form: set-up order, system menu, commands, create
// order and destruction.
#include "rahmen.h"

#include <QMenu>


using mv::vcl::createForm;

namespace {

// Collects the ids in menu order. Entries with id 0 stay in the list, so a comparison also fixes
// where they stand between the groups of commands.
QList<int> menueIds(const mv::vcl::Form& f)
{
    QList<int> ids;
    for (const mv::vcl::SystemMenuItem& i : f.systemMenuItems())
        ids << i.id;
    return ids;
}

// Logs its create handler into the list of the fixture, so that FormCreate can be placed among the
// events the control raises during set-up.
class TFTestAlteReihenfolge : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestAlteReihenfolge(QStringList* log) : TFQuorForm_MV(nullptr), m_log(log)
    {
        // The flag is set while the form is being built. FormCreate can reach this override only
        // after the base constructor is through, so the order is settled before the handler runs.
        SetOldCreateOrder(true);
    }

protected:
    void FormCreate() override { *m_log << QStringLiteral("FormCreate"); }

private:
    QStringList* m_log;
};

// Binds the events of the form control to lambdas that write one line each into log. The tests
// then compare the order of the calls and their arguments as plain strings.
class QuorFormTest : public FormRahmenTest {
protected:
    void SetUp() override
    {
        // The base fixture creates the control, so it has to run before MDIProcessControl_MV is
        // used below.
        FormRahmenTest::SetUp();
        auto* pc = MDIProcessControl_MV;
        pc->OnDesignManagerSetDesign = [this](QWidget* f, bool aktiv, const QString& kat, const QString& ohne) {
            // The flag prints as 1 or 0 and the brackets make an empty last argument visible:
            // true, STANDARD and an empty string give "Design 1 STANDARD []". Passing both strings
            // in one arg call keeps a percent sign in the first from being taken as a place
            // marker.
            log << QStringLiteral("Design %1 %2 [%3]").arg(aktiv).arg(kat, ohne);
            Q_UNUSED(f);
        };
        pc->OnMSSetSpracheFormular = [this](QObject* s, QObject* k, const QString& klasse) {
            // The last digit is 1 when both arguments are the same object.
            log << QStringLiteral("Sprache %1 %2").arg(klasse).arg(s == k);
            return TErgebnis<>();
        };
        pc->OnAppGuardSetObjects = [this](QObject* s, QWidget* f) { log << QStringLiteral("Rechte %1").arg(s == f); };
        pc->OnRegisterFormular = [this](const QString& n, const QString&, int) {
            log << QStringLiteral("Register ") + n;
            // The returned number becomes the tag of the form and comes back when the form is
            // unregistered, which is why the tests expect tag 7 and "Unregister 7".
            return 7;
        };
        pc->OnUnRegisterFormular = [this](int nr) { log << QStringLiteral("Unregister %1").arg(nr); };
        pc->OnLoadFromRegistry = [this](QWidget*) { log << QStringLiteral("Laden"); };
        pc->OnSaveToRegistry = [this](QWidget*) { log << QStringLiteral("Speichern"); };
        pc->OnMSDeRegister_Formular = [this](QObject*, QObject*) { log << QStringLiteral("DeRegister"); };
        pc->OnAnzeigeZuruecksetzen = [this](QObject*) { log << QStringLiteral("1124"); };
        pc->OnZeigeOffeneDatenbankVerbindung = [this](QWidget*) { log << QStringLiteral("1126"); };
        pc->OnMSRegisterObject = [this](QObject* s, QObject* k, bool frage) {
            log << QStringLiteral("1127 %1 %2").arg(s == k).arg(frage);
            return TErgebnis<>();
        };
        pc->OnMSWoerterBuch_Oeffnen_Objekt = [this](QObject*, QObject*) { log << QStringLiteral("1128"); };
        pc->OnMSWoerterBuch_Oeffnen = [this](QObject*) { log << QStringLiteral("1129"); };
        pc->OnMSWoerterBuch_NeuLaden = [this](QObject* s) {
            // A null object is logged as an empty name instead of being dereferenced.
            log << QStringLiteral("1130 ") + (s ? s->objectName() : QString());
            return TErgebnis<>();
        };
        // No test here holds more than two MDI forms at a time, so a limit of 5 refuses none of
        // them.
        pc->SetMax_MDI_Formulare(5);
    }
    QStringList log;
};

} // namespace

// Follows one form from createForm to its destruction. The events of the control are compared in
// log, while the form notes its own create handler in ablauf.
TEST_F(QuorFormTest, SetUpRunsDesignLanguageRightsRegistrationMenuLayoutThenCreateHandler)
{
    auto* f = createForm<TFTestKunde>(m_haupt);
    EXPECT_EQ(log, QStringList({QStringLiteral("Design 1 STANDARD []"), QStringLiteral("Sprache TFTestKunde 1"),
                                QStringLiteral("Rechte 1"), QStringLiteral("Register TFTestKunde"),
                                QStringLiteral("Laden")}));
    EXPECT_EQ(f->ablauf, QStringList({QStringLiteral("FormCreate")}));
    EXPECT_EQ(f->tag(), 7);
    EXPECT_TRUE(f->keyPreview());

    // Emptied so that the second comparison holds just the events of closing.
    log.clear();
    f->show();
    f->close();
    // The form is destroyed from the event queue. After this the closing sequence is complete:
    // unregistered first, then deregistered from the language service, and the layout saved last.
    abarbeiten();
    EXPECT_EQ(log, QStringList({QStringLiteral("Unregister 7"), QStringLiteral("DeRegister"),
                                QStringLiteral("Speichern")}));
    EXPECT_EQ(MDIProcessControl_MV->Anzahl_MDI_Formulare, 0);
}

TEST_F(QuorFormTest, OldCreateOrderRunsTheCreateHandlerBeforeTheSetUp)
{
    // The form writes into the same list as the control events, which makes first() and last()
    // comparable across both.
    auto* f = createForm<TFTestAlteReihenfolge>(&log);
    EXPECT_EQ(log.first(), QStringLiteral("FormCreate"));
    EXPECT_EQ(log.last(), QStringLiteral("Laden"));
    // The early call replaces the later one; the handler must not run a second time after the
    // set-up.
    EXPECT_EQ(log.count(QStringLiteral("FormCreate")), 1);
    f->free();
}

TEST_F(QuorFormTest, SystemMenuHasTheCommandsAndResetOnlyWithALayoutFlag)
{
    auto* f = createForm<TFTestKunde>(m_haupt);
    // With the layout flags at their defaults the reset command 1124 stands between two entries of
    // id 0, ahead of the language commands.
    EXPECT_EQ(menueIds(*f), QList<int>({0, 1124, 0, 1127, 1128, 1129, 1130, 0, 1125, 1126}));
    EXPECT_EQ(f->systemMenuItem(1124)->text, QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
    EXPECT_EQ(f->systemMenuItem(1125)->text, QStringLiteral("SQL-Anzeige aktivieren"));
    EXPECT_EQ(f->systemMenuItem(1126)->text, QStringLiteral("Offene Tabellen anzeigen"));
    EXPECT_EQ(f->systemMenuItem(1127)->text, QStringLiteral("Sprache: Formular registrieren"));
    EXPECT_EQ(f->systemMenuItem(1128)->text, QStringLiteral("Wörterbuch: Öffnen (Formular)"));
    EXPECT_EQ(f->systemMenuItem(1129)->text, QStringLiteral("Wörterbuch: Öffnen (Komplett)"));
    EXPECT_EQ(f->systemMenuItem(1130)->text, QStringLiteral("Wörterbuch: Neu laden"));
    f->show();
    // the entries are in the live menu of the MDI child's window
    QList<int> live;
    // The window's menu may hold other actions too, so it is filtered by the command range. Data
    // that is no number converts to 0 and drops out, as do the entries with id 0.
    for (QAction* a : f->systemMenu()->actions())
        if (a->data().toInt() >= 1124 && a->data().toInt() <= 1130)
            live << a->data().toInt();
    EXPECT_EQ(live, QList<int>({1124, 1127, 1128, 1129, 1130, 1125, 1126}));

    // A form with the four layout flags switched off. They are set in the constructor because the
    // menu is built afterwards, during set-up.
    class TFOhneLayout : public TFQuorForm_MV {
    public:
        TFOhneLayout() : TFQuorForm_MV(nullptr)
        {
            zQuorFormSave = smNo;
            zQuorSplitterSave = spNo;
            zQuorGridSave = sgNo;
            zQuorActivePageSave = saNo;
        }
    };
    auto* ohne = createForm<TFOhneLayout>();
    // The leading 0, 1124, 0 is gone, which leaves seven of the ten entries; nothing else moves.
    EXPECT_EQ(menueIds(*ohne), QList<int>({1127, 1128, 1129, 1130, 0, 1125, 1126}));
    ohne->free();
}

TEST_F(QuorFormTest, Command1125TogglesTheSqlDisplayAndItsCheckMark)
{
    auto* f = createForm<TFTestKunde>(m_haupt);
    EXPECT_FALSE(f->zQuorSQLAnzeige());
    EXPECT_FALSE(f->systemMenuItem(1125)->checked);
    f->performSystemCommand(1125);
    EXPECT_TRUE(f->zQuorSQLAnzeige());
    EXPECT_TRUE(f->systemMenuItem(1125)->checked);
    f->performSystemCommand(1125);
    EXPECT_FALSE(f->zQuorSQLAnzeige());
    EXPECT_FALSE(f->systemMenuItem(1125)->checked);
}

TEST_F(QuorFormTest, CommandsRaiseTheirEventsAndAreConsumed)
{
    auto* f = createForm<TFTestKunde>(m_haupt);
    QList<int> weiter;
    // Receives the commands the base form does not consume itself. It collects them in weiter,
    // where of the seven ids sent just 4711 may arrive.
    f->onSystemCommand = [&](mv::vcl::Form&, int id, bool&) { weiter << id; };
    log.clear();
    for (int id : {1124, 1126, 1127, 1128, 1129, 1130, 4711})
        f->performSystemCommand(id);
    // "1127 1 1" means that the form was passed as both objects and that the question flag was
    // true. Command 1130 passes the form, seen by its object name.
    EXPECT_EQ(log, QStringList({QStringLiteral("1124"), QStringLiteral("1126"), QStringLiteral("1127 1 1"),
                                QStringLiteral("1128"), QStringLiteral("1129"),
                                QStringLiteral("1130 ") + f->objectName()}));
    EXPECT_EQ(weiter, QList<int>({4711}));

    // unbound events are skipped silently
    MDIProcessControl_MV->EreignisseLoesen();
    // The form's own ids stay consumed even with no event bound, so weiter still holds the single
    // 4711 from the first round.
    for (int id : {1124, 1126, 1127, 1128, 1129, 1130})
        f->performSystemCommand(id);
    EXPECT_EQ(weiter, QList<int>({4711}));
}

TEST_F(QuorFormTest, TextsPassTheDictionaryWithSystemClassForBlankNames)
{
    QStringList gefragt;
    // The lambda refers to a local list, while the form lives on until TearDown. The event is
    // therefore set back to nullptr further down, before the list goes out of scope.
    MDIProcessControl_MV->OnMSGetTextInFremdsprache = [&](const QString& k, const QString& t, const QString& a) {
        gefragt << k + QLatin1Char('|') + t + QLatin1Char('|') + a;
        return QStringLiteral("EN:") + t;
    };
    // The dictionary has to be bound before this call, because the menu texts are translated while
    // the form is set up.
    auto* f = createForm<TFTestKunde>(m_haupt);
    EXPECT_EQ(f->systemMenuItem(1130)->text, QStringLiteral("EN:Wörterbuch: Neu laden"));
    EXPECT_TRUE(gefragt.contains(QStringLiteral("$SYSTEM|Wörterbuch: Neu laden|")));
    // A class name of two blanks counts as blank and is replaced by $SYSTEM, so the dictionary is
    // asked for "$SYSTEM|Hallo|x".
    EXPECT_EQ(f->_Text_Uebersetzen(QStringLiteral("  "), QStringLiteral("Hallo"), QStringLiteral("x")),
              QStringLiteral("EN:Hallo"));
    EXPECT_EQ(gefragt.last(), QStringLiteral("$SYSTEM|Hallo|x"));
    f->_Text_Uebersetzen(QStringLiteral("TFTestKunde"), QStringLiteral("Hallo"), QString());
    EXPECT_EQ(gefragt.last(), QStringLiteral("TFTestKunde|Hallo|"));

    // without the dictionary the text stays and the form stays German
    MDIProcessControl_MV->OnMSGetTextInFremdsprache = nullptr;
    EXPECT_EQ(f->_Text_Uebersetzen(QString(), QStringLiteral("Hallo"), QString()), QStringLiteral("Hallo"));
    EXPECT_EQ(f->zMSSpracheFormular, QStringLiteral("DE"));
}

TEST_F(QuorFormTest, WithoutControlTheFormWorksWithoutServices)
{
    // Deleting the control sets the global pointer to null, which the assertion below requires
    // before a form is created without it.
    delete MDIUserEinstellungen_MV;
    delete MDIProcessControl_MV;
    ASSERT_EQ(MDIProcessControl_MV, nullptr);
    auto* f = createForm<TFTestKunde>(m_haupt);
    f->show();
    f->performSystemCommand(1124);
    f->performSystemCommand(1125);
    // The SQL display is a state of the form itself and switches without the control.
    EXPECT_TRUE(f->zQuorSQLAnzeige());
    EXPECT_TRUE(f->close());
    abarbeiten();
    EXPECT_EQ(anzahlFormen(QStringLiteral("TFTestKunde")), 0);
}

TEST_F(QuorFormTest, MdiChildFreesItselfWhenClosed)
{
    auto* f = createForm<TFTestKunde>(m_haupt);
    f->show();
    EXPECT_TRUE(f->isMdiChild());
    EXPECT_TRUE(f->close());
    // Closing marks the form as released, but the object exists until the queue runs, so it can
    // still be asked here.
    EXPECT_TRUE(f->isReleased());

    // its own close handler may still choose
    auto* g = createForm<TFTestKunde>(m_haupt);
    // The handler replaces the default action of freeing the form. close() still returns true, yet
    // the form stays alive and is freed by TearDown.
    g->onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Minimize; };
    g->show();
    EXPECT_TRUE(g->close());
    EXPECT_FALSE(g->isReleased());
}

#include "quorform_mv_test.moc"
