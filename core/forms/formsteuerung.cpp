/*
 * Connects the MDI form control and the layout store with the global data module and the design
 * data module. Set-up creates both objects once and hangs lambdas on the control's events; each
 * lambda holds its module through a QPointer, so an event raised after that module is gone does
 * nothing. The open-form limit passes through the control before it reaches the data module.
 */
#include "core/forms/formsteuerung.h"

#include <QPointer>

#include "components/design/datadesign.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/usereinstellungen.h"

namespace {

// the design data module answers the design event while it lives
void designBinden(mv::comp::T_data_Design* modul)
{
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    if (!pc)
        return;
    // A null module clears the event, so no closure is left behind.
    if (!modul) {
        pc->OnDesignManagerSetDesign = nullptr;
        return;
    }
    QPointer<mv::comp::T_data_Design> m(modul);
    pc->OnDesignManagerSetDesign = [m](QWidget* form, bool aktiv, const QString& kategorie, const QString& ohne) {
        if (m)
            m->ApplyDesign(form, aktiv, kategorie, ohne);
    };
}

} // namespace

void _Formularsteuerung_Erzeugen(T_dataGlobal* datenmodul, QObject* owner)
{
    if (!owner)
        owner = datenmodul;
    // An existing control or store is kept; a second call only binds the events again.
    if (!MDIProcessControl_MV)
        MDIProcessControl_MV = new TMDIProcessControl_MV(owner);
    if (!MDIUserEinstellungen_MV)
        MDIUserEinstellungen_MV = new TMDIUserEinstellungen_MV(owner);
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    mv::comp::T_data_Design::SetDesignEventBinder(designBinden);
    // The binder was registered just above; a design module that already exists is bound here
    // directly.
    if (mv::comp::_data_Design)
        designBinden(mv::comp::_data_Design);
    if (!datenmodul)
        return;
    QPointer<T_dataGlobal> dm(datenmodul);
    pc->OnRegisterFormular = [dm](const QString& name, const QString& benutzer, int anzahl) {
        int nummer = 0;
        // the register is a note: a failed row is shown, the form opens
        if (dm)
            _Ergebnis_Zeigen(dm->_Formular_Anmelden(name, benutzer, anzahl, nummer), QStringLiteral("_dataGlobal"));
        // Stays 0 when the data module is gone.
        return nummer;
    };
    pc->OnUnRegisterFormular = [dm](int nummer) {
        if (dm)
            _Ergebnis_Zeigen(dm->_Formular_Abmelden(nummer), QStringLiteral("_dataGlobal"));
    };
    pc->OnZeigeOffeneDatenbankVerbindung = [dm](QWidget* formular) {
        if (dm)
            dm->_Offene_Tabellen_Anzeigen(formular);
    };
}

void _Formularsteuerung_Freigeben()
{
    delete MDIUserEinstellungen_MV;
    // Nulling both pointers lets a later set-up create the objects afresh.
    MDIUserEinstellungen_MV = nullptr;
    delete MDIProcessControl_MV;
    MDIProcessControl_MV = nullptr;
}

void _Formularlimit_Setzen(int anzahl)
{
    int grenze = 0;
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV) {
        pc->SetMax_MDI_Formulare(anzahl);
        // Read back so that the data module holds the control's own value, not the raw argument.
        grenze = pc->Max_MDI_Formulare();
    }
    if (_dataGlobal)
        _dataGlobal->Formulare_Max = grenze;
}
