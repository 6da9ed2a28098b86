#include "documents/schnittstellen/dokumentenverwaltung.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "documents/archive/daten/dmsmodul.h"

namespace {

// the archive's module the main window made at its start
TDM_DMS* modul()
{
    return qobject_cast<TDM_DMS*>(Formularregister().modul(QStringLiteral("TDM_DMS")));
}

} // namespace

TErgebnis<> TDokumentenverwaltung::Recherche_Export_Starten()
{
    if (TDM_DMS* dms = modul())
        return dms->_Recherche_Export_Starten();
    return {};
}

void TDokumentenverwaltung::Gruppen_Stamm_Zeigen()
{
    if (TDM_DMS* dms = modul())
        dms->_Gruppen_Stamm_Zeigen();
}

void Schnittstellen_Dokumentenverwaltung_Registrieren(TFormularRegister&)
{
    static TDokumentenverwaltung verwaltung;
    Schnittstellen().setzen<IDokumentenverwaltung>(verwaltung);
}
