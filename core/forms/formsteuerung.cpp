#include "core/forms/formsteuerung.h"

#include <QPointer>

#include "core/data/dataglobal.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/usereinstellungen.h"

void _Formularsteuerung_Erzeugen(T_dataGlobal* datenmodul, QObject* owner)
{
    if (!owner)
        owner = datenmodul;
    if (!MDIProcessControl_MV)
        MDIProcessControl_MV = new TMDIProcessControl_MV(owner);
    if (!MDIUserEinstellungen_MV)
        MDIUserEinstellungen_MV = new TMDIUserEinstellungen_MV(owner);
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    if (!datenmodul)
        return;
    QPointer<T_dataGlobal> dm(datenmodul);
    pc->OnRegisterFormular = [dm](const QString& name, const QString& benutzer, int anzahl) {
        return dm ? dm->_Formular_Anmelden(name, benutzer, anzahl) : 0;
    };
    pc->OnUnRegisterFormular = [dm](int nummer) {
        if (dm)
            dm->_Formular_Abmelden(nummer);
    };
    pc->OnZeigeOffeneDatenbankVerbindung = [dm](QWidget* formular) {
        if (dm)
            dm->_Offene_Tabellen_Anzeigen(formular);
    };
}

void _Formularsteuerung_Freigeben()
{
    delete MDIUserEinstellungen_MV;
    MDIUserEinstellungen_MV = nullptr;
    delete MDIProcessControl_MV;
    MDIProcessControl_MV = nullptr;
}

void _Formularlimit_Setzen(int anzahl)
{
    int grenze = 0;
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV) {
        pc->SetMax_MDI_Formulare(anzahl);
        grenze = pc->Max_MDI_Formulare();
    }
    if (_dataGlobal)
        _dataGlobal->Formulare_Max = grenze;
}
