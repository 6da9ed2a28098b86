/*
 * Passes calls on IProFirst to the program's T_dataProFirst and enters the one object that does so
 * in the interface register.
 */
#include "interfaces/profirst/schnittstellen/profirst.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/profirst/daten/dataprofirst.h"

TErgebnis<> TProFirst::Material_Uebernehmen(const TProFirstMaterial& Material, bool Schliessen)
{
    return _Dienst_Der_Anwendung(_dataProFirst)
        ._Check_Material_Type(Material.MaterialNr, Material.IDMaterial, Material.Code, Material.Dicke, Material.Preis,
                              Material.Preisdatum, Schliessen);
}

// Without a module there is no connection to close, so the call then does nothing.
void TProFirst::Verbindung_Schliessen()
{
    if (_dataProFirst)
        _dataProFirst->ProFirstDB->SetConnected(false);
}

void Schnittstellen_ProFirst_Registrieren(TFormularRegister&)
{
    static TProFirst profirst;
    Schnittstellen().setzen<IProFirst>(profirst);
}
