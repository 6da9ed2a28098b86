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

bool TSpeditionen::Anzeigen(mv::comp::TwowDBGrid& Grid)
{
    return speditionen()._Get_Speditionen(&Grid);
}

std::optional<int> TSpeditionen::Neu(const TSpeditionsdaten& d)
{
    int nummer = 0;
    if (!speditionen()._Spedition_Erzeugen(nummer, d.Name, d.Bezeichnung, d.Strasse, d.Plz, d.Ort, d.Land,
                                           d.TransPartnerNr, d.TransMittelNr, d.TransMittelSchluessel))
        return std::nullopt;
    return nummer;
}

bool TSpeditionen::Aendern(int Nummer, const TSpeditionsdaten& d)
{
    return speditionen()._Spedition_Aendern(Nummer, d.Name, d.Bezeichnung, d.Strasse, d.Plz, d.Ort, d.Land,
                                            d.TransPartnerNr, d.TransMittelNr, d.TransMittelSchluessel);
}

bool TSpeditionen::Loeschen(int Nummer)
{
    return speditionen()._Spedition_Loeschen(Nummer);
}

int TSpeditionen::Palettenbuchungen(int Nummer)
{
    return speditionen()._Get_Spedition_AnzahlPalettenVerwendet(Nummer);
}

void Schnittstellen_Versand_Registrieren(TFormularRegister&)
{
    static TSpeditionen speditionen;
    Schnittstellen().setzen<ISpeditionen>(speditionen);
    static TLieferscheine lieferscheine;
    Schnittstellen().setzen<ILieferscheine>(lieferscheine);
}
