/*
 * Keeps the position, grid layouts and active pages of forms in the registry, under a key built
 * from the form's class name. The object hooks its methods into the global process control when
 * constructed and unhooks them when destroyed. Two kinds of owner are served: base forms, which
 * carry their save settings themselves, and other widgets, whose settings sit in a TqvFormData
 * companion. Saving, loading and deleting must arrive at the same class name, or a layout is not
 * found again. Deleting also switches settings off, so that a later save does not bring position
 * and grids back.
 */
#include "core/forms/usereinstellungen.h"

#include "components/grid/dbgrid.h"
#include "core/forms/formdata.h"
#include "core/forms/layoutspeicher.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/panelhilfe.h"
#include "core/forms/quorform_mv.h"
#include "core/globals.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/win/registry.h"

using mv::vcl::Form;
using mv::vcl::WindowState;
using mv::win::Registry;

namespace {

// Position and size as stored, clamped into the form's area; a form that
// was maximized becomes maximized and keeps its rectangle. Nothing is read
// without a saved key.
void positionLaden(Form& form, bool nurMitSchluessel)
{
    const QString schluessel = FormularSchluessel(form.className());
    Registry reg;
    const bool offen = reg.keyExists(schluessel) && reg.openKeyReadOnly(schluessel);
    // With nurMitSchluessel false the work goes on without a key, so a form never saved before
    // still gets clamped and brought to a usable size.
    if (!offen && nurMitSchluessel)
        return;
    // A stored 1 ends the function before PosSize is read, so the stored rectangle is not applied
    // to a maximized form.
    if (offen && reg.valueExists(QStringLiteral("Maximized")) && reg.readInteger(QStringLiteral("Maximized")) == 1) {
        form.setFormWindowState(WindowState::Maximized);
        return;
    }
    // Kept unchanged for the comparison at the end, so that a form whose rectangle comes out the
    // same is neither moved nor resized.
    const QRect entworfen = form.bounds();
    QRect r = entworfen;
    // a form laid out without a size of its own is as large as its layout
    // asks (its lists show a few rows)
    if (!form.testAttribute(Qt::WA_Resized) && !form.isMdiChild() && form.layout())
        r.setSize(r.size().expandedTo(form.sizeHint()));
    QRect gespeichert;
    const bool gelesen = offen && layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), gespeichert);
    if (gelesen) {
        // Moving keeps the size, and a stored width or height of 0 or less leaves the laid out
        // one: a form of 600 x 400 with 0 x 300 stored at (20, 30) becomes 600 x 300 at (20, 30)
        // before the clamp.
        r.moveTo(gespeichert.topLeft());
        if (gespeichert.width() > 0)
            r.setWidth(gespeichert.width());
        if (gespeichert.height() > 0)
            r.setHeight(gespeichert.height());
    }
    r = layoutspeicher::Klemmen(r, layoutspeicher::Bereich(form));
    // Replaces a size too small to work with, whether it was stored that way or came out of the
    // clamp: a width of 150 becomes 400, while 151 stays.
    if (r.width() <= 150)
        r.setWidth(400);
    if (r.height() <= 100)
        r.setHeight(350);
    // without a stored position only the size changes: the form is placed
    // by its rule when shown (a dialog centred on its window)
    if (!gelesen && r.size() != entworfen.size())
        form.resize(r.size());
    else if (gelesen && r != entworfen)
        form.setBounds(r);
    form.update();
}

void fehlerBeimLaden()
{
    mv::vcl::messageDlg(QStringLiteral("Fehler beim Laden aus der Registry in FQuorForm."), mv::vcl::MsgType::Error,
                        mv::vcl::mbOK);
}

} // namespace

TMDIUserEinstellungen_MV::TMDIUserEinstellungen_MV(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("MDIUserEinstellungen_MV"));
    binden();
}

TMDIUserEinstellungen_MV::~TMDIUserEinstellungen_MV()
{
    // The handlers capture this object, so they have to go before it does; a later call would
    // otherwise reach a destroyed object. The process control itself may already be gone.
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV) {
        pc->OnSaveToRegistry = nullptr;
        pc->OnLoadFromRegistry = nullptr;
        pc->OnDeleteFromRegistry = nullptr;
        pc->OnLoadFromRegistry_ActivePages = nullptr;
        pc->OnAnzeigeZuruecksetzen = nullptr;
    }
    if (MDIUserEinstellungen_MV == this)
        MDIUserEinstellungen_MV = nullptr;
}

// Does nothing without a process control, so that one has to exist before this object is
// constructed for the handlers to be set.
void TMDIUserEinstellungen_MV::binden()
{
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    if (!pc)
        return;
    pc->OnSaveToRegistry = [this](QWidget* f) { _Layout_Speichern(f); };
    pc->OnLoadFromRegistry = [this](QWidget* f) { _Layout_Laden(f); };
    pc->OnDeleteFromRegistry = [this](QWidget* f) { _Layout_Loeschen(f); };
    pc->OnLoadFromRegistry_ActivePages = [this](QWidget* f) { _AktiveSeiten_Wiederherstellen(f); };
    pc->OnAnzeigeZuruecksetzen = [this](QObject* f) { _Anzeige_Zuruecksetzen(f); };
}

void TMDIUserEinstellungen_MV::_Layout_Speichern(QWidget* formular)
{
    auto* form = qobject_cast<TFQuorForm_MV*>(formular);
    if (!form)
        return;
    const QString schluessel = FormularSchluessel(form->className());
    try {
        if (form->zQuorFormSave != smNo) {
            Registry reg;
            // Holds a reference to reg and is declared after it, so it is destroyed first, while
            // reg still exists.
            layoutspeicher::Sammelschreiben sammeln(reg);
            if (reg.openKey(schluessel, true)) {
                reg.writeInteger(QStringLiteral("Maximized"),
                                 form->formWindowState() == WindowState::Maximized ? 1 : 0);
                reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(form->bounds()));
            }
        }
    } catch (...) {
    }
    // Position, grids and active pages each have their own try block: a failure in one is dropped
    // silently and the others are still saved.
    try {
        if (form->zQuorGridSave == sgYes)
            layoutspeicher::GridsSpeichern(form, schluessel);
    } catch (...) {
    }
    try {
        if (form->zQuorActivePageSave == saYes)
            layoutspeicher::AktiveSeitenSpeichern(form, schluessel);
    } catch (...) {
    }
}

void TMDIUserEinstellungen_MV::_Layout_Laden(QWidget* formular)
{
    auto* form = qobject_cast<TFQuorForm_MV*>(formular);
    if (!form)
        return;
    try {
        if (form->zQuorFormSave != smNo) {
            // The inner handler swallows a failed position, so the grids below are loaded all the
            // same.
            try {
                positionLaden(*form, false);
            } catch (...) {
            }
        }
        if (form->zQuorGridSave == sgYes) {
            try {
                layoutspeicher::GridsLaden(form, FormularSchluessel(form->className()));
            } catch (...) {
            }
        }
    } catch (...) {
        fehlerBeimLaden();
    }
}

// Restores the pages only where the setting is saYes: read from the base form itself, or else from
// a companion that is a direct child. A widget that has neither is left alone.
void TMDIUserEinstellungen_MV::_AktiveSeiten_Wiederherstellen(QWidget* formular)
{
    if (!formular)
        return;
    const auto* form = qobject_cast<TFQuorForm_MV*>(formular);
    if (form && form->zQuorActivePageSave != saYes)
        return;
    if (!form) {
        // a form with a companion keeps its own setting
        const auto* fd = formular->findChild<TqvFormData*>(QString(), Qt::FindDirectChildrenOnly);
        if (!fd || fd->Quor_ActivePageSave != saYes)
            return;
    }
    const QString klasse = form ? form->className() : mv::vcl::componentClassName(formular);
    try {
        layoutspeicher::AktiveSeitenWiederherstellen(formular, FormularSchluessel(klasse));
    } catch (...) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Setzen von Aktive-Pages in FQuorform."),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
}

void TMDIUserEinstellungen_MV::_Anzeige_Zuruecksetzen(QObject* formular)
{
    auto* form = qobject_cast<QWidget*>(formular);
    if (!form)
        return;
    const int antwort = mv::vcl::messageDlg(
        QStringLiteral("Möchten Sie dieses Formular ab dem nächsten Aufruf  wieder in der Standardansicht anzeigen?"),
        mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo);
    if (antwort != mv::vcl::mrYes)
        return;
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    // Goes through the hook of the process control, so a handler set there in place of this
    // object's own is respected; without one the layout is deleted directly.
    auto loeschen = [this, pc](QWidget* f) {
        if (pc && pc->OnDeleteFromRegistry)
            pc->OnDeleteFromRegistry(f);
        else
            _Layout_Loeschen(f);
    };
    // Only the stored layout and the save settings change here; the open form keeps its present
    // look, as the question speaks of the next time it is opened.
    loeschen(form);
    // embedded base forms keep layouts of their own
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(form)) {
        if (auto* eingebettet = qobject_cast<TFQuorForm_MV*>(c.object); eingebettet && eingebettet != form)
            loeschen(eingebettet);
    }
}

void TMDIUserEinstellungen_MV::_Layout_Loeschen(QWidget* formular)
{
    if (!formular)
        return;
    // the section panels must not write their states back
    panelhilfe::PanelsSpeichernAbschalten(formular);
    auto* form = qobject_cast<TFQuorForm_MV*>(formular);
    // Only direct children count, so the companion of a form nested deeper is not taken for this
    // one's.
    auto* begleiter = form ? nullptr : formular->findChild<TqvFormData*>(QString(), Qt::FindDirectChildrenOnly);
    // Has to match the name used for saving: a companion supplies its owner's class name, just as
    // _FormData_Speichern builds the key.
    const QString klasse = form ? form->className()
                           : begleiter ? begleiter->OwnerKlassenName()
                                       : mv::vcl::componentClassName(formular);
    try {
        Registry reg;
        reg.deleteKey(FormularSchluessel(klasse));
    } catch (...) {
    }
    // The form is still open, and with its old settings a later save would write position and
    // grids into the key just deleted.
    if (form) {
        form->zQuorFormSave = smNo;
        form->zQuorGridSave = sgNo;
        form->zQuorSplitterSave = spNo;
    } else if (begleiter) {
        begleiter->Quor_FormSave = smNo;
        begleiter->Quor_wwGridSave = sgNo;
    }
}

// Loads position and grids for an owner described by its companion; without a companion or an
// owner control nothing happens. Active pages are not restored here but in
// _AktiveSeiten_Wiederherstellen.
void TMDIUserEinstellungen_MV::_FormData_Laden(TqvFormData* formData)
{
    if (!formData || !formData->OwnerControl())
        return;
    QWidget* owner = formData->OwnerControl();
    const QString schluessel = FormularSchluessel(formData->OwnerKlassenName());
    try {
        if (formData->Quor_FormSave != smNo) {
            try {
                if (Form* form = formData->OwnerForm()) {
                    // Passing true leaves the form as laid out when no key was ever saved, unlike
                    // the base forms in _Layout_Laden.
                    positionLaden(*form, true);
                } else {
                    Registry reg;
                    QRect gespeichert;
                    if (reg.keyExists(schluessel) && reg.openKeyReadOnly(schluessel)
                        && layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), gespeichert)) {
                        // An owner that is no form is placed by its geometry within its parent,
                        // with neither the clamp nor the minimum size of positionLaden; sizes of 0
                        // or less are ignored here too.
                        QRect r = owner->geometry();
                        r.moveTo(gespeichert.topLeft());
                        if (gespeichert.width() > 0)
                            r.setWidth(gespeichert.width());
                        if (gespeichert.height() > 0)
                            r.setHeight(gespeichert.height());
                        owner->setGeometry(r);
                    }
                }
            } catch (...) {
            }
            owner->update();
        }
        if (formData->Quor_wwGridSave != sgNo) {
            try {
                layoutspeicher::GridsLaden(owner, schluessel);
            } catch (...) {
            }
            // grids that keep their layouts in the database: the user's layout 0
            for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(owner)) {
                auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(c.object);
                if (!g || !g->Configuration().Enabled)
                    continue;
                try {
                    // The user number has to be set before LoadConfig, since layout 0 is meant to
                    // be this user's. A grid that fails is passed over and the next one is still
                    // loaded.
                    g->Configuration().SetUserNumber(Aktuelle_Benutzernummer);
                    g->LoadConfig(0);
                } catch (...) {
                }
            }
        }
    } catch (...) {
        fehlerBeimLaden();
    }
}

void TMDIUserEinstellungen_MV::_FormData_Speichern(TqvFormData* formData)
{
    if (!formData || !formData->OwnerControl())
        return;
    QWidget* owner = formData->OwnerControl();
    const QString schluessel = FormularSchluessel(formData->OwnerKlassenName());
    try {
        Registry reg;
        layoutspeicher::Sammelschreiben sammeln(reg);
        if (reg.openKey(schluessel, true) && formData->Quor_FormSave != smNo) {
            if (Form* form = formData->OwnerForm()) {
                reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(form->bounds()));
                // Written as 0 first and raised to 1 only for a maximized form, so a 1 left from
                // an earlier session does not survive once the form is back to normal.
                reg.writeInteger(QStringLiteral("Maximized"), 0);
                if (form->formWindowState() == WindowState::Maximized)
                    reg.writeInteger(QStringLiteral("Maximized"), 1);
            } else {
                // Stores the same geometry that _FormData_Laden applies to an owner without a
                // form; there is no maximized state to keep for it.
                reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(owner->geometry()));
            }
        }
    } catch (...) {
    }
    // Runs even if writing the position failed, with the grids and the active pages again guarded
    // separately.
    try {
        if (formData->Quor_wwGridSave != sgNo)
            layoutspeicher::GridsSpeichern(owner, schluessel);
    } catch (...) {
    }
    try {
        if (formData->Quor_ActivePageSave == saYes)
            layoutspeicher::AktiveSeitenSpeichern(owner, schluessel);
    } catch (...) {
    }
}
