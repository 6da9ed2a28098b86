/*
 * Ties companions of forms and frames to one program-wide server object, whose handlers do the
 * work: settings, registration, translation, system menu, guard and design. A companion enters
 * itself in a list and is bound once a server exists; binding hooks the owner's creation and first
 * show, or catches up at once if they are past. From then on events go out through raise, which
 * asks the switches of both sides. Flags let the creation, first show and farewell steps run once
 * each. Settings are saved when the form is about to go, or when a form's companion is deleted
 * before it.
 */
#include "core/forms/formdata.h"

#include <QEvent>
#include <QTimer>

#include "core/forms/dokumentenanzeige.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using mv::vcl::Form;

namespace {

// Holds the companions that exist, bound or not; each enters itself in its constructor and leaves
// in its destructor.
QList<QPointer<TqvFormData>>& lebendeBegleiter()
{
    static QList<QPointer<TqvFormData>> liste;
    return liste;
}

// the form a control belongs to (itself when it is one)
Form* formVon(QWidget* w)
{
    for (QObject* o = w; o; o = o->parent()) {
        if (auto* f = qobject_cast<Form*>(o))
            return f;
    }
    return nullptr;
}

// The first show of a frame (an owner that is not a form).
class ErsteAnzeigeFilter : public QObject {
public:
    // The filter is a child of the watched widget, so it goes with it if the widget is never
    // shown.
    ErsteAnzeigeFilter(QWidget* ziel, std::function<void()> aktion) : QObject(ziel), m_aktion(std::move(aktion))
    {
        ziel->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && m_aktion) {
            // The action is taken out and the filter removed before the call, so a further show
            // event during the action cannot start it again.
            auto aktion = std::move(m_aktion);
            m_aktion = nullptr;
            o->removeEventFilter(this);
            aktion();
            // Deleted later, because the object is still inside its own event handler.
            deleteLater();
        }
        // The event is not consumed: the widget handles its show as usual.
        return false;
    }

private:
    std::function<void()> m_aktion;
};

} // namespace

// --- server ---------------------------------------------------------------------------------------

TqvFormData_Server::TqvFormData_Server(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("qvFormData_Server"));
    // The first server becomes the program's; a further one does not take its place while it
    // stands.
    if (!qvFormData_Server_Programm)
        qvFormData_Server_Programm = this;
}

TqvFormData_Server::~TqvFormData_Server()
{
    // Only the server in use clears the pointer; the end of another leaves it alone.
    if (qvFormData_Server_Programm == this)
        qvFormData_Server_Programm = nullptr;
}

namespace {

// the side pager a companion made by name follows the companion's archive values
const char* const kEigeneSeitenleiste = "ESB_Eigene";

// The handler is called for a pager of either origin. The direct calls below go only to a pager
// that esbErzeugen made, known by the property set there.
void esbAktualisieren(TqvFormData& d)
{
    if (d.OnESBAktualisieren)
        d.OnESBAktualisieren(&d);
    ISeitenleiste* leiste = _Als_Seitenleiste(d.ESB_ExtendedSideBar);
    if (!d.property(kEigeneSeitenleiste).toBool() || !leiste)
        return;
    if (d.DokuAblage_Active)
        leiste->_DokuAblage_Aktualisieren(d.DokuAblage_IDStr, 0);
    leiste->_DMS_Aktualisieren(d.DMS_Gruppen_Nr(), d.DMS_Vorgang_Nr(), d.DMS_View_Spalte_Index ? 1 : 0,
                               d.DMS_Aenderungsindex, d.DMS_ArtikelNr, d.DMS_Gruppen_Text);
}

// a form that shows archive documents gets the side pager by name, unless it made one itself
void esbErzeugen(TqvFormData& d)
{
    const QString klasse = QStringLiteral("Tqv_ExtendedSideBar");
    QWidget* owner = d.OwnerControl();
    // One of the three archive settings is enough to want a pager. None is made when one is
    // already assigned, the owner is missing or the class is not registered.
    if ((!d.DMS_Active && !d.DokuAblage_Active && d.DMS_GruppenTyp == gt_None) || d.ESB_ExtendedSideBar || !owner
        || !Formularregister().vorhanden(klasse))
        return;
    const QMetaObject* meta = Formularregister().klassenMeta(klasse);
    // Searches at every depth below the owner and compares the exact class, so a pager the form
    // placed itself is found even if it was not assigned.
    for (const QObject* k : owner->findChildren<QObject*>())
        if (k->metaObject() == meta)
            return;
    d.ESB_ExtendedSideBar = Formularregister().erzeugen(klasse, owner);
    if (!d.ESB_ExtendedSideBar)
        return;
    // Has to be set before the update below, which would otherwise skip the new pager.
    d.setProperty(kEigeneSeitenleiste, true);
    d.ESB_ExtendedSideBar->setProperty("OwnerForm", QVariant::fromValue<QObject*>(owner));
    esbAktualisieren(d);
}

} // namespace

// --- companion ----------------------------------------------------------------------------------------

TqvFormData::TqvFormData(QWidget* owner) : QObject(owner), m_owner(owner)
{
    if (auto* f = qobject_cast<Form*>(owner))
        m_ownerKlasse = f->className();
    else if (owner)
        m_ownerKlasse = mv::vcl::componentClassName(owner);
    ESB_Owner = owner;
    ESB_Parent = owner;

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        esbAktualisieren(*this);
    });

    // the layout is saved while the form still stands whole
    connect(&mv::vcl::Screen::instance(), &mv::vcl::Screen::formDestroying, this, [this](Form* f) {
        if (m_owner && f == formVon(m_owner))
            formGeht();
    });

    // Entered before AlleBinden, which finds its companions in this list; if a server exists,
    // m_server is set after the call and both notices can go out.
    lebendeBegleiter().append(this);
    AlleBinden();
    if (m_server) {
        registerForm(rft_OnCreate);
        registerForm(rft_OnAfterConstruction);
    }
}

TqvFormData::~TqvFormData()
{
    m_timer->stop();
    // deleted on its own while the form lives on
    if (!m_gespeichert) {
        // If the form is already being destroyed, the signal connected in the constructor is the
        // place for saving, not this one.
        if (Form* f = OwnerForm(); f && !f->isDestroying())
            formGeht();
    }
    // The second call drops entries whose companion has gone.
    lebendeBegleiter().removeAll(QPointer<TqvFormData>(this));
    lebendeBegleiter().removeAll(QPointer<TqvFormData>());
}

Form* TqvFormData::OwnerForm() const
{
    return qobject_cast<Form*>(m_owner.data());
}

// Binds each companion that has no server yet, so those made before the server existed are caught
// up when the next companion is made.
void TqvFormData::AlleBinden()
{
    TqvFormData_Server* server = qvFormData_Server_Programm;
    if (!server)
        return;
    // Works on a copy, because binding can run handlers that make or delete companions; the
    // pointers turn null for deleted ones.
    const QList<QPointer<TqvFormData>> liste = lebendeBegleiter();
    for (const QPointer<TqvFormData>& b : liste) {
        if (b && !b->m_server)
            b->binden(server);
    }
}

// An owner that is not a form has no creation event to hook, so only its first show counts: at
// once if visible, otherwise through the filter.
void TqvFormData::binden(TqvFormData_Server* server)
{
    m_server = server;
    Form* form = OwnerForm();
    if (!form) {
        if (m_owner) {
            if (m_owner->isVisible())
                ownerErsteAnzeige();
            else
                new ErsteAnzeigeFilter(m_owner, [self = QPointer<TqvFormData>(this)] {
                    if (self)
                        self->ownerErsteAnzeige();
                });
        }
        return;
    }
    QPointer<TqvFormData> self(this);
    if (form->created()) {
        ownerCreate();
    } else {
        // The companion's part runs before the form's own handler. If it throws, the form's
        // handler still runs before the exception goes on, so a failing service does not cost the
        // form its own start.
        form->onCreate = [self, original = form->onCreate](Form& f) {
            // the form's own handler goes back in place (this closure ends here)
            auto eigenes = original;
            // Copied before the assignment below, which destroys this closure and its captures
            // with it.
            QPointer<TqvFormData> begleiter = self;
            f.onCreate = eigenes;
            try {
                if (begleiter)
                    begleiter->ownerCreate();
            } catch (...) {
                if (eigenes)
                    eigenes(f);
                throw;
            }
            if (eigenes)
                eigenes(f);
        };
    }
    if (form->isVisible()) {
        ownerErsteAnzeige();
    } else {
        // Works as for onCreate: the hook removes itself at the first show, and later shows reach
        // the form's handler directly.
        form->onShow = [self, original = form->onShow](Form& f) {
            auto eigenes = original;
            QPointer<TqvFormData> begleiter = self;
            f.onShow = eigenes;
            try {
                if (begleiter)
                    begleiter->ownerErsteAnzeige();
            } catch (...) {
                if (eigenes)
                    eigenes(f);
                throw;
            }
            if (eigenes)
                eigenes(f);
        };
    }
}

// A switch counts only when it is on at both ends: on in the companion but off in the server gives
// false, as does a missing server.
bool TqvFormData::schalterAn(bool TqvFormDataSchalter::*schalter) const
{
    return this->*schalter && m_server && m_server.data()->*schalter;
}

bool TqvFormData::darf(bool TqvFormDataSchalter::*schalter) const
{
    return m_owner && schalterAn(schalter);
}

// Calls the server's handler named by the member pointer. It does nothing when the owner is gone,
// the switch is off or no handler is set, so callers need no test.
void TqvFormData::raise(const TqvFormData_Server::Ereignis TqvFormData_Server::*ereignis,
                        bool TqvFormDataSchalter::*schalter)
{
    if (!darf(schalter))
        return;
    const TqvFormData_Server::Ereignis& e = m_server.data()->*ereignis;
    if (e)
        e(this, m_owner, this);
}

void TqvFormData::registerForm(TRegisterFormTyps typ)
{
    if (!darf(&TqvFormDataSchalter::Active_RegisterForm) || !m_server->OnRegisterForm)
        return;
    m_server->OnRegisterForm(this, this, typ, RegisterFormTypsName(typ));
}

void TqvFormData::ownerCreate()
{
    if (m_createGelaufen)
        return;
    // Set before the work, so that a call coming back in from a handler ends at once.
    m_createGelaufen = true;
    if (OwnerForm())
        systemMenuAufbauen();
    if (!m_geladen)
        userEinstellungenLaden();
}

void TqvFormData::ownerErsteAnzeige()
{
    if (m_showGelaufen)
        return;
    m_showGelaufen = true;
    // The pager is made before the settings are loaded and the guard and design handlers run, so
    // they meet the form with it in place.
    esbErzeugen(*this);
    // Forms have normally loaded in ownerCreate; for a frame, which has no creation step, this is
    // the first load.
    if (!m_geladen)
        userEinstellungenLaden();
    raise(&TqvFormData_Server::OnAppGuard_Form_Einstellen, &TqvFormDataSchalter::Active_AppGuard);
    raise(&TqvFormData_Server::OnDesignManager_Form_Einstellen, &TqvFormDataSchalter::Active_DesignManager);
}

void TqvFormData::userEinstellungenLaden()
{
    if (!m_server)
        return;
    // Marks the attempt, not its success: with the switch off or no handler set, loading is not
    // tried again.
    m_geladen = true;
    raise(&TqvFormData_Server::OnUserEinstellungen_Laden, &TqvFormDataSchalter::Active_UserEinstellungen_Laden);
}

QString TqvFormData::uebersetzt(const QString& text) const
{
    if (!m_server || !m_server->OnMS_GetTextInFremdsprache)
        return text;
    const QString t = m_server->OnMS_GetTextInFremdsprache(QString(), text, QString());
    // An empty answer means no translation, and the given text is used.
    return t.isEmpty() ? text : t;
}

void TqvFormData::systemMenuAufbauen()
{
    Form* form = OwnerForm();
    // m_eigeneEintraege keeps the entries from being added twice.
    if (!form || !schalterAn(&TqvFormDataSchalter::Active_SystemMenu) || m_eigeneEintraege)
        return;
    bool weiter = true;
    // The handler can clear weiter to keep the standard entries out; systemBefehl then leaves the
    // commands to others too.
    if (m_server->OnSetWindowSysMenu)
        m_server->OnSetWindowSysMenu(this, form, this, weiter);
    if (!weiter)
        return;
    if (schalterAn(&TqvFormDataSchalter::Active_AnzeigeZurueckSetzen)) {
        form->addSystemMenuSeparator();
        form->addSystemMenuItem(cmdAnzeigeZuruecksetzen,
                                uebersetzt(QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)")));
    }
    if (schalterAn(&TqvFormDataSchalter::Active_Mehrsprachigkeit)) {
        form->addSystemMenuSeparator();
        form->addSystemMenuItem(cmdSpracheRegistrieren, uebersetzt(QStringLiteral("Sprache: Formular registrieren")));
        form->addSystemMenuItem(cmdWoerterbuchFormular, uebersetzt(QStringLiteral("Wörterbuch: Öffnen (Formular)")));
        form->addSystemMenuItem(cmdWoerterbuchKomplett, uebersetzt(QStringLiteral("Wörterbuch: Öffnen (Komplett)")));
        form->addSystemMenuItem(cmdWoerterbuchNeuLaden, uebersetzt(QStringLiteral("Wörterbuch: Neu laden")));
    }
    form->addSystemMenuSeparator();
    if (schalterAn(&TqvFormDataSchalter::Active_AnzeigeOffeneTbl))
        form->addSystemMenuItem(cmdOffeneTabellen, uebersetzt(QStringLiteral("Offene Tabellen anzeigen")));
    form->addSystemMenuItem(cmdSQLAnzeige, uebersetzt(QStringLiteral("SQL-Befehl und Parameter anzeigen")), true);
    // Takes over a state set before the menu was built.
    form->setSystemMenuItemChecked(cmdSQLAnzeige, m_sqlAnzeige);
    m_eigeneEintraege = true;

    // the commands reach the companion before the form's own handler
    QPointer<TqvFormData> self(this);
    // This hook stays for the life of the form, so it checks whether the companion still exists.
    // Commands that are not its own go to the handler that was there before.
    form->onSystemCommand = [self, vorher = form->onSystemCommand](Form& f, int id, bool& handled) {
        if (self && self->systemBefehl(id)) {
            handled = true;
            return;
        }
        if (vorher)
            vorher(f, id, handled);
    };
}

// Returns true for each of the companion's own commands, even when raise does nothing because the
// switch is off; the form's handler then does not see the command.
bool TqvFormData::systemBefehl(int id)
{
    if (!m_eigeneEintraege)
        return false;
    switch (id) {
    case cmdSQLAnzeige:
        SetSQL_Anzeige(!m_sqlAnzeige);
        return true;
    case cmdAnzeigeZuruecksetzen:
        raise(&TqvFormData_Server::OnAnzeigeZurueckSetzen, &TqvFormDataSchalter::Active_AnzeigeZurueckSetzen);
        return true;
    case cmdOffeneTabellen:
        raise(&TqvFormData_Server::OnAnzeigeOffeneTbl, &TqvFormDataSchalter::Active_AnzeigeOffeneTbl);
        return true;
    case cmdSpracheRegistrieren:
        raise(&TqvFormData_Server::OnMS_RegisterObject, &TqvFormDataSchalter::Active_Mehrsprachigkeit);
        return true;
    case cmdWoerterbuchFormular:
        raise(&TqvFormData_Server::OnMS_WoerterBuch_Oeffnen_Object, &TqvFormDataSchalter::Active_Mehrsprachigkeit);
        return true;
    case cmdWoerterbuchKomplett:
        raise(&TqvFormData_Server::OnMS_WoerterBuch_Oeffnen, &TqvFormDataSchalter::Active_Mehrsprachigkeit);
        return true;
    case cmdWoerterbuchNeuLaden:
        raise(&TqvFormData_Server::OnMS_WoerterBuch_NeuLaden, &TqvFormDataSchalter::Active_Mehrsprachigkeit);
        return true;
    default:
        return false;
    }
}

void TqvFormData::SetSQL_Anzeige(bool wert)
{
    // Kept even without a menu; systemMenuAufbauen reads it later.
    m_sqlAnzeige = wert;
    Form* form = OwnerForm();
    if (!form || !m_eigeneEintraege)
        return;
    form->setSystemMenuItemText(cmdSQLAnzeige, uebersetzt(QStringLiteral("SQL-Befehl und Parameter anzeigen")));
    form->setSystemMenuItemChecked(cmdSQLAnzeige, wert);
}

void TqvFormData::ESB_Aktualisieren(int modus)
{
    // Any call drops a pending update. With modus 1 the wait starts anew, so several quick calls
    // end in one update; a value other than 0 and 1 only cancels.
    m_timer->stop();
    if (modus == 0) {
        esbAktualisieren(*this);
    } else if (modus == 1) {
        m_timer->start(ESB_Timer_Aktualisieren_Interval);
    }
}

// Reached from the form's destroying signal or from the destructor, whichever is first; the flag
// makes the other do nothing.
void TqvFormData::formGeht()
{
    if (m_gespeichert)
        return;
    m_gespeichert = true;
    m_timer->stop();
    // The settings are saved before the form is reported as going.
    raise(&TqvFormData_Server::OnUserEinstellungen_Speichern, &TqvFormDataSchalter::Active_UserEinstellungen_Speichern);
    registerForm(rft_OnBeforeDestruction);
}
