/*
 * Passes the calls about an article's inspection reports and the embedded report list on to
 * quality's data module and windows, keeping no state of its own. The registration at the end puts
 * the one instance into the registry.
 */
#include "quality/schnittstellen/qualitaetsseiten.h"

#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/fenster/ferstmusteruebersicht.h"
#include "quality/fenster/fqsliste.h"

TErgebnis<bool> TQualitaetsseiten::Erstmusterberichte_Des_Artikels(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr,
                                                                   bool MitGeloeschten)
{
    return _Dienst_Der_Anwendung(_dataErstmusterpruefbericht)._Get_EMPB_Artikel(&Grid, ArtikelNr, MitGeloeschten);
}

bool TQualitaetsseiten::Erstmusterbericht_Des_Artikels_Oeffnen(int Nummer)
{
    return Erstmusterpruefbericht_Mit_Werten_Oeffnen(Nummer);
}

void TQualitaetsseiten::Berichtsliste_Laden(mv::vcl::Form& Liste, const QString& Schluessel)
{
    // A form of another class is left untouched and without an error, because the cast then yields
    // null.
    if (auto* l = qobject_cast<TFQS_Liste*>(&Liste))
        l->_Laden(Schluessel);
}

void Schnittstellen_Qualitaetsseiten_Registrieren(TFormularRegister&)
{
    // Static, so the object outlives this call.
    static TQualitaetsseiten seiten;
    Schnittstellen().setzen<IQualitaetsseiten>(seiten);
}
