// The form-framework data module answering the companions, and messages
// between windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/data/aenderungsdienst.h"
#include "core/forms/formsteuerung.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/framework/haupt_application.h"
#include "core/framework/nachricht.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"

using mv::vcl::createForm;
using mv::vcl::Form;

// Lets a QString be streamed into a test message, as the refusal cases at the end do with their
// text. The quotes keep an empty text visible in the output.
std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

namespace {

// A plain MDI child with a companion. The expected log entries name it FTestPlatz although no
// object name is set here, so renaming the class also changes what the tests must expect.
class TFTestPlatz : public Form {
    Q_OBJECT
public:
    explicit TFTestPlatz(QWidget* owner) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        resize(400, 300);
        // Closing destroys the window, so in the layout test the second window cannot be the first
        // one shown again.
        onClose = [](Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
        fd = new TqvFormData(this);
        // Set on the companion itself, unlike in TFTestBasis, where the form carries the category
        // and hands it over. It is the third word of the logged design entry, "Design FTestPlatz 1
        // LAGER []".
        fd->Design_CategoryName = QStringLiteral("LAGER");
    }
    TqvFormData* fd;
};

class TFTestBasis : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestBasis(QWidget* owner) : TFQuorForm_MV(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        // Lower case on purpose for the comparison in the base form test: the companion is
        // expected to keep its own STANDARD when the two differ only in case.
        zDesignCategoryName = QStringLiteral("standard");
        zDesignWithoutComponents = QStringLiteral("grdListe");
        fd = new TqvFormData(this);
    }
    TqvFormData* fd;
};

// a frame with a companion
class TTestRahmen : public QWidget {
    Q_OBJECT
public:
    explicit TTestRahmen(QWidget* parent) : QWidget(parent) { fd = new TqvFormData(this); }
    TqvFormData* fd;
};

// Writes one log line for each message it hears, built from object name, action, handle match and
// order number. Action 1 with AUFTRAGNR=4711 in window A gives "A 1 1 4711".
class TFTestEmpfaenger : public Form {
    Q_OBJECT
public:
    explicit TFTestEmpfaenger(QWidget* owner, QStringList* log) : Form(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        // The handler keeps the pointer to the list, so the list must still exist whenever a
        // message is sent. Name and handle are read on arrival, which is why the tests may rename
        // a window after creating it.
        TMV_Nachricht::Empfangen(this, [this, log](quint8 aktion, const QString& text) {
            const auto werte = TMV_Nachricht::Werte(text);
            // True only if the message carries this window's own handle; with a missing
            // FENSTERHANDLE or another window's handle the third word of the log line becomes 0.
            const bool meins = werte.value(QStringLiteral("FENSTERHANDLE")) == QString::number(handle());
            *log << QStringLiteral("%1 %2 %3 %4").arg(objectName()).arg(aktion).arg(meins).arg(
                werte.value(QStringLiteral("AUFTRAGNR")));
        });
    }
};

// Inherits constructor and handler unchanged and differs only in its class name, so its silence
// shows that a message goes to the exact class and not to derived ones.
class TFTestAnderer : public TFTestEmpfaenger {
    Q_OBJECT
public:
    using TFTestEmpfaenger::TFTestEmpfaenger;
};

// Sets up a main window, the form control and the application's data module for each test, and
// replaces the process control's callbacks with ones that write to log. Tests then compare log to
// see which callback ran, in which order and with which arguments.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Must come before any window is made: stored layouts then go to this test's own folder
        // and cannot reach the next test or the user's settings.
        mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1000, 700);
        m_haupt->show();
        _Formularsteuerung_Erzeugen(nullptr);
        auto* pc = MDIProcessControl_MV;
        pc->OnAppGuardSetObjects = [this](QObject*, QWidget* f) { log << QStringLiteral("Rechte ") + f->objectName(); };
        pc->OnDesignManagerSetDesign = [this](QWidget* f, bool aktiv, const QString& kat, const QString& ohne) {
            log << QStringLiteral("Design %1 %2 %3 [%4]").arg(f->objectName()).arg(aktiv).arg(kat, ohne);
        };
        // Hands the text back untranslated and logs nothing, so language lookups do not disturb
        // the exact log comparisons.
        pc->OnMSGetTextInFremdsprache = [](const QString&, const QString& t, const QString&) { return t; };
        pc->OnMSRegisterObject = [this](QObject* s, QObject* k, bool frage) {
            // The first number tells whether both objects passed are the same one, the second is
            // the question flag.
            log << QStringLiteral("Registrieren %1 %2").arg(s == k).arg(frage);
            return TErgebnis<>();
        };
        dm = new TDM_Haupt_Application();
    }
    void TearDown() override
    {
        // Frees what a test left open. The main window is skipped because it goes last, and
        // windows already released because they would otherwise be freed twice.
        for (Form* f : mv::vcl::Screen::instance().forms())
            if (f != m_haupt && !f->isReleased())
                f->free();
        // Lets the pending deletions happen while dm still exists, since the companions in these
        // windows use its qvFormData_Server.
        abarbeiten();
        delete dm;
        m_haupt->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        _Formularsteuerung_Freigeben();
        mv::win::Registry::setDefaultStoreFile(QString());
    }
    static void abarbeiten()
    {
        mv::vcl::processMessages();
        // Qt leaves deferred deletions queued when events are processed outside a running event
        // loop, so they are sent explicitly. Without this a freed window could still be there at
        // the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir m_dir;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TDM_Haupt_Application* dm = nullptr;
    QStringList log;
    // Answers message boxes in place of a user: a test queues the answer before the command and
    // counts the boxes afterwards.
    mv::vcl::ScriptedMessages boxen;
};

} // namespace

TEST_F(FrameworkTest, PlainFormGetsRightsDesignAndItsLayoutThroughTheCompanion)
{
    EXPECT_TRUE(dm->qvFormData_Server->Active_Mehrsprachigkeit);
    EXPECT_EQ(qvFormData_Server_Programm, dm->qvFormData_Server);
    auto* f = createForm<TFTestPlatz>(m_haupt);
    // Nobody assigned a server to the form's companion; it has found the program's one by itself.
    EXPECT_EQ(f->fd->Server(), dm->qvFormData_Server);
    EXPECT_TRUE(f->systemMenuItem(1131));  // dictionary commands offered
    f->show();
    // Comparing the whole list also fixes the order, rights before design, and rules out a second
    // call of either.
    EXPECT_EQ(log, QStringList({QStringLiteral("Rechte FTestPlatz"), QStringLiteral("Design FTestPlatz 1 LAGER []")}));
    f->setBounds(QRect(25, 35, 420, 330));
    f->close();
    abarbeiten();
    // The new window takes over the bounds of the closed one because layouts are stored under the
    // class name, as the registry key checked at the end shows.
    auto* g = createForm<TFTestPlatz>(m_haupt);
    g->show();
    EXPECT_EQ(g->bounds(), QRect(25, 35, 420, 330));

    f = g;
    log.clear();
    f->performSystemCommand(1131);
    EXPECT_EQ(log, QStringList({QStringLiteral("Registrieren 1 1")}));
    // "Wörterbuch: Neu laden" of the companion reaches the dictionary
    QList<const QObject*> absender;
    MDIProcessControl_MV->OnMSWoerterBuch_NeuLaden = [&absender](QObject* s) {
        absender << s;
        return TErgebnis<>();
    };
    f->performSystemCommand(1134);
    // The sender that arrives is the companion, not the form that received the system command.
    EXPECT_EQ(absender, QList<const QObject*>({f->fd}));
    // "Anzeige zurücksetzen" of the companion asks and resets
    boxen.answer(mv::vcl::mrYes);
    f->performSystemCommand(1126);
    EXPECT_EQ(boxen.count(), 1);
    EXPECT_FALSE(mv::win::Registry().keyExists(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFTestPlatz")));
}

TEST_F(FrameworkTest, BaseFormHandsItsDesignSettingsToTheCompanionAndKeepsItsMenu)
{
    auto* f = createForm<TFTestBasis>(m_haupt);
    log.clear();
    f->show();
    EXPECT_FALSE(f->fd->EigeneMenueEintraege());
    EXPECT_EQ(f->fd->Design_CategoryName, QStringLiteral("STANDARD"));  // equal apart from case: kept
    EXPECT_EQ(f->fd->Design_WithoutComponents, QStringLiteral("grdListe"));
    EXPECT_TRUE(log.contains(QStringLiteral("Design FTestBasis 1 STANDARD [grdListe]")));

    f->zDesignActive = false;
    f->zDesignCategoryName = QStringLiteral("DUNKEL");
    // Runs the server's handler directly, so that the settings changed after show() reach the
    // companion. DUNKEL differs from STANDARD in more than case and therefore replaces it.
    dm->qvFormData_ServerDesignManager_Form_Einstellen(f->fd, f, f->fd);
    EXPECT_FALSE(f->fd->Active_DesignManager);
    EXPECT_EQ(log.last(), QStringLiteral("Design FTestBasis 0 DUNKEL [grdListe]"));
}

TEST_F(FrameworkTest, FrameGetsRightsButNoDesign)
{
    auto* f = createForm<TFTestPlatz>(m_haupt);
    auto* rahmen = new TTestRahmen(f);
    // Needed before show(), because the rights callback logs the object name it finds at that
    // moment.
    rahmen->setObjectName(QStringLiteral("frmAdresse"));
    log.clear();
    f->show();
    // The form around the frame writes its own entries too, so the log is searched for the frame's
    // name instead of being compared as a whole.
    EXPECT_TRUE(log.contains(QStringLiteral("Rechte frmAdresse")));
    for (const QString& l : log)
        EXPECT_FALSE(l.startsWith(QStringLiteral("Design frmAdresse")));
}

TEST_F(FrameworkTest, MessagesReachEveryWindowOfTheClassWithItsOwnHandle)
{
    QStringList log2;
    auto* a = createForm<TFTestEmpfaenger>(m_haupt, &log2);
    a->setObjectName(QStringLiteral("A"));
    auto* b = createForm<TFTestEmpfaenger>(m_haupt, &log2);
    b->setObjectName(QStringLiteral("B"));
    auto* c = createForm<TFTestAnderer>(m_haupt, &log2);
    c->setObjectName(QStringLiteral("C"));
    a->show();
    b->show();
    c->show();

    TMV_Nachricht n;
    n.SetFormularKlasse(QStringLiteral("TFTestEmpfaenger"));
    n.SetAktion(1);
    // Name=value pairs, one to a line. The text holds no FENSTERHANDLE, yet both windows log a
    // match, so each handler is given its own window's handle.
    n.SetNachricht(QStringLiteral("AUFTRAGNR=4711\r\nAUFPOSNR=2"));
    EXPECT_TRUE(n.Senden());
    // each window of the class once, seeing its own handle; not the derived class
    EXPECT_EQ(log2, QStringList({QStringLiteral("A 1 1 4711"), QStringLiteral("B 1 1 4711")}));

    // a class nobody has: no window, still sent
    log2.clear();
    n.SetFormularKlasse(QString());
    // True means that the message was accepted, not that a window heard it.
    EXPECT_TRUE(n.Senden());
    EXPECT_TRUE(log2.isEmpty());
    // the class is compared exactly
    n.SetFormularKlasse(QStringLiteral("tftestempfaenger"));
    EXPECT_TRUE(n.Senden());
    EXPECT_TRUE(log2.isEmpty());

    // a closed window hears nothing more
    b->free();
    abarbeiten();
    n.SetFormularKlasse(QStringLiteral("TFTestEmpfaenger"));
    // Class and action are set anew, while the text stays from the first message: fields survive
    // Senden(), hence the 4711 in the expected line.
    n.SetAktion(2);
    EXPECT_TRUE(n.Senden());
    EXPECT_EQ(log2, QStringList({QStringLiteral("A 2 1 4711")}));
}

TEST_F(FrameworkTest, MessagesTravelAsNoticesOfTheChangeService)
{
    QStringList log2;
    auto* a = createForm<TFTestEmpfaenger>(m_haupt, &log2);
    // any receiver of the class subscribed to the kind hears the message as a notice
    QList<TAenderung> gehoert;
    TAenderungsdienst::Instanz().Abonnieren(a, TMV_Nachricht::Satzart,
                                            [&gehoert](const TAenderung& x) { gehoert << x; });
    // others of the kind, not of the class, do not
    QObject fremd;
    int fremdGehoert = 0;
    // A plain QObject as receiver: its class is not the one addressed, so the counter must stay at
    // 0.
    TAenderungsdienst::Instanz().Abonnieren(&fremd, QString(), [&fremdGehoert](const TAenderung&) { ++fremdGehoert; });

    TMV_Nachricht n;
    n.SetFormularKlasse(QStringLiteral("TFTestEmpfaenger"));
    n.SetAktion(0);
    n.SetNachricht(QStringLiteral("AUFTRAGNR=1"));
    ASSERT_TRUE(n.Senden());
    // Stops the test here if nothing arrived, as the checks below read gehoert[0].
    ASSERT_EQ(gehoert.size(), 1);
    EXPECT_EQ(gehoert[0].Satzart, QStringLiteral("FENSTERNACHRICHT"));
    EXPECT_EQ(gehoert[0].Aenderungsart, TAenderung::Neu);
    // The notice carries the text exactly as set, without a handle; that is added only on the way
    // to a handler registered through TMV_Nachricht::Empfangen.
    EXPECT_EQ(gehoert[0].Text, QStringLiteral("AUFTRAGNR=1"));
    EXPECT_EQ(fremdGehoert, 0);
    EXPECT_EQ(log2.size(), 1);

    // a refused message sends nothing
    n.SetAktion(3);
    EXPECT_FALSE(n.Senden());
    EXPECT_EQ(gehoert.size(), 1);
}

TEST(Nachricht, RefusesWithoutTextOrAction)
{
    struct Fall {
        QString text;
        int aktion;  // -1: not set after the reset
        QString fehler;
    };
    // A number outside the known actions, such as 3, gives the same error as an action never set.
    const Fall faelle[] = {
        {QStringLiteral("A=1"), -1, QStringLiteral("Fehler: Aktion nicht definiert.")},
        {QString(), 1, QStringLiteral("Fehler: Nachricht fehlt.")},
        {QString(), 3, QStringLiteral("Fehler: Aktion nicht definiert.")},  // both: the second text
        {QStringLiteral("A=1"), 2, QString()},
    };
    for (const Fall& f : faelle) {
        TMV_Nachricht n;
        // Action 0 is itself valid, so it is set and then reset to prove that Zuruecksetzen()
        // really forgets it. Otherwise the first case would be sent with action 0 instead of being
        // refused.
        n.SetAktion(0);
        n.Zuruecksetzen();
        n.SetNachricht(f.text);
        if (f.aktion >= 0)
            n.SetAktion(quint8(f.aktion));
        EXPECT_EQ(n.Senden(), f.fehler.isEmpty()) << f.text;
        EXPECT_EQ(n.GetFehler(), f.fehler);
    }
    // Four lines give three entries: "ohne" has no equals sign and is dropped, auftragnr is found
    // under AUFTRAGNR, and "X=a=b" is split at its first equals sign only.
    const auto w = TMV_Nachricht::Werte(QStringLiteral("FENSTERHANDLE=12\r\nauftragnr=7\r\nohne\r\nX=a=b"));
    EXPECT_EQ(w.value(QStringLiteral("FENSTERHANDLE")), QStringLiteral("12"));
    EXPECT_EQ(w.value(QStringLiteral("AUFTRAGNR")), QStringLiteral("7"));
    EXPECT_EQ(w.value(QStringLiteral("X")), QStringLiteral("a=b"));
    EXPECT_EQ(w.size(), 3);
}

#include "framework_test.moc"
