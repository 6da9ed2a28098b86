/*
 * Takes a window through set-up and teardown by calling optional callbacks on the shared
 * MDIProcessControl_MV. If the control or a callback is absent, that step is skipped and the
 * window still works. The flags let _Initialisieren run again: design, language, rights and layout
 * are applied anew, while registration and menu are not repeated. doDestroy takes back only a
 * registration that was really made, and saves only after a complete set-up.
 */
#include "core/forms/quorform_mv.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/panelhilfe.h"

using mv::vcl::CloseAction;
using mv::vcl::FormStyle;

namespace {

const char* const kSQLAnzeigeText = "SQL-Anzeige aktivieren";

} // namespace

TFQuorForm_MV::TFQuorForm_MV(QWidget* owner) : Form(owner)
{
    setKeyPreview(true);
}

TFQuorForm_MV::~TFQuorForm_MV() = default;

// Decides on the reset entry in the menu and on saving. Loading does not ask it:
// OnLoadFromRegistry is called whatever the modes are.
bool TFQuorForm_MV::LayoutFlagAn() const
{
    return zQuorFormSave != smNo || zQuorSplitterSave == spYes || zQuorGridSave == sgYes
           || zQuorActivePageSave == saYes;
}

void TFQuorForm_MV::SetzQuorSQLAnzeige(bool wert)
{
    m_sqlAnzeige = wert;
    // Before the menu is built only the value is stored, so the switch may be set in a
    // constructor; systemMenuAufbauen takes the check mark from it later.
    if (!systemMenuItem(cmdSQLAnzeige))
        return;
    setSystemMenuItemText(cmdSQLAnzeige,
                          _Text_Uebersetzen(QString(), QString::fromUtf8(kSQLAnzeigeText), QString()));
    setSystemMenuItemChecked(cmdSQLAnzeige, wert);
}

QString TFQuorForm_MV::_Text_Uebersetzen(const QString& klassenName, const QString& text, const QString& args) const
{
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    if (!pc || !pc->OnMSGetTextInFremdsprache)
        return text;
    // A class name that is empty or only blanks stands for the general texts under $SYSTEM, which
    // the menu entries use.
    const QString klasse = klassenName.trimmed().isEmpty() ? QStringLiteral("$SYSTEM") : klassenName;
    return pc->OnMSGetTextInFremdsprache(klasse, text, args);
}

void TFQuorForm_MV::_AktiveSeiten_Laden()
{
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnLoadFromRegistry_ActivePages)
        pc->OnLoadFromRegistry_ActivePages(this);
}

void TFQuorForm_MV::initialize()
{
    // the form has made its components: the section panels take their states
    panelhilfe::PanelsGeladen(this);
    // the old create order runs the create handler while the form is built
    if (m_oldCreateOrder)
        doCreate();
    _Initialisieren();
}

void TFQuorForm_MV::doCreate()
{
    // With the old create order, initialize has already come through here; the later call returns
    // and FormCreate runs only once.
    if (m_createGelaufen)
        return;
    m_createGelaufen = true;
    FormCreate();
    Form::doCreate();
}

// MDIProcessControl_MV is read afresh for each step, so no step relies on a pointer fetched before
// an earlier callback ran.
void TFQuorForm_MV::_Initialisieren()
{
    // 1. design, 2. language, 3. rights
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnDesignManagerSetDesign)
        pc->OnDesignManagerSetDesign(this, zDesignActive, zDesignCategoryName, zDesignWithoutComponents);
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnMSSetSpracheFormular)
        _Ergebnis_Zeigen(pc->OnMSSetSpracheFormular(this, this, className()),
                         QStringLiteral("_LadeWoerterBuch_Objekte"));
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnAppGuardSetObjects)
        pc->OnAppGuardSetObjects(this, this);

    // 4. registration with the open-form limit (once per form)
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV;
        pc && pc->MDIFormularRegistrierungActive() && pc->_Ist_Registrierbar(className()) && !m_registriert
        && !m_abgewiesen && !m_abgemeldet) {
        if (!pc->_Weiteres_Formular_Erlaubt()) {
            // Set before close(), so code run by the closing can already ask Abgewiesen(). A
            // refused form is not counted, and a repeated set-up does not try again.
            m_abgewiesen = true;
            close();
        } else if (pc->OnRegisterFormular) {
            // The callback gets the count without this form: with three forms registered it
            // receives 3, and the count then becomes 4.
            const int nummer = pc->OnRegisterFormular(className(), QString(), pc->Anzahl_MDI_Formulare);
            // doDestroy passes the tag to OnUnRegisterFormular, so the form must leave it
            // unchanged.
            setTag(nummer);
            ++pc->Anzahl_MDI_Formulare;
            m_registriert = true;
        }
    }

    // 5. system menu
    systemMenuAufbauen();

    // 6. saved layout
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnLoadFromRegistry)
        pc->OnLoadFromRegistry(this);
    m_eingerichtet = true;
}

void TFQuorForm_MV::systemMenuAufbauen()
{
    // _Initialisieren may run more than once, and a second pass would add every entry again.
    if (m_menuGebaut)
        return;
    m_menuGebaut = true;
    // The literals contain umlauts, hence fromUtf8. The empty class name leads to the $SYSTEM
    // texts.
    auto text = [this](const char* deutsch) {
        return _Text_Uebersetzen(QString(), QString::fromUtf8(deutsch), QString());
    };
    // Judged once, when the menu is built; a mode changed afterwards neither adds nor removes the
    // reset entry.
    if (LayoutFlagAn()) {
        addSystemMenuSeparator();
        addSystemMenuItem(cmdAnzeigeZuruecksetzen, text("Anzeige zurücksetzen (Standardeinstellungen)"));
        addSystemMenuSeparator();
    }
    addSystemMenuItem(cmdSpracheRegistrieren, text("Sprache: Formular registrieren"));
    addSystemMenuItem(cmdWoerterbuchFormular, text("Wörterbuch: Öffnen (Formular)"));
    addSystemMenuItem(cmdWoerterbuchKomplett, text("Wörterbuch: Öffnen (Komplett)"));
    addSystemMenuItem(cmdWoerterbuchNeuLaden, text("Wörterbuch: Neu laden"));
    addSystemMenuSeparator();
    addSystemMenuItem(cmdSQLAnzeige, text(kSQLAnzeigeText), true);
    setSystemMenuItemChecked(cmdSQLAnzeige, m_sqlAnzeige);
    addSystemMenuItem(cmdOffeneTabellen, text("Offene Tabellen anzeigen"));
}

// The commands listed here count as handled even when their callback is absent; only other ids
// reach the base.
bool TFQuorForm_MV::systemCommand(int id)
{
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    switch (id) {
    case cmdAnzeigeZuruecksetzen:
        if (pc && pc->OnAnzeigeZuruecksetzen)
            pc->OnAnzeigeZuruecksetzen(this);
        return true;
    case cmdSQLAnzeige:
        // Goes through the setter so that the check mark follows the value.
        SetzQuorSQLAnzeige(!m_sqlAnzeige);
        return true;
    case cmdOffeneTabellen:
        if (pc && pc->OnZeigeOffeneDatenbankVerbindung)
            pc->OnZeigeOffeneDatenbankVerbindung(this);
        return true;
    case cmdSpracheRegistrieren:
        if (pc && pc->OnMSRegisterObject)
            _Ergebnis_Zeigen(_Mit_Rueckfrage([&](bool ja) { return pc->OnMSRegisterObject(this, this, !ja); }),
                             QStringLiteral("_Registriere_Objekt"));
        return true;
    case cmdWoerterbuchFormular:
        if (pc && pc->OnMSWoerterBuch_Oeffnen_Objekt)
            pc->OnMSWoerterBuch_Oeffnen_Objekt(this, this);
        return true;
    case cmdWoerterbuchKomplett:
        if (pc && pc->OnMSWoerterBuch_Oeffnen)
            pc->OnMSWoerterBuch_Oeffnen(this);
        return true;
    case cmdWoerterbuchNeuLaden:
        if (pc && pc->OnMSWoerterBuch_NeuLaden)
            _Ergebnis_Zeigen(pc->OnMSWoerterBuch_NeuLaden(this), QStringLiteral("_LadeWoerterBuch_Objekte"));
        return true;
    default:
        return Form::systemCommand(id);
    }
}

void TFQuorForm_MV::doClose(CloseAction& action)
{
    // business MDI children free themselves when closed
    if (formStyle() == FormStyle::MdiChild && action == CloseAction::Minimize)
        action = CloseAction::Free;
    Form::doClose(action);
}

void TFQuorForm_MV::doDestroy()
{
    // the form's own destroy handler first
    Form::doDestroy();
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    if (!pc)
        return;
    // The count goes down only together with the notice to the register. If any of these
    // conditions fails, both are left out and m_registriert stays set.
    if (m_registriert && pc->MDIFormularRegistrierungActive() && pc->_Ist_Registrierbar(className())
        && pc->OnUnRegisterFormular && pc->_Abmeldung_Aktiv()) {
        // Both flags change before the callback: a second run does not unregister twice, and a
        // later _Initialisieren does not register the form again.
        m_registriert = false;
        m_abgemeldet = true;
        pc->OnUnRegisterFormular(tag());
        --pc->Anzahl_MDI_Formulare;
    }
    // Called for every form, registered or not.
    if (pc->OnMSDeRegister_Formular)
        pc->OnMSDeRegister_Formular(this, this);
    // a set-up that failed half-way never loaded the layout: nothing to keep
    if (m_eingerichtet && LayoutFlagAn() && pc->OnSaveToRegistry)
        pc->OnSaveToRegistry(this);
}
