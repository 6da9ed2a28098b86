#pragma once
// The handler-driven base forms: a form handler (tqvFormHandler, component
// "FormHandler") loads, validates, saves and cancels the form's data through
// its events; the base forms wire the standard buttons and the "form is
// shown" notification (message 3025) to it.
//
//   TqvCustomForm          form handler, action list with Action_Aktualisieren;
//                          frees itself when closed; centred on its owner
//   TqvCustomDialog        header, content and bottom section panels, "OK"
//                          (validate, save, modal result OK) and "Abbrechen"
//                          (cancel, modal result abort; also Escape)
//   TqvCustomSelectDialog  "Übernehmen" instead of "OK"
//   TqvCustomEditDialog    "Speichern"; a plain content panel
//   TqvCustomMDIChild      the panels as an MDI child with "Schließen"
//
//   class TFLagerortDialog : public TqvCustomEditDialog {
//       explicit TFLagerortDialog(QWidget* owner) : TqvCustomEditDialog(owner)
//       {
//           FormHandler->OnDataLoad = …; FormHandler->OnDataSave = …;
//           // validating controls on pnlContent
//       }
//   };
//   auto* d = mv::vcl::createForm<TFLagerortDialog>(owner);
//   if (d->showModal() == mv::vcl::mrOk) …
#include <QAction>

#include "platform/vcl/form.h"

class QLayout;
class QPushButton;
namespace mv::comp { class tqvFormHandler; class TInfoPanel; }

class TqvCustomForm : public mv::vcl::Form {
    Q_OBJECT
public:
    // the message a shown form posts to itself
    static constexpr int WM_FormShown = 3025;

    explicit TqvCustomForm(QWidget* owner = nullptr);

    mv::comp::tqvFormHandler* FormHandler;
    QObject* ActionList;
    QAction* Action_Aktualisieren;

    // FormCreate before the form has finished building (old create order)
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool v) { m_oldCreateOrder = v; }

protected:
    virtual void FormCreate() {}
    // an action of the form's action list
    QAction* neueAktion(const QString& name, const QString& caption);

    void initialize() override;
    void doCreate() final;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void messageReceived(mv::vcl::WindowMessage& message) override;

    // shown right after its creation (MDI children)
    bool m_anzeigenBeimErzeugen = false;

private:
    bool m_oldCreateOrder = false;
    bool m_createGelaufen = false;
    bool m_angezeigt = false;
};

// The section panels of the dialogs and of the MDI child.
struct TqvDialogPanels {
    mv::comp::TInfoPanel* pnlHeader = nullptr;   // title "[Titel]"
    mv::comp::TInfoPanel* pnlContent = nullptr;  // "Informationstext hier eingeben"
    mv::comp::TInfoPanel* pnlBottom = nullptr;   // with pnlStatus and pnlButtons
    mv::comp::TInfoPanel* pnlButtons = nullptr;
    mv::comp::TInfoPanel* pnlStatus = nullptr;
    // builds the panels on the form; returns the button box's layout
    QLayout* bauen(mv::vcl::Form* form);
};

class TqvCustomDialog : public TqvCustomForm, public TqvDialogPanels {
    Q_OBJECT
public:
    explicit TqvCustomDialog(QWidget* owner = nullptr);

    QPushButton* btOk;
    QPushButton* btAbbrechen;
    QAction* Action_Ok;
    QAction* Action_Abbrechen;

    // the handler the dialog works with (remembered in FormCreate)
    mv::comp::tqvFormHandler* Handler() const { return m_handler; }

protected:
    void FormCreate() override;
    // validate; when valid save and modal result OK, else the dialog stays
    virtual void Action_OkExecute();
    // cancel, modal result abort
    virtual void Action_AbbrechenExecute();

private:
    mv::comp::tqvFormHandler* m_handler = nullptr;
};

class TqvCustomSelectDialog : public TqvCustomDialog {
    Q_OBJECT
public:
    explicit TqvCustomSelectDialog(QWidget* owner = nullptr);
};

class TqvCustomEditDialog : public TqvCustomDialog {
    Q_OBJECT
public:
    explicit TqvCustomEditDialog(QWidget* owner = nullptr);
};

class TqvCustomMDIChild : public TqvCustomForm, public TqvDialogPanels {
    Q_OBJECT
public:
    explicit TqvCustomMDIChild(QWidget* owner = nullptr);

    QPushButton* btAbbrechen;
    QAction* Action_Schliessen;
};
