#include "documents/schnittstellen/dokumentenverwaltung.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/fenster/archivansprache.h"

namespace {

// the archive's module the main window made at its start
TDM_DMS* modul()
{
    return qobject_cast<TDM_DMS*>(Formularregister().modul(QStringLiteral("TDM_DMS")));
}

} // namespace

TErgebnis<> TDokumentenverwaltung::Recherche_Export_Starten()
{
    TDM_DMS* dms = modul();
    if (!dms)
        return {};
    // the program's own search window, else the installation's search program
    if (Archiv_Recherche_Zeigen())
        return {};
    return dms->_Recherche_Export_Starten();
}

void TDokumentenverwaltung::Gruppen_Stamm_Zeigen()
{
    if (modul())
        Archiv_Gruppen_Stamm_Zeigen();
}

void Schnittstellen_Dokumentenverwaltung_Registrieren(TFormularRegister&)
{
    static TDokumentenverwaltung verwaltung;
    Schnittstellen().setzen<IDokumentenverwaltung>(verwaltung);
}
