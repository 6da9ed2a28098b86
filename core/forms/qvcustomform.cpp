/*
 * Builds a base form, its dialogs and an MDI child entirely in code. The constructors lay out
 * header, content and footer with bauen, which must come first because the buttons go into the
 * panel and layout it creates. In the dialogs, OK validates and saves through the form handler,
 * and cancel discards through it; both then set the modal result. Showing a form posts a message
 * to itself, and its arrival starts the handler's AfterShow.
 */
#include "core/forms/qvcustomform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "components/validation/qvcformhandler.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using mv::comp::TInfoPanel;
using mv::comp::TPanelTyp;
using mv::vcl::CloseAction;

// --- TqvCustomForm -------------------------------------------------------------------------------

TqvCustomForm::TqvCustomForm(QWidget* owner) : Form(owner)
{
    setKeyPreview(true);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    FormHandler = new mv::comp::tqvFormHandler(this);
    // A plain QObject that owns the actions, so they are deleted with the form. It must exist
    // before the first neueAktion call.
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    Action_Aktualisieren = neueAktion(QStringLiteral("Action_Aktualisieren"), QStringLiteral("Aktualisieren"));
}

QAction* TqvCustomForm::neueAktion(const QString& name, const QString& caption)
{
    auto* a = new QAction(caption, ActionList);
    a->setObjectName(name);
    return a;
}

void TqvCustomForm::initialize()
{
    // With the old create order, FormCreate runs before the section panels load their state. The
    // dialogs and the MDI child below switch it on.
    if (m_oldCreateOrder)
        doCreate();
    mv::comp::InfoPanelsLoaded(this);
}

void TqvCustomForm::doCreate()
{
    // The guard covers only the create handler. The test below runs on every call, so a form not
    // yet created() at the first call can still be shown by a later one.
    if (!m_createGelaufen) {
        m_createGelaufen = true;
        FormCreate();
        Form::doCreate();
    }
    // a visible MDI child shows itself once it is built
    if (created() && m_anzeigenBeimErzeugen && !m_angezeigt && !isReleased()) {
        // Set before show(), so a call nested in it does not show the form again.
        m_angezeigt = true;
        show();
    }
}

void TqvCustomForm::doShow()
{
    Form::doShow();
    // Posted rather than called, so AfterShow waits for the message and does not run inside the
    // show step.
    postMessage(WM_FormShown);
}

void TqvCustomForm::doClose(CloseAction& action)
{
    // Whatever action comes in is replaced by Free before the base sees it, so the form is not
    // meant to outlive its closing unless the base call changes the action.
    action = CloseAction::Free;
    Form::doClose(action);
}

void TqvCustomForm::messageReceived(mv::vcl::WindowMessage& message)
{
    Form::messageReceived(message);
    if (message.message == WM_FormShown)
        FormHandler->AfterShow();
}

// --- panels --------------------------------------------------------------------------------------

QLayout* TqvDialogPanels::bauen(mv::vcl::Form* form)
{
    auto* haupt = new QVBoxLayout(form);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    // A null parent means the form itself.
    auto panel = [form](QWidget* parent, const char* name, TPanelTyp typ) {
        auto* p = new TInfoPanel(parent ? parent : form);
        p->setObjectName(QString::fromLatin1(name));
        p->ApplyPanelTypDefaults(typ);
        return p;
    };
    pnlHeader = panel(nullptr, "pnlHeader", TPanelTyp::ptHeadLinePanel);
    pnlHeader->SetTitle(QStringLiteral("[Titel]"));
    pnlHeader->SetPanelHeight(36);
    pnlContent = panel(nullptr, "pnlContent", TPanelTyp::ptStaticPanel);
    pnlContent->SetCaption(QStringLiteral("Informationstext hier eingeben"));
    pnlBottom = panel(nullptr, "pnlBottom", TPanelTyp::ptWindowFooterPanel);
    pnlBottom->SetPanelHeight(44);
    // Status and button panels are children of pnlBottom, which therefore has to be created before
    // them.
    pnlStatus = panel(pnlBottom, "pnlStatus", TPanelTyp::ptSubPanel);
    pnlButtons = panel(pnlBottom, "pnlButtons", TPanelTyp::ptSubPanel);
    auto* unten = new QHBoxLayout(pnlBottom);
    unten->setContentsMargins(4, 4, 4, 4);
    // The stretch gives spare width to the status panel and keeps the buttons at the right edge.
    unten->addWidget(pnlStatus, 1);
    unten->addWidget(pnlButtons);
    auto* knoepfe = new QHBoxLayout(pnlButtons);
    knoepfe->setContentsMargins(4, 4, 4, 4);
    haupt->addWidget(pnlHeader);
    // Only the content panel has a stretch, so it takes the height gained when the form grows.
    haupt->addWidget(pnlContent, 1);
    haupt->addWidget(pnlBottom);
    return knoepfe;
}

namespace {

// a button of the button box for an action
QPushButton* knopf(QLayout* l, QWidget* parent, const char* name, QAction* aktion)
{
    QPushButton* b = mv::vcl::button(parent, QLatin1String(name), aktion);
    b->setMinimumWidth(90);
    l->addWidget(b);
    return b;
}

} // namespace

// --- TqvCustomDialog -----------------------------------------------------------------------------

TqvCustomDialog::TqvCustomDialog(QWidget* owner) : TqvCustomForm(owner)
{
    SetOldCreateOrder(true);
    // Takes away the minimize and maximize buttons but keeps the system menu and the close button.
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint)) | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(460, 320);
    QLayout* knoepfe = bauen(this);
    Action_Ok = neueAktion(QStringLiteral("Action_Ok"), QStringLiteral("OK"));
    Action_Abbrechen = neueAktion(QStringLiteral("Action_Abbrechen"), QStringLiteral("Abbrechen"));
    btOk = knopf(knoepfe, pnlButtons, "btOk", Action_Ok);
    btAbbrechen = knopf(knoepfe, pnlButtons, "btAbbrechen", Action_Abbrechen);
    setDefaultButton(btOk);
    setCancelButton(btAbbrechen);
    connect(Action_Ok, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Action_OkExecute(); }); });
    connect(Action_Abbrechen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { Action_AbbrechenExecute(); }); });
}

void TqvCustomDialog::FormCreate()
{
    TqvCustomForm::FormCreate();
    // A derived FormCreate that wants another handler must assign m_handler after calling this
    // one, which overwrites it.
    m_handler = FormHandler;
}

void TqvCustomDialog::Action_OkExecute()
{
    // With m_handler null, the form's own handler does the work.
    mv::comp::tqvFormHandler* h = m_handler ? m_handler : FormHandler;
    // Data is saved only after validation passes, and mrOk is set only after SaveData returns. A
    // failed check sets mrNone, which keeps the dialog open.
    if (h->Validate(nullptr)) {
        h->SaveData();
        setModalResult(mv::vcl::mrOk);
    } else {
        setModalResult(mv::vcl::mrNone);
    }
}

void TqvCustomDialog::Action_AbbrechenExecute()
{
    mv::comp::tqvFormHandler* h = m_handler ? m_handler : FormHandler;
    h->CancelData();
    // Cancelling reports mrAbort and not mrCancel; callers have to test for that value.
    setModalResult(mv::vcl::mrAbort);
}

TqvCustomSelectDialog::TqvCustomSelectDialog(QWidget* owner) : TqvCustomDialog(owner)
{
    // Only the caption differs; the action stays connected to the inherited Action_OkExecute.
    Action_Ok->setText(QStringLiteral("Übernehmen"));
}

TqvCustomEditDialog::TqvCustomEditDialog(QWidget* owner) : TqvCustomDialog(owner)
{
    Action_Ok->setText(QStringLiteral("Speichern"));
    // Clears the placeholder text set by bauen, leaving the panel as a bare area for edit
    // controls.
    pnlContent->SetCaption(QString());
    pnlContent->SetLeftBitmapVisible(false);
    pnlContent->SetBorderWidth(0);
    pnlContent->SetSaveInRegistry(false);
    pnlContent->SetSaveInIni(false);
}

// --- TqvCustomMDIChild ---------------------------------------------------------------------------

TqvCustomMDIChild::TqvCustomMDIChild(QWidget* owner) : TqvCustomForm(owner)
{
    SetOldCreateOrder(true);
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    // Makes doCreate show the window itself, so the creator need not call show().
    m_anzeigenBeimErzeugen = true;
    resize(520, 380);
    QLayout* knoepfe = bauen(this);
    Action_Schliessen = neueAktion(QStringLiteral("Action_Schliessen"), QStringLiteral("Schließen"));
    btAbbrechen = knopf(knoepfe, pnlButtons, "btAbbrechen", Action_Schliessen);
    setCancelButton(btAbbrechen);
    // Only closes: nothing is validated or saved here, and doClose then asks for Free.
    connect(Action_Schliessen, &QAction::triggered, this, [this] { close(); });
}
