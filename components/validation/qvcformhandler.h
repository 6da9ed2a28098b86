#pragma once
// tqvFormHandler: the one data entry point of a form. The form (or its base
// form) asks it to load, validate, save, cancel or close; it passes each
// request to the event the form answers. Validation first lets every input
// control of the form check itself and collects the failures.
//
//   auto* h = new tqvFormHandler(form);       // named "FormHandler"
//   h->OnDataSave = [](tqvFormHandler&) { … };
//   if (h->Validate(nullptr)) h->SaveData();
#include <QObject>
#include <functional>
#include <stdexcept>

#include "components/validation/qvcclasses.h"
#include "components/validation/qvcinterfaces.h"

namespace mv::comp {

// refused construction (a second handler on one form)
class FormHandlerError : public std::runtime_error {
public:
    explicit FormHandlerError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class tqvFormHandler : public QObject, public IqvFormHandlerEntry, public IqvFormHandler {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "tqvFormHandler")
public:
    // raises FormHandlerError "Es ist bereits eine Instanz von TqvcFormhandler
    // vorhanden" when the owner already has a component named "FormHandler"
    explicit tqvFormHandler(QObject* owner);

    int ModuleId = 0;
    QString DisplayText;

    using Notify = std::function<void(tqvFormHandler& sender)>;
    Notify OnAfterShow;
    std::function<void(tqvFormHandler&, QObject* component, bool editMode)> OnAfterSetEditMode;
    std::function<void(tqvFormHandler&, QObject* component, bool editMode, bool& handled)> OnBeforeSetEditMode;
    Notify OnCreate;
    Notify OnDataLoad;
    Notify OnDataClose;
    Notify OnDataSave;
    Notify OnDataCancel;
    std::function<void(tqvFormHandler&, TqvValidateResult& result)> OnDataValidate;
    Notify OnDestroy;
    Notify OnEditModeChanged;

    // IqvFormHandler
    int LoadData(const QVariant& value = QVariant()) override;
    void CloseData() override;
    void SaveData() override;
    void CancelData() override;
    // every input control of the owner validates into the result (the
    // handler's own, reset, when none is given); then OnDataValidate
    bool Validate(TqvValidateResult* result) override;
    void AfterShow();

    // the result the handler uses when no result is given
    const TqvValidateResult& OwnResult() const { return m_result; }

private:
    TqvValidateResult m_result;
};

// the form's handler (its component "FormHandler"), or none
tqvFormHandler* FindFormHandler(QObject* form);

} // namespace mv::comp
