/*
 * Passes a form's data requests to the callbacks the form has set, and finds the handler by the
 * name "FormHandler". Validation walks the form's object tree in child order and lets the input
 * controls add failures to one result before OnDataValidate has the last word. The constructor and
 * FindFormHandler share the same name search.
 */
#include "components/validation/qvcformhandler.h"

#include "platform/vcl/form.h"

namespace mv::comp {

namespace {

const QString kName = QStringLiteral("FormHandler");

// the components of the owner in their order, depth first; an embedded form
// keeps its own
template <class Op>
void eachComponent(QObject* root, QObject* owner, Op&& op)
{
    for (QObject* child : root->children()) {
        op(child);
        // The embedded form itself has already gone to op; just its children are left out, so a
        // handler inside it isn't found here.
        if (qobject_cast<mv::vcl::Form*>(child) && child != owner)
            continue;
        eachComponent(child, owner, op);
    }
}

QObject* findByName(QObject* owner)
{
    QObject* found = nullptr;
    eachComponent(owner, owner, [&](QObject* o) {
        if (!found && o->objectName().compare(kName, Qt::CaseInsensitive) == 0)
            found = o;
    });
    return found;
}

} // namespace

tqvFormHandler::tqvFormHandler(QObject* owner)
{
    // Searching before setParent keeps the new handler from finding itself.
    if (owner && findByName(owner))
        throw FormHandlerError(QStringLiteral("Es ist bereits eine Instanz von TqvcFormhandler vorhanden"));
    setObjectName(kName);
    setParent(owner);
    // whatever name it is given, it stays "FormHandler"
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        // Setting the name back raises the signal again; this comparison ends the loop.
        if (name != kName)
            setObjectName(kName);
    });
}

int tqvFormHandler::LoadData(const QVariant&)
{
    if (OnDataLoad)
        OnDataLoad(*this);
    return 0;
}

void tqvFormHandler::CloseData()
{
    if (OnDataClose)
        OnDataClose(*this);
}

void tqvFormHandler::SaveData()
{
    if (OnDataSave)
        OnDataSave(*this);
}

void tqvFormHandler::CancelData()
{
    if (OnDataCancel)
        OnDataCancel(*this);
}

void tqvFormHandler::AfterShow()
{
    if (OnAfterShow)
        OnAfterShow(*this);
}

bool tqvFormHandler::Validate(TqvValidateResult* result)
{
    // A caller's result isn't reset, so a Valid that is already false stays false.
    if (!result) {
        m_result.Reset();
        result = &m_result;
    }
    if (QObject* owner = parent()) {
        eachComponent(owner, owner, [&](QObject* o) {
            if (IqvcInputControl* c = QvcInputControlOf(o))
                c->Validate(result);
        });
    }
    if (OnDataValidate)
        OnDataValidate(*this, *result);
    return result->Valid;
}

tqvFormHandler* FindFormHandler(QObject* form)
{
    if (!form)
        return nullptr;
    return qobject_cast<tqvFormHandler*>(findByName(form));
}

} // namespace mv::comp
