// The rights component: login against the rights text (silent, built-in
// administrator, dialog), and the R lines applied to forms while a user is
// logged in, taken back at logout.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "admin/rights/appguard.h"
#include "admin/rights/kennwort.h"
#include "admin/rights/pwdlg.h"
#include "components/grid/dbgrid.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "testhilfe.h"

using mv::vcl::Form;

namespace {

// a form as the rights name it: class TFAuftrag
class TFTestAuftrag : public Form {
    Q_OBJECT
public:
    explicit TFTestAuftrag(QWidget* owner = nullptr) : Form(owner)
    {
        setObjectName(QStringLiteral("FAuftrag"));
        setClassName(QStringLiteral("TFAuftrag"));
        btnLoeschen = knopf("btnLoeschen");
        btnDrucken = knopf("btnDrucken");
        btnAus = knopf("btnAus");
        btnAus->setEnabled(false);
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("pcAuftrag"));
        tsPreise = seite("tsPreise");
        tsLager = seite("tsLager");
        actStorno = new QAction(QStringLiteral("Storno"), this);
        actStorno->setObjectName(QStringLiteral("actStorno"));
        grid = new mv::comp::TwowDBGrid(this);
        grid->setObjectName(QStringLiteral("grdPositionen"));
        for (const char* f : {"POSNR", "MENGE", "PREIS"})
            grid->Columns().Add()->SetFieldName(QString::fromLatin1(f));
    }
    QStringList spalten() const
    {
        QStringList l;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            l << grid->Columns().Items(i)->FieldName();
        return l;
    }
    QPushButton *btnLoeschen, *btnDrucken, *btnAus;
    QTabWidget* tabs;
    QWidget *tsPreise, *tsLager;
    QAction* actStorno;
    mv::comp::TwowDBGrid* grid;

private:
    QPushButton* knopf(const char* name)
    {
        auto* b = new QPushButton(QString::fromLatin1(name), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    }
    QWidget* seite(const char* name)
    {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        tabs->addTab(w, QString::fromLatin1(name));
        return w;
    }
};

class TFTestKunde : public Form {
    Q_OBJECT
public:
    TFTestKunde()
    {
        setObjectName(QStringLiteral("FKunde"));
        setClassName(QStringLiteral("TFKunde"));
        btnLoeschen = new QPushButton(this);
        btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    }
    QPushButton* btnLoeschen;
};

// users: ANNA (group 3, may change security settings), bert (group 4, no
// password), an empty user; forms TFAuftrag (1), TFKunde (2); rights of
// group 3 on TFAuftrag and of group 4 on TFAuftrag and TFKunde
QString rechteText()
{
    return QStringLiteral("U~1~Anna Alt~") + Hash_Anna
           + QStringLiteral("~3~1~0~/home/anna~ANNA~\r\n"
                            "U~2~Bert~~4~0~1~~bert~\r\n"
                            "U~3~~~0~0~0~~~\r\n"
                            "F~1~~TFAuftrag~\r\n"
                            "F~2~~TFKunde~\r\n"
                            "G~3~Verkauf~0~\r\n"
                            "G~4~Lager~1~\r\n"
                            "R~1~3~1~btnLoeschen~1~\r\n"
                            "R~2~3~1~BTNDRUCKEN~2~\r\n"
                            "R~3~3~1~btnAus~1~\r\n"
                            "R~4~3~1~tsPreise~2~\r\n"
                            "R~5~3~1~tsLager~1~\r\n"
                            "R~6~3~1~actStorno~2~\r\n"
                            "R~7~3~1~grdPositionen/S/preis~2~\r\n"
                            "R~8~3~1~grdPositionen/S/MENGE~1~\r\n"
                            "R~9~3~1~*TFAUFTRAG~1~\r\n"
                            "R~10~4~1~btnDrucken~1~\r\n"
                            "R~11~4~2~*TFKUNDE~2~\r\n"
                            "R~12~4~2~btnLoeschen~2~\r\n");
}

class AppGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guard = std::make_unique<TApplicationGuard>();
        guard->UseWindowsUserName = false;
        ASSERT_TRUE(guard->CustomData()->LoadFromText(rechteText()));
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        guard.reset();
    }
    bool login(const QString& pw, const QString& name) { return guard->Users()->LogIn(pw, name); }
    std::unique_ptr<TApplicationGuard> guard;
};

// one scripted answer of the login dialog: a name to pick (or none), a
// password to type, OK or cancel
struct DialogSchritt {
    QString name;
    QString passwort;
    bool ok = true;
};

void dialogSkript(QList<DialogSchritt>& schritte, QStringList* gezeigt = nullptr, QStringList* vorgewaehlt = nullptr)
{
    Form::setModalDriver([&schritte, gezeigt, vorgewaehlt](Form& f) {
        auto& d = dynamic_cast<TFrmApplicationGuardPWDlg&>(f);
        if (gezeigt) {
            gezeigt->clear();
            for (int i = 0; i < d.ComboBox->count(); ++i)
                *gezeigt << d.ComboBox->itemText(i);
        }
        if (vorgewaehlt)
            *vorgewaehlt << d.ComboBox->currentText() + QLatin1Char('|') + d.edPasswort->text();
        ASSERT_FALSE(schritte.isEmpty());
        const DialogSchritt s = schritte.takeFirst();
        if (!s.ok) {
            d.btAbbruch->click();
            return;
        }
        d.ComboBox->setCurrentIndex(d.ComboBox->findText(s.name));
        d.edPasswort->setText(s.passwort);
        d.btOk->click();
    });
}

} // namespace

TEST_F(AppGuardTest, SilentLoginCaseRules)
{
    // /U and /P arrive upper-cased; the login name and the password are
    // compared without regard to case
    ASSERT_TRUE(login(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    const TApplicationGuardUser* u = guard->User();
    EXPECT_TRUE(u->LoggedIn);
    EXPECT_FALSE(u->IsAdministrator);
    EXPECT_EQ(u->Name, QStringLiteral("Anna Alt"));
    EXPECT_EQ(u->LoginName, QStringLiteral("ANNA"));
    EXPECT_EQ(u->GroupNr, 3);
    EXPECT_EQ(u->UserNr, 1);
    EXPECT_EQ(u->WorkDir, QStringLiteral("/home/anna"));
    EXPECT_TRUE(u->ProgrammAendern);
    EXPECT_FALSE(u->UserAendern);
    EXPECT_EQ(u->Password, Hash_Anna);
    EXPECT_EQ(guard->State(), TAGState::agsLoggedIn);
    EXPECT_EQ(guard->GroupNumber(), 3);

    EXPECT_TRUE(login(QStringLiteral("anna"), QStringLiteral("bert")) == false);
    EXPECT_FALSE(guard->User()->LoggedIn);
    EXPECT_EQ(guard->User()->GroupNr, -1);
    EXPECT_EQ(guard->State(), TAGState::agsLoggedOut);
    EXPECT_EQ(guard->GroupNumber(), 0);

    EXPECT_TRUE(login(QString(), QStringLiteral("BERT")));
    EXPECT_EQ(guard->User()->LoginName, QStringLiteral("bert"));
    EXPECT_TRUE(guard->User()->UserAendern);
    EXPECT_FALSE(login(QStringLiteral("X"), QStringLiteral("BERT")));
    // without /U and /P the user whose name and password are empty logs in
    EXPECT_TRUE(login(QString(), QString()));
    EXPECT_EQ(guard->User()->UserNr, 3);

    // a case-sensitive component compares clear values exactly
    guard->PasswordCaseSensitive = true;
    EXPECT_FALSE(login(QStringLiteral("quibez"), QStringLiteral("XXOWNER")));
    EXPECT_TRUE(login(QStringLiteral("quibez"), QStringLiteral("xxOwner")));
}

TEST_F(AppGuardTest, BuiltInAdministrator)
{
    int logins = 0, logouts = 0;
    guard->OnLogIn = [&](TApplicationGuard*) { ++logins; };
    guard->OnLogOut = [&](TApplicationGuard*) { ++logouts; };
    ASSERT_TRUE(login(QStringLiteral("QUIBEZ"), QStringLiteral("XXOWNER")));
    const TApplicationGuardUser* u = guard->User();
    EXPECT_TRUE(u->IsAdministrator);
    EXPECT_EQ(u->Name, QStringLiteral("Admin"));
    EXPECT_EQ(u->LoginName, QStringLiteral("Admin"));
    EXPECT_EQ(u->GroupNr, -2);
    EXPECT_EQ(u->UserNr, -2);
    EXPECT_TRUE(u->ProgrammAendern && u->UserAendern);
    EXPECT_EQ(guard->GroupNumber(), 65534);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(logouts, 1);  // every login starts with a logout

    // the administrator's password comes from the settings (here a hash)
    guard->AdminPassword = Hash_Geheim;
    EXPECT_FALSE(login(QStringLiteral("QUIBEZ"), QStringLiteral("xxowner")));
    EXPECT_TRUE(login(QStringLiteral("GEHEIM"), QStringLiteral("xxowner")));
}

TEST_F(AppGuardTest, NameListsAndGroups)
{
    QStringList l;
    guard->Users()->GetLoginNames(l);
    EXPECT_EQ(l, (QStringList{"ANNA", "bert", ""}));
    guard->Users()->GetUserNames(l);
    EXPECT_EQ(l, (QStringList{"Anna Alt", "Bert", ""}));
    guard->Users()->GetGroupNames(l);
    EXPECT_EQ(l, (QStringList{"Verkauf", "Lager"}));
    EXPECT_EQ(guard->Users()->GetGroupName(4), QStringLiteral("Lager"));
    EXPECT_EQ(guard->Users()->GetGroupName(9), QString());
    EXPECT_EQ(guard->loginNamen(), (QStringList{"ANNA", "bert", ""}));
}

TEST_F(AppGuardTest, DialogListPreselectionAndCancel)
{
    QList<DialogSchritt> schritte{{QString(), QString(), false}};
    QStringList gezeigt, vorgewaehlt;
    dialogSkript(schritte, &gezeigt, &vorgewaehlt);
    guard->UseWindowsUserName = false;
    EXPECT_FALSE(guard->Users()->LogInDialog());
    // the non-empty login names and the administrator, sorted
    EXPECT_EQ(gezeigt, (QStringList{"ANNA", "bert", "xxOwner"}));
    EXPECT_EQ(vorgewaehlt, QStringList{"|"});
    EXPECT_FALSE(guard->User()->LoggedIn);
}

TEST_F(AppGuardTest, DialogRetriesUntilTheHandlerStops)
{
    int fehler = 0;
    guard->OnLogInFailure = [&](TApplicationGuard*, bool& weiter) {
        if (++fehler > 2)
            weiter = false;
    };
    // two failures, then the right password
    QList<DialogSchritt> schritte{{"ANNA", "falsch"}, {"bert", "x"}, {"ANNA", "anna"}};
    QStringList vorgewaehlt;
    dialogSkript(schritte, nullptr, &vorgewaehlt);
    EXPECT_TRUE(guard->Users()->LogInDialog());
    EXPECT_TRUE(guard->User()->LoggedIn);
    EXPECT_EQ(fehler, 2);
    // the last name entered is preselected, the password empty
    EXPECT_EQ(vorgewaehlt, (QStringList{"|", "ANNA|", "bert|"}));

    // three failures: the handler stops the dialog, which reports true
    // although nobody is logged in
    fehler = 0;
    schritte = {{"ANNA", "a"}, {"ANNA", "b"}, {"ANNA", "c"}};
    EXPECT_TRUE(guard->Users()->LogInDialog());
    EXPECT_EQ(fehler, 3);
    EXPECT_FALSE(guard->User()->LoggedIn);
    EXPECT_TRUE(schritte.isEmpty());
}

TEST_F(AppGuardTest, DialogFillsThePasswordWithTheName)
{
    auto* d = mv::vcl::createForm<TFrmApplicationGuardPWDlg>();
    d->UserNameIsPassword = true;
    d->ComboBox->addItems({"ANNA", "bert"});
    d->ComboBox->setCurrentIndex(-1);
    EXPECT_FALSE(d->btOk->isEnabled());
    d->ComboBox->setCurrentIndex(1);
    EXPECT_EQ(d->edPasswort->text(), QStringLiteral("bert"));
    EXPECT_TRUE(d->btOk->isEnabled());
    d->edPasswort->clear();
    EXPECT_FALSE(d->btOk->isEnabled());
    EXPECT_EQ(d->edPasswort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d->caption(), QStringLiteral("Paßwortabfrage"));
    d->free();
}

TEST_F(AppGuardTest, RightsReachFormsOfTheGroupAndGoAtLogout)
{
    auto* vorher = mv::vcl::createForm<TFTestAuftrag>();  // exists before the login
    ASSERT_TRUE(login(QStringLiteral("anna"), QStringLiteral("anna")));
    auto* nachher = mv::vcl::createForm<TFTestAuftrag>();  // created while logged in
    QList<int> formRechte;
    guard->OnSetFormRight = [&](QWidget*, TAGRight r) { formRechte << r; };
    auto* dritte = mv::vcl::createForm<TFTestAuftrag>();
    EXPECT_EQ(formRechte, QList<int>{1});
    for (TFTestAuftrag* f : {vorher, nachher, dritte}) {
        EXPECT_FALSE(f->btnLoeschen->isEnabled());
        EXPECT_TRUE(f->btnLoeschen->isVisibleTo(f));
        EXPECT_FALSE(f->btnDrucken->isVisibleTo(f));
        EXPECT_TRUE(f->btnDrucken->isEnabled());
        EXPECT_FALSE(f->tabs->isTabVisible(0));   // tsPreise: tab hidden
        EXPECT_TRUE(f->tabs->isTabVisible(1));
        EXPECT_FALSE(f->tabs->isTabEnabled(1));   // tsLager: tab disabled
        EXPECT_FALSE(f->actStorno->isVisible());
        // "/S/" names a column: right 2 removes it, right 1 leaves it
        EXPECT_EQ(f->spalten(), (QStringList{"POSNR", "MENGE"}));
        EXPECT_EQ(mv::vcl::tagOf(f->grid), 1);
    }
    EXPECT_FALSE(guard->IsComponentEnabled(dritte->btnLoeschen));
    EXPECT_TRUE(guard->IsComponentVisible(dritte->btnLoeschen));
    EXPECT_FALSE(guard->IsComponentVisible(dritte->btnDrucken));
    EXPECT_TRUE(guard->IsComponentEnabled(dritte->tabs));
    EXPECT_EQ(guard->GetFormRight(dritte), 1);
    EXPECT_EQ(guard->formularRecht(dritte), 1);

    // another group's rights do not apply
    auto* kunde = mv::vcl::createForm<TFTestKunde>();
    EXPECT_TRUE(kunde->btnLoeschen->isVisibleTo(kunde));
    EXPECT_EQ(guard->GetFormRight(kunde), 0);

    // logout gives back what was taken, as it was before
    guard->Users()->LogOut();
    for (TFTestAuftrag* f : {vorher, nachher, dritte}) {
        EXPECT_TRUE(f->btnLoeschen->isEnabled());
        EXPECT_TRUE(f->btnDrucken->isVisibleTo(f));
        EXPECT_FALSE(f->btnAus->isEnabled());  // was disabled by design
        EXPECT_TRUE(f->tabs->isTabVisible(0));
        EXPECT_TRUE(f->tabs->isTabEnabled(1));
        EXPECT_TRUE(f->actStorno->isVisible());
        EXPECT_EQ(f->spalten(), (QStringList{"POSNR", "MENGE"}));  // stays removed
    }

    // group 4: its own rights on both forms
    ASSERT_TRUE(login(QString(), QStringLiteral("bert")));
    EXPECT_TRUE(vorher->btnLoeschen->isEnabled());
    EXPECT_FALSE(vorher->btnDrucken->isEnabled());
    EXPECT_FALSE(kunde->btnLoeschen->isVisibleTo(kunde));
    EXPECT_EQ(guard->GetFormRight(kunde), 2);
    EXPECT_EQ(guard->formularRecht(vorher), 0);

    // the built-in administrator has no rows: nothing is taken
    ASSERT_TRUE(login(QStringLiteral("quibez"), QStringLiteral("xxOwner")));
    EXPECT_TRUE(vorher->btnDrucken->isEnabled());
    EXPECT_TRUE(kunde->btnLoeschen->isVisibleTo(kunde));
    for (Form* f : std::initializer_list<Form*>{vorher, nachher, dritte, kunde})
        f->free();
}

TEST_F(AppGuardTest, EventsCanHoldBackRights)
{
    guard->BeforeSetComponentAccess = [](QWidget*, QObject* c, TAGRight& r) {
        if (c->objectName() == QLatin1String("btnLoeschen"))
            r = 0;
    };
    bool zuruecksetzen = true;
    guard->BeforeResetComponentAccess = [&](QWidget*, QObject*, bool&, bool&, bool& weiter) {
        weiter = zuruecksetzen;
    };
    ASSERT_TRUE(login(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    auto* f = mv::vcl::createForm<TFTestAuftrag>();
    EXPECT_TRUE(f->btnLoeschen->isEnabled());
    EXPECT_FALSE(f->btnDrucken->isVisibleTo(f));
    zuruecksetzen = false;
    guard->Users()->LogOut();
    EXPECT_FALSE(f->btnDrucken->isVisibleTo(f));
    f->free();

    // a form whose access is refused stays as designed
    guard->BeforeSetFormAccess = [](QWidget*, bool& weiter) { weiter = false; };
    ASSERT_TRUE(login(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    f = mv::vcl::createForm<TFTestAuftrag>();
    EXPECT_TRUE(f->btnDrucken->isVisibleTo(f));
    f->free();
}

TEST_F(AppGuardTest, ExcludedFormsAreNotRecorded)
{
    EXPECT_TRUE(TApplicationGuard::IsExcludedClass(QStringLiteral("TFrmApplicationGuardPWDlg")));
    EXPECT_TRUE(TApplicationGuard::IsExcludedClass(QStringLiteral("TMessageForm")));
    EXPECT_FALSE(TApplicationGuard::IsExcludedClass(QStringLiteral("TFAuftrag")));
    ASSERT_TRUE(login(QStringLiteral("ANNA"), QStringLiteral("ANNA")));
    auto* dlg = mv::vcl::createForm<TFrmApplicationGuardPWDlg>();
    EXPECT_EQ(guard->Factory().Find(dlg), nullptr);
    auto* f = mv::vcl::createForm<TFTestAuftrag>();
    EXPECT_NE(guard->Factory().Find(f), nullptr);
    f->free();
    EXPECT_EQ(guard->Factory().Find(f), nullptr);
    dlg->free();
}

#include "appguard_test.moc"
