#pragma once
// TApplicationGuard: the rights component of the main window ("AppGuard").
// It holds the rights text in its text tables (TDataApplicationGuard), logs
// one user in against the users of the text or as the built-in
// administrator (TApplicationGuardUsers, TApplicationGuardUser), and while a
// user is logged in it applies the R lines of the user's group to every form
// of the program: a right 1 disables a component, 2 hides it (a grid column
// named "grid/S/field" is removed). At logout every applied access is taken
// back (removed grid columns stay removed).
//
// New forms are noticed when they are created (Screen::formCreated), before
// the user can act on them. Forms of the excluded classes (the login dialog
// and the component's own windows) are never recorded.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "admin/rights/agdata.h"
#include "core/data/rechtepruefung.h"

class QWidget;
namespace mv::vcl { class Form; }

class TApplicationGuard;

using TAGRight = int;  // 0 no restriction, 1 disabled, 2 hidden
enum class TAGState { agsLoggedOut, agsLoggedIn };

// The logged-in user (one object owned by the component).
class TApplicationGuardUser {
public:
    explicit TApplicationGuardUser(TApplicationGuard* component) : m_component(component) {}

    bool IsAdministrator = false;   // the built-in administrator is logged in
    QString WorkDir;                // Arbeitsverzeichnis
    QString Name;                   // Name
    QString Password;               // Passwort as stored (a hash)
    QString LoginName;              // AnmeldeName
    int GroupNr = -1;               // GruppenNr
    int UserNr = -1;                // Nummer
    bool UserAendern = false;       // may change user settings
    bool ProgrammAendern = false;   // may change security settings
    bool LoggedIn = false;

    // all flags false, texts empty, numbers -1
    void Reset();
    // Gives the user a new password: nothing when it is the current one;
    // otherwise the record keeps its hash and the user's row of the users
    // table gets it (which marks the rights text as modified). True when the
    // row was found and written.
    bool SetPassword(const QString& newPassword);

private:
    TApplicationGuard* m_component;
};

// The user list of the component: login, login dialog, logout and the name
// lists other forms offer.
class TApplicationGuardUsers {
public:
    explicit TApplicationGuardUsers(TApplicationGuard* component) : m_component(component) {}
    TApplicationGuard* Component() const { return m_component; }

    // logs the given user (or the built-in administrator) in
    bool LogIn(const QString& password, const QString& loginName);
    // the dialog loop: true when a user logged in or the failure handler
    // stopped the retries, false when the user cancelled
    bool LogInDialog();
    void LogOut();

    void GetLoginNames(QStringList& list) const;
    void GetUserNames(QStringList& list) const;
    void GetGroupNames(QStringList& list) const;
    // empty when there is no such group
    void GetGroupName(int groupNr, QString& name) const;
    QString GetGroupName(int groupNr) const;

private:
    void fieldList(TApplicationGuardTable* table, const QString& field, QStringList& list) const;
    TApplicationGuard* m_component;
};

// one component whose access a right changed, with its former state
struct TAGFactoryFormAccess {
    QPointer<QObject> Component;
    QString FieldName;       // grid column: the column's field name
    bool Enabled = true;     // former state (true for a grid column)
    bool Visible = true;
    bool TabPage = false;    // a page of a tab widget (its tab was changed)
};

// a recorded form with the accesses applied to it
struct TApplicationGuardFactoryForm {
    QPointer<QWidget> Form;
    QList<TAGFactoryFormAccess> Access;
};

class TApplicationGuardFactory {
public:
    QList<std::shared_ptr<TApplicationGuardFactoryForm>> Forms;
    TApplicationGuardFactoryForm* Find(const QWidget* form) const;
    void Remove(const QWidget* form);
    void Clear() { Forms.clear(); }
};

class TApplicationGuard : public QObject, public Rechtepruefung {
    Q_OBJECT
public:
    explicit TApplicationGuard(QObject* owner = nullptr);
    ~TApplicationGuard() override;

    // --- properties ----------------------------------------------------------
    bool Active() const;
    void SetActive(bool on) { m_active = on; }
    QString AdminName = QStringLiteral("xxOwner");
    // the stored form (hash, or the password itself); see sicherheit.h
    QString AdminPassword = QStringLiteral("quibez");
    bool PasswordCaseSensitive = false;
    bool UseWindowsUserName = true;
    bool UserNameIsPassword = true;
    QString InitialUserWorkDir;

    // --- events ----------------------------------------------------------------
    std::function<void(TApplicationGuard* Sender, bool& AActive)> OnGetActive;
    std::function<void(TApplicationGuard* Sender)> OnLogIn;
    std::function<void(TApplicationGuard* Sender)> OnLogOut;
    std::function<void(TApplicationGuard* Sender, bool& AContinue)> OnLogInFailure;
    std::function<void(TApplicationGuard* Sender)> OnStateChanged;
    std::function<void(QWidget* Form, bool& AContinue)> BeforeSetFormAccess;
    std::function<void(QWidget* Form)> AfterSetFormAccess;
    std::function<void(QWidget* Form, QObject* Component, TAGRight& ARight)> BeforeSetComponentAccess;
    std::function<void(QWidget* Form, QObject* Component, TAGRight ARight)> AfterSetComponentAccess;
    std::function<void(QWidget* Form, TAGRight ARight)> OnSetFormRight;
    std::function<void(QWidget* Form, bool& AContinue)> BeforeResetFormAccess;
    std::function<void(QWidget* Form, QObject* Component, bool& AEnabled, bool& AVisible, bool& AContinue)>
        BeforeResetComponentAccess;
    std::function<void(QWidget* Form, QObject* Component, bool AEnabled, bool AVisible)> AfterResetComponentAccess;
    std::function<void(QString& AData)> OnDecrypteData;
    std::function<void(QString& AData)> OnEncrypteData;

    // --- parts ------------------------------------------------------------------
    TApplicationGuardUser* User() const { return m_user.get(); }
    TApplicationGuardUsers* Users() const { return m_users.get(); }
    TDataApplicationGuard* Data() const { return m_data; }
    TApplicationGuardCustomData* CustomData() const { return m_customData.get(); }
    TApplicationGuardFactory& Factory() { return m_factory; }

    TAGState State() const { return m_state; }
    // the current group: 0 when logged out; the built-in administrator's -2
    // reads 65534
    quint16 GroupNumber() const { return m_group; }

    // records the forms of the screen (call once the main window exists)
    void Loaded();
    void ApplyToAllForms();
    void ApplyToForm(TApplicationGuardFactoryForm* record);
    void ResetAllForms();

    bool IsComponentEnabled(const QObject* component);
    bool IsComponentVisible(const QObject* component);
    // the right of the current group on the form (key "*" + class name);
    // 0 when there is none
    TAGRight GetFormRight(const QWidget* form);

    // the component's own login and logout (the user list calls them)
    void DoLogIn(int groupNr);
    void DoLogOut();

    // true for forms that are never recorded
    static bool IsExcludedClass(const QString& className);

    // Rechtepruefung
    int formularRecht(const QWidget* formular) const override;
    QStringList loginNamen() const override;

protected:
    // raisers of the events, so that a descendant can change them
    virtual void DoLogInEvent();
    virtual void DoLogOutEvent();
    virtual void DoLogInFailure(bool& AContinue);
    virtual void DoStateChanged();
    virtual void MakeAccess(TApplicationGuardFactoryForm* record, QObject* component, const QString& fieldName,
                            TAGRight right);
    virtual void ResetAccess(TApplicationGuardFactoryForm* record, TAGFactoryFormAccess& access);

private:
    friend class TApplicationGuardUsers;
    void recordForm(QWidget* form);
    void formCreated(mv::vcl::Form* form);
    void formDestroying(mv::vcl::Form* form);
    int componentRight(const QObject* component);

    bool m_active = true;
    TAGState m_state = TAGState::agsLoggedOut;
    quint16 m_group = 0;
    std::unique_ptr<TApplicationGuardUser> m_user;
    std::unique_ptr<TApplicationGuardUsers> m_users;
    std::unique_ptr<TApplicationGuardCustomData> m_customData;
    TDataApplicationGuard* m_data;
    TApplicationGuardFactory m_factory;
    bool m_destroying = false;
};

// Removes grid columns by field name (trimmed, without regard to case) from
// a data grid of the program; all matching columns, or the first one only.
// False when `grid` is no data grid.
bool _AppGuard_Grid_Spalte_Entfernen(QObject* grid, const QString& feldName, bool alle);
// Sets a component's access for a right: 1 disables, 2 hides a control, a
// menu item or a tab page (its tab); other rights and kinds do nothing.
// True when the component is of a kind that rights act on.
bool _AppGuard_Zugriff_Setzen(QObject* komponente, TAGRight recht);
