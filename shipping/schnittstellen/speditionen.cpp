/*
 * Passes calls made through ISpeditionen on to the forwarding agents' data module and returns its
 * results as they come. The adapter keeps no state of its own; each call asks for the module again
 * through speditionen(). Registration puts this adapter and the one for delivery notes into the
 * shared interface registry.
 */
#include "shipping/schnittstellen/speditionen.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shipping/schnittstellen/lieferscheine.h"
#include "shipping/spedition/dataspedition.h"

namespace {

T_dataSpedition& speditionen()
{
    return _Dienst_Der_Anwendung(_dataSpedition);
}

} // namespace

TErgebnis<> TSpeditionen::Anzeigen(mv::comp::TwowDBGrid& Grid)
{
    return speditionen()._Get_Speditionen(&Grid);
}

TErgebnis<int> TSpeditionen::Neu(const TSpeditionsdaten& d)
{
    return speditionen()._Spedition_Erzeugen(d.Name, d.Bezeichnung, d.Strasse, d.Plz, d.Ort, d.Land, d.TransPartnerNr,
                                             d.TransMittelNr, d.TransMittelSchluessel);
}

TErgebnis<> TSpeditionen::Aendern(int Nummer, const TSpeditionsdaten& d)
{
    return speditionen()._Spedition_Aendern(Nummer, d.Name, d.Bezeichnung, d.Strasse, d.Plz, d.Ort, d.Land,
                                            d.TransPartnerNr, d.TransMittelNr, d.TransMittelSchluessel);
}

TErgebnis<> TSpeditionen::Loeschen(int Nummer)
{
    return speditionen()._Spedition_Loeschen(Nummer);
}

TErgebnis<int> TSpeditionen::Palettenbuchungen(int Nummer)
{
    return speditionen()._Get_Spedition_AnzahlPalettenVerwendet(Nummer);
}

void Schnittstellen_Versand_Registrieren(TFormularRegister&)
{
    // Static, so the registered object outlives this call; inside this function the name hides the
    // helper speditionen().
    static TSpeditionen speditionen;
    Schnittstellen().setzen<ISpeditionen>(speditionen);
    static TLieferscheine lieferscheine;
    Schnittstellen().setzen<ILieferscheine>(lieferscheine);
}
