#include "admin/rights/appguard.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "admin/rights/kennwort.h"
#include "admin/rights/pwdlg.h"
#include "components/grid/dbgrid.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/win/workstation.h"

namespace {

const QString kAusgeschlossen = QStringLiteral(
    ";TFRMAPPLICATIONGUARDPWDLG;;TFRMAPPLICATIONGUARDWINDOW;;TFRMAPPLICATIONGUARDUSER;;TMESSAGEFORM;");

// the tab widget whose page `w` is, and the page's index
QTabWidget* tabWidgetOf(QWidget* w, int& index)
{
    auto* stack = qobject_cast<QStackedWidget*>(w ? w->parentWidget() : nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
    if (!tabs)
        return nullptr;
    index = tabs->indexOf(w);
    return index >= 0 ? tabs : nullptr;
}

bool ownEnabled(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

QString formClassName(const QWidget* form)
{
    return mv::vcl::componentClassName(form);
}

} // namespace

// --- helpers shared with the run-time rights ---------------------------------------

bool _AppGuard_Grid_Spalte_Entfernen(QObject* grid, const QString& feldName, bool alle)
{
    auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(grid);
    if (!g)
        return false;
    const QString feld = feldName.trimmed().toUpper();
    mv::comp::TwowDBGridColumns& spalten = g->Columns();
    bool entfernt = false;
    if (alle) {
        for (int i = spalten.Count() - 1; i >= 0; --i) {
            if (spalten.Items(i)->FieldName().trimmed().toUpper() == feld) {
                spalten.Delete(i);
                entfernt = true;
            }
        }
    } else {
        for (int i = 0; i < spalten.Count(); ++i) {
            if (spalten.Items(i)->FieldName().trimmed().toUpper() == feld) {
                spalten.Delete(i);
                entfernt = true;
                break;
            }
        }
    }
    if (entfernt)
        g->update();
    return true;
}

bool _AppGuard_Zugriff_Setzen(QObject* komponente, TAGRight recht)
{
    if (auto* a = qobject_cast<QAction*>(komponente)) {
        if (recht == 1)
            a->setEnabled(false);
        else if (recht == 2)
            a->setVisible(false);
        return true;
    }
    auto* w = qobject_cast<QWidget*>(komponente);
    if (!w)
        return false;
    int index = -1;
    if (QTabWidget* tabs = tabWidgetOf(w, index)) {
        if (recht == 1)
            tabs->setTabEnabled(index, false);
        else if (recht == 2)
            tabs->setTabVisible(index, false);
        return true;
    }
    if (recht == 1)
        w->setEnabled(false);
    else if (recht == 2)
        w->setVisible(false);
    return true;
}

// --- TApplicationGuardUser ----------------------------------------------------------

void TApplicationGuardUser::Reset()
{
    IsAdministrator = false;
    WorkDir.clear();
    Name.clear();
    Password.clear();
    LoginName.clear();
    GroupNr = -1;
    UserNr = -1;
    UserAendern = false;
    ProgrammAendern = false;
    LoggedIn = false;
}

bool TApplicationGuardUser::SetPassword(const QString& newPassword)
{
    if (!Password.isEmpty() && _Kennwort_Pruefen(Password, newPassword, m_component->PasswordCaseSensitive))
        return false;
    if (Password.isEmpty() && newPassword.isEmpty())
        return false;
    const QString hash = newPassword.isEmpty() ? QString() : _Kennwort_Hash(newPassword);
    Password = hash;
    TApplicationGuardTable* t = m_component->Data()->TTabUser;
    t->ClearFilter();
    t->SetFiltered(false);
    if (!t->Locate(QStringLiteral("Nummer"), false, {UserNr}))
        return false;
    t->Edit();
    t->FieldByName(QStringLiteral("Passwort"))->SetAsString(hash);
    t->Post();
    return true;
}

// --- TApplicationGuardUsers ---------------------------------------------------------

void TApplicationGuardUsers::LogOut()
{
    TApplicationGuardTable* t = m_component->Data()->TTabUser;
    t->ClearFilter();
    t->SetFiltered(false);
    m_component->DoLogOut();
    m_component->User()->Reset();
}

bool TApplicationGuardUsers::LogIn(const QString& password, const QString& loginName)
{
    LogOut();
    TApplicationGuard* c = m_component;
    TApplicationGuardUser* u = c->User();
    const Qt::CaseSensitivity cs = c->PasswordCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;

    if (!c->AdminName.isEmpty() && loginName.compare(c->AdminName, cs) == 0
        && _Kennwort_Pruefen(c->AdminPassword, password, c->PasswordCaseSensitive)) {
        u->Name = QStringLiteral("Admin");
        u->GroupNr = -2;
        u->UserNr = -2;
        u->Password.clear();
        u->WorkDir.clear();
        u->UserAendern = true;
        u->ProgrammAendern = true;
        u->LoginName = QStringLiteral("Admin");
        u->LoggedIn = true;
        u->IsAdministrator = true;
        c->DoLogIn(u->GroupNr);
        return true;
    }

    TApplicationGuardTable* t = c->Data()->TTabUser;
    if (t->Locate(QStringLiteral("AnmeldeName"), false, {loginName})
        && _Kennwort_Pruefen(t->FieldByName(QStringLiteral("Passwort"))->AsString(), password,
                             c->PasswordCaseSensitive)) {
        u->Name = t->FieldByName(QStringLiteral("Name"))->AsString();
        u->GroupNr = t->FieldByName(QStringLiteral("GruppenNr"))->AsInteger();
        u->UserNr = t->FieldByName(QStringLiteral("Nummer"))->AsInteger();
        u->Password = t->FieldByName(QStringLiteral("Passwort"))->AsString();
        u->WorkDir = t->FieldByName(QStringLiteral("Arbeitsverzeichnis"))->AsString();
        u->UserAendern = t->FieldByName(QStringLiteral("UserAendern"))->AsInteger() != 0;
        u->ProgrammAendern = t->FieldByName(QStringLiteral("ProgrammAendern"))->AsInteger() != 0;
        u->LoginName = t->FieldByName(QStringLiteral("AnmeldeName"))->AsString();
        u->LoggedIn = true;
        c->DoLogIn(u->GroupNr);
        return true;
    }
    LogOut();
    return false;
}

bool TApplicationGuardUsers::LogInDialog()
{
    LogOut();
    QString passwort;
    QString name;
    if (m_component->UseWindowsUserName) {
        name = mv::win::userName();
        if (name.size() > 20)
            name.clear();
    }
    for (;;) {
        TApplicationGuardTable* t = m_component->Data()->TTabUser;
        t->ClearFilter();
        t->SetFiltered(false);
        QStringList namen;
        QStringList alle;
        GetLoginNames(alle);
        for (const QString& n : alle) {
            if (!n.isEmpty())
                namen << n;
        }
        if (!m_component->AdminName.isEmpty())
            namen << m_component->AdminName;
        if (!TFrmApplicationGuardPWDlg::Execute(namen, passwort, name, m_component->UserNameIsPassword))
            return false;
        if (LogIn(passwort, name))
            return true;
        bool weiter = true;
        m_component->DoLogInFailure(weiter);
        if (!weiter)
            return true;
        passwort.clear();
    }
}

void TApplicationGuardUsers::fieldList(TApplicationGuardTable* table, const QString& field, QStringList& list) const
{
    table->ClearFilter();
    table->SetFiltered(false);
    table->GetFieldList(field, QStringLiteral("~"), list);
}

void TApplicationGuardUsers::GetLoginNames(QStringList& list) const
{
    fieldList(m_component->Data()->TTabUser, QStringLiteral("AnmeldeName"), list);
}

void TApplicationGuardUsers::GetUserNames(QStringList& list) const
{
    fieldList(m_component->Data()->TTabUser, QStringLiteral("Name"), list);
}

void TApplicationGuardUsers::GetGroupNames(QStringList& list) const
{
    fieldList(m_component->Data()->TTabGruppen, QStringLiteral("GruppenName"), list);
}

void TApplicationGuardUsers::GetGroupName(int groupNr, QString& name) const
{
    name.clear();
    TApplicationGuardTable* t = m_component->Data()->TTabGruppen;
    t->ClearFilter();
    t->SetFiltered(false);
    if (t->Locate(QStringLiteral("Nummer"), false, {groupNr}))
        name = t->FieldByName(QStringLiteral("GruppenName"))->AsString();
}

QString TApplicationGuardUsers::GetGroupName(int groupNr) const
{
    QString n;
    GetGroupName(groupNr, n);
    return n;
}

// --- TApplicationGuardFactory ----------------------------------------------------------

TApplicationGuardFactoryForm* TApplicationGuardFactory::Find(const QWidget* form) const
{
    for (const auto& f : Forms) {
        if (f->Form == form)
            return f.get();
    }
    return nullptr;
}

void TApplicationGuardFactory::Remove(const QWidget* form)
{
    for (int i = 0; i < Forms.size(); ++i) {
        if (Forms[i]->Form == form || !Forms[i]->Form) {
            Forms.removeAt(i);
            --i;
        }
    }
}

// --- TApplicationGuard ---------------------------------------------------------------------

TApplicationGuard::TApplicationGuard(QObject* owner)
    : QObject(owner),
      m_user(std::make_unique<TApplicationGuardUser>(this)),
      m_users(std::make_unique<TApplicationGuardUsers>(this)),
      m_customData(std::make_unique<TApplicationGuardCustomData>(this)),
      m_data(new TDataApplicationGuard(this, this))
{
    setObjectName(QStringLiteral("AppGuard"));
    m_user->Reset();
    auto& screen = mv::vcl::Screen::instance();
    connect(&screen, &mv::vcl::Screen::formCreated, this, [this](mv::vcl::Form* f) { formCreated(f); });
    connect(&screen, &mv::vcl::Screen::formDestroying, this, [this](mv::vcl::Form* f) { formDestroying(f); });
}

TApplicationGuard::~TApplicationGuard()
{
    m_destroying = true;
    try {
        m_data->CloseTables();
        m_factory.Clear();
    } catch (...) {
    }
}

bool TApplicationGuard::Active() const
{
    bool aktiv = m_active;
    if (OnGetActive)
        OnGetActive(const_cast<TApplicationGuard*>(this), aktiv);
    return aktiv;
}

bool TApplicationGuard::IsExcludedClass(const QString& className)
{
    return kAusgeschlossen.contains(QLatin1Char(';') + className.trimmed().toUpper() + QLatin1Char(';'));
}

void TApplicationGuard::Loaded()
{
    if (Active())
        ApplyToAllForms();
}

void TApplicationGuard::recordForm(QWidget* form)
{
    if (!form || IsExcludedClass(formClassName(form)) || m_factory.Find(form))
        return;
    auto rec = std::make_shared<TApplicationGuardFactoryForm>();
    rec->Form = form;
    m_factory.Forms << rec;
    if (m_state == TAGState::agsLoggedIn)
        ApplyToForm(rec.get());
}

void TApplicationGuard::ApplyToAllForms()
{
    m_factory.Clear();
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        recordForm(f);
}

void TApplicationGuard::formCreated(mv::vcl::Form* form)
{
    if (m_destroying || !Active())
        return;
    recordForm(form);
}

void TApplicationGuard::formDestroying(mv::vcl::Form* form)
{
    m_factory.Remove(form);
}

void TApplicationGuard::ApplyToForm(TApplicationGuardFactoryForm* record)
{
    if (!record || !record->Form)
        return;
    QWidget* form = record->Form;
    bool weiter = true;
    if (BeforeSetFormAccess)
        BeforeSetFormAccess(form, weiter);
    if (!weiter)
        return;
    const int formNr = m_data->GetFormNumber(formClassName(form));
    QList<TAGFormRight> rechte;
    if (m_data->GetFormRights(formNr, m_group, rechte) > 0) {
        for (const TAGFormRight& r : rechte) {
            const QString& k = r.Komponente;
            TAGRight recht = r.Recht;
            if (k.startsWith(QLatin1Char('*'))) {
                if (OnSetFormRight)
                    OnSetFormRight(form, recht);
                continue;
            }
            QString name = k;
            QString feld;
            const qsizetype p = k.indexOf(QStringLiteral("/S/"));
            if (p >= 0) {
                name = k.left(p);
                feld = k.mid(p + 3);
            }
            QObject* komponente = mv::vcl::findComponentIn(form, name.trimmed());
            if (!komponente || qobject_cast<mv::vcl::Form*>(komponente))
                continue;
            if (BeforeSetComponentAccess)
                BeforeSetComponentAccess(form, komponente, recht);
            if (recht != 0) {
                MakeAccess(record, komponente, feld, recht);
                if (AfterSetComponentAccess)
                    AfterSetComponentAccess(form, komponente, recht);
            }
        }
    }
    if (AfterSetFormAccess)
        AfterSetFormAccess(form);
}

void TApplicationGuard::MakeAccess(TApplicationGuardFactoryForm* record, QObject* component, const QString& fieldName,
                                   TAGRight right)
{
    TAGFactoryFormAccess a;
    a.Component = component;
    if (!fieldName.isEmpty()) {
        a.FieldName = fieldName;
        if (right == 2 && _AppGuard_Grid_Spalte_Entfernen(component, fieldName, false))
            mv::vcl::setTagOf(component, 1);
        record->Access << a;
        return;
    }
    if (auto* act = qobject_cast<QAction*>(component)) {
        a.Visible = act->isVisible();
        a.Enabled = act->isEnabled();
    } else if (auto* w = qobject_cast<QWidget*>(component)) {
        int index = -1;
        if (QTabWidget* tabs = tabWidgetOf(w, index)) {
            a.TabPage = true;
            a.Visible = tabs->isTabVisible(index);
            a.Enabled = tabs->isTabEnabled(index);
        } else {
            a.Visible = !w->isHidden();
            a.Enabled = ownEnabled(w);
        }
    } else {
        return;
    }
    _AppGuard_Zugriff_Setzen(component, right);
    record->Access << a;
}

void TApplicationGuard::ResetAccess(TApplicationGuardFactoryForm* record, TAGFactoryFormAccess& access)
{
    QObject* c = access.Component;
    if (!c)
        return;
    bool enabled = access.Enabled;
    bool visible = access.Visible;
    bool weiter = true;
    if (BeforeResetComponentAccess)
        BeforeResetComponentAccess(record->Form, c, enabled, visible, weiter);
    if (weiter && access.FieldName.isEmpty()) {
        try {
            if (auto* act = qobject_cast<QAction*>(c)) {
                act->setEnabled(enabled);
                act->setVisible(visible);
            } else if (auto* w = qobject_cast<QWidget*>(c)) {
                int index = -1;
                QTabWidget* tabs = access.TabPage ? tabWidgetOf(w, index) : nullptr;
                if (tabs) {
                    tabs->setTabEnabled(index, enabled);
                    tabs->setTabVisible(index, visible);
                } else {
                    w->setEnabled(enabled);
                    w->setVisible(visible);
                }
            }
        } catch (...) {
        }
    }
    if (AfterResetComponentAccess)
        AfterResetComponentAccess(record->Form, c, enabled, visible);
}

void TApplicationGuard::ResetAllForms()
{
    for (const auto& rec : m_factory.Forms) {
        if (!rec->Form)
            continue;
        bool weiter = true;
        if (BeforeResetFormAccess)
            BeforeResetFormAccess(rec->Form, weiter);
        if (weiter) {
            for (TAGFactoryFormAccess& a : rec->Access)
                ResetAccess(rec.get(), a);
        }
        rec->Access.clear();
    }
    m_factory.Clear();
}

void TApplicationGuard::DoLogIn(int groupNr)
{
    DoLogInEvent();
    m_group = static_cast<quint16>(groupNr);
    m_state = TAGState::agsLoggedIn;
    if (Active())
        ApplyToAllForms();
    DoStateChanged();
}

void TApplicationGuard::DoLogOut()
{
    m_group = 0;
    ResetAllForms();
    m_state = TAGState::agsLoggedOut;
    DoStateChanged();
    DoLogOutEvent();
}

void TApplicationGuard::DoLogInEvent()
{
    if (OnLogIn)
        OnLogIn(this);
}

void TApplicationGuard::DoLogOutEvent()
{
    if (OnLogOut)
        OnLogOut(this);
}

void TApplicationGuard::DoLogInFailure(bool& AContinue)
{
    if (OnLogInFailure)
        OnLogInFailure(this, AContinue);
}

void TApplicationGuard::DoStateChanged()
{
    if (OnStateChanged)
        OnStateChanged(this);
}

int TApplicationGuard::componentRight(const QObject* component)
{
    if (!component)
        return -1;
    if (auto* f = qobject_cast<const mv::vcl::Form*>(component))
        return m_data->GetComponentRight(f->className(), m_group, QLatin1Char('*') + f->objectName());
    const QObject* owner = component->parent();
    while (owner && !qobject_cast<const mv::vcl::Form*>(owner))
        owner = owner->parent();
    if (!owner)
        return -1;
    return m_data->GetComponentRight(static_cast<const mv::vcl::Form*>(owner)->className(), m_group,
                                     component->objectName());
}

bool TApplicationGuard::IsComponentEnabled(const QObject* component)
{
    return componentRight(component) != 1;
}

bool TApplicationGuard::IsComponentVisible(const QObject* component)
{
    return componentRight(component) != 2;
}

TAGRight TApplicationGuard::GetFormRight(const QWidget* form)
{
    if (!form)
        return 0;
    const QString klasse = formClassName(form);
    const int r = m_data->GetComponentRight(klasse, m_group, QLatin1Char('*') + klasse.toUpper());
    return r < 0 ? 0 : r;
}

int TApplicationGuard::formularRecht(const QWidget* formular) const
{
    return const_cast<TApplicationGuard*>(this)->GetFormRight(formular);
}

QStringList TApplicationGuard::loginNamen() const
{
    QStringList l;
    m_users->GetLoginNames(l);
    return l;
}
