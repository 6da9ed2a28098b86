/*
 * Gives the server of the form companions its answers by installing a lambda for each of its
 * events, which forwards to a handler of the same module. The layout store is called directly,
 * while rights, design and dictionary are reached through events of the form control that may be
 * unbound. Handlers read the global service pointers at the time of the call, so a service may be
 * created or removed while forms are open. The second class creates four named queries as its
 * children and binds them if the global data module exists at that moment.
 */
#include "core/framework/haupt_application.h"

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/forms/usereinstellungen.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"

namespace {

// Ignores case and outer blanks, so " Standard" equals "STANDARD"; a null string also equals an
// empty one.
bool gleich(const QString& a, const QString& b)
{
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

} // namespace

TDM_Haupt_Application::TDM_Haupt_Application(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_Haupt_Application"));
    // As a child of this module the server is deleted along with it, which matters because the
    // lambdas below hold a bare pointer to the module.
    qvFormData_Server = new TqvFormData_Server(this);
    qvFormData_Server->setObjectName(QStringLiteral("qvFormData_Server"));
    qvFormData_Server->zVersion = 1;
    auto& s = *qvFormData_Server;
    s.OnAppGuard_Form_Einstellen = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerAppGuard_Form_Einstellen(a, b, c);
    };
    s.OnDesignManager_Form_Einstellen = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerDesignManager_Form_Einstellen(a, b, c);
    };
    s.OnUserEinstellungen_Laden = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerUserEinstellungen_Laden(a, b, c);
    };
    s.OnUserEinstellungen_Speichern = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerUserEinstellungen_Speichern(a, b, c);
    };
    s.OnAnzeigeZurueckSetzen = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerAnzeigeZurueckSetzen(a, b, c);
    };
    s.OnAnzeigeOffeneTbl = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerAnzeigeOffeneTbl(a, b, c);
    };
    // Here the return value is the answer, so the lambda has to pass the handler's text back.
    s.OnMS_GetTextInFremdsprache = [this](const QString& k, const QString& t, const QString& a) {
        return qvFormData_ServerMS_GetTextInFremdsprache(k, t, a);
    };
    s.OnMS_RegisterObject = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerMS_RegisterObject(a, b, c);
    };
    s.OnMS_WoerterBuch_NeuLaden = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerMS_WoerterBuch_NeuLaden(a, b, c);
    };
    s.OnMS_WoerterBuch_Oeffnen_Object = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerMS_WoerterBuch_Oeffnen_Object(a, b, c);
    };
    s.OnMS_WoerterBuch_Oeffnen = [this](TqvFormData* a, QWidget* b, TqvFormData* c) {
        qvFormData_ServerMS_WoerterBuch_Oeffnen(a, b, c);
    };
    // weiter must stay a reference along the whole way; taken by value, the handler's decision
    // would be lost to the caller.
    s.OnSetWindowSysMenu = [this](TqvFormData* a, QWidget* b, TqvFormData* c, bool& weiter) {
        qvFormData_ServerSetWindowSysMenu(a, b, c, weiter);
    };
    s.OnExceptionEvent = [this](TqvFormData* a, const std::exception* e, QObject* k, const QString& r,
                                const QString& i) { qvFormData_ServerExceptionEvent(a, e, k, r, i); };
    // DataModuleCreate
    s.Active_Mehrsprachigkeit = true;
}

// Clears the global pointer only if it refers to this very object, so destroying another instance
// leaves the program-wide one reachable. The constructor does not set the pointer; whoever creates
// the module does.
TDM_Haupt_Application::~TDM_Haupt_Application()
{
    if (DM_Haupt_Application == this)
        DM_Haupt_Application = nullptr;
}

void TDM_Haupt_Application::qvFormData_ServerAppGuard_Form_Einstellen(TqvFormData* Sender, QWidget* Owner,
                                                                      TqvFormData*)
{
    if (!Owner)
        return;
    // Both conditions are needed: the control pointer can be null, and an existing control can
    // have an event to which nobody is bound.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnAppGuardSetObjects)
        pc->OnAppGuardSetObjects(Sender, Owner);
}

// Works in two steps whose order matters: the design settings of a framework base form are first
// copied into the companion, then the service is called with the companion's values. The base
// form's settings therefore win, while a form of another class is styled with what its companion
// already holds.
void TDM_Haupt_Application::qvFormData_ServerDesignManager_Form_Einstellen(TqvFormData*, QWidget* Owner,
                                                                           TqvFormData* poqvFormData)
{
    // The cast also yields null for a null Owner, so one test covers a missing widget and one that
    // is no form.
    auto* form = qobject_cast<mv::vcl::Form*>(Owner);
    if (!form || !poqvFormData)
        return;
    if (auto* basis = qobject_cast<TFQuorForm_MV*>(form)) {
        // Text that differs only in case or outer blanks is left alone: a companion holding
        // "standard" keeps that spelling beside a form's "STANDARD", and the service receives the
        // companion's spelling.
        if (!gleich(poqvFormData->Design_WithoutComponents, basis->zDesignWithoutComponents))
            poqvFormData->Design_WithoutComponents = basis->zDesignWithoutComponents;
        if (!gleich(poqvFormData->Design_CategoryName, basis->zDesignCategoryName))
            poqvFormData->Design_CategoryName = basis->zDesignCategoryName;
        if (poqvFormData->Active_DesignManager != basis->zDesignActive)
            poqvFormData->Active_DesignManager = basis->zDesignActive;
    }
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnDesignManagerSetDesign)
        pc->OnDesignManagerSetDesign(form, poqvFormData->Active_DesignManager, poqvFormData->Design_CategoryName,
                                     poqvFormData->Design_WithoutComponents);
}

// Identifies the form by its companion alone, not by Sender or Owner; without a layout store the
// event has no effect.
void TDM_Haupt_Application::qvFormData_ServerUserEinstellungen_Laden(TqvFormData*, QWidget*,
                                                                     TqvFormData* poqvFormData)
{
    if (MDIUserEinstellungen_MV)
        MDIUserEinstellungen_MV->_FormData_Laden(poqvFormData);
}

void TDM_Haupt_Application::qvFormData_ServerUserEinstellungen_Speichern(TqvFormData*, QWidget*,
                                                                         TqvFormData* poqvFormData)
{
    if (MDIUserEinstellungen_MV)
        MDIUserEinstellungen_MV->_FormData_Speichern(poqvFormData);
}

// Unlike loading and saving, resetting starts from the owning form, because the store also looks
// for forms embedded in it.
void TDM_Haupt_Application::qvFormData_ServerAnzeigeZurueckSetzen(TqvFormData*, QWidget* Owner, TqvFormData*)
{
    if (auto* form = qobject_cast<mv::vcl::Form*>(Owner); form && MDIUserEinstellungen_MV)
        MDIUserEinstellungen_MV->_Anzeige_Zuruecksetzen(form);
}

void TDM_Haupt_Application::qvFormData_ServerAnzeigeOffeneTbl(TqvFormData*, QWidget*, TqvFormData*)
{
}

QString TDM_Haupt_Application::qvFormData_ServerMS_GetTextInFremdsprache(const QString& pcFormularKlassenName,
                                                                         const QString& pcText, const QString& pcArgs)
{
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSGetTextInFremdsprache)
        return pc->OnMSGetTextInFremdsprache(pcFormularKlassenName, pcText, pcArgs);
    // Without a bound dictionary the text comes back unchanged and pcArgs is not applied.
    return pcText;
}

void TDM_Haupt_Application::qvFormData_ServerMS_RegisterObject(TqvFormData*, QWidget* Owner, TqvFormData*)
{
    // _Mit_Rueckfrage supplies ja, and the event gets its inverse: ja = true arrives as false. The
    // lambda refers to local variables by reference, so it may run only while this handler is
    // active. The final result goes to _Ergebnis_Zeigen together with the routine name.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSRegisterObject && Owner)
        _Ergebnis_Zeigen(_Mit_Rueckfrage([&](bool ja) { return pc->OnMSRegisterObject(Owner, Owner, !ja); }),
                         QStringLiteral("_Registriere_Objekt"));
}

void TDM_Haupt_Application::qvFormData_ServerMS_WoerterBuch_NeuLaden(TqvFormData* Sender, QWidget*, TqvFormData*)
{
    // Passes on Sender and needs no Owner, since the reload is not tied to one widget; its result
    // is shown like that of the registration.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSWoerterBuch_NeuLaden)
        _Ergebnis_Zeigen(pc->OnMSWoerterBuch_NeuLaden(Sender), QStringLiteral("_LadeWoerterBuch_Objekte"));
}

void TDM_Haupt_Application::qvFormData_ServerMS_WoerterBuch_Oeffnen_Object(TqvFormData*, QWidget* Owner,
                                                                           TqvFormData*)
{
    // Owner is passed in both positions, so a call without a widget is dropped here instead of
    // reaching the dictionary.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSWoerterBuch_Oeffnen_Objekt && Owner)
        pc->OnMSWoerterBuch_Oeffnen_Objekt(Owner, Owner);
}

void TDM_Haupt_Application::qvFormData_ServerMS_WoerterBuch_Oeffnen(TqvFormData* Sender, QWidget*, TqvFormData*)
{
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSWoerterBuch_Oeffnen)
        pc->OnMSWoerterBuch_Oeffnen(Sender);
}

// Sets pbContinue on every call: false for a TFQuorForm_MV, true for other widgets and also for a
// null Owner, where the cast gives null.
void TDM_Haupt_Application::qvFormData_ServerSetWindowSysMenu(TqvFormData*, QWidget* Owner, TqvFormData*,
                                                             bool& pbContinue)
{
    // the framework base form builds its own entries
    pbContinue = !qobject_cast<TFQuorForm_MV*>(Owner);
}

void TDM_Haupt_Application::qvFormData_ServerExceptionEvent(TqvFormData*, const std::exception*, QObject*,
                                                            const QString&, const QString&)
{
    // nothing raises it: uncaught errors reach the main window's handler
}

// --- T_Class_DM ---------------------------------------------------------------------------------

T_Class_DM::T_Class_DM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_Class_DM"));
    // Each query gets this module as parent and is freed with it; fromLatin1 is enough because the
    // names are plain ASCII.
    auto neu = [this](const char* name) {
        auto* q = new mv::db::Query(this);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    qry_Personal = neu("qry_Personal");
    qry_Abteil = neu("qry_Abteil");
    qry_Funktion = neu("qry_Funktion");
    qry_LIEFERBED = neu("qry_LIEFERBED");
    // If the data module is missing, the four pointers are still valid, but their queries have no
    // connection set here.
    if (_dataGlobal) {
        for (mv::db::Query* q : {qry_Personal, qry_Abteil, qry_Funktion, qry_LIEFERBED})
            _dataGlobal->_Dataset_DB_Setzen(q);
    }
}
